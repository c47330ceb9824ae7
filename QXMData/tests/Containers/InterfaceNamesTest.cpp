/*
 * Tests vectors whose elements are strings with an id: look-up by id, the generic value
 * operations, and a round trip through the test filter. Add fills a vector with id and text pairs,
 * and Entries turns one back into such pairs so that two vectors can be compared whole. Most
 * checks go through the IBVBaseVector view, which knows nothing of the element type.
 */
#include <QXMData/Containers/InterfaceNames.h>
#include <QXMData/Core/ObjectsList.h>
#include <QXMData/TestSupport/ByteImages.h>
#include <QXMData/TestSupport/QXMDataTest.h>
#include <QXMData/Values/HexNum.h>

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

using namespace Bo_ns;
using Testing::TBytes;

namespace {

using TLocationNames = TBVVector<TIBString<unsigned int, 32>>;

class InterfaceNamesTest : public Testing::TQXMDataTest
{};

// Appends without looking for an equal id, so duplicates stay. The cast narrows the id to the
// element's own id type, and an id too large for it would lose its upper bits.
template <class T>
void Add(TBVVector<T>& vector, std::uint32_t id, const char16_t* text)
{
    T value(text);
    value.SetID(static_cast<decltype(value.GetIDValue())>(id));
    vector.Insert(END, value);
}

template <class TVector>
std::vector<std::pair<std::uint32_t, Platform::UString>> Entries(TVector& vector)
{
    std::vector<std::pair<std::uint32_t, Platform::UString>> entries;
    for (std::uint32_t i = 0; i < vector.Size(); ++i)
        entries.emplace_back(vector[i].GetID(), vector[i].GetText());
    return entries;
}

}  // namespace

TEST_F(InterfaceNamesTest, GetByIdFindsTheFirstMatchFromTheFront)
{
    TInterfaceNames names(nullptr, 13, u"InterfaceNames", 0);
    Add(names, 7, u"First");
    Add(names, 3, u"Other");
    Add(names, 7, u"Second");
    IBVBaseVector& view = names;
    const IBlockValue* found = view.GetByID(7);
    ASSERT_NE(found, nullptr);
    // Compares addresses, as ids could not tell the two elements with id 7 apart: the match must
    // be index 0, not index 2.
    EXPECT_EQ(found, static_cast<const IBlockValue*>(&names[0]));
    EXPECT_EQ(std::as_const(view).GetByID(3), static_cast<const IBlockValue*>(&names[1]));
    EXPECT_EQ(view.GetByID(8), nullptr);
    // A 16-bit id never equals one above 0xFFFF.
    EXPECT_EQ(view.GetByID(0x10007), nullptr);

    TBVVector<THexUint> numbers(nullptr, 0, u"Id", 0);
    // The value is 7, but the element has no id, so a look-up by id must not fall back on the
    // value.
    numbers.Insert(END, THexUint(7));
    EXPECT_EQ(static_cast<IBVBaseVector&>(numbers).GetByID(7), nullptr);
}

TEST_F(InterfaceNamesTest, StringElementsInTheGenericOperations)
{
    TLocationNames locations(nullptr, 14, u"LocationName", 0);
    EXPECT_EQ(locations.GetClassName(),
              u"TBVVector<Bo_ns::TIBString<unsigned int,32>/LocationName>");
    EXPECT_EQ(TInterfaceNames(nullptr, 13, u"InterfaceNames", 0).GetClassName(),
              u"TBVVector<Bo_ns::TIBString<unsigned short,16>/InterfaceNames>");

    Add(locations, 1, u"17");
    Add(locations, 2, u"abc");
    IBVBaseVector& view = locations;
    // The text is read as a number, not the id.
    EXPECT_EQ(view.GetUInt(0), 17u);
    EXPECT_EQ(view.GetUInt(1), 0x80000000u);

    IBlockValue* added = view.InsertNew(END);
    ASSERT_NE(added, nullptr);
    // The text form is the id as eight hex digits, a space and the string; with id 0 and no string
    // the space comes last.
    EXPECT_EQ(added->GetAsText(false), u"0x00000000 ");

    // Only the vector's own element type is taken.
    const TInterfaceName shorter(u"Short");
    EXPECT_EQ(view.InsertValue(END, &shorter), nullptr);
    const THexUint number(5);
    EXPECT_EQ(view.InsertValue(END, &number), nullptr);
    // Two added and one new element make 3, so neither refused value left anything behind.
    EXPECT_EQ(locations.Size(), 3u);
    TIBString<unsigned int, 32> own(u"Own");
    own.SetID(4);
    IBlockValue* inserted = view.InsertValue(0, &own);
    ASSERT_NE(inserted, nullptr);
    // The vector holds a copy: inserted points to it, while own stays a separate object.
    EXPECT_EQ(inserted->GetAsText(false), u"0x00000004 Own");

    EXPECT_TRUE(view.RemoveValue(inserted));
    EXPECT_FALSE(view.RemoveValue(&own));  // not an element of the vector

    TObjectsList list;
    view.FillObjectsList(&list);
    // Three elements are still in the vector, yet values add nothing to a list of objects.
    EXPECT_EQ(list.Count(), 0u);
}

TEST_F(InterfaceNamesTest, WrittenAndReadBackThroughTheTestFilter)
{
    TLocationNames locations(nullptr, 14, u"LocationName", 0);
    Add(locations, 3, u"Studio A");
    Add(locations, 1, u"Foyer");
    // Repeats id 3 and uses a character outside ASCII, so the round trip must keep duplicates and
    // order as well as the accent in both string widths.
    Add(locations, 3, u"Caf\u00e9");

    for (const std::uint16_t flags :
         {bffNoHeader, static_cast<std::uint16_t>(bffNoHeader | bffWideStrings)}) {
        SCOPED_TRACE(flags);
        const Testing::TFilterMaker maker = Testing::TestFilterMaker(flags);
        const TBytes bytes = Testing::WriteBytes(locations, maker);
        // Four bytes of id plus 32 characters: 4 + 32 = 36 narrow, 4 + 2 * 32 = 68 wide. With the
        // 12-byte header the images take 120 and 216 bytes.
        const std::size_t element = (flags & bffWideStrings) != 0 ? 68 : 36;
        // The vector's block header, then the elements one after another without a count.
        ASSERT_EQ(bytes.size(), 12 + 3 * element);
        const TBytes first(bytes.begin() + 12, bytes.begin() + 16);
        EXPECT_EQ(first, (TBytes{0, 0, 0, 3}));

        TLocationNames copy(nullptr, 14, u"LocationName", 0);
        // An element already present before reading shows that reading replaces the contents
        // instead of appending to them.
        Add(copy, 9, u"replaced");
        EXPECT_EQ(Testing::ReadBytes(bytes, copy, maker), frOk);
        EXPECT_EQ(Entries(copy), Entries(locations));
    }
}

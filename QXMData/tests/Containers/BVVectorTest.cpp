/*
 * Checks TBVVector with plain numbers, THexUint and text elements, and TBVSet beside it. Values
 * are stored behind a block header without a count, so reading has to go on until the block's
 * length is used up; the helpers strip that 12-byte header from written images and build it for
 * reading. The remaining tests work in memory on inserting, deleting, moving, access past the end
 * and assigning, where a refused operation must leave the contents as they were.
 */
#include <QXMData/Containers/BVVector.h>
#include <QXMData/Containers/VarStringVector.h>
#include <QXMData/TestSupport/ByteImages.h>
#include <QXMData/TestSupport/QXMDataTest.h>
#include <QXMUtil/TestSupport/CapturedFormatter.h>

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

using namespace Bo_ns;
using Testing::TBytes;

namespace {

// GetUInt widens each element to 32 bits, so expectations have one type whatever the element size.
template <class T>
std::vector<std::uint32_t> Values(TBVVector<T>& vector)
{
    std::vector<std::uint32_t> values;
    for (std::uint32_t i = 0; i < vector.Size(); ++i)
        values.push_back(vector.GetUInt(i));
    return values;
}

TBytes WrittenVector(IBlockObject& vector)
{
    const TBytes bytes = Testing::WriteBytes(vector);
    return TBytes(bytes.begin() + 12, bytes.end());  // after the vector's block header
}

TFilterResult ReadVector(IBlockObject& vector, const TBytes& body)
{
    // The length has a single byte, so bodies must stay within 255 bytes: 300 would be stored as
    // 44. The long vectors below are therefore only written, not read back through this helper.
    TBytes bytes{0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, static_cast<std::uint8_t>(body.size())};
    bytes.insert(bytes.end(), body.begin(), body.end());
    return Testing::ReadBytes(bytes, vector);
}

class BVVectorTest : public Testing::TQXMDataTest
{};

}  // namespace

TEST_F(BVVectorTest, ValuesAreStoredWithoutCountAndReadUntilTheBlockEnds)
{
    TBVVector<std::uint16_t> words(nullptr, 0, u"Word", 0);
    for (std::uint16_t v : {1, 2, 3})
        words.Insert(END, v);
    // Two bytes for each number, highest byte first, and nothing in front to say how many there
    // are.
    EXPECT_EQ(WrittenVector(words), (TBytes{0, 1, 0, 2, 0, 3}));

    TBVVector<std::uint16_t> copy(nullptr, 0, u"Word", 0);
    copy.Insert(END, 9);  // reading replaces what was there
    EXPECT_EQ(ReadVector(copy, {0, 1, 0, 2, 0, 3}), frOk);
    EXPECT_EQ(Values(copy), (std::vector<std::uint32_t>{1, 2, 3}));

    TBVVector<std::uint16_t> empty(nullptr, 0, u"Word", 0);
    EXPECT_TRUE(WrittenVector(empty).empty());
    // The vector still holds 1, 2 and 3 here; a block of length 0 must remove them and still count
    // as success.
    EXPECT_EQ(ReadVector(copy, {}), frOk);
    EXPECT_EQ(copy.Size(), 0u);

    TBVVector<THexUint> numbers(nullptr, 0, u"Id", 0);
    numbers.Insert(END, THexUint(0x01020304));
    EXPECT_EQ(WrittenVector(numbers), (TBytes{1, 2, 3, 4}));
    TBVVector<THexUint> numbersCopy(nullptr, 0, u"Id", 0);
    // Eight bytes give two four-byte numbers; the block's length alone tells the reader to stop
    // after the second.
    EXPECT_EQ(ReadVector(numbersCopy, {1, 2, 3, 4, 0, 0, 0, 5}), frOk);
    EXPECT_EQ(Values(numbersCopy), (std::vector<std::uint32_t>{0x01020304, 5}));
}

// A vector of plain numbers goes to the filter as one run; runs longer than the pieces a
// binary filter moves at once must still come out as the numbers one after the other.
TEST_F(BVVectorTest, LongVectorsOfNumbersAreStoredNumberByNumber)
{
    TBVVector<std::uint8_t> bytes(nullptr, 0, u"Byte", 0);
    TBytes bytesImage;
    for (int i = 0; i < 300; ++i) {
        // The cast wraps at 256, so i = 37 gives 259 - 256 = 3. Neighbouring bytes always differ,
        // which makes a dropped or doubled byte visible.
        bytes.Insert(END, static_cast<std::uint8_t>(i * 7));
        bytesImage.push_back(static_cast<std::uint8_t>(i * 7));
    }
    EXPECT_EQ(WrittenVector(bytes), bytesImage);

    TBVVector<std::uint32_t> numbers(nullptr, 0, u"Number", 0);
    TBytes numbersImage;
    for (std::uint32_t i = 0; i < 100; ++i) {
        // The step changes all four bytes by different amounts, so a wrong byte order shows: i = 1
        // gives 0x010203A4, expected as 01 02 03 A4. Even i = 99 stays below the 32-bit limit.
        const std::uint32_t value = 0x01020304u * i + 0xA0u;
        numbers.Insert(END, value);
        // Builds the expected bytes from the highest down, with shifts 24, 16, 8 and 0. The
        // counter must be signed, as the loop ends when it reaches -8.
        for (int shift = 24; shift >= 0; shift -= 8)
            numbersImage.push_back(static_cast<std::uint8_t>(value >> shift));
    }
    EXPECT_EQ(WrittenVector(numbers), numbersImage);
}

TEST_F(BVVectorTest, InsertDeleteMove)
{
    TBVVector<std::uint8_t> v(nullptr, 0, u"B", 0);
    v.Insert(END, 'a');
    v.Insert(END, 'b');
    v.Insert(END, 'x');
    v.Insert(0, 'y');
    EXPECT_EQ(Values(v), (std::vector<std::uint32_t>{'y', 'a', 'b', 'x'}));
    // END removes the last value, 'x', and index 0 then removes 'y'.
    v.Delete(END);
    v.Delete(0);
    EXPECT_EQ(Values(v), (std::vector<std::uint32_t>{'a', 'b'}));
    v.Delete(7);  // logged, nothing changes
    EXPECT_EQ(v.Size(), 2u);

    struct TCase
    {
        std::uint32_t From, To, Count;
        bool Result;
        const char* Letters;
    };
    // Towards the end, the target is where the last moved value lands: AB goes to indexes 1 and 2,
    // giving CABDE. Towards the front, it is where the first one lands: DE goes to indexes 1 and
    // 2, giving ADEBC. Equal positions are refused, while a count of zero succeeds and changes
    // nothing.
    const TCase cases[] = {
        {0, 2, 2, true, "CABDE"},
        {3, 1, 2, true, "ADEBC"},
        {2, 2, 1, false, "ABCDE"},
        {0, 2, 0, true, "ABCDE"},
    };
    for (const TCase& c : cases) {
        TBVVector<std::uint8_t> letters(nullptr, 0, u"B", 0);
        // Going through std::string leaves out the literal's terminating zero, which would
        // otherwise become a sixth element.
        for (char letter : std::string("ABCDE"))
            letters.Insert(END, static_cast<std::uint8_t>(letter));
        EXPECT_EQ(letters.Move(c.From, c.To, c.Count), c.Result);
        std::string result;
        for (std::uint8_t letter : letters)
            result += static_cast<char>(letter);
        EXPECT_EQ(result, c.Letters);
    }
}

TEST_F(BVVectorTest, AccessBeyondTheEnd)
{
    TBVVector<std::uint32_t> v(nullptr, 0, u"N", 0);
    // GetUInt throws for a bad index, whereas the index operator further down logs and answers
    // with the first value.
    EXPECT_THROW(v.GetUInt(0), std::out_of_range);
    v.Insert(END, 10);
    v.Insert(END, 20);
    v.Insert(END, 30);
    {
        TCapturedFormatter log{u"-debug:0x2001"};
        EXPECT_EQ(v[5], 10u);  // logged, the first value answers
        const std::vector<Platform::UString> lines = log.Lines();
        ASSERT_EQ(lines.size(), 1u);
        // Searches within the line, so other text around the message does not matter. The message
        // names the vector by its class name, including the N given to the constructor.
        EXPECT_NE(
            Platform::UStringToUtf8(lines[0]).find(
                "CRIT   Index out of range while accessing  (Class: TBVVector<unsigned int/N>)"),
            std::string::npos);
        log.Clear();
    }
    EXPECT_EQ(v.GetValue(0), nullptr);  // numbers are no block values
    TBVVector<THexUint> hex(nullptr, 0, u"H", 0);
    hex.Insert(END, THexUint(7));
    // Index 3 is past the single element, so the first one answers here too, which the text
    // 0x00000007 confirms.
    ASSERT_NE(hex.GetValue(3), nullptr);
    EXPECT_EQ(hex.GetValue(3)->GetAsText(false), u"0x00000007");
    // Removal goes by the element's own address, so the pointer must come from this vector.
    EXPECT_TRUE(hex.RemoveValue(hex.GetValue(0)));
    EXPECT_EQ(hex.Size(), 0u);
}

TEST_F(BVVectorTest, AssignCopiesOrRefusesBeforeChanging)
{
    TBVVector<std::uint32_t> source(nullptr, 0, u"N", 0);
    source.Insert(END, 1);
    source.Insert(END, 2);
    TBVVector<std::uint16_t> target(nullptr, 0, u"N", 0);
    target.Insert(END, 9);
    // The element types may differ between number vectors: the 32-bit values are converted to 16
    // bits and replace the 9.
    EXPECT_TRUE(target.Assign(source));
    EXPECT_EQ(Values(target), (std::vector<std::uint32_t>{1, 2}));

    TBVVector<THexUint> hexTarget(nullptr, 0, u"H", 0);
    hexTarget.Insert(END, THexUint(5));
    EXPECT_FALSE(hexTarget.Assign(source));  // numbers are no THexUint values
    EXPECT_EQ(Values(hexTarget), (std::vector<std::uint32_t>{5}));

    TBVSet set(nullptr, 0, u"S", 0);
    // A set is no valid source for a vector; the target keeps its two values.
    EXPECT_FALSE(target.Assign(set));
    EXPECT_EQ(target.Size(), 2u);

    // A null source is accepted and leaves the target as it was.
    target.CopyFrom(static_cast<const TBVVector<std::uint16_t>*>(nullptr));
    EXPECT_EQ(target.Size(), 2u);
    TBVVector<std::uint16_t> other(nullptr, 0, u"N", 0);
    other.CopyFrom(&target);
    EXPECT_EQ(Values(other), (std::vector<std::uint32_t>{1, 2}));
    EXPECT_TRUE(other.Contains(2));
}

TEST_F(BVVectorTest, SetsCollapseDuplicatesAndWriteAscending)
{
    TBVSet set(nullptr, 0, u"PropertyID", 0);
    // The stream holds 5, 3, 5. The second 5 is dropped, and the set writes 3 before 5 whatever
    // the order read.
    EXPECT_EQ(ReadVector(set, {0, 0, 0, 5, 0, 0, 0, 3, 0, 0, 0, 5}), frOk);
    EXPECT_EQ(set.Members(), (std::set<std::uint32_t>{3, 5}));
    EXPECT_EQ(WrittenVector(set), (TBytes{0, 0, 0, 3, 0, 0, 0, 5}));
    TBVSet copy(nullptr, 0, u"PropertyID", 0);
    EXPECT_TRUE(copy.Assign(set));
    EXPECT_EQ(copy.Size(), 2u);
}

TEST_F(BVVectorTest, ClassNames)
{
    TBVVector<std::uint8_t> groups(nullptr, 0, u"OBJECT_TAG_GROUPIDS", 0);
    EXPECT_EQ(groups.GetClassName(), u"TBVVector<unsigned char/OBJECT_TAG_GROUPIDS>");
    TBVVector<THexUint> ids(nullptr, 0, nullptr, 0);
    // Without a name, nothing follows the slash.
    EXPECT_EQ(ids.GetClassName(), u"TBVVector<Bo_ns::THexNum<unsigned int>/>");
    EXPECT_EQ(TBVSet(nullptr, 0, u"PropertyID", 0).GetClassName(),
              u"TBVSet<unsigned int/PropertyID>");
}

TEST_F(BVVectorTest, TextsAreStoredOneByOneAndMoveAsValues)
{
    TBVVector<TBVarString2> texts(nullptr, 0, u"Term", 0);
    for (const char16_t* text : {u"A", u"BC", u"D"}) {
        // The text is set on the stored element that Insert returns, not on the temporary, which
        // is gone by then. The 2 is the maximum length that later cuts XYZ to XY.
        TBVarString2* stored = texts.Insert(END, TBVarString2(u"", 2, 0));
        (void)stored->SetText(text);
    }
    // Each text carries its own length byte in front, but the number of texts is not stored.
    EXPECT_EQ(WrittenVector(texts), (TBytes{1, 'A', 2, 'B', 'C', 1, 'D'}));
    EXPECT_EQ(texts.GetClassName(), u"TBVVector<Bo_ns::TBVarString2/Term>");

    // Moving and deleting shift the values: each keeps its text and maximum length.
    EXPECT_TRUE(texts.Move(0, 2, 1));
    // The move turned A, BC, D into BC, D, A; deleting the first leaves D, A.
    texts.Delete(0);
    std::vector<Platform::UString> left;
    for (const TBVarString2& text : texts)
        left.push_back(text.GetText());
    EXPECT_EQ(left, (std::vector<Platform::UString>{u"D", u"A"}));
    (void)texts[0].SetText(u"XYZ");
    EXPECT_EQ(texts[0].GetText(), u"XY");

    TBVVector<TBVarString2> read(nullptr, 0, u"Term", 0);
    EXPECT_EQ(ReadVector(read, {1, 'A', 2, 'B', 'C'}), frOk);
    ASSERT_EQ(read.Size(), 2u);
    EXPECT_EQ(read[1].GetText(), u"BC");
    // The argument is a fresh object, so the match rests on the text and not on the address.
    EXPECT_TRUE(read.Contains(TBVarString2(u"BC", 255, 0)));
}

/*
 * Pins down how a UID, a path of 32-bit ids, looks and behaves from outside: as text, in
 * comparisons, as a hash, as stream bytes, when read by name through a filter, and as a class
 * object. The expected texts, bytes and names are written out literally, so a change to any of
 * these forms fails here. Path builds a UID from a list and IDs turns it back into one for
 * comparison. Targets of a read or an assignment often start with other ids, to show that the old
 * content is replaced.
 */
#include <Platform/Text/Crc32.h>
#include <QXMData/Class/QxmClassBroker.h>
#include <QXMData/Containers/BVVector.h>
#include <QXMData/Filters/FilterFactory.h>
#include <QXMData/Filters/InitFilter.h>
#include <QXMData/Ids/UID.h>
#include <QXMData/TestSupport/ByteImages.h>
#include <QXMData/TestSupport/QXMDataTest.h>
#include <QXMData/TestSupport/TestFilter.h>
#include <QXMData/TestSupport/UIDPaths.h>
#include <QXMUtil/TestSupport/CapturedFormatter.h>

#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

using namespace Bo_ns;
using Testing::IDs;
using Testing::Path;
using Testing::TBytes;

namespace {

class UIDFormsTest : public Testing::TQXMDataTest
{
protected:
    // The factory is set outside the test object, so the destructor takes it back; otherwise it
    // would still be set for tests that run afterwards.
    UIDFormsTest() { SetBlockFilterFactory(Testing::TestFilterFactory()); }
    ~UIDFormsTest() override { SetBlockFilterFactory(nullptr); }
};

// Reads like a filter that matches values by name: it records every name it is asked for
// and answers values only under one.
class TNameRecorder : public TInitFilter
{
public:
    TNameRecorder(const char16_t* answering, std::vector<std::uint16_t> values)
        : TInitFilter(ioRead)
        , FAnswering(answering)
        , FValues(std::move(values))
    {}

    // Records the name before deciding, so refused requests are listed too. A matching name uses
    // up one value per call; another name or an empty list answers frEndOfList and leaves value
    // untouched. The using declaration keeps the base's other overloads visible beside this one.
    TFilterResult DoIO(const char16_t* name, unsigned short& value) override
    {
        Names.emplace_back(name);
        if (Platform::UString(name) != FAnswering || FValues.empty())
            return frEndOfList;
        value = FValues.front();
        FValues.erase(FValues.begin());
        return frOk;
    }
    using TInitFilter::DoIO;

    std::vector<Platform::UString> Names;

private:
    Platform::UString FAnswering;
    std::vector<std::uint16_t> FValues;
};

}  // namespace

TEST_F(UIDFormsTest, TextForms)
{
    struct TCase
    {
        std::vector<std::uint32_t> IDs;
        const char16_t* Text;
    };
    // Ids are written as signed 32-bit numbers, so 0xFFFFFFFF becomes -1 and has to come back as
    // 0xFFFFFFFF. An empty path is the bare prefix.
    const TCase cases[] = {
        {{1, 5, 3}, u"UID_1_5_3"},
        {{}, u"UID"},
        {{0xFFFFFFFF}, u"UID_-1"},
        {{0x7FFFFFFF, 0}, u"UID_2147483647_0"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(Platform::UStringToUtf8(c.Text));
        TUID uid;
        for (const std::uint32_t id : c.IDs)
            uid.InsertID(END, id);
        EXPECT_EQ(uid.ToText(), c.Text);
        TUID read = Path({9});
        EXPECT_TRUE(read.FromText(c.Text));
        EXPECT_EQ(IDs(read), c.IDs);
    }

    struct TParse
    {
        const char16_t* Text;
        std::vector<std::uint32_t> IDs;
        bool Answer;
    };
    // Only a text that does not start with the prefix answers false. Parts that are empty, not
    // numeric or too large are skipped and the rest is kept: "UID_1__2_x_3" gives 1, 2, 3.
    const TParse parses[] = {
        {u"UID_1__2_x_3", {1, 2, 3}, true},
        {u"xUID_1", {}, false},
        {u"UID", {}, true},
        {u"UID_7_abc", {7}, true},
        // The marker of a part that is no number is no id either.
        {u"UID_-2147483648_4", {4}, true},
        {u"UID_99999999999_5", {5}, true},
        {u"", {}, false},
    };
    for (const TParse& c : parses) {
        SCOPED_TRACE(Platform::UStringToUtf8(c.Text));
        // The 9 must be gone in each case, even where the answer is false.
        TUID read = Path({9});
        EXPECT_EQ(read.FromText(c.Text), c.Answer);
        EXPECT_EQ(IDs(read), c.IDs);
    }
}

TEST_F(UIDFormsTest, OrderRelationsAndReplacing)
{
    // Each path sorts before the next: ids are compared from the front, and a path that is the
    // beginning of another comes first.
    const TUID a = Path({1, 2});
    const TUID b = Path({1, 2, 0});
    const TUID c = Path({1, 3});
    const TUID d = Path({2});
    EXPECT_TRUE(a < b);
    EXPECT_TRUE(b < c);
    EXPECT_TRUE(c < d);
    EXPECT_FALSE(a < a);
    EXPECT_FALSE(b < a);
    EXPECT_TRUE(Path({1}) < Path({0xFFFFFFFF}));  // ids compare unsigned
    EXPECT_TRUE(a == Path({1, 2}));
    EXPECT_FALSE(a == b);

    // Two paths are related when one begins with the other, whichever side is asked. {1, 2} and
    // {1, 3} share only their first id, so they are not.
    const TUID child = Path({1, 2, 7});
    EXPECT_TRUE(a.IsRelated(&child));
    EXPECT_TRUE(child.IsRelated(&a));
    EXPECT_FALSE(a.IsRelated(&c));
    // Has the same element name, but is not a UID.
    TBVVector<std::uint32_t> notUID(nullptr, 0, u"IDPath", 0);
    EXPECT_FALSE(a.IsRelated(&notUID));
    // Unlike IsRelated this has a direction: a path counts for itself and for longer paths that
    // begin with it, while null gives false.
    EXPECT_TRUE(a.IsSelfOrParentOf(&child));
    EXPECT_TRUE(a.IsSelfOrParentOf(&a));
    EXPECT_FALSE(child.IsSelfOrParentOf(&a));
    EXPECT_FALSE(a.IsSelfOrParentOf(nullptr));

    TUID path = Path({1, 2, 3});
    // Writes 4 over the id at index 0 and keeps the length. The second call would cover all three
    // ids, so it answers 0 and must leave the path as it was.
    EXPECT_EQ(path.ReplaceIDs(0, Path({4})), 1u);
    EXPECT_EQ(IDs(path), (std::vector<std::uint32_t>{4, 2, 3}));
    EXPECT_EQ(path.ReplaceIDs(0, Path({4, 5, 6})), 0u);  // must end before the last id
    EXPECT_EQ(IDs(path), (std::vector<std::uint32_t>{4, 2, 3}));

    // Each id is padded to five columns.
    EXPECT_EQ(Path({1, 5, 3}).DumpText(), u"<    1     5     3 >");
}

TEST_F(UIDFormsTest, TheHashIsTheCrcOfTheTextForm)
{
    // Worked out apart from this code over the UTF-16LE bytes of "UID_1_5_3".
    EXPECT_EQ(Path({1, 5, 3}).GetHash(), 0xCAB523D7u);
    EXPECT_EQ(Path({}).GetHash(), Platform::Crc32Utf16Le(u"UID"));
}

TEST_F(UIDFormsTest, StreamFormHoldsSixteenBitsPerId)
{
    TCapturedFormatter log{u"-debug:0x2003"};
    TUID uid = Path({1, 70000});
    // Ids are stored high byte first: 70000 is 0x11170, of which 0x1170 remains.
    const TBytes bytes = Testing::WriteBytes(uid);
    // The vector's block header {id 0, option 0, size 4}, then 0x0001 and 70000 - 65536.
    EXPECT_EQ(bytes, (TBytes{0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 4, 0x00, 0x01, 0x11, 0x70}));
    // Only 70000 is reported, and the message shows the full path before the cut.
    ASSERT_EQ(log.TailsFrom("an id above").size(), 1u);
    EXPECT_NE(log.TailsFrom("an id above").front().find("<    1 70000 >"), std::string::npos);
    TUID read;
    EXPECT_EQ(Testing::ReadBytes(bytes, read), frOk);
    // The lost bits do not come back: 70000 is read as 4464.
    EXPECT_EQ(IDs(read), (std::vector<std::uint32_t>{1, 4464}));

    log.Clear();
    // 0xFFFF is the largest id that fits in 16 bits, so no message may appear.
    TUID fits = Path({1, 0xFFFF});
    (void)Testing::WriteBytes(fits);
    EXPECT_TRUE(log.TailsFrom("an id above").empty());

    // A block cut in the middle of an id keeps the ids before it.
    TBytes damaged{0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 3, 0x00, 0x07, 0x00};
    TUID partial;
    EXPECT_GE(Testing::ReadBytes(damaged, partial), frWarning);
    EXPECT_EQ(IDs(partial), (std::vector<std::uint32_t>{7}));
}

TEST_F(UIDFormsTest, ReadingAsksForTheElementNameFirst)
{
    TUID uid;
    TNameRecorder byName(u"IDPath", {3, 4});
    TBlockFilter* filter = &byName;
    uid.DoIOObject(filter);
    EXPECT_EQ(IDs(uid), (std::vector<std::uint32_t>{3, 4}));
    // Three requests for two ids: the third gets frEndOfList, which ends the reading.
    EXPECT_EQ(byName.Names, (std::vector<Platform::UString>{u"IDPath", u"IDPath", u"IDPath"}));

    // Found nowhere under its name: the name older readers asked for.
    TNameRecorder older(u"BVVector", {5});
    filter = &older;
    uid.DoIOObject(filter);
    EXPECT_EQ(IDs(uid), (std::vector<std::uint32_t>{5}));
    // The first request under IDPath finds nothing, so the reading changes to BVVector, gets 5 and
    // then the end of the list. The 3 and 4 read before must be gone.
    EXPECT_EQ(older.Names, (std::vector<Platform::UString>{u"IDPath", u"BVVector", u"BVVector"}));
}

TEST_F(UIDFormsTest, ClassIdentityCloneAndEditFace)
{
    const TUID uid = Path({4, 2});
    const TQXMClassInfo* info = uid.GetClassInfo();
    EXPECT_EQ(info->GetClassID(), &ClassID_TUID);
    ASSERT_EQ(info->GetParamCount(), 3);
    EXPECT_EQ(info->GetParams()[0].ToString(), u"UID");

    const std::unique_ptr<IQXMClass> clone = uid.Clone();
    // The clone comes back as the general interface, so the cast proves that its dynamic type is
    // still TUID.
    const auto* copy = dynamic_cast<const TUID*>(clone.get());
    ASSERT_NE(copy, nullptr);
    EXPECT_TRUE(*copy == uid);
    EXPECT_EQ(copy->GetClassInfo()->GetClassID(), &ClassID_TUID);

    // The class ID alone must be enough for the broker to make a TUID.
    const auto made = TQXMClassBroker::GetInstance().CreateObject(&ClassID_TUID, nullptr, nullptr);
    ASSERT_NE(dynamic_cast<TUID*>(made.get()), nullptr);

    TUID target = Path({9});
    EXPECT_EQ(target.GetLabel(), u"IDPath");
    EXPECT_FALSE(target.IsSame(&uid));
    EXPECT_TRUE(target.IsSame(&target));
    EXPECT_EQ(target.GetEditFlags(), 0u);
    target.AssignEditObject(uid);
    EXPECT_TRUE(target == uid);
    TUID other = Path({7});
    EXPECT_TRUE(other.Assign(uid));  // replaces, not appends
    EXPECT_TRUE(other == uid);

    TUID reset = Path({1});
    reset.Reset();
    EXPECT_EQ(reset.Size(), 0u);
}

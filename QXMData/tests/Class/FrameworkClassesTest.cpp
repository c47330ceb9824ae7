/*
 * Checks framework classes through the bytes they write and read, and then the start and stop of
 * the framework with its data-objects registry. Expected sizes build on a block header of 12
 * bytes, to which each object adds its content. The last test drives start and stop itself and
 * therefore does not use the fixture.
 */
#include <Platform/Io/MemoryStream.h>
#include <QXMData/Class/QXMDataInit.h>
#include <QXMData/Containers/HexUintIDs.h>
#include <QXMData/Core/DataObjects.h>
#include <QXMData/Filters/BlockStream.h>
#include <QXMData/TestSupport/ByteImages.h>
#include <QXMData/TestSupport/QXMDataTest.h>
#include <QXMData/TestSupport/QuietDataObjects.h>
#include <QXMUtil/App/DataFramework.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace Bo_ns;
using Testing::TBytes;

namespace {

class FrameworkClassesTest : public Testing::TQXMDataTest
{};

// Writes the object through a filter made with the given flags and returns the bytes for
// comparison.
TBytes Written(IBlockObject& object, std::uint16_t flags)
{
    return Testing::WriteBytes(object, Testing::TestFilterMaker(flags));
}

}  // namespace

TEST_F(FrameworkClassesTest, HexUintIDsWithValuesOnlyCarryTheTagAlone)
{
    THexUintIDs ids(nullptr, 1, u"HexUIntIndexID", false);
    ids.SetTag(0x0A0B0C0D);
    // Setting the value already held reports false, as nothing changes.
    EXPECT_FALSE(ids.SetTag(0x0A0B0C0D));
    ids.IDs().Insert(END, THexUint(7));
    const TBytes valuesOnly = Written(ids, bffNoHeader | bffValuesOnly);
    // The lengths nest: the inner block holds the 4 bytes of the tag, the outer one 16, which is
    // the inner header of 12 plus those 4. Numbers are written high byte first. The inserted id 7
    // does not appear, because only values were asked for.
    const TBytes expected = {0,    0,    0,    1,   0, 0, 0, 0, 0, 0, 0, 16,  // the object's block
                             0,    0,    0,    1,   0, 0, 0, 0, 0, 0, 0, 4,   // "Values"
                             0x0A, 0x0B, 0x0C, 0x0D};
    EXPECT_EQ(valuesOnly, expected);
    const TBytes full = Written(ids, bffNoHeader);
    EXPECT_EQ(full.size(), expected.size() + 12 + 4);  // plus the ids' block with one id
}

TEST(FormatIDSetTest, AscendingWithDashes)
{
    EXPECT_EQ(FormatIDSet({}), u"[]");
    // The ids come out sorted whatever the order given, and each is followed by a dash, the last
    // one too.
    EXPECT_EQ(FormatIDSet({5, 1, 3}), u"[1-3-5-]");
}

TEST_F(FrameworkClassesTest, BlockStreamsGrowInStepsAndMoveAsOneValue)
{
    TBlockStream block(nullptr, 3, 0);
    EXPECT_TRUE(block.IsBigBlock());
    const std::vector<std::uint8_t> data(1000, 0x5A);
    block.GetStream().WriteBuffer(data.data(), 1000);
    // 1000 bytes were written but 1024 are reserved, so capacity and size must be kept apart.
    EXPECT_EQ(block.GetStream().Capacity(), 1024);

    const TBytes bytes = Written(block, bffNoHeader);
    ASSERT_EQ(bytes.size(), 12u + 1000u);
    TBlockStream copy(nullptr, 0, 0);
    const std::uint8_t old[3] = {1, 2, 3};
    copy.GetStream().WriteBuffer(old, 3);  // reading replaces what was there
    EXPECT_EQ(Testing::ReadBytes(bytes, copy), frOk);
    // 1000 and not 1003: the three old bytes are replaced, not appended to.
    EXPECT_EQ(copy.GetStream().GetSize(), 1000);
    EXPECT_EQ(copy.GetStream().Bytes()[999], 0x5A);

    copy.ClearWithoutNotify();
    EXPECT_EQ(copy.GetStream().GetSize(), 0);
    // Clearing gives the memory back as well, it doesn't just reset the size.
    EXPECT_EQ(copy.GetStream().Capacity(), 0);

    TBlockStream empty(nullptr, 0, 0);
    EXPECT_EQ(Written(empty, bffNoHeader).size(), 12u);
}

TEST_F(FrameworkClassesTest, BlockStreamsTakeTheirParentsOptions)
{
    THexUintIDs parent(nullptr, 0, u"X", false);
    // Has to come before the block is constructed, because the block is expected to have the
    // option right after construction.
    parent.SetOptions(booUnlisted);
    TBlockStream block(&parent, 5, 0);
    EXPECT_TRUE(block.IsUnlisted());
    // The block has this parent and the id 5, but being unlisted it can't be found among the
    // children.
    EXPECT_EQ(parent.GetChildByID(5), nullptr);
}

namespace {

// Stands in for the data-objects registry, which its own owner installs.
class TIgnoringDataObjects : public Testing::TQuietDataObjects
{};

}  // namespace

TEST(QXMDataFrameworkTest, TheApplicationsStartAndStopRunTheFrameworkAndClearTheRegistry)
{
    Qxmutil_ns::IQXMDataFramework& framework = QXMDataFramework();
    framework.Start();
    EXPECT_TRUE(IsQXMDataInitialized());
    ASSERT_NE(QXMDataObjects, nullptr);  // the provider
    EXPECT_EQ(QXMDataObjects, TQXMDataObjectsProvider::GetInstance());
    framework.Stop();
    EXPECT_EQ(QXMDataObjects, nullptr);
    EXPECT_FALSE(IsQXMDataInitialized());

    // A registry installed by its owner stays.
    TIgnoringDataObjects registry;
    QXMDataObjects = &registry;
    EXPECT_TRUE(InitQXMDataObjects());
    EXPECT_EQ(QXMDataObjects, &registry);
    // Clears the pointer even though another owner installed the registry. The object itself is a
    // local of this test and is destroyed at its end, so the pointer must not stay set.
    EXPECT_TRUE(DeinitQXMDataObjects());
    EXPECT_EQ(QXMDataObjects, nullptr);
}

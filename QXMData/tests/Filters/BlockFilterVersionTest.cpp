#include <QXMData/Filters/BlockFilterVersion.h>
#include <QXMData/TestSupport/ByteImages.h>
#include <QXMData/TestSupport/QXMDataTest.h>
#include <QXMData/TestSupport/TestFilter.h>
#include <QXMData/TestSupport/TestNodes.h>

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <memory>

using namespace Bo_ns;

namespace {

using TValues = std::array<std::uint32_t, bfvValueCount>;

TValues ValuesOf(const TBlockFilterVersion& version)
{
    TValues values{};
    for (int i = 0; i < bfvValueCount; ++i)
        values[i] = version.Values[i];
    return values;
}

// The records are process-wide: each test leaves them as it found them.
class BlockFilterVersionTest : public Testing::TQXMDataTest
{
protected:
    BlockFilterVersionTest()
        : FSaved{ProjectDataVersion(), DeviceCommVersion(), HWInfoDBVersion(),
                 SupportFilesVersion()}
    {
        for (TBlockFilterVersion* record : Records())
            *record = TBlockFilterVersion();
    }
    ~BlockFilterVersionTest() override
    {
        for (int i = 0; i < 4; ++i)
            *Records()[i] = FSaved[i];
    }

    static std::array<TBlockFilterVersion*, 4> Records()
    {
        return {&ProjectDataVersion(), &DeviceCommVersion(), &HWInfoDBVersion(),
                &SupportFilesVersion()};
    }

private:
    std::array<TBlockFilterVersion, 4> FSaved;
};

// Test filters that write the file header from the record, or check it against the record.
Testing::TFilterMaker WithRecord(const TBlockFilterVersion& record)
{
    return [record](Platform::TStream& stream) {
        return std::make_unique<Testing::TTestFilter>(stream, 0, &record);
    };
}

TEST_F(BlockFilterVersionTest, EachKindOfDataHasOneRecordOfItsOwn)
{
    const auto records = Records();
    for (std::size_t i = 0; i < records.size(); ++i) {
        for (std::size_t j = i + 1; j < records.size(); ++j)
            EXPECT_NE(records[i], records[j]);
    }
    EXPECT_EQ(&ProjectDataVersion(), records[0]);
}

TEST_F(BlockFilterVersionTest, OwnersSetTheirValuesOnly)
{
    struct TCase
    {
        const char* Owner;
        void (*Set)();
        TBlockFilterVersion& (*Record)();
        TValues Expected;
    };
    const TCase cases[] = {
        {"project manager",
         [] { SetProjectDataVersion(0x08020042); },
         &ProjectDataVersion,
         {0x08020042, 0x08020000, 0x08016300, 0x07040000, 0, 0, 0}},
        {"hardware database",
         &SetHWInfoDBVersion,
         &HWInfoDBVersion,
         {0x073F0000, 0x073F0000, 0, 0x02000000, 0, 0, 0}},
        {"installer",
         &SetSupportFilesVersion,
         &SupportFilesVersion,
         {0x01000000, 0x01000000, 0, 0x01000000, 0, 0, 0}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Owner);
        for (TBlockFilterVersion* record : Records())
            *record = TBlockFilterVersion();
        c.Set();
        EXPECT_EQ(ValuesOf(c.Record()), c.Expected);
        EXPECT_FALSE(c.Record().Progress);
        for (TBlockFilterVersion* record : Records()) {
            if (record != &c.Record()) {
                EXPECT_EQ(ValuesOf(*record), TValues{});
            }
        }
    }
}

}  // namespace

TEST_F(BlockFilterVersionTest, TheHardwareDatabaseWritesItsVersionAndReadsFromTwoOn)
{
    SetHWInfoDBVersion();
    Testing::TWordNode written(nullptr);
    written.FWord = 0xBEEF;
    const Testing::TBytes bytes = Testing::WriteBytes(written, WithRecord(HWInfoDBVersion()));
    Testing::TByteImageFilter reader(WithRecord(HWInfoDBVersion()), bytes);
    Testing::TWordNode read(nullptr);
    EXPECT_EQ(reader.Filter().Read(u"Node", &read), frOk);
    EXPECT_EQ(reader.Filter().GetVersion().Values[bfvFileVersionRead], 0x073F0000u);
    EXPECT_EQ(reader.Filter().GetVersion().Values[bfvSoftwareVersionRead], 0x073F0000u);
    EXPECT_EQ(reader.Filter().GetVersion().Values[bfvFirmwareVersionRead], 0u);

    struct TCase
    {
        const char* Name;
        std::uint32_t FileVersion;
        std::uint32_t LowestSoftware;
        TFilterResult Expected;
    };
    const TCase cases[] = {
        {"the lowest file version", 0x02000000, 0x073F0000, frOk},
        {"the lowest marked", 0x02000040, 0x073F0000, frOk},
        {"a newer file", 0x08020000, 0x07000000, frOk},
        {"just below the lowest", 0x01FFFFFF, 0x073F0000, TFilterResult{1001}},
        {"marked below the lowest", 0x01000040, 0x073F0000, TFilterResult{1001}},
        {"no file version", 0, 0x073F0000, TFilterResult{1001}},
        {"needs this program, marked", 0x073F0000, 0x073F0040, frOk},
        {"needs a newer program", 0x073F0000, 0x073F0001, TFilterResult{1000}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        TBlockFilterVersion file;
        file.Values[bfvDataVersion] = c.FileVersion;
        file.Values[bfvLowestSoftwareVersion] = c.LowestSoftware;
        const Testing::TBytes image = Testing::WriteBytes(written, WithRecord(file));
        Testing::TWordNode node(nullptr);
        EXPECT_EQ(Testing::ReadBytes(image, node, WithRecord(HWInfoDBVersion())), c.Expected);
        EXPECT_EQ(node.FWord, c.Expected == frOk ? 0xBEEF : 0);
    }
}

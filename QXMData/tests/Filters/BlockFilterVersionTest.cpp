#include <QXMData/Filters/BlockFilterVersion.h>

#include <gtest/gtest.h>

#include <array>
#include <cstdint>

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
class BlockFilterVersionTest : public testing::Test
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

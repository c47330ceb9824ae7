/*
 * Checks how the hardware database service keeps its choice of sources and how starting and
 * stopping it creates and releases the global database. Starting succeeds even when no data can be
 * loaded; the failure shows only in the log. The last test is independent of the service and
 * compares the sets of IO types with lists of their members.
 */
#include "../Core/HWDBTest.h"

#include <HWDB/XMLParser/Database/GlobalHWInfoDB.h>
#include <HWDB/XMLParser/Database/HWInfoDB.h>
#include <HWDB/XMLParser/Database/QXMServiceHWDB.h>
#include <HWDB/XMLParser/Parts/HWIOTypes.h>
#include <Platform/Base/Guid.h>
#include <QXMUtil/TestSupport/CapturedFormatter.h>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using Hwinfo_ns::TQXMServiceHWDB;

class QXMServiceHWDBTest : public HWDBTesting::THWDBTest
{
protected:
    // Releases the global database after each test, because a test may end with its service still
    // started and the next one must begin without a database.
    ~QXMServiceHWDBTest() override { (void)Hwinfo_ns::ReleaseHWDB(); }
};

TEST_F(QXMServiceHWDBTest, ClassIDIsTheServicesOwn)
{
    EXPECT_EQ(Platform::GuidToString(Hwinfo_ns::ClassID_TQXMServiceHWDB),
              u"{4A74EEA4-73F9-41B6-B708-94D3F7A41EC6}");
}

TEST_F(QXMServiceHWDBTest, SetSourceTakesMembersZeroToFourOnly)
{
    TQXMServiceHWDB service;
    EXPECT_EQ(service.GetSources(), 0);
    struct TRow
    {
        std::uint8_t Member;
        bool Include;
        std::uint8_t Expected;
    };
    // The rows build on each other, so their order matters. Member n is bit n: 3 gives 0x08, and
    // adding 1 gives 0x0A. Numbers above 4 change nothing; 8 is tried while bit 0 is still clear,
    // so wrapping round to member 0 would show. Taking out member 1 twice leaves 0x1D, so a bit is
    // cleared and not toggled.
    for (const TRow& row :
         {TRow{3, true, 0x08}, TRow{1, true, 0x0A}, TRow{2, true, 0x0E}, TRow{5, true, 0x0E},
          TRow{8, true, 0x0E}, TRow{255, true, 0x0E}, TRow{0, true, 0x0F}, TRow{4, true, 0x1F},
          TRow{1, false, 0x1D}, TRow{5, false, 0x1D}, TRow{1, false, 0x1D}}) {
        service.SetSource(row.Member, row.Include);
        EXPECT_EQ(service.GetSources(), row.Expected) << int(row.Member);
    }
}

TEST_F(QXMServiceHWDBTest, StartWithoutSourcesStillCreatesTheDatabase)
{
    std::unique_ptr<TQXMServiceHWDB> service(TQXMServiceHWDB::Create());
    ASSERT_NE(service, nullptr);
    EXPECT_EQ(service->GetHWInfoDB(), nullptr);
    // The service answers for its class only once it has been started, as the same check after
    // StartService shows.
    EXPECT_FALSE(service->SupportsClassID(Hwinfo_ns::ClassID_TQXMServiceHWDB));
    TCapturedFormatter log{u"-debug:0x2005"};
    EXPECT_TRUE(service->StartService(nullptr, Hwinfo_ns::ClassID_TQXMServiceHWDB));
    ASSERT_NE(service->GetHWInfoDB(), nullptr);
    // The service hands out the global database and not one of its own, which is why stopping it
    // clears both pointers below.
    EXPECT_EQ(service->GetHWInfoDB(), Hwinfo_ns::GlobalHWInfoDB());
    EXPECT_EQ(service->GetHWInfoDB()->GetActiveDataSetID(), 0u);
    EXPECT_EQ(log.LinesWith(u"HWDB Init failed!").size(), 1u);
    EXPECT_TRUE(service->SupportsClassID(Hwinfo_ns::ClassID_TQXMServiceHWDB));
    EXPECT_EQ(dynamic_cast<Hwinfo_ns::IQXMServiceHWDB*>(service->AsService()), service.get());

    EXPECT_TRUE(service->StopService(nullptr, Hwinfo_ns::ClassID_TQXMServiceHWDB));
    EXPECT_EQ(service->GetHWInfoDB(), nullptr);
    EXPECT_EQ(Hwinfo_ns::GlobalHWInfoDB(), nullptr);
}

// Holds only as long as the working directory has no HWInfo.qhi. The missing file is logged, and
// StartService still returns true.
TEST_F(QXMServiceHWDBTest, StartLooksForTheDefaultFileInTheWorkingDirectory)
{
    TQXMServiceHWDB service;
    service.SetSource(Hwinfo_ns::hsrcExternalFile, true);
    TCapturedFormatter log{u"-debug:0x2005"};
    EXPECT_TRUE(service.StartService(nullptr, Hwinfo_ns::ClassID_TQXMServiceHWDB));
    EXPECT_EQ(log.TailsFrom("Error locating"),
              std::vector<std::string>{"Error locating external HWDB: File not found: HWInfo.qhi"});
}

TEST_F(QXMServiceHWDBTest, DeleteOfNullCountsAsDeleted)
{
    EXPECT_TRUE(TQXMServiceHWDB::Delete(nullptr));
    EXPECT_TRUE(TQXMServiceHWDB::Delete(TQXMServiceHWDB::Create()));
}

TEST(HWIOTypesTest, SetsHoldTheirMembersOnly)
{
    struct TRow
    {
        const char* Name;
        const Hwinfo_ns::TIOTypeSet& Set;
        std::vector<std::int32_t> Members;
    };
    const TRow rows[] = {
        {"digital",
         Hwinfo_ns::DigitalIOTypes,
         {1, 2, 12, 13, 14, 15, 16, 18, 19, 20, 21, 22, 23, 26, 36, 37}},
        {"analog", Hwinfo_ns::AnalogIOTypes, {3, 4, 5, 6, 7, 24, 25, 27, 28}},
        {"analog gain", Hwinfo_ns::AnalogGainIOTypes, {17}},
    };
    for (const TRow& row : rows) {
        // Goes past both ends of the member lists, with negative numbers too, which must be
        // answered with false.
        for (std::int32_t type = -2; type <= 101; ++type) {
            const bool member =
                std::find(row.Members.begin(), row.Members.end(), type) != row.Members.end();
            EXPECT_EQ(row.Set.Contains(type), member) << row.Name << " " << type;
        }
    }
    // Member n is bit n mod 8 of byte n div 8.
    EXPECT_EQ(Hwinfo_ns::AnalogGainIOTypes.Bytes()[2], 0x02);
    // Members 1 and 2 are bits 1 and 2 of the first byte: 0x02 + 0x04 = 0x06.
    EXPECT_EQ(Hwinfo_ns::DigitalIOTypes.Bytes()[0], 0x06);
    // Members 36 and 37 fall into byte 4, which starts at 32, as bits 4 and 5: 0x10 + 0x20 = 0x30.
    EXPECT_EQ(Hwinfo_ns::DigitalIOTypes.Bytes()[4], 0x30);
    EXPECT_EQ(std::u16string(Hwinfo_ns::ResourcePrefix), u"RESOURCE");
}

}  // namespace

/*
 * Checks how a device reports and repairs logic ids that share an address, and how it moves its
 * logic ranges together. The tests put ranges at fixed addresses on device 7 through small owner
 * objects, then call DeduplicateLogicIDs or CompressLogicIDs. They read the outcome from the
 * ranges' base addresses, from the ids that refer to them, and from the report file or the
 * captured log. MakeDevice has to run before ranges are added, because the helpers take the device
 * as the parent. The project manager's name decides the folder of the report.
 */
#include "../Ids/FakeRanges.h"

#include <Platform/Text/UString.h>
#include <QXMData/TestSupport/QXMDataTest.h>
#include <QXMQVData/Devices/BaseDevice.h>
#include <QXMQVData/Ids/Constants.h>
#include <QXMQVData/Ids/LogicID.h>
#include <QXMQVData/Ids/LogicProviderID.h>
#include <QXMQVData/Logic/Logic.h>
#include <QXMQVData/Manager/QVProjectManager.h>
#include <QXMQVData/TestSupport/TestDevice.h>
#include <QXMQVData/TestSupport/TestLogicOwner.h>
#include <QXMUtil/TestSupport/CapturedFormatter.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using namespace Qvd_ns;
using Platform::UString;

// A project manager of a project saved under the name.
class TNamedProjectManager : public TQVProjectManager
{
public:
    TNamedProjectManager()
        : TQVProjectManager(false)
    {}
    UString GetProjectName() const override { return Name; }
    // Follows the name, so clearing Name turns the project into one without a file.
    bool HasFileName() const override { return !Name.empty(); }

    UString Name;
};

// Gives the device a manager whose name a test can still change after the fixture is built.
class TManagedProject : public Testing::TTestProject
{
public:
    IQVProjectManager* GetProjectManager() override { return &Manager; }

    TNamedProjectManager Manager;
};

// A registered range whose logic id cannot be read.
class TBrokenRange : public Testing::TFakeLogicRange
{
public:
    TBrokenRange()
        : TFakeLogicRange(1, 1)
    {}
    // Throwing here ends a walk over the registered ranges at this one, after the ranges before it
    // were handled.
    std::uint32_t GetLogicID() const override { throw std::runtime_error("broken range"); }
};

// A logic container that offers its system-function ranges.
class TProvidingLogic : public ILogic, public ILogicIDProviding
{
public:
    std::int32_t ListLevelDetectors(Bo_ns::TObjectsList& /*list*/) override { return 0; }
    // The count depends on the flag, so a test can tell whether the device passes the flag on.
    std::int32_t GetLogicProviderCount(bool flag) override { return flag ? 1 : 0; }
    ILogicProviderID* GetLogicProvider(std::int32_t index, bool flag) override
    {
        return flag && index == 0 ? Range : nullptr;
    }

    ILogicProviderID* Range = nullptr;
};

// Splits the file at CR LF and drops the line ends: "a\r\nb\r\n" gives "a" and "b". Text after the
// last CR LF fails the expectation below. A missing or empty file gives no lines and passes that
// expectation, so callers must check the lines or their number.
std::vector<std::string> ReadLines(const UString& path)
{
    // Binary mode keeps the CR characters, which text mode would swallow on Windows.
    std::ifstream file(Platform::UStringToUtf8(path), std::ios::binary);
    std::stringstream content;
    content << file.rdbuf();
    std::vector<std::string> lines;
    std::string text = content.str();
    for (std::size_t end = text.find("\r\n"); end != std::string::npos; end = text.find("\r\n")) {
        lines.push_back(text.substr(0, end));
        text.erase(0, end + 2);
    }
    EXPECT_EQ(text, "") << "the last line ends in CR LF";
    return lines;
}

std::string Utf8(const UString& text)
{
    return Platform::UStringToUtf8(text);
}

// Device 7, labelled "Studio 1 / Main", in a project saved as "<test folder>/p/show.qp8".
class BaseDeviceLogicIDsTest : public Testing::TQXMDataTest
{
protected:
    BaseDeviceLogicIDsTest()
    {
        std::filesystem::create_directory("p");
        Project.Manager.Name =
            Platform::Utf8ToUString((std::filesystem::current_path() / "p" / "show.qp8").string());
    }
    ~BaseDeviceLogicIDsTest() override
    {
        // The owners go before the device because they were given it as their parent. The project
        // is a member and is destroyed after this body, so it outlives both.
        Owners.clear();
        Device.reset();
        // The constants are one shared instance that outlives the test. Removing the file before
        // loading again keeps this test's capacity from being read for the next one.
        std::filesystem::remove("Consts.ini");
        TConstants::Instance().LoadConstants();
    }

    // Sets the address capacity through Consts.ini and then creates the device, so the constants
    // are already loaded when the device is constructed. It also enters the device in the project
    // under its number, 7.
    void MakeDevice(int capacity = 4000)
    {
        // The stream is a temporary that closes at the end of this statement, so the file is
        // complete when LoadConstants reads it.
        std::ofstream("Consts.ini", std::ios::binary)
            << "[Default]\r\nMAX_LOGIC_PROVIDER_IDS_PER_DEVICE=" << capacity << "\r\n";
        TConstants::Instance().LoadConstants();
        Device = std::make_unique<Testing::TTestDevice>(7, IBaseDevice::KindFamily, &Project);
        Device->AllocProvider = Device.get();
        (void)Device->SetLabel(u"Studio 1 / Main");
        Project.Devices[7] = Device.get();
    }

    // Owners are numbered from 1 in the order they are added. They are held by pointer, so a
    // returned reference stays valid when the vector grows. A parent of &Project instead of the
    // device makes the owner global in the report.
    Testing::TTestLogicOwner& AddOwner(Bo_ns::IBlockObject* parent, Platform::UStringView label)
    {
        Owners.push_back(std::make_unique<Testing::TTestLogicOwner>(
            parent, static_cast<std::uint32_t>(Owners.size() + 1), label));
        return *Owners.back();
    }

    // A registering range of one logic at the address.
    TLogicProviderID& LogicAt(std::uint16_t address, Platform::UStringView label)
    {
        // Nothing here prevents an address that is already taken: calling this twice with the same
        // address is how the tests create a duplicate.
        TLogicProviderID& logic = AddOwner(Device.get(), label).AddRange(6, 1, true);
        logic.SetBaseAddr(address, false, false);
        return logic;
    }

    // The range covers base to base + count - 1, so RangeAt(20, 5) holds the addresses 20 to 24.
    TLogicProviderID& RangeAt(std::uint16_t base, std::uint16_t count)
    {
        TLogicProviderID& range = AddOwner(Device.get(), u"R").AddRange(6, count);
        range.SetBaseAddr(base, false, false);
        return range;
    }

    // The label "Studio 1 / Main" appears in the file name without its spaces and slash.
    UString ReportIn(Platform::UStringView folder) const
    {
        return UString(folder) + u"/LOGIC_DEDUPLICATE_Studio1Main.txt";
    }

    UString ProjectFolder() const
    {
        return Platform::Utf8ToUString((std::filesystem::current_path() / "p").string());
    }

    // The device number is in the top byte and the address in the low part: 7 << 24 | 1.
    static constexpr std::uint32_t Logic7At1 = 0x07000001;

    // Declared before the device, which keeps a pointer to it, and therefore destroyed after it.
    TManagedProject Project;
    std::unique_ptr<Testing::TTestDevice> Device;
    std::vector<std::unique_ptr<Testing::TTestLogicOwner>> Owners;
};

TEST_F(BaseDeviceLogicIDsTest, NoDuplicateWritesNoReport)
{
    MakeDevice();
    (void)LogicAt(1, u"A");
    (void)LogicAt(2, u"B");
    // A preset value shows that the path is left alone when there is nothing to report.
    UString path = u"unchanged";
    EXPECT_FALSE(Device->DeduplicateLogicIDs(true, path));
    EXPECT_EQ(path, u"unchanged");
    EXPECT_TRUE(std::filesystem::is_empty("p"));
}

TEST_F(BaseDeviceLogicIDsTest, TheReportNamesEachLaterDuplicateAndItsUsers)
{
    MakeDevice();
    const TLogicProviderID& a = LogicAt(1, u"A");
    const TLogicProviderID& b = LogicAt(1, u"B");
    const TLogicProviderID& c = LogicAt(1, u"C");
    (void)AddOwner(Device.get(), u"Key").AddUser(Logic7At1 | 0x00400000, u"Trigger");
    (void)AddOwner(&Project, u"Global").AddUser(Logic7At1, u"Source");

    UString path;
    // Without fixing, the call still returns true for duplicates found, and the addresses checked
    // at the end stay as they were.
    EXPECT_TRUE(Device->DeduplicateLogicIDs(false, path));
    EXPECT_EQ(path, ReportIn(ProjectFolder()));
    const std::vector<std::string> lines = ReadLines(path);
    // A is the first at address 1 and is not reported. B and C give one block each, and a block is
    // a separator, the message and two users, so 2 * 4 = 8 lines.
    ASSERT_EQ(lines.size(), 8u);
    for (const std::size_t block : {0u, 4u}) {
        SCOPED_TRACE(block);
        EXPECT_EQ(lines[block], "------------------------------------");
        EXPECT_EQ(lines[block + 1],
                  "LogicID " + Utf8(b.GetText(true)) + " - Address 07000001 is not Unique");
        // The users come in the register's order.
        const std::vector<std::string> users{lines[block + 2], lines[block + 3]};
        // Key's user holds 0x07400001, not 0x07000001, and is listed all the same: the bit
        // 0x00400000 does not count when users are matched to an address.
        EXPECT_EQ(
            std::count(users.begin(), users.end(), "used in: Studio 1 / Main.Owner 0 Key.Trigger"),
            1);
        EXPECT_EQ(std::count(users.begin(), users.end(), "used in: global.Owner 0 Global.Source"),
                  1);
    }
    EXPECT_EQ(a.GetBaseAddr(), 1);
    EXPECT_EQ(b.GetBaseAddr(), 1);
    EXPECT_EQ(c.GetBaseAddr(), 1);
}

TEST_F(BaseDeviceLogicIDsTest, AFixedDuplicateRestartsTheWalk)
{
    MakeDevice();
    const TLogicProviderID& a = LogicAt(1, u"A");
    const TLogicProviderID& b = LogicAt(1, u"B");
    const TLogicProviderID& c = LogicAt(1, u"C");
    // The texts are taken before the run, while B and C are still at address 1, since the run
    // moves both.
    const std::string bText = Utf8(b.GetText(true));
    const std::string cText = Utf8(c.GetText(true));

    UString path;
    // B moves from 1 to 2, the first free address. The walk then starts again, finds C still on
    // A's address and moves it to 3, because 1 and 2 are now taken.
    EXPECT_TRUE(Device->DeduplicateLogicIDs(true, path));
    EXPECT_EQ(a.GetBaseAddr(), 1);
    EXPECT_EQ(b.GetBaseAddr(), 2);
    EXPECT_EQ(c.GetBaseAddr(), 3);
    // There are no users in this test, so a block has only the separator and the message.
    EXPECT_EQ(ReadLines(path), (std::vector<std::string>{
                                   "------------------------------------",
                                   "LogicID " + bText + " - Address 07000001 is not Unique",
                                   "------------------------------------",
                                   "LogicID " + cText + " - Address 07000001 is not Unique",
                               }));

    UString again;
    // The first run left the addresses 1, 2 and 3, so a second one finds nothing.
    EXPECT_FALSE(Device->DeduplicateLogicIDs(true, again));
}

TEST_F(BaseDeviceLogicIDsTest, ALogicOnItsOwnersAddressCannotBeFixed)
{
    MakeDevice();
    (void)LogicAt(1, u"A");
    Testing::TTestLogicOwner& owner = AddOwner(Device.get(), u"B");
    owner.AddressWord = 1;
    // B is a view on the owner's address word instead of a range with a base of its own, so there
    // is no address that the device could change for it.
    const TLogicProviderID& b = owner.AddView(6, owner.AddressWord, 0);
    const TLogicProviderID& c = LogicAt(1, u"C");
    (void)AddOwner(Device.get(), u"Key").AddUser(Logic7At1, u"Trigger");
    const std::string bText = Utf8(b.GetText(true));
    const std::string cText = Utf8(c.GetText(true));

    // C's fix starts the walk again, which meets B once more.
    UString path;
    // The report has 4 + 3 + 4 = 11 lines: B with the failure line, C without it as it moves to 2,
    // then B again after the restart.
    EXPECT_TRUE(Device->DeduplicateLogicIDs(true, path));
    EXPECT_EQ(owner.AddressWord, 1);
    EXPECT_EQ(c.GetBaseAddr(), 2);
    const std::vector<std::string> unfixed{
        "------------------------------------",
        "LogicID " + bText + " - Address 07000001 is not Unique",
        "used in: Studio 1 / Main.Owner 0 Key.Trigger",
        "Could not fix automatically",
    };
    std::vector<std::string> expected = unfixed;
    for (const std::string& line : {std::string("------------------------------------"),
                                    "LogicID " + cText + " - Address 07000001 is not Unique",
                                    std::string("used in: Studio 1 / Main.Owner 0 Key.Trigger")})
        expected.push_back(line);
    expected.insert(expected.end(), unfixed.begin(), unfixed.end());
    EXPECT_EQ(ReadLines(path), expected);
}

TEST_F(BaseDeviceLogicIDsTest, AWalkEndedByAnExceptionStillWritesItsReport)
{
    MakeDevice();
    (void)LogicAt(1, u"A");
    (void)LogicAt(1, u"B");
    TBrokenRange broken;
    // Put at the end of the list, so that the duplicate of A and B is already recorded when the
    // exception comes.
    Device->GetRegisteredLogicProviders().push_back(&broken);

    UString path;
    EXPECT_THROW((void)Device->DeduplicateLogicIDs(false, path), std::runtime_error);
    // The broken range is a local object and dies before the fixture's device, so its pointer must
    // leave the list first.
    Device->GetRegisteredLogicProviders().pop_back();
    EXPECT_EQ(path, ReportIn(ProjectFolder()));
    // One duplicate without users: the separator and the message.
    EXPECT_EQ(ReadLines(path).size(), 2u);
}

TEST_F(BaseDeviceLogicIDsTest, AReportThatCannotBeWrittenFailsWithoutAFile)
{
    MakeDevice();
    (void)LogicAt(1, u"A");
    (void)LogicAt(1, u"B");
    // The project's folder is made an ordinary file here, so no report can be created below it.
    std::ofstream("plain") << "a file, no folder";
    Project.Manager.Name =
        Platform::Utf8ToUString((std::filesystem::current_path() / "plain" / "show.qp8").string());
    UString path;
    EXPECT_ANY_THROW((void)Device->DeduplicateLogicIDs(false, path));
    // The path is set only once there is a report, so a caller does not get the name of a file
    // that was not written.
    EXPECT_TRUE(path.empty());
    // The text written above has 17 characters, so the file was neither overwritten nor extended.
    EXPECT_EQ(std::filesystem::file_size("plain"), 17u);
}

TEST_F(BaseDeviceLogicIDsTest, AProjectWithoutAFileKeepsTheReportInTheWorkingFolder)
{
    MakeDevice();
    (void)LogicAt(1, u"A");
    (void)LogicAt(1, u"B");
    Project.Manager.Name.clear();
    UString path;
    EXPECT_TRUE(Device->DeduplicateLogicIDs(false, path));
    // Without a project folder the path is the bare file name, relative to the working folder.
    EXPECT_EQ(path, u"LOGIC_DEDUPLICATE_Studio1Main.txt");
    EXPECT_TRUE(std::filesystem::exists("LOGIC_DEDUPLICATE_Studio1Main.txt"));
}

TEST_F(BaseDeviceLogicIDsTest, GeneralCompressionClosesTheGapsAndMovesTheLogicIDs)
{
    TCapturedFormatter log{u"-debug:0x2004"};
    MakeDevice();
    const TLogicProviderID& first = RangeAt(1, 10);
    const TLogicProviderID& second = RangeAt(20, 5);
    const TLogicProviderID& third = RangeAt(40, 2);
    TLogicID& user = AddOwner(Device.get(), u"Key").AddUser(0x07000015, u"Trigger");

    // The result counts the moved ranges. The first range holds 1 to 10, so the second goes to 1 +
    // 10 = 11 and the third to 11 + 5 = 16.
    EXPECT_EQ(Device->CompressLogicIDs(true), 2);
    EXPECT_EQ(first.GetBaseAddr(), 1);
    EXPECT_EQ(second.GetBaseAddr(), 11);
    EXPECT_EQ(third.GetBaseAddr(), 16);
    // The user pointed at 0x15 = 21, the second address of the range at 20. It follows the range
    // to 11 + 1 = 12 = 0x0C.
    EXPECT_EQ(user.GetValue(), 0x0700000Cu);
    EXPECT_EQ(
        log.TailsFrom("LogicIDs OldBase"),
        (std::vector<std::string>{
            "LogicIDs OldBase = 20 NewBase = 11 (Move Reason: General LogicID compression)",
            "LogicIDs OldBase = 40 NewBase = 16 (Move Reason: General LogicID compression)"}));
    EXPECT_EQ(log.LinesWith(u"Relocated 5 LogicIDs").size(), 1u);
    EXPECT_EQ(log.LinesWith(u"Relocated 2 LogicIDs").size(), 1u);

    // With the gaps closed, a second run has nothing to move.
    EXPECT_EQ(Device->CompressLogicIDs(true), 0);
}

TEST_F(BaseDeviceLogicIDsTest, GeneralCompressionNeverMovesARangeBelowAddressOne)
{
    MakeDevice();
    TLogicProviderID& emptied = RangeAt(1, 3);
    const TLogicProviderID& second = RangeAt(10, 2);
    TLogicID& user = AddOwner(Device.get(), u"Key").AddUser(0x0700000B, u"Trigger");
    TLogicProviderIDs& allocated = Device->GetAllocatedLogicProviders();

    // An emptied range leaves the list, so the second one is first and stays.
    EXPECT_TRUE(emptied.SetCount(0, false, false));
    EXPECT_EQ(std::count(allocated.begin(), allocated.end(), &emptied), 0);
    // The gap before the first range in the list is not closed: 1 to 9 are free, yet the range
    // stays at 10.
    EXPECT_EQ(Device->CompressLogicIDs(true), 0);
    EXPECT_EQ(second.GetBaseAddr(), 10);

    // Even a range at 0 in the list makes the next one move to 1 only.
    Testing::TFakeLogicRange stray(0, 0);
    allocated.push_front(&stray);
    // The stray range ends at 0 + 0 = 0, so plain closing up would put the next one at 0. The
    // result is 1 instead, and the user at 10 + 1 = 11 goes to 1 + 1 = 2.
    EXPECT_EQ(Device->CompressLogicIDs(true), 1);
    // The stray is looked up rather than popped from the front, so this does not depend on its
    // place after the run. It is a local object and must not stay in the device's list.
    allocated.erase(std::find(allocated.begin(), allocated.end(), &stray));
    EXPECT_EQ(second.GetBaseAddr(), 1);
    EXPECT_EQ(user.GetValue(), 0x07000002u);
    // The move must neither lose the range from the list nor enter it twice.
    EXPECT_EQ(std::count(allocated.begin(), allocated.end(), &second), 1);
}

TEST_F(BaseDeviceLogicIDsTest, TargetedCompressionMovesOnlyRangesBeyondTheCapacity)
{
    TCapturedFormatter log{u"-debug:0x2004"};
    MakeDevice(4000);
    (void)RangeAt(1, 10);
    // 3990 + 10 = 4000 just reaches the capacity, so this range may stay.
    const TLogicProviderID& atTheEnd = RangeAt(3990, 10);
    // 3998 + 5 = 4003 is beyond 4000. The range also overlaps the one before it at 3998 and 3999.
    const TLogicProviderID& beyond = RangeAt(3998, 5);
    TLogicID& user = AddOwner(Device.get(), u"Key").AddUser(0x07000F9F, u"Trigger");

    EXPECT_EQ(Device->CompressLogicIDs(false), 1);
    EXPECT_EQ(atTheEnd.GetBaseAddr(), 3990);
    // The first gap with room for five begins after the range 1 to 10. The gaps themselves are not
    // closed in this mode, only the range beyond the capacity moves.
    EXPECT_EQ(beyond.GetBaseAddr(), 11);
    // The user was at 0xF9F = 3999, the second address of the moved range, and goes to 11 + 1 =
    // 12.
    EXPECT_EQ(user.GetValue(), 0x0700000Cu);
    EXPECT_EQ(log.TailsFrom("Relocated 5"),
              (std::vector<std::string>{"Relocated 5 LogicIDs OldBase = 3998 NewBase = 11 (Move "
                                        "Reason: Associated Logic is above "
                                        "MAX_LOGIC_PROVIDER_IDS_PER_DEVICE)"}));
}

TEST_F(BaseDeviceLogicIDsTest, ARangeWithoutRoomIsCountedAndLeftWhereItIs)
{
    TCapturedFormatter log{u"-debug:0x2004"};
    MakeDevice(20);
    (void)RangeAt(1, 14);
    const TLogicProviderID& beyond = RangeAt(16, 6);
    TLogicID& user = AddOwner(Device.get(), u"Key").AddUser(0x07000011, u"Trigger");

    // The only room starts at 15, and 15 + 6 = 21 is beyond the capacity of 20. The range is
    // counted in the result although it did not move, so a result above zero does not prove a
    // relocation.
    EXPECT_EQ(Device->CompressLogicIDs(false), 1);
    EXPECT_EQ(beyond.GetBaseAddr(), 16);
    EXPECT_EQ(user.GetValue(), 0x07000011u);
    EXPECT_EQ(log.TailsFrom("failed to relocate"),
              (std::vector<std::string>{
                  "failed to relocate on first try. 6 LogicIDs OldBase = 16 NewBase = 16 (Move "
                  "Reason: Associated Logic is above MAX_LOGIC_PROVIDER_IDS_PER_DEVICE)"}));
    // A first failure alone does not abort; that takes a second failure after a restart.
    EXPECT_TRUE(log.LinesWith(u"Abort move").empty());
}

TEST_F(BaseDeviceLogicIDsTest, ARangeThatFailsAgainAfterARestartEndsTheCompression)
{
    TCapturedFormatter log{u"-debug:0x2004"};
    MakeDevice(20);
    (void)RangeAt(1, 13);
    const TLogicProviderID& stuck = RangeAt(16, 6);
    const TLogicProviderID& movable = RangeAt(19, 2);

    // The range at 16 fails first, since six addresses from 14 would run into the range at 19.
    // That range is beyond the capacity too, as 19 + 2 = 21, and moves to 14, which restarts the
    // walk. Now 16 + 6 = 22 still exceeds 20, so the same range fails again and the result is -1.
    EXPECT_EQ(Device->CompressLogicIDs(false), -1);
    EXPECT_EQ(stuck.GetBaseAddr(), 16);
    // A move made before the abort is kept, not rolled back.
    EXPECT_EQ(movable.GetBaseAddr(), 14);
    EXPECT_EQ(log.LinesWith(u"failed to relocate on first try. 6 LogicIDs OldBase = 16").size(),
              2u);
    EXPECT_EQ(log.LinesWith(u"Relocated 2 LogicIDs OldBase = 19 NewBase = 14").size(), 1u);
    EXPECT_EQ(log.TailsFrom("Abort move"),
              (std::vector<std::string>{
                  "Abort move of 6 LogicIDs OldBase = 16 (Abort Reason: The LogicAddr could not "
                  "be moved in second try. Maybe there is no space left in the Address space.)"}));
}

TEST_F(BaseDeviceLogicIDsTest, TheLogicProvidersAreTheLogicContainers)
{
    MakeDevice();
    // Without a logic container the device answers zero and null.
    EXPECT_EQ(Device->GetLogicProviderCount(true), 0);
    EXPECT_EQ(Device->GetLogicProvider(0, true), nullptr);

    TProvidingLogic logic;
    logic.Range = &RangeAt(1, 30);
    Device->Logic = &logic;
    EXPECT_EQ(Device->GetLogicProviderCount(true), 1);
    // The flag reaches the container unchanged, which offers nothing for false.
    EXPECT_EQ(Device->GetLogicProviderCount(false), 0);
    EXPECT_EQ(Device->GetLogicProvider(0, true), logic.Range);
}

}  // namespace

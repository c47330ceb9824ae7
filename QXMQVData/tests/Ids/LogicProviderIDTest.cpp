/*
 * Checks how ranges of logic addresses get their place in a device, and what becomes of it when
 * they grow, move, register or go away. A table first drives the bare search for a gap over fake
 * ranges. The fixture tests then let owners add ranges and views below a device, and read the
 * results from the device's lists of allocated and registered providers, from LogicIDs that point
 * into a range, and from notices, undo labels and log lines. The capacity has to be set before a
 * device is added, and owners have to go before the devices they live in.
 */
#include "FakeRanges.h"

#include <Platform/Base/Exception.h>
#include <QXMData/Class/QxmClassBroker.h>
#include <QXMData/TestSupport/QXMDataTest.h>
#include <QXMData/Undo/UndoManager.h>
#include <QXMQVData/Ids/Constants.h>
#include <QXMQVData/Ids/LogicID.h>
#include <QXMQVData/Ids/LogicProviderID.h>
#include <QXMQVData/Objects/QVClassIDs.h>
#include <QXMQVData/Objects/QVClassRegistry.h>
#include <QXMQVData/TestSupport/ProjectNotices.h>
#include <QXMQVData/TestSupport/TestDevice.h>
#include <QXMQVData/TestSupport/TestLogicOwner.h>
#include <QXMUtil/TestSupport/CapturedFormatter.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace {

using namespace Qvd_ns;
using Testing::TFakeLogicRange;

// The start goes in by reference and comes back as the result, so foundStart is compared even when
// found is false. A failed search leaves it where the search stopped: behind {1, 3990} that is
// 3991, not the 1 it began with.
struct TSearchCase
{
    const char* name;
    std::vector<std::pair<std::uint16_t, std::uint16_t>> ranges;  // first address, count
    std::uint16_t start;
    std::uint16_t count;
    std::uint32_t capacity;
    // No value hands the search a null pointer, while an empty set hands it a pointer to a set
    // without entries. Both are tried because they reach the search as different arguments.
    std::optional<TReservedAddresses> reserved;
    bool found;
    std::uint16_t foundStart;
};

TEST(LogicProviderIDTest, FindFreeLogicRangeTakesTheFirstGapThatFits)
{
    // {1, 10} and {20, 5} leave 11 to 19 free: nine addresses fit there, ten go to 25. The end has
    // to stay below the capacity: 1 + 3998 = 3999 passes for 4000, 1 + 3999 = 4000 does not.
    // 0x10064 counts as 0x64, which is 100, so 1 + 99 fails. A range that begins at 0x2000 is
    // ignored, which is why 0x2000 is returned although {0x2000, 10} holds it. With 1 to 10
    // reserved, 11 to 20 would still hold ten, yet 31 is expected.
    const TSearchCase cases[] = {
        {"empty list", {}, 1, 5, 4000, std::nullopt, true, 1},
        {"behind a range", {{1, 10}}, 1, 5, 4000, std::nullopt, true, 11},
        {"a gap of exactly the count", {{1, 10}, {20, 5}}, 1, 9, 4000, std::nullopt, true, 11},
        {"a gap too small", {{1, 10}, {20, 5}}, 1, 10, 4000, std::nullopt, true, 25},
        {"ranges behind the start are passed",
         {{1, 2}, {100, 5}},
         50,
         5,
         4000,
         std::nullopt,
         true,
         50},
        {"the shifted area is not seen",
         {{1, 0x1FFF}, {0x2000, 10}},
         1,
         5,
         0xFFFF,
         std::nullopt,
         true,
         0x2000},
        {"a range just below the shifted area is seen",
         {{0x1FFF, 10}},
         0x1FFA,
         10,
         0xFFFF,
         std::nullopt,
         true,
         0x2009},
        {"the last usable address is capacity - 2", {}, 1, 3998, 4000, std::nullopt, true, 1},
        {"start + count must stay below the capacity", {}, 1, 3999, 4000, std::nullopt, false, 1},
        {"no room behind the last range", {{1, 3990}}, 1, 10, 4000, std::nullopt, false, 3991},
        {"the capacity is cut to 16 bits", {}, 1, 99, 0x10064, std::nullopt, false, 1},
        {"a reserved start moves on one by one",
         {},
         1,
         5,
         4000,
         TReservedAddresses{1, 2, 3},
         true,
         4},
        {"a reserved start gives up the gap before a range",
         {{21, 10}},
         1,
         10,
         4000,
         TReservedAddresses{1, 2, 3, 4, 5, 6, 7, 8, 9, 10},
         true,
         31},
        {"an empty reserved set changes nothing",
         {{1, 10}},
         1,
         5,
         4000,
         TReservedAddresses{},
         true,
         11},
    };
    for (const TSearchCase& test : cases) {
        SCOPED_TRACE(test.name);
        // The list holds bare pointers, so each fake lives in its own allocation: growth of the
        // vector moves the unique_ptrs and not the ranges they own.
        std::vector<std::unique_ptr<TFakeLogicRange>> ranges;
        TLogicProviderIDs list;
        for (const auto& [first, count] : test.ranges) {
            ranges.push_back(std::make_unique<TFakeLogicRange>(first, count));
            list.push_back(ranges.back().get());
        }
        // A copy, because the search writes to its first argument and the table is const.
        std::uint16_t start = test.start;
        const TReservedAddresses* reserved = test.reserved ? &*test.reserved : nullptr;
        EXPECT_EQ(FindFreeLogicRange(start, test.count, test.capacity, list, reserved), test.found);
        EXPECT_EQ(start, test.foundStart);
    }
}

// A project with family devices 7 and 8 that are their own address spaces, and owners of
// ranges inside them. The logic capacity is read when a device is made.
class LogicProviderRangeTest : public Testing::TQXMDataTest
{
protected:
    // Owners go first because their ranges leave the device lists as they are destroyed. The
    // constants are one shared instance, so the file is removed and they are read again, or a
    // capacity set by one test would still hold in the next. Removing a file that was never
    // written is no error.
    ~LogicProviderRangeTest() override
    {
        Owners.clear();
        Devices.clear();
        std::filesystem::remove("Consts.ini");
        TConstants::Instance().LoadConstants();
    }

    static void UseLogicCapacity(int capacity)
    {
        // The temporary stream is closed at the end of this statement, so the file is complete
        // before the constants are loaded. Binary mode keeps the written line ends as they are.
        std::ofstream("Consts.ini", std::ios::binary)
            << "[Default]\r\nMAX_LOGIC_PROVIDER_IDS_PER_DEVICE=" << capacity << "\r\n";
        TConstants::Instance().LoadConstants();
    }

    Testing::TTestDevice& AddDevice(std::uint32_t number)
    {
        Devices.push_back(
            std::make_unique<Testing::TTestDevice>(number, IBaseDevice::KindFamily, &Project));
        Testing::TTestDevice& device = *Devices.back();
        // Being its own provider is what makes the device an address space for the ranges below
        // it. Devices owns the object; the project's entry is set from a bare pointer.
        device.AllocProvider = &device;
        Project.Devices[number] = &device;
        return device;
    }

    Testing::TTestLogicOwner& AddOwner(Bo_ns::IBlockObject* parent,
                                       Platform::UStringView label = {})
    {
        // The number is taken before the insertion, so the first owner is 1, and numbering starts
        // over once Owners has been cleared.
        Owners.push_back(std::make_unique<Testing::TTestLogicOwner>(
            parent, static_cast<std::uint32_t>(Owners.size() + 1), label));
        return *Owners.back();
    }

    // A range of the count moved to the base.
    static TLogicProviderID&
    RangeAt(Testing::TTestLogicOwner& owner, std::uint16_t base, std::uint16_t count)
    {
        // The range first gets whatever gap the search finds and is then moved. The move does not
        // insist on a free base: ConflictsAndListChangesAreLogged puts a range on addresses that
        // are already taken.
        TLogicProviderID& range = owner.AddRange(6, count);
        range.SetBaseAddr(base, false, false);
        return range;
    }

    static std::uint32_t LogicID(std::uint32_t device, std::uint32_t address)
    {
        // The device number fills the top byte: device 7 and address 4 give 0x07000004. Tests OR
        // flag bits such as 0x00400000 in between and expect them to survive a move.
        return device << 24 | address;
    }

    // Members are destroyed from last to first, so owners go before devices, and devices before
    // the project they point to.
    Testing::TTestProject Project;
    std::vector<std::unique_ptr<Testing::TTestDevice>> Devices;
    std::vector<std::unique_ptr<Testing::TTestLogicOwner>> Owners;
};

TEST_F(LogicProviderRangeTest, ANewRangeTakesTheFirstGapOfItsDevice)
{
    struct TCase
    {
        const char* name;
        int capacity;
        std::vector<std::pair<std::uint16_t, std::uint16_t>> ranges;  // base, count
        std::uint16_t count;
        std::uint16_t base;  // 0: no room
    };
    // With {1, 4} and {10, 2}, addresses 5 to 9 are free: five fit at 5, six go behind the last
    // range to 12. The capacity bound is strict here too: 3969 + 30 = 3999 is below 4000, while
    // 3970 + 30 = 4000 is not. The range at 8191 reaches to 8200, so the next one starts at 8201.
    const TCase cases[] = {
        {"an empty device starts at 1", 4000, {}, 5, 1},
        {"a gap that fits", 4000, {{1, 4}, {10, 2}}, 5, 5},
        {"a gap too small", 4000, {{1, 4}, {10, 2}}, 6, 12},
        {"a range from 8192 on is not seen", 0xFFFF, {{1, 8191}, {8192, 10}}, 5, 8192},
        {"a range just below 8192 is seen", 0xFFFF, {{1, 8190}, {8191, 10}}, 5, 8201},
        {"the last range that fits the capacity", 4000, {{1, 3968}}, 30, 3969},
        {"one address more does not fit", 4000, {{1, 3969}}, 30, 0},
    };
    for (const TCase& test : cases) {
        SCOPED_TRACE(test.name);
        // This has to come before AddDevice, or the device would work with the capacity of the row
        // before.
        UseLogicCapacity(test.capacity);
        Testing::TTestDevice& device = AddDevice(7);
        Testing::TTestLogicOwner& owner = AddOwner(&device);
        for (const auto& [base, count] : test.ranges)
            (void)RangeAt(owner, base, count);
        const TLogicProviderID& range = owner.AddRange(6, test.count);
        EXPECT_EQ(range.GetBaseAddr(), test.base);
        const TLogicProviderIDs& allocated = device.GetAllocatedLogicProviders();
        // A range that found no room keeps base 0 and is not entered in the device's list; one
        // that found room is entered exactly once.
        EXPECT_EQ(std::count(allocated.begin(), allocated.end(), &range), test.base != 0 ? 1 : 0);
        // Each row needs an empty device 7, and the old ranges have to leave their device while it
        // still exists.
        Owners.clear();
        Devices.clear();
    }
}

TEST_F(LogicProviderRangeTest, TheLogicIDCarriesTheDeviceNumberAndTheLogicAddress)
{
    Testing::TTestDevice& device = AddDevice(7);
    Testing::TTestLogicOwner& owner = AddOwner(&device);
    (void)owner.AddRange(6, 3);
    // The three addresses added before take 1 to 3, so this range begins at 4.
    TLogicProviderID& range = owner.AddRange(9, 30);
    // The view takes its address from the range through the reference and adds its own offset: 4 +
    // 5 = 9.
    TLogicProviderID& view = owner.AddView(9, range.GetAddrRef(), 5);
    EXPECT_EQ(range.GetLogicID(), LogicID(7, 4));
    EXPECT_EQ(view.GetLogicID(), LogicID(7, 9));
    EXPECT_EQ(view.GetDevice(), &device);
    EXPECT_EQ(view.GetKindText(), u"SystemFct");

    // Global logics live in the project's space, which a project without devices has too.
    Testing::TTestLogicOwner& global = AddOwner(&Project);
    // The project's space is separate from the device's, so addresses begin at 1 again although
    // device 7 has ranges there. With no device, the top byte of the LogicID is 0.
    const TLogicProviderID& globals = global.AddRange(TLogicProviderID::KindGlobalLogic, 200);
    EXPECT_EQ(globals.GetDevice(), nullptr);
    EXPECT_EQ(globals.GetBaseAddr(), 1);
    EXPECT_EQ(globals.GetLogicID(), LogicID(0, 1));
    ASSERT_EQ(Project.GetAllocatedLogicProviders().size(), 1u);
    EXPECT_EQ(Project.GetAllocatedLogicProviders().front(), &globals);

    // Outside any device a range that is no global logic names no logic.
    Testing::TTestLogicOwner& loose = AddOwner(&Project);
    // Base 0 stands for no address, and the whole LogicID is then 0, the same value a cleared
    // LogicID has.
    const TLogicProviderID& nowhere = loose.AddRange(6, 2);
    EXPECT_EQ(nowhere.GetBaseAddr(), 0);
    EXPECT_EQ(nowhere.GetLogicID(), 0u);
}

TEST_F(LogicProviderRangeTest, KindTextsFollowTheTableAndEndInUnknown)
{
    // Of these rows 30 is the highest with a text of its own. 31 comes right behind it and 255 is
    // the end of a byte, so a bound that is off by one shows at 31.
    const std::pair<std::uint32_t, const char16_t*> rows[] = {
        {0, u"Unassigned"},      {1, u"Key"},         {2, u"Card GPI"},
        {3, u"FaderStart (Ch)"}, {15, u"CFTalk"},     {22, u"GlobalResourceSubscriber"},
        {24, u"GlobalLogic"},    {30, u"Logic Port"}, {31, u"(unknown)"},
        {32, u"(unknown)"},      {255, u"(unknown)"},
    };
    for (const auto& [kind, text] : rows)
        EXPECT_EQ(LogicSourceKindText(kind), text) << kind;
}

TEST_F(LogicProviderRangeTest, SetCountWithTheSameCountChangesNothing)
{
    Testing::TTestDevice& device = AddDevice(7);
    Testing::TTestLogicOwner& owner = AddOwner(&device);
    TLogicProviderID& range = owner.AddRange(6, 4);
    // Created after the range, so that notices from its allocation are not counted.
    Testing::TProjectNotices notices;
    EXPECT_FALSE(range.SetCount(4, true, false));
    EXPECT_EQ(range.GetBaseAddr(), 1);
    EXPECT_TRUE(notices.Received.empty());
}

TEST_F(LogicProviderRangeTest, ARelocatingSetCountTakesItsLogicIDsAlong)
{
    Testing::TTestDevice& device = AddDevice(7);
    Testing::TTestLogicOwner& owner = AddOwner(&device);
    // This range holds 1 to 4 and the next one 5 and 6. Growing to six finds no room at 1, where
    // only four addresses are free, so the range goes to 7. LogicIDs keep their distance from the
    // base: 2 becomes 8 and 4 becomes 10. Address 5 belongs to the neighbour and device 8 is
    // another space, so those two stay.
    TLogicProviderID& range = owner.AddRange(6, 4);
    (void)owner.AddRange(6, 2);  // 5 and 6
    TLogicID& second = owner.AddUser(LogicID(7, 2) | 0x00400000);
    TLogicID& fourth = owner.AddUser(LogicID(7, 4));
    TLogicID& other = owner.AddUser(LogicID(7, 5));
    TLogicID& elsewhere = owner.AddUser(LogicID(8, 2));

    EXPECT_TRUE(range.SetCount(6, true, true));
    EXPECT_EQ(range.GetBaseAddr(), 7);
    EXPECT_EQ(second.GetValue(), LogicID(7, 8) | 0x00400000);
    EXPECT_EQ(fourth.GetValue(), LogicID(7, 10));
    EXPECT_EQ(other.GetValue(), LogicID(7, 5));
    EXPECT_EQ(elsewhere.GetValue(), LogicID(8, 2));
}

TEST_F(LogicProviderRangeTest, AMoveByLessThanTheCountTakesEachLogicIDOnce)
{
    Testing::TTestDevice& device = AddDevice(7);
    Testing::TTestLogicOwner& owner = AddOwner(&device);
    TLogicProviderID& range = owner.AddRange(6, 4);
    TLogicID& first = owner.AddUser(LogicID(7, 1));
    TLogicID& third = owner.AddUser(LogicID(7, 3));
    // The new place overlaps the old one. A walk address by address would move the first LogicID
    // from 1 to 3, then take it again when address 3 is handled and leave it at 5.
    range.SetBaseAddr(3, false, true);
    EXPECT_EQ(first.GetAddress(), 3u);
    EXPECT_EQ(third.GetAddress(), 5u);
}

TEST_F(LogicProviderRangeTest, ADroppingSetCountClearsTheLogicsIDsWithUndoSteps)
{
    Testing::TTestDevice& device = AddDevice(7);
    Testing::TTestLogicOwner& owner = AddOwner(&device, u"A");
    TLogicProviderID& logic = owner.AddRange(6, 1, true);
    TLogicID& user = owner.AddUser(LogicID(7, 1), u"Trigger");
    TLogicID& other = owner.AddUser(LogicID(7, 2));

    // The undo steps are gathered between begin and end. Exactly one label shows that the LogicID
    // that was not cleared left no step.
    Project.Undo.BeginEditOperation();
    // With false as the last argument, LogicIDs into the range are set to 0 instead of following
    // it. Only address 1 belonged to the range before the call, so the LogicID of address 2 stays
    // although the count is now 2.
    EXPECT_TRUE(logic.SetCount(2, true, false));
    Project.Undo.EndEditOperation(u"Test");
    EXPECT_EQ(user.GetValue(), 0u);
    EXPECT_EQ(other.GetValue(), LogicID(7, 2));
    const std::vector<std::string> labels = Testing::LastUndoLabels(Project.Undo);
    ASSERT_EQ(labels.size(), 1u);
    EXPECT_THAT(labels.front(), testing::StartsWith("Remove '"));
    EXPECT_THAT(labels.front(), testing::HasSubstr("'.'LogicID'='"));
}

TEST_F(LogicProviderRangeTest, ARelocatingRangeWithoutRoomStaysWhereItWas)
{
    // The first range takes 1 to 10 and the second 11 to 15. Nine addresses from 11 would give 11
    // + 9 = 20, which is not below this capacity, so the larger range cannot be placed.
    UseLogicCapacity(20);
    Testing::TTestDevice& device = AddDevice(7);
    Testing::TTestLogicOwner& owner = AddOwner(&device);
    (void)owner.AddRange(6, 10);
    TLogicProviderID& range = owner.AddRange(6, 5);
    TLogicID& user = owner.AddUser(LogicID(7, 12));
    ASSERT_EQ(range.GetBaseAddr(), 11);

    // The call still returns true and the new count is kept. Only the place is unchanged, and with
    // it the LogicID at 12.
    EXPECT_TRUE(range.SetCount(9, true, true));
    EXPECT_EQ(range.GetBaseAddr(), 11);
    EXPECT_EQ(range.GetCount(), 9);
    EXPECT_EQ(user.GetValue(), LogicID(7, 12));
    // After the failed move the range has to be in the list again, and not twice.
    const TLogicProviderIDs& allocated = device.GetAllocatedLogicProviders();
    EXPECT_EQ(std::count(allocated.begin(), allocated.end(), &range), 1);
}

TEST_F(LogicProviderRangeTest, AViewNotInUseRegistersOnceItHasAnOffset)
{
    Testing::TTestDevice& device = AddDevice(7);
    Testing::TTestLogicOwner& owner = AddOwner(&device);
    TLogicProviderID& range = owner.AddRange(13, 2);
    Testing::TProjectNotices notices;
    TLogicProviderID& view = owner.AddView(13, range.GetAddrRef(), TLogicProviderID::NoOffset);
    // Bound by reference, so the later checks see the list as it is then.
    const TLogicProviderIDs& registered = device.GetRegisteredLogicProviders();
    EXPECT_TRUE(registered.empty());
    EXPECT_TRUE(notices.Codes().empty());

    // NoOffset keeps a view out of the list; a real offset enters it and sends the notices 3 and 2
    // in that order. The address is base 1 plus offset 1. Setting the same offset again reports no
    // change.
    EXPECT_TRUE(view.SetOffset(1, true));
    EXPECT_EQ(registered, TLogicProviderIDs{&view});
    EXPECT_EQ(notices.Codes(), (std::vector<Platform::WPARAM>{3, 2}));
    EXPECT_EQ(view.GetLogicAddr(), 2);
    EXPECT_FALSE(view.SetOffset(1, true));
}

TEST_F(LogicProviderRangeTest, LeavingTellsTheProjectAndEmptiesBothLists)
{
    Testing::TTestDevice& device = AddDevice(7);
    Testing::TTestLogicOwner& owner = AddOwner(&device);
    (void)owner.AddRange(6, 1, true);
    ASSERT_EQ(device.GetRegisteredLogicProviders().size(), 1u);
    Testing::TProjectNotices notices;
    // Destroying the range is what takes it out of both lists, and a single notice is sent for it.
    owner.Ranges.clear();
    EXPECT_TRUE(device.GetAllocatedLogicProviders().empty());
    EXPECT_TRUE(device.GetRegisteredLogicProviders().empty());
    EXPECT_EQ(notices.Codes(), std::vector<Platform::WPARAM>{3});
}

// A project of many logics (a file's list of global logics) registers each once and lets
// them leave newest first without searching its list for each: at this count a search per
// logic would take minutes, the list's own work a moment.
TEST_F(LogicProviderRangeTest, ManyLogicsEnterAndLeaveTheRegistrationListOnce)
{
    // Counts and offsets have 16 bits, so this comes close to the longest list the views of one
    // range can fill.
    constexpr std::uint16_t Logics = 60'000;
    Testing::TTestDevice& device = AddDevice(7);
    Testing::TTestLogicOwner& owner = AddOwner(&device);
    TLogicProviderID& range = owner.AddRange(13, Logics);
    const TLogicProviderIDs& registered = device.GetRegisteredLogicProviders();
    for (std::uint16_t offset = 0; offset < Logics; ++offset) {
        TLogicProviderID& view = owner.AddView(13, range.GetAddrRef(), TLogicProviderID::NoOffset);
        ASSERT_TRUE(view.SetOffset(offset, true));
    }
    ASSERT_EQ(registered.size(), std::size_t{Logics});
    // Ranges[0] is the allocated range, which is not registered itself, so the first view is at
    // index 1.
    EXPECT_EQ(registered.front(), owner.Ranges[1].get());
    EXPECT_EQ(registered.back(), owner.Ranges.back().get());
    // Popping from the back fixes the order and keeps the range alive until the views that refer
    // to its address are gone.
    while (owner.Ranges.size() > 1)
        owner.Ranges.pop_back();
    EXPECT_TRUE(registered.empty());
}

TEST_F(LogicProviderRangeTest, ARangeLeavesTheListsItEnteredAfterItsOwnerMoved)
{
    Testing::TTestDevice& from = AddDevice(7);
    Testing::TTestDevice& to = AddDevice(8);
    Testing::TTestLogicOwner& owner = AddOwner(&from);
    (void)owner.AddRange(6, 2, true);
    // The range is still entered in device 7 while its owner now belongs to device 8. Removal has
    // to go by the lists the range entered and not by the owner's current device, or device 7
    // would keep a pointer to a destroyed range.
    ASSERT_TRUE(owner.SetParent(&to));
    owner.Ranges.clear();
    EXPECT_TRUE(from.GetAllocatedLogicProviders().empty());
    EXPECT_TRUE(from.GetRegisteredLogicProviders().empty());
    EXPECT_TRUE(to.GetAllocatedLogicProviders().empty());
}

TEST_F(LogicProviderRangeTest, ARangeOutlivesTheDeviceItLeftBehind)
{
    // Device 8 is added first so that device 7 is the last element of Devices and pop_back
    // destroys that one.
    Testing::TTestDevice& to = AddDevice(8);
    Testing::TTestLogicOwner& owner = AddOwner(&AddDevice(7));
    (void)owner.AddRange(6, 2, true);
    ASSERT_TRUE(owner.SetParent(&to));
    Project.Devices.erase(7);
    Devices.pop_back();
    // Device 7 no longer exists at this point, so the ranges must not reach for its lists as they
    // are destroyed.
    owner.Ranges.clear();
    EXPECT_TRUE(to.GetAllocatedLogicProviders().empty());
    EXPECT_TRUE(to.GetRegisteredLogicProviders().empty());
}

TEST_F(LogicProviderRangeTest, MovingToAnotherDeviceTakesTheLogicIDsAlong)
{
    Testing::TTestDevice& from = AddDevice(7);
    Testing::TTestDevice& to = AddDevice(8);
    (void)AddOwner(&to).AddRange(6, 3);
    Testing::TTestLogicOwner& owner = AddOwner(&from);
    TLogicProviderID& range = owner.AddRange(6, 2);
    TLogicID& user = owner.AddUser(LogicID(7, 1) | 0x00800000);

    // Unlike a change of the owner's parent, this moves the range itself. It leaves device 7,
    // takes the first gap behind 1 to 3 in device 8, and rewrites both parts of the LogicID, from
    // device 7 address 1 to device 8 address 4, with the flag bit kept.
    EXPECT_TRUE(range.SetAllocProvider(&to));
    EXPECT_EQ(range.GetDevice(), &to);
    EXPECT_EQ(range.GetBaseAddr(), 4);
    EXPECT_EQ(user.GetValue(), LogicID(8, 4) | 0x00800000);
    EXPECT_TRUE(from.GetAllocatedLogicProviders().empty());
    EXPECT_EQ(to.GetAllocatedLogicProviders().size(), 2u);
}

TEST_F(LogicProviderRangeTest, RangesSortByAddressAndAllocationsFirst)
{
    Testing::TTestDevice& device = AddDevice(7);
    Testing::TTestLogicOwner& owner = AddOwner(&device);
    TLogicProviderID& high = owner.AddRange(6, 2);
    TLogicProviderID& range = RangeAt(owner, 1, 1);
    high.SetBaseAddr(5, false, false);
    // With offset 0 the view has the same address as its range, so the address alone cannot order
    // the two and the allocation goes first. Comparing them the other way round has to give false,
    // because sorting needs a strict order.
    TLogicProviderID& logic = owner.AddView(6, range.GetAddrRef(), 0);
    TLogicProviderIDs list{&high, &logic, &range};
    SortLogicProviderIDs(list);
    EXPECT_EQ(list, (TLogicProviderIDs{&range, &logic, &high}));
    EXPECT_FALSE(CompareLogicProviderIDs(&logic, &range));
}

TEST_F(LogicProviderRangeTest, TheStoredAddressIsABigEndianWordThatClearingKeeps)
{
    Testing::TTestDevice& device = AddDevice(7);
    Testing::TTestLogicOwner& owner = AddOwner(&device);
    TLogicProviderID& range = RangeAt(owner, 0x0123, 4);
    std::uint8_t byte = 0;
    std::uint8_t buffer[8] = {};
    // The high byte comes first, so 0x0123 is stored as 01 23 whatever the byte order of the
    // machine.
    const std::uint8_t* image = range.AsHexNum().GetBinary(nullptr, false, byte, buffer, 8);
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(range.AsHexNum().GetSize(nullptr, false), 2);
    EXPECT_EQ(image[0], 0x01);
    EXPECT_EQ(image[1], 0x23);

    range.AsHexNum().Clear();
    EXPECT_EQ(range.GetBaseAddr(), 0x0123);
}

TEST_F(LogicProviderRangeTest, AnAddressReadIntoAShiftingSpaceMovesUp)
{
    TCapturedFormatter log{u"-debug:0x2005"};
    Testing::TTestDevice& device = AddDevice(7);
    Testing::TTestLogicOwner& owner = AddOwner(&device);
    TLogicProviderID& range = owner.AddRange(6, 4);
    // Both reads use the same two bytes, so the difference comes from the device's switch alone:
    // 0x0005 + 0x2000 = 0x2005. Only the shifted read is logged.
    const std::uint8_t stored[] = {0x00, 0x05};
    range.AsHexNum().SetBinary(nullptr, false, 0, true, stored);
    EXPECT_EQ(range.GetBaseAddr(), 0x0005);
    EXPECT_TRUE(log.LinesWith(u"Read (").empty());

    device.SetShiftLogicOnRead(true);
    range.AsHexNum().SetBinary(nullptr, false, 0, true, stored);
    EXPECT_EQ(range.GetBaseAddr(), 0x2005);
    const std::vector<std::string> lines = log.TailsFrom("Read (");
    EXPECT_EQ(lines, std::vector<std::string>{"Read (0005) -> (2005)"});
}

TEST_F(LogicProviderRangeTest, AssignIsAProgrammingError)
{
    Testing::TTestDevice& device = AddDevice(7);
    Testing::TTestLogicOwner& owner = AddOwner(&device);
    TLogicProviderID& range = owner.AddRange(6, 1);
    const TLogicProviderID& other = owner.AddRange(6, 1);
    EXPECT_THROW((void)range.Assign(other), Platform::Exception);
    EXPECT_FALSE(range.CanClone());
}

TEST_F(LogicProviderRangeTest, TheRegistryMakesARangeOfItsDefinitionInTheOwnersDevice)
{
    Testing::TTestDevice& device = AddDevice(7);
    Testing::TTestLogicOwner& owner = AddOwner(&device);
    (void)owner.AddRange(6, 2);
    // The definition is handed over as a plain pointer, so it has to live until Create has used
    // it.
    const TQXMLogicProviderIDDef definition(1, 1, 1, 0);
    auto* info = new Bo_ns::TQXMClassInfo(
        &ClassID_TLogicProviderID,
        Bo_ns::TQXMVarParam(Bo_ns::TQXMPropertyData(static_cast<const void*>(&definition))), 0);
    std::unique_ptr<Bo_ns::IQXMClass> made = TLogicProviderID::Create(&owner, &info);
    auto* range = dynamic_cast<TLogicProviderID*>(made.get());
    ASSERT_NE(range, nullptr);
    EXPECT_EQ(range->GetKind(), 1);
    EXPECT_EQ(range->GetCount(), 1);
    EXPECT_FALSE(range->IsRegistering());
    EXPECT_EQ(range->GetOwner(), &owner);
    // Creation by way of the class info allocates like AddRange does: 1 and 2 are taken, so the
    // range gets 3.
    EXPECT_EQ(range->GetBaseAddr(), 3);
    EXPECT_EQ(range->GetLogicID(), LogicID(7, 3));
}

TEST_F(LogicProviderRangeTest, TheKeysValueTypeIsOneAddressInTheDevice)
{
    // The lookup by name needs the types registered first. They are unregistered only after the
    // last use of the definition pointer.
    RegisterQVTypes();
    const auto* definition = dynamic_cast<const TQXMLogicProviderIDDef*>(
        Bo_ns::TQXMClassBroker::GetInstance().GetDataTypeDef(u"QV5_LOGICIDPROVIDER_KEY"));
    ASSERT_NE(definition, nullptr);
    EXPECT_EQ(definition->GetTypeCode(), 29);
    EXPECT_EQ(*definition->GetClassID(), ClassID_TLogicProviderID);
    EXPECT_EQ(definition->GetDeviceLevel(), 1u);
    EXPECT_EQ(definition->GetKind(), 1);
    EXPECT_EQ(definition->GetOffset(), 0);
    EXPECT_EQ(definition->GetCount(), 1);
    EXPECT_EQ(definition->GetRegisters(), 0);
    UnregisterQVTypes();
}

TEST_F(LogicProviderRangeTest, ConflictsAndListChangesAreLogged)
{
    TCapturedFormatter log{u"-debug:0x2005"};
    Testing::TTestDevice& device = AddDevice(7);
    // The key range of the device's collection of virtual keys is not what is looked at.
    log.Clear();
    Testing::TTestLogicOwner& owner = AddOwner(&device);
    (void)owner.AddRange(6, 2);
    TLogicProviderID& second = owner.AddRange(6, 2);
    // The second range moves from 3 onto 1, where the first one already is. The overlap is logged
    // once but not refused. A move takes the range out of the list and enters it again, so there
    // are three entries, two for the new ranges and one for the move, against one removal.
    second.SetBaseAddr(1, false, false);
    EXPECT_EQ(log.LinesWith(u"Address conflict: Existing (").size(), 1u);
    EXPECT_EQ(log.LinesWith(u"ILogicProviderID(").size(), 2u);
    const std::vector<std::string> allocations = log.TailsFrom("LPIDs REG ALLOC LPID(");
    ASSERT_EQ(allocations.size(), 3u);
    EXPECT_THAT(allocations.back(), testing::EndsWith("0001 (+2)"));
    EXPECT_EQ(log.LinesWith(u"LPIDs UNREG ALLOC ").size(), 1u);
}

}  // namespace

/*
 * Checks the bookkeeping of logic and pot address ranges: how much fits, and how overlapping pot
 * ranges are repaired. Capacity questions are answered by a trial placement that leaves the list
 * of ranges as it was. The repair works on the list itself, may take an address away and calls
 * hooks on the owners, which the fake owners note in one shared list so that the order can be
 * compared. The logic capacity comes from shared constants, so tests write a constants file,
 * reload and then build a new provider.
 */
#include "../Ids/FakeRanges.h"

#include <QXMData/TestSupport/QXMDataTest.h>
#include <QXMQVData/Devices/AllocProvider.h>
#include <QXMQVData/Ids/Constants.h>
#include <QXMUtil/TestSupport/CapturedFormatter.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

using namespace Qvd_ns;
using Testing::TFakeEncoderOwner;
using Testing::TFakeLogicRange;
using Testing::TFakePotRange;

class AllocProviderTest : public Testing::TQXMDataTest
{
protected:
    // The file has to be gone before the reload, otherwise the shared constants would keep the
    // test's capacity for the tests that follow.
    ~AllocProviderTest() override
    {
        std::filesystem::remove("Consts.ini");
        TConstants::Instance().LoadConstants();
    }

    static void UseLogicCapacity(const char* value)
    {
        // The stream is a temporary and closes at the end of this statement, so the complete file
        // is on disk when the constants are loaded. Binary mode keeps the line ends as written.
        std::ofstream("Consts.ini", std::ios::binary)
            << "[Default]\r\nMAX_LOGIC_PROVIDER_IDS_PER_DEVICE=" << value << "\r\n";
        TConstants::Instance().LoadConstants();
    }
};

TEST_F(AllocProviderTest, CapacitiesComeFromTheConstantsAndTheFixedPotSpace)
{
    TAllocProvider provider(nullptr, 0, 0);
    EXPECT_EQ(provider.GetLogicCapacity(), 4000);
    EXPECT_EQ(provider.GetPotCapacity(), 512);
    // A range starts at 1 at the earliest and its end must stay below the capacity: 1 + 3998 =
    // 3999 fits under 4000, while 1 + 3999 = 4000 does not. The pot limit 512 works the same way.
    EXPECT_TRUE(provider.CanAllocateLogicRanges(3998, 1));
    EXPECT_FALSE(provider.CanAllocateLogicRanges(3999, 1));
    EXPECT_TRUE(provider.CanAllocatePotRanges(510, 1));
    EXPECT_FALSE(provider.CanAllocatePotRanges(511, 1));
    EXPECT_FALSE(provider.GetShiftLogicOnRead());
    EXPECT_FALSE(provider.GetShiftPotOnRead());
}

TEST_F(AllocProviderTest, LogsItsLifeWithTheProviderPart)
{
    TCapturedFormatter log{u"-debug:0x2005"};
    const void* part = nullptr;
    {
        TAllocProvider provider(nullptr, 0, 0);
        // The log shows the address of the interface part, which can differ from that of the whole
        // object, so the pointer is converted first. After the block it serves only as a number.
        part = static_cast<IAllocProvider*>(&provider);
    }
    char address[32];
    std::snprintf(address, sizeof(address), "%016llX",
                  static_cast<unsigned long long>(reinterpret_cast<std::uintptr_t>(part)));
    // The search text is also contained in the destructor's line, so two hits are expected here:
    // one from the construction and one from the destruction.
    EXPECT_EQ(log.TailsFrom("IAllocProvider("),
              (std::vector<std::string>{std::string("IAllocProvider(") + address + ")",
                                        std::string("IAllocProvider(") + address + ")"}));
    EXPECT_EQ(log.TailsFrom("~IAllocProvider("),
              std::vector<std::string>{std::string("~IAllocProvider(") + address + ")"});
}

TEST_F(AllocProviderTest, TheLogicCapacityIsTheConstantOfTheFile)
{
    UseLogicCapacity("22");
    TAllocProvider provider(nullptr, 0, 0);
    EXPECT_EQ(provider.GetLogicCapacity(), 22);
    // Two ranges of 10: at 1 and at 11, and 11 + 10 must stay below the capacity.
    EXPECT_TRUE(provider.CanAllocateLogicRanges(10, 2));
    // One less is already too small for two ranges, since 11 + 10 = 21 is not below 21. A single
    // range ends at 11 and still fits.
    UseLogicCapacity("21");
    TAllocProvider smaller(nullptr, 0, 0);
    EXPECT_FALSE(smaller.CanAllocateLogicRanges(10, 2));
    EXPECT_TRUE(smaller.CanAllocateLogicRanges(10, 1));
}

TEST_F(AllocProviderTest, ALogicCapacityBeyondSixteenBitsIsTheLargestUsable)
{
    UseLogicCapacity("70000");
    TCapturedFormatter log{u"-debug:0x2006"};
    TAllocProvider provider(nullptr, 0, 0);
    EXPECT_EQ(provider.GetLogicCapacity(), 0xFFFF);
    EXPECT_EQ(log.TailsFrom("IAllocProvider: logic capacity").size(), 1u);
    // This size tells a limited capacity from a wrapped one: 70000 cut to 16 bits would be 4464,
    // and 60000 would not fit.
    EXPECT_TRUE(provider.CanAllocateLogicRanges(60000, 1));
    // A negative constant becomes capacity 0 and does not turn into a huge unsigned value.
    UseLogicCapacity("-1");
    TAllocProvider negative(nullptr, 0, 0);
    EXPECT_EQ(negative.GetLogicCapacity(), 0);
    EXPECT_FALSE(negative.CanAllocateLogicRanges(1, 1));
}

TEST_F(AllocProviderTest, RangeChecksSimulateWithoutAllocating)
{
    TAllocProvider provider(nullptr, 0, 0);
    // The range covers 1 to 3998, so the next free address is 3999, and 3999 + 1 reaches the
    // capacity.
    TFakeLogicRange full(1, 3998);
    provider.GetAllocatedLogicProviders().push_back(&full);
    // A request for no ranges or for ranges of size zero succeeds even in a full space, and the
    // huge count shows that it costs nothing.
    EXPECT_TRUE(provider.CanAllocateLogicRanges(1, 0));
    EXPECT_TRUE(provider.CanAllocateLogicRanges(0, 0xFFFFFFFF));
    EXPECT_FALSE(provider.CanAllocateLogicRanges(1, 1));
    EXPECT_EQ(provider.GetAllocatedLogicProviders().size(), 1u);

    // The range begins at 8192, beyond the capacity of 4000, so it takes no room from the
    // addresses below.
    TFakeLogicRange shifted(0x2000, 3000);
    provider.GetAllocatedLogicProviders().clear();
    provider.GetAllocatedLogicProviders().push_back(&shifted);
    EXPECT_TRUE(provider.CanAllocateLogicRanges(3998, 1));

    // The second range's candidate 1 is reserved by the first, so the gap 11..20 in front of
    // the range at 21 is given up and the second lands behind it.
    TFakeLogicRange at21(21, 10);
    provider.GetAllocatedLogicProviders().clear();
    provider.GetAllocatedLogicProviders().push_back(&at21);
    EXPECT_TRUE(provider.CanAllocateLogicRanges(10, 2));
    // The first range takes 1 to 10 and the second starts at 31, behind the range that ends at 30.
    // It needs 31 + 10 = 41 to be below the capacity, so 41 is just too small.
    UseLogicCapacity("41");
    TAllocProvider tight(nullptr, 0, 0);
    tight.GetAllocatedLogicProviders().push_back(&at21);
    EXPECT_FALSE(tight.CanAllocateLogicRanges(10, 2));
    // The fakes do not leave the lists themselves.
    tight.GetAllocatedLogicProviders().clear();
    provider.GetAllocatedLogicProviders().clear();
}

TEST_F(AllocProviderTest, FlagsAreKeptAsSet)
{
    TAllocProvider provider(nullptr, 0, 0);
    provider.SetShiftLogicOnRead(true);
    EXPECT_TRUE(provider.GetShiftLogicOnRead());
    EXPECT_FALSE(provider.GetShiftPotOnRead());
    provider.SetShiftPotOnRead(true);
    // Clearing one flag while the other is set shows that they do not share their state.
    provider.SetShiftLogicOnRead(false);
    EXPECT_FALSE(provider.GetShiftLogicOnRead());
    EXPECT_TRUE(provider.GetShiftPotOnRead());
}

TEST_F(AllocProviderTest, AnOverlappingTFTElementLosesItsAddressFirst)
{
    TAllocProvider provider(nullptr, 0, 0);
    std::vector<std::string> calls;
    TFakeEncoderOwner elementOwner("element", calls);
    TFakeEncoderOwner channelOwner("channel", calls);
    // Both ranges start at 10. This one has the kind that gives way, so it loses base and count
    // and leaves the list.
    TFakePotRange element(10, 1, IPotProviderID::KindTFTUpDown, true);
    TFakePotRange channel(10, 2, 3, false);
    element.Owner = &elementOwner;
    channel.Owner = &channelOwner;
    element.AllocateIn(provider);
    channel.AllocateIn(provider);
    provider.FindOverlappingPotRanges();
    EXPECT_EQ(element.Base, 0);
    EXPECT_EQ(element.Count, 0);
    EXPECT_EQ(channel.Base, 10);
    EXPECT_EQ(provider.GetAllocatedPotProviders(), TPotProviderIDs{&channel});
    // Once the element is gone nothing overlaps any more, so the channel's owner is not called at
    // all.
    EXPECT_EQ(calls, std::vector<std::string>{"element:FixEncoderLinks"});
}

TEST_F(AllocProviderTest, OtherOverlappingRangesKeepTheirAddressesAndGetBothHooks)
{
    TAllocProvider provider(nullptr, 0, 0);
    std::vector<std::string> calls;
    TFakeEncoderOwner firstOwner("first", calls);
    TFakeEncoderOwner secondOwner("second", calls);
    TFakePotRange second(5, 1, 4, true);
    TFakePotRange first(5, 3, 3, false);
    TFakePotRange apart(20, 1, 23);
    first.Owner = &firstOwner;
    second.Owner = &secondOwner;
    // The ranges are added in an order different from the expected one, so the final comparison
    // shows that the repair sorts the list.
    second.AllocateIn(provider);
    apart.AllocateIn(provider);
    first.AllocateIn(provider);
    provider.FindOverlappingPotRanges();
    EXPECT_EQ(first.Base, 5);
    EXPECT_EQ(second.Base, 5);
    EXPECT_EQ(apart.Base, 20);
    // The list is left in the pot-range order.
    EXPECT_EQ(provider.GetAllocatedPotProviders(), (TPotProviderIDs{&first, &second, &apart}));
    // The hooks run in two rounds: FixEncoders for both owners first, and only then
    // FixEncoderLinks for both.
    EXPECT_EQ(calls, (std::vector<std::string>{"first:FixEncoders", "second:FixEncoders",
                                               "first:FixEncoderLinks", "second:FixEncoderLinks"}));
}

TEST_F(AllocProviderTest, OverlapRepairWithoutOverlapsCallsNoHook)
{
    TAllocProvider provider(nullptr, 0, 0);
    std::vector<std::string> calls;
    TFakeEncoderOwner owner("owner", calls);
    // The first range covers 1 and 2 and the second starts at 3. Ranges that only touch do not
    // overlap, and the kind alone does not cost the second one its address.
    TFakePotRange a(1, 2);
    TFakePotRange b(3, 2, IPotProviderID::KindTFTUpDown);
    a.Owner = &owner;
    b.Owner = &owner;
    a.AllocateIn(provider);
    b.AllocateIn(provider);
    provider.FindOverlappingPotRanges();
    EXPECT_TRUE(calls.empty());
    EXPECT_EQ(b.Base, 3);
    provider.FindOverlappingPotRanges();  // an empty list is fine too
    TAllocProvider empty(nullptr, 0, 0);
    empty.FindOverlappingPotRanges();
    EXPECT_TRUE(calls.empty());
}

}  // namespace

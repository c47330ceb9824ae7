/*
 * Pins down the arithmetic of the DSP resource record, of the channel pair of a module, and the
 * way a module finds its id. The record's tests build their values with ResourceOf, whose eight
 * numbers follow the counter indexes. Distinct numbers show which counter an operation touched,
 * and the expected loads and rests are written as sums so that their terms stay visible.
 */
#include <QXMQVData/Dsp/DSPModule.h>
#include <QXMQVData/Dsp/DSPResource.h>
#include <QXMQVData/Objects/QVObject.h>

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <limits>

namespace {

using Dspfunctions_ns::TDSPResource;
using Qvd_ns::TDSPModuleChannels;

// The index order can be read from the trace of 1 to 8 below: 0 to 2 are the memories, 3 the
// ticks, 4 the count, 5 the cache miss ticks, 6 and 7 the channels in and out.
TDSPResource ResourceOf(const std::array<std::int32_t, 8>& counters)
{
    TDSPResource resource;
    for (std::int32_t index = 0; index < 8; ++index)
        resource.Set(index, counters[static_cast<std::size_t>(index)]);
    return resource;
}

TEST(DSPResourceTest, AFreshRecordTracesZerosInTheirWidths)
{
    const TDSPResource fresh;
    EXPECT_EQ(fresh.GetTraceText(),
              u"#  0 MCPI:    0 MDPI:    0 MPlug:    0 Ticks:    0(0) CIn:  0 COut:  0");
    // The used count is the number of counters, not of those above zero, so an empty record also
    // gives 8.
    EXPECT_EQ(fresh.GetUsedCount(), 8);
    const TDSPResource filled = ResourceOf({1, 2, 3, 4, 5, 6, 7, 8});
    EXPECT_EQ(filled.GetTraceText(),
              u"#  5 MCPI:    1 MDPI:    2 MPlug:    3 Ticks:    4(6) CIn:  7 COut:  8");
}

TEST(DSPResourceTest, IndexesOutsideTheCountersReadZeroAndTakeNothing)
{
    TDSPResource resource = ResourceOf({1, 2, 3, 4, 5, 6, 7, 8});
    // 8 is the first index past the end, and the negative ones would slip through a check of the
    // upper bound alone.
    const std::int32_t outside[] = {8, -1, std::numeric_limits<std::int32_t>::min()};
    for (const std::int32_t index : outside) {
        SCOPED_TRACE(index);
        EXPECT_EQ(resource.Get(index), 0);
        resource.Set(index, 99);
    }
    for (std::int32_t index = 0; index < 8; ++index)
        EXPECT_EQ(resource.Get(index), index + 1);
    EXPECT_EQ(resource.GetMemPlugin(), 3);
    EXPECT_EQ(resource.GetCacheMissTicks(), 6);
    resource.Clear();
    EXPECT_EQ(resource.GetChOut(), 0);
}

TEST(DSPResourceTest, ComparisonsSkipTheCacheMissTicks)
{
    struct TCase
    {
        const char* What;
        std::array<std::int32_t, 8> A;
        std::array<std::int32_t, 8> B;
        bool Less;
        bool LessOrEqual;
        bool GreaterOrEqual;
    };
    // A comparison holds only if it holds for each counter but index 5, so 9 against 0 there does
    // not spoil the first case. The order is partial: in the last case 3 against 2 stands beside 1
    // against 2, and neither record is less than or equal to the other.
    const TCase cases[] = {
        {"every counter smaller",
         {1, 1, 1, 1, 1, 9, 1, 1},
         {2, 2, 2, 2, 2, 0, 2, 2},
         true,
         true,
         false},
        {"one counter equal",
         {1, 1, 1, 1, 1, 0, 1, 2},
         {2, 2, 2, 2, 2, 0, 2, 2},
         false,
         true,
         false},
        {"unequal only in cache misses",
         {3, 3, 3, 3, 3, 1, 3, 3},
         {3, 3, 3, 3, 3, 7, 3, 3},
         false,
         true,
         true},
        {"channel counter larger",
         {1, 1, 1, 1, 1, 0, 3, 1},
         {2, 2, 2, 2, 2, 0, 2, 2},
         false,
         false,
         false},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.What);
        const TDSPResource a = ResourceOf(c.A);
        const TDSPResource b = ResourceOf(c.B);
        EXPECT_EQ(a < b, c.Less);
        EXPECT_EQ(a <= b, c.LessOrEqual);
        EXPECT_EQ(b <= a, c.GreaterOrEqual);
    }
}

// The largest value plus 1 must give the smallest, and the smallest minus 1 the largest. Plain
// signed overflow is undefined in C++, so the operators may not rely on it. Index 5, which
// comparisons skip, does take part here: 5 + 1 = 6.
TEST(DSPResourceTest, ArithmeticWrapsInThirtyTwoBits)
{
    constexpr std::int32_t top = std::numeric_limits<std::int32_t>::max();
    constexpr std::int32_t bottom = std::numeric_limits<std::int32_t>::min();
    const TDSPResource a = ResourceOf({top, 1, 2, 3, 4, 5, 6, bottom});
    const TDSPResource one = ResourceOf({1, 1, 1, 1, 1, 1, 1, 1});
    const TDSPResource sum = a + one;
    EXPECT_EQ(sum.Get(0), bottom);
    EXPECT_EQ(sum.Get(5), 6);
    const TDSPResource difference = a - one;
    EXPECT_EQ(difference.Get(7), top);
    EXPECT_EQ(difference.Get(1), 0);
    TDSPResource total = one;
    total += a;
    EXPECT_EQ(total.Get(0), bottom);
    EXPECT_EQ(total.Get(6), 7);
    EXPECT_EQ(total.GetUsedCount(), 8);
}

TEST(DSPResourceTest, LoadAndWeightedRestOverTheirCounters)
{
    const TDSPResource zero;
    const TDSPResource ones = ResourceOf({1, 1, 1, 1, 1, 1, 1, 1});
    // The loads fit 1 plus use over capacity for the six counters before the channels, where a
    // capacity of zero adds 1. Two zero records thus give 1 + 6 = 7, and 2 of 4 with five empty
    // counters gives 1 + 0.5 + 5.
    EXPECT_DOUBLE_EQ(zero.GetLoad(zero), 7.0);
    EXPECT_DOUBLE_EQ(zero.GetLoad(ones), 1.0);
    // The channels take no part in the load.
    EXPECT_DOUBLE_EQ(
        ResourceOf({2, 0, 0, 0, 0, 0, 50, 50}).GetLoad(ResourceOf({4, 0, 0, 0, 0, 0, 1, 1})),
        1.5 + 5.0);
    EXPECT_DOUBLE_EQ(ones.GetWeightedRest(zero, zero, true), 0.0);
    // The free part is weighted by capacity over limit: (10 - 4) * 10 / 20 = 3. The flag adds the
    // channels, here (4 - 1) * 4 / 8 = 1.5, and counters with a limit of zero add nothing.
    const TDSPResource capacity = ResourceOf({10, 0, 0, 0, 0, 0, 4, 0});
    const TDSPResource used = ResourceOf({4, 0, 0, 0, 0, 0, 1, 0});
    const TDSPResource limits = ResourceOf({20, 0, 0, 0, 0, 0, 8, 0});
    EXPECT_DOUBLE_EQ(capacity.GetWeightedRest(used, limits, false), 6.0 * 0.5);
    EXPECT_DOUBLE_EQ(capacity.GetWeightedRest(used, limits, true), 6.0 * 0.5 + 3.0 * 0.5);
}

TEST(DSPModuleChannelsTest, LoadAndWeightedRest)
{
    const TDSPModuleChannels capacity(8, 8);
    EXPECT_DOUBLE_EQ(capacity.GetWeightedRest({9, 2}, {8, 8}), 0.0)
        << "the inputs are over their limit although the outputs fit";
    EXPECT_DOUBLE_EQ(capacity.GetWeightedRest({4, 2}, {8, 8}), 4.0 + 6.0);
    // A counter without limit adds nothing while its use is not above it.
    EXPECT_DOUBLE_EQ(capacity.GetWeightedRest({4, 0}, {8, 0}), 4.0);
    // One output in use against a limit of 0 brings the whole result to 0, although the capacity
    // of 8 would hold it.
    EXPECT_DOUBLE_EQ(capacity.GetWeightedRest({4, 1}, {8, 0}), 0.0);
    EXPECT_DOUBLE_EQ(TDSPModuleChannels(0, 0).GetLoad({0, 0}), 3.0);
    // 1 + 2/4 + 4/4, the same form as the load of a full record.
    EXPECT_DOUBLE_EQ(TDSPModuleChannels(2, 4).GetLoad({4, 4}), 2.5);
    EXPECT_EQ(capacity.GetUsedCount(), 2);
    EXPECT_EQ(capacity.Get(2), 0);
}

class TModuleOfTest : public Qvd_ns::TQVObject, public Qvd_ns::TDSPModule
{
public:
    explicit TModuleOfTest(std::uint32_t id)
        : TQVObject(nullptr, id, false, 0)
    {}
    std::uint32_t GetBlockID() const override { return GetID(); }
    std::int32_t GetDSPCount() const override { return 0; }
    TDSPModuleChannels GetDSPChannelLimits() const override { return {}; }
    void FillDSPResources(Qvd_ns::IDSP& /*dsp*/) override {}
};

// A module that is no TQVObject. Its block id of 3 differs from the expected module id of 0, so an
// id taken from this override would be noticed.
class TBareModuleOfTest : public Qvd_ns::TDSPModule
{
public:
    std::uint32_t GetBlockID() const override { return 3; }
    std::int32_t GetDSPCount() const override { return 0; }
    TDSPModuleChannels GetDSPChannelLimits() const override { return {}; }
    void FillDSPResources(Qvd_ns::IDSP& /*dsp*/) override {}
};

TEST(DSPModuleTest, TheModuleIDIsTheCarriersBlockID)
{
    const TModuleOfTest unit(7);
    EXPECT_EQ(static_cast<const Qvd_ns::TDSPModule&>(unit).GetModuleID(), 7u);
    const TBareModuleOfTest bare;
    EXPECT_EQ(bare.GetModuleID(), 0u);
}

}  // namespace

#include "FakeRanges.h"

#include <QXMQVData/Ids/LogicProviderID.h>

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace {

using namespace Qvd_ns;
using Testing::TFakeLogicRange;

struct TSearchCase
{
    const char* name;
    std::vector<std::pair<std::uint16_t, std::uint16_t>> ranges;  // first address, count
    std::uint16_t start;
    std::uint16_t count;
    std::uint32_t capacity;
    std::optional<TReservedAddresses> reserved;
    bool found;
    std::uint16_t foundStart;
};

TEST(LogicProviderIDTest, FindFreeLogicRangeTakesTheFirstGapThatFits)
{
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
        std::vector<std::unique_ptr<TFakeLogicRange>> ranges;
        TLogicProviderIDs list;
        for (const auto& [first, count] : test.ranges) {
            ranges.push_back(std::make_unique<TFakeLogicRange>(first, count));
            list.push_back(ranges.back().get());
        }
        std::uint16_t start = test.start;
        const TReservedAddresses* reserved = test.reserved ? &*test.reserved : nullptr;
        EXPECT_EQ(FindFreeLogicRange(start, test.count, test.capacity, list, reserved), test.found);
        EXPECT_EQ(start, test.foundStart);
    }
}

}  // namespace

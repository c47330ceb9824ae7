#include "FakeRanges.h"

#include <QXMQVData/Ids/PotProviderID.h>

#include <gtest/gtest.h>

#include <memory>
#include <tuple>
#include <vector>

namespace {

using namespace Qvd_ns;
using Testing::TFakePotRange;

TPotProviderIDs ListOf(const std::vector<std::unique_ptr<TFakePotRange>>& ranges)
{
    TPotProviderIDs list;
    for (const auto& range : ranges)
        list.push_back(range.get());
    return list;
}

TEST(PotProviderIDTest, FindFreePotRangeSeesTheShiftedArea)
{
    std::vector<std::unique_ptr<TFakePotRange>> ranges;
    ranges.push_back(std::make_unique<TFakePotRange>(1, 0x1FFF));
    ranges.push_back(std::make_unique<TFakePotRange>(0x2000, 10));
    const TPotProviderIDs list = ListOf(ranges);
    std::uint16_t start = 1;
    EXPECT_TRUE(FindFreePotRange(start, 5, 0xFFFF, list, nullptr));
    EXPECT_EQ(start, 0x200A);
}

TEST(PotProviderIDTest, FindFreePotRangeFollowsTheLogicSearch)
{
    struct TCase
    {
        const char* name;
        std::vector<std::pair<std::uint16_t, std::uint16_t>> ranges;
        std::uint16_t count;
        std::uint32_t capacity;
        bool found;
        std::uint16_t foundStart;
    };
    const TCase cases[] = {
        {"empty list", {}, 510, 512, true, 1},
        {"one address too many", {}, 511, 512, false, 1},
        {"the gap between two ranges", {{1, 4}, {8, 2}}, 3, 512, true, 5},
        {"a range at the top cannot wrap the candidate", {{0xFFF0, 0x20}}, 1, 0xFFFF, true, 1},
        {"behind a range at the top", {{1, 0xFFEF}, {0xFFF0, 0x20}}, 1, 0xFFFF, false, 0x10},
    };
    for (const TCase& test : cases) {
        SCOPED_TRACE(test.name);
        std::vector<std::unique_ptr<TFakePotRange>> ranges;
        for (const auto& [first, count] : test.ranges)
            ranges.push_back(std::make_unique<TFakePotRange>(first, count));
        std::uint16_t start = 1;
        EXPECT_EQ(FindFreePotRange(start, test.count, test.capacity, ListOf(ranges), nullptr),
                  test.found);
        EXPECT_EQ(start, test.foundStart);
    }
}

TEST(PotProviderIDTest, SortPotProvidersOrdersByAddressThenFlag)
{
    TFakePotRange flaggedAt5(5, 1, 3, true);
    TFakePotRange plainAt5(5, 1, 3, false);
    TFakePotRange secondPlainAt5(5, 2, 3, false);
    TFakePotRange at3(3, 1, 3, true);
    TFakePotRange offsetTo4(1, 1, 3, true);
    offsetTo4.Offset = 3;
    TPotProviderIDs list{&flaggedAt5, &plainAt5, &at3, &secondPlainAt5, &offsetTo4};
    SortPotProviders(list);
    EXPECT_EQ(list, (TPotProviderIDs{&at3, &offsetTo4, &plainAt5, &secondPlainAt5, &flaggedAt5}));
    EXPECT_TRUE(ComparePotProviders(&plainAt5, &flaggedAt5));
    EXPECT_FALSE(ComparePotProviders(&flaggedAt5, &plainAt5));
    EXPECT_FALSE(ComparePotProviders(&plainAt5, &secondPlainAt5));
    EXPECT_FALSE(ComparePotProviders(&secondPlainAt5, &plainAt5));
}

TEST(PotProviderIDTest, FindOverlappingPotProviderLooksAtStoredRanges)
{
    TFakePotRange before(1, 4);    // 1..4
    TFakePotRange holding(10, 3);  // 10..12
    TFakePotRange alsoHolding(12, 1);
    TPotProviderIDs list{&before, &holding, &alsoHolding};
    struct TCase
    {
        std::uint16_t address;
        int expected;  // index into list, 3 for none
    };
    const TCase cases[] = {{10, 1}, {12, 1}, {13, 3}, {4, 0}, {5, 3}, {0, 3}};
    for (const TCase& test : cases) {
        SCOPED_TRACE(test.address);
        TFakePotRange range(test.address, 1);
        const auto found = FindOverlappingPotProvider(range, list.begin(), list.end());
        EXPECT_EQ(found - list.begin(), test.expected);
    }
    // The effective address counts for the range asked; the search starts where it is told.
    TFakePotRange shifted(2, 1);
    shifted.Offset = 10;
    EXPECT_EQ(FindOverlappingPotProvider(shifted, list.begin() + 2, list.end()) - list.begin(), 2);
    EXPECT_EQ(FindOverlappingPotProvider(shifted, list.end(), list.end()), list.end());
}

}  // namespace

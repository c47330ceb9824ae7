/*
 * Tests how PlanColorColumns divides the offered colours between the swatch columns and the
 * more-colours list, and how CompareColorCodes orders them. The helpers Codes, UpTo and
 * WholePalette build the inputs, and a table of cases covers the plain split. Further tests take
 * up the palette limit, a missing palette and preferred codes.
 */
#include <Components/QXMQVControls/Editors/ColorColumnPlan.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

namespace Testing {
namespace {

using Qxm_ctrls::CompareColorCodes;
using Qxm_ctrls::PlanColorColumns;
using Qxm_ctrls::TColorOffer;
using Numbers = std::vector<std::uint32_t>;

/// Codes numbered 1..count, none preferred.
std::vector<TColorOffer> Codes(std::uint32_t count)
{
    std::vector<TColorOffer> codes;
    // Counts down, so Codes(3) gives 3, 2, 1 and the ascending results expected below show that
    // the plan sorts. The loop ends when n reaches 0, before the unsigned value could wrap.
    for (std::uint32_t n = count; n >= 1; --n)
        codes.push_back({n, false, u"Colour " + Platform::Utf8ToUString(std::to_string(n))});
    return codes;
}

// The number 0 stands for no colour: UpTo(3, true) gives {0, 1, 2, 3}.
std::set<std::uint32_t> UpTo(std::uint32_t last, bool withNone = false)
{
    std::set<std::uint32_t> numbers;
    if (withNone)
        numbers.insert(0);
    for (std::uint32_t n = 1; n <= last; ++n)
        numbers.insert(n);
    return numbers;
}

Numbers MoreNumbers(const Qxm_ctrls::TColorColumnPlan& plan)
{
    Numbers numbers;
    for (const TColorOffer& offer : plan.MoreColours)
        numbers.push_back(offer.Number);
    return numbers;
}

const auto WholePalette = [](std::uint32_t) { return true; };

// One row of the table: Codes is how many codes are offered, Supported the highest supported
// number, and Swatches and More are the expected numbers in their order.
struct TPlanCase
{
    const char* Name;
    std::uint32_t Codes;
    std::uint32_t Supported;
    bool SupportsNone;
    Numbers Swatches;
    Numbers More;
};

// Five swatches are the limit, and no colour uses up one of them. With six codes and no colour
// supported, 0 to 4 fill the swatches and 5 and 6 move to the list.
const TPlanCase PlanCases[] = {
    {"one offered colour", 1, 1, false, {1}, {}},
    {"five offered colours fill the swatches exactly", 5, 5, false, {1, 2, 3, 4, 5}, {}},
    {"a sixth goes to the more-colours list", 6, 6, false, {1, 2, 3, 4, 5}, {6}},
    {"no colour takes the first swatch", 6, 6, true, {0, 1, 2, 3, 4}, {5, 6}},
    {"unsupported palette colours are left out", 8, 3, false, {1, 2, 3}, {}},
};

TEST(ColorColumnPlanTest, SwatchesAndMoreColoursFollowWhatIsOffered)
{
    for (const TPlanCase& c : PlanCases) {
        SCOPED_TRACE(c.Name);
        const auto plan = PlanColorColumns(Codes(c.Codes), UpTo(c.Supported, c.SupportsNone),
                                           WholePalette, false);
        EXPECT_EQ(plan.SwatchColours, c.Swatches);
        EXPECT_EQ(MoreNumbers(plan), c.More);
        EXPECT_EQ(plan.HasMoreColumn(), !c.More.empty());
        EXPECT_EQ(plan.HasNoColourColumn(), c.SupportsNone);
    }
}

TEST(ColorColumnPlanTest, ObjectsShowingAnyColourGetCodesOutsideThePaletteButNoUnsupportedOnes)
{
    // The palette holds 1..3; 2 is not supported; 4 and 5 lie outside the palette.
    const auto palette = [](std::uint32_t n) { return n <= 3; };
    const std::set<std::uint32_t> supported{1, 3};
    const auto plain = PlanColorColumns(Codes(5), supported, palette, false);
    EXPECT_EQ(plain.SwatchColours, (Numbers{1, 3}));
    const auto all = PlanColorColumns(Codes(5), supported, palette, true);
    // Codes 4 and 5 appear although the supported set lacks them, as they lie outside the palette;
    // 2 lies inside it and stays out.
    EXPECT_EQ(all.SwatchColours, (Numbers{1, 3, 4, 5}));
}

TEST(ColorColumnPlanTest, WithoutAPaletteOnlyNoColourIsOffered)
{
    // All four codes are supported, yet without a palette none is offered and only 0 remains. With
    // an empty supported set even that goes.
    const auto plan = PlanColorColumns(Codes(4), UpTo(4, true), nullptr, false);
    EXPECT_EQ(plan.SwatchColours, (Numbers{0}));
    EXPECT_TRUE(PlanColorColumns({}, {}, nullptr, false).SwatchColours.empty());
}

TEST(ColorColumnPlanTest, PreferredCodesComeFirstThenByNumber)
{
    std::vector<TColorOffer> codes = Codes(6);
    for (TColorOffer& code : codes)
        code.Preferred = code.Number == 6 || code.Number == 4;
    const auto plan = PlanColorColumns(codes, UpTo(6), WholePalette, false);
    // The preferred 4 and 6 are ordered by number between themselves, then 1, 2 and 3 fill the
    // remaining swatches, which leaves 5 for the list.
    EXPECT_EQ(plan.SwatchColours, (Numbers{4, 6, 1, 2, 3}));
    EXPECT_EQ(MoreNumbers(plan), (Numbers{5}));
}

TEST(ColorColumnPlanTest, TheComparisonIsAStrictWeakOrder)
{
    const TColorOffer plain{3, false, u"a"};
    const TColorOffer same{3, false, u"b"};
    const TColorOffer preferred{9, true, u"c"};
    EXPECT_FALSE(CompareColorCodes(plain, plain));
    // Equal numbers with different names must compare as equivalent in both directions, so the
    // name takes no part in the order.
    EXPECT_FALSE(CompareColorCodes(plain, same));
    EXPECT_FALSE(CompareColorCodes(same, plain));
    EXPECT_TRUE(CompareColorCodes(preferred, plain));
    EXPECT_FALSE(CompareColorCodes(plain, preferred));

    std::vector<TColorOffer> many;
    // Four numbers and two flag values make 8 different keys, so the 64 entries hold many
    // equivalent ones. std::sort requires a strict weak order and has undefined behaviour without
    // it.
    for (std::uint32_t i = 0; i < 64; ++i)
        many.push_back({i % 4, i % 3 == 0, u""});
    std::sort(many.begin(), many.end(), CompareColorCodes);
    EXPECT_TRUE(std::is_sorted(many.begin(), many.end(), CompareColorCodes));
}

}  // namespace
}  // namespace Testing

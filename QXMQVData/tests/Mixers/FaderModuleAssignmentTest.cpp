#include <QXMQVData/Mixers/FaderModuleAssignment.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace {

using namespace Qvd_ns;

constexpr std::int32_t None = NoFaderPosition;
constexpr TFaderModuleEntry Skipped{false, 8};

TFaderModuleEntry Module(std::uint32_t strips)
{
    return {true, strips};
}

// Each module takes the fader at its running start; what is no module (a default unit, a
// unit without fader, a sub-unit, the unit left out) counts no strips.
TEST(FaderModuleAssignmentTest, EachModuleTakesTheFaderAtItsFirstStrip)
{
    struct TCase
    {
        const char* Name;
        std::vector<TFaderModuleEntry> Entries;
        std::uint32_t Faders;
        std::vector<std::int32_t> Starts;
    };
    const TCase cases[] = {
        {"8 and 4 strips on 12 faders", {Module(8), Module(4)}, 12, {0, 8}},
        {"a unit between that is no module", {Module(8), Skipped, Module(4)}, 12, {0, None, 8}},
        {"a module past the faders", {Module(8), Module(4)}, 8, {0, None}},
        {"a module of no strips", {Module(0), Module(8), Module(4)}, 12, {None, 0, 8}},
        {"no faders", {Module(8)}, 0, {None}},
        {"no modules", {Skipped}, 4, {None}},
    };
    for (const TCase& c : cases)
        EXPECT_EQ(AssignFaderModules(c.Entries, c.Faders), c.Starts) << c.Name;
}

// At most 128 modules are assigned however many faders the mixer has.
TEST(FaderModuleAssignmentTest, TheWalkEndsAfter128Modules)
{
    const std::vector<TFaderModuleEntry> entries(130, Module(1));
    const std::vector<std::int32_t> starts = AssignFaderModules(entries, 200);
    EXPECT_EQ(starts[127], 127);
    EXPECT_EQ(starts[128], None);
    EXPECT_EQ(starts[129], None);
}

}  // namespace

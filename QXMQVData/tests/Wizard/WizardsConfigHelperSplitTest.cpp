#include "WizardsConfigHelperFixture.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace {

using namespace Qvd_ns;
using WizardHelper::WizardsConfigHelperTest;

class WizardSplitTest : public WizardsConfigHelperTest
{
protected:
    /// The console a module stands in.
    IIOUnit* ConsoleOf(IIOUnit* module) { return module ? module->GetConnectedUnit(255) : nullptr; }
    std::vector<std::uint32_t> ConsoleTypes()
    {
        std::vector<std::uint32_t> types;
        for (IIOUnit* console : Data->GetConsoleUnits())
            types.push_back(console ? console->GetTypeID() : 0);
        return types;
    }
};

TEST_F(WizardSplitTest, TheDeskAndFaderFrameTypesFollowTheSplitMode)
{
    ASSERT_NE(Helper, nullptr);
    BuildPV();
    ASSERT_TRUE(Helper->InitWizardGlobalConfig(12898));
    const std::pair<std::uint32_t, std::uint32_t> desks[] = {
        {1, 73046}, {2, 73086}, {3, 73810}, {4, 0}};
    for (auto [split, desk] : desks)
        EXPECT_EQ(Helper->GetFaderFramePartType(split), desk) << split;
    // Unsplit the desk follows the fader count: 8 faders here.
    EXPECT_EQ(Helper->GetFaderFramePartType(0), 73008u);
    const std::pair<std::uint32_t, std::uint32_t> shares[] = {
        {0, 0}, {1, 4}, {2, 8}, {3, 8}, {4, 0}};
    for (auto [split, faders] : shares)
        EXPECT_EQ(TWizardsConfigHelper::GetFadersPerConsole(split), faders) << split;
}

TEST_F(WizardSplitTest, TwelveFadersSplitTwoPutEightFadersOnTheFirstConsole)
{
    ASSERT_NE(Helper, nullptr);
    BuildPV();
    ASSERT_TRUE(Helper->InitWizardGlobalConfig(12898));
    // The core serving more modules takes the third; the split follows the new count.
    ASSERT_TRUE(Helper->ChangeCoreType(2471));
    ASSERT_TRUE(Helper->ChangeFaderCount(12, 0));
    ASSERT_EQ(Data->GetFaderModules().size(), 3u);
    EXPECT_TRUE(Helper->SetSplitMode(2));
    EXPECT_EQ(Units[12]->GetTypeID(), 73086u);
    // The flat style's consoles of the split terms, on the desk's two slots.
    EXPECT_EQ(ConsoleTypes(), (std::vector<std::uint32_t>{5208, 5206}));
    std::vector<IIOUnit*>& consoles = Data->GetConsoleUnits();
    ASSERT_EQ(consoles.size(), 2u);
    EXPECT_EQ(consoles[0]->GetConnectedUnit(255), Units[12]);
    EXPECT_EQ(consoles[1]->GetConnectedUnit(255), Units[12]);
    std::vector<IIOUnit*>& modules = Data->GetFaderModules();
    EXPECT_EQ(ConsoleOf(modules[0]), consoles[0]);
    EXPECT_EQ(ConsoleOf(modules[1]), consoles[0]);
    EXPECT_EQ(ConsoleOf(modules[2]), consoles[1]);
    // The last console carries the central module and the TFT.
    auto* last = dynamic_cast<TIOUnit*>(consoles[1]);
    ASSERT_NE(last, nullptr);
    EXPECT_NE(last->GetPortOf(*dynamic_cast<TIOUnit*>(Units[5])), 0u);
    EXPECT_NE(last->GetPortOf(*dynamic_cast<TIOUnit*>(Units[4])), 0u);
    EXPECT_EQ(Get<std::uint32_t>(u"FaderFrameSplitMode"), 2u);

    // Split 1 needs 8 faders, and there is no split 4: nothing changes.
    EXPECT_FALSE(Helper->SetSplitMode(1));
    EXPECT_FALSE(Helper->SetSplitMode(4));
    EXPECT_EQ(Units[12]->GetTypeID(), 73086u);
    EXPECT_EQ(ConsoleTypes(), (std::vector<std::uint32_t>{5208, 5206}));
    EXPECT_EQ(Get<std::uint32_t>(u"FaderFrameSplitMode"), 2u);
}

TEST_F(WizardSplitTest, UnsplittingDeletesTheSecondConsole)
{
    ASSERT_NE(Helper, nullptr);
    BuildPV();
    ASSERT_TRUE(Helper->InitWizardGlobalConfig(12898));
    ASSERT_EQ(Data->GetConsoleUnits().size(), 2u);
    EXPECT_TRUE(Helper->SetSplitMode(0));
    EXPECT_EQ(Device->GetIOUnit(13), nullptr);
    // The flat console of 8 faders on the desk of 8 faders takes both modules.
    EXPECT_EQ(ConsoleTypes(), std::vector<std::uint32_t>{5208});
    EXPECT_EQ(Units[12]->GetTypeID(), 73008u);
    EXPECT_EQ(ConsoleOf(Units[6]), Units[11]);
    EXPECT_EQ(ConsoleOf(Units[7]), Units[11]);
    EXPECT_EQ(Get<std::uint32_t>(u"FaderFrameSplitMode"), 0u);
    // Opened again the layout shows the same.
    ASSERT_TRUE(Helper->InitWizardGlobalConfig(12898));
    EXPECT_EQ(Get<std::uint32_t>(u"FaderFrameSplitMode"), 0u);
    EXPECT_TRUE(Helper->ValidateWizardConfig(*Data, 12898));
}

TEST_F(WizardSplitTest, TheFrameStyleNamesTheConsolesOfTheSplit)
{
    ASSERT_NE(Helper, nullptr);
    const std::pair<std::uint32_t, std::vector<std::uint32_t>> cases[] = {
        // An angled first console (style 0) and a flat one (style 1).
        {3704, {5404, 5406}},
        {5208, {5204, 5206}}};
    for (const auto& [first, consoles] : cases) {
        SCOPED_TRACE(first);
        for (std::uint32_t id : {3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13})
            (void)Device->DeleteIOUnit(id);
        Units.clear();
        BuildPV(0, first);
        ASSERT_TRUE(Helper->InitWizardGlobalConfig(12898));
        EXPECT_TRUE(Helper->SetSplitMode(1));
        EXPECT_EQ(ConsoleTypes(), consoles);
        // The second console was made for the split and takes the second module.
        ASSERT_EQ(Data->GetConsoleUnits().size(), 2u);
        EXPECT_EQ(ConsoleOf(Units[7]), Data->GetConsoleUnits()[1]);
        ASSERT_TRUE(Helper->InitWizardGlobalConfig(12898));
        EXPECT_EQ(Get<std::uint32_t>(u"FaderFrameSplitMode"), 1u);
    }
}

TEST_F(WizardSplitTest, AMissingSecondConsoleLeavesTheRestUnconnected)
{
    ASSERT_NE(Helper, nullptr);
    BuildPV(0);
    ASSERT_TRUE(Helper->InitWizardGlobalConfig(12898));
    ASSERT_EQ(Data->GetConsoleUnits().size(), 1u);
    Data->StoreSplitAndFrameStyle(1, 1);
    EXPECT_FALSE(Helper->ReconnectFadersAndCentralToConsoles());
    EXPECT_EQ(ConsoleOf(Units[6]), Units[11]);
    EXPECT_EQ(ConsoleOf(Units[7]), nullptr);
}

TEST_F(WizardSplitTest, ACentralWithoutACompatibleConsolePortIsNotConnected)
{
    ASSERT_NE(Helper, nullptr);
    BuildPV(0);
    ASSERT_TRUE(Helper->InitWizardGlobalConfig(12898));
    // The power module has no port the central's console port takes.
    EXPECT_FALSE(Helper->ReconnectCentralToConsole(Units[5], 255, Units[10]));
    EXPECT_EQ(Units[5]->GetConnectedUnit(255), nullptr);
    EXPECT_TRUE(Helper->ReconnectCentralToConsole(Units[5], 255, Units[11]));
    EXPECT_EQ(Units[5]->GetConnectedUnit(255), Units[11]);
}

TEST_F(WizardSplitTest, AZJConsoleTypeRetypesTheFirstConsoleAndSearchesAgain)
{
    ASSERT_NE(Helper, nullptr);
    EXPECT_TRUE(Helper->ChangeZJConsoleType(5206));
    IIOUnit* console = Add(20, 5204);
    Data->GetConsoleUnits().push_back(console);
    EXPECT_TRUE(Helper->ChangeZJConsoleType(5206));
    EXPECT_EQ(console->GetTypeID(), 5206u);
    // The unit search ran again: the console stands nowhere it would find one.
    EXPECT_TRUE(Data->GetConsoleUnits().empty());
}

}  // namespace

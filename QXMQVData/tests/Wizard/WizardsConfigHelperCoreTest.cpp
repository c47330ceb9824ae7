/*
 * Changes the core's type and reconnects units to its ports, checking that a refused change leaves
 * the layout as it was. Each test builds the PV layout and runs InitWizardGlobalConfig first,
 * which finds core 2486 in mode 4. After every ChangeCoreType call, successful or refused, bit 0
 * of the busy flags must be clear again.
 */
#include "WizardsConfigHelperFixture.h"

#include <Testing/ScriptedPresenter.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <map>

namespace {

using namespace Qvd_ns;
using WizardHelper::WizardsConfigHelperTest;

TEST_F(WizardsConfigHelperTest, TheSameCoreTypeOnlyReconnectsTheCore)
{
    ASSERT_NE(Helper, nullptr);
    BuildPV();
    ASSERT_TRUE(Helper->InitWizardGlobalConfig(12898));
    Log.Clear();
    // Succeeds although the type stays the same, because the units are still reconnected; the
    // pairs below are core port and unit ID.
    ASSERT_TRUE(Helper->ChangeCoreType(2486));
    EXPECT_EQ(Units[3]->GetTypeID(), 2486u);
    // Every unit comes back at its port.
    for (auto [port, id] :
         std::map<std::uint32_t, std::uint32_t>{{2, 4}, {3, 5}, {11, 6}, {12, 7}, {21, 8}, {22, 9}})
        EXPECT_EQ(Units[3]->GetConnectedUnit(port), Units[id]) << port;
    // And the core in its frame, the boxes beside it.
    ASSERT_EQ(Data->Get19IFrmInfos().Count(), 2u);
    // The frame is looked up at port 255, apart from the ports of the modules and boxes. The first
    // frame belongs to the core, the second to the boxes.
    EXPECT_EQ(Units[3]->GetConnectedUnit(255), Data->Get19IFrmInfos().At(0)->Frame);
    EXPECT_EQ(Units[9]->GetConnectedUnit(255), Data->Get19IFrmInfos().At(1)->Frame);
    EXPECT_EQ(Data->GetBusyFlags() & 1u, 0u);
}

TEST_F(WizardsConfigHelperTest, AnOccupiedCorePortIsReportedAndKept)
{
    ASSERT_NE(Helper, nullptr);
    BuildPV();
    ASSERT_TRUE(Helper->InitWizardGlobalConfig(12898));
    // Drops the lines of the opening, so the single line counted below comes from the reconnect.
    Log.Clear();
    // The name stands for core port 11, which unit 6 holds. Unit 8 must not lose its own port 21
    // over the failed attempt.
    EXPECT_FALSE(Helper->ReconnectUnitToCorePort(Units[8], u"ModFader_1"));
    EXPECT_EQ(Log.LinesWith(u"Wizard: NO Reconnect Unitype 2495 to Core port 11. Port still "
                            u"connected!")
                  .size(),
              1u);
    EXPECT_EQ(Units[3]->GetConnectedUnit(11), Units[6]);
    EXPECT_EQ(Units[3]->GetConnectedUnit(21), Units[8]);
}

TEST_F(WizardsConfigHelperTest, ANewCoreTypeOfAnotherModeMustFitTheModules)
{
    ASSERT_NE(Helper, nullptr);
    BuildPV();
    ASSERT_TRUE(Helper->InitWizardGlobalConfig(12898));
    // The fixture lists 2458 in mode 1, which has one fader position for the two modules.
    Testing::TScriptedPresenter presenter;
    presenter.Expect(QV_MSG_FADER_MODULES_INCOMPATIBLE, 1);
    // Two modules against one position: the change is refused before type or mode is touched.
    EXPECT_FALSE(Helper->ChangeCoreType(2458));
    EXPECT_EQ(Units[3]->GetTypeID(), 2486u);
    EXPECT_EQ(Data->GetBusyFlags() & 1u, 0u);
    EXPECT_EQ(Get<std::uint32_t>(u"WizMode"), 4u);
}

TEST_F(WizardsConfigHelperTest, TheDefaultModeFlagGivesTheNewCoreItsDefaultModeOnce)
{
    ASSERT_NE(Helper, nullptr);
    BuildPV();
    ASSERT_TRUE(Helper->InitWizardGlobalConfig(12898));
    (void)Data->SetPropValue(u"SetDSPType_UseDefaultMode", true);
    Log.Clear();
    EXPECT_TRUE(Helper->ChangeCoreType(2471));
    EXPECT_EQ(Units[3]->GetTypeID(), 2471u);
    // The flag is used up by the change, so a later one does not fall back to the default mode
    // unless it is set again.
    EXPECT_FALSE(Get<bool>(u"SetDSPType_UseDefaultMode"));
    EXPECT_EQ(Data->GetBusyFlags() & 1u, 0u);
}

}  // namespace

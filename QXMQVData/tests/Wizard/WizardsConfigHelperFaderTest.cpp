#include "WizardsConfigHelperFixture.h"

#include <Testing/ScriptedPresenter.h>

#include <gtest/gtest.h>

#include <cstdint>

namespace {

using namespace Qvd_ns;
using WizardHelper::WizardsConfigHelperTest;

TEST_F(WizardsConfigHelperTest, TheFaderCountIndexCountsInStepsOfFour)
{
    ASSERT_NE(Data, nullptr);
    const std::pair<std::uint32_t, std::uint32_t> cases[] = {{4, 0}, {8, 1}, {12, 2}, {16, 3}};
    // Stored as the unit search stores it, without the change it would start.
    Data->SetInitializing(true);
    for (auto [count, index] : cases) {
        (void)Data->SetPropValue(u"FaderCount", count);
        EXPECT_EQ(TWizardsConfigHelper::GetWizardFaderCountIndex(*Data), index) << count;
    }
}

TEST_F(WizardsConfigHelperTest, GrowingTheFaderCountAddsAConnectedLabelledModule)
{
    ASSERT_NE(Helper, nullptr);
    BuildPV();
    RemoveSecondFaderModule();
    ASSERT_TRUE(Helper->InitWizardGlobalConfig(12898));
    ASSERT_EQ(Get<std::uint32_t>(u"FaderCount"), 4u);
    Log.Clear();
    ASSERT_TRUE(Helper->ChangeFaderCount(8, 0));
    EXPECT_EQ(Get<std::uint32_t>(u"FaderCount"), 8u);
    ASSERT_EQ(Data->GetFaderModules().size(), 2u);
    IIOUnit* added = Data->GetFaderModules()[1];
    EXPECT_EQ(added->GetTypeID(), 2481u);
    EXPECT_EQ(added->GetMixerID(), 0u);
    EXPECT_EQ(LabelOf(added), u"FaderModule-2");
    EXPECT_EQ(Units[3]->GetConnectedUnit(12), added);

    // Shrinking deletes the last module again.
    const std::uint32_t id = added->AsQVO()->AsBO()->GetID();
    ASSERT_TRUE(Helper->ChangeFaderCount(4, 0));
    EXPECT_EQ(Get<std::uint32_t>(u"FaderCount"), 4u);
    EXPECT_EQ(Data->GetFaderModules(), std::vector<IIOUnit*>{Units[6]});
    EXPECT_EQ(Device->GetIOUnit(id), nullptr);
    // The same count changes nothing.
    EXPECT_FALSE(Helper->ChangeFaderCount(4, 0));
}

TEST_F(WizardsConfigHelperTest, TooManyFadersForTheCoreAskOrFollowTheAnswerMode)
{
    ASSERT_NE(Helper, nullptr);
    BuildPV();
    ASSERT_TRUE(Helper->InitWizardGlobalConfig(12898));
    {
        // One module missing on core 2486 without the PC view offers the compatible core.
        Testing::TScriptedPresenter presenter;
        presenter.Expect(QV_MSG_PV_FADER_MODULES_CORE, 7);
        EXPECT_FALSE(Helper->ChangeFaderCount(12, 0));
        ASSERT_EQ(presenter.Requests().size(), 1u);
        EXPECT_EQ(presenter.Requests()[0].Id, QV_MSG_PV_FADER_MODULES_CORE);
        EXPECT_EQ(Get<std::uint32_t>(u"FaderCount"), 8u);
    }
    {
        // Two modules missing ask the general question.
        Testing::TScriptedPresenter presenter;
        presenter.Expect(QV_MSG_CORE_MAX_8_FADERS, 7);
        EXPECT_FALSE(Helper->ChangeFaderCount(16, 0));
        ASSERT_EQ(presenter.Requests().size(), 1u);
        EXPECT_EQ(presenter.Requests()[0].Id, QV_MSG_CORE_MAX_8_FADERS);
    }
    {
        // Answer mode 2 refuses without a question.
        Testing::TScriptedPresenter presenter;
        EXPECT_FALSE(Helper->ChangeFaderCount(12, 2));
        EXPECT_TRUE(presenter.Requests().empty());
        EXPECT_EQ(Get<std::uint32_t>(u"FaderCount"), 8u);
    }
}

TEST_F(WizardsConfigHelperTest, ACoreThatServesMoreModulesAlreadyOnlyReportsTheUsedPorts)
{
    ASSERT_NE(Helper, nullptr);
    BuildPV();
    ASSERT_TRUE(Helper->InitWizardGlobalConfig(12898));
    // Outside wizard mode the core type is taken as it is.
    (void)Data->SetPropValue(u"WizMode", std::uint8_t{0});
    (void)Data->SetPropValue(u"DSPControllerType", std::uint32_t{2471});
    (void)Data->SetPropValue(u"WizMode", std::uint8_t{4});
    ASSERT_EQ(Get<std::uint32_t>(u"DSPControllerType"), 2471u);
    Testing::TScriptedPresenter presenter;
    presenter.Expect(QV_MSG_APC_PORTS_USED, 1);
    EXPECT_FALSE(Helper->ChangeFaderCount(12, 0));
    ASSERT_EQ(presenter.Requests().size(), 1u);
    EXPECT_EQ(presenter.Requests()[0].Id, QV_MSG_APC_PORTS_USED);
    EXPECT_EQ(Data->GetFaderModules().size(), 2u);
}

TEST_F(WizardsConfigHelperTest, SixteenFadersWithEveryBoxAreRefused)
{
    ASSERT_NE(Helper, nullptr);
    BuildPV();
    ASSERT_TRUE(Helper->InitWizardGlobalConfig(12898));
    // The core serving four modules brings mode 5 and its third box position, filled here.
    ASSERT_TRUE(Helper->ChangeCoreType(2471));
    ASSERT_EQ(Get<std::uint32_t>(u"WizMode"), 5u);
    Add(14, 2495);
    Link(3, 23, 14);
    ASSERT_TRUE(Helper->InitWizardGlobalConfig(12898));
    ASSERT_EQ(Data->CountMultiIOUnits(), 3u);
    Testing::TScriptedPresenter presenter;
    presenter.Expect(QV_MSG_MULTI_IO_BOXES_INCOMPATIBLE, 1);
    // Answer mode 1 passes any core question; the three boxes fill the mode.
    EXPECT_FALSE(Helper->ChangeFaderCount(16, 1));
    ASSERT_EQ(presenter.Requests().size(), 1u);
    EXPECT_EQ(presenter.Requests()[0].Id, QV_MSG_MULTI_IO_BOXES_INCOMPATIBLE);
}

TEST_F(WizardsConfigHelperTest, AModuleTheCoreCannotTakeIsDeletedAgain)
{
    ASSERT_NE(Helper, nullptr);
    BuildPV();
    RemoveSecondFaderModule();
    ASSERT_TRUE(Helper->InitWizardGlobalConfig(12898));
    // The core's second fader port is taken by another unit, no box (a box there would
    // count as the last module's place and ask for the other core).
    Link(3, 12, 10);
    const std::uint32_t units = Device->GetIOUnits().Size();
    EXPECT_FALSE(Helper->ChangeFaderCount(8, 0));
    EXPECT_EQ(Get<std::uint32_t>(u"FaderCount"), 4u);
    EXPECT_EQ(Data->GetFaderModules().size(), 1u);
    EXPECT_EQ(Device->GetIOUnits().Size(), units);
}

TEST_F(WizardsConfigHelperTest, TheFaderModuleTypeIsGivenToEveryModule)
{
    ASSERT_NE(Helper, nullptr);
    EXPECT_FALSE(Helper->ChangeFaderModuleType(2481));
    BuildPV();
    // The panel modules' faders are those of the unit mixer 0 shares among them.
    ASSERT_NE(Device->GetVirtualMixers().Insert(Bo_ns::END), nullptr);
    for (std::uint32_t id : {6u, 7u})
        ASSERT_TRUE(Units[id]->SetMixerID(0));
    ASSERT_TRUE(Helper->InitWizardGlobalConfig(12898));
    ASSERT_TRUE(Helper->ChangeFaderModuleType(2481));
    for (std::uint32_t i : {1u, 2u}) {
        IIOUnit* module = Data->GetFaderModules()[i - 1];
        EXPECT_EQ(LabelOf(module), Platform::Format(u"FaderModule-%u", i));
    }
    EXPECT_EQ(Get<std::uint32_t>(u"FaderType"), 2481u);
    IIOUnit* shared = Device->GetIOUnit(0xFFFF);
    ASSERT_NE(shared, nullptr);
    EXPECT_EQ(shared->GetTypeID(), 2481u);
    EXPECT_EQ(shared->GetMixerID(), 0);
}

TEST_F(WizardsConfigHelperTest, APanelModuleWithoutAMixerHasNoFaderUnitToRetype)
{
    ASSERT_NE(Helper, nullptr);
    BuildPV();
    ASSERT_TRUE(Helper->InitWizardGlobalConfig(12898));
    const std::uint32_t units = Device->GetIOUnits().Size();
    (void)Data->SetPropValue(u"FaderType", std::uint32_t{2482});
    ASSERT_EQ(Data->GetFaderModules().back()->GetUnitKind(), TIOUnit::PanelClass);
    EXPECT_FALSE(Helper->ChangeFaderModuleType(2481));
    EXPECT_EQ(Device->GetIOUnits().Size(), units);
    EXPECT_NE(LabelOf(Data->GetFaderModules()[0]), u"FaderModule-1");
    EXPECT_EQ(Get<std::uint32_t>(u"FaderType"), 2482u);
}

TEST_F(WizardsConfigHelperTest, AModuleInMasterModeIsItsOwnFaderUnit)
{
    ASSERT_NE(Helper, nullptr);
    BuildPV();
    ASSERT_TRUE(Helper->InitWizardGlobalConfig(12898));
    IIOUnit* last = Data->GetFaderModules().back();
    ASSERT_TRUE(last->AsQVO()->AsPropertyManager()->SetPropValue(u"PFader", std::uint8_t{255}));
    ASSERT_NE(last->GetUnitKind(), TIOUnit::PanelClass);
    const std::uint32_t units = Device->GetIOUnits().Size();
    ASSERT_TRUE(Helper->ChangeFaderModuleType(2481));
    EXPECT_EQ(last->GetMixerID(), 0);
    EXPECT_EQ(Device->GetIOUnits().Size(), units);
    EXPECT_EQ(LabelOf(last), u"FaderModule-2");
}

TEST_F(WizardsConfigHelperTest, AWizardModeWithFewerModulesOrBoxesIsRefused)
{
    ASSERT_NE(Helper, nullptr);
    BuildPV();
    ASSERT_TRUE(Helper->InitWizardGlobalConfig(12898));
    {
        // Mode 1 of the fixture has one fader module position.
        Testing::TScriptedPresenter presenter;
        presenter.Expect(QV_MSG_FADER_MODULES_INCOMPATIBLE, 1);
        EXPECT_FALSE(Helper->ChangeWizardMode(1));
        ASSERT_EQ(presenter.Requests().size(), 1u);
        EXPECT_EQ(presenter.Requests()[0].Id, QV_MSG_FADER_MODULES_INCOMPATIBLE);
    }
    {
        // Two positions holding two modules leave no room for the two boxes.
        Testing::TScriptedPresenter presenter;
        presenter.Expect(QV_MSG_MULTI_IO_UNITS_INCOMPATIBLE, 1);
        EXPECT_FALSE(Helper->ChangeWizardMode(4));
        ASSERT_EQ(presenter.Requests().size(), 1u);
        EXPECT_EQ(presenter.Requests()[0].Id, QV_MSG_MULTI_IO_UNITS_INCOMPATIBLE);
    }
    EXPECT_EQ(Get<std::uint32_t>(u"WizMode"), 4u);
    Data->GetMultiIOUnits().clear();
    EXPECT_TRUE(Helper->ChangeWizardMode(4));
}

TEST_F(WizardsConfigHelperTest, AWizardModeWithRoomForTheModulesAndBoxesIsTaken)
{
    ASSERT_NE(Helper, nullptr);
    BuildPV();
    ASSERT_TRUE(Helper->InitWizardGlobalConfig(12898));
    // Mode 2 of the fixture has four fader module positions, more than the two modules:
    // without the PC view one place goes to the TFT and three stay for the two boxes.
    Testing::TScriptedPresenter presenter;
    EXPECT_TRUE(Helper->ChangeWizardMode(2));
    EXPECT_TRUE(presenter.Requests().empty());
    EXPECT_EQ(Get<std::uint32_t>(u"WizMode"), 2u);
    EXPECT_EQ(Device->AsQVO()->AsPropertyManager()->GetPropValue<std::uint8_t>(u"WizMode", false),
              2u);
}

}  // namespace

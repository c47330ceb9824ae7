/*
 * Removes, adds, re-types and moves multi IO boxes through the wizard helper and checks device,
 * wizard data and core ports afterwards. Each test first builds the PV layout and then runs
 * InitWizardGlobalConfig, which finds the boxes the later calls address by number. Boxes 1 and 2
 * are units 8 and 9, at core ports 21 and 22.
 */
#include "WizardsConfigHelperFixture.h"

#include <Testing/ScriptedPresenter.h>

#include <gtest/gtest.h>

#include <cstdint>

namespace {

using namespace Qvd_ns;
using WizardHelper::WizardsConfigHelperTest;

TEST_F(WizardsConfigHelperTest, ABoxIsRemovedAndAddedAgainAtItsPort)
{
    ASSERT_NE(Helper, nullptr);
    BuildPV();
    ASSERT_TRUE(Helper->InitWizardGlobalConfig(12898));
    ASSERT_TRUE(Helper->RemoveMultiIOBox(2));
    EXPECT_EQ(Device->GetIOUnit(9), nullptr);
    EXPECT_EQ(Data->GetMultiIOUnit(2), nullptr);
    // With core 2486 the highest box stands on the former TFT port.
    EXPECT_EQ(Get<std::uint32_t>(u"TFTPort_MultiIOMod_Type"), 0u);
    // Number 2 has no box any more, so a second removal has nothing to act on.
    EXPECT_FALSE(Helper->RemoveMultiIOBox(2));
    // The connection was made at the core's end too.
    ASSERT_TRUE(dynamic_cast<TIOUnit*>(Units[3])->DisconnectPort(22));

    // With no box at number 2 the update creates one, connects it and labels it by its number.
    ASSERT_TRUE(Helper->UpdateMultiIOBox(2, 2495, 0));
    IIOUnit* box = Data->GetMultiIOUnit(2);
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(Units[3]->GetConnectedUnit(22), box);
    EXPECT_EQ(LabelOf(box), u"Box-2");
    EXPECT_EQ(Get<std::uint32_t>(u"TFTPort_MultiIOMod_Type"), 2495u);
}

TEST_F(WizardsConfigHelperTest, ABoxBeyondTheModeFollowsTheAnswerMode)
{
    ASSERT_NE(Helper, nullptr);
    BuildPV();
    ASSERT_TRUE(Helper->InitWizardGlobalConfig(12898));
    Testing::TScriptedPresenter presenter;
    // Mode 4 has two box positions, both taken, so box 3 does not fit. Answer mode 2 refuses
    // silently, while answer mode 0 below asks first.
    EXPECT_FALSE(Helper->UpdateMultiIOBox(3, 2495, 2));
    EXPECT_TRUE(presenter.Requests().empty());
    presenter.Expect(QV_MSG_CORE_MAX_8_FADERS, 7);
    EXPECT_FALSE(Helper->UpdateMultiIOBox(3, 2495, 0));
    ASSERT_EQ(presenter.Requests().size(), 1u);
    EXPECT_EQ(Get<std::uint32_t>(u"DSPControllerType"), 2486u);
}

TEST_F(WizardsConfigHelperTest, ABoxTakesANewTypeAndItsLabel)
{
    ASSERT_NE(Helper, nullptr);
    BuildPV();
    ASSERT_TRUE(Helper->InitWizardGlobalConfig(12898));
    ASSERT_TRUE(Helper->UpdateMultiIOBox(1, 2498, 0));
    // Read through the pointer taken before the change: the box is re-typed in place, not
    // replaced.
    EXPECT_EQ(Units[8]->GetTypeID(), 2498u);
    EXPECT_EQ(LabelOf(Units[8]), u"Box-1");
    // Neither re-typing to the same type nor removing an absent box applies.
    EXPECT_FALSE(Helper->UpdateMultiIOBox(1, 2498, 0));
}

TEST_F(WizardsConfigHelperTest, ABoxMovedToAnOccupiedPortKeepsItsNumber)
{
    ASSERT_NE(Helper, nullptr);
    BuildPV();
    ASSERT_TRUE(Helper->InitWizardGlobalConfig(12898));
    // Unit 9 holds the place of box 2, so the move is refused and neither box changes its number.
    EXPECT_FALSE(Helper->MoveMultiIOBox(1, 2, 0, 0));
    EXPECT_EQ(Data->GetMultiIOUnit(1), Units[8]);
    EXPECT_EQ(Data->GetMultiIOUnit(2), Units[9]);
}

}  // namespace

#include "WizardsConfigHelperFixture.h"

#include <QXMQVData/Audio/Audio.h>
#include <QXMQVData/Tft/TFTView.h>

#include <gtest/gtest.h>

#include <cstdint>

namespace {

using namespace Qvd_ns;
using WizardHelper::WizardsConfigHelperTest;

TEST_F(WizardsConfigHelperTest, TheMADIModuleIsAddedAndRemoved)
{
    ASSERT_NE(Helper, nullptr);
    EXPECT_FALSE(Helper->SetMADIOption(true)) << "no core";
    BuildPV();
    ASSERT_TRUE(Helper->InitWizardGlobalConfig(12898));
    EXPECT_FALSE(Helper->SetGigabitAudioOption(false)) << "no Gigabit module";
    ASSERT_TRUE(Helper->SetMADIOption(true));
    IIOUnit* madi = Data->GetMADIModule();
    ASSERT_NE(madi, nullptr);
    EXPECT_EQ(madi->GetTypeID(), 2500u);
    EXPECT_EQ(Units[3]->GetConnectedUnit(30), madi);
    EXPECT_EQ(LabelOf(madi), u"MADI");
    EXPECT_TRUE(Helper->HasMADISubmodule());

    // A second module finds no free port and goes again.
    const std::uint32_t units = Device->GetIOUnits().Size();
    EXPECT_FALSE(Helper->SetMADIOption(true));
    EXPECT_EQ(Device->GetIOUnits().Size(), units);
    EXPECT_EQ(Data->GetMADIModule(), madi);

    const std::uint32_t id = madi->AsQVO()->AsBO()->GetID();
    ASSERT_TRUE(Helper->SetMADIOption(false));
    EXPECT_EQ(Device->GetIOUnit(id), nullptr);
    EXPECT_EQ(Data->GetMADIModule(), nullptr);
    EXPECT_FALSE(Helper->SetMADIOption(false));
}

TEST_F(WizardsConfigHelperTest, TheEmberUnitIsConnectedAtCorePort500AndRemoved)
{
    ASSERT_NE(Helper, nullptr);
    BuildPV();
    ASSERT_TRUE(Helper->InitWizardGlobalConfig(12898));
    EXPECT_FALSE(Helper->SetEmberOption(false)) << "nothing at port 500";
    ASSERT_TRUE(Helper->SetEmberOption(true));
    IIOUnit* ember = Units[3]->GetConnectedUnit(500);
    ASSERT_NE(ember, nullptr);
    EXPECT_EQ(ember->GetTypeID(), 8642u);
    EXPECT_EQ(LabelOf(ember), u"Ember");
    // A second one finds the port taken and goes again.
    const std::uint32_t units = Device->GetIOUnits().Size();
    EXPECT_FALSE(Helper->SetEmberOption(true));
    EXPECT_EQ(Device->GetIOUnits().Size(), units);
    ASSERT_TRUE(Helper->SetEmberOption(false));
    EXPECT_EQ(Units[3]->GetConnectedUnit(500), nullptr);
    EXPECT_EQ(Device->GetIOUnits().Size(), units - 1);
}

TEST_F(WizardsConfigHelperTest, TheUSBOptionNeedsACoreWithUSBSupport)
{
    ASSERT_NE(Helper, nullptr);
    BuildPV();
    ASSERT_TRUE(Helper->InitWizardGlobalConfig(12898));
    // The fixture's core has no "USBSupport".
    EXPECT_FALSE(Helper->SetUSB16AudioOption(true));
    EXPECT_FALSE(Helper->SetUSB16AudioOption(false));
}

TEST_F(WizardsConfigHelperTest, ThePCViewTakesTheTFTsPlaceAndGivesItBack)
{
    ASSERT_NE(Helper, nullptr);
    EXPECT_FALSE(Helper->SetPCTFTViewOption(true)) << "no TFT";
    BuildPV();
    ASSERT_TRUE(Helper->InitWizardGlobalConfig(12898));
    // The boxes stay where they are.
    (void)Data->SetPropValue(u"PCTftViewON_AutoMoveIOMode", false);
    ASSERT_TRUE(Helper->SetPCTFTViewOption(true));
    EXPECT_EQ(Units[4]->GetTypeID(), 3306u);
    EXPECT_EQ(Units[3]->GetConnectedUnit(2), nullptr);
    EXPECT_EQ(Get<std::uint32_t>(u"TFTModuleType"), 3306u);
    EXPECT_FALSE(Helper->SetPCTFTViewOption(true));

    // The mode's default TFT comes back at its port.
    ASSERT_TRUE(Helper->SetPCTFTViewOption(false));
    EXPECT_EQ(Units[4]->GetTypeID(), 2490u);
    EXPECT_EQ(Units[3]->GetConnectedUnit(2), Units[4]);
    EXPECT_EQ(Get<std::uint32_t>(u"TFTModuleType"), 2490u);
    EXPECT_FALSE(Helper->SetPCTFTViewOption(false));
}

}  // namespace

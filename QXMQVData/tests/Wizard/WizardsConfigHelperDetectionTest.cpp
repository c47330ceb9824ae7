#include "WizardsConfigHelperFixture.h"

#include <HWDB/XMLParser/Database/HWInfoDB.h>
#include <QXMData/TestSupport/NullHWInfoDB.h>
#include <QXMQVData/Audio/Audio.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <stdexcept>

namespace {

using namespace Qvd_ns;
using WizardHelper::WizardsConfigHelperTest;

TEST_F(WizardsConfigHelperTest, EveryUnitOfAPVDeviceIsFoundAndTheConfigurationIsValid)
{
    ASSERT_NE(Helper, nullptr);
    BuildPV();
    ASSERT_TRUE(Helper->InitWizardGlobalConfig(12898));
    EXPECT_FALSE(Data->IsInitializing());
    EXPECT_EQ(Get<std::uint32_t>(u"WizMode"), 4u);
    EXPECT_EQ(Data->GetCoreUnit(), Units[3]);
    EXPECT_EQ(Get<std::uint32_t>(u"DSPControllerType"), 2486u);
    EXPECT_EQ(Data->GetTFTUnit(), Units[4]);
    EXPECT_EQ(Get<std::uint32_t>(u"TFTModuleType"), 2490u);
    EXPECT_EQ(Data->GetCentralModule(), Units[5]);
    EXPECT_EQ(Data->GetFaderModules(), (std::vector<IIOUnit*>{Units[6], Units[7]}));
    EXPECT_EQ(Get<std::uint32_t>(u"FaderType"), 2481u);
    EXPECT_EQ(Get<std::uint32_t>(u"FaderCount"), 8u);
    EXPECT_EQ(Data->GetMultiIOUnits(), (std::vector<IIOUnit*>{Units[8], Units[9]}));
    EXPECT_EQ(Get<std::uint32_t>(u"MultiIOModule_1_Type"), 2495u);
    // With core 2486 the highest box is the one on the TFT port.
    EXPECT_EQ(Get<std::uint32_t>(u"TFTPort_MultiIOMod_Type"), 2495u);
    EXPECT_EQ(Data->GetPowerModules(), std::vector<IIOUnit*>{Units[10]});
    EXPECT_EQ(Data->GetDeskUnit(), Units[12]);
    EXPECT_EQ(Data->GetConsoleUnits(), (std::vector<IIOUnit*>{Units[11], Units[13]}));
    EXPECT_EQ(Get<std::uint32_t>(u"FaderFrameSplitMode"), 3u);
    EXPECT_EQ(Get<std::uint32_t>(u"FaderFrameFlatMode"), 1u);
    EXPECT_TRUE(Helper->ValidateWizardConfig(*Data, 12897));
    // The opening mounted core and boxes in the frames it made for them.
    EXPECT_TRUE(Helper->ValidateWizardConfig(*Data, 12898));

    EXPECT_EQ(Helper->GetFirstFaderModule(), Units[6]);
    EXPECT_EQ(Helper->GetFirstConsoleUnit(), Units[11]);
    EXPECT_EQ(Helper->GetDeskUnit(), Units[12]);
    EXPECT_FALSE(Helper->HasMADISubmodule());
    EXPECT_FALSE(Helper->HasGigabitAudioModule());
}

TEST_F(WizardsConfigHelperTest, AMissingDeskIsFoundByTheValidationOnly)
{
    ASSERT_NE(Helper, nullptr);
    BuildPV();
    ASSERT_TRUE(Device->DeleteIOUnit(12));
    EXPECT_TRUE(Helper->InitWizardGlobalConfig(12898));
    EXPECT_EQ(Data->GetDeskUnit(), nullptr);
    EXPECT_TRUE(Data->GetConsoleUnits().empty());
    EXPECT_EQ(Helper->GetFirstConsoleUnit(), nullptr);
    EXPECT_FALSE(Helper->ValidateWizardConfig(*Data, 12897));
}

TEST_F(WizardsConfigHelperTest, TheConsolesGiveTheSplitModeAndTheFrameStyle)
{
    ASSERT_NE(Helper, nullptr);
    // Two interfaces with one console found split nothing.
    BuildPV(0);
    EXPECT_TRUE(Helper->InitWizardGlobalConfig(12898));
    EXPECT_EQ(Data->GetConsoleUnits().size(), 1u);
    EXPECT_EQ(Get<std::uint32_t>(u"FaderFrameSplitMode"), 0u);
    EXPECT_EQ(Get<std::uint32_t>(u"FaderFrameFlatMode"), 1u);
}

TEST_F(WizardsConfigHelperTest, TheConsolePairsGiveTheirSplitModes)
{
    ASSERT_NE(Helper, nullptr);
    struct TCase
    {
        std::uint32_t First, Second, Split, Flat;
    };
    // A first console of 3704 or of 5400 and above stands angled.
    const TCase cases[] = {
        {5208, 5210, 3, 1}, {5204, 5206, 1, 1}, {5208, 5206, 2, 1}, {3704, 5210, 0, 0}};
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.First);
        for (std::uint32_t id : {3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13})
            (void)Device->DeleteIOUnit(id);
        Units.clear();
        BuildPV(c.Second, c.First);
        ASSERT_TRUE(Helper->InitWizardGlobalConfig(12898));
        EXPECT_EQ(Get<std::uint32_t>(u"FaderFrameSplitMode"), c.Split);
        EXPECT_EQ(Get<std::uint32_t>(u"FaderFrameFlatMode"), c.Flat);
    }
}

TEST_F(WizardsConfigHelperTest, ATFTOfAnotherKindGivesWayToThePCViewElsewhere)
{
    ASSERT_NE(Helper, nullptr);
    BuildPV();
    // Without master mode the TFT is of kind 1; the PC view is in the device, off the core.
    (void)Units[4]->AsQVO()->AsPropertyManager()->SetPropValue(u"PFader", std::uint8_t{0});
    IIOUnit* view = Add(20, 3306);
    ASSERT_TRUE(Helper->InitWizardGlobalConfig(12898));
    EXPECT_EQ(Data->GetTFTUnit(), view);
    EXPECT_EQ(Get<std::uint32_t>(u"TFTModuleType"), 3306u);
}

TEST_F(WizardsConfigHelperTest, ModeSevenValidatesWithoutTFTDeskCentralAndConsoles)
{
    ASSERT_NE(Helper, nullptr);
    BuildPV();
    ASSERT_TRUE(Helper->InitWizardGlobalConfig(12898));
    (void)Data->SetPropValue(u"WizMode", std::uint8_t{7});
    Data->SetTFTUnit(nullptr);
    Data->SetDeskUnit(nullptr);
    Data->SetCentralModule(nullptr);
    Data->GetConsoleUnits().clear();
    EXPECT_TRUE(Helper->ValidateWizardConfig(*Data, 12897));
    // The fader modules and the power module stay required.
    Data->GetPowerModules().clear();
    EXPECT_FALSE(Helper->ValidateWizardConfig(*Data, 12897));
}

TEST_F(WizardsConfigHelperTest, ACoreTheDatabaseListsNoModeForGivesModeZero)
{
    ASSERT_NE(Helper, nullptr);
    Add(3, 2490);
    EXPECT_TRUE(Helper->InitWizardGlobalConfig(12898));
    EXPECT_EQ(Get<std::uint32_t>(u"WizMode"), 0u);
    EXPECT_FALSE(Helper->ValidateWizardConfig(*Data, 12897));
    EXPECT_EQ(Helper->GetFirstFaderModule(), nullptr);
}

TEST_F(WizardsConfigHelperTest, AZJCentralAtTheZJPortMakesModeThree)
{
    ASSERT_NE(Helper, nullptr);
    Add(3, 2458);
    Add(4, 63124);
    EXPECT_EQ(Helper->DetectWizardMode(), 1u);
    Link(3, 17, 4);
    EXPECT_EQ(Helper->DetectWizardMode(), 3u);
    EXPECT_EQ(Data->GetCoreUnit(), Units[3]);
}

TEST_F(WizardsConfigHelperTest, TheFirstPVModesReadTheirOwnDefines)
{
    ASSERT_NE(Data, nullptr);
    struct Case
    {
        std::uint8_t Mode;
        std::uint32_t Boxes, LastBoxPort, Faders, LastFaderPort, TFTPort;
    };
    // The fixture's mode 1 has one box and one fader module, mode 2 two boxes and four
    // modules, each on ports of its own.
    const Case cases[] = {{1, 1, 21, 1, 11, 2}, {2, 2, 23, 4, 14, 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(int{c.Mode});
        EXPECT_EQ(Data->GetModIOMaxNumber(c.Mode), c.Boxes);
        EXPECT_EQ(Data->GetModIOPort(c.Boxes, false, c.Mode), c.LastBoxPort);
        EXPECT_EQ(Data->GetModIOPort(c.Boxes + 1, false, c.Mode), 0u);
        EXPECT_EQ(Data->GetFaderModuleMaxNumber(c.Mode), c.Faders);
        // The fader module and TFT ports are those of the data's own mode.
        (void)Data->SetPropValue(u"WizMode", c.Mode);
        ASSERT_EQ(Data->GetWizMode(), c.Mode);
        EXPECT_EQ(Data->GetModIOMaxNumber(), c.Boxes);
        EXPECT_EQ(Data->GetFaderModulePort(c.Faders), c.LastFaderPort);
        EXPECT_EQ(Data->GetFaderModulePort(c.Faders + 1), 0u);
        EXPECT_EQ(Data->GetTFTPort(), c.TFTPort);
    }
}

TEST_F(WizardsConfigHelperTest, WithoutACoreAtModeOnesIdTheCoreIsTheUnitAtModeTwosId)
{
    ASSERT_NE(Helper, nullptr);
    // Mode 1's core id is 3, mode 2's 14; the mode is the one the core's type is listed in.
    Add(14, 2471);
    EXPECT_EQ(Helper->DetectWizardMode(), 5u);
    EXPECT_EQ(Data->GetCoreUnit(), Units[14]);
    EXPECT_EQ(Get<std::uint32_t>(u"DSPControllerType"), 2471u);
    // A core at mode 1's id comes first.
    Add(3, 2486);
    EXPECT_EQ(Helper->DetectWizardMode(), 4u);
    EXPECT_EQ(Data->GetCoreUnit(), Units[3]);
}

TEST_F(WizardsConfigHelperTest, AnotherCoreWithTheSecondZJCentralAtPort25MakesModeSix)
{
    ASSERT_NE(Helper, nullptr);
    Add(3, 2486);
    Add(4, 63125);
    Link(3, 17, 4);
    EXPECT_EQ(Helper->DetectWizardMode(), 4u);
    Link(3, 25, 4);
    EXPECT_EQ(Helper->DetectWizardMode(), 6u);
}

/// A database whose id defines fail: the unit search breaks off in its first look-up.
class TFailingDatabase : public Testing::TNullHWInfoDB
{
public:
    std::int32_t GetConstID(Platform::UStringView /*name*/,
                            Platform::UStringView /*prefix*/) override
    {
        throw std::runtime_error("no id define");
    }
};

TEST_F(WizardsConfigHelperTest, AnExceptionInTheUnitSearchClearsTheInitialisingFlag)
{
    ASSERT_NE(Data, nullptr);
    BuildPV();
    TFailingDatabase failing;
    TWizardsConfigHelper helper(*Data, &failing, Device);
    EXPECT_THROW((void)helper.InitWizardGlobalConfig(12898), std::runtime_error);
    EXPECT_FALSE(Data->IsInitializing());
    // The wizard data works on: a search with the database finds the layout.
    ASSERT_TRUE(Helper->InitWizardGlobalConfig(12898));
    EXPECT_EQ(Data->GetCoreUnit(), Units[3]);
    EXPECT_TRUE(Helper->ValidateWizardConfig(*Data, 12898));
}

TEST_F(WizardsConfigHelperTest, WithoutACoreThereIsNoMode)
{
    ASSERT_NE(Helper, nullptr);
    EXPECT_EQ(Helper->DetectWizardMode(), 0u);
    EXPECT_TRUE(Helper->InitWizardGlobalConfig(0));
    EXPECT_FALSE(Data->IsInitializing());
    EXPECT_FALSE(Helper->ValidateWizardConfig(*Data, 0));
}

}  // namespace

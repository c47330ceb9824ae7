#include "../Project/ProjectFixture.h"

#include <HWDB/XMLParser/Database/HWInfoDB.h>
#include <HWDB/XMLParser/Database/HWInfoRoot.h>
#include <QXMData/Containers/BOBaseVector.h>
#include <QXMQVData/Devices/NetDevice.h>
#include <QXMQVData/Io/IOUnit.h>
#include <QXMQVData/Io/IOUnitPortConnect.h>
#include <QXMQVData/Objects/QVObjectIntf.h>
#include <QXMQVData/Objects/QVObjectVec.h>
#include <QXMQVData/TestSupport/TestDefines.h>
#include <QXMQVData/Wizard/WizardData.h>
#include <QXMQVData/Wizard/WizardsConfigHelper.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <string>

namespace {

using namespace Qvd_ns;

/// A mode-4 wizard device laid out as the fixture's defines place its units: the core (3)
/// with the TFT (4), the central module (5), two fader modules (6, 7), two boxes (8, 9) and a
/// power module (10); the first console (11) on the desk (12) with a second one (13).
class WizardsConfigHelperTest : public Testing::ProjectFixture
{
protected:
    WizardsConfigHelperTest()
    {
        const std::string body = Testing::FixtureXMLBody("wizard.xml");
        ImportDataSets(R"(<XML>
  <INFO Version="VERSION">Wizard test database</INFO>
  <DEFINE type="UnitClassType" Name="Frame" Value="1"/>
  <DEFINE type="UnitClassType" Name="Card" Value="2"/>
  <DEFINE type="UnitClassType" Name="Console" Value="5"/>)"
                       + body + "</XML>\n");
        Project = NewProject();
        Device = dynamic_cast<TNetDevice*>(Project->GetNetDevices()->Insert(Bo_ns::END));
        if (!Device)
            return;
        Data = Device->MakeWizardData();
        Helper = Device->GetWizardsConfigHelper();
    }

    IIOUnit* Add(std::uint32_t id, std::uint32_t type)
    {
        IIOUnit* unit = Device->InsertIOUnit(type, id, 0, 0);
        EXPECT_NE(unit, nullptr) << type;
        Units[id] = unit;
        return unit;
    }

    /// The connection as the unit at `from` sees it.
    void Link(std::uint32_t from, std::uint32_t port, std::uint32_t to)
    {
        auto* unit = dynamic_cast<TIOUnit*>(Units[from]);
        ASSERT_NE(unit, nullptr);
        auto* connection = dynamic_cast<TIOUnitPortConnect*>(
            unit->GetConnections()->AsVector()->Insert(Bo_ns::END));
        ASSERT_NE(connection, nullptr);
        connection->SetConnection(port, to, 1);
    }

    void BuildPV(std::uint32_t secondConsole = 5210, std::uint32_t firstConsole = 5208)
    {
        Add(3, 2486);
        // The TFT counts as a unit of kind 2 in master mode.
        (void)Add(4, 2490)->AsQVO()->AsPropertyManager()->SetPropValue(u"PFader",
                                                                       std::uint8_t{255});
        Add(5, 5328);
        Add(6, 2471);
        Add(7, 2471);
        Add(8, 2495);
        Add(9, 2495);
        Add(10, 2496);
        Add(11, firstConsole);
        Add(12, 2497);
        for (auto [port, unit] : std::map<std::uint32_t, std::uint32_t>{
                 {2, 2}, {3, 3}, {11, 4}, {12, 5}, {21, 6}, {22, 7}, {40, 8}})
            Link(3, port, unit + 2);
        Link(11, 255, 12);
        Link(12, 1, 11);
        if (secondConsole != 0) {
            Add(13, secondConsole);
            Link(12, 2, 13);
        }
    }

    template <class T>
    T Get(const char16_t* name)
    {
        return Data->GetPropValue<T>(name, false);
    }

    std::unique_ptr<TQVProject> Project;
    TNetDevice* Device = nullptr;
    TWizardData* Data = nullptr;
    TWizardsConfigHelper* Helper = nullptr;
    std::map<std::uint32_t, IIOUnit*> Units;
};

TEST_F(WizardsConfigHelperTest, EveryUnitOfAPVDeviceIsFoundAndTheConfigurationIsValid)
{
    ASSERT_NE(Helper, nullptr);
    BuildPV();
    ASSERT_TRUE(Helper->InitWizardGlobalConfig(12898));
    {
        Bo_ns::TObjectsList l;
        Units[3]->ListPortInterfaces(l);
        for (auto& e : l)
            printf("DBG %d %s\n", e.GetID(), Platform::UStringToUtf8(e.GetCaption()).c_str());
    }
    EXPECT_FALSE(Data->IsInitializing());
    EXPECT_EQ(Get<std::uint32_t>(u"WizMode"), 4u);
    EXPECT_EQ(Data->GetCoreUnit(), Units[3]);
    EXPECT_EQ(Get<std::uint32_t>(u"DSPControllerType"), 2486u);
    EXPECT_EQ(Data->GetTFTUnit(), Units[4]);
    EXPECT_EQ(Get<std::uint32_t>(u"TFTModuleType"), 2490u);
    EXPECT_EQ(Data->GetCentralModule(), Units[5]);
    EXPECT_EQ(Data->GetFaderModules(), (std::vector<IIOUnit*>{Units[6], Units[7]}));
    EXPECT_EQ(Get<std::uint32_t>(u"FaderType"), 2471u);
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

TEST_F(WizardsConfigHelperTest, WithoutACoreThereIsNoMode)
{
    ASSERT_NE(Helper, nullptr);
    EXPECT_EQ(Helper->DetectWizardMode(), 0u);
    EXPECT_TRUE(Helper->InitWizardGlobalConfig(0));
    EXPECT_FALSE(Data->IsInitializing());
    EXPECT_FALSE(Helper->ValidateWizardConfig(*Data, 0));
}

}  // namespace

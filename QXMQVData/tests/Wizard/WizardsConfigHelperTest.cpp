/*
 * Tests the wizard helper on a net device whose units and connections are laid out by hand. The
 * usual order is BuildPV, then InitWizardGlobalConfig, which searches the device and stores the
 * units it finds in the wizard data, then a change through the helper, then checks. The order
 * matters because the changing methods work on what the search stored. The checks compare two
 * sides that have to agree: the wizard data, and the units and ports of the device itself. Derived
 * fixtures add what the console, channel and key redirection tests need.
 */
#include "../Project/ProjectFixture.h"
#include "WizardTestDoubles.h"

#include <HWDB/XMLParser/Database/HWInfoDB.h>
#include <HWDB/XMLParser/Database/HWInfoRoot.h>
#include <QXMData/Containers/BOBaseVector.h>
#include <QXMData/TestSupport/ByteImages.h>
#include <QXMData/TestSupport/NullHWInfoDB.h>
#include <QXMData/TestSupport/ValuesBlockScope.h>
#include <QXMQVData/Audio/Audio.h>
#include <QXMQVData/Audio/FaderCh.h>
#include <QXMQVData/Devices/NetDevice.h>
#include <QXMQVData/Dsp/DSPFrame.h>
#include <QXMQVData/Ids/AudioID.h>
#include <QXMQVData/Io/IOUnit.h>
#include <QXMQVData/Io/IOUnitPortConnect.h>
#include <QXMQVData/Io/QVChannel.h>
#include <QXMQVData/Keys/Key.h>
#include <QXMQVData/Manager/QVProjectMessages.h>
#include <QXMQVData/Mixers/Fader.h>
#include <QXMQVData/Mixers/Layer.h>
#include <QXMQVData/Objects/QVObjectIntf.h>
#include <QXMQVData/Objects/QVObjectVec.h>
#include <QXMQVData/TestSupport/TestDefines.h>
#include <QXMQVData/TestSupport/TestTFTControl.h>
#include <QXMQVData/Tft/TFTScheme.h>
#include <QXMQVData/Tft/TFTView.h>
#include <QXMQVData/Wizard/WizardData.h>
#include <QXMQVData/Wizard/WizardsConfigHelper.h>
#include <Testing/ScriptedPresenter.h>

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
    // A constructor cannot use the ASSERT macros, so a failed device insertion just returns and
    // leaves Device, Data and Helper null. That is why the tests begin by asserting one of these
    // pointers.
    WizardsConfigHelperTest()
    {
        const std::string body = Testing::FixtureXMLBody("wizard.xml");
        // The body of the fixture file is joined with the three unit classes inside a single XML
        // element, so one import brings in both.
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

    // The arguments are id, then type, the reverse of InsertIOUnit. A null result is reported but
    // still recorded, since a function that returns a value cannot use ASSERT. Adding an id again
    // replaces its entry in Units.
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
        // Looking up an id that was never added creates a null entry; the cast keeps it null and
        // the assertion below reports it. The assertion leaves only Link, not the calling test.
        auto* unit = dynamic_cast<TIOUnit*>(Units[from]);
        ASSERT_NE(unit, nullptr);
        auto* connection = dynamic_cast<TIOUnitPortConnect*>(
            unit->GetConnections()->AsVector()->Insert(Bo_ns::END));
        ASSERT_NE(connection, nullptr);
        // This makes one end of the connection only. Where the other unit must see it too, a
        // second Link in the opposite direction is needed, as for console 11 and desk 12.
        connection->SetConnection(port, to, 1);
    }

    // A second console of 0 leaves the desk's port 2 empty and adds no unit 13. The defaults are
    // the pair 5208 and 5210, which the search reads as split mode 3 in the flat style.
    void BuildPV(std::uint32_t secondConsole = 5210, std::uint32_t firstConsole = 5208)
    {
        Add(3, 2486);
        // The TFT counts as a unit of kind 2 in master mode.
        (void)Add(4, 2490)->AsQVO()->AsPropertyManager()->SetPropValue(u"PFader",
                                                                       std::uint8_t{255});
        Add(5, 5328);
        Add(6, 2481);
        Add(7, 2481);
        Add(8, 2495);
        Add(9, 2495);
        Add(10, 2496);
        Add(11, firstConsole);
        Add(12, 2497);
        // The pairs are the core's port and the unit id less 2. So {2, 2} links port 2 to the TFT
        // (4), {11, 4} links port 11 to the first fader module (6), and {40, 8} links port 40 to
        // the power module (10).
        for (auto [port, unit] : std::map<std::uint32_t, std::uint32_t>{
                 {2, 2}, {3, 3}, {11, 4}, {12, 5}, {21, 6}, {22, 7}, {40, 8}})
            Link(3, port, unit + 2);
        // The first console is linked from both ends, port 255 on its own side and port 1 on the
        // desk's. The second console further down is linked from the desk's side only.
        Link(11, 255, 12);
        Link(12, 1, 11);
        if (secondConsole != 0) {
            Add(13, secondConsole);
            Link(12, 2, 13);
        }
    }

    /// The connections were made at the core's end too: the core's port goes with the unit.
    void RemoveSecondFaderModule()
    {
        // BuildPV put unit 7 on port 12, so that port has to be freed before another module can
        // take it. Units keeps its entry for 7, which must not be used after this.
        ASSERT_TRUE(Device->DeleteIOUnit(7));
        ASSERT_TRUE(dynamic_cast<TIOUnit*>(Units[3])->DisconnectPort(12));
    }

    static Platform::UString LabelOf(IIOUnit* unit)
    {
        return unit->AsQVO()->AsPropertyManager()->GetPropertyText(u"Label", nullptr, u"");
    }

    // The type asked for need not be the one used for setting: the tests set WizMode with 8 bits
    // and read it here with 32.
    template <class T>
    T Get(const char16_t* name)
    {
        return Data->GetPropValue<T>(name, false);
    }

    // Owns the project and with it the device. Device, Data and Helper below are plain pointers
    // obtained from it and must not be used or deleted on their own account once it is gone.
    std::unique_ptr<TQVProject> Project;
    TNetDevice* Device = nullptr;
    TWizardData* Data = nullptr;
    TWizardsConfigHelper* Helper = nullptr;
    // Filled by Add only. A unit the helper creates is not in here, and a unit that gets deleted
    // keeps its entry until the map is cleared.
    std::map<std::uint32_t, IIOUnit*> Units;
};

TEST_F(WizardsConfigHelperTest, EveryUnitOfAPVDeviceIsFoundAndTheConfigurationIsValid)
{
    ASSERT_NE(Helper, nullptr);
    BuildPV();
    // The number is a version the helper compares with: at 12898 the 19-inch frames are checked as
    // well, at 12897 they are not.
    ASSERT_TRUE(Helper->InitWizardGlobalConfig(12898));
    EXPECT_FALSE(Data->IsInitializing());
    EXPECT_EQ(Get<std::uint32_t>(u"WizMode"), 4u);
    EXPECT_EQ(Data->GetCoreUnit(), Units[3]);
    EXPECT_EQ(Get<std::uint32_t>(u"DSPControllerType"), 2486u);
    EXPECT_EQ(Data->GetTFTUnit(), Units[4]);
    EXPECT_EQ(Get<std::uint32_t>(u"TFTModuleType"), 2490u);
    EXPECT_EQ(Data->GetCentralModule(), Units[5]);
    // The order counts as well as the content: port 11 comes before port 12, and labels and
    // console places follow this order.
    EXPECT_EQ(Data->GetFaderModules(), (std::vector<IIOUnit*>{Units[6], Units[7]}));
    EXPECT_EQ(Get<std::uint32_t>(u"FaderType"), 2481u);
    // Each module counts as four faders, so two modules give 8.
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
    // The consoles are reached through the desk, so without unit 12 the console list stays empty
    // too, although both consoles are still in the device.
    ASSERT_TRUE(Device->DeleteIOUnit(12));
    EXPECT_TRUE(Helper->InitWizardGlobalConfig(12898));
    EXPECT_EQ(Data->GetDeskUnit(), nullptr);
    EXPECT_TRUE(Data->GetConsoleUnits().empty());
    EXPECT_EQ(Helper->GetFirstConsoleUnit(), nullptr);
    // Version 12897 leaves the frames out of the check, so the refusal comes from the layout
    // itself.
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
        // The types of the first and second console, followed by the split mode and flat mode the
        // search should derive from them. The pair 3704 and 5210 is no known split and gives 0,
        // and its first console gives the angled style 0.
        std::uint32_t First, Second, Split, Flat;
    };
    // A first console of 3704 or of 5400 and above stands angled.
    const TCase cases[] = {
        {5208, 5210, 3, 1}, {5204, 5206, 1, 1}, {5208, 5206, 2, 1}, {3704, 5210, 0, 0}};
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.First);
        // Each pass builds the same ids again, so the units of the pass before must go first. In
        // the first pass there is nothing to delete, which is why the result is ignored.
        for (std::uint32_t id : {3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13})
            (void)Device->DeleteIOUnit(id);
        // The deleted units left their pointers behind in the map; clearing it keeps a later
        // look-up from returning one.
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
    // Unit 20 is linked to nothing. It can only be found by a search through the device's units,
    // which is what happens once the TFT on port 2 does not qualify.
    IIOUnit* view = Add(20, 3306);
    ASSERT_TRUE(Helper->InitWizardGlobalConfig(12898));
    EXPECT_EQ(Data->GetTFTUnit(), view);
    EXPECT_EQ(Get<std::uint32_t>(u"TFTModuleType"), 3306u);
}

TEST_F(WizardsConfigHelperTest, ModeSevenValidatesWithoutTFTDeskCentralAndConsoles)
{
    ASSERT_NE(Helper, nullptr);
    BuildPV();
    // The opening runs in mode 4 so that fader modules and power module are found and stored; only
    // then are the mode and the other entries changed by hand.
    ASSERT_TRUE(Helper->InitWizardGlobalConfig(12898));
    (void)Data->SetPropValue(u"WizMode", std::uint8_t{7});
    Data->SetTFTUnit(nullptr);
    Data->SetDeskUnit(nullptr);
    Data->SetCentralModule(nullptr);
    Data->GetConsoleUnits().clear();
    EXPECT_TRUE(Helper->ValidateWizardConfig(*Data, 12897));
    // The fader modules and the power module stay required.
    Data->GetPowerModules().clear();
    // The counterpart of the check above: mode 7 relaxes the rules for some units but does not
    // switch the validation off.
    EXPECT_FALSE(Helper->ValidateWizardConfig(*Data, 12897));
}

TEST_F(WizardsConfigHelperTest, ACoreTheDatabaseListsNoModeForGivesModeZero)
{
    ASSERT_NE(Helper, nullptr);
    // BuildPV uses type 2490 for the TFT. Here it stands under the core's id 3, so the search has
    // a unit to start from but no mode to derive from its type.
    Add(3, 2490);
    // The opening reports success even with mode 0. Whether the layout is usable is answered by
    // the validation alone.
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
    // The units are already complete here, yet the mode is 1. The link made next is the only
    // difference, which shows that the port decides and not the mere presence of unit 4.
    EXPECT_EQ(Helper->DetectWizardMode(), 1u);
    Link(3, 17, 4);
    EXPECT_EQ(Helper->DetectWizardMode(), 3u);
    // DetectWizardMode also stores the core it found, without an InitWizardGlobalConfig before it.
    EXPECT_EQ(Data->GetCoreUnit(), Units[3]);
}

TEST_F(WizardsConfigHelperTest, AnotherCoreWithTheSecondZJCentralAtPort25MakesModeSix)
{
    ASSERT_NE(Helper, nullptr);
    Add(3, 2486);
    Add(4, 63125);
    Link(3, 17, 4);
    // The same central on port 17 does not change the mode of core 2486, which stays 4. Port 25
    // does, in the next step.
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
        // The arguments are ignored, so whichever define is asked for first ends the search.
        throw std::runtime_error("no id define");
    }
};

TEST_F(WizardsConfigHelperTest, AnExceptionInTheUnitSearchClearsTheInitialisingFlag)
{
    ASSERT_NE(Data, nullptr);
    BuildPV();
    TFailingDatabase failing;
    // A second helper works on the same wizard data and device as the fixture's. The flag it sets
    // and has to clear is therefore the one the fixture's helper meets afterwards.
    TWizardsConfigHelper helper(*Data, &failing, Device);
    EXPECT_THROW((void)helper.InitWizardGlobalConfig(12898), std::runtime_error);
    // A flag left set would make later property changes be stored without the actions they
    // normally start.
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
    // With no core there is nothing to find, yet the opening still ends normally and clears its
    // flag. Only the validation says no.
    EXPECT_TRUE(Helper->InitWizardGlobalConfig(0));
    EXPECT_FALSE(Data->IsInitializing());
    EXPECT_FALSE(Helper->ValidateWizardConfig(*Data, 0));
}

// ---- Fader count, fader modules and wizard mode ------------------------------------------

TEST_F(WizardsConfigHelperTest, TheFaderCountIndexCountsInStepsOfFour)
{
    ASSERT_NE(Data, nullptr);
    // The index is the count divided by four, less one: 4 gives 0, and 16 gives 3.
    const std::pair<std::uint32_t, std::uint32_t> cases[] = {{4, 0}, {8, 1}, {12, 2}, {16, 3}};
    // Stored as the unit search stores it, without the change it would start.
    Data->SetInitializing(true);
    for (auto [count, index] : cases) {
        (void)Data->SetPropValue(u"FaderCount", count);
        // The function is static and reads the count from the wizard data it is given, so no units
        // are needed for this test.
        EXPECT_EQ(TWizardsConfigHelper::GetWizardFaderCountIndex(*Data), index) << count;
    }
}

TEST_F(WizardsConfigHelperTest, GrowingTheFaderCountAddsAConnectedLabelledModule)
{
    ASSERT_NE(Helper, nullptr);
    BuildPV();
    // Frees port 12 of the core, the place the added module is expected to take.
    RemoveSecondFaderModule();
    ASSERT_TRUE(Helper->InitWizardGlobalConfig(12898));
    // One module is left, which makes four faders. Growing to 8 therefore has to add exactly one.
    ASSERT_EQ(Get<std::uint32_t>(u"FaderCount"), 4u);
    Log.Clear();
    ASSERT_TRUE(Helper->ChangeFaderCount(8, 0));
    EXPECT_EQ(Get<std::uint32_t>(u"FaderCount"), 8u);
    ASSERT_EQ(Data->GetFaderModules().size(), 2u);
    IIOUnit* added = Data->GetFaderModules()[1];
    EXPECT_EQ(added->GetTypeID(), 2481u);
    EXPECT_EQ(added->GetMixerID(), 0u);
    // The number in the label is the module's position counted from 1, so the second module in the
    // list gets 2.
    EXPECT_EQ(LabelOf(added), u"FaderModule-2");
    EXPECT_EQ(Units[3]->GetConnectedUnit(12), added);

    // Shrinking deletes the last module again.
    const std::uint32_t id = added->AsQVO()->AsBO()->GetID();
    // The id was read beforehand because the shrink deletes the unit, after which the pointer to
    // it must not be followed.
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
        // Scripts the answer 7 for the message that is expected; with this answer the count stays
        // at 8. Twelve faders need three modules, one more than the device has.
        presenter.Expect(QV_MSG_PV_FADER_MODULES_CORE, 7);
        EXPECT_FALSE(Helper->ChangeFaderCount(12, 0));
        ASSERT_EQ(presenter.Requests().size(), 1u);
        EXPECT_EQ(presenter.Requests()[0].Id, QV_MSG_PV_FADER_MODULES_CORE);
        EXPECT_EQ(Get<std::uint32_t>(u"FaderCount"), 8u);
    }
    {
        // Two modules missing ask the general question.
        Testing::TScriptedPresenter presenter;
        // Sixteen faders need four modules, two more than present, so another message is asked for
        // than for a single missing one. Each block has its own presenter, so the counts of
        // requests do not mix.
        presenter.Expect(QV_MSG_CORE_MAX_8_FADERS, 7);
        EXPECT_FALSE(Helper->ChangeFaderCount(16, 0));
        ASSERT_EQ(presenter.Requests().size(), 1u);
        EXPECT_EQ(presenter.Requests()[0].Id, QV_MSG_CORE_MAX_8_FADERS);
    }
    {
        // Answer mode 2 refuses without a question.
        Testing::TScriptedPresenter presenter;
        // No message is scripted here, and the empty list of requests below proves that none was
        // shown.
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
    // Checks that the detour over mode 0 stored the type. The test is about a helper that believes
    // it already has core 2471 while the device is wired for two modules.
    ASSERT_EQ(Get<std::uint32_t>(u"DSPControllerType"), 2471u);
    Testing::TScriptedPresenter presenter;
    presenter.Expect(QV_MSG_APC_PORTS_USED, 1);
    // The third module for 12 faders has no better core to be offered, so the only message left is
    // the one about the ports in use.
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
    // Box 14 was linked by hand after the last search, so the wizard data does not know it until
    // the search runs again.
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
    // Counted after the link and before the change. An equal count afterwards shows that the
    // module made for the attempt was deleted again and did not stay behind unconnected.
    const std::uint32_t units = Device->GetIOUnits().Size();
    EXPECT_FALSE(Helper->ChangeFaderCount(8, 0));
    EXPECT_EQ(Get<std::uint32_t>(u"FaderCount"), 4u);
    EXPECT_EQ(Data->GetFaderModules().size(), 1u);
    EXPECT_EQ(Device->GetIOUnits().Size(), units);
}

TEST_F(WizardsConfigHelperTest, TheFaderModuleTypeIsGivenToEveryModule)
{
    ASSERT_NE(Helper, nullptr);
    // No unit exists yet, so there is no module to give a type to and the call fails.
    EXPECT_FALSE(Helper->ChangeFaderModuleType(2481));
    BuildPV();
    // The panel modules' faders are those of the unit mixer 0 shares among them.
    ASSERT_NE(Device->GetVirtualMixers().Insert(Bo_ns::END), nullptr);
    // The modules must belong to a mixer that exists, so the mixer is inserted first and only then
    // assigned.
    for (std::uint32_t id : {6u, 7u})
        ASSERT_TRUE(Units[id]->SetMixerID(0));
    ASSERT_TRUE(Helper->InitWizardGlobalConfig(12898));
    ASSERT_TRUE(Helper->ChangeFaderModuleType(2481));
    for (std::uint32_t i : {1u, 2u}) {
        // Labels count from 1 and the list from 0, hence the index i - 1 beside the label number
        // i.
        IIOUnit* module = Data->GetFaderModules()[i - 1];
        EXPECT_EQ(LabelOf(module), Platform::Format(u"FaderModule-%u", i));
    }
    EXPECT_EQ(Get<std::uint32_t>(u"FaderType"), 2481u);
    // The unit the modules share is looked up under the fixed id 0xFFFF. It has the modules' type
    // and belongs to mixer 0.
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
    // The modules are of the panel kind and, unlike in the test before, belong to no mixer. Both
    // conditions together are what makes the change fail.
    ASSERT_EQ(Data->GetFaderModules().back()->GetUnitKind(), TIOUnit::PanelClass);
    EXPECT_FALSE(Helper->ChangeFaderModuleType(2481));
    EXPECT_EQ(Device->GetIOUnits().Size(), units);
    // The refusal comes before anything is written: no unit is added, the first module keeps its
    // label, and the stored type stays 2482.
    EXPECT_NE(LabelOf(Data->GetFaderModules()[0]), u"FaderModule-1");
    EXPECT_EQ(Get<std::uint32_t>(u"FaderType"), 2482u);
}

TEST_F(WizardsConfigHelperTest, AModuleInMasterModeIsItsOwnFaderUnit)
{
    ASSERT_NE(Helper, nullptr);
    BuildPV();
    ASSERT_TRUE(Helper->InitWizardGlobalConfig(12898));
    IIOUnit* last = Data->GetFaderModules().back();
    // The value 255 takes the module out of the panel kind, checked in the next line. Only the
    // last module is switched; the first stays as BuildPV made it.
    ASSERT_TRUE(last->AsQVO()->AsPropertyManager()->SetPropValue(u"PFader", std::uint8_t{255}));
    ASSERT_NE(last->GetUnitKind(), TIOUnit::PanelClass);
    const std::uint32_t units = Device->GetIOUnits().Size();
    ASSERT_TRUE(Helper->ChangeFaderModuleType(2481));
    EXPECT_EQ(last->GetMixerID(), 0);
    // The module serves as its own fader unit and is given mixer 0 itself, so no shared unit is
    // created and the number of units stays the same.
    EXPECT_EQ(Device->GetIOUnits().Size(), units);
    EXPECT_EQ(LabelOf(last), u"FaderModule-2");
}

TEST_F(WizardsConfigHelperTest, AWizardModeWithFewerModulesOrBoxesIsRefused)
{
    ASSERT_NE(Helper, nullptr);
    BuildPV();
    ASSERT_TRUE(Helper->InitWizardGlobalConfig(12898));
    {
        // Mode 1 of the fixture has no fader module positions.
        Testing::TScriptedPresenter presenter;
        presenter.Expect(QV_MSG_FADER_MODULES_INCOMPATIBLE, 1);
        // Two fader modules are in place, so a mode without positions for them is turned down
        // before the boxes are looked at, and exactly one message appears.
        EXPECT_FALSE(Helper->ChangeWizardMode(1));
        ASSERT_EQ(presenter.Requests().size(), 1u);
        EXPECT_EQ(presenter.Requests()[0].Id, QV_MSG_FADER_MODULES_INCOMPATIBLE);
    }
    {
        // Two positions holding two modules leave no room for the two boxes.
        Testing::TScriptedPresenter presenter;
        presenter.Expect(QV_MSG_MULTI_IO_UNITS_INCOMPATIBLE, 1);
        // Mode 4 is the current mode, but the call checks the modules and boxes all the same
        // instead of returning early.
        EXPECT_FALSE(Helper->ChangeWizardMode(4));
        ASSERT_EQ(presenter.Requests().size(), 1u);
        EXPECT_EQ(presenter.Requests()[0].Id, QV_MSG_MULTI_IO_UNITS_INCOMPATIBLE);
    }
    EXPECT_EQ(Get<std::uint32_t>(u"WizMode"), 4u);
    // Empties the list in the wizard data only; the boxes stay in the device. The change is judged
    // by the list, so it now passes.
    Data->GetMultiIOUnits().clear();
    EXPECT_TRUE(Helper->ChangeWizardMode(4));
}

// ---- Core type and reconnection ---------------------------------------------------------

TEST_F(WizardsConfigHelperTest, TheSameCoreTypeOnlyReconnectsTheCore)
{
    ASSERT_NE(Helper, nullptr);
    BuildPV();
    ASSERT_TRUE(Helper->InitWizardGlobalConfig(12898));
    Log.Clear();
    ASSERT_TRUE(Helper->ChangeCoreType(2486));
    EXPECT_EQ(Units[3]->GetTypeID(), 2486u);
    // Every unit comes back at its port.
    for (auto [port, id] :
         std::map<std::uint32_t, std::uint32_t>{{2, 4}, {3, 5}, {11, 6}, {12, 7}, {21, 8}, {22, 9}})
        EXPECT_EQ(Units[3]->GetConnectedUnit(port), Units[id]) << port;
    // And the core in its frame, the boxes beside it.
    ASSERT_EQ(Data->Get19IFrmInfos().Count(), 2u);
    EXPECT_EQ(Units[3]->GetConnectedUnit(255), Data->Get19IFrmInfos().At(0)->Frame);
    EXPECT_EQ(Units[9]->GetConnectedUnit(255), Data->Get19IFrmInfos().At(1)->Frame);
    // Bit 0 is raised while the core is being changed and has to be down again afterwards, on
    // success and on refusal alike.
    EXPECT_EQ(Data->GetBusyFlags() & 1u, 0u);
}

TEST_F(WizardsConfigHelperTest, AnOccupiedCorePortIsReportedAndKept)
{
    ASSERT_NE(Helper, nullptr);
    BuildPV();
    ASSERT_TRUE(Helper->InitWizardGlobalConfig(12898));
    Log.Clear();
    // The port is given by name, and the fixture's database turns ModFader_1 into port 11. The
    // first fader module is still there, so the box is refused.
    EXPECT_FALSE(Helper->ReconnectUnitToCorePort(Units[8], u"ModFader_1"));
    EXPECT_EQ(Log.LinesWith(u"Wizard: NO Reconnect Unitype 2495 to Core port 11. Port still "
                            u"connected!")
                  .size(),
              1u);
    // Neither side of the failed attempt loses its place: the module keeps port 11 and the box
    // keeps port 21.
    EXPECT_EQ(Units[3]->GetConnectedUnit(11), Units[6]);
    EXPECT_EQ(Units[3]->GetConnectedUnit(21), Units[8]);
}

TEST_F(WizardsConfigHelperTest, ANewCoreTypeOfAnotherModeMustFitTheModules)
{
    ASSERT_NE(Helper, nullptr);
    BuildPV();
    ASSERT_TRUE(Helper->InitWizardGlobalConfig(12898));
    // The fixture lists 2458 in mode 1, which has no fader positions.
    Testing::TScriptedPresenter presenter;
    // The two modules of the layout do not fit mode 1. The check has to come before the core gets
    // its new type, because the type, mode and busy flag must be unchanged after the refusal.
    presenter.Expect(QV_MSG_FADER_MODULES_INCOMPATIBLE, 1);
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
    // The flag holds for one change only. Were it to stay set, a later core change would also be
    // given the default mode without having asked for it.
    EXPECT_FALSE(Get<bool>(u"SetDSPType_UseDefaultMode"));
    EXPECT_EQ(Data->GetBusyFlags() & 1u, 0u);
}
// ---- Consoles and split mode ------------------------------------------------------------

class WizardSplitTest : public WizardsConfigHelperTest
{
protected:
    /// The console a module stands in.
    IIOUnit* ConsoleOf(IIOUnit* module) { return module ? module->GetConnectedUnit(255) : nullptr; }
    // Lists the types in the order of the console list. A null entry is written as 0, so the
    // positions of the other consoles do not shift.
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
    // Pairs of split mode and expected desk type. Mode 4 does not exist and gives 0, the value for
    // no desk type.
    const std::pair<std::uint32_t, std::uint32_t> desks[] = {
        {1, 73046}, {2, 73086}, {3, 73810}, {4, 0}};
    for (auto [split, desk] : desks)
        EXPECT_EQ(Helper->GetFaderFramePartType(split), desk) << split;
    // Unsplit the desk follows the fader count: 8 faders here.
    EXPECT_EQ(Helper->GetFaderFramePartType(0), 73008u);
    // Faders on the first console for each split. Without a split and for the unknown mode 4 the
    // answer is 0, so a caller must not divide by it unchecked.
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
    // The order matters: core 2486 refuses a third module, as another test shows, so the core is
    // changed before the fader count.
    ASSERT_TRUE(Helper->ChangeFaderCount(12, 0));
    ASSERT_EQ(Data->GetFaderModules().size(), 3u);
    EXPECT_TRUE(Helper->SetSplitMode(2));
    EXPECT_EQ(Units[12]->GetTypeID(), 73086u);
    // The flat style's consoles of the split terms, on the desk's two slots.
    EXPECT_EQ(ConsoleTypes(), (std::vector<std::uint32_t>{5208, 5206}));
    // A reference to the list in the wizard data, not a copy, so it follows whatever the helper
    // does to the list later.
    std::vector<IIOUnit*>& consoles = Data->GetConsoleUnits();
    ASSERT_EQ(consoles.size(), 2u);
    EXPECT_EQ(consoles[0]->GetConnectedUnit(255), Units[12]);
    EXPECT_EQ(consoles[1]->GetConnectedUnit(255), Units[12]);
    std::vector<IIOUnit*>& modules = Data->GetFaderModules();
    // Split 2 puts 8 faders on the first console. At four faders a module that makes modules 0 and
    // 1, and module 2 is left for the second console.
    EXPECT_EQ(ConsoleOf(modules[0]), consoles[0]);
    EXPECT_EQ(ConsoleOf(modules[1]), consoles[0]);
    EXPECT_EQ(ConsoleOf(modules[2]), consoles[1]);
    // The last console carries the central module and the TFT.
    auto* last = dynamic_cast<TIOUnit*>(consoles[1]);
    ASSERT_NE(last, nullptr);
    // GetPortOf gives 0 for a unit that is not connected, so any other value means that the
    // console holds it.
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
    // The console is deleted from the device, not just taken off the desk. The entry for 13 in
    // Units is stale from here on.
    EXPECT_EQ(Device->GetIOUnit(13), nullptr);
    // The flat console of 8 faders on the desk of 8 faders takes both modules.
    EXPECT_EQ(ConsoleTypes(), std::vector<std::uint32_t>{5208});
    EXPECT_EQ(Units[12]->GetTypeID(), 73008u);
    EXPECT_EQ(ConsoleOf(Units[6]), Units[11]);
    EXPECT_EQ(ConsoleOf(Units[7]), Units[11]);
    EXPECT_EQ(Get<std::uint32_t>(u"FaderFrameSplitMode"), 0u);
    // Opened again the layout shows the same.
    ASSERT_TRUE(Helper->InitWizardGlobalConfig(12898));
    // The second opening derives the mode from the units alone, so it proves that they were really
    // rebuilt and not just the stored number changed.
    EXPECT_EQ(Get<std::uint32_t>(u"FaderFrameSplitMode"), 0u);
    EXPECT_TRUE(Helper->ValidateWizardConfig(*Data, 12898));
}

TEST_F(WizardSplitTest, TheFrameStyleNamesTheConsolesOfTheSplit)
{
    ASSERT_NE(Helper, nullptr);
    // The type of the first console before the split, and the pair expected after it. Both pairs
    // mean split 1; they differ in the style, which the split must keep.
    const std::pair<std::uint32_t, std::vector<std::uint32_t>> cases[] = {
        // An angled first console (style 0) and a flat one (style 1).
        {3704, {5404, 5406}},
        {5208, {5204, 5206}}};
    for (const auto& [first, consoles] : cases) {
        SCOPED_TRACE(first);
        for (std::uint32_t id : {3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13})
            (void)Device->DeleteIOUnit(id);
        Units.clear();
        // Only one console is laid out, so the split has to create the second and change the type
        // of the first, for instance from 5208 to 5204.
        BuildPV(0, first);
        ASSERT_TRUE(Helper->InitWizardGlobalConfig(12898));
        EXPECT_TRUE(Helper->SetSplitMode(1));
        EXPECT_EQ(ConsoleTypes(), consoles);
        // The second console was made for the split and takes the second module.
        ASSERT_EQ(Data->GetConsoleUnits().size(), 2u);
        EXPECT_EQ(ConsoleOf(Units[7]), Data->GetConsoleUnits()[1]);
        ASSERT_TRUE(Helper->InitWizardGlobalConfig(12898));
        // The search has to recognise the created pair as split 1 again, in the angled style as
        // well as in the flat one.
        EXPECT_EQ(Get<std::uint32_t>(u"FaderFrameSplitMode"), 1u);
    }
}

TEST_F(WizardSplitTest, AMissingSecondConsoleLeavesTheRestUnconnected)
{
    ASSERT_NE(Helper, nullptr);
    BuildPV(0);
    ASSERT_TRUE(Helper->InitWizardGlobalConfig(12898));
    ASSERT_EQ(Data->GetConsoleUnits().size(), 1u);
    // Stores split 1 and the flat style without making the second console that SetSplitMode would
    // have made. The data and the device disagree on purpose.
    Data->StoreSplitAndFrameStyle(1, 1);
    EXPECT_FALSE(Helper->ReconnectFadersAndCentralToConsoles());
    // Split 1 gives the first console four faders, which is one module. The second module belongs
    // on the missing console and is left unconnected, not squeezed onto the first.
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
    // A failed attempt leaves the central on no console at all. The next call then shows that the
    // same port accepts a console that fits.
    EXPECT_EQ(Units[5]->GetConnectedUnit(255), nullptr);
    EXPECT_TRUE(Helper->ReconnectCentralToConsole(Units[5], 255, Units[11]));
    EXPECT_EQ(Units[5]->GetConnectedUnit(255), Units[11]);
}

TEST_F(WizardSplitTest, AZJConsoleTypeRetypesTheFirstConsoleAndSearchesAgain)
{
    ASSERT_NE(Helper, nullptr);
    // With no console in the list there is nothing to retype, and the call still returns true.
    EXPECT_TRUE(Helper->ChangeZJConsoleType(5206));
    IIOUnit* console = Add(20, 5204);
    // Entered by hand, because the search would not find a console that is linked to no desk.
    Data->GetConsoleUnits().push_back(console);
    EXPECT_TRUE(Helper->ChangeZJConsoleType(5206));
    EXPECT_EQ(console->GetTypeID(), 5206u);
    // The unit search ran again: the console stands nowhere it would find one.
    EXPECT_TRUE(Data->GetConsoleUnits().empty());
}

// ---- Channel assignment -----------------------------------------------------------------

class WizardChannelsTest : public WizardsConfigHelperTest
{
protected:
    // Inserts the given number of objects at the end and returns them in that order. A failed
    // insertion or cast is reported and kept as null, so the result has exactly count entries and
    // callers may index it without asking for its size.
    template <class T>
    std::vector<T*> Append(IQVObjectVec* vector, int count)
    {
        std::vector<T*> made;
        for (int i = 0; i < count; ++i) {
            made.push_back(dynamic_cast<T*>(vector->AsVector()->Insert(Bo_ns::END)));
            EXPECT_NE(made.back(), nullptr);
        }
        return made;
    }
};

TEST_F(WizardChannelsTest, TheChannelsAreLaidOntoTheFadersInOrderAndTheRestCleared)
{
    ASSERT_NE(Device, nullptr);
    IAudio* audio = Device->GetAudio();
    ASSERT_NE(audio, nullptr);
    const std::vector<IFader*> faders = Append<IFader>(audio->GetFaders(), 12);
    const std::vector<IFaderCh*> channels = Append<IFaderCh>(audio->GetFaderChs(), 10);
    // Faders 11 and 12 carried channels before.
    ASSERT_TRUE(faders[10]->SetLayerFaderCh(0, channels[0], nullptr));
    ASSERT_TRUE(faders[11]->SetLayerFaderCh(0, channels[1], nullptr));
    // The result is the number of channels laid onto faders: 10 for 12 faders and 10 channels.
    EXPECT_EQ(TWizardsConfigHelper::UpdateChannelAssignment(*Device), 10);
    for (std::size_t i = 0; i < 10; ++i)
        EXPECT_EQ(faders[i]->GetLayerFaderCh(0), channels[i]) << i;
    EXPECT_EQ(faders[10]->GetLayerFaderCh(0), nullptr);
    EXPECT_EQ(faders[11]->GetLayerFaderCh(0), nullptr);
}

TEST_F(WizardChannelsTest, TheSweeperDeletesTheChannelsWithoutSource)
{
    ASSERT_NE(Device, nullptr);
    IAudio* audio = Device->GetAudio();
    ASSERT_NE(audio, nullptr);
    const std::vector<IFader*> faders = Append<IFader>(audio->GetFaders(), 4);
    const std::vector<IFaderCh*> channels = Append<IFaderCh>(audio->GetFaderChs(), 3);
    // Only the middle one of three channels gets a source. The value merely has to count as one.
    ASSERT_TRUE(channels[1]->GetSource()->SetValue(0x01000102));
    // Returns the number of deleted channels. The pointers to the first and third are stale
    // afterwards, so the checks use channels[1] only.
    EXPECT_EQ(TWizardsConfigHelper::CleanSweeper(*Device), 2);
    ASSERT_EQ(audio->GetFaderChs()->AsVector()->Size(), 1u);
    // The remaining channel moves up to the first fader: after deleting, the channels are laid out
    // again.
    EXPECT_EQ(faders[0]->GetLayerFaderCh(0), channels[1]);
    EXPECT_EQ(faders[1]->GetLayerFaderCh(0), nullptr);
}

TEST_F(WizardChannelsTest, AUnitsChannelsBecomeFaderChannelsOfTheFirstPool)
{
    ASSERT_NE(Helper, nullptr);
    IAudio* audio = Device->GetAudio();
    ASSERT_NE(audio, nullptr);
    const std::vector<IFader*> faders = Append<IFader>(audio->GetFaders(), 4);
    IIOUnit* box = Add(20, 2498);
    ASSERT_NE(box->GetChannels(), nullptr);
    // The fixture's type 2498 brings two channels with it, and the results below depend on this
    // number.
    ASSERT_EQ(box->GetChannels()->AsVector()->Size(), 2u);
    EXPECT_EQ(Helper->AddUnitChannelsToInputPool(*box), 2);
    EXPECT_EQ(Log.LinesWith(u"Wizard: Add all Channels of Unit 2498 to InputPool 1").size(), 1u);
    IQVObjectVec* channels = audio->GetFaderChs();
    ASSERT_EQ(channels->AsVector()->Size(), 2u);
    const std::vector<Platform::UString> labels{u"Mic 1", u"Mic 2"};
    for (std::uint32_t i = 0; i < 2; ++i) {
        auto* channel = dynamic_cast<IFaderCh*>(channels->AsVector()->GetByIndex(i));
        ASSERT_NE(channel, nullptr);
        Bo_ns::IQXMPropertyManager* properties = channel->AsQVO()->AsPropertyManager();
        EXPECT_EQ(properties->GetPropValue<std::uint32_t>(u"Pool", false), 1u) << i;
        EXPECT_EQ(properties->GetPropertyText(u"Label", nullptr, u""), labels[i]);
        // The channel's first audio address is its source.
        auto* unitChannel =
            dynamic_cast<IQVChannel*>(box->GetChannels()->AsVector()->GetByIndex(i));
        ASSERT_NE(unitChannel, nullptr);
        ASSERT_NE(unitChannel->GetFirstAudioID(), nullptr);
        // The values are compared, not the objects: the fader channel has a source of its own that
        // carries the same address.
        EXPECT_EQ(channel->GetSource()->GetValue(), unitChannel->GetFirstAudioID()->GetValue());
        // And the channels lie on the faders in order.
        EXPECT_EQ(faders[i]->GetLayerFaderCh(0), channel) << i;
    }
    EXPECT_EQ(faders[2]->GetLayerFaderCh(0), nullptr);

    // A unit without channels adds none.
    EXPECT_EQ(Helper->AddUnitChannelsToInputPool(*Add(21, 2495)), 0);
    EXPECT_EQ(channels->AsVector()->Size(), 2u);
}

// ---- Boxes and optional modules ---------------------------------------------------------

TEST_F(WizardsConfigHelperTest, ABoxIsRemovedAndAddedAgainAtItsPort)
{
    ASSERT_NE(Helper, nullptr);
    BuildPV();
    ASSERT_TRUE(Helper->InitWizardGlobalConfig(12898));
    // Boxes are numbered from 1, so 2 means unit 9 on port 22.
    ASSERT_TRUE(Helper->RemoveMultiIOBox(2));
    EXPECT_EQ(Device->GetIOUnit(9), nullptr);
    EXPECT_EQ(Data->GetMultiIOUnit(2), nullptr);
    // With core 2486 the highest box stands on the former TFT port.
    EXPECT_EQ(Get<std::uint32_t>(u"TFTPort_MultiIOMod_Type"), 0u);
    EXPECT_FALSE(Helper->RemoveMultiIOBox(2));
    // The connection was made at the core's end too.
    ASSERT_TRUE(dynamic_cast<TIOUnit*>(Units[3])->DisconnectPort(22));

    // For a number without a box this call adds one, connects it and labels it; for a number that
    // has one it changes the type.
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
    // The two boxes fill the positions of the current mode, so a third would need another core.
    // Answer mode 2 refuses without asking, while mode 0 asks first.
    EXPECT_FALSE(Helper->UpdateMultiIOBox(3, 2495, 2));
    EXPECT_TRUE(presenter.Requests().empty());
    presenter.Expect(QV_MSG_CORE_MAX_8_FADERS, 7);
    EXPECT_FALSE(Helper->UpdateMultiIOBox(3, 2495, 0));
    ASSERT_EQ(presenter.Requests().size(), 1u);
    // The answer 7 declines the other core, so the stored core type is still the old one.
    EXPECT_EQ(Get<std::uint32_t>(u"DSPControllerType"), 2486u);
}

TEST_F(WizardsConfigHelperTest, ABoxTakesANewTypeAndItsLabel)
{
    ASSERT_NE(Helper, nullptr);
    BuildPV();
    ASSERT_TRUE(Helper->InitWizardGlobalConfig(12898));
    ASSERT_TRUE(Helper->UpdateMultiIOBox(1, 2498, 0));
    // The box is retyped in place: it is still the same unit 8, so its pointer remains good.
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
    // Number 2 belongs to unit 9, whose port is taken. The move fails, and both boxes keep their
    // numbers and do not swap.
    EXPECT_FALSE(Helper->MoveMultiIOBox(1, 2, 0, 0));
    EXPECT_EQ(Data->GetMultiIOUnit(1), Units[8]);
    EXPECT_EQ(Data->GetMultiIOUnit(2), Units[9]);
}

// ---- 19-inch frames ----------------------------------------------------------------------

TEST_F(WizardsConfigHelperTest, TheFrameRecordsTakeTwoUnitsEachOnce)
{
    ASSERT_NE(Device, nullptr);
    IIOUnit* frame = Add(20, 6219);
    IIOUnit* other = Add(21, 6219);
    IIOUnit* a = Add(22, 2495);
    IIOUnit* b = Add(23, 2495);
    IIOUnit* c = Add(24, 2495);
    // A local record list, separate from the one in the wizard data. It only notes which unit is
    // in which frame; nothing in this test connects the units themselves.
    T19IFrmInfos frames;
    EXPECT_EQ(frames.At(0), nullptr);
    EXPECT_EQ(frames.Last(), nullptr);
    EXPECT_EQ(frames.AddFrame(nullptr), nullptr);
    EXPECT_FALSE(frames.AddUnit(frame, a));  // no record yet
    ASSERT_NE(frames.AddFrame(frame, a), nullptr);
    // A frame is recorded once; its first unit stays.
    EXPECT_EQ(frames.AddFrame(frame, b), frames.At(0));
    EXPECT_EQ(frames.Count(), 1u);
    EXPECT_EQ(frames.At(0)->Units, std::vector<IIOUnit*>{a});
    EXPECT_EQ(frames.FindFrame(nullptr), nullptr);
    EXPECT_EQ(frames.FindFrame(other), nullptr);
    EXPECT_FALSE(frames.AddUnit(frame, nullptr));
    EXPECT_FALSE(frames.AddUnit(nullptr, b));
    EXPECT_FALSE(frames.AddUnit(frame, a));  // already in
    EXPECT_TRUE(frames.AddUnit(frame, b));
    // Two units fill a frame, so there is no room left and the third unit is refused in the next
    // line.
    EXPECT_FALSE(T19IFrmInfos::HasRoom(*frames.At(0)));
    EXPECT_FALSE(frames.AddUnit(frame, c));  // full
    ASSERT_NE(frames.AddFrame(other), nullptr);
    EXPECT_EQ(frames.Last()->Frame, other);
    EXPECT_TRUE(frames.Last()->Units.empty());
    // Empties the units of each record but keeps the records, so the frames can be filled afresh.
    frames.ClearUnits();
    EXPECT_TRUE(frames.At(0)->Units.empty());
    EXPECT_EQ(frames.Count(), 2u);
    // Takes away the record of the other frame, which was added last, so the first frame is the
    // last one again.
    frames.RemoveLast();
    EXPECT_EQ(frames.Last()->Frame, frame);
}

/// The frames of the units in the order the first one's slots hold them.
std::vector<IIOUnit*> SlotsOf(IIOUnit* frame)
{
    // Ports 1 and 2 of a frame are its two slots. An empty slot shows up as null and keeps its
    // place in the result.
    return {frame->GetConnectedUnit(1), frame->GetConnectedUnit(2)};
}

TEST_F(WizardsConfigHelperTest, ACoreOutsideEveryFrameGetsANewOneWithItsBoxes)
{
    ASSERT_NE(Helper, nullptr);
    BuildPV();
    ASSERT_TRUE(Helper->InitWizardGlobalConfig(12898));
    // The log shows the two steps in turn: first an attempt to use an existing frame, then, as
    // there is none, a new one. Each line must appear exactly once.
    EXPECT_EQ(Log.LinesWith(u"Wizard Warning: GMCore not connected to a 19\" frame. Try to "
                            u"reconnect...")
                  .size(),
              1u);
    EXPECT_EQ(Log.LinesWith(u"Wizard Warning: Couldn't not reconnect, create a new 19\" frame "
                            u"and connecting again.")
                  .size(),
              1u);
    T19IFrmInfos& frames = Data->Get19IFrmInfos();
    ASSERT_EQ(frames.Count(), 2u);
    IIOUnit* first = frames.At(0)->Frame;
    IIOUnit* second = frames.At(1)->Frame;
    EXPECT_EQ(first->GetTypeID(), 6219u);
    // The units are mounted in the order core, first box, second box, two to a frame, so the
    // second box opens the second frame.
    EXPECT_EQ(SlotsOf(first), (std::vector<IIOUnit*>{Units[3], Units[8]}));
    EXPECT_EQ(SlotsOf(second), (std::vector<IIOUnit*>{Units[9], nullptr}));
    EXPECT_EQ(frames.At(0)->Units, (std::vector<IIOUnit*>{Units[3], Units[8]}));
    EXPECT_EQ(Units[3]->GetConnectedUnit(255), first);
}

TEST_F(WizardsConfigHelperTest, ACoreOutsideEveryFrameTakesAFreeFrame)
{
    ASSERT_NE(Helper, nullptr);
    BuildPV();
    IIOUnit* free = Add(20, 6219);
    ASSERT_TRUE(Helper->InitWizardGlobalConfig(12898));
    // An empty frame was at hand, so the step that creates a new one for the core must not be
    // logged.
    EXPECT_EQ(Log.LinesWith(u"Wizard Warning: Couldn't not reconnect").size(), 0u);
    ASSERT_GE(Data->Get19IFrmInfos().Count(), 1u);
    EXPECT_EQ(Data->Get19IFrmInfos().At(0)->Frame, free);
    EXPECT_EQ(SlotsOf(free), (std::vector<IIOUnit*>{Units[3], Units[8]}));
    // Another frame with a free slot is found the next time; the full one is not.
    EXPECT_NE(Helper->FindFree19InchFrame(), free);
}

TEST_F(WizardsConfigHelperTest, TheFramesFollowTheBoxesAndTheSurplusGoes)
{
    ASSERT_NE(Helper, nullptr);
    BuildPV();
    ASSERT_TRUE(Helper->InitWizardGlobalConfig(12898));
    T19IFrmInfos& frames = Data->Get19IFrmInfos();
    ASSERT_EQ(frames.Count(), 2u);
    IIOUnit* first = frames.At(0)->Frame;
    IIOUnit* second = frames.At(1)->Frame;
    IIOUnit* third = Add(20, 6219);
    // An empty third frame is put into the records so that the reconnection has something surplus
    // to remove.
    ASSERT_NE(frames.AddFrame(third), nullptr);
    // Boxes 1 and 3, none between.
    Data->GetMultiIOUnits() = {Units[8], nullptr, Units[9]};
    // The gap in the list of boxes is skipped and takes no slot: unit 9 gets slot 1 of the second
    // frame, as if it were the second box.
    EXPECT_TRUE(Helper->Reconnect19InchFrames());
    EXPECT_EQ(SlotsOf(first), (std::vector<IIOUnit*>{Units[3], Units[8]}));
    EXPECT_EQ(SlotsOf(second), (std::vector<IIOUnit*>{Units[9], nullptr}));
    EXPECT_EQ(frames.Count(), 2u);
    // A surplus frame goes from the device as well as from the records.
    EXPECT_EQ(Device->GetIOUnit(20), nullptr);

    // One box left: the second frame goes too.
    Data->GetMultiIOUnits() = {Units[8]};
    EXPECT_TRUE(Helper->Reconnect19InchFrames());
    // Core and one box are two units and fit into one frame. The box that left the list is taken
    // out of its frame.
    EXPECT_EQ(frames.Count(), 1u);
    EXPECT_EQ(Units[9]->GetConnectedUnit(255), nullptr);
}

TEST_F(WizardsConfigHelperTest, AnInterlinkBoxIsNeverMounted)
{
    ASSERT_NE(Helper, nullptr);
    BuildPV();
    ASSERT_TRUE(Helper->InitWizardGlobalConfig(12898));
    // Type 2499 makes box 1 an interlink box, which gives up its slot in the frame.
    ASSERT_TRUE(Helper->UpdateMultiIOBox(1, 2499, 0));
    T19IFrmInfos& frames = Data->Get19IFrmInfos();
    ASSERT_EQ(frames.Count(), 1u);
    // The other box moves up beside the core, so one frame is enough where there were two.
    EXPECT_EQ(SlotsOf(frames.At(0)->Frame), (std::vector<IIOUnit*>{Units[3], Units[9]}));
    EXPECT_EQ(Helper->CollectInterlinkPorts(), 1u);
    // The port collected is 21, where box 1 is connected to the core. Its being outside the frames
    // does not fail the validation below.
    EXPECT_EQ(Data->GetInterlinkPorts(), std::vector<std::uint32_t>{21});
    EXPECT_TRUE(Helper->ValidateWizardConfig(*Data, 12898));
}

/// Box 2 turns interlink, then takes the new type (0 removes it).
void ExpectSyncHandedBack(TWizardsConfigHelper& helper, TNetDevice& device, std::uint32_t newType)
{
    ASSERT_TRUE(helper.UpdateMultiIOBox(2, 2499, 0));
    // The slot and source are set to 3 and 2, both different from the expected 1 and 0. So the
    // checks can pass only if the second update writes them.
    TDSPFrame& settings = device.GetDSPFrame();
    (void)settings.SetPropValue(u"SyncSlot1", std::uint8_t{3});
    (void)settings.SetPropValue(u"SyncSource1", std::uint8_t{2});
    ASSERT_TRUE(helper.UpdateMultiIOBox(2, newType, 0));
    EXPECT_EQ(settings.GetPropValue<std::uint8_t>(u"SyncSlot1", false), 1u);
    EXPECT_EQ(settings.GetPropValue<std::uint8_t>(u"SyncSource1", false), 0u);
}

TEST_F(WizardsConfigHelperTest, AnInterlinkBoxTypedAwayHandsTheSyncBack)
{
    ASSERT_NE(Helper, nullptr);
    BuildPV();
    ASSERT_TRUE(Helper->InitWizardGlobalConfig(12898));
    ExpectSyncHandedBack(*Helper, *Device, 2495);
    // A box again, back in a frame of its own.
    EXPECT_EQ(Data->Get19IFrmInfos().Count(), 2u);
}

TEST_F(WizardsConfigHelperTest, AnInterlinkBoxRemovedHandsTheSyncBack)
{
    ASSERT_NE(Helper, nullptr);
    BuildPV();
    ASSERT_TRUE(Helper->InitWizardGlobalConfig(12898));
    ExpectSyncHandedBack(*Helper, *Device, 0);
    // Only the core and the first box are left to mount, and one frame holds both.
    EXPECT_EQ(Data->Get19IFrmInfos().Count(), 1u);
}

TEST_F(WizardsConfigHelperTest, TheFramesOfAnOpenedDeviceAreRecorded)
{
    ASSERT_NE(Helper, nullptr);
    BuildPV();
    Add(20, 6219);
    Add(21, 6219);
    // Each mounting is linked from both ends: port 255 on the unit, and slot 1 or 2 on the frame.
    Link(3, 255, 20);
    Link(20, 1, 3);
    Link(8, 255, 20);
    Link(20, 2, 8);
    Link(9, 255, 21);
    Link(21, 1, 9);
    ASSERT_TRUE(Helper->InitWizardGlobalConfig(12898));
    // The core is already in a frame, so the opening only records what it finds. No warning may
    // appear and no frame may be made.
    EXPECT_EQ(Log.LinesWith(u"Wizard Warning:").size(), 0u);
    T19IFrmInfos& frames = Data->Get19IFrmInfos();
    ASSERT_EQ(frames.Count(), 2u);
    EXPECT_EQ(frames.At(0)->Frame, Units[20]);
    EXPECT_EQ(frames.At(0)->Units, (std::vector<IIOUnit*>{Units[3], Units[8]}));
    EXPECT_EQ(frames.At(1)->Frame, Units[21]);
    EXPECT_EQ(frames.At(1)->Units, std::vector<IIOUnit*>{Units[9]});
    EXPECT_TRUE(Helper->ValidateWizardConfig(*Data, 12898));
    // A box outside every frame fails the validation.
    ASSERT_TRUE(dynamic_cast<TIOUnit*>(Units[9])->DisconnectPort(255));
    // The pair of checks isolates the cause: the same layout fails with the frame rules of 12898
    // and passes without them at 12897.
    EXPECT_FALSE(Helper->ValidateWizardConfig(*Data, 12898));
    EXPECT_TRUE(Helper->ValidateWizardConfig(*Data, 12897));
}

TEST_F(WizardsConfigHelperTest, AFrameHoldingTooManyUnitsFailsTheCheck)
{
    ASSERT_NE(Helper, nullptr);
    BuildPV();
    Add(20, 6219);
    Link(3, 255, 20);
    Link(20, 1, 3);
    Link(8, 255, 20);
    Link(20, 2, 8);
    // Older projects are not checked when opened.
    ASSERT_TRUE(Helper->InitWizardGlobalConfig(12897));
    EXPECT_EQ(Data->Get19IFrmInfos().Count(), 0u);
    // The opening at 12897 left the records empty, so this call has to build them from the
    // connections in the device.
    EXPECT_TRUE(Helper->Check19InchFrames());
    EXPECT_EQ(Data->Get19IFrmInfos().At(0)->Units, (std::vector<IIOUnit*>{Units[3], Units[8]}));
    // The second box stands in the same frame: three units.
    Data->Get19IFrmInfos().Clear();
    // The box names frame 20 from its own side, while no slot of the frame names the box. The
    // check still counts it as the third unit and fails.
    Link(9, 255, 20);
    EXPECT_FALSE(Helper->Check19InchFrames());
}

TEST_F(WizardsConfigHelperTest, TheMADIModuleIsAddedAndRemoved)
{
    ASSERT_NE(Helper, nullptr);
    // Called before BuildPV, so there is no core the module could be connected to.
    EXPECT_FALSE(Helper->SetMADIOption(true)) << "no core";
    BuildPV();
    ASSERT_TRUE(Helper->InitWizardGlobalConfig(12898));
    // Switching off an option that is not there returns false, as it does for the MADI module at
    // the end of this test.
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
    // The id was saved before the removal, since the module's pointer is stale by now.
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
    // This unit is fetched from the core's port 500 and not from the wizard data, so the port is
    // what decides whether the option is on.
    IIOUnit* ember = Units[3]->GetConnectedUnit(500);
    ASSERT_NE(ember, nullptr);
    EXPECT_EQ(ember->GetTypeID(), 8642u);
    EXPECT_EQ(LabelOf(ember), u"Ember");
    // A second one finds the port taken and goes again.
    const std::uint32_t units = Device->GetIOUnits().Size();
    EXPECT_FALSE(Helper->SetEmberOption(true));
    // The second unit was made, found port 500 taken and was deleted, which leaves the count as it
    // was.
    EXPECT_EQ(Device->GetIOUnits().Size(), units);
    ASSERT_TRUE(Helper->SetEmberOption(false));
    EXPECT_EQ(Units[3]->GetConnectedUnit(500), nullptr);
    // Exactly one unit less than before shows that the removal deletes the unit and does not
    // merely disconnect it.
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
    // Unit 4 itself changes its type; no unit is added for the view. It keeps its id and pointer,
    // which lets the same entry be checked after switching back.
    EXPECT_EQ(Units[4]->GetTypeID(), 3306u);
    // The PC view needs no port on the core, so port 2 becomes free and must be connected again on
    // the way back.
    EXPECT_EQ(Units[3]->GetConnectedUnit(2), nullptr);
    EXPECT_EQ(Get<std::uint32_t>(u"TFTModuleType"), 3306u);
    // Asking for the state that already holds returns false, in both directions.
    EXPECT_FALSE(Helper->SetPCTFTViewOption(true));

    // The mode's default TFT comes back at its port.
    ASSERT_TRUE(Helper->SetPCTFTViewOption(false));
    EXPECT_EQ(Units[4]->GetTypeID(), 2490u);
    EXPECT_EQ(Units[3]->GetConnectedUnit(2), Units[4]);
    EXPECT_EQ(Get<std::uint32_t>(u"TFTModuleType"), 2490u);
    EXPECT_FALSE(Helper->SetPCTFTViewOption(false));
}

// ---- Key redirections -------------------------------------------------------------------

/// A key with the settings a redirection writes: its function and the central views of a
/// view-showing function.
class TRedirectedKey : public Testing::TSettingsKey
{
public:
    TRedirectedKey()
        : TSettingsKey(1)
    {
        // Both settings are declared with the widths used for reading them below, so the expected
        // 1793 and 32 are compared without narrowing.
        AddSetting(u"FunctionID", Bo_ns::ttypUInt32());
        AddSetting(u"CentralViews", Bo_ns::ttypUInt16());
    }
};

/// A button of a TFT view with its key, which it stores with its values.
class TKeyedControl : public Testing::TTestTFTControl
{
public:
    using TTestTFTControl::TTestTFTControl;

    // Reached through the Controls member of the fixture. A control made any other way would fail
    // the cast in RedirectedButton.
    static std::unique_ptr<Bo_ns::IQXMClass> Create(Bo_ns::IBlockObject* parent,
                                                    Bo_ns::TQXMClassInfo** /*info*/)
    {
        return std::make_unique<TKeyedControl>(parent);
    }
    // Hands out the control's own key, so what the redirection writes through the interface can be
    // read from Key directly.
    IKey* GetKey() override { return &Key; }
    void DoIOObject(Bo_ns::TBlockFilter*& filter) override
    {
        // The base part is stored first, then the key's two values in a block of their own. This
        // is what makes a change of the key visible in the device's bytes.
        TTestTFTControl::DoIOObject(filter);
        const Testing::TValuesBlockScope values(filter);
        auto function = Key.GetPropValue<std::uint32_t>(u"FunctionID", false);
        auto views = Key.GetPropValue<std::uint16_t>(u"CentralViews", false);
        (void)filter->DoIO(u"FunctionID", function);
        (void)filter->DoIO(u"CentralViews", views);
    }

    TRedirectedKey Key;
};

class WizardRedirectTest : public WizardChannelsTest
{
protected:
    /// Control 1 of view 2, the place the fixture's ZJ redirection names.
    TKeyedControl* RedirectedButton()
    {
        // The view gets id 2 and the control id 1 after being added. Each failure ends in a null
        // result, which the test asserts on.
        ITFTView* view = Device->GetTFTScheme()->AddView();
        if (!view)
            return nullptr;
        (void)view->AsQVO()->AsBO()->SetID(2, 0);
        auto* control =
            dynamic_cast<TKeyedControl*>(view->AddControl(2, TTFTRect{0, 0, 10, 10}, -1));
        if (control)
            (void)control->SetID(1, 0);
        const bool placed = view->AsQVO()->AsBO()->GetID() == 2 && control && control->GetID() == 1;
        return placed ? control : nullptr;
    }
    Testing::TTestTFTControlClass Controls{&TKeyedControl::Create};

    /// Mixer 0 with one fader whose first layer shows a fader channel; the layer.
    ILayer* FaderWithChannel()
    {
        // The mixer has to be there first, because the fader is assigned to mixer 0 further down.
        if (!Device->GetVirtualMixers().Insert(Bo_ns::END))
            return nullptr;
        IAudio* audio = Device->GetAudio();
        const std::vector<IFader*> faders = Append<IFader>(audio->GetFaders(), 1);
        const std::vector<IFaderCh*> channels = Append<IFaderCh>(audio->GetFaderChs(), 1);
        if (!faders[0] || !channels[0] || !faders[0]->SetLayerFaderCh(0, channels[0], nullptr))
            return nullptr;
        (void)faders[0]->AsVirtualMixerChild()->SetMixerID(0);
        Bo_ns::TBOBaseVector* layers = faders[0]->GetLayers()->AsVector();
        return layers->Size() > 0 ? dynamic_cast<ILayer*>(layers->GetByIndex(0)) : nullptr;
    }
    void DeviceMode(std::uint8_t mode)
    {
        (void)Device->AsQVO()->AsPropertyManager()->SetPropValue(u"WizMode", mode);
    }
};

TEST_F(WizardRedirectTest, TheFirstLayerGetsTheDelayPluginOnce)
{
    ASSERT_NE(Helper, nullptr);
    DeviceMode(4);
    ILayer* layer = FaderWithChannel();
    ASSERT_NE(layer, nullptr);
    ASSERT_EQ(layer->CountDSPPlugin(7), 0u);
    // The expected size is this value plus one, so the test does not depend on the plugins a new
    // layer comes with.
    const std::uint32_t before = layer->GetDSPPlugins()->Size();
    Helper->RedirectKeys();
    EXPECT_EQ(layer->CountDSPPlugin(7), 1u);
    EXPECT_EQ(layer->GetDSPPlugins()->Size(), before + 1);
    // Run again, the layer stays as it is.
    Helper->RedirectKeys();
    EXPECT_EQ(layer->CountDSPPlugin(7), 1u);
    EXPECT_EQ(layer->GetDSPPlugins()->Size(), before + 1);
}

TEST_F(WizardRedirectTest, AZJDeviceWithTheDelayPluginKeepsItsPlugins)
{
    ASSERT_NE(Helper, nullptr);
    DeviceMode(6);
    ILayer* layer = FaderWithChannel();
    ASSERT_NE(layer, nullptr);
    // The plugin is in place before the redirection runs, so the count must stay at 1 and the list
    // must not grow.
    ASSERT_NE(layer->AddDSPPlugin(7), nullptr);
    const std::uint32_t before = layer->GetDSPPlugins()->Size();
    Helper->RedirectKeys();
    EXPECT_EQ(layer->CountDSPPlugin(7), 1u);
    EXPECT_EQ(layer->GetDSPPlugins()->Size(), before);
}

// The ZJ redirection gives the button the function its language string names and the view
// of the term; a second run writes what the first did, byte for byte.
TEST_F(WizardRedirectTest, AZJButtonShowsTheRedirectedViewAndARerunChangesNoByte)
{
    ASSERT_NE(Helper, nullptr);
    DeviceMode(6);
    ILayer* layer = FaderWithChannel();
    ASSERT_NE(layer, nullptr);
    ASSERT_NE(layer->AddDSPPlugin(7), nullptr);
    TKeyedControl* button = RedirectedButton();
    ASSERT_NE(button, nullptr);
    // Confirms that the ids lead to this very button through the device's own look-up.
    ASSERT_EQ(dynamic_cast<ITFTView*>(Device->GetTFTView(2))->GetControl(1), button);
    const std::uint32_t plugins = layer->GetDSPPlugins()->Size();
    Helper->RedirectKeys();
    EXPECT_EQ(button->Key.GetPropValue<std::uint32_t>(u"FunctionID", false), 1793u);
    EXPECT_EQ(button->Key.GetPropValue<std::uint16_t>(u"CentralViews", false), 32u);
    EXPECT_EQ(layer->GetDSPPlugins()->Size(), plugins);
    // Taken after the first run, since that run is meant to change the device. Only the second has
    // to leave the bytes alone.
    const Testing::TBytes first = Testing::WriteBytes(*Device);
    ASSERT_FALSE(first.empty());
    Helper->RedirectKeys();
    EXPECT_EQ(Testing::WriteBytes(*Device), first);
}

TEST_F(WizardRedirectTest, WithoutALayerNothingChanges)
{
    ASSERT_NE(Helper, nullptr);
    DeviceMode(6);
    ASSERT_NE(Device->GetVirtualMixers().Insert(Bo_ns::END), nullptr);
    // A fader without a channel on its first layer.
    IFader* fader = Append<IFader>(Device->GetAudio()->GetFaders(), 1)[0];
    ASSERT_NE(fader, nullptr);
    (void)fader->AsVirtualMixerChild()->SetMixerID(0);
    Helper->RedirectKeys();
    Bo_ns::TBOBaseVector* layers = fader->GetLayers()->AsVector();
    // Covers whatever layers the fader has, including none, in which case the loop checks nothing.
    for (std::uint32_t i = 0; i < layers->Size(); ++i) {
        auto* layer = dynamic_cast<ILayer*>(layers->GetByIndex(i));
        ASSERT_NE(layer, nullptr);
        EXPECT_EQ(layer->CountDSPPlugin(7), 0u);
    }
}

}  // namespace

#include "../Manager/TestBaseConfigs.h"
#include "../Project/ProjectFixture.h"

#include <Platform/Io/MemoryStream.h>
#include <QXMData/Containers/BOBaseVector.h>
#include <QXMData/Core/DataObjects.h>
#include <QXMData/Filters/BlockFilterVersion.h>
#include <QXMQVData/Audio/Audio.h>
#include <QXMQVData/Audio/FaderCh.h>
#include <QXMQVData/Devices/BaseDevice.h>
#include <QXMQVData/Dsp/DSPFunctionsInfo.h>
#include <QXMQVData/Ids/AudioID.h>
#include <QXMQVData/Ids/PotID.h>
#include <QXMQVData/Io/IOUnit.h>
#include <QXMQVData/Io/IOUnitPortConnect.h>
#include <QXMQVData/Logic/OFCondition.h>
#include <QXMQVData/Logic/OutputFct.h>
#include <QXMQVData/Manager/BaseConfigSource.h>
#include <QXMQVData/Manager/QVProjectManager.h>
#include <QXMQVData/Mixers/Fader.h>
#include <QXMQVData/Mixers/Layer.h>
#include <QXMQVData/Mixers/VirtualMixer.h>
#include <QXMQVData/Objects/QVObjectVec.h>
#include <QXMQVData/Tft/TFTControl.h>
#include <QXMQVData/Tft/TFTScheme.h>
#include <QXMQVData/Tft/TFTView.h>
#include <QXMQVData/Wizard/WizardData.h>
#include <QXMQVData/Wizard/WizardsConfigHelper.h>
#include <QXMUtil/Log/InfoFormatter.h>
#include <QXMUtil/TestSupport/CapturedFormatter.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <span>
#include <string>
#include <tuple>
#include <vector>

namespace {

using namespace Qvd_ns;

using Testing::TTestBaseConfigs;

constexpr std::uint32_t CoreID = 3;
constexpr std::uint32_t TFTID = 4;
constexpr std::uint32_t ConsoleID = 11;
constexpr std::uint32_t DeskID = 12;
constexpr TTFTRect BaseRect{2, 3, 12, 8};
constexpr TTFTRect OwnRect{0, 0, 4, 4};

/// Wizard devices of the fixture's layouts in the manager's active project, and base
/// configurations saved from such projects.
class WizardsConfigHelperPreConfigTest : public Testing::ProjectFixture
{
protected:
    WizardsConfigHelperPreConfigTest()
    {
        ImportDataSets(R"(<XML>
  <INFO Version="VERSION">Wizard test database</INFO>
  <DEFINE type="UnitClassType" Name="Frame" Value="1"/>
  <DEFINE type="UnitClassType" Name="Card" Value="2"/>
  <DEFINE type="UnitClassType" Name="Console" Value="5"/>)"
                       + Testing::FixtureXMLBody("wizard.xml") + Testing::FixtureXMLBody("tft.xml")
                       + "</XML>\n");
        // The wizard's step lines are of level 6.
        Qxminfo_ns::DoneInfoFormatter();
        SetTestCommandLine({u"-debug:0x402106"});
        Qxminfo_ns::InitInfoFormatter();
        (void)Bo_ns::InitQXMDataObjects();
        Manager.SetFileVersion(0x08020200);
        Manager.SetBaseConfigSource(&Configs);
    }
    ~WizardsConfigHelperPreConfigTest() override
    {
        Manager.CloseProject();
        (void)Bo_ns::DeinitQXMDataObjects();
        Dspfunctions_ns::TDSPFunctionsInfo::Clear();
    }

    /// A new active project with one family device.
    TBaseDevice* NewDevice()
    {
        (void)Manager.NewProject(0);
        Device = dynamic_cast<TBaseDevice*>(Manager.AddDevice(7));
        EXPECT_NE(Device, nullptr);
        return Device;
    }

    /// The active project as its file; a new project follows.
    std::vector<std::uint8_t> SaveActive()
    {
        const Platform::UString path = Testing::InTestFolder("base.qp8");
        EXPECT_TRUE(Manager.SaveProject(path, true, true));
        Platform::TMemoryStream stream;
        stream.LoadFromFile(path);
        std::vector<std::uint8_t> bytes(stream.Bytes().begin(), stream.Bytes().end());
        (void)Manager.NewProject(0);
        Device = nullptr;
        return bytes;
    }

    TIOUnit* Add(std::uint32_t id, std::uint32_t type)
    {
        IIOUnit* unit = Device->InsertIOUnit(type, id, 0, 0);
        EXPECT_NE(unit, nullptr) << type;
        // A unit of no mixer would not be saved.
        EXPECT_TRUE(unit && unit->SetMixerID(0)) << type;
        return unit ? unit->AsIOUnitObject() : nullptr;
    }

    TIOUnit* Unit(std::uint32_t id)
    {
        IIOUnit* unit = Device->GetIOUnit(id);
        return unit ? unit->AsIOUnitObject() : nullptr;
    }

    /// A connection as both ends see it.
    void Link(std::uint32_t from, std::uint32_t port, std::uint32_t to, std::uint32_t farPort)
    {
        for (auto [own, ownPort, peer, peerPort] :
             {std::tuple{from, port, to, farPort}, std::tuple{to, farPort, from, port}}) {
            TIOUnit* unit = Unit(own);
            ASSERT_NE(unit, nullptr) << own;
            auto* connection = dynamic_cast<TIOUnitPortConnect*>(
                unit->GetConnections()->AsVector()->Insert(Bo_ns::END));
            ASSERT_NE(connection, nullptr);
            connection->SetConnection(ownPort, peer, peerPort);
        }
    }

    /// The core of mode 4, its TFT, and a console on the desk.
    void BuildPV()
    {
        Add(CoreID, 2486);
        (void)Add(TFTID, 2490)
            ->AsQVO()
            ->AsPropertyManager()
            ->SetPropValue(u"PFader", std::uint8_t{255});
        Add(ConsoleID, 5208);
        Add(DeskID, 2497);
        Link(CoreID, 2, TFTID, 1);
        Link(ConsoleID, 255, DeskID, 1);
    }

    /// The PV core with a ZJ central module at its port 25.
    void BuildZJ()
    {
        Add(CoreID, 2486);
        Add(5, 63124);
        Link(CoreID, 25, 5, 1);
    }

    /// Two TFT views of one control each, the control of the second at the rectangle.
    void AddViews(const TTFTRect& rect)
    {
        ITFTScheme* scheme = Device->GetTFTScheme();
        ASSERT_NE(scheme, nullptr);
        for (int made = 0; made < 2; ++made) {
            ITFTView* view = scheme->AddView();
            ASSERT_NE(view, nullptr);
            ASSERT_NE(view->AddControl(1, made == 0 ? OwnRect : rect, -1), nullptr);
        }
    }

    ITFTControl* ControlOfView(std::uint32_t index)
    {
        auto* view = dynamic_cast<ITFTView*>(Device->GetTFTScheme()->GetViews().GetByIndex(index));
        return view ? dynamic_cast<ITFTControl*>(view->GetControls().GetByIndex(0)) : nullptr;
    }

    TWizardsConfigHelper& Helper()
    {
        (void)Device->MakeWizardData();
        return *Device->GetWizardsConfigHelper();
    }

    std::uint32_t Version() const { return Device->GetWizardsConfigVersion(); }

    /// A PV base configuration whose second view's control lies at the base rectangle.
    void UsePVBase()
    {
        NewDevice();
        BuildPV();
        AddViews(BaseRect);
        Configs.Configs[4] = SaveActive();
    }

    bool Logged(const std::string& text) { return !Log.TailsFrom(text).empty(); }

    TTestBaseConfigs Configs;
    Testing::TFakeProjectManager Manager;
    TBaseDevice* Device = nullptr;
};

TEST_F(WizardsConfigHelperPreConfigTest, AnOlderPVDeviceTakesTheBaseControlPlaces)
{
    UsePVBase();
    struct TCase
    {
        std::uint32_t Version;
        bool Result;
        std::uint32_t VersionAfter;
        TTFTRect Rect;
        const char* Outcome;
    };
    const TCase cases[] = {
        {14020, true, 14021, BaseRect, "Wizard: Updating of Wizardproject done...!"},
        {14021, true, 14021, OwnRect, "Wizard: Updating of Wizardproject done...!"},
        // A project of a newer program fails before any outcome.
        {14022, false, 14022, OwnRect, nullptr},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Version);
        ASSERT_NE(NewDevice(), nullptr);
        BuildPV();
        AddViews(OwnRect);
        Device->SetWizardsConfigVersion(c.Version);
        TWizardsConfigHelper& helper = Helper();
        Log.Clear();
        const std::uint32_t objects = Bo_ns::IBlockObject::GetInstancesCount();
        EXPECT_EQ(helper.CheckWizardMode(c.Version, 4), c.Result);
        // The base configuration's sub-project is gone again with all its objects.
        EXPECT_EQ(Bo_ns::IBlockObject::GetInstancesCount(), objects);
        EXPECT_EQ(Version(), c.VersionAfter);
        // Only the second view's control has another place in the base.
        EXPECT_EQ(ControlOfView(0)->GetRect(2), OwnRect);
        EXPECT_EQ(ControlOfView(1)->GetRect(2), c.Rect);
        EXPECT_TRUE(Logged("Wizard: Update PV preConfig!"));
        EXPECT_EQ(Logged("Wizard: Updating of Wizardproject"), c.Outcome != nullptr);
        if (c.Outcome) {
            EXPECT_TRUE(Logged(c.Outcome));
        }
        EXPECT_EQ(Manager.GetTempProject(), nullptr);
    }
}

TEST_F(WizardsConfigHelperPreConfigTest, TheBasesReadLeavesTheVersionsTheProjectWasReadFrom)
{
    UsePVBase();
    ASSERT_NE(NewDevice(), nullptr);
    BuildPV();
    AddViews(OwnRect);
    Device->SetWizardsConfigVersion(14020);
    Bo_ns::TBlockFilterVersion& record = Manager.GetVersionRecord();
    const Bo_ns::TBlockFilterVersion before = record;
    record.Values[Bo_ns::bfvFileVersionRead] = 0x07010F00;
    record.Values[Bo_ns::bfvSoftwareVersionRead] = 0x07010000;
    record.Values[Bo_ns::bfvFirmwareVersionRead] = 0x01020304;
    const Bo_ns::TBlockFilterVersion projectRead = record;
    const bool updated = Helper().CheckWizardMode(14020, 4);
    const Bo_ns::TBlockFilterVersion after = record;
    record = before;
    EXPECT_TRUE(updated);
    // The base was read: its control places were taken.
    EXPECT_EQ(ControlOfView(1)->GetRect(2), BaseRect);
    for (const int slot :
         {Bo_ns::bfvFileVersionRead, Bo_ns::bfvSoftwareVersionRead, Bo_ns::bfvFirmwareVersionRead})
        EXPECT_EQ(after.Values[slot], projectRead.Values[slot]) << slot;
}

TEST_F(WizardsConfigHelperPreConfigTest, AnUnreadablePVBaseFailsTheStepAndKeepsTheVersion)
{
    for (const std::vector<std::uint8_t>& config :
         {std::vector<std::uint8_t>{}, std::vector<std::uint8_t>{'Q', 'P', '8', 'A', 0, 1, 2}}) {
        Configs.Configs[4] = config;
        ASSERT_NE(NewDevice(), nullptr);
        BuildPV();
        AddViews(OwnRect);
        Device->SetWizardsConfigVersion(14000);
        TWizardsConfigHelper& helper = Helper();
        Log.Clear();
        const std::uint32_t objects = Bo_ns::IBlockObject::GetInstancesCount();
        EXPECT_FALSE(helper.CheckWizardMode(14000, 4));
        EXPECT_EQ(Bo_ns::IBlockObject::GetInstancesCount(), objects);
        EXPECT_EQ(Version(), 14000u);
        EXPECT_TRUE(Logged("Wizard: Updating of Wizardproject failure!!!!!!"));
    }
}

TEST_F(WizardsConfigHelperPreConfigTest, AModeTheHardwareDoesNotGiveFailsSilently)
{
    UsePVBase();
    ASSERT_NE(NewDevice(), nullptr);
    BuildPV();
    Log.Clear();
    // The core gives mode 4; modes without update fail as well.
    for (const std::uint8_t mode : {5, 6, 7, 0}) {
        EXPECT_FALSE(Helper().CheckWizardMode(14000, mode)) << int(mode);
    }
    EXPECT_FALSE(Logged("preConfig"));
    EXPECT_FALSE(Logged("Updating of Wizardproject"));
    EXPECT_EQ(Version(), 0u);
    // Modes 1 to 3 have no update even where the core gives them.
    ASSERT_NE(NewDevice(), nullptr);
    Add(CoreID, 2458);
    EXPECT_FALSE(Helper().CheckWizardMode(14000, 1));
    EXPECT_FALSE(Logged("preConfig"));
}

TEST_F(WizardsConfigHelperPreConfigTest, AZJDeviceIsUpdatedFromTheZJBase)
{
    NewDevice();
    BuildZJ();
    AddViews(BaseRect);
    Configs.Configs[6] = SaveActive();

    ASSERT_NE(NewDevice(), nullptr);
    BuildZJ();
    AddViews(OwnRect);
    Log.Clear();
    EXPECT_TRUE(Helper().CheckWizardMode(10, 6));
    EXPECT_EQ(Version(), 11u);
    EXPECT_EQ(ControlOfView(1)->GetRect(2), BaseRect);
    EXPECT_TRUE(Logged("Wizard: Update ZJ preConfig!"));
    EXPECT_TRUE(Logged("Wizard: Updating of Wizardproject done...!"));

    ASSERT_NE(NewDevice(), nullptr);
    BuildZJ();
    Device->SetWizardsConfigVersion(12);
    Log.Clear();
    EXPECT_FALSE(Helper().CheckWizardMode(12, 6));
    EXPECT_EQ(Version(), 12u);
    EXPECT_FALSE(Logged("Updating of Wizardproject"));
}

TEST_F(WizardsConfigHelperPreConfigTest, ABaseWithoutDevicesChangesNothingAndSucceeds)
{
    (void)Manager.NewProject(0);
    Configs.Configs[4] = SaveActive();
    ASSERT_NE(NewDevice(), nullptr);
    BuildPV();
    AddViews(OwnRect);
    TWizardsConfigHelper& helper = Helper();
    const std::uint32_t objects = Bo_ns::IBlockObject::GetInstancesCount();
    EXPECT_TRUE(helper.CheckWizardMode(14020, 4));
    EXPECT_EQ(Bo_ns::IBlockObject::GetInstancesCount(), objects);
    EXPECT_EQ(Version(), 14021u);
    EXPECT_EQ(ControlOfView(1)->GetRect(2), OwnRect);
}

// ---- Vazeravire -------------------------------------------------------------------------

class WizardsConfigHelperVazeravireTest : public WizardsConfigHelperPreConfigTest
{
protected:
    static constexpr std::uint32_t BasePot = 0x01000005;

    /// The Vazeravire core and two faders of mixer 0, each with a channel on its first layer.
    void BuildCore()
    {
        Add(CoreID, 2480);
        IVirtualMixer* mixer = Device->GetVirtualMixer(0);
        ASSERT_NE(mixer, nullptr);
        ASSERT_NE(mixer->InsertFaders(2), nullptr);
        IQVObjectVec* faders = Device->GetAudio()->GetFaders();
        for (std::uint32_t f = 0; f < faders->AsVector()->Size(); ++f) {
            auto* fader = dynamic_cast<IFader*>(faders->AsVector()->GetByIndex(f));
            IFaderCh* channel = Device->GetAudio()->AddFaderCh(-1);
            ASSERT_TRUE(fader && channel);
            ASSERT_TRUE(fader->SetLayerFaderCh(0, channel, nullptr));
        }
    }

    IQVObjectVec& Functions() { return *Device->GetAudio()->GetOutputFcts(); }

    /// An output function of the id with a second condition; both conditions carry the pot
    /// and a source.
    TOutputFct* AddFunction(std::uint32_t id, std::uint32_t pot, const char16_t* label)
    {
        auto* function = dynamic_cast<TOutputFct*>(Functions().AsVector()->Insert(Bo_ns::END));
        EXPECT_NE(function, nullptr);
        if (!function)
            return nullptr;
        (void)function->SetID(id, 0);
        (void)function->SetLabel(label);
        if (function->GetConditions()->Size() == 0)
            (void)function->GetConditions()->Insert(Bo_ns::END);
        (void)function->GetConditions()->Insert(Bo_ns::END);
        for (std::uint32_t index = 0; index < function->GetConditions()->Size(); ++index) {
            auto* condition =
                dynamic_cast<TOFCondition*>(function->GetConditions()->GetByIndex(index));
            EXPECT_NE(condition, nullptr);
            if (!condition)
                continue;
            (void)condition->GetPropValue<TPotID>(TOFCondition::Pot1Name)->SetValue(pot);
            (void)condition->SetPropertyValue(TOFCondition::Source1Name,
                                              Bo_ns::TQXMPropertyData(0x01000100u));
        }
        return function;
    }

    static TOFCondition* ConditionOf(IOutputFct* function, std::uint32_t index)
    {
        Bo_ns::IBOBaseVector* conditions = function ? function->GetConditions() : nullptr;
        return conditions && index < conditions->Size()
                   ? dynamic_cast<TOFCondition*>(conditions->GetByIndex(index))
                   : nullptr;
    }

    static std::uint32_t PotOf(IOutputFct* function, std::uint32_t index)
    {
        TOFCondition* condition = ConditionOf(function, index);
        return condition ? condition->GetPropValue<TPotID>(TOFCondition::Pot1Name)->GetValue() : 0;
    }

    static std::uint32_t SourceOf(IOutputFct* function, std::uint32_t index)
    {
        TOFCondition* condition = ConditionOf(function, index);
        TAudioID* id =
            condition ? condition->GetPropValue<TAudioID>(TOFCondition::Source1Name) : nullptr;
        return id ? id->GetValue() : 0;
    }

    /// The plug-in ids of every layer of every fader, in order.
    std::vector<std::vector<std::uint32_t>> Plugins()
    {
        std::vector<std::vector<std::uint32_t>> all;
        IQVObjectVec* faders = Device->GetAudio()->GetFaders();
        for (std::uint32_t f = 0; f < faders->AsVector()->Size(); ++f) {
            auto* fader = dynamic_cast<IFader*>(faders->AsVector()->GetByIndex(f));
            IQVObjectVec* layers = fader ? fader->GetLayers() : nullptr;
            for (std::uint32_t l = 0; layers && l < layers->AsVector()->Size(); ++l) {
                auto* layer = dynamic_cast<TLayer*>(layers->AsVector()->GetByIndex(l));
                std::vector<std::uint32_t> ids;
                for (const auto& id : layer->GetDSPPluginIDs())
                    ids.push_back(id.GetValue());
                all.push_back(ids);
            }
        }
        return all;
    }

    TLayer* FirstLayer()
    {
        IQVObjectVec* faders = Device->GetAudio()->GetFaders();
        auto* fader = faders->AsVector()->Size() > 0
                          ? dynamic_cast<IFader*>(faders->AsVector()->GetByIndex(0))
                          : nullptr;
        IQVObjectVec* layers = fader ? fader->GetLayers() : nullptr;
        return layers && layers->AsVector()->Size() > 0
                   ? dynamic_cast<TLayer*>(layers->AsVector()->GetByIndex(0))
                   : nullptr;
    }

    /// View 32, whose control lies at the rectangle.
    void AddView32(const TTFTRect& rect)
    {
        ITFTScheme* scheme = Device->GetTFTScheme();
        ITFTView* view = scheme->AddView();
        ASSERT_NE(view, nullptr);
        (void)view->AsQVO()->AsBO()->SetID(32, 0);
        ASSERT_NE(view->AddControl(1, rect, -1), nullptr);
    }

    ITFTControl* ControlOf32()
    {
        auto* view = dynamic_cast<ITFTView*>(Device->GetTFTView(32));
        return view ? dynamic_cast<ITFTControl*>(view->GetControls().GetByIndex(0)) : nullptr;
    }

    /// Unit 7 with its general-purpose outputs, the first labelled.
    void AddGPOUnit(const char16_t* label)
    {
        TIOUnit* unit = Add(7, 2482);
        ASSERT_NE(unit, nullptr);
        ASSERT_EQ(unit->GetGPOs()->AsVector()->Size(), 2u);
        ASSERT_TRUE(
            dynamic_cast<TQVObject*>(unit->GetGPOs()->AsVector()->GetByIndex(0))->SetLabel(label));
    }

    Platform::UString GPOLabel()
    {
        return dynamic_cast<TQVObject*>(Unit(7)->GetGPOs()->AsVector()->GetByIndex(0))->GetLabel();
    }

    void UseVazeravireBase()
    {
        NewDevice();
        BuildCore();
        (void)Device->SetPropValue(u"InputMeterTimeRelease", std::uint8_t{20});
        AddFunction(4, BasePot, u"Base four");
        AddFunction(6, BasePot, u"Base six");
        AddFunction(7, BasePot, u"Base seven");
        if (TLayer* layer = FirstLayer()) {
            (void)layer->AddDSPPlugin(3);
            (void)layer->AddDSPPlugin(5);
        }
        AddView32(BaseRect);
        AddGPOUnit(u"Base lamp");
        Configs.Configs[7] = SaveActive();
    }

    /// Function 4 with another pot, function 7 with another label; no plug-ins, view 32 at
    /// its own place, unit 7 with one output.
    void BuildOwn()
    {
        ASSERT_NE(NewDevice(), nullptr);
        BuildCore();
        AddFunction(4, 0x01000009, u"Own four");
        AddFunction(7, 0x01000009, u"Own seven");
        AddView32(OwnRect);
        AddGPOUnit(u"Own lamp");
        Device->SetWizardsConfigVersion(16);
    }
};

TEST_F(WizardsConfigHelperVazeravireTest, Version16TakesBothStepsFromTheBase)
{
    UseVazeravireBase();
    BuildOwn();
    const std::size_t layers = Plugins().size();
    ASSERT_GT(layers, 0u);
    Log.Clear();
    EXPECT_TRUE(Helper().CheckWizardMode(16, VazeravireMode));
    EXPECT_EQ(Version(), 19u);
    EXPECT_EQ(Device->GetPropValue<std::uint8_t>(u"InputMeterTimeRelease", false), 20);
    // Function 4 takes the base's pots, keeping its sources; 7 stays as it is.
    IAudio* audio = Device->GetAudio();
    EXPECT_EQ(PotOf(audio->GetOutputFct(4), 0), BasePot);
    EXPECT_EQ(PotOf(audio->GetOutputFct(4), 1), BasePot);
    EXPECT_EQ(SourceOf(audio->GetOutputFct(4), 1), 0x01000100u);
    EXPECT_EQ(PotOf(audio->GetOutputFct(7), 1), 0x01000009u);
    EXPECT_EQ(dynamic_cast<TQVObject*>(audio->GetOutputFct(7))->GetLabel(), u"Own seven");
    // Function 6 is new: the base's label and conditions, without sources.
    IOutputFct* added = audio->GetOutputFct(6);
    ASSERT_NE(added, nullptr);
    EXPECT_EQ(dynamic_cast<TQVObject*>(added)->GetLabel(), u"Base six");
    EXPECT_EQ(added->GetConditions()->Size(), 2u);
    EXPECT_EQ(PotOf(added, 1), BasePot);
    EXPECT_EQ(SourceOf(added, 0), 0u);
    EXPECT_EQ(SourceOf(added, 1), 0u);
    // Every layer carries the base's first layer's plug-ins.
    EXPECT_EQ(Plugins(),
              std::vector<std::vector<std::uint32_t>>(layers, std::vector<std::uint32_t>{3, 5}));
    // View 32 and the outputs of unit 7 are the base's.
    ASSERT_NE(ControlOf32(), nullptr);
    EXPECT_EQ(ControlOf32()->GetRect(2), BaseRect);
    EXPECT_EQ(GPOLabel(), u"Base lamp");
    EXPECT_TRUE(Logged("Wizard: Update ZJ preConfig!"));
    EXPECT_TRUE(Logged("Wizard: Updating of Wizardproject done...!"));
    EXPECT_EQ(Manager.GetTempProject(), nullptr);
}

TEST_F(WizardsConfigHelperVazeravireTest, WithoutABaseStep17FailsAndVersion19NeedsNoStep)
{
    BuildOwn();
    Log.Clear();
    EXPECT_FALSE(Helper().CheckWizardMode(16, VazeravireMode));
    EXPECT_EQ(Version(), 16u);
    EXPECT_NE(Device->GetPropValue<std::uint8_t>(u"InputMeterTimeRelease", false), 20);
    EXPECT_EQ(Device->GetAudio()->GetOutputFct(6), nullptr);
    EXPECT_TRUE(Logged("Wizard: Updating of Wizardproject failure!!!!!!"));

    // No limit: any version from 19 on needs no step.
    for (const std::uint32_t version : {19u, 40000u}) {
        Device->SetWizardsConfigVersion(version);
        EXPECT_TRUE(Helper().CheckWizardMode(version, VazeravireMode));
        EXPECT_EQ(Version(), version);
    }
}

// ---- The mount kit and leaving ----------------------------------------------------------

class WizardsConfigHelperMountKitTest : public WizardsConfigHelperPreConfigTest
{
protected:
    static constexpr std::uint32_t LooseID = 14;
    static constexpr std::uint32_t ConsoleMountID = 15;

    /// Mode 1: the core's TFT stands on the desk at its port 3; the desk carries the console
    /// and at port 100 a mount unit; the console's port 100 carries a second one.
    void Build(std::uint32_t deskType)
    {
        ASSERT_NE(NewDevice(), nullptr);
        Add(CoreID, 2458);
        (void)Add(TFTID, 2490)
            ->AsQVO()
            ->AsPropertyManager()
            ->SetPropValue(u"PFader", std::uint8_t{255});
        Add(ConsoleID, 5208);
        Add(DeskID, deskType);
        Add(LooseID, 4352);
        Add(ConsoleMountID, 4352);
        Link(CoreID, 2, TFTID, 1);
        Link(ConsoleID, 255, DeskID, 1);
        Link(TFTID, 2, DeskID, 3);
        Link(DeskID, 100, LooseID, 1);
        Link(ConsoleID, 100, ConsoleMountID, 1);
    }

    bool Connected(std::uint32_t unit, std::uint32_t port)
    {
        return Unit(unit) && Unit(unit)->GetPortConnect(port) != nullptr;
    }
};

TEST_F(WizardsConfigHelperMountKitTest, AMountKitDeskGivesUpTheTFTAndItsMountUnit)
{
    Build(74000);
    Log.Clear();
    EXPECT_TRUE(Helper().RemoveTFTMountKit(14006, 1));
    EXPECT_TRUE(Logged("Wizard: Delete TFTMountKit and reconnect to Desk."));
    EXPECT_FALSE(Connected(TFTID, 2));
    EXPECT_FALSE(Connected(DeskID, 3));
    EXPECT_FALSE(Connected(DeskID, 100));
    EXPECT_FALSE(Connected(ConsoleID, 100));
    // The mount unit left loose is deleted; the console's became loose after that.
    EXPECT_EQ(Unit(LooseID), nullptr);
    EXPECT_NE(Unit(ConsoleMountID), nullptr);
    // The rest stays, and the unit search's state is gone.
    EXPECT_TRUE(Connected(ConsoleID, 255));
    EXPECT_TRUE(Connected(CoreID, 2));
    EXPECT_TRUE(Logged("Wizard: DeInitWizardGlobalConfig."));
    EXPECT_EQ(Device->MakeWizardData()->GetDeskUnit(), nullptr);
}

TEST_F(WizardsConfigHelperMountKitTest, NewerVersionsAndOtherModesAreLeftAlone)
{
    struct TCase
    {
        std::uint32_t Version;
        std::uint8_t Mode;
    };
    for (const TCase& c : {TCase{14007, 1}, TCase{20000, 2}, TCase{14006, 4}, TCase{0, 6}}) {
        SCOPED_TRACE(c.Version);
        Build(74000);
        Log.Clear();
        EXPECT_TRUE(Helper().RemoveTFTMountKit(c.Version, c.Mode));
        EXPECT_FALSE(Logged("TFTMountKit"));
        EXPECT_TRUE(Connected(TFTID, 2));
        EXPECT_TRUE(Connected(DeskID, 100));
        EXPECT_TRUE(Connected(ConsoleID, 100));
        EXPECT_NE(Unit(LooseID), nullptr);
    }
}

TEST_F(WizardsConfigHelperMountKitTest, AnyOtherDeskOnlyFreesTheConsolesPort100)
{
    Build(2497);
    EXPECT_TRUE(Helper().RemoveTFTMountKit(14006, 2));
    EXPECT_TRUE(Connected(TFTID, 2));
    EXPECT_TRUE(Connected(DeskID, 100));
    EXPECT_FALSE(Connected(ConsoleID, 100));
    // Both mount units are connected while the loose one is looked for.
    EXPECT_NE(Unit(LooseID), nullptr);
    EXPECT_NE(Unit(ConsoleMountID), nullptr);
}

TEST_F(WizardsConfigHelperMountKitTest, LeavingWizardModeDeletesTheDeskOfThePVModes)
{
    struct TCase
    {
        std::uint8_t Mode;
        bool Deleted;
    };
    for (const TCase& c : {TCase{4, true}, TCase{6, false}}) {
        SCOPED_TRACE(int(c.Mode));
        ASSERT_NE(NewDevice(), nullptr);
        BuildPV();
        TWizardsConfigHelper& helper = Helper();
        ASSERT_TRUE(helper.InitWizardGlobalConfig(14021));
        ASSERT_EQ(helper.GetDeskUnit(), Unit(DeskID));
        (void)Device->MakeWizardData()->SetPropValue(u"WizMode", c.Mode);
        Log.Clear();
        helper.LeaveWizardMode();
        EXPECT_TRUE(Logged("Wizard: Leave WizardMode!"));
        EXPECT_EQ(Logged("Wizard: Delete Desk Unit!"), c.Deleted);
        EXPECT_EQ(Unit(DeskID) == nullptr, c.Deleted);
        EXPECT_EQ(helper.GetDeskUnit() == nullptr, c.Deleted);
        EXPECT_NE(Unit(ConsoleID), nullptr);
    }
}

TEST_F(WizardsConfigHelperMountKitTest, LeavingWithoutALiveDeviceChangesNothing)
{
    for (const bool hadDevice : {false, true}) {
        SCOPED_TRACE(hadDevice);
        ASSERT_NE(NewDevice(), nullptr);
        TWizardData data(nullptr);
        data.Reset();
        TWizardsConfigHelper helper(data, nullptr, hadDevice ? Device : nullptr);
        (void)data.SetPropValue(u"WizMode", std::uint8_t{4});
        // A new project frees the old one with its device; the helper must not reach into it.
        (void)Manager.NewProject(0);
        Device = nullptr;
        Log.Clear();
        helper.LeaveWizardMode();
        EXPECT_TRUE(Logged("Wizard: Leave WizardMode!"));
        EXPECT_FALSE(Logged("Wizard: Delete Desk Unit!"));
    }
}

}  // namespace

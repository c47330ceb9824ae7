// qxmcli-baseconfig MODEL FILE: writes the program's own base configuration of a wizard model
// (PV, ZJ or Vazeravire) as a project file whose device 64 is the configured device a new
// wizard device starts from. It lays the device out as the compiled-in database's wizard
// defines place its units, lets the wizard's unit search and validation check it (exit code
// 1 unless valid) and saves it with a fixed clock, so that every build writes the same bytes.

#include "CliSession.h"

#include <Platform/Base/TimeSource.h>
#include <Platform/Io/FileSystem.h>
#include <Platform/Text/Format.h>
#include <Platform/Text/UString.h>
#include <QXMData/Containers/BOBaseVector.h>
#include <QXMQVData/Audio/Audio.h>
#include <QXMQVData/Audio/FaderCh.h>
#include <QXMQVData/Devices/BaseDevice.h>
#include <QXMQVData/Ids/AudioID.h>
#include <QXMQVData/Ids/AudioIDProvider.h>
#include <QXMQVData/Ids/PotID.h>
#include <QXMQVData/Io/IOUnit.h>
#include <QXMQVData/Keys/Key.h>
#include <QXMQVData/Keys/KeyCarrier.h>
#include <QXMQVData/Logic/OFCondition.h>
#include <QXMQVData/Logic/OutputFct.h>
#include <QXMQVData/Manager/ProjectBackups.h>
#include <QXMQVData/Manager/QVProjectManager.h>
#include <QXMQVData/Mixers/Fader.h>
#include <QXMQVData/Mixers/Layer.h>
#include <QXMQVData/Mixers/VirtualMixer.h>
#include <QXMQVData/Objects/QVObject.h>
#include <QXMQVData/Objects/QVObjectVec.h>
#include <QXMQVData/Project/QVProjectIntf.h>
#include <QXMQVData/Tft/TFTControl.h>
#include <QXMQVData/Tft/TFTScheme.h>
#include <QXMQVData/Tft/TFTView.h>
#include <QXMQVData/Wizard/WizardData.h>
#include <QXMQVData/Wizard/WizardsConfigHelper.h>

#include <cstdio>
#include <string_view>
#include <vector>

namespace {

using Qvd_ns::TIOUnit;

/// 2024-01-01 00:00:00 UTC: the save time of every base configuration.
constexpr std::int64_t SaveTimeUs = 1'704'067'200'000'000;
constexpr char16_t BaseProjectID[] = u"BASE";

/// A unit of the layout: its id, part type, and the unit, port and own port it is cabled to
/// (none for 0).
struct TUnit
{
    std::uint32_t ID;
    std::uint32_t PartType;
    std::uint32_t To = 0;
    std::uint32_t ToPort = 0;
    std::uint32_t OwnPort = 1;
    /// A unit of kind 2 in master mode, as the wizard takes a TFT.
    bool Master = false;
};

struct TModel
{
    std::string_view Name;
    std::uint8_t Mode;
    std::uint32_t Version;
    std::vector<TUnit> Units;
};

// The ids are those of the wizard defines: core 3, TFT 4, central 5, fader modules 6 and 7,
// box 8, power 10, console 11, desk 12; the PV DSP unit is 14. The PV box is the analog one:
// its microphones are the talkback sources.
const TModel Models[] = {
    {"PV",
     4,
     14021,
     {{3, 2486},
      {4, 2490, 3, 2, 1, true},
      {5, 5328, 3, 3},
      {6, 2481, 3, 11},
      {7, 2481, 3, 12},
      {8, 2498, 3, 21},
      {10, 2496, 3, 40},
      {14, 2501, 3, 31},
      {12, 2497},
      {11, 5208, 12, 1, 255}}},
    // The ZJ central carries the fader modules and the central module; the console stands on
    // the TFT.
    {"ZJ",
     6,
     11,
     {{3, 2486},
      {5, 63124, 3, 25},
      {4, 2491, 3, 2, 1, true},
      {6, 2481, 5, 2},
      {7, 2481, 5, 3},
      {8, 5328, 5, 6, 1, true},
      {10, 2496, 3, 40},
      {11, 5204, 4, 255, 255}}},
    // The console at the core carries the fader modules; unit 7 has general-purpose outputs.
    {"Vazeravire",
     7,
     19,
     {{3, 2480},
      {8, 5328, 3, 3},
      {4, 5220, 3, 11},
      {5, 2481, 4, 100},
      {6, 2481, 4, 101},
      {7, 2482},
      {10, 2496, 3, 40}}},
};

/// The PV on-air switch's output functions (left, right) and the address of its cue-split pot.
constexpr std::uint32_t PVOnAirOutputFunctions[] = {1, 2};
constexpr std::uint32_t PVCueSplitPot = 0x42;
/// The fader module whose keys 1 and 2 switch the programme bus; the answer for a constant
/// the database lacks.
constexpr std::uint32_t PVFirstFaderModule = 6;
constexpr std::uint16_t NoFunction = 0xFFFF;
/// The unit whose microphones talk back, and the talkback's attenuation.
constexpr std::uint32_t PVTalkbackBox = 8;
constexpr std::uint8_t PVTalkAttenuation = 6;
/// The Vazeravire output functions the update steps read.
constexpr std::uint32_t VazeravireOutputFunctions[] = {4, 5, 8, 9};
/// The function of view 32's key ("UserDefined").
constexpr std::uint16_t VazeravireView32Function = 0x0401;
/// The plug-ins of the first fader's first layer, which every fader takes over.
constexpr std::uint32_t VazeravirePlugins[] = {3, 5};

bool Fail(const char* text)
{
    std::fprintf(stderr, "qxmcli-baseconfig: %s\n", text);
    return false;
}

bool AddUnits(Qvd_ns::IBaseDevice& device, const TModel& model)
{
    for (const TUnit& wanted : model.Units) {
        Qvd_ns::IIOUnit* made = device.InsertIOUnit(wanted.PartType, wanted.ID, 0, 0);
        TIOUnit* unit = made ? made->AsIOUnitObject() : nullptr;
        if (!unit || unit->GetID() != wanted.ID)
            return Fail("a unit could not be inserted");
        // A unit of no mixer would not be kept.
        (void)unit->SetMixerID(0);
        if (wanted.Master && unit->SetPropValue(u"PFader", std::uint8_t{255}) < 0)
            return Fail("a unit refused the master mode");
        if (wanted.To == 0)
            continue;
        Qvd_ns::IIOUnit* far = device.GetIOUnit(wanted.To);
        TIOUnit* farUnit = far ? far->AsIOUnitObject() : nullptr;
        if (!farUnit || !farUnit->ConnectPart(wanted.ToPort, *unit, wanted.OwnPort, 0))
            return Fail("a unit could not be connected");
    }
    return true;
}

/// The main view with two controls and the TX view with the on-air and off-air elements side
/// by side; for Vazeravire view 32 with a button.
bool AddViews(Qvd_ns::IBaseDevice& device, const TModel& model)
{
    Qvd_ns::ITFTScheme* scheme = device.GetTFTScheme();
    if (!scheme)
        return Fail("the device has no TFT scheme");
    const auto addView = [scheme]() -> Qvd_ns::ITFTView* {
        Qvd_ns::ITFTView* view = scheme->AddView();
        if (!view || view->AsQVO()->AsPropertyManager()->SetPropValue(u"viewtype", 1u) < 0)
            return nullptr;
        return view;
    };
    // The main view (1) shows the state and the meter (PPM, type 4); the TX view (2) the
    // on-air and off-air elements, its controls 1 and 2.
    struct TControl
    {
        std::uint32_t Type;
        const char16_t* Label;
    };
    const TControl viewControls[2][2] = {{{1, u""}, {4, u""}}, {{1, u"ON AIR"}, {1, u"OFF AIR"}}};
    for (const auto& controls : viewControls) {
        Qvd_ns::ITFTView* view = addView();
        if (!view)
            return Fail("a TFT view could not be added");
        std::int32_t left = 0;
        for (const TControl& wanted : controls) {
            Qvd_ns::ITFTControl* control =
                view->AddControl(wanted.Type, Qvd_ns::TTFTRect{left, 0, left + 10, 10}, -1);
            auto* object = control ? dynamic_cast<Qvd_ns::TQVObject*>(control->AsQVO()) : nullptr;
            if (!object || (*wanted.Label && !object->SetLabel(wanted.Label)))
                return Fail("a TFT control could not be added");
            left += 20;
        }
    }
    if (model.Mode != Qvd_ns::VazeravireMode)
        return true;
    Qvd_ns::ITFTView* view = addView();
    Qvd_ns::ITFTControl* button = view && view->AsQVO()->AsBO()->SetID(32, 0)
                                      ? view->AddControl(2, Qvd_ns::TTFTRect{0, 10, 20, 20}, -1)
                                      : nullptr;
    if (!button)
        return Fail("view 32 could not be made");
    auto* key = dynamic_cast<Qvd_ns::TKey*>(button->GetKey());
    if (!key || !key->SetFunctionID(VazeravireView32Function))
        return Fail("the key of view 32 refused its function");
    return true;
}

/// One fader of mixer 0 with a channel on its first layer, which carries the plug-ins.
bool AddVazeravireFader(Qvd_ns::TBaseDevice& device)
{
    Qvd_ns::IVirtualMixer* mixer = device.GetVirtualMixer(0);
    Qvd_ns::IAudio* audio = device.GetAudio();
    if (!mixer || !audio || !mixer->InsertFaders(1))
        return Fail("the fader could not be added");
    Bo_ns::TBOBaseVector* faders = audio->GetFaders()->AsVector();
    auto* fader =
        faders->Size() > 0 ? dynamic_cast<Qvd_ns::IFader*>(faders->GetByIndex(0)) : nullptr;
    // The channel belongs to the layer's mixer; one of another mixer is cleared from the layer
    // when the project is read again, and the plug-ins with it.
    auto* channel = dynamic_cast<Qvd_ns::TFaderCh*>(audio->AddFaderCh(-1));
    if (channel && channel->GetMixerNumber() != 0)
        (void)channel->SetMixerID(0);
    if (!fader || !channel || channel->GetMixerNumber() != 0
        || !fader->SetLayerFaderCh(0, channel, nullptr))
        return Fail("the fader has no channel");
    Bo_ns::TBOBaseVector* layers = fader->GetLayers()->AsVector();
    auto* layer =
        layers->Size() > 0 ? dynamic_cast<Qvd_ns::ILayer*>(layers->GetByIndex(0)) : nullptr;
    if (!layer)
        return Fail("the fader has no layer");
    for (const std::uint32_t plugin : VazeravirePlugins)
        if (!layer->AddDSPPlugin(plugin))
            return Fail("a plug-in could not be added");
    return true;
}

/// A new output function of the id and label; none (with the reason told) when it cannot be
/// made.
Qvd_ns::TOutputFct*
AddOutputFunction(Qvd_ns::TBaseDevice& device, std::uint32_t id, Platform::UStringView label)
{
    Qvd_ns::IAudio* audio = device.GetAudio();
    Qvd_ns::IQVObjectVec* functions = audio ? audio->GetOutputFcts() : nullptr;
    auto* function =
        functions ? dynamic_cast<Qvd_ns::TOutputFct*>(functions->AsVector()->Insert(Bo_ns::END))
                  : nullptr;
    if (!function || !function->SetID(id, 0)) {
        (void)Fail("an output function could not be added");
        return nullptr;
    }
    (void)function->SetLabel(label);
    return function;
}

/// The pot of the next pot the device provides that the target accepts, from the provider at
/// next on.
bool PickPot(Qvd_ns::TPotID& target, Qvd_ns::TBaseDevice& device, std::size_t& next)
{
    std::vector<std::uint16_t> addresses;
    for (Qvd_ns::IPotProviderID* provider : device.AsAllocProvider()->GetRegisteredPotProviders())
        addresses.push_back(provider->GetEncoderAddr());
    const std::uint32_t deviceByte = device.GetID() << Qvd_ns::TPotID::DeviceShift;
    for (; next < addresses.size(); ++next) {
        (void)target.SetValue(deviceByte | addresses[next]);
        if (target.Validate() == 1) {
            ++next;
            return true;
        }
    }
    target.Clear();
    return false;
}

bool AddVazeravireData(Qvd_ns::TBaseDevice& device)
{
    std::size_t nextPot = 0;
    (void)device.SetPropValue(u"InputMeterTimeRelease", std::uint8_t{20});
    for (const std::uint32_t id : VazeravireOutputFunctions) {
        Qvd_ns::TOutputFct* function =
            AddOutputFunction(device, id, Platform::Format(u"Output %u", id));
        if (!function)
            return false;
        Bo_ns::IBOBaseVector* conditions = function->GetConditions();
        if (conditions->Size() == 0 && !conditions->Insert(Bo_ns::END))
            return Fail("an output function has no condition");
        // Each function's conditions take a pot of their own, so that each function shows
        // where its pots came from.
        std::uint32_t pot = 0;
        for (std::uint32_t index = 0; index < conditions->Size(); ++index) {
            auto* condition = dynamic_cast<Qvd_ns::TOFCondition*>(conditions->GetByIndex(index));
            Qvd_ns::TPotID* target =
                condition ? condition->GetPropValue<Qvd_ns::TPotID>(Qvd_ns::TOFCondition::Pot1Name)
                          : nullptr;
            if (!target || (pot == 0 && !PickPot(*target, device, nextPot))
                || (pot != 0 && !target->SetValue(pot)))
                return Fail("a condition found no pot of its own");
            pot = target->GetValue();
        }
    }
    return AddVazeravireFader(device);
}

/// Mixer 0 talks back from the box's two microphones, attenuated.
bool AddPVTalkback(Qvd_ns::TBaseDevice& device)
{
    Qvd_ns::IVirtualMixer* mixer = device.GetVirtualMixer(0);
    Qvd_ns::IIOUnit* box = device.GetIOUnit(PVTalkbackBox);
    Qvd_ns::TIOUnit* unit = box ? box->AsIOUnitObject() : nullptr;
    Bo_ns::IQXMPropertyManager* properties = mixer ? mixer->AsQVO()->AsPropertyManager() : nullptr;
    const std::vector<Qvd_ns::IAudioIDProvider*> signals =
        unit ? unit->GetSignalProviders() : std::vector<Qvd_ns::IAudioIDProvider*>{};
    if (!properties || signals.empty())
        return Fail("mixer 0 has no talkback sources");
    std::uint32_t index = 0;
    for (const char16_t* name : {u"TalkSource1", u"TalkSource2"}) {
        Qvd_ns::TAudioID* source = signals.front()->GetAudioID(index++);
        auto* target = properties->GetPropValue<Qvd_ns::TAudioID>(name);
        if (!source || !target)
            return Fail("a talkback source could not be set");
        (void)target->SetValue(source->GetValue());
        if (target->Validate() != 1)
            return Fail("a talkback source is not valid");
    }
    if (properties->SetPropValue(u"TalkAttenuation", PVTalkAttenuation) < 0)
        return Fail("mixer 0 refused its talkback attenuation");
    return true;
}

/// The on-air switch's output functions 1 and 2 and the cue-split pot, where the wizard's
/// key terms find them ("OF1", "OF2", "POT66").
bool AddPVAudio(Qvd_ns::TBaseDevice& device)
{
    for (const std::uint32_t id : PVOnAirOutputFunctions) {
        if (!AddOutputFunction(device, id,
                               id == PVOnAirOutputFunctions[0] ? u"On air left" : u"On air right"))
            return false;
    }
    Qvd_ns::IAudio* audio = device.GetAudio();
    auto* pot = dynamic_cast<Bo_ns::IBlockObject*>(audio->AddPot());
    if (!pot || !pot->SetID(PVCueSplitPot, 0))
        return Fail("the cue-split pot could not be added");
    return AddPVTalkback(device);
}

/// Keys 1 and 2 of the first fader module switch the programme bus.
bool SetProgramBusKeys(Qvd_ns::TBaseDevice& device)
{
    const auto function = static_cast<std::uint16_t>(
        device.GetConst(u"KeyFunction.OOProgramBus", &device, NoFunction));
    Qvd_ns::IIOUnit* module = device.GetIOUnit(PVFirstFaderModule);
    Qvd_ns::IKeyCarrier* keys = module ? module->AsKeyCarrier() : nullptr;
    if (function == NoFunction || !keys)
        return Fail("the programme-bus keys have no function");
    for (const std::uint32_t number : {1u, 2u}) {
        // A new module has no keys of its own yet; a key it has is given back.
        auto* key = dynamic_cast<Qvd_ns::TKey*>(keys->InsertKey(number, true));
        if (!key || !key->SetFunctionID(function))
            return Fail("a programme-bus key refused its function");
    }
    return true;
}

bool MakeModel(Qvd_ns::TQVProjectManager& manager, const TModel& model)
{
    auto* device = dynamic_cast<Qvd_ns::TBaseDevice*>(manager.AddDevice(7));
    if (!device)
        return Fail("no device");
    if (device->SetPropValue(u"ProjectID", Platform::UString(BaseProjectID)) < 0)
        return Fail("the device refused its project id");
    (void)device->SetPropValue(u"WizMode", model.Mode);
    device->SetWizardsConfigVersion(model.Version);
    if (!AddUnits(*device, model) || !AddViews(*device, model)
        || (model.Mode == Qvd_ns::VazeravireMode && !AddVazeravireData(*device))
        || (model.Mode == 4 && !AddPVAudio(*device)))
        return false;
    Qvd_ns::TWizardData* data = device->MakeWizardData();
    Qvd_ns::TWizardsConfigHelper* helper = device->GetWizardsConfigHelper();
    if (!data || !helper || !helper->InitWizardGlobalConfig(model.Version))
        return Fail("the unit search failed");
    // The boxes stand in 19-inch frames as the PV validation wants them.
    if (model.Mode != Qvd_ns::VazeravireMode && !helper->Reconnect19InchFrames())
        return Fail("the 19-inch frames could not be made");
    if (!helper->InitWizardGlobalConfig(model.Version)
        || !helper->ValidateWizardConfig(*data, model.Version))
        return Fail("the configuration is not valid");
    if (data->GetWizMode() != model.Mode)
        return Fail("the unit search gives another wizard mode");
    return model.Mode != 4 || SetProgramBusKeys(*device);
}

}  // namespace

int main(int argc, char** argv)
{
    const std::string_view name = argc == 3 ? argv[1] : "";
    const TModel* model = nullptr;
    for (const TModel& candidate : Models)
        if (candidate.Name == name)
            model = &candidate;
    if (!model) {
        std::fputs("usage: qxmcli-baseconfig PV|ZJ|Vazeravire FILE\n", stderr);
        return 2;
    }
    Platform::TManualTimeSource clock(0, SaveTimeUs);
    const Platform::TTimeSourceScope fixedClock(clock);
    const auto err = [](std::string_view line) {
        std::fwrite(line.data(), 1, line.size(), stderr);
        std::fputc('\n', stderr);
    };
    Qxmcli_ns::TCliOptions options;
    options.BackupCount = 0;
    Qxmcli_ns::TCliSession session(argv[0], options, err);
    Qvd_ns::TQVProjectManager* manager = session.GetProjectManager();
    if (!manager || !manager->NewProject(0))
        return 1;
    // The project id is drawn at random; a new device takes its own project's.
    Qvd_ns::IQVProject* project = manager->GetActiveProject();
    if (!project) {
        (void)Fail("the new project is not active");
        return 1;
    }
    if (project->AsQVO()->AsPropertyManager()->SetPropValue(u"ProjectID",
                                                            Platform::UString(BaseProjectID))
        < 0)
        return 1;
    if (!MakeModel(*manager, *model))
        return 1;
    const Platform::UString fileName = Qvd_ns::AbsoluteFileName(Platform::Utf8ToUString(argv[2]));
    // An earlier file would be backed up beside it.
    (void)Platform::DeleteFile(fileName);
    return manager->SaveProject(fileName, false, true) ? 0 : 1;
}

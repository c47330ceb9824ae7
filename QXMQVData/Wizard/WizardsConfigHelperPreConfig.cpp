// The updates that bring a wizard device of an older configuration version up to the base
// configuration this program carries, the repair of the first PV generation's TFT mount kit,
// and leaving wizard mode.

#include <Platform/Io/MemoryStream.h>
#include <QXMData/Containers/BOBaseVector.h>
#include <QXMData/Core/BlockObject.h>
#include <QXMQVData/Audio/Audio.h>
#include <QXMQVData/Devices/BaseDevice.h>
#include <QXMQVData/Devices/BaseDeviceIntf.h>
#include <QXMQVData/Ids/AudioID.h>
#include <QXMQVData/Ids/PotID.h>
#include <QXMQVData/Io/IOUnit.h>
#include <QXMQVData/Io/IOUnitPortConnect.h>
#include <QXMQVData/Keys/Key.h>
#include <QXMQVData/Logic/OFCondition.h>
#include <QXMQVData/Logic/OutputFct.h>
#include <QXMQVData/Manager/BaseConfigSource.h>
#include <QXMQVData/Manager/ProjectFileReader.h>
#include <QXMQVData/Manager/QVProjectManager.h>
#include <QXMQVData/Mixers/Fader.h>
#include <QXMQVData/Mixers/Layer.h>
#include <QXMQVData/Objects/QVObject.h>
#include <QXMQVData/Objects/QVObjectVec.h>
#include <QXMQVData/Project/QVProjectIntf.h>
#include <QXMQVData/Tft/TFTControl.h>
#include <QXMQVData/Tft/TFTScheme.h>
#include <QXMQVData/Tft/TFTView.h>
#include <QXMQVData/Wizard/WizardData.h>
#include <QXMQVData/Wizard/WizardsConfigHelper.h>
#include <QXMQVData/Wizard/WizardsConfigSupport.h>
#include <QXMUtil/Log/InfoFormatter.h>

#include <span>

namespace Qvd_ns {

namespace {

constexpr std::uint32_t StepLogLevel = 0x2006;
constexpr std::uint32_t OutcomeLogLevel = 0x2005;

constexpr std::uint8_t ZJMode = 6;
// Desk types from the first to the last number, both included, are treated as mount kits by
// RemoveTFTMountKit.
constexpr std::uint32_t MountKitFirstType = 74000;
constexpr std::uint32_t MountKitLastType = 74999;
// The same port number is used on the desk and on the console units.
constexpr std::uint32_t MountKitPort = 100;
// One unit of this type without connections is deleted along with the kit.
constexpr std::uint32_t LooseMountPartType = 4352;
// Still included: a project of version 14006 is treated, one of 14007 is not.
constexpr std::uint32_t LastMountKitVersion = 14006;
constexpr std::uint8_t VazeravireMeterRelease = 20;
constexpr std::uint32_t VazeravireView = 32;
constexpr std::uint32_t VazeravireGPOUnit = 7;

template <class T>
T* At(IQVObjectVec* vector, std::uint32_t index)
{
    // A missing vector, an index past the end and an element of another type all give null, so the
    // loops below need just one test per element.
    Bo_ns::TBOBaseVector* items = vector ? vector->AsVector() : nullptr;
    return items && index < items->Size() ? dynamic_cast<T*>(items->GetByIndex(index)) : nullptr;
}

// Gives 0 for a missing vector, so a loop over it does not run and callers need no null test of
// their own.
std::uint32_t SizeOf(IQVObjectVec* vector)
{
    Bo_ns::TBOBaseVector* items = vector ? vector->AsVector() : nullptr;
    return items ? items->Size() : 0;
}

ITFTView* ViewOf(IBaseDevice& device, std::uint32_t id)
{
    return dynamic_cast<ITFTView*>(device.GetTFTView(id));
}

TIOUnit* UnitOf(IIOUnit* unit)
{
    return unit ? unit->AsIOUnitObject() : nullptr;
}

/// A base configuration read into a sub-project of the device's project manager, discarded
/// on every way out, exceptions included.
class TBaseConfigProject
{
public:
    // Any missing link (device, project, manager, configuration) ends the constructor early and
    // leaves FProject null, which IsOpen reports. The wizard mode selects the configuration.
    TBaseConfigProject(IBaseDevice* device, std::int32_t wizardMode)
    {
        IQVProject* project = device ? device->AsQVO()->GetProject() : nullptr;
        FManager =
            project ? dynamic_cast<TQVProjectManager*>(project->GetProjectManager()) : nullptr;
        if (!FManager)
            return;
        const std::span<const std::byte> config = FManager->GetBaseConfigSource().Find(wizardMode);
        if (config.empty())
            return;
        Platform::TMemoryStream stream;
        (void)stream.Write(config.data(), static_cast<std::int64_t>(config.size()));
        // Writing left the position at the end of the stream; without going back to the start the
        // reader would find no data.
        stream.SetPosition(0);
        // Created before the sub-project is read and alive until the constructor ends, so it spans
        // the whole read.
        const TReadVersionsKeeper readVersions(FManager->GetVersionRecord());
        FProject = FManager->OpenSubProjectFromStream(&stream, {});
    }
    ~TBaseConfigProject()
    {
        // FProject is only set after FManager was found, so the manager needs no test here.
        if (FProject)
            FManager->DiscardOpenSubProject(FProject);
    }
    // A copy would discard the same sub-project a second time.
    TBaseConfigProject(const TBaseConfigProject&) = delete;
    TBaseConfigProject& operator=(const TBaseConfigProject&) = delete;

    bool IsOpen() const { return FProject != nullptr; }
    /// The sub-project's first device; none without.
    IBaseDevice* FirstDevice() const
    {
        // The device belongs to the sub-project, so the pointer must not be used after this object
        // is gone.
        Bo_ns::IBOBaseVector* devices = FProject ? FProject->GetAllDevices() : nullptr;
        return devices && devices->Size() > 0 ? dynamic_cast<IBaseDevice*>(devices->GetByIndex(0))
                                              : nullptr;
    }

private:
    TQVProjectManager* FManager = nullptr;
    IQVProject* FProject = nullptr;
};

/// Ends the unit search's state on every way out.
class TDeInitScope
{
public:
    explicit TDeInitScope(TWizardsConfigHelper& helper)
        : FHelper(helper)
    {}
    // Runs whether the initialization succeeded or not, provided the scope object was created
    // before it.
    ~TDeInitScope() { (void)FHelper.DeInitWizardGlobalConfig(); }
    TDeInitScope(const TDeInitScope&) = delete;
    TDeInitScope& operator=(const TDeInitScope&) = delete;

private:
    TWizardsConfigHelper& FHelper;
};

/// The control's key; none without one.
TKey* KeyOf(ITFTControl* control)
{
    return control ? dynamic_cast<TKey*>(control->GetKey()) : nullptr;
}

// Copies just the value of the first pot. If either side has no such property, the target stays as
// it is.
void CopyPot(TQVObject& to, TQVObject& from)
{
    TPotID* target = to.GetPropValue<TPotID>(TOFCondition::Pot1Name);
    TPotID* source = from.GetPropValue<TPotID>(TOFCondition::Pot1Name);
    if (target && source)
        (void)target->SetValue(source->GetValue());
}

/// The base function's conditions become the new function's, without their sources.
void CopyConditions(IOutputFct& to, IOutputFct& from)
{
    Bo_ns::IBOBaseVector* targets = to.GetConditions();
    Bo_ns::IBOBaseVector* sources = from.GetConditions();
    if (!targets || !sources)
        return;
    // Conditions the target already has are overwritten by position, and missing ones are
    // appended. With one in the target and three in the base, index 0 is overwritten and two are
    // inserted. Surplus target conditions are not removed, unlike in CopyList.
    for (std::uint32_t index = 0; index < sources->Size(); ++index) {
        auto* source = dynamic_cast<TQVObject*>(sources->GetByIndex(index));
        auto* target = index < targets->Size()
                           ? dynamic_cast<TQVObject*>(targets->GetByIndex(index))
                           : dynamic_cast<TQVObject*>(targets->Insert(Bo_ns::END));
        if (!source || !target)
            continue;
        (void)target->CopyFrom(*source, nullptr);
        (void)target->SetID(source->GetID(), 0);
        // Has to come after CopyFrom, so that source ids of the base project do not remain in the
        // device's condition.
        for (const char16_t* name : {TOFCondition::Source1Name, TOFCondition::Source2Name})
            if (TAudioID* id = target->GetPropValue<TAudioID>(name))
                id->Clear();
    }
}

/// The list takes as many entries as the source, each a copy of the source's entry.
void CopyList(Bo_ns::TBOBaseVector& to, Bo_ns::TBOBaseVector& from)
{
    // Surplus entries go from the end, so the indexes of the remaining ones do not shift: going
    // from 5 to 3 entries removes index 4, then index 3. An empty source empties the list.
    while (to.Size() > from.Size())
        to.DeleteElem(to.GetByIndex(to.Size() - 1));
    for (std::uint32_t index = 0; index < from.Size(); ++index) {
        auto* source = dynamic_cast<TQVObject*>(from.GetByIndex(index));
        auto* target = index < to.Size() ? dynamic_cast<TQVObject*>(to.GetByIndex(index))
                                         : dynamic_cast<TQVObject*>(to.Insert(Bo_ns::END));
        if (source && target) {
            (void)target->CopyFrom(*source, nullptr);
            (void)target->SetID(source->GetID(), 0);
        }
    }
}

/// The TFT controls take the places of the base's controls of their view and control ids.
void TakeTFTControlPlaces(IBaseDevice& device, IBaseDevice& model)
{
    ITFTScheme* scheme = device.GetTFTScheme();
    if (!scheme)
        return;
    // Runs over the device's own views and controls and looks up their ids in the base. Something
    // only the device has keeps its place, and something only the base has is not added.
    TQVObjectVec& views = scheme->GetViews();
    for (std::uint32_t index = 0; index < SizeOf(&views); ++index) {
        auto* view = At<ITFTView>(&views, index);
        ITFTView* baseView = view ? ViewOf(model, view->AsQVO()->AsBO()->GetID()) : nullptr;
        if (!baseView)
            continue;
        TQVObjectVec& controls = view->GetControls();
        for (std::uint32_t c = 0; c < SizeOf(&controls); ++c) {
            auto* control = At<ITFTControl>(&controls, c);
            ITFTControl* baseControl =
                control ? baseView->GetControl(control->AsQVO()->AsBO()->GetID()) : nullptr;
            // Kind 2: the stored rectangle, never the place a designer shows.
            if (baseControl)
                (void)control->SetRect(baseControl->GetRect(2));
        }
    }
}

/// The base's meter release, pots of output functions 4, 5, 8 and 9, missing output functions
/// (without their sources), and its first fader's plug-ins on every layer.
void TakeVazeravireStep17(IBaseDevice& device, IBaseDevice& model)
{
    Bo_ns::IQXMPropertyManager* properties = device.AsQVO()->AsPropertyManager();
    // The property is set only if its value differs, so nothing is written when the release is
    // already right.
    if (properties->GetPropValue<std::uint8_t>(u"InputMeterTimeRelease", false)
        != VazeravireMeterRelease)
        (void)properties->SetPropValue(u"InputMeterTimeRelease", VazeravireMeterRelease);

    IAudio* audio = device.GetAudio();
    IAudio* baseAudio = model.GetAudio();
    IQVObjectVec* functions = audio ? audio->GetOutputFcts() : nullptr;
    IQVObjectVec* baseFunctions = baseAudio ? baseAudio->GetOutputFcts() : nullptr;
    for (std::uint32_t index = 0; functions && index < SizeOf(baseFunctions); ++index) {
        auto* baseFunction = At<IOutputFct>(baseFunctions, index);
        auto* baseObject = dynamic_cast<TQVObject*>(baseFunction);
        if (!baseObject)
            continue;
        const std::uint32_t id = baseObject->GetID();
        // A function the device already has is kept. Only the four ids named here take the base's
        // pot values; for any other id the existing function is left untouched.
        if (IOutputFct* function = audio->GetOutputFct(id)) {
            if (id != 4 && id != 5 && id != 8 && id != 9)
                continue;
            Bo_ns::IBOBaseVector* conditions = function->GetConditions();
            Bo_ns::IBOBaseVector* baseConditions = baseFunction->GetConditions();
            // Conditions are paired by position up to the end of the shorter list: with two in the
            // device and three in the base, indexes 0 and 1 are handled. None is added here.
            for (std::uint32_t c = 0; conditions && baseConditions && c < baseConditions->Size()
                                      && c < conditions->Size();
                 ++c) {
                auto* target = dynamic_cast<TQVObject*>(conditions->GetByIndex(c));
                auto* source = dynamic_cast<TQVObject*>(baseConditions->GetByIndex(c));
                if (target && source)
                    CopyPot(*target, *source);
            }
            continue;
        }
        // The device has no function of this id, so one is appended and given the base's id, label
        // and conditions. The id is what GetOutputFct finds it by on a later run, which keeps it
        // from being added twice.
        auto* added = dynamic_cast<TQVObject*>(functions->AsVector()->Insert(Bo_ns::END));
        auto* addedFunction = dynamic_cast<IOutputFct*>(added);
        if (!addedFunction)
            continue;
        (void)added->SetID(id, 0);
        (void)added->SetLabel(baseObject->GetLabel());
        CopyConditions(*addedFunction, *baseFunction);
    }

    // If the base lacks a fader, a layer or plug-ins, the pointer ends up null and the loop below
    // does nothing, so the device keeps its own plug-ins.
    auto* baseFader = baseAudio ? At<IFader>(baseAudio->GetFaders(), 0) : nullptr;
    auto* baseLayer = baseFader ? At<ILayer>(baseFader->GetLayers(), 0) : nullptr;
    auto* plugins =
        baseLayer ? dynamic_cast<Bo_ns::IBlockObject*>(baseLayer->GetDSPPlugins()) : nullptr;
    IQVObjectVec* faders = audio ? audio->GetFaders() : nullptr;
    for (std::uint32_t f = 0; plugins && f < SizeOf(faders); ++f) {
        auto* fader = At<IFader>(faders, f);
        IQVObjectVec* layers = fader ? fader->GetLayers() : nullptr;
        for (std::uint32_t l = 0; l < SizeOf(layers); ++l) {
            auto* layer = At<ILayer>(layers, l);
            // The same base plug-ins go to each layer of each fader, not the base's layer of the
            // same number.
            if (auto* target =
                    layer ? dynamic_cast<Bo_ns::IBlockObject*>(layer->GetDSPPlugins()) : nullptr)
                target->CopyFrom(plugins, nullptr);
        }
    }
}

/// The base's view 32 with the functions of its keys, and the outputs of its unit 7.
void TakeVazeravireStep19(IBaseDevice& device, IBaseDevice& model)
{
    ITFTView* view = ViewOf(device, VazeravireView);
    ITFTView* baseView = ViewOf(model, VazeravireView);
    // The copy needs the view on both sides. If the device or the base has no such view, only the
    // outputs further down are handled.
    if (view && baseView) {
        if (auto* copy = dynamic_cast<TQVObject*>(view->AsQVO()))
            (void)copy->CopyFrom(*baseView->AsQVO(), nullptr);
        // Fetched and walked after the view has been copied, so the loop sees the controls as the
        // copy left them.
        TQVObjectVec& controls = view->GetControls();
        for (std::uint32_t c = 0; c < SizeOf(&controls); ++c) {
            auto* control = At<ITFTControl>(&controls, c);
            TKey* key = KeyOf(control);
            // Keys are matched through the id of their control. A control without a key, or
            // without a counterpart in the base, is passed over.
            TKey* baseKey =
                key ? KeyOf(baseView->GetControl(control->AsQVO()->AsBO()->GetID())) : nullptr;
            if (baseKey)
                (void)key->SetFunctionID(baseKey->GetFunctionID());
        }
    }
    TIOUnit* unit = UnitOf(device.GetIOUnit(VazeravireGPOUnit));
    TIOUnit* baseUnit = UnitOf(model.GetIOUnit(VazeravireGPOUnit));
    IQVObjectVec* outputs = unit ? unit->GetGPOs() : nullptr;
    IQVObjectVec* baseOutputs = baseUnit ? baseUnit->GetGPOs() : nullptr;
    // Both lists must exist, but the base's may be empty, in which case CopyList removes the
    // device's outputs as well.
    if (outputs && baseOutputs)
        CopyList(*outputs->AsVector(), *baseOutputs->AsVector());
}

/// The work with the device and the first device of the mode's base configuration; false when
/// the base does not read, true (nothing done) when it has no device.
template <class TWork>
bool WithBaseDevice(IBaseDevice* device, std::int32_t mode, TWork work)
{
    // The base lives only for the duration of this call, so the work must copy what it takes and
    // keep no pointer into the model.
    const TBaseConfigProject base(device, mode);
    // A null device also ends here, because no project manager can be found through it.
    if (!base.IsOpen())
        return false;
    // A base without a device still counts as success, so RunPreConfigSteps records the step's
    // version and does not repeat the step.
    if (IBaseDevice* model = base.FirstDevice(); model && device)
        work(*device, *model);
    return true;
}

}  // namespace

// ---- The model updates ------------------------------------------------------------------

bool TWizardsConfigHelper::CheckWizardMode(std::uint32_t version, std::uint8_t mode)
{
    // A handler that is set replaces the whole check, including the detection of the mode.
    if (OnCheckWizardMode)
        return OnCheckWizardMode(version, mode);
    // The caller's mode must agree with the one detected from the device, otherwise no update is
    // started.
    if (DetectWizardMode() != mode)
        return false;
    switch (mode) {
    // Both modes share one update path, and the step behind it reads the base configuration of
    // mode 4 for either.
    case 4:
    case 5:
        return UpdatePVPreConfig(version);
    case ZJMode:
        return UpdateZJPreConfig(version);
    case VazeravireMode:
        return UpdateVazeravirePreConfig(version);
    default:
        return false;
    }
}

// Runs the steps whose Below is higher than the project's version. The entries must ascend by
// Below, because each success stores that number in the device and the last one stored stays. A
// limit of 0 means there is no upper bound. A project that needs no step gives true.
bool TWizardsConfigHelper::RunPreConfigSteps(std::uint32_t version,
                                             std::uint32_t limit,
                                             std::span<const TPreConfigStepEntry> steps)
{
    // A project of a newer program is left to that program.
    if (limit != 0 && version > limit)
        return false;
    bool ok = true;
    for (const TPreConfigStepEntry& step : steps) {
        if (!ok)
            break;
        // Compared with the version passed in, not the one stored in between. With steps at 17 and
        // 19, version 12 runs both, 17 runs only the second and 19 runs none.
        if (version >= step.Below)
            continue;
        ok = (this->*step.Work)();
        // Stored after each single step, so a failure later on keeps what was reached: if the step
        // for 19 fails after the one for 17, the device stands at 17 and the next run starts with
        // the step for 19.
        if (ok && FDevice)
            FDevice->SetWizardsConfigVersion(step.Below);
    }
    Qxminfo_ns::LogMessage(OutcomeLogLevel, u"Wizard: Updating of Wizardproject %s!",
                           ok ? u"done..." : u"failure!!!!!");
    return ok;
}

bool TWizardsConfigHelper::UpdatePVPreConfig(std::uint32_t version)
{
    // Below and the limit are the same number: 14020 runs the step, 14021 succeeds without work
    // and 14022 is turned away with false.
    static constexpr TPreConfigStepEntry steps[] = {
        {14021, &TWizardsConfigHelper::UpdateTFTControlsFromBaseConfig}};
    Qxminfo_ns::LogMessage(StepLogLevel, u"Wizard: Update PV preConfig!");
    return RunPreConfigSteps(version, 14021, steps);
}

bool TWizardsConfigHelper::UpdateZJPreConfig(std::uint32_t version)
{
    // Version 10 runs the step, 11 has nothing to do, and 12 lies above the limit and gives false.
    static constexpr TPreConfigStepEntry steps[] = {
        {11, &TWizardsConfigHelper::UpdateTFTControlsFromBaseConfig}};
    Qxminfo_ns::LogMessage(StepLogLevel, u"Wizard: Update ZJ preConfig!");
    return RunPreConfigSteps(version, 11, steps);
}

bool TWizardsConfigHelper::UpdateVazeravirePreConfig(std::uint32_t version)
{
    // Listed in ascending order, as RunPreConfigSteps needs. The limit passed below is 0, so a
    // version above 19 also gives true without any work.
    static constexpr TPreConfigStepEntry steps[] = {
        {17, &TWizardsConfigHelper::UpdateVazeravireStep17},
        {19, &TWizardsConfigHelper::UpdateVazeravireStep19}};
    Qxminfo_ns::LogMessage(StepLogLevel, u"Wizard: Update ZJ preConfig!");
    return RunPreConfigSteps(version, 0, steps);
}

// ---- The steps --------------------------------------------------------------------------

bool TWizardsConfigHelper::UpdateTFTControlsFromBaseConfig()
{
    // Steps take no arguments, so the mode is detected again here. Modes 4 and 5 both end up with
    // the base of mode 4.
    const std::uint8_t mode = DetectWizardMode();
    return WithBaseDevice(FDevice, mode == ZJMode ? ZJMode : 4, TakeTFTControlPlaces);
}

bool TWizardsConfigHelper::UpdateVazeravireStep17()
{
    return WithBaseDevice(FDevice, VazeravireMode, TakeVazeravireStep17);
}

bool TWizardsConfigHelper::UpdateVazeravireStep19()
{
    return WithBaseDevice(FDevice, VazeravireMode, TakeVazeravireStep19);
}

// ---- The mount kit ----------------------------------------------------------------------

bool TWizardsConfigHelper::RemoveTFTMountKit(std::uint32_t version, std::uint8_t mode)
{
    // A handler that is set takes the place of the whole removal, and its result is passed on.
    if (OnRemoveTFTMountKit)
        return OnRemoveTFTMountKit(version, mode);
    // True here means there is nothing to remove: the kit is only looked for in modes 1 and 2 and
    // up to the last version that is treated.
    if ((mode != 1 && mode != 2) || version > LastMountKitVersion)
        return true;
    Qxminfo_ns::LogMessage(StepLogLevel, u"Wizard: Delete TFTMountKit and reconnect to Desk.");
    // Created before the initialization, so the search state is also ended when that returns false
    // or a later step leaves the method.
    const TDeInitScope deInit(*this);
    if (!InitWizardGlobalConfig(version))
        return true;
    bool ok = true;
    TIOUnit* desk = UnitOf(FData.GetDeskUnit());
    // A missing desk gives type 0, which lies outside the kit range.
    const std::uint32_t deskType = desk ? desk->GetTypeID() : 0;
    if (desk && deskType >= MountKitFirstType && deskType <= MountKitLastType) {
        // Both connections go, whichever of them fails.
        bool tftOk = true;
        // The port is looked up from the TFT's side, as it is not fixed there, while the desk uses
        // the fixed mount port. A missing TFT does not count as a failure.
        if (TIOUnit* tft = UnitOf(FData.GetTFTUnit()))
            tftOk = tft->DisconnectPort(tft->GetPortOf(*desk));
        const bool deskOk = desk->DisconnectPort(MountKitPort);
        ok = tftOk && deskOk;
    }
    if (FDevice) {
        TQVObjectVec& units = FDevice->GetIOUnits();
        // Runs after the disconnects above, so connections removed there no longer count when a
        // unit is tested for being loose.
        for (std::uint32_t index = 0; index < SizeOf(&units); ++index) {
            auto* unit = At<TIOUnit>(&units, index);
            if (unit && unit->GetTypeID() == LooseMountPartType
                && SizeOf(unit->GetConnections()) == 0) {
                (void)FDevice->DeleteIOUnit(unit->GetID());
                // Deleting changes the list being walked, so the loop ends here. At most one loose
                // part is removed per call.
                break;
            }
        }
    }
    // Only a console that is connected there has something to give up.
    for (IIOUnit* console : FData.GetConsoleUnits()) {
        TIOUnit* unit = UnitOf(console);
        // The disconnect stands before the earlier result in the condition, so a failure at one
        // console does not keep the next from being disconnected.
        if (unit && unit->GetPortConnect(MountKitPort))
            ok = unit->DisconnectPort(MountKitPort) && ok;
    }
    return ok;
}

// ---- Leaving wizard mode ----------------------------------------------------------------

/// Whether the device is still alive. The address is looked up among the live block objects
/// without reaching into the object, which may have been freed: the conversions only shift
/// the pointer. The sanitizer's check of the dynamic type would read the object at the cast,
/// so it is left out here; the type is checked once the registry has found the object alive.
__attribute__((no_sanitize("vptr"))) bool WizardConfig::IsLiveDevice(IBaseDevice* device,
                                                                     const char* location)
{
    if (!device)
        return false;
    auto* block = static_cast<Bo_ns::IBlockObject*>(static_cast<TBaseDevice*>(device));
    // The order matters: the dynamic cast reads the object and may only run after the registry has
    // confirmed it. The comparison then rejects a live object that is not this device.
    return Bo_ns::TBlockObject::IsBlockObject(block, location)
           && dynamic_cast<IBaseDevice*>(block) == device;
}

// Removes the desk unit when wizard mode ends. The device may already have been destroyed by then,
// so its pointer is checked against the live objects before the first use.
void TWizardsConfigHelper::LeaveWizardMode()
{
    Qxminfo_ns::LogMessage(OutcomeLogLevel, u"Wizard: Leave WizardMode!");
    if (!WizardConfig::IsLiveDevice(FDevice))
        return;
    const std::uint8_t mode = FData.GetWizMode();
    // In any other mode the desk unit stays in the device and in the wizard data.
    if (mode != 1 && mode != 2 && mode != 4 && mode != 5)
        return;
    Qxminfo_ns::LogMessage(StepLogLevel, u"Wizard: Delete Desk Unit!");
    if (IIOUnit* desk = FData.GetDeskUnit())
        (void)FDevice->DeleteIOUnit(WizardConfig::IDOf(desk));
    // Cleared after the deletion so that the wizard data keeps no pointer to a unit that is gone.
    FData.SetDeskUnit(nullptr);
}

}  // namespace Qvd_ns

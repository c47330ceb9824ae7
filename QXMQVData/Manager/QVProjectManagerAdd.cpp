#include <Platform/Base/Exception.h>
#include <Platform/Io/MemoryStream.h>
#include <QXMData/Containers/BOBaseVector.h>
#include <QXMData/Core/BlockObject.h>
#include <QXMData/Core/EditObject.h>
#include <QXMData/Filters/BlockFilterVersion.h>
#include <QXMData/Filters/FilterResult.h>
#include <QXMData/Properties/PropertyManager.h>
#include <QXMData/Undo/UndoManager.h>
#include <QXMQVData/Devices/BaseDevice.h>
#include <QXMQVData/Devices/CloneDeviceConfig.h>
#include <QXMQVData/Io/IOUnit.h>
#include <QXMQVData/Manager/BaseConfigSource.h>
#include <QXMQVData/Manager/ManagerScopes.h>
#include <QXMQVData/Manager/ProjectFileReader.h>
#include <QXMQVData/Manager/QVProjectManager.h>
#include <QXMQVData/Mixers/VirtualMixer.h>
#include <QXMQVData/Objects/QVObject.h>
#include <QXMQVData/Objects/QVObjectIntf.h>
#include <QXMQVData/Project/QVProject.h>
#include <QXMQVData/Project/QVProjectIntf.h>
#include <QXMQVData/ProjectData/ColorPalettes.h>
#include <QXMQVData/ProjectData/ExtraData.h>
#include <QXMQVData/ProjectData/GlobalData.h>
#include <QXMQVData/Tft/TFTExportData.h>
#include <QXMQVData/Tft/TFTImportExportControl.h>
#include <QXMUtil/Log/InfoFormatter.h>
#include <QXMUtil/Log/LogFlags.h>
#include <QXMUtil/Sync/AutoLock.h>

namespace Qvd_ns {

using Platform::UString;

// --- Adding devices ---

namespace {

struct TAddedKind
{
    std::int32_t Kind;
    const char16_t* UndoText;
    /// Recorded in the active project's undo history, whatever project receives it.
    bool ActiveUndo;
    bool WithAfterAdded;
    /// The wizard mode of the base configuration the device is filled from; 0 for none.
    std::int32_t WizardMode;
};

constexpr TAddedKind AddedKinds[] = {
    {6, u"Add 3rd party Device", false, true, 0},
    {7, u"Add JF Device", true, true, 0},
    {8, u"Add PV", false, false, 4},
    {9, u"Add ZJ", false, false, 6},
    {10, u"Add HN", true, true, 0},
    {12, u"Add Clone Device", false, false, 0},
    {13, u"Add Vazeravire", false, false, 7},
};

constexpr std::int32_t KindThirdParty = 6;
constexpr std::int32_t KindHN = 10;
constexpr std::int32_t KindClone = 12;
constexpr std::int32_t KindVazeravire = 13;
constexpr char16_t VazeravireLabel[] = u"Vazeravire";

// What an HN device starts with on its controller unit.
constexpr std::uint32_t HNUnitNumber = 1;
constexpr std::uint32_t HNValueNumber = 7440;
constexpr std::int32_t HNValue = 9;

// The device a base configuration is copied from.
constexpr std::uint32_t BaseConfigDeviceNumber = 64;
// A base configuration is read with the flags of a device file of its data version: those of
// a sub-project and 0x04.
constexpr std::uint16_t BaseConfigExtraFlags = Bo_ns::bffManyObjects;
constexpr std::uint32_t BaseConfigHWInfoUpdateKey = 0x80000000;
constexpr char16_t BaseConfigCrcErrorText[] = u"Could not open base config because of CRC error!";
constexpr char16_t DefaultPaletteConst[] = u"WIZARD_PVZJ_BASECFG_DEFAULTPALETTE";

constexpr std::uint32_t LogAddWarning =
    Qxminfo_ns::LogMessageGenerator | Qxminfo_ns::LogLevelWarning;

Bo_ns::IBOBaseVector* VectorOfKind(IQVProject& project, std::int32_t kind)
{
    switch (kind) {
    case 6:
        return project.GetThirdPartyDevices();
    case 12:
        return project.GetCloneDevices();
    default:
        return project.GetNetDevices();
    }
}

UString ProjectIDOf(IBaseDevice& device)
{
    return device.AsQVO()->AsPropertyManager()->GetPropertyText(u"ProjectID", nullptr, u"");
}

// A device without an id of its own leaves the project's title as it is.
void LabelProjectByDevice(IQVProject& project, IBaseDevice& device)
{
    const UString id = ProjectIDOf(device);
    if (!id.empty())
        (void)project.AsQVO()->AsEditObject()->SetLabel(id);
}

void FixProject(IQVProject& project)
{
    IExtraData* extra = project.GetExtraData();
    if (auto* object = dynamic_cast<TQVObject*>(project.AsQVO()))
        (void)object->FixData(extra ? extra->GetResultInfos() : nullptr);
}

bool HasPalettes(IQVProject& project)
{
    IGlobalData* global = project.GetGlobalData();
    IColorPalettes* palettes = global ? global->GetColorPalettes() : nullptr;
    return palettes && palettes->AsBOBaseVector()->Size() != 0;
}

// The palettes of a project without any are those of the base configuration; true when they
// were taken.
bool TakePalettes(IQVProject& project, IQVProject& source)
{
    IGlobalData* global = project.GetGlobalData();
    IGlobalData* sourceGlobal = source.GetGlobalData();
    IColorPalettes* palettes = global ? global->GetColorPalettes() : nullptr;
    IColorPalettes* sourcePalettes = sourceGlobal ? sourceGlobal->GetColorPalettes() : nullptr;
    if (!palettes || !sourcePalettes || HasPalettes(project))
        return false;
    auto* target = dynamic_cast<Bo_ns::IBlockObject*>(palettes->AsBOBaseVector());
    auto* from = dynamic_cast<Bo_ns::IBlockObject*>(sourcePalettes->AsBOBaseVector());
    if (!target || !from)
        return false;
    target->CopyFrom(from, nullptr);
    return true;
}

// What TakePalettes gave a project that had none.
void DropPalettes(IQVProject& project)
{
    if (IGlobalData* global = project.GetGlobalData())
        if (IColorPalettes* palettes = global->GetColorPalettes())
            palettes->AsBOBaseVector()->Resize(0);
}

// The mixer's default palette is the imported palette that stands for the one the device's
// constant names in the base configuration.
void SetDefaultPalette(IBaseDevice& device, const TTFTImportExportControl& control)
{
    IVirtualMixer* mixer = device.GetVirtualMixer(0);
    auto* mixerObject = mixer ? dynamic_cast<IQVObject*>(mixer->AsBO()) : nullptr;
    if (!mixerObject)
        return;
    const std::int32_t palette = device.AsQVO()->GetConst(DefaultPaletteConst, nullptr, 0);
    std::int32_t action = 0;
    IQVObject* imported = nullptr;
    if (!control.GetResult(TTFTImportExportControl::RefTypeColorPalette,
                           static_cast<std::uint32_t>(palette), action, imported)
        || !imported)
        return;
    (void)mixerObject->AsPropertyManager()->SetPropValue(u"DefaultPalette",
                                                         imported->AsBO()->GetID());
}

}  // namespace

TDeviceAddition::TDeviceAddition(Bo_ns::IUndoManager* undo)
    : FUndo(undo && !undo->IsIdle() ? undo : nullptr)
    , FSavedBefore(FUndo ? FUndo->GetSavedCount(false) : 0)
{}

void DiscardSavedObjectsSince(Bo_ns::IUndoManager& undo, std::int32_t savedBefore)
{
    for (std::int32_t now = undo.GetSavedCount(false); now > savedBefore;) {
        undo.DiscardLastSavedObject();
        const std::int32_t after = undo.GetSavedCount(false);
        if (after == now)
            break;
        now = after;
    }
}

TDeviceAddition::~TDeviceAddition()
{
    // Besides the vector, a new device records its own parts (its id allocators) in the open
    // step, and so does its taking apart (its mixers' members); a device that is taken out
    // again leaves none of them behind.
    if (FDevice) {
        Bo_ns::IBlockObject* block = FDevice->AsQVO()->AsBO();
        if (auto* vector = dynamic_cast<Bo_ns::IBOBaseVector*>(block->GetParent()))
            vector->DeleteElem(block);
    }
    if (FUndo)
        DiscardSavedObjectsSince(*FUndo, FSavedBefore);
}

void TDeviceAddition::Keep()
{
    FUndo = nullptr;
    FDevice = nullptr;
}

void TQVProjectManager::SetHNSettings(IBaseDevice& device)
{
    if (IIOUnit* unit = device.GetIOUnit(HNUnitNumber)) {
        unit->ClearPartText();
        unit->SetUnitValue(HNValueNumber, HNValue);
    }
    (void)device.AsQVO()->AsPropertyManager()->SetPropValue(u"SendLogicControl", true);
}

static const TAddedKind* AddedKindOf(std::int32_t kind)
{
    for (const TAddedKind& entry : AddedKinds) {
        if (entry.Kind == kind)
            return &entry;
    }
    return nullptr;
}

bool TQVProjectManager::TakesDeviceKind(std::int32_t kind)
{
    return AddedKindOf(kind) != nullptr;
}

IBaseDevice* TQVProjectManager::AddDevice(std::int32_t kind,
                                          IQVProject* project,
                                          const Bo_ns::TFilterProgress& progress)
{
    const TAddedKind* added = AddedKindOf(kind);
    IQVProject* target = project ? project : FActiveProject.get();
    if (!added || !target)
        return nullptr;
    Bo_ns::IBOBaseVector* vector = VectorOfKind(*target, kind);
    IQVProject* undoProject = added->ActiveUndo && FActiveProject ? FActiveProject.get() : target;
    // Also an exception takes the device and its records back; only an open operation takes
    // records.
    TDeviceAddition addition(undoProject->GetUndoManager());
    if (Bo_ns::IUndoManager* undo = addition.Recording())
        undo->SaveObject(dynamic_cast<Bo_ns::IBlockObject*>(vector), added->UndoText, u"", u"");
    auto* device = dynamic_cast<IBaseDevice*>(vector->Insert(Bo_ns::END));
    if (!device)
        return nullptr;
    addition.Added(*device);
    // Without a free number the device is none and goes again.
    if (device->AsQVO()->AsBO()->GetID() == 0)
        return nullptr;
    device->SetDefaultName();
    if (added->WithAfterAdded)
        device->SetNewDeviceDefaults();
    if (kind != KindThirdParty)
        device->SetHWFittingCallback(FFittingProgress);
    if (kind == KindHN)
        SetHNSettings(*device);
    if (added->WizardMode != 0) {
        bool loaded = false;
        try {
            loaded =
                LoadWizardsBaseConfig(BaseConfigDeviceNumber, device, progress, added->WizardMode);
        } catch (const Platform::Exception& error) {
            // A base configuration that cannot be read is no device; anything else is no
            // reading error and goes on to the caller.
            Qxminfo_ns::LogMessage(LogAddWarning, u"Could not load the base config of mode %d: %s",
                                   added->WizardMode, error.Message());
        }
        if (!loaded)
            return nullptr;
        LabelProjectByDevice(*target, *device);
        if (kind == KindVazeravire)
            (void)device->AsQVO()->AsEditObject()->SetLabel(VazeravireLabel);
    }
    if (kind == KindClone)
        LabelProjectByDevice(*target, *device);
    addition.Keep();
    return device;
}

const IBaseConfigSource& TQVProjectManager::GetBaseConfigSource() const
{
    static const TResourceBaseConfigSource programConfigs;
    return FBaseConfigSource ? *FBaseConfigSource : programConfigs;
}

bool TQVProjectManager::LoadWizardsBaseConfig(std::uint32_t deviceNumber,
                                              IBaseDevice* device,
                                              const Bo_ns::TFilterProgress& progress,
                                              std::int32_t wizardMode)
{
    const Qxmutil_ns::TBAutoLock lock(this, true, QXM_LOCATION);
    IQVProject* project = device ? device->AsQVO()->GetProject() : nullptr;
    auto* filled = device ? dynamic_cast<TQVObject*>(device->AsQVO()) : nullptr;
    if (!project || !filled)
        return false;
    // The base configuration is read into the temporary project, which would otherwise
    // replace one that is in use: an open in progress, or the device's own project.
    if (FTempProject) {
        Qxminfo_ns::LogMessage(LogAddWarning,
                               u"Could not load the base config of mode %d: the temporary "
                               u"project is in use",
                               wizardMode);
        return false;
    }
    // The copy is made with the version record as it was before the read filled in the base
    // configuration's version words.
    const Bo_ns::TBlockFilterVersion version = GetVersionRecord();
    const TReadVersionsKeeper readVersions(GetVersionRecord());
    TTempScope temp(*this, FileKindFirstReadAsTemp);
    IQVProject* source = temp.Project();
    TNoIDCheckScope projectChecks(*project);
    if (!source)
        return false;

    const std::span<const std::byte> config = GetBaseConfigSource().Find(wizardMode);
    if (config.empty())
        return false;
    Platform::TMemoryStream stream;
    (void)stream.Write(config.data(), static_cast<std::int64_t>(config.size()));
    stream.SetPosition(0);
    // Every base configuration is a whole project file.
    if (static_cast<std::uint32_t>(GetProjectStreamKind(stream)) != FileKindQP8A)
        return false;

    TNoIDCheckScope sourceChecks(*source);
    if (auto* root = dynamic_cast<TQVProject*>(source))
        source->AddAfterLoadProc(
            BaseConfigHWInfoUpdateKey,
            TAfterLoadProc::Bind<TQVProject, &TQVProject::UpdateHWInfoVersion>(root));
    const TProjectRead read = ReadSubProjectStream(
        stream, *source->AsQVO()->AsBO(), GetVersionRecord(), progress, BaseConfigExtraFlags);
    if (!read.FilterRan) {
        Qxminfo_ns::LogMessage(LogAddWarning, u"%s", BaseConfigCrcErrorText);
        return false;
    }
    if (!Bo_ns::IsFilterSuccess(read.Result)) {
        Qxminfo_ns::LogMessage(LogAddWarning, u"Could not read the base config of mode %d: %s",
                               wizardMode, read.Text);
        return false;
    }
    SettleReadProject(*source);
    const bool valid = source->AsQVO()->ValidData();
    sourceChecks.Resume();
    if (!valid)
        FixProject(*source);
    SetNetDevicesProgress(*source);

    IBaseDevice* model = source->GetDevice(deviceNumber);
    auto* modelObject = model ? dynamic_cast<TQVObject*>(model->AsQVO()) : nullptr;
    if (!modelObject)
        return false;
    (void)modelObject->AsPropertyManager()->SetPropValue(u"ProjectID", ProjectIDOf(*device));
    TNoIDCheckScope modelChecks(*source);
    TTFTImportExportControl control;
    TTFTExportData exported(model);
    (void)exported.Export(control);
    if (!Bo_ns::IsFilterSuccess(filled->CopyFrom(*modelObject, &version)))
        return false;
    (void)filled->SetLabel(modelObject->GetLabel());
    TTFTExportData imported(device);
    imported.CopyFrom(exported);
    (void)imported.Import(control);
    project->RunAfterLoadProcs();
    const bool tookPalettes = TakePalettes(*project, *source);
    try {
        SetDefaultPalette(*device, control);
        EnableReferences(*project, u"Project");
        FixProject(*project);
    } catch (...) {
        // The device goes again with its caller; the palettes it brought must go too.
        if (tookPalettes)
            DropPalettes(*project);
        throw;
    }
    return true;
}

bool TQVProjectManager::AddDraftDevices(IBaseDevice* draft, std::uint32_t count)
{
    if (!draft)
        return true;
    IQVObject* owner = draft->GetIDOwner();
    const std::uint32_t id = owner ? owner->AsBO()->GetID() : 0;
    for (std::uint32_t made = 0; made < count; ++made) {
        IBaseDevice* clone = AddDevice(KindClone, FActiveProject.get());
        if (!clone)
            continue;
        (void)clone->AsQVO()->AsPropertyManager()->SetPropValue(u"DraftDevice", id);
        // The finalizer and the clone's own page read the draft from the clone's record: a
        // clone named only by "DraftDevice" would show no draft and generate nothing.
        if (ICloneConfig* config = clone->GetCloneConfig())
            (void)config->AsQVO()->AsPropertyManager()->SetPropValue(u"Draft", id);
    }
    return true;
}

}  // namespace Qvd_ns

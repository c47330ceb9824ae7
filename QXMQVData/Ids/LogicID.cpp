/*
 * Implements an id that packs a signal address, a device number and a flank into one unsigned
 * value and resolves it against the project whenever it is asked. FindProvider is the hub: the
 * source type, the providing object, the mixer, validation and localisation all rest on the range
 * it finds. Assign and AssignEditObject pass a new value through IsAccepted before they store it;
 * Validate tests a stored value again, and Fix clears one that fails. The project is held as a
 * plain pointer that may outlive its object, so methods ask ProjectAlive before calling into it.
 */
#include <Platform/Text/Format.h>
#include <QXMData/Core/BlockObject.h>
#include <QXMData/Properties/PropertyData.h>
#include <QXMData/Results/ResultInfo.h>
#include <QXMData/Undo/UndoManager.h>
#include <QXMQVData/Audio/FaderCh.h>
#include <QXMQVData/Devices/AllocProvider.h>
#include <QXMQVData/Devices/BaseDevice.h>
#include <QXMQVData/Ids/IDClassParams.h>
#include <QXMQVData/Ids/LogicID.h>
#include <QXMQVData/Ids/LogicIDNames.h>
#include <QXMQVData/Ids/LogicProviderID.h>
#include <QXMQVData/Keys/Key.h>
#include <QXMQVData/Keys/KeyCarrier.h>
#include <QXMQVData/Logic/Logic.h>
#include <QXMQVData/Logic/LogicFct.h>
#include <QXMQVData/Logic/LogicMonitor.h>
#include <QXMQVData/Mixers/VirtualMixer.h>
#include <QXMQVData/Objects/QVClassIDs.h>
#include <QXMQVData/Objects/QVClassRegistry.h>
#include <QXMQVData/Objects/QVObject.h>
#include <QXMQVData/Project/QVProjectIntf.h>
#include <QXMQVData/ProjectData/Clipboard.h>
#include <QXMQVData/ProjectData/ExtraData.h>
#include <QXMQVData/ProjectData/GlobalLogic.h>
#include <QXMQVData/Tft/TFTControl.h>
#include <QXMQVData/Tft/TFTView.h>
#include <QXMUtil/App/QXMApp.h>
#include <QXMUtil/Log/InfoFormatter.h>
#include <QXMUtil/Log/LogFlags.h>

namespace Qvd_ns {

using Bo_ns::IBlockObject;
using Bo_ns::TQXMClassInfo;
using Platform::UString;
using Platform::UStringView;

namespace {

// The first address of the mixer's block of mixer-function signals; 0 while it has none.
std::uint32_t MixerFunctionStart(IVirtualMixer& mixer)
{
    // The block is the first provider chosen by the flag true; the address of a single mixer
    // function is this start plus the function's offset.
    ILogicIDProviding* providing = mixer.AsLogicIDProviding();
    ILogicProviderID* block = providing ? providing->GetLogicProvider(0, true) : nullptr;
    return block ? block->GetLogicAddr() : 0;
}

// The code NotifyApplication carries when a logic id goes away.
constexpr std::int32_t NotifyLogicIDGone = 1;
// Repairs, as the message generator's errors.
constexpr std::uint32_t LogicRepairLogFlags =
    Qxminfo_ns::LogMessageGenerator | Qxminfo_ns::LogLevelError;
// Value changes, written from formatter level 5 on.
constexpr std::uint32_t LogicChangeLogFlags = Qxminfo_ns::LogItemIds | Qxminfo_ns::LogLevelDebug;
// The kind a result of the data-fix walk carries for a cleared id.
constexpr std::int32_t ClearedResultKind = 3;

IBlockObject* NodeOf(IQVProject* project)
{
    return project ? dynamic_cast<IBlockObject*>(project) : nullptr;
}

// Whether the range is one of the system functions first to last; each stands for one
// offset of the container's range.
bool IsSystemFunction(const ILogicProviderID* range, std::uint32_t first, std::uint32_t last)
{
    // A null range is no system function, so callers may pass the result of FindProvider
    // unchecked.
    return range && range->GetKind() == LogicSourceSysFct && range->GetOffset() >= first
           && range->GetOffset() <= last;
}

bool IsMixerFunctionAddress(IVirtualMixer& mixer,
                            std::uint32_t address,
                            std::uint32_t first,
                            std::uint32_t last)
{
    // The sum is masked because an address occupies only part of the value. With a start of 0x200
    // and offsets 3 to 5, the addresses 0x203 to 0x205 match.
    const std::uint32_t start = MixerFunctionStart(mixer);
    for (std::uint32_t offset = first; offset <= last; ++offset) {
        if (((start + offset) & TLogicID::AddressMask) == address)
            return true;
    }
    return false;
}

// A TFT control, or a key that sits on a TFT control or inside a TFT view.
bool IsTFTPlace(IBlockObject* place)
{
    if (dynamic_cast<ITFTControl*>(place))
        return true;
    // A place that is neither a control nor a key is refused here, even inside a TFT view; the
    // walk through the parents is for keys alone.
    auto* key = dynamic_cast<IKey*>(place);
    if (!key)
        return false;
    if (dynamic_cast<ITFTControl*>(key->GetKeyCarrier()))
        return true;
    for (IBlockObject* node = place->GetParent(); node; node = node->GetParent()) {
        if (dynamic_cast<ITFTView*>(node))
            return true;
    }
    return false;
}

}  // namespace

TQXMLogicIDDef::TQXMLogicIDDef(std::int32_t parameter)
    : TBaseQXMDataTypeDef(&ClassID_TLogicID, PropertyType)
    , FParameter(parameter)
{}

// The IQXMClass part supplies the class info from which the other initialisers read: parameter 0
// is the value register, 1 the name and 2 the flags. Missing parameters give null, an empty name
// and 0, so an info without parameters is valid.
TLogicID::TLogicID(IBlockObject* owner, TQXMClassInfo* classInfo)
    : IQXMClass(ClassInfoOrNew(classInfo, &ClassID_TLogicID))
    , THexNumRegistered<unsigned int>(
          0, owner, ClassParamPointer<Bo_ns::TValueRegister>(GetClassInfo(), 0))
    , FName(ClassParamText(GetClassInfo(), 1))
    , FFlags(ClassParamUInt(GetClassInfo(), 2, 0))
{
    ResolveProject();
}

TLogicID::TLogicID(IBlockObject* owner,
                   Bo_ns::TValueRegister* valueRegister,
                   UStringView name,
                   std::uint32_t flags)
    : IQXMClass(&ClassID_TLogicID)
    , THexNumRegistered<unsigned int>(0, owner, valueRegister)
    , FName(name)
    , FFlags(flags)
{
    ResolveProject();
}

TLogicID::TLogicID(IBlockObject* owner)
    : TLogicID(owner, static_cast<Bo_ns::TValueRegister*>(nullptr))
{}

// Makes a free value without owner, register or project. Until it gets a project by SetProject or
// from another id, FindProvider and GetDevice give null, and a non-zero value reports
// SourceTypeNoRange.
TLogicID::TLogicID(std::uint32_t value, std::uint32_t flags)
    : IQXMClass(&ClassID_TLogicID)
    , THexNumRegistered<unsigned int>(value, nullptr, nullptr)
    , FFlags(flags)
{}

TLogicID::TLogicID(const TLogicID& other)
    : IQXMClass(other)
    , THexNumRegistered<unsigned int>(other.GetValue(), other.GetOwner(), other.GetRegister())
    , TQXMEditObject(other)
    , INamedDataSink(other)
    , ILogicID(other)
    , IQXMPropertyCache(other)
    , IQXMPropertyNotify(other)
    , IValidateData(other)
    , IIDLocalize(other)
    , TOwnerDataID<TLogicID>(other)
    , ISourceIDValue(other)
    , ISourceCandidate(other)
    , FFlags(other.FFlags)
{
    ResolveProject();
    // A free copy still knows where its value comes from.
    if (!FProject) {
        FProject = other.FProject;
        FProjectNode = other.FProjectNode;
    }
}

// Stores the value directly, without the acceptance test of Assign and without the undo and change
// notifications of SetValue.
TLogicID& TLogicID::operator=(const TLogicID& other)
{
    if (&other == this)
        return *this;
    AssignClassInfo(other);
    AssignRegistration(other);
    StoreRaw(other.GetValue());
    FFlags = other.FFlags;
    FProject = other.FProject;
    FProjectNode = other.FProjectNode;
    return *this;
}

TLogicID::~TLogicID()
{
    // The application hears of an id's end only if the id is not internal and both application and
    // project still exist. ProjectAlive has to be tested before the call, because ids can be
    // destroyed after their project.
    if (FProject && (FFlags & FlagInternal) == 0 && GetProcessQXMApp() && ProjectAlive())
        FProject->NotifyApplication(NotifyLogicIDGone, static_cast<const ILogicID*>(this));
}

std::unique_ptr<Bo_ns::IQXMClass> TLogicID::Create(IBlockObject* owner, TQXMClassInfo** classInfo)
{
    return std::make_unique<TLogicID>(owner, classInfo ? *classInfo : nullptr);
}

void TLogicID::ResolveProject()
{
    FProject = ProjectOfOwner(GetOwner());
    // The node is worked out while the project is known to exist; a dynamic_cast on a destroyed
    // project would be undefined, so it cannot be left until ProjectAlive needs it.
    FProjectNode = NodeOf(FProject);
}

bool TLogicID::ProjectAlive() const
{
    // Only the stored node pointer is handed to the test; FProject itself is not dereferenced,
    // which is what allows the question after the project's end.
    return FProject && IBlockObject::IsBlockObject(FProjectNode);
}

// The class identity.

bool TLogicID::Assign(const Bo_ns::IQXMClass& source)
{
    // The const is cast away because IsAccepted takes a changeable candidate. A refused or foreign
    // source returns false before anything here has changed.
    auto* other = const_cast<TLogicID*>(dynamic_cast<const TLogicID*>(&source));
    if (!other || !IsAccepted(other, false))
        return false;
    // An id without a project adopts the source's, so that the new value can be resolved; a
    // project already known is kept.
    if (!FProject) {
        FProject = other->FProject;
        FProjectNode = other->FProjectNode;
    }
    (void)AssignValue(*other);
    return true;
}

std::unique_ptr<Bo_ns::IQXMClass> TLogicID::Clone() const
{
    return std::make_unique<TLogicID>(*this);
}

void TLogicID::AssignEditObject(const Bo_ns::IQXMEditObject& source)
{
    const auto* other = dynamic_cast<const TLogicID*>(&source);
    if (!other)
        return;
    // The copy stands at this place, so localising it re-targets it to this owner's device.
    TLogicID copy(other->GetValue(), other->GetFlags());
    (void)copy.SetOwner(GetOwner());
    // The project has to be set before LocalizeID, which finds the source type through
    // FindProvider and would otherwise see no range. This id's own project comes first, the
    // source's is the fallback.
    copy.FProject = FProject ? FProject : other->FProject;
    copy.FProjectNode = NodeOf(copy.FProject);
    // The internal flag keeps the temporary copy from announcing its end to the application when
    // it leaves this scope.
    copy.FFlags |= FlagInternal;
    (void)copy.LocalizeID(0);
    // Acceptance is judged after localising, so it is the re-targeted value that has to fit here,
    // not the one the source holds.
    if (IsAccepted(&copy, false))
        (void)AssignValue(copy);
}

// The value.

bool TLogicID::SetValue(std::uint32_t value)
{
    const std::uint32_t current = GetValue();
    if (value == current)
        return false;
    // A value without signal bits becomes 0. A change to another signal keeps this id's own flank:
    // signal A with flank 2, offered B with flank 1, becomes B with flank 2. The same signal with
    // another flank is taken as given, and so is any signal while the id is empty.
    if ((value & SignalMask) == 0)
        value = 0;
    else if (current != 0 && (current & SignalMask) != (value & SignalMask))
        value = (value & SignalMask) | (current & FlankMask);
    // The value may have become equal to the current one above, as when an empty id is offered a
    // flank without a signal; then neither undo nor notification may follow.
    if (value == current)
        return false;
    Bo_ns::TQXMPropertyData data;
    // Has to run before the store, since the undo entry is meant to record the old state.
    NotifyPropertyChanging(data);
    bool changed = true;
    if (FProperty)
        StoreRaw(value);
    else
        changed = Bo_ns::THexUint::SetValue(value);
    NotifyPropertyChanged(data);
    return changed;
}

bool TLogicID::SetAddress(std::uint16_t address)
{
    // Device and flank bits stay as they are. The value is stored raw, so unlike SetValue this
    // writes no undo entry and notifies no property.
    const std::uint32_t value = (GetValue() & ~AddressMask) | address;
    if (value == GetValue())
        return false;
    StoreRaw(value);
    return true;
}

bool TLogicID::SetDeviceID(std::uint8_t deviceID)
{
    // The device number is widened before the shift so that its bits move within the full unsigned
    // value; address and flank are kept.
    const std::uint32_t value =
        (GetValue() & ~(0xFFu << DeviceShift)) | (std::uint32_t{deviceID} << DeviceShift);
    if (value == GetValue())
        return false;
    StoreRaw(value);
    return true;
}

bool TLogicID::SetFlank(std::uint32_t flank)
{
    // Only two bits count, so 5 is treated as 1.
    flank &= 3;
    // A cleared id has no flank: one alone would make it a value that names nothing.
    if (flank == GetFlank() || (GetValue() & SignalMask) == 0)
        return false;
    // The undo entry is saved before the store; without a living project or an undo manager the
    // flank still changes, only unrecorded.
    if (ProjectAlive()) {
        if (Bo_ns::IUndoManager* undo = FProject->GetUndoManager())
            undo->SaveObject(GetOwner(), u"Set", u"FLank Type", FlankName(flank));
    }
    StoreRaw((GetValue() & ~FlankMask) | (flank << FlankShift));
    return true;
}

void TLogicID::SetDefault()
{
    if (const TLogicID* empty = GetDefaultLogicID(1))
        (void)AssignValue(*empty);
}

void TLogicID::ReInit(std::uint32_t value)
{
    // Zero is ignored, so this cannot clear an id. Other values are stored without the flank
    // handling, undo and notification of SetValue.
    if (value != 0)
        StoreRaw(value);
}

void TLogicID::SetProject(IQVProject* project)
{
    FProject = project;
    FProjectNode = NodeOf(project);
}

bool TLogicID::HasFlag(std::uint32_t mask) const
{
    // The groups are tested in a fixed order and the first one present in the mask gives the
    // answer, so a mask that mixes groups is not answered for the later ones. Generic and internal
    // are plain stored flags.
    if ((mask & (FlagGeneric | FlagInternal)) != 0)
        return (FFlags & mask) != 0;
    // Exchange is not read from the stored flags: the owner's device decides, and without a device
    // the answer is false.
    if ((mask & FlagExchange) != 0) {
        const IBaseDevice* device = GetOwnerDevice();
        return device && device->IsLogicExchangeAllowed(0);
    }
    IBlockObject* owner = GetOwner();
    // The stored flag or the place is enough: an id directly in a logic function, or one level
    // below it, counts even when the flag was never set.
    if ((mask & FlagLogicFct) != 0)
        return (FFlags & FlagLogicFct) != 0 || dynamic_cast<ILogicFct*>(owner)
               || (owner && dynamic_cast<ILogicFct*>(owner->GetParent()));
    if ((mask & FlagGlobalLogic) != 0)
        return (FFlags & FlagGlobalLogic) != 0 || dynamic_cast<IGlobalLogicBase*>(owner);
    return false;
}

bool TLogicID::AddFlags(std::uint32_t mask)
{
    // True means that at least one bit was new; a mask that is partly set is still completed.
    if ((FFlags & mask) == mask)
        return false;
    FFlags |= mask;
    return true;
}

// The surroundings.

IBaseDevice* TLogicID::GetDevice() const
{
    // Device number 0 stands for no device, the case in which FindProvider turns to the project
    // itself.
    if (GetDeviceID() == 0 || !ProjectAlive())
        return nullptr;
    return FProject->GetDevice(GetDeviceID());
}

IBaseDevice* TLogicID::GetOwnerDevice() const
{
    return OwnerDeviceOf(GetOwner());
}

IVirtualMixer* TLogicID::GetMixer()
{
    return MixerOfProviding(GetProvidingObject(), GetDevice());
}

ILogicProviderID* TLogicID::FindProvider() const
{
    if (!ProjectAlive() || GetAddress() == 0)
        return nullptr;
    IAllocProvider* provider = nullptr;
    if (GetDeviceID() != 0) {
        IBaseDevice* device = GetDevice();
        provider = device ? device->AsAllocProvider() : nullptr;
    } else {
        // Addresses without a device are provided by the project, if it is an allocating provider.
        provider = dynamic_cast<IAllocProvider*>(FProject);
    }
    if (!provider)
        return nullptr;
    // A range matches only if its own address equals the id's; no offset into a range is tried, so
    // a range at 0x40 does not answer for 0x41.
    for (ILogicProviderID* range : provider->GetRegisteredLogicProviders()) {
        if (range && range->GetLogicAddr() == GetAddress())
            return range;
    }
    return nullptr;
}

IBlockObject* TLogicID::GetProvidingObject() const
{
    const ILogicProviderID* range = FindProvider();
    IQVObject* owner = range ? range->GetOwner() : nullptr;
    return owner ? owner->AsBO() : nullptr;
}

std::uint32_t TLogicID::GetSourceType() const
{
    // Tells an empty id (0) from one whose value is set but whose range cannot be found
    // (SourceTypeNoRange). IsAccepted and LocalizeID rely on the difference.
    if (!IsSet())
        return 0;
    const ILogicProviderID* range = FindProvider();
    return range ? range->GetKind() : SourceTypeNoRange;
}

UString TLogicID::GetFullName() const
{
    return OwnerInfoText(GetOwner(), FName, {});
}

UString TLogicID::GetLabel() const
{
    return const_cast<TLogicID*>(this)->GetDisplayText(false, false);
}

// Acceptance.

IBlockObject* TLogicID::DestinationObject() const
{
    return AcceptingOwnerOf(GetOwner());
}

bool TLogicID::InProjectData() const
{
    const IBlockObject* owner = GetOwner();
    if (!owner || !ProjectAlive())
        return false;
    IQVLogicMonitor* monitorData = FProject->GetLogicMonitor();
    IExtraData* extraData = FProject->GetExtraData();
    // Either object may be missing; its node is then null and drops out of the test below.
    const IBlockObject* monitor = monitorData ? monitorData->AsQVO()->AsBO() : nullptr;
    const IBlockObject* extra = extraData ? extraData->AsQVO()->AsBO() : nullptr;
    return (monitor && owner->IsSelfOrChildOf(monitor)) || (extra && owner->IsSelfOrChildOf(extra));
}

bool TLogicID::InClipboard() const
{
    return InIDClipboard(GetOwner());
}

bool TLogicID::IsAccepted(ILogicID* candidate, bool flag)
{
    TLogicAcceptRecord record;
    record.Flag = flag;
    // Device and mixer are filled in only for sources that can belong to a device; an empty
    // candidate and a global logic leave them null, and the checks that read them have to allow
    // for that.
    if (candidate) {
        const std::uint32_t type = candidate->GetSourceType();
        if (type != 0 && type != LogicSourceGL) {
            record.Device = candidate->GetDevice();
            record.Mixer = candidate->GetMixer();
        }
    }
    return IsAcceptedWith(candidate, record);
}

bool TLogicID::IsAcceptedWith(ILogicID* candidate, const TLogicAcceptRecord& record)
{
    const std::uint32_t type = candidate ? candidate->GetSourceType() : 0;
    auto* destination = dynamic_cast<TQVObject*>(DestinationObject());
    // A free id and one in the clipboard take any value; both exits come before the link check, so
    // no device rule applies to them.
    if (!destination)
        return true;
    if (InClipboard())
        return true;
    // Global logics, the logic monitor and the extra data belong to no single device. The device
    // is left null for them, and the cases below let them pass through the global flag instead.
    const bool global = dynamic_cast<IGlobalLogicBase*>(destination) || InProjectData();
    IBaseDevice* device = global ? nullptr : GetOwnerDevice();
    // From here on the result is only ever lowered: a source refused by the link check cannot be
    // accepted again by a rule for its type.
    bool r = destination->CheckSourceLink(this, dynamic_cast<const ISourceCandidate*>(candidate),
                                          &record);
    const std::uint32_t address = candidate ? candidate->GetAddress() : 0;
    const ILogicProviderID* range = candidate ? candidate->FindProvider() : nullptr;
    const std::uint32_t offset = range ? range->GetOffset() : 0;

    switch (type) {
    case LogicSourceSysFct: {
        // This refusal comes before the logic check below, so it holds even for a candidate whose
        // device has no logic.
        if (range && offset >= SysFctMadiErrorFirst && offset <= SysFctMadiErrorLast)
            r = false;
        const ILogic* logic = record.Device ? record.Device->GetLogic() : nullptr;
        // Without the candidate's device and its logic, the remaining system-function rules are
        // skipped and the result so far stands.
        if (!logic)
            return r;
        if (IsSystemFunction(range, SysFctPowerFailSlave, SysFctPowerFailSlave))
            r = false;
        // The generic functions are for TFT places: it is enough that either the id's direct owner
        // or the accepting object is one.
        if (!IsTFTPlace(GetOwner()) && !IsTFTPlace(destination)
            && IsSystemFunction(range, SysFctGenericFirst, SysFctGenericLast))
            r = false;
        return r;
    }
    case LogicSourceMxFct: {
        r = r && (global || (device && range && device->IsWizardLogicVisible(offset)));
        // The owner's device is fetched again because the local one is null for global places; the
        // reserved functions are thus checked for those too, if a device is found above them.
        const IBaseDevice* ownerDevice = GetOwnerDevice();
        if (r && ownerDevice && ownerDevice->IsWizTypeOneProperty() && record.Mixer
            && IsMixerFunctionAddress(*record.Mixer, address, MxFctWizardReservedFirst,
                                      MxFctWizardReservedLast))
            r = false;
        return r;
    }
    case LogicSourceFFFader:
    case LogicSourceFFCh:
    case LogicSourceFF2Ch:
        // The flag is true when Validate tests a value already stored and false when Assign or
        // AssignEditObject offers a new one. A stored fader source therefore survives on a device
        // that would refuse it as a new one.
        if (record.Flag)
            return r;
        return r && (global || (device && !device->IsWizTypeOneProperty()));
    case LogicSourceKey:
        return r && (record.Flag || AcceptsKey(candidate, device));
    case LogicSourceGL:
        // The limit is inclusive: with a maximum of 100, address 100 passes and 101 does not.
        return r && (global || (device && address <= device->GetMaxGlobalLogics(0)));
    // This source fits a single place, the ready signal of a fader channel; the comparison is by
    // object identity, so a copy of that id does not pass.
    case LogicSourceFaderChOff: {
        auto* channel = dynamic_cast<IFaderCh*>(destination);
        return r && channel && channel->GetReadySignal() == this;
    }
    default:
        return r;
    }
}

bool TLogicID::AcceptsKey(ILogicID* candidate, IBaseDevice* device) const
{
    // The restriction concerns one kind of device only. Global places arrive with a null device
    // and are not restricted.
    if (!device || !device->IsWizTypeOneProperty())
        return true;
    auto* key = dynamic_cast<IKey*>(candidate ? candidate->GetProvidingObject() : nullptr);
    if (!key || key->GetKeyType() != IKey::KeyTypeListed)
        return true;
    // The key's number picks an entry from the control's key list, and the device decides about
    // that entry. A listed key without a TFT control, without a list or without an entry is
    // refused.
    const auto* control = dynamic_cast<const ITFTControl*>(key->GetKeyCarrier());
    std::uint32_t entry = 0;
    return control && control->HasKeyList() && control->GetKeyListEntry(key->GetNumber(), entry)
           && device->IsAllowedTFTKeyLogic(entry);
}

// The property.

void TLogicID::SetPropertyCache(Bo_ns::IQXMProperty* property)
{
    FProperty = property;
}

void TLogicID::NotifyPropertyChanging(Bo_ns::TQXMPropertyData& data)
{
    // A property records undo in its own way, so the undo manager is not used as well; that would
    // record the same change twice.
    if (FProperty) {
        FProperty->RecordUndo(nullptr, data);
        return;
    }
    // An id without an owner is a temporary value, and there is no object whose state could be
    // saved.
    if (!GetOwner() || !ProjectAlive())
        return;
    if (Bo_ns::IUndoManager* undo = FProject->GetUndoManager())
        undo->SaveObject(GetOwner(), u"LogicID BeforeUpdate", FName,
                         Platform::Format(u"%08X", GetValue()));
}

void TLogicID::NotifyPropertyChanged(const Bo_ns::TQXMPropertyData& data)
{
    // The property is told before the log level is looked at, so that it hears of the change
    // whatever the level is.
    if (FProperty)
        FProperty->OnValueObjectChanged(data);
    // The display text is built only when the line will be written.
    if (!Qxminfo_ns::LogLevelAtLeast(Qxminfo_ns::LogLevelDebug))
        return;
    const IBlockObject* owner = GetOwner();
    UString ownerText = u"(TEMPVALUE)";
    if (const auto* edit = dynamic_cast<const Bo_ns::IQXMEditObject*>(owner))
        ownerText = edit->GetLabel();
    else if (owner)
        ownerText = owner->GetClassName();
    Qxminfo_ns::LogMessage(LogicChangeLogFlags, u"LogicID '%s.%s' changed to %08x (%s)", ownerText,
                           FName, GetValue(), GetDisplayText(false, false));
}

// Validation and localisation.

std::int32_t TLogicID::Validate()
{
    // An empty id is valid and gives 1. The tests run from the specific to the general: an unknown
    // device (-4) would also leave FindProvider without a range, so it has to be recognised before
    // -2 is given.
    if (GetValue() == 0)
        return 1;
    IBaseDevice* device = GetDevice();
    if (GetDeviceID() != 0 && !device)
        return -4;
    if (device && device->DeviceKind() == IBaseDevice::KindUnsupported)
        return -1;
    if (!FindProvider())
        return -2;
    // The id is offered to itself as candidate, with the flag that relaxes the fader and key rules
    // for stored values.
    if (!IsAccepted(this, true))
        return -3;
    return 1;
}

std::int32_t TLogicID::Fix(Bo_ns::IQXMResultInfo& result, std::int32_t code)
{
    // Code 0 asks for a fresh validation; a caller that has already validated passes its code on.
    // Codes outside -4 to -1, such as the 1 of a valid id, change nothing and return 0.
    if (code == 0)
        code = Validate();
    if (code < -4 || code > -1)
        return 0;
    // Text and value are read before the id is cleared, since the messages would otherwise
    // describe an empty id.
    const UString text = GetDisplayText(false, false);
    const std::uint32_t value = GetValue();
    // An unsupported device is only logged and answered with 2; the other codes also put a message
    // into the result and return 1.
    if (code == -1) {
        IBaseDevice* device = GetDevice();
        IQVObject* object = device ? device->AsQVO() : nullptr;
        Qxminfo_ns::LogMessage(
            LogicRepairLogFlags,
            u"LogicID %s (%08x) was provided by %s and is not longer valid (Cleared)", text, value,
            object ? object->GetConfigPartName() : UString());
        (void)SetValue(0);
        return 2;
    }
    UString message;
    if (code == -4)
        message =
            Platform::Format(u"LogicID %s (%08x) refers to an unknown device with ID %d (Cleared)",
                             text, value, static_cast<std::int32_t>(GetDeviceID()));
    else if (code == -3)
        message =
            Platform::Format(u"LogicID %s (%08x) is not accepted here (Cleared)", text, value);
    else
        message = Platform::Format(u"LogicID %s (%08x) does not exist (Cleared)", text, value);
    (void)result.SetResult(ClearedResultKind, message);
    Qxminfo_ns::LogMessage(LogicRepairLogFlags, u"%s", result.GetMessageText({}));
    (void)SetValue(0);
    return 1;
}

std::int32_t TLogicID::LocalizeID(std::int32_t /*mode*/)
{
    IBaseDevice* ownerDevice = GetOwnerDevice();
    if (!ownerDevice)
        return 0;
    const auto number = static_cast<std::uint8_t>(DeviceNumberOf(*ownerDevice));
    const std::uint32_t type = GetSourceType();
    // A system function keeps its address, and only the device number is exchanged.
    if (type == LogicSourceSysFct)
        return SetDeviceID(number) ? 1 : 0;
    if (type != LogicSourceMxFct)
        return 0;
    // The range has to be found before the device number changes, because FindProvider searches
    // the device named in the value.
    const ILogicProviderID* range = FindProvider();
    IQVObject* owner = range ? range->GetOwner() : nullptr;
    auto* mixer = dynamic_cast<IVirtualMixer*>(owner ? owner->AsBO() : nullptr);
    // The counterpart is the mixer with the same id on the owner's device; if there is none, the
    // value stays untouched.
    IVirtualMixer* target =
        mixer && mixer->AsBO()
            ? ownerDevice->GetVirtualMixer(static_cast<std::uint8_t>(mixer->AsBO()->GetID()))
            : nullptr;
    if (!target)
        return 0;
    // Both parts are set in separate statements because a combined "or" would skip the address
    // once the device had changed. For a range with offset 5 and a target block that starts at
    // 0x300, the address becomes 0x305.
    const bool deviceChanged = SetDeviceID(number);
    const bool addressChanged =
        SetAddress(static_cast<std::uint16_t>(MixerFunctionStart(*target) + range->GetOffset()));
    return deviceChanged || addressChanged ? 1 : 0;
}

}  // namespace Qvd_ns

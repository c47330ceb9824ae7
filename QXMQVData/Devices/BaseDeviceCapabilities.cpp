/*
 * Answers two kinds of question about a device: what it may do, and what the project already has
 * it doing. Permissions and limits come from device constants read through GetConst, or from
 * hardware database relations that list ids for a part. Usage is found by walking live project
 * data: I/O units, mixers, TFT keys, global data and the registered logic, audio and pot ids. The
 * helpers at the top do most of that walking and treat a missing database, project, scheme or core
 * unit as no match, so the methods built on them answer false, zero or an empty list. Nothing is
 * cached here, so an answer holds only until the project changes.
 */
#include <HWDB/XMLParser/Database/GlobalHWInfoDB.h>
#include <QXMData/Containers/BOBaseVector.h>
#include <QXMData/Core/ObjectsList.h>
#include <QXMData/HWInfo/HWInfoDBIntf.h>
#include <QXMData/Ids/ItemIDProvider.h>
#include <QXMData/Ids/ItemIDRefBase.h>
#include <QXMData/Ids/RegisteredValue.h>
#include <QXMData/Properties/QXMPropertyManager.h>
#include <QXMQVData/Devices/BaseDevice.h>
#include <QXMQVData/Devices/DeviceLookups.h>
#include <QXMQVData/Ids/AudioID.h>
#include <QXMQVData/Ids/IDClassParams.h>
#include <QXMQVData/Ids/LogicID.h>
#include <QXMQVData/Ids/LogicIDNames.h>
#include <QXMQVData/Ids/PotID.h>
#include <QXMQVData/Ids/PotProviderID.h>
#include <QXMQVData/Io/IOUnit.h>
#include <QXMQVData/Keys/Key.h>
#include <QXMQVData/Mixers/GlobalLabel.h>
#include <QXMQVData/Mixers/TalkbackSystem.h>
#include <QXMQVData/Mixers/VirtualMixer.h>
#include <QXMQVData/Project/QVProjectIntf.h>
#include <QXMQVData/ProjectData/GlobalData.h>
#include <QXMQVData/ProjectData/GlobalLogic.h>
#include <QXMQVData/ProjectData/GlobalResource.h>
#include <QXMQVData/Tft/TFTControl.h>
#include <QXMQVData/Tft/TFTScheme.h>
#include <QXMQVData/Tft/TFTView.h>

#include <algorithm>
#include <functional>
#include <initializer_list>

namespace Qvd_ns {

using namespace Bo_ns;

namespace {

// These three select a register in GetRegisteredValues. The device kinds below reuse 2 and 3 but
// are compared with DeviceKind(), so the two sets must not be mixed.
constexpr std::int32_t LogicIDKind = 1;
constexpr std::int32_t AudioIDKind = 2;
constexpr std::int32_t PotIDKind = 3;
// The older console system's devices, which name their core part by its number.
constexpr std::int32_t KindOlderConsole = 2;
constexpr std::int32_t KindOlderConsole2 = 3;

// Any nonzero constant counts as set, a negative one included.
bool IsSetConst(TBaseDevice& device, Platform::UStringView name)
{
    return device.GetConst(name, nullptr, 0) != 0;
}

// The list becomes the relation's terms of the part of that type; the count.
std::uint32_t
ListPartRelation(std::uint32_t partType, Platform::UStringView name, TObjectsList& list)
{
    // Clearing comes before the lookups, so that a caller reusing a list finds it empty, not
    // stale, when the database or the part is missing.
    list.Clear();
    IHWInfoDB* database = Hwinfo_ns::GlobalHWInfoDB();
    Hwinfo_ns::IHWPartInfo* part = database ? database->GetPart(partType) : nullptr;
    if (!part)
        return 0;
    return database->GetPartOptions(part, EveryFunctionBlock, name, list);
}

// The relation of the part of the device's core unit (unit 1); false without that unit.
bool ListCoreRelation(TBaseDevice& device, Platform::UStringView name, TObjectsList& list)
{
    list.Clear();
    IIOUnit* core = device.GetIOUnit(1);
    if (!core)
        return false;
    (void)ListPartRelation(core->GetTypeID(), name, list);
    // True means only that the core unit exists. The relation may still have left the list empty,
    // so callers look at its contents as well.
    return true;
}

// Whether a control of a TFT view of the device has a key of the function class.
bool HoldsTFTKeyOfFunction(TBaseDevice& device, Platform::UStringView function)
{
    ITFTScheme* scheme = device.GetTFTScheme();
    if (!scheme)
        return false;
    TQVObjectVec& views = scheme->GetViews();
    for (std::uint32_t index = 0; index < views.Size(); ++index) {
        auto* view = dynamic_cast<ITFTView*>(views.GetByIndex(index));
        // A view that fails the cast leaves controls null, which ends the inner loop before its
        // first pass and moves on to the next view.
        TQVObjectVec* controls = view ? &view->GetControls() : nullptr;
        for (std::uint32_t at = 0; controls && at < controls->Size(); ++at) {
            auto* control = dynamic_cast<ITFTControl*>(controls->GetByIndex(at));
            IKey* key = control ? control->GetKey() : nullptr;
            if (key && key->IsFunctionClass(function))
                return true;
        }
    }
    return false;
}

ITalkbackSystem* TalkbackOf(const TBaseDevice& device)
{
    IQVProject* project = device.GetProject();
    IGlobalData* global = project ? project->GetGlobalData() : nullptr;
    return global ? global->GetTalkbackSystem() : nullptr;
}

// Visits the project's registered values of the kind over the still-registered walk until
// the visit answers true; answers whether one did.
bool AnyRegistered(const TBaseDevice& device,
                   std::int32_t kind,
                   const std::function<bool(IRegisteredValue&)>& visit)
{
    IQVProject* project = device.GetProject();
    TValueRegister* values = project ? project->GetRegisteredValues(kind) : nullptr;
    if (!values)
        return false;
    bool found = false;
    ForEachStillRegistered(*values, [&](IRegisteredValue& value) {
        // The inner callback answers the opposite of the visit: true to go on, false to stop. As
        // the walk ends at the first hit, found still holds that hit afterwards.
        found = visit(value);
        return !found;
    });
    return found;
}

// Visits the logic ids that this device holds.
void ForEachHeldLogicID(const TBaseDevice& device, const std::function<bool(TLogicID&)>& visit)
{
    (void)AnyRegistered(device, LogicIDKind, [&](IRegisteredValue& value) {
        auto* id = dynamic_cast<TLogicID*>(&value);
        // Ownership is compared by device pointer, and visit runs only for ids that pass it. A
        // visit that answers true ends the whole walk; false goes on to the next id.
        return id && id->GetOwnerDevice() == &device && visit(*id);
    });
}

bool HoldsLogicOfSourceType(const TBaseDevice& device, std::initializer_list<std::uint32_t> types)
{
    bool found = false;
    ForEachHeldLogicID(device, [&](TLogicID& id) {
        const std::uint32_t type = id.GetSourceType();
        // Overwriting found at each id is sound only because returning it stops the walk at the
        // first match; a later id can't reset it to false.
        found = std::find(types.begin(), types.end(), type) != types.end();
        return found;
    });
    return found;
}

// The holder of a reference and the device its id points into, of either direction.
bool FitsAcross(const IBaseDevice* self,
                const IBaseDevice* holder,
                const IBaseDevice* target,
                bool incoming)
{
    // With self A, an id held by B that points into A fits incoming, and one held by A that points
    // into B fits outgoing. An id held by A that points into A fits neither, and a null device on
    // the far side never fits.
    if (incoming)
        return holder && holder != self && target == self;
    return holder == self && target && target != self;
}

bool IsClipboardValue(const IRegisteredValue& value)
{
    return InIDClipboard(value.GetOwner());
}

// Of the references to the device, those that global labels hold.
struct TGlobalLabelOfThisDevice
{
    // The predicate tests only the kind of holder. The restriction to one device comes from
    // CountGlobalLabels, which collects through that device's own id provider.
    bool operator()(const IItemIDRefBase& reference) const
    {
        const IRegisteredValue* value = reference.GetRegisteredValue();
        return value && dynamic_cast<const IGlobalLabel*>(value->GetOwner());
    }
};

}  // namespace

bool TBaseDevice::IsAudioNetworkAllowed()
{
    return IsSetConst(*this, u"RESOURCE.ALLOW_AUDIO_NETWORK_ANW");
}

bool TBaseDevice::UsesAudioNetworkParts()
{
    TObjectsList parts(u"BDGetIntlnkUsedANWTps", nullptr);
    // The core unit's part decides which part types count, so the list is fetched once and then
    // compared with the type id of the units in turn.
    if (!ListCoreRelation(*this, u"AUDIO_NETWORK_PARTS", parts))
        return false;
    TQVObjectVec& units = GetIOUnits();
    for (std::uint32_t index = 0; index < units.Size(); ++index) {
        auto* unit = dynamic_cast<IIOUnit*>(units.GetByIndex(index));
        if (unit && parts.ContainsId(static_cast<std::int32_t>(unit->GetTypeID())))
            return true;
    }
    return false;
}

std::int32_t TBaseDevice::GetMaxSuperOutputFunctions()
{
    // Passed on as read; unlike GetMaxGlobalLogics, a negative constant is not raised to 0.
    return GetConst(u"RESOURCE.MAX_SUPER_OUTPUT_FCTS_ENH", nullptr, 0);
}

bool TBaseDevice::IsTalkbackMatrixDevice()
{
    ITalkbackSystem* talkback = TalkbackOf(*this);
    return talkback && talkback->GetMatrixDevice() == this;
}

bool TBaseDevice::IsTalkbackMatrixAllowed()
{
    return IsSetConst(*this, u"RESOURCE.ALLOW_TALKBACK_MATRIX_CNW");
}

bool TBaseDevice::IsTalkbackAllowed()
{
    return IsSetConst(*this, u"RESOURCE.ALLOW_TALKBACK_CNW");
}

// One sign of use is enough: being the matrix device, a mixer with a nonzero talkback member id, a
// TFT key of the talkback function, or a held logic id with a talkback source or destination type.
// The walk over the project's logic ids comes last and is skipped once an earlier test succeeds.
bool TBaseDevice::UsesTalkback()
{
    ITalkbackSystem* talkback = TalkbackOf(*this);
    if (talkback && talkback->GetMatrixDevice() == this)
        return true;
    TQVObjectVec& mixers = GetVirtualMixers();
    for (std::uint32_t index = 0; index < mixers.Size(); ++index) {
        const auto* mixer = dynamic_cast<const IVirtualMixer*>(mixers.GetByIndex(index));
        if (mixer && mixer->GetTalkbackMemberID() != 0)
            return true;
    }
    if (HoldsTFTKeyOfFunction(*this, u"TB"))
        return true;
    return HoldsLogicOfSourceType(*this, {LogicSourceTBSrc, LogicSourceTBDest});
}

bool TBaseDevice::IsResourceAllowed()
{
    return IsSetConst(*this, u"RESOURCE.ALLOW_RESOURCE_CNW");
}

std::int32_t TBaseDevice::GetMaxGlobalResources()
{
    return GetConst(u"RESOURCE.MAX_DEVICE_GLOBAL_RESOURCES_CNW", nullptr, 0);
}

// Held logic ids and TFT keys are tried before the global data, so use through them is found even
// when the project has no global data. Being master of one global resource also counts.
bool TBaseDevice::UsesGlobalResources()
{
    if (HoldsLogicOfSourceType(*this, {LogicSourceGRSub})
        || HoldsTFTKeyOfFunction(*this, u"ResReq"))
        return true;
    IGlobalData* global = GlobalDataOf(*this);
    if (!global)
        return false;
    Bo_ns::IBOBaseVector* resources = global->GetGlobalResources();
    for (std::uint32_t index = 0; resources && index < resources->Size(); ++index) {
        auto* resource = dynamic_cast<IGlobalResource*>(resources->GetByIndex(index));
        if (resource && resource->GetMasterDevice() == this)
            return true;
    }
    return false;
}

std::uint32_t TBaseDevice::GetMaxGlobalLogics(bool send) const
{
    auto& self = const_cast<TBaseDevice&>(*this);
    const std::int32_t value = self.GetConst(send ? u"RESOURCE.MAX_DEVICE_SEND_GLOBAL_LOGICS_CNW"
                                                  : u"RESOURCE.MAX_DEVICE_GLOBAL_LOGICS_CNW",
                                             nullptr, 0);
    // Without this check the cast would turn -1 into 4294967295, in effect no limit at all.
    return value > 0 ? static_cast<std::uint32_t>(value) : 0;
}

// Sending looks at the global logics whose source lies in this device; receiving looks at the
// logic ids that the device holds. Zero means that none was found.
std::uint32_t TBaseDevice::GetHighestGlobalLogicNumber(bool send)
{
    std::uint32_t highest = 0;
    if (send) {
        IGlobalData* global = GlobalDataOf(*this);
        if (!global)
            return 0;
        Bo_ns::IBOBaseVector* logics = global->GetGlobalLogics();
        for (std::uint32_t index = 0; logics && index < logics->Size(); ++index) {
            const auto* logic = dynamic_cast<const TGlobalLogicBase*>(logics->GetByIndex(index));
            const TLogicID* source = logic ? logic->GetSource() : nullptr;
            // The number is the low 16 bits of the logic's id: an id of 0x00030005 counts as 5.
            if (source && source->GetDeviceID() == GetID())
                highest = std::max<std::uint32_t>(highest, logic->GetID() & 0xFFFF);
        }
        return highest;
    }
    ForEachHeldLogicID(*this, [&highest](TLogicID& id) {
        if (id.GetSourceType() == LogicSourceGL)
            highest = std::max(highest, id.GetAddress());
        // Answering false keeps the walk going, since the maximum is known only after the last
        // held id.
        return false;
    });
    return highest;
}

bool TBaseDevice::IsLogicExchangeAllowed(bool checkSend) const
{
    auto& self = const_cast<TBaseDevice&>(*this);
    if (!IsSetConst(self, u"RESOURCE.ALLOW_LOGIC_EXCHANGE_CNW"))
        return false;
    // The property is read only when checkSend is set, and it must then be exactly 1. The device
    // constant is required in both cases.
    return !checkSend || self.GetPropValue<std::int32_t>(u"SendLogicControl", false) == 1;
}

// The registers are searched in turn, logic, audio, then pot ids, and the first hit ends the
// search. Ids whose owner is in the clipboard are passed over, so a copied object alone does not
// make a reference.
bool TBaseDevice::HasCrossDeviceReferences(bool incoming)
{
    if (AnyRegistered(*this, LogicIDKind, [&](IRegisteredValue& value) {
            const auto* id = dynamic_cast<const TLogicID*>(&value);
            return id && !IsClipboardValue(value)
                   && FitsAcross(this, id->GetOwnerDevice(), id->GetDevice(), incoming);
        }))
        return true;
    if (AnyRegistered(*this, AudioIDKind, [&](IRegisteredValue& value) {
            const auto* id = dynamic_cast<const TAudioID*>(&value);
            if (!id || IsClipboardValue(value))
                return false;
            IBaseDevice* holder = id->GetOwnerDevice();
            IBaseDevice* target = id->GetDevice();
            // For audio ids a crossing in either direction counts, whatever incoming says.
            return FitsAcross(this, holder, target, true)
                   || FitsAcross(this, holder, target, false);
        }))
        return true;
    return AnyRegistered(*this, PotIDKind, [&](IRegisteredValue& value) {
        const auto* id = dynamic_cast<const TPotID*>(&value);
        if (!id || IsClipboardValue(value))
            return false;
        if (!incoming)
            return id->GetProviderKind() == IPotProviderID::KindGlobal;
        return id->GetOwnerDevice() != this && id->GetDevice() == this;
    });
}

bool TBaseDevice::IsBusTypeAllowed(std::int32_t busType)
{
    TObjectsList types(u"BDBusTypeAlwdAlwBT", nullptr);
    // Without a core unit the answer is false, the same as for a type that the relation does not
    // list.
    return ListCoreRelation(*this, u"ALLOW_BUS_TYPES_ENH", types) && types.ContainsId(busType);
}

bool TBaseDevice::IsBusFormatAllowed(std::int32_t format, std::int32_t busType)
{
    // Clean-feed buses carry mono and stereo only.
    constexpr std::int32_t CleanFeedBus = 3;
    if (busType == CleanFeedBus)
        return format == 0 || format == 1;
    // Types 0 to 2 share one format list, so the type itself plays no further part. Format 2 is
    // refused on bus type 3 without a lookup, depends on the list for type 1, and is refused for
    // type 4 whatever the list holds.
    if (busType < 0 || busType > 2)
        return false;
    TObjectsList formats(u"BDBusFmtAlwdAlwBF", nullptr);
    return ListCoreRelation(*this, u"ALLOW_BUS_FORMATS_ENH", formats) && formats.ContainsId(format);
}

// The device kind decides where the part number comes from: a family device uses the type of its
// unit 1, the two older console kinds their controller part number, with no unit needed. Other
// kinds get an empty list and 0.
std::int32_t TBaseDevice::ListCoreProcessing(Platform::UStringView name, TObjectsList& list)
{
    list.Clear();
    const std::int32_t kind = DeviceKind();
    if (kind == KindFamily)
        (void)ListCoreRelation(*this, name, list);
    else if (kind == KindOlderConsole || kind == KindOlderConsole2)
        (void)ListPartRelation(static_cast<std::uint32_t>(GetControllerPartNumber()), name, list);
    return static_cast<std::int32_t>(list.Count());
}

std::int32_t TBaseDevice::ListFixedProcessing(TObjectsList& list)
{
    return ListCoreProcessing(u"ALLOW_FIXED_PROC_ENH", list);
}

std::int32_t TBaseDevice::ListFaderProcessing(TObjectsList& list)
{
    return ListCoreProcessing(u"ALLOW_FADER_PROC_ENH", list);
}

std::int32_t TBaseDevice::CountGlobalLabels()
{
    if (!FDeviceIDProvider)
        return 0;
    TValueRegister labels;
    // The register is local and starts empty, so its size afterwards is the number of references
    // that the predicate let through.
    FDeviceIDProvider->CollectReferences(labels, TGlobalLabelOfThisDevice());
    return static_cast<std::int32_t>(labels.size());
}

}  // namespace Qvd_ns

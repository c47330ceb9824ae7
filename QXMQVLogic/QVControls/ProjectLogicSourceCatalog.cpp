/*
 * Lists the logic sources of a project by walking its live objects and turning them into plain
 * entries that hold the object, its name and its logic ids. Device and mixer questions go to the
 * embedded audio-source catalog, while logic containers, keys, input logics and global data are
 * read here. The lists are built anew at each call. KeyCarriers comes before Keys, since Keys
 * takes one of its entries and casts the object back to a key carrier. An absent container gives
 * an empty list and an absent id gives 0, so callers need no separate error path.
 */
#include "ProjectLogicSourceCatalog.h"

#include <QXMData/Containers/BOBaseVector.h>
#include <QXMData/Core/EditObject.h>
#include <QXMData/Properties/PropertyData.h>
#include <QXMData/Properties/PropertyManager.h>
#include <QXMData/Properties/QXMProperty.h>
#include <QXMQVData/Audio/Audio.h>
#include <QXMQVData/Devices/BaseDeviceIntf.h>
#include <QXMQVData/Ids/IDProviding.h>
#include <QXMQVData/Ids/LogicID.h>
#include <QXMQVData/Ids/LogicProviderID.h>
#include <QXMQVData/Ids/LogicSourcePattern.h>
#include <QXMQVData/Io/IOUnit.h>
#include <QXMQVData/Io/InputLogic.h>
#include <QXMQVData/Keys/Key.h>
#include <QXMQVData/Keys/KeyCarrier.h>
#include <QXMQVData/Keys/KeyCarrierCollector.h>
#include <QXMQVData/Logic/Logic.h>
#include <QXMQVData/Manager/QV5AppIntf.h>
#include <QXMQVData/Manager/QVAppBase.h>
#include <QXMQVData/Mixers/Fader.h>
#include <QXMQVData/Mixers/VirtualMixer.h>
#include <QXMQVData/Objects/QVObjectIntf.h>
#include <QXMQVData/Objects/QVObjectVec.h>
#include <QXMQVData/Objects/QVRedirector.h>
#include <QXMQVData/Project/QVProjectIntf.h>
#include <QXMQVData/ProjectData/GlobalData.h>
#include <QXMQVData/ProjectData/GlobalResource.h>
#include <QXMQVData/ProjectData/Subscriber.h>
#include <QXMQVData/Tft/TFTView.h>

namespace Qvlogic_ns {

namespace {

/// The key function the tree marks on unlabelled resource keys.
constexpr char16_t ResourceRequestFunction[] = u"ResReq";
// The text is the lookup key MasterLogicID hands to the device's property manager, so it has to
// match the property's name exactly.
constexpr char16_t MasterLogicProperty[] = u"MasterALogicID";
/// The input-logic kinds each input category lists, one bit per provider kind.
constexpr std::uint32_t GpiKinds = 0x40000002;
// Bit n stands for provider kind n: 0x8 lists kind 3 alone, while 0x40000002 above lists kinds 1
// and 30.
constexpr std::uint32_t StatusKinds = 0x8;
// Kind 5 alone, as 1 << 5 is 0x20. The three masks share no bit, so a provider appears in at most
// one of the three categories.
constexpr std::uint32_t PortKinds = 0x20;

// A null object, or one without the edit interface, fails the cast and yields an empty label, so
// callers may pass the result of a failed cast straight in.
Platform::UString ObjectLabel(Bo_ns::IBlockObject* object)
{
    const auto* edit = dynamic_cast<const Bo_ns::IQXMEditObject*>(object);
    return edit ? edit->GetLabel() : Platform::UString();
}

/// The value of the object's logic id n: the n-th id of its first range, or the first id of
/// its n-th range when the ranges hold one id each.
std::uint32_t LogicValue(Qvd_ns::ILogicIDProviding* providing, std::uint32_t n)
{
    // Callers pass the result of a dynamic_cast unchecked, so an object that provides no ids ends
    // here. The 0 means "no id" to the readers of the entries.
    if (!providing)
        return 0;
    // The ids of a range are consecutive, so an offset is enough: with a first id of 500 and a
    // count of 8, n = 3 gives 503. The comparison is strict because n counts from 0; n = 8 is
    // already outside that range.
    Qvd_ns::ILogicProviderID* first = providing->GetLogicProvider(0, true);
    if (first && first->GetCount() > n)
        return first->GetLogicID() + n;
    // Here n selects a range instead of an offset: if the first range holds a single id, n = 2
    // asks for the third range and returns its first id. A missing range gives 0.
    Qvd_ns::ILogicProviderID* range =
        providing->GetLogicProvider(static_cast<std::int32_t>(n), true);
    return range ? range->GetLogicID() : 0;
}

// The object and the provider are separate arguments because the ids need not belong to the listed
// object: FaderEntries passes a fader with its layer's ids, GlobalResources a subscriber with the
// ids it refers to.
TLogicSourceObject ObjectEntry(Bo_ns::IBlockObject* object, Qvd_ns::ILogicIDProviding* providing)
{
    TLogicSourceObject entry;
    entry.Object = object;
    entry.Name = ObjectLabel(object);
    entry.Labelled = !entry.Name.empty();
    // Every slot of the fixed-size array is asked for, so a slot beyond the object's ids holds 0.
    for (std::uint32_t index = 0; index < entry.Values.size(); ++index)
        entry.Values[index] = LogicValue(providing, index);
    return entry;
}

// No element is skipped, so an entry's position equals the element's index in the vector. An
// element without ids is still listed, with zero values.
std::vector<TLogicSourceObject> VectorEntries(Bo_ns::IBOBaseVector* vector)
{
    std::vector<TLogicSourceObject> entries;
    if (!vector)
        return entries;
    for (std::uint32_t index = 0; index < vector->Size(); ++index) {
        Bo_ns::IBlockObject* object = vector->GetByIndex(index);
        entries.push_back(ObjectEntry(object, dynamic_cast<Qvd_ns::ILogicIDProviding*>(object)));
    }
    return entries;
}

// The redirector counterpart of VectorEntries, with the same one-to-one positions. Its elements
// come as another interface and are cast to the block object first; a failed cast leaves an entry
// without object, name or ids.
std::vector<TLogicSourceObject> RedirectedEntries(Qvd_ns::IQVRedirector* redirector)
{
    std::vector<TLogicSourceObject> entries;
    if (!redirector)
        return entries;
    for (std::uint32_t index = 0; index < redirector->Count(); ++index) {
        auto* object = dynamic_cast<Bo_ns::IBlockObject*>(redirector->GetElement(index));
        entries.push_back(ObjectEntry(object, dynamic_cast<Qvd_ns::ILogicIDProviding*>(object)));
    }
    return entries;
}

/// The mixer's faders with the ids of their first layer; a fader without one has none.
std::vector<TLogicSourceObject> FaderEntries(Qvd_ns::IVirtualMixer& mixer)
{
    std::vector<TLogicSourceObject> entries;
    Qvd_ns::IQVRedirector* faders = mixer.GetFaders();
    if (!faders)
        return entries;
    for (std::uint32_t index = 0; index < faders->Count(); ++index) {
        auto* object = dynamic_cast<Bo_ns::IBlockObject*>(faders->GetElement(index));
        auto* fader = dynamic_cast<Qvd_ns::IFader*>(object);
        Qvd_ns::IQVObjectVec* layers = fader ? fader->GetLayers() : nullptr;
        Bo_ns::TBOBaseVector* elements = layers ? layers->AsVector() : nullptr;
        // The size is tested before the first layer is read, so a fader with an empty layer list
        // ends with a null layer and therefore zero ids.
        Bo_ns::IBlockObject* layer =
            elements && elements->Size() > 0 ? elements->GetByIndex(0) : nullptr;
        // Object and name are the fader's, the id values are the layer's.
        TLogicSourceObject entry =
            ObjectEntry(object, dynamic_cast<Qvd_ns::ILogicIDProviding*>(layer));
        // Overrides what ObjectEntry derived from the name: a fader counts as labelled even when
        // its label is empty.
        entry.Labelled = true;
        entries.push_back(std::move(entry));
    }
    return entries;
}

// Collects the device's providers first and uses the returned count to bound the indexed reads.
// The order of the providers is kept, but positions shift because filtered ones are left out.
std::vector<TLogicSourceObject> InputLogics(Qvd_ns::IBaseDevice& device, std::uint32_t kinds)
{
    std::vector<TLogicSourceObject> entries;
    const std::int32_t count = device.CollectInputLogicProviders();
    for (std::int32_t index = 0; index < count; ++index) {
        Qvd_ns::ILogicProviderID* range = device.GetInputLogicProvider(index);
        // The test for 32 has to come before the shift, since shifting a 32-bit value by 32 or
        // more is undefined. Kind 30 gives 0x40000000 and passes the GPI mask; kind 3 gives 0x8
        // and does not.
        if (!range || range->GetKind() >= 32 || ((1u << range->GetKind()) & kinds) == 0)
            continue;
        TLogicSourceObject entry;
        Qvd_ns::IQVObject* owner = range->GetOwner();
        // A range without an owner is still listed, with a null object and no name, because its id
        // remains selectable.
        entry.Object = owner ? owner->AsBO() : nullptr;
        // Unlike in ObjectEntry, a filled name does not make the entry labelled: the name is the
        // long text, while the flag depends on the port label alone.
        if (auto* input = dynamic_cast<Qvd_ns::IInputLogic*>(entry.Object)) {
            entry.Name = input->GetLongText();
            entry.Labelled = !input->GetPortLabel().empty();
        }
        // Only the first slot is filled, with the first id of the range; the provider is already
        // at hand, so LogicValue is not needed.
        entry.Values[0] = range->GetLogicID();
        entries.push_back(std::move(entry));
    }
    return entries;
}

}  // namespace

// The project goes to both members: FDevices uses it for devices and mixers, FFixedProject for the
// global data and for the ids set up here.
TProjectLogicSourceCatalog::TProjectLogicSourceCatalog(Qvd_ns::IQVProject* project)
    : FDevices(project)
    , FFixedProject(project)
{}

bool TProjectLogicSourceCatalog::HasProject()
{
    return FDevices.HasProject();
}

std::uint32_t TProjectLogicSourceCatalog::DeviceCount()
{
    return FDevices.DeviceCount();
}

std::uint32_t TProjectLogicSourceCatalog::SecondDeviceCount()
{
    // This catalog reports no second group of devices, whatever the project holds.
    return 0;
}

Qvd_ns::IBaseDevice* TProjectLogicSourceCatalog::DeviceAt(std::uint32_t index)
{
    return FDevices.DeviceAt(index);
}

Qvd_ns::IBaseDevice* TProjectLogicSourceCatalog::DeviceOfNumber(std::uint32_t number)
{
    return FDevices.DeviceOfNumber(number);
}

std::uint32_t TProjectLogicSourceCatalog::DeviceNumber(Qvd_ns::IBaseDevice& device)
{
    return FDevices.DeviceNumber(device);
}

Platform::UString TProjectLogicSourceCatalog::DeviceLabel(Qvd_ns::IBaseDevice& device)
{
    return FDevices.DeviceLabel(device);
}

std::int32_t TProjectLogicSourceCatalog::DeviceKind(Qvd_ns::IBaseDevice& device)
{
    return FDevices.DeviceKind(device);
}

bool TProjectLogicSourceCatalog::AllowsOtherDevices(Qvd_ns::IBaseDevice& device)
{
    return FDevices.AllowsOtherDevices(device);
}

Qvd_ns::IBaseDevice* TProjectLogicSourceCatalog::DeviceOfObject(Bo_ns::IBlockObject* object)
{
    return FDevices.DeviceOfObject(object);
}

// Finds the logic id stored as a property of the device. The result is null when the device has no
// property manager, the property is not found, or its value is not a logic id; callers have to
// check it.
Qvd_ns::ILogicID* TProjectLogicSourceCatalog::MasterLogicID(Qvd_ns::IBaseDevice& device)
{
    Qvd_ns::IQVObject* object = device.AsQVO();
    Bo_ns::TQXMPropertyManager* properties = object ? object->AsPropertyManager() : nullptr;
    Bo_ns::IQXMProperty* property =
        properties ? properties->FindProperty(MasterLogicProperty, false) : nullptr;
    if (!property)
        return nullptr;
    return dynamic_cast<Qvd_ns::ILogicID*>(property->GetCachedValue().AsObject());
}

std::uint32_t TProjectLogicSourceCatalog::TalkbackDevice()
{
    return FDevices.TalkbackMatrixDevice();
}

std::uint32_t TProjectLogicSourceCatalog::MixerCount(Qvd_ns::IBaseDevice& device)
{
    return FDevices.MixerCount(device);
}

Qvd_ns::IVirtualMixer* TProjectLogicSourceCatalog::MixerAt(Qvd_ns::IBaseDevice& device,
                                                           std::uint32_t index)
{
    return FDevices.MixerAt(device, index);
}

Platform::UString TProjectLogicSourceCatalog::MixerLabel(Qvd_ns::IVirtualMixer& mixer)
{
    return FDevices.MixerLabel(mixer);
}

std::uint8_t TProjectLogicSourceCatalog::MixerNumber(Qvd_ns::IVirtualMixer& mixer)
{
    return FDevices.MixerNumber(mixer);
}

// Lists the device's key carriers that pass the mixer filter. The count and the item reads must
// use the same filter, as the index runs over the filtered items.
std::vector<TLogicKeyCarrier> TProjectLogicSourceCatalog::KeyCarriers(Qvd_ns::IBaseDevice& device,
                                                                      std::uint8_t mixerFilter)
{
    std::vector<TLogicKeyCarrier> carriers;
    const std::int32_t count = device.CountMixerItems(mixerFilter);
    for (std::int32_t index = 0; index < count; ++index) {
        Qvd_ns::IKeyCarrier* carrier = device.GetMixerItem(index, mixerFilter);
        Qvd_ns::IQVObject* object = carrier ? carrier->AsQVO() : nullptr;
        if (!object)
            continue;
        TLogicKeyCarrier entry;
        entry.Object = object->AsBO();
        entry.Number = static_cast<std::uint16_t>(entry.Object->GetID());
        // The order of the tests decides the kind: units first, then collectors, and whatever is
        // neither counts as a TFT view. Collectors are left without a name.
        if (auto* unit = dynamic_cast<Qvd_ns::IIOUnit*>(entry.Object)) {
            entry.Kind = TKeyCarrierKind::Unit;
            entry.Name = unit->GetConfigPartText(1);
        } else if (dynamic_cast<Qvd_ns::IKeyCarrierCollector*>(entry.Object)) {
            entry.Kind = TKeyCarrierKind::Collector;
        } else {
            entry.Kind = TKeyCarrierKind::TftView;
            entry.Name = ObjectLabel(entry.Object);
        }
        carriers.push_back(std::move(entry));
    }
    return carriers;
}

// Casts the carrier's object back to its key interface; an entry with a null or foreign object
// gives an empty list.
std::vector<TLogicKey> TProjectLogicSourceCatalog::Keys(const TLogicKeyCarrier& carrier)
{
    std::vector<TLogicKey> keys;
    auto* owner = dynamic_cast<Qvd_ns::IKeyCarrier*>(carrier.Object);
    if (!owner)
        return keys;
    const std::int32_t count = owner->GetKeyCount();
    for (std::int32_t index = 0; index < count; ++index) {
        Qvd_ns::IKey* key = owner->GetKeyAt(index);
        if (!key)
            continue;
        TLogicKey entry;
        entry.Type = key->GetKeyType();
        entry.Number = key->GetNumber();
        // The position in the carrier, not in the result. If the key at 1 is null, the entries
        // hold the indexes 0 and 2, and both still fit GetKeyAt.
        entry.Index = static_cast<std::uint32_t>(index);
        entry.Label = key->GetKeyLabelText();
        entry.CarrierName = owner->GetKeyName(*key, 0);
        entry.ResourceRequest = key->IsFunctionClass(ResourceRequestFunction);
        // Only the key's first logic id is taken; a key that provides none gets 0.
        entry.Value = LogicValue(dynamic_cast<Qvd_ns::ILogicIDProviding*>(key), 0);
        keys.push_back(std::move(entry));
    }
    return keys;
}

std::vector<TLogicSourceObject> TProjectLogicSourceCatalog::Sources(Qvd_ns::IBaseDevice* device,
                                                                    Qvd_ns::IVirtualMixer* mixer,
                                                                    TLogicSourceGroup group)
{
    // Global logics belong to the project, so they are answered before the device check and work
    // with a null device.
    if (group == TLogicSourceGroup::GlobalLogics) {
        Qvd_ns::IGlobalData* global = GlobalData();
        return VectorEntries(global ? global->GetGlobalLogics() : nullptr);
    }
    if (!device)
        return {};
    // May be null. The cases below then pass a null vector, which VectorEntries turns into an
    // empty list.
    Qvd_ns::ILogic* logic = device->GetLogic();
    switch (group) {
    case TLogicSourceGroup::Gpis:
        return InputLogics(*device, GpiKinds);
    case TLogicSourceGroup::StatusLogics:
        return InputLogics(*device, StatusKinds);
    case TLogicSourceGroup::LogicPorts:
        return InputLogics(*device, PortKinds);
    case TLogicSourceGroup::LogicFunctions:
        return VectorEntries(logic ? logic->GetLogicFcts() : nullptr);
    case TLogicSourceGroup::LogicDelays:
        return VectorEntries(logic ? logic->GetLogicDelays() : nullptr);
    case TLogicSourceGroup::LevelDetects:
        return VectorEntries(logic ? logic->GetLevelDetects() : nullptr);
    case TLogicSourceGroup::ClockLogics:
        return VectorEntries(logic ? logic->GetClockLogics() : nullptr);
    case TLogicSourceGroup::SelectorLogics:
        return VectorEntries(logic ? logic->GetSelectorLogics() : nullptr);
    case TLogicSourceGroup::CleanFeeds: {
        // A mixer narrows the list to its own clean-feed buses; without one the buses of the whole
        // device are listed.
        if (mixer)
            return RedirectedEntries(mixer->GetCleanFeedBuses());
        Qvd_ns::IAudio* audio = device->GetAudio();
        Qvd_ns::IQVObjectVec* buses = audio ? audio->GetCleanFeeds() : nullptr;
        return VectorEntries(buses ? buses->AsVector() : nullptr);
    }
    // Faders and fader channels exist only per mixer, so without one the answer is empty rather
    // than a list over the device.
    case TLogicSourceGroup::Faders:
        return mixer ? FaderEntries(*mixer) : std::vector<TLogicSourceObject>();
    case TLogicSourceGroup::FaderChannels:
        return mixer ? RedirectedEntries(mixer->GetFaderChannels())
                     : std::vector<TLogicSourceObject>();
    default:
        // The talkback members are not read yet.
        return {};
    }
}

// The fixed project wins; otherwise the application is asked at every call and nothing is kept
// here. Null when there is no application or no active project.
Qvd_ns::IQVProject* TProjectLogicSourceCatalog::Project()
{
    if (FFixedProject)
        return FFixedProject;
    Qvd_ns::IQxmQV5App* app = Qvd_ns::GetQV5App();
    Qvd_ns::IQXMQVAppBase* base = app ? app->AsQVBase() : nullptr;
    return base ? base->GetActiveProject() : nullptr;
}

Qvd_ns::IGlobalData* TProjectLogicSourceCatalog::GlobalData()
{
    Qvd_ns::IQVProject* project = Project();
    return project ? project->GetGlobalData() : nullptr;
}

// Reads each global resource together with its subscribers. Elements that are not resources are
// left out, so positions may differ from those in the project's vector.
std::vector<TLogicResource> TProjectLogicSourceCatalog::GlobalResources()
{
    std::vector<TLogicResource> resources;
    Qvd_ns::IGlobalData* global = GlobalData();
    Bo_ns::IBOBaseVector* vector = global ? global->GetGlobalResources() : nullptr;
    if (!vector)
        return resources;
    for (std::uint32_t index = 0; index < vector->Size(); ++index) {
        Bo_ns::IBlockObject* object = vector->GetByIndex(index);
        auto* resource = dynamic_cast<Qvd_ns::IGlobalResource*>(object);
        if (!resource)
            continue;
        TLogicResource entry;
        entry.Object = object;
        entry.Name = ObjectLabel(object);
        if (Bo_ns::IBOBaseVector* subscribers = resource->GetSubscribers()) {
            for (std::uint32_t at = 0; at < subscribers->Size(); ++at) {
                Bo_ns::IBlockObject* element = subscribers->GetByIndex(at);
                auto* subscriber = dynamic_cast<Qvd_ns::ISubscriber*>(element);
                // The entry names the subscriber element but takes the ids from the provider it
                // refers to. An element that is no subscriber stays listed with zero ids.
                entry.Subscribers.push_back(
                    ObjectEntry(element, subscriber ? subscriber->GetLogicIDProviding() : nullptr));
            }
        }
        resources.push_back(std::move(entry));
    }
    return resources;
}

std::uint32_t TProjectLogicSourceCatalog::SystemLogicID(Qvd_ns::IBaseDevice& device,
                                                        std::uint32_t id)
{
    // The system functions are the offsets of the logic container's own range.
    Qvd_ns::ILogic* logic = device.GetLogic();
    // The id serves as the n of LogicValue: if the container's range starts at 1000 and is long
    // enough, id 5 gives 1005. A device without a logic container gives 0.
    return logic ? LogicValue(logic->AsLogicIDProviding(), id) : 0;
}

std::uint32_t TProjectLogicSourceCatalog::MixerFunctionID(Qvd_ns::IVirtualMixer& mixer,
                                                          std::uint32_t id)
{
    // Works as SystemLogicID does, on the mixer's own ids.
    return LogicValue(mixer.AsLogicIDProviding(), id);
}

void TProjectLogicSourceCatalog::SetSourceID(Qvd_ns::TLogicID& id, std::uint32_t value)
{
    // The project is set first, so that ReInit takes the value with the project already in place.
    id.SetProject(Project());
    id.ReInit(value);
}

std::uint8_t TProjectLogicSourceCatalog::SourceType(Qvd_ns::TLogicID& id)
{
    return static_cast<std::uint8_t>(id.GetSourceType());
}

Platform::UString TProjectLogicSourceCatalog::Name(Qvd_ns::TLogicID& id)
{
    return id.GetDisplayText(false, false);
}

void TProjectLogicSourceCatalog::BuildPattern(Qvd_ns::TLogicID& id,
                                              Qvd_ns::TLogicSourcePattern& pattern)
{
    Qvd_ns::TLogicSourcePattern::Build(pattern, id);
}

void TProjectLogicSourceCatalog::BuildTarget(Qvd_ns::ILogicID& current,
                                             bool allDevices,
                                             Qvd_ns::TLogicTargetInfo& target)
{
    // An id of another class leaves the target as the caller passed it, so the caller has to hand
    // in an initialised one.
    if (auto* id = dynamic_cast<Qvd_ns::TLogicID*>(&current))
        Qvd_ns::BuildLogicTargetInfo(target, *id, allDevices);
}

Platform::UString TProjectLogicSourceCatalog::TargetText(const Qvd_ns::TLogicTargetInfo& target)
{
    return Qvd_ns::LogicTargetKey(target);
}

bool TProjectLogicSourceCatalog::Matches(const Qvd_ns::TLogicSourcePattern& pattern,
                                         const Qvd_ns::TLogicTargetInfo& target)
{
    return Qvd_ns::MatchLogicSource(pattern, target);
}

bool TProjectLogicSourceCatalog::CurrentAccepts(Qvd_ns::ILogicID& current,
                                                Qvd_ns::TLogicID& candidate)
{
    // Leaves the decision to the current id itself; patterns and targets, which Matches compares,
    // play no part.
    return current.IsAccepted(&candidate, false);
}

void TProjectLogicSourceCatalog::Reset()
{
    // The project kept by FDevices is the only fetched state; Project asks again each time, so
    // nothing else has to be cleared.
    FDevices.Reset();
}

}  // namespace Qvlogic_ns

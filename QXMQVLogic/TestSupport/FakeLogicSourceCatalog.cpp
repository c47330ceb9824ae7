/*
 * Serves logic-source queries from in-memory tables that are filled through the Add methods and
 * NameID. Devices and mixers are made-up addresses, which the queries turn back into table entries
 * by linear search; ids are plain numbers with the device in the upper bits. A refusal travels
 * from Refused through BuildPattern into the pattern flags, where Matches reads it, while
 * CurrentAccepts consults the sets directly. The tables have no lock, so they should be filled
 * before another thread starts asking.
 */
#include "FakeLogicSourceCatalog.h"

#include <Platform/Text/Format.h>
#include <QXMQVData/Ids/LogicID.h>
#include <QXMQVData/Ids/LogicSourcePattern.h>

namespace Testing {

using Qvlogic_ns::TLogicSourceObject;

namespace {

// Both bases are non-zero, so even number 0 gives a non-null handle, and the two ranges stay apart
// while device numbers are below 0x10000.
constexpr std::uintptr_t DeviceHandleBase = 0x10000;
constexpr std::uintptr_t MixerHandleBase = 0x20000;
// System ids start here and must stay below 0x100, or they run into the mixer functions at 0x200.
constexpr std::uint32_t SystemBase = 0x100;
constexpr std::uint32_t MixerFunctionBase = 0x200;
// Leaves room for 32 function ids per mixer: id 0x20 of mixer 1 would equal id 0 of mixer 2, both
// at offset 0x240.
constexpr std::uint32_t MixerFunctionStride = 0x20;

std::uint32_t DeviceBits(std::uint32_t device)
{
    return device << Qvd_ns::TLogicID::DeviceShift;
}

}  // namespace

// The same number gives the same handle each time, so a test can recompute it: device 3 is
// 0x10003.
Qvd_ns::IBaseDevice* TFakeLogicSourceCatalog::DeviceHandle(std::uint32_t number)
{
    return reinterpret_cast<Qvd_ns::IBaseDevice*>(DeviceHandleBase + number);
}

// Device 2 with mixer 5 gives 0x20205. Mixer numbers must stay below 0x100 to keep the handles of
// different devices distinct.
Qvd_ns::IVirtualMixer* TFakeLogicSourceCatalog::MixerHandle(std::uint32_t device,
                                                            std::uint32_t number)
{
    return reinterpret_cast<Qvd_ns::IVirtualMixer*>(MixerHandleBase + device * 0x100 + number);
}

// The returned reference survives later additions because a deque does not move its elements when
// it grows at the end. Numbers are not checked for duplicates; a lookup finds the first entry.
TFakeLogicSourceCatalog::TDevice& TFakeLogicSourceCatalog::AddDevice(std::uint32_t number,
                                                                     const char16_t* label)
{
    TDevice& device = Devices.emplace_back();
    device.Device = DeviceHandle(number);
    device.Number = number;
    device.Label = label;
    return device;
}

TFakeLogicSourceCatalog::TMixer&
TFakeLogicSourceCatalog::AddMixer(TDevice& device, std::uint8_t number, const char16_t* label)
{
    return device.Mixers.emplace_back(
        TMixer{MixerHandle(device.Number, number), label, number, {}});
}

TFakeLogicSourceCatalog::TCarrier& TFakeLogicSourceCatalog::AddCarrier(
    TDevice& device, Qvlogic_ns::TKeyCarrierKind kind, const char16_t* name, std::uint8_t mixer)
{
    TCarrier& carrier = device.Carriers.emplace_back();
    carrier.Carrier.Kind = kind;
    carrier.Carrier.Name = name;
    // Read after the entry was added, so numbering starts at 1 for each device.
    carrier.Carrier.Number = static_cast<std::uint16_t>(device.Carriers.size());
    // The entry's own address serves as its object handle, and Keys casts it back. This relies on
    // the deque keeping the entry in place.
    carrier.Carrier.Object = reinterpret_cast<Bo_ns::IBlockObject*>(&carrier);
    carrier.Mixer = mixer;
    return carrier;
}

// The group is a vector, so adding another object to it may invalidate the reference returned
// here.
TLogicSourceObject& TFakeLogicSourceCatalog::AddObject(std::vector<TLogicSourceObject>& group,
                                                       const char16_t* name,
                                                       std::uint32_t value,
                                                       bool labelled,
                                                       std::uint8_t sourceType)
{
    TLogicSourceObject& object = group.emplace_back();
    object.Name = name;
    object.Labelled = labelled;
    // Each value is also registered for name and type. Overlapping ranges overwrite each other:
    // objects at 0x10 and 0x12 share 0x12 and 0x13, and the later one wins.
    for (std::uint32_t index = 0; index < object.Values.size(); ++index) {
        object.Values[index] = value + index;
        NameID(value + index, Platform::Format(u"%s.%u", Platform::UString(name), index),
               sourceType);
    }
    return object;
}

// Name and SourceType mask an id before the lookup, so a value with bits outside SignalMask would
// not be found again.
void TFakeLogicSourceCatalog::NameID(std::uint32_t value,
                                     const Platform::UString& name,
                                     std::uint8_t sourceType)
{
    Names[value] = name;
    Types[value] = sourceType;
}

// Compares addresses without dereferencing, so made-up handles and null are fine as arguments;
// null matches no device added through AddDevice.
TFakeLogicSourceCatalog::TDevice* TFakeLogicSourceCatalog::Find(Qvd_ns::IBaseDevice* device)
{
    for (TDevice& entry : Devices) {
        if (entry.Device == device)
            return &entry;
    }
    return nullptr;
}

// Searches the mixers of all devices, which works because the handle includes the device number.
TFakeLogicSourceCatalog::TMixer* TFakeLogicSourceCatalog::FindMixer(Qvd_ns::IVirtualMixer* mixer)
{
    for (TDevice& device : Devices) {
        for (TMixer& entry : device.Mixers) {
            if (entry.Mixer == mixer)
                return &entry;
        }
    }
    return nullptr;
}

std::uint32_t TFakeLogicSourceCatalog::DeviceCount()
{
    return static_cast<std::uint32_t>(Devices.size());
}

Qvd_ns::IBaseDevice* TFakeLogicSourceCatalog::DeviceAt(std::uint32_t index)
{
    return index < Devices.size() ? Devices[index].Device : nullptr;
}

Qvd_ns::IBaseDevice* TFakeLogicSourceCatalog::DeviceOfNumber(std::uint32_t number)
{
    for (TDevice& device : Devices) {
        if (device.Number == number)
            return device.Device;
    }
    return nullptr;
}

// An unknown device gives 0, which a caller cannot tell from a device numbered 0.
std::uint32_t TFakeLogicSourceCatalog::DeviceNumber(Qvd_ns::IBaseDevice& device)
{
    const TDevice* entry = Find(&device);
    return entry ? entry->Number : 0;
}

Platform::UString TFakeLogicSourceCatalog::DeviceLabel(Qvd_ns::IBaseDevice& device)
{
    const TDevice* entry = Find(&device);
    return entry ? entry->Label : Platform::UString();
}

std::int32_t TFakeLogicSourceCatalog::DeviceKind(Qvd_ns::IBaseDevice& device)
{
    const TDevice* entry = Find(&device);
    return entry ? entry->Kind : 0;
}

bool TFakeLogicSourceCatalog::AllowsOtherDevices(Qvd_ns::IBaseDevice& device)
{
    const TDevice* entry = Find(&device);
    return entry && entry->AllowsOthers;
}

Qvd_ns::IBaseDevice* TFakeLogicSourceCatalog::DeviceOfObject(Bo_ns::IBlockObject* object)
{
    // The tests show an object by the handle of its device.
    return Find(reinterpret_cast<Qvd_ns::IBaseDevice*>(object))
               ? reinterpret_cast<Qvd_ns::IBaseDevice*>(object)
               : nullptr;
}

Qvd_ns::ILogicID* TFakeLogicSourceCatalog::MasterLogicID(Qvd_ns::IBaseDevice& device)
{
    const TDevice* entry = Find(&device);
    return entry ? entry->Master : nullptr;
}

std::uint32_t TFakeLogicSourceCatalog::MixerCount(Qvd_ns::IBaseDevice& device)
{
    const TDevice* entry = Find(&device);
    return entry ? static_cast<std::uint32_t>(entry->Mixers.size()) : 0;
}

Qvd_ns::IVirtualMixer* TFakeLogicSourceCatalog::MixerAt(Qvd_ns::IBaseDevice& device,
                                                        std::uint32_t index)
{
    const TDevice* entry = Find(&device);
    return entry && index < entry->Mixers.size() ? entry->Mixers[index].Mixer : nullptr;
}

Platform::UString TFakeLogicSourceCatalog::MixerLabel(Qvd_ns::IVirtualMixer& mixer)
{
    const TMixer* entry = FindMixer(&mixer);
    return entry ? entry->Label : Platform::UString();
}

std::uint8_t TFakeLogicSourceCatalog::MixerNumber(Qvd_ns::IVirtualMixer& mixer)
{
    const TMixer* entry = FindMixer(&mixer);
    return entry ? entry->Number : 0;
}

std::vector<Qvlogic_ns::TLogicKeyCarrier>
TFakeLogicSourceCatalog::KeyCarriers(Qvd_ns::IBaseDevice& device, std::uint8_t mixerFilter)
{
    std::vector<Qvlogic_ns::TLogicKeyCarrier> carriers;
    if (const TDevice* entry = Find(&device)) {
        for (const TCarrier& carrier : entry->Carriers) {
            // As a filter, 255 selects all carriers, not just those without a mixer. Filter 2
            // returns the carriers of mixer 2 and leaves out the mixerless ones.
            if (mixerFilter == 255 || carrier.Mixer == mixerFilter)
                carriers.push_back(carrier.Carrier);
        }
    }
    return carriers;
}

std::vector<Qvlogic_ns::TLogicKey>
TFakeLogicSourceCatalog::Keys(const Qvlogic_ns::TLogicKeyCarrier& carrier)
{
    // Valid for carriers made by AddCarrier, whose object is the table entry itself; a null object
    // yields an empty list.
    const auto* entry = reinterpret_cast<const TCarrier*>(carrier.Object);
    return entry ? entry->Keys : std::vector<Qvlogic_ns::TLogicKey>();
}

std::vector<TLogicSourceObject> TFakeLogicSourceCatalog::Sources(
    Qvd_ns::IBaseDevice* device, Qvd_ns::IVirtualMixer* mixer, Qvlogic_ns::TLogicSourceGroup group)
{
    // Runs before any table is read, so a change made by the hook already shows in this answer.
    if (OnSources)
        OnSources();
    // Device and mixer are ignored here: the first device with an entry for the group answers,
    // even if its list is empty.
    if (group == Qvlogic_ns::TLogicSourceGroup::GlobalLogics) {
        for (const TDevice& entry : Devices) {
            if (const auto found = entry.Groups.find(group); found != entry.Groups.end())
                return found->second;
        }
        return {};
    }
    const bool mixerGroup = group == Qvlogic_ns::TLogicSourceGroup::Faders
                            || group == Qvlogic_ns::TLogicSourceGroup::FaderChannels
                            || group == Qvlogic_ns::TLogicSourceGroup::CleanFeeds;
    // With a mixer given, its own table comes first; without one, these groups are read from the
    // device.
    if (mixerGroup && mixer) {
        if (const TMixer* entry = FindMixer(mixer)) {
            if (const auto found = entry->Groups.find(group); found != entry->Groups.end())
                return found->second;
        }
        // Faders and fader channels end here when the mixer has no entry, while clean feeds fall
        // back to the device's table.
        if (group != Qvlogic_ns::TLogicSourceGroup::CleanFeeds)
            return {};
    }
    if (const TDevice* entry = Find(device)) {
        if (const auto found = entry->Groups.find(group); found != entry->Groups.end())
            return found->second;
    }
    return {};
}

// Id 5 of device 2 gives 0x02000105. An unknown device counts as number 0.
std::uint32_t TFakeLogicSourceCatalog::SystemLogicID(Qvd_ns::IBaseDevice& device, std::uint32_t id)
{
    return DeviceBits(DeviceNumber(device)) + SystemBase + id;
}

// Walks the tables itself because it needs the owning device's number as well as the mixer's.
// Device 1, mixer 2, id 3 gives 0x01000243; an unknown mixer gives 0.
std::uint32_t TFakeLogicSourceCatalog::MixerFunctionID(Qvd_ns::IVirtualMixer& mixer,
                                                       std::uint32_t id)
{
    for (const TDevice& device : Devices) {
        for (const TMixer& entry : device.Mixers) {
            if (entry.Mixer == &mixer)
                return DeviceBits(device.Number) + MixerFunctionBase
                       + MixerFunctionStride * entry.Number + id;
        }
    }
    return 0;
}

void TFakeLogicSourceCatalog::SetSourceID(Qvd_ns::TLogicID& id, std::uint32_t value)
{
    id.ReInit(value);
}

std::uint8_t TFakeLogicSourceCatalog::SourceType(Qvd_ns::TLogicID& id)
{
    const auto found = Types.find(id.GetValue() & Qvd_ns::TLogicID::SignalMask);
    // Unregistered ids get type 1, the same as the default when naming one.
    return found != Types.end() ? found->second : 1;
}

Platform::UString TFakeLogicSourceCatalog::Name(Qvd_ns::TLogicID& id)
{
    const std::uint32_t value = id.GetValue() & Qvd_ns::TLogicID::SignalMask;
    const auto found = Names.find(value);
    return found != Names.end() ? found->second : Platform::Format(u"L%08x", value);
}

void TFakeLogicSourceCatalog::BuildPattern(Qvd_ns::TLogicID& id,
                                           Qvd_ns::TLogicSourcePattern& pattern)
{
    const std::uint32_t value = id.GetValue() & Qvd_ns::TLogicID::SignalMask;
    pattern.Text = Platform::Format(u"P%08x", value);
    // Assigned rather than merged, so a reused pattern keeps no refusal from an earlier id.
    pattern.Flags = Refused.count(value) != 0 ? Qvd_ns::PatternRefused : 0;
}

void TFakeLogicSourceCatalog::BuildTarget(Qvd_ns::ILogicID& current,
                                          bool allDevices,
                                          Qvd_ns::TLogicTargetInfo& target)
{
    // The all-devices choice becomes part of the target and thus of its text: flags 0x3 for device
    // 2 read "T8003.2" with it and "T3.2" without.
    target.Flags = current.GetFlags() | (allDevices ? 0x8000u : 0u);
    target.DeviceNumber = static_cast<std::uint16_t>(current.GetDeviceID());
}

Platform::UString TFakeLogicSourceCatalog::TargetText(const Qvd_ns::TLogicTargetInfo& target)
{
    return Platform::Format(u"T%x.%u", target.Flags,
                            static_cast<std::uint32_t>(target.DeviceNumber));
}

bool TFakeLogicSourceCatalog::Matches(const Qvd_ns::TLogicSourcePattern& pattern,
                                      const Qvd_ns::TLogicTargetInfo& /*target*/)
{
    // Refused patterns count too; the atomic counter can be read while another thread is matching.
    ++MatchCount;
    return (pattern.Flags & Qvd_ns::PatternRefused) == 0;
}

bool TFakeLogicSourceCatalog::CurrentAccepts(Qvd_ns::ILogicID& /*current*/,
                                             Qvd_ns::TLogicID& candidate)
{
    const std::uint32_t value = candidate.GetValue() & Qvd_ns::TLogicID::SignalMask;
    const bool passes = Refused.count(value) == 0;
    // A value in Disagreeing gets the opposite of what Matches says for its pattern: refused there
    // means accepted here, and the reverse. Other values get the same answer from both.
    return Disagreeing.count(value) != 0 ? !passes : passes;
}

}  // namespace Testing

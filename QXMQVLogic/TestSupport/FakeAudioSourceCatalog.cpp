#include "FakeAudioSourceCatalog.h"

namespace Testing {

namespace {

constexpr std::uint32_t SideBit = 1;

}  // namespace

TFakeAudioSourceCatalog::TDevice& TFakeAudioSourceCatalog::AddDevice(Qvd_ns::IBaseDevice& device,
                                                                     std::uint32_t number,
                                                                     const char16_t* label)
{
    Devices.emplace_back(&device, number, label);
    return Devices.back();
}

Qvd_ns::TAudioID&
TFakeAudioSourceCatalog::MakeID(std::uint32_t value, const char16_t* name, std::uint32_t kind)
{
    FIDs.emplace_back(value, Qvd_ns::TAudioID::FlagInternal);
    FNames[value] = name;
    FKinds[value] = kind;
    return FIDs.back();
}

Qvd_ns::TAudioID& TFakeAudioSourceCatalog::AddSource(TDevice& device,
                                                     Qvlogic_ns::TAudioSignalGroup group,
                                                     std::uint32_t kind,
                                                     std::uint32_t value,
                                                     const char16_t* name,
                                                     std::int32_t mixer)
{
    Qvd_ns::TAudioID& id = MakeID(value, name, kind);
    TTestAudioRange& range = FRanges.emplace_back(
        nullptr, TTestAudioRange::Addr(device.Number, value & 0x7FFF, false, 0),
        TTestAudioRange::Info(1, kind));
    range.FirstID = &id;
    Qvlogic_ns::TAudioSignalObject object;
    object.Providers.push_back(&range);
    object.MixerID = mixer;
    device.Groups[group].push_back(object);
    return id;
}

void TFakeAudioSourceCatalog::AddChannel(TUnit& unit,
                                         std::uint32_t value,
                                         const char16_t* name,
                                         bool labelled)
{
    Qvd_ns::TAudioID& id = MakeID(value, name, 63);
    unit.Channels.push_back({&id, labelled ? 1 : 0});
    // A stereo channel is listed once per side.
    if (SubChannelMode(id) == 1)
        unit.Channels.push_back({&id, labelled ? 1 : 0});
}

TFakeAudioSourceCatalog::TDevice* TFakeAudioSourceCatalog::Find(const Qvd_ns::IBaseDevice& device)
{
    for (TDevice& entry : Devices) {
        if (entry.Device == &device)
            return &entry;
    }
    return nullptr;
}

Qvd_ns::IBaseDevice* TFakeAudioSourceCatalog::DeviceAt(std::uint32_t index)
{
    return index < Devices.size() ? Devices[index].Device : nullptr;
}

Qvd_ns::IBaseDevice* TFakeAudioSourceCatalog::DeviceOfNumber(std::uint32_t number)
{
    for (TDevice& entry : Devices) {
        if (entry.Number == number)
            return entry.Device;
    }
    return nullptr;
}

std::uint32_t TFakeAudioSourceCatalog::DeviceNumber(Qvd_ns::IBaseDevice& device)
{
    const TDevice* entry = Find(device);
    return entry ? entry->Number : 0;
}

Platform::UString TFakeAudioSourceCatalog::DeviceLabel(Qvd_ns::IBaseDevice& device)
{
    const TDevice* entry = Find(device);
    return entry ? entry->Label : Platform::UString();
}

std::int32_t TFakeAudioSourceCatalog::DeviceKind(Qvd_ns::IBaseDevice& device)
{
    const TDevice* entry = Find(device);
    return entry ? entry->Kind : 0;
}

bool TFakeAudioSourceCatalog::AllowsOtherDevices(Qvd_ns::IBaseDevice& device)
{
    const TDevice* entry = Find(device);
    return entry && entry->AllowsOthers;
}

Qvd_ns::IBaseDevice* TFakeAudioSourceCatalog::DeviceOfObject(Bo_ns::IBlockObject* object)
{
    const auto found = ObjectDevices.find(object);
    return found == ObjectDevices.end() ? nullptr : found->second;
}

std::uint32_t TFakeAudioSourceCatalog::MixerCount(Qvd_ns::IBaseDevice& device)
{
    const TDevice* entry = Find(device);
    return entry ? static_cast<std::uint32_t>(entry->Mixers.size()) : 0;
}

Qvd_ns::IVirtualMixer* TFakeAudioSourceCatalog::MixerAt(Qvd_ns::IBaseDevice& device,
                                                        std::uint32_t index)
{
    const TDevice* entry = Find(device);
    return entry && index < entry->Mixers.size() ? entry->Mixers[index].Mixer : nullptr;
}

Platform::UString TFakeAudioSourceCatalog::MixerLabel(Qvd_ns::IVirtualMixer& mixer)
{
    for (const TDevice& entry : Devices) {
        for (const TMixer& candidate : entry.Mixers) {
            if (candidate.Mixer == &mixer)
                return candidate.Label;
        }
    }
    return {};
}

std::uint8_t TFakeAudioSourceCatalog::MixerNumber(Qvd_ns::IVirtualMixer& mixer)
{
    for (const TDevice& entry : Devices) {
        for (const TMixer& candidate : entry.Mixers) {
            if (candidate.Mixer == &mixer)
                return candidate.Number;
        }
    }
    return 0;
}

std::uint32_t TFakeAudioSourceCatalog::UnitCount(Qvd_ns::IBaseDevice& device)
{
    const TDevice* entry = Find(device);
    return entry ? static_cast<std::uint32_t>(entry->Units.size()) : 0;
}

Platform::UString TFakeAudioSourceCatalog::UnitLongName(Qvd_ns::IBaseDevice& device,
                                                        std::uint32_t unit)
{
    const TDevice* entry = Find(device);
    return entry && unit < entry->Units.size() ? entry->Units[unit].Name : Platform::UString();
}

std::uint32_t TFakeAudioSourceCatalog::ChannelCount(Qvd_ns::IBaseDevice& device, std::uint32_t unit)
{
    const TDevice* entry = Find(device);
    if (!entry || unit >= entry->Units.size())
        return 0;
    return static_cast<std::uint32_t>(entry->Units[unit].Channels.size());
}

Qvlogic_ns::TAudioChannelEntry TFakeAudioSourceCatalog::Channel(Qvd_ns::IBaseDevice& device,
                                                                std::uint32_t unit,
                                                                std::uint32_t index)
{
    const TDevice* entry = Find(device);
    if (!entry || unit >= entry->Units.size() || index >= entry->Units[unit].Channels.size())
        return {};
    return entry->Units[unit].Channels[index];
}

std::vector<Qvlogic_ns::TAudioSignalObject>
TFakeAudioSourceCatalog::SignalObjects(Qvd_ns::IBaseDevice& device,
                                       Qvlogic_ns::TAudioSignalGroup group)
{
    const TDevice* entry = Find(device);
    if (!entry)
        return {};
    const auto found = entry->Groups.find(group);
    return found == entry->Groups.end() ? std::vector<Qvlogic_ns::TAudioSignalObject>()
                                        : found->second;
}

std::uint32_t TFakeAudioSourceCatalog::Key(Qvd_ns::TAudioID& id)
{
    return SubChannelMode(id) == 1 ? id.GetValue() & ~SideBit : id.GetValue();
}

std::uint32_t TFakeAudioSourceCatalog::SourceKind(Qvd_ns::TAudioID& id)
{
    const auto found = FKinds.find(Key(id));
    return found == FKinds.end() ? 0 : found->second;
}

std::uint32_t TFakeAudioSourceCatalog::SubChannelMode(Qvd_ns::TAudioID& id)
{
    return (id.GetValue() & Qvd_ns::TAudioID::FormatMask) >> Qvd_ns::TAudioID::FormatShift;
}

void TFakeAudioSourceCatalog::SetSubChannel(Qvd_ns::TAudioID& id, std::uint32_t subChannel)
{
    (void)id.SetValue((id.GetValue() & ~SideBit) | (subChannel & SideBit));
}

Platform::UString TFakeAudioSourceCatalog::Name(Qvd_ns::TAudioID& id, bool listForm)
{
    if (id.GetValue() == 0)
        return Unassigned;
    const auto found = FNames.find(Key(id));
    if (found == FNames.end())
        return {};
    if (!listForm || SubChannelMode(id) != 1)
        return found->second;
    return found->second + ((id.GetValue() & SideBit) != 0 ? u" R" : u" L");
}

bool TFakeAudioSourceCatalog::Accepts(Qvd_ns::IAudioID& /*current*/,
                                      Qvd_ns::TAudioID& candidate,
                                      Qvd_ns::IBaseDevice* /*device*/,
                                      Qvd_ns::IVirtualMixer* /*mixer*/)
{
    Asked.push_back(candidate.GetValue());
    return Refused.count(SourceKind(candidate)) == 0;
}

std::unique_ptr<Qvd_ns::TAudioID>
TFakeAudioSourceCatalog::NewUnassignedID(Qvd_ns::IBaseDevice& /*device*/)
{
    return std::make_unique<Qvd_ns::TAudioID>(std::uint32_t{0}, std::uint32_t{1});
}

}  // namespace Testing

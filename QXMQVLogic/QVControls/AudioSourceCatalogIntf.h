#pragma once

#include <Platform/Text/UString.h>

#include <cstdint>
#include <memory>
#include <vector>

namespace Bo_ns {
class IBlockObject;
}

namespace Qvd_ns {
class IAudioID;
class IAudioIDProvider;
class IBaseDevice;
class IVirtualMixer;
class TAudioID;
}  // namespace Qvd_ns

namespace Qvlogic_ns {

/// The groups of signal-providing objects the audio-source categories list.
enum class TAudioSignalGroup : std::uint8_t
{
    Buses,
    FaderLayers,
    CleanFeeds,
    Selectors,
    FixedProcessing,
    OutputFunctions,
    SuperOutputFunctions,
    TalkbackOutputs,
    AudioSystem,
    Downmixes,
};

/// A signal-providing object as the source collection reads it: its ranges in order, and the
/// mixer it belongs to (NoMixer for an object of no mixer).
struct TAudioSignalObject
{
    static constexpr std::int32_t NoMixer = -1;

    std::vector<Qvd_ns::IAudioIDProvider*> Providers;
    std::int32_t MixerID = NoMixer;
};

/// One entry of a unit's channel listing: a copy of the channel's first id and the number of
/// labels the channel reports.
struct TAudioChannelEntry
{
    const Qvd_ns::TAudioID* FirstID = nullptr;
    std::int32_t LabelCount = 0;
};

/// What the audio-source tree reads of the project. The tree's rules stay pure functions over
/// these answers; the project's implementation asks the live model each time, so nothing it
/// answers is kept past a rebuild.
class IAudioSourceCatalog
{
public:
    virtual ~IAudioSourceCatalog() = default;

    // Devices of the project, in the project's device list order.
    virtual std::uint32_t DeviceCount() = 0;
    virtual Qvd_ns::IBaseDevice* DeviceAt(std::uint32_t index) = 0;
    /// Null when the project has no device of that number (or there is no project).
    virtual Qvd_ns::IBaseDevice* DeviceOfNumber(std::uint32_t number) = 0;
    virtual std::uint32_t DeviceNumber(Qvd_ns::IBaseDevice& device) = 0;
    virtual Platform::UString DeviceLabel(Qvd_ns::IBaseDevice& device) = 0;
    virtual std::int32_t DeviceKind(Qvd_ns::IBaseDevice& device) = 0;
    /// The device's cross-device query: whether it takes sources of other devices.
    virtual bool AllowsOtherDevices(Qvd_ns::IBaseDevice& device) = 0;
    /// The device of the object, or of the project object that owns it; null for none.
    virtual Qvd_ns::IBaseDevice* DeviceOfObject(Bo_ns::IBlockObject* object) = 0;
    /// The device number the talkback system names as its matrix device (0 for none).
    virtual std::uint32_t TalkbackMatrixDevice() = 0;

    // Mixers of a device.
    virtual std::uint32_t MixerCount(Qvd_ns::IBaseDevice& device) = 0;
    virtual Qvd_ns::IVirtualMixer* MixerAt(Qvd_ns::IBaseDevice& device, std::uint32_t index) = 0;
    virtual Platform::UString MixerLabel(Qvd_ns::IVirtualMixer& mixer) = 0;
    virtual std::uint8_t MixerNumber(Qvd_ns::IVirtualMixer& mixer) = 0;

    // Hardware units of a device and their channel listings (channel kinds 1, 2, 5, 8, 10).
    virtual std::uint32_t UnitCount(Qvd_ns::IBaseDevice& device) = 0;
    virtual Platform::UString UnitLongName(Qvd_ns::IBaseDevice& device, std::uint32_t unit) = 0;
    virtual std::uint32_t ChannelCount(Qvd_ns::IBaseDevice& device, std::uint32_t unit) = 0;
    virtual TAudioChannelEntry
    Channel(Qvd_ns::IBaseDevice& device, std::uint32_t unit, std::uint32_t index) = 0;

    /// The signal-providing objects of a group of the device; empty without an audio system.
    virtual std::vector<TAudioSignalObject> SignalObjects(Qvd_ns::IBaseDevice& device,
                                                          TAudioSignalGroup group) = 0;

    // Ids.
    /// The audio-object kind of the id's providing range.
    virtual std::uint32_t SourceKind(Qvd_ns::TAudioID& id) = 0;
    /// The sub-channel mode of the id (1: a side of a stereo pair).
    virtual std::uint32_t SubChannelMode(Qvd_ns::TAudioID& id) = 0;
    virtual void SetSubChannel(Qvd_ns::TAudioID& id, std::uint32_t subChannel) = 0;
    /// The display name: the plain form, or the list form the source trees show.
    virtual Platform::UString Name(Qvd_ns::TAudioID& id, bool listForm) = 0;
    /// Whether the current value may take the candidate in the context of device and mixer.
    virtual bool Accepts(Qvd_ns::IAudioID& current,
                         Qvd_ns::TAudioID& candidate,
                         Qvd_ns::IBaseDevice* device,
                         Qvd_ns::IVirtualMixer* mixer) = 0;
    /// A new unassigned id owned by the device, option word 1.
    virtual std::unique_ptr<Qvd_ns::TAudioID> NewUnassignedID(Qvd_ns::IBaseDevice& device) = 0;
    /// Forgets the project it looked at; the next question fetches the active one again.
    virtual void Reset() = 0;
};

}  // namespace Qvlogic_ns

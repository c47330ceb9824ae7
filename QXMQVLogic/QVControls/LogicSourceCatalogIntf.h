#pragma once

#include <Platform/Text/UString.h>

#include <array>
#include <cstdint>
#include <vector>

namespace Bo_ns {
class IBlockObject;
}

namespace Qvd_ns {
class IBaseDevice;
class ILogicID;
class IVirtualMixer;
class TLogicID;
struct TLogicSourcePattern;
struct TLogicTargetInfo;
}  // namespace Qvd_ns

namespace Qvlogic_ns {

/// The groups of logic-providing objects the logic-source categories list.
enum class TLogicSourceGroup : std::uint8_t
{
    /// Input logics of kind mask 0x40000002.
    Gpis,
    /// Input logics of kind mask 8.
    StatusLogics,
    /// Input logics of kind mask 32.
    LogicPorts,
    LogicFunctions,
    LogicDelays,
    LevelDetects,
    ClockLogics,
    SelectorLogics,
    /// The clean-feed buses of the audio system, or of the mixer when one is given.
    CleanFeeds,
    /// The mixer's faders: the ids are those of the first layer (0 without one).
    Faders,
    FaderChannels,
    /// The members of the talkback system: 0 destination, 1 source.
    TalkbackMembers,
    GlobalLogics,
};

/// A logic-providing object as the tree reads it: its name, whether it is labelled and the
/// values of its logic ids 0 to 3 (0 where it has none).
struct TLogicSourceObject
{
    Bo_ns::IBlockObject* Object = nullptr;
    Platform::UString Name;
    bool Labelled = false;
    std::array<std::uint32_t, 4> Values{};
};

/// The kinds of key carriers.
enum class TKeyCarrierKind : std::uint8_t
{
    Unit,
    TftView,
    Collector,
};

struct TLogicKeyCarrier
{
    TKeyCarrierKind Kind = TKeyCarrierKind::Unit;
    /// A unit's long name, a TFT view's label.
    Platform::UString Name;
    std::uint16_t Number = 0;
    Bo_ns::IBlockObject* Object = nullptr;
};

struct TLogicKey
{
    /// The key type: 5, 8 and 11 change the caption.
    std::uint32_t Type = 0;
    std::uint32_t Number = 0;
    /// Its place in the carrier.
    std::uint32_t Index = 0;
    Platform::UString Label;
    /// The carrier's name of the key (type 8).
    Platform::UString CarrierName;
    /// Whether the key's function is "ResReq".
    bool ResourceRequest = false;
    std::uint32_t Value = 0;
};

/// A global resource with its subscribers.
struct TLogicResource
{
    Bo_ns::IBlockObject* Object = nullptr;
    Platform::UString Name;
    std::vector<TLogicSourceObject> Subscribers;
};

/// What the logic-source tree reads of the project. Every answer is a copy the worker can
/// keep for one build; the project's implementation asks the live model each time.
class ILogicSourceCatalog
{
public:
    virtual ~ILogicSourceCatalog() = default;

    virtual bool HasProject() = 0;
    // Devices in the project's device list order.
    virtual std::uint32_t DeviceCount() = 0;
    /// The length of the project's second device list.
    virtual std::uint32_t SecondDeviceCount() = 0;
    virtual Qvd_ns::IBaseDevice* DeviceAt(std::uint32_t index) = 0;
    virtual Qvd_ns::IBaseDevice* DeviceOfNumber(std::uint32_t number) = 0;
    virtual std::uint32_t DeviceNumber(Qvd_ns::IBaseDevice& device) = 0;
    virtual Platform::UString DeviceLabel(Qvd_ns::IBaseDevice& device) = 0;
    virtual std::int32_t DeviceKind(Qvd_ns::IBaseDevice& device) = 0;
    virtual bool AllowsOtherDevices(Qvd_ns::IBaseDevice& device) = 0;
    /// The device of the first project object at or above the object; null for none.
    virtual Qvd_ns::IBaseDevice* DeviceOfObject(Bo_ns::IBlockObject* object) = 0;
    /// The device's "MasterALogicID"; null when it has none.
    virtual Qvd_ns::ILogicID* MasterLogicID(Qvd_ns::IBaseDevice& device) = 0;
    /// The device number the talkback system names as its device (0 for none).
    virtual std::uint32_t TalkbackDevice() = 0;

    virtual std::uint32_t MixerCount(Qvd_ns::IBaseDevice& device) = 0;
    virtual Qvd_ns::IVirtualMixer* MixerAt(Qvd_ns::IBaseDevice& device, std::uint32_t index) = 0;
    virtual Platform::UString MixerLabel(Qvd_ns::IVirtualMixer& mixer) = 0;
    virtual std::uint8_t MixerNumber(Qvd_ns::IVirtualMixer& mixer) = 0;

    /// The device's key carriers of the mixer (255: all) in order.
    virtual std::vector<TLogicKeyCarrier> KeyCarriers(Qvd_ns::IBaseDevice& device,
                                                      std::uint8_t mixerFilter) = 0;
    virtual std::vector<TLogicKey> Keys(const TLogicKeyCarrier& carrier) = 0;

    /// The objects of a group; the mixer matters for the mixer groups only.
    virtual std::vector<TLogicSourceObject>
    Sources(Qvd_ns::IBaseDevice* device, Qvd_ns::IVirtualMixer* mixer, TLogicSourceGroup group) = 0;
    virtual std::vector<TLogicResource> GlobalResources() = 0;
    /// The device's system logic id (0 to 28); 0 without a logic container.
    virtual std::uint32_t SystemLogicID(Qvd_ns::IBaseDevice& device, std::uint32_t id) = 0;
    /// The mixer's mixer-function logic id (0 to 17).
    virtual std::uint32_t MixerFunctionID(Qvd_ns::IVirtualMixer& mixer, std::uint32_t id) = 0;

    // Ids.
    /// Gives a node's id the value, read in the catalog's project: an id that knows no
    /// project names no range, so it has no type, name or pattern.
    virtual void SetSourceID(Qvd_ns::TLogicID& id, std::uint32_t value) = 0;
    /// The logic type of the id (below 32).
    virtual std::uint8_t SourceType(Qvd_ns::TLogicID& id) = 0;
    virtual Platform::UString Name(Qvd_ns::TLogicID& id) = 0;
    virtual void BuildPattern(Qvd_ns::TLogicID& id, Qvd_ns::TLogicSourcePattern& pattern) = 0;
    /// The destination pattern of the current value.
    virtual void
    BuildTarget(Qvd_ns::ILogicID& current, bool allDevices, Qvd_ns::TLogicTargetInfo& target) = 0;
    virtual Platform::UString TargetText(const Qvd_ns::TLogicTargetInfo& target) = 0;
    virtual bool Matches(const Qvd_ns::TLogicSourcePattern& pattern,
                         const Qvd_ns::TLogicTargetInfo& target) = 0;
    /// The current value's own acceptance test of the candidate.
    virtual bool CurrentAccepts(Qvd_ns::ILogicID& current, Qvd_ns::TLogicID& candidate) = 0;
    /// Forgets the project it looked at; the next question fetches the active one again.
    virtual void Reset() = 0;
};

}  // namespace Qvlogic_ns

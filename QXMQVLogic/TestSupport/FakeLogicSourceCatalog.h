#pragma once

// A logic-source catalog whose every answer is a table the test fills: devices with their
// mixers, key carriers, the objects of each group, the names, kinds and patterns of ids.

#include <QXMQVLogic/QVControls/LogicSourceCatalogIntf.h>

#include <atomic>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <set>
#include <utility>
#include <vector>

namespace Testing {

class TFakeLogicSourceCatalog : public Qvlogic_ns::ILogicSourceCatalog
{
public:
    struct TMixer
    {
        Qvd_ns::IVirtualMixer* Mixer;
        Platform::UString Label;
        std::uint8_t Number;
        std::map<Qvlogic_ns::TLogicSourceGroup, std::vector<Qvlogic_ns::TLogicSourceObject>> Groups;
    };
    struct TCarrier
    {
        Qvlogic_ns::TLogicKeyCarrier Carrier;
        /// 255: of no mixer.
        std::uint8_t Mixer = 255;
        std::vector<Qvlogic_ns::TLogicKey> Keys;
    };
    struct TDevice
    {
        Qvd_ns::IBaseDevice* Device = nullptr;
        std::uint32_t Number = 0;
        Platform::UString Label;
        std::int32_t Kind = 7;
        bool AllowsOthers = false;
        Qvd_ns::ILogicID* Master = nullptr;
        std::deque<TMixer> Mixers;
        std::deque<TCarrier> Carriers;
        std::map<Qvlogic_ns::TLogicSourceGroup, std::vector<Qvlogic_ns::TLogicSourceObject>> Groups;
    };

    /// A device stands for its number: the address is only compared, never used.
    static Qvd_ns::IBaseDevice* DeviceHandle(std::uint32_t number);
    static Qvd_ns::IVirtualMixer* MixerHandle(std::uint32_t device, std::uint32_t number);

    TDevice& AddDevice(std::uint32_t number, const char16_t* label);
    TMixer& AddMixer(TDevice& device, std::uint8_t number, const char16_t* label);
    TCarrier& AddCarrier(TDevice& device,
                         Qvlogic_ns::TKeyCarrierKind kind,
                         const char16_t* name,
                         std::uint8_t mixer = 255);
    /// An object of the group whose logic ids 0 to 3 are value + 0 to value + 3; each named
    /// "<name>.<n>" with kind sourceType.
    Qvlogic_ns::TLogicSourceObject& AddObject(std::vector<Qvlogic_ns::TLogicSourceObject>& group,
                                              const char16_t* name,
                                              std::uint32_t value,
                                              bool labelled,
                                              std::uint8_t sourceType = 1);
    /// Names the value for the display text; the kind is its logic type.
    void NameID(std::uint32_t value, const Platform::UString& name, std::uint8_t sourceType = 1);

    bool Project = true;
    std::uint32_t SecondDevices = 0;
    std::uint32_t TalkbackDeviceNumber = 0;
    std::deque<TDevice> Devices;
    std::vector<Qvlogic_ns::TLogicResource> Resources;
    std::map<std::uint32_t, Platform::UString> Names;
    std::map<std::uint32_t, std::uint8_t> Types;
    /// Sources of these values do not pass the destination pattern.
    std::set<std::uint32_t> Refused;
    /// Sources of these values the current value's own test answers the other way.
    std::set<std::uint32_t> Disagreeing;
    /// How often a pattern was matched against the destination.
    std::atomic<std::uint32_t> MatchCount{0};
    /// Called at every source-group question (from the worker); tests hook in here.
    std::function<void()> OnSources;

    bool HasProject() override { return Project; }
    std::uint32_t DeviceCount() override;
    std::uint32_t SecondDeviceCount() override { return SecondDevices; }
    Qvd_ns::IBaseDevice* DeviceAt(std::uint32_t index) override;
    Qvd_ns::IBaseDevice* DeviceOfNumber(std::uint32_t number) override;
    std::uint32_t DeviceNumber(Qvd_ns::IBaseDevice& device) override;
    Platform::UString DeviceLabel(Qvd_ns::IBaseDevice& device) override;
    std::int32_t DeviceKind(Qvd_ns::IBaseDevice& device) override;
    bool AllowsOtherDevices(Qvd_ns::IBaseDevice& device) override;
    Qvd_ns::IBaseDevice* DeviceOfObject(Bo_ns::IBlockObject* object) override;
    Qvd_ns::ILogicID* MasterLogicID(Qvd_ns::IBaseDevice& device) override;
    std::uint32_t TalkbackDevice() override { return TalkbackDeviceNumber; }
    std::uint32_t MixerCount(Qvd_ns::IBaseDevice& device) override;
    Qvd_ns::IVirtualMixer* MixerAt(Qvd_ns::IBaseDevice& device, std::uint32_t index) override;
    Platform::UString MixerLabel(Qvd_ns::IVirtualMixer& mixer) override;
    std::uint8_t MixerNumber(Qvd_ns::IVirtualMixer& mixer) override;
    std::vector<Qvlogic_ns::TLogicKeyCarrier> KeyCarriers(Qvd_ns::IBaseDevice& device,
                                                          std::uint8_t mixerFilter) override;
    std::vector<Qvlogic_ns::TLogicKey> Keys(const Qvlogic_ns::TLogicKeyCarrier& carrier) override;
    std::vector<Qvlogic_ns::TLogicSourceObject>
    Sources(Qvd_ns::IBaseDevice* device,
            Qvd_ns::IVirtualMixer* mixer,
            Qvlogic_ns::TLogicSourceGroup group) override;
    std::vector<Qvlogic_ns::TLogicResource> GlobalResources() override { return Resources; }
    /// 0x01000000 * device + 0x100 + id.
    std::uint32_t SystemLogicID(Qvd_ns::IBaseDevice& device, std::uint32_t id) override;
    /// 0x01000000 * device + 0x200 + 0x20 * mixer + id.
    std::uint32_t MixerFunctionID(Qvd_ns::IVirtualMixer& mixer, std::uint32_t id) override;
    /// The value alone: the tables answer for every id.
    void SetSourceID(Qvd_ns::TLogicID& id, std::uint32_t value) override;
    std::uint8_t SourceType(Qvd_ns::TLogicID& id) override;
    /// The named text, else "L%08x".
    Platform::UString Name(Qvd_ns::TLogicID& id) override;
    /// The text "P%08x" of the value without flank; refused values are flagged.
    void BuildPattern(Qvd_ns::TLogicID& id, Qvd_ns::TLogicSourcePattern& pattern) override;
    void BuildTarget(Qvd_ns::ILogicID& current,
                     bool allDevices,
                     Qvd_ns::TLogicTargetInfo& target) override;
    Platform::UString TargetText(const Qvd_ns::TLogicTargetInfo& target) override;
    bool Matches(const Qvd_ns::TLogicSourcePattern& pattern,
                 const Qvd_ns::TLogicTargetInfo& target) override;
    bool CurrentAccepts(Qvd_ns::ILogicID& current, Qvd_ns::TLogicID& candidate) override;
    void Reset() override {}

private:
    TDevice* Find(Qvd_ns::IBaseDevice* device);
    TMixer* FindMixer(Qvd_ns::IVirtualMixer* mixer);
};

}  // namespace Testing

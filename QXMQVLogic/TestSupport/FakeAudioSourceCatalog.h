#pragma once

// An audio-source catalog whose every answer is a table the test fills: devices with their
// mixers, units and channels, the signal objects of each group, the names and kinds of ids.

#include <QXMQVData/Ids/AudioID.h>
#include <QXMQVData/TestSupport/TestAudioRange.h>
#include <QXMQVLogic/QVControls/AudioSourceCatalogIntf.h>

#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <set>
#include <utility>
#include <vector>

namespace Testing {

class TFakeAudioSourceCatalog : public Qvlogic_ns::IAudioSourceCatalog
{
public:
    struct TMixer
    {
        Qvd_ns::IVirtualMixer* Mixer;
        Platform::UString Label;
        std::uint8_t Number;
    };
    struct TUnit
    {
        explicit TUnit(Platform::UString name)
            : Name(std::move(name))
        {}
        Platform::UString Name;
        std::vector<Qvlogic_ns::TAudioChannelEntry> Channels;
    };
    struct TDevice
    {
        TDevice(Qvd_ns::IBaseDevice* device, std::uint32_t number, Platform::UString label)
            : Device(device)
            , Number(number)
            , Label(std::move(label))
        {}
        Qvd_ns::IBaseDevice* Device;
        std::uint32_t Number;
        Platform::UString Label;
        std::int32_t Kind = 7;
        bool AllowsOthers = false;
        std::vector<TMixer> Mixers;
        std::vector<TUnit> Units;
        std::map<Qvlogic_ns::TAudioSignalGroup, std::vector<Qvlogic_ns::TAudioSignalObject>> Groups;
    };

    /// The unassigned text of the catalog.
    static constexpr char16_t Unassigned[] = u"(not assigned)";

    TDevice& AddDevice(Qvd_ns::IBaseDevice& device, std::uint32_t number, const char16_t* label);
    /// A source of the device's group: an object with one mono range of the kind whose id has
    /// the value; the id is named (list form) and its kind recorded. mixer -1: no mixer.
    Qvd_ns::TAudioID& AddSource(TDevice& device,
                                Qvlogic_ns::TAudioSignalGroup group,
                                std::uint32_t kind,
                                std::uint32_t value,
                                const char16_t* name,
                                std::int32_t mixer = Qvlogic_ns::TAudioSignalObject::NoMixer);
    /// A unit channel: its first id (value, format in the value), and a label when labelled.
    void AddChannel(TUnit& unit, std::uint32_t value, const char16_t* name, bool labelled);
    /// An id the catalog owns, named.
    Qvd_ns::TAudioID& MakeID(std::uint32_t value, const char16_t* name, std::uint32_t kind);

    std::uint32_t DeviceCount() override { return static_cast<std::uint32_t>(Devices.size()); }
    Qvd_ns::IBaseDevice* DeviceAt(std::uint32_t index) override;
    Qvd_ns::IBaseDevice* DeviceOfNumber(std::uint32_t number) override;
    std::uint32_t DeviceNumber(Qvd_ns::IBaseDevice& device) override;
    Platform::UString DeviceLabel(Qvd_ns::IBaseDevice& device) override;
    std::int32_t DeviceKind(Qvd_ns::IBaseDevice& device) override;
    bool AllowsOtherDevices(Qvd_ns::IBaseDevice& device) override;
    Qvd_ns::IBaseDevice* DeviceOfObject(Bo_ns::IBlockObject* object) override;
    std::uint32_t TalkbackMatrixDevice() override { return MatrixDevice; }
    std::uint32_t MixerCount(Qvd_ns::IBaseDevice& device) override;
    Qvd_ns::IVirtualMixer* MixerAt(Qvd_ns::IBaseDevice& device, std::uint32_t index) override;
    Platform::UString MixerLabel(Qvd_ns::IVirtualMixer& mixer) override;
    std::uint8_t MixerNumber(Qvd_ns::IVirtualMixer& mixer) override;
    std::uint32_t UnitCount(Qvd_ns::IBaseDevice& device) override;
    Platform::UString UnitLongName(Qvd_ns::IBaseDevice& device, std::uint32_t unit) override;
    std::uint32_t ChannelCount(Qvd_ns::IBaseDevice& device, std::uint32_t unit) override;
    Qvlogic_ns::TAudioChannelEntry
    Channel(Qvd_ns::IBaseDevice& device, std::uint32_t unit, std::uint32_t index) override;
    std::vector<Qvlogic_ns::TAudioSignalObject>
    SignalObjects(Qvd_ns::IBaseDevice& device, Qvlogic_ns::TAudioSignalGroup group) override;
    std::uint32_t SourceKind(Qvd_ns::TAudioID& id) override;
    std::uint32_t SubChannelMode(Qvd_ns::TAudioID& id) override;
    /// The sub-channel is the lowest address bit.
    void SetSubChannel(Qvd_ns::TAudioID& id, std::uint32_t subChannel) override;
    /// The registered name; a side of a stereo pair gets " L" or " R" in the list form.
    Platform::UString Name(Qvd_ns::TAudioID& id, bool listForm) override;
    /// Refuses the kinds in Refused.
    bool Accepts(Qvd_ns::IAudioID& current,
                 Qvd_ns::TAudioID& candidate,
                 Qvd_ns::IBaseDevice* device,
                 Qvd_ns::IVirtualMixer* mixer) override;
    std::unique_ptr<Qvd_ns::TAudioID> NewUnassignedID(Qvd_ns::IBaseDevice& device) override;
    void Reset() override { ++Resets; }

    std::deque<TDevice> Devices;
    std::uint32_t MatrixDevice = 0;
    std::set<std::uint32_t> Refused;
    /// The device each object belongs to, for the shown-object messages.
    std::map<const Bo_ns::IBlockObject*, Qvd_ns::IBaseDevice*> ObjectDevices;
    int Resets = 0;
    /// Every acceptance asked: the candidate's value.
    std::vector<std::uint32_t> Asked;

private:
    TDevice* Find(const Qvd_ns::IBaseDevice& device);
    /// The id's name and kind entry: a side of a stereo pair is listed under its left side.
    std::uint32_t Key(Qvd_ns::TAudioID& id);

    std::map<std::uint32_t, Platform::UString> FNames;
    std::map<std::uint32_t, std::uint32_t> FKinds;
    std::deque<Qvd_ns::TAudioID> FIDs;
    std::deque<TTestAudioRange> FRanges;
};

}  // namespace Testing

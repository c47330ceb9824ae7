#pragma once

#include "AudioSourceCatalogIntf.h"

#include <QXMQVData/Io/ChannelFilter.h>

namespace Qvd_ns {
class IIOUnit;
class IQVProject;
}  // namespace Qvd_ns

namespace Qvlogic_ns {

/// The audio-source catalog over the active project. The project is fetched from the
/// application on first use and kept until Reset; every other answer is asked of the live
/// model, so a device deleted in between is simply not found.
class TProjectAudioSourceCatalog final : public IAudioSourceCatalog
{
public:
    /// The channel kinds of the unit listings: stereo channels listed once per side.
    static const Qvd_ns::TChannelFilter ChannelListing;

    /// With a project the catalog stays on it; without one it asks the application.
    explicit TProjectAudioSourceCatalog(Qvd_ns::IQVProject* project = nullptr);

    std::uint32_t DeviceCount() override;
    Qvd_ns::IBaseDevice* DeviceAt(std::uint32_t index) override;
    Qvd_ns::IBaseDevice* DeviceOfNumber(std::uint32_t number) override;
    std::uint32_t DeviceNumber(Qvd_ns::IBaseDevice& device) override;
    Platform::UString DeviceLabel(Qvd_ns::IBaseDevice& device) override;
    std::int32_t DeviceKind(Qvd_ns::IBaseDevice& device) override;
    bool AllowsOtherDevices(Qvd_ns::IBaseDevice& device) override;
    Qvd_ns::IBaseDevice* DeviceOfObject(Bo_ns::IBlockObject* object) override;
    std::uint32_t TalkbackMatrixDevice() override;
    std::uint32_t MixerCount(Qvd_ns::IBaseDevice& device) override;
    Qvd_ns::IVirtualMixer* MixerAt(Qvd_ns::IBaseDevice& device, std::uint32_t index) override;
    Platform::UString MixerLabel(Qvd_ns::IVirtualMixer& mixer) override;
    std::uint8_t MixerNumber(Qvd_ns::IVirtualMixer& mixer) override;
    std::uint32_t UnitCount(Qvd_ns::IBaseDevice& device) override;
    Platform::UString UnitLongName(Qvd_ns::IBaseDevice& device, std::uint32_t unit) override;
    std::uint32_t ChannelCount(Qvd_ns::IBaseDevice& device, std::uint32_t unit) override;
    TAudioChannelEntry
    Channel(Qvd_ns::IBaseDevice& device, std::uint32_t unit, std::uint32_t index) override;
    std::vector<TAudioSignalObject> SignalObjects(Qvd_ns::IBaseDevice& device,
                                                  TAudioSignalGroup group) override;
    std::uint32_t SourceKind(Qvd_ns::TAudioID& id) override;
    std::uint32_t SubChannelMode(Qvd_ns::TAudioID& id) override;
    void SetSubChannel(Qvd_ns::TAudioID& id, std::uint32_t subChannel) override;
    Platform::UString Name(Qvd_ns::TAudioID& id, bool listForm) override;
    bool Accepts(Qvd_ns::IAudioID& current,
                 Qvd_ns::TAudioID& candidate,
                 Qvd_ns::IBaseDevice* device,
                 Qvd_ns::IVirtualMixer* mixer) override;
    std::unique_ptr<Qvd_ns::TAudioID> NewUnassignedID(Qvd_ns::IBaseDevice& device) override;
    void Reset() override;
    /// Whether there is a project to read.
    bool HasProject() { return Project() != nullptr; }

private:
    Qvd_ns::IQVProject* Project();
    Qvd_ns::IIOUnit* UnitAt(Qvd_ns::IBaseDevice& device, std::uint32_t unit);

    Qvd_ns::IQVProject* FFixedProject;
    Qvd_ns::IQVProject* FProject = nullptr;
};

}  // namespace Qvlogic_ns

/*
 * Declares a catalog that answers from the live project and holds no lists of its own. Device and
 * mixer calls pass through to FDevices, and the remaining calls read the project's objects or work
 * on the ids handed in. Object pointers it returns belong to the project model, so they should not
 * be kept past changes to it.
 */
#pragma once

#include "LogicSourceCatalogIntf.h"
#include "ProjectAudioSourceCatalog.h"

namespace Qvd_ns {
class IGlobalData;
}

namespace Qvlogic_ns {

/// The logic-source catalog over the active project. Devices and mixers are read as the
/// audio-source catalog reads them; ids are classified by their own patterns.
class TProjectLogicSourceCatalog final : public ILogicSourceCatalog
{
public:
    // Null means the application's active project; another value pins the catalog to that project,
    // also across Reset.
    explicit TProjectLogicSourceCatalog(Qvd_ns::IQVProject* project = nullptr);

    bool HasProject() override;
    std::uint32_t DeviceCount() override;
    // Zero for every project.
    std::uint32_t SecondDeviceCount() override;
    Qvd_ns::IBaseDevice* DeviceAt(std::uint32_t index) override;
    Qvd_ns::IBaseDevice* DeviceOfNumber(std::uint32_t number) override;
    std::uint32_t DeviceNumber(Qvd_ns::IBaseDevice& device) override;
    Platform::UString DeviceLabel(Qvd_ns::IBaseDevice& device) override;
    std::int32_t DeviceKind(Qvd_ns::IBaseDevice& device) override;
    bool AllowsOtherDevices(Qvd_ns::IBaseDevice& device) override;
    Qvd_ns::IBaseDevice* DeviceOfObject(Bo_ns::IBlockObject* object) override;
    // Null when the device carries no such id.
    Qvd_ns::ILogicID* MasterLogicID(Qvd_ns::IBaseDevice& device) override;
    std::uint32_t TalkbackDevice() override;
    std::uint32_t MixerCount(Qvd_ns::IBaseDevice& device) override;
    Qvd_ns::IVirtualMixer* MixerAt(Qvd_ns::IBaseDevice& device, std::uint32_t index) override;
    Platform::UString MixerLabel(Qvd_ns::IVirtualMixer& mixer) override;
    std::uint8_t MixerNumber(Qvd_ns::IVirtualMixer& mixer) override;
    std::vector<TLogicKeyCarrier> KeyCarriers(Qvd_ns::IBaseDevice& device,
                                              std::uint8_t mixerFilter) override;
    // Takes an entry obtained from KeyCarriers.
    std::vector<TLogicKey> Keys(const TLogicKeyCarrier& carrier) override;
    // The device may be null for the global logics; other groups then come back empty. The mixer
    // is required for faders and fader channels and optional for clean feeds.
    std::vector<TLogicSourceObject> Sources(Qvd_ns::IBaseDevice* device,
                                            Qvd_ns::IVirtualMixer* mixer,
                                            TLogicSourceGroup group) override;
    std::vector<TLogicResource> GlobalResources() override;
    std::uint32_t SystemLogicID(Qvd_ns::IBaseDevice& device, std::uint32_t id) override;
    std::uint32_t MixerFunctionID(Qvd_ns::IVirtualMixer& mixer, std::uint32_t id) override;
    void SetSourceID(Qvd_ns::TLogicID& id, std::uint32_t value) override;
    std::uint8_t SourceType(Qvd_ns::TLogicID& id) override;
    Platform::UString Name(Qvd_ns::TLogicID& id) override;
    void BuildPattern(Qvd_ns::TLogicID& id, Qvd_ns::TLogicSourcePattern& pattern) override;
    // Writes the target only if the current id is a TLogicID.
    void BuildTarget(Qvd_ns::ILogicID& current,
                     bool allDevices,
                     Qvd_ns::TLogicTargetInfo& target) override;
    Platform::UString TargetText(const Qvd_ns::TLogicTargetInfo& target) override;
    bool Matches(const Qvd_ns::TLogicSourcePattern& pattern,
                 const Qvd_ns::TLogicTargetInfo& target) override;
    bool CurrentAccepts(Qvd_ns::ILogicID& current, Qvd_ns::TLogicID& candidate) override;
    void Reset() override;

private:
    // Null without an active project, so users such as GlobalData check it.
    Qvd_ns::IQVProject* Project();
    Qvd_ns::IGlobalData* GlobalData();

    // Keeps its own project pointer until Reset.
    TProjectAudioSourceCatalog FDevices;
    // Null when the catalog follows the application.
    Qvd_ns::IQVProject* FFixedProject;
};

}  // namespace Qvlogic_ns

#pragma once

#include <cstdint>

namespace Qvd_ns {

class IIOUnit;
class TWizardData;

/// The wizard configuration of a device as the device, the wizard pages and the wizard data
/// use it: its updates, unit search and validation, the units the pages read, and the
/// configuration changes that the wizard data's properties ask for. Each change answers
/// whether it carried the change out; a false answer makes the wizard data refuse the change.
/// answerMode 0 asks the user where a change needs a decision.
class IWizardConfigHelper
{
public:
    virtual ~IWizardConfigHelper() = default;

    /// Gives the fader modules the part type and the device the fader count.
    virtual void ApplyFaderAndDSPSettings(std::uint32_t faderPartType,
                                          std::uint32_t faderCount) = 0;
    virtual void LeaveWizardMode() = 0;
    /// Brings a project of an older configuration version up to date; false when a step
    /// failed.
    virtual bool CheckWizardMode(std::uint32_t version, std::uint8_t mode) = 0;
    virtual bool UpdatePVPreConfig(std::uint32_t version) = 0;
    virtual bool RemoveTFTMountKit(std::uint32_t version, std::uint8_t mode) = 0;
    /// Finds the wizard device's units and fills the wizard data with them.
    virtual bool InitWizardGlobalConfig(std::uint32_t version) = 0;
    /// Whether the wizard data describes a complete wizard configuration.
    virtual bool ValidateWizardConfig(TWizardData& data, std::uint32_t version) = 0;
    /// None when the wizard data has no fader module.
    virtual IIOUnit* GetFirstFaderModule() = 0;
    /// None when the wizard data has no console.
    virtual IIOUnit* GetFirstConsoleUnit() = 0;
    virtual IIOUnit* GetDeskUnit() = 0;
    virtual bool HasMADISubmodule() = 0;
    virtual bool HasGigabitAudioModule() = 0;
    /// Points the keys of the wizard's modules at their functions.
    virtual void RedirectKeys() = 0;

    // The changes the wizard data's properties ask for.

    virtual bool ChangeFaderCount(std::uint32_t count, std::int32_t answerMode) = 0;
    virtual bool ChangeFaderModuleType(std::uint32_t partType) = 0;
    virtual bool ChangeCoreType(std::uint32_t partType) = 0;
    virtual bool ChangeZJConsoleType(std::uint32_t partType) = 0;
    virtual bool SetSplitMode(std::uint32_t splitMode) = 0;
    virtual bool
    UpdateMultiIOBox(std::uint32_t number, std::uint32_t partType, std::int32_t answerMode) = 0;
    virtual bool SetMADIOption(bool use) = 0;
    virtual bool SetGigabitAudioOption(bool use) = 0;
    virtual bool SetDanteAudioOption(bool use) = 0;
    virtual bool SetUSB16AudioOption(bool use) = 0;
    virtual bool SetAES67AudioOption(bool use) = 0;
    virtual bool SetPCTFTViewOption(bool use) = 0;
    virtual bool SetEmberOption(bool use) = 0;
};

}  // namespace Qvd_ns

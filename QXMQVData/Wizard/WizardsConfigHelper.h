#pragma once

#include <Platform/Text/UString.h>
#include <QXMQVData/Wizard/WizardConfigHelperIntf.h>

#include <cstdint>
#include <functional>
#include <vector>

namespace Bo_ns {
class IHWInfoDB;
}

namespace Qvd_ns {

class IBaseDevice;
class IIOUnit;
class TWizardData;

/// The device's "WizMode": 0 for a device the wizard did not make, and for none.
std::uint8_t WizModeOf(IBaseDevice* device);

/// The configuration object of a device's wizard data: it finds the wizard device's units by
/// the database's "WIZARDTYPE" defines, checks the configuration and carries out the wizard's
/// changes. The steps of the pre-configuration updates answer true until they are built, or
/// what a test gives them.
class TWizardsConfigHelper : public IWizardConfigHelper
{
public:
    using TStep = std::function<bool(std::uint32_t version, std::uint8_t mode)>;

    TWizardsConfigHelper(TWizardData& data, Bo_ns::IHWInfoDB* database, IBaseDevice* device)
        : FData(data)
        , FDatabase(database)
        , FDevice(device)
    {}
    ~TWizardsConfigHelper() override = default;

    /// Gives the device's faders its fader channels again after a change of the channels;
    /// answers how many it assigned. None yet: the wizard configuration assigns no channels.
    static std::int32_t UpdateChannelAssignment(IBaseDevice& device);

    // The configuration changes are not built yet: each answers that it carried nothing
    // out, so the wizard data refuses the change.
    bool ChangeFaderCount(std::uint32_t count, std::int32_t answerMode) override;
    bool ChangeFaderModuleType(std::uint32_t partType) override;
    bool ChangeCoreType(std::uint32_t partType) override;
    bool ChangeZJConsoleType(std::uint32_t partType) override;
    bool SetSplitMode(std::uint32_t splitMode) override;
    bool UpdateMultiIOBox(std::uint32_t number,
                          std::uint32_t partType,
                          std::int32_t answerMode) override;
    bool SetMADIOption(bool use) override;
    bool SetGigabitAudioOption(bool use) override;
    bool SetDanteAudioOption(bool use) override;
    bool SetUSB16AudioOption(bool use) override;
    bool SetAES67AudioOption(bool use) override;
    bool SetPCTFTViewOption(bool use) override;
    bool SetEmberOption(bool use) override;

    // The pre-configuration updates and the fader and key settings are not built yet: the
    // updates answer true (or what a test gives them), the settings change nothing.
    void ApplyFaderAndDSPSettings(std::uint32_t faderPartType, std::uint32_t faderCount) override;
    void LeaveWizardMode() override;
    bool CheckWizardMode(std::uint32_t version, std::uint8_t mode) override;
    bool UpdatePVPreConfig(std::uint32_t version) override;
    bool RemoveTFTMountKit(std::uint32_t version, std::uint8_t mode) override;
    void RedirectKeys() override;
    /// Empties the wizard data, finds the wizard mode and every unit of the device's wizard
    /// configuration and stores them in the wizard data. True; a unit the device lacks stays
    /// empty for the validation to name.
    bool InitWizardGlobalConfig(std::uint32_t version) override;
    bool DeInitWizardGlobalConfig();
    /// The AND of the checks of a complete wizard configuration, logged as its result.
    bool ValidateWizardConfig(TWizardData& data, std::uint32_t version) override;
    IIOUnit* GetFirstFaderModule() override;
    IIOUnit* GetFirstConsoleUnit() override;
    IIOUnit* GetDeskUnit() override;
    bool HasMADISubmodule() override;
    bool HasGigabitAudioModule() override;

    /// The wizard mode of the device's core: 0 without a core or one the database lists no
    /// mode for. Stores the core and its part type in the wizard data.
    std::uint8_t DetectWizardMode();
    /// Whether the unit is live and of one of the part types that the key terms of
    /// "WizMode<mode>_<name>" name.
    bool IsWizardUnitTypeAllowed(Platform::UStringView name, IIOUnit* unit);
    std::uint32_t FindFaderModules(std::uint8_t mode, IIOUnit* core);
    std::uint32_t FindMultiIOBoxes(std::uint8_t mode, IIOUnit* core);

    TWizardData& GetWizardData() { return FData; }
    Bo_ns::IHWInfoDB* GetDatabase() const { return FDatabase; }
    IBaseDevice* GetDevice() const { return FDevice; }

    // What the steps answer until they are built; the mode is 0 for the last one.
    TStep OnRemoveTFTMountKit;
    TStep OnCheckWizardMode;
    TStep OnInitWizardGlobalConfig;

private:
    // The defines "WIZARDTYPE.WizMode<mode>_<name>..." of the wizard data's own mode.
    std::uint32_t DefinePort(Platform::UStringView name) const;
    std::uint32_t DefineID(Platform::UStringView name) const;
    std::int32_t DefineValue(Platform::UStringView name) const;
    std::vector<std::uint32_t> AllowedPartTypes(Platform::UStringView name) const;
    std::uint8_t Mode() const;
    /// The unit at the core's port of the define; none without core or define.
    IIOUnit* UnitAtCore(IIOUnit* core, Platform::UStringView name) const;
    IIOUnit* UnitOfID(Platform::UStringView name) const;
    void FindConsoles(std::uint8_t mode, IIOUnit* core, std::uint32_t& interfaces);
    void FindOptionalModules(IIOUnit* core);
    void SetSplitAndFrameStyle(std::uint32_t interfaces);

    TWizardData& FData;
    Bo_ns::IHWInfoDB* FDatabase;
    IBaseDevice* FDevice;
};

}  // namespace Qvd_ns

#pragma once

#include <QXMQVData/Wizard/WizardConfigHelperIntf.h>

#include <cstdint>
#include <functional>

namespace Bo_ns {
class IHWInfoDB;
}

namespace Qvd_ns {

class IBaseDevice;
class TWizardData;

/// The device's "WizMode": 0 for a device the wizard did not make, and for none.
std::uint8_t WizModeOf(IBaseDevice* device);

/// The configuration object of a device's wizard data: the steps that bring a wizard-made
/// configuration in line with it. Until the wizard configuration is built each step answers
/// true, or what a test gives it.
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

    bool RemoveTFTMountKit(std::uint32_t version, std::uint8_t mode);
    bool CheckWizardMode(std::uint32_t version, std::uint8_t mode);
    bool InitWizardGlobalConfig(std::uint32_t version);

    TWizardData& GetWizardData() { return FData; }
    Bo_ns::IHWInfoDB* GetDatabase() const { return FDatabase; }
    IBaseDevice* GetDevice() const { return FDevice; }

    // What the steps answer until they are built; the mode is 0 for the last one.
    TStep OnRemoveTFTMountKit;
    TStep OnCheckWizardMode;
    TStep OnInitWizardGlobalConfig;

private:
    TWizardData& FData;
    Bo_ns::IHWInfoDB* FDatabase;
    IBaseDevice* FDevice;
};

}  // namespace Qvd_ns

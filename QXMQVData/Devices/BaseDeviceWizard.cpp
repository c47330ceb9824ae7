#include <HWDB/XMLParser/Database/GlobalHWInfoDB.h>
#include <QXMQVData/Devices/BaseDevice.h>
#include <QXMQVData/Wizard/WizardData.h>
#include <QXMQVData/Wizard/WizardsConfigHelper.h>

namespace Qvd_ns {

namespace {

constexpr std::uint8_t LastModeWithoutUpdate = 3;

}  // namespace

void TBaseDevice::UpdateWizardConfig()
{
    if (!FWizardData) {
        FWizardData = std::make_unique<TWizardData>(this);
        FWizardData->Init();
        FWizardsConfigHelper = std::make_unique<TWizardsConfigHelper>(
            *FWizardData, Hwinfo_ns::GlobalHWInfoDB(), static_cast<IBaseDevice*>(this));
    }
    const TWizardData copy(*FWizardData);
    const auto mode = static_cast<std::uint8_t>(FOptions & WizardModeBits);
    bool done = false;
    // A step that throws leaves the wizard data as half changed as one that fails; both take
    // the earlier state back.
    try {
        done = FWizardsConfigHelper->RemoveTFTMountKit(FWizardsConfigVersion, mode)
               && FWizardsConfigHelper->CheckWizardMode(FWizardsConfigVersion, mode)
               && FWizardsConfigHelper->InitWizardGlobalConfig(FWizardsConfigVersion);
    } catch (...) {
        FWizardData->RestoreFromCopy(copy);
        throw;
    }
    if (!done)
        FWizardData->RestoreFromCopy(copy);
}

void TBaseDevice::UpdateWizardConfigOnLoad()
{
    if ((FOptions & WizardModeBits) > LastModeWithoutUpdate)
        UpdateWizardConfig();
}

}  // namespace Qvd_ns

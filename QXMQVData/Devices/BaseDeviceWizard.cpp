#include <HWDB/XMLParser/Database/GlobalHWInfoDB.h>
#include <QXMQVData/Devices/BaseDevice.h>
#include <QXMQVData/Wizard/WizardData.h>
#include <QXMQVData/Wizard/WizardsConfigHelper.h>

namespace Qvd_ns {

namespace {

constexpr std::uint8_t LastModeWithoutUpdate = 3;

}  // namespace

TWizardData* TBaseDevice::MakeWizardData()
{
    if (!FWizardData) {
        FWizardData = std::make_unique<TWizardData>(static_cast<Bo_ns::IBlockObject*>(this));
        // Undo finds an edited object again by the ids of its path; among the device's
        // children without an id of their own it would find another in its place.
        (void)FWizardData->SetID(BID_WizardData, 0);
        FWizardData->Reset();
        FWizardsConfigHelper = std::make_unique<TWizardsConfigHelper>(
            *FWizardData, Hwinfo_ns::GlobalHWInfoDB(), static_cast<IBaseDevice*>(this));
        FWizardData->SetConfigHelper(FWizardsConfigHelper.get());
    }
    return FWizardData.get();
}

void TBaseDevice::UpdateWizardConfig()
{
    if (!FWizardData) {
        MakeWizardData();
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
        (void)FWizardData->Assign(copy);
        throw;
    }
    if (!done)
        (void)FWizardData->Assign(copy);
}

void TBaseDevice::UpdateWizardConfigOnLoad()
{
    if ((FOptions & WizardModeBits) > LastModeWithoutUpdate)
        UpdateWizardConfig();
}

}  // namespace Qvd_ns

#include <QXMQVData/Devices/BaseDevice.h>
#include <QXMQVData/Wizard/WizardData.h>

namespace Qvd_ns {

void TWizardData::Init()
{
    FWizType = 0;
    if (FDevice)
        FWizType = FDevice->GetWizType();
}

void TWizardData::RestoreFromCopy(const TWizardData& copy)
{
    FWizType = copy.FWizType;
}

}  // namespace Qvd_ns

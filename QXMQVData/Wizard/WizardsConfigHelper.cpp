#include <QXMQVData/Wizard/WizardsConfigHelper.h>

namespace Qvd_ns {

namespace {

bool Answer(const TWizardsConfigHelper::TStep& step, std::uint32_t version, std::uint8_t mode)
{
    return !step || step(version, mode);
}

}  // namespace

bool TWizardsConfigHelper::RemoveTFTMountKit(std::uint32_t version, std::uint8_t mode)
{
    return Answer(OnRemoveTFTMountKit, version, mode);
}

bool TWizardsConfigHelper::CheckWizardMode(std::uint32_t version, std::uint8_t mode)
{
    return Answer(OnCheckWizardMode, version, mode);
}

bool TWizardsConfigHelper::InitWizardGlobalConfig(std::uint32_t version)
{
    return Answer(OnInitWizardGlobalConfig, version, 0);
}

}  // namespace Qvd_ns

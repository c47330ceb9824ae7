#include <QXMData/Properties/PropertyManager.h>
#include <QXMQVData/Devices/BaseDeviceIntf.h>
#include <QXMQVData/Objects/QVObjectIntf.h>
#include <QXMQVData/Wizard/WizardsConfigHelper.h>
#include <QXMUtil/Log/InfoFormatter.h>

namespace Qvd_ns {

namespace {

/// The level word of the wizard configuration's log lines.
constexpr std::uint32_t WizardLogLevel = 0x2006;
constexpr char16_t UpdateChannelAssignmentText[] = u"Wizard: Update Channelassignment.";
constexpr char16_t AssignedChannelsText[] = u"Wizard: Assigned %d channels.";

bool Answer(const TWizardsConfigHelper::TStep& step, std::uint32_t version, std::uint8_t mode)
{
    return !step || step(version, mode);
}

}  // namespace

std::uint8_t WizModeOf(IBaseDevice* device)
{
    IQVObject* object = device ? device->AsQVO() : nullptr;
    return object ? object->AsPropertyManager()->GetPropValue<std::uint8_t>(u"WizMode", false) : 0;
}

std::int32_t TWizardsConfigHelper::UpdateChannelAssignment(IBaseDevice& /*device*/)
{
    Qxminfo_ns::LogMessage(WizardLogLevel, UpdateChannelAssignmentText);
    const std::int32_t assigned = 0;
    Qxminfo_ns::LogMessage(WizardLogLevel, AssignedChannelsText, assigned);
    return assigned;
}

bool TWizardsConfigHelper::ChangeFaderCount(std::uint32_t /*count*/, std::int32_t /*answerMode*/)
{
    return false;
}

bool TWizardsConfigHelper::ChangeFaderModuleType(std::uint32_t /*partType*/)
{
    return false;
}

bool TWizardsConfigHelper::ChangeCoreType(std::uint32_t /*partType*/)
{
    return false;
}

bool TWizardsConfigHelper::ChangeZJConsoleType(std::uint32_t /*partType*/)
{
    return false;
}

bool TWizardsConfigHelper::SetSplitMode(std::uint32_t /*splitMode*/)
{
    return false;
}

bool TWizardsConfigHelper::UpdateMultiIOBox(std::uint32_t /*number*/,
                                            std::uint32_t /*partType*/,
                                            std::int32_t /*answerMode*/)
{
    return false;
}

bool TWizardsConfigHelper::SetMADIOption(bool /*use*/)
{
    return false;
}

bool TWizardsConfigHelper::SetGigabitAudioOption(bool /*use*/)
{
    return false;
}

bool TWizardsConfigHelper::SetDanteAudioOption(bool /*use*/)
{
    return false;
}

bool TWizardsConfigHelper::SetUSB16AudioOption(bool /*use*/)
{
    return false;
}

bool TWizardsConfigHelper::SetAES67AudioOption(bool /*use*/)
{
    return false;
}

bool TWizardsConfigHelper::SetPCTFTViewOption(bool /*use*/)
{
    return false;
}

bool TWizardsConfigHelper::SetEmberOption(bool /*use*/)
{
    return false;
}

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

#include "ProjectLogicSourceCatalog.h"

#include <QXMQVData/Ids/LogicID.h>
#include <QXMQVData/Ids/LogicSourcePattern.h>

namespace Qvlogic_ns {

TProjectLogicSourceCatalog::TProjectLogicSourceCatalog(Qvd_ns::IQVProject* project)
    : FDevices(project)
{}

bool TProjectLogicSourceCatalog::HasProject()
{
    return FDevices.DeviceCount() > 0;
}

std::uint32_t TProjectLogicSourceCatalog::DeviceCount()
{
    return FDevices.DeviceCount();
}

std::uint32_t TProjectLogicSourceCatalog::SecondDeviceCount()
{
    return 0;
}

Qvd_ns::IBaseDevice* TProjectLogicSourceCatalog::DeviceAt(std::uint32_t index)
{
    return FDevices.DeviceAt(index);
}

Qvd_ns::IBaseDevice* TProjectLogicSourceCatalog::DeviceOfNumber(std::uint32_t number)
{
    return FDevices.DeviceOfNumber(number);
}

std::uint32_t TProjectLogicSourceCatalog::DeviceNumber(Qvd_ns::IBaseDevice& device)
{
    return FDevices.DeviceNumber(device);
}

Platform::UString TProjectLogicSourceCatalog::DeviceLabel(Qvd_ns::IBaseDevice& device)
{
    return FDevices.DeviceLabel(device);
}

std::int32_t TProjectLogicSourceCatalog::DeviceKind(Qvd_ns::IBaseDevice& device)
{
    return FDevices.DeviceKind(device);
}

bool TProjectLogicSourceCatalog::AllowsOtherDevices(Qvd_ns::IBaseDevice& device)
{
    return FDevices.AllowsOtherDevices(device);
}

Qvd_ns::IBaseDevice* TProjectLogicSourceCatalog::DeviceOfObject(Bo_ns::IBlockObject* object)
{
    return FDevices.DeviceOfObject(object);
}

Qvd_ns::ILogicID* TProjectLogicSourceCatalog::MasterLogicID(Qvd_ns::IBaseDevice& /*device*/)
{
    return nullptr;
}

std::uint32_t TProjectLogicSourceCatalog::TalkbackDevice()
{
    return FDevices.TalkbackMatrixDevice();
}

std::uint32_t TProjectLogicSourceCatalog::MixerCount(Qvd_ns::IBaseDevice& device)
{
    return FDevices.MixerCount(device);
}

Qvd_ns::IVirtualMixer* TProjectLogicSourceCatalog::MixerAt(Qvd_ns::IBaseDevice& device,
                                                           std::uint32_t index)
{
    return FDevices.MixerAt(device, index);
}

Platform::UString TProjectLogicSourceCatalog::MixerLabel(Qvd_ns::IVirtualMixer& mixer)
{
    return FDevices.MixerLabel(mixer);
}

std::uint8_t TProjectLogicSourceCatalog::MixerNumber(Qvd_ns::IVirtualMixer& mixer)
{
    return FDevices.MixerNumber(mixer);
}

std::vector<TLogicKeyCarrier> TProjectLogicSourceCatalog::KeyCarriers(Qvd_ns::IBaseDevice&,
                                                                      std::uint8_t)
{
    return {};
}

std::vector<TLogicKey> TProjectLogicSourceCatalog::Keys(const TLogicKeyCarrier&)
{
    return {};
}

std::vector<TLogicSourceObject>
TProjectLogicSourceCatalog::Sources(Qvd_ns::IBaseDevice*, Qvd_ns::IVirtualMixer*, TLogicSourceGroup)
{
    return {};
}

std::vector<TLogicResource> TProjectLogicSourceCatalog::GlobalResources()
{
    return {};
}

std::uint32_t TProjectLogicSourceCatalog::SystemLogicID(Qvd_ns::IBaseDevice&, std::uint32_t)
{
    return 0;
}

std::uint32_t TProjectLogicSourceCatalog::MixerFunctionID(Qvd_ns::IVirtualMixer&, std::uint32_t)
{
    return 0;
}

std::uint8_t TProjectLogicSourceCatalog::SourceType(Qvd_ns::TLogicID& id)
{
    return static_cast<std::uint8_t>(id.GetSourceType());
}

Platform::UString TProjectLogicSourceCatalog::Name(Qvd_ns::TLogicID& id)
{
    return id.GetDisplayText(false, false);
}

void TProjectLogicSourceCatalog::BuildPattern(Qvd_ns::TLogicID& id,
                                              Qvd_ns::TLogicSourcePattern& pattern)
{
    Qvd_ns::TLogicSourcePattern::Build(pattern, id);
}

void TProjectLogicSourceCatalog::BuildTarget(Qvd_ns::ILogicID& current,
                                             bool allDevices,
                                             Qvd_ns::TLogicTargetInfo& target)
{
    if (auto* id = dynamic_cast<Qvd_ns::TLogicID*>(&current))
        Qvd_ns::BuildLogicTargetInfo(target, *id, allDevices);
}

Platform::UString TProjectLogicSourceCatalog::TargetText(const Qvd_ns::TLogicTargetInfo& target)
{
    return Qvd_ns::LogicTargetKey(target);
}

bool TProjectLogicSourceCatalog::Matches(const Qvd_ns::TLogicSourcePattern& pattern,
                                         const Qvd_ns::TLogicTargetInfo& target)
{
    return Qvd_ns::MatchLogicSource(pattern, target);
}

bool TProjectLogicSourceCatalog::CurrentAccepts(Qvd_ns::ILogicID& current,
                                                Qvd_ns::TLogicID& candidate)
{
    return current.IsAccepted(&candidate, false);
}

void TProjectLogicSourceCatalog::Reset()
{
    FDevices.Reset();
}

}  // namespace Qvlogic_ns

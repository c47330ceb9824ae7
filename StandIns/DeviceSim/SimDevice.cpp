#include "SimDevice.h"

#include <QXMCSLib/DeviceAddr.h>

#include <utility>

namespace Devsim_ns {

TSimDevice::TSimDevice(TSimDeviceIdentity identity)
    : FIdentity(std::move(identity))
{
    if (FIdentity.Name.size() > MaxNameLength)
        FIdentity.Name.resize(MaxNameLength);
    if (FIdentity.HardwareName.size() > MaxNameLength)
        FIdentity.HardwareName.resize(MaxNameLength);
}

void TSimDevice::SetModules(std::vector<TSimModule> modules)
{
    if (modules.size() > MaxModules)
        modules.resize(MaxModules);
    FModules = std::move(modules);
}

bool TSimDevice::Matches(const Qxmcslib_ns::TDeviceAddr& address) const
{
    if (address.GetPID() != 0 && address.GetDID() != 0)
        return address.GetPID() == FIdentity.PID && address.GetDID() == FIdentity.DID;
    if (address.GetIP() != 0)
        return address.GetIP() == FIdentity.IP;
    return (address.GetMAC() & 0xFFFFFF) == (FIdentity.MAC & 0xFFFFFF);
}

std::optional<Platform::Com::HRESULT> TSimDevice::TakeFailure()
{
    return std::exchange(FFailure, std::nullopt);
}

std::optional<std::int32_t> TSimDevice::TakeOddState()
{
    return std::exchange(FOddState, std::nullopt);
}

bool TSimDevice::TakeNeverAnswer()
{
    return std::exchange(FNeverAnswer, false);
}

}  // namespace Devsim_ns

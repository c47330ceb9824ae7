#include "IOUnit.h"

#include <QXMQVData/Devices/BaseDeviceIntf.h>
#include <QXMQVData/Ids/AudioIDProvider.h>

namespace Qvd_ns {

namespace {

// Two input modules whose channels the fitting counts as one fixed block of inputs.
constexpr std::uint32_t FixedInputModuleTypes[] = {6402, 6403};
constexpr std::int32_t FixedInputModuleInputs = 32;

}  // namespace

std::int32_t TIOUnit::GetAudioChannelCount(bool outputs)
{
    for (const std::uint32_t type : FixedInputModuleTypes) {
        if (FTypeID == type)
            return outputs ? 0 : FixedInputModuleInputs;
    }
    std::int32_t count = 0;
    for (const IAudioIDProvider* provider : GetSignalProviders()) {
        if (provider && provider->IsOutput() == outputs)
            count += static_cast<std::int32_t>(provider->GetCount());
    }
    return count;
}

std::uint32_t TIOUnit::GetHostUnitID() const
{
    IBaseDevice* device = GetDevice();
    if (!device)
        return 0;
    const Bo_ns::TBOBaseVector& units = *device->GetIOUnits().AsVector();
    const std::uint32_t own = GetID();
    for (std::uint32_t index = 0; index < units.Size(); ++index) {
        const auto* unit = dynamic_cast<const TIOUnit*>(units.GetByIndex(index));
        if (!unit || unit == this)
            continue;
        for (std::uint32_t slot = 0; slot < unit->FSubunits.Size(); ++slot) {
            if (unit->FSubunits[slot] == own)
                return unit->GetID();
        }
    }
    return 0;
}

}  // namespace Qvd_ns

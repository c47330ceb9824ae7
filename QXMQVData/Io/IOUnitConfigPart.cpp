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

}  // namespace Qvd_ns

#pragma once

#include <Platform/Text/UString.h>

#include <cstdint>

namespace Qvd_ns {

/// What a new family device sets up in its audio system: the default labels, the input
/// pools and the number of mute logics.
class IAudioSetup
{
public:
    virtual ~IAudioSetup() = default;

    virtual void InitDefaultLabels() = 0;
    /// Appends an input pool with the id and label.
    virtual void AddInputPool(std::uint32_t id, Platform::UStringView label) = 0;
    virtual std::uint32_t GetInputPoolCount() const = 0;
    virtual void ResizeMuteLogics(std::uint32_t count) = 0;
};

}  // namespace Qvd_ns

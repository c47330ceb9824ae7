#pragma once

#include <cstdint>

namespace Bo_ns {
class IBlockObject;
}

namespace Qvd_ns {

/// A fader of a mixer.
class IFader
{
public:
    virtual ~IFader() = default;

    virtual std::uint8_t GetMixerNumber() const = 0;
    virtual Bo_ns::IBlockObject* AsBO() = 0;
};

}  // namespace Qvd_ns

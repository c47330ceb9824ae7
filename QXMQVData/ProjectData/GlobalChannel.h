#pragma once

#include <Platform/Text/UString.h>

#include <cstdint>

namespace Bo_ns {
class IBlockObject;
}

namespace Qvd_ns {

/// A channel of the project's global channel list, which the devices' channel setups pick
/// from by its channel id.
class IGlobalChannel
{
public:
    virtual ~IGlobalChannel() = default;

    virtual Bo_ns::IBlockObject* AsBO() = 0;
    /// The id the device's snapshot channel positions know the channel by.
    virtual std::uint32_t GetChannelID() const = 0;
    virtual Platform::UString GetLabel() const = 0;
};

}  // namespace Qvd_ns

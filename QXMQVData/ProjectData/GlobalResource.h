#pragma once

#include <Platform/Text/UString.h>

#include <cstdint>

namespace Qvd_ns {

/// A resource of the project's global data that devices subscribe to.
class IGlobalResource
{
public:
    virtual ~IGlobalResource() = default;

    virtual Platform::UString GetName() const = 0;
    /// The item-id property "Master": the number of the device that masters the resource;
    /// 0 for none.
    virtual std::uint32_t GetMaster() const { return 0; }
};

}  // namespace Qvd_ns

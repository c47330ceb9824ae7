#pragma once

#include <Platform/Text/UString.h>

#include <cstdint>

namespace Qvd_ns {

/// A fixed processing of a device.
class IFixedProc
{
public:
    virtual ~IFixedProc() = default;

    /// The name of its first processing element, in the short form or the long one, with
    /// or without the device.
    virtual Platform::UString GetFirstElementName(bool shortForm, bool withDevice) = 0;
    /// The processing type; 22 and 23 are the delays.
    virtual std::uint32_t GetProcType() const = 0;
};

}  // namespace Qvd_ns

#pragma once

#include <Platform/Text/UString.h>

namespace Qvd_ns {

/// A fixed processing of a device.
class IFixedProc
{
public:
    virtual ~IFixedProc() = default;

    /// The name of its first processing element, in the short form or the long one, with
    /// or without the device.
    virtual Platform::UString GetFirstElementName(bool shortForm, bool withDevice) = 0;
};

}  // namespace Qvd_ns

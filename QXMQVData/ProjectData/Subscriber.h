#pragma once

#include <Platform/Text/UString.h>

namespace Qvd_ns {

class IGlobalResource;

/// A subscriber of a global resource.
class ISubscriber
{
public:
    virtual ~ISubscriber() = default;

    virtual Platform::UString GetName() const = 0;
    /// The resource subscribed to; null when it is gone.
    virtual IGlobalResource* GetResource() = 0;
};

}  // namespace Qvd_ns

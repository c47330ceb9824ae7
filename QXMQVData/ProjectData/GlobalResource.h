#pragma once

#include <Platform/Text/UString.h>

namespace Qvd_ns {

/// A resource of the project's global data that devices subscribe to.
class IGlobalResource
{
public:
    virtual ~IGlobalResource() = default;

    virtual Platform::UString GetName() const = 0;
};

}  // namespace Qvd_ns

#pragma once

#include <Platform/Text/UString.h>

namespace Qvd_ns {

/// A source of a selector: an owner that may take selector signals.
class ISelSource
{
public:
    virtual ~ISelSource() = default;

    virtual Platform::UString GetName() const = 0;
};

}  // namespace Qvd_ns

#pragma once

#include <Platform/Text/UString.h>

namespace Qvd_ns {

/// A list of selector sources.
class ISelSourceList
{
public:
    virtual ~ISelSourceList() = default;

    virtual Platform::UString GetName() const = 0;
};

}  // namespace Qvd_ns

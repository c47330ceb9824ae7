#pragma once

#include <Platform/Text/UString.h>

namespace Qvd_ns {

/// A key of a panel or a TFT view.
class IKey
{
public:
    virtual ~IKey() = default;

    /// Whether the key's function is the named one ("MB", "Routing.Input", ...).
    virtual bool HasKeyFunction(Platform::UStringView function) const = 0;
};

}  // namespace Qvd_ns

#pragma once

#include <Platform/Text/UString.h>

namespace Qvd_ns {

class IKey;

/// What carries keys: a panel, a TFT control, a module.
class IKeyCarrier
{
public:
    virtual ~IKeyCarrier() = default;

    /// The carrier's own text for one of its keys.
    virtual Platform::UString GetKeyText(IKey& key) = 0;
};

}  // namespace Qvd_ns

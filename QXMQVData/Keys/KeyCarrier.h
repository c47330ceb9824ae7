#pragma once

#include <Platform/Text/UString.h>

#include <cstdint>

namespace Qvd_ns {

class IKey;

/// What carries keys: a panel, a TFT control, a module.
class IKeyCarrier
{
public:
    virtual ~IKeyCarrier() = default;

    /// The carrier's own text for one of its keys.
    virtual Platform::UString GetKeyText(IKey& key) = 0;
    /// How the carrier's keys are edited: 0 not through the keys' editor, 1 as the keys of a
    /// panel, 2 as the keys of a fader.
    virtual std::int32_t GetKeyEditKind() = 0;
    /// Whether the carrier holds any keys.
    virtual bool HasKeys() { return false; }
};

}  // namespace Qvd_ns

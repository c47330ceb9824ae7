#pragma once

#include <Platform/Text/UString.h>

namespace Qvd_ns {

class IPotProviderID;
class IQVObject;

/// A pot-like object: a pot, a soft pot, a global pot or a TFT element that turns.
class IEncoder
{
public:
    virtual ~IEncoder() = default;

    /// The text the pot pickers show.
    virtual Platform::UString GetText() const = 0;
    /// The object that is the encoder; its I/O unit, when it has one, names where it sits.
    virtual IQVObject* GetObject() = 0;
    /// The range the encoder is addressed by; null when it has none.
    virtual IPotProviderID* GetPotProvider() = 0;
};

}  // namespace Qvd_ns

#pragma once

#include <Platform/Text/UString.h>

#include <cstdint>

namespace Bo_ns {
class IBlockObject;
}

namespace Qvd_ns {

class IPotProviderID;
class IQVObject;

/// A pot-like object: a pot, a soft pot, a global pot or a TFT element that turns.
class IEncoder
{
public:
    virtual ~IEncoder() = default;

    /// The text the pot pickers show; the flag selects the form.
    virtual Platform::UString GetText(std::uint32_t flag) const = 0;
    virtual bool SetLabel(Platform::UStringView label) = 0;
    /// The id of the encoder in its device's encoder list: its encoder address.
    virtual std::uint32_t GetElementID() const = 0;
    /// The object that is the encoder; its I/O unit, when it has one, names where it sits.
    virtual IQVObject* GetObject() = 0;
    /// The range the encoder is addressed by; null when it has none.
    virtual IPotProviderID* GetPotProvider() = 0;
    /// The pot type: 1, 2, 3, 6 and 25 potentiometers, 20 and 23 main encoders, 21
    /// overbridge encoders.
    virtual std::uint32_t GetPotType() const = 0;
};

/// A device's encoders by their ids, the encoder addresses of their pots.
class IEncoderList
{
public:
    virtual ~IEncoderList() = default;

    /// The list as the object an undo step records.
    virtual Bo_ns::IBlockObject* AsBO() = 0;
    /// The encoder with the id; null when there is none.
    virtual IEncoder* GetByID(std::uint32_t id) = 0;
    /// A new encoder with the id, appended.
    virtual IEncoder* Add(std::uint32_t id) = 0;
    /// Deletes the encoder with the id; 0 when there was none.
    virtual std::int32_t DeleteByID(std::uint32_t id) = 0;
};

}  // namespace Qvd_ns

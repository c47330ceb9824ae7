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

    /// The pot's label text; with the side set, a balance pot adds "L" or "R".
    virtual Platform::UString GetEncoderLabel(bool withSide) const = 0;
    /// The object that is the encoder.
    virtual IQVObject* AsQVO() = 0;
    /// The pot's offset inside its provider's range.
    virtual std::uint16_t GetProviderOffset() const = 0;
    /// The range the encoder is addressed by; null when it has none.
    virtual IPotProviderID* GetPotProvider() = 0;
    /// The pot's number among its unit's pots of that encoder type.
    virtual std::uint32_t GetLocalNumber(std::uint32_t encoderType) = 0;
    /// The object that owns the pot's range; resolved, a hosted unit answers its host.
    virtual Bo_ns::IBlockObject* GetOwnerUnit(bool resolveHost) = 0;
    /// The encoder type: the kind of the pot's range, 0 when it has none.
    virtual std::uint32_t GetEncoderType() const = 0;
    /// Sets the label the way the object's editor does; the range providing the pot
    /// names it through this.
    virtual bool SetLabel(Platform::UStringView label) = 0;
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

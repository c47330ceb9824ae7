#pragma once

#include "LogicProviderID.h"

#include <cstdint>
#include <deque>

namespace Qvd_ns {

class IEncoder;
class IFixEncoders;
class IQVObject;

/// The value type of pot-provider properties: two numbers, the device-level flag and the
/// kind, which become the value's class parameters 0 and 1.
class TQXMPotProviderIDDef final : public Bo_ns::TBaseQXMDataTypeDef
{
public:
    static constexpr std::int32_t PropertyType = 29;

    TQXMPotProviderIDDef(std::uint32_t deviceLevel, std::uint32_t kind);

    std::uint32_t GetDeviceLevel() const { return FDeviceLevel; }
    std::uint32_t GetKind() const { return FKind; }

private:
    std::uint32_t FDeviceLevel;
    std::uint32_t FKind;
};

/// A range of 16-bit pot (encoder) addresses that a project object holds in an allocation
/// provider, kept as the logic ranges are.
class IPotProviderID
{
public:
    /// The kind of a TFT up/down element's range.
    static constexpr std::uint32_t KindTFTUpDown = 23;

    virtual ~IPotProviderID() = default;

    virtual std::uint32_t GetKind() const = 0;
    virtual std::uint16_t GetOffset() const = 0;
    virtual IQVObject* GetOwner() const = 0;
    /// The word that holds the range's first address; 0 while it has none.
    virtual std::uint16_t& GetAddrRef() const = 0;
    /// The first address plus the offset, wrapping at 16 bits.
    virtual std::uint16_t GetEncoderAddr() const = 0;
    /// Gives the range another length: false when it is unchanged. The range leaves its lists
    /// and loses its address first; a length other than 0 allocates and registers it again.
    virtual bool SetAddrRange(std::uint16_t count) = 0;
    virtual std::uint16_t GetCount() const = 0;
    /// The encoder the range stands for; null when there is none.
    virtual IEncoder* FindEncoder() = 0;
    /// The range's flag: whether it enters itself as an addressable pot.
    virtual bool IsRegistering() const = 0;
    /// The owner's encoder repair hooks; null when the owner has none.
    virtual IFixEncoders* AsFixEncoders() = 0;
};

/// The pot ranges of one address space; the ranges enter and leave the list themselves.
using TPotProviderIDs = std::deque<IPotProviderID*>;

/// FindFreeLogicRange over pot ranges by their first-address words; no range is skipped.
bool FindFreePotRange(std::uint16_t& start,
                      std::uint16_t count,
                      std::uint32_t capacity,
                      const TPotProviderIDs& allocated,
                      const TReservedAddresses* reserved);

/// The order of pot ranges: by effective address, and of two at one address the one without
/// the flag first.
bool ComparePotProviders(const IPotProviderID* a, const IPotProviderID* b);

/// Sorts the list in that order; ranges that compare equal keep their places.
void SortPotProviders(TPotProviderIDs& list);

/// The first range from first on whose stored addresses [first address, first address +
/// count) hold range's effective address; last when there is none.
TPotProviderIDs::iterator FindOverlappingPotProvider(const IPotProviderID& range,
                                                     TPotProviderIDs::iterator first,
                                                     TPotProviderIDs::iterator last);

}  // namespace Qvd_ns

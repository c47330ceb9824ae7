#pragma once

#include <cstdint>
#include <deque>
#include <set>

namespace Qvd_ns {

class IQVObject;

/// A range of 16-bit logic addresses that a project object holds in an allocation provider:
/// a first address, an offset to the address it stands for, and a count.
class ILogicProviderID
{
public:
    virtual ~ILogicProviderID() = default;

    /// The first address of the range; 0 while it has none.
    virtual std::uint16_t GetBaseAddr() const = 0;
    /// The first address plus the offset, wrapping at 16 bits.
    virtual std::uint16_t GetLogicAddr() const = 0;
    virtual std::uint16_t GetCount() const = 0;
    /// The range's flag: whether it enters itself as an addressable logic.
    virtual bool IsRegistering() const = 0;
    /// The 32-bit logic id of the logic the range stands for.
    virtual std::uint32_t GetLogicID() const = 0;
    virtual IQVObject* GetOwner() const = 0;
    virtual std::uint16_t GetOffset() const = 0;
    /// The logic source type of the range's logics.
    virtual std::uint8_t GetKind() const = 0;
};

/// The logic ranges of one address space; the ranges enter and leave the list themselves.
using TLogicProviderIDs = std::deque<ILogicProviderID*>;

/// Addresses a simulated allocation has taken already.
using TReservedAddresses = std::set<std::uint16_t>;

/// Addresses from here on belong to ranges read into an address space that was in use.
constexpr std::uint32_t ShiftedAddressStart = 0x2000;

/// First fit of count addresses at start or behind it over a list sorted by address; ranges
/// in the shifted area are not looked at. start is the candidate found, also when the answer
/// is false: whether start + count stays below the capacity (cut to 16 bits). With a reserved
/// set, a candidate in it is given up.
bool FindFreeLogicRange(std::uint16_t& start,
                        std::uint16_t count,
                        std::uint32_t capacity,
                        const TLogicProviderIDs& allocated,
                        const TReservedAddresses* reserved);

}  // namespace Qvd_ns

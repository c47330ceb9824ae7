#pragma once

#include <QXMData/Values/BaseTypes.h>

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

/// The value type of logic-provider properties: the range the class registry makes for a
/// property of the type. The definition itself is the value's class parameter.
class TQXMLogicProviderIDDef final : public Bo_ns::TBaseQXMDataTypeDef
{
public:
    static constexpr std::int32_t PropertyType = 29;

    /// deviceLevel: the range is allocated in the owner's device, else in its project.
    TQXMLogicProviderIDDef(std::uint32_t deviceLevel,
                           std::uint8_t kind,
                           std::uint16_t count,
                           std::uint8_t registers);

    std::uint32_t GetDeviceLevel() const { return FDeviceLevel; }
    std::uint8_t GetKind() const { return FKind; }
    std::uint16_t GetOffset() const { return FOffset; }
    std::uint16_t GetCount() const { return FCount; }
    std::uint8_t GetRegisters() const { return FRegisters; }

private:
    std::uint32_t FDeviceLevel;
    std::uint8_t FKind;
    std::uint16_t FOffset = 0;
    std::uint16_t FCount;
    std::uint8_t FRegisters;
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

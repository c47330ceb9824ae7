#pragma once

#include <Platform/Text/UString.h>

#include <cstdint>

namespace Bo_ns {
class IBlockObject;
class IDataUpgradeInfo;
class TObjectsList;
}  // namespace Bo_ns

namespace Qvd_ns {

class IQVObject;

/// A hardware unit of a device. Only what the project object base asks of a unit so far.
class IIOUnit
{
public:
    virtual ~IIOUnit() = default;

    /// A busy unit is being changed: its fitted resources do not hold.
    virtual bool IsBusy() const = 0;
    virtual std::uint32_t GetPartTypeID() const = 0;
    virtual std::uint32_t GetPartModeID() const = 0;
    virtual std::int32_t GetUnitKind() const = 0;
    /// The collection the unit is presented in; null when it names none.
    virtual Bo_ns::IBlockObject* GetContainer() = 0;
    /// The project-object view, which carries the unit's label.
    virtual IQVObject* AsQVO() = 0;
    /// The unit's name: form 1 the long one, 0 the short one.
    virtual Platform::UString GetConfigPartText(std::int32_t form) = 0;
    /// The name of the unit's interface for the association number: empty for 0, "(unknown
    /// ifc)" for a number the unit has no interface of.
    virtual Platform::UString GetInterfaceName(std::int32_t association) = 0;
    /// Sets the unit's value of that number.
    virtual void SetUnitValue(std::uint32_t number, std::int32_t value) = 0;
    /// Clears the text of the unit's part that a newly added device starts without.
    virtual void ClearPartText() = 0;
    /// Appends its channels of the object kind (0xC0000001: its I/O channels) to the list;
    /// answers how many it appended.
    virtual std::int32_t ListChannelsOfKind(std::uint32_t kind, Bo_ns::TObjectsList& list) = 0;
    /// Its device's data upgrade: phase 1 before the device's tree is upgraded, phase 0 after
    /// it, with the same list, in which the unit keeps what it collected for itself between
    /// the two. Nothing until the units upgrade their own data.
    virtual void NotifyDataUpgrade(const Bo_ns::IDataUpgradeInfo& /*info*/,
                                   std::uint32_t /*version*/,
                                   std::int32_t /*phase*/,
                                   Bo_ns::TObjectsList& /*collected*/)
    {}
};

/// The pots a unit carries as items of its hardware part, by their encoder addresses.
class IUnitPots
{
public:
    virtual ~IUnitPots() = default;

    /// The property "FixLabel" of the part's item at the encoder address: the pot's printed
    /// label; empty when there is no such item.
    virtual Platform::UString GetPotFixLabel(std::uint16_t encoderAddress) = 0;
    /// Where the unit's pots take their signal from.
    virtual Platform::UString GetPotSourceText() = 0;
};

}  // namespace Qvd_ns

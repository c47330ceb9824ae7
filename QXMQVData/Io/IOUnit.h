#pragma once

#include <cstdint>

namespace Bo_ns {
class IBlockObject;
}

namespace Qvd_ns {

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
};

}  // namespace Qvd_ns

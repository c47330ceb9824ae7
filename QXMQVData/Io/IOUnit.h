#pragma once

#include <cstdint>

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
};

}  // namespace Qvd_ns

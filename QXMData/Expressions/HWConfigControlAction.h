#pragma once

#include <Platform/Text/UString.h>

#include <cstdint>

namespace Bo_ns {

/// A configuration-control action; an assignment on it sets its fields through SetControlValue
/// instead of the property manager.
class IHWConfigControlAction
{
public:
    virtual ~IHWConfigControlAction() = default;

    /// Sets the named field to the value: -1 "not a field", -2 "out of range", -3 "read
    /// only", as the property manager answers, any other value for success.
    virtual std::int32_t SetControlValue(Platform::UStringView name, std::int32_t& value) = 0;
};

}  // namespace Bo_ns

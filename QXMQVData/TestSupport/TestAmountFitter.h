#pragma once

// A fitter for the routing tests and benchmarks: it fits at once and answers the resource
// amounts the caller sets at a unit's port.

#include <Platform/Text/UString.h>
#include <QXMQVData/TestSupport/NullHWFitter.h>

#include <cstdint>
#include <map>
#include <tuple>

namespace Testing {

/// Its fit answers Result; the capacity at a port is the one set for (unit, port, upper-case
/// resource), else Others. It has no parts, connections, messages or fitted values.
class TTestAmountFitter : public TNullHWFitter
{
public:
    std::int32_t DoFit(bool /*scenarios*/) override { return Result; }
    Bo_ns::TResourceValue GetInterfaceCapacity(std::int32_t partID,
                                               std::int32_t interfaceNumber,
                                               Platform::UStringView name) override
    {
        const auto found =
            Amounts.find({static_cast<std::uint32_t>(partID),
                          static_cast<std::uint32_t>(interfaceNumber), Platform::UString(name)});
        return found == Amounts.end() ? Others : found->second;
    }

    std::int32_t Result = Fitted;
    std::map<std::tuple<std::uint32_t, std::uint32_t, Platform::UString>, Bo_ns::TResourceValue>
        Amounts;
    /// Not defined unless the test says otherwise.
    Bo_ns::TResourceValue Others;
};

}  // namespace Testing

#pragma once

#include <Platform/Text/UString.h>

#include <cstdint>

namespace Bo_ns {
struct TResourceValue;
}

namespace Qvd_ns {

class IIOUnit;

/// What a device knows of a resource its units share, such as the phantom power some of
/// them supply and others draw.
class IUnitResourceService
{
public:
    /// Requests of GetResourceInfo: a unit's own share, a consumer's and a supplier's.
    static constexpr std::uint32_t RequestOwn = 0x14000000;
    static constexpr std::uint32_t RequestConsumer = 0x1C000000;
    static constexpr std::uint32_t RequestSupplier = 0x18000000;

    virtual ~IUnitResourceService() = default;

    /// The unit's information on the resource for the request; false when it has none.
    virtual bool GetResourceInfo(IIOUnit& unit,
                                 Platform::UStringView resource,
                                 std::uint32_t request,
                                 Bo_ns::TResourceValue& info) = 0;
    virtual bool IsConsumer(IIOUnit& unit, Platform::UStringView resource) = 0;
    virtual bool IsSupplier(IIOUnit& unit, Platform::UStringView resource) = 0;
};

}  // namespace Qvd_ns

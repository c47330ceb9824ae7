#pragma once

#include <cstdint>

namespace Bo_ns {
class IBlockObject;
}  // namespace Bo_ns

namespace Hwinfo_ns {

class IHWInterface;

/// A hardware unit with its ports, as the compatibility tests of interfaces see it. Placed
/// units and part definitions both answer it; a part definition is placed nowhere.
class IUnitPortManager
{
public:
    virtual ~IUnitPortManager() = default;

    virtual std::uint32_t GetTypeID() const = 0;
    virtual Bo_ns::IBlockObject* AsBlockObject() = 0;
    /// The interface that stands for the given one in this unit, or null.
    virtual IHWInterface* SubstituteInterface(IHWInterface* interfaceInfo) = 0;
};

}  // namespace Hwinfo_ns

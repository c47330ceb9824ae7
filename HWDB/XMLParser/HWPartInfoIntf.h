#pragma once

#include <cstdint>

namespace Bo_ns {
class IHWInfo;
}  // namespace Bo_ns

namespace Hwinfo_ns {

class IHWInterface;
class IUnitPortManager;

/// The definition of one part type, as the fitter, the project model and the GUI ask it.
class IHWPartInfo
{
public:
    virtual ~IHWPartInfo() = default;

    virtual Bo_ns::IHWInfo* AsHWInfo() = 0;
    virtual IUnitPortManager* AsUnitPortManager() = 0;
    /// The unit class.
    virtual std::uint32_t GetClass() const = 0;
    virtual std::uint32_t GetTypeID() const = 0;
    /// The name, valid while the part keeps it.
    virtual const char16_t* GetPartName() const = 0;
    /// The interface that stands for the given one; a part definition answers it unchanged.
    virtual IHWInterface* SubstituteInterface(IHWInterface* interfaceInfo) = 0;
    /// The interface of the port in the function blocks of the mask (0xFFFFFFFF: all).
    virtual IHWInterface* GetInterface(std::uint32_t port, std::uint32_t mask) = 0;
};

}  // namespace Hwinfo_ns

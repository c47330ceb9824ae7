#pragma once

#include <cstdint>

namespace Bo_ns {
class TObjectsList;
}

namespace Qvd_ns {

class ILogicProviderID;

/// The logic container of a device, which holds the device's system functions.
class ILogic
{
public:
    /// The system functions are numbered by their offset, 0 to 27.
    static constexpr std::uint32_t SystemFunctionCount = 28;

    virtual ~ILogic() = default;

    /// The logic address the system function of the offset uses; 0 when it has none.
    virtual std::uint16_t GetSystemFunctionAddress(std::uint32_t offset) const = 0;
    /// The logic id the container gives for the kind and index: (3, 0) is the logic of the
    /// running device that a TFT transparent element shows; 0 when it has none.
    virtual std::uint32_t GetLogicID(std::uint32_t /*kind*/, std::uint32_t /*index*/) const
    {
        return 0;
    }
    /// With base set the container's base range; else system-function range 0 to 27, or 28
    /// its further range; null beyond them.
    virtual ILogicProviderID* GetLogicProvider(std::uint32_t /*index*/, bool /*base*/)
    {
        return nullptr;
    }
    /// Appends its level detectors to the list; answers how many it appended.
    virtual std::int32_t ListLevelDetectors(Bo_ns::TObjectsList& list) = 0;
};

}  // namespace Qvd_ns

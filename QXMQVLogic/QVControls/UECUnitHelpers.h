#pragma once

#include <Platform/Text/UString.h>

#include <cstdint>

namespace Qvd_ns {
class IBaseDevice;
class IIOUnit;
class TIOUnit;
}  // namespace Qvd_ns

namespace Qvlogic_ns {

class TQXMUnitEditController;

// What the unit edit controller's files share about devices and units.
std::uint8_t UECDeviceNumber(Qvd_ns::IBaseDevice* device);
Platform::UString UECDeviceName(Qvd_ns::IBaseDevice* device);
std::uint16_t UECUnitNumber(Qvd_ns::IIOUnit* unit);
Qvd_ns::TIOUnit* UECUnitObject(Qvd_ns::IIOUnit* unit);
/// Any of the unit's three exclusion states: it takes no part in connections.
bool UECIsExcluded(const Qvd_ns::IIOUnit& unit);
/// The browser's and a drag's mode is a mode number; the unit takes its function blocks.
bool UECApplyPartMode(Qvd_ns::IIOUnit& unit, std::uint32_t mode);

/// Pairs the views' begin and end of a unit deletion, so that an exception cannot leave a
/// painter locked.
class TUECDeleteUnitViewsScope
{
public:
    explicit TUECDeleteUnitViewsScope(TQXMUnitEditController& controller);
    ~TUECDeleteUnitViewsScope();
    TUECDeleteUnitViewsScope(const TUECDeleteUnitViewsScope&) = delete;
    TUECDeleteUnitViewsScope& operator=(const TUECDeleteUnitViewsScope&) = delete;

private:
    TQXMUnitEditController& FController;
};

}  // namespace Qvlogic_ns

#pragma once

// Texts of units and ports that several unit lists show.

#include <Platform/Text/UString.h>

#include <cstdint>

namespace Bo_ns {
class IItemIDRefBase;
}  // namespace Bo_ns

namespace Qvd_ns {
class IIOUnit;
}  // namespace Qvd_ns

namespace Qvlogic_ns {

/// The caption a unit is listed with: its name and where it sits in its mixer.
Platform::UString UnitCaption(Qvd_ns::IIOUnit& unit);
/// The unit's "LocationID" reference; null for a unit without one.
Bo_ns::IItemIDRefBase* UnitLocationOf(Qvd_ns::IIOUnit& unit);
/// The label of the location the unit's "LocationID" names; empty when it names none.
Platform::UString UnitLocationText(Qvd_ns::IIOUnit& unit);
/// The name of the unit's port: its interface's name in the unit's part; empty for a port the
/// part does not have.
Platform::UString UnitPortName(Qvd_ns::IIOUnit& unit, std::uint32_t port);

}  // namespace Qvlogic_ns

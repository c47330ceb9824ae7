#pragma once

#include <cstdint>
#include <optional>

namespace Bo_ns {
class TQXMPropertyData;
}

namespace Qvd_ns {

/// The number a property value holds: a plain number or the id of an assigned item
/// reference; none for any other value.
std::optional<std::uint32_t> NumberIn(const Bo_ns::TQXMPropertyData& value);

}  // namespace Qvd_ns

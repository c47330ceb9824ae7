#pragma once

#include <cstdint>

namespace Qxm_ctrls {

// Pixel measures at 96 DPI that every editor places its controls by, so that the columns of
// neighbouring editors line up.

/// The width of an editor's label and the left edge of the control beside it.
constexpr std::int32_t DefaultLabelWidth = 150;

}  // namespace Qxm_ctrls

#pragma once

#include <Components/Controls/Graphics/Geometry.h>

namespace Controls {

/// Each edge times the factor, truncated.
TRect ScaleRect(const TRect& rect, float factor);

}  // namespace Controls

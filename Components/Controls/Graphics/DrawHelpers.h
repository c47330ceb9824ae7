#pragma once

#include <Components/Controls/Graphics/Geometry.h>

#include <cstdint>

namespace Controls {

/// The point at the angle (degrees; 0° points right, angles grow counter-clockwise on the
/// screen) and radius around the centre, each coordinate truncated. Always true.
bool PointOnCircle(TPoint center, float angle, std::uint32_t radius, TPoint& point);

/// As above for anti-aliased drawing: the same point without truncation.
bool PointOnCircle(PointF center, const float* angle, const float* radius, PointF& point);

}  // namespace Controls

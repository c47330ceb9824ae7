#include "DrawHelpers.h"

#include <cmath>
#include <numbers>

namespace Controls {

bool PointOnCircle(TPoint center, float angle, std::uint32_t radius, TPoint& point)
{
    const double radians = angle * std::numbers::pi / 180.0;
    const double r = radius;
    point.X = static_cast<std::int32_t>(std::cos(radians) * r + center.X);
    point.Y = static_cast<std::int32_t>(center.Y - r * std::sin(radians));
    return true;
}

bool PointOnCircle(PointF center, const float* angle, const float* radius, PointF& point)
{
    const double radians = *angle * std::numbers::pi / 180.0;
    point.X = static_cast<float>(std::cos(radians) * *radius + center.X);
    point.Y = static_cast<float>(center.Y - *radius * std::sin(radians));
    return true;
}

}  // namespace Controls

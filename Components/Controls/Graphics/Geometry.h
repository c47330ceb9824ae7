#pragma once

#include <cstdint>

namespace Controls {

/// A pixel position.
struct TPoint
{
    std::int32_t X = 0;
    std::int32_t Y = 0;
    bool operator==(const TPoint&) const = default;
};

/// A position of the anti-aliased drawing, between pixels.
struct PointF
{
    float X = 0;
    float Y = 0;
    bool operator==(const PointF&) const = default;
};

/// A rectangle from (Left, Top) up to but not including (Right, Bottom).
struct TRect
{
    std::int32_t Left = 0;
    std::int32_t Top = 0;
    std::int32_t Right = 0;
    std::int32_t Bottom = 0;
    std::int32_t Width() const { return Right - Left; }
    std::int32_t Height() const { return Bottom - Top; }
    bool operator==(const TRect&) const = default;
};

}  // namespace Controls

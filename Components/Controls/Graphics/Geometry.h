#pragma once

#include <Platform/Ui/Rect.h>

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

/// One rectangle type for the core and the toolkit, so cells and frames pass between them.
using Platform::Ui::TRect;

}  // namespace Controls

#pragma once

#include <Components/Controls/Graphics/Geometry.h>

#include <cstdint>

namespace Controls {

class TCanvas;

/// The point at the angle (degrees; 0° points right, angles grow counter-clockwise on the
/// screen) and radius around the centre, each coordinate truncated. Always true.
bool PointOnCircle(TPoint center, float angle, std::uint32_t radius, TPoint& point);

/// As above for anti-aliased drawing: the same point without truncation.
bool PointOnCircle(PointF center, const float* angle, const float* radius, PointF& point);

/// The two-pixel sunken edge inside the rectangle, drawn with the system's 3-D colours on the
/// canvas itself: safe on a render thread, where the toolkit's styles are not.
void DrawSunkenEdge(TCanvas& canvas, const TRect& rect);

/// A check box filling the rectangle: a sunken edge around a window-coloured box (button
/// face when inactive) with a tick when checked (grey when inactive).
void DrawCheckBox(TCanvas& canvas, const TRect& rect, bool checked, bool inactive);

}  // namespace Controls

/*
 * Computes points on circles and paints sunken edges and check boxes with nothing but canvas lines
 * and fills. The check box paints its face first, then the edge over it, then the tick. Painting
 * leaves the canvas with the last pen and brush used.
 */
#include "DrawHelpers.h"

#include <Components/Controls/Graphics/Canvas.h>
#include <Platform/Ui/ColorValues.h>

#include <cmath>
#include <numbers>

namespace Controls {

bool PointOnCircle(TPoint center, float angle, std::uint32_t radius, TPoint& point)
{
    const double radians = angle * std::numbers::pi / 180.0;
    const double r = radius;
    // Around (100, 100) with radius 50, 45° gives (135.36, 64.64), stored as (135, 64). The sine
    // is subtracted because y grows downwards.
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

namespace {

// One ring of an edge: the top and left lines in one colour, the bottom and right in another.
void EdgeRing(TCanvas& canvas,
              const TRect& rect,
              Platform::Ui::TColor topLeft,
              Platform::Ui::TColor bottomRight)
{
    // Line includes its end points, so the exclusive edges step in by one. The first two lines
    // stop short of the top right and bottom left corners, which belong to the second colour.
    const int right = rect.Right - 1;
    const int bottom = rect.Bottom - 1;
    canvas.SetPen(topLeft);
    canvas.Line(rect.Left, bottom - 1, rect.Left, rect.Top);
    canvas.Line(rect.Left, rect.Top, right - 1, rect.Top);
    canvas.SetPen(bottomRight);
    canvas.Line(right, rect.Top, right, bottom);
    canvas.Line(right, bottom, rect.Left, bottom);
}

}  // namespace

void DrawSunkenEdge(TCanvas& canvas, const TRect& rect)
{
    // Two rings of one pixel on each side need at least four pixels.
    if (rect.Width() < 4 || rect.Height() < 4)
        return;
    using namespace Platform::Ui;
    EdgeRing(canvas, rect, clBtnShadow, clBtnHighlight);
    EdgeRing(canvas, {rect.Left + 1, rect.Top + 1, rect.Right - 1, rect.Bottom - 1}, cl3DDkShadow,
             cl3DLight);
}

void DrawCheckBox(TCanvas& canvas, const TRect& rect, bool checked, bool inactive)
{
    using namespace Platform::Ui;
    if (rect.Width() < 4 || rect.Height() < 4)
        return;
    const TColor face = inactive ? clBtnFace : clWindow;
    canvas.SetBrush(face);
    canvas.SetPen(face);
    canvas.FillRect(rect);
    DrawSunkenEdge(canvas, rect);
    if (!checked)
        return;
    // The tick: three pixels thick, from the left third down to the bottom and up to the right.
    const TColor mark = inactive ? clGrayText : clWindowText;
    canvas.SetPen(mark);
    // For a 13-pixel box inner is 9, left 3, low 8, down 2 and up 4: the strokes run from (3, 6)
    // to (5, 8) and on to (10, 3), then repeat one and two pixels lower.
    const int inner = rect.Width() - 4;
    const int left = rect.Left + 2 + inner / 6;
    const int low = rect.Top + 2 + (inner * 2) / 3;
    const int down = inner / 4;
    const int up = inner - inner / 3 - down;
    for (int thick = 0; thick < 3; ++thick) {
        canvas.Line(left, low - down + thick, left + down, low + thick);
        canvas.Line(left + down, low + thick, left + down + up + 1, low - up - 1 + thick);
    }
}

}  // namespace Controls

#pragma once

#include <Components/Controls/Graphics/Geometry.h>

#include <QPainter>

#include <cstdint>

namespace Controls {

/// Anti-aliased drawing in ARGB colours over a painter: smooth lines with round ends, and
/// ellipses filled with linear gradients whose blend is given by computed stops.
class GpGraphics
{
public:
    /// Turns on anti-aliasing and smooth picture scaling for the painter's lifetime here.
    explicit GpGraphics(QPainter& painter);
    ~GpGraphics();
    GpGraphics(const GpGraphics&) = delete;
    GpGraphics& operator=(const GpGraphics&) = delete;

    /// A line of the width with round ends.
    void DrawLine(std::uint32_t argb, float width, PointF from, PointF to);
    /// The ellipse in the box (x, y, width, height) filled with one colour.
    void FillEllipse(std::uint32_t argb, float x, float y, float width, float height);
    /// The ellipse filled with a gradient from the first colour to the second along the
    /// angle (degrees, clockwise from the x axis) over the gradient box, gamma-corrected:
    /// the blend runs in linear light, so the middle is not darker than either end.
    void FillEllipseGradient(float x,
                             float y,
                             float width,
                             float height,
                             const QRectF& gradientBox,
                             std::uint32_t fromARGB,
                             std::uint32_t toARGB,
                             float angle);

private:
    QPainter& FPainter;
    QPainter::RenderHints FHints;
};

}  // namespace Controls

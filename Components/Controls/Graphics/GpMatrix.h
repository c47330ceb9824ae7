#pragma once

#include <Components/Controls/Graphics/Geometry.h>

#include <QTransform>

namespace Controls {

/// A world transformation of the anti-aliased drawing: an affine matrix that maps drawing
/// points to device points. New matrices are the identity.
class GpMatrix
{
public:
    GpMatrix() = default;

    bool IsIdentity() const { return FTransform.isIdentity(); }
    void Reset() { FTransform.reset(); }
    /// Each operation applies before the transformation so far, as a world transform does.
    void Translate(float dx, float dy) { FTransform.translate(dx, dy); }
    void Scale(float sx, float sy) { FTransform.scale(sx, sy); }
    /// Degrees, clockwise on the screen, about the point.
    void RotateAt(float angle, PointF center)
    {
        FTransform.translate(center.X, center.Y);
        FTransform.rotate(angle);
        FTransform.translate(-center.X, -center.Y);
    }
    PointF Map(PointF point) const
    {
        const QPointF mapped = FTransform.map(QPointF(point.X, point.Y));
        return {static_cast<float>(mapped.x()), static_cast<float>(mapped.y())};
    }
    const QTransform& GetQTransform() const { return FTransform; }

private:
    QTransform FTransform;
};

}  // namespace Controls

#pragma once

#include <Components/Controls/Graphics/Geometry.h>

#include <QTransform>

#include <cstdint>

namespace Controls {

/// Where a new operation goes: before the transformation so far (as a world transform
/// applies it to the drawing first) or after it.
enum class GpMatrixOrder : std::uint8_t
{
    Prepend,
    Append,
};

/// A world transformation of the anti-aliased drawing: an affine matrix that maps drawing
/// points to device points. New matrices are the identity.
class GpMatrix
{
public:
    GpMatrix() = default;
    explicit GpMatrix(const QTransform& transform)
        : FTransform(transform)
    {}

    bool IsIdentity() const { return FTransform.isIdentity(); }
    void Reset() { FTransform.reset(); }
    /// Each operation applies before the transformation so far, as a world transform does.
    void Translate(float dx, float dy, GpMatrixOrder order = GpMatrixOrder::Prepend)
    {
        Combine(QTransform::fromTranslate(dx, dy), order);
    }
    void Scale(float sx, float sy, GpMatrixOrder order = GpMatrixOrder::Prepend)
    {
        Combine(QTransform::fromScale(sx, sy), order);
    }
    /// Degrees, clockwise on the screen, about the point.
    void RotateAt(float angle, PointF center, GpMatrixOrder order = GpMatrixOrder::Prepend)
    {
        QTransform rotation;
        rotation.translate(center.X, center.Y);
        rotation.rotate(angle);
        rotation.translate(-center.X, -center.Y);
        Combine(rotation, order);
    }
    PointF Map(PointF point) const
    {
        const QPointF mapped = FTransform.map(QPointF(point.X, point.Y));
        return {static_cast<float>(mapped.x()), static_cast<float>(mapped.y())};
    }
    const QTransform& GetQTransform() const { return FTransform; }

private:
    // Qt maps row vectors: the left factor acts on the point first.
    void Combine(const QTransform& step, GpMatrixOrder order)
    {
        FTransform = order == GpMatrixOrder::Prepend ? step * FTransform : FTransform * step;
    }

    QTransform FTransform;
};

}  // namespace Controls

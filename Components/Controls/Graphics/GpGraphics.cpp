#include "GpGraphics.h"

#include <QLinearGradient>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace Controls {

namespace {

double ToLinear(int channel)
{
    const double c = channel / 255.0;
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

int FromLinear(double value)
{
    const double c = value <= 0.0031308 ? value * 12.92 : 1.055 * std::pow(value, 1 / 2.4) - 0.055;
    return static_cast<int>(std::lround(std::clamp(c, 0.0, 1.0) * 255));
}

QColor BlendLinear(const QColor& from, const QColor& to, double t)
{
    const auto mix = [t](int a, int b) {
        return FromLinear(ToLinear(a) + (ToLinear(b) - ToLinear(a)) * t);
    };
    return QColor(mix(from.red(), to.red()), mix(from.green(), to.green()),
                  mix(from.blue(), to.blue()),
                  static_cast<int>(std::lround(from.alpha() + (to.alpha() - from.alpha()) * t)));
}

}  // namespace

GpGraphics::GpGraphics(QPainter& painter)
    : FPainter(painter)
    , FHints(painter.renderHints())
{
    FPainter.setRenderHint(QPainter::Antialiasing, true);
    FPainter.setRenderHint(QPainter::SmoothPixmapTransform, true);
}

GpGraphics::~GpGraphics()
{
    FPainter.setRenderHints(FHints, true);
    FPainter.setRenderHints(~FHints, false);
}

void GpGraphics::DrawLine(std::uint32_t argb, float width, PointF from, PointF to)
{
    QPen pen(QColor::fromRgba(argb), width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    FPainter.setPen(pen);
    FPainter.drawLine(QPointF(from.X, from.Y), QPointF(to.X, to.Y));
}

void GpGraphics::FillEllipse(std::uint32_t argb, float x, float y, float width, float height)
{
    FPainter.setPen(Qt::NoPen);
    FPainter.setBrush(QColor::fromRgba(argb));
    FPainter.drawEllipse(QRectF(x, y, width, height));
}

void GpGraphics::FillEllipseGradient(float x,
                                     float y,
                                     float width,
                                     float height,
                                     const QRectF& gradientBox,
                                     std::uint32_t fromARGB,
                                     std::uint32_t toARGB,
                                     float angle)
{
    // The gradient line runs through the box's centre along the angle and spans the box's
    // projection onto it, as a linear gradient brush over a rectangle does.
    const double radians = angle * std::numbers::pi / 180.0;
    const double dx = std::cos(radians);
    const double dy = std::sin(radians);
    const double half =
        (std::abs(dx) * gradientBox.width() + std::abs(dy) * gradientBox.height()) / 2;
    const QPointF centre = gradientBox.center();
    QLinearGradient gradient(centre - QPointF(dx * half, dy * half),
                             centre + QPointF(dx * half, dy * half));
    const QColor from = QColor::fromRgba(fromARGB);
    const QColor to = QColor::fromRgba(toARGB);
    constexpr int Stops = 8;
    for (int i = 0; i <= Stops; ++i) {
        const double t = static_cast<double>(i) / Stops;
        gradient.setColorAt(t, BlendLinear(from, to, t));
    }
    FPainter.setPen(Qt::NoPen);
    FPainter.setBrush(gradient);
    FPainter.drawEllipse(QRectF(x, y, width, height));
}

}  // namespace Controls

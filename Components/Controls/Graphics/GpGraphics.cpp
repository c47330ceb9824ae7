/*
 * Translates a drawing model of ARGB pens, brushes, fonts and layout rectangles into QPainter
 * calls. A brush is turned into a QBrush at the moment of drawing, so a blend or gamma setting
 * must be made before the fill that uses it. GpGraphics saves the painter's state when constructed
 * and restores it when destroyed; in between, the draw calls set the pen, brush or font they need
 * and leave them set. Gradient colours are computed here as stops, because the painter itself
 * mixes only plainly between them.
 */
#include "GpGraphics.h"

#include <PlatformQt/QtImageFactory.h>

#include <QFontMetricsF>
#include <QLinearGradient>
#include <QPolygonF>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace Controls {

namespace {

// The sRGB decoding curve, straight near black and a power above it; 0 to 255 becomes 0 to 1.
double ToLinear(int channel)
{
    const double c = channel / 255.0;
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

// The inverse of ToLinear. The clamp keeps the channel within 0 to 255 even for a blend factor
// outside 0 to 1.
int FromLinear(double value)
{
    const double c = value <= 0.0031308 ? value * 12.92 : 1.055 * std::pow(value, 1 / 2.4) - 0.055;
    return static_cast<int>(std::lround(std::clamp(c, 0.0, 1.0) * 255));
}

QColor BlendLinear(const QColor& from, const QColor& to, double t)
{
    // Halfway from black to white this gives 188, where BlendPlain gives 128. Alpha is coverage
    // rather than light, so it is mixed without the curve.
    const auto mix = [t](int a, int b) {
        return FromLinear(ToLinear(a) + (ToLinear(b) - ToLinear(a)) * t);
    };
    return QColor(mix(from.red(), to.red()), mix(from.green(), to.green()),
                  mix(from.blue(), to.blue()),
                  static_cast<int>(std::lround(from.alpha() + (to.alpha() - from.alpha()) * t)));
}

// The gradient line of a linear gradient brush over the box at the angle.
QLinearGradient GradientOver(const QRectF& box, float angle)
{
    const double radians = angle * std::numbers::pi / 180.0;
    const double dx = std::cos(radians);
    const double dy = std::sin(radians);
    // Half the box's projection onto the gradient line. A box of 100 by 50 gives 50 at 0°, 25 at
    // 90° and about 53 at 45°, so the corners farthest along the angle get exactly the end
    // colours.
    const double half = (std::abs(dx) * box.width() + std::abs(dy) * box.height()) / 2;
    const QPointF centre = box.center();
    return QLinearGradient(centre - QPointF(dx * half, dy * half),
                           centre + QPointF(dx * half, dy * half));
}

QColor BlendPlain(const QColor& from, const QColor& to, double t)
{
    const auto mix = [t](int a, int b) { return static_cast<int>(std::lround(a + (b - a) * t)); };
    return QColor(mix(from.red(), to.red()), mix(from.green(), to.green()),
                  mix(from.blue(), to.blue()), mix(from.alpha(), to.alpha()));
}

Qt::Alignment HorizontalOf(GpStringAlignment alignment)
{
    switch (alignment) {
    case GpStringAlignment::Center:
        return Qt::AlignHCenter;
    case GpStringAlignment::Far:
        return Qt::AlignRight;
    case GpStringAlignment::Near:
        break;
    }
    // Near lands here: left is the default.
    return Qt::AlignLeft;
}

Qt::Alignment VerticalOf(GpStringAlignment alignment)
{
    switch (alignment) {
    case GpStringAlignment::Center:
        return Qt::AlignVCenter;
    case GpStringAlignment::Far:
        return Qt::AlignBottom;
    case GpStringAlignment::Near:
        break;
    }
    return Qt::AlignTop;
}

}  // namespace

QBrush GpSolidBrush::GetQBrush() const
{
    return QBrush(QColor::fromRgba(FColor));
}

GpLinearGradientBrush::GpLinearGradientBrush(const RectF& rect,
                                             std::uint32_t fromARGB,
                                             std::uint32_t toARGB,
                                             float angle,
                                             bool angleScalable)
    : FRect(rect)
    , FFrom(fromARGB)
    , FTo(toARGB)
    , FAngle(angle)
    , FAngleScalable(angleScalable)
{}

void GpLinearGradientBrush::SetBlendBellShape(float focus, float scale)
{
    // A focus outside the range would push positions off the gradient line.
    focus = std::clamp(focus, 0.0f, 1.0f);
    // A normal curve cut at two sigmas on each side, stretched to run from 0 to 1.
    const auto rise = [](double t) {
        // The part of the curve within two sigmas; dividing by it makes rise run exactly from 0
        // through 0.5 in the middle to 1.
        const double edge = std::erf(2.0 / std::numbers::sqrt2);
        return (std::erf((t * 4.0 - 2.0) / std::numbers::sqrt2) + edge) / (2.0 * edge);
    };
    constexpr int Steps = 8;
    std::vector<float> factors;
    std::vector<float> positions;
    for (int i = 0; i <= Steps; ++i) {
        const double t = static_cast<double>(i) / Steps;
        positions.push_back(static_cast<float>(focus * t));
        factors.push_back(static_cast<float>(scale * rise(t)));
    }
    // Starts one below Steps so that the peak at focus is not listed twice. With focus 0.5 the
    // rising half ends at position 0.5 and this half goes on at 0.5625, down to factor 0 at
    // position 1; together they make 17 pairs.
    for (int i = Steps - 1; i >= 0; --i) {
        const double t = static_cast<double>(i) / Steps;
        positions.push_back(static_cast<float>(focus + (1.0 - focus) * (1.0 - t)));
        factors.push_back(static_cast<float>(scale * rise(t)));
    }
    // Replaces any earlier blend. Both lists have the same length, which GetQBrush relies on when
    // it indexes them together.
    FFactors = std::move(factors);
    FPositions = std::move(positions);
}

QBrush GpHatchBrush::GetQBrush() const
{
    // Any style other than the diagonal cross becomes an upright grid.
    return QBrush(QColor::fromRgba(FFore),
                  FStyle == HatchStyleDiagonalCross ? Qt::DiagCrossPattern : Qt::CrossPattern);
}

void GpLinearGradientBrush::SetBlend(std::span<const float> factors,
                                     std::span<const float> positions)
{
    const std::size_t count = std::min(factors.size(), positions.size());
    // Returns with the current blend untouched, be it the plain one or one set earlier.
    if (count < 2)
        return;
    FFactors.assign(factors.begin(), factors.begin() + static_cast<std::ptrdiff_t>(count));
    FPositions.assign(positions.begin(), positions.begin() + static_cast<std::ptrdiff_t>(count));
}

QBrush GpLinearGradientBrush::GetQBrush() const
{
    QLinearGradient gradient = GradientOver(FRect.ToQRectF(), FAngle);
    // Beyond its rectangle a gradient brush tiles: a fill next to the rectangle sees the
    // blend again from its start.
    gradient.setSpread(QGradient::RepeatSpread);
    const QColor from = QColor::fromRgba(FFrom);
    const QColor to = QColor::fromRgba(FTo);
    const auto colourAt = [&](double factor) {
        // The factor is the second colour's share: 0 gives from, 1 gives to.
        return FGammaCorrection ? BlendLinear(from, to, factor) : BlendPlain(from, to, factor);
    };
    // The painter interpolates between stops in plain RGB; in linear light each stretch of
    // the blend gets stops in between, so the mix follows the curve closely.
    const int steps = FGammaCorrection ? 4 : 1;
    for (std::size_t i = 0; i < FPositions.size(); ++i) {
        // QGradient accepts stops only between 0 and 1 and ignores others.
        const double position = std::clamp(static_cast<double>(FPositions[i]), 0.0, 1.0);
        gradient.setColorAt(position, colourAt(FFactors[i]));
        // The last pair has no stretch after it; going on would read past the end of the lists.
        if (i + 1 == FPositions.size())
            break;
        const double nextPosition = std::clamp(static_cast<double>(FPositions[i + 1]), 0.0, 1.0);
        // With gamma correction the plain blend gets stops at 0, 0.25, 0.5, 0.75 and 1; without it
        // this loop does not run.
        for (int step = 1; step < steps; ++step) {
            const double t = static_cast<double>(step) / steps;
            gradient.setColorAt(position + (nextPosition - position) * t,
                                colourAt(FFactors[i] + (FFactors[i + 1] - FFactors[i]) * t));
        }
    }
    return QBrush(gradient);
}

GpFont::GpFont(const QString& family, float points, std::uint32_t style)
    : FFont(family)
{
    // QFont rejects sizes of zero or less, so those fall back to one point.
    FFont.setPointSizeF(points > 0 ? points : 1.0f);
    FFont.setBold((style & FontStyleBold) != 0);
    FFont.setItalic((style & FontStyleItalic) != 0);
}

// Pixels are turned into points at 96 to the inch: an em of 16 pixels becomes 12 points.
GpFont::GpFont(const QString& family, float emSize, std::uint32_t style, GpUnit unit)
    : GpFont(family, unit == GpUnit::Pixel ? emSize * 72.0f / 96.0f : emSize, style)
{}

float GpFont::GetHeight(const QPainter& painter) const
{
    QPaintDevice* device = painter.device();
    // Metrics depend on the device's resolution; a painter without a device gets those of the
    // default screen.
    const QFontMetricsF metrics = device ? QFontMetricsF(FFont, device) : QFontMetricsF(FFont);
    return static_cast<float>(metrics.lineSpacing());
}

// The hints are read in the initialiser, before the body changes them.
GpGraphics::GpGraphics(QPainter& painter)
    : FPainter(painter)
    , FHints(painter.renderHints())
{
    FPainter.save();
    FPainter.setRenderHint(QPainter::Antialiasing, true);
    FPainter.setRenderHint(QPainter::SmoothPixmapTransform, true);
    FPainter.setRenderHint(QPainter::TextAntialiasing, true);
}

GpGraphics::~GpGraphics()
{
    // Brings back transform, clip, pen, brush and font along with the hints. It pairs with the
    // constructor's save, so any save made through GetPainter must have been restored by now.
    FPainter.restore();
    // setRenderHints touches only the flags it is given, so one call turns the old ones on and the
    // next turns all others off.
    FPainter.setRenderHints(FHints, true);
    FPainter.setRenderHints(~FHints, false);
}

void GpGraphics::ScaleTransform(float sx, float sy)
{
    // Applies to coordinates before the transform already set. After a translation by 10, a scale
    // of 2 takes x = 5 to 20; scaling first and then translating takes it to 30.
    FPainter.scale(sx, sy);
}

void GpGraphics::TranslateTransform(float dx, float dy)
{
    FPainter.translate(dx, dy);
}

void GpGraphics::SetSmoothingMode(std::int32_t mode)
{
    // The mode is kept as given for the getter, although the painter only knows on and off;
    // default and high speed both mean off.
    FSmoothing = mode;
    FPainter.setRenderHint(QPainter::Antialiasing,
                           mode == SmoothingModeHighQuality || mode == SmoothingModeAntiAlias);
}

void GpGraphics::SetInterpolationMode(std::int32_t mode)
{
    FInterpolation = mode;
    // Only these two modes turn smooth scaling off; every other value, the default included,
    // leaves it on.
    FPainter.setRenderHint(QPainter::SmoothPixmapTransform,
                           mode != InterpolationModeLowQuality
                               && mode != InterpolationModeNearestNeighbor);
}

void GpGraphics::SetTextRenderingHint(std::int32_t hint)
{
    FTextHint = hint;
    FPainter.setRenderHint(QPainter::TextAntialiasing, hint != TextRenderingHintSingleBitPerPixel);
}

void GpGraphics::Clear(std::uint32_t argb)
{
    FPainter.save();
    FPainter.resetTransform();
    FPainter.setClipping(false);
    // Source mode writes the colour with its alpha over the old pixels. Normal composition would
    // blend a translucent colour with them, and a fully transparent one would clear nothing.
    FPainter.setCompositionMode(QPainter::CompositionMode_Source);
    if (QPaintDevice* device = FPainter.device())
        FPainter.fillRect(QRect(0, 0, device->width(), device->height()), QColor::fromRgba(argb));
    FPainter.restore();
}

void GpGraphics::DrawRectangle(const GpPen& pen, const RectF& rect)
{
    FPainter.setPen(QPen(QColor::fromRgba(pen.GetColor()), pen.GetWidth()));
    // Earlier fills leave their brush in the painter; without this the outline would be filled
    // with it.
    FPainter.setBrush(Qt::NoBrush);
    FPainter.drawRect(rect.ToQRectF());
}

void GpGraphics::DrawEllipse(const GpPen& pen, const RectF& rect)
{
    FPainter.setPen(QPen(QColor::fromRgba(pen.GetColor()), pen.GetWidth()));
    FPainter.setBrush(Qt::NoBrush);
    FPainter.drawEllipse(rect.ToQRectF());
}

void GpGraphics::DrawPolygon(const GpPen& pen, std::span<const PointF> points)
{
    QPolygonF polygon;
    for (const PointF& point : points)
        polygon << QPointF(point.X, point.Y);
    FPainter.setPen(QPen(QColor::fromRgba(pen.GetColor()), pen.GetWidth()));
    FPainter.setBrush(Qt::NoBrush);
    FPainter.drawPolygon(polygon);
}

void GpGraphics::FillPie(const GpBrush& brush,
                         const RectF& rect,
                         float startAngle,
                         float sweepAngle)
{
    // A pen left from an outline would otherwise draw a border around the pie. The angles below
    // change sign because they arrive clockwise: start 0 and sweep 90 become 0 and -1440, the
    // quarter from three to six o'clock.
    FPainter.setPen(Qt::NoPen);
    FPainter.setBrush(brush.GetQBrush());
    // Qt counts sixteenths of a degree counter-clockwise.
    FPainter.drawPie(rect.ToQRectF(), static_cast<int>(std::lround(-startAngle * 16)),
                     static_cast<int>(std::lround(-sweepAngle * 16)));
}

RectF GpGraphics::MeasureString(const QString& text,
                                const GpFont& font,
                                const RectF& layout,
                                const GpStringFormat& format) const
{
    int flags = static_cast<int>(HorizontalOf(format.Alignment) | VerticalOf(format.LineAlignment));
    // A layout without width measures the text unwrapped, as there is no width to wrap at. For
    // positive widths the flags equal those of DrawString, so keep the two in step.
    if ((format.Flags & StringFormatFlagsNoWrap) == 0 && layout.Width > 0)
        flags |= Qt::TextWordWrap;
    QPaintDevice* device = FPainter.device();
    const QFontMetricsF metrics =
        device ? QFontMetricsF(font.GetQFont(), device) : QFontMetricsF(font.GetQFont());
    // The box's position follows the alignment within the layout, so it need not start at the
    // layout's corner.
    const QRectF box = metrics.boundingRect(layout.ToQRectF(), flags, text);
    return {static_cast<float>(box.x()), static_cast<float>(box.y()),
            static_cast<float>(box.width()), static_cast<float>(box.height())};
}

void GpGraphics::SetClip(const RectF& rect)
{
    FPainter.setClipRect(rect.ToQRectF(), Qt::IntersectClip);
}

void GpGraphics::ResetClip()
{
    // Also drops the clip the painter brought along; that one returns only when this object is
    // destroyed.
    FPainter.setClipping(false);
}

void GpGraphics::DrawLine(const GpPen& pen, PointF from, PointF to)
{
    DrawLine(pen.GetColor(), pen.GetWidth(), from, to);
}

void GpGraphics::FillRectangle(const GpBrush& brush, const RectF& rect)
{
    // fillRect takes the brush directly, leaving the painter's pen and brush as they were.
    FPainter.fillRect(rect.ToQRectF(), brush.GetQBrush());
}

void GpGraphics::FillPolygon(const GpBrush& brush, std::span<const PointF> points)
{
    QPolygonF polygon;
    polygon.reserve(static_cast<qsizetype>(points.size()));
    for (const PointF& point : points)
        polygon << QPointF(point.X, point.Y);
    FPainter.setPen(Qt::NoPen);
    FPainter.setBrush(brush.GetQBrush());
    // The polygon is closed automatically. Under Qt's default odd-even rule, areas its outline
    // covers twice stay empty.
    FPainter.drawPolygon(polygon);
}

void GpGraphics::FillEllipse(const GpBrush& brush, const RectF& rect)
{
    FPainter.setPen(Qt::NoPen);
    FPainter.setBrush(brush.GetQBrush());
    FPainter.drawEllipse(rect.ToQRectF());
}

void GpGraphics::DrawString(const QString& text,
                            const GpFont& font,
                            const RectF& layout,
                            const GpStringFormat& format,
                            const GpBrush& brush)
{
    int flags = static_cast<int>(HorizontalOf(format.Alignment) | VerticalOf(format.LineAlignment));
    if ((format.Flags & StringFormatFlagsNoWrap) == 0)
        flags |= Qt::TextWordWrap;
    FPainter.setFont(font.GetQFont());
    // Text is drawn with the pen, so wrapping the brush in one lets a gradient run through the
    // letters.
    FPainter.setPen(QPen(brush.GetQBrush(), 0));
    FPainter.drawText(layout.ToQRectF(), flags, text);
}

std::int32_t GpGraphics::DrawImage(const Platform::Ui::IBitmap& image, const RectF& rect)
{
    // Only this bitmap type carries a QImage to draw; any other is refused before the painter is
    // touched.
    const auto* bitmap = dynamic_cast<const PlatformQt::TQtBitmap*>(&image);
    if (!bitmap)
        return GpStatusInvalidParameter;
    FPainter.drawImage(rect.ToQRectF(), bitmap->Image());
    return GpStatusOk;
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

// Unlike GpLinearGradientBrush, the gradient keeps Qt's default spread, so parts of the ellipse
// beyond the gradient box take the nearer end colour instead of repeating the blend.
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
    QLinearGradient gradient = GradientOver(gradientBox, angle);
    const QColor from = QColor::fromRgba(fromARGB);
    const QColor to = QColor::fromRgba(toARGB);
    constexpr int Stops = 8;
    // Nine stops at every eighth of the line. The painter mixes plainly between neighbours, and
    // the short stretches keep the result close to the linear-light curve.
    for (int i = 0; i <= Stops; ++i) {
        const double t = static_cast<double>(i) / Stops;
        gradient.setColorAt(t, BlendLinear(from, to, t));
    }
    FPainter.setPen(Qt::NoPen);
    FPainter.setBrush(gradient);
    FPainter.drawEllipse(QRectF(x, y, width, height));
}

}  // namespace Controls

/*
 * Draws through a QPainter for code that thinks in display colours and in rectangles whose right
 * and bottom edges lie outside the shape. Pen, brush, font and clip live in the painter itself, so
 * settings made here persist there and are seen by whoever else draws with it; only the text
 * colour is kept in the canvas. Shapes use the pen and brush set before them, while text borrows
 * the pen for a moment and gives it back.
 */
#include "Canvas.h"

#include <QFontMetrics>
#include <QLinearGradient>

#include <cmath>
#include <numbers>

namespace Controls {

using Platform::Ui::TColor;

namespace {

QString ToQString(Platform::UStringView text)
{
    return QString(reinterpret_cast<const QChar*>(text.data()),
                   static_cast<qsizetype>(text.size()));
}

// QRect takes a size here, so the exclusive edges need no correction: Left 2 and Right 5 cover
// columns 2, 3 and 4.
QRect ToQRect(const TRect& rect)
{
    return QRect(rect.Left, rect.Top, rect.Width(), rect.Height());
}

}  // namespace

QColor ToQColor(TColor color)
{
    // System colours must be resolved before the bytes are split. The lowest byte is red: 0x112233
    // gives red 0x33, green 0x22 and blue 0x11.
    const TColor rgb = Platform::Ui::ColorToRGB(color);
    return QColor(static_cast<int>(rgb & 0xFF), static_cast<int>((rgb >> 8) & 0xFF),
                  static_cast<int>((rgb >> 16) & 0xFF));
}

QColor ARGBToQColor(std::uint32_t argb)
{
    // The alpha byte survives fromRgba, whereas constructing a QColor straight from the number
    // would make it opaque.
    return QColor::fromRgba(argb);
}

// The painter is held by reference and must outlive the canvas.
TCanvas::TCanvas(QPainter& painter)
    : FPainter(painter)
    , FFontColor(Qt::black)
{}

void TCanvas::SetPen(TColor color, int width)
{
    FPainter.setPen(QPen(ToQColor(color), width));
}

void TCanvas::SetBrush(TColor color)
{
    FPainter.setBrush(ToQColor(color));
}

void TCanvas::SetBrushClear()
{
    FPainter.setBrush(Qt::NoBrush);
}

void TCanvas::SetFont(const QFont& font)
{
    FPainter.setFont(font);
}

void TCanvas::SetFontColor(TColor color)
{
    FFontColor = ToQColor(color);
}

void TCanvas::SetFontPointSize(int points)
{
    QFont font = FPainter.font();
    font.setPointSize(points);
    FPainter.setFont(font);
}

void TCanvas::FillRect(const TRect& rect)
{
    FPainter.fillRect(ToQRect(rect), FPainter.brush().style() == Qt::NoBrush ? QBrush(Qt::NoBrush)
                                                                             : FPainter.brush());
}

void TCanvas::FrameRect(const TRect& rect)
{
    if (rect.Width() <= 0 || rect.Height() <= 0)
        return;
    const QColor color = FPainter.pen().color();
    // Filled strips keep the frame one pixel wide inside the rectangle, whatever the pen's width.
    FPainter.fillRect(QRect(rect.Left, rect.Top, rect.Width(), 1), color);
    FPainter.fillRect(QRect(rect.Left, rect.Bottom - 1, rect.Width(), 1), color);
    FPainter.fillRect(QRect(rect.Left, rect.Top, 1, rect.Height()), color);
    FPainter.fillRect(QRect(rect.Right - 1, rect.Top, 1, rect.Height()), color);
}

void TCanvas::Rectangle(const TRect& rect)
{
    FillRect(rect);
    FrameRect(rect);
}

void TCanvas::Chord(const TRect& bounds, TPoint start, TPoint end)
{
    if (bounds.Width() <= 0 || bounds.Height() <= 0)
        return;
    // Angles are measured at the ellipse's centre, counter-clockwise from three o'clock, with
    // the screen's y axis pointing down.
    const double cx = (bounds.Left + bounds.Right) / 2.0;
    const double cy = (bounds.Top + bounds.Bottom) / 2.0;
    const auto angleOf = [cx, cy](TPoint point) {
        return std::atan2(cy - point.Y, point.X - cx) * 180.0 / std::numbers::pi;
    };
    // With bounds from 0 to 10 the centre is (5, 5); start (10, 5) is 0° and end (5, 0) is 90°, a
    // span of 90°. Swapped, the span is -90° and becomes 270°, so the arc still runs
    // counter-clockwise. Equal angles give the full ellipse.
    const double from = angleOf(start);
    double span = angleOf(end) - from;
    if (span <= 0)
        span += 360.0;
    // One pixel less each way, because a one-pixel outline would otherwise reach the excluded
    // right and bottom edges. Qt counts angles in sixteenths of a degree.
    FPainter.drawChord(QRectF(bounds.Left, bounds.Top, bounds.Width() - 1, bounds.Height() - 1),
                       static_cast<int>(std::lround(from * 16)),
                       static_cast<int>(std::lround(span * 16)));
}

void TCanvas::Line(int x0, int y0, int x1, int y1)
{
    FPainter.drawLine(x0, y0, x1, y1);
}

void TCanvas::SetPixel(int x, int y, TColor color)
{
    FPainter.fillRect(QRect(x, y, 1, 1), ToQColor(color));
}

void TCanvas::TextOut(int x, int y, Platform::UStringView text)
{
    // Text is drawn with the pen, so the shapes' pen is saved and put back; FrameRect would
    // otherwise take the text's colour.
    const QPen pen = FPainter.pen();
    FPainter.setPen(FFontColor);
    const QFontMetrics metrics(FPainter.font());
    // drawText expects the baseline, hence the ascent added to the top.
    FPainter.drawText(x, y + metrics.ascent(), ToQString(text));
    FPainter.setPen(pen);
}

void TCanvas::TextOutRight(int right, int y, Platform::UStringView text)
{
    TextOut(right - TextWidth(text), y, text);
}

int TCanvas::TextWidth(Platform::UStringView text) const
{
    return QFontMetrics(FPainter.font()).horizontalAdvance(ToQString(text));
}

int TCanvas::TextHeight(Platform::UStringView /*text*/) const
{
    return QFontMetrics(FPainter.font()).height();
}

void TCanvas::SetClipRect(const TRect& rect)
{
    FPainter.setClipRect(ToQRect(rect));
}

void TCanvas::ClearClip()
{
    // Switches clipping off altogether, including a clip the painter had before SetClipRect.
    FPainter.setClipping(false);
}

void TCanvas::GradientFillH(const TRect& rect, TColor left, TColor right)
{
    QLinearGradient gradient(rect.Left, 0, rect.Right, 0);
    gradient.setColorAt(0, ToQColor(left));
    gradient.setColorAt(1, ToQColor(right));
    FPainter.fillRect(ToQRect(rect), gradient);
}

void TCanvas::Draw(int x, int y, const QImage& image)
{
    FPainter.drawImage(x, y, image);
}

void TCanvas::StretchDraw(const TRect& rect, const QImage& image)
{
    FPainter.drawImage(ToQRect(rect), image);
}

}  // namespace Controls

#pragma once

#include <Components/Controls/Graphics/Geometry.h>
#include <Platform/Text/UString.h>
#include <Platform/Ui/ColorValues.h>

#include <QFont>
#include <QImage>
#include <QPainter>

namespace Controls {

/// The drawing surface of a control's paint code: pen, brush and font in display colours,
/// rectangles up to but not including their right and bottom edges, as the controls were
/// written against.
class TCanvas
{
public:
    explicit TCanvas(QPainter& painter);

    QPainter& Painter() { return FPainter; }

    void SetPen(Platform::Ui::TColor color, int width = 1);
    void SetBrush(Platform::Ui::TColor color);
    /// Shapes and text are drawn without a background.
    void SetBrushClear();
    void SetFont(const QFont& font);
    void SetFontColor(Platform::Ui::TColor color);
    void SetFontQColor(const QColor& color) { FFontColor = color; }
    /// The colour texts are drawn in.
    const QColor& FontColor() const { return FFontColor; }
    void SetFontPointSize(int points);

    void FillRect(const TRect& rect);
    /// A one-pixel frame inside the rectangle in the pen's colour.
    void FrameRect(const TRect& rect);
    /// Filled with the brush and framed in the pen's colour, up to but not including the right
    /// and bottom edges.
    void Rectangle(const TRect& rect);
    /// The part of the ellipse inside the bounds cut off by the line from start to end, the
    /// arc running counter-clockwise from start to end; filled with the brush, outlined with
    /// the pen.
    void Chord(const TRect& bounds, TPoint start, TPoint end);
    void Line(int x0, int y0, int x1, int y1);
    void SetPixel(int x, int y, Platform::Ui::TColor color);
    /// The text with its top left corner at (x, y), transparent.
    void TextOut(int x, int y, Platform::UStringView text);
    /// The text right-aligned so that it ends at right, its top at y.
    void TextOutRight(int right, int y, Platform::UStringView text);
    int TextWidth(Platform::UStringView text) const;
    int TextHeight(Platform::UStringView text) const;

    void SetClipRect(const TRect& rect);
    void ClearClip();

    /// A horizontal gradient from the left colour to the right colour over the rectangle.
    void GradientFillH(const TRect& rect, Platform::Ui::TColor left, Platform::Ui::TColor right);
    void Draw(int x, int y, const QImage& image);
    void StretchDraw(const TRect& rect, const QImage& image);

private:
    QPainter& FPainter;
    QColor FFontColor;
};

/// A display colour as Qt's colour, system colours resolved.
QColor ToQColor(Platform::Ui::TColor color);
/// An ARGB value as Qt's colour.
QColor ARGBToQColor(std::uint32_t argb);

}  // namespace Controls

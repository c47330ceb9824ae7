/*
 * Draws cell contents by passing each operation on to the control's canvas, converting rectangles,
 * fonts and pictures on the way. The colour setters change field and canvas together, and later
 * steps restore from the fields, so a colour set directly through Canvas() is not known here.
 * Operations that need a state of their own put the old one back: TextRect saves the painter,
 * DrawFlatCheckBox sets pen and brush again.
 */
#include "CellCanvas.h"

#include <Platform/Ui/Action.h>
#include <PlatformQt/QtImageFactory.h>

namespace Qxm_ctrls {

using Platform::Ui::TColor;

TCellCanvas::TCellCanvas(Controls::TCanvas& canvas)
    : FCanvas(canvas)
{
    // What the canvas holds must be what the getters answer from the start.
    FCanvas.SetPen(FPenColor);
    FCanvas.SetBrush(FBrushColor);
    FCanvas.SetFontColor(FFontColor);
}

void TCellCanvas::SetPenColor(TColor color)
{
    FPenColor = color;
    FCanvas.SetPen(color);
}

void TCellCanvas::SetBrushColor(TColor color)
{
    FBrushColor = color;
    FCanvas.SetBrush(color);
}

void TCellCanvas::SetBrushStyle(TCellBrushStyle style)
{
    // Clearing leaves FBrushColor alone, so the next other style brings the last colour back: red,
    // then bsClear, then a solid style paints red again.
    if (style == TCellBrushStyle::bsClear)
        FCanvas.SetBrushClear();
    else
        FCanvas.SetBrush(FBrushColor);
}

void TCellCanvas::SetFontColor(TColor color)
{
    FFontColor = color;
    FCanvas.SetFontColor(color);
}

void TCellCanvas::SetFontStyle(TCellFontStyle style)
{
    // Starting from the painter's current font keeps its family and size. Bold and italic exclude
    // each other: going from fsBold to fsItalic removes the bold, and any other style removes
    // both.
    QFont font = FCanvas.Painter().font();
    font.setBold(style == TCellFontStyle::fsBold);
    font.setItalic(style == TCellFontStyle::fsItalic);
    FCanvas.SetFont(font);
}

void TCellCanvas::Rectangle(std::int32_t left,
                            std::int32_t top,
                            std::int32_t right,
                            std::int32_t bottom)
{
    FCanvas.Rectangle({left, top, right, bottom});
}

void TCellCanvas::TextRect(const Platform::Ui::TRect& clip,
                           std::int32_t x,
                           std::int32_t y,
                           Platform::UStringView text)
{
    QPainter& painter = FCanvas.Painter();
    // The narrowed clip must not outlast this text, or later drawing in the row would be cut off
    // at this cell.
    painter.save();
    // Within a clip the painter already has, as a cell inside the row being painted.
    painter.setClipRect(QRect(clip.Left, clip.Top, clip.Width(), clip.Height()), Qt::IntersectClip);
    FCanvas.TextOut(x, y, text);
    painter.restore();
}

std::int32_t TCellCanvas::TextHeight(Platform::UStringView text) const
{
    return FCanvas.TextHeight(text);
}

std::int32_t TCellCanvas::TextWidth(Platform::UStringView text) const
{
    return FCanvas.TextWidth(text);
}

void TCellCanvas::DrawImage(const Platform::Ui::TImageList& images,
                            std::int32_t index,
                            std::int32_t x,
                            std::int32_t y)
{
    // An entry that is empty or of another bitmap class gives null, and nothing is drawn.
    const auto* picture = dynamic_cast<const PlatformQt::TQtBitmap*>(images.Get(index).get());
    if (picture)
        FCanvas.Draw(x, y, picture->Image());
}

void TCellCanvas::DrawPixelImage(const Platform::Ui::TPixelImage& image,
                                 std::int32_t x,
                                 std::int32_t y)
{
    FCanvas.Draw(x, y, PlatformQt::PixelImageToQImage(image));
}

void TCellCanvas::DrawFlatCheckBox(const Platform::Ui::TRect& rect, bool checked)
{
    using namespace Platform::Ui;
    // The tick is sized from the width less 4, which must not become negative. Smaller boxes get
    // no frame either.
    if (rect.Width() < 4 || rect.Height() < 4)
        return;
    FCanvas.SetPen(clBtnShadow);
    FCanvas.SetBrush(clWindow);
    FCanvas.Rectangle({rect.Left, rect.Top, rect.Right, rect.Bottom});
    if (checked) {
        // Two strokes two pixels thick, from the left third down and up to the right.
        FCanvas.SetPen(clWindowText);
        // With a width of 16, inner is 12, so left is 4 and low is 10 from the box's corner, down
        // is 3 and up is 5. The first stroke runs from (4, 7) to (7, 10), the second on to (13,
        // 4), and the second pass repeats both one pixel lower.
        const std::int32_t inner = rect.Width() - 4;
        const std::int32_t left = rect.Left + 2 + inner / 6;
        const std::int32_t low = rect.Top + 2 + (inner * 2) / 3;
        const std::int32_t down = inner / 4;
        const std::int32_t up = inner - inner / 3 - down;
        for (std::int32_t thick = 0; thick < 2; ++thick) {
            FCanvas.Line(left, low - down + thick, left + down, low + thick);
            FCanvas.Line(left + down, low + thick, left + down + up + 1, low - up - 1 + thick);
        }
    }
    // The box was drawn straight on the canvas, past this class's setters, so the fields still
    // hold the caller's colours.
    FCanvas.SetPen(FPenColor);
    FCanvas.SetBrush(FBrushColor);
}

}  // namespace Qxm_ctrls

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
    painter.save();
    // Within a clip the painter already has, as a cell inside the row being painted.
    painter.setClipRect(QRect(clip.Left, clip.Top, clip.Width(), clip.Height()), Qt::IntersectClip);
    FCanvas.TextOut(x, y, text);
    painter.restore();
}

void TCellCanvas::DrawImage(const Platform::Ui::TImageList& images,
                            std::int32_t index,
                            std::int32_t x,
                            std::int32_t y)
{
    const auto* bitmap = dynamic_cast<const PlatformQt::TQtBitmap*>(images.Get(index).get());
    if (bitmap && !bitmap->Image().isNull())
        FCanvas.Draw(x, y, bitmap->Image());
}

std::int32_t TCellCanvas::TextHeight(Platform::UStringView text) const
{
    return FCanvas.TextHeight(text);
}

std::int32_t TCellCanvas::TextWidth(Platform::UStringView text) const
{
    return FCanvas.TextWidth(text);
}

}  // namespace Qxm_ctrls

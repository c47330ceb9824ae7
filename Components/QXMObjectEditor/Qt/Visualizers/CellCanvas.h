#pragma once

#include <Components/Controls/Graphics/Canvas.h>
#include <Components/QXMObjectEditor/Core/Visualizer/CellCanvasIntf.h>

namespace Qxm_ctrls {

/// The cell surface a controller paints on, over a control's canvas. The canvas does not
/// answer its colours, so this keeps the three it was last given; they start as the usual
/// ones (black pen and text on a white brush) and are handed to the canvas when set.
class TCellCanvas : public ICellCanvas
{
public:
    explicit TCellCanvas(Controls::TCanvas& canvas);

    /// The control's canvas, for drawing the surface has no operation for.
    Controls::TCanvas& Canvas() const { return FCanvas; }

    Platform::Ui::TColor GetPenColor() const override { return FPenColor; }
    void SetPenColor(Platform::Ui::TColor color) override;
    Platform::Ui::TColor GetBrushColor() const override { return FBrushColor; }
    void SetBrushColor(Platform::Ui::TColor color) override;
    void SetBrushStyle(TCellBrushStyle style) override;
    Platform::Ui::TColor GetFontColor() const override { return FFontColor; }
    void SetFontColor(Platform::Ui::TColor color) override;
    /// Changes the weight and slant of the painter's font only.
    void SetFontStyle(TCellFontStyle style) override;

    void Rectangle(std::int32_t left,
                   std::int32_t top,
                   std::int32_t right,
                   std::int32_t bottom) override;
    void TextRect(const Platform::Ui::TRect& clip,
                  std::int32_t x,
                  std::int32_t y,
                  Platform::UStringView text) override;
    std::int32_t TextHeight(Platform::UStringView text) const override;
    std::int32_t TextWidth(Platform::UStringView text) const override;
    /// Draws pictures the toolkit decoded; others are left out.
    void DrawImage(const Platform::Ui::TImageList& images,
                   std::int32_t index,
                   std::int32_t x,
                   std::int32_t y) override;
    void
    DrawPixelImage(const Platform::Ui::TPixelImage& image, std::int32_t x, std::int32_t y) override;
    /// A one-pixel shadow frame around a window-coloured box, the tick in the window's text
    /// colour; the pen and brush keep their colours, the brush solid.
    void DrawFlatCheckBox(const Platform::Ui::TRect& rect, bool checked) override;

private:
    Controls::TCanvas& FCanvas;
    Platform::Ui::TColor FPenColor = Platform::Ui::clBlack;
    Platform::Ui::TColor FBrushColor = Platform::Ui::clWhite;
    Platform::Ui::TColor FFontColor = Platform::Ui::clBlack;
};

}  // namespace Qxm_ctrls

#pragma once

#include <Components/QXMObjectEditor/Core/Visualizer/CellCanvasIntf.h>

#include <string>
#include <vector>

namespace Testing {

/// A cell canvas that writes each drawing call, with the colours it is drawn in, as a line:
/// "Rectangle(l,t,r,b) pen=… brush=…", "TextRect(l,t,r,b) x,y \"text\" font=…" (colours in
/// hexadecimal), "Image(i) x,y", "Pixels(wxh) x,y centre" and "CheckBox(l,t,r,b) ticked|clear".
/// Every character is one pixel wide and TextHeightOf pixels high.
class TRecordingCellCanvas : public Qxm_ctrls::ICellCanvas
{
public:
    static constexpr std::int32_t TextHeightOf = 13;

    Platform::Ui::TColor GetPenColor() const override { return Pen; }
    void SetPenColor(Platform::Ui::TColor color) override { Pen = color; }
    Platform::Ui::TColor GetBrushColor() const override { return Brush; }
    void SetBrushColor(Platform::Ui::TColor color) override { Brush = color; }
    /// Written as "BrushStyle(solid)" or "BrushStyle(clear)".
    void SetBrushStyle(Qxm_ctrls::TCellBrushStyle style) override;
    Platform::Ui::TColor GetFontColor() const override { return Font; }
    void SetFontColor(Platform::Ui::TColor color) override { Font = color; }
    /// Written as "FontStyle(plain)", "FontStyle(bold)" or "FontStyle(italic)".
    void SetFontStyle(Qxm_ctrls::TCellFontStyle style) override;
    void Rectangle(std::int32_t left,
                   std::int32_t top,
                   std::int32_t right,
                   std::int32_t bottom) override;
    void TextRect(const Platform::Ui::TRect& clip,
                  std::int32_t x,
                  std::int32_t y,
                  Platform::UStringView text) override;
    void DrawImage(const Platform::Ui::TImageList& images,
                   std::int32_t index,
                   std::int32_t x,
                   std::int32_t y) override;
    /// Written as "Pixels(wxh) x,y <centre pixel>".
    void
    DrawPixelImage(const Platform::Ui::TPixelImage& image, std::int32_t x, std::int32_t y) override;
    void DrawFlatCheckBox(const Platform::Ui::TRect& rect, bool checked) override;
    std::int32_t TextHeight(Platform::UStringView) const override { return TextHeightOf; }
    std::int32_t TextWidth(Platform::UStringView text) const override
    {
        return static_cast<std::int32_t>(text.size());
    }

    Platform::Ui::TColor Pen = 0x000000;
    Platform::Ui::TColor Brush = 0xFFFFFF;
    Platform::Ui::TColor Font = 0x000000;
    std::vector<std::string> Calls;
};

}  // namespace Testing

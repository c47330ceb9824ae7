#pragma once

#include <Platform/Text/UString.h>
#include <Platform/Ui/ColorValues.h>
#include <Platform/Ui/Rect.h>

#include <cstdint>

namespace Platform::Ui {
class TImageList;
class TPixelImage;
}  // namespace Platform::Ui

namespace Qxm_ctrls {

/// How rectangles and text backgrounds are filled.
enum class TCellBrushStyle : std::uint8_t
{
    bsSolid,
    /// Nothing is filled: text lies on what is painted already.
    bsClear,
};

/// How texts are drawn.
enum class TCellFontStyle : std::uint8_t
{
    fsPlain,
    fsBold,
    fsItalic,
};

/// The surface a controller paints a view cell on, kept free of the toolkit so the painting
/// can be checked headless. Coordinates are the view's.
class ICellCanvas
{
public:
    virtual ~ICellCanvas() = default;

    virtual Platform::Ui::TColor GetPenColor() const = 0;
    virtual void SetPenColor(Platform::Ui::TColor color) = 0;
    virtual Platform::Ui::TColor GetBrushColor() const = 0;
    virtual void SetBrushColor(Platform::Ui::TColor color) = 0;
    virtual void SetBrushStyle(TCellBrushStyle style) = 0;
    virtual Platform::Ui::TColor GetFontColor() const = 0;
    virtual void SetFontColor(Platform::Ui::TColor color) = 0;
    /// Kept for the texts that follow, until it is set again.
    virtual void SetFontStyle(TCellFontStyle style) = 0;

    /// Filled with the brush, outlined in the pen's colour, from (left, top) up to but not
    /// including (right, bottom).
    virtual void
    Rectangle(std::int32_t left, std::int32_t top, std::int32_t right, std::int32_t bottom) = 0;
    /// The text with its top left corner at (x, y), in the font's colour, cut at the clip
    /// rectangle; drawn as it is, never read as a format.
    virtual void TextRect(const Platform::Ui::TRect& clip,
                          std::int32_t x,
                          std::int32_t y,
                          Platform::UStringView text) = 0;
    virtual std::int32_t TextHeight(Platform::UStringView text) const = 0;
    virtual std::int32_t TextWidth(Platform::UStringView text) const = 0;
    /// The picture of the list at the index with its top left corner at (x, y); nothing for an
    /// index the list has no picture at. A surface without pictures draws nothing.
    virtual void DrawImage(const Platform::Ui::TImageList& /*images*/,
                           std::int32_t /*index*/,
                           std::int32_t /*x*/,
                           std::int32_t /*y*/)
    {}
    /// The picture with its top left corner at (x, y), its transparent pixels left out. A
    /// surface without pictures draws nothing.
    virtual void DrawPixelImage(const Platform::Ui::TPixelImage& /*image*/,
                                std::int32_t /*x*/,
                                std::int32_t /*y*/)
    {}
    /// A flat check box filling the rectangle, ticked or not. A surface without controls draws
    /// nothing.
    virtual void DrawFlatCheckBox(const Platform::Ui::TRect& /*rect*/, bool /*checked*/) {}
};

}  // namespace Qxm_ctrls

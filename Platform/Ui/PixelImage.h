#pragma once

#include <Platform/Ui/ColorValues.h>

#include <cstdint>
#include <vector>

namespace Platform::Ui {

/// A small picture of opaque ARGB pixels that core code draws for the GUI to show later. Its
/// transparent colour marks the pixels a painter leaves out. Coordinates outside the picture
/// are clipped.
class TPixelImage
{
public:
    /// Magenta, in display and in ARGB order alike.
    static constexpr TColor DefaultTransparentColor = 0xFF00FF;

    /// Every pixel starts transparent.
    TPixelImage(std::int32_t width, std::int32_t height);

    std::int32_t Width() const { return FWidth; }
    std::int32_t Height() const { return FHeight; }
    TColor GetTransparentColor() const { return FTransparent; }
    /// The pixel as opaque ARGB; 0 outside the picture.
    std::uint32_t GetPixel(std::int32_t x, std::int32_t y) const;
    /// True when the pixel holds the transparent colour.
    bool IsTransparent(std::int32_t x, std::int32_t y) const;
    const std::vector<std::uint32_t>& Pixels() const { return FPixels; }

    /// Fills from (left, top) up to but not including (right, bottom).
    void FillRect(
        std::int32_t left, std::int32_t top, std::int32_t right, std::int32_t bottom, TColor color);
    /// A line from (x0, y0) towards (x1, y1); the end point itself is not drawn.
    void Line(std::int32_t x0, std::int32_t y0, std::int32_t x1, std::int32_t y1, TColor color);

private:
    void Plot(std::int32_t x, std::int32_t y, std::uint32_t argb);
    static std::uint32_t ToARGB(TColor color);

    std::int32_t FWidth;
    std::int32_t FHeight;
    TColor FTransparent = DefaultTransparentColor;
    std::vector<std::uint32_t> FPixels;
};

}  // namespace Platform::Ui

/*
 * Draws rectangles and lines into a row-by-row ARGB pixel buffer. Both convert the colour once and
 * write through Plot, which drops points outside the picture.
 */
#include "PixelImage.h"

#include <algorithm>
#include <cstdlib>

namespace Platform::Ui {

// Negative sizes become 0 and give an empty picture. The pixel buffer is sized from FWidth and
// FHeight, so it must stay declared after them.
TPixelImage::TPixelImage(std::int32_t width, std::int32_t height)
    : FWidth(std::max(width, 0))
    , FHeight(std::max(height, 0))
    , FPixels(static_cast<std::size_t>(FWidth) * static_cast<std::size_t>(FHeight),
              ToARGB(DefaultTransparentColor))
{}

std::uint32_t TPixelImage::ToARGB(TColor color)
{
    // Expects a plain RGB colour: the top byte is ignored and no system colour is looked up.
    return 0xFF000000 | ((color & 0xFF) << 16) | (color & 0xFF00) | ((color >> 16) & 0xFF);
}

std::uint32_t TPixelImage::GetPixel(std::int32_t x, std::int32_t y) const
{
    if (x < 0 || y < 0 || x >= FWidth || y >= FHeight)
        return 0;
    return FPixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(FWidth)
                   + static_cast<std::size_t>(x)];
}

bool TPixelImage::IsTransparent(std::int32_t x, std::int32_t y) const
{
    return x >= 0 && y >= 0 && x < FWidth && y < FHeight && GetPixel(x, y) == ToARGB(FTransparent);
}

void TPixelImage::Plot(std::int32_t x, std::int32_t y, std::uint32_t argb)
{
    if (x < 0 || y < 0 || x >= FWidth || y >= FHeight)
        return;
    FPixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(FWidth)
            + static_cast<std::size_t>(x)] = argb;
}

void TPixelImage::FillRect(
    std::int32_t left, std::int32_t top, std::int32_t right, std::int32_t bottom, TColor color)
{
    const std::uint32_t argb = ToARGB(color);
    // Clipping the bounds first avoids walking points outside; an empty or reversed rectangle
    // draws nothing.
    for (std::int32_t y = std::max(top, 0); y < std::min(bottom, FHeight); ++y)
        for (std::int32_t x = std::max(left, 0); x < std::min(right, FWidth); ++x)
            Plot(x, y, argb);
}

void TPixelImage::Line(
    std::int32_t x0, std::int32_t y0, std::int32_t x1, std::int32_t y1, TColor color)
{
    const std::uint32_t argb = ToARGB(color);
    const std::int32_t dx = std::abs(x1 - x0);
    const std::int32_t dy = -std::abs(y1 - y0);
    const std::int32_t stepX = x0 < x1 ? 1 : -1;
    const std::int32_t stepY = y0 < y1 ? 1 : -1;
    // Bresenham's error term, with dy held negative. From (0, 0) to (3, 1) it starts at 3 - 1 = 2,
    // and the loop plots (0, 0), (1, 0) and (2, 1).
    std::int32_t error = dx + dy;
    std::int32_t x = x0;
    std::int32_t y = y0;
    while (x != x1 || y != y1) {
        Plot(x, y, argb);
        // Both tests use the error from before this step, so one pass can move in x and y
        // together.
        const std::int32_t twice = 2 * error;
        if (twice >= dy) {
            error += dy;
            x += stepX;
        }
        if (twice <= dx) {
            error += dx;
            y += stepY;
        }
    }
}

}  // namespace Platform::Ui

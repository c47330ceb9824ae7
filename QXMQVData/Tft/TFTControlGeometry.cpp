/*
 * Reads, writes, tests and scales the rectangle of a display control. The rectangle is stored as
 * Left, Top, Width and Height, and its far edges are position plus size. GetRect can return a
 * display rectangle instead; IntersectsRect, ScaleRect and CanScale start from that, while
 * IsInsideRect uses the stored values. CanScale judges a change of raster without storing
 * anything, and ScaleRect carries one out through SetRect.
 */
#include "TFTControl.h"

#include <QXMQVData/Tft/TFTView.h>

#include <algorithm>

namespace Qvd_ns {

namespace {

// Keeps the low eight bits, so a coordinate or size has to lie within 0 to 255 to be stored
// unchanged.
std::uint8_t AsByte(std::int32_t value)
{
    return static_cast<std::uint8_t>(value & 0xFF);
}

std::int32_t ScaledEdge(std::int32_t edge, std::int32_t newSize, std::int32_t oldSize)
{
    // Multiplying first keeps the precision: edge 10 going from 48 to 64 gives 640 / 48 = 13,
    // while dividing first would give 0. The old size must not be 0; ScaleRect and CanScale check
    // that before they get here.
    return edge * newSize / oldSize;
}

}  // namespace

TTFTRect TTFTControl::GetRect(std::int32_t kind) const
{
    // Kinds 0 and 1 prefer the display rectangle when one is set; another kind gets the stored
    // geometry.
    if ((kind == 0 || kind == 1) && FDisplayRect)
        return *FDisplayRect;
    const TTFTPoint position = GetPosition();
    const TTFTSize size = GetSize();
    return {position.X, position.Y, position.X + size.Width, position.Y + size.Height};
}

bool TTFTControl::IsInsideRect(const TTFTRect& rect) const
{
    const TTFTPoint position = GetPosition();
    const TTFTSize size = GetSize();
    return rect.Contains(position.X, position.Y)
           && rect.Contains(position.X + size.Width, position.Y + size.Height);
}

bool TTFTControl::IntersectsRect(const TTFTRect& rect) const
{
    const TTFTRect own = GetRect(0);
    // The overlap runs from the larger near edge to the smaller far edge. Spans 0 to 10 and 20 to
    // 30 give Left 20 and Right 10, which is no area.
    const TTFTRect common{std::max(own.Left, rect.Left), std::max(own.Top, rect.Top),
                          std::min(own.Right, rect.Right), std::min(own.Bottom, rect.Bottom)};
    return !common.IsEmpty();
}

TTFTPoint TTFTControl::GetPosition() const
{
    return {Number(u"Left", 0), Number(u"Top", 0)};
}

bool TTFTControl::SetPosition(std::int32_t left, std::int32_t top)
{
    // Each write has its own local so that a change in Left does not keep Top from being written.
    const bool changedX = WriteByte(u"Left", AsByte(left));
    const bool changedY = WriteByte(u"Top", AsByte(top));
    return changedX || changedY;
}

TTFTSize TTFTControl::GetSize() const
{
    return {Number(u"Width", 0), Number(u"Height", 0)};
}

bool TTFTControl::SetSize(std::int32_t width, std::int32_t height)
{
    const bool changedWidth = WriteByte(u"Width", AsByte(width));
    const bool changedHeight = WriteByte(u"Height", AsByte(height));
    return changedWidth || changedHeight;
}

bool TTFTControl::SetRect(const TTFTRect& rect)
{
    const bool moved = SetPosition(rect.Left, rect.Top);
    const bool resized = SetSize(rect.Width(), rect.Height());
    return moved || resized;
}

bool TTFTControl::IsResizable() const
{
    const std::optional<std::int32_t> minWidth = TypeNumber(u"MinWidth");
    const std::optional<std::int32_t> maxWidth = TypeNumber(u"MaxWidth");
    const std::optional<std::int32_t> minHeight = TypeNumber(u"MinHeight");
    const std::optional<std::int32_t> maxHeight = TypeNumber(u"MaxHeight");
    // A type that lacks one of the four limits counts as not resizable; otherwise a range in one
    // direction is enough.
    if (!minWidth || !maxWidth || !minHeight || !maxHeight)
        return false;
    return *minWidth != *maxWidth || *minHeight != *maxHeight;
}

TTFTRect TTFTControl::Scaled(const TTFTRect& rect,
                             std::int32_t oldWidth,
                             std::int32_t newWidth,
                             std::int32_t oldHeight,
                             std::int32_t newHeight,
                             bool scaleFarEdges) const
{
    TTFTRect scaled = rect;
    // Edges are scaled, not sizes, so two controls sharing an edge still share it when far edges
    // scale. The tests below look at the scaled near edge: Left 1 going from 100 to 50 becomes 0,
    // and Right then stays unless scaleFarEdges is set.
    scaled.Left = ScaledEdge(rect.Left, newWidth, oldWidth);
    scaled.Top = ScaledEdge(rect.Top, newHeight, oldHeight);
    // A control at the near edge keeps its far edge unless the far edges scale as well.
    if (scaleFarEdges || scaled.Left != 0)
        scaled.Right = ScaledEdge(rect.Right, newWidth, oldWidth);
    if (scaleFarEdges || scaled.Top != 0)
        scaled.Bottom = ScaledEdge(rect.Bottom, newHeight, oldHeight);
    return scaled;
}

bool TTFTControl::ScaleRect(std::int32_t oldWidth,
                            std::int32_t newWidth,
                            std::int32_t oldHeight,
                            std::int32_t newHeight,
                            bool always,
                            bool scaleFarEdges)
{
    // An old raster without size gives no scale.
    if (oldWidth == 0 || oldHeight == 0)
        return false;
    TTFTRect rect = GetRect(0);
    // Without "always", only a control touching the left or top edge is scaled. Another one is
    // stored again as GetRect(0) gave it, which is the display rectangle if one is set.
    if (always || rect.Left == 0 || rect.Top == 0)
        rect = Scaled(rect, oldWidth, newWidth, oldHeight, newHeight, scaleFarEdges);
    return SetRect(rect);
}

bool TTFTControl::CanScale(std::int32_t oldWidth,
                           std::int32_t newWidth,
                           std::int32_t oldHeight,
                           std::int32_t newHeight,
                           bool& fits,
                           bool& sizeValid)
{
    const bool typed = GetTypeInfo() != nullptr;
    // Both flags come in with the caller's state, and a missing type clears them. From here on
    // sizeValid can only go from true to false, so it can collect a result over several controls.
    fits = fits && typed;
    sizeValid = sizeValid && typed;
    if (oldWidth == 0 || oldHeight == 0) {
        fits = false;
        sizeValid = false;
        return false;
    }
    const TTFTRect old = GetRect(0);
    const TTFTRect scaled = Scaled(old, oldWidth, newWidth, oldHeight, newHeight, true);
    ITFTView* view = GetView();
    // A far edge equal to the view's extent is already outside. Without a view the bound is 0,
    // which a far edge of zero or more cannot meet.
    const bool insideX = scaled.Right < (view ? view->GetWidth() : 0);
    const bool insideY = scaled.Bottom < (view ? view->GetHeight() : 0);

    const auto between = [this](std::int32_t value, const char16_t* low, const char16_t* high) {
        const std::optional<std::int32_t> minimum = TypeNumber(low);
        const std::optional<std::int32_t> maximum = TypeNumber(high);
        return minimum && maximum && *minimum <= value && value <= *maximum;
    };
    // A scale that rounds back to the old width and height does not count as a valid new size.
    sizeValid = sizeValid && (scaled.Width() != old.Width() || scaled.Height() != old.Height());
    sizeValid = sizeValid && between(scaled.Width(), u"MinWidth", u"MaxWidth");
    sizeValid = sizeValid && between(scaled.Height(), u"MinHeight", u"MaxHeight");
    fits = fits && insideX && insideY;

    const bool shrinks = fits && sizeValid && newWidth <= oldWidth && newHeight <= oldHeight;
    // Growing is judged by the view's edges alone, while shrinking also needs a valid size and the
    // flags passed in. If the raster keeps its size, both conditions can apply and either is
    // enough.
    const bool grows = insideX && newWidth >= oldWidth && insideY && newHeight >= oldHeight;
    fits = shrinks || grows;
    return fits;
}

}  // namespace Qvd_ns

#include "ColorValues.h"

#include <algorithm>
#include <array>

namespace Platform::Ui {

namespace {

constexpr std::uint32_t Unset = 0xFF000000;

// Index 0 is never read: it stands for the fallback.
constexpr std::array<std::uint32_t, 32> DefaultColors = {
    Unset,      0xFFFFD900, 0xFFFF3F3F, 0xFFFF8000, 0xFF00FF00, 0xFF3080FF, 0xFFC0C8D0, 0xFF809191,
    Unset,      0xFF00FFFF, 0xFFFF0080, Unset,      Unset,      Unset,      Unset,      0xFFFFFFFF,
    0x00C9D0D4, 0x005C646D, 0x00C9D0D4, 0x00AFB2B2, 0x005C646D, 0x006D757E, Unset,      0x00BD0096,
    0x00B52423, 0x00FF8714, 0x00E5C239, 0x002F9A31, 0x00144684, 0x001F8ECC, 0x006D757E, 0x00EEF1F2};

std::uint32_t ScaleByte(std::uint32_t value, std::int32_t percent)
{
    const std::int64_t start = value == 0 ? 1 : value;
    const std::int64_t scaled = start * (100 + percent) / 100;
    return static_cast<std::uint32_t>(std::clamp<std::int64_t>(scaled, 0, 255));
}

}  // namespace

TColor ARGBToColor(std::uint32_t argb)
{
    return ((argb >> 16) & 0xFF) | (argb & 0xFF00) | ((argb & 0xFF) << 16);
}

std::uint32_t DefaultColorOfIndex(std::uint32_t index, std::uint32_t fallback)
{
    const std::uint32_t slot = index & 0x1F;
    return slot == 0 ? fallback : DefaultColors[slot];
}

TColor ScaleColorBrightness(TColor color, std::int32_t percent)
{
    TColor result = color & 0xFF000000;
    for (const int shift : {0, 8, 16})
        result |= ScaleByte((color >> shift) & 0xFF, percent) << shift;
    return result;
}

}  // namespace Platform::Ui

/*
 * Converts between display colours, with red in the low byte, and ARGB words, with blue there, and
 * scales, blends and classifies them channel by channel. Functions that work on a display colour
 * first send it through ColorToRGB, which swaps a system colour for its entry in a fixed table. No
 * mutable state is kept, so a result depends on the arguments alone.
 */
#include "ColorValues.h"

#include <array>

namespace Platform::Ui {

namespace {

// Opaque black. A key colour slot holding it, such as 8, yields this value and not the caller's
// default.
constexpr std::uint32_t Unset = 0xFF000000;

// Index 0 is never read: it stands for the default.
constexpr std::array<std::uint32_t, 32> KeyColors = {
    Unset,      0xFFFFD900, 0xFFFF3F3F, 0xFFFF8000, 0xFF00FF00, 0xFF3080FF, 0xFFC0C8D0, 0xFF809191,
    Unset,      0xFF00FFFF, 0xFFFF0080, Unset,      Unset,      Unset,      Unset,      0xFFFFFFFF,
    0x00C9D0D4, 0x005C646D, 0x00C9D0D4, 0x00AFB2B2, 0x005C646D, 0x006D757E, Unset,      0x00BD0096,
    0x00B52423, 0x00FF8714, 0x00E5C239, 0x002F9A31, 0x00144684, 0x001F8ECC, 0x006D757E, 0x00EEF1F2};

// The light desktop's colours, in display order (0x00BBGGRR).
constexpr std::array<TColor, 31> SystemColors = {
    0xC8C8C8, 0x000000, 0xD1B499, 0xDBCDBF, 0xF0F0F0, 0xFFFFFF, 0x646464, 0x000000,
    0x000000, 0x000000, 0xB4B4B4, 0xFCF7F4, 0xABABAB, 0xD77800, 0xFFFFFF, 0xF0F0F0,
    0xA0A0A0, 0x6D6D6D, 0x000000, 0x000000, 0xFFFFFF, 0x696969, 0xE3E3E3, 0x000000,
    0xE1FFFF, 0x000000, 0xCC6600, 0xEAD1B9, 0xF2E4D7, 0xFF9933, 0xF0F0F0};

std::uint32_t ScaleChannel(std::uint32_t channel, float factor)
{
    // In single precision, as the brightness steps were tuned: 200 × 0.9f gives 180, where
    // the same product in double precision truncates to 179.
    const float scaled = static_cast<float>(channel) * factor;
    // Both limits are tested before the cast, because converting a negative or too large float to
    // an unsigned integer is undefined. 200 × 1.5 = 300 ends as 255.
    if (scaled > 255.0f)
        return 255;
    return scaled > 0.0f ? static_cast<std::uint32_t>(scaled) : 0;
}

}  // namespace

TColor GetSysColor(std::uint32_t index)
{
    return index < SystemColors.size() ? SystemColors[index] : 0;
}

TColor ColorToRGB(TColor color)
{
    // The whole top byte must be 0x80: 0x80000005 is looked up as index 5 and gives 0xFFFFFF,
    // while 0x81000005 passes through unchanged.
    return (color & 0xFF000000) == SystemColorFlag ? GetSysColor(color & 0xFF) : color;
}

std::uint32_t ColorToARGB(TColor color)
{
    // Swapping red and blue is its own inverse, so ARGBToColor serves in this direction too:
    // clRed, 0x0000FF, becomes 0xFFFF0000.
    return 0xFF000000 | ARGBToColor(ColorToRGB(color));
}

TColor ARGBToColor(std::uint32_t argb)
{
    return ((argb >> 16) & 0xFF) | (argb & 0xFF00) | ((argb & 0xFF) << 16);
}

int ColorBrightness(TColor color)
{
    const TColor rgb = ColorToRGB(color);
    // In whole hundredths, so a brightness that is exactly an integer stays that integer.
    const int weighted = 31 * static_cast<int>(rgb & 0xFF)
                         + 59 * static_cast<int>((rgb >> 8) & 0xFF)
                         + 10 * static_cast<int>((rgb >> 16) & 0xFF);
    // The weights add up to 100, so white gives 25500 / 100 = 255 and pure red 7905 / 100 = 79.
    return weighted / 100;
}

bool IsLightColor(TColor color, std::uint8_t threshold)
{
    return ColorBrightness(color) > threshold;
}

TColor ScaleColorBrightness(TColor color, float percent)
{
    const TColor rgb = ColorToRGB(color);
    const float factor = percent * 0.01f + 1.0f;
    TColor result = 0;
    for (const int shift : {0, 8, 16}) {
        const std::uint32_t channel = (rgb >> shift) & 0xFF;
        // Even at 0 percent a zero channel comes out as 1: 0x0000FF becomes 0x0101FF.
        result |= ScaleChannel(channel == 0 ? 1 : channel, factor) << shift;
    }
    return result;
}

std::uint32_t ScaleARGBBrightness(std::uint32_t argb, float percent)
{
    const float factor = percent * 0.01f + 1.0f;
    // Decided once for all three bytes, so a pure hue stays pure: 0xFF800000 at 50 percent gives
    // 0xFFC00000.
    const bool black = (argb & 0xFFFFFF) == 0;
    std::uint32_t result = argb & 0xFF000000;
    for (const int shift : {0, 8, 16}) {
        const std::uint32_t channel = black ? 1 : (argb >> shift) & 0xFF;
        result |= ScaleChannel(channel, factor) << shift;
    }
    return result;
}

std::uint32_t BlendARGB(std::uint32_t first, std::uint32_t second, int weight)
{
    std::uint32_t result = second & 0xFF;
    for (const int shift : {8, 16, 24}) {
        const int a = static_cast<int>((first >> shift) & 0xFF);
        const int b = static_cast<int>((second >> shift) & 0xFF);
        // Weight 0 keeps the first byte and 256 gives the second; 200 and 100 at 128 give 200 -
        // 12800 / 256 = 150.
        const int blended = a - ((a - b) * weight) / 256;
        result |= (static_cast<std::uint32_t>(blended) & 0xFF) << shift;
    }
    return result;
}

std::uint32_t SetColorAlpha(std::uint32_t color, std::uint8_t alpha)
{
    return (static_cast<std::uint32_t>(alpha) << 24) | (color & 0xFFFFFF);
}

std::uint32_t KeyColorCodeToARGB(std::uint32_t code, std::uint32_t defaultARGB)
{
    // The mask keeps the index inside the 32 entries; code 0x21 reads slot 1, and 0x20 counts as
    // code 0.
    const std::uint32_t slot = code & 0x1F;
    return slot == 0 ? defaultARGB : KeyColors[slot];
}

}  // namespace Platform::Ui

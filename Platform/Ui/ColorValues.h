#pragma once

#include <cstdint>

namespace Platform::Ui {

/// A display colour: red in bits 0-7, green 8-15, blue 16-23, the high byte left free.
using TColor = std::uint32_t;

/// ARGB (alpha 24-31, red 16-23, green 8-15, blue 0-7) to a display colour; alpha is dropped.
TColor ARGBToColor(std::uint32_t argb);

/// The default ARGB colour of a colour index; only its low five bits count, and index 0 gives
/// the fallback.
std::uint32_t DefaultColorOfIndex(std::uint32_t index, std::uint32_t fallback);

/// Red, green and blue each times (1 + percent / 100), capped at 255; a zero byte counts as 1
/// first, so that black still brightens. The high byte is kept.
TColor ScaleColorBrightness(TColor color, std::int32_t percent);

}  // namespace Platform::Ui

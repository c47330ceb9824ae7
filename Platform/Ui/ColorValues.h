#pragma once

#include <cstdint>

namespace Platform::Ui {

/// A display colour: red in bits 0-7, green 8-15, blue 16-23 (0x00BBGGRR). A system colour
/// is 0x800000nn, its low byte the index into the system colour table.
using TColor = std::uint32_t;

constexpr TColor clBlack = 0x000000;
constexpr TColor clWhite = 0xFFFFFF;
constexpr TColor clSilver = 0xC0C0C0;
constexpr TColor clGray = 0x808080;
constexpr TColor clRed = 0x0000FF;

constexpr TColor SystemColorFlag = 0x80000000;
constexpr TColor clScrollBar = SystemColorFlag | 0;
constexpr TColor clActiveCaption = SystemColorFlag | 2;
constexpr TColor clMenu = SystemColorFlag | 4;
constexpr TColor clWindow = SystemColorFlag | 5;
constexpr TColor clWindowFrame = SystemColorFlag | 6;
constexpr TColor clWindowText = SystemColorFlag | 8;
constexpr TColor clActiveBorder = SystemColorFlag | 10;
constexpr TColor clInactiveBorder = SystemColorFlag | 11;
constexpr TColor clHighlight = SystemColorFlag | 13;
constexpr TColor clHighlightText = SystemColorFlag | 14;
constexpr TColor clBtnFace = SystemColorFlag | 15;
constexpr TColor clBtnShadow = SystemColorFlag | 16;
constexpr TColor clGrayText = SystemColorFlag | 17;
constexpr TColor clBtnText = SystemColorFlag | 18;
constexpr TColor clBtnHighlight = SystemColorFlag | 20;
constexpr TColor cl3DDkShadow = SystemColorFlag | 21;
constexpr TColor cl3DLight = SystemColorFlag | 22;
constexpr TColor clInfoText = SystemColorFlag | 23;
constexpr TColor clInfoBk = SystemColorFlag | 24;

/// The colour of a system colour index from one fixed table, the same on every machine, so
/// pictures never depend on a desktop theme; black for an index past the table.
TColor GetSysColor(std::uint32_t index);

/// A system colour resolved to its RGB value; other colours unchanged.
TColor ColorToRGB(TColor color);

/// The colour (system colours resolved) as opaque ARGB.
std::uint32_t ColorToARGB(TColor color);

/// ARGB (alpha 24-31, red 16-23, green 8-15, blue 0-7) to a display colour; alpha is dropped.
TColor ARGBToColor(std::uint32_t argb);

/// trunc(0.31 red + 0.59 green + 0.1 blue) of the resolved colour, 0..255.
int ColorBrightness(TColor color);

/// True when the brightness is above the threshold (not at it).
bool IsLightColor(TColor color, std::uint8_t threshold);

/// Red, green and blue each times (1 + percent / 100), capped at 255 and truncated; a zero
/// channel counts as 1 first, so that black still brightens. System colours are resolved and
/// the result's top byte is 0. Callers keep percent at -100 or above.
TColor ScaleColorBrightness(TColor color, float percent);

/// As ScaleColorBrightness on the three colour bytes of an ARGB value, but a zero channel
/// stays 0 unless all three are 0 (then each starts at 1); alpha is kept.
std::uint32_t ScaleARGBBrightness(std::uint32_t argb, float percent);

/// The second colour with bytes 1-3 moved from the first towards it by weight / 256:
/// first - (first - second) * weight / 256, the division truncating toward zero. Byte 0 is
/// the second colour's.
std::uint32_t BlendARGB(std::uint32_t first, std::uint32_t second, int weight);

/// The colour's low 24 bits with the alpha byte on top.
std::uint32_t SetColorAlpha(std::uint32_t color, std::uint8_t alpha);

/// The default ARGB colour of a key colour code; only its low five bits count, and code 0
/// gives the caller's default.
std::uint32_t KeyColorCodeToARGB(std::uint32_t code, std::uint32_t defaultARGB);

}  // namespace Platform::Ui

/*
 * Pins the colour helpers to exact values, including how they round and where they stop. Two
 * layouts meet here: a plain colour holds blue, green and red from the third byte down to the
 * lowest, while an ARGB value holds alpha, red, green and blue. A plain colour may also name a
 * system colour by a flag and an index, which is looked up before any arithmetic.
 */
#include <Platform/Ui/ColorValues.h>

#include <gtest/gtest.h>

#include <cstdint>

namespace {

using namespace Platform::Ui;

TEST(ColorValuesTest, DefaultColorOfEveryIndex)
{
    constexpr std::uint32_t Fallback = 0xFFDDDDDD;
    // Opaque black, the answer for indices 8, 11 to 14 and 22. Index 0 gives the caller's fallback
    // instead.
    constexpr std::uint32_t None = 0xFF000000;
    // Indices 0 to 35; from 32 on only the low five bits count.
    const std::uint32_t expected[36] = {
        Fallback,   0xFFFFD900, 0xFFFF3F3F, 0xFFFF8000, 0xFF00FF00, 0xFF3080FF,
        0xFFC0C8D0, 0xFF809191, None,       0xFF00FFFF, 0xFFFF0080, None,
        None,       None,       None,       0xFFFFFFFF, 0x00C9D0D4, 0x005C646D,
        0x00C9D0D4, 0x00AFB2B2, 0x005C646D, 0x006D757E, None,       0x00BD0096,
        0x00B52423, 0x00FF8714, 0x00E5C239, 0x002F9A31, 0x00144684, 0x001F8ECC,
        0x006D757E, 0x00EEF1F2, Fallback,   0xFFFFD900, 0xFFFF3F3F, 0xFFFF8000};
    for (std::uint32_t index = 0; index < 36; ++index) {
        SCOPED_TRACE(index);
        EXPECT_EQ(KeyColorCodeToARGB(index, Fallback), expected[index]);
    }
    EXPECT_EQ(KeyColorCodeToARGB(0, 0x12345678), 0x12345678u);
    // 0x105 is 261, and its low five bits are 5, so it gives the colour of index 5.
    EXPECT_EQ(KeyColorCodeToARGB(0x100 + 5, 0), 0xFF3080FFu);
}

// Each byte is scaled by itself, truncated and held within 0 to 255. In 0x00F0D20A raised by 20 %,
// 240 gives 288 and is cut to 255, 210 gives 252 and 10 gives 12.
TEST(ColorValuesTest, ScaleColorBrightness)
{
    struct TCase
    {
        std::uint32_t Color;
        std::int32_t Percent;
        std::uint32_t Expected;
    };
    const TCase cases[] = {
        {0x00C86432, -10, 0x00B45A2D},   // 200, 100, 50 times 0.9
        {0x00C86432, -30, 0x008C4623},   // times 0.7
        {0x00C86432, 20, 0x00F0783C},    // times 1.2
        {0x00000000, 20, 0x00010101},    // zero bytes count as 1, and 1.2 truncates to 1
        {0x00000000, 100, 0x00020202},   // doubled from 1
        {0x00000000, -30, 0x00000000},   // 0.7 of 1 truncates to 0
        {0x00FFFFFF, 20, 0x00FFFFFF},    // saturated bytes stay at 255
        {0x00F0D20A, 20, 0x00FFFC0C},    // 240 and 210 run into the cap, 10 does not
        {0x12000000, -10, 0x00000000},   // the top byte is dropped; 0.9 of 1 truncates
        {0x00000000, 0, 0x00010101},     // black by 0 % still counts its zero bytes as 1
        {0x000064C8, 50, 0x000196FF},    // (200, 100, 0) by 50 %: (255, 150, 1)
        {0x8000000F, 0, 0x00F0F0F0},     // a system colour is resolved first
        {0x00808080, -200, 0x00000000},  // below zero stops at 0
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << c.Color << " " << std::dec << c.Percent);
        EXPECT_EQ(ScaleColorBrightness(c.Color, c.Percent), c.Expected);
    }
}

TEST(ColorValuesTest, ARGBToColorSwapsRedAndBlueAndDropsAlpha)
{
    EXPECT_EQ(ARGBToColor(0xFF3080FF), 0x00FF8030u);
    EXPECT_EQ(ARGBToColor(0x00112233), 0x00332211u);
    EXPECT_EQ(ARGBToColor(0x80FF00FF), 0x00FF00FFu);
    // Alpha is simply dropped; the half-transparent red is not darkened by it.
    EXPECT_EQ(ARGBToColor(0x80FF0000), 0x000000FFu);
}

TEST(ColorValuesTest, ColorToARGBResolvesSystemColoursAndAddsAlpha)
{
    EXPECT_EQ(ColorToARGB(0x000000FF), 0xFFFF0000u);
    EXPECT_EQ(ColorToARGB(clBtnFace), 0xFFF0F0F0u);
    EXPECT_EQ(ColorToARGB(clHighlight), 0xFF0078D7u);
    EXPECT_EQ(ColorToRGB(clWindow), 0x00FFFFFFu);
    EXPECT_EQ(ColorToRGB(clBtnShadow), 0x00A0A0A0u);
    // An index beyond the known system colours gives black.
    EXPECT_EQ(ColorToRGB(SystemColorFlag | 200), 0u);  // past the table
    EXPECT_EQ(ColorToRGB(0x00123456), 0x00123456u);
}

TEST(ColorValuesTest, BrightnessAndLightColours)
{
    EXPECT_EQ(ColorBrightness(clWhite), 255);
    EXPECT_EQ(ColorBrightness(0x0000FF), 79);  // trunc(0.31 × 255)
    // Equal channels give back their own value, 0x88 being 136, so the truncation loses nothing
    // here.
    EXPECT_EQ(ColorBrightness(0x888888), 136);
    EXPECT_TRUE(IsLightColor(clWhite, 136));
    EXPECT_FALSE(IsLightColor(clBlack, 136));
    // The comparison is strict: 136 is not light at a threshold of 136, while 137 is.
    EXPECT_FALSE(IsLightColor(0x888888, 136));  // exactly at the threshold
    EXPECT_TRUE(IsLightColor(0x898989, 136));
}

// Only a wholly black colour has its zeros raised to 1, so doubling gives 2 in each channel. Pure
// green keeps its zeros, unlike in ScaleColorBrightness, where any zero byte counts as 1.
TEST(ColorValuesTest, ScaleARGBBrightnessKeepsAlphaAndLoneZeroChannels)
{
    EXPECT_EQ(ScaleARGBBrightness(0xFF000000, 100), 0xFF020202u);
    EXPECT_EQ(ScaleARGBBrightness(0xFF00FF00, 100), 0xFF00FF00u);
    EXPECT_EQ(ScaleARGBBrightness(0x80C86432, -10), 0x80B45A2Du);
    EXPECT_EQ(ScaleARGBBrightness(0x00102030, 0), 0x00102030u);
}

// The upper three bytes, alpha included, move from the first colour to the second by weight / 256;
// the lowest byte comes whole from the second, even at weight 0. At 128, 0 to 255 gives 127.5,
// truncated to 0x7F.
TEST(ColorValuesTest, BlendARGBMovesTheUpperBytes)
{
    EXPECT_EQ(BlendARGB(0xFF000000, 0xFFFFFFFF, 128), 0xFF7F7FFFu);
    EXPECT_EQ(BlendARGB(0x11223344, 0x55667788, 0), 0x11223388u);
    EXPECT_EQ(BlendARGB(0x11223344, 0x55667788, 256), 0x55667788u);
    // 63.75 is truncated to 63 before it is taken off, which leaves 192, or 0xC0.
    EXPECT_EQ(BlendARGB(0xFFFFFF00, 0x000000AA, 64), 0xC0C0C0AAu);  // 255 - 255 × 64 / 256
}

TEST(ColorValuesTest, SetColorAlphaAndKeyColourCodes)
{
    // The former top byte, 0x12, is replaced and not combined with the new alpha.
    EXPECT_EQ(SetColorAlpha(0x12345678, 0x80), 0x80345678u);
    EXPECT_EQ(KeyColorCodeToARGB(1, 0xFFDDDDDD), 0xFFFFD900u);
    EXPECT_EQ(KeyColorCodeToARGB(16, 0xFFDDDDDD), 0x00C9D0D4u);
    EXPECT_EQ(KeyColorCodeToARGB(22, 0xFFDDDDDD), 0xFF000000u);
    EXPECT_EQ(KeyColorCodeToARGB(32, 0xFFDDDDDD), 0xFFDDDDDDu);
}

}  // namespace

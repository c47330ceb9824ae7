#include <Platform/Ui/ColorValues.h>

#include <gtest/gtest.h>

#include <cstdint>

namespace {

using Platform::Ui::ARGBToColor;
using Platform::Ui::DefaultColorOfIndex;
using Platform::Ui::ScaleColorBrightness;

TEST(ColorValuesTest, DefaultColorOfEveryIndex)
{
    constexpr std::uint32_t Fallback = 0xFFDDDDDD;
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
        EXPECT_EQ(DefaultColorOfIndex(index, Fallback), expected[index]);
    }
    EXPECT_EQ(DefaultColorOfIndex(0, 0x12345678), 0x12345678u);
    EXPECT_EQ(DefaultColorOfIndex(0x100 + 5, 0), 0xFF3080FFu);
}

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
        {0x12000000, -10, 0x12000000},   // the high byte is kept; 0.9 of 1 truncates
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
}

}  // namespace

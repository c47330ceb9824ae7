/*
 * Checks a pixel image by its pixel values and by its shape. Rows turns a picture into one string
 * per row, so an expected drawing can be written as dots and hashes. Each test draws on a fresh
 * image, which starts out transparent.
 */
#include <Platform/Ui/PixelImage.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

using Platform::Ui::TPixelImage;

// One text row per picture row: '.' transparent, '#' the drawn colour.
std::vector<std::string> Rows(const TPixelImage& image)
{
    std::vector<std::string> rows;
    for (std::int32_t y = 0; y < image.Height(); ++y) {
        std::string row;
        for (std::int32_t x = 0; x < image.Width(); ++x)
            row += image.IsTransparent(x, y) ? '.' : '#';
        rows.push_back(row);
    }
    return rows;
}

TEST(PixelImageTest, StartsTransparentAndClipsOutside)
{
    TPixelImage image(3, 2);
    EXPECT_EQ(image.Pixels().size(), 6u);
    EXPECT_EQ(image.GetTransparentColor(), 0xFF00FFu);
    EXPECT_EQ(image.GetPixel(0, 0), 0xFFFF00FFu);
    // Outside the picture GetPixel gives 0, not the transparent fill 0xFFFF00FF, and such a point
    // does not count as transparent.
    EXPECT_EQ(image.GetPixel(3, 0), 0u);
    EXPECT_EQ(image.GetPixel(-1, 1), 0u);
    EXPECT_FALSE(image.IsTransparent(5, 5));
    // The rectangle reaches past every side and is cut to the picture. Colours go in with red in
    // the low byte and come out with blue there: 0x332211 reads back as 0xFF112233.
    image.FillRect(-5, -5, 10, 10, 0x332211);
    EXPECT_EQ(image.GetPixel(2, 1), 0xFF112233u);
    EXPECT_EQ(image.GetPixel(0, 0), 0xFF112233u);
}

TEST(PixelImageTest, FillLeavesRightAndBottomEdges)
{
    TPixelImage image(5, 4);
    // Right edge 4 and bottom edge 3 are left out, so columns 1 to 3 of rows 1 and 2 are drawn.
    image.FillRect(1, 1, 4, 3, 0x0000FF);
    EXPECT_EQ(Rows(image), (std::vector<std::string>{".....", ".###.", ".###.", "....."}));
    EXPECT_EQ(image.GetPixel(1, 1), 0xFFFF0000u);
}

TEST(PixelImageTest, LinesLeaveTheirEndPoint)
{
    struct TCase
    {
        std::int32_t X0, Y0, X1, Y1;
        std::vector<std::string> Expected;
    };
    const TCase cases[] = {
        {0, 1, 4, 1, {"....", "####", "....", "...."}},  // the end lies outside
        {1, 0, 1, 3, {".#..", ".#..", ".#..", "...."}},
        {3, 3, 0, 3, {"....", "....", "....", ".###"}},  // backwards
        {0, 0, 3, 3, {"#...", ".#..", "..#.", "...."}},
        {2, 2, 2, 2, {"....", "....", "....", "...."}},  // a single point draws nothing
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.X0 << "," << c.Y0 << "-" << c.X1 << "," << c.Y1);
        TPixelImage image(4, 4);
        image.Line(c.X0, c.Y0, c.X1, c.Y1, 0x000000);
        EXPECT_EQ(Rows(image), c.Expected);
    }
}

}  // namespace

/*
 * Loads the link icon over a given image and checks its size, transparency and colour count; a
 * null image is refused with false.
 */
#include <Components/QXMQVControls/Visualizers/LinkIcon.h>

#include <gtest/gtest.h>

#include <QImage>

#include <set>

namespace LinkIconTests {

TEST(LinkIconTest, NothingHappensWithoutAGraphic)
{
    EXPECT_FALSE(Qxm_ctrls::LoadLinkIcon(nullptr));
}

TEST(LinkIconTest, TheGraphicBecomesASixteenPixelIconWithTransparentPixels)
{
    // The image starts at another size and in a format without alpha, so the size and alpha
    // channel checked below must come from the load.
    QImage graphic(40, 30, QImage::Format_RGB32);
    graphic.fill(Qt::red);
    ASSERT_TRUE(Qxm_ctrls::LoadLinkIcon(&graphic));
    EXPECT_EQ(graphic.size(), QSize(16, 16));
    EXPECT_TRUE(graphic.hasAlphaChannel());
    int transparent = 0;
    std::set<QRgb> colours;
    for (int y = 0; y < graphic.height(); ++y) {
        for (int x = 0; x < graphic.width(); ++x) {
            const QRgb pixel = graphic.pixel(x, y);
            if (qAlpha(pixel) == 0)
                ++transparent;
            else
                colours.insert(pixel);
        }
    }
    // The corners lie outside the link; the link itself is drawn in a few of the 16 colours.
    EXPECT_EQ(qAlpha(graphic.pixel(0, 0)), 0);
    EXPECT_EQ(qAlpha(graphic.pixel(15, 15)), 0);
    // Of the icon's 16 * 16 = 256 pixels, more than 100 have to be clear.
    EXPECT_GT(transparent, 100);
    EXPECT_GE(colours.size(), 2u);
    EXPECT_LE(colours.size(), 16u);
}

}  // namespace LinkIconTests

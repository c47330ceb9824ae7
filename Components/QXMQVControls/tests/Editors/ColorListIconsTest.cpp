/*
 * Checks the image list behind the colour editors: each named icon loads, magenta turns
 * transparent, pictures of another size are scaled to 16 by 16, and a failed add leaves the list
 * as it was. Each test builds its own list, so the expected indices count from 0.
 */
#include <Components/QXMQVControls/Editors/ColorListIcons.h>

#include <gtest/gtest.h>

#include <QImage>

#include <string_view>

namespace Testing {
namespace {

using namespace Qxm_ctrls;

TEST(ColorListIconsTest, EveryIconIsASixteenPixelPictureWithATransparentKey)
{
    for (std::string_view name : {ColorIconNone, ColorIconColorOn, ColorIconNoSel, IconDropDown,
                                  ColorIconSelected, ColorIconBlinkOff, ColorIconBlinkOn}) {
        SCOPED_TRACE(std::string(name));
        TColorImageList images;
        const int index = images.AddResource(name);
        ASSERT_EQ(index, 0);
        const QPixmap* pixmap = images.Get(index);
        ASSERT_NE(pixmap, nullptr);
        EXPECT_EQ(pixmap->size(), QSize(16, 16));
        const QImage image = pixmap->toImage().convertToFormat(QImage::Format_ARGB32);
        int opaque = 0;
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 16; ++x) {
                const QRgb pixel = image.pixel(x, y);
                // A visible pixel may not still be magenta, the key colour; the mask strips the
                // alpha byte before comparing.
                EXPECT_FALSE(qAlpha(pixel) != 0 && (pixel & 0xFFFFFF) == 0xFF00FF);
                opaque += qAlpha(pixel) != 0 ? 1 : 0;
            }
        // A wholly transparent picture would pass the loop above, so at least one visible pixel is
        // required.
        EXPECT_GT(opaque, 0);
    }
}

TEST(ColorListIconsTest, AMissingIconOrPictureAddsNothing)
{
    TColorImageList images;
    EXPECT_EQ(images.AddResource("COLORICON_MISSING"), -1);
    EXPECT_EQ(images.AddMasked(QImage()), -1);
    EXPECT_EQ(images.Count(), 0);
    EXPECT_EQ(images.Get(0), nullptr);
    EXPECT_EQ(images.Get(-1), nullptr);
}

TEST(ColorListIconsTest, MagentaBecomesTransparentAndOtherSizesAreScaled)
{
    QImage swatch(32, 32, QImage::Format_RGB32);
    swatch.fill(QColor(0xFF, 0x00, 0xFF));
    // Halving maps the square at 8 to 23 onto 4 to 11, so (0, 0) lies in the key colour and (8, 8)
    // well inside the square, clear of its edges.
    for (int y = 8; y < 24; ++y)
        for (int x = 8; x < 24; ++x)
            swatch.setPixel(x, y, qRgb(10, 20, 200));
    TColorImageList images;
    ASSERT_EQ(images.AddMasked(swatch), 0);
    const QImage added = images.Get(0)->toImage().convertToFormat(QImage::Format_ARGB32);
    EXPECT_EQ(added.size(), QSize(16, 16));
    EXPECT_EQ(qAlpha(added.pixel(0, 0)), 0);
    // qRgb carries alpha 255, so this also proves the pixel is opaque.
    EXPECT_EQ(added.pixel(8, 8), qRgb(10, 20, 200));
}

TEST(ColorListIconsTest, SelectionAndBlinkIconsFollowEachOther)
{
    TColorImageList images;
    // One icon goes in first, so the helpers must return true list positions, not numbers counted
    // from 0.
    ASSERT_EQ(images.AddResource(ColorIconNone), 0);
    const TSelectionImages selection = AddSelectionImages(images);
    EXPECT_EQ(selection.NoSelection, 1);
    EXPECT_EQ(selection.DropDown, 2);
    EXPECT_EQ(selection.Selected, 3);
    const TBlinkImages blink = AddBlinkImages(images);
    EXPECT_EQ(blink.Off, 4);
    EXPECT_EQ(blink.On, 5);
    EXPECT_EQ(images.Count(), 6);
    images.Clear();
    EXPECT_EQ(images.Count(), 0);
}

}  // namespace
}  // namespace Testing

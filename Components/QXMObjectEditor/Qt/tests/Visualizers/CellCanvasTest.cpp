/*
 * Paints through TCellCanvas into small in-memory images and judges the drawing by reading pixels
 * back. Each drawing stacks a QImage, a QPainter on it, a Controls::TCanvas on the painter and the
 * cell canvas on top, so all calls end in the same image. The painter is ended before pixels are
 * read. InkOf and CheckBoxImage do a whole drawing in one call, so that two variants can be
 * compared, and Rgb turns platform colours into values that compare with pixels.
 */
#include <Components/Controls/Graphics/Canvas.h>
#include <Components/QXMObjectEditor/Qt/Visualizers/CellCanvas.h>
#include <Platform/Ui/Action.h>
#include <Platform/Ui/ColorValues.h>
#include <PlatformQt/QtImageFactory.h>

#include <gtest/gtest.h>

#include <QFont>
#include <QImage>
#include <QPainter>

#include <memory>

namespace {

using Qxm_ctrls::TCellCanvas;

// The low byte of a platform colour is red, so 0x0000FF is a red pen. QColor::rgb() has full
// alpha, so the result equals image.pixel() just where the pixel is opaque.
QRgb Rgb(Platform::Ui::TColor color)
{
    return Controls::ToQColor(color).rgb();
}

TEST(CellCanvasTest, ItAnswersTheColoursItWasGiven)
{
    QImage image(8, 8, QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&image);
    Controls::TCanvas canvas(painter);
    TCellCanvas cell(canvas);
    EXPECT_EQ(cell.GetPenColor(), Platform::Ui::clBlack);
    EXPECT_EQ(cell.GetBrushColor(), Platform::Ui::clWhite);
    EXPECT_EQ(cell.GetFontColor(), Platform::Ui::clBlack);
    cell.SetPenColor(0x000080);
    cell.SetBrushColor(0xE6E7E6);
    cell.SetFontColor(Platform::Ui::clGrayText);
    EXPECT_EQ(cell.GetPenColor(), 0x000080u);
    EXPECT_EQ(cell.GetBrushColor(), 0xE6E7E6u);
    // A named colour must come back as the value that was set, not as the RGB it stands for on
    // screen.
    EXPECT_EQ(cell.GetFontColor(), Platform::Ui::clGrayText);
}

TEST(CellCanvasTest, ARectangleIsFilledAndOutlinedUpToItsRightAndBottomEdges)
{
    QImage image(12, 10, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::black);
    QPainter painter(&image);
    Controls::TCanvas canvas(painter);
    TCellCanvas cell(canvas);
    cell.SetBrushColor(0xE6E7E6);
    cell.SetPenColor(0x0000FF);
    // Right and bottom are exclusive: the rectangle covers x 2 to 9 and y 1 to 7. So (9, 7) is the
    // last outlined corner, while (10, 4) and (5, 8) must keep the black of the background.
    cell.Rectangle(2, 1, 10, 8);
    painter.end();
    const QRgb fill = Rgb(0xE6E7E6);
    const QRgb pen = Rgb(0x0000FF);
    const QRgb untouched = QColor(Qt::black).rgb();
    EXPECT_EQ(image.pixel(2, 1), pen);
    EXPECT_EQ(image.pixel(9, 7), pen);
    EXPECT_EQ(image.pixel(5, 1), pen);
    EXPECT_EQ(image.pixel(2, 4), pen);
    EXPECT_EQ(image.pixel(5, 4), fill);
    EXPECT_EQ(image.pixel(10, 4), untouched);
    EXPECT_EQ(image.pixel(5, 8), untouched);
    EXPECT_EQ(image.pixel(1, 1), untouched);
}

TEST(CellCanvasTest, TextIsClippedToItsRectangleAndDrawnAsItIs)
{
    QImage image(120, 20, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    QPainter painter(&image);
    // The font is set on the painter itself, before the canvases are built over it, and the
    // measuring and drawing below work with it.
    painter.setFont(QFont(QStringLiteral("Tahoma"), 8));
    Controls::TCanvas canvas(painter);
    TCellCanvas cell(canvas);
    cell.SetFontColor(Platform::Ui::clBlack);
    const std::int32_t height = cell.TextHeight(u"A");
    EXPECT_GT(height, 8);
    EXPECT_GT(cell.TextWidth(u"%s%d WWW"), cell.TextWidth(u"%s"));
    // A text that looks like a format comes out with its percent signs.
    cell.TextRect(Platform::Ui::TRect{0, 0, 30, 20}, 2, 2, u"%s%d WWWWWWWWWWWW");
    painter.end();
    // One pixel darker than mid grey is enough, because the exact glyph shapes depend on the fonts
    // and the antialiasing of the machine.
    bool inked = false;
    for (int x = 0; x < 30; ++x) {
        for (int y = 0; y < 20; ++y)
            inked = inked || qGray(image.pixel(x, y)) < 128;
    }
    EXPECT_TRUE(inked);
    // The text is far wider than the 30 pixels of its rectangle, so without clipping it would run
    // on to the right. The comparison is with pure white, so even a faint antialiased edge beyond
    // x = 29 fails.
    for (int x = 30; x < 120; ++x) {
        for (int y = 0; y < 20; ++y)
            ASSERT_EQ(image.pixel(x, y), QColor(Qt::white).rgb()) << x << "," << y;
    }
}

}  // namespace

namespace {

/// The number of dark pixels of a text drawn in the style.
int InkOf(Qxm_ctrls::TCellFontStyle style)
{
    QImage image(120, 20, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    QPainter painter(&image);
    Controls::TCanvas canvas(painter);
    TCellCanvas cell(canvas);
    cell.SetFontStyle(style);
    cell.TextRect({0, 0, 120, 20}, 2, 2, u"Header line");
    // The font is read while the painter is still active, as ending it gives up its state. It
    // shows that the style reaches the painter's own font, apart from the ink count.
    const bool bold = painter.font().bold();
    painter.end();
    EXPECT_EQ(bold, style == Qxm_ctrls::TCellFontStyle::fsBold);
    int ink = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x)
            ink += qGray(image.pixel(x, y)) < 128 ? 1 : 0;
    }
    return ink;
}

TEST(CellCanvasTest, BoldTextTakesMoreInkThanPlainText)
{
    // The two images differ in style alone, so the ink may be compared without knowing a count for
    // the installed font.
    EXPECT_GT(InkOf(Qxm_ctrls::TCellFontStyle::fsBold), InkOf(Qxm_ctrls::TCellFontStyle::fsPlain));
}

}  // namespace

namespace {

/// A 13 x 13 flat check box at (2, 2) on black, ticked or not, drawn with a red pen and a
/// green brush set before.
QImage CheckBoxImage(bool ticked)
{
    QImage image(18, 18, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::black);
    QPainter painter(&image);
    Controls::TCanvas canvas(painter);
    TCellCanvas cell(canvas);
    cell.SetPenColor(0x0000FF);
    cell.SetBrushColor(0x00FF00);
    // The box covers 2 to 14 both ways, as 15 is exclusive.
    cell.DrawFlatCheckBox({2, 2, 15, 15}, ticked);
    // What is drawn next takes the colours set before the box.
    cell.Rectangle(16, 16, 18, 18);
    painter.end();
    return image;
}

// Counts the exact matches in the square that runs from "from" up to, but not including, "to" on
// both axes.
int PixelsOf(const QImage& image, QRgb colour, int from, int to)
{
    int count = 0;
    for (int y = from; y < to; ++y) {
        for (int x = from; x < to; ++x)
            count += image.pixel(x, y) == colour ? 1 : 0;
    }
    return count;
}

TEST(CellCanvasTest, AFlatCheckBoxIsAShadowFrameAroundAWindowBoxWithATickWhenTicked)
{
    const QImage clear = CheckBoxImage(false);
    const QImage ticked = CheckBoxImage(true);
    EXPECT_EQ(clear.pixel(2, 2), Rgb(Platform::Ui::clBtnShadow));
    EXPECT_EQ(clear.pixel(14, 14), Rgb(Platform::Ui::clBtnShadow));
    EXPECT_EQ(clear.pixel(8, 8), Rgb(Platform::Ui::clWindow));
    EXPECT_EQ(clear.pixel(15, 15), QColor(Qt::black).rgb()) << "the box ends before its edge";
    // The range 3 to 13 is the inside of the box without its one-pixel frame at 2 and 14, so a
    // frame pixel cannot be counted as part of the tick.
    EXPECT_EQ(PixelsOf(clear, Rgb(Platform::Ui::clWindowText), 3, 14), 0);
    EXPECT_GT(PixelsOf(ticked, Rgb(Platform::Ui::clWindowText), 3, 14), 8);
    for (const QImage* image : {&clear, &ticked}) {
        // The rectangle drawn after the box is 2 x 2, so its corner (16, 16) is outline. It is red
        // only if drawing the box put back the pen set before it.
        EXPECT_EQ(image->pixel(16, 16), Rgb(0x0000FF)) << "the pen comes back";
    }
}

TEST(CellCanvasTest, APictureOfTheListIsDrawnAtItsCornerAndAMissingOneNot)
{
    // The picture has the size the list is made for, 4 x 3. Drawn at (5, 4) it covers x 5 to 8 and
    // y 4 to 6, so (9, 6) and (5, 7) are the first pixels outside it.
    QImage picture(4, 3, QImage::Format_ARGB32_Premultiplied);
    picture.fill(Qt::red);
    Platform::Ui::TImageList images(4, 3);
    (void)images.Add(std::make_shared<PlatformQt::TQtBitmap>(picture));
    QImage image(12, 10, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    QPainter painter(&image);
    Controls::TCanvas canvas(painter);
    TCellCanvas cell(canvas);
    cell.DrawImage(images, 0, 5, 4);
    // The list holds one picture, so index 1 is just past the end, and -1 lies before the start.
    // Both are aimed at (0, 0), which must stay white.
    cell.DrawImage(images, 1, 0, 0);
    cell.DrawImage(images, -1, 0, 0);
    painter.end();
    const QRgb red = QColor(Qt::red).rgb();
    const QRgb white = QColor(Qt::white).rgb();
    EXPECT_EQ(image.pixel(5, 4), red);
    EXPECT_EQ(image.pixel(8, 6), red);
    EXPECT_EQ(image.pixel(9, 6), white);
    EXPECT_EQ(image.pixel(5, 7), white);
    EXPECT_EQ(image.pixel(0, 0), white);
}

}  // namespace

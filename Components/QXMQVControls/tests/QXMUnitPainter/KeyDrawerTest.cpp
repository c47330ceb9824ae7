/*
 * Tests key cap drawing from its data up to finished pictures: label splitting, image ownership,
 * measures and fonts read from the hardware database, then whole caps. Tests that need database
 * keys run on PainterFixture; the others fill a TKeyDrawInfo by hand. The golden tests send that
 * record through DrawCap(), which paints it on a white image, and compare the result with a stored
 * picture. Single pixels are checked as well where the expected colour follows directly from the
 * record or the flags.
 */
#include "PainterFixture.h"

#include <Components/Controls/Graphics/GpGraphics.h>
#include <Components/QXMQVControls/QXMUnitPainter/KeyDrawer.h>
#include <HWDB/XMLParser/Parts/HWKeyInfo.h>
#include <HWDB/XMLParser/Parts/HWPartInfo.h>
#include <PlatformQt/QtImageFactory.h>
#include <Testing/Qt/GoldenImage.h>

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

#include <memory>
#include <string>
#include <vector>

namespace {

using PainterTesting::PainterFixture;
using Qvd_ns::TKeyDrawInfo;
using Qvd_ns::TKeyDrawOptions;
using Qvd_ns::TKeyText;

// Key caps are drawn at half size: a standard cap (190 + 8 tenths of a millimetre) fills the
// picture, and twice the text size keeps the label at its size on screen.
constexpr int PictureSize = 100;
constexpr float PictureScale = 0.5f;

QImage DrawCap(const TKeyDrawInfo& info, std::uint32_t flags)
{
    QImage image(PictureSize, PictureSize, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    QPainter painter(&image);
    {
        // Lives in its own block because it draws through the painter and has to be gone before
        // painter.end().
        Controls::GpGraphics graphics(painter);
        graphics.ScaleTransform(PictureScale, PictureScale);
        TKeyDrawOptions options;
        options.TextScale = 1 / PictureScale;
        options.Flags = flags;
        // The centre is given in cap units, before scaling: 100 / 2 / 0.5 = 100, which lands on
        // pixel 50.
        const float centre = PictureSize / 2 / PictureScale;
        Qvd_ns::DrawKey(centre, centre, graphics, info, options);
    }
    painter.end();
    return image;
}

std::shared_ptr<PlatformQt::TQtBitmap> TestBitmap()
{
    // A blue field of 40 x 20 with a yellow one of 20 x 10 in its middle, so a pixel test can tell
    // the image's centre from its edge.
    QImage image(40, 20, QImage::Format_ARGB32);
    image.fill(QColor(0, 90, 200));
    QPainter painter(&image);
    painter.fillRect(10, 5, 20, 10, QColor(250, 210, 0));
    painter.end();
    return std::make_shared<PlatformQt::TQtBitmap>(image);
}

// Hands out named images and counts the users it was told of.
class TCountingProvider : public Qvd_ns::IKeyBitmapProvider
{
public:
    std::shared_ptr<Platform::Ui::IBitmap> AcquireImage(Platform::UStringView /*name*/) override
    {
        // Each acquisition has to be matched by one ReleaseImage(), so Users is back at 0 when the
        // last holder is gone.
        ++Users;
        return Bitmap;
    }
    void ReleaseImage(Platform::UStringView /*name*/) override { --Users; }

    // The same bitmap answers every name, which lets a test compare images by pointer to see that
    // they are shared.
    std::shared_ptr<Platform::Ui::IBitmap> Bitmap = TestBitmap();
    int Users = 0;
};

std::vector<std::u16string> LinesOf(const TKeyText& text)
{
    // Copies the lines out, so a comparison doesn't depend on the record's buffer afterwards.
    std::vector<std::u16string> lines;
    for (std::size_t i = 0; i < text.GetLineCount(); ++i)
        lines.emplace_back(text.GetLine(i));
    return lines;
}

class KeyDrawerTest : public PainterFixture
{};

TEST(TKeyTextTest, LabelsSplitAtBackslashesWithinTheRecord)
{
    TKeyText text;
    text.SetText(u"A\\B\\C");
    EXPECT_EQ(LinesOf(text), (std::vector<std::u16string>{u"A", u"B", u"C"}));
    // Five characters plus the terminator; the separators count towards the length.
    EXPECT_EQ(text.GetLength(), 6u);

    text.SetText(std::u16string(70, u'x'));
    // Of 70 characters 63 are kept, which with the terminator fill the record's 64.
    EXPECT_EQ(LinesOf(text), (std::vector<std::u16string>{std::u16string(63, u'x')}));
    EXPECT_EQ(text.GetLength(), 64u);

    text.SetText(u"1\\2\\3\\4\\5\\6\\7\\8\\9\\10\\11\\12");
    ASSERT_EQ(text.GetLineCount(), 9u);
    // Nine lines are the limit, so the ninth takes the rest unsplit, backslashes included.
    EXPECT_EQ(text.GetLine(8), u"9\\10\\11\\12");

    text.SetText(u"End\\");
    // A backslash at the end opens one more line, which is empty.
    EXPECT_EQ(LinesOf(text), (std::vector<std::u16string>{u"End", u""}));
    text.SetText(std::u16string(80, u'\\'));
    EXPECT_EQ(text.GetLineCount(), 9u);
    // The 80 backslashes are first cut to 63. Eight of them end the empty lines before the ninth,
    // and the other 55 stay in it as text.
    EXPECT_EQ(text.GetLine(8).size(), 63u - 8u);
    text.SetText(u"");
    EXPECT_EQ(text.GetLineCount(), 0u);
    // An empty label has length 0, not 1 for a terminator, and asking for a line it doesn't have
    // gives an empty one.
    EXPECT_EQ(text.GetLength(), 0u);
    EXPECT_TRUE(text.GetLine(0).empty());
}

TEST(TKeyTextTest, ACopyHasItsOwnLines)
{
    TKeyText original;
    original.SetText(u"PGM\\1");
    TKeyText copy(original);
    EXPECT_EQ(LinesOf(copy), LinesOf(original));
    // The lines point into the record's own buffer. A copy that took over the pointers would
    // change or dangle along with the original, so both copying and assigning must set them up
    // anew.
    EXPECT_NE(copy.GetLine(1).data(), original.GetLine(1).data());
    copy.SetText(u"Other");
    EXPECT_EQ(LinesOf(original), (std::vector<std::u16string>{u"PGM", u"1"}));
    TKeyText assigned;
    assigned = original;
    original.SetText(u"");
    EXPECT_EQ(LinesOf(assigned), (std::vector<std::u16string>{u"PGM", u"1"}));
}

TEST(TKeyBitmapsTest, OwnedImagesAreClonedNamedOnesAcquiredAgain)
{
    TCountingProvider provider;
    {
        Qvd_ns::TKeyBitmaps named;
        // The copy needs the name and the provider to acquire the image for itself, and the
        // destructor needs them to release it.
        named.Source = {Qvd_ns::TKeyBitmapSource::KindNamed, u"cap", &provider};
        named.SetImage(provider.AcquireImage(u"cap"), false);
        const Qvd_ns::TKeyBitmaps copy(named);
        // One user from the explicit AcquireImage() and one from the copy. Both records end with
        // the block, so the count then has to be 0.
        EXPECT_EQ(provider.Users, 2);
        EXPECT_EQ(copy.GetImage(), named.GetImage());
        EXPECT_FALSE(copy.GetOwnsImage());
    }
    EXPECT_EQ(provider.Users, 0);

    Qvd_ns::TKeyBitmaps owned;
    // True hands the image to the record. A copy can't share an owned image, so it gets a clone
    // with a different address but the same width and depth.
    owned.SetImage(TestBitmap(), true);
    const Qvd_ns::TKeyBitmaps clone(owned);
    ASSERT_NE(clone.GetImage(), nullptr);
    EXPECT_NE(clone.GetImage(), owned.GetImage());
    EXPECT_TRUE(clone.GetOwnsImage());
    EXPECT_EQ(clone.GetImage()->GetWidth(), 40);
    EXPECT_EQ(clone.GetImage()->GetBitsPerPixel(), owned.GetImage()->GetBitsPerPixel());
}

TEST(TKeyDrawInfoTest, DefaultsAndDeepCopies)
{
    TKeyDrawInfo info;
    EXPECT_EQ(info.FrameWidth, 8.0f);
    EXPECT_EQ(info.KeyWidth, 190.0f);
    EXPECT_EQ(info.InnerHeight, 161.0f);
    EXPECT_EQ(info.FontSize, 8u);
    EXPECT_EQ(info.KeyColor, 0xFFDDDDDDu);
    EXPECT_EQ(info.BodyColor, 0xFFA0A0A0u);
    info.Label.SetText(u"A\\B");
    // Just a non-null marker that this test never dereferences; it shows that a copy starts
    // without an owner.
    info.Owner = reinterpret_cast<const Bo_ns::IBlockObject*>(&info);
    info.KeyColor = 0xFF00FF00;
    const TKeyDrawInfo copy(info);
    EXPECT_EQ(copy.KeyColor, 0xFF00FF00u);
    EXPECT_EQ(copy.Owner, nullptr);
    EXPECT_EQ(LinesOf(copy.Label), LinesOf(info.Label));
    EXPECT_NE(copy.Label.GetLine(0).data(), info.Label.GetLine(0).data());
}

TEST_F(KeyDrawerTest, KeyTypesGiveTheCapsMeasures)
{
    ASSERT_NE(Key(1), nullptr);
    TKeyDrawInfo square;
    // A stale value, to prove that a successful read overwrites the flags instead of adding to
    // them.
    square.Flags = 7;
    ASSERT_TRUE(Qvd_ns::ReadKeyTypeInfo(*Key(1), square));
    EXPECT_EQ(square.KeyWidth, 190.0f);
    EXPECT_EQ(square.KeyHeight, 190.0f);
    EXPECT_EQ(square.InnerWidth, 161.0f);
    EXPECT_EQ(square.InnerHeight, 161.0f);
    EXPECT_EQ(square.Flags, 0u);

    TKeyDrawInfo split;
    ASSERT_TRUE(Qvd_ns::ReadKeyTypeInfo(*Key(3), split));
    EXPECT_EQ(split.Flags, Qvd_ns::KeyTypeSplit);

    TKeyDrawInfo unknown;
    // Values that differ from the defaults, so the checks below show that an unknown key type
    // leaves the record untouched.
    unknown.KeyWidth = 123;
    unknown.FrameWidth = 3;
    EXPECT_FALSE(Qvd_ns::ReadKeyTypeInfoByType(Key(1)->AsHWInfo(), 77, unknown));
    EXPECT_EQ(unknown.KeyWidth, 123.0f);
    EXPECT_EQ(unknown.FrameWidth, 3.0f);
    EXPECT_FALSE(Qvd_ns::ReadKeyTypeInfoByType(nullptr, 40, unknown));
}

TEST_F(KeyDrawerTest, FontOptionsComeFromThePartsResource)
{
    ASSERT_NE(Part(), nullptr);
    TKeyDrawInfo info;
    // Starts from a key, not from the part itself: the options are found through the key's
    // hardware info.
    ASSERT_TRUE(Qvd_ns::LoadFontOptions(Key(1)->AsHWInfo(), info, u"FontOptions"));
    EXPECT_EQ(info.FontSize, 10u);
    EXPECT_EQ(info.FontStyle, Qvd_ns::KeyFontBold);
    // A missing resource name and a null source are both reported as false.
    EXPECT_FALSE(Qvd_ns::LoadFontOptions(Part(), info, u"NoFont"));
    EXPECT_FALSE(Qvd_ns::LoadFontOptions(nullptr, info, u"FontOptions"));
}

TEST_F(KeyDrawerTest, LabelsComeFromTheLabelText)
{
    TKeyDrawInfo info;
    // The old text must go: the fixture part's label is empty, so a successful load leaves no
    // line.
    info.Label.SetText(u"Old");
    ASSERT_TRUE(Qvd_ns::LoadKeyLabel(*Part(), info));
    EXPECT_EQ(info.Label.GetLineCount(), 0u);
}

TEST_F(KeyDrawerTest, ADatabaseKeyIsDrawnWithItsTypesMeasures)
{
    QImage image(PictureSize, PictureSize, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    QPainter painter(&image);
    {
        Controls::GpGraphics graphics(painter);
        graphics.ScaleTransform(PictureScale, PictureScale);
        TKeyDrawOptions options;
        options.Flags = Qvd_ns::kdoDrawKey;
        // (100, 100) in cap units is the middle of the picture at half scale.
        Qvd_ns::DrawKeyObject(100, 100, graphics, *Key(1), options);
    }
    painter.end();
    // A frame of (190 + 8) / 2 pixels about the middle, a face of the key colour inside.
    EXPECT_EQ(image.pixelColor(1, 50).rgb(), QColor(0, 0, 0).rgb());
    EXPECT_EQ(image.pixelColor(50, 50).rgb(), QColor(0xDD, 0xDD, 0xDD).rgb());
}

TEST(KeyDrawerGoldenTest, SquareBevelledKeyWithHighlightAndLabel)
{
    TKeyDrawInfo info;
    info.Label.SetText(u"PGM\\1");
    // The same flags a new key preview control starts with.
    const QImage image = DrawCap(info, 0x2F);
    Testing::ExpectMatchesGolden(image, "key_square_bevel");
    // The frame is black, the face's middle lit by the highlight above the key colour.
    EXPECT_EQ(image.pixelColor(1, 50).rgb(), QColor(0, 0, 0).rgb());
}

TEST(KeyDrawerGoldenTest, RedFaceWhateverTheKeyColour)
{
    TKeyDrawInfo info;
    // A green key colour, so that a red or white face can't come from it.
    info.KeyColor = 0xFF00A000;
    const QImage image = DrawCap(info, 0x02 | 0x40 | 0x80);
    Testing::ExpectMatchesGolden(image, "key_red_face");
    EXPECT_EQ(image.pixelColor(50, 50).rgb(), QColor(255, 0, 0).rgb());
    // Without 0x80 the same cap has a white face, so that flag alone makes it red.
    EXPECT_EQ(DrawCap(info, 0x02 | 0x40).pixelColor(50, 50).rgb(), QColor(255, 255, 255).rgb());
}

TEST(KeyDrawerGoldenTest, SplitKeyWithAndWithoutImage)
{
    TKeyDrawInfo info;
    info.Flags = Qvd_ns::KeyTypeSplit;
    info.Label.SetText(u"Hidden");
    const QImage plain = DrawCap(info, 0x2F);
    Testing::ExpectMatchesGolden(plain, "key_split");
    // No frame: the corner stays the background's.
    EXPECT_EQ(plain.pixelColor(1, 1).rgb(), QColor(255, 255, 255).rgb());
    // Lightness runs from 0 to 255; a lower bound is enough here, since the golden picture fixes
    // the exact shade.
    EXPECT_GT(plain.pixelColor(50, 50).lightness(), 200);
    info.Image.SetImage(TestBitmap(), true);
    const QImage withImage = DrawCap(info, 0x2F);
    Testing::ExpectMatchesGolden(withImage, "key_split_image");
    // The yellow of TestBitmap()'s inner field shows that the image itself was painted.
    EXPECT_EQ(withImage.pixelColor(50, 70).rgb(), QColor(250, 210, 0).rgb());
}

TEST(KeyDrawerGoldenTest, FlatBodyWithoutBevel)
{
    TKeyDrawInfo info;
    info.Label.SetText(u"Flat");
    const QImage image = DrawCap(info, 0x02 | 0x08);
    Testing::ExpectMatchesGolden(image, "key_flat");
    // Close to the top edge the default BodyColor shows, not the lighter key colour 0xDDDDDD.
    EXPECT_EQ(image.pixelColor(50, 4).rgb(), QColor(0xA0, 0xA0, 0xA0).rgb());
}

}  // namespace

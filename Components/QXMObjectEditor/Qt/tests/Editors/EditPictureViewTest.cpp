// The picture view on a plain host, showing the picture of a stream property of the first
// selected element.

#include "ValueEditorFixture.h"

#include <Components/QXMObjectEditor/Qt/Editors/ClassDocInfo.h>
#include <Components/QXMObjectEditor/Qt/Editors/ColorButtons.h>
#include <Components/QXMObjectEditor/Qt/Editors/EditPictureView.h>
#include <Components/QXMObjectEditor/Qt/Editors/EditorFactory.h>
#include <Platform/Base/Guid.h>
#include <Platform/Ui/ImageFactory.h>
#include <PlatformQt/QtImageFactory.h>
#include <QXMData/Filters/BlockStream.h>
#include <QXMUtil/TestSupport/CapturedFormatter.h>

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QBuffer>
#include <QImage>
#include <QLabel>
#include <QPixmap>
#include <QTest>

#include <memory>
#include <vector>

namespace ValueEditorTests {

namespace {

using Qxm_ctrls::TQXMEdit_PictureView;

// Encodes the image in memory with Qt's writer for the named format and returns a copy of the
// bytes, so the result outlives the local buffer. The outcome of save is not looked at, so a
// format name Qt cannot write would show up as an empty or short vector.
std::vector<std::uint8_t> PictureBytes(const QImage& image, const char* format)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return {bytes.begin(), bytes.end()};
}

/// A BMP of 24 bits per pixel, as Qt writes pictures without alpha.
std::vector<std::uint8_t> Bmp24(int width, int height, QRgb colour)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(colour);
    return PictureBytes(image, "BMP");
}

// Installs a Qt image factory for the duration of each test. The factory is registered globally by
// address while the object itself is the member Images, so the registration has to be withdrawn
// before the fixture goes away.
class EditPictureViewTest : public ValueEditorFixture
{
protected:
    EditPictureViewTest() { Platform::Ui::SetImageFactory(&Images); }
    ~EditPictureViewTest() override
    {
        // Editor belongs to the base class and would otherwise be destroyed after Images and
        // Stream. Resetting it here ends the view while the factory and the stream it shows still
        // exist.
        Editor.reset();
        Platform::Ui::SetImageFactory(nullptr);
    }

    /// Both elements' "Preview" holds a stream of the bytes.
    TQXMEdit_PictureView* ShowPicture(const std::vector<std::uint8_t>& bytes)
    {
        // Truncating first matters when a shorter picture follows a longer one, as the tail of the
        // old bytes would otherwise stay behind the new ones.
        Stream.GetStream().SetSize(0);
        (void)Stream.GetStream().Write(bytes.data(), static_cast<std::int64_t>(bytes.size()));
        // The properties are added once and refer to the one Stream. Later calls change only its
        // content, which lets a test show several pictures in a row.
        if (!HasPreview) {
            Testing::AddObjectProperty(*Source->First, u"Preview", &Stream);
            Testing::AddObjectProperty(*Source->Second, u"Preview", &Stream);
            HasPreview = true;
        }
        View = Show<TQXMEdit_PictureView>(u"Preview", u"", u"Preview");
        return View;
    }
    // Size of the pixmap after scaling, not of the label around it or of the stored picture. It
    // needs a preceding ShowPicture, because View is null until then.
    QSize ShownSize() const { return View->GetImage()->pixmap().size(); }

    PlatformQt::TQtImageFactory Images;
    Bo_ns::TBlockStream Stream{nullptr, 0, 0};
    bool HasPreview = false;
    TQXMEdit_PictureView* View = nullptr;
};

// 300 x 200 halves exactly to 150 x 100, so both sides reach the maximum together. The info text
// still gives the stored size, and the label and the back panel start at x 150, where the
// full-width image ends.
TEST_F(EditPictureViewTest, ALargePictureIsStretchedProportionallyIntoTheMaximumImage)
{
    ASSERT_NE(ShowPicture(Bmp24(300, 200, qRgb(0, 0, 255))), nullptr);
    EXPECT_EQ(View->GetImage()->width(), 150);
    EXPECT_EQ(View->GetImage()->height(), 100);
    EXPECT_TRUE(View->IsStretched());
    EXPECT_FALSE(View->IsCentered());
    EXPECT_EQ(ShownSize(), QSize(150, 100));
    EXPECT_EQ(View->GetInfoLabel()->text(), QStringLiteral("300 x 200 Pixels, 24 bit Depth"));
    EXPECT_EQ(View->GetInfoLabel()->pos(), QPoint(150, 5));
    EXPECT_EQ(View->GetBackPanel()->pos(), QPoint(150, 40));
    EXPECT_EQ(View->GetImage()->pixmap().toImage().pixel(75, 50), qRgb(0, 0, 255));
}

// Walks through both limits: up to 24 x 24 a picture is centred, above 150 x 100 it is stretched,
// and in between it is neither.
TEST_F(EditPictureViewTest, PicturesAreCentredExactlyWhenSmallAndStretchedExactlyWhenTooLarge)
{
    struct TCase
    {
        int Width;
        int Height;
        bool Centered;
        bool Stretched;
        QSize Shown;
    };
    // 25 x 24 shows that one side over 24 is enough to end centring, and 150 x 100 that the
    // maximum itself is not stretched. For 151 x 10 the width decides: 10 * 150 / 151 is 9.9, cut
    // to 9. For 100 x 200 the height decides: the factor 1/2 gives 50 x 100.
    const TCase cases[] = {{16, 16, true, false, {16, 16}},  {24, 24, true, false, {24, 24}},
                           {25, 24, false, false, {25, 24}}, {150, 100, false, false, {150, 100}},
                           {151, 10, false, true, {150, 9}}, {100, 200, false, true, {50, 100}}};
    for (const TCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.Width << " x " << c.Height);
        ASSERT_NE(ShowPicture(Bmp24(c.Width, c.Height, qRgb(10, 20, 30))), nullptr);
        EXPECT_EQ(View->IsCentered(), c.Centered);
        EXPECT_EQ(View->IsStretched(), c.Stretched);
        EXPECT_EQ(ShownSize(), c.Shown);
        if (c.Centered) {
            EXPECT_EQ(View->GetImage()->alignment(), Qt::AlignCenter);
        }
    }
}

// The ARGB picture goes through PNG, which keeps the alpha channel, so 32 bits are reported where
// the BMP helper gives 24. The remaining names are checked on the static function directly,
// without a picture of each depth.
TEST_F(EditPictureViewTest, TheStoredDepthIsNamed)
{
    QImage alpha(8, 8, QImage::Format_ARGB32);
    alpha.fill(qRgba(1, 2, 3, 4));
    ASSERT_NE(ShowPicture(PictureBytes(alpha, "PNG")), nullptr);
    EXPECT_EQ(View->GetInfoLabel()->text(), QStringLiteral("8 x 8 Pixels, 32 bit Depth"));
    struct TCase
    {
        std::uint32_t Bits;
        const char16_t* Name;
    };
    // The last two rows are depths without a name of their own, 0 and 12, and both fall back to
    // "Unknown".
    const TCase names[] = {{1, u"Monochrome"},    {4, u"4 bit Depth"},   {8, u"8 bit Depth"},
                           {15, u"15 bit Depth"}, {16, u"16 bit Depth"}, {24, u"24 bit Depth"},
                           {32, u"32 bit Depth"}, {0, u"Unknown"},       {12, u"Unknown"}};
    for (const TCase& c : names)
        EXPECT_EQ(TQXMEdit_PictureView::PixelFormatName(c.Bits), c.Name) << c.Bits;
}

TEST_F(EditPictureViewTest, TheColourButtonsColourTheBackPanel)
{
    ASSERT_NE(ShowPicture(Bmp24(16, 16, qRgb(255, 0, 0))), nullptr);
    EXPECT_EQ(View->GetBackColor(), 0x808080u);
    struct TCase
    {
        QAbstractButton* Button;
        int Left;
        Platform::Ui::TColor Color;
    };
    // Grey comes last although it is also the starting colour: after the click on white, its click
    // has to change the colour back. In each of these colours the three channels are equal, so the
    // comparison does not depend on the channel order.
    const TCase cases[] = {{View->GetBlackButton(), 70, 0x000000},
                           {View->GetWhiteButton(), 120, 0xFFFFFF},
                           {View->GetGrayButton(), 95, 0x808080}};
    for (const TCase& c : cases) {
        ASSERT_NE(c.Button, nullptr);
        EXPECT_EQ(c.Button->geometry(), QRect(c.Left, 40, 25, 25));
        EXPECT_EQ(Qxm_ctrls::ColorButtonTag(c.Button), c.Color);
        QTest::mouseClick(c.Button, Qt::LeftButton);
        EXPECT_EQ(View->GetBackColor(), c.Color);
        // QColor::rgb() puts the alpha value into the top byte, which the mask removes before the
        // comparison.
        EXPECT_EQ(View->GetBackPanel()->palette().color(QPalette::Window).rgb() & 0xFFFFFF,
                  c.Color);
    }
    EXPECT_TRUE(Source->Written.empty()) << "the view never writes";
}

// Each case starts from a readable picture, so the null pixmap afterwards shows that the old one
// was taken away. The two updates in a row with one log line show that the same failure is not
// reported again.
TEST_F(EditPictureViewTest, UnreadableAndOversizedPicturesShowNothingAndAreLoggedOnce)
{
    TCapturedFormatter trace{u"-debug:0x2003"};
    std::vector<std::uint8_t> oversized = Bmp24(10, 10, qRgb(0, 0, 0));
    // The header's width field (32 bits at 18) claims far more than the cap.
    oversized[18] = 0x10;
    // The field is little-endian, so 0x10 0x27 reads as 0x2710, which is 10000. Its upper two
    // bytes stay zero from the real width of 10.
    oversized[19] = 0x27;
    const std::vector<std::vector<std::uint8_t>> cases = {{1, 2, 3, 4, 5}, oversized};
    for (const std::vector<std::uint8_t>& bytes : cases) {
        // Clearing per case keeps the line logged for the first picture out of the count for the
        // second.
        trace.Clear();
        ASSERT_NE(ShowPicture(Bmp24(30, 30, qRgb(0, 0, 0))), nullptr);
        EXPECT_FALSE(View->GetImage()->pixmap().isNull());
        // The bytes are replaced underneath the living view. ShowPicture is not used here because
        // it would show a view anew instead of updating this one.
        Stream.GetStream().SetSize(0);
        (void)Stream.GetStream().Write(bytes.data(), static_cast<std::int64_t>(bytes.size()));
        View->Update();
        View->Update();
        EXPECT_TRUE(View->GetImage()->pixmap().isNull());
        EXPECT_TRUE(View->GetInfoLabel()->text().isEmpty());
        EXPECT_EQ(trace.LinesWith(u"TQXMEdit_PictureView::DoUpdate").size(), 1u);
    }
}

// "Level" holds a byte, so there is no stream to read and neither picture nor info text appears.
// The checks go through other, because View still holds the pointer from the earlier ShowPicture.
TEST_F(EditPictureViewTest, AValueThatIsNoStreamLeavesTheViewAsItWas)
{
    ASSERT_NE(ShowPicture(Bmp24(30, 30, qRgb(0, 0, 0))), nullptr);
    Source->AddToBoth<std::uint8_t>(u"Level", 3);
    auto* other = Show<TQXMEdit_PictureView>(u"Level", u"", u"Level");
    ASSERT_NE(other, nullptr);
    EXPECT_TRUE(other->GetImage()->pixmap().isNull());
    EXPECT_TRUE(other->GetInfoLabel()->text().isEmpty());
    other->DoClear();
    EXPECT_EQ(other->GetLabel()->text(), QStringLiteral("<empty>"));
}

// Finds the editor's row by type name and checks that it leads to this class's functions. The
// names are wrapped in UStringView so that texts are compared, not pointers.
TEST_F(EditPictureViewTest, ItsRowAndDocumentation)
{
    const Qxm_ctrls::TGenericEditorRow* row = nullptr;
    for (const Qxm_ctrls::TGenericEditorRow& candidate : Qxm_ctrls::GenericEditorRows()) {
        if (UStringView(candidate.TypeName) == u"ED_PictureView")
            row = &candidate;
    }
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(UStringView(row->Alias), u"PictureView");
    EXPECT_EQ(Platform::GuidToString(row->ClassID), u"{253F91B5-E8B2-4335-846E-38195EF22478}");
    EXPECT_EQ(row->CreateFunc, &TQXMEdit_PictureView::CreateEditor);
    EXPECT_EQ(row->DocFunc, &TQXMEdit_PictureView::GetClassDocInfo);
    const Qxm_ctrls::TQXMClassDocInfo* record = TQXMEdit_PictureView::GetClassDocInfo();
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(UStringView(record->Text), u"(TODO)");
    // The asserted counts guard the indexed accesses to the children that follow.
    ASSERT_EQ(record->ChildCount, 6);
    EXPECT_EQ(record->Children[0].ChildCount, 7);
    ASSERT_EQ(record->Children[1].ChildCount, 1);
    EXPECT_EQ(UStringView(record->Children[1].Children[0].Name), u"PickProperty");
}

// At 40 x 30 the picture lies between the two limits, so it is drawn in its own size, neither
// centred nor stretched. The yellow line on row 15 runs from x 5 to 34 and leaves five green
// pixels on each side.
TEST_F(EditPictureViewTest, Golden)
{
    QImage picture(40, 30, QImage::Format_RGB32);
    picture.fill(qRgb(0, 128, 0));
    for (int x = 5; x < 35; ++x)
        picture.setPixel(x, 15, qRgb(255, 255, 0));
    Host.resize(320, 110);
    ASSERT_NE(ShowPicture(PictureBytes(picture, "BMP")), nullptr);
    ExpectHostMatchesGolden("picture_view");
}

}  // namespace

}  // namespace ValueEditorTests

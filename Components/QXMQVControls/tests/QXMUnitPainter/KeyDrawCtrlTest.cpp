// The key preview: its published values, its size at the key's proportions, and its pictures
// without a key and of a fixture unit's key.

#include <Components/QXMQVControls/QXMUnitPainter/KeyDrawCtrl.h>
#include <QXMQVData/Io/IOUnit.h>
#include <QXMQVData/Keys/Key.h>
#include <QXMQVData/Keys/KeyCarrier.h>
#include <QXMQVLogic/TestSupport/ControllerFixture.h>
#include <Testing/Qt/GoldenImage.h>

#include <gtest/gtest.h>

#include <QTest>

#include <cmath>

namespace KeyDrawCtrlTesting {

using Qxmunitpainter::TQXMKeyDrawCtrl;

/// The preview on a shown host, as the key editor places it.
class KeyDrawCtrlTest : public Testing::TControllerFixture
{
protected:
    KeyDrawCtrlTest()
    {
        // Leaves room for the control's initial 95 x 95.
        Host.resize(120, 120);
        Preview = new TQXMKeyDrawCtrl(&Host);
    }
    void ShowHost()
    {
        Host.show();
        // ASSERT_TRUE returns without a value, which is why this helper is void.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&Host));
    }
    /// The fixture's I/O card carries keys; the number of its first one.
    Qvd_ns::IKeyCarrier& Card(std::uint32_t& firstKey)
    {
        // This helper returns a reference, so it can't use the ASSERT macros and throws instead;
        // gtest turns the exception into a failure of the calling test.
        Qvd_ns::TIOUnit& card = AddUnit(IOPart);
        // Keys belong to a unit in a mixer.
        (void)card.SetMixerID(0);
        if (!card.InsertUnitKey(1, true))
            throw std::runtime_error("the card takes no key 1");
        Qvd_ns::IKeyCarrier* carrier = card.AsKeyCarrier();
        if (!carrier || !carrier->GetKeyByNumber(1))
            throw std::runtime_error("the card carries no key 1");
        // Matches the number inserted above, so callers pass it to SetKeyIndex() without knowing
        // it.
        firstKey = 1;
        return *carrier;
    }

    QWidget Host;
    TQXMKeyDrawCtrl* Preview = nullptr;
};

TEST_F(KeyDrawCtrlTest, ANewControlIsNinetyFiveSquareWithNoValuesStored)
{
    EXPECT_EQ(Preview->size(), QSize(95, 95));
    EXPECT_EQ(Preview->GetNaturalSize(), QSize(95, 95));
    EXPECT_FALSE(Preview->testAttribute(Qt::WA_NativeWindow));
    EXPECT_EQ(Preview->GetDefaultText(), u"No Key");
    Platform::Ui::IPublishedProps& props = Preview->GetPublishedProps();
    for (const char16_t* name :
         {u"DefaultTextColor", u"KeyBorderSize", u"KeyBorderColor", u"KeyFaceColor"}) {
        EXPECT_EQ(props.Find(name), Platform::Ui::TPropKind::Integer);
        EXPECT_EQ(props.GetOrd(name), 0);
    }
    EXPECT_EQ(props.GetEnumName(u"Visible"), u"True");
    // The declared defaults are what form streaming leaves out, not what a new control has.
    EXPECT_EQ(TQXMKeyDrawCtrl::DeclaredKeyBorderSize, 1);
    EXPECT_EQ(TQXMKeyDrawCtrl::DeclaredKeyFaceColor, 0xF0FBFF);
    // The published border size reads 0 while the cap's frame is already 8 wide: stored values
    // reach the draw info through the setters, not at construction.
    EXPECT_EQ(Preview->GetKeyDrawInfo().FrameWidth, 8.0f);
    EXPECT_EQ(Preview->GetKeyDrawOptions().Flags, 0x2Fu);
}

TEST_F(KeyDrawCtrlTest, SettersStoreAndFeedTheCap)
{
    Platform::Ui::IPublishedProps& props = Preview->GetPublishedProps();
    // Goes through the published property on purpose: the name-based path has to reach the cap's
    // frame width just as the setter does.
    ASSERT_TRUE(props.SetOrd(u"KeyBorderSize", 20));
    EXPECT_EQ(props.GetOrd(u"KeyBorderSize"), 20);
    EXPECT_EQ(Preview->GetKeyDrawInfo().FrameWidth, 20.0f);
    Preview->SetKeyBorderColor(Platform::Ui::clBtnFace);
    EXPECT_EQ(Preview->GetKeyBorderColor(), Platform::Ui::clBtnFace);
    // The control keeps the colour constant as it was given, while the cap receives it converted
    // to ARGB.
    EXPECT_EQ(Preview->GetKeyDrawInfo().FrameColor,
              Platform::Ui::ColorToARGB(Platform::Ui::clBtnFace));
    Preview->SetKeyFaceColor(0x0000FF);
    // The control's colours carry red in the low byte. 0x0000FF is therefore pure red, and as
    // opaque ARGB it becomes 0xFFFF0000.
    EXPECT_EQ(Preview->GetKeyDrawInfo().KeyColor, 0xFFFF0000u);
    Preview->SetDefaultTextColor(255);
    EXPECT_EQ(props.GetOrd(u"DefaultTextColor"), 255);
    Preview->SetDefaultText(u"Spare");
    EXPECT_EQ(Preview->GetDefaultText(), u"Spare");
}

TEST_F(KeyDrawCtrlTest, TheBorderSizeReadsWhatWasSetAlsoAfterAKeyWasLoaded)
{
    // The border is set before the key is loaded, so that loading has a value to override.
    Preview->SetKeyBorderSize(20);
    std::uint32_t first = 0;
    Qvd_ns::IKeyCarrier& card = Card(first);
    Preview->SetKeyCarrier(&card);
    Preview->SetKeyIndex(first);
    EXPECT_NE(Preview->GetKey(), nullptr);
    // Loading the key replaced the frame width 20 with the key's 8, yet the property below still
    // reads 20, because it answers from the stored value and not from the draw info.
    EXPECT_EQ(Preview->GetKeyDrawInfo().FrameWidth, 8.0f);
    EXPECT_EQ(Preview->GetKeyBorderSize(), 20);
}

TEST_F(KeyDrawCtrlTest, AKeysProportionsSetTheHeightAtTheWidth)
{
    std::uint32_t first = 0;
    Qvd_ns::IKeyCarrier& card = Card(first);
    // The width is what the control keeps; the height is worked out from it once a key is loaded.
    Preview->resize(84, 84);
    Preview->SetKeyCarrier(&card);
    Preview->SetKeyIndex(first);
    const Qvd_ns::TKeyDrawInfo& info = Preview->GetKeyDrawInfo();
    // The frame's width is added once to each dimension. A cap of 190 x 190 with a frame of 8
    // would give 84 / 198, about 0.42, and a height of 84 again.
    const float scale = 84.0f / (info.KeyWidth + info.FrameWidth);
    EXPECT_FLOAT_EQ(Preview->GetDisplayScale(), scale);
    EXPECT_EQ(Preview->width(), 84);
    EXPECT_EQ(Preview->height(), std::lround((info.KeyHeight + info.FrameWidth) * scale));
}

TEST_F(KeyDrawCtrlTest, TheSameIndexRightAfterTheCarrierChangesNothing)
{
    std::uint32_t first = 0;
    Qvd_ns::IKeyCarrier& card = Card(first);
    Preview->SetKeyCarrier(&card);
    EXPECT_EQ(Preview->GetKeyIndex(), 0u);
    // Setting the carrier loads no key and leaves the index at 0. Asking for 0 again is therefore
    // no change, and the default geometry stays.
    Preview->SetKeyIndex(0);
    EXPECT_EQ(Preview->GetKey(), nullptr);
    EXPECT_EQ(Preview->GetKeyDrawInfo().KeyWidth, 190.0f);
}

TEST_F(KeyDrawCtrlTest, AnIndexTheCarrierHasNoKeyOfTakesTheDefaultGeometry)
{
    std::uint32_t first = 0;
    Qvd_ns::IKeyCarrier& card = Card(first);
    Preview->SetKeyCarrier(&card);
    // A real key is loaded first, so the defaults checked below must have been restored and can't
    // simply be left over from construction.
    Preview->SetKeyIndex(first);
    Preview->SetKeyIndex(9999);
    EXPECT_EQ(Preview->GetKey(), nullptr);
    const Qvd_ns::TKeyDrawInfo& info = Preview->GetKeyDrawInfo();
    EXPECT_EQ(info.KeyWidth, 190.0f);
    EXPECT_EQ(info.InnerHeight, 161.0f);
    EXPECT_EQ(info.FrameWidth, 8.0f);
    EXPECT_EQ(info.Flags, 0u);
    // A square default cap of 190 + 8 is scaled by 95 / 198, which brings the control back to 95 x
    // 95.
    EXPECT_EQ(Preview->size(), QSize(95, 95));
}

TEST_F(KeyDrawCtrlTest, ALongLabelIsBoundedByTheKeyTextRecord)
{
    // Twelve times five characters plus 80 make 140 characters in 13 lines, too much for the
    // record in both respects. It keeps 63 characters and a terminator, and stops splitting at its
    // last line.
    Platform::UString label;
    for (int line = 0; line < 12; ++line)
        label += u"Line\\";
    label += Platform::UString(80, u'x');
    Preview->SetKeyText(label);
    // The control returns the whole label; just the copy in the draw info is cut.
    EXPECT_EQ(Preview->GetKeyText(), label);
    ShowHost();
    (void)Preview->grab();
    // Read after grab(), which forces a paint, so the record holds the label as it was drawn.
    const Qvd_ns::TKeyText& drawn = Preview->GetKeyDrawInfo().Label;
    EXPECT_EQ(drawn.GetLineCount(), Qvd_ns::TKeyText::MaxLines);
    EXPECT_EQ(drawn.GetLength(), Qvd_ns::TKeyText::BufferSize);
}

TEST_F(KeyDrawCtrlTest, GoldenNoKeyWithTwoLinesAndAWideBorder)
{
    // The C++ literal holds one backslash, the line separator, so the cap shows 1 above 2.
    Preview->SetKeyText(u"1\\2");
    Preview->SetKeyBorderSize(20);
    ShowHost();
    EXPECT_EQ(Preview->GetKeyDrawInfo().Label.GetLineCount(), 2u);
    Testing::ExpectMatchesGolden(*Preview, "key_draw_no_key");
}

TEST_F(KeyDrawCtrlTest, GoldenAFixtureUnitKey)
{
    std::uint32_t first = 0;
    Qvd_ns::IKeyCarrier& card = Card(first);
    // The carrier goes first because the index is looked up in it.
    Preview->SetKeyCarrier(&card);
    Preview->SetKeyIndex(first);
    ShowHost();
    Testing::ExpectMatchesGolden(*Preview, "key_draw_unit_key");
}

}  // namespace KeyDrawCtrlTesting

/*
 * Checks the knob's initial values, the limits its setters apply, the geometry that turns values
 * into angles and points, and its painting. Most tests ask a bare TQXMPotCtrl without a window;
 * those that need focus, mouse input or a shown frame use TPotCtrlHost. Angles start at 0°
 * straight down and grow clockwise, and the free gap of the scale is centred at the bottom. The
 * golden tests compare a rendered knob with a stored picture found by name.
 */
#include "PotCtrlTestSupport.h"

#include <Testing/Qt/GoldenImage.h>

#include <gtest/gtest.h>

namespace {

using namespace Qxmpotctrl;

TEST(QXMPotCtrlTest, InitialValues)
{
    TQXMPotCtrl knob;
    EXPECT_EQ(knob.size(), QSize(100, 30));
    EXPECT_EQ(knob.focusPolicy(), Qt::StrongFocus);
    EXPECT_EQ(knob.Position(), 0);
    EXPECT_EQ(knob.Min(), 0);
    EXPECT_EQ(knob.Max(), 100);
    EXPECT_EQ(knob.Scaling(), 2);
    EXPECT_EQ(knob.FGColor(), Platform::Ui::clBlack);
    EXPECT_EQ(knob.BGColor(), Platform::Ui::clBtnFace);
    EXPECT_EQ(knob.CtrlColor(), Platform::Ui::clSilver);
    EXPECT_EQ(knob.BorderColor(), Platform::Ui::clWhite);
    EXPECT_EQ(knob.MarkerColorSelected(), 0xF0CAA6u);
    EXPECT_EQ(knob.Style(), qpsNormal);
    EXPECT_EQ(knob.PotSize(), 10);
    EXPECT_EQ(knob.PotX(), 50);
    EXPECT_EQ(knob.PotY(), 15);
    EXPECT_EQ(knob.Effect3D(), 100);
    EXPECT_EQ(knob.ScalaSize(), 15);
    EXPECT_EQ(knob.ValueFieldLength(), 50);
    EXPECT_EQ(knob.BorderStyle(), bsSingle);
    EXPECT_TRUE(knob.TabStop());
    EXPECT_TRUE(knob.Enabled());
    EXPECT_EQ(knob.Range(), 100);
    EXPECT_EQ(knob.Sweep(), 270);
    EXPECT_EQ(knob.StartAngle(), 45);
}

TEST(QXMPotCtrlTest, SettersResolveSystemColoursExceptTheBackground)
{
    TQXMPotCtrl knob;
    knob.SetFGColor(Platform::Ui::clBtnShadow);
    knob.SetMarkerColor(Platform::Ui::clHighlight);
    knob.SetBGColor(Platform::Ui::clWindow);
    EXPECT_EQ(knob.FGColor(), 0xA0A0A0u);
    EXPECT_EQ(knob.MarkerColor(), 0xD77800u);
    EXPECT_EQ(knob.BGColor(), Platform::Ui::clWindow);
    knob.SetEffect3D(250);
    EXPECT_EQ(knob.Effect3D(), 100);
    knob.SetEffect3D(-250);
    EXPECT_EQ(knob.Effect3D(), -100);
}

TEST(QXMPotCtrlTest, EqualMinAndMaxGiveOneStepOfThirtyDegrees)
{
    TQXMPotCtrl knob;
    knob.SetMax(5);
    knob.SetMin(5);
    // Equal limits count as one step, not zero, so a division by the range stays defined. One step
    // takes 30°, and the start angle centres it at the top: (360 - 30) / 2 = 165.
    EXPECT_EQ(knob.Range(), 1);
    EXPECT_EQ(knob.Sweep(), 30);
    EXPECT_EQ(knob.StartAngle(), 165);
    EXPECT_EQ(knob.Position(), 5);
    // Every point of the drag area outside the knob's centre gives 5.
    for (int y = 0; y < 30; ++y) {
        for (int x = 35; x < 65; ++x)
            EXPECT_EQ(knob.PointToValue(false, x, y), 5) << x << "," << y;
    }
}

TEST(QXMPotCtrlTest, SmallRangeSpreadsTicksThirtyDegreesApart)
{
    TQXMPotCtrl knob;
    knob.SetMax(3);
    // Three steps of 30° make 90°, starting at (360 - 90) / 2 = 135, with a tick for each of the
    // values 0 to 3.
    EXPECT_EQ(knob.Sweep(), 90);
    EXPECT_EQ(knob.StartAngle(), 135);
    EXPECT_EQ(knob.TickAngles(), (std::vector<int>{135, 165, 195, 225}));
    TQXMPotCtrl wide;
    EXPECT_EQ(wide.TickAngles().front(), 45);
    EXPECT_EQ(wide.TickAngles().back(), 315);
    // A tick per value would stand 2.7° apart at 100 steps, so the ticks are thinned out: 270 / 15
    // = 18 gaps, which makes 19 ticks with both ends.
    EXPECT_EQ(wide.TickAngles().size(), 19u);  // at least 15° apart
}

TEST(QXMPotCtrlTest, ValueToPointStartsDownAndTurnsClockwise)
{
    TQXMPotCtrl knob;
    knob.SetMax(3);
    // x = 50 - 10 × sin 135° = 42.9 and y = 15 + 10 × cos 135° = 7.9, each rounded to the nearest
    // pixel.
    EXPECT_EQ(knob.ValueToPoint(0, 10), (Controls::TPoint{43, 8}));  // 135°: up and to the left
    float radians = 0;
    knob.ValueToPoint(3, 10, &radians);
    // The angle is worked out with 3.14 in place of π. EXPECT_FLOAT_EQ allows only 4 units in the
    // last place, so a more exact π in the control would fail here.
    EXPECT_FLOAT_EQ(radians, 225.0f * 3.14f / 180.0f);
}

TEST(QXMPotCtrlTest, MinAboveMaxLimitsBetweenTheTwo)
{
    TQXMPotCtrl knob;
    knob.SetMin(10);
    knob.SetMax(0);
    EXPECT_EQ(knob.Range(), 10);
    knob.SetPosition(20);
    EXPECT_EQ(knob.Position(), 10);
    knob.SetPosition(-5);
    EXPECT_EQ(knob.Position(), 0);
    QImage image(knob.size(), QImage::Format_ARGB32_Premultiplied);
    knob.PaintTo(image);
    EXPECT_FALSE(image.isNull());
}

TEST(QXMPotCtrlTest, ZeroSizeAndZeroScalingDoNoHarm)
{
    TPotCtrlHost host;
    host.Knob->resize(0, 0);
    Testing::WaitForFrame(*host.Knob);
    host.Knob->resize(100, 30);
    host.Knob->SetStyle(qpsPulse);
    // Scaling divides the drag distance in pulse style. With 0, the 30 pixels moved must give a
    // difference of 0 and not a division by zero.
    host.Knob->SetScaling(0);
    host.Press({50, 28});
    host.MoveHeld({20, 28});
    EXPECT_EQ(host.Knob->Difference(), 0);
    host.Release({20, 28});
}

TEST(QXMPotCtrlTest, BackgroundPictureIsStretchedAndNotCleared)
{
    TQXMPotCtrl knob;
    QImage picture(2, 2, QImage::Format_ARGB32);
    picture.fill(qRgb(200, 0, 0));
    knob.SetBG(picture);
    QImage image(knob.size(), QImage::Format_ARGB32_Premultiplied);
    // White beforehand and checked in two opposite corners away from the knob: a cleared or
    // unstretched background would not leave both of them red.
    image.fill(Qt::white);
    knob.PaintTo(image);
    EXPECT_EQ(image.pixel(1, 1), qRgb(200, 0, 0));
    EXPECT_EQ(image.pixel(98, 28), qRgb(200, 0, 0));
}

TEST(QXMPotCtrlTest, PositionLimitsOnlyInNormalStyle)
{
    TQXMPotCtrl knob;
    knob.SetPosition(150);
    EXPECT_EQ(knob.Position(), 100);
    knob.SetStyle(qpsPulse);
    knob.SetPosition(150);
    EXPECT_EQ(knob.Position(), 150);
}

// --- pictures ----------------------------------------------------------------------------
// The pictures are 160 pixels wide, so the value box stands clear of the knob.

TEST(QXMPotCtrlGoldenTest, Normal)
{
    TQXMPotCtrl knob;
    knob.resize(160, 30);
    knob.SetCaption(u"Gain");
    knob.SetUnits(u"dB");
    knob.SetPosition(30);
    Testing::ExpectMatchesGolden(knob, "knob-normal");
}

TEST(QXMPotCtrlGoldenTest, Focused)
{
    TPotCtrlHost host;
    host.Knob->resize(160, 30);
    host.Knob->SetCaption(u"Gain");
    host.Knob->SetPosition(70);
    host.Knob->setFocus();
    ASSERT_TRUE(host.Knob->hasFocus());
    Testing::ExpectMatchesGolden(*host.Knob, "knob-focused");
}

TEST(QXMPotCtrlGoldenTest, DisabledShowsADashAndAFlatKnob)
{
    TQXMPotCtrl knob;
    knob.resize(160, 30);
    knob.SetCaption(u"Ratio");
    knob.SetPosition(50);
    knob.SetEnabled(false);
    Testing::ExpectMatchesGolden(knob, "knob-disabled");
}

TEST(QXMPotCtrlGoldenTest, Pulse)
{
    TQXMPotCtrl knob;
    knob.resize(160, 30);
    knob.SetStyle(qpsPulse);
    knob.SetCaption(u"Enc");
    knob.SetPosition(40);
    Testing::ExpectMatchesGolden(knob, "knob-pulse");
}

}  // namespace

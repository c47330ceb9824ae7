/*
 * Drives a hosted knob with simulated mouse, wheel and key input and checks the value, the focus
 * and the callbacks that follow. Each test builds its own TPotCtrlHost, so nothing carries over
 * between them. A drag is a press that starts the sliding, held moves that set the value and a
 * release that ends it and reports the change. Host.Changes counts the reports; the OnChange tests
 * zero it after their setup, so only the input under test counts.
 */
#include "PotCtrlTestSupport.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using namespace Qxmpotctrl;

// Points of the drag area and the angles they stand for (the knob's centre is (50, 15)).
constexpr QPoint LowerLeft(45, 28);   // 21°: below 90
constexpr QPoint Top(50, 2);          // 180°
constexpr QPoint LowerRight(55, 28);  // 339°: above 270

// Shift reduces the angle to three results: the minimum below 90°, the maximum above 270° and the
// middle between them, here at 180° (0 + 100) / 2 = 50.
TEST(QXMPotCtrlInputTest, ShiftDragGivesMinMiddleAndMax)
{
    TPotCtrlHost host;
    host.Press(Top);
    EXPECT_TRUE(host.Knob->Sliding());
    EXPECT_TRUE(host.Knob->hasFocus());
    host.MoveHeld(LowerLeft, Qt::ShiftModifier);
    EXPECT_EQ(host.Knob->Position(), 0);
    host.MoveHeld(Top, Qt::ShiftModifier);
    EXPECT_EQ(host.Knob->Position(), 50);
    host.MoveHeld(LowerRight, Qt::ShiftModifier);
    EXPECT_EQ(host.Knob->Position(), 100);
    host.Release(LowerRight);
    EXPECT_FALSE(host.Knob->Sliding());
}

TEST(QXMPotCtrlInputTest, DragWithoutShiftFollowsTheAngle)
{
    TPotCtrlHost host;
    host.Press(Top);
    host.MoveHeld({37, 15});  // 90°, left: (90 − 45) × 100 / 270 = 16.7
    EXPECT_EQ(host.Knob->Position(), 17);
    host.Release({37, 15});
}

// The drag area reaches 15 pixels from the centre (50, 15), with the left and top edges inside and
// the right edge outside: x = 50 - 15 = 35 starts a slide and x = 50 + 15 = 65 doesn't.
TEST(QXMPotCtrlInputTest, PressOutsideTheDragSquareDoesNotSlide)
{
    TPotCtrlHost host;
    host.Press({65, 15});  // the right edge is outside
    EXPECT_FALSE(host.Knob->Sliding());
    host.Press({35, 0});
    EXPECT_TRUE(host.Knob->Sliding());
}

TEST(QXMPotCtrlInputTest, PointInsideThePotKeepsTheValue)
{
    TPotCtrlHost host;
    // 42 differs from the 50 that Top stands for, so the check also shows that a press alone sets
    // nothing. (53, 17) is under 4 pixels from the centre, inside the pot of size 10, where a tiny
    // movement would swing the angle widely.
    host.Knob->SetPosition(42);
    host.Press(Top);
    host.MoveHeld({53, 17});
    EXPECT_EQ(host.Knob->Position(), 42);
    host.Release({53, 17});
}

TEST(QXMPotCtrlInputTest, WheelWithTheLeftButtonJumps)
{
    TPotCtrlHost host;
    // With the left button held, a notch jumps to the next of three stops: minimum, 0 and maximum.
    // 0 shows as a stop between the other two only if the range spans it, hence the minimum of -10
    // further down.
    host.Wheel(120, Qt::LeftButton);
    EXPECT_EQ(host.Knob->Position(), 100);
    host.Wheel(-120, Qt::LeftButton);
    EXPECT_EQ(host.Knob->Position(), 0);  // from positive down to 0
    host.Knob->SetMin(-10);
    host.Knob->SetPosition(-5);
    host.Wheel(-120, Qt::LeftButton);
    EXPECT_EQ(host.Knob->Position(), -10);
    host.Knob->SetPosition(-5);
    host.Wheel(120, Qt::LeftButton);
    EXPECT_EQ(host.Knob->Position(), 0);
    host.Wheel(240, Qt::NoButton);
    EXPECT_EQ(host.Knob->Position(), 2);
    host.Wheel(-60, Qt::NoButton);  // less than a notch: no step
    EXPECT_EQ(host.Knob->Position(), 2);
}

TEST(QXMPotCtrlInputTest, KeysStepByTheTable)
{
    TPotCtrlHost host;
    host.Knob->setFocus();
    host.Key(Qt::Key_PageUp);
    EXPECT_EQ(host.Knob->Position(), 5);
    host.Key(Qt::Key_Right);
    EXPECT_EQ(host.Knob->Position(), 6);
    host.Key(Qt::Key_Down);
    EXPECT_EQ(host.Knob->Position(), 5);
    host.Key(Qt::Key_End);
    EXPECT_EQ(host.Knob->Position(), 100);
    host.Key(Qt::Key_Home);
    EXPECT_EQ(host.Knob->Position(), 0);
    host.Knob->SetMax(10);
    host.Key(Qt::Key_PageUp);
    EXPECT_EQ(host.Knob->Position(), 1);  // 5 % of 10 is 0, raised to 1
    host.Key(Qt::Key_PageDown);
    EXPECT_EQ(host.Knob->Position(), 0);
}

// In pulse style a key gives a relative step: Difference holds the latest one and Position sums
// them, -10 + 1 = -9. Min is still 0, so the sum isn't held to the limits, and End finds no limit
// to go to.
TEST(QXMPotCtrlInputTest, PulseKeysSetTheDifferenceAndLeaveTheLimits)
{
    TPotCtrlHost host;
    host.Knob->SetStyle(qpsPulse);
    host.Knob->setFocus();
    host.Key(Qt::Key_PageDown);
    EXPECT_EQ(host.Knob->Difference(), -10);
    EXPECT_EQ(host.Knob->Position(), -10);
    host.Key(Qt::Key_Up);
    EXPECT_EQ(host.Knob->Difference(), 1);
    EXPECT_EQ(host.Knob->Position(), -9);
    host.Key(Qt::Key_End);
    EXPECT_EQ(host.Knob->Position(), -9);
}

TEST(QXMPotCtrlInputTest, PulseDragSetsTheDifferenceByScaling)
{
    TPotCtrlHost host;
    host.Knob->SetStyle(qpsPulse);
    host.Press(LowerLeft);
    host.MoveHeld({LowerLeft.x() + 7, LowerLeft.y()});
    EXPECT_EQ(host.Knob->Difference(), 3);
    // A move counts from the one before, not from the press: 2 - 7 = -5 pixels at the initial
    // scaling of 2 give -2, while the distance from the press would give 1.
    host.MoveHeld({LowerLeft.x() + 2, LowerLeft.y()});
    EXPECT_EQ(host.Knob->Difference(), -2);
    host.Release(LowerLeft);
}

TEST(QXMPotCtrlInputTest, DisabledIgnoresKeysAndMouse)
{
    TPotCtrlHost host;
    host.Knob->SetPosition(10);
    host.Knob->SetEnabled(false);
    for (const Qt::Key key : {Qt::Key_PageUp, Qt::Key_End, Qt::Key_Up})
        QTest::keyClick(host.Knob, key);
    QTest::mousePress(host.Knob, Qt::LeftButton, Qt::NoModifier, Top);
    EXPECT_EQ(host.Knob->Position(), 10);
    EXPECT_FALSE(host.Knob->Sliding());
}

TEST(QXMPotCtrlInputTest, RightPressFiresOnRClick)
{
    TPotCtrlHost host;
    int clicks = 0;
    host.Knob->OnRClick = [&](TQXMPotCtrl*) { ++clicks; };
    host.Press({5, 5}, Qt::RightButton);
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(host.Knob->hasFocus());
}

TEST(QXMPotCtrlInputTest, ALeftPressOnTheKnobFiresOnClickBeforeSliding)
{
    TPotCtrlHost host;
    // Takes one entry per click with the state at that moment, so a single false proves two
    // things: OnClick fires once, and it fires before the sliding begins.
    std::vector<bool> slidingAtClick;
    host.Knob->OnClick = [&](TQXMPotCtrl* sender) {
        EXPECT_EQ(sender, host.Knob);
        slidingAtClick.push_back(sender->Sliding());
    };
    // Outside the knob's square and with the right button nothing is clicked.
    host.Press({200, 70});
    host.Press(Top, Qt::RightButton);
    EXPECT_TRUE(slidingAtClick.empty());
    host.Press(Top);
    EXPECT_EQ(slidingAtClick, std::vector<bool>{false});
    EXPECT_TRUE(host.Knob->Sliding());
    host.Release(Top);
}

TEST(QXMPotCtrlInputTest, TheValueTextIsTheMinimumTextOrTheNumberWithUnits)
{
    TPotCtrlHost host;
    host.Knob->SetMin(-30);
    host.Knob->SetMax(20);
    host.Knob->SetPosition(-6);
    host.Knob->SetUnits(u"dB");
    EXPECT_EQ(host.Knob->ValueText(), u"-6 dB");
    host.Knob->SetMinStr(u"off");
    host.Knob->SetPosition(-30);
    int asked = 0;
    host.Knob->OnGetValueStr = [&](TQXMPotCtrl*, Platform::UString&) { ++asked; };
    EXPECT_EQ(host.Knob->ValueText(), u"off");
    EXPECT_EQ(asked, 0);
}

// --- OnChange ----------------------------------------------------------------------------

TEST(QXMPotCtrlChangeTest, WithoutChangeImmediateOnlyTheReleaseReports)
{
    TPotCtrlHost host;
    host.Press(Top);
    host.Changes = 0;
    host.MoveHeld(LowerLeft);
    host.MoveHeld(Top);
    host.MoveHeld(LowerRight);
    EXPECT_EQ(host.Changes, 0);
    host.Release(LowerRight);
    EXPECT_EQ(host.Changes, 1);
}

TEST(QXMPotCtrlChangeTest, WithChangeImmediateEveryChangingMoveReportsOnce)
{
    TPotCtrlHost host;
    host.Knob->SetChangeImmediate(true);
    host.Press(Top);
    host.Changes = 0;
    host.MoveHeld(LowerLeft);   // 0 → 0: no change
    host.MoveHeld(Top);         // 50
    host.MoveHeld(Top);         // no change
    host.MoveHeld(LowerRight);  // 100
    EXPECT_EQ(host.Changes, 2);
    // The release reports even though the last move has already reported the same 100, so 2
    // becomes 3.
    host.Release(LowerRight);
    EXPECT_EQ(host.Changes, 3);
    host.Changes = 0;
    host.Wheel(-120, Qt::NoButton);
    EXPECT_EQ(host.Changes, 1);
}

TEST(QXMPotCtrlChangeTest, FocusLossAndEnterCommit)
{
    TPotCtrlHost host;
    int enters = 0;
    int exits = 0;
    host.Knob->OnEnter = [&](TQXMPotCtrl*) { ++enters; };
    host.Knob->OnExit = [&](TQXMPotCtrl*) { ++exits; };
    host.Knob->setFocus();
    EXPECT_EQ(enters, 1);
    host.Changes = 0;
    host.Key(Qt::Key_Return);
    EXPECT_EQ(host.Changes, 1);
    host.Key(Qt::Key_Up);  // not immediate: no report
    EXPECT_EQ(host.Changes, 1);
    host.Other->setFocus();
    EXPECT_EQ(host.Changes, 2);
    EXPECT_EQ(exits, 1);
}

TEST(QXMPotCtrlChangeTest, LeavingWhileFocusedAndNotSlidingCommits)
{
    TPotCtrlHost host;
    host.Knob->setFocus();
    host.Changes = 0;
    // Sent by hand, since no real pointer leaves the knob. sendEvent doesn't take ownership, so
    // one stack object serves both times.
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(host.Knob, &leave);
    EXPECT_EQ(host.Changes, 1);
    host.Press(Top);
    QApplication::sendEvent(host.Knob, &leave);
    EXPECT_EQ(host.Changes, 1);  // sliding: no commit
    host.Release(Top);
}

}  // namespace

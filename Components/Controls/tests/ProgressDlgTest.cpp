/*
 * Drives a TProgressDlg through whole runs, from Start over Progress to Stop, on a clock that
 * moves only when a test advances it. This makes the show delay, the time-left text and the
 * marquee ticks exact without real waiting. Start also opens a task in the progress monitor inside
 * the dialog's form and makes that monitor the current one, so the OPM functions called by a test
 * land in the same log. Looks are compared with golden images, and a last test covers the separate
 * non-modal message box.
 */
#include <Components/Controls/FilterTree/VTFilterableStringTree.h>
#include <Components/Controls/Progress/MarqueeBar.h>
#include <Components/Controls/Progress/ProgressDlg.h>
#include <Components/Controls/Progress/ProgressFrm.h>
#include <Components/Controls/Progress/ProgressMonTreeFrm.h>
#include <Components/Controls/Progress/QXMNonModalMsgBox.h>
#include <Platform/Base/TimeSource.h>
#include <Platform/Loop/EventLoop.h>
#include <Platform/Ui/Cursor.h>
#include <QXMUtil/Progress/ProgressMonitor.h>
#include <Testing/Qt/GoldenImage.h>

#include <gtest/gtest.h>

#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>

namespace {

using Progressdlg::TProgressDlg;

constexpr std::int64_t DialogWallUs = 1'772'600'767'089'000;

struct TDialogFixture : testing::Test
{
    // The clock has to be in force before Dialog is constructed and until it is destroyed, hence
    // this order of members.
    Platform::TManualTimeSource Clock{1'000'000'000'000, DialogWallUs};
    Platform::TTimeSourceScope ClockScope{Clock};
    TProgressDlg Dialog;

    // The clock advances in microseconds.
    void AdvanceMs(std::int64_t ms) { Clock.Advance(ms * 1000); }
    QString TimeLeft() { return Dialog.Form().TimeLeft()->text(); }
};

TEST_F(TDialogFixture, ShortRunNeverShowsTheForm)
{
    Dialog.Start(u"Transfer", false, true, false, false, 1000);
    // The run ends 200 ms short of the delay of 1000 ms, so even the last report, 80 of 100 at 800
    // ms, must not bring the form up.
    for (int ms = 100; ms <= 800; ms += 100) {
        AdvanceMs(100);
        Dialog.Progress(100, ms / 10);
        EXPECT_FALSE(Dialog.Form().isVisible()) << ms;
    }
    Dialog.Stop();
    EXPECT_FALSE(Dialog.Form().isVisible());
    EXPECT_EQ(Platform::Ui::GetOverrideCursor(), Platform::Ui::crDefault);
}

// The form comes up from within a Progress call, not by itself when the delay has run out. A
// caller that reports rarely therefore sees it later than the delay says.
TEST_F(TDialogFixture, LongRunShowsTheFormAtTheFirstProgressAfterTheDelay)
{
    Dialog.Start(u"Transfer", false, true, false, false, 1000);
    EXPECT_EQ(Platform::Ui::GetOverrideCursor(), Platform::Ui::crHourGlass);
    EXPECT_EQ(Qxminfo_ns::OPMGetMonitor(), &Dialog.Form().MonBar()->Monitor());
    bool shownEarly = false;
    int shownAt = -1;
    for (int ms = 100; ms <= 3000; ms += 100) {
        AdvanceMs(100);
        Dialog.Progress(30, ms / 100);
        // Keeps the first time the form was seen; -1 stands for not yet shown.
        if (Dialog.Form().isVisible() && shownAt < 0)
            shownAt = ms;
        shownEarly = shownEarly || (ms < 1000 && Dialog.Form().isVisible());
    }
    EXPECT_FALSE(shownEarly);
    EXPECT_GE(shownAt, 1000);
    EXPECT_LE(shownAt, 1100);
    EXPECT_EQ(Dialog.LastProgressValue(), 30);
    Dialog.Stop();
    EXPECT_FALSE(Dialog.Form().isVisible());
    // Stop resets the last value to -1, which no reported position in this run equals, and takes
    // the monitor out of use.
    EXPECT_EQ(Dialog.LastProgressValue(), -1);
    EXPECT_FALSE(Qxminfo_ns::OPMIsActive());
}

TEST_F(TDialogFixture, TimeLeftEstimates)
{
    struct TRow
    {
        std::int64_t AfterMs;
        std::int32_t Position;
        const char* Text;
    };
    // Nothing in the first 5 s; then the remaining time from the rate so far.
    for (const TRow row :
         {TRow{4900, 10, ""}, TRow{60000, 50, "Time left: 60 seconds"},
          TRow{60000, 45, "Time left: 1 minute"}, TRow{60000, 20, "Time left: 4 minutes"},
          TRow{60000, 34, "Time left: 1 minute"}}) {
        Dialog.Start(u"Copy", false, true, false, true, 0);
        AdvanceMs(row.AfterMs);
        Dialog.Progress(100, row.Position);
        EXPECT_EQ(TimeLeft().toStdString(), row.Text) << row.AfterMs << " " << row.Position;
        Dialog.Stop();
    }
}

TEST_F(TDialogFixture, PositionZeroShowsNothingAndRestartsTheClock)
{
    Dialog.Start(u"Copy", false, true, false, true, 0);
    AdvanceMs(10000);
    Dialog.Progress(100, 10);
    EXPECT_FALSE(TimeLeft().isEmpty());
    AdvanceMs(20000);
    // Going back to position 0 drops the estimate and measures anew from here. Without the restart
    // the next report would see 60 s elapsed instead of 30 and show 60 seconds left.
    Dialog.Progress(100, 0);
    EXPECT_TRUE(TimeLeft().isEmpty());
    AdvanceMs(30000);
    // 30 s since the restart at half way: 30 s left.
    Dialog.Progress(100, 50);
    EXPECT_EQ(TimeLeft().toStdString(), "Time left: 30 seconds");
    Dialog.Progress(100, 0);
    EXPECT_TRUE(TimeLeft().isEmpty());
    Dialog.Stop();
}

// A click on the button hides the form at once and sets the flag that Abort() returns, but the run
// itself still has to be ended with Stop. That Stop must not call OnCancel a second time.
TEST_F(TDialogFixture, CancelHidesAbortsAndFiresOnce)
{
    int cancels = 0;
    Dialog.OnCancel = [&](TProgressDlg* sender) {
        EXPECT_EQ(sender, &Dialog);
        ++cancels;
    };
    Dialog.Start(u"Copy", false, true, true, false, 0);
    ASSERT_TRUE(Dialog.Form().isVisible());
    EXPECT_FALSE(Dialog.Form().PnlCancel()->isHidden());
    EXPECT_FALSE(Dialog.Abort());
    // The working code learns of the cancel by polling Abort(), which was false until this click.
    Dialog.Form().CancelBtn()->click();
    EXPECT_TRUE(Dialog.Abort());
    EXPECT_FALSE(Dialog.Form().isVisible());
    Dialog.Stop();
    EXPECT_EQ(cancels, 1);
    EXPECT_FALSE(Dialog.Form().isVisible());
    // A new run comes up again.
    Dialog.Start(u"Again", false, true, true, false, 0);
    EXPECT_TRUE(Dialog.Form().isVisible());
    Dialog.Stop();
    EXPECT_EQ(cancels, 1);
}

TEST_F(TDialogFixture, UserCannotCloseTheShownForm)
{
    Dialog.Start(u"Copy", false, true, false, false, 0);
    ASSERT_TRUE(Dialog.Form().isVisible());
    // close() returns false when the widget refuses the close event, so the form stays until Stop
    // or the cancel button takes it away.
    EXPECT_FALSE(Dialog.Form().close());
    EXPECT_TRUE(Dialog.Form().isVisible());
    Dialog.Stop();
}

// No run is started here: the properties act on the form straight away, and the texts checked at
// the end are those it has before any Start.
TEST_F(TDialogFixture, PropertiesReachTheForm)
{
    EXPECT_TRUE(Dialog.ProgressClipboardVisible());
    Dialog.SetProgressClipboardVisible(false);
    EXPECT_TRUE(Dialog.Form().BitBtn1()->isHidden());
    Dialog.SetProgressMessageViewActive(true);
    EXPECT_TRUE(Dialog.Form().MonBar()->MessageView());
    EXPECT_EQ(Dialog.Form().MonBar()->height(), 250);
    Dialog.SetStayOnTop(true);
    EXPECT_TRUE(Dialog.StayOnTop());
    EXPECT_TRUE(Dialog.Form().windowFlags() & Qt::WindowStaysOnTopHint);
    Dialog.SetStayOnTop(false);
    EXPECT_FALSE(Dialog.StayOnTop());
    EXPECT_EQ(Dialog.Form().BitBtn1()->toolTip(), QStringLiteral("Copy to clipboard."));
    EXPECT_EQ(Dialog.Form().TimeLeft()->text(), QStringLiteral("00:00:00"));
    EXPECT_EQ(Dialog.Form().windowTitle(), QStringLiteral("Executing Action ..."));
}

TEST_F(TDialogFixture, ShowLogListsTheRunAndRestoresTheSettings)
{
    Dialog.Start(u"Copy", false, true, false, false, 0);
    Qxminfo_ns::OPMBeginTask(u"Step", 2);
    Qxminfo_ns::OPMAddInfo(u"done");
    Qxminfo_ns::OPMEndTask(true);
    Dialog.Stop();
    Progressmontree::TProgressMonTreeFrm* monitor = Dialog.Form().MonBar();
    bool cancelShown = false;
    std::uint32_t rootNodes = 0;
    // ShowLog returns once the log is dismissed, so the click has to come from inside it. The
    // timer is queued first and fires when ShowLog processes events; what it sees is kept in
    // locals, because the settings are put back by the time ShowLog returns.
    QTimer::singleShot(0, [&] {
        cancelShown = !Dialog.Form().PnlCancel()->isHidden();
        rootNodes = monitor->FVST()->RootNodeCount();
        Dialog.Form().CancelBtn()->click();
    });
    Dialog.ShowLog(1);
    EXPECT_TRUE(cancelShown);
    // The task opened by Start and the Step task within it are both root nodes while the log is
    // shown, although the second is a child of the first.
    EXPECT_EQ(rootNodes, 2u);
    EXPECT_TRUE(Dialog.Form().PnlCancel()->isHidden());
    EXPECT_FALSE(monitor->MessageView());
    EXPECT_EQ(monitor->ViewMode(), 0);
}

TEST_F(TDialogFixture, LongOperationThroughTheMonitorShowsTheFormAndItsLog)
{
    Dialog.SetProgressMessageViewActive(true);
    Dialog.Start(u"Transfer to device", false, true, false, false, 1000);
    Qxminfo_ns::OPMBeginTask(u"Send configuration", 4);
    // Four steps of 400 ms pass the delay of 1000 ms at the third, at 1200 ms, so the form is up
    // before the loop ends.
    for (int i = 0; i < 4; ++i) {
        AdvanceMs(400);
        Qxminfo_ns::OPMStepWithText(u"block", 1);
        Dialog.Progress(4, i + 1);
    }
    Qxminfo_ns::OPMAddInfo(u"Checksum OK");
    Qxminfo_ns::OPMEndTask(true);
    EXPECT_TRUE(Dialog.Form().isVisible());
    Testing::WaitForFrame(Dialog.Form());
    Testing::ExpectMatchesGolden(Dialog.Form(), "progress-form-two-tasks");
    // The log is read before Stop, while the outer task is still running. It keeps opm_MsgNotInit
    // although its child received a message: a message type does not travel up to the parent task.
    const Platform::UString log = Dialog.Form().MonBar()->ClipboardText(false);
    EXPECT_NE(log.find(u"Task\tTransfer to device\topmTaskRunning\topm_MsgNotInit\t"),
              Platform::UString::npos);
    EXPECT_NE(log.find(u"Task\tSend configuration\topmTaskDoneOK\topm_InfoMsg\t"),
              Platform::UString::npos);
    EXPECT_NE(log.find(u"TaskMessage\t\t\topm_InfoMsg\tChecksum OK\t"), Platform::UString::npos);
    Dialog.Stop();
}

TEST_F(TDialogFixture, ProgressWithPumpServesPendingMessages)
{
    Dialog.Start(u"Copy", false, true, false, false, 0);
    int served = 0;
    // The queued call runs only when messages are processed. A plain Progress leaves it waiting;
    // the third argument true makes Progress process messages, so callers using it must expect
    // other code to run in between.
    Platform::MainThread::Queue(this, [&] { ++served; });
    Dialog.Progress(10, 1);
    EXPECT_EQ(served, 0);
    Dialog.Progress(10, 2, true);
    EXPECT_EQ(served, 1);
    Dialog.Stop();
}

TEST_F(TDialogFixture, MarqueeSweepsWhileTheFormIsShownAndStopsWithTheRun)
{
    Progressmontree::TMarqueeBar& bar = *Dialog.Form().MonBar()->Bar();
    // The second argument of Start turns the marquee on. The bar is in marquee mode from here, but
    // its timer waits for the form to become visible.
    Dialog.Start(u"Copy", true, true, false, false, 1000);
    EXPECT_TRUE(bar.Marquee());
    // Not shown yet: no timer for it.
    EXPECT_FALSE(bar.Timer().Enabled());
    AdvanceMs(1100);
    Dialog.Progress(100, 0);
    ASSERT_TRUE(Dialog.Form().isVisible());
    EXPECT_TRUE(bar.Timer().Enabled());
    EXPECT_EQ(bar.Timer().Interval(), 60u);
    Dialog.Stop();
    EXPECT_FALSE(bar.Marquee());
    EXPECT_FALSE(bar.Timer().Enabled());

    // A run without marquee on the same form must not inherit the mode of the one before, even
    // though the form is shown at once.
    Dialog.Start(u"Copy", false, true, false, false, 0);
    EXPECT_FALSE(bar.Marquee());
    EXPECT_FALSE(bar.Timer().Enabled());
    Dialog.Stop();
}

TEST_F(TDialogFixture, MarqueeMovesBetweenTwoGrabs)
{
    Dialog.Start(u"Copy", true, true, false, false, 0);
    ASSERT_TRUE(Dialog.Form().isVisible());
    Progressmontree::TMarqueeBar& bar = *Dialog.Form().MonBar()->Bar();
    Testing::WaitForFrame(Dialog.Form());
    const QImage before = Testing::GrabImage(bar);
    for (int i = 0; i < 5; ++i) {
        // Moving the clock by one period makes one tick due, and CheckDue delivers it without
        // waiting for a real timer. Five rounds bring the bar to the position held in the golden
        // image.
        AdvanceMs(Progressmontree::TMarquee::Period);
        ASSERT_TRUE(bar.Timer().CheckDue()) << i;
    }
    Testing::WaitForFrame(Dialog.Form());
    EXPECT_NE(Testing::GrabImage(bar), before);
    Testing::ExpectMatchesGolden(bar, "progress-marquee-step5");
    Dialog.Stop();
}

TEST_F(TDialogFixture, DestroyedDialogLeavesNoMonitorBehind)
{
    {
        // The inner dialog registers its monitor in Start and is destroyed without Stop. Its
        // destructor has to take the registration back, or the OPM functions would go on using a
        // dead monitor. The fixture's own dialog is never started here, so none is left.
        TProgressDlg local;
        local.Start(u"Copy", false, true, false, false, 0);
        EXPECT_EQ(Qxminfo_ns::OPMGetMonitor(), &local.Form().MonBar()->Monitor());
    }
    EXPECT_EQ(Qxminfo_ns::OPMGetMonitor(), nullptr);
}

TEST(QXMNonModalMsgBoxTest, LayoutAsDeclared)
{
    Qxmnonmodalmsgbox::TQXMNonModalMsgBox box;
    EXPECT_EQ(box.size(), QSize(325, 118));
    EXPECT_EQ(box.Button1()->text(), QStringLiteral("&OK"));
    EXPECT_TRUE(box.Button1()->isDefault());
    box.show();
    // The label keeps 20 pixels free on either side, 325 - 2 * 20 = 285, and is 118 - 35 - 40 = 43
    // high.
    EXPECT_EQ(box.lblMsg()->geometry(), QRect(20, 20, 285, 118 - 35 - 40));
    box.Button1()->click();
    EXPECT_FALSE(box.isVisible());
}

}  // namespace

/*
 * Checks a marquee progress bar against a clock that moves only when a test moves it. A step takes
 * two actions: advance the clock, then call CheckDue on the bar's timer, which answers whether a
 * full period had passed. The outcome is read as the block's rectangle, as grabbed pixels or as a
 * count of paint events, so both the state and the drawing are covered.
 */
#include <Components/Controls/Progress/MarqueeBar.h>
#include <Platform/Base/TimeSource.h>
#include <Testing/Qt/GoldenImage.h>

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QEvent>
#include <QObject>
#include <QProgressBar>

#include <functional>

namespace {

using Progressmontree::TMarquee;
using Progressmontree::TMarqueeBar;

constexpr std::int64_t BarWallUs = 1'772'600'767'089'000;
constexpr int BarWidth = 120;
constexpr int BarHeight = 16;

// Counts the paints the event loop delivers to one widget.
class TPaintCounter : public QObject
{
public:
    int Paints = 0;

protected:
    // Only watches: the base class answers false, so the event still reaches the widget. It sees
    // nothing until a test installs it with installEventFilter.
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            ++Paints;
        return QObject::eventFilter(watched, event);
    }
};

// The order of the members matters. They are built from the top down, so the manual clock is in
// force before the bar and its timer exist. They are destroyed in reverse, so Host deletes the
// bar, its child, while the clock is still there.
struct TMarqueeBarFixture : testing::Test
{
    Platform::TManualTimeSource Clock{1'000'000'000'000, BarWallUs};
    Platform::TTimeSourceScope ClockScope{Clock};
    QWidget Host;
    TMarqueeBar* Bar = new TMarqueeBar(&Host);

    TMarqueeBarFixture()
    {
        Host.resize(BarWidth, BarHeight);
        Bar->setGeometry(0, 0, BarWidth, BarHeight);
        Bar->setTextVisible(false);
    }

    // The clock counts microseconds, hence the factor 1000.
    void AdvanceMs(std::int64_t ms) { Clock.Advance(ms * 1000); }

    /// One period on the clock; answers whether the sweep's timer fired.
    bool TickOnce()
    {
        AdvanceMs(TMarquee::Period);
        return Bar->Timer().CheckDue();
    }
};

TEST_F(TMarqueeBarFixture, TimerRunsOnlyWhileTheMarqueeIsOnAndTheBarShown)
{
    EXPECT_EQ(Bar->Timer().Interval(), TMarquee::Period);
    EXPECT_FALSE(Bar->Timer().Enabled());
    struct TRow
    {
        const char* Step;
        std::function<void()> Act;
        bool Running;
    };
    // The rows run in order on one bar, each from the state the row before left, so they cannot be
    // reordered or run alone. The timer needs both conditions: switching on while hidden does not
    // start it, and showing while off does not either.
    const TRow rows[] = {
        {"on while hidden", [&] { Bar->SetMarquee(true); }, false},
        {"host shown", [&] { Host.show(); }, true},
        {"host hidden", [&] { Host.hide(); }, false},
        {"host shown again", [&] { Host.show(); }, true},
        {"bar hidden", [&] { Bar->hide(); }, false},
        {"bar shown", [&] { Bar->show(); }, true},
        {"off while shown", [&] { Bar->SetMarquee(false); }, false},
        {"host hidden while off", [&] { Host.hide(); }, false},
        {"host shown while off", [&] { Host.show(); }, false},
        {"on while shown", [&] { Bar->SetMarquee(true); }, true},
    };
    for (const TRow& row : rows) {
        row.Act();
        EXPECT_EQ(Bar->Timer().Enabled(), row.Running) << row.Step;
    }
}

TEST_F(TMarqueeBarFixture, BlockMovesOneStepPerPeriodOfTheClock)
{
    Host.show();
    Bar->SetMarquee(true);
    const QRect start = Bar->BlockRect();
    const QImage first = Testing::GrabImage(*Bar);
    EXPECT_GT(start.width(), 0);

    // One millisecond short of the period must change neither the block nor a pixel; the single
    // millisecond below completes it.
    AdvanceMs(TMarquee::Period - 1);
    EXPECT_FALSE(Bar->Timer().CheckDue());
    EXPECT_EQ(Bar->BlockRect(), start);
    EXPECT_EQ(Testing::GrabImage(*Bar), first);

    AdvanceMs(1);
    EXPECT_TRUE(Bar->Timer().CheckDue());
    EXPECT_EQ(Bar->BlockRect(), start.translated(TMarquee::Step, 0));
    EXPECT_NE(Testing::GrabImage(*Bar), first);
}

TEST_F(TMarqueeBarFixture, EveryTickAsksForAPaint)
{
    TPaintCounter counter;
    Bar->installEventFilter(&counter);
    Bar->SetMarquee(true);
    Host.show();
    // The paints of the show itself, however many passes they take.
    for (int before = -1; before != counter.Paints;) {
        // Repeats until a pass brings no new paint. The start value -1 can never equal a count, so
        // at least one pass runs.
        before = counter.Paints;
        QCoreApplication::processEvents();
    }
    counter.Paints = 0;
    AdvanceMs(TMarquee::Period - 1);
    ASSERT_FALSE(Bar->Timer().CheckDue());
    QCoreApplication::processEvents();
    EXPECT_EQ(counter.Paints, 0);
    AdvanceMs(1);
    ASSERT_TRUE(Bar->Timer().CheckDue());
    QCoreApplication::processEvents();
    EXPECT_EQ(counter.Paints, 1);
}

TEST_F(TMarqueeBarFixture, SwitchedOffItIsAPlainBarAndOnAgainItStartsOver)
{
    Host.show();
    Bar->SetMarquee(true);
    const QRect start = Bar->BlockRect();
    for (int i = 0; i < 5; ++i)
        ASSERT_TRUE(TickOnce());
    // Makes sure the block has left its start; otherwise the last check of this test would prove
    // nothing.
    ASSERT_NE(Bar->BlockRect(), start);

    Bar->SetMarquee(false);
    Bar->setValue(40);
    // A stock Qt bar with the same size, value and parent serves as the reference picture.
    QProgressBar plain(&Host);
    plain.setGeometry(Bar->geometry());
    plain.setTextVisible(false);
    plain.setValue(40);
    EXPECT_EQ(Testing::GrabImage(*Bar), Testing::GrabImage(plain));
    EXPECT_FALSE(TickOnce());

    Bar->SetMarquee(true);
    // The five ticks from before are forgotten; a marquee that merely paused would show the block
    // further on.
    EXPECT_EQ(Bar->BlockRect(), start);
}

}  // namespace

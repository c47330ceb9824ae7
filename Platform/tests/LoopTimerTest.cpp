/*
 * Drives a loop timer from a hand-moved clock, so no test has to wait. The scope puts the clock in
 * place before the timer is made, and CheckDue runs OnTimer once the period is over. The clock
 * counts in thousandths of the interval's unit, so an interval of 500 is due after 500'000.
 */
#include <Platform/Base/TimeSource.h>
#include <Platform/Loop/LoopTimer.h>

#include <gtest/gtest.h>

using namespace Platform;

TEST(LoopTimerTest, FiresByTheTimeSourceAndRestartsOnEveryChange)
{
    TManualTimeSource clock(1'000'000'000, 0);
    const TTimeSourceScope scope(clock);
    TLoopTimer timer;
    int fired = 0;
    timer.OnTimer = [&] { ++fired; };
    timer.SetInterval(500);
    clock.Advance(499'000);
    EXPECT_FALSE(timer.CheckDue());
    timer.SetInterval(500);  // a restart begins the period anew
    // Together the two advances make 998'000, yet nothing is due, because the second SetInterval
    // dropped the first 499'000.
    clock.Advance(499'000);
    EXPECT_FALSE(timer.CheckDue());
    clock.Advance(1'000);
    EXPECT_TRUE(timer.CheckDue());
    EXPECT_EQ(fired, 1);
    clock.Advance(500'000);
    EXPECT_TRUE(timer.CheckDue());
    EXPECT_EQ(fired, 2);
}

TEST(LoopTimerTest, AZeroIntervalOrADisabledTimerNeverFires)
{
    TManualTimeSource clock(1'000'000'000, 0);
    const TTimeSourceScope scope(clock);
    TLoopTimer timer;
    int fired = 0;
    timer.OnTimer = [&] { ++fired; };
    timer.SetInterval(0);
    clock.Advance(10'000'000);
    EXPECT_FALSE(timer.CheckDue());
    timer.SetInterval(10);
    // The interval is above zero again, so the disabled state alone holds the timer back.
    timer.SetEnabled(false);
    clock.Advance(10'000'000);
    EXPECT_FALSE(timer.CheckDue());
    EXPECT_EQ(fired, 0);
}

TEST(LoopTimerTest, AHandlerMayStopItsOwnTimer)
{
    TManualTimeSource clock(1'000'000'000, 0);
    const TTimeSourceScope scope(clock);
    TLoopTimer timer;
    int fired = 0;
    timer.OnTimer = [&] {
        ++fired;
        timer.SetInterval(0);
    };
    timer.SetInterval(1);
    clock.Advance(1'000);
    EXPECT_TRUE(timer.CheckDue());
    clock.Advance(1'000);
    EXPECT_FALSE(timer.CheckDue());
    EXPECT_EQ(fired, 1);
}

/*
 * Checks events that stay set and events that reset themselves, waits on one or several of them,
 * and waits with a time limit. The tests of time limits install a manual clock and move it from
 * the main thread while a worker waits, so no real minute has to pass. Where a worker needs the
 * main thread to run a call, the waiting itself has to serve that call.
 */
#include <Platform/Base/LastError.h>
#include <Platform/Base/TimeSource.h>
#include <Platform/Loop/EventLoop.h>
#include <Platform/Threads/Event.h>

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

using namespace Platform;

TEST(EventTest, ManualResetStaysSetUntilReset)
{
    // The first argument asks for manual reset, the second gives the starting state.
    TEvent event(true, false);
    EXPECT_EQ(event.WaitFor(0), TWaitResult::wrTimeout);
    event.SetEvent();
    EXPECT_EQ(event.WaitFor(0), TWaitResult::wrSignaled);
    EXPECT_EQ(event.WaitFor(0), TWaitResult::wrSignaled);
    event.ResetEvent();
    EXPECT_EQ(event.WaitFor(0), TWaitResult::wrTimeout);
}

TEST(EventTest, AutoResetReleasesOneWaitPerSetting)
{
    TEvent event(false, true);
    EXPECT_EQ(event.WaitFor(0), TWaitResult::wrSignaled);
    EXPECT_EQ(event.WaitFor(0), TWaitResult::wrTimeout);
    // Settings before a wait do not add up.
    event.SetEvent();
    event.SetEvent();
    EXPECT_EQ(event.WaitFor(0), TWaitResult::wrSignaled);
    EXPECT_EQ(event.WaitFor(0), TWaitResult::wrTimeout);
}

TEST(EventTest, TwoWaitersNeverBothWinOneAutoResetSignal)
{
    TEvent event(false, false);
    // Manual reset, so once set it stays set and frees whichever waiter did not get the signal.
    TEvent done(true, false);
    std::atomic<int> winners{0};
    std::vector<std::thread> waiters;
    for (int i = 0; i < 2; ++i)
        waiters.emplace_back([&] {
            // The order gives the answer its meaning: WAIT_OBJECT_0 stands for event, while a
            // thread freed by done gets WAIT_OBJECT_0 + 1 and is not counted.
            TEvent* both[] = {&event, &done};
            if (WaitForMultipleObjects(both, false, INFINITE) == WAIT_OBJECT_0)
                ++winners;
        });
    event.SetEvent();
    // Let the one winner's result settle before releasing the other waiter.
    while (winners.load() == 0)
        std::this_thread::yield();
    done.SetEvent();
    for (auto& waiter : waiters)
        waiter.join();
    EXPECT_EQ(winners.load(), 1);
}

TEST(EventTest, WaitForMultipleAnswersTheFirstSetEventAndRefusesWaitAll)
{
    TEvent first(true, false);
    TEvent second(true, true);
    TEvent* events[] = {&first, &second};
    // The answer is WAIT_OBJECT_0 plus the index of the set event. Only the second is set here,
    // which gives 1; once both are set, the lower index wins.
    EXPECT_EQ(WaitForMultipleObjects(events, false, 0), WAIT_OBJECT_0 + 1);
    first.SetEvent();
    EXPECT_EQ(WaitForMultipleObjects(events, false, 0), WAIT_OBJECT_0);
    first.ResetEvent();
    second.ResetEvent();
    EXPECT_EQ(WaitForMultipleObjects(events, false, 0), WAIT_TIMEOUT);
    // Waiting for all events is refused as a wrong parameter, which differs from the time-out that
    // the same unset events gave above.
    EXPECT_EQ(WaitForMultipleObjects(events, true, 0), WAIT_FAILED);
    EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);
}

TEST(EventTest, TimeOutsRunInVirtualTime)
{
    TManualTimeSource clock(1000000000, 0);
    // The scope puts the clock in place for the length of the test; the clock is declared first so
    // that it outlives the scope.
    TTimeSourceScope scope(clock);
    TEvent event(true, false);
    std::atomic<bool> waiting{true};
    TWaitResult result = TWaitResult::wrError;
    std::thread waiter([&] {
        result = event.WaitFor(60000);
        waiting = false;
    });
    // A minute of virtual time passes at once.
    while (waiting.load()) {
        // The step is in microseconds: 60000000 are the 60000 milliseconds of the wait. The clock
        // may move before the waiter has begun, so it is advanced again until the wait is over.
        clock.Advance(60000000);
        std::this_thread::yield();
    }
    waiter.join();
    EXPECT_EQ(result, TWaitResult::wrTimeout);
}

TEST(EventTest, PumpingWaitOnTheMainThreadServesWorkersThatSynchronise)
{
    TEvent event(true, false);
    std::atomic<bool> ranOnMain{false};
    std::thread worker([&] {
        MainThread::Synchronize([&] { ranOnMain = true; });
        event.SetEvent();
    });
    // The worker sets the event only after its synchronised call has run on this thread. A wait
    // without pumping would therefore never end.
    EXPECT_EQ(event.WaitForPumping(INFINITE), TWaitResult::wrSignaled);
    worker.join();
    EXPECT_TRUE(ranOnMain.load());
}

TEST(EventTest, WaitUntilEndsAtTheDeadlineHoweverLateItBegan)
{
    TManualTimeSource clock(1000000000, 0);
    TTimeSourceScope scope(clock);
    TEvent event(false, false);
    // The deadline is a point on the millisecond clock, not a length of time. Moving on by 1500 ms
    // puts it 500 ms in the past.
    const std::uint64_t deadline = GetTickCount64() + 1000;
    // Begun after the deadline passed: it still looks at the event once.
    clock.Advance(1500 * 1000);
    EXPECT_EQ(event.WaitUntil(deadline), TWaitResult::wrTimeout);
    event.SetEvent();
    EXPECT_EQ(event.WaitUntil(deadline), TWaitResult::wrSignaled);

    const std::uint64_t later = GetTickCount64() + 1000;
    std::atomic<bool> waiting{true};
    TWaitResult result = TWaitResult::wrError;
    std::thread waiter([&] {
        result = event.WaitUntil(later);
        waiting = false;
    });
    while (waiting.load()) {
        // One millisecond a step, so the waiter lives through many clock changes before the
        // deadline, unlike the single jump of a minute above.
        clock.Advance(1000);
        std::this_thread::yield();
    }
    waiter.join();
    EXPECT_EQ(result, TWaitResult::wrTimeout);
    EXPECT_GE(GetTickCount64(), later);
}

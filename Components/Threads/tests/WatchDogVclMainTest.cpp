/*
 * Runs the main-thread watchdog on a virtual clock and checks what it logs and counts when the
 * main thread answers, stalls or receives unexpected checks. The test body itself plays the main
 * thread: a check stays in the posted-message queue until the test serves it, so not pumping is
 * enough to simulate a block. Each test builds a watchdog through the fixture, waits for a log
 * line, a queued check or a counter, moves the clock and then compares. Waiting before moving
 * matters, because the watchdog runs on its own thread and measures its durations on the clock the
 * test moves.
 */
#include "AsyncTestSupport.h"

#include <Components/Threads/WatchDogVclMain.h>
#include <Platform/Loop/EventLoop.h>
#include <Platform/Loop/MessageWindow.h>
#include <QXMUtil/Diag/DbgHelp.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <future>
#include <memory>
#include <thread>

namespace Qxmthreads_ns {

namespace {

class WatchDogVclMainTest : public testing::Test, protected TThreadsTestBase
{
protected:
    // The stack lines need the stack walker.
    WatchDogVclMainTest() { Qxmutil_ns::InitDbgHelp(); }
    ~WatchDogVclMainTest() override
    {
        // The watchdog goes before the stack walker is shut down, since its thread may still be
        // logging a stack at a time-out.
        FWatchDog.reset();
        Qxmutil_ns::DoneDbgHelp();
    }

    // All tests share an interval of 200 ms and a time-out of 1000 ms, and the expected log texts
    // and durations below depend on both numbers.
    TQXMWatchDogVclMain& Make(std::int32_t mode)
    {
        FWatchDog = std::make_unique<TQXMWatchDogVclMain>(mode, 200, 1000);
        return *FWatchDog;
    }

    // Counts only checks addressed to this watchdog's window, so other posted messages do not
    // disturb the result. Make must have run before.
    std::size_t PendingChecks() const
    {
        const auto pending = Platform::PendingPostedMessages();
        return static_cast<std::size_t>(
            std::count_if(pending.begin(), pending.end(), [this](const auto& message) {
                return message.Window == FWatchDog->GetWindowHandle()
                       && message.Msg == WM_QXMWD_VCL_CHECKVCLMAIN;
            }));
    }

    // Moves the clock a millisecond at a time, serving the main thread, until the condition
    // holds.
    bool RunUntil(const std::function<bool()>& condition, std::int64_t stepMs = 1)
    {
        // The work sits inside the condition passed on: each turn that fails serves the queue and
        // moves the clock. The condition is tested first, so the clock stands still once it holds,
        // and SpinUntil need not pump as well.
        return SpinUntil(
            [&] {
                if (condition())
                    return true;
                Pump();
                FLog.AdvanceMs(stepMs);
                return false;
            },
            false);
    }

    std::unique_ptr<TQXMWatchDogVclMain> FWatchDog;
};

}  // namespace

TEST_F(WatchDogVclMainTest, AnsweringMainThreadGivesOneSuccessLinePerCycle)
{
    TQXMWatchDogVclMain& watchDog = Make(TQXMWatchDogVclMain::ModeMessage);
    EXPECT_EQ(CountLines(u"WDVCL - start, vcl-access-TO(1000 ms) vcl-access-IV(200 ms)"), 1u);
    ASSERT_TRUE(SpinUntil([&] { return CountLines(u"start WATCHDOG_CYCLE-loop") == 1; }, false));
    EXPECT_EQ(CountLines(u"WATCHDOG_VCLMAIN"), 0u);
    ASSERT_TRUE(RunUntil([&] { return CountLines(u"WDVCL::All checks succeeded.") >= 3; }));
    // The successes are read before the cycle counter, so a cycle starting in between can only put
    // the counter ahead. It is ahead by one at most, as a further cycle would need an answer from
    // this thread.
    const std::size_t successes = CountLines(u"WDVCL::All checks succeeded.");
    const std::uint32_t cycles = watchDog.GetCycleCount();
    EXPECT_TRUE(cycles == successes || cycles == successes + 1);
    EXPECT_EQ(watchDog.GetTimeOutCount(), 0);
    EXPECT_EQ(watchDog.GetErrorCount(), 0);
    EXPECT_EQ(CountLines(u"invalid trace-index"), 0u);

    char16_t text[64] = {};
    EXPECT_GT(Platform::GetWindowTextW(watchDog.GetWindowHandle(), text, 64), 0);
    EXPECT_EQ(Platform::UString(text).rfind(u"TQXMWatchDogVclMain(0x", 0), 0u);
}

TEST_F(WatchDogVclMainTest, SynchronizeModeChecksThroughItsAccessWorker)
{
    TQXMWatchDogVclMain& watchDog = Make(TQXMWatchDogVclMain::ModeSynchronize);
    // This mode runs a second loop, WATCHDOG_VCLMAIN, which the message mode test above expects to
    // be absent.
    ASSERT_TRUE(SpinUntil([&] { return CountLines(u"start WATCHDOG_VCLMAIN-loop") == 1; }, false));
    ASSERT_TRUE(RunUntil([&] { return CountLines(u"WDVCL::All checks succeeded.") >= 2; }));
    EXPECT_TRUE(watchDog.GetAccessRecord(0).Success);
    EXPECT_EQ(watchDog.GetErrorCount(), 0);
    EXPECT_EQ(CountLines(u"stop watchdog cycle"), 0u);
}

TEST_F(WatchDogVclMainTest, BlockedMainThreadLogsItsStackAtEachTimeOut)
{
    TQXMWatchDogVclMain& watchDog = Make(TQXMWatchDogVclMain::ModeMessage);
    // The clock has not moved while waiting for the check to be queued, so the check starts at the
    // very time stored in blocked.
    ASSERT_TRUE(SpinUntil([&] { return PendingChecks() == 1; }, false));
    const std::int64_t blocked = Now();
    // The main thread serves nothing for 3.5 s.
    for (int ms = 0; ms < 3500; ++ms)
        FLog.AdvanceMs(1);
    // 3500 ms hold three whole time-outs, at 1000, 2000 and 3000 ms; the remaining 500 ms do not
    // reach a fourth. Nothing is pumped here, so the check stays unanswered while the watchdog
    // thread catches up.
    ASSERT_TRUE(SpinUntil([&] { return watchDog.GetTimeOutCount() == 3; }, false));
    const auto timeOuts = LinesWith(
        u"WDVCL::Send message - FAILED, timeout(1000)ms reached, current vcl-main stack:\n");
    ASSERT_EQ(timeOuts.size(), 3u);
    EXPECT_NE(timeOuts[0].find(u"Stack trace for thread("), Platform::UString::npos);

    // Once the main thread serves again, the cycles that fell due meanwhile may follow at once.
    ASSERT_TRUE(SpinUntil([&] { return CountLines(u"WDVCL::All checks succeeded.") >= 1; }, true));
    EXPECT_EQ(Now(), blocked + 3500);
    EXPECT_EQ(CountLines(u"check duration(3500)ms"), 1u);
    const TQXMWatchDogVclMain::TAccessRecord record = watchDog.GetAccessRecord(0);
    EXPECT_TRUE(record.Success);
    // For a finished check this field holds the duration. The late answer still counts as a
    // success, and the three time-outs are not counted as errors.
    EXPECT_EQ(record.StartOrDuration, 3500);
    EXPECT_EQ(record.Cycle, 1u);
    EXPECT_EQ(watchDog.GetTimeOutCount(), 3);
    EXPECT_EQ(watchDog.GetErrorCount(), 0);
}

TEST_F(WatchDogVclMainTest, SameStackThirtyTimesInARowDumpsAllThreads)
{
    TQXMWatchDogVclMain& watchDog = Make(TQXMWatchDogVclMain::ModeMessage);
    ASSERT_TRUE(SpinUntil([&] { return PendingChecks() == 1; }, false));
    // The main thread waits where its stack stays the same; another thread moves the clock.
    std::promise<void> release;
    // The value -1 means never written, so a clock thread that leaves its loop early cannot pass
    // for a count of 0.
    std::atomic<int> dumpsAt31{-1};
    std::atomic<int> dumpsAt30{-1};
    std::thread clock([&] {
        // Each step waits for its own time-out before the clock moves again; otherwise several
        // seconds could pass before the watchdog looks, and the time-outs would not match the
        // steps.
        for (std::int64_t expected = 1; expected <= 31; ++expected) {
            FLog.AdvanceMs(1000);
            if (!SpinUntil([&] { return watchDog.GetTimeOutCount() >= expected; }, false))
                break;
            // The counter may reach 31 before the dump is written, so the last step also waits for
            // the line itself.
            if (expected == 31)
                (void)SpinUntil([&] { return CountLines(u"possible deadlock") > 0; }, false);
            if (expected == 30)
                dumpsAt30 = static_cast<int>(CountLines(u"possible deadlock, all threads stacks:"));
        }
        dumpsAt31 = static_cast<int>(CountLines(u"possible deadlock, all threads stacks:"));
        // Reached after an early break too, so the main thread is released in either case.
        release.set_value();
    });
    release.get_future().wait();
    clock.join();
    // The first stack sets the one to compare with; thirty equal ones follow.
    EXPECT_EQ(dumpsAt30.load(), 0);
    EXPECT_EQ(dumpsAt31.load(), 1);
    const auto dump =
        LinesWith(u"WDVCL::Send message - FAILED, possible deadlock, all threads stacks:");
    ASSERT_EQ(dump.size(), 1u);
    EXPECT_NE(dump[0].find(u"Stack trace for thread("), Platform::UString::npos);
    // The check was queued before the clock moved and is answered after 31 steps of 1000 ms, hence
    // 31000.
    ASSERT_TRUE(SpinUntil([&] { return CountLines(u"check duration(31000)ms") == 1; }, true));
}

TEST_F(WatchDogVclMainTest, SecondQueuedCheckIsRemovedWithOneLine)
{
    TQXMWatchDogVclMain& watchDog = Make(TQXMWatchDogVclMain::ModeMessage);
    ASSERT_TRUE(SpinUntil([&] { return PendingChecks() == 1; }, false));
    ASSERT_TRUE(Platform::PostMessage(watchDog.GetWindowHandle(), WM_QXMWD_VCL_CHECKVCLMAIN, 0, 0));
    EXPECT_EQ(PendingChecks(), 2u);
    Platform::ProcessMessages();
    // Serving the first check also takes the second out of the queue; the logged number counts the
    // removed ones only.
    EXPECT_EQ(PendingChecks(), 0u);
    const auto removed =
        LinesWith(u"- Removed multiple(1) queued WM_QXMWD_VCL_CHECKVCLMAIN(0x00005841)");
    EXPECT_EQ(removed.size(), 1u);
    ASSERT_TRUE(SpinUntil([&] { return CountLines(u"WDVCL::All checks succeeded.") == 1; }, false));
    EXPECT_TRUE(watchDog.GetAccessRecord(0).Success);
    EXPECT_EQ(CountLines(u"invalid trace-index"), 0u);
}

TEST_F(WatchDogVclMainTest, AnswerForAnotherIndexIsLoggedAndLeavesTheCheckOpen)
{
    TQXMWatchDogVclMain& watchDog = Make(TQXMWatchDogVclMain::ModeMessage);
    ASSERT_TRUE(SpinUntil([&] { return PendingChecks() == 1; }, false));
    (void)Platform::RemovePostedMessages(watchDog.GetWindowHandle(), WM_QXMWD_VCL_CHECKVCLMAIN);
    // The genuine check was taken out unanswered, and 1300 lies beyond the 1200 records of a
    // trace, so this answer matches no open check.
    ASSERT_TRUE(
        Platform::PostMessage(watchDog.GetWindowHandle(), WM_QXMWD_VCL_CHECKVCLMAIN, 1300, 0));
    Platform::ProcessMessages();
    EXPECT_EQ(CountLines(u"WDVCL::FinishAccessTrace - got invalid trace-index(1300)"), 1u);
    EXPECT_FALSE(watchDog.GetAccessRecord(0).Success);
}

TEST_F(WatchDogVclMainTest, ModeZeroStartsNothingAndEndsWithEmptyStatistics)
{
    TQXMWatchDogVclMain& watchDog = Make(0);
    EXPECT_EQ(watchDog.GetWindowHandle(), 0u);
    EXPECT_EQ(CountLines(u"WDVCL - start"), 0u);
    // The statistics are written on destruction even though nothing was started. Without a sample
    // the minimum keeps its starting value, the largest 64-bit signed number, and maximum and
    // average stay 0.
    FWatchDog.reset();
    EXPECT_EQ(CountLines(u"TOSWorkerThread"), 0u);
    const auto statistic = LinesWith(u"WDVCL::Access statistic:\n");
    ASSERT_EQ(statistic.size(), 1u);
    EXPECT_NE(statistic[0].find(
                  u"Vcl access intervalls:\nmin(9223372036854775807 ms), max(0 ms) avrg(0 ms) "
                  u"success-count(0) err-count(0)\nVcl access cycles:\ninterval(200 ms), "
                  u"timeout(1000 ms) all-err-count(0) all-timeouts-count(0)\nFirst access: "
                  u"all-cycle(0)\nLast access: all-cycle(0)"),
              Platform::UString::npos);
}

TEST_F(WatchDogVclMainTest, TwelveHundredthRecordWritesTheStatisticsAndStartsANewTrace)
{
    TQXMWatchDogVclMain& watchDog = Make(TQXMWatchDogVclMain::ModeMessage);
    // Each check is answered one interval late, so no cycle pauses: the test does not wait
    // for a waiting thread to notice the clock.
    ASSERT_TRUE(SpinUntil(
        [&] {
            // Moving the clock only while a check is queued makes each one last exactly 200 ms, so
            // minimum, maximum and average agree.
            if (PendingChecks() > 0) {
                FLog.AdvanceMs(200);
                Platform::ProcessMessages();
            }
            return CountLines(u"WDVCL::Access statistic:\n") == 1;
        },
        false));
    const auto statistic = LinesWith(u"WDVCL::Access statistic:\n");
    EXPECT_NE(statistic[0].find(u"Vcl access intervalls:\nmin(200 ms), max(200 ms) avrg(200 ms) "
                                u"success-count(1200) err-count(0)"),
              Platform::UString::npos);
    EXPECT_NE(statistic[0].find(u"First access: all-cycle(1)\nLast access: all-cycle(1200)"),
              Platform::UString::npos);
    // The new trace is empty or already holds the record of the next cycle, depending on how far
    // the watchdog thread has got.
    EXPECT_LT(watchDog.GetTraceCount(), 2u);
}

}  // namespace Qxmthreads_ns

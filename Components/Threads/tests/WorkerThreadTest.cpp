/*
 * Runs a worker thread with a single event and checks on which thread its method is called, what a
 * time-out does and how the loop ends. The fixture's descriptors connect the worker to atomic
 * flags and counters, which the tests watch from the main thread.
 */
#include "AsyncTestSupport.h"

#include <Components/Threads/WorkerThread.h>
#include <Platform/Threads/ThreadRegistry.h>

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <stdexcept>

namespace Qxmthreads_ns {

namespace {

class WorkerThreadTest : public testing::Test, protected TThreadsTestBase
{
protected:
    Platform::TEvent FEvent{false, false};
    TWorkerThreadEventDesc FDesc;
    TWorkerThreadEventDesc FStartup;
    TWorkerThreadEventDesc FShutdown;
    std::atomic<int> FCalls{0};
    std::atomic<std::uint32_t> FCallThread{0};
    std::atomic<bool> FStarted{false};
    std::atomic<bool> FShutDown{false};
    std::atomic<bool> FThrow{false};

    // The worker receives pointers to the fixture's descriptors and event, so these must outlive
    // it; a worker held in a test's local variable is gone before the fixture. Startup and
    // shutdown are unsynchronised and need no pumping.
    std::unique_ptr<TOSWorkerThread> Make(bool synchronize, std::uint32_t timeOutMs)
    {
        FDesc.Event = &FEvent;
        FDesc.Synchronize = synchronize;
        FDesc.EventMethod = [this] {
            if (FThrow.load())
                throw std::runtime_error("method failed");
            FCallThread = Platform::GetCurrentThreadId();
            ++FCalls;
        };
        FStartup.Synchronize = false;
        FStartup.EventMethod = [this] { FStarted = true; };
        FShutdown.Synchronize = false;
        FShutdown.EventMethod = [this] { FShutDown = true; };
        return std::make_unique<TOSWorkerThread>("WORKER", &FDesc, 1, timeOutMs, &FStartup,
                                                 &FShutdown);
    }
};

}  // namespace

TEST_F(WorkerThreadTest, EventRunsTheMethodOnTheWorkerBetweenStartupAndShutdown)
{
    auto worker = Make(false, Platform::INFINITE);
    ASSERT_TRUE(SpinUntil(
        [&] { return CountLines(u"- start WORKER-loop, tag(0x00000000) eventcount(1)") == 1; },
        false));
    EXPECT_TRUE(FStarted.load());
    FEvent.SetEvent();
    ASSERT_TRUE(SpinUntil([&] { return FCalls.load() == 1; }, false));
    EXPECT_NE(FCallThread.load(), Platform::GetCurrentThreadId());
    EXPECT_EQ(Platform::GetThreadName(FCallThread.load()), u"WORKER");
    worker.reset();
    // Destroying the worker waits for its shutdown method, so the flag can be checked at once.
    EXPECT_TRUE(FShutDown.load());
    EXPECT_EQ(FCalls.load(), 1);
    EXPECT_EQ(CountLines(u"- stopped loop, tag(0x00000000)"), 1u);
    EXPECT_EQ(CountLines(u"- leave threadproc, tag(0x00000000)"), 1u);
}

TEST_F(WorkerThreadTest, TimeOutRunsEventZeroPeriodicallyOnTheMainThreadWhenSynchronised)
{
    // The event is never set, so the calls can come only from the 10 ms time-out. Pumping is
    // required, as a synchronised method runs when the main thread serves it.
    auto worker = Make(true, 10);
    ASSERT_TRUE(SpinUntil(
        [&] {
            FLog.AdvanceMs(1);
            return FCalls.load() >= 3;
        },
        true));
    EXPECT_EQ(FCallThread.load(), Platform::GetCurrentThreadId());
}

TEST_F(WorkerThreadTest, ExceptionEndsTheLoopAndTheShutdownStillRuns)
{
    FThrow = true;
    auto worker = Make(false, Platform::INFINITE);
    FEvent.SetEvent();
    // The worker still exists here: the exception, not the destructor, led to the shutdown.
    ASSERT_TRUE(SpinUntil([&] { return FShutDown.load(); }, false));
    EXPECT_EQ(CountLines(u"TOSWorkerThread::Exec/Loop - Exception occurred, this(0x"), 1u);
    EXPECT_EQ(CountLines(u" WORKER/tag(0x00000000)!"), 1u);
    EXPECT_EQ(CountLines(u"WTD[EventIndex].EventMethod()"), 1u);
}

}  // namespace Qxmthreads_ns

/*
 * Checks worker threads, events, detached threads and the faults that make a chosen start or event
 * creation fail. Small TThread subclasses supply the bodies, and the test's own thread acts as the
 * main thread, serving a worker's synchronous call while it waits for that worker. A body's return
 * value or exception is read after WaitFor. Faults are armed by free functions and not on an
 * object, so the tests that arm one disarm it at the end.
 */
#include <Platform/Loop/EventLoop.h>
#include <Platform/Threads/DetachedThread.h>
#include <Platform/Threads/Event.h>
#include <Platform/Threads/Thread.h>
#include <Platform/Threads/ThreadFault.h>
#include <Platform/Threads/ThreadRegistry.h>

#include <gtest/gtest.h>

#include <atomic>
#include <csignal>
#include <future>
#include <memory>
#include <sched.h>
#include <stdexcept>
#include <string>
#include <sys/resource.h>
#include <system_error>
#include <thread>

using namespace Platform;

namespace {

// Runs until told to end, talking to the main thread on the way.
class TCountingThread : public TThread
{
public:
    // Stops the worker while this class is still whole: once this destructor is done, Wake and the
    // counters are gone and TerminatedSet no longer reaches this override. One test never starts
    // the thread, so both calls must also return in that case.
    ~TCountingThread() override
    {
        Terminate();
        WaitFor();
    }

    std::atomic<int> Rounds{0};
    std::atomic<std::uint32_t> SeenMainThreadId{0};
    TEvent Wake{false, false};

protected:
    void Execute() override
    {
        // Runs on the main thread while the worker waits for it, so the id noted is the main
        // thread's.
        Synchronize([this] { SeenMainThreadId = GetCurrentThreadId(); });
        while (!Terminated()) {
            ++Rounds;
            // Waits without a limit, so only the event ends it. If Terminate comes between the
            // check and this wait, the event is already set and the wait returns at once.
            Wake.WaitFor(INFINITE);
        }
        SetReturnValue(7);
    }
    void TerminatedSet() override { Wake.SetEvent(); }
};

class TFailingThread : public TThread
{
public:
    // The body must be over before the object goes, also in tests that do not wait themselves.
    ~TFailingThread() override { WaitFor(); }

protected:
    void Execute() override { throw std::runtime_error("worker failed"); }
};

}  // namespace

TEST(ThreadTest, RunsOnlyAfterStartAndHandsItsResultToWaitFor)
{
    TCountingThread thread;
    EXPECT_FALSE(thread.Started());
    EXPECT_EQ(thread.ThreadID(), 0u);
    thread.Start();
    EXPECT_THROW(thread.Start(), std::logic_error);
    // May come before the body reaches its loop. The result is still 7, since the synchronous call
    // and SetReturnValue lie outside the loop.
    thread.Terminate();
    // The main thread keeps serving the worker's synchronous call while it waits.
    EXPECT_EQ(thread.WaitFor(), 7u);
    EXPECT_TRUE(thread.Finished());
    EXPECT_NE(thread.ThreadID(), 0u);
    EXPECT_NE(thread.ThreadID(), GetCurrentThreadId());
    EXPECT_EQ(thread.SeenMainThreadId.load(), GetCurrentThreadId());
    EXPECT_EQ(thread.FatalException(), nullptr);
}

TEST(ThreadTest, TheStartFaultFailsTheNthStartOnceAsTheSystemWould)
{
    // Counts starts from here: the first runs, the second fails, and the third runs again because
    // the fault fires once.
    ArmThreadStartFault(2);
    TFailingThread first;
    first.Start();
    TFailingThread second;
    try {
        second.Start();
        FAIL() << "the second start ran";
    } catch (const std::system_error& error) {
        EXPECT_EQ(error.code(), std::errc::resource_unavailable_try_again);
    }
    EXPECT_FALSE(second.Started());
    TFailingThread third;
    third.Start();
    EXPECT_TRUE(third.Started());
    DisarmThreadStartFault();
}

TEST(ThreadTest, AnExceptionOfExecuteIsKeptNotLost)
{
    TFailingThread thread;
    thread.Start();
    // Returns normally although the body threw; the exception is fetched separately below.
    thread.WaitFor();
    ASSERT_NE(thread.FatalException(), nullptr);
    try {
        std::rethrow_exception(thread.FatalException());
    } catch (const std::runtime_error& error) {
        EXPECT_EQ(std::string(error.what()), "worker failed");
    }
}

TEST(ThreadTest, QueuedCallsCarryTheThreadAsOwner)
{
    TCountingThread thread;
    int ran = 0;
    thread.Queue([&] { ++ran; });
    thread.Queue([&] { ++ran; });
    // The thread was never started, so both calls are still in the queue. They are found by their
    // owner, and ProcessMessages then has nothing of theirs to run.
    EXPECT_EQ(TThread::RemoveQueuedEvents(&thread), 2u);
    ProcessMessages();
    EXPECT_EQ(ran, 0);
}

TEST(ThreadTest, PriorityAndBackgroundModeApplyToARunningThread)
{
    TCountingThread thread;
    thread.SetPriority(TThreadPriority::tpLower);
    thread.Start();
    thread.SetBackgroundMode(true);
    thread.SetPriority(TThreadPriority::tpHigher);
    // Linux may refuse to raise a priority without rights, so the test compares what the object
    // reports and not the system's value.
    EXPECT_EQ(thread.Priority(), TThreadPriority::tpHigher);
}

namespace {

// Goes to the background from its own body and notes the policy it then runs under.
class TSelfLoweringThread : public TThread
{
public:
    // A plain int will do because the test reads it only after WaitFor; -1 is no policy, so a body
    // that never ran shows.
    int Policy = -1;

protected:
    void Execute() override
    {
        SetBackgroundMode(true);
        Policy = ::sched_getscheduler(0);
    }
};

}  // namespace

TEST(ThreadTest, AThreadGoesToTheBackgroundFromItsOwnBody)
{
    TSelfLoweringThread thread;
    thread.Start();
    thread.WaitFor();
    EXPECT_EQ(thread.Policy, SCHED_IDLE);
}

TEST(ThreadTest, TheCallingThreadLowersItsOwnPriorityOnly)
{
    // Lowering is never refused, so it works without rights; the caller's own thread keeps its
    // priority.
    const int before = ::getpriority(PRIO_PROCESS, Platform::GetCurrentThreadId());
    std::promise<std::pair<bool, int>> seen;
    std::thread worker([&seen] {
        const bool set = SetCurrentThreadPriority(TThreadPriority::tpLowest);
        // On Linux the nice value belongs to a single thread, and getpriority accepts a thread id
        // here, so the worker and the caller can be told apart.
        seen.set_value({set, ::getpriority(PRIO_PROCESS, Platform::GetCurrentThreadId())});
    });
    worker.join();
    const auto [set, nice] = seen.get_future().get();
    EXPECT_TRUE(set);
    EXPECT_EQ(nice, 10);
    EXPECT_EQ(::getpriority(PRIO_PROCESS, Platform::GetCurrentThreadId()), before);
}

TEST(DetachedThreadTest, TheBodyRunsOnItsOwnThreadWithAnAlternateSignalStack)
{
    // The stack a crash report of an overflow runs on is set up before the body.
    auto seen = std::make_shared<std::promise<std::pair<bool, bool>>>();
    const std::uint32_t starter = Platform::GetCurrentThreadId();
    // The body shares ownership of the promise: a detached thread cannot be joined and may still
    // be inside set_value when the test returns.
    ASSERT_TRUE(Platform::StartDetachedThread([seen, starter] {
        stack_t stack{};
        (void)::sigaltstack(nullptr, &stack);
        // SS_DISABLE is set when the thread has no alternate stack.
        const bool hasStack = (stack.ss_flags & SS_DISABLE) == 0 && stack.ss_size > 0;
        seen->set_value({hasStack, Platform::GetCurrentThreadId() != starter});
    }));
    const auto [hasStack, ownThread] = seen->get_future().get();
    EXPECT_TRUE(hasStack);
    EXPECT_TRUE(ownThread);
}

TEST(ThreadTest, TheEventFaultFailsTheNthEventOnceAsTheSystemWould)
{
    ArmEventCreateFault(2);
    TEvent first;
    try {
        TEvent second;
        FAIL() << "the second event was made";
    } catch (const std::system_error& error) {
        // The simulated failure is the one a process meets when it has run out of file
        // descriptors.
        EXPECT_EQ(error.code(), std::errc::too_many_files_open);
    }
    TEvent third;
    third.SetEvent();
    // With a limit of 0 the wait only looks: the third event was made after the fault had fired
    // and works normally.
    EXPECT_EQ(third.WaitFor(0), TWaitResult::wrSignaled);
    DisarmEventCreateFault();
}

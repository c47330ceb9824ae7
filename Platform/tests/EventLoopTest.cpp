/*
 * Checks how work reaches the main thread, here the thread running the tests, and how the loop
 * carries it out. Workers hand over calls with Synchronize and wait for them, while Queue leaves a
 * call for later under an owner's address. Both kinds run only when the main thread serves them,
 * so each test has to pump before it joins a worker or looks at a result.
 */
#include <Platform/Loop/EventLoop.h>

#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

using namespace Platform;

TEST(EventLoopTest, SynchronizeRunsInlineOnTheMainThread)
{
    bool ran = false;
    MainThread::Synchronize([&] { ran = true; });
    EXPECT_TRUE(ran);
}

TEST(EventLoopTest, WorkersWaitForTheMainThreadAndGetItsExceptions)
{
    // The log needs no lock: the call that fills it runs on this thread while the worker waits.
    // The caught text is written by the worker and read after the join.
    std::vector<std::string> log;
    std::atomic<int> done{0};
    std::string caught;
    std::thread worker([&] {
        MainThread::Synchronize([&] { log.push_back("sync"); });
        try {
            MainThread::Synchronize([] { throw std::runtime_error("refused"); });
        } catch (const std::runtime_error& error) {
            caught = error.what();
        }
        done = 1;
    });
    // Joining straight away would hang, as the worker cannot finish until this thread has run its
    // two calls.
    while (done == 0)
        MainThread::CheckSynchronize(1000);
    worker.join();
    EXPECT_EQ(log, std::vector<std::string>{"sync"});
    EXPECT_EQ(caught, "refused");
    EXPECT_FALSE(MainThread::CheckSynchronize(0));
}

TEST(EventLoopTest, QueuedCallsRunInOrderAndCanBeTakenBack)
{
    std::string order;
    int owner = 0;
    int other = 0;
    MainThread::Queue(&owner, [&] { order += "a"; });
    MainThread::Queue(&other, [&] { order += "b"; });
    MainThread::Queue(&owner, [&] { order += "c"; });
    MainThread::Queue(&owner, [&] { order += "d"; });
    // Runs just the oldest call of this owner, "a". RemoveQueued then drops "c" and "d", hence 2,
    // and the other owner's "b" is left for ProcessMessages.
    EXPECT_TRUE(MainThread::RunQueuedNow(&owner));
    EXPECT_EQ(order, "a");
    EXPECT_EQ(MainThread::RemoveQueued(&owner), 2u);
    ProcessMessages();
    EXPECT_EQ(order, "ab");
    EXPECT_FALSE(MainThread::RunQueuedNow(&owner));
}

TEST(EventLoopTest, SynchronousCallsGoBeforeQueuedOnes)
{
    std::string order;
    int owner = 0;
    MainThread::Queue(&owner, [&] { order += "q"; });
    std::atomic<bool> waiting{false};
    std::thread worker([&] {
        waiting = true;
        MainThread::Synchronize([&] { order += "s"; });
    });
    // The flag goes up just before Synchronize is called, so the call may not have arrived yet;
    // that is why the check below is repeated.
    while (!waiting)
        std::this_thread::yield();
    // Wait until the synchronous call is in the queue, then let the loop run both lanes.
    while (order.empty()) {
        if (MainThread::CheckSynchronize(1000))
            break;
    }
    worker.join();
    ProcessMessages();
    EXPECT_EQ(order, "sq");
}

TEST(EventLoopTest, ExceptionsOfQueuedCallsReachTheHandler)
{
    std::string reported;
    SetDispatchExceptionHandler([&](std::exception_ptr error) {
        try {
            std::rethrow_exception(error);
        } catch (const std::exception& e) {
            reported = e.what();
        }
    });
    bool later = false;
    // The faulty call is queued first, so the second one can run only if the loop carries on after
    // the exception.
    MainThread::Queue(nullptr, [] { throw std::runtime_error("broken item"); });
    MainThread::Queue(nullptr, [&] { later = true; });
    ProcessMessages();
    // The handler refers to a local string and has to be removed before that string is gone.
    SetDispatchExceptionHandler(nullptr);
    EXPECT_EQ(reported, "broken item");
    EXPECT_TRUE(later);  // one faulty item does not stop the loop
}

TEST(EventLoopTest, HeadlessLoopRunsUntilTerminatedAndFiresTimers)
{
    THeadlessEventLoop loop;
    InstallEventLoopDriver(&loop);
    int ticks = 0;
    // Declared before the timer is started because the callback needs the number to stop its own
    // timer; it reads it on the third tick, inside Run.
    std::uint32_t timer = 0;
    timer = loop.StartTimer(0, [&] {
        if (++ticks == 3) {
            loop.StopTimer(timer);
            loop.Terminate(7);
        }
    });
    EXPECT_EQ(loop.Run(), 7);
    EXPECT_EQ(ticks, 3);
    // A loop that has ended can be run again, and the earlier exit code 7 does not carry over.
    MainThread::Queue(nullptr, [&] { loop.Terminate(0); });
    EXPECT_EQ(loop.Run(), 0);
    // The driver is a pointer to the local loop, so it is taken out before the loop is destroyed.
    InstallEventLoopDriver(nullptr);
}

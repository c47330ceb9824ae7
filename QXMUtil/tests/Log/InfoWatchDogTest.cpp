#include <Platform/Base/TimeSource.h>
#include <Platform/Threads/Event.h>
#include <QXMUtil/Log/InfoWatchDog.h>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>

using Qxminfo_ns::TQXMInfoWatchDog;

namespace {

// Generous: a pass normally follows within microseconds, and a wake-up merged with a running
// pass goes out with the next cycle, a second later.
constexpr std::uint32_t WatchDogPassWaitMs = 20000;

struct TPassCounter
{
    std::atomic<int> Passes{0};
    Platform::TEvent Passed{false, false};

    std::function<void()> Callback()
    {
        return [this] {
            ++Passes;
            Passed.SetEvent();
        };
    }
};

}  // namespace

TEST(TQXMInfoWatchDogTest, FirstPassRunsAtOnceAndWakeUpAsksForAnother)
{
    TPassCounter counter;
    TQXMInfoWatchDog watchDog(counter.Callback());
    ASSERT_EQ(counter.Passed.WaitFor(WatchDogPassWaitMs), Platform::TWaitResult::wrSignaled);
    const int before = counter.Passes.load();
    watchDog.WakeUp();
    ASSERT_EQ(counter.Passed.WaitFor(WatchDogPassWaitMs), Platform::TWaitResult::wrSignaled);
    EXPECT_GT(counter.Passes.load(), before);
}

TEST(TQXMInfoWatchDogTest, DestructionMakesOneLastPass)
{
    TPassCounter counter;
    auto watchDog = std::make_unique<TQXMInfoWatchDog>(counter.Callback());
    ASSERT_EQ(counter.Passed.WaitFor(WatchDogPassWaitMs), Platform::TWaitResult::wrSignaled);
    const int before = counter.Passes.load();
    watchDog.reset();
    EXPECT_GT(counter.Passes.load(), before);
}

TEST(TQXMInfoWatchDogTest, AWakeUpDuringAPassGetsAPassOfItsOwn)
{
    // The clock stands still, so the cycle never ends a wait: only wake-ups make passes.
    Platform::TManualTimeSource clock(1'000'000'000, 0);
    const Platform::TTimeSourceScope scope(clock);
    std::mutex mutex;
    std::condition_variable passed;
    int passes = 0;
    std::atomic<TQXMInfoWatchDog*> watchDog{nullptr};
    const auto waitForPasses = [&](int count) {
        std::unique_lock lock(mutex);
        return passed.wait_for(lock, std::chrono::milliseconds(WatchDogPassWaitMs),
                               [&] { return passes >= count; });
    };
    TQXMInfoWatchDog dog([&] {
        int pass = 0;
        {
            const std::lock_guard lock(mutex);
            pass = ++passes;
        }
        passed.notify_all();
        // The request of a logging thread that fills the buffer while this pass saves.
        if (pass == 2)
            watchDog.load()->WakeUp();
    });
    watchDog.store(&dog);
    ASSERT_TRUE(waitForPasses(1));
    dog.WakeUp();
    EXPECT_TRUE(waitForPasses(3));
}

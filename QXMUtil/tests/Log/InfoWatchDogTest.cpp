#include <Platform/Threads/Event.h>
#include <QXMUtil/Log/InfoWatchDog.h>

#include <gtest/gtest.h>

#include <atomic>
#include <memory>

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

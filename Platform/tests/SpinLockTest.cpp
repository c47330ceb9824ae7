#include <Platform/Threads/SpinLock.h>

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

TEST(SpinLockTest, ASecondThreadWaitsUntilTheHolderLeaves)
{
    Platform::TSpinLock lock;
    lock.Enter();
    std::atomic<bool> entered{false};
    std::atomic<bool> trying{false};
    std::thread second([&] {
        trying = true;
        const Platform::TSpinLockScope scope(lock);
        entered = true;
    });
    while (!trying.load())
        std::this_thread::yield();
    EXPECT_FALSE(lock.TryEnter());  // held: neither this thread nor the second gets it
    EXPECT_FALSE(entered.load());
    lock.Leave();
    second.join();
    EXPECT_TRUE(entered.load());
    EXPECT_TRUE(lock.TryEnter());  // the second thread left it free
    lock.Leave();
}

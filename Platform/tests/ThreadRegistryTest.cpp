/*
 * Checks the main-thread mark, thread ids and thread names, using short-lived threads that are
 * joined before their results are read.
 */
#include <Platform/Threads/ThreadRegistry.h>

#include <gtest/gtest.h>

#include <pthread.h>
#include <string>
#include <thread>

TEST(ThreadRegistryTest, MainThreadIsTheOneThatSaidSo)
{
    // The test main marked its thread.
    EXPECT_TRUE(Platform::IsMainThread());
    EXPECT_EQ(Platform::MainThreadId(), Platform::GetCurrentThreadId());
    bool otherIsMain = true;
    std::uint32_t otherId = 0;
    std::thread([&] {
        otherIsMain = Platform::IsMainThread();
        otherId = Platform::GetCurrentThreadId();
    }).join();
    EXPECT_FALSE(otherIsMain);
    EXPECT_NE(otherId, Platform::GetCurrentThreadId());
}

TEST(ThreadRegistryTest, KeepsTheFullNameAndGivesTheSystemFifteenBytes)
{
    std::uint32_t id = 0;
    std::string systemName;
    std::thread([&] {
        Platform::NameThreadForDebugging(u"QXM shell execution worker");
        id = Platform::GetCurrentThreadId();
        char buffer[32] = {};
        ::pthread_getname_np(::pthread_self(), buffer, sizeof(buffer));
        systemName = buffer;
    }).join();
    // The thread has already ended here, so its name must outlast it.
    EXPECT_EQ(Platform::GetThreadName(id), u"QXM shell execution worker");
    // Linux keeps 16 bytes for a thread name, the terminating zero included, so 15 of the 26
    // characters remain.
    EXPECT_EQ(systemName, "QXM shell execu");
    EXPECT_EQ(Platform::GetThreadName(0xFFFFFFF0u), u"");
}

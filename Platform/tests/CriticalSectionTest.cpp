/*
 * Checks that a critical section counts repeated entries by its owner and turns other threads away
 * until the last matching leave.
 */
#include <Platform/Threads/CriticalSection.h>
#include <Platform/Threads/ThreadRegistry.h>

#include <gtest/gtest.h>

#include <thread>

using Platform::TCriticalSection;

TEST(CriticalSectionTest, OwnerEntersAgainOthersAreRefused)
{
    TCriticalSection section;
    EXPECT_EQ(section.OwnerThread(), 0u);
    section.Enter();
    ASSERT_TRUE(section.TryEnter());
    EXPECT_EQ(section.Depth(), 2u);
    EXPECT_EQ(section.OwnerThread(), Platform::GetCurrentThreadId());

    // Starts as true so that a refusal has to change it; each probe thread is joined before the
    // flag is read, so plain bool is enough.
    bool otherEntered = true;
    std::thread([&] { otherEntered = section.TryEnter(); }).join();
    EXPECT_FALSE(otherEntered);

    section.Leave();
    std::thread([&] { otherEntered = section.TryEnter(); }).join();
    EXPECT_FALSE(otherEntered);  // still held once

    section.Leave();
    EXPECT_EQ(section.OwnerThread(), 0u);
    std::thread([&] {
        otherEntered = section.TryEnter();
        if (otherEntered)
            section.Leave();
    }).join();
    EXPECT_TRUE(otherEntered);
}

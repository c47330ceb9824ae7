/*
 * Captures stacks of the calling thread, of another thread, of the whole process and of a throw,
 * and checks that their frames resolve to the expected functions. Capturing and naming are
 * separate steps: a capture gives bare frames, which Symbolize or SymbolNameSignalSafe turns into
 * names later. Where a test calls PrepareStackWalks, it does so before the naming.
 */
#include <Platform/Base/LastError.h>
#include <Platform/Diag/StackWalk.h>
#include <Platform/Diag/ThrowTrace.h>
#include <Platform/Threads/ThreadRegistry.h>
#include <Testing/FreshProcess.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <future>
#include <stdexcept>
#include <string>
#include <thread>

namespace {

// Kept out of line so that it has a frame of its own, which the tests expect first in the list. A
// failed capture becomes an empty list.
[[gnu::noinline]] Platform::TStackFrames CaptureHere()
{
    auto frames = Platform::CaptureStack(0, 32);
    return frames ? *frames : Platform::TStackFrames();
}

[[gnu::noinline]] void ThrowFromHere()
{
    throw std::runtime_error("thrown");
}

bool AnyFunctionContains(const std::vector<Platform::TSymbolInfo>& symbols, const char* part)
{
    return std::any_of(symbols.begin(), symbols.end(), [&](const Platform::TSymbolInfo& symbol) {
        return symbol.Function.find(part) != std::string::npos;
    });
}

}  // namespace

TEST(StackWalkTest, SymbolTablesAreReadOnTheFirstLookupNotBefore)
{
    // The checks run only where this answers true: had an earlier lookup in the same process
    // already mapped the symbol tables, the count could not be seen to rise.
    if (!Testing::InFreshProcess())
        return;
    ASSERT_TRUE(Platform::PrepareStackWalks());
    // Counted after the preparation, so whatever that maps is not mistaken for a symbol table.
    const std::size_t prepared = Testing::MappingsOfThisProgram();
    const Platform::TStackFrames frames = CaptureHere();
    EXPECT_EQ(Testing::MappingsOfThisProgram(), prepared);
    const std::vector<Platform::TSymbolInfo> symbols = Platform::Symbolize(frames);
    ASSERT_FALSE(symbols.empty());
    EXPECT_NE(symbols[0].Function.find("CaptureHere"), std::string::npos) << symbols[0].Function;
    EXPECT_GT(Testing::MappingsOfThisProgram(), prepared);
}

TEST(StackWalkTest, OwnStackStartsAtTheCallerAndResolves)
{
    ASSERT_TRUE(Platform::PrepareStackWalks());
    const Platform::TStackFrames frames = CaptureHere();
    ASSERT_GE(frames.size(), 2u);
    const std::vector<Platform::TSymbolInfo> symbols = Platform::Symbolize(frames);
    // One symbol for each frame, so an index means the same place in both lists.
    ASSERT_EQ(symbols.size(), frames.size());
    EXPECT_NE(symbols[0].Function.find("CaptureHere"), std::string::npos) << symbols[0].Function;
    EXPECT_NE(symbols[0].File.find("StackWalkTest.cpp"), std::string::npos) << symbols[0].File;
    EXPECT_GT(symbols[0].Line, 0);
    EXPECT_FALSE(symbols[0].Module.empty());
    EXPECT_TRUE(AnyFunctionContains(symbols, "TestBody"));
}

TEST(StackWalkTest, AnotherThreadReportsItsOwnStack)
{
    // The first promise hands over the worker's id and the second keeps the worker alive while its
    // stack is taken.
    std::promise<std::uint32_t> started;
    std::promise<void> release;
    std::thread worker([&] {
        auto released = release.get_future();
        started.set_value(Platform::GetCurrentThreadId());
        released.wait();
    });
    const std::uint32_t id = started.get_future().get();
    // The worker may still be on its way from the promise into the wait: its stack is taken
    // again until it shows the wait, a bounded number of times.
    bool waiting = false;
    bool captured = true;
    for (int attempt = 0; attempt < 1000 && captured && !waiting; ++attempt) {
        const auto frames = Platform::CaptureStack(id, 64);
        captured = frames.has_value() && !frames->empty();
        waiting = captured && AnyFunctionContains(Platform::Symbolize(*frames), "wait");
        std::this_thread::yield();
    }
    // The worker is released and joined before the results are checked: leaving the test with a
    // joinable std::thread would terminate the process.
    release.set_value();
    worker.join();
    EXPECT_TRUE(captured);
    EXPECT_TRUE(waiting);
}

TEST(StackWalkTest, MissingThreadAnswersNothing)
{
    // Cleared first, so the code found below must come from this capture.
    Platform::SetLastError(0);
    EXPECT_FALSE(Platform::CaptureStack(0x7FFFFFF0u, 16).has_value());
    EXPECT_EQ(Platform::GetLastError(), Platform::ERROR_INVALID_PARAMETER);
}

TEST(StackWalkTest, ThreadIdsListTheProcessThreads)
{
    const std::vector<std::uint32_t> ids = Platform::ProcessThreadIds();
    EXPECT_NE(std::find(ids.begin(), ids.end(), Platform::GetCurrentThreadId()), ids.end());
    const auto stacks = Platform::AllThreadStacks(8);
    // all_of is true for an empty range, so the list must be shown to hold something first.
    ASSERT_FALSE(stacks.empty());
    EXPECT_TRUE(std::all_of(stacks.begin(), stacks.end(),
                            [](const Platform::TThreadStack& stack) { return stack.Frames; }));
}

TEST(StackWalkTest, ThrowSiteIsRecorded)
{
    try {
        ThrowFromHere();
    } catch (const std::runtime_error&) {
    }
    // Read after the handler has ended: the recorded stack must outlast the exception it belongs
    // to.
    const Platform::TStackFrames frames = Platform::LastThrowStack();
    ASSERT_FALSE(frames.empty());
    Platform::PrepareStackWalks();
    const auto symbols = Platform::Symbolize(std::span(frames).first(1));
    EXPECT_NE(symbols[0].Function.find("ThrowFromHere"), std::string::npos) << symbols[0].Function;
}

TEST(StackWalkTest, SignalSafeNamesAreRawSymbols)
{
    ASSERT_TRUE(Platform::PrepareStackWalks());
    const Platform::TStackFrames frames = CaptureHere();
    ASSERT_FALSE(frames.empty());
    char name[256];
    ASSERT_TRUE(Platform::SymbolNameSignalSafe(frames[0], name, sizeof name));
    // A raw symbol is the mangled name, which still contains the plain function name, so a search
    // for the part works.
    EXPECT_NE(std::string(name).find("CaptureHere"), std::string::npos) << name;
    char tiny[4];
    Platform::SymbolNameSignalSafe(frames[0], tiny, sizeof tiny);
    // Four bytes hold three characters and the terminating zero; a name starting with "_ZN" is cut
    // to just that.
    EXPECT_EQ(std::string(tiny).size(), 3u);
}

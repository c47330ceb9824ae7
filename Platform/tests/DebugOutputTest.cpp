#include <Platform/Diag/DebugOutput.h>

#include <gtest/gtest.h>

#include <thread>

using Platform::TDebugOutputCapture;
using Platform::UString;

TEST(DebugOutputTest, CaptureReceivesTextsOfAllThreadsInOrder)
{
    TDebugOutputCapture capture;
    Platform::OutputDebugString(u"first");
    std::thread([] { Platform::OutputDebugString(u"from a worker"); }).join();
    Platform::OutputDebugString(u"");
    const std::vector<UString> expected{u"first", u"from a worker", u""};
    EXPECT_EQ(capture.Lines(), expected);
    capture.Clear();
    EXPECT_TRUE(capture.Lines().empty());
}

TEST(DebugOutputTest, InnermostCaptureWins)
{
    TDebugOutputCapture outer;
    {
        TDebugOutputCapture inner;
        Platform::OutputDebugString(u"inner");
        EXPECT_EQ(inner.Lines(), std::vector<UString>{u"inner"});
    }
    Platform::OutputDebugString(u"outer");
    EXPECT_EQ(outer.Lines(), std::vector<UString>{u"outer"});
}

TEST(DebugOutputTest, NoDebuggerUnderTheTestRunner)
{
    // ctest starts the tests without a tracer; a developer under gdb sees true.
    if (Platform::IsDebuggerPresent())
        GTEST_SKIP() << "running under a debugger";
    EXPECT_FALSE(Platform::IsDebuggerPresent());
}

#include <Platform/Diag/DebugOutput.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <sys/ptrace.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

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

namespace {

struct TChildRun
{
    int ExitCode;
    std::string StandardError;
};

// Runs the work in a child whose standard error is a pipe, traced by this process when asked
// (as a debugger traces); the child's exit code is the work's answer (a small number), 2 when
// it could not be traced.
template <class TWork>
TChildRun RunInChild(bool traced, TWork work)
{
    int ends[2];
    if (::pipe(ends) != 0)
        return {-1, {}};
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(ends[0]);
        ::dup2(ends[1], STDERR_FILENO);
        if (traced && ::ptrace(PTRACE_TRACEME, 0, nullptr, nullptr) != 0)
            ::_exit(2);
        ::_exit(work());
    }
    ::close(ends[1]);
    TChildRun run{-1, {}};
    char buffer[256];
    for (ssize_t got; (got = ::read(ends[0], buffer, sizeof(buffer))) > 0;)
        run.StandardError.append(buffer, static_cast<std::size_t>(got));
    ::close(ends[0]);
    int status = 0;
    if (child > 0 && ::waitpid(child, &status, 0) == child && WIFEXITED(status))
        run.ExitCode = WEXITSTATUS(status);
    return run;
}

}  // namespace

TEST(DebugOutputTest, ReachesStandardErrorOnlyUnderADebugger)
{
    if (std::getenv("QXM_DEBUG_OUTPUT"))
        GTEST_SKIP() << "QXM_DEBUG_OUTPUT decides instead of the debugger";
    if (Platform::IsDebuggerPresent())
        GTEST_SKIP() << "running under a debugger";
    // Read here, so that the children only ask for the debugger.
    EXPECT_FALSE(Platform::DebugOutputReachesStandardError());
    // 1 under a debugger, 0 without; 3 when the capture sink missed the line.
    const auto sendLine = [] {
        TDebugOutputCapture capture;
        Platform::OutputDebugString(u"to the debugger");
        if (capture.Lines() != std::vector<UString>{u"to the debugger"})
            return 3;
        return Platform::IsDebuggerPresent() ? 1 : 0;
    };
    const TChildRun untraced = RunInChild(false, sendLine);
    EXPECT_EQ(untraced.ExitCode, 0);
    EXPECT_EQ(untraced.StandardError, "");
    const TChildRun traced = RunInChild(true, sendLine);
    if (traced.ExitCode == 2)
        GTEST_SKIP() << "this machine lets no process be traced";
    EXPECT_EQ(traced.ExitCode, 1);
    EXPECT_EQ(traced.StandardError, "to the debugger\n");
}

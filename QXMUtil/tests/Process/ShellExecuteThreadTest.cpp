#include <Platform/Diag/DebugOutput.h>
#include <Platform/Loop/MessageWindow.h>
#include <Platform/System/ProcessInfo.h>
#include <QXMUtil/Log/InfoFormatter.h>
#include <QXMUtil/Process/ShellExecuteThread.h>
#include <QXMUtil/TestSupport/CapturedFormatter.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

using Platform::UString;
using Qxmutil_ns::TQxmShellExecute;

namespace {

// Every line of category 0x8000 reaches the captured debugger output.
class ShellExecuteThreadTest : public testing::Test
{
protected:
    std::vector<UString> LinesWith(const UString& part) const { return FLog.LinesWith(part); }

    TCapturedFormatter FLog{u"-debug:0x8005"};
};

}  // namespace

TEST_F(ShellExecuteThreadTest, AWaitedCommandReportsItsExitCode)
{
    bool handled = false;
    Platform::TMessageWindow window([&](Platform::TMessage&) { handled = true; });
    ASSERT_TRUE(Platform::PostMessage(window.Handle(), Platform::WM_USER + 1, 0, 0));

    TQxmShellExecute shell(0, u"open", u"/bin/sh", u"-c \"exit 3\"");
    shell.UseShellExecuteEx = true;
    shell.TimeoutMs = 0xFFFF;
    EXPECT_TRUE(shell.Call());
    // A non-zero exit code is still a successful execution.
    EXPECT_TRUE(shell.Success());
    EXPECT_EQ(shell.ExitCode(), 3u);
    EXPECT_GE(shell.ExecutionTimeMs(), 0);
    EXPECT_FALSE(shell.TakeProcessHandle().Valid());
    // The caller's messages kept flowing during the wait.
    EXPECT_TRUE(handled);

    EXPECT_EQ(LinesWith(u"TQxmShellExecute::Execute -> request exitcode done ok. code(3)").size(),
              1u);
    EXPECT_EQ(LinesWith(u"TQxmShellExecute::Execute START - call of \"/bin/sh\" \"-c \"exit 3\"\"; "
                        u"verb(open)")
                  .size(),
              1u);
    const std::vector<UString> done = LinesWith(u"TQxmShellExecute::Call -> done. Success(TRUE)");
    ASSERT_EQ(done.size(), 1u);
    EXPECT_NE(done[0].find(u"to-time(65535 ms) did-to(NO)"), UString::npos);
}

TEST_F(ShellExecuteThreadTest, ACommandThatOutlivesItsTimeOutIsNoSuccess)
{
    TQxmShellExecute shell(0, u"open", u"/bin/sleep", u"30");
    shell.UseShellExecuteEx = true;
    shell.TimeoutMs = 100;
    EXPECT_FALSE(shell.Call());
    shell.WaitFor();  // the thread's own wait for the process ends too
    EXPECT_FALSE(shell.Success());
    EXPECT_FALSE(shell.ExitCode().has_value());
    EXPECT_EQ(LinesWith(u"TQxmShellExecute::Execute - failed to stop process call \"/bin/sleep\" "
                        u"\"30\"; verb(open), TIMEOUT")
                  .size(),
              1u);
    EXPECT_EQ(LinesWith(u"TQxmShellExecute::Call -> done. Success(FALSE)").size(), 1u);

    // The process was left running for its owner, who ends it here.
    Platform::TProcessHandle process = shell.TakeProcessHandle();
    ASSERT_TRUE(process.Valid());
    EXPECT_TRUE(process.Terminate());
    EXPECT_EQ(process.WaitFor(60000), Platform::WAIT_OBJECT_0);
}

TEST_F(ShellExecuteThreadTest, ACommandThatCannotStartFails)
{
    TQxmShellExecute extended(0, u"open", u"/no/such/program", u"");
    extended.UseShellExecuteEx = true;
    extended.TimeoutMs = 0xFFFF;
    EXPECT_FALSE(extended.Call());
    EXPECT_FALSE(extended.ExitCode().has_value());
    EXPECT_EQ(LinesWith(u"TQxmShellExecute::Execute - error on call of \"/no/such/program\" \"\"; "
                        u"verb(open) : Error(0x00000002)")
                  .size(),
              1u);
    EXPECT_EQ(LinesWith(u"TQxmShellExecute::Execute - failed to call \"/no/such/program\" \"\"; "
                        u"verb(open); error = 0x00000002 ")
                  .size(),
              1u);

    FLog.Clear();
    TQxmShellExecute plain(0, u"open", u"/no/such/program", u"");
    plain.TimeoutMs = 0xFFFF;
    EXPECT_FALSE(plain.Call());
    // The plain call logs nothing of its own between entering and leaving.
    const std::vector<UString> execute = LinesWith(u"TQxmShellExecute::Execute");
    ASSERT_EQ(execute.size(), 2u);
    EXPECT_NE(execute[0].find(u"Execute ENTER"), UString::npos);
    EXPECT_NE(execute[1].find(u"Execute LEAVE"), UString::npos);
}

TEST_F(ShellExecuteThreadTest, WithoutWaitingTheCallerGetsTheProcess)
{
    TQxmShellExecute shell(0, u"", u"/bin/sh", u"-c \"exit 5\"");
    shell.UseShellExecuteEx = true;
    shell.WaitForProcess = false;
    shell.TimeoutMs = 0xFFFF;
    EXPECT_TRUE(shell.Call());
    EXPECT_FALSE(shell.ExitCode().has_value());
    Platform::TProcessHandle process = shell.TakeProcessHandle();
    ASSERT_TRUE(process.Valid());
    EXPECT_EQ(process.WaitFor(60000), Platform::WAIT_OBJECT_0);
    std::uint32_t code = 0;
    ASSERT_TRUE(process.GetExitCode(code));
    EXPECT_EQ(code, 5u);
}

TEST_F(ShellExecuteThreadTest, WithoutAProcessHandleNothingIsWaitedFor)
{
    TQxmShellExecute shell(0, u"open", u"/bin/sh", u"-c \"exit 0\"");
    shell.UseShellExecuteEx = true;
    shell.ExecuteMask = 0;
    shell.TimeoutMs = 0xFFFF;
    EXPECT_TRUE(shell.Call());
    EXPECT_FALSE(shell.ExitCode().has_value());
    EXPECT_EQ(LinesWith(u"TQxmShellExecute::Execute got NO handle after call \"/bin/sh\"").size(),
              1u);
}

TEST_F(ShellExecuteThreadTest, AThreadThatWasNeverCalledIsDestroyedAtOnce)
{
    TQxmShellExecute shell(0, u"open", u"/bin/sh", u"");
    EXPECT_FALSE(shell.Success());
    EXPECT_EQ(shell.ExecutionTimeMs(), -1);
}

/*
 * Runs short Lua scripts through TLUAExecEnv and checks the result code, the result text and
 * whether the after-run hook was reached. TProbeEnv lets a test put its own code into the two
 * hooks, where the interpreter's globals can be read; what a test wants to compare later is copied
 * out there. Tests about time replace the time source for their scope, so that a time-out depends
 * on clock reads and not on the speed of the machine. Tables of cases cover the codes and the
 * error texts.
 */
#include "LuaTestClocks.h"

#include <LuaEnv/LuaExecEnv.h>
#include <LuaEnv/LuaTables.h>
#include <Platform/Base/TimeSource.h>
#include <Platform/Threads/ThreadFault.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <thread>

using namespace Luaenv_ns;
using ::testing::HasSubstr;
using ::testing::StartsWith;

namespace {

// An environment whose hooks the test fills in.
class TProbeEnv : public TLUAExecEnv
{
public:
    using TLUAExecEnv::TLUAExecEnv;

    std::function<void(TLuaState&)> AfterOpenLibs;
    std::function<void(TLuaState&)> AfterRun;
    // Counted even when AfterRun is empty, so a test can tell that the hook was reached without
    // filling it in.
    int AfterRunCalls = 0;

protected:
    void OnAfterOpenLibs(TLuaState& state) override
    {
        if (AfterOpenLibs)
            AfterOpenLibs(state);
    }
    void OnAfterRun(TLuaState& state) override
    {
        ++AfterRunCalls;
        if (AfterRun)
            AfterRun(state);
    }
};

// The integer under key in the global table name, -1 when there is none.
class TIntegerOfKey : public TOnIterateItem
{
public:
    TIntegerOfKey(TLuaState& state, std::string key)
        : TOnIterateItem(state)
        , Key(std::move(key))
    {}
    void OnItem(int /*index*/) override
    {
        TLuaState& state = GetState();
        // StringAt also gives a number's text, so the keys 1 and "1" would both match "1". A float
        // value such as 7.0 is not held as an integer and leaves Value as it was.
        if (state.StringAt(TLuaState::KeyIndex) == Key && state.IsIntegerAt(TLuaState::ValueIndex))
            Value = state.IntegerAt(TLuaState::ValueIndex);
    }
    std::string Key;
    std::int64_t Value = -1;
};

struct TResultCase
{
    const char* Name;
    const char* Script;
    std::int32_t Code;
    // Compared as a prefix, so a case can leave out the part of the message that it does not care
    // about.
    const char* TextStart;
};

}  // namespace

class LuaExecEnvResultTest : public ::testing::TestWithParam<TResultCase>
{};

TEST_P(LuaExecEnvResultTest, TheRunAnswersItsCodeAndText)
{
    const TResultCase& c = GetParam();
    // The order matters: locals are destroyed in reverse, so the environment goes first, while the
    // replaced time source is still in place, and the clock goes last.
    TSliceClock clock;
    Platform::TTimeSourceScope scope(clock);
    TProbeEnv env(c.Script);
    EXPECT_EQ(env.Run(100), c.Code);
    EXPECT_EQ(env.GetResult(), c.Code);
    EXPECT_THAT(env.GetResultText(), StartsWith(c.TextStart));
}

// The codes are written as numbers here, which pins their values and not just the names of the
// constants. The interpreter names a chunk after its source and cuts a source of several lines to
// the first one, hence "x = 1..." in the texts; the 2 after it is the line of the error.
INSTANTIATE_TEST_SUITE_P(
    Scripts,
    LuaExecEnvResultTest,
    ::testing::Values(
        TResultCase{"Empty", "", 0, "OK"},
        TResultCase{"SyntaxError", "x = 1\ny = = 2\n", 1, "[string \"x = 1...\"]:2:"},
        TResultCase{"EndlessLoopOnLine3", "a = 1\nb = 2\nwhile true do end\n", 2,
                    "Script may be stuck in a loop. Please check your code around line 3"},
        TResultCase{"RunTimeErrorIsReported", "x = 1\nundefined_call()\n", 5,
                    "[string \"x = 1...\"]:2: attempt to call a nil value (global "
                    "'undefined_call')"},
        TResultCase{"BinaryChunkRefused", "\x1bLua\x53", 1, "attempt to load a binary chunk"}),
    [](const ::testing::TestParamInfo<TResultCase>& param) {
        // The name becomes part of the test's name, so it must be unique within the suite and hold
        // only letters, digits and underscores.
        return std::string(param.param.Name);
    });

TEST(LuaExecEnvTest, ASyntaxErrorEndsAtOnceWithoutTheLaterHooks)
{
    Platform::TManualTimeSource clock(0, 0);
    Platform::TTimeSourceScope scope(clock);
    TProbeEnv env("x = (\n");
    // The clock never moves: a run that waited for its deadline would not return.
    EXPECT_EQ(env.Run(1000), LuaResultLoadFailed);
    EXPECT_EQ(env.AfterRunCalls, 0);
    EXPECT_THAT(env.GetResultText(), HasSubstr("]:2:"));
}

struct TRunErrorCase
{
    const char* Name;
    const char* Script;
    const char* Text;
};

class LuaExecEnvRunErrorTest : public ::testing::TestWithParam<TRunErrorCase>
{};

// Each ends the chunk early: the run fails with the interpreter's text, and what the chunk
// defined before is read all the same.
TEST_P(LuaExecEnvRunErrorTest, TheRunFailsWithTheErrorText)
{
    const TRunErrorCase& c = GetParam();
    TProbeEnv env(std::string("x = 1\n") + c.Script, {1024 * 1024, 2000});
    TLuaType x = TLuaType::None;
    env.AfterRun = [&](TLuaState& state) { x = state.GetGlobalType("x"); };
    EXPECT_EQ(env.Run(60'000), LuaResultRunFailed);
    EXPECT_THAT(env.GetResultText(), HasSubstr(c.Text));
    EXPECT_EQ(env.AfterRunCalls, 1);
    EXPECT_EQ(x, TLuaType::Number);
}

// In StackOverflow the __index function reads the same missing key again and so calls itself until
// the interpreter gives up. The two ErrorObject cases raise a value without usable text, for which
// a description stands in. Level 0 in error adds no position, so the empty text really is empty.
// ErrorInACaughtCall shows that an error already caught by pcall does not become the result; only
// the later one does.
INSTANTIATE_TEST_SUITE_P(
    Scripts,
    LuaExecEnvRunErrorTest,
    ::testing::Values(
        TRunErrorCase{"OsExecute", "os.execute('true')\n",
                      "]:2: attempt to call a nil value (field 'execute')"},
        TRunErrorCase{"IoOpen", "io.open('/etc/hostname')\n",
                      "]:2: attempt to index a nil value (global 'io')"},
        TRunErrorCase{"Require", "require('os')\n",
                      "]:2: attempt to call a nil value (global 'require')"},
        TRunErrorCase{"StackOverflow",
                      "t = setmetatable({}, {__index = function(t, k) return t[k] end})\n"
                      "y = t.a\n",
                      "stack overflow"},
        TRunErrorCase{"OutOfMemory", "local t = {}\nfor i = 1, 1e9 do t[i] = i end\n",
                      "not enough memory"},
        TRunErrorCase{"ErrorObjectNoText", "error({})\n", "(error object is a table value)"},
        TRunErrorCase{"ErrorObjectEmptyText", "error('', 0)\n",
                      "(error object is an empty string)"},
        TRunErrorCase{"ErrorInACaughtCall",
                      "local ok, e = pcall(error, 'inner')\nerror('outer: ' .. e, 0)\n",
                      "outer: inner"}),
    [](const ::testing::TestParamInfo<TRunErrorCase>& param) {
        return std::string(param.param.Name);
    });

TEST(LuaExecEnvTest, ALongErrorTextIsKeptAsItsHead)
{
    TProbeEnv env("error('E' .. string.rep('e', 1e6), 0)\n");
    EXPECT_EQ(env.Run(60'000), LuaResultRunFailed);
    // The script raises 1 + 1,000,000 bytes; 1 + 32,766 = 32,767 of them are kept, counted from
    // the start.
    EXPECT_EQ(env.GetResultText(), "E" + std::string(32766, 'e'));
}

TEST(LuaExecEnvTest, AfterARunTimeErrorTheGlobalsDefinedBeforeAreRead)
{
    TProbeEnv env("function f() end\nx = {n = 7}\nundefined_call()\ny = 2\n");
    TLuaType f = TLuaType::None, y = TLuaType::None;
    std::int64_t n = 0;
    env.AfterRun = [&](TLuaState& state) {
        f = state.GetGlobalType("f");
        y = state.GetGlobalType("y");
        TIntegerOfKey probe(state, "n");
        EXPECT_TRUE(IterateGlobalTable(state, "x", probe));
        n = probe.Value;
    };
    EXPECT_EQ(env.Run(1000), LuaResultRunFailed);
    EXPECT_THAT(env.GetResultText(), HasSubstr(":3: attempt to call a nil value"));
    EXPECT_EQ(f, TLuaType::Function);
    EXPECT_EQ(y, TLuaType::Nil);
    EXPECT_EQ(n, 7);
}

TEST(LuaExecEnvTest, AStandardExceptionOfAHookIsResult4)
{
    TProbeEnv env("x = 1");
    env.AfterOpenLibs = [](TLuaState&) { throw std::runtime_error("hook failed"); };
    EXPECT_EQ(env.Run(1000), LuaResultException);
    // The fixed text of the code is reported; the exception's own "hook failed" does not appear in
    // it.
    EXPECT_EQ(env.GetResultText(), "An exception ocurred while handling the script");
    EXPECT_EQ(env.AfterRunCalls, 0);
}

TEST(LuaExecEnvTest, AFailedThreadStartIsResult3AndNothingRan)
{
    TProbeEnv env("x = 1");
    // Armed just before Run and disarmed right after it, so that the fault cannot meet the thread
    // start of a later test.
    Platform::ArmThreadStartFault(1);
    EXPECT_EQ(env.Run(1000), LuaResultNoThread);
    Platform::DisarmThreadStartFault();
    EXPECT_EQ(env.GetResultText(), "Could not create script exec thread");
    EXPECT_EQ(env.AfterRunCalls, 0);
}

TEST(LuaExecEnvTest, ASecondRunOnlyAnswersTheFirstResult)
{
    TProbeEnv env("x = (");
    EXPECT_EQ(env.Run(1000), LuaResultLoadFailed);
    EXPECT_EQ(env.Run(1000), LuaResultLoadFailed);
    EXPECT_EQ(env.AfterRunCalls, 0);
}

TEST(LuaExecEnvTest, TheTextOfEachCode)
{
    // The passed message "m" comes back only for codes 1, 2 and 5. Codes 0, 3 and 4 have texts of
    // their own, and a number outside 0 to 5 gives "unknown".
    EXPECT_EQ(TLUAExecEnv::ResultText(0, "m"), "OK");
    EXPECT_EQ(TLUAExecEnv::ResultText(1, "m"), "m");
    EXPECT_EQ(TLUAExecEnv::ResultText(2, "m"), "m");
    EXPECT_EQ(TLUAExecEnv::ResultText(3, "m"), "Could not create script exec thread");
    EXPECT_EQ(TLUAExecEnv::ResultText(4, "m"), "An exception ocurred while handling the script");
    EXPECT_EQ(TLUAExecEnv::ResultText(5, "m"), "m");
    EXPECT_EQ(TLUAExecEnv::ResultText(6, "m"), "unknown");
    EXPECT_EQ(TLUAExecEnv::ResultText(-1, "m"), "unknown");
}

TEST(LuaExecEnvTimeoutTest, TheDeadlineTickDoesNotStopTheNextLineEventDoes)
{
    // Pins the comparison at its edge: 40 reads let the loop go on and read 41 stops it. A hook
    // that already stopped at the deadline itself would end with fewer reads.
    constexpr int AtDeadline = 40;
    TDeadlineClock clock(100, AtDeadline);
    Platform::TTimeSourceScope scope(clock);
    TProbeEnv env("t = {n = 0}\nwhile true do\n  t.n = t.n + 1\nend\n");
    EXPECT_EQ(env.Run(100), LuaResultTimeout);
    EXPECT_THAT(env.GetResultText(), StartsWith("Script may be stuck in a loop."));
    // Only the hook reads the clock on the worker: every event at the deadline tick let the
    // loop go on, and the first one after it stopped it.
    EXPECT_EQ(clock.WorkerReads(), AtDeadline + 1);
    EXPECT_EQ(env.AfterRunCalls, 1);
}

TEST(LuaExecEnvTimeoutTest, AScriptThatEndsBeforeTheDeadlineDoesNotWaitForIt)
{
    // Time stands still at 0, so the deadline is never reached and Run can return only because the
    // worker has finished.
    Platform::TManualTimeSource clock(0, 0);
    Platform::TTimeSourceScope scope(clock);
    TProbeEnv env("x = 1\nfor i = 1, 1000 do x = x + i end\n");
    EXPECT_EQ(env.Run(60'000), LuaResultOK);
    EXPECT_EQ(env.AfterRunCalls, 1);
}

TEST(LuaExecEnvTimeoutTest, ATimeOutWhileTheAfterRunHookReadsIsReportedAsATimeOut)
{
    // The hook goes on until the caller's clock is past the grace period, so that the caller
    // gives up on the worker while the hook still reads: the run is still a time-out with the
    // time-out's text, and the worker, past its hooks by then, is waited for.
    constexpr std::uint32_t TimeoutMs = 5;
    constexpr std::uint32_t GraceMs = 5;
    TSliceClock clock;
    Platform::TTimeSourceScope scope(clock);
    TProbeEnv env("trigger = {}\n", {1024 * 1024, GraceMs});
    env.AfterRun = [&](TLuaState&) {
        // With a time-out and a grace period of 5 ms each, the hook holds the worker until the
        // clock shows 12, past the 10 at which the caller stops waiting. Yielding gives the
        // caller's thread the chance to move on.
        while (clock.NowMs() < TimeoutMs + GraceMs + 2)
            std::this_thread::yield();
    };
    EXPECT_EQ(env.Run(TimeoutMs), LuaResultTimeout);
    // The chunk itself had ended, so the text is not the one about a loop with a line number.
    EXPECT_EQ(env.GetResultText(), "LUA interpreter timeout");
    EXPECT_EQ(env.AfterRunCalls, 1);
    EXPECT_EQ(ReapLeftoverRuns(), 0u);
}

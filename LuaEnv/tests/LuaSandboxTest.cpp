/*
 * Runs scripts through TLUAExecEnv to check the sandbox: which library functions a script can
 * reach, that it cannot catch the time-out, that the memory limit ends it, and what happens to a
 * chunk that does not stop. A script leaves its answer in the global table r, which TReadingEnv
 * copies into Values in the after-run hook, so tests compare plain strings once Run has returned.
 * Cases about the time-out use a virtual clock, and a captured log shows what was written there.
 */
#include "LuaTestClocks.h"

#include <LuaEnv/LuaExecEnv.h>
#include <LuaEnv/LuaTables.h>
#include <Platform/Base/TimeSource.h>
#include <Platform/Diag/DebugOutput.h>
#include <QXMUtil/TestSupport/CapturedFormatter.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>

using namespace Luaenv_ns;
using ::testing::HasSubstr;
using ::testing::StartsWith;

namespace {

// Runs a script and reads the global table "r" as key -> text.
class TReadingEnv : public TLUAExecEnv
{
public:
    using TLUAExecEnv::TLUAExecEnv;

    class TRead : public TOnIterateItem
    {
    public:
        TRead(TLuaState& state, std::map<std::string, std::string>& values)
            : TOnIterateItem(state)
            , FValues(values)
        {}
        void OnItem(int /*index*/) override
        {
            TLuaState& state = GetState();
            const TLuaType type = state.TypeAt(TLuaState::ValueIndex);
            // StringAt gives an empty text for a boolean, so true and false are both recorded as
            // "boolean". A table or function value is recorded as an empty string. A number key is
            // stored under its text.
            FValues[state.StringAt(TLuaState::KeyIndex)] =
                type == TLuaType::Boolean ? "boolean" : state.StringAt(TLuaState::ValueIndex);
        }

    private:
        std::map<std::string, std::string>& FValues;
    };

    std::map<std::string, std::string> Values;
    // Tells a run whose hook was skipped from one that simply left no table r; Values is empty in
    // both.
    bool AfterRunCalled = false;

protected:
    void OnAfterRun(TLuaState& state) override
    {
        AfterRunCalled = true;
        TRead read(state, Values);
        // The result is not needed: when r is missing or no table, Values just stays empty.
        IterateGlobalTable(state, "r", read);
    }
};

struct TSandboxCase
{
    // Used as the end of the test's name, so it must be unique within the suite and hold only
    // letters, digits and underscores.
    const char* Name;
    const char* Expression;
    const char* Expected;
};

}  // namespace

class LuaSandboxLibraryTest : public ::testing::TestWithParam<TSandboxCase>
{};

TEST_P(LuaSandboxLibraryTest, TheScriptSeesOnlyWhatIsSafe)
{
    const TSandboxCase& c = GetParam();
    // The expression becomes the value of one named field, so only its first result is kept. That
    // is why cases use select(2, ...) to get at the message behind a leading nil or false.
    TReadingEnv env(std::string("r = {v = ") + c.Expression + "}\n");
    // A failed run stops the test here with the interpreter's text, since comparing the missing
    // value would only hide the cause.
    ASSERT_EQ(env.Run(5000), LuaResultOK) << env.GetResultText();
    EXPECT_EQ(env.Values["v"], c.Expected);
}

// In Missing each absent name turns into "nil" and the texts are joined, so one function that is
// present would change the result. BinaryLoadAskedFor passes mode 'b' and is still answered with
// mode 't', so the script's own choice does not count. OsDate measures the length of year, month
// and day with two dashes: 4 + 1 + 2 + 1 + 2 = 10. CoroutineYields passes 1 in and gets 1 + 1 = 2
// back.
INSTANTIATE_TEST_SUITE_P(
    Names,
    LuaSandboxLibraryTest,
    ::testing::Values(
        TSandboxCase{"Missing",
                     "tostring(os.execute) .. tostring(os.exit) .. tostring(os.getenv) "
                     ".. tostring(os.remove) .. tostring(os.setlocale) .. tostring(io) "
                     ".. tostring(require) .. tostring(package) .. tostring(debug) "
                     ".. tostring(dofile) .. tostring(loadfile) .. "
                     "tostring(string.dump) .. tostring(os.rename)",
                     "nilnilnilnilnilnilnilnilnilnilnilnilnil"},
        TSandboxCase{"BinaryLoad", "select(2, load('\\27Lua\\83\\0'))",
                     "attempt to load a binary chunk (mode is 't')"},
        TSandboxCase{"BinaryLoadAskedFor", "select(2, load('\\27Lua', 'x', 'b'))",
                     "attempt to load a binary chunk (mode is 't')"},
        TSandboxCase{"TextLoad", "load('return 6 * 7')()", "42"},
        TSandboxCase{"TextLoadKeepsItsEnvironment", "load('return z', 'c', 't', {z = 5})()", "5"},
        TSandboxCase{"OsTime", "math.type(os.time())", "integer"},
        TSandboxCase{"OsDate", "#os.date('%Y-%m-%d')", "10"},
        TSandboxCase{"OsClock", "math.type(os.clock())", "float"},
        TSandboxCase{"OsDifftime", "os.difftime(5, 3)", "2.0"},
        TSandboxCase{"PcallStillCatches", "select(2, pcall(error, 'e', 0))", "e"},
        TSandboxCase{"XpcallStillHandles",
                     "select(2, xpcall(error, function(m) return 'h' .. m end, 'e', 0))", "he"},
        TSandboxCase{"CoroutineYields",
                     "select(2, coroutine.resume(coroutine.create(function(a) "
                     "coroutine.yield(a + 1) end), 1))",
                     "2"},
        TSandboxCase{"WrapYields", "coroutine.wrap(function() coroutine.yield(9) end)()", "9"},
        TSandboxCase{"DeadCoroutine",
                     "select(2, (function() local co = coroutine.create(function() end) "
                     "coroutine.resume(co) return coroutine.resume(co) end)())",
                     "cannot resume dead coroutine"},
        TSandboxCase{"GcMetamethodRefused", "select(2, pcall(setmetatable, {}, {__gc = print}))",
                     "__gc metamethods are not available"},
        TSandboxCase{"SetMetatable",
                     "getmetatable(setmetatable({}, {__index = {k = 3}})).__index.k", "3"}),
    [](const ::testing::TestParamInfo<TSandboxCase>& param) {
        return std::string(param.param.Name);
    });

TEST(LuaSandboxTest, PrintWritesToTheLogAndNothingToStandardOutput)
{
    TCapturedFormatter log{u"-debug:0x100005"};
    ::testing::internal::CaptureStdout();
    TReadingEnv env("print('hello', 42, nil)\n");
    EXPECT_EQ(env.Run(5000), LuaResultOK);
    EXPECT_EQ(::testing::internal::GetCapturedStdout(), "");
    EXPECT_EQ(log.TailsFrom("hello").size(), 1u);
    // The arguments are joined by tabs in one entry, and a trailing nil is written out and not
    // dropped.
    EXPECT_EQ(log.TailsFrom("hello").front(), "hello\t42\tnil");
}

struct TEscapeCase
{
    const char* Name;
    const char* Script;
};

class LuaSandboxEscapeTest : public ::testing::TestWithParam<TEscapeCase>
{};

TEST_P(LuaSandboxEscapeTest, TheTimeoutCannotBeCaught)
{
    TSliceClock clock;
    Platform::TTimeSourceScope scope(clock);
    TReadingEnv env(GetParam().Script);
    EXPECT_EQ(env.Run(100), LuaResultTimeout);
    EXPECT_THAT(env.GetResultText(), StartsWith("Script may be stuck in a loop."));
    // The after-run hook is reached although the chunk was stopped, so the interpreter can still
    // be read after this kind of time-out.
    EXPECT_TRUE(env.AfterRunCalled);
    // Run's own reads moved the virtual clock: the chunk stopped long before the grace ended.
    EXPECT_LT(clock.NowMs(), 100u + 500u);
}

// Each script would survive a time-out raised as one ordinary error, because something catches it
// and the outer loop starts again. In XpcallHandlerLoops the time is spent inside the error
// handler. The coroutine cases spend it on another interpreter thread, and hooks belong to a
// single thread, so a hook on the main one alone would not fire there. In LoadReaderLoops it is
// load itself that calls the looping function and hands errors back as results.
INSTANTIATE_TEST_SUITE_P(
    Scripts,
    LuaSandboxEscapeTest,
    ::testing::Values(
        TEscapeCase{"PcallInALoop", "while true do pcall(function() while true do end end) end"},
        TEscapeCase{"XpcallHandlerLoops",
                    "while true do\n"
                    "  xpcall(function() error('x') end, function() while true do end end)\n"
                    "end"},
        TEscapeCase{"CoroutineResumedAcrossTheDeadline",
                    "co = coroutine.create(function() while true do end end)\n"
                    "while true do coroutine.resume(co) end"},
        TEscapeCase{"CoroutineInPcall", "co = coroutine.create(function() while true do end end)\n"
                                        "while true do pcall(coroutine.resume, co) end"},
        TEscapeCase{"WrappedCoroutine", "f = coroutine.wrap(function() while true do end end)\n"
                                        "while true do pcall(f) end"},
        TEscapeCase{"LoadReaderLoops",
                    "while true do pcall(load, function() while true do end end) end"}),
    [](const ::testing::TestParamInfo<TEscapeCase>& param) {
        return std::string(param.param.Name);
    });

TEST(LuaSandboxTest, AFinaliserCannotRunOnAtClose)
{
    // The interpreter runs finalisers with its hooks off; the sandbox gives them no way in.
    {
        // The script tries two ways. Adding __gc to a metatable already in use does not mark the
        // object for finalisation, so that line passes without effect. Giving setmetatable a table
        // that already has __gc is refused, and this ends the run. The inner block destroys the
        // environment before the last line of the test; a finaliser that did run would keep the
        // test from getting there.
        TReadingEnv env("mt = {}\nt = setmetatable({}, mt)\nmt.__gc = function() while true do "
                        "end end\nsetmetatable({}, {__gc = function() while true do end end})\n");
        EXPECT_EQ(env.Run(5000), LuaResultRunFailed);
        EXPECT_THAT(env.GetResultText(), HasSubstr("__gc metamethods are not available"));
    }
    SUCCEED() << "the destructor returned";
}

TEST(LuaSandboxMemoryTest, ARunOutOfMemoryEndsTheChunkAndIsLogged)
{
    struct TCase
    {
        const char* Script;
        // How many out-of-memory lines the log must hold: 0 when the string library itself refuses
        // the size, before any memory is asked for, and 1 when the limit is what ends the script.
        std::size_t MemoryLines;
        const char* Text;
    };
    for (const TCase& c : {
             // Above the string library's own limit: an ordinary run-time error.
             TCase{"s = string.rep('x', 2^31)\nr = {v = 1}\n", 0, "resulting string too large"},
             TCase{"s = string.rep('x', 2^31 - 1)\nr = {v = 1}\n", 1, "not enough memory"},
             TCase{"t = {}\nfor i = 1, 1e9 do t[i] = i end\nr = {v = 1}\n", 1, "not enough memory"},
             TCase{"t = {}\nwhile true do t[#t + 1] = tostring(#t) .. 'xxxxxxxxxxxxxxxx' end\n", 1,
                   "not enough memory"},
         }) {
        // A fresh log for each case, so the count below covers one run only. The inner block also
        // ends the environment before the lines are counted.
        TCapturedFormatter log{u"-debug:0x100003"};
        {
            // 1024 * 1024 is the 1048576 named in the expected log line.
            TReadingEnv env(c.Script, {1024 * 1024, 2000});
            EXPECT_EQ(env.Run(60'000), LuaResultRunFailed) << c.Script;
            EXPECT_NE(env.GetResultText().find(c.Text), std::string::npos)
                << c.Script << ": " << env.GetResultText();
            // Where a script sets r at all, it does so after the failing statement, so an empty
            // map shows that the chunk did not go on.
            EXPECT_TRUE(env.Values.empty()) << c.Script;
        }
        EXPECT_EQ(log.LinesWith(u"LUA script ran out of memory (limit 1048576 bytes)").size(),
                  c.MemoryLines)
            << c.Script;
    }
}

TEST(LuaSandboxMemoryTest, RunningOutOfMemoryWhileLoadingIsResult1)
{
    // The literal alone is 2 MiB against a limit of 1 MiB, so memory runs out while the text is
    // still being compiled. The result is therefore the load failure and not the run-time error of
    // the cases above.
    const std::string script = "x = '" + std::string(2 * 1024 * 1024, 'a') + "'\n";
    TReadingEnv env(script, {1024 * 1024, 2000});
    EXPECT_EQ(env.Run(60'000), LuaResultLoadFailed);
    EXPECT_THAT(env.GetResultText(), HasSubstr("not enough memory"));
}

TEST(LuaSandboxGraceTest, AChunkStuckInOneCallIsLeftToEndAndAtMostFourAreLeft)
{
    // Runs left over from earlier tests would count towards the four, so the test begins only when
    // none remain.
    ASSERT_EQ(ReapLeftoverRuns(60'000), 0u);
    // Seconds of backtracking inside one call, without a line event; the time-out leaves the
    // worker time to reach the call first.
    const std::string stuck =
        "r = {}\nstring.find(string.rep('a', 23), string.rep('a*', 10) .. 'b')\nr.done = 1\n";
    TCapturedFormatter log{u"-debug:0x100002"};
    for (int i = 0; i < 4; ++i) {
        // Run gives up after the time-out of 200 ms and the grace period of 50 ms. The environment
        // then goes out of scope at the end of each turn, while its worker may still be inside the
        // call.
        TReadingEnv env(stuck, {64u * 1024u * 1024u, 50});
        EXPECT_EQ(env.Run(200), LuaResultTimeout);
        EXPECT_EQ(env.GetResultText(),
                  "LUA interpreter did not stop; its thread is left to end on its own");
        // The worker never got past the chunk in time, so the hook was not reached.
        EXPECT_FALSE(env.AfterRunCalled);
    }
    EXPECT_EQ(log.LinesWith(u"LUA interpreter did not stop").size(), 4u);
    {
        TReadingEnv fifth("r = {}");
        // The script is harmless and short; it is refused only because four workers are still
        // running, and with the same code as a failed thread start.
        EXPECT_EQ(fifth.Run(1000), LuaResultNoThread);
    }
    // Waits for the four to end on their own, with a long limit for slow machines. The run that
    // follows shows that their places are free again.
    EXPECT_EQ(ReapLeftoverRuns(600'000), 0u);
    TReadingEnv after("r = {v = 1}");
    EXPECT_EQ(after.Run(1000), LuaResultOK);
    EXPECT_EQ(after.Values["v"], "1");
}

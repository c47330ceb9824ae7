#pragma once

#include <LuaEnv/LuaState.h>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

namespace Luaenv_ns {

struct TLUAExecEnvData;

/// What one run may take.
struct TLuaRunLimits
{
    /// Bytes the interpreter may hold at once; a refused allocation is its memory error.
    std::size_t MemoryBytes = 64u * 1024u * 1024u;
    /// How long Run waits for a chunk to stop once the time-out struck. A chunk inside one long
    /// library call (a backtracking pattern) reaches no point where it can be stopped.
    std::uint32_t GraceMs = 2000;
};

/// Result codes of a run.
constexpr std::int32_t LuaResultOK = 0;
constexpr std::int32_t LuaResultLoadFailed = 1;
constexpr std::int32_t LuaResultTimeout = 2;
constexpr std::int32_t LuaResultNoThread = 3;
constexpr std::int32_t LuaResultException = 4;
/// The chunk ended in a run-time error (its own, out of memory, stack overflow); the text is
/// the interpreter's message.
constexpr std::int32_t LuaResultRunFailed = 5;

/// Runs one script once on a worker thread of its own, to learn what it defines. The
/// interpreter is a sandbox: no files, programs, environment or native code, no binary chunks,
/// bounded memory, and a time-out that neither the script's error handlers nor its coroutines
/// can catch. Derived classes hook into the run; each hook runs on the worker thread.
class TLUAExecEnv
{
public:
    explicit TLUAExecEnv(const std::string& script, const TLuaRunLimits& limits = {});
    virtual ~TLUAExecEnv();
    TLUAExecEnv(const TLUAExecEnv&) = delete;
    TLUAExecEnv& operator=(const TLUAExecEnv&) = delete;

    /// Runs the chunk and answers the result code; blocks until the worker ended, or the
    /// time-out and the grace period passed. Once per object; a later call answers the result.
    std::int32_t Run(std::uint32_t timeoutMs);
    std::int32_t GetResult() const;
    std::string GetResultText() const;
    /// The text of a result code; errorMessage stands for the codes that carry their own.
    static std::string ResultText(std::int32_t code, const std::string& errorMessage);

protected:
    virtual void OnBeforeOpenLibs(TLuaState& state);
    virtual void OnAfterOpenLibs(TLuaState& state);
    virtual void OnBeforeRun(TLuaState& state);
    virtual void OnAfterRun(TLuaState& state);

private:
    friend struct TLUAExecEnvData;
    static void ThreadMain(TLUAExecEnvData& data);
    // Ends the wait for a worker that did not stop within its grace period; false when the
    // worker was past the hooks all the same, so that waiting for it ends at once.
    bool LeaveWorker();

    // The one shared ownership of the library: a run left to end on its own after its grace
    // period outlives this environment, so the list of leftover runs takes the record over,
    // with the worker thread and the interpreter state it owns, until the worker ends.
    std::shared_ptr<TLUAExecEnvData> FData;
};

/// Reaps the runs left to end on their own that have ended, waiting up to waitMs for the
/// others; answers how many still run. Run reaps before it starts, and so does the program's
/// shut-down; a run still going then is not waited for.
std::size_t ReapLeftoverRuns(std::uint32_t waitMs = 0);

}  // namespace Luaenv_ns

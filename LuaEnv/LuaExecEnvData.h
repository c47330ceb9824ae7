#pragma once

#include <LuaEnv/LuaExecEnv.h>
#include <Platform/Threads/Event.h>
#include <Platform/Threads/Thread.h>

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

struct lua_State;

namespace Luaenv_ns {

/// Library-internal: the record of one run. The worker thread and the caller meet here
/// without a lock on the fields of the run; the atomics carry what both write.
struct TLUAExecEnvData
{
    /// withInterpreter false: a record that only answers a result.
    TLUAExecEnvData(TLUAExecEnv* owner,
                    const std::string& script,
                    const TLuaRunLimits& limits,
                    bool withInterpreter);
    ~TLUAExecEnvData();
    TLUAExecEnvData(const TLUAExecEnvData&) = delete;
    TLUAExecEnvData& operator=(const TLUAExecEnvData&) = delete;

    /// The worker thread's body.
    static void RunThreadMain(TLUAExecEnvData& data);

    std::atomic<std::int32_t> State{0};
    // A 64-bit tick never wraps, so "past the deadline" is a plain comparison.
    std::atomic<std::uint64_t> Deadline{0};
    std::atomic<std::uint32_t> Finished{0};
    std::unique_ptr<Platform::TThread> Thread;
    lua_State* Lua = nullptr;
    std::string Script;
    // Written by the worker (or the hook on its thread) and read by the caller only once the
    // worker finished.
    std::string ErrorMessage;

    // The sandbox's part.
    Platform::TEvent FinishedEvent{true, false};
    TLuaRunLimits Limits;
    // Used by the interpreter's allocator, on one thread at a time.
    std::size_t MemoryUsed = 0;
    bool MemoryRefused = false;
    // Set by the caller when the time-out struck and the hook is set.
    std::atomic<bool> Armed{false};
    // Set when the hook raised the time-out: from then on every hook event raises, and the
    // script's error catchers pass the error on.
    std::atomic<bool> Stopping{false};
    // The interpreter threads being resumed, so that arming the hook reaches them too.
    std::mutex ResumingLock;
    std::vector<lua_State*> Resuming;
    // The environment whose hooks the worker calls; null once the run was left to end alone.
    std::mutex OwnerLock;
    TLUAExecEnv* Owner = nullptr;
    // Set under the lock once the last hook returned: a worker past it no longer needs the
    // owner, and is waited for rather than left.
    bool OwnerHooksDone = false;
};

}  // namespace Luaenv_ns

#include "LuaExecEnv.h"

#include "LuaExecEnvData.h"
#include "LuaSandbox.h"

#include <Platform/Base/TimeSource.h>
#include <Platform/Text/UString.h>
#include <QXMUtil/Log/InfoFormatter.h>
#include <QXMUtil/Log/LogFlags.h>

#include <lua.hpp>

#include <algorithm>
#include <stdexcept>
#include <utility>

namespace Luaenv_ns {

namespace {

// More runs stuck inside one library call than this and no new run starts: each holds a
// processor and its interpreter's memory until it ends.
constexpr std::size_t MaxLeftoverRuns = 4;
constexpr std::uint32_t WaitSliceMs = 10;
// The interpreter's own messages are short; a script's own error value may be as long as its
// memory allows, and its head says as much.
constexpr std::size_t MaxRunErrorBytes = 32767;
constexpr const char* LeftRunning =
    "LUA interpreter did not stop; its thread is left to end on its own";

class TExecThread : public Platform::TThread
{
public:
    explicit TExecThread(TLUAExecEnvData& data)
        : FData(data)
    {}
    ~TExecThread() override { WaitFor(); }

protected:
    void Execute() override;

private:
    TLUAExecEnvData& FData;
};

struct TLeftoverRuns
{
    std::mutex Lock;
    std::vector<std::shared_ptr<TLUAExecEnvData>> Runs;
};

TLeftoverRuns& LeftoverRuns()
{
    // Never destroyed: a run still going when the program ends is not waited for.
    static auto* runs = new TLeftoverRuns;
    return *runs;
}

// Waits for the worker in slices, reading the tick after each, so that the wait ends as soon
// as the worker does and time-outs run in virtual time. False when the tick reached until.
bool WaitForWorker(TLUAExecEnvData& data, std::uint64_t until)
{
    while (data.Finished.load() == 0) {
        const std::uint64_t now = Platform::GetTickCount64();
        if (now >= until)
            return false;
        data.FinishedEvent.WaitFor(
            static_cast<std::uint32_t>(std::min<std::uint64_t>(WaitSliceMs, until - now)));
    }
    return true;
}

// Runs one of the owner's hooks unless the run was left to end alone: the owner may be gone.
template <class THook>
void CallOwner(TLUAExecEnvData& data, THook hook)
{
    const std::lock_guard guard(data.OwnerLock);
    if (data.Owner != nullptr)
        hook(*data.Owner);
}

// The error value of a chunk that failed, on the stack top, as the run's result. The
// time-out's own error leaves the result to the caller, which records it.
void RecordRunError(TLUAExecEnvData& data, int status)
{
    if (data.Stopping.load())
        return;
    lua_State* L = data.Lua;
    // The buffers of the string library report a refused allocation as an ordinary error, so
    // the allocator's own record tells.
    if (status == LUA_ERRMEM || data.MemoryRefused)
        Qxminfo_ns::LogMessage(Qxminfo_ns::LogScripts | 3,
                               u"LUA script ran out of memory (limit %s bytes)",
                               Platform::Cp1252ToUString(std::to_string(data.Limits.MemoryBytes)));
    // Only a string is read: turning another value into text could run script code.
    std::string text;
    if (lua_type(L, -1) == LUA_TSTRING) {
        std::size_t length = 0;
        const char* chars = lua_tolstring(L, -1, &length);
        text.assign(chars, std::min(length, MaxRunErrorBytes));
        // A failure is never reported without a word.
        if (text.empty())
            text = "(error object is an empty string)";
    } else {
        text = std::string("(error object is a ") + luaL_typename(L, -1) + " value)";
    }
    std::int32_t expected = LuaResultOK;
    if (data.State.compare_exchange_strong(expected, LuaResultRunFailed))
        data.ErrorMessage = std::move(text);
}

// Reaps the leftover runs that ended; answers how many still run and one of them.
std::size_t ReapEndedRuns(std::shared_ptr<TLUAExecEnvData>* running)
{
    TLeftoverRuns& leftovers = LeftoverRuns();
    std::vector<std::shared_ptr<TLUAExecEnvData>> ended;
    std::size_t count = 0;
    {
        const std::lock_guard guard(leftovers.Lock);
        auto& runs = leftovers.Runs;
        for (auto it = runs.begin(); it != runs.end();) {
            if ((*it)->Finished.load() != 0) {
                ended.push_back(std::move(*it));
                it = runs.erase(it);
            } else {
                ++it;
            }
        }
        count = runs.size();
        if (count > 0 && running != nullptr)
            *running = runs.front();
    }
    // Outside the lock: each joins its thread and closes its interpreter.
    ended.clear();
    return count;
}

}  // namespace

TLUAExecEnvData::TLUAExecEnvData(TLUAExecEnv* owner,
                                 const std::string& script,
                                 const TLuaRunLimits& limits,
                                 bool withInterpreter)
    : Script(script)
    , Limits(limits)
    , Owner(owner)
{
    if (withInterpreter)
        Lua = NewSandboxState(*this);
}

TLUAExecEnvData::~TLUAExecEnvData()
{
    Thread.reset();
    CloseSandboxState(*this);
}

void TExecThread::Execute()
{
    TLUAExecEnvData::RunThreadMain(FData);
}

void TLUAExecEnvData::RunThreadMain(TLUAExecEnvData& data)
{
    TLUAExecEnv::ThreadMain(data);
}

void TLUAExecEnv::ThreadMain(TLUAExecEnvData& data)
{
    try {
        if (data.Lua == nullptr)
            throw std::runtime_error("no LUA interpreter state");
        lua_State* L = data.Lua;
        TLuaState state(L);
        CallOwner(data, [&](TLUAExecEnv& env) { env.OnBeforeOpenLibs(state); });
        std::string error;
        if (!OpenSandboxLibs(L, error))
            throw std::runtime_error("LUA libraries not opened: " + error);
        CallOwner(data, [&](TLUAExecEnv& env) { env.OnAfterOpenLibs(state); });
        // Compare-and-set: a time-out the caller recorded meanwhile stays.
        std::int32_t expected = LuaResultOK;
        data.State.compare_exchange_strong(expected, LuaResultLoadFailed);
        // The chunk's name is the text itself, so messages begin with its short form.
        if (luaL_loadbufferx(L, data.Script.data(), data.Script.size(), data.Script.c_str(), "t")
            != LUA_OK) {
            const char* text = lua_type(L, -1) == LUA_TSTRING ? lua_tostring(L, -1) : nullptr;
            data.ErrorMessage = text != nullptr ? text : "";
            lua_pop(L, 1);
        } else {
            expected = LuaResultLoadFailed;
            data.State.compare_exchange_strong(expected, LuaResultOK);
            CallOwner(data, [&](TLUAExecEnv& env) { env.OnBeforeRun(state); });
            // A run-time error ends the chunk early and is the run's result; what the chunk
            // defined so far is read all the same.
            const int status = lua_pcall(L, 0, 0, 0);
            if (status != LUA_OK) {
                RecordRunError(data, status);
                lua_pop(L, 1);
            }
            CallOwner(data, [&](TLUAExecEnv& env) {
                env.OnAfterRun(state);
                data.OwnerHooksDone = true;
            });
        }
    } catch (...) {
        data.State.store(LuaResultException);
    }
    data.Finished.store(1);
    data.FinishedEvent.SetEvent();
}

TLUAExecEnv::TLUAExecEnv(const std::string& script, const TLuaRunLimits& limits)
    : FData(std::make_shared<TLUAExecEnvData>(this, script, limits, true))
{}

TLUAExecEnv::~TLUAExecEnv() = default;

void TLUAExecEnv::OnBeforeOpenLibs(TLuaState& /*state*/)
{}
void TLUAExecEnv::OnAfterOpenLibs(TLuaState& /*state*/)
{}
void TLUAExecEnv::OnBeforeRun(TLuaState& /*state*/)
{}
void TLUAExecEnv::OnAfterRun(TLuaState& /*state*/)
{}

std::int32_t TLUAExecEnv::Run(std::uint32_t timeoutMs)
{
    TLUAExecEnvData& data = *FData;
    if (data.Thread != nullptr)
        return data.State.load();
    if (ReapEndedRuns(nullptr) >= MaxLeftoverRuns) {
        data.State.store(LuaResultNoThread);
        return LuaResultNoThread;
    }
    data.Deadline.store(Platform::GetTickCount64() + timeoutMs);
    data.State.store(LuaResultOK);
    data.Thread = std::make_unique<TExecThread>(data);
    try {
        data.Thread->Start();
    } catch (const std::exception&) {
        data.State.store(LuaResultNoThread);
        return LuaResultNoThread;
    }
    if (!WaitForWorker(data, data.Deadline.load())) {
        ArmTimeoutHook(data);
        data.State.store(LuaResultTimeout);
        if (!WaitForWorker(data, Platform::GetTickCount64() + data.Limits.GraceMs) && LeaveWorker())
            return LuaResultTimeout;
    }
    data.Thread->WaitFor();
    // A chunk that ran past its deadline but ended before its next hook event is still a
    // time-out; it gets a text, since the hook never wrote one.
    if (data.State.load() == LuaResultTimeout && data.ErrorMessage.empty())
        data.ErrorMessage = "LUA interpreter timeout";
    return data.State.load();
}

bool TLUAExecEnv::LeaveWorker()
{
    {
        // Taken only once a hook that runs returned: a worker that was inside the last one
        // has nothing more to do that could take long.
        const std::lock_guard guard(FData->OwnerLock);
        if (FData->Finished.load() != 0 || FData->OwnerHooksDone)
            return false;
        FData->Owner = nullptr;
    }
    {
        TLeftoverRuns& leftovers = LeftoverRuns();
        const std::lock_guard guard(leftovers.Lock);
        leftovers.Runs.push_back(FData);
    }
    auto answer = std::make_shared<TLUAExecEnvData>(nullptr, FData->Script, FData->Limits, false);
    answer->State.store(LuaResultTimeout);
    answer->ErrorMessage = LeftRunning;
    // Marks the run as done, so that a second Run only answers.
    answer->Thread = std::make_unique<TExecThread>(*answer);
    FData = std::move(answer);
    Qxminfo_ns::LogMessage(Qxminfo_ns::LogScripts | 2, u"%s",
                           Platform::Cp1252ToUString(LeftRunning));
    return true;
}

std::int32_t TLUAExecEnv::GetResult() const
{
    return FData->State.load();
}

std::string TLUAExecEnv::GetResultText() const
{
    return ResultText(GetResult(), FData->ErrorMessage);
}

std::string TLUAExecEnv::ResultText(std::int32_t code, const std::string& errorMessage)
{
    switch (code) {
    case LuaResultOK:
        return "OK";
    case LuaResultLoadFailed:
    case LuaResultTimeout:
    case LuaResultRunFailed:
        return errorMessage;
    case LuaResultNoThread:
        return "Could not create script exec thread";
    case LuaResultException:
        return "An exception ocurred while handling the script";
    default:
        return "unknown";
    }
}

std::size_t ReapLeftoverRuns(std::uint32_t waitMs)
{
    std::shared_ptr<TLUAExecEnvData> running;
    std::size_t count = ReapEndedRuns(&running);
    if (count == 0 || waitMs == 0)
        return count;
    const std::uint64_t until = Platform::GetTickCount64() + waitMs;
    while (count > 0 && Platform::GetTickCount64() < until) {
        WaitForWorker(*running, std::min(until, Platform::GetTickCount64() + WaitSliceMs));
        count = ReapEndedRuns(&running);
    }
    return count;
}

}  // namespace Luaenv_ns

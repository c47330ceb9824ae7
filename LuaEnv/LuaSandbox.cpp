#include "LuaSandbox.h"

#include "LuaExecEnvData.h"
#include "LuaProtected.h"

#include <Platform/Base/TimeSource.h>
#include <Platform/Text/UString.h>
#include <QXMUtil/Log/InfoFormatter.h>
#include <QXMUtil/Log/LogFlags.h>

#include <lua.hpp>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <stdexcept>

namespace Luaenv_ns {

namespace {

// Only the count: the hook is armed from the owner's thread while the script runs, and
// arming a line hook writes the interpreter's last-line position from whatever call frame
// that thread happens to see, which the next line event then reads as the current
// function's (a read past its line table).
constexpr int HookMask = LUA_MASKCOUNT;
constexpr int HookCount = 1000;
constexpr const char* TimeoutError = "LUA interpreter timeout";

TLUAExecEnvData& DataOf(lua_State* L)
{
    return **static_cast<TLUAExecEnvData**>(lua_getextraspace(L));
}

[[noreturn]] void RaiseTimeout(lua_State* L)
{
    lua_pushstring(L, TimeoutError);
    lua_error(L);
    std::abort();  // lua_error does not return
}

void RaiseWhenStopping(lua_State* L)
{
    if (DataOf(L).Stopping.load())
        RaiseTimeout(L);
}

void TimeoutHook(lua_State* L, lua_Debug* ar)
{
    TLUAExecEnvData& data = DataOf(L);
    if (!data.Stopping.load()) {
        if (!(data.Deadline.load() < Platform::GetTickCount64()))
            return;
        lua_getinfo(L, "l", ar);
        char text[200];
        std::snprintf(text, sizeof text,
                      "Script may be stuck in a loop. Please check your code around line %d",
                      ar->currentline);
        data.ErrorMessage = text;
        data.Stopping.store(true);
    }
    RaiseTimeout(L);
}

void* CountingAlloc(void* context, void* block, std::size_t oldSize, std::size_t newSize)
{
    auto& data = *static_cast<TLUAExecEnvData*>(context);
    // Without a block the old size names the kind of object, not bytes held.
    const std::size_t held = block != nullptr ? oldSize : 0;
    if (newSize == 0) {
        std::free(block);
        data.MemoryUsed -= held;
        return nullptr;
    }
    if (newSize > held && data.MemoryUsed - held + newSize > data.Limits.MemoryBytes) {
        data.MemoryRefused = true;
        return nullptr;
    }
    void* grown = std::realloc(block, newSize);
    if (grown == nullptr)
        return nullptr;
    data.MemoryUsed = data.MemoryUsed - held + newSize;
    return grown;
}

int Panic(lua_State* L)
{
    const char* text = lua_type(L, -1) == LUA_TSTRING ? lua_tostring(L, -1) : "no text";
    throw std::runtime_error(std::string("LUA error outside a protected call: ") + text);
}

// print: one line of the trace log per call, never the program's standard output.
int SandboxPrint(lua_State* L)
{
    const int count = lua_gettop(L);
    luaL_Buffer line;
    luaL_buffinit(L, &line);
    for (int i = 1; i <= count; ++i) {
        if (i > 1)
            luaL_addchar(&line, '\t');
        luaL_tolstring(L, i, nullptr);
        luaL_addvalue(&line);
    }
    luaL_pushresult(&line);
    std::size_t length = 0;
    const char* text = lua_tolstring(L, -1, &length);
    Qxminfo_ns::LogMessage(Qxminfo_ns::LogScripts | 5, u"%s",
                           Platform::Cp1252ToUString(std::string_view(text, length)));
    return 0;
}

int FinishProtectedCall(lua_State* L, int status, lua_KContext extra)
{
    if (status != LUA_OK && status != LUA_YIELD) {
        RaiseWhenStopping(L);
        lua_pushboolean(L, 0);
        lua_pushvalue(L, -2);
        return 2;
    }
    return lua_gettop(L) - static_cast<int>(extra);
}

// pcall and xpcall as the interpreter's, except that a caught time-out goes on.
int SandboxPcall(lua_State* L)
{
    luaL_checkany(L, 1);
    lua_pushboolean(L, 1);
    lua_insert(L, 1);
    const int status = lua_pcallk(L, lua_gettop(L) - 2, LUA_MULTRET, 0, 0, FinishProtectedCall);
    return FinishProtectedCall(L, status, 0);
}

// The interpreter leaves hooks off after a hook raised until a protected call caught the
// error, and the message handler runs before that: once stopping, it is not called at all.
int GuardedMessageHandler(lua_State* L)
{
    if (DataOf(L).Stopping.load())
        return 1;
    lua_pushvalue(L, lua_upvalueindex(1));
    lua_insert(L, 1);
    lua_call(L, lua_gettop(L) - 1, 1);
    return 1;
}

int SandboxXpcall(lua_State* L)
{
    const int count = lua_gettop(L);
    luaL_checktype(L, 2, LUA_TFUNCTION);
    lua_pushvalue(L, 2);
    lua_pushcclosure(L, GuardedMessageHandler, 1);
    lua_replace(L, 2);
    lua_pushboolean(L, 1);
    lua_pushvalue(L, 1);
    lua_rotate(L, 3, 2);
    const int status = lua_pcallk(L, count - 2, LUA_MULTRET, 2, 2, FinishProtectedCall);
    return FinishProtectedCall(L, status, 2);
}

// load of text chunks only: the interpreter does not verify binary code.
int SandboxLoad(lua_State* L)
{
    if (lua_gettop(L) >= 4) {
        lua_pushliteral(L, "t");
        lua_replace(L, 3);
    } else {
        lua_settop(L, 2);
        lua_pushliteral(L, "t");
    }
    lua_pushvalue(L, lua_upvalueindex(1));
    lua_insert(L, 1);
    lua_call(L, lua_gettop(L) - 1, LUA_MULTRET);
    RaiseWhenStopping(L);
    return lua_gettop(L);
}

// The interpreter runs finalisers with its hooks off, so a finaliser could never be stopped.
int SandboxSetMetatable(lua_State* L)
{
    if (lua_type(L, 2) == LUA_TTABLE) {
        lua_pushliteral(L, "__gc");
        if (lua_rawget(L, 2) != LUA_TNIL)
            return luaL_error(L, "__gc metamethods are not available");
        lua_pop(L, 1);
    }
    lua_pushvalue(L, lua_upvalueindex(1));
    lua_insert(L, 1);
    lua_call(L, lua_gettop(L) - 1, LUA_MULTRET);
    return lua_gettop(L);
}

// Keeps a thread in the list of those being resumed while it runs.
class TResumingEntry
{
public:
    TResumingEntry(TLUAExecEnvData& data, lua_State* co)
        : FData(data)
    {
        const std::lock_guard guard(FData.ResumingLock);
        FData.Resuming.push_back(co);
        // Under the lock: either the arming sees this thread in the list or it is seen armed.
        if (FData.Armed.load())
            lua_sethook(co, TimeoutHook, HookMask, HookCount);
    }
    ~TResumingEntry()
    {
        const std::lock_guard guard(FData.ResumingLock);
        FData.Resuming.pop_back();
    }
    TResumingEntry(const TResumingEntry&) = delete;
    TResumingEntry& operator=(const TResumingEntry&) = delete;

private:
    TLUAExecEnvData& FData;
};

// Resumes co with narg values from L's top; the number of results moved to L, or -1 with the
// error value on L's top.
int ResumeThread(lua_State* L, lua_State* co, int narg)
{
    if (!lua_checkstack(co, narg)) {
        lua_pushliteral(L, "too many arguments to resume");
        return -1;
    }
    if (lua_status(co) == LUA_OK && lua_gettop(co) == 0) {
        lua_pushliteral(L, "cannot resume dead coroutine");
        return -1;
    }
    lua_xmove(L, co, narg);
    int status;
    {
        const TResumingEntry entry(DataOf(L), co);
        status = lua_resume(co, L, narg);
    }
    if (status == LUA_OK || status == LUA_YIELD) {
        const int results = lua_gettop(co);
        if (!lua_checkstack(L, results + 1)) {
            lua_pop(co, results);
            lua_pushliteral(L, "too many results to resume");
            return -1;
        }
        lua_xmove(co, L, results);
        return results;
    }
    lua_xmove(co, L, 1);
    return -1;
}

int SandboxResume(lua_State* L)
{
    lua_State* co = lua_tothread(L, 1);
    luaL_argcheck(L, co != nullptr, 1, "coroutine expected");
    const int results = ResumeThread(L, co, lua_gettop(L) - 1);
    RaiseWhenStopping(L);
    if (results < 0) {
        lua_pushboolean(L, 0);
        lua_insert(L, -2);
        return 2;
    }
    lua_pushboolean(L, 1);
    lua_insert(L, -(results + 1));
    return results + 1;
}

int WrappedResume(lua_State* L)
{
    lua_State* co = lua_tothread(L, lua_upvalueindex(1));
    const int results = ResumeThread(L, co, lua_gettop(L));
    RaiseWhenStopping(L);
    if (results < 0) {
        if (lua_type(L, -1) == LUA_TSTRING) {
            luaL_where(L, 1);
            lua_insert(L, -2);
            lua_concat(L, 2);
        }
        return lua_error(L);
    }
    return results;
}

int SandboxWrap(lua_State* L)
{
    luaL_checktype(L, 1, LUA_TFUNCTION);
    lua_State* co = lua_newthread(L);
    lua_pushvalue(L, 1);
    lua_xmove(L, co, 1);
    lua_pushcclosure(L, WrappedResume, 1);
    return 1;
}

void Replace(lua_State* L, const char* name, lua_CFunction fn, bool keepOriginal)
{
    if (keepOriginal) {
        lua_getfield(L, -1, name);
        lua_pushcclosure(L, fn, 1);
    } else {
        lua_pushcfunction(L, fn);
    }
    lua_setfield(L, -2, name);
}

void Remove(lua_State* L, const char* name)
{
    lua_pushnil(L);
    lua_setfield(L, -2, name);
}

void OpenLibsBody(lua_State* L, void* /*context*/)
{
    luaL_requiref(L, "_G", luaopen_base, 1);
    Remove(L, "dofile");
    Remove(L, "loadfile");
    Replace(L, "load", SandboxLoad, true);
    Replace(L, "setmetatable", SandboxSetMetatable, true);
    Replace(L, "pcall", SandboxPcall, false);
    Replace(L, "xpcall", SandboxXpcall, false);
    Replace(L, "print", SandboxPrint, false);
    lua_pop(L, 1);

    luaL_requiref(L, "coroutine", luaopen_coroutine, 1);
    Replace(L, "resume", SandboxResume, false);
    Replace(L, "wrap", SandboxWrap, false);
    lua_pop(L, 1);

    luaL_requiref(L, "table", luaopen_table, 1);
    lua_pop(L, 1);

    // Time and date only: nothing that reaches files, programs, the environment or the
    // process's locale.
    luaL_requiref(L, "os", luaopen_os, 1);
    lua_newtable(L);
    for (const char* name : {"clock", "date", "difftime", "time"}) {
        lua_getfield(L, -2, name);
        lua_setfield(L, -2, name);
    }
    lua_pushvalue(L, -1);
    lua_setglobal(L, "os");
    lua_getfield(L, LUA_REGISTRYINDEX, LUA_LOADED_TABLE);
    lua_pushvalue(L, -2);
    lua_setfield(L, -2, "os");
    lua_pop(L, 3);

    luaL_requiref(L, "string", luaopen_string, 1);
    Remove(L, "dump");
    lua_pop(L, 1);

    luaL_requiref(L, "math", luaopen_math, 1);
    lua_pop(L, 1);
    luaL_requiref(L, "utf8", luaopen_utf8, 1);
    lua_pop(L, 1);
}

}  // namespace

lua_State* NewSandboxState(TLUAExecEnvData& data)
{
    lua_State* L = lua_newstate(CountingAlloc, &data);
    if (L == nullptr)
        return nullptr;
    *static_cast<TLUAExecEnvData**>(lua_getextraspace(L)) = &data;
    lua_atpanic(L, Panic);
    return L;
}

bool OpenSandboxLibs(lua_State* L, std::string& error)
{
    return RunProtected(L, 0, 0, OpenLibsBody, nullptr, &error);
}

void ArmTimeoutHook(TLUAExecEnvData& data)
{
    data.Armed.store(true);
    const std::lock_guard guard(data.ResumingLock);
    // The hook setter is the one interpreter call that may come from another thread.
    lua_sethook(data.Lua, TimeoutHook, HookMask, HookCount);
    for (lua_State* co : data.Resuming)
        lua_sethook(co, TimeoutHook, HookMask, HookCount);
}

void CloseSandboxState(TLUAExecEnvData& data)
{
    if (data.Lua == nullptr)
        return;
    data.Stopping.store(true);
    ArmTimeoutHook(data);
    lua_close(data.Lua);
    data.Lua = nullptr;
}

}  // namespace Luaenv_ns

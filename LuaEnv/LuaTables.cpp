/*
 * Walks Lua tables inside a protected call and hands each pair to a TOnIterateItem. IterateTable
 * does the walk; IterateGlobalTable first pushes a global by name, and CollectGlobalFunctions
 * pushes the globals table and walks it with FunctionCollect. A callback finds its pair at the top
 * of the stack and must leave the key unchanged, since the next step starts from it.
 */
#include "LuaTables.h"

#include "LuaProtected.h"

#include <lua.hpp>

#include <stdexcept>

namespace Luaenv_ns {

namespace {

void WalkBody(lua_State* L, void* context)
{
    auto& callback = *static_cast<TOnIterateItem*>(context);
    const int table = lua_gettop(L);
    lua_pushnil(L);
    int index = 0;
    while (lua_next(L, table) != 0) {
        callback.OnItem(index);
        ++index;
        // Whatever the callback left, the key goes back to the top for the next step.
        lua_settop(L, table + 1);
    }
}

void PushGlobalBody(lua_State* L, void* context)
{
    lua_getglobal(L, static_cast<const std::string*>(context)->c_str());
}

}  // namespace

bool IterateTable(TLuaState& state, TOnIterateItem& callback)
{
    auto* L = static_cast<lua_State*>(state.Interpreter());
    if (!lua_checkstack(L, 1))
        throw std::runtime_error("LUA stack overflow");
    // The protected call uses up this copy, so the caller's table stays where it was.
    lua_pushvalue(L, -1);
    std::string error;
    if (!RunProtected(L, 1, 0, WalkBody, &callback, &error))
        throw std::runtime_error(error);
    return true;
}

bool IterateGlobalTable(TLuaState& state, const std::string& name, TOnIterateItem& callback)
{
    auto* L = static_cast<lua_State*>(state.Interpreter());
    // A failed read is turned into a nil on the stack, so that it ends in the same type check as a
    // missing global.
    if (!RunProtected(L, 0, 1, PushGlobalBody, const_cast<std::string*>(&name))) {
        if (!lua_checkstack(L, 1))
            return false;
        lua_pushnil(L);
    }
    if (lua_type(L, -1) != LUA_TTABLE)
        return false;
    try {
        IterateTable(state, callback);
    } catch (const std::exception&) {
        return false;
    }
    return true;
}

bool CollectGlobalFunctions(TLuaState& state, TFunctionNameMap& map)
{
    auto* L = static_cast<lua_State*>(state.Interpreter());
    if (!lua_checkstack(L, 1))
        return true;
    // A raw read runs no metamethod, so it needs no protected call.
    lua_rawgeti(L, LUA_REGISTRYINDEX, LUA_RIDX_GLOBALS);
    FunctionCollect collect(state, map);
    try {
        IterateTable(state, collect);
    } catch (...) {
        lua_pop(L, 1);
        throw;
    }
    lua_pop(L, 1);
    return true;
}

void FunctionCollect::OnItem(int /*index*/)
{
    TLuaState& state = GetState();
    if (state.TypeAt(TLuaState::KeyIndex) != TLuaType::String
        || state.TypeAt(TLuaState::ValueIndex) != TLuaType::Function)
        return;
    auto* L = static_cast<lua_State*>(state.Interpreter());
    // Only string keys get here, so lua_tostring converts nothing in place, which would confuse
    // lua_next. The map keeps the interpreter's pointer, not a copy.
    FMap[state.FunctionAt(TLuaState::ValueIndex)] = lua_tostring(L, TLuaState::KeyIndex);
}

}  // namespace Luaenv_ns

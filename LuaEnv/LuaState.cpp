#include "LuaState.h"

#include "LuaProtected.h"

#include <lua.hpp>

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace Luaenv_ns {

namespace {

lua_State* Interp(const TLuaState& state)
{
    return static_cast<lua_State*>(state.Interpreter());
}

void GetGlobalBody(lua_State* L, void* context)
{
    // A metatable on the globals may run script code here, so this runs protected.
    lua_getglobal(L, static_cast<const std::string*>(context)->c_str());
}

}  // namespace

TLuaType TLuaState::GetGlobalType(const std::string& name) const
{
    lua_State* L = Interp(*this);
    if (!RunProtected(L, 0, 1, GetGlobalBody, const_cast<std::string*>(&name)))
        return TLuaType::Nil;
    const auto type = static_cast<TLuaType>(lua_type(L, -1));
    lua_pop(L, 1);
    return type;
}

TLuaType TLuaState::TypeAt(int index) const
{
    return static_cast<TLuaType>(lua_type(Interp(*this), index));
}

bool TLuaState::IsIntegerAt(int index) const
{
    return lua_isinteger(Interp(*this), index) != 0;
}

std::int64_t TLuaState::IntegerAt(int index) const
{
    lua_State* L = Interp(*this);
    return lua_isinteger(L, index) ? static_cast<std::int64_t>(lua_tointeger(L, index)) : 0;
}

std::string TLuaState::NumberTextAt(int index) const
{
    lua_State* L = Interp(*this);
    if (lua_type(L, index) != LUA_TNUMBER)
        return {};
    // Written here as the interpreter writes numbers, since its own conversion changes the
    // value in place (a key in a walk) and may raise when memory runs out.
    char text[64];
    if (lua_isinteger(L, index)) {
        std::snprintf(text, sizeof text, LUA_INTEGER_FMT, lua_tointeger(L, index));
        return text;
    }
    std::snprintf(text, sizeof text, LUA_NUMBER_FMT,
                  static_cast<LUAI_UACNUMBER>(lua_tonumber(L, index)));
    if (text[std::strspn(text, "-0123456789")] == '\0')
        std::strcat(text, ".0");
    return text;
}

std::string TLuaState::StringAt(int index, std::size_t maxBytes) const
{
    lua_State* L = Interp(*this);
    switch (lua_type(L, index)) {
    case LUA_TSTRING: {
        std::size_t length = 0;
        const char* text = lua_tolstring(L, index, &length);
        return std::string(text, std::min(length, maxBytes));
    }
    case LUA_TNUMBER:
        return NumberTextAt(index);
    default:
        return {};
    }
}

const void* TLuaState::FunctionAt(int index) const
{
    lua_State* L = Interp(*this);
    return lua_type(L, index) == LUA_TFUNCTION ? lua_topointer(L, index) : nullptr;
}

}  // namespace Luaenv_ns

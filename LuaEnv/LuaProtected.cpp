#include "LuaProtected.h"

#include <lua.hpp>

#include <exception>

namespace Luaenv_ns {

namespace {

struct TProtectedBody
{
    void (*Body)(lua_State*, void*);
    void* Context;
    int Results;
    // The interpreter built as C++ catches every exception in its protected call and turns it
    // into an error without a text, so the body's own exception is carried past it here.
    std::exception_ptr Failure;
};

int CallProtectedBody(lua_State* L)
{
    auto* body = static_cast<TProtectedBody*>(lua_touserdata(L, -1));
    lua_pop(L, 1);
    const int base = lua_gettop(L);
    try {
        body->Body(L, body->Context);
    } catch (const std::exception&) {
        body->Failure = std::current_exception();
        return 0;
    }
    const int have = lua_gettop(L) - base;
    if (body->Results == LUA_MULTRET)
        return have;
    for (int i = have; i < body->Results; ++i)
        lua_pushnil(L);
    return body->Results;
}

}  // namespace

bool RunProtected(lua_State* L,
                  int nargs,
                  int nresults,
                  void (*body)(lua_State* L, void* context),
                  void* context,
                  std::string* error)
{
    TProtectedBody protectedBody{body, context, nresults, nullptr};
    if (!lua_checkstack(L, 2 + (nresults > 0 ? nresults : 0))) {
        if (error != nullptr)
            *error = "stack overflow";
        return false;
    }
    lua_pushcfunction(L, CallProtectedBody);
    lua_insert(L, -nargs - 1);
    lua_pushlightuserdata(L, &protectedBody);
    const int status = lua_pcall(L, nargs + 1, nresults, 0);
    if (protectedBody.Failure) {
        if (status == LUA_OK && nresults > 0)
            lua_pop(L, nresults);
        else if (status != LUA_OK)
            lua_pop(L, 1);
        std::rethrow_exception(protectedBody.Failure);
    }
    if (status != LUA_OK) {
        if (error != nullptr) {
            // Only a string is read: turning another value into text could raise outside any
            // protected call.
            const char* text = lua_type(L, -1) == LUA_TSTRING ? lua_tostring(L, -1) : nullptr;
            *error = text != nullptr ? text : "error without a text";
        }
        lua_pop(L, 1);
        return false;
    }
    return true;
}

}  // namespace Luaenv_ns

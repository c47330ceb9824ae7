#pragma once

#include <string>

struct lua_State;

namespace Luaenv_ns {

/// Library-internal: runs body(L, context) as a protected call over the top nargs values,
/// leaving nresults values; an interpreter error is caught there (false, its text in error
/// when given, the stack as before the call less the arguments). A C++ exception of the body
/// goes on to the caller unchanged, past the interpreter's frames.
bool RunProtected(lua_State* L,
                  int nargs,
                  int nresults,
                  void (*body)(lua_State* L, void* context),
                  void* context,
                  std::string* error = nullptr);

}  // namespace Luaenv_ns

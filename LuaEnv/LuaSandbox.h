#pragma once

#include <string>

struct lua_State;

namespace Luaenv_ns {

struct TLUAExecEnvData;

/// Library-internal. A new interpreter state that counts its memory against the record's limit
/// and finds the record through its extra space; null when even that fails.
lua_State* NewSandboxState(TLUAExecEnvData& data);
/// Opens the sandbox's libraries, protected; false with the interpreter's text in error.
bool OpenSandboxLibs(lua_State* L, std::string& error);
/// Sets the time-out hook on the interpreter and every thread being resumed. From the caller's
/// thread while the worker runs.
void ArmTimeoutHook(TLUAExecEnvData& data);
/// Closes the state with the hook set and the record stopping, so that nothing of the script
/// can run on during the close.
void CloseSandboxState(TLUAExecEnvData& data);

}  // namespace Luaenv_ns

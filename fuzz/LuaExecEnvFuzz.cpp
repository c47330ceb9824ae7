// Runs arbitrary bytes as a device script in the Lua environment, with a short time-out and
// grace period and a small memory limit. Whatever the script does, the run must end with one
// of its result codes and a text, without a fault, a leak or a thread left running for good.

#include <LuaEnv/LuaExecEnv.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string script(reinterpret_cast<const char*>(data), size);
    Luaenv_ns::TLUAExecEnv env(script, {8u * 1024u * 1024u, 50});
    const std::int32_t result = env.Run(20);
    if (result < Luaenv_ns::LuaResultOK || result > Luaenv_ns::LuaResultRunFailed)
        std::abort();
    if (env.GetResultText().empty() && result != Luaenv_ns::LuaResultLoadFailed)
        std::abort();
    // A run left to end on its own (one long library call past the grace period) mostly ends
    // soon after: waited for a while here, so that its thread is gone before the leak check of
    // this input takes its signal stack for lost.
    (void)Luaenv_ns::ReapLeftoverRuns(2'000);
    return 0;
}

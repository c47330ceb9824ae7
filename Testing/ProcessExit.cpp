/*
 * Waits a limited time for a process to end, and terminates it when that time runs out.
 */
#include "ProcessExit.h"

#include <Platform/Threads/Event.h>

namespace Testing {

std::uint32_t ExitCodeWithin(Platform::TProcessHandle& process, std::uint32_t waitMs)
{
    if (process.WaitFor(waitMs) != Platform::WAIT_OBJECT_0) {
        process.Terminate();
        return 0xFFFFFFFF;
    }
    std::uint32_t code = 0xFFFFFFFF;
    process.GetExitCode(code);
    return code;
}

}  // namespace Testing

#include "Fifo.h"

#include <Platform/System/Shell.h>
#include <Platform/Threads/Event.h>

#include <cstdint>

namespace Testing {

bool MakeFifo(const std::string& path)
{
    Platform::TShellExecuteInfo info;
    info.Mask = Platform::SEE_MASK_NOCLOSEPROCESS;
    info.File = u"mkfifo";
    info.Parameters = Platform::Utf8ToUString("\"" + path + "\"");
    if (!Platform::ShellExecuteEx(info))
        return false;
    std::uint32_t exitCode = 1;
    return info.Process.WaitFor(60000) == Platform::WAIT_OBJECT_0
           && info.Process.GetExitCode(exitCode) && exitCode == 0;
}

}  // namespace Testing

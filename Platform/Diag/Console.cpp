#include "Console.h"

#include <Platform/Base/LastError.h>

#include <cerrno>
#include <fcntl.h>
#include <string>
#include <unistd.h>

namespace Platform {

bool Console::Attach()
{
    const int flags = ::fcntl(STDOUT_FILENO, F_GETFL);
    if (flags < 0 || (flags & O_ACCMODE) == O_RDONLY) {
        SetLastError(ERROR_INVALID_HANDLE);
        return false;
    }
    return true;
}

void Console::Write(UStringView text)
{
    const std::string bytes = UStringToUtf8(text);
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t written = ::write(STDOUT_FILENO, bytes.data() + done, bytes.size() - done);
        if (written < 0) {
            if (errno == EINTR)
                continue;
            return;
        }
        done += static_cast<std::size_t>(written);
    }
}

}  // namespace Platform

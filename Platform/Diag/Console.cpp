/*
 * Sends text to the process's standard streams as UTF-8 through plain write calls, keeping no
 * buffer of its own, so nothing waits to be flushed when a call returns.
 */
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

namespace {

void WriteAll(int fd, const std::string& bytes)
{
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t written = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (written < 0) {
            // An interrupted write has taken no bytes, so the same rest is tried again; any other
            // error silently drops what is left, as callers get no result.
            if (errno == EINTR)
                continue;
            return;
        }
        done += static_cast<std::size_t>(written);
    }
}

}  // namespace

void Console::Write(UStringView text)
{
    WriteAll(STDOUT_FILENO, UStringToUtf8(text));
}

void Console::WriteErrorLine(UStringView text)
{
    std::string line = UStringToUtf8(text);
    line.push_back('\n');
    // One write per line, so lines of concurrent threads do not mix.
    WriteAll(STDERR_FILENO, line);
}

}  // namespace Platform

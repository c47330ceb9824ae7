#include "Console.h"

#include <cerrno>
#include <string>
#include <unistd.h>

namespace Platform {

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

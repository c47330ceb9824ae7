#include "FileLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace Platform {

TFileLock::TFileLock(int fd)
    : FFd(fd)
{}

TFileLock::~TFileLock()
{
    ::close(FFd);
}

std::unique_ptr<TFileLock> TFileLock::TryLock(const UString& path)
{
    const int fd = ::open(UStringToUtf8(path).c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0)
        return nullptr;
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        ::close(fd);
        return nullptr;
    }
    return std::make_unique<TFileLock>(fd);
}

}  // namespace Platform

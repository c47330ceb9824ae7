#include "FileLock.h"

#include <Platform/Base/Exception.h>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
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

std::unique_ptr<TFileLock> TFileLock::Wait(const UString& path, bool& created)
{
    const std::string name = UStringToUtf8(path);
    created = true;
    int fd = ::open(name.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0 && errno == EEXIST) {
        created = false;
        fd = ::open(name.c_str(), O_RDWR | O_NOFOLLOW | O_CLOEXEC);
    }
    if (fd < 0)
        throw Exception(u"Cannot open the lock file " + path + u": "
                        + Utf8ToUString(std::strerror(errno)));
    struct stat info
    {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode) || info.st_uid != ::geteuid()) {
        ::close(fd);
        throw Exception(u"The lock file " + path + u" is no regular file of this user");
    }
    while (::flock(fd, LOCK_EX) != 0) {
        if (errno != EINTR) {
            const int error = errno;
            ::close(fd);
            throw Exception(u"Cannot lock " + path + u": " + Utf8ToUString(std::strerror(error)));
        }
    }
    return std::make_unique<TFileLock>(fd);
}

bool TFileLock::IsHeld(const UString& path)
{
    const int fd = ::open(UStringToUtf8(path).c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool held = ::flock(fd, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK;
    ::close(fd);
    return held;
}

}  // namespace Platform

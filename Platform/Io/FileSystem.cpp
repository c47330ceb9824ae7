#include "FileSystem.h"

#include <Platform/Base/LastError.h>

#include <cerrno>
#include <sys/stat.h>
#include <unistd.h>

namespace Platform {

bool PathExists(const UString& path)
{
    struct stat info
    {};
    return ::lstat(UStringToUtf8(path).c_str(), &info) == 0;
}

bool DeleteFile(const UString& path)
{
    if (::unlink(UStringToUtf8(path).c_str()) == 0)
        return true;
    SetLastError(errno == ENOENT || errno == ENOTDIR ? ERROR_FILE_NOT_FOUND : ERROR_ACCESS_DENIED);
    return false;
}

}  // namespace Platform

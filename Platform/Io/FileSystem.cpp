#include "FileSystem.h"

#include "IoFault.h"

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

bool RenameFile(const UString& from, const UString& to)
{
    if (const int fault = CheckIoFault(TIoFaultOp::Rename)) {
        errno = fault;
        return false;
    }
    return ::rename(UStringToUtf8(from).c_str(), UStringToUtf8(to).c_str()) == 0;
}

}  // namespace Platform

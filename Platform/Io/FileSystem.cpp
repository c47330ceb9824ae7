#include "FileSystem.h"

#include "IoFault.h"

#include <Platform/Base/LastError.h>

#include <cerrno>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace Platform {

namespace {

// The path with every link, "." and ".." resolved; nothing when some part of it is missing.
std::optional<std::string> RealPath(const std::string& path)
{
    const std::unique_ptr<char, decltype(&std::free)> real(::realpath(path.c_str(), nullptr),
                                                           &std::free);
    if (real == nullptr)
        return std::nullopt;
    return std::string(real.get());
}

}  // namespace

bool PathExists(const UString& path)
{
    struct stat info
    {};
    return ::lstat(UStringToUtf8(path).c_str(), &info) == 0;
}

TPathInFolder ResolvePathInFolder(const UString& folder, const UString& path)
{
    const std::optional<std::string> target = RealPath(UStringToUtf8(path));
    if (!target)
        return TPathInFolder::Missing;
    const std::optional<std::string> root = RealPath(folder.empty() ? "." : UStringToUtf8(folder));
    if (!root)
        return TPathInFolder::Outside;
    if (*target != *root) {
        // The root itself has a "/" at its end; every other folder gets one, so that a
        // sibling "xml2" is not taken for a part of "xml".
        const std::string prefix = root->ends_with('/') ? *root : *root + "/";
        if (!target->starts_with(prefix))
            return TPathInFolder::Outside;
    }
    struct stat info
    {};
    if (::stat(target->c_str(), &info) != 0)
        return TPathInFolder::Missing;
    return S_ISREG(info.st_mode) ? TPathInFolder::RegularFile : TPathInFolder::NoRegularFile;
}

bool GetLongPathName(const UString& path, UString& longPath)
{
    const std::optional<std::string> real = RealPath(UStringToUtf8(path));
    if (!real)
        return false;
    longPath = Utf8ToUString(*real);
    return true;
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

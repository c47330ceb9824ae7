#include "FolderHandle.h"

#include "IoFault.h"

#include <cerrno>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace Platform {

namespace {

// A folder the process may write into but not list is opened for lookups only (O_PATH);
// listing it and syncing it then fail on their own, as they would after an open by name.
// The look at the open folder makes sure no link was opened in its place.
int OpenFolderAt(int base, const std::string& name, int flags)
{
    int handle = -1;
    do {
        handle = ::openat(base, name.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC | flags);
    } while (handle < 0 && errno == EINTR);
    if (handle < 0 && errno == EACCES)
        handle = ::openat(base, name.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC | flags);
    if (handle < 0)
        return -1;
    struct stat info
    {};
    if (::fstat(handle, &info) != 0 || !S_ISDIR(info.st_mode)) {
        ::close(handle);
        errno = ENOTDIR;
        return -1;
    }
    return handle;
}

// Only a name of an entry of the folder itself: anything with a separator, "." or ".." would
// reach another folder.
bool EntryName(int folder, UStringView name, std::string& entry)
{
    entry = UStringToUtf8(name);
    if (folder < 0) {
        errno = EBADF;
        return false;
    }
    if (!TFolderHandle::IsEntryName(entry)) {
        errno = EINVAL;
        return false;
    }
    return true;
}

UString WithSeparator(UString path)
{
    if (path.empty() || path.back() != u'/')
        path += u'/';
    return path;
}

}  // namespace

TFolderHandle::TFolderHandle(const UString& path)
{
    const std::string name = UStringToUtf8(path);
    if (name.empty() || name.find('\0') != std::string::npos)
        return;
    FHandle = OpenFolderAt(AT_FDCWD, name, 0);
    if (FHandle >= 0)
        FPath = WithSeparator(path);
}

TFolderHandle::TFolderHandle(int handle, UString path)
    : FHandle(handle)
    , FPath(std::move(path))
{}

TFolderHandle::TFolderHandle(TFolderHandle&& other) noexcept
    : FHandle(std::exchange(other.FHandle, -1))
    , FPath(std::move(other.FPath))
{
    other.FPath.clear();
}

TFolderHandle& TFolderHandle::operator=(TFolderHandle&& other) noexcept
{
    if (this == &other)
        return *this;
    if (FHandle >= 0)
        ::close(FHandle);
    FHandle = std::exchange(other.FHandle, -1);
    FPath = std::move(other.FPath);
    other.FPath.clear();
    return *this;
}

TFolderHandle::~TFolderHandle()
{
    if (FHandle >= 0)
        ::close(FHandle);
}

TFolderHandle TFolderHandle::OpenFolder(UStringView name, bool create) const
{
    std::string entry;
    if (!EntryName(FHandle, name, entry))
        return {};
    // mkdirat never follows a link at the name, and the open refuses one: a link planted
    // between the two is refused as well.
    if (create)
        (void)::mkdirat(FHandle, entry.c_str(), 0777);
    const int handle = OpenFolderAt(FHandle, entry, O_NOFOLLOW);
    if (handle < 0)
        return {};
    return TFolderHandle(handle, FPath + UString(name) + u'/');
}

TEntryKind TFolderHandle::EntryKind(UStringView name) const
{
    std::string entry;
    struct stat info
    {};
    if (!EntryName(FHandle, name, entry)
        || ::fstatat(FHandle, entry.c_str(), &info, AT_SYMLINK_NOFOLLOW) != 0)
        return TEntryKind::ekNone;
    if (S_ISREG(info.st_mode))
        return TEntryKind::ekFile;
    if (S_ISDIR(info.st_mode))
        return TEntryKind::ekFolder;
    if (S_ISLNK(info.st_mode))
        return TEntryKind::ekLink;
    return TEntryKind::ekOther;
}

bool TFolderHandle::RenameEntry(UStringView from, UStringView to) const
{
    std::string source;
    std::string target;
    if (!EntryName(FHandle, from, source) || !EntryName(FHandle, to, target))
        return false;
    if (const int fault = CheckIoFault(TIoFaultOp::Rename)) {
        errno = fault;
        return false;
    }
    return ::renameat(FHandle, source.c_str(), FHandle, target.c_str()) == 0;
}

bool TFolderHandle::DeleteEntry(UStringView name) const
{
    std::string entry;
    return EntryName(FHandle, name, entry) && ::unlinkat(FHandle, entry.c_str(), 0) == 0;
}

bool TFolderHandle::LinkFile(const UString& file, UStringView name) const
{
    std::string entry;
    if (!EntryName(FHandle, name, entry))
        return false;
    const std::string source = UStringToUtf8(file);
    if (source.empty() || source.find('\0') != std::string::npos) {
        errno = EINVAL;
        return false;
    }
    return ::linkat(AT_FDCWD, source.c_str(), FHandle, entry.c_str(), 0) == 0;
}

bool TFolderHandle::IsEntryName(std::string_view name)
{
    return !name.empty() && name != "." && name != ".." && name.find('/') == std::string_view::npos
           && name.find('\0') == std::string_view::npos;
}

}  // namespace Platform

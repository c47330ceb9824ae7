#include "AtomicFile.h"

#include "FileStream.h"
#include "FolderHandle.h"
#include "IoFault.h"

#include <Platform/Text/Format.h>

#include <atomic>
#include <cerrno>
#include <csignal>
#include <dirent.h>
#include <fcntl.h>
#include <string>
#include <string_view>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

namespace Platform {

namespace {

constexpr char16_t AtomicWriteErrorText[] = u"Cannot write file \"%s\". %s";

[[noreturn]] void ThrowAtomicWriteError(const UString& fileName, int error)
{
    throw EStreamError(Format(AtomicWriteErrorText, fileName,
                              Utf8ToUString(std::generic_category().message(error))));
}

std::string FolderOf(const std::string& path)
{
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

std::string NameOf(const std::string& path)
{
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// The temporary is created with 0666 so that the system applies the umask, as for any new
// file; reading the umask instead would mean setting it, which races with other threads.
int CreateTemporary(int folder, const std::string& target, std::string& name)
{
    static std::atomic<unsigned> serial{0};
    if (const int fault = CheckIoFault(TIoFaultOp::Open)) {
        errno = fault;
        return -1;
    }
    for (int attempt = 0; attempt < 100; ++attempt) {
        name = target + ".tmp" + std::to_string(::getpid()) + "-" + std::to_string(serial++);
        const int handle =
            ::openat(folder, name.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (handle >= 0 || errno != EEXIST)
            return handle;
    }
    return -1;
}

// Whether text is "<digits>-<digits>"; answers the first number.
bool ParseTemporarySuffix(std::string_view text, long& processId)
{
    const std::size_t dash = text.find('-');
    const auto digits = [](std::string_view part) {
        return !part.empty() && part.size() <= 18
               && part.find_first_not_of("0123456789") == std::string_view::npos;
    };
    if (dash == std::string_view::npos || !digits(text.substr(0, dash))
        || !digits(text.substr(dash + 1)))
        return false;
    processId = std::stol(std::string(text.substr(0, dash)));
    return processId > 0;
}

// Temporaries of this kind whose process no longer runs were left by a save that was killed
// before its rename; nobody else will ever remove them. A live process's are left alone.
// The folder is named relative to base; its listing gets a descriptor of its own, so that
// reading it moves no position another user of the folder's descriptor relies on.
void RemoveStaleTemporaries(int base, const std::string& folder, const std::string& target)
{
    const std::string prefix = target + ".tmp";
    const int listing = ::openat(base, folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (listing < 0)
        return;
    DIR* entries = ::fdopendir(listing);
    if (!entries) {
        ::close(listing);
        return;
    }
    while (const dirent* entry = ::readdir(entries)) {
        const std::string_view name = entry->d_name;
        long processId = 0;
        if (name.rfind(prefix, 0) != 0
            || !ParseTemporarySuffix(name.substr(prefix.size()), processId))
            continue;
        if (processId == ::getpid() || ::kill(static_cast<pid_t>(processId), 0) == 0
            || errno != ESRCH)
            continue;
        struct stat info
        {};
        if (::fstatat(listing, entry->d_name, &info, AT_SYMLINK_NOFOLLOW) == 0
            && S_ISREG(info.st_mode))
            ::unlinkat(listing, entry->d_name, 0);
    }
    ::closedir(entries);
}

// The folder is synced so the rename itself survives a crash; a folder that cannot be
// opened for it (some file systems) leaves the rename as durable as the system makes it.
void SyncFolder(int base, const std::string& folder)
{
    const int handle = ::openat(base, folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (handle < 0)
        return;
    ::fsync(handle);
    ::close(handle);
}

}  // namespace

TAtomicFileStream::TAtomicFileStream(const UString& fileName)
    : FFileName(fileName)
    , FFolder(AT_FDCWD)
    , FTarget(UStringToUtf8(fileName))
{
    if (FTarget.empty() || FTarget.find('\0') != std::string::npos)
        ThrowAtomicWriteError(fileName, EINVAL);
    FFolderName = FolderOf(FTarget);
    Open();
}

TAtomicFileStream::TAtomicFileStream(const TFolderHandle& folder, UStringView name)
    : FFileName(folder.Path() + UString(name))
    , FFolder(folder.Handle())
    , FFolderName(".")
    , FTarget(UStringToUtf8(name))
{
    if (!folder.IsOpen())
        ThrowAtomicWriteError(FFileName, EBADF);
    if (!TFolderHandle::IsEntryName(FTarget))
        ThrowAtomicWriteError(FFileName, EINVAL);
    Open();
}

void TAtomicFileStream::Open()
{
    struct stat former
    {};
    FTargetExisted = ::fstatat(FFolder, FTarget.c_str(), &former, 0) == 0;
    if (FTargetExisted && S_ISDIR(former.st_mode))
        ThrowAtomicWriteError(FFileName, EISDIR);
    FFormerMode = former.st_mode & 07777;

    RemoveStaleTemporaries(FFolder, FFolderName, NameOf(FTarget));
    const int handle = CreateTemporary(FFolder, FTarget, FTemporary);
    if (handle < 0)
        ThrowAtomicWriteError(FFileName, errno);
    // The temporary's name is the target's with a suffix; messages show it that way.
    const UString shown = FFileName + Utf8ToUString(FTemporary.substr(FTarget.size()));
    try {
        FFile = std::make_unique<TFileStream>(handle, shown);
    } catch (...) {
        ::close(handle);
        ::unlinkat(FFolder, FTemporary.c_str(), 0);
        throw;
    }
}

TAtomicFileStream::~TAtomicFileStream()
{
    Discard();
}

void TAtomicFileStream::Discard()
{
    if (!FFile)
        return;
    FFile.reset();
    ::unlinkat(FFolder, FTemporary.c_str(), 0);
}

std::int64_t TAtomicFileStream::Read(void* buffer, std::int64_t count)
{
    return FFile ? FFile->Read(buffer, count) : 0;
}

std::int64_t TAtomicFileStream::Write(const void* buffer, std::int64_t count)
{
    if (!FFile)
        return 0;
    FSynced = false;
    errno = 0;
    const std::int64_t written = FFile->Write(buffer, count);
    if (written < count && FError == 0)
        FError = errno != 0 ? errno : EIO;
    return written;
}

std::int64_t TAtomicFileStream::Seek(std::int64_t offset, TSeekOrigin origin)
{
    return FFile ? FFile->Seek(offset, origin) : -1;
}

std::int64_t TAtomicFileStream::GetSize()
{
    return FFile ? FFile->GetSize() : 0;
}

void TAtomicFileStream::SetSize(std::int64_t size)
{
    if (!FFile)
        return;
    FSynced = false;
    FFile->SetSize(size);
}

void TAtomicFileStream::Sync()
{
    if (!FFile)
        ThrowAtomicWriteError(FFileName, EBADF);
    if (FSynced)
        return;
    int error = FError;
    const int handle = FFile->Handle();
    if (error == 0 && (FTargetExisted || FModeGiven) && ::fchmod(handle, FFormerMode) != 0)
        error = errno;
    if (error == 0)
        error = CheckIoFault(TIoFaultOp::Fsync);
    if (error == 0 && ::fsync(handle) != 0)
        error = errno;
    if (error != 0) {
        Discard();
        ThrowAtomicWriteError(FFileName, error);
    }
    FSynced = true;
}

void TAtomicFileStream::Commit()
{
    Sync();
    int error = CheckIoFault(TIoFaultOp::Rename);
    if (error == 0 && ::renameat(FFolder, FTemporary.c_str(), FFolder, FTarget.c_str()) != 0)
        error = errno;
    if (error != 0) {
        Discard();
        ThrowAtomicWriteError(FFileName, error);
    }
    // Renamed: the temporary's name is the target's now and must not be removed.
    FFile.reset();
    SyncFolder(FFolder, FFolderName);
}

void RemoveStaleTemporaries(const UString& fileName)
{
    const std::string target = UStringToUtf8(fileName);
    if (!target.empty() && target.find('\0') == std::string::npos)
        RemoveStaleTemporaries(AT_FDCWD, FolderOf(target), NameOf(target));
}

void WriteFileAtomic(const UString& fileName, std::span<const std::uint8_t> bytes)
{
    TAtomicFileStream stream(fileName);
    (void)stream.Write(bytes.data(), static_cast<std::int64_t>(bytes.size()));
    stream.Commit();
}

void WriteFileAtomic(const TFolderHandle& folder,
                     UStringView name,
                     std::span<const std::uint8_t> bytes)
{
    TAtomicFileStream stream(folder, name);
    (void)stream.Write(bytes.data(), static_cast<std::int64_t>(bytes.size()));
    stream.Commit();
}

}  // namespace Platform

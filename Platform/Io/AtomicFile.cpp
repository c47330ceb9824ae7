#include "AtomicFile.h"

#include "FileStream.h"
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

// The temporary is created with 0666 so that the system applies the umask, as for any new
// file; reading the umask instead would mean setting it, which races with other threads.
int CreateTemporary(const std::string& target, std::string& name)
{
    static std::atomic<unsigned> serial{0};
    if (const int fault = CheckIoFault(TIoFaultOp::Open)) {
        errno = fault;
        return -1;
    }
    for (int attempt = 0; attempt < 100; ++attempt) {
        name = target + ".tmp" + std::to_string(::getpid()) + "-" + std::to_string(serial++);
        const int handle = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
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
void RemoveStaleTemporaries(const std::string& target)
{
    const std::string folder = FolderOf(target);
    const std::size_t slash = target.rfind('/');
    const std::string prefix =
        (slash == std::string::npos ? target : target.substr(slash + 1)) + ".tmp";
    DIR* entries = ::opendir(folder.c_str());
    if (!entries)
        return;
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
        const std::string path = folder + "/" + std::string(name);
        if (::lstat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode))
            ::unlink(path.c_str());
    }
    ::closedir(entries);
}

// The folder is synced so the rename itself survives a crash; a folder that cannot be
// opened for it (some file systems) leaves the rename as durable as the system makes it.
void SyncFolder(const std::string& folder)
{
    const int handle = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (handle < 0)
        return;
    ::fsync(handle);
    ::close(handle);
}

}  // namespace

TAtomicFileStream::TAtomicFileStream(const UString& fileName)
    : FFileName(fileName)
    , FTarget(UStringToUtf8(fileName))
{
    if (FTarget.empty() || FTarget.find('\0') != std::string::npos)
        ThrowAtomicWriteError(fileName, EINVAL);
    struct stat former
    {};
    FTargetExisted = ::stat(FTarget.c_str(), &former) == 0;
    if (FTargetExisted && S_ISDIR(former.st_mode))
        ThrowAtomicWriteError(fileName, EISDIR);
    FFormerMode = former.st_mode & 07777;

    RemoveStaleTemporaries(FTarget);
    const int handle = CreateTemporary(FTarget, FTemporary);
    if (handle < 0)
        ThrowAtomicWriteError(fileName, errno);
    // The temporary was made exclusively under a name of this process; the stream reopens it
    // for reading as well.
    try {
        FFile = std::make_unique<TFileStream>(Utf8ToUString(FTemporary), fmOpenReadWrite);
    } catch (...) {
        ::close(handle);
        ::unlink(FTemporary.c_str());
        throw;
    }
    ::close(handle);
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
    ::unlink(FTemporary.c_str());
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
    if (error == 0 && FTargetExisted && ::fchmod(handle, FFormerMode) != 0)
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
    if (error == 0 && ::rename(FTemporary.c_str(), FTarget.c_str()) != 0)
        error = errno;
    if (error != 0) {
        Discard();
        ThrowAtomicWriteError(FFileName, error);
    }
    // Renamed: the temporary's name is the target's now and must not be removed.
    FFile.reset();
    SyncFolder(FolderOf(FTarget));
}

void RemoveStaleTemporaries(const UString& fileName)
{
    const std::string target = UStringToUtf8(fileName);
    if (!target.empty() && target.find('\0') == std::string::npos)
        RemoveStaleTemporaries(target);
}

void WriteFileAtomic(const UString& fileName, std::span<const std::uint8_t> bytes)
{
    TAtomicFileStream stream(fileName);
    (void)stream.Write(bytes.data(), static_cast<std::int64_t>(bytes.size()));
    stream.Commit();
}

}  // namespace Platform

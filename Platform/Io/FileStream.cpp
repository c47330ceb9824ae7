#include "FileStream.h"

#include "IoFault.h"

#include <Platform/Text/Format.h>

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

namespace Platform {

namespace {

constexpr char16_t FileCreateErrorText[] = u"Cannot create file \"%s\". %s";
constexpr char16_t FileOpenErrorText[] = u"Cannot open file \"%s\". %s";
constexpr char16_t FileSizeErrorText[] = u"Cannot change the size of file \"%s\". %s";

// Linux moves at most about 2 GiB per call; smaller steps keep each call well inside that.
constexpr std::int64_t FileTransferStep = 1 << 30;

// Moves count bytes in steps, going on after interrupted calls; answers how many moved
// before the end of the file or an error.
template <class TByte, class TMove>
std::int64_t FileTransferAll(TByte* bytes, std::int64_t count, TMove move)
{
    std::int64_t done = 0;
    while (done < count) {
        const std::int64_t step = std::min(count - done, FileTransferStep);
        const ssize_t moved = move(bytes + done, static_cast<std::size_t>(step));
        if (moved < 0 && errno == EINTR)
            continue;
        if (moved <= 0)
            break;
        done += moved;
    }
    return done;
}

// The test-only fault hook sees every write of a file stream.
ssize_t WriteHandle(int handle, const std::uint8_t* at, std::size_t step)
{
    if (const int fault = CheckIoFault(TIoFaultOp::Write)) {
        errno = fault;
        return -1;
    }
    return ::write(handle, at, step);
}

// No errno of its own: what an open meets in place of a regular file (a FIFO, a device).
constexpr int NotRegularFileError = -1;

UString FileSystemErrorText(int error)
{
    if (error == NotRegularFileError)
        return u"Not a regular file";
    return Utf8ToUString(std::generic_category().message(error));
}

int FileOpenFlags(std::uint16_t mode)
{
    if ((mode & fmCreate) == fmCreate)
        return O_RDWR | O_CREAT | O_TRUNC;
    switch (mode & 0x0003) {
    case fmOpenRead:
        return O_RDONLY;
    case fmOpenWrite:
        return O_WRONLY;
    case fmOpenReadWrite:
        return O_RDWR;
    default:
        return -1;
    }
}

// Answers the descriptor, or -1 with the reason in error. A name with a NUL would open the
// file named by its first part. Only regular files are streams here: a folder opens
// read-only on Linux, and a FIFO or a device would block the open or every read, so the open
// itself does not wait (O_NONBLOCK) and what is not a regular file is refused before use.
int OpenFileHandle(const std::string& path, int flags, int& error)
{
    if (path.find('\0') != std::string::npos) {
        error = EINVAL;
        return -1;
    }
    struct stat info
    {};
    // A FIFO without a reader refuses a non-blocking write open with its own error; the look
    // before gives every such entry the same answer. The look after the open covers a swap.
    if (::stat(path.c_str(), &info) == 0 && !S_ISREG(info.st_mode) && !S_ISDIR(info.st_mode)) {
        error = NotRegularFileError;
        return -1;
    }
    if (const int fault = CheckIoFault(TIoFaultOp::Open)) {
        error = fault;
        return -1;
    }
    int handle = -1;
    do {
        handle = ::open(path.c_str(), flags | O_CLOEXEC | O_NONBLOCK, 0666);
    } while (handle < 0 && errno == EINTR);
    if (handle < 0) {
        error = errno;
        return -1;
    }
    const bool stated = ::fstat(handle, &info) == 0;
    if (!stated || !S_ISREG(info.st_mode)) {
        error = !stated ? errno : S_ISDIR(info.st_mode) ? EISDIR : NotRegularFileError;
        ::close(handle);
        return -1;
    }
    // Regular files never block; the flag goes so that later reads and writes behave as usual.
    ::fcntl(handle, F_SETFL, ::fcntl(handle, F_GETFL) & ~O_NONBLOCK);
    return handle;
}

}  // namespace

TFileStream::TFileStream(const UString& fileName, std::uint16_t mode)
    : FFileName(fileName)
{
    const int flags = FileOpenFlags(mode);
    int error = EINVAL;
    if (flags >= 0)
        FHandle = OpenFileHandle(UStringToUtf8(fileName), flags, error);
    if (FHandle < 0) {
        const bool create = (mode & fmCreate) == fmCreate;
        throw EStreamError(Format(create ? FileCreateErrorText : FileOpenErrorText, fileName,
                                  FileSystemErrorText(error)));
    }
}

TFileStream::TFileStream(int handle, const UString& fileName)
    : FFileName(fileName)
    , FHandle(handle)
{}

TFileStream::~TFileStream()
{
    // A close interrupted by a signal has still released the descriptor on Linux, so it is
    // never repeated.
    ::close(FHandle);
}

std::int64_t TFileStream::Read(void* buffer, std::int64_t count)
{
    return FileTransferAll(
        static_cast<std::uint8_t*>(buffer), count,
        [this](std::uint8_t* at, std::size_t step) { return ::read(FHandle, at, step); });
}

std::int64_t TFileStream::Write(const void* buffer, std::int64_t count)
{
    return FileTransferAll(static_cast<const std::uint8_t*>(buffer), count,
                           [this](const std::uint8_t* at, std::size_t step) {
                               return WriteHandle(FHandle, at, step);
                           });
}

std::int64_t TFileStream::Seek(std::int64_t offset, TSeekOrigin origin)
{
    int whence = SEEK_SET;
    switch (origin) {
    case TSeekOrigin::soBeginning:
        whence = SEEK_SET;
        break;
    case TSeekOrigin::soCurrent:
        whence = SEEK_CUR;
        break;
    case TSeekOrigin::soEnd:
        whence = SEEK_END;
        break;
    }
    return ::lseek(FHandle, offset, whence);
}

std::int64_t TFileStream::GetSize()
{
    struct stat info
    {};
    if (::fstat(FHandle, &info) != 0)
        return -1;
    return info.st_size;
}

void TFileStream::SetSize(std::int64_t size)
{
    int result = 0;
    do {
        result = ::ftruncate(FHandle, size);
    } while (result != 0 && errno == EINTR);
    if (result != 0)
        throw EStreamError(Format(FileSizeErrorText, FFileName, FileSystemErrorText(errno)));
    if (GetPosition() > size)
        Seek(size, TSeekOrigin::soBeginning);
}

void WriteNewFile(const UString& fileName, std::span<const std::uint8_t> bytes)
{
    const std::string path = UStringToUtf8(fileName);
    int error = EINVAL;
    const int handle = OpenFileHandle(path, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW, error);
    if (handle < 0)
        throw EStreamError(Format(FileCreateErrorText, fileName, FileSystemErrorText(error)));
    const std::int64_t count = static_cast<std::int64_t>(bytes.size());
    const std::int64_t written =
        FileTransferAll(bytes.data(), count, [handle](const std::uint8_t* at, std::size_t step) {
            return WriteHandle(handle, at, step);
        });
    if (written != count)
        error = errno != 0 ? errno : EIO;
    else
        error = 0;
    // A full disk may show only when the data is flushed at the close.
    if (::close(handle) != 0 && error == 0)
        error = errno;
    if (error == 0)
        return;
    ::unlink(path.c_str());
    throw EStreamError(Format(FileCreateErrorText, fileName, FileSystemErrorText(error)));
}

std::int64_t ReadRegularFileHead(const UString& fileName, void* buffer, std::int64_t count)
{
    // The open itself never waits and refuses what is not a regular file.
    int error = 0;
    const int handle = OpenFileHandle(UStringToUtf8(fileName), O_RDONLY, error);
    if (handle < 0)
        return -1;
    const std::int64_t got = FileTransferAll(
        static_cast<std::uint8_t*>(buffer), count,
        [handle](std::uint8_t* at, std::size_t step) { return ::read(handle, at, step); });
    ::close(handle);
    return got;
}

}  // namespace Platform

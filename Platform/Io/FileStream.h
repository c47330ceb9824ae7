#pragma once

#include "Stream.h"

#include <Platform/Text/UString.h>

#include <cstdint>
#include <span>

namespace Platform {

// Mode words of TFileStream: one access value, or fmCreate, combined with a share value.
// Share values are accepted for the callers' sake; this platform has no share locks.
constexpr std::uint16_t fmCreate = 0xFF00;
constexpr std::uint16_t fmOpenRead = 0x0000;
constexpr std::uint16_t fmOpenWrite = 0x0001;
constexpr std::uint16_t fmOpenReadWrite = 0x0002;
constexpr std::uint16_t fmShareCompat = 0x0000;
constexpr std::uint16_t fmShareExclusive = 0x0010;
constexpr std::uint16_t fmShareDenyWrite = 0x0020;
constexpr std::uint16_t fmShareDenyRead = 0x0030;
constexpr std::uint16_t fmShareDenyNone = 0x0040;

/// A stream on an open file. fmCreate creates the file or empties an existing one, for
/// reading and writing, with mode 0666 less the umask; the other modes open an existing file.
/// A file that cannot be opened, a folder included, throws EStreamError naming the file and
/// the system's reason. The file closes with the stream.
class TFileStream : public TStream
{
public:
    TFileStream(const UString& fileName, std::uint16_t mode);
    /// Takes over the open descriptor of a regular file, named for messages; it closes with
    /// the stream.
    TFileStream(int handle, const UString& fileName);
    ~TFileStream() override;

    std::int64_t Read(void* buffer, std::int64_t count) override;
    /// A failing system call ends the transfer; the count says how far it came.
    std::int64_t Write(const void* buffer, std::int64_t count) override;
    std::int64_t Seek(std::int64_t offset, TSeekOrigin origin) override;
    std::int64_t GetSize() override;
    /// Truncates or extends the file (new bytes are zeros); throws EStreamError when the
    /// system refuses.
    void SetSize(std::int64_t size) override;

    const UString& FileName() const { return FFileName; }
    /// The file descriptor, for calls this class does not offer (fsync, locks).
    int Handle() const { return FHandle; }

private:
    UString FFileName;
    int FHandle = -1;
};

/// Writes the bytes into a file it creates at the path, with mode 0666 less the umask. An
/// entry already there, a symbolic link included (dangling or not), is never opened, followed
/// or removed: that throws EStreamError "Cannot create file ..." with the system's reason. A
/// failed write throws the same and removes the file it created.
void WriteNewFile(const UString& fileName, std::span<const std::uint8_t> bytes);

/// Reads up to count bytes from the start of the regular file at the path, a link followed to
/// it, and answers how many it read. Never waits: anything that is no regular file (a pipe, a
/// device, a folder) is not even opened, and it and a file that cannot be opened answer -1.
std::int64_t ReadRegularFileHead(const UString& fileName, void* buffer, std::int64_t count);

}  // namespace Platform

#pragma once

#include <Platform/Base/Exception.h>

#include <cstdint>

namespace Platform {

/// Raised when a stream cannot move the bytes asked for, or a file cannot be opened.
class EStreamError : public Exception
{
public:
    using Exception::Exception;
};

enum class TSeekOrigin
{
    soBeginning,
    soCurrent,
    soEnd,
};

/// A sequence of bytes with a position. Read and Write answer how much moved and never throw
/// for a short transfer; ReadBuffer and WriteBuffer turn a short transfer into EStreamError.
class TStream
{
public:
    TStream() = default;
    TStream(const TStream&) = delete;
    TStream& operator=(const TStream&) = delete;
    virtual ~TStream();

    /// Answers the bytes read, 0 at or after the end or for a count of 0 or less.
    virtual std::int64_t Read(void* buffer, std::int64_t count) = 0;
    /// Answers the bytes written; fewer than asked means the stream could take no more.
    virtual std::int64_t Write(const void* buffer, std::int64_t count) = 0;
    /// Answers the new position, or -1 (position unchanged) when the target lies before the
    /// start or cannot be reached. A position past the end is allowed.
    virtual std::int64_t Seek(std::int64_t offset, TSeekOrigin origin) = 0;

    std::int64_t GetPosition();
    void SetPosition(std::int64_t position);
    /// The default seeks to the end and back.
    virtual std::int64_t GetSize();
    /// Grows or shrinks the stream; a position past the new end moves to the end.
    virtual void SetSize(std::int64_t size) = 0;

    /// Reads exactly count bytes or throws EStreamError "Stream read error"; what was read
    /// before the end was met stays in the buffer.
    void ReadBuffer(void* buffer, std::int64_t count);
    /// Writes exactly count bytes or throws EStreamError "Stream write error".
    void WriteBuffer(const void* buffer, std::int64_t count);
    /// Copies count bytes from the source's position; a count of 0 or less copies the whole
    /// source from its start. Answers the bytes copied; a short source throws as ReadBuffer.
    std::int64_t CopyFrom(TStream& source, std::int64_t count);

protected:
    /// For streams over bytes in memory: the position a seek from position among size bytes
    /// reaches; -1 when it lies before the start or past the range of positions.
    static std::int64_t
    SeekTarget(std::int64_t position, std::int64_t size, std::int64_t offset, TSeekOrigin origin);
    /// For streams over bytes in memory: copies up to count of the size bytes from position
    /// on into the buffer and moves position past them; answers how many, as Read.
    static std::int64_t ReadAt(const std::uint8_t* bytes,
                               std::int64_t size,
                               std::int64_t& position,
                               void* buffer,
                               std::int64_t count);
};

}  // namespace Platform

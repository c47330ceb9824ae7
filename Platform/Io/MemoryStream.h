#pragma once

#include "Stream.h"

#include <Platform/Io/PageBuffer.h>
#include <Platform/Text/UString.h>

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <span>

namespace Platform {

/// A stream over a buffer it owns. Writing past the end grows the stream; a gap left by
/// seeking past the end and writing reads as zeros. A growth for which there is no memory
/// throws EStreamError "SMemoryStreamError" and leaves buffer, size and position as they were.
class TMemoryStream : public TStream
{
public:
    TMemoryStream();
    ~TMemoryStream() override;

    std::int64_t Read(void* buffer, std::int64_t count) override;
    std::int64_t Write(const void* buffer, std::int64_t count) override;
    std::int64_t Seek(std::int64_t offset, TSeekOrigin origin) override;
    std::int64_t GetSize() override;
    /// New bytes are zeros. Shrinking keeps the buffer; a negative size throws EStreamError.
    void SetSize(std::int64_t size) override;

    /// The first byte; null while nothing was ever allocated. Growth moves the buffer.
    std::uint8_t* Memory() { return FMemory.get(); }
    const std::uint8_t* Memory() const { return FMemory.get(); }
    /// The stream's bytes, valid until the next change of size.
    std::span<const std::uint8_t> Bytes() const;
    /// Bytes the buffer holds before the next growth.
    std::int64_t Capacity() const { return FCapacity; }
    /// The position without a call through Seek, for readers and writers that ask for it at
    /// every block. Bypasses a derived class's Seek: only for a stream known to be of this
    /// class itself.
    std::int64_t PlainPosition() const { return FPosition; }
    /// Overwrites count bytes from at, all inside the stream, without a call through Write
    /// and without moving the position; false, nothing changed, when they are not all inside.
    /// Bypasses a derived class's Write: only for a stream known to be of this class itself.
    bool OverwriteAt(std::int64_t at, const void* buffer, std::size_t count)
    {
        if (at < 0 || at > FSize || static_cast<std::uint64_t>(FSize - at) < count)
            return false;
        std::memcpy(FMemory.get() + at, buffer, count);
        return true;
    }
    /// Read of a few bytes without a call through Read, for readers of many small values:
    /// the count bytes are taken only when all of them lie inside the stream and before end.
    /// Answers the position after them, or -1, nothing moved, when they do not. Bypasses a
    /// derived class's Read: only for a stream known to be of this class itself.
    std::int64_t ReadBefore(void* buffer, std::size_t count, std::int64_t end)
    {
        // The members are read once and written before the copy, which may alias them.
        const std::int64_t position = FPosition;
        const std::int64_t last = end < FSize ? end : FSize;
        if (position > last || static_cast<std::uint64_t>(last - position) < count)
            return -1;
        const std::uint8_t* from = FMemory.get() + position;
        const std::int64_t after = position + static_cast<std::int64_t>(count);
        FPosition = after;
        std::memcpy(buffer, from, count);
        return after;
    }
    /// Write of a few bytes without a call through Write, for writers of many small values:
    /// the bytes go in only when they fit the room the buffer already has and the position is
    /// inside the stream, as Write would put them; false, nothing changed, otherwise.
    /// Bypasses a derived class's Write: only for a stream known to be of this class itself.
    bool WriteInRoom(const void* buffer, std::size_t count)
    {
        // The members are read once and written before the copy, which may alias them.
        const std::int64_t position = FPosition;
        const std::int64_t size = FSize;
        if (position > size || static_cast<std::uint64_t>(FCapacity - position) < count)
            return false;
        std::uint8_t* to = FMemory.get() + position;
        const std::int64_t after = position + static_cast<std::int64_t>(count);
        FPosition = after;
        if (after > size)
            FSize = after;
        std::memcpy(to, buffer, count);
        return true;
    }
    /// WriteInRoom at the stream's end, where a writer of many small values nearly always
    /// stands, with fewer checks; false, nothing changed, anywhere else or without the room.
    bool AppendInRoom(const void* buffer, std::size_t count)
    {
        const std::int64_t position = FPosition;
        if (position != FSize || static_cast<std::uint64_t>(FCapacity - position) < count)
            return false;
        std::uint8_t* to = FMemory.get() + position;
        FPosition = FSize = position + static_cast<std::int64_t>(count);
        std::memcpy(to, buffer, count);
        return true;
    }
    /// Empties the stream and gives its buffer back.
    void Clear();
    /// Exchanges the contents, sizes and positions of the two streams without copying; a
    /// stream whose buffer grew by it is told so as after a growth.
    void Swap(TMemoryStream& other);

    /// Replaces the contents by the whole of another stream, read from its start; the
    /// position is then 0. When the source fails, this stream is left empty.
    void LoadFromStream(TStream& stream);
    /// Writes all bytes to the other stream at its position; this stream's position stays.
    void SaveToStream(TStream& stream) const;
    /// As LoadFromStream; a file that cannot be opened throws EStreamError naming it.
    void LoadFromFile(const UString& fileName);
    /// Creates or truncates the file and writes all bytes into it.
    void SaveToFile(const UString& fileName) const;

protected:
    /// The capacity to allocate when the stream must hold more than Capacity() bytes; an
    /// answer below wanted counts as wanted. The default rounds the larger of wanted and
    /// twice the capacity up to whole 8 KiB, so a run of small writes copies the data a
    /// logarithmic number of times.
    virtual std::int64_t NewCapacity(std::int64_t wanted);
    /// Told after the buffer was replaced by a larger one, the bytes already moved; a first
    /// allocation has oldCapacity 0. A growth that fails is never told.
    virtual void Reallocated(std::int64_t newCapacity, std::int64_t oldCapacity);

private:
    void Reserve(std::int64_t wanted);

    TPageBuffer FMemory;
    // Size and position apart: an append stores both, and the compiler joins neighbouring
    // stores into one wide store, which the next value's separate loads of them cannot take
    // their values from without a stall.
    std::int64_t FSize = 0;
    std::int64_t FCapacity = 0;
    std::int64_t FPosition = 0;
};

/// Test hook: while one exists, every growth of a memory stream's buffer fails as it does
/// when the memory is exhausted, so tests need not exhaust it.
class TMemoryStreamGrowthFailure
{
public:
    TMemoryStreamGrowthFailure();
    ~TMemoryStreamGrowthFailure();
    TMemoryStreamGrowthFailure(const TMemoryStreamGrowthFailure&) = delete;
    TMemoryStreamGrowthFailure& operator=(const TMemoryStreamGrowthFailure&) = delete;
};

}  // namespace Platform

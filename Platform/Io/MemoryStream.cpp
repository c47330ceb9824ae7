#include "MemoryStream.h"

#include "FileStream.h"

#include <algorithm>
#include <atomic>
#include <cstring>
#include <limits>
#include <new>
#include <utility>

namespace Platform {

namespace {

constexpr std::int64_t MemoryStreamDelta = 8 * 1024;
constexpr char16_t MemoryStreamSizeErrorText[] = u"Invalid stream size";
constexpr char16_t MemoryStreamErrorText[] = u"SMemoryStreamError";

std::atomic<int> GrowthFailures{0};

// Stream errors are what callers of a stream handle; a bare bad_alloc would pass them by.
void RequireGrowth(std::int64_t capacity)
{
    if (GrowthFailures.load() > 0
        || static_cast<std::uint64_t>(capacity) > std::numeric_limits<std::size_t>::max() / 2)
        throw EStreamError(MemoryStreamErrorText);
}

}  // namespace

// Defined beside the memory stream, their main user, so that its reads and seeks inline
// them.
std::int64_t TStream::SeekTarget(std::int64_t position,
                                 std::int64_t size,
                                 std::int64_t offset,
                                 TSeekOrigin origin)
{
    std::int64_t base = 0;
    switch (origin) {
    case TSeekOrigin::soBeginning:
        base = 0;
        break;
    case TSeekOrigin::soCurrent:
        base = position;
        break;
    case TSeekOrigin::soEnd:
        base = size;
        break;
    }
    std::int64_t target = 0;
    if (__builtin_add_overflow(base, offset, &target) || target < 0)
        return -1;
    return target;
}

std::int64_t TStream::ReadAt(const std::uint8_t* bytes,
                             std::int64_t size,
                             std::int64_t& position,
                             void* buffer,
                             std::int64_t count)
{
    if (count <= 0 || position >= size)
        return 0;
    const std::int64_t moved = std::min(count, size - position);
    std::memcpy(buffer, bytes + position, static_cast<std::size_t>(moved));
    position += moved;
    return moved;
}

TMemoryStream::TMemoryStream() = default;

TMemoryStream::~TMemoryStream() = default;

std::int64_t TMemoryStream::Read(void* buffer, std::int64_t count)
{
    return ReadAt(FMemory.get(), FSize, FPosition, buffer, count);
}

std::int64_t TMemoryStream::Write(const void* buffer, std::int64_t count)
{
    if (count <= 0)
        return 0;
    std::int64_t end = 0;
    if (__builtin_add_overflow(FPosition, count, &end))
        return 0;
    if (end > FSize) {
        Reserve(end);
        // The bytes between the old end and the position were never written.
        if (FPosition > FSize)
            std::memset(FMemory.get() + FSize, 0, static_cast<std::size_t>(FPosition - FSize));
        FSize = end;
    }
    std::memcpy(FMemory.get() + FPosition, buffer, static_cast<std::size_t>(count));
    FPosition = end;
    return count;
}

std::int64_t TMemoryStream::Seek(std::int64_t offset, TSeekOrigin origin)
{
    const std::int64_t target = SeekTarget(FPosition, FSize, offset, origin);
    if (target >= 0)
        FPosition = target;
    return target;
}

std::int64_t TMemoryStream::GetSize()
{
    return FSize;
}

void TMemoryStream::SetSize(std::int64_t size)
{
    if (size < 0)
        throw EStreamError(MemoryStreamSizeErrorText);
    if (size > FSize) {
        Reserve(size);
        std::memset(FMemory.get() + FSize, 0, static_cast<std::size_t>(size - FSize));
    }
    FSize = size;
    FPosition = std::min(FPosition, FSize);
}

std::span<const std::uint8_t> TMemoryStream::Bytes() const
{
    return {FMemory.get(), static_cast<std::size_t>(FSize)};
}

void TMemoryStream::Clear()
{
    FMemory.reset();
    FCapacity = 0;
    FSize = 0;
    FPosition = 0;
}

void TMemoryStream::Swap(TMemoryStream& other)
{
    const std::int64_t capacity = FCapacity;
    const std::int64_t otherCapacity = other.FCapacity;
    std::swap(FMemory, other.FMemory);
    std::swap(FCapacity, other.FCapacity);
    std::swap(FSize, other.FSize);
    std::swap(FPosition, other.FPosition);
    if (FCapacity > capacity)
        Reallocated(FCapacity, capacity);
    if (other.FCapacity > otherCapacity)
        other.Reallocated(other.FCapacity, otherCapacity);
}

void TMemoryStream::LoadFromStream(TStream& stream)
{
    if (&stream == this) {
        FPosition = 0;
        return;
    }
    stream.SetPosition(0);
    const std::int64_t count = std::max<std::int64_t>(stream.GetSize(), 0);
    try {
        // Read straight into the room, not over zeros first: a large file would be written
        // twice, and its fresh pages touched by the zeros.
        SetSize(0);
        Reserve(count);
        stream.ReadBuffer(FMemory.get(), count);
        FSize = count;
    } catch (...) {
        Clear();
        throw;
    }
    FPosition = 0;
}

void TMemoryStream::SaveToStream(TStream& stream) const
{
    stream.WriteBuffer(FMemory.get(), FSize);
}

void TMemoryStream::LoadFromFile(const UString& fileName)
{
    TFileStream file(fileName, fmOpenRead | fmShareDenyWrite);
    LoadFromStream(file);
}

void TMemoryStream::SaveToFile(const UString& fileName) const
{
    TFileStream file(fileName, fmCreate);
    SaveToStream(file);
}

std::int64_t TMemoryStream::NewCapacity(std::int64_t wanted)
{
    const std::int64_t doubled =
        FCapacity > std::numeric_limits<std::int64_t>::max() / 2 ? wanted : FCapacity * 2;
    const std::int64_t target = std::max(wanted, doubled);
    if (target > std::numeric_limits<std::int64_t>::max() - (MemoryStreamDelta - 1))
        return target;
    return (target + MemoryStreamDelta - 1) / MemoryStreamDelta * MemoryStreamDelta;
}

void TMemoryStream::Reserve(std::int64_t wanted)
{
    if (wanted <= FCapacity)
        return;
    const std::int64_t capacity = std::max(wanted, NewCapacity(wanted));
    RequireGrowth(capacity);
    auto size = static_cast<std::size_t>(capacity);
    const std::int64_t oldCapacity = FCapacity;
    if (!GrowPages(FMemory, static_cast<std::size_t>(FSize), size))
        throw EStreamError(MemoryStreamErrorText);
    FCapacity = static_cast<std::int64_t>(size);
    Reallocated(FCapacity, oldCapacity);
}

void TMemoryStream::Reallocated(std::int64_t /*newCapacity*/, std::int64_t /*oldCapacity*/)
{}

TMemoryStreamGrowthFailure::TMemoryStreamGrowthFailure()
{
    ++GrowthFailures;
}

TMemoryStreamGrowthFailure::~TMemoryStreamGrowthFailure()
{
    --GrowthFailures;
}

}  // namespace Platform

#include "Stream.h"

#include <algorithm>
#include <vector>

namespace Platform {

namespace {

constexpr char16_t StreamReadErrorText[] = u"Stream read error";
constexpr char16_t StreamWriteErrorText[] = u"Stream write error";

// Large enough that copying a file costs few calls, small enough to sit on any heap.
constexpr std::int64_t StreamCopyChunk = 64 * 1024;

}  // namespace

TStream::~TStream() = default;

std::int64_t TStream::GetPosition()
{
    return Seek(0, TSeekOrigin::soCurrent);
}

void TStream::SetPosition(std::int64_t position)
{
    Seek(position, TSeekOrigin::soBeginning);
}

std::int64_t TStream::GetSize()
{
    const std::int64_t position = Seek(0, TSeekOrigin::soCurrent);
    const std::int64_t size = Seek(0, TSeekOrigin::soEnd);
    Seek(position, TSeekOrigin::soBeginning);
    return size;
}

void TStream::ReadBuffer(void* buffer, std::int64_t count)
{
    // Streams over pipes and sockets may hand out less than asked before the end, so only a
    // read that brings nothing ends the loop.
    auto* bytes = static_cast<std::uint8_t*>(buffer);
    std::int64_t done = 0;
    while (done < count) {
        const std::int64_t moved = Read(bytes + done, count - done);
        if (moved <= 0)
            throw EStreamError(StreamReadErrorText);
        done += moved;
    }
}

void TStream::WriteBuffer(const void* buffer, std::int64_t count)
{
    const auto* bytes = static_cast<const std::uint8_t*>(buffer);
    std::int64_t done = 0;
    while (done < count) {
        const std::int64_t moved = Write(bytes + done, count - done);
        if (moved <= 0)
            throw EStreamError(StreamWriteErrorText);
        done += moved;
    }
}

std::int64_t TStream::CopyFrom(TStream& source, std::int64_t count)
{
    if (count <= 0) {
        source.SetPosition(0);
        count = std::max<std::int64_t>(source.GetSize(), 0);
    }
    std::vector<std::uint8_t> chunk(static_cast<std::size_t>(std::min(count, StreamCopyChunk)));
    std::int64_t left = count;
    while (left > 0) {
        const std::int64_t step = std::min(left, StreamCopyChunk);
        source.ReadBuffer(chunk.data(), step);
        WriteBuffer(chunk.data(), step);
        left -= step;
    }
    return count;
}

}  // namespace Platform

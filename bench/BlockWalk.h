#pragma once

// The bare reading of a project file that the open benchmarks measure against: every block
// header of the 32-bit form, checked against its parent's end.

#include <Platform/Io/MemoryStream.h>
#include <Platform/Text/Crc32.h>
#include <Platform/Text/UString.h>

#include <benchmark/benchmark.h>

#include <cstdint>
#include <span>

namespace Bench {

inline std::uint32_t U32(const std::uint8_t* at)
{
    return std::uint32_t{at[0]} << 24 | std::uint32_t{at[1]} << 16 | std::uint32_t{at[2]} << 8
           | at[3];
}

// Every block header under the top block, checked against its parent's end; answers the
// number of blocks, or -1 for a block that runs past its parent.
inline std::int64_t WalkBlocks(const std::uint8_t* data, std::int64_t begin, std::int64_t end)
{
    std::int64_t count = 0;
    while (begin + 12 <= end) {
        const std::int64_t size = U32(data + begin + 8);
        const std::int64_t body = begin + 12;
        if (size > end - body)
            return -1;
        ++count;
        // A body that starts as a block of its own is walked as one; values are skipped.
        if (size >= 12 && U32(data + body + 8) <= static_cast<std::uint32_t>(size - 12)) {
            const std::int64_t inner = WalkBlocks(data, body, body + size);
            if (inner > 0)
                count += inner;
        }
        begin = body + size;
    }
    return count;
}

// One bare pass over a project file: load it, walk its blocks and check its CRC.
inline void BareRead(const Platform::UString& path)
{
    Platform::TMemoryStream stream;
    stream.LoadFromFile(path);
    const std::uint8_t* data = stream.Memory();
    const std::int64_t size = stream.GetSize();
    benchmark::DoNotOptimize(WalkBlocks(data, 20, size - 4));
    benchmark::DoNotOptimize(
        Platform::Crc32(std::span<const std::uint8_t>(data, static_cast<std::size_t>(size - 4))));
}

}  // namespace Bench

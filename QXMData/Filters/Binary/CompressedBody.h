#pragma once

// The zlib data of compressed object blocks: deflated at level 1, inflated in pieces with the
// output bounded by what the compressed bytes can give.

#include <cstdint>
#include <span>

namespace Platform {
class TMemoryStream;
class TStream;
}  // namespace Platform

namespace Bo_ns {

/// What became of an inflate.
enum class TInflateResult : std::uint8_t
{
    irOk,
    irBeyondBound,  // the stated length exceeds what the compressed bytes can give
    irCorrupt,      // not zlib data, or its checksum fails
    irWrongLength,  // the data inflate to more or fewer bytes than stated
    irNoMemory,     // the target could not grow
};

/// The most bytes count compressed bytes can inflate to: deflate gives at most 1032 bytes
/// per byte, and the zlib framing adds bytes that give nothing.
std::uint64_t InflateBound(std::int64_t compressedCount);

/// The most bytes one read of a stream of the size may inflate, all its bodies together: a
/// small file must not make the program take memory far beyond its own size, whatever its
/// bodies state.
std::int64_t ReadInflateBudget(std::int64_t streamSize);

/// Appends the bytes to the target deflated at level 1 in zlib format. Answers how many of
/// the bytes went in, or -1 when the target or zlib failed.
std::int64_t DeflateBody(std::span<const std::uint8_t> bytes, Platform::TStream& target);

/// Inflates count bytes of zlib data from the source's position into the target, which then
/// holds exactly length bytes at position 0. The target grows with the output, never from
/// the stated length alone; a stated length beyond the bound fails before anything is read.
/// On a failure the target is emptied; the source stands after the bytes read.
[[nodiscard]] TInflateResult InflateBody(Platform::TStream& source,
                                         std::int64_t count,
                                         std::uint32_t length,
                                         Platform::TMemoryStream& target);

}  // namespace Bo_ns

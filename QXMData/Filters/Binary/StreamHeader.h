#pragma once

// The first bytes of a binary block stream as records, and the CRC-32 of streams: code that
// must know a file's kind, versions and top-level block reads them without a filter. Records
// hold host-order numbers; the stream holds them big-endian.

#include <Platform/Text/UString.h>

#include <cstdint>

namespace Platform {
class TStream;
}  // namespace Platform

namespace Bo_ns {

/// The 20-byte file header.
struct TBinStreamHeader
{
    static constexpr std::int64_t Size = 20;

    char FileID[4] = {};  // single-byte characters, zero-padded
    std::uint32_t FileVersion = 0;
    std::uint32_t WriteTime = 0;  // seconds since 1970-01-01 UTC
    std::uint32_t LowestSoftwareVersion = 0;
    std::uint32_t LowestFirmwareVersion = 0;
};

/// The file header of a 16-bit-ID stream with its top-level block header (28 bytes).
struct TBigBinStreamHeader
{
    static constexpr std::int64_t Size = 28;

    TBinStreamHeader Header;
    std::uint16_t BlockID = 0;
    std::uint8_t BlockOption = 0;
    std::uint32_t BlockSize = 0;  // 24 bits: the option shares its 32-bit stream field
    std::uint8_t Body[2] = {};    // the first two body bytes, carried unchanged
};

/// The file header of a 32-bit-ID stream with its top-level block header (32 bytes).
struct TBigBinStreamHeader32
{
    static constexpr std::int64_t Size = 32;

    TBinStreamHeader Header;
    std::uint32_t BlockID = 0;
    std::uint32_t BlockOption = 0;
    std::uint32_t BlockSize = 0;
};

/// Turns the record's numbers between stream and host order; twice changes nothing. The
/// readers and writers below already convert field by field: this serves records whose bytes
/// were copied from a stream as they stand.
void SwapStreamHeader(TBinStreamHeader& header);
void SwapStreamHeader(TBigBinStreamHeader& header);
void SwapStreamHeader(TBigBinStreamHeader32& header);

/// Fills the record from the stream's first bytes; with testCRC also checks the trailer.
/// False, with a log line, for a missing or too short stream or a failed check. The stream's
/// position stays.
bool ReadStreamHeader(TBinStreamHeader& header, Platform::TStream* stream, bool testCRC);
/// Fills the record for a caller that wants only the kind and versions; the trailer is not
/// checked and a stream too short leaves the record as it was.
void ReadStreamHeader(TBinStreamHeader& header, Platform::TStream* stream);
/// Fill the record and check the trailer.
bool ReadStreamHeader(TBigBinStreamHeader& header, Platform::TStream* stream);
bool ReadStreamHeader(TBigBinStreamHeader32& header, Platform::TStream* stream);

/// Writes the record over the stream's first bytes, renews the trailer and reads the record
/// back. A shorter stream grows to the record's size, and its last four bytes, part of the
/// record where no room is left after it, take the trailer. False for a missing stream or a
/// write the stream refused.
bool WriteStreamHeader(TBigBinStreamHeader& header, Platform::TStream* stream);
bool WriteStreamHeader(TBigBinStreamHeader32& header, Platform::TStream* stream);

/// Loads the file and reads its 32-byte header; false when it cannot be read.
bool ReadStreamHeaderFromFile(TBigBinStreamHeader32& header, const Platform::UString& fileName);

/// The CRC-32 of count bytes from the stream's position (0: up to its end), read in pieces;
/// only the bytes a read delivers are folded in. The position ends after them. The form over
/// a buffer is Platform::Crc32.
std::uint32_t StreamCRC32(Platform::TStream& stream, std::int64_t count);

}  // namespace Bo_ns

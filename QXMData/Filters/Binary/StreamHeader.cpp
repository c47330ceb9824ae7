/*
 * Moves the fixed-size records at the start of a binary stream between big-endian bytes and
 * host-order fields, and checks or renews the CRC-32 in the stream's last four bytes. The public
 * readers go through ReadRecord, which picks the Decode overload by record type; the public
 * writers go through WriteRecord, which encodes, renews the trailer and then reads the record
 * back. Both put the stream's position back when done. StreamCRC32 starts at the current position,
 * so its callers here set that first.
 */
#include "StreamHeader.h"

#include <Platform/Io/MemoryStream.h>
#include <Platform/Io/Stream.h>
#include <Platform/Text/Crc32.h>
#include <QXMUtil/Log/InfoFormatter.h>
#include <QXMUtil/Log/LogFlags.h>
#include <QXMUtil/Text/ByteOrder.h>

#include <cstring>
#include <span>

namespace Bo_ns {

namespace {

constexpr const char16_t* BinInvalidStream =
    u"BF-Bin::ReadStreamHeader -> got invalid stream-pointer(0x%08x) or stream-len(%i)!";
constexpr const char16_t* BigBinInvalidStream =
    u"BF-BigBin::ReadStreamHeader -> got invalid stream-pointer(0x%08x) or stream-len(%i)!";
constexpr const char16_t* BinCrcFailed = u"BF-Bin::ReadStreamHeader -> CRC failed!";
constexpr const char16_t* BigBinCrcFailed = u"BF-BigBin::ReadStreamHeader -> CRC failed!";

constexpr std::int64_t TrailerSize = 4;
constexpr std::int64_t CrcPiece = 256;

// Builds the number byte by byte, so the host's byte order does not matter: 00 00 01 02 gives 258.
// The casts come before the shifts because a byte promotes to signed int, where 0x80 shifted by 24
// reaches the sign bit.
std::uint32_t GetU32(const std::uint8_t* at)
{
    return static_cast<std::uint32_t>(at[0]) << 24 | static_cast<std::uint32_t>(at[1]) << 16
           | static_cast<std::uint32_t>(at[2]) << 8 | at[3];
}

void PutU32(std::uint8_t* at, std::uint32_t value)
{
    at[0] = static_cast<std::uint8_t>(value >> 24);
    at[1] = static_cast<std::uint8_t>(value >> 16);
    at[2] = static_cast<std::uint8_t>(value >> 8);
    at[3] = static_cast<std::uint8_t>(value);
}

// Needs 20 readable bytes. FileID is copied as raw characters and has no closing zero when all
// four are used.
void Decode(const std::uint8_t* at, TBinStreamHeader& header)
{
    std::memcpy(header.FileID, at, sizeof(header.FileID));
    header.FileVersion = GetU32(at + 4);
    header.WriteTime = GetU32(at + 8);
    header.LowestSoftwareVersion = GetU32(at + 12);
    header.LowestFirmwareVersion = GetU32(at + 16);
}

void Encode(const TBinStreamHeader& header, std::uint8_t* at)
{
    std::memcpy(at, header.FileID, sizeof(header.FileID));
    PutU32(at + 4, header.FileVersion);
    PutU32(at + 8, header.WriteTime);
    PutU32(at + 12, header.LowestSoftwareVersion);
    PutU32(at + 16, header.LowestFirmwareVersion);
}

void Decode(const std::uint8_t* at, TBigBinStreamHeader& header)
{
    Decode(at, header.Header);
    header.BlockID = static_cast<std::uint16_t>(at[20] << 8 | at[21]);
    // The option is the top byte, the size the lower three: 0x01000200 gives option 1 and size
    // 512.
    const std::uint32_t joined = GetU32(at + 22);
    header.BlockOption = static_cast<std::uint8_t>(joined >> 24);
    header.BlockSize = joined & 0xFFFFFF;
    header.Body[0] = at[26];
    header.Body[1] = at[27];
}

void Encode(const TBigBinStreamHeader& header, std::uint8_t* at)
{
    Encode(header.Header, at);
    at[20] = static_cast<std::uint8_t>(header.BlockID >> 8);
    at[21] = static_cast<std::uint8_t>(header.BlockID);
    // The mask keeps a size above 0xFFFFFF from spilling into the option's byte; its low 24 bits
    // are stored.
    PutU32(at + 22,
           static_cast<std::uint32_t>(header.BlockOption) << 24 | (header.BlockSize & 0xFFFFFF));
    at[26] = header.Body[0];
    at[27] = header.Body[1];
}

void Decode(const std::uint8_t* at, TBigBinStreamHeader32& header)
{
    Decode(at, header.Header);
    header.BlockID = GetU32(at + 20);
    header.BlockOption = GetU32(at + 24);
    header.BlockSize = GetU32(at + 28);
}

void Encode(const TBigBinStreamHeader32& header, std::uint8_t* at)
{
    Encode(header.Header, at);
    PutU32(at + 20, header.BlockID);
    PutU32(at + 24, header.BlockOption);
    PutU32(at + 28, header.BlockSize);
}

template <class T>
void Swap(T& number)
{
    Qxmutil_ns::SwapBytes(&number, sizeof(number));
}

// Whether the stream holds the trailer that the CRC-32 of the bytes before it gives.
bool TrailerMatches(Platform::TStream& stream)
{
    // ReadRecord has refused streams below 20 bytes, so this is at least 16 when it calls. A count
    // of 0 would make StreamCRC32 run to the end of the stream, trailer included.
    const std::int64_t covered = stream.GetSize() - TrailerSize;
    if (covered < 0)
        return false;
    stream.SetPosition(0);
    const std::uint32_t crc = StreamCRC32(stream, covered);
    std::uint8_t trailer[TrailerSize];
    stream.SetPosition(covered);
    if (stream.Read(trailer, TrailerSize) != TrailerSize)
        return false;
    return GetU32(trailer) == crc;
}

// Steps shared by every record: checks the stream, reads the record's bytes from position 0
// and, when asked, the trailer; the position stays.
template <class THeader>
bool ReadRecord(THeader& header,
                Platform::TStream* stream,
                bool testCRC,
                const char16_t* invalidLine,
                const char16_t* crcLine)
{
    const std::int64_t length = stream ? stream->GetSize() : -1;
    if (!stream || length < THeader::Size) {
        Qxminfo_ns::LogMessage(Qxminfo_ns::LogGeneral | Qxminfo_ns::LogLevelError, invalidLine,
                               reinterpret_cast<std::uintptr_t>(stream), length);
        return false;
    }
    const std::int64_t position = stream->GetPosition();
    std::uint8_t bytes[THeader::Size];
    stream->SetPosition(0);
    const bool complete = stream->Read(bytes, THeader::Size) == THeader::Size;
    // Decoding comes before the trailer check, so a failed CRC answers false with the record
    // already filled. After a short read the record is untouched.
    if (complete)
        Decode(bytes, header);
    // An incomplete read counts as matching here to skip the CRC pass, and is reported below with
    // the stream line. The check moves the position, so the restore has to follow it.
    const bool matches = !complete || !testCRC || TrailerMatches(*stream);
    stream->SetPosition(position);
    if (!complete) {
        Qxminfo_ns::LogMessage(Qxminfo_ns::LogGeneral | Qxminfo_ns::LogLevelError, invalidLine,
                               reinterpret_cast<std::uintptr_t>(stream), length);
        return false;
    }
    if (!matches)
        Qxminfo_ns::LogMessage(Qxminfo_ns::LogGeneral | Qxminfo_ns::LogLevelError, crcLine);
    return matches;
}

template <class THeader>
bool WriteRecord(THeader& header, Platform::TStream* stream)
{
    // A stream shorter than the record and a trailer grows to hold the record, and its last
    // four bytes take the trailer all the same: the stream then checks as a block stream.
    if (!stream)
        return false;
    const std::int64_t position = stream->GetPosition();
    std::uint8_t bytes[THeader::Size];
    Encode(header, bytes);
    stream->SetPosition(0);
    bool written = stream->Write(bytes, THeader::Size) == THeader::Size;
    // Measured after the record is written, since that write can lengthen the stream. A 28-byte
    // record on an empty stream gives 24, and the trailer then replaces bytes 24 to 27: the low 16
    // bits of BlockSize and both Body bytes.
    const std::int64_t covered = stream->GetSize() - TrailerSize;
    stream->SetPosition(0);
    std::uint8_t trailer[TrailerSize];
    PutU32(trailer, StreamCRC32(*stream, covered));
    stream->SetPosition(covered);
    // The Write call stands first in the condition, so the trailer is written even when the record
    // write failed.
    written = stream->Write(trailer, TrailerSize) == TrailerSize && written;
    stream->SetPosition(position);
    // The caller's record is refilled from the stream, so it then also shows any trailer bytes
    // that overlap it.
    return ReadStreamHeader(header, stream) && written;
}

}  // namespace

void SwapStreamHeader(TBinStreamHeader& header)
{
    // FileID is left out because single characters have no byte order.
    Swap(header.FileVersion);
    Swap(header.WriteTime);
    Swap(header.LowestSoftwareVersion);
    Swap(header.LowestFirmwareVersion);
}

void SwapStreamHeader(TBigBinStreamHeader& header)
{
    SwapStreamHeader(header.Header);
    Swap(header.BlockID);
    // The option and the size are one 32-bit field of the stream.
    std::uint32_t joined =
        static_cast<std::uint32_t>(header.BlockOption) << 24 | (header.BlockSize & 0xFFFFFF);
    // Swapped as one word, since bytes cross the border between option and size: option 0x12 with
    // size 0x345678 becomes option 0x78 with size 0x563412.
    Swap(joined);
    header.BlockOption = static_cast<std::uint8_t>(joined >> 24);
    header.BlockSize = joined & 0xFFFFFF;
}

void SwapStreamHeader(TBigBinStreamHeader32& header)
{
    SwapStreamHeader(header.Header);
    Swap(header.BlockID);
    Swap(header.BlockOption);
    Swap(header.BlockSize);
}

bool ReadStreamHeader(TBinStreamHeader& header, Platform::TStream* stream, bool testCRC)
{
    return ReadRecord(header, stream, testCRC, BinInvalidStream, BinCrcFailed);
}

void ReadStreamHeader(TBinStreamHeader& header, Platform::TStream* stream)
{
    (void)ReadStreamHeader(header, stream, false);
}

bool ReadStreamHeader(TBigBinStreamHeader& header, Platform::TStream* stream)
{
    return ReadRecord(header, stream, true, BigBinInvalidStream, BigBinCrcFailed);
}

bool ReadStreamHeader(TBigBinStreamHeader32& header, Platform::TStream* stream)
{
    return ReadRecord(header, stream, true, BigBinInvalidStream, BigBinCrcFailed);
}

bool WriteStreamHeader(TBigBinStreamHeader& header, Platform::TStream* stream)
{
    return WriteRecord(header, stream);
}

bool WriteStreamHeader(TBigBinStreamHeader32& header, Platform::TStream* stream)
{
    return WriteRecord(header, stream);
}

bool ReadStreamHeaderFromFile(TBigBinStreamHeader32& header, const Platform::UString& fileName)
{
    Platform::TMemoryStream stream;
    try {
        // Loads the whole file rather than its first 32 bytes, because the trailer check runs over
        // all the bytes before the trailer.
        stream.LoadFromFile(fileName);
    } catch (const Platform::EStreamError&) {
        return false;
    }
    return ReadStreamHeader(header, &stream);
}

std::uint32_t StreamCRC32(Platform::TStream& stream, std::int64_t count)
{
    // A negative count is treated like 0 and takes the rest of the stream.
    std::int64_t left = count > 0 ? count : stream.GetSize() - stream.GetPosition();
    std::uint32_t crc = 0;
    std::uint8_t piece[CrcPiece];
    while (left > 0) {
        // 600 bytes are read as up to 256, 256 and 88. Handing the previous crc to the next call
        // makes the pieces give the CRC of the whole run.
        const std::int64_t got = stream.Read(piece, left < CrcPiece ? left : CrcPiece);
        // A stream that ends before the count is reached stops the loop; the result then covers
        // the bytes received.
        if (got <= 0)
            break;
        crc = Platform::Crc32(std::span(piece, static_cast<std::size_t>(got)), crc);
        left -= got;
    }
    return crc;
}

}  // namespace Bo_ns

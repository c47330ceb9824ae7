/*
 * Loads a whole block file into memory, prints its header fields and reports whether the CRC
 * trailer matches. Control runs from the arguments through loading and a size check to the header,
 * printed in one of two forms, and ends with the CRC, which decides the exit code. The size check
 * must precede the rest because the trailer is read straight from the stream's memory. Results go
 * to one string and error messages to the other, so the function itself writes nothing to the
 * console.
 */
#include "BlockFileTool.h"

#include <Platform/Io/MemoryStream.h>
#include <Platform/Io/Stream.h>
#include <Platform/Text/UString.h>
#include <QXMData/Filters/Binary/BinaryFilter.h>
#include <QXMData/Filters/Binary/StreamHeader.h>

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <ctime>
#include <string>
#include <string_view>

namespace {

// printf into the text.
[[gnu::format(printf, 2, 3)]] void Print(std::string& text, const char* format, ...)
{
    char line[512];
    va_list arguments;
    va_start(arguments, format);
    const int length = std::vsnprintf(line, sizeof(line), format, arguments);
    va_end(arguments);
    // vsnprintf returns the length the full text would have had, so it is capped at the 511
    // characters the buffer can hold; longer text is cut. A negative result, an error, appends
    // nothing.
    if (length > 0)
        text.append(line,
                    std::min<std::size_t>(static_cast<std::size_t>(length), sizeof(line) - 1));
}

constexpr int ExitMatch = 0;
constexpr int ExitMismatch = 1;
constexpr int ExitUnreadable = 2;
constexpr std::int64_t TrailerSize = 4;

// The four characters need no terminator: reading stops at a zero byte or after the fourth.
// Unprintable ones become '?', so 'A', 1, 'B', 0 gives "A?B".
std::string FileIDText(const char (&id)[4])
{
    std::string text;
    for (const char c : id) {
        if (c == 0)
            break;
        text += c >= 0x20 && c < 0x7F ? c : '?';
    }
    return text;
}

std::string TimeText(std::uint32_t seconds)
{
    const std::time_t time = seconds;
    std::tm parts{};
    if (!gmtime_r(&time, &parts))
        return "?";
    char text[32];
    // The text takes 23 characters and a terminator, as a 32-bit count of seconds from 1970 stays
    // within four-digit years.
    std::strftime(text, sizeof(text), "%Y-%m-%d %H:%M:%S UTC", &parts);
    return text;
}

void PrintFileHeader(std::string& out, const Bo_ns::TBinStreamHeader& header)
{
    Print(out, "FileID:                \"%s\"\n", FileIDText(header.FileID).c_str());
    Print(out, "FileVersion:           0x%08X\n", header.FileVersion);
    Print(out, "WriteTime:             %u (%s)\n", header.WriteTime,
          TimeText(header.WriteTime).c_str());
    Print(out, "LowestSoftwareVersion: 0x%08X\n", header.LowestSoftwareVersion);
    Print(out, "LowestFirmwareVersion: 0x%08X\n", header.LowestFirmwareVersion);
}

// Whether the last four bytes are the big-endian CRC-32 of all before them.
bool TrailerMatches(std::string& out, Platform::TMemoryStream& stream)
{
    // The header has already been read from this stream, so the position is set back to the start.
    stream.SetPosition(0);
    const bool matches = Bo_ns::TBinaryFilter::CheckStreamCRC(stream, 0);
    // Points into the stream's own memory and needs at least four bytes there, which the caller's
    // size check ensures.
    const std::uint8_t* trailer = stream.Memory() + stream.GetSize() - TrailerSize;
    Print(out, "CRC:                   %02X %02X %02X %02X: %s\n", trailer[0], trailer[1],
          trailer[2], trailer[3], matches ? "match" : "MISMATCH");
    return matches;
}

// Returns the exit code as well, so a caller can print the help and leave in one statement.
int Usage(std::string& err)
{
    Print(err, "usage: blockfile-tool [--big] FILE\n"
               "  prints the file header and top-level block of a binary block file\n"
               "  (32-bit form; --big: the 16-bit-ID form) and checks its CRC trailer\n"
               "  exit 0: CRC matches, 1: CRC differs, 2: the file cannot be read\n");
    return ExitUnreadable;
}

}  // namespace

int RunBlockFileTool(std::span<const std::string_view> arguments,
                     std::string& out,
                     std::string& err)
{
    bool big = false;
    std::string fileName;
    for (const std::string_view argument : arguments) {
        // The option may stand before or after the file name. An unknown "--" option, an empty
        // argument or a second file name ends in the usage text, while a name with a single
        // leading dash is accepted.
        if (argument == "--big")
            big = true;
        else if (fileName.empty() && !argument.empty() && !argument.starts_with("--"))
            fileName = argument;
        else
            return Usage(err);
    }
    if (fileName.empty())
        return Usage(err);

    Platform::TMemoryStream stream;
    try {
        stream.LoadFromFile(Platform::Utf8ToUString(fileName));
    } catch (const Platform::EStreamError&) {
        Print(err, "blockfile-tool: cannot read %s\n", fileName.c_str());
        return ExitUnreadable;
    }
    // The smallest acceptable size depends on the chosen form, as the two headers differ in size;
    // a file of exactly this size passes.
    const std::int64_t needed =
        (big ? Bo_ns::TBigBinStreamHeader::Size : Bo_ns::TBigBinStreamHeader32::Size) + TrailerSize;
    if (stream.GetSize() < needed) {
        Print(err,
              "blockfile-tool: %s holds %lld bytes, fewer than the %lld of a stream "
              "header and a CRC trailer\n",
              fileName.c_str(), static_cast<long long>(stream.GetSize()),
              static_cast<long long>(needed));
        return ExitUnreadable;
    }

    // The records are filled whether the CRC matches or not; the check is done below, where
    // both values can be shown.
    Print(out, "File:                  %s (%lld bytes)\n", fileName.c_str(),
          static_cast<long long>(stream.GetSize()));
    if (big) {
        // The record's type selects the header form that is read; the block fields here are
        // narrower than in the other form, hence the shorter hex widths.
        Bo_ns::TBigBinStreamHeader record;
        (void)Bo_ns::ReadStreamHeader(record, &stream);
        PrintFileHeader(out, record.Header);
        Print(out, "BlockID:               %u (0x%04X)\n", record.BlockID, record.BlockID);
        Print(out, "BlockOption:           0x%02X\n", record.BlockOption);
        Print(out, "BlockSize:             %u\n", record.BlockSize);
    } else {
        Bo_ns::TBigBinStreamHeader32 record;
        (void)Bo_ns::ReadStreamHeader(record, &stream);
        PrintFileHeader(out, record.Header);
        Print(out, "BlockID:               %u (0x%08X)\n", record.BlockID, record.BlockID);
        Print(out, "BlockOption:           0x%08X\n", record.BlockOption);
        Print(out, "BlockSize:             %u\n", record.BlockSize);
    }
    // A mismatch is a normal result: it is reported in the output text, not as an error message,
    // and shows in the exit code.
    return TrailerMatches(out, stream) ? ExitMatch : ExitMismatch;
}

/*
 * Serves the console switches: attaches a console, prints the program file's version data and
 * lists the build records that the program's own export hands out. For the list, ReadArtifactInfos
 * fetches and decodes the raw records, FormatArtifactTable lays them out, and
 * PrintQXMArtifactInfos logs them and writes the table. WriteLn comes before direct console
 * output; it attaches on demand and remembers success in FConsoleAttached until ReleaseConsole
 * clears it.
 */
#include "ConsoleInfo.h"

#include <Platform/Base/LastError.h>
#include <Platform/Diag/Console.h>
#include <Platform/System/DynLib.h>
#include <Platform/System/ProcessInfo.h>
#include <Platform/Text/CaseMapping.h>
#include <Platform/Text/Format.h>
#include <QXMUtil/App/ProgramInfo.h>
#include <QXMUtil/Files/VersionInfo.h>
#include <QXMUtil/Log/InfoFormatter.h>
#include <QXMUtil/Log/InfoFormatterTexts.h>
#include <QXMUtil/Log/LogFlags.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cstring>

namespace Qxminfo_ns {

using Platform::UString;
using Platform::UStringView;

namespace {

constexpr std::int32_t AnswerSize = 2;
constexpr std::int32_t AnswerFilled = 3;
constexpr std::size_t ArtifactColumns = 8;
constexpr std::array<UStringView, ArtifactColumns> ArtifactHeadings = {
    u"ser. so.",  u"mod name",       u"mod vers.", u"IsDebug",
    u"buildtime", u"compiler vers.", u"SCM-Path",  u"SCM LC",
};

// Puts the number together byte by byte, so neither alignment nor the machine's byte order
// matters. The casts come before the shifts because a byte of 0x80 or more shifted by 24 would not
// fit a signed int. The caller makes sure that four bytes exist at the position.
std::uint32_t ReadU32(const std::vector<std::uint8_t>& bytes, std::size_t at)
{
    return static_cast<std::uint32_t>(bytes[at]) | static_cast<std::uint32_t>(bytes[at + 1]) << 8
           | static_cast<std::uint32_t>(bytes[at + 2]) << 16
           | static_cast<std::uint32_t>(bytes[at + 3]) << 24;
}

// The length counts bytes, and an odd last byte is dropped: 7 bytes give 3 characters. The range
// is not checked here; DecodeArtifact does that before it calls.
UString ReadText(const std::vector<std::uint8_t>& bytes, std::size_t at, std::uint32_t length)
{
    UString text(length / 2, u'\0');
    for (std::size_t i = 0; i < text.size(); ++i)
        text[i] = static_cast<char16_t>(bytes[at + 2 * i] | bytes[at + 2 * i + 1] << 8);
    return text;
}

std::optional<TQXMArtifactInfo> DecodeArtifact(std::uint32_t index,
                                               const std::vector<std::uint8_t>& bytes)
{
    if (bytes.size() < ArtifactRecordHeaderSize)
        return std::nullopt;
    // The lengths are widened to 64 bits so that sums of large 32-bit values cannot wrap round and
    // pass the size check below.
    const std::uint64_t nameLength = ReadU32(bytes, 24);
    const std::uint64_t timeLength = ReadU32(bytes, 28);
    const std::uint64_t pathLength = ReadU32(bytes, 32);
    const std::uint64_t area = ReadU32(bytes, 36);
    const std::uint64_t timeAt = nameLength & ~1ull;
    // The sum is rounded, not each length: with name and build time of 5 bytes each, the time
    // starts at 4 and the path at 10.
    const std::uint64_t pathAt = (nameLength + timeLength) & ~1ull;
    const std::uint64_t end = std::max(
        {nameLength & ~1ull, timeAt + (timeLength & ~1ull), pathAt + (pathLength & ~1ull)});
    // A text area inside the fixed header is refused, as is one that runs past the record. With
    // lengths 10, 20 and 6 and the area at 40, the path starts at 30 and ends at 36, so the record
    // needs 76 bytes.
    if (area < ArtifactRecordHeaderSize || area + end > bytes.size())
        return std::nullopt;
    TQXMArtifactInfo info;
    info.Index = index;
    info.ModuleVersion = ReadU32(bytes, 4);
    info.ScmChange = ReadU32(bytes, 12);
    info.CompilerVersion = ReadU32(bytes, 16);
    info.IsDebug = bytes[20] != 0;
    info.ModuleName = ReadText(bytes, area, static_cast<std::uint32_t>(nameLength));
    info.BuildTime = ReadText(bytes, area + timeAt, static_cast<std::uint32_t>(timeLength));
    info.ScmPath = ReadText(bytes, area + pathAt, static_cast<std::uint32_t>(pathLength));
    return info;
}

// The cells are matched to ArtifactHeadings by position alone, so a change of order or number has
// to be made in both places.
std::array<UString, ArtifactColumns> ArtifactCells(const TQXMArtifactInfo& info)
{
    return {Platform::Format(u"%u", info.Index),
            info.ModuleName,
            Platform::Format(u"0x%08X", info.ModuleVersion),
            info.IsDebug ? u"YES" : u"NO",
            info.BuildTime,
            Platform::Format(u"0x%08X", info.CompilerVersion),
            info.ScmPath,
            Platform::Format(u"%u", info.ScmChange)};
}

// No width may be smaller than its cell, or the unsigned subtraction would wrap to a huge padding.
// FormatArtifactTable guarantees this by measuring headings and cells first.
UString ArtifactRow(const std::array<UString, ArtifactColumns>& cells,
                    const std::array<std::size_t, ArtifactColumns>& widths)
{
    UString row;
    for (std::size_t i = 0; i < ArtifactColumns; ++i) {
        row += cells[i];
        row.append(widths[i] - cells[i].size(), u' ');
    }
    return row;
}

}  // namespace

std::vector<TQXMArtifactInfo> ReadArtifactInfos(TQXMGetArtifactInfo getInfo)
{
    std::vector<TQXMArtifactInfo> records;
    if (!getInfo)
        return records;
    for (std::uint32_t index = 0;; ++index) {
        std::uint32_t size = 0;
        const std::int32_t answer = getInfo(index, &size, nullptr);
        // Nothing to fetch for this index: it is passed over and the next one is asked for.
        if (answer == AnswerFilled)
            continue;
        if (answer != AnswerSize)
            break;
        std::vector<std::uint8_t> buffer(size);
        // A failed fetch ends the reading, but the records collected so far are still returned.
        if (getInfo(index, &size, buffer.data()) != AnswerFilled)
            break;
        // The second call may report a smaller size, and the buffer shrinks to it so that decoding
        // checks against the bytes really filled. The minimum keeps a larger answer from growing
        // the buffer with zeros.
        buffer.resize(std::min<std::size_t>(buffer.size(), size));
        // A dropped record still uses up its index, so the numbers in the first column can have
        // gaps.
        if (auto info = DecodeArtifact(index, buffer))
            records.push_back(std::move(*info));
    }
    return records;
}

UString FormatArtifactTable(const std::vector<TQXMArtifactInfo>& records)
{
    std::array<std::size_t, ArtifactColumns> widths{};
    for (std::size_t i = 0; i < ArtifactColumns; ++i)
        widths[i] = ArtifactHeadings[i].size();
    std::vector<std::array<UString, ArtifactColumns>> rows;
    for (const TQXMArtifactInfo& info : records) {
        rows.push_back(ArtifactCells(info));
        for (std::size_t i = 0; i < ArtifactColumns; ++i)
            widths[i] = std::max(widths[i], rows.back()[i].size());
    }
    std::size_t total = 0;
    for (std::size_t& width : widths) {
        // The gap is added once all rows are measured, and the total then equals the length of a
        // padded row, which makes the dashes as long as the header. Without records that is 69
        // heading characters plus 8 times 2, so 85 dashes.
        width += 2;
        total += width;
    }
    std::array<UString, ArtifactColumns> headings;
    std::copy(ArtifactHeadings.begin(), ArtifactHeadings.end(), headings.begin());
    UString table = u"\n\n" + ArtifactRow(headings, widths) + u"\n" + UString(total, u'-');
    for (const auto& row : rows)
        table += u"\n" + ArtifactRow(row, widths) + u"\n";
    return table;
}

bool TQXMInfoFormatter::WriteLn()
{
    // Only success is remembered: after a failure the next call tries to attach again, and logs
    // again if that fails too.
    if (FConsoleAttached)
        return true;
    FConsoleAttached = Platform::Console::Attach();
    if (!FConsoleAttached) {
        PrintWin32Error(LogGeneral | LogLevelError,
                        Platform::Format(u"TQXMInfoFormatter::WriteLn - test default "
                                         u"console-handle(0x%08x) stdout after init(%u) failed, "
                                         u"error(0x%08X)",
                                         1u, 0u, Platform::GetLastError()),
                        Platform::GetLastError());
    }
    return FConsoleAttached;
}

void TQXMInfoFormatter::ReleaseConsole()
{
    // The output is written unbuffered; the terminal's prompt is the shell's business.
    FConsoleAttached = false;
}

void TQXMInfoFormatter::PrintQXMArtifactInfos()
{
    // The export is looked up by name at run time, so a program that lacks it still runs and
    // merely logs that there is nothing to list.
    const auto getInfo =
        reinterpret_cast<TQXMGetArtifactInfo>(Platform::FindMainModuleExport("QXMGetArtifactInfo"));
    if (!getInfo) {
        PrintWin32Error(
            LogGeneral | LogLevelError,
            u"TQXMInfoFormatter::ReadArtifactInfos - GetProcAddress for(QXMGetArtifactInfo) failed",
            Platform::GetLastError());
        PrintMessage(LogGeneral | LogLevelInfo,
                     u"TQXMInfoFormatter::PrintQXMArtifactInfos - Got NO "
                     u"\"QXMGetArtifactInfo\" proc-address from module.");
        return;
    }
    const std::vector<TQXMArtifactInfo> records = ReadArtifactInfos(getInfo);
    // Without a console the records are neither logged nor printed.
    if (!WriteLn())
        return;
    for (const TQXMArtifactInfo& info : records)
        PrintMessage(LogGeneral | LogLevelInfo,
                     u"TQXMInfoFormatter::PrintQXMArtifactInfos - for module(%s) version(%u)",
                     info.ModuleName, info.ModuleVersion);
    Platform::Console::Write(FormatArtifactTable(records));
}

void TQXMInfoFormatter::RunConsoleSwitches()
{
    // The console is attached only if the switch asks for it, since the second operand is not
    // evaluated otherwise.
    if (FSettings.Console && WriteLn())
        Qxmutil_ns::PrintFileVersionInfo(Platform::GetModuleFileName());
}

// Answers whether an end switch was given, not whether its output succeeded: the version switch
// yields true even if no console could be attached.
bool TQXMInfoFormatter::RunEndSwitch()
{
    switch (FSettings.EndSwitch) {
    case TLogEndSwitch::esNone:
        return false;
    case TLogEndSwitch::esDebugHelp:
        ShowMessageByID(InfoFormatterUsageMessageId, u"");
        return true;
    case TLogEndSwitch::esVersion:
        if (WriteLn()) {
            Qxmutil_ns::PrintFileVersionInfo(Platform::GetModuleFileName());
            PrintQXMArtifactInfos();
        }
        return true;
    }
    return false;
}

}  // namespace Qxminfo_ns

/*
 * Appends the run's application-info reports to one file in the log folder, with program path and
 * version data ahead of the first. There are two ways in: the ordinary one builds its text on the
 * heap under a lock, while the one for fault handlers takes no lock and uses the path and header
 * that PrepareApplicationInfo stored at start-up. Both draw their number from the same counter,
 * which decides who writes the header and when the limit is reached. A report that cannot be
 * appended goes to the debugger output instead.
 */
#include "AppInfoReport.h"

#include <Platform/Base/TimeSource.h>
#include <Platform/Diag/DebugOutput.h>
#include <Platform/Diag/FaultSignals.h>
#include <Platform/System/Folders.h>
#include <Platform/System/ProcessInfo.h>
#include <Platform/Text/CaseMapping.h>
#include <Platform/Text/Format.h>
#include <QXMUtil/App/ProgramInfo.h>
#include <QXMUtil/Files/VersionInfo.h>
#include <QXMUtil/Log/InfoFormatter.h>

#include <atomic>
#include <mutex>

namespace Qxmutil_ns {

using Platform::UString;
using Platform::UStringView;

namespace {

constexpr UStringView ReportDashes =
    u"\n----------------------------------------------------------\n";

// Process-wide, so that the limit holds for every report of the run, also those written by
// a fault handler.
std::atomic<std::int32_t> ReportCounter{0};

// Filled once at start-up, read by the fault handler.
constexpr std::size_t PreparedCapacity = 8192;
char PreparedPath[PreparedCapacity];
char PreparedHeader[PreparedCapacity];
// Set after both buffers are complete, so a handler that reads true finds a usable path and
// header.
std::atomic<bool> ReportPrepared{false};

std::mutex& ReportWriteLock()
{
    static std::mutex lock;
    return lock;
}

UString HeaderBlock()
{
    int count = 0;
    const UString program = Platform::GetModuleFileName();
    return UString(ReportDashes) + u"\nApplication infos" + UString(ReportDashes)
           + Platform::Format(u"\n\n[AppPath] %s\n\nVersion data:\n%s\n", program,
                              GetFileVersionText(program, count));
}

// The terminator needs a byte of its own: 8191 bytes fit, 8192 are refused. A text that is too
// long is refused rather than cut, because a shortened path would name another file.
bool CopyTerminated(char* target, const std::string& text)
{
    if (text.size() + 1 > PreparedCapacity)
        return false;
    text.copy(target, text.size());
    target[text.size()] = '\0';
    return true;
}

}  // namespace

UString ApplicationInfoFileName(UStringView programFile, std::uint32_t processId)
{
    UString name(programFile);
    // The search runs on an upper-case copy, but the position is applied to the original, so the
    // rest of the name keeps its case: "Tool.exe" with process id 1234 becomes "Tool-1234.DMP".
    const UString upper = Platform::UpperCase(name);
    if (const std::size_t at = upper.find(u".EXE"); at != UString::npos)
        name.erase(at, 4);
    return name + Platform::Format(u"-%u.DMP", processId);
}

UString ApplicationInfoPath()
{
    return Platform::LogFolder()
           + ApplicationInfoFileName(Platform::ExtractFileName(Platform::GetModuleFileName()),
                                     Platform::GetCurrentProcessId());
}

UString ReportTimeStamp()
{
    if (Qxminfo_ns::InfoFormatter)
        return Qxminfo_ns::InfoFormatter->FormatTimeStamp(0, false);
    const std::int64_t wallUs = Platform::WallClockUs();
    const Platform::TLocalTime local = Platform::LocalTimeFromUs(wallUs);
    // The remainder takes the sign of the clock value, so a negative one is moved into range: -1
    // becomes 999'999 and prints as .999. Milliseconds are cut, not rounded.
    std::int64_t fraction = wallUs % 1'000'000;
    if (fraction < 0)
        fraction += 1'000'000;
    return Platform::Format(u"%04d-%02d-%02d %02d:%02d:%02d.%03lld", local.Year, local.Month,
                            local.Day, local.Hour, local.Minute, local.Second, fraction / 1000);
}

void PrepareApplicationInfo()
{
    // Withdrawn before the buffers change, so that a fault during a repeated call does not use
    // half-written texts.
    ReportPrepared.store(false);
    if (CopyTerminated(PreparedPath, Platform::UStringToUtf8(ApplicationInfoPath()))
        && CopyTerminated(PreparedHeader, Platform::UStringToUtf8(HeaderBlock())))
        ReportPrepared.store(true);
}

void WriteApplicationInfoSignalSafe(std::string_view textUtf8)
{
    // Returning before the counter is touched keeps an unprepared call from using up one of the
    // reports or the header.
    if (!ReportPrepared.load())
        return;
    // An atomic counter instead of the report lock: the interrupted thread may be holding that
    // lock, and waiting for it here would never end.
    const std::int32_t before = ReportCounter.fetch_add(1);
    if (before >= MaxApplicationInfoReports)
        return;
    Platform::TSignalSafeText report;
    if (before == 0)
        report.Append(PreparedHeader);
    report.Append("\n----------------------------------------------------------\n");
    Platform::AppendFaultTimeStamp(report);
    report.AppendChar('\n');
    report.Append(textUtf8);
    if (!Platform::AppendToFileAtOnce(PreparedPath, report.View()))
        Platform::FaultDebugOutput(textUtf8);
}

}  // namespace Qxmutil_ns

namespace Qxminfo_ns {

void TQXMInfoFormatter::WriteApplicationInfo(Platform::UStringView text)
{
    using namespace Qxmutil_ns;
    // One write per report under one lock: reports of two threads never mix, and the
    // header always comes first.
    const std::lock_guard guard(ReportWriteLock());
    const std::int32_t before = ReportCounter.fetch_add(1);
    if (before >= MaxApplicationInfoReports)
        return;
    // If a fault report came first, it took number 0 and the header with it, so this one starts
    // with the dashes.
    Platform::UString report = before == 0 ? HeaderBlock() : Platform::UString();
    report += ReportDashes;
    report += ReportTimeStamp();
    report += u"\n";
    report += text;
    const std::string path = Platform::UStringToUtf8(ApplicationInfoPath());
    if (!Platform::AppendToFileAtOnce(path.c_str(), Platform::UStringToUtf8(report)))
        Platform::OutputDebugString(text);
}

}  // namespace Qxminfo_ns

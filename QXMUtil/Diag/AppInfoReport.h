#pragma once

#include <Platform/Text/UString.h>

#include <cstdint>
#include <string_view>

namespace Qxmutil_ns {

/// Reports a run writes at most; later ones are dropped.
constexpr std::int32_t MaxApplicationInfoReports = 16;

/// The report file's name: the program file's name without its first ".EXE" (any case),
/// "-", the process id in decimal and ".DMP".
Platform::UString ApplicationInfoFileName(Platform::UStringView programFile,
                                          std::uint32_t processId);

/// The report file of this process in the folder of the logs.
Platform::UString ApplicationInfoPath();

/// "yyyy-mm-dd hh:nn:ss.zzz" of now, by the trace log's clock while it exists.
Platform::UString ReportTimeStamp();

/// Fixes the report file's path and the header of the run's first report, so that a fault
/// handler can write a report without the heap. Start-up calls it before the handlers.
void PrepareApplicationInfo();

/// Async-signal-safe TQXMInfoFormatter::WriteApplicationInfo for fault handlers, on the
/// prepared path; nothing before PrepareApplicationInfo.
void WriteApplicationInfoSignalSafe(std::string_view textUtf8);

}  // namespace Qxmutil_ns

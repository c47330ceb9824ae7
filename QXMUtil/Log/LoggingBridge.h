#pragma once

#include <Platform/Text/UString.h>

#include <cstdint>

namespace Qxminfo_ns {

// The library-module half of the logging bridge: a module of the family loaded into the
// program sends its lines to the program's trace log through the program's QIFF_Log and
// QIFF_GetMsgFilter, looked up by name in the program file on first use (a failed look-up is
// repeated on the next use). Without them the lines go to the debugger output. Any thread.

/// Hands the line to the program's QIFF_Log, else to QIFFDebugOutput.
void QIFFForwardLog(Platform::UStringView tag, std::uint32_t flags, Platform::UStringView text);
/// True when the program exports QIFF_Log.
bool QIFFIsAvailable();
/// The program's message filter, 0 when it exports none.
std::uint32_t QIFFGetMsgFilter();
/// "COMMON", "CRIT", "ERROR", "WARN", "INFO", "DEBUG", "DEBUGHEAVY" for 0 to 6; "DEBUGHEAVY"
/// above.
Platform::UStringView QIFFLevelName(std::uint32_t value);
/// "<level name> <tag> <text>", cut at 4095 characters, to the debugger output. The level
/// name is that of the flags word's level bits (0 to 3), not of the whole word, which would
/// name every line with a category "DEBUGHEAVY".
void QIFFDebugOutput(Platform::UStringView tag, std::uint32_t flags, Platform::UStringView text);

}  // namespace Qxminfo_ns

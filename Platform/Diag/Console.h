#pragma once

#include <Platform/Text/UString.h>

namespace Platform {

/// The program's console: standard output, and standard error for lines.
struct Console
{
    /// Whether standard output is open for writing; else false with ERROR_INVALID_HANDLE as
    /// the last error. A process here always starts with the console it was given.
    static bool Attach();
    /// Writes the text as UTF-8, unchanged (no line break added), and flushes it.
    static void Write(UStringView text);
    /// Writes the text and a line break to standard error as UTF-8, in one write.
    static void WriteErrorLine(UStringView text);
};

}  // namespace Platform

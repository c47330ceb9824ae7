#pragma once

#include <Platform/Text/UString.h>

namespace Platform {

/// The program's console: standard output.
struct Console
{
    /// Writes the text as UTF-8, unchanged (no line break added), and flushes it.
    static void Write(UStringView text);
};

}  // namespace Platform

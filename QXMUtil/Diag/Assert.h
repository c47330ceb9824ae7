#pragma once

#include <Platform/Text/UString.h>

#include <cstdint>

namespace Qxmutil_ns {

/// Kinds of AssertionFailed: any other value only reports.
constexpr std::uint8_t AssertReportOnly = 0;
/// Breaks into an attached debugger, else raises Platform::Exception with the text.
constexpr std::uint8_t AssertBreakOrRaise = 1;
/// Adds the calling thread's stack; shows the text on the main thread, raises elsewhere.
constexpr std::uint8_t AssertShowWithStack = 2;

/// Reports a failed internal check: the "Assertion failed:" text goes to the debugger
/// output and the application-info report, then the kind decides. An empty message is
/// left out.
void AssertionFailed(const char* sourceFile,
                     const char* functionName,
                     std::int32_t line,
                     const char* conditionText,
                     Platform::UStringView message,
                     std::uint8_t kind);

}  // namespace Qxmutil_ns

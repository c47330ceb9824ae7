#pragma once

#include <Platform/Text/UString.h>

#include <vector>

namespace Platform {

/// The debugger output of this platform: each text is handed to the capture installed by a
/// test, and becomes one line on standard error (UTF-8) when DebugOutputReachesStandardError.
void OutputDebugString(UStringView text);

/// Whether the debugger output goes to standard error now: always with QXM_DEBUG_OUTPUT=1,
/// never with QXM_DEBUG_OUTPUT=0, otherwise while a debugger is attached. The variable is read
/// at the first call; after that the call is async-signal-safe.
bool DebugOutputReachesStandardError();

/// Whether a debugger (a tracer) is attached to the process. Async-signal-safe.
bool IsDebuggerPresent();

/// Stops in the attached debugger (SIGTRAP); without one the signal ends the process.
void DebugBreak();

/// Collects every text sent to the debugger output while it lives, from any thread. Captures
/// nest: the innermost one receives the texts.
class TDebugOutputCapture
{
public:
    TDebugOutputCapture();
    ~TDebugOutputCapture();
    TDebugOutputCapture(const TDebugOutputCapture&) = delete;
    TDebugOutputCapture& operator=(const TDebugOutputCapture&) = delete;

    /// The texts received so far, in order.
    std::vector<UString> Lines() const;
    void Clear();

private:
    friend void OutputDebugString(UStringView text);
    void Add(UStringView text);

    TDebugOutputCapture* FPrevious;
    std::vector<UString> FLines;
};

}  // namespace Platform

#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace Platform {

/// The kind of a fault, told from its signal and si_code.
enum class TFaultKind
{
    AccessViolation,
    Misaligned,
    PageError,
    IllegalInstruction,
    PrivilegedInstruction,
    IntDivideByZero,
    IntOverflow,
    FltDivideByZero,
    FltOverflow,
    FltUnderflow,
    FltInexactResult,
    FltInvalidOperation,
    FltSubscriptRange,
    StackOverflow,
    Abort,
    Other,
};

/// Pure: the kind of a fault. A SIGSEGV at an address near the stack pointer is taken for a
/// stack overflow; a signal that another process sent (si_code 0 or below) is Other, except
/// SIGABRT, which abort() itself sends.
TFaultKind FaultKindOf(int signal, int code, std::uintptr_t address, std::uintptr_t stackPointer);

/// What a fault handler knows of a fault. Built on the faulting thread, inside the handler.
struct TFaultInfo
{
    TFaultKind Kind = TFaultKind::Other;
    int Signal = 0;
    int Code = 0;                // the signal's si_code
    std::uintptr_t Address = 0;  // the address touched (SIGSEGV, SIGBUS) or faulting
    std::uintptr_t Pc = 0;       // the faulting instruction
    std::uintptr_t StackPointer = 0;
    int Access = 0;                          // 0 read, 1 write, 8 instruction fetch (SIGSEGV only)
    const std::uintptr_t* Frames = nullptr;  // the faulting thread's stack, from Pc on
    std::size_t FrameCount = 0;
    std::uint32_t ProcessId = 0;
    std::uint32_t ThreadId = 0;
};

/// Called inside the signal handler: it may only do what is async-signal-safe.
using TFaultReporter = void (*)(const TFaultInfo& fault);

/// Handles SIGSEGV, SIGBUS, SIGFPE, SIGILL and SIGABRT on an alternate stack: the reporter
/// runs once per fault, then the signal is raised again with its default action, so the
/// process ends as it would have without the handler. Prepares stack walks first. A second
/// call replaces the reporter.
void InstallFaultHandlers(TFaultReporter reporter);

/// Gives the calling thread its own alternate signal stack, so that a stack overflow can
/// still be reported; a second call does nothing. InstallFaultHandlers does it for its
/// caller, and every thread that the process starts, through whatever means, does it before
/// its body runs (this library's pthread_create; under a sanitizer its runtime's own).
void PrepareThreadForFaults();

/// Text of fixed capacity for signal handlers: no heap, cut at the capacity.
class TSignalSafeText
{
public:
    void Append(std::string_view text);
    void AppendChar(char c);
    void AppendDecimal(std::int64_t value);
    /// At least minDigits digits, upper-case letters when asked.
    void AppendHex(std::uint64_t value, int minDigits, bool upperCase);
    void Clear() { FSize = 0; }
    std::string_view View() const { return {FBuffer, FSize}; }
    /// Terminated view for system calls; the terminator is not counted.
    const char* CString();

private:
    static constexpr std::size_t Capacity = 16384;
    char FBuffer[Capacity + 1];
    std::size_t FSize = 0;
};

/// Async-signal-safe: the debugger output of a fault handler, one write to standard error when
/// DebugOutputReachesStandardError (its setting read when the handlers were installed).
void FaultDebugOutput(std::string_view text);

/// Async-signal-safe: appends the bytes with one write to the file, which is created when
/// missing; false when it cannot be opened or written. Concurrent appends do not mix.
bool AppendToFileAtOnce(const char* path, std::string_view bytes);

/// Async-signal-safe: "yyyy-mm-dd hh:nn:ss.zzz" in local time, from the zone offset that
/// InstallFaultHandlers took.
void AppendFaultTimeStamp(TSignalSafeText& text);

}  // namespace Platform

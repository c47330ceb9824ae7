#pragma once

#include <Platform/Diag/FaultSignals.h>
#include <Platform/Diag/StackWalk.h>
#include <Platform/Text/UString.h>
#include <QXMUtil/Sync/LocationText.h>

#include <cstddef>
#include <cstdint>
#include <exception>
#include <optional>

namespace Qxmutil_ns {

/// Exception codes of the reports; faults map onto them from their signal and si_code.
constexpr std::uint32_t EXCEPTION_DATATYPE_MISALIGNMENT = 0x80000002;
constexpr std::uint32_t EXCEPTION_ACCESS_VIOLATION = 0xC0000005;
constexpr std::uint32_t EXCEPTION_IN_PAGE_ERROR = 0xC0000006;
constexpr std::uint32_t EXCEPTION_ILLEGAL_INSTRUCTION = 0xC000001D;
constexpr std::uint32_t EXCEPTION_ARRAY_BOUNDS_EXCEEDED = 0xC000008C;
constexpr std::uint32_t EXCEPTION_FLT_DENORMAL_OPERAND = 0xC000008D;
constexpr std::uint32_t EXCEPTION_FLT_DIVIDE_BY_ZERO = 0xC000008E;
constexpr std::uint32_t EXCEPTION_FLT_INEXACT_RESULT = 0xC000008F;
constexpr std::uint32_t EXCEPTION_FLT_INVALID_OPERATION = 0xC0000090;
constexpr std::uint32_t EXCEPTION_FLT_OVERFLOW = 0xC0000091;
constexpr std::uint32_t EXCEPTION_FLT_UNDERFLOW = 0xC0000093;
constexpr std::uint32_t EXCEPTION_INT_DIVIDE_BY_ZERO = 0xC0000094;
constexpr std::uint32_t EXCEPTION_INT_OVERFLOW = 0xC0000095;
constexpr std::uint32_t EXCEPTION_PRIV_INSTRUCTION = 0xC0000096;
constexpr std::uint32_t EXCEPTION_STACK_OVERFLOW = 0xC00000FD;
/// An abort of the process (SIGABRT).
constexpr std::uint32_t EXCEPTION_FATAL_APP_EXIT = 0x40000015;
/// The language runtime's exceptions: C++ exceptions are reported under the second.
constexpr std::uint32_t EXCEPTION_RUNTIME_OLD = 0x0EEDFACE;
constexpr std::uint32_t EXCEPTION_RUNTIME = 0x0EEDFADE;

/// What a report knows of an exception. For a fault: information 0 is the access (0 read,
/// 1 write, 8 instruction fetch), information 1 the address touched. For a runtime
/// exception: information 0 is the throwing address, information 1 the address of its
/// message text (a Platform::UString) or 0.
struct TQXMExceptionRecord
{
    std::uint32_t ExceptionCode = 0;
    std::uintptr_t ExceptionAddress = 0;
    std::uintptr_t ExceptionInformation[2] = {};
};

/// The thread's state at the exception: where it was and its stack from there on.
struct TQXMContextCopy
{
    std::uintptr_t Pc = 0;
    Platform::TStackFrames Frames;
};

/// The record of one guarded scope. The records of a thread form a chain, the innermost
/// first, which a fault report walks; texts given as pointers must outlive the scope.
class TQXMExceptionStruct
{
public:
    TQXMExceptionStruct(const char* sourceFile,
                        const char* functionName,
                        std::int32_t lineNumber,
                        const char* conditionText);
    ~TQXMExceptionStruct();
    TQXMExceptionStruct(const TQXMExceptionStruct&) = delete;
    TQXMExceptionStruct& operator=(const TQXMExceptionStruct&) = delete;

    /// Empties both copies.
    void Clear();

    TQXMContextCopy ContextCopy;
    TQXMExceptionRecord ExceptionRecordCopy;
    const char* FunctionName;
    const char* SourceFile;
    std::int32_t LineNumber;
    Platform::UString ConditionText;
    Platform::UString ReportText;

    /// The enclosing scope of the same thread, null for the outermost.
    const TQXMExceptionStruct* Outer() const { return FOuter; }
    /// The calling thread's innermost scope, null outside any.
    static const TQXMExceptionStruct* Innermost();

private:
    const TQXMExceptionStruct* FOuter;
};

/// Writes the exception's text, at most size - 1 characters, terminated; answers the number
/// written. Nothing without a buffer. Uses no heap, so fault handlers may call it.
std::size_t GetExceptionText(const TQXMExceptionRecord& record, char16_t* buffer, std::size_t size);

/// The message an exception carries (a framework exception's text, else what()); nothing
/// for a null pointer or an exception of another kind.
std::optional<Platform::UString> ExceptionMessage(const std::exception_ptr& exception);

/// Reports an exception that leaves a guarded scope: the report goes to the debugger
/// output, the trace log and the application-info report, and the scope's ReportText holds
/// it. Answers 0: the caller rethrows the exception unchanged.
int ReportAssertion(const std::exception_ptr& exception, TQXMExceptionStruct& record);

/// Reports a fault from inside the fault handler: one report per guarded scope of the
/// faulting thread, the innermost first, or one without scope data outside any. The report
/// goes to the debugger output and the application-info report; the trace log is not safe
/// to enter there.
void ReportFaultSignalSafe(const Platform::TFaultInfo& fault);

}  // namespace Qxmutil_ns

/// Runs the statement in a guarded scope: an exception leaving it is reported with this
/// place and the statement's text, then travels on unchanged. A fault inside is reported
/// before the process ends.
#define QXM_GUARDED(statement) QXM_GUARDED_SCOPE(statement, #statement, QXM_GUARD_NAME(__COUNTER__))

#define QXM_GUARD_NAME2(counter) qxmGuardRecord##counter
#define QXM_GUARD_NAME(counter) QXM_GUARD_NAME2(counter)
#define QXM_GUARDED_SCOPE(statement, text, record)                                                 \
    do {                                                                                           \
        ::Qxmutil_ns::TQXMExceptionStruct record(__FILE__, QXM_FUNCTION_NAME, __LINE__, text);     \
        try {                                                                                      \
            statement;                                                                             \
        } catch (...) {                                                                            \
            ::Qxmutil_ns::ReportAssertion(std::current_exception(), record);                       \
            throw;                                                                                 \
        }                                                                                          \
    } while (false)

/*
 * Builds the report for an exception leaving a guarded scope or for a fault, and sends it out.
 * Guards link themselves into a chain per thread, and the report takes its file, function, line
 * and condition from them. ReportAssertion handles C++ exceptions with ordinary strings and the
 * walker's lock, while ReportFaultSignalSafe runs in the fault handler and keeps to stack buffers
 * and the signal-safe writers. Both fill a TQXMExceptionRecord and get its wording from
 * GetExceptionText, so that function and all it calls must stay free of the heap.
 */
#include "ExceptionStruct.h"

#include <Platform/Base/Exception.h>
#include <Platform/Diag/DebugOutput.h>
#include <Platform/Diag/ThrowTrace.h>
#include <Platform/System/ProcessInfo.h>
#include <Platform/Text/Format.h>
#include <Platform/Threads/ThreadRegistry.h>
#include <QXMUtil/Diag/AppInfoReport.h>
#include <QXMUtil/Diag/DbgHelp.h>
#include <QXMUtil/Log/InfoFormatter.h>
#include <QXMUtil/Log/LogFlags.h>

namespace Qxmutil_ns {

using Platform::UString;

namespace {

// Includes the terminator, so at most 255 characters survive. With an 8-digit address the runtime
// prefix takes 41, which leaves 214 for the exception's own message.
constexpr std::size_t ExceptionTextCapacity = 256;
constexpr int ReportFrameLimit = 16;

// Head of the calling thread's chain of guards. Being per thread, it needs no lock, and a guard in
// one thread does not appear in another's report.
thread_local const TQXMExceptionStruct* InnermostGuard = nullptr;

// Writes into a fixed buffer without the heap, cutting at its capacity; fault handlers use
// it as well as ordinary code.
class TExceptionTextWriter
{
public:
    // One character is kept back for the terminator. The size must be at least 1, as 0 would wrap
    // the limit to a huge value; GetExceptionText turns 0 away beforehand.
    TExceptionTextWriter(char16_t* buffer, std::size_t size)
        : FBuffer(buffer)
        , FLimit(size - 1)
    {}

    void Ascii(const char* text)
    {
        for (; *text != '\0'; ++text)
            Put(static_cast<char16_t>(*text));
    }
    void Wide(const UString& text)
    {
        for (const char16_t c : text)
            Put(c);
    }
    // Digits are collected lowest first and then written backwards after the padding: 0x1F with 8
    // digits gives 0000001f in lower case. minDigits is a minimum, so a 12-digit address is
    // printed whole, and 16 slots hold the largest 64-bit value.
    void Hex(std::uint64_t value, int minDigits, bool upperCase)
    {
        const char* letters = upperCase ? "0123456789ABCDEF" : "0123456789abcdef";
        char digits[16];
        int count = 0;
        do {
            digits[count++] = letters[value & 0xF];
            value >>= 4;
        } while (value != 0);
        for (int i = count; i < minDigits; ++i)
            Put(u'0');
        while (count > 0)
            Put(static_cast<char16_t>(digits[--count]));
    }
    std::size_t Finish()
    {
        FBuffer[FSize] = u'\0';
        return FSize;
    }

private:
    // Drops what does not fit without an error, so FSize never passes FLimit and Finish has room
    // for the terminator.
    void Put(char16_t c)
    {
        if (FSize < FLimit)
            FBuffer[FSize++] = c;
    }

    char16_t* FBuffer;
    std::size_t FLimit;
    std::size_t FSize = 0;
};

const char* AccessOperation(std::uintptr_t access)
{
    switch (access) {
    case 0:
        return "READ from";
    case 1:
        return "WRITE to";
    case 8:
        return "User mode DEP violation on";
    default:
        return "UNKNOWN operation type on";
    }
}

// Null sends GetExceptionText on to the codes that need details from the record, and from there to
// the unknown wording. An abort, for example, reads "UNKNOWN exception code 0x40000015!".
const char* FixedExceptionText(std::uint32_t code)
{
    switch (code) {
    case EXCEPTION_DATATYPE_MISALIGNMENT:
        return "Datatype misaligned";
    case EXCEPTION_IN_PAGE_ERROR:
        return "Memory page error";
    case EXCEPTION_ILLEGAL_INSTRUCTION:
        return "Illegal instruction";
    case EXCEPTION_ARRAY_BOUNDS_EXCEEDED:
        return "Array bounds exceeded";
    case EXCEPTION_FLT_DENORMAL_OPERAND:
        return "Invalid floating point operand";
    case EXCEPTION_FLT_DIVIDE_BY_ZERO:
        return "Floating point division by zero";
    case EXCEPTION_FLT_INEXACT_RESULT:
        return "Result of floating point operation cannot be mapped to decimal fraction";
    case EXCEPTION_FLT_INVALID_OPERATION:
        return "Invalid floating point operation";
    case EXCEPTION_FLT_OVERFLOW:
        return "Floating point overflow";
    case EXCEPTION_INT_DIVIDE_BY_ZERO:
        return "Integer division by zero";
    case EXCEPTION_PRIV_INSTRUCTION:
        return "Privileged instruction";
    case EXCEPTION_STACK_OVERFLOW:
        return "Stack overflow";
    default:
        return nullptr;
    }
}

std::uint32_t ExceptionCodeOf(Platform::TFaultKind kind)
{
    using Platform::TFaultKind;
    switch (kind) {
    case TFaultKind::AccessViolation:
        return EXCEPTION_ACCESS_VIOLATION;
    case TFaultKind::Misaligned:
        return EXCEPTION_DATATYPE_MISALIGNMENT;
    case TFaultKind::PageError:
        return EXCEPTION_IN_PAGE_ERROR;
    case TFaultKind::IllegalInstruction:
        return EXCEPTION_ILLEGAL_INSTRUCTION;
    case TFaultKind::PrivilegedInstruction:
        return EXCEPTION_PRIV_INSTRUCTION;
    case TFaultKind::IntDivideByZero:
        return EXCEPTION_INT_DIVIDE_BY_ZERO;
    case TFaultKind::IntOverflow:
        return EXCEPTION_INT_OVERFLOW;
    case TFaultKind::FltDivideByZero:
        return EXCEPTION_FLT_DIVIDE_BY_ZERO;
    case TFaultKind::FltOverflow:
        return EXCEPTION_FLT_OVERFLOW;
    case TFaultKind::FltUnderflow:
        return EXCEPTION_FLT_UNDERFLOW;
    case TFaultKind::FltInexactResult:
        return EXCEPTION_FLT_INEXACT_RESULT;
    case TFaultKind::FltInvalidOperation:
        return EXCEPTION_FLT_INVALID_OPERATION;
    case TFaultKind::FltSubscriptRange:
        return EXCEPTION_ARRAY_BOUNDS_EXCEEDED;
    case TFaultKind::StackOverflow:
        return EXCEPTION_STACK_OVERFLOW;
    case TFaultKind::Abort:
    case TFaultKind::Other:
        break;
    }
    return EXCEPTION_FATAL_APP_EXIT;
}

// UTF-16 to UTF-8 without the heap.
void AppendUtf8(Platform::TSignalSafeText& out, const char16_t* text, std::size_t length)
{
    for (std::size_t i = 0; i < length; ++i) {
        std::uint32_t c = text[i];
        // Joins a high and a low half into one code point: D83D DE00 gives 0x10000 + 0xF400 +
        // 0x200 = 0x1F600, written as F0 9F 98 80. Testing i + 1 first keeps the read inside the
        // text when a high half comes last, as it can after a cut at the buffer's end.
        if (c >= 0xD800 && c < 0xDC00 && i + 1 < length && text[i + 1] >= 0xDC00
            && text[i + 1] < 0xE000) {
            c = 0x10000 + ((c - 0xD800) << 10) + (text[i + 1] - 0xDC00);
            ++i;
        }
        if (c < 0x80) {
            out.AppendChar(static_cast<char>(c));
        } else if (c < 0x800) {
            out.AppendChar(static_cast<char>(0xC0 | (c >> 6)));
            out.AppendChar(static_cast<char>(0x80 | (c & 0x3F)));
        } else if (c < 0x10000) {
            out.AppendChar(static_cast<char>(0xE0 | (c >> 12)));
            out.AppendChar(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
            out.AppendChar(static_cast<char>(0x80 | (c & 0x3F)));
        } else {
            out.AppendChar(static_cast<char>(0xF0 | (c >> 18)));
            out.AppendChar(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
            out.AppendChar(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
            out.AppendChar(static_cast<char>(0x80 | (c & 0x3F)));
        }
    }
}

void AppendFaultFrames(Platform::TSignalSafeText& out, const Platform::TFaultInfo& fault)
{
    const std::size_t count =
        fault.FrameCount < ReportFrameLimit + 1 ? fault.FrameCount : ReportFrameLimit + 1;
    char name[1024];
    for (std::size_t i = 0; i < count; ++i) {
        const std::uintptr_t pc = fault.Frames[i];
        if (pc == 0)
            break;
        out.Append("CallStack ");
        // Two digits written one by one, to match the %02u of GetStackWalk: frame 7 prints 07.
        // With at most 17 frames the tens digit stays a single one.
        out.AppendDecimal(static_cast<std::int64_t>(i / 10));
        out.AppendDecimal(static_cast<std::int64_t>(i % 10));
        out.Append(": ");
        out.AppendHex(pc & 0xFFFFFFFFu, 8, false);
        // The fault's own instruction is exact; the others are return addresses.
        if (Platform::SymbolNameSignalSafe(i == 0 ? pc + 1 : pc, name, sizeof name)) {
            out.Append(" - ");
            out.Append(name);
        }
        out.AppendChar('\n');
    }
}

// Writes the same layout as the format text in ReportAssertion, piece by piece; a change to one
// belongs in the other too. Without a scope the texts stay empty and the line is 0.
void AppendFaultReport(Platform::TSignalSafeText& out,
                       const char16_t* exceptionText,
                       std::size_t exceptionLength,
                       const TQXMExceptionStruct* scope,
                       const Platform::TFaultInfo& fault)
{
    out.Append("An exception occured: ");
    AppendUtf8(out, exceptionText, exceptionLength);
    out.Append("\nFile:");
    out.Append(scope && scope->SourceFile ? scope->SourceFile : "");
    out.Append("\nFunction: ");
    out.Append(scope && scope->FunctionName ? scope->FunctionName : "");
    out.Append("\nLine: ");
    out.AppendDecimal(scope ? scope->LineNumber : 0);
    out.Append("\nCondition:");
    if (scope)
        AppendUtf8(out, scope->ConditionText.data(), scope->ConditionText.size());
    out.Append("\nPID = ");
    out.AppendDecimal(fault.ProcessId);
    out.Append(", TID = ");
    out.AppendDecimal(fault.ThreadId);
    out.Append("\n\n");
    AppendFaultFrames(out, fault);
}

UString WidenPath(const char* text)
{
    return text ? Platform::Utf8ToUString(text) : UString();
}

}  // namespace

TQXMExceptionStruct::TQXMExceptionStruct(const char* sourceFile,
                                         const char* functionName,
                                         std::int32_t lineNumber,
                                         const char* conditionText)
    : FunctionName(functionName)
    , SourceFile(sourceFile)
    , LineNumber(lineNumber)
    , ConditionText(conditionText ? Platform::Utf8ToUString(conditionText) : UString())
    , FOuter(InnermostGuard)
{
    Clear();
    // Linked last, after the members are filled, so a fault during construction still walks the
    // old chain. FOuter has already kept the former head.
    InnermostGuard = this;
}

TQXMExceptionStruct::~TQXMExceptionStruct()
{
    // Correct only if guards end in the reverse order of their creation and on the same thread, as
    // the block-local ones of QXM_GUARDED do.
    InnermostGuard = FOuter;
}

void TQXMExceptionStruct::Clear()
{
    ContextCopy = TQXMContextCopy();
    ExceptionRecordCopy = TQXMExceptionRecord();
}

const TQXMExceptionStruct* TQXMExceptionStruct::Innermost()
{
    return InnermostGuard;
}

// Picks the wording by code: a fixed sentence, then the forms that read the record. A write to
// 0x10 from 0x401000 gives "Access Violation at 0x00401000: WRITE to address 0x00000010".
std::size_t GetExceptionText(const TQXMExceptionRecord& record, char16_t* buffer, std::size_t size)
{
    if (!buffer || size == 0)
        return 0;
    TExceptionTextWriter out(buffer, size);
    const std::uint32_t code = record.ExceptionCode;
    if (const char* fixed = FixedExceptionText(code)) {
        out.Ascii(fixed);
    } else if (code == EXCEPTION_ACCESS_VIOLATION) {
        out.Ascii("Access Violation at 0x");
        out.Hex(record.ExceptionAddress, 8, false);
        out.Ascii(": ");
        out.Ascii(AccessOperation(record.ExceptionInformation[0]));
        out.Ascii(" address 0x");
        out.Hex(record.ExceptionInformation[1], 8, false);
    } else if (code == EXCEPTION_RUNTIME || code == EXCEPTION_RUNTIME_OLD) {
        if (record.ExceptionInformation[1] == 0)
            return out.Finish();
        out.Ascii("ExceptionCode 0x");
        out.Hex(code, 8, true);
        out.Ascii(" at 0x");
        out.Hex(record.ExceptionInformation[0], 8, false);
        out.Ascii(":\n\n");
        // The record holds only the address of the string, so the string must still exist at this
        // call.
        out.Wide(*reinterpret_cast<const UString*>(record.ExceptionInformation[1]));
    } else {
        out.Ascii("UNKNOWN exception code 0x");
        out.Hex(code, 8, true);
        out.Ascii("!");
    }
    return out.Finish();
}

std::optional<UString> ExceptionMessage(const std::exception_ptr& exception)
{
    if (!exception)
        return std::nullopt;
    try {
        // Rethrowing is how the type behind the pointer is found. The framework type is tried
        // first; a type outside both classes is swallowed here and gives no message.
        std::rethrow_exception(exception);
    } catch (const Platform::Exception& error) {
        return error.Message();
    } catch (const std::exception& error) {
        return Platform::Utf8ToUString(error.what());
    } catch (...) {
    }
    return std::nullopt;
}

int ReportAssertion(const std::exception_ptr& exception, TQXMExceptionStruct& record)
{
    const TQXMDbgHlpFcts scope;
    const std::optional<UString> found = ExceptionMessage(exception);
    const bool hasMessage = found.has_value();
    const UString message = found.value_or(UString());
    record.ContextCopy.Frames = Platform::LastThrowStack();
    record.ContextCopy.Pc = record.ContextCopy.Frames.empty() ? 0 : record.ContextCopy.Frames[0];
    record.ExceptionRecordCopy.ExceptionCode = EXCEPTION_RUNTIME;
    record.ExceptionRecordCopy.ExceptionAddress = record.ContextCopy.Pc;
    record.ExceptionRecordCopy.ExceptionInformation[0] = record.ContextCopy.Pc;
    // Points at the local message, which lives until the function returns; the entry is cleared
    // before that.
    record.ExceptionRecordCopy.ExceptionInformation[1] =
        hasMessage ? reinterpret_cast<std::uintptr_t>(&message) : 0;

    char16_t text[ExceptionTextCapacity];
    GetExceptionText(record.ExceptionRecordCopy, text, ExceptionTextCapacity);
    record.ReportText = Platform::Format(
        u"An exception occured: %s\nFile:%s\nFunction: %s\nLine: %d\nCondition:%s\nPID = %u, "
        u"TID = %u\n\n",
        Platform::UStringView(text), WidenPath(record.SourceFile), WidenPath(record.FunctionName),
        record.LineNumber, record.ConditionText, Platform::GetCurrentProcessId(),
        Platform::GetCurrentThreadId());
    // The debugger output and the log get the header alone. The stack lines are appended
    // afterwards, so they reach just the application-info report and ReportText.
    Platform::OutputDebugString(record.ReportText);
    // Passed as an argument to %s, so a percent sign in the message is not read as a format.
    Qxminfo_ns::LogMessage(Qxminfo_ns::LogGeneral | Qxminfo_ns::LogLevelCritical, u"%s",
                           record.ReportText);
    GetStackWalk(scope, ReportFrameLimit, record.ContextCopy.Frames, record.ReportText);
    Qxminfo_ns::TQXMInfoFormatter::WriteApplicationInfo(record.ReportText);
    // The record outlives the message, so its address must not stay behind.
    record.ExceptionRecordCopy.ExceptionInformation[1] = 0;
    return 0;
}

void ReportFaultSignalSafe(const Platform::TFaultInfo& fault)
{
    TQXMExceptionRecord record;
    record.ExceptionCode = ExceptionCodeOf(fault.Kind);
    record.ExceptionAddress = fault.Pc;
    record.ExceptionInformation[0] = static_cast<std::uintptr_t>(fault.Access);
    record.ExceptionInformation[1] = fault.Address;
    char16_t text[ExceptionTextCapacity];
    const std::size_t length = GetExceptionText(record, text, ExceptionTextCapacity);
    const TQXMExceptionStruct* scope = TQXMExceptionStruct::Innermost();
    // The test comes last so that a fault outside any guard still gives one report. Two nested
    // guards give two, with the same frames but their own file, function, line and condition.
    do {
        Platform::TSignalSafeText report;
        AppendFaultReport(report, text, length, scope, fault);
        Platform::FaultDebugOutput(report.View());
        WriteApplicationInfoSignalSafe(report.View());
        scope = scope ? scope->Outer() : nullptr;
    } while (scope);
}

}  // namespace Qxmutil_ns

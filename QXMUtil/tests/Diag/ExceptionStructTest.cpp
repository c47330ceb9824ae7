/*
 * Checks which text GetExceptionText gives for an exception code, and how QXM_GUARDED reports what
 * goes wrong inside it to the debug output and the report file. C++ exceptions travel on after the
 * report, so they are tested in this process. Faults end the process, so they run as death tests:
 * the child's standard error is matched first, and two of the tests then read its report file
 * through ChildReport. The small functions at the top cause the trouble, and their names and
 * source text appear in the expected reports, so renaming one changes the tests.
 */
#include <Platform/Base/Exception.h>
#include <Platform/Diag/DebugOutput.h>
#include <Platform/System/ProcessInfo.h>
#include <Platform/Text/Format.h>
#include <Platform/Threads/ThreadRegistry.h>
#include <QXMUtil/Diag/AppInfoReport.h>
#include <QXMUtil/Diag/DbgHelp.h>
#include <QXMUtil/Diag/ExceptionStruct.h>
#include <Testing/FreshProcess.h>
#include <Testing/ScopedVariable.h>
#include <Testing/TestFolder.h>

#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

using Platform::UString;
using namespace Qxmutil_ns;

namespace {

// The buffer is filled with # beforehand, so a terminator that was not written shows up at the
// returned length. size must be at least 1, or there is no element to look at.
UString Text(const TQXMExceptionRecord& record, std::size_t size = 256)
{
    std::vector<char16_t> buffer(size, u'#');
    const std::size_t written = GetExceptionText(record, buffer.data(), size);
    EXPECT_EQ(buffer[written], u'\0');
    return UString(buffer.data(), written);
}

// The code decides what the two information values mean. An access violation has the kind of
// access and the address it touched; a runtime exception has the address of the throw and a
// pointer to its message.
TQXMExceptionRecord Record(std::uint32_t code,
                           std::uintptr_t address = 0,
                           std::uintptr_t first = 0,
                           std::uintptr_t second = 0)
{
    TQXMExceptionRecord record;
    record.ExceptionCode = code;
    record.ExceptionAddress = address;
    record.ExceptionInformation[0] = first;
    record.ExceptionInformation[1] = second;
    return record;
}

[[gnu::noinline]] void ThrowFrameworkError(const UString& message)
{
    throw Platform::Exception(message);
}

// Gives the nested test an inner scope inside a function of its own, so the two reports differ in
// function and condition.
[[gnu::noinline]] void GuardedInner()
{
    QXM_GUARDED(ThrowFrameworkError(u"inner"));
}

// The pointer itself is volatile too, so the compiler cannot see that it is null and has to make
// the read.
const volatile int* volatile NullTarget = nullptr;
// Volatile, so that the division is carried out at run time and not worked out by the compiler.
volatile int Zero = 0;

// Kept out of line so that the faulting read has a frame of its own, which must be the first one
// in the report.
[[gnu::noinline]] int ReadThrough(const volatile int* pointer)
{
    return *pointer;
}

// Puts depth calls above the guarded read, so that the stack is deeper than a report prints.
[[gnu::noinline]] int DeepThenRead(int depth)
{
    if (depth > 0)
        return DeepThenRead(depth - 1) + 1;
    int value = 0;
    QXM_GUARDED(value = ReadThrough(NullTarget));
    return value;
}

[[gnu::noinline]] int RecurseWithoutEnd(int depth)
{
    if (depth < 0)
        return 0;
    // Makes a call use at least 512 bytes of stack: 8 MiB would be full before 16384 calls, long
    // before depth could overflow. The read after the recursive call keeps the array alive across
    // it.
    volatile char room[512];
    room[0] = static_cast<char>(depth);
    return RecurseWithoutEnd(depth + 1) + room[0];
}

[[gnu::noinline]] int DivideBy(int divisor)
{
    return 100 / divisor;
}

std::string ReadFile(const std::filesystem::path& path)
{
    std::ifstream file(path, std::ios::binary);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

// A death test's child runs in a folder of its own below this process's temporary folder; the
// first report found that holds the text.
std::string ChildReport(const std::string& holding = {})
{
    // With an error code, a folder that is missing gives an empty walk instead of an exception,
    // and the result is an empty string.
    std::error_code error;
    for (const auto& entry :
         std::filesystem::recursive_directory_iterator(Testing::TestFolder() + "tmp", error)) {
        if (entry.path().extension() != ".DMP")
            continue;
        std::string report = ReadFile(entry.path());
        // An empty search text is found in any report, so a call without an argument takes the
        // first .DMP file it meets.
        if (report.find(holding) != std::string::npos)
            return report;
    }
    return {};
}

// Taken before main in every process of these tests, a death test's child too.
const std::size_t ProgramMappingsAtStart = Testing::MappingsOfThisProgram();

// A fault in a process that has not read its symbol tables yet: the report's names come from
// the fault handler's own first lookup.
[[gnu::noinline]] int ReadWithTablesUnread()
{
    // A changed count means that symbol tables were mapped before the fault, and the test would no
    // longer show the handler's own lookup. Exit code 3 is not a death by signal, so the death
    // test fails and prints this text.
    if (Testing::MappingsOfThisProgram() != ProgramMappingsAtStart) {
        std::fputs("symbol tables read before the fault\n", stderr);
        std::_Exit(3);
    }
    return DeepThenRead(30);
}

std::size_t LinesStartingWith(const std::string& text, const std::string& prefix)
{
    std::size_t count = 0;
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);)
        count += line.rfind(prefix, 0) == 0 ? 1 : 0;
    return count;
}

// The helper is set up in the child as well, because a threadsafe death test runs the program
// again up to the same test.
class ExceptionStructTest : public testing::Test
{
protected:
    ExceptionStructTest() { InitDbgHelp(); }
    ~ExceptionStructTest() override { DoneDbgHelp(); }
};

}  // namespace

TEST(GetExceptionTextTest, TextsByCode)
{
    struct TCase
    {
        TQXMExceptionRecord Record;
        const char16_t* Expected;
    };
    // Addresses get at least eight hex digits and more when needed: 0x10 becomes 0x00000010, while
    // 0x7F0011223344 keeps its twelve. Access kinds 0, 1 and 8 have words of their own and 5 falls
    // through to UNKNOWN. A code without a text is named by its number, and a runtime exception
    // whose message pointer is null gives an empty text.
    const TCase cases[] = {
        {Record(EXCEPTION_ACCESS_VIOLATION, 0x00401234, 0, 0),
         u"Access Violation at 0x00401234: READ from address 0x00000000"},
        {Record(EXCEPTION_ACCESS_VIOLATION, 0x10, 1, 0xDEADBEEF),
         u"Access Violation at 0x00000010: WRITE to address 0xdeadbeef"},
        {Record(EXCEPTION_ACCESS_VIOLATION, 0x7F0011223344, 8, 0x7F0011223344),
         u"Access Violation at 0x7f0011223344: User mode DEP violation on address 0x7f0011223344"},
        {Record(EXCEPTION_ACCESS_VIOLATION, 1, 5, 2),
         u"Access Violation at 0x00000001: UNKNOWN operation type on address 0x00000002"},
        {Record(EXCEPTION_DATATYPE_MISALIGNMENT), u"Datatype misaligned"},
        {Record(EXCEPTION_IN_PAGE_ERROR), u"Memory page error"},
        {Record(EXCEPTION_ILLEGAL_INSTRUCTION), u"Illegal instruction"},
        {Record(EXCEPTION_ARRAY_BOUNDS_EXCEEDED), u"Array bounds exceeded"},
        {Record(EXCEPTION_FLT_DENORMAL_OPERAND), u"Invalid floating point operand"},
        {Record(EXCEPTION_FLT_DIVIDE_BY_ZERO), u"Floating point division by zero"},
        {Record(EXCEPTION_FLT_INEXACT_RESULT),
         u"Result of floating point operation cannot be mapped to decimal fraction"},
        {Record(EXCEPTION_FLT_INVALID_OPERATION), u"Invalid floating point operation"},
        {Record(EXCEPTION_FLT_OVERFLOW), u"Floating point overflow"},
        {Record(EXCEPTION_INT_DIVIDE_BY_ZERO), u"Integer division by zero"},
        {Record(EXCEPTION_PRIV_INSTRUCTION), u"Privileged instruction"},
        {Record(EXCEPTION_STACK_OVERFLOW), u"Stack overflow"},
        {Record(EXCEPTION_INT_OVERFLOW), u"UNKNOWN exception code 0xC0000095!"},
        {Record(EXCEPTION_RUNTIME, 0, 0x1234, 0), u""},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(Platform::UStringToUtf8(c.Expected));
        EXPECT_EQ(Text(c.Record), c.Expected);
    }
}

TEST(GetExceptionTextTest, RuntimeExceptionsCarryTheirMessage)
{
    const UString message = u"List index out of bounds (5)";
    // The record holds just the address of the string, so message must live until both texts are
    // made. The address in the text comes from the first information value, not from
    // ExceptionAddress, which is 0 here.
    const auto address = reinterpret_cast<std::uintptr_t>(&message);
    EXPECT_EQ(Text(Record(EXCEPTION_RUNTIME, 0, 0x00405678, address)),
              u"ExceptionCode 0x0EEDFADE at 0x00405678:\n\nList index out of bounds (5)");
    EXPECT_EQ(Text(Record(EXCEPTION_RUNTIME_OLD, 0, 0xAB, address)),
              u"ExceptionCode 0x0EEDFACE at 0x000000ab:\n\nList index out of bounds (5)");
}

TEST(GetExceptionTextTest, CutToTheBufferAndNothingWithoutOne)
{
    // Size counts the terminator: 6 leaves room for the five letters of "Stack", and 1 for none.
    // Without a buffer the result is 0, whatever size is given.
    EXPECT_EQ(Text(Record(EXCEPTION_STACK_OVERFLOW), 6), u"Stack");
    EXPECT_EQ(Text(Record(EXCEPTION_STACK_OVERFLOW), 1), u"");
    EXPECT_EQ(GetExceptionText(Record(EXCEPTION_STACK_OVERFLOW), nullptr, 10), 0u);
}

TEST_F(ExceptionStructTest, ExceptionLeavingAGuardedScopeIsReportedAndTravelsOn)
{
    if (!Testing::InFreshProcess())
        return;
    Platform::TDebugOutputCapture capture;
    int line = 0;
    try {
        // Must stay directly above the guarded line: the report names the line of the macro, and
        // this is how the test knows it. The percent sign in the message shows that the text is
        // not taken as a format.
        line = __LINE__ + 1;
        QXM_GUARDED(ThrowFrameworkError(u"disk 100% full"));
        FAIL() << "the exception was swallowed";
    } catch (const Platform::Exception& error) {
        EXPECT_EQ(error.Message(), u"disk 100% full");
    }
    // The scope has been left by the exception, so it must no longer count as the innermost open
    // one.
    EXPECT_EQ(TQXMExceptionStruct::Innermost(), nullptr);
    const std::vector<UString> lines = capture.Lines();
    ASSERT_EQ(lines.size(), 1u);
    const std::string report = Platform::UStringToUtf8(lines[0]);
    // The throw address differs from build to build, so the report is checked in three parts: a
    // fixed head, a fixed tail, and lower-case hex digits between them.
    const std::string head = "An exception occured: ExceptionCode 0x0EEDFADE at 0x";
    const std::string tail =
        ":\n\ndisk 100% full\nFile:" + std::string(__FILE__) + "\nFunction: "
        + "ExceptionStructTest_ExceptionLeavingAGuardedScopeIsReportedAndTravelsOn_Test::TestBody"
        + "\nLine: " + std::to_string(line)
        + "\nCondition:ThrowFrameworkError(u\"disk 100% full\")\nPID = "
        + std::to_string(Platform::GetCurrentProcessId())
        + ", TID = " + std::to_string(Platform::GetCurrentThreadId()) + "\n\n";
    // Without this check the length taken for the address below could wrap around for a short
    // report.
    ASSERT_GT(report.size(), head.size() + tail.size()) << report;
    EXPECT_EQ(report.substr(0, head.size()), head);
    EXPECT_EQ(report.substr(report.size() - tail.size()), tail);
    const std::string address =
        report.substr(head.size(), report.size() - head.size() - tail.size());
    EXPECT_GE(address.size(), 8u);
    EXPECT_EQ(address.find_first_not_of("0123456789abcdef"), std::string::npos) << address;

    // The report file adds the stack from the throw on, the thrower first.
    std::ifstream file(Platform::UStringToUtf8(ApplicationInfoPath()));
    std::stringstream written;
    written << file.rdbuf();
    const std::string text = written.str();
    const std::size_t first = text.find("\nCallStack 00: ");
    ASSERT_NE(first, std::string::npos) << text;
    // first points at the line break before the frame, so the line starts one further on and ends
    // before the next break.
    const std::string firstLine = text.substr(first + 1, text.find('\n', first + 1) - first - 1);
    EXPECT_NE(firstLine.find("ThrowFrameworkError"), std::string::npos) << firstLine;
    // An upper bound, since a shallow stack may have fewer frames than the 17 a report prints.
    EXPECT_LE(LinesStartingWith(text, "CallStack "), 17u);
}

TEST_F(ExceptionStructTest, NestedScopesReportInnerFirst)
{
    Platform::TDebugOutputCapture capture;
    // One exception passes two scopes and gives two reports. The inner scope reports first, as the
    // exception leaves it first, and both name their own condition.
    EXPECT_THROW(QXM_GUARDED(GuardedInner()), Platform::Exception);
    const std::vector<UString> lines = capture.Lines();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_NE(lines[0].find(u"Function: "), UString::npos);
    EXPECT_NE(lines[0].find(u"GuardedInner\nLine: "), UString::npos);
    EXPECT_NE(lines[0].find(u"\nCondition:ThrowFrameworkError(u\"inner\")\n"), UString::npos);
    EXPECT_NE(lines[1].find(u"\nCondition:GuardedInner()\n"), UString::npos);
}

TEST_F(ExceptionStructTest, ExceptionWithoutMessageGivesAnEmptyText)
{
    Platform::TDebugOutputCapture capture;
    // An int carries no message, so nothing follows the colon, but the place is still reported.
    // The exception must also arrive outside as an int, not as another type.
    EXPECT_THROW(QXM_GUARDED(throw 42), int);
    ASSERT_EQ(capture.Lines().size(), 1u);
    EXPECT_EQ(capture.Lines()[0].rfind(u"An exception occured: \nFile:", 0), 0u);
}

// No debugger watches a death test's child: its report reaches standard error, where the
// death test reads it, because the variable asks for it.
TEST_F(ExceptionStructTest, GuardedNullReadIsReportedAndEndsTheProcess)
{
    // The threadsafe style starts the test program afresh for the child, so the mapping count
    // taken before main is that of the child and not a copy from this process.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const Testing::TScopedVariable toStandardError("QXM_DEBUG_OUTPUT", "1");
    // The report must not replace the signal: the process still has to die of SIGSEGV, so that
    // whoever started it sees the real cause.
    EXPECT_EXIT(ReadWithTablesUnread(), testing::KilledBySignal(SIGSEGV),
                "An exception occured: Access Violation at 0x[0-9a-f]+: READ from address "
                "0x00000000\nFile:.*ExceptionStructTest\\.cpp\nFunction: .*DeepThenRead\n"
                "Line: [0-9]+\nCondition:value = ReadThrough\\(NullTarget\\)\n"
                "PID = [0-9]+, TID = [0-9]+\n\nCallStack 00: [0-9a-f]{8}");
    const std::string report = ChildReport();
    ASSERT_FALSE(report.empty());
    EXPECT_EQ(report.rfind("\n--------", 0), 0u);
    EXPECT_NE(report.find("\nApplication infos\n"), std::string::npos);
    const std::size_t reportAt = report.find("\nAn exception occured: ");
    ASSERT_NE(reportAt, std::string::npos);
    // The stamp is 23 characters and the line break before it makes 24, so the subtraction below
    // needs at least that many in front of the report.
    ASSERT_GE(reportAt, 24u);
    const std::string stamp = report.substr(reportAt - 24, 24);
    // A 0 stands for any digit, and the other characters must match exactly.
    const std::string shape = "\n0000-00-00 00:00:00.000";
    for (std::size_t i = 0; i < shape.size(); ++i) {
        const bool digit = stamp[i] >= '0' && stamp[i] <= '9';
        EXPECT_TRUE(shape[i] == '0' ? digit : stamp[i] == shape[i]) << stamp;
    }
    // Exact here, because the 30 nested calls alone fill the limit: the frames run from 00 to 16
    // and the rest are cut off.
    EXPECT_EQ(LinesStartingWith(report, "CallStack "), 17u) << report;
    EXPECT_EQ(LinesStartingWith(report, "CallStack 16: "), 1u);
    // The faulting function by its symbol, then its callers.
    const std::size_t first = report.find("\nCallStack 00: ");
    ASSERT_NE(first, std::string::npos);
    const std::string firstLine =
        report.substr(first + 1, report.find('\n', first + 1) - first - 1);
    // The separator between address and name appears only with a name, so this line shows that the
    // symbol was found.
    EXPECT_NE(firstLine.find(" - "), std::string::npos) << firstLine;
    EXPECT_NE(firstLine.find("ReadThrough"), std::string::npos) << firstLine;
    // The search starts at the first frame, so the caller has to come after the function that
    // faulted.
    const std::size_t second = report.find("\nCallStack 01: ", first);
    ASSERT_NE(second, std::string::npos);
    EXPECT_NE(report.find("DeepThenRead", second), std::string::npos) << report;
}

TEST_F(ExceptionStructTest, DivisionByZeroIsReportedByItsText)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const Testing::TScopedVariable toStandardError("QXM_DEBUG_OUTPUT", "1");
    // SIGFPE covers integer and floating point faults alike, so the text has to tell them apart.
    // Brackets of the condition are escaped because the expected text is a regular expression.
    EXPECT_EXIT(
        QXM_GUARDED(DivideBy(Zero)), testing::KilledBySignal(SIGFPE),
        "An exception occured: Integer division by zero\nFile:.*\nCondition:DivideBy\\(Zero\\)\n");
}

TEST_F(ExceptionStructTest, StackOverflowIsReportedFromTheSignalStack)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const Testing::TScopedVariable toStandardError("QXM_DEBUG_OUTPUT", "1");
    // An overflow arrives as SIGSEGV, like a bad read, but must be reported as an overflow. The
    // handler needs a stack of its own, since the one in use is full. The pattern allows letters
    // and digits before the name, as a mangled symbol has them.
    EXPECT_EXIT(
        QXM_GUARDED(RecurseWithoutEnd(0)), testing::KilledBySignal(SIGSEGV),
        "An exception occured: Stack overflow\nFile:.*\nCondition:RecurseWithoutEnd\\(0\\)\n"
        "PID = [0-9]+, TID = [0-9]+\n\nCallStack 00: [0-9a-f]{8} - [_A-Za-z0-9]*RecurseWithoutEnd");
}

// A thread that nothing in this program prepared: a plain std::thread, as a library or a test
// starts one. Its overflow is reported from its own alternate signal stack, on the standard
// error and in the report file.
TEST_F(ExceptionStructTest, StackOverflowOnAPlainThreadIsReported)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const Testing::TScopedVariable toStandardError("QXM_DEBUG_OUTPUT", "1");
    // The thread ends the whole process before join returns. Should it come back after all, exit
    // code 0 is not a death by signal and the test fails.
    const auto overflowOnAPlainThread = [] {
        std::thread([] { (void)RecurseWithoutEnd(0); }).join();
        std::_Exit(0);
    };
    // No guarded scope is open on this thread, so the pattern skips whatever stands between the
    // first line and the PID and expects no condition.
    EXPECT_EXIT(overflowOnAPlainThread(), testing::KilledBySignal(SIGSEGV),
                "An exception occured: Stack overflow\n(.|\n)*PID = [0-9]+, TID = [0-9]+\n\n"
                "CallStack 00: [0-9a-f]{8} - [_A-Za-z0-9]*RecurseWithoutEnd");
    // Earlier death tests of the same run may have left reports in the folder too, so the search
    // text picks one about an overflow.
    EXPECT_FALSE(ChildReport("\nAn exception occured: Stack overflow\n").empty());
}

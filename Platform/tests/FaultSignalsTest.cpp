/*
 * Checks the parts used to report a crash: naming the kind of fault from a signal, building text
 * in a fixed amount of room, and adding that text to a file. The kind depends on the signal, its
 * code, the fault address and the stack pointer, all passed in as plain numbers, so no real fault
 * has to be raised.
 */
#include <Platform/Diag/FaultSignals.h>

#include <gtest/gtest.h>

#include <csignal>
#include <fstream>
#include <sstream>
#include <string>

using Platform::TFaultKind;

TEST(FaultSignalsTest, KindsFromSignalCodes)
{
    // The same stack pointer goes into each case. A fault 8 bytes below it counts as a stack
    // overflow, while the same signal at 0 or 0x1000, far from the stack, is an access violation.
    constexpr std::uintptr_t Stack = 0x7FFF00100000;
    struct TCase
    {
        int Signal;
        int Code;
        std::uintptr_t Address;
        TFaultKind Expected;
    };
    // The code matters as much as the signal: SIGFPE alone leads to eight different kinds here. A
    // code that says a process sent the signal turns the kind into Other, except for SIGABRT,
    // which stays Abort however it was raised.
    const TCase cases[] = {
        {SIGSEGV, SEGV_MAPERR, 0, TFaultKind::AccessViolation},
        {SIGSEGV, SEGV_ACCERR, 0x1000, TFaultKind::AccessViolation},
        {SIGSEGV, SEGV_MAPERR, Stack - 8, TFaultKind::StackOverflow},
        {SIGBUS, BUS_ADRALN, 0x1001, TFaultKind::Misaligned},
        {SIGBUS, BUS_ADRERR, 0x1000, TFaultKind::PageError},
        {SIGILL, ILL_ILLOPC, 0, TFaultKind::IllegalInstruction},
        {SIGILL, ILL_PRVOPC, 0, TFaultKind::PrivilegedInstruction},
        {SIGFPE, FPE_INTDIV, 0, TFaultKind::IntDivideByZero},
        {SIGFPE, FPE_INTOVF, 0, TFaultKind::IntOverflow},
        {SIGFPE, FPE_FLTDIV, 0, TFaultKind::FltDivideByZero},
        {SIGFPE, FPE_FLTOVF, 0, TFaultKind::FltOverflow},
        {SIGFPE, FPE_FLTUND, 0, TFaultKind::FltUnderflow},
        {SIGFPE, FPE_FLTRES, 0, TFaultKind::FltInexactResult},
        {SIGFPE, FPE_FLTINV, 0, TFaultKind::FltInvalidOperation},
        {SIGFPE, FPE_FLTSUB, 0, TFaultKind::FltSubscriptRange},
        {SIGABRT, SI_TKILL, 0, TFaultKind::Abort},
        // Sent by a process: the "address" is the sender's id, and nothing faulted here.
        {SIGSEGV, SI_USER, 4242, TFaultKind::Other},
        {SIGSEGV, SI_TKILL, 4242, TFaultKind::Other},
        {SIGBUS, SI_QUEUE, 4242, TFaultKind::Other},
        {SIGFPE, SI_USER, 4242, TFaultKind::Other},
        {SIGILL, SI_TKILL, 4242, TFaultKind::Other},
        {SIGABRT, SI_USER, 4242, TFaultKind::Abort},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.Signal << "/" << c.Code);
        EXPECT_EQ(Platform::FaultKindOf(c.Signal, c.Code, c.Address, Stack), c.Expected);
    }
}

TEST(FaultSignalsTest, SignalSafeTextFormatsAndCuts)
{
    Platform::TSignalSafeText text;
    text.Append("pc ");
    // The arguments are the value, the number of digits to fill with zeros, and whether letters
    // are capitals: 0xABC gives 00000abc, and 0xC0000005 with capitals gives C0000005.
    text.AppendHex(0xABC, 8, false);
    text.AppendChar(' ');
    text.AppendHex(0xC0000005, 8, true);
    text.AppendChar(' ');
    text.AppendDecimal(-42);
    text.AppendChar(' ');
    // Zero has to give one digit, not an empty text.
    text.AppendDecimal(0);
    EXPECT_EQ(text.View(), "pc 00000abc C0000005 -42 0");
    EXPECT_STREQ(text.CString(), "pc 00000abc C0000005 -42 0");

    text.Clear();
    // Text beyond the room is dropped without an error: of 20000 characters 16384 remain.
    text.Append(std::string(20000, 'x'));
    EXPECT_EQ(text.View().size(), 16384u);
}

TEST(FaultSignalsTest, AppendsAtOnceAndReportsFailure)
{
    // Both calls add to the end of the same file, so the exact comparison below relies on the file
    // not being there, or being empty, when the test starts.
    EXPECT_TRUE(Platform::AppendToFileAtOnce("append.txt", "one\n"));
    EXPECT_TRUE(Platform::AppendToFileAtOnce("append.txt", "two\n"));
    std::ifstream file("append.txt");
    std::stringstream text;
    text << file.rdbuf();
    EXPECT_EQ(text.str(), "one\ntwo\n");
    // A regular file where a folder is expected.
    EXPECT_FALSE(Platform::AppendToFileAtOnce("append.txt/inner.txt", "three\n"));
}

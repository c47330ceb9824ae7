/*
 * Turns a fatal signal into one report, then lets the process die of that same signal.
 * Installation does in advance what a handler must not do: it readies stack walks, the caller's
 * alternate stack, the zone offset and the debug output setting. The handler then reads the saved
 * registers, classifies the fault, hands the facts to the installed reporter and raises the signal
 * again. The text, time and file helpers use no heap, so a reporter can call them. New threads get
 * their alternate stack through the replaced pthread_create, unless a sanitizer's runtime starts
 * them.
 */
#include "FaultSignals.h"

#include "DebugOutput.h"
#include "StackWalk.h"

#include <atomic>
#include <cerrno>
#include <csignal>
#include <ctime>
#include <dlfcn.h>
#include <fcntl.h>
#include <memory>
#include <new>
#include <pthread.h>
#include <sys/syscall.h>
#include <ucontext.h>
#include <unistd.h>

// A sanitizer's runtime starts threads through its own pthread_create and gives each its
// alternate signal stack itself; a second definition here would bypass its bookkeeping.
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
#define QXM_SANITIZER_STARTS_THREADS 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer)                            \
    || __has_feature(memory_sanitizer)
#define QXM_SANITIZER_STARTS_THREADS 1
#endif
#endif

namespace Platform {

namespace {

constexpr int FaultSignalList[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT};
constexpr std::size_t FaultFrameCapacity = 64;
// The reporter resolves symbols on this stack, which needs more room than the system's
// minimum.
constexpr std::size_t FaultStackSize = 256 * 1024;

std::atomic<TFaultReporter> InstalledReporter{nullptr};
std::atomic<long> ZoneOffsetSeconds{0};
// Per thread, so a fault on one thread does not stop another from reporting its own.
thread_local bool FaultBeingReported = false;

// The alternate stack of one thread; given back when the thread ends.
struct TAltStack
{
    std::unique_ptr<char[]> Memory;
    ~TAltStack()
    {
        // Empty memory means this thread never got a stack here. Otherwise the kernel must forget
        // the stack first: the memory is freed right after this body, and a later signal would run
        // on freed memory.
        if (!Memory)
            return;
        stack_t off{};
        off.ss_flags = SS_DISABLE;
        sigaltstack(&off, nullptr);
    }
};

thread_local TAltStack ThreadAltStack;

// Ends the process by the given signal. The kernel blocks a signal while its handler runs, so the
// signal must be unblocked or the raise would only stay pending. It goes to this very thread;
// should the process survive it, the exit status still tells the signal, for example 128 + 11 =
// 139 for SIGSEGV.
[[noreturn]] void RaiseWithDefaultAction(int signal)
{
    struct sigaction fallback
    {};
    fallback.sa_handler = SIG_DFL;
    sigemptyset(&fallback.sa_mask);
    sigaction(signal, &fallback, nullptr);
    sigset_t unblock;
    sigemptyset(&unblock);
    sigaddset(&unblock, signal);
    sigprocmask(SIG_UNBLOCK, &unblock, nullptr);
    syscall(SYS_tgkill, getpid(), static_cast<pid_t>(syscall(SYS_gettid)), signal);
    _exit(128 + signal);
}

int AccessKind(const ucontext_t& context)
{
    // The page-fault error code: bit 1 a write, bit 4 an instruction fetch.
    const auto error = static_cast<unsigned long>(context.uc_mcontext.gregs[REG_ERR]);
    // The fetch bit is tested first, so it wins over the write bit: 0x14 gives 8, 0x6 gives 1, and
    // 0x4 gives 0 for a read.
    if (error & 0x10)
        return 8;
    return (error & 0x2) ? 1 : 0;
}

void FaultHandler(int signal, siginfo_t* info, void* rawContext)
{
    // The action's signal mask is empty, so a different fault signal can nest here, such as an
    // abort inside the reporter after a SIGSEGV. That second one ends the process at once instead
    // of reporting without end.
    if (FaultBeingReported)
        RaiseWithDefaultAction(signal);
    FaultBeingReported = true;
    const auto* context = static_cast<const ucontext_t*>(rawContext);
    TFaultInfo fault;
    fault.Signal = signal;
    fault.Code = info ? info->si_code : 0;
    fault.Address = info ? reinterpret_cast<std::uintptr_t>(info->si_addr) : 0;
    fault.Pc = static_cast<std::uintptr_t>(context->uc_mcontext.gregs[REG_RIP]);
    fault.StackPointer = static_cast<std::uintptr_t>(context->uc_mcontext.gregs[REG_RSP]);
    fault.Access = signal == SIGSEGV ? AccessKind(*context) : 0;
    fault.Kind = FaultKindOf(signal, fault.Code, fault.Address, fault.StackPointer);
    std::uintptr_t frames[FaultFrameCapacity];
    fault.FrameCount = CaptureStackSignalSafe(fault.Pc, frames, FaultFrameCapacity);
    // The frames lie on this handler's stack, so a reporter may use them only until it returns.
    fault.Frames = frames;
    fault.ProcessId = static_cast<std::uint32_t>(getpid());
    fault.ThreadId = static_cast<std::uint32_t>(syscall(SYS_gettid));
    // Loaded once, so the pointer tested is the pointer called. With no reporter the process just
    // ends by the signal.
    if (const TFaultReporter reporter = InstalledReporter.load())
        reporter(fault);
    RaiseWithDefaultAction(signal);
}

// Runs at installation because localtime_r may take locks and read zone files, which a fault
// handler must not do. If it fails, the offset stays as it was, at first 0, which is UTC.
void TakeZoneOffset()
{
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    if (localtime_r(&now, &local))
        ZoneOffsetSeconds.store(local.tm_gmtoff);
}

// Days since 1970-01-01 to a civil date (proleptic Gregorian).
void CivilFromDays(long long days, long long& year, unsigned& month, unsigned& day)
{
    // Counts from 0000-03-01 instead. With years starting in March the leap day comes last, so it
    // shifts no other month. Day 0 becomes 719468: era 4, day 135080 of the era, year 369, day 306
    // of the year, month index 10, and so 1970-01-01.
    days += 719468;
    // Division truncates toward zero, so negative days are shifted to round down: -1 falls in era
    // -1 as its day 146096, which keeps dayOfEra within 0 to 146096.
    const long long era = (days >= 0 ? days : days - 146096) / 146097;
    const auto dayOfEra = static_cast<unsigned>(days - era * 146097);
    // Takes out the leap days passed so far, so that dividing by 365 is exact. The last term keeps
    // day 146096, the leap day ending the era, in year 399 rather than 400.
    const unsigned yearOfEra =
        (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    const unsigned dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    const unsigned monthIndex = (5 * dayOfYear + 2) / 153;
    day = dayOfYear - (153 * monthIndex + 2) / 5 + 1;
    // Month indexes 10 and 11 are January and February, which belong to the next civil year; hence
    // the 1 added to the year below.
    month = monthIndex < 10 ? monthIndex + 3 : monthIndex - 9;
    year = static_cast<long long>(yearOfEra) + era * 400 + (month <= 2 ? 1 : 0);
}

// Writes only the last two digits, zero-padded: 7 gives "07". The value must not be negative.
void AppendTwoDigits(TSignalSafeText& text, long long value)
{
    text.AppendChar(static_cast<char>('0' + value / 10 % 10));
    text.AppendChar(static_cast<char>('0' + value % 10));
}

constexpr std::uintptr_t StackOverflowReach = 64 * 1024;

TFaultKind FloatingPointFault(int code)
{
    switch (code) {
    case FPE_INTDIV:
        return TFaultKind::IntDivideByZero;
    case FPE_INTOVF:
        return TFaultKind::IntOverflow;
    case FPE_FLTDIV:
        return TFaultKind::FltDivideByZero;
    case FPE_FLTOVF:
        return TFaultKind::FltOverflow;
    case FPE_FLTUND:
        return TFaultKind::FltUnderflow;
    case FPE_FLTRES:
        return TFaultKind::FltInexactResult;
    case FPE_FLTINV:
        return TFaultKind::FltInvalidOperation;
    case FPE_FLTSUB:
        return TFaultKind::FltSubscriptRange;
    default:
        return TFaultKind::Other;
    }
}

}  // namespace

TFaultKind FaultKindOf(int signal, int code, std::uintptr_t address, std::uintptr_t stackPointer)
{
    // A code of 0 or below says a process sent the signal (kill, tgkill, sigqueue): no fault
    // happened here, and the "address" is the sender's process id.
    const bool sent = code <= 0;
    if (sent && signal != SIGABRT)
        return TFaultKind::Other;
    switch (signal) {
    case SIGSEGV: {
        // A growing stack touches memory just below the stack pointer, or up to 64 KiB below it
        // when a frame is large. An address 8 bytes below counts as an overflow, while a null
        // access, far from the stack, is an access violation.
        const bool nearStack = address + StackOverflowReach >= stackPointer
                               && address <= stackPointer + 4096 && stackPointer != 0;
        return nearStack ? TFaultKind::StackOverflow : TFaultKind::AccessViolation;
    }
    case SIGBUS:
        // Other bus errors, such as touching a mapped file beyond its end, count as failed pages.
        return code == BUS_ADRALN ? TFaultKind::Misaligned : TFaultKind::PageError;
    case SIGILL:
        return code == ILL_PRVOPC || code == ILL_PRVREG ? TFaultKind::PrivilegedInstruction
                                                        : TFaultKind::IllegalInstruction;
    case SIGFPE:
        return FloatingPointFault(code);
    case SIGABRT:
        return TFaultKind::Abort;
    default:
        return TFaultKind::Other;
    }
}

// Throws std::bad_alloc when there is no room. The thread's memory then stays empty, so a later
// call tries again.
void PrepareThreadForFaults()
{
    if (ThreadAltStack.Memory)
        return;
    // Not zeroed: every thread of the process takes one, and most never touch it.
    ThreadAltStack.Memory = std::make_unique_for_overwrite<char[]>(FaultStackSize);
    stack_t stack{};
    stack.ss_sp = ThreadAltStack.Memory.get();
    stack.ss_size = FaultStackSize;
    sigaltstack(&stack, nullptr);
}

void InstallFaultHandlers(TFaultReporter reporter)
{
    // Everything the handler relies on is ready before the first sigaction below, and the reporter
    // is stored before it too, so even a fault right after installation is reported.
    PrepareStackWalks();
    PrepareThreadForFaults();
    TakeZoneOffset();
    // Reads the setting of the debugger output now, which a fault handler cannot.
    (void)DebugOutputReachesStandardError();
    InstalledReporter.store(reporter);
    struct sigaction action
    {};
    action.sa_sigaction = FaultHandler;
    action.sa_flags = SA_SIGINFO | SA_ONSTACK;
    sigemptyset(&action.sa_mask);
    for (const int signal : FaultSignalList)
        sigaction(signal, &action, nullptr);
}

void TSignalSafeText::Append(std::string_view text)
{
    for (const char c : text)
        AppendChar(c);
}

void TSignalSafeText::AppendChar(char c)
{
    // The other append methods end here, so the size never passes the capacity; what does not fit
    // is dropped silently.
    if (FSize < Capacity)
        FBuffer[FSize++] = c;
}

void TSignalSafeText::AppendDecimal(std::int64_t value)
{
    char digits[24];
    int count = 0;
    const bool negative = value < 0;
    // Negating in unsigned arithmetic also covers the smallest value, whose magnitude, 2^63, does
    // not fit a signed 64-bit integer.
    auto magnitude =
        negative ? 0 - static_cast<std::uint64_t>(value) : static_cast<std::uint64_t>(value);
    do {
        digits[count++] = static_cast<char>('0' + magnitude % 10);
        magnitude /= 10;
    } while (magnitude != 0);
    if (negative)
        AppendChar('-');
    // The digits were collected lowest first, so they are written backwards: -42 is stored as '2',
    // '4'.
    while (count > 0)
        AppendChar(digits[--count]);
}

void TSignalSafeText::AppendHex(std::uint64_t value, int minDigits, bool upperCase)
{
    const char* letters = upperCase ? "0123456789ABCDEF" : "0123456789abcdef";
    char digits[16];
    int count = 0;
    do {
        digits[count++] = letters[value & 0xF];
        value >>= 4;
    } while (value != 0);
    // Zeros go straight to the text, so minDigits may exceed the 16 digits of the local buffer.
    // 0x2F with minDigits 4 and upper case gives "002F".
    for (int i = count; i < minDigits; ++i)
        AppendChar('0');
    while (count > 0)
        AppendChar(digits[--count]);
}

const char* TSignalSafeText::CString()
{
    // The buffer has one byte more than the capacity, so the terminator fits even when the text is
    // full. The next append overwrites it.
    FBuffer[FSize] = '\0';
    return FBuffer;
}

// Console::WriteErrorLine builds a std::string, and the fault may have struck inside the
// allocator, so this writes the caller's bytes directly and adds no line break.
void FaultDebugOutput(std::string_view text)
{
    if (!DebugOutputReachesStandardError())
        return;
    std::size_t done = 0;
    while (done < text.size()) {
        const ssize_t written = write(STDERR_FILENO, text.data() + done, text.size() - done);
        if (written <= 0)
            return;
        done += static_cast<std::size_t>(written);
    }
}

bool AppendToFileAtOnce(const char* path, std::string_view bytes)
{
    const int fd = open(path, O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0666);
    if (fd < 0)
        return false;
    const ssize_t written = write(fd, bytes.data(), bytes.size());
    close(fd);
    // A short write also gives false, though its bytes stay in the file. Writing the rest in a
    // second call could let another append slip in between.
    return written == static_cast<ssize_t>(bytes.size());
}

void AppendFaultTimeStamp(TSignalSafeText& text)
{
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    const long long local = static_cast<long long>(now.tv_sec) + ZoneOffsetSeconds.load();
    long long days = local / 86400;
    long long seconds = local % 86400;
    // Times before 1970 give a negative remainder: a local time of -2600 becomes day -1 and second
    // 83800, that is 1969-12-31 23:16:40.
    if (seconds < 0) {
        seconds += 86400;
        days -= 1;
    }
    long long year = 0;
    unsigned month = 0;
    unsigned day = 0;
    CivilFromDays(days, year, month, day);
    text.AppendDecimal(year);
    text.AppendChar('-');
    AppendTwoDigits(text, month);
    text.AppendChar('-');
    AppendTwoDigits(text, day);
    text.AppendChar(' ');
    AppendTwoDigits(text, seconds / 3600);
    text.AppendChar(':');
    AppendTwoDigits(text, seconds / 60 % 60);
    text.AppendChar(':');
    AppendTwoDigits(text, seconds % 60);
    text.AppendChar('.');
    const long millis = now.tv_nsec / 1'000'000;
    text.AppendChar(static_cast<char>('0' + millis / 100));
    AppendTwoDigits(text, millis % 100);
}

}  // namespace Platform

#ifndef QXM_SANITIZER_STARTS_THREADS

namespace {

using TThreadStart = void* (*)(void*);

struct TPreparedStart
{
    TThreadStart Start;
    void* Argument;
};

void* RunPreparedThread(void* prepared)
{
    // Copied and freed before the body runs, because the body may leave through pthread_exit and
    // never return here.
    const TPreparedStart start = *static_cast<TPreparedStart*>(prepared);
    delete static_cast<TPreparedStart*>(prepared);
    try {
        Platform::PrepareThreadForFaults();
    } catch (const std::bad_alloc&) {
        // Without the room the thread still runs; only an overflow of its stack goes
        // unreported.
    }
    return start.Start(start.Argument);
}

}  // namespace

// Every thread of the process, whoever starts it (the standard library's thread class for
// any caller, a library, the toolkit), is started through here and gets its alternate signal stack
// before its body runs: without one, an overflow of its stack kills the process before the fault
// handler can write its report. The system's function is the next definition after this one.
extern "C" int pthread_create(pthread_t* thread,
                              const pthread_attr_t* attributes,
                              TThreadStart start,
                              void* argument)
{
    using TCreate = int (*)(pthread_t*, const pthread_attr_t*, TThreadStart, void*);
    static const auto systemCreate = reinterpret_cast<TCreate>(dlsym(RTLD_NEXT, "pthread_create"));
    if (!systemCreate)
        return EAGAIN;
    auto* prepared = new (std::nothrow) TPreparedStart{start, argument};
    if (!prepared)
        return EAGAIN;
    const int result = systemCreate(thread, attributes, &RunPreparedThread, prepared);
    // If creation failed, no thread took over the block, so it is freed here. After success the
    // new thread owns it and may have deleted it already.
    if (result != 0)
        delete prepared;
    return result;
}

#endif

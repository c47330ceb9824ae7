/*
 * Measures the timer's intervals and passes on its ticks. Each cycle has two waits: the interval,
 * which a wake signal cuts short, and then a limited wait until the preceding tick has been taken.
 * Only after both does HandOverTick post a message or call the handler on this thread. Whoever
 * takes a tick must call ReleaseTimerCall, the timer's window procedure in one mode and DoTimer
 * here in the other, since the second wait depends on it.
 */
#include "HighResTimerThread.h"

#include <Components/Threads/ThreadsLog.h>
#include <Platform/Base/LastError.h>
#include <Platform/Base/TimeSource.h>
#include <Platform/Text/UString.h>
#include <Platform/Threads/ThreadRegistry.h>
#include <QXMUtil/Diag/ExceptionStruct.h>
#include <QXMUtil/Log/InfoFormatter.h>
#include <QXMUtil/Process/ProcessTools.h>

#include <cstdint>
#include <exception>

namespace Qxmthreads_ns {

namespace {

constexpr std::uint32_t LogTickDropped = 0x8001;
constexpr std::uint32_t LogUnexpected = 0x8002;
constexpr std::uint32_t LogDeferment = 0x8003;
constexpr std::uint32_t LogEnterLoop = 0x8004;

constexpr char16_t DefaultThreadName[] = u"QXM_HRTIMER";
constexpr std::uint32_t ReleaseWaitMs = 500;
// A release wait above this is worth a warning: the main thread took the tick late.
constexpr std::int64_t NotableDefermentUs = 50'000;

}  // namespace

THighResTimerThread::THighResTimerThread(THighResTimer& timer,
                                         TGetNameProc getNameProc,
                                         Platform::TEvent& wakeEvent,
                                         Platform::TEvent& ackEvent,
                                         bool synced)
    : FGetNameProc(std::move(getNameProc))
    , FTimer(timer)
    , FWakeEvent(wakeEvent)
    , FAckEvent(ackEvent)
    , FSynced(synced)
{}

THighResTimerThread::~THighResTimerThread()
{
    // A thread that was never started has nothing to wait for.
    if (!Started())
        return;
    // The loop uses members of this class, such as the release event, so it must have ended before
    // they are destroyed. The wake signal ends an interval wait, which has no limit while the
    // timer is off.
    Terminate();
    FWakeEvent.SetEvent();
    (void)WaitFor();
}

Platform::UString THighResTimerThread::LogName(const char16_t* fallback) const
{
    Platform::UString name;
    if (!FGetNameProc)
        return fallback;
    // The fallback serves only when there is no function; a function that leaves the text alone
    // gives an empty name here, whereas NameThread then keeps its default.
    FGetNameProc(name);
    return name;
}

void THighResTimerThread::NameThread()
{
    Platform::UString name = DefaultThreadName;
    if (FGetNameProc)
        FGetNameProc(name);
    // Debuggers know thread names as 8-bit text.
    Platform::NameThreadForDebugging(Platform::Cp1252ToUString(Platform::UStringToCp1252(name)));
}

void THighResTimerThread::Execute()
{
    NameThread();
    const auto self = reinterpret_cast<std::uintptr_t>(this);
    const Platform::HWND window = FTimer.GetWindowHandle();
    Qxminfo_ns::LogMessage(
        LogEnterLoop,
        u"THighResTimerThread::Execute - %s(0x%08X) wnd-handle(0x%08x) -> enter loop ...",
        LogName(u"this"), self, window);
    while (!Terminated()) {
        // Both are read afresh every cycle; the wake event makes the thread look at once.
        const std::uint32_t interval =
            FTimer.GetEnabled() ? FTimer.GetInterval() : Platform::INFINITE;
        // While the timer is off the interval is infinite, so only a wake signal ends this wait.
        const Platform::TWaitResult cycle = FWakeEvent.WaitFor(interval);
        // Stopping also arrives as a wake signal, so it is looked for before the signal is treated
        // as a changed setting or the time-out as a tick.
        if (Terminated())
            break;
        if (cycle == Platform::TWaitResult::wrSignaled) {
            // Reset comes before the answer. Once SetEnabled has its answer, its caller may signal
            // again at once, and a later reset would lose that signal. A signal merged into this
            // one loses nothing, as settings are stored before signalling and read again in the
            // next cycle.
            FWakeEvent.ResetEvent();
            FAckEvent.SetEvent();
            continue;
        }
        if (cycle != Platform::TWaitResult::wrTimeout) {
            Qxminfo_ns::LogMessage(LogUnexpected,
                                   u"%s(0x%08X) - Wait for next timer call cycle -> Unexpected "
                                   u"result(%u), wnd(0x%08x)!",
                                   LogName(u"THighResTimerThread::Execute"), self,
                                   static_cast<unsigned>(cycle), window);
            continue;
        }
        const std::int64_t start = TraceTimeUs();
        // The order matters: with both events set, the wait reports the lower index, so the tick
        // goes out first and the wake signal is left for the next cycle's wait.
        Platform::TEvent* events[] = {&FReleaseEvent, &FWakeEvent};
        const std::uint32_t released =
            Platform::WaitForMultipleObjects(events, false, ReleaseWaitMs);
        if (released == Platform::WAIT_OBJECT_0) {
            HandOverTick(start);
        } else if (released == Platform::WAIT_OBJECT_0 + 1) {
            // A setting changed while the preceding tick was pending: this tick is given up and a
            // new interval begins with the new values.
            FWakeEvent.ResetEvent();
            FAckEvent.SetEvent();
        } else if (released == Platform::WAIT_TIMEOUT) {
            // The previous tick is still pending: this one is dropped, not queued.
            ++FTimeOuts;
            // The count covers drops in a row. With an interval of 1000, a tick posted at 1000 and
            // taken at 4200 causes drops at 2500 and 4000; the tick at 5000 goes out and sets the
            // count back to 0.
            Qxminfo_ns::LogMessage(LogTickDropped,
                                   u"%s(0x%08X) - timeout(%u ms) on wait for preceding timer "
                                   u"call, TOs-count(%hu), wnd(0x%08x)!",
                                   LogName(u"THighResTimerThread::Execute"), self, ReleaseWaitMs,
                                   FTimeOuts, window);
        } else {
            Qxminfo_ns::LogMessage(
                LogUnexpected,
                u"%s(0x%08X) - Wait for released timer call -> Unexpected result(0x%08x), "
                u"wnd(0x%08x)!",
                LogName(u"THighResTimerThread::Execute"), self, released, window);
        }
    }
}

void THighResTimerThread::HandOverTick(std::int64_t waitStartUs)
{
    const std::uint64_t releasedCalls = ++FReleasedCalls;
    FTimeOuts = 0;
    const std::int64_t waitedUs = TraceTimeUs() - waitStartUs;
    // Exactly 50,000 microseconds is not yet reported; 80,000 is, as 80 ms.
    if (waitedUs > NotableDefermentUs)
        Qxminfo_ns::LogMessage(
            LogDeferment,
            u"%s(0x%08X) - Detected notable deferment(%lli ms) of next timer call release, "
            u"tmr-iv(%u ms) wnd(0x%08x) released-tmrcalls(%lli)!",
            LogName(u"THighResTimerThread::Execute"), reinterpret_cast<std::uintptr_t>(this),
            waitedUs / 1000, FTimer.GetInterval(), FTimer.GetWindowHandle(),
            static_cast<std::int64_t>(releasedCalls));
    if (FSynced)
        (void)Qxmutil_ns::PostMessageChecked(
            FTimer.GetWindowHandle(), HighResTimerTickMessage, 0, 0,
            Platform::UStringView(u"THighResTimerThread::Execute"));
    else
        DoTimer();
}

void THighResTimerThread::DoTimer()
{
    // Released before the handler runs, since this same thread waits for the release in its next
    // cycle; without it every later tick would be dropped. The handler's running time adds to the
    // period, because the next interval starts only after it returns.
    ReleaseTimerCall();
    Qxmutil_ns::TQXMExceptionStruct record(__FILE__, "THighResTimerThread::DoTimer", __LINE__,
                                           "HRT->DoTimer()");
    try {
        FTimer.DoTimer();
    } catch (...) {
        // The report is the scope's; the thread goes on with its next cycle.
        Qxmutil_ns::ReportAssertion(std::current_exception(), record);
    }
}

}  // namespace Qxmthreads_ns

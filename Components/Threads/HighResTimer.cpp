/*
 * Runs a periodic handler whose intervals are measured by a helper thread. A tick reaches DoTimer
 * either as a message to the hidden window or directly on the helper thread, depending on the
 * synchronised mode. Settings are stored first and then announced through the wake event; the
 * thread answers through the acknowledge event, which only SetEnabled waits for. The thread holds
 * references to both events and posts to the window, so these are created before it starts and
 * freed after it has ended.
 */
#include "HighResTimer.h"

#include <Components/Threads/HighResTimerThread.h>
#include <Platform/Text/Format.h>
#include <Platform/Threads/Event.h>
#include <QXMUtil/Diag/ExceptionStruct.h>
#include <QXMUtil/Log/FunctionTrace.h>
#include <QXMUtil/Log/InfoFormatter.h>

#include <algorithm>
#include <exception>

namespace Qxmthreads_ns {

namespace {

// The timer's own lines: state changes under 0x200, the window under the thread's 0x8000.
constexpr std::uint32_t LogWindowAllocated = 0x8005;
constexpr std::uint32_t LogStateChange = 0x205;
constexpr std::uint32_t LogStateTimeout = 0x202;

constexpr std::uint32_t DefaultInterval = 1000;
constexpr std::uint32_t StateChangeWaitMs = 1000;

// Clears the working flag however the handler ends, so that one exception does not stop the
// ticks for good.
class TWorkingScope
{
public:
    explicit TWorkingScope(std::atomic<bool>& working)
        : FWorking(working)
    {
        FWorking.store(true);
    }
    ~TWorkingScope() { FWorking.store(false); }
    // A copy would clear the flag at its own end while the handler still runs.
    TWorkingScope(const TWorkingScope&) = delete;
    TWorkingScope& operator=(const TWorkingScope&) = delete;

private:
    std::atomic<bool>& FWorking;
};

}  // namespace

THighResTimer::THighResTimer(void* owner, TGetNameProc getNameProc)
    : THighResTimer(owner, std::move(getNameProc), false)
{}

THighResTimer::THighResTimer(void* owner, TGetNameProc getNameProc, bool ods)
    : FOwner(owner)
    , FGetNameProc(std::move(getNameProc))
    , FODS(ods)
{
    Init();
}

THighResTimer::~THighResTimer()
{
    const Qxminfo_ns::TQXMFI trace(u"~THighResTimer::THighResTimer");
    // Does nothing when the timer is already off; otherwise it may wait up to 1000 ms for the
    // thread's answer.
    SetEnabled(false);
    StopThread();
    FWakeEvent.reset();
    FAckEvent.reset();
    Qxminfo_ns::LogMessage(LogStateChange, u"%s Event handle closed", FName);
    // Ticks still queued for the window go with it.
    FWindow.reset();
}

void THighResTimer::Init()
{
    FInterval.store(DefaultInterval);
    FEnabled.store(false);
    FSynced = true;
    FWindow = std::make_unique<Platform::TMessageWindow>(
        [this](Platform::TMessage& message) { WndProc(message); });
    // Kept before the thread starts, because the thread reads the handle once on entering its
    // loop.
    FWindowHandle = FWindow->Handle();
    Qxminfo_ns::LogMessage(LogWindowAllocated,
                           u"THighResTimer::Init allocated new window handle(0x%08X)",
                           FWindowHandle);
    FWakeEvent = std::make_unique<Platform::TEvent>(true, false);
    FAckEvent = std::make_unique<Platform::TEvent>(true, false);
    StartThread();
}

void THighResTimer::StartThread()
{
    FThread = std::make_unique<THighResTimerThread>(*this, FGetNameProc, *FWakeEvent, *FAckEvent,
                                                    FSynced);
    FThread->Start();
}

void THighResTimer::StopThread()
{
    if (!FThread)
        return;
    // Termination is flagged before the wake signal. A thread woken first could still find itself
    // not terminated, clear the signal and go back to waiting, without end if the timer is off.
    FThread->Terminate();
    Qxminfo_ns::LogMessage(LogStateChange, u"%s Thread 0x%08x termination signaled", FName,
                           FThread->ThreadID());
    FWakeEvent->SetEvent();
    Qxminfo_ns::LogMessage(LogStateChange, u"%s Thread event set. Waiting for end of thread",
                           FName);
    // The thread is never killed: freeing it waits until it has ended.
    FThread.reset();
    Qxminfo_ns::LogMessage(LogStateChange, u"%s Killed thread", FName);
}

void THighResTimer::SetEnabled(bool enabled)
{
    if (enabled == FEnabled.load())
        return;
    FEnabled.store(enabled);
    // The thread acknowledges each wake signal, also those of SetInterval, so an old answer may
    // still be set. It is cleared before the signal; clearing it afterwards could wipe out the new
    // answer.
    FAckEvent->ResetEvent();
    FWakeEvent->SetEvent();
    // A time-out is only logged: the new state stays stored, and the thread picks it up when it
    // next begins a cycle.
    if (FAckEvent->WaitFor(StateChangeWaitMs) != Platform::TWaitResult::wrSignaled) {
        Qxminfo_ns::LogMessage(LogStateTimeout,
                               u"Timeout on wait for response to state change; %s: State is now %d",
                               FName, enabled ? 1 : 0);
        return;
    }
    Qxminfo_ns::LogMessage(LogStateChange, u"%s: State is now %d", FName, enabled ? 1 : 0);
}

void THighResTimer::SetInterval(std::uint32_t interval)
{
    if (interval == FInterval.load())
        return;
    FInterval.store(interval);
    // The thread begins a full new interval from here. Changing 1000 to 200 when 700 ms have
    // passed brings the next tick about 900 ms after the last cycle began.
    FWakeEvent->SetEvent();
}

void THighResTimer::SetSynced(bool synced)
{
    if (synced == FSynced)
        return;
    // The thread takes the mode in its constructor, hence the replacement. Interval and enabled
    // state live in the timer and carry over. A wake signal left from stopping merely costs the
    // new thread one empty cycle.
    StopThread();
    FSynced = synced;
    StartThread();
}

void THighResTimer::DoTimer()
{
    // A handler that processes window messages can receive the next tick before it returns; the
    // working flag drops that tick instead of nesting the handler.
    if (!FEnabled.load() || FWorking.load() || !OnTimer)
        return;
    const TWorkingScope working(FWorking);
    OnTimer(*this);
}

void THighResTimer::WndProc(Platform::TMessage& message)
{
    if (message.Msg == HighResTimerTickMessage) {
        // Released first: the thread may wait for the next interval while the handler works.
        if (FThread)
            FThread->ReleaseTimerCall();
        QXM_GUARDED(DoTimer());
        return;
    }
    if (message.Msg == Platform::WM_GETTEXT && message.WParam != 0 && message.LParam != 0) {
        const Platform::UString text =
            Platform::Format(u"THighResTimer(0x%08x)", reinterpret_cast<std::uintptr_t>(this));
        auto* buffer = reinterpret_cast<char16_t*>(message.LParam);
        // WParam is the buffer size including the terminator. With 10, nine characters and the
        // terminator are written and the result is 9; the test above keeps 0 from wrapping round
        // in the subtraction.
        const std::size_t copied = std::min<std::size_t>(text.size(), message.WParam - 1);
        std::copy_n(text.data(), copied, buffer);
        buffer[copied] = u'\0';
        message.Result = static_cast<Platform::LRESULT>(copied);
        return;
    }
    Platform::DefWindowProc(message);
}

}  // namespace Qxmthreads_ns

#pragma once

#include <Components/Threads/HighResTimer.h>
#include <Platform/Threads/Event.h>
#include <Platform/Threads/Thread.h>

#include <atomic>
#include <cstdint>

namespace Qxmthreads_ns {

/// The thread of one THighResTimer: waits the interval, then up to 500 ms for the previous
/// tick to have been taken, and hands the next one over, or drops it.
class THighResTimerThread : public Platform::TThread
{
public:
    THighResTimerThread(THighResTimer& timer,
                        TGetNameProc getNameProc,
                        Platform::TEvent& wakeEvent,
                        Platform::TEvent& ackEvent,
                        bool synced);
    /// Ends the thread and waits for it.
    ~THighResTimerThread() override;

    /// The previous tick has been taken.
    void ReleaseTimerCall() { FReleaseEvent.SetEvent(); }
    std::uint64_t GetReleasedCalls() const { return FReleasedCalls.load(); }

protected:
    void Execute() override;

private:
    /// The name of the thread's log lines; fallback when there is no name function.
    Platform::UString LogName(const char16_t* fallback) const;
    void NameThread();
    /// The previous tick has been taken: count it and hand the next one over.
    void HandOverTick(std::int64_t waitStartUs);
    void DoTimer();

    TGetNameProc FGetNameProc;
    std::atomic<std::uint64_t> FReleasedCalls{0};
    THighResTimer& FTimer;
    Platform::TEvent& FWakeEvent;
    Platform::TEvent& FAckEvent;
    Platform::TEvent FReleaseEvent{false, true};
    bool FSynced;
    std::uint16_t FTimeOuts = 0;
};

}  // namespace Qxmthreads_ns

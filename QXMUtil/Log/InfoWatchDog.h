#pragma once

#include <Platform/Threads/Event.h>
#include <Platform/Threads/Thread.h>

#include <cstdint>
#include <functional>

namespace Qxminfo_ns {

/// The writer thread of the trace log: it calls its callback once a second, or at once when
/// woken, so logging threads never wait for the disk. It starts in its constructor; its
/// destructor ends it after one last call, so nothing buffered is left behind.
class TQXMInfoWatchDog final : public Platform::TThread
{
public:
    explicit TQXMInfoWatchDog(std::function<void()> callback);
    ~TQXMInfoWatchDog() override;

    /// Asks for a pass now. A request that arrives while a pass runs gets another pass right
    /// after it; requests that arrive before a pass begins merge into that pass.
    void WakeUp();

protected:
    void Execute() override;
    void TerminatedSet() override;

private:
    void MissedCycle();

    static constexpr std::uint32_t CycleMs = 1000;
    static constexpr std::int32_t DeadLockCycles = 60;

    std::function<void()> FCallback;
    std::int32_t FMissedCycles = 0;
    Platform::TEvent FWakeUpEvent{true, true};
    // The dead-lock report is kept but nothing switches it on.
    bool FDeadLockCheck = false;
};

}  // namespace Qxminfo_ns

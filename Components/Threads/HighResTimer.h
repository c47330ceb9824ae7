#pragma once

#include <Platform/Loop/MessageWindow.h>
#include <Platform/Text/UString.h>

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>

namespace Platform {
class TEvent;
}  // namespace Platform

namespace Qxmthreads_ns {

class THighResTimerThread;

/// Fills the text with a name for the timer thread and its log lines.
using TGetNameProc = std::function<void(Platform::UString& name)>;

/// The window message of a tick.
constexpr Platform::UINT HighResTimerTickMessage = 0x5700;

/// Calls OnTimer every Interval milliseconds, measured by a thread of its own. Synchronised
/// (the default), the thread hands each tick to the timer's hidden window, so the handler runs
/// on the main thread; otherwise the handler runs on the timer thread. At most one tick is
/// ever outstanding: while the previous one has not been taken the thread drops ticks (with a
/// log line) instead of queuing them.
class THighResTimer
{
public:
    THighResTimer(void* owner, TGetNameProc getNameProc);
    /// ods is kept for the timer's users; the timer does not act on it.
    THighResTimer(void* owner, TGetNameProc getNameProc, bool ods);
    /// Switches off, ends the thread and frees the window: a tick still queued is lost.
    ~THighResTimer();
    THighResTimer(const THighResTimer&) = delete;
    THighResTimer& operator=(const THighResTimer&) = delete;

    /// Tells the thread and waits up to 1000 ms for it to take the change.
    void SetEnabled(bool enabled);
    bool GetEnabled() const { return FEnabled.load(); }
    /// A new interval cuts the current wait short; nothing is waited for.
    void SetInterval(std::uint32_t interval);
    std::uint32_t GetInterval() const { return FInterval.load(); }
    /// A new mode replaces the thread: the old one has ended before the new one starts.
    void SetSynced(bool synced);
    bool GetSynced() const { return FSynced; }
    bool GetODS() const { return FODS; }
    /// True while OnTimer runs.
    bool GetWorking() const { return FWorking.load(); }

    const Platform::UString& GetName() const { return FName; }
    void SetName(Platform::UStringView name) { FName = Platform::UString(name); }
    void* GetOwner() const { return FOwner; }
    Platform::HWND GetWindowHandle() const { return FWindowHandle; }

    /// Runs OnTimer unless the timer is off, the handler already runs, or there is none.
    void DoTimer();

    std::function<void(THighResTimer& timer)> OnTimer;

private:
    void Init();
    void StartThread();
    void StopThread();
    void WndProc(Platform::TMessage& message);

    void* FOwner;
    Platform::UString FName;
    TGetNameProc FGetNameProc;
    std::atomic<std::uint32_t> FInterval{1000};
    std::atomic<bool> FEnabled{false};
    bool FODS = false;
    std::atomic<bool> FWorking{false};
    bool FSynced = true;
    std::unique_ptr<Platform::TEvent> FWakeEvent;
    std::unique_ptr<Platform::TEvent> FAckEvent;
    std::unique_ptr<Platform::TMessageWindow> FWindow;
    Platform::HWND FWindowHandle = 0;
    std::unique_ptr<THighResTimerThread> FThread;
};

}  // namespace Qxmthreads_ns

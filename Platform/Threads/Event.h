#pragma once

#include <cstdint>
#include <span>

namespace Platform {

constexpr std::uint32_t INFINITE = 0xFFFFFFFF;
constexpr std::uint32_t WAIT_OBJECT_0 = 0;
constexpr std::uint32_t WAIT_FAILED = 0xFFFFFFFF;

enum class TWaitResult
{
    wrSignaled,
    wrTimeout,
    wrAbandoned,
    wrError
};

/// A signal between threads. A manual-reset event stays set until reset and releases every
/// waiter; an auto-reset event releases exactly one waiter per setting, so two waiters never
/// both win.
class TEvent
{
public:
    explicit TEvent(bool manualReset = true, bool initialState = false);
    ~TEvent();
    TEvent(const TEvent&) = delete;
    TEvent& operator=(const TEvent&) = delete;

    void SetEvent();
    void ResetEvent();
    /// Waits up to ms milliseconds (INFINITE: without limit).
    TWaitResult WaitFor(std::uint32_t ms = INFINITE);
    /// As WaitFor, but on the main thread it keeps the main-thread queue running meanwhile,
    /// so a worker that synchronises with the main thread cannot dead-lock the wait.
    TWaitResult WaitForPumping(std::uint32_t ms = INFINITE);
    /// Waits until GetTickCount64() reaches the deadline. Unlike a wait for a span, a wait that
    /// begins late still ends at the same moment, so repeated waits never drift.
    TWaitResult WaitUntil(std::uint64_t deadlineTick);

    bool ManualReset() const { return FManualReset; }
    /// The descriptor that polls readable while the event is set; for the platform's waits.
    int Handle() const { return FHandle; }
    /// Takes the signal of a set event: resets an auto-reset one; false when another waiter
    /// took it first.
    bool TryAcquire();

private:
    int FHandle = -1;
    bool FManualReset;
};

/// Waits for the first of the events to be set; answers WAIT_OBJECT_0 + its index,
/// WAIT_TIMEOUT, or WAIT_FAILED (with the last error set). Only waitAll == false is supported.
std::uint32_t
WaitForMultipleObjects(std::span<TEvent* const> events, bool waitAll, std::uint32_t ms);

}  // namespace Platform

#pragma once

#include <cstdint>
#include <functional>

namespace Platform {

/// A timer of the main thread. It fires OnTimer every Interval milliseconds of the time
/// source while enabled; an interval of 0 never fires. Every change of Interval or Enabled
/// starts the period anew.
class TLoopTimer
{
public:
    TLoopTimer() = default;
    ~TLoopTimer();
    TLoopTimer(const TLoopTimer&) = delete;
    TLoopTimer& operator=(const TLoopTimer&) = delete;

    std::function<void()> OnTimer;

    std::uint32_t Interval() const { return FInterval; }
    void SetInterval(std::uint32_t ms);
    bool Enabled() const { return FEnabled; }
    void SetEnabled(bool enabled);

    /// Fires OnTimer when a period has passed by the time source; answers whether it fired.
    /// The loop calls it, and tests that move a manual clock call it themselves.
    bool CheckDue();

private:
    void Rearm();

    std::uint32_t FInterval = 1000;
    bool FEnabled = true;
    std::uint32_t FDriverTimer = 0;
    std::uint64_t FStart = 0;
};

}  // namespace Platform

#include <Platform/Base/TimeSource.h>
#include <Platform/Loop/EventLoop.h>
#include <Platform/Loop/LoopTimer.h>

namespace Platform {

TLoopTimer::~TLoopTimer()
{
    if (FDriverTimer != 0)
        EventLoopDriver().StopTimer(FDriverTimer);
}

void TLoopTimer::SetInterval(std::uint32_t ms)
{
    FInterval = ms;
    Rearm();
}

void TLoopTimer::SetEnabled(bool enabled)
{
    FEnabled = enabled;
    Rearm();
}

void TLoopTimer::Rearm()
{
    if (FDriverTimer != 0) {
        EventLoopDriver().StopTimer(FDriverTimer);
        FDriverTimer = 0;
    }
    if (!FEnabled || FInterval == 0)
        return;
    FStart = GetTickCount64();
    // The driver's clock may run apart from an injected one, so its ticks only ask whether
    // the time source says a period has passed.
    FDriverTimer = EventLoopDriver().StartTimer(FInterval, [this] { CheckDue(); });
}

bool TLoopTimer::CheckDue()
{
    if (!FEnabled || FInterval == 0 || FDriverTimer == 0)
        return false;
    const std::uint64_t now = GetTickCount64();
    if (now - FStart < FInterval)
        return false;
    FStart = now;
    // The handler may change or stop the timer; it runs last.
    if (OnTimer)
        OnTimer();
    return true;
}

}  // namespace Platform

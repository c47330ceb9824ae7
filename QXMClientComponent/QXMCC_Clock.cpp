#include "QXMCC_Clock.h"

#include <Platform/Base/TimeSource.h>
#include <QXMUtil/Log/InfoFormatter.h>

#include <atomic>
#include <chrono>
#include <thread>

namespace Qxmcc_ns {

namespace {

IQXMClientClock& SystemClock()
{
    static IQXMClientClock clock;
    return clock;
}

IQXMClientClock*& InstalledClock()
{
    static IQXMClientClock* clock = nullptr;
    return clock;
}

std::atomic<IApplicationState*>& InstalledState()
{
    static std::atomic<IApplicationState*> state{nullptr};
    return state;
}

}  // namespace

std::int64_t IQXMClientClock::NowMs()
{
    if (Qxminfo_ns::InfoFormatterReady.load(std::memory_order_acquire))
        return Qxminfo_ns::InfoFormatter->GetTimeMs();
    return Platform::QueryPerformanceCounter() / (Platform::QueryPerformanceFrequency() / 1000);
}

std::int64_t IQXMClientClock::TickMs()
{
    return static_cast<std::int64_t>(Platform::GetTickCount64());
}

void IQXMClientClock::Sleep(std::uint32_t ms)
{
    if (ms == 0)
        std::this_thread::yield();
    else
        std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

IQXMClientClock& ClientClock()
{
    IQXMClientClock* clock = InstalledClock();
    return clock ? *clock : SystemClock();
}

TClientClockScope::TClientClockScope(IQXMClientClock& clock)
    : FPrevious(InstalledClock())
{
    InstalledClock() = &clock;
}

TClientClockScope::~TClientClockScope()
{
    InstalledClock() = FPrevious;
}

void SetApplicationState(IApplicationState* state)
{
    InstalledState().store(state);
}

bool IsApplicationMinimized()
{
    IApplicationState* state = InstalledState().load();
    return state != nullptr && state->IsMinimized();
}

}  // namespace Qxmcc_ns

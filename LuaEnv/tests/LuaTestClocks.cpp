#include "LuaTestClocks.h"

#include <algorithm>

TSliceClock::TSliceClock()
    : FCaller(std::this_thread::get_id())
{}

std::int64_t TSliceClock::MonotonicNs()
{
    if (std::this_thread::get_id() == FCaller)
        return FNs.fetch_add(1'000'000) + 1'000'000;
    return FNs.load();
}

TDeadlineClock::TDeadlineClock(std::uint64_t timeoutMs, int atDeadlineReads)
    : FCaller(std::this_thread::get_id())
    , FTimeoutMs(timeoutMs)
    , FAtDeadlineReads(atDeadlineReads)
{}

std::int64_t TDeadlineClock::MonotonicNs()
{
    constexpr std::int64_t NsPerMs = 1'000'000;
    if (std::this_thread::get_id() == FCaller) {
        const std::uint64_t now = FCallerMs.fetch_add(1);
        if (now == 0)
            FDeadlineMs.store(FTimeoutMs);
        return static_cast<std::int64_t>(now) * NsPerMs;
    }
    const int reads = ++FWorkerReads;
    const std::uint64_t deadline = FDeadlineMs.load();
    return static_cast<std::int64_t>(reads <= FAtDeadlineReads ? deadline : deadline + 1) * NsPerMs;
}

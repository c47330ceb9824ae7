#pragma once

#include <Platform/Base/TimeSource.h>
#include <QXMUtil/Log/InfoFormatter.h>

#include <cstdint>

namespace Qxmthreads_ns {

/// The trace log's clock, also before the log starts and after it ended, so that threads
/// outliving the log measure on the same clock.
inline std::int64_t TraceTimeUs()
{
    if (Qxminfo_ns::InfoFormatterReady.load(std::memory_order_acquire))
        return Qxminfo_ns::InfoFormatter->GetTimeUs();
    return Platform::QueryPerformanceCounter() / 1000;
}

/// An object's address as the log lines show it, in 32 bits.
inline std::uint32_t LogAddress(const void* object)
{
    return static_cast<std::uint32_t>(reinterpret_cast<std::uintptr_t>(object));
}

inline std::int64_t TraceTimeMs()
{
    if (Qxminfo_ns::InfoFormatterReady.load(std::memory_order_acquire))
        return Qxminfo_ns::InfoFormatter->GetTimeMs();
    return Platform::QueryPerformanceCounter() / 1'000'000;
}

}  // namespace Qxmthreads_ns

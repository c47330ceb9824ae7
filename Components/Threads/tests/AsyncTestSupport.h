#pragma once

#include <Platform/Base/TimeSource.h>
#include <Platform/Loop/EventLoop.h>
#include <QXMUtil/TestSupport/TraceTestFormatter.h>

#include <chrono>
#include <functional>
#include <thread>
#include <vector>

namespace Qxmthreads_ns {

/// Waits in virtual time for worker threads: the test's clock moves only when told, and the
/// bounds below are safety limits for a loaded machine, never measurements.
class TThreadsTestBase
{
protected:
    static constexpr std::chrono::seconds RealLimit{60};

    static std::int64_t Now() { return static_cast<std::int64_t>(Platform::GetTickCount64()); }

    static void Pump()
    {
        std::this_thread::yield();
        Platform::ProcessMessages();
    }

    /// Turns until the condition holds (without moving the clock); false at the limit.
    static bool SpinUntil(const std::function<bool()>& condition, bool pump)
    {
        const auto limit = std::chrono::steady_clock::now() + RealLimit;
        while (!condition()) {
            if (std::chrono::steady_clock::now() > limit)
                return false;
            if (pump)
                Pump();
            else
                std::this_thread::yield();
        }
        return true;
    }

    std::size_t CountLines(Platform::UStringView text) const
    {
        std::size_t count = 0;
        for (const Platform::UString& line : FLog.Lines()) {
            if (line.find(text) != Platform::UString::npos)
                ++count;
        }
        return count;
    }

    std::vector<Platform::UString> LinesWith(Platform::UStringView text) const
    {
        std::vector<Platform::UString> found;
        for (const Platform::UString& line : FLog.Lines()) {
            if (line.find(text) != Platform::UString::npos)
                found.push_back(line);
        }
        return found;
    }

    TTraceTestFormatter FLog{u"-debug:0x1800F"};
};

}  // namespace Qxmthreads_ns

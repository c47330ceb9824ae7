#pragma once

#include <Platform/Base/TimeSource.h>
#include <Platform/Threads/ThreadRegistry.h>
#include <QXMUtil/TestSupport/CapturedFormatter.h>

#include <cstdint>
#include <initializer_list>
#include <vector>

/// The captured formatter of one test with the clocks fixed.
class TTraceTestFormatter
{
public:
    // 2024-05-17 14:03:07.123456 UTC.
    static constexpr std::int64_t StartWallUs = 1715954587'123456;
    static constexpr std::int64_t StartCounter = 5'000'000'000;

    explicit TTraceTestFormatter(std::initializer_list<Platform::UString> arguments);
    TTraceTestFormatter(const TTraceTestFormatter&) = delete;
    TTraceTestFormatter& operator=(const TTraceTestFormatter&) = delete;

    Platform::TManualTimeSource& Clock() { return FClock; }
    void AdvanceMs(std::int64_t ms) { FClock.Advance(ms * 1000); }
    void Clear() { FFormatter.Clear(); }

    /// The captured lines without the time stamp and its two blanks.
    std::vector<Platform::UString> Lines() const;

    bool HasLineContaining(Platform::UStringView text) const;

    static Platform::UString ThreadTag(std::uint32_t threadId = Platform::GetCurrentThreadId());

private:
    Platform::TManualTimeSource FClock;
    Platform::TTimeSourceScope FClockScope;
    TCapturedFormatter FFormatter;  // after the clock: the header takes its stamps
};

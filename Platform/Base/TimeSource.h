#pragma once

#include <Platform/Text/UString.h>

#include <atomic>
#include <cstdint>

namespace Platform {

/// Where the clocks of the platform layer come from. Tests install their own to run long
/// time-outs in virtual time, to start the tick count just before its wrap, or to fix the
/// wall clock.
class ITimeSource
{
public:
    virtual ~ITimeSource() = default;
    /// Nanoseconds of a clock that never steps.
    virtual std::int64_t MonotonicNs() = 0;
    /// Microseconds since 1970-01-01 00:00:00 UTC.
    virtual std::int64_t WallClockUs() = 0;
};

/// Installs a time source; null goes back to the system clocks. The caller keeps ownership
/// and keeps the source alive while it is installed.
void SetTimeSource(ITimeSource* source);

/// Milliseconds of the monotonic clock, wrapping at 2^32.
std::uint32_t GetTickCount();
std::uint64_t GetTickCount64();

/// The monotonic clock in ticks of QueryPerformanceFrequency() per second (nanoseconds).
std::int64_t QueryPerformanceCounter();
std::int64_t QueryPerformanceFrequency();

std::int64_t WallClockUs();

/// A moment of the local calendar.
struct TLocalTime
{
    int Year = 1970;
    int Month = 1;  // 1 to 12
    int Day = 1;    // 1 to 31
    int Hour = 0;
    int Minute = 0;
    int Second = 0;
    int DayOfWeek = 4;  // 0 = Sunday
};

/// The local date and time of a wall-clock instant (microseconds since the epoch).
TLocalTime LocalTimeFromUs(std::int64_t wallClockUs);
/// The local date and time of the second since the epoch; false, with local unchanged, when
/// the calendar cannot hold it.
bool LocalTimeFromSeconds(std::int64_t seconds, TLocalTime& local);

/// English names, whatever the process locale: "Sun" to "Sat" by DayOfWeek, "Jan" to "Dec" by
/// Month; "???" outside the ranges.
const char16_t* WeekdayAbbreviation(int dayOfWeek);
const char16_t* MonthAbbreviation(int month);

/// The C library's ctime form of the moment, "Www Mmm dd hh:mm:ss yyyy" and a line feed, the
/// day padded with a blank.
UString CTimeText(const TLocalTime& time);

/// A settable clock for tests: both clocks start where given and move only when told.
class TManualTimeSource : public ITimeSource
{
public:
    TManualTimeSource(std::int64_t monotonicNs, std::int64_t wallClockUs);

    std::int64_t MonotonicNs() override { return FMonotonicNs.load(); }
    std::int64_t WallClockUs() override { return FWallClockUs.load(); }

    /// Moves both clocks forward together.
    void Advance(std::int64_t microseconds);
    /// Steps the wall clock alone, as when the system time is set.
    void SetWallClockUs(std::int64_t wallClockUs) { FWallClockUs.store(wallClockUs); }

private:
    // Atomic because tests read the clocks from worker threads while advancing them.
    std::atomic<std::int64_t> FMonotonicNs;
    std::atomic<std::int64_t> FWallClockUs;
};

/// Installs a time source for the lifetime of the scope and restores the previous one.
class TTimeSourceScope
{
public:
    explicit TTimeSourceScope(ITimeSource& source);
    ~TTimeSourceScope();
    TTimeSourceScope(const TTimeSourceScope&) = delete;
    TTimeSourceScope& operator=(const TTimeSourceScope&) = delete;

private:
    ITimeSource* FPrevious;
};

/// The range of periods the system timer can be asked for, in milliseconds.
struct TTimeCaps
{
    std::uint32_t PeriodMin = 0;
    std::uint32_t PeriodMax = 0;
};
constexpr std::uint32_t TIMERR_NOERROR = 0;

/// The timers of this platform always run at their finest resolution, so the period calls
/// change nothing; they answer success and keep the callers' begin/end pairing intact.
std::uint32_t timeGetDevCaps(TTimeCaps& caps);
std::uint32_t timeBeginPeriod(std::uint32_t periodMs);
std::uint32_t timeEndPeriod(std::uint32_t periodMs);

}  // namespace Platform

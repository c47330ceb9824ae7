#include "TimeSource.h"

#include <Platform/Text/Format.h>

#include <atomic>
#include <ctime>

namespace Platform {

namespace {

// The system clocks are read directly, not through an object: threads that nobody waits for
// (a script run left to end alone) still read them while the process ends, after any static
// object would have been destroyed.
std::int64_t SystemMonotonicNs()
{
    timespec now{};
    ::clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<std::int64_t>(now.tv_sec) * 1'000'000'000 + now.tv_nsec;
}

std::int64_t SystemWallClockUs()
{
    timespec now{};
    ::clock_gettime(CLOCK_REALTIME, &now);
    return static_cast<std::int64_t>(now.tv_sec) * 1'000'000 + now.tv_nsec / 1000;
}

std::atomic<ITimeSource*> InstalledSource{nullptr};

ITimeSource* ExchangeSource(ITimeSource* source)
{
    return InstalledSource.exchange(source, std::memory_order_acq_rel);
}

std::int64_t MonotonicNs()
{
    ITimeSource* source = InstalledSource.load(std::memory_order_acquire);
    return source ? source->MonotonicNs() : SystemMonotonicNs();
}

}  // namespace

void SetTimeSource(ITimeSource* source)
{
    ExchangeSource(source);
}

std::uint32_t GetTickCount()
{
    return static_cast<std::uint32_t>(GetTickCount64());
}

std::uint64_t GetTickCount64()
{
    return static_cast<std::uint64_t>(MonotonicNs() / 1'000'000);
}

std::int64_t QueryPerformanceCounter()
{
    return MonotonicNs();
}

std::int64_t QueryPerformanceFrequency()
{
    return 1'000'000'000;
}

std::int64_t WallClockUs()
{
    ITimeSource* source = InstalledSource.load(std::memory_order_acquire);
    return source ? source->WallClockUs() : SystemWallClockUs();
}

bool LocalTimeFromSeconds(std::int64_t seconds, TLocalTime& local)
{
    const std::time_t t = static_cast<std::time_t>(seconds);
    std::tm parts{};
    if (!::localtime_r(&t, &parts))
        return false;
    local.Year = parts.tm_year + 1900;
    local.Month = parts.tm_mon + 1;
    local.Day = parts.tm_mday;
    local.Hour = parts.tm_hour;
    local.Minute = parts.tm_min;
    local.Second = parts.tm_sec;
    local.DayOfWeek = parts.tm_wday;
    return true;
}

TLocalTime LocalTimeFromUs(std::int64_t wallClockUs)
{
    // Floor division, so instants before the epoch fall into the right second.
    std::int64_t seconds = wallClockUs / 1'000'000;
    if (wallClockUs % 1'000'000 < 0)
        --seconds;
    TLocalTime local;
    (void)LocalTimeFromSeconds(seconds, local);
    return local;
}

TManualTimeSource::TManualTimeSource(std::int64_t monotonicNs, std::int64_t wallClockUs)
    : FMonotonicNs(monotonicNs)
    , FWallClockUs(wallClockUs)
{}

void TManualTimeSource::Advance(std::int64_t microseconds)
{
    FMonotonicNs += microseconds * 1000;
    FWallClockUs += microseconds;
}

TTimeSourceScope::TTimeSourceScope(ITimeSource& source)
    : FPrevious(ExchangeSource(&source))
{}

TTimeSourceScope::~TTimeSourceScope()
{
    ExchangeSource(FPrevious);
}

std::uint32_t timeGetDevCaps(TTimeCaps& caps)
{
    caps.PeriodMin = 1;
    caps.PeriodMax = 1000000;
    return TIMERR_NOERROR;
}

std::uint32_t timeBeginPeriod(std::uint32_t /*periodMs*/)
{
    return TIMERR_NOERROR;
}

std::uint32_t timeEndPeriod(std::uint32_t /*periodMs*/)
{
    return TIMERR_NOERROR;
}

const char16_t* WeekdayAbbreviation(int dayOfWeek)
{
    static constexpr const char16_t* Names[] = {u"Sun", u"Mon", u"Tue", u"Wed",
                                                u"Thu", u"Fri", u"Sat"};
    return dayOfWeek >= 0 && dayOfWeek < 7 ? Names[dayOfWeek] : u"???";
}

const char16_t* MonthAbbreviation(int month)
{
    static constexpr const char16_t* Names[] = {u"Jan", u"Feb", u"Mar", u"Apr", u"May", u"Jun",
                                                u"Jul", u"Aug", u"Sep", u"Oct", u"Nov", u"Dec"};
    return month >= 1 && month <= 12 ? Names[month - 1] : u"???";
}

UString CTimeText(const TLocalTime& time)
{
    return Format(u"%s %s %2d %02d:%02d:%02d %d\n", WeekdayAbbreviation(time.DayOfWeek),
                  MonthAbbreviation(time.Month), time.Day, time.Hour, time.Minute, time.Second,
                  time.Year);
}

}  // namespace Platform

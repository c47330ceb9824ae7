#include "LineStamp.h"

#include <Platform/Base/TimeSource.h>

namespace Qxminfo_ns {

using Platform::UString;
using Platform::UStringView;

namespace {

constexpr UStringView LevelWords[8] = {
    u"COMMON", u"CRIT  ", u"ERROR ", u"WARN  ", u"INFO  ", u"DEBUG ", u"DEBUG ", u"DEBUG ",
};

// Digits written straight into the text: the general formatter costs more than the rest of
// a passing line.
void AppendDigits(UString& out, std::int64_t value, int width)
{
    char16_t digits[20];
    int count = 0;
    do {
        digits[count++] = static_cast<char16_t>(u'0' + value % 10);
        value /= 10;
    } while (value > 0 && count < 20);
    for (int i = count; i < width; ++i)
        out += u'0';
    while (count > 0)
        out += digits[--count];
}

constexpr std::int64_t FloorDiv(std::int64_t value, std::int64_t by)
{
    return value / by - (value % by < 0 ? 1 : 0);
}

}  // namespace

TLogClock::TLogClock()
{
    Calibrate();
}

void TLogClock::Calibrate()
{
    const std::int64_t frequency = Platform::QueryPerformanceFrequency();
    FTicksPerMs = frequency / 1000;
    FTicksPerUs = frequency / 1'000'000;
    FCalibrationWallUs = Platform::WallClockUs();
    FCalibrationCounter = Platform::QueryPerformanceCounter();
    FCachedSecond = -1;
}

std::int64_t TLogClock::WallUsOf(std::int64_t counter)
{
    if (counter == 0)
        counter = Platform::QueryPerformanceCounter();
    if (FTicksPerUs == 0)
        Calibrate();
    return FCalibrationWallUs + (counter - FCalibrationCounter) / FTicksPerUs.load();
}

void TLogClock::AppendDateTime(UString& out, std::int64_t wallSecond)
{
    if (wallSecond != FCachedSecond) {
        const Platform::TLocalTime local = Platform::LocalTimeFromUs(wallSecond * 1'000'000);
        UString text;
        text.reserve(20);
        AppendDigits(text, local.Year, 4);
        text += u'-';
        AppendDigits(text, local.Month, 2);
        text += u'-';
        AppendDigits(text, local.Day, 2);
        text += u' ';
        AppendDigits(text, local.Hour, 2);
        text += u':';
        AppendDigits(text, local.Minute, 2);
        text += u':';
        AppendDigits(text, local.Second, 2);
        text += u'.';
        FCachedDateTime = std::move(text);
        FCachedSecond = wallSecond;
    }
    out += FCachedDateTime;
}

UString TLogClock::FormatTimeStamp(std::int64_t counter, bool microseconds)
{
    UString stamp;
    AppendTimeStamp(stamp, counter, microseconds);
    return stamp;
}

void TLogClock::AppendTimeStamp(UString& out, std::int64_t counter, bool microseconds)
{
    const std::int64_t wallUs = WallUsOf(counter);
    const std::int64_t second = FloorDiv(wallUs, 1'000'000);
    const std::int64_t fraction = wallUs - second * 1'000'000;
    AppendDateTime(out, second);
    if (microseconds)
        AppendDigits(out, fraction, 6);
    else
        AppendDigits(out, fraction / 1000, 3);
}

std::int64_t TLogClock::TicksPerMs() const
{
    return FTicksPerMs;
}

std::int64_t TLogClock::TicksPerUs() const
{
    return FTicksPerUs;
}

UStringView LevelWord(std::uint32_t flags)
{
    return LevelWords[flags & 7];
}

void AppendLinePrefix(
    UString& out, std::uint32_t threadId, std::size_t depth, char16_t fill, UStringView word)
{
    static constexpr char16_t Hex[] = u"0123456789abcdef";
    out += u'<';
    for (int shift = 12; shift >= 0; shift -= 4)
        out += Hex[(threadId >> shift) & 0xF];
    out += u"> ";
    out += word;
    out += u' ';
    if (depth == 0)
        return;
    out.append(depth, fill);
    out += u' ';
}

}  // namespace Qxminfo_ns

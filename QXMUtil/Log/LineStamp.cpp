#include "LineStamp.h"

#include <Platform/Base/TimeSource.h>

#include <iterator>

namespace Qxminfo_ns {

using Platform::UString;
using Platform::UStringView;

namespace {

constexpr UStringView LevelWords[8] = {
    u"COMMON", u"CRIT  ", u"ERROR ", u"WARN  ", u"INFO  ", u"DEBUG ", u"DEBUG ", u"DEBUG ",
};

// Digits written straight into the text: the general formatter costs more than the rest of
// a passing line. They are made from the right in a buffer and appended in one piece, as a
// character at a time would pay the string's growth check for each.
void AppendDigits(UString& out, std::int64_t value, int width)
{
    constexpr int Room = 24;
    char16_t digits[Room];
    int first = Room;
    if (value >= 0) {
        // Unsigned: the division by ten needs no sign corrections.
        auto rest = static_cast<std::uint64_t>(value);
        do {
            digits[--first] = static_cast<char16_t>(u'0' + rest % 10);
            rest /= 10;
        } while (rest > 0);
    } else {
        digits[--first] = static_cast<char16_t>(u'0' + value % 10);
    }
    while (Room - first < width && first > 0)
        digits[--first] = u'0';
    for (int i = Room - first; i < width; ++i)
        out += u'0';
    out.append(digits + first, static_cast<std::size_t>(Room - first));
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
    // "<tttt> " in one piece, for the same reason as the digits.
    const char16_t id[] = {u'<',
                           Hex[(threadId >> 12) & 0xF],
                           Hex[(threadId >> 8) & 0xF],
                           Hex[(threadId >> 4) & 0xF],
                           Hex[threadId & 0xF],
                           u'>',
                           u' '};
    out.append(id, std::size(id));
    out += word;
    out += u' ';
    if (depth == 0)
        return;
    out.append(depth, fill);
    out += u' ';
}

}  // namespace Qxminfo_ns

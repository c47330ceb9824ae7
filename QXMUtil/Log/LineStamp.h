#pragma once

#include <Platform/Text/UString.h>

#include <atomic>
#include <cstddef>
#include <cstdint>

namespace Qxminfo_ns {

/// The time stamps of trace lines: the wall clock and the performance counter paired at
/// calibration, so a stamp's date, time and microseconds come from one instant. Its owner
/// serialises Calibrate and the stamps (the formatter calls them under its lock, which every
/// passing line holds anyway); the tick rates may be read from any thread.
class TLogClock
{
public:
    TLogClock();

    /// Pairs the counter with the wall clock again; runs when the system time changes.
    void Calibrate();
    /// "yyyy-mm-dd hh:nn:ss." and six digits of microseconds (else three of milliseconds)
    /// of the counter value; 0 means now.
    Platform::UString FormatTimeStamp(std::int64_t counter, bool microseconds);
    /// The same stamp, appended.
    void AppendTimeStamp(Platform::UString& out, std::int64_t counter, bool microseconds);

    std::int64_t TicksPerMs() const;
    std::int64_t TicksPerUs() const;

private:
    // The wall-clock microseconds of the counter value.
    std::int64_t WallUsOf(std::int64_t counter);
    void AppendDateTime(Platform::UString& out, std::int64_t wallSecond);

    std::atomic<std::int64_t> FTicksPerMs{0};
    std::atomic<std::int64_t> FTicksPerUs{0};
    std::int64_t FCalibrationWallUs = 0;
    std::int64_t FCalibrationCounter = 0;
    // "yyyy-mm-dd hh:nn:ss." of the second last formatted: most lines share their second.
    std::int64_t FCachedSecond = -1;
    Platform::UString FCachedDateTime;
};

/// The level word of a flags word: six characters, chosen by the level's low three bits.
Platform::UStringView LevelWord(std::uint32_t flags);

/// Appends "<tttt> <word> " with the low 16 bits of the thread id in lower-case hex; at a
/// traced depth above 0, "<tttt> <word> " and depth fill characters and one blank.
void AppendLinePrefix(Platform::UString& out,
                      std::uint32_t threadId,
                      std::size_t depth,
                      char16_t fill,
                      Platform::UStringView word);

}  // namespace Qxminfo_ns

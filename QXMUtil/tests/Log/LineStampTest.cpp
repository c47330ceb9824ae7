/*
 * Checks the two ready-made parts of a log line: the time stamp, and the thread, level and depth
 * prefix. The expected texts are compared whole, so one changed space or digit fails. The stamp
 * test installs a manual clock for its own scope and moves it step by step, so its checks build on
 * each other and must keep their order.
 */
#include <Platform/Base/TimeSource.h>
#include <QXMUtil/Log/LineStamp.h>

#include <gtest/gtest.h>

using Platform::UString;

TEST(LineStampTest, PrefixCarriesThreadLevelAndDepth)
{
    struct TCase
    {
        std::uint32_t ThreadId;
        // Depth 0 adds nothing; depth n adds n fill characters and a space, so 3 with '>' gives
        // ">>> ".
        std::size_t Depth;
        char16_t Fill;
        std::uint32_t Flags;
        const char16_t* Expected;
    };
    const TCase cases[] = {
        {0x1f2c, 0, u' ', 0x103, u"<1f2c> WARN   "},
        {0xABCD1234, 0, u' ', 0x100, u"<1234> COMMON "},  // the low 16 bits, lower case
        {0x7, 0, u' ', 0x107, u"<0007> DEBUG  "},         // levels 5 to 7 share a word
        {0x1f2c, 2, u' ', 0x104, u"<1f2c> INFO      "},
        {0x1f2c, 3, u'>', 0x101, u"<1f2c> CRIT   >>> "},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(Platform::UStringToUtf8(c.Expected));
        // Text already in the string has to survive, as the prefix is appended.
        UString prefix = u"x";
        Qxminfo_ns::AppendLinePrefix(prefix, c.ThreadId, c.Depth, c.Fill,
                                     Qxminfo_ns::LevelWord(c.Flags));
        EXPECT_EQ(prefix, UString(u"x") + c.Expected);
    }
}

TEST(LineStampTest, StampsFollowTheClockAcrossSecondsAndDays)
{
    // 2024-05-17 23:59:59.999998 UTC; the test main runs in UTC.
    Platform::TManualTimeSource clock(5'000'000'000, 1715990399'999998);
    const Platform::TTimeSourceScope scope(clock);
    Qxminfo_ns::TLogClock stamps;
    EXPECT_EQ(stamps.FormatTimeStamp(0, true), u"2024-05-17 23:59:59.999998");
    // Cut, not rounded: rounding .999998 would carry into the next day.
    EXPECT_EQ(stamps.FormatTimeStamp(0, false), u"2024-05-17 23:59:59.999");
    clock.Advance(1);
    UString line;
    stamps.AppendTimeStamp(line, 0, true);
    EXPECT_EQ(line, u"2024-05-17 23:59:59.999999");
    clock.Advance(1);  // the next second is the next day
    EXPECT_EQ(stamps.FormatTimeStamp(0, true), u"2024-05-18 00:00:00.000000");
    clock.Advance(1'000'042);
    EXPECT_EQ(stamps.FormatTimeStamp(0, false), u"2024-05-18 00:00:01.000");

    // A set system clock counts once the stamps are paired with it again.
    clock.SetWallClockUs(1715954587'123456);
    // Still the old pairing plus monotonic time: 1'000'042 microseconds past midnight.
    EXPECT_EQ(stamps.FormatTimeStamp(0, true), u"2024-05-18 00:00:01.000042");
    stamps.Calibrate();
    EXPECT_EQ(stamps.FormatTimeStamp(0, true), u"2024-05-17 14:03:07.123456");
}

#include <Platform/Base/TimeSource.h>
#include <Testing/FreshProcess.h>

#include <gtest/gtest.h>

#include <thread>

using namespace Platform;

TEST(TimeSourceTest, TickCountWrapsAt32Bits)
{
    const std::int64_t justBeforeWrapNs = (std::int64_t{1} << 32) * 1'000'000 - 2'000'000;
    TManualTimeSource clock(justBeforeWrapNs, 0);
    const TTimeSourceScope scope(clock);
    EXPECT_EQ(GetTickCount(), 0xFFFFFFFEu);
    clock.Advance(3000);
    EXPECT_EQ(GetTickCount(), 1u);
    EXPECT_EQ(GetTickCount64(), 0x100000001u);
    EXPECT_EQ(QueryPerformanceCounter(), justBeforeWrapNs + 3'000'000);
}

TEST(TimeSourceTest, ScopesRestoreThePreviousSource)
{
    TManualTimeSource outer(1'000'000'000, 10);
    TManualTimeSource inner(2'000'000'000, 20);
    const TTimeSourceScope outerScope(outer);
    {
        const TTimeSourceScope innerScope(inner);
        EXPECT_EQ(WallClockUs(), 20);
    }
    EXPECT_EQ(WallClockUs(), 10);
    EXPECT_EQ(QueryPerformanceFrequency(), 1'000'000'000);
}

TEST(TimeSourceTest, LocalTimeOfKnownInstants)
{
    // The test main runs in UTC.
    struct TCase
    {
        std::int64_t WallUs;
        TLocalTime Expected;
    };
    const TCase cases[] = {
        {0, {1970, 1, 1, 0, 0, 0, 4}},
        {1715954587'123456, {2024, 5, 17, 14, 3, 7, 5}},
        {951782400'000000, {2000, 2, 29, 0, 0, 0, 2}},
        {-1, {1969, 12, 31, 23, 59, 59, 3}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.WallUs);
        const TLocalTime local = LocalTimeFromUs(c.WallUs);
        EXPECT_EQ(local.Year, c.Expected.Year);
        EXPECT_EQ(local.Month, c.Expected.Month);
        EXPECT_EQ(local.Day, c.Expected.Day);
        EXPECT_EQ(local.Hour, c.Expected.Hour);
        EXPECT_EQ(local.Minute, c.Expected.Minute);
        EXPECT_EQ(local.Second, c.Expected.Second);
        EXPECT_EQ(local.DayOfWeek, c.Expected.DayOfWeek);
    }
}

TEST(TimeSourceTest, LocalTimeOfSecondsTellsWhenTheCalendarCannotHoldThem)
{
    TLocalTime local;
    ASSERT_TRUE(LocalTimeFromSeconds(1519655405, local));
    EXPECT_EQ(local.Year, 2018);
    EXPECT_EQ(local.Month, 2);
    EXPECT_EQ(local.Day, 26);
    EXPECT_EQ(local.Hour, 14);
    EXPECT_EQ(local.Minute, 30);
    EXPECT_EQ(local.Second, 5);
    EXPECT_EQ(local.DayOfWeek, 1);

    // Years beyond the range of an int are no calendar date; the record stays as it was.
    TLocalTime untouched;
    untouched.Year = 1234;
    EXPECT_FALSE(LocalTimeFromSeconds(std::int64_t{1} << 60, untouched));
    EXPECT_EQ(untouched.Year, 1234);
}

TEST(TimeSourceTest, SystemClocksMoveForward)
{
    const std::int64_t first = QueryPerformanceCounter();
    const std::int64_t second = QueryPerformanceCounter();
    EXPECT_LE(first, second);
    EXPECT_GT(WallClockUs(), 1'600'000'000'000'000);
}

TEST(TimeSourceTest, TheCTimeFormInEnglish)
{
    struct TCase
    {
        Platform::TLocalTime Time;
        const char16_t* Text;
    };
    const TCase cases[] = {
        {{2026, 12, 15, 9, 5, 7, 2}, u"Tue Dec 15 09:05:07 2026\n"},
        // The day is padded with a blank, as the C library writes it.
        {{1999, 1, 3, 23, 59, 0, 0}, u"Sun Jan  3 23:59:00 1999\n"},
        {{2024, 2, 29, 0, 0, 0, 4}, u"Thu Feb 29 00:00:00 2024\n"},
        {{2024, 13, 1, 0, 0, 0, 9}, u"??? ???  1 00:00:00 2024\n"},
    };
    for (const TCase& c : cases)
        EXPECT_EQ(Platform::CTimeText(c.Time), c.Text);
}

// Threads that are not waited for at the end, such as a script run left to end alone, still
// read the clocks while the process ends and destroys its statics. Each case ends a process of
// its own with readers busy on every clock, so the end meets them at any point of a read.
class TimeSourceAtExitTest : public testing::TestWithParam<int>
{};

TEST_P(TimeSourceAtExitTest, ReadersOutlastTheProcessEnd)
{
    if (!Testing::InFreshProcess())
        return;
    for (int i = 0; i < 4; ++i)
        std::thread([] {
            for (;;) {
                (void)GetTickCount64();
                (void)WallClockUs();
            }
        }).detach();
    // Every reader is past its first read before the process ends.
    const std::uint64_t start = GetTickCount64();
    while (GetTickCount64() < start + 20) {
    }
}

INSTANTIATE_TEST_SUITE_P(Runs, TimeSourceAtExitTest, testing::Range(0, 8));

#include <Components/Controls/Progress/Marquee.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <limits>

namespace {

using Progressmontree::TMarquee;
using TSpan = TMarquee::TSpan;

TEST(MarqueeTest, StepsEverySixtyMilliseconds)
{
    EXPECT_EQ(TMarquee::Period, 60u);
}

TEST(MarqueeTest, BlockIsAQuarterOfTheGroove)
{
    struct TRow
    {
        int Groove;
        int Block;
    };
    for (const TRow row :
         {TRow{-5, 0}, TRow{0, 0}, TRow{1, 1}, TRow{3, 1}, TRow{100, 25}, TRow{316, 79}})
        EXPECT_EQ(TMarquee::BlockWidth(row.Groove), row.Block) << row.Groove;
}

TEST(MarqueeTest, BlockSweepsRightLeavesAndEntersFromTheLeft)
{
    struct TRow
    {
        std::uint64_t Ticks;
        TSpan Block;
    };
    // A groove of 100 pixels: a block of 25, a sweep of 125 pixels.
    for (const TRow row : {
             TRow{0, {0, 25}},     // flush with the left edge
             TRow{1, {8, 33}},     // one step on
             TRow{9, {72, 97}},    // last tick wholly inside
             TRow{12, {96, 100}},  // leaving at the right
             TRow{13, {0, 4}},     // entering from the left
             TRow{15, {0, 20}},
             TRow{16, {3, 28}},   // wholly inside again
             TRow{75, {0, 0}},    // just gone: nothing shows
             TRow{125, {0, 25}},  // the sweep repeats after as many ticks as it has pixels
             TRow{126, {8, 33}},
         })
        EXPECT_EQ(TMarquee::BlockAt(row.Ticks, 100), row.Block) << row.Ticks;
}

TEST(MarqueeTest, EveryTickMovesTheBlockOneStepOrWraps)
{
    for (const int groove : {1, 7, 100, 316}) {
        const int block = TMarquee::BlockWidth(groove);
        const int step = TMarquee::StepWidth(groove);
        for (std::uint64_t tick = 0; tick < 1000; ++tick) {
            const TSpan now = TMarquee::BlockAt(tick, groove);
            const TSpan next = TMarquee::BlockAt(tick + 1, groove);
            ASSERT_LE(0, now.Left) << groove << " " << tick;
            ASSERT_LE(now.Left, now.Right) << groove << " " << tick;
            ASSERT_LE(now.Right, groove) << groove << " " << tick;
            ASSERT_LE(now.Width(), block) << groove << " " << tick;
            // The leading edge moves by one step unless the block ran out at the right and
            // came back at the left.
            const bool wrapped = next.Right < now.Right;
            if (wrapped) {
                EXPECT_LT(next.Right, step) << groove << " " << tick;
            } else if (now.Right < groove) {
                EXPECT_EQ(next.Right - now.Right, std::min(step, groove - now.Right))
                    << groove << " " << tick;
            }
        }
    }
}

TEST(MarqueeTest, SmallGrooveStepsNoWiderThanTheBlock)
{
    // 7 pixels: a block of 1 that a step of 8 would leave standing on one sweep of 8 pixels.
    EXPECT_EQ(TMarquee::StepWidth(7), 1);
    EXPECT_EQ(TMarquee::StepWidth(100), TMarquee::Step);
    for (std::uint64_t tick = 0; tick < 7; ++tick)
        EXPECT_EQ(TMarquee::BlockAt(tick, 7),
                  (TSpan{static_cast<int>(tick), static_cast<int>(tick) + 1}))
            << tick;
    EXPECT_EQ(TMarquee::BlockAt(7, 7), TSpan{});
    EXPECT_EQ(TMarquee::BlockAt(8, 7), (TSpan{0, 1}));
}

TEST(MarqueeTest, HugeTickCountsStayInTheGroove)
{
    const std::uint64_t last = std::numeric_limits<std::uint64_t>::max();
    // 125 ticks make one sweep of a 100-pixel groove.
    EXPECT_EQ(TMarquee::BlockAt(last, 100), TMarquee::BlockAt(last % 125, 100));
}

TEST(MarqueeTest, NoGrooveShowsNoBlock)
{
    EXPECT_EQ(TMarquee::BlockAt(3, 0), TSpan{});
    EXPECT_EQ(TMarquee::BlockAt(3, -1), TSpan{});
}

TEST(MarqueeTest, TicksCountAndResetStartsTheSweepAgain)
{
    TMarquee marquee;
    EXPECT_EQ(marquee.Block(100), (TSpan{0, 25}));
    marquee.Tick();
    marquee.Tick();
    EXPECT_EQ(marquee.Ticks(), 2u);
    EXPECT_EQ(marquee.Block(100), (TSpan{16, 41}));
    marquee.Reset();
    EXPECT_EQ(marquee.Ticks(), 0u);
    EXPECT_EQ(marquee.Block(100), (TSpan{0, 25}));
}

}  // namespace

/*
 * Checks drawing helpers by worked values: a point on a circle in whole and in float coordinates,
 * a scaled rectangle, and a bitmap record from Init to Free. Whole-number results drop their
 * fraction toward zero. The y axis points down, so an angle that grows counter-clockwise first
 * makes y smaller.
 */
#include <Components/Controls/Graphics/DIBHelper.h>
#include <Components/Controls/Graphics/DrawHelpers.h>
#include <Components/Controls/Graphics/Scaling.h>

#include <gtest/gtest.h>

namespace {

using namespace Controls;

TEST(DrawHelpersTest, PointOnCircleTurnsCounterClockwiseFromTheRight)
{
    struct TCase
    {
        float Angle;
        std::uint32_t Radius;
        TPoint Expected;
    };
    const TCase cases[] = {
        {0, 10, {60, 40}},    // right
        {90, 10, {50, 30}},   // up: y shrinks
        {180, 10, {40, 40}},  // left
        {45, 10, {57, 32}},   // 7.07 truncated; 40 - 7.07 = 32.9 truncated
        {123, 0, {50, 40}},   // no radius: the centre
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Angle);
        TPoint point;
        EXPECT_TRUE(PointOnCircle({50, 40}, c.Angle, c.Radius, point));
        EXPECT_EQ(point, c.Expected);
    }
    const float angle = 90;
    const float radius = 2.5f;
    PointF point;
    EXPECT_TRUE(PointOnCircle(PointF{1.5f, 1.5f}, &angle, &radius, point));
    EXPECT_NEAR(point.X, 1.5f, 1e-5);
    EXPECT_NEAR(point.Y, -1.0f, 1e-5);
}

TEST(DrawHelpersTest, ScaleRectTruncatesEachEdge)
{
    EXPECT_EQ(ScaleRect({1, 3, 5, 7}, 1.5f), (TRect{1, 4, 7, 10}));
    // -3 * 1.5 = -4.5 becomes -4, not -5, so a negative edge moves toward zero as well.
    EXPECT_EQ(ScaleRect({-3, 0, 2, 9}, 1.5f), (TRect{-4, 0, 3, 13}));
}

TEST(DrawHelpersTest, DibInfosZeroOnInitAndFree)
{
    TDIBINFOS infos;
    infos.Init(3, 2, 12);
    // Fatal on null, because the loop below reads through Bits.
    ASSERT_NE(infos.Bits, nullptr);
    EXPECT_EQ(infos.Size, 24u);
    for (std::size_t i = 0; i < infos.Size; ++i)
        EXPECT_EQ(infos.Bits[i], 0);
    infos.Free();
    EXPECT_EQ(infos.Bits, nullptr);
    EXPECT_EQ(infos.Width, 0);
    EXPECT_EQ(infos.Size, 0u);
}

}  // namespace

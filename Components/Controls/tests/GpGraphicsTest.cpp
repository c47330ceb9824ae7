/*
 * Checks matrix, brush and drawing classes that work on top of a QPainter. Matrices are tested by
 * mapping single points, and brushes by reading back their blend or their QBrush. GpGraphics works
 * on a painter the test owns, so its settings show up in that painter's render hints and its
 * drawing in the QImage below.
 */
#include <Components/Controls/Graphics/GpGraphics.h>
#include <Components/Controls/Graphics/GpMatrix.h>

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

#include <cmath>

namespace {

using Controls::GpGraphics;
using Controls::GpMatrix;
using Controls::GpMatrixOrder;
using Controls::PointF;

// Allows 0.001 on each axis, because a rotation in floats need not land exactly on whole numbers.
bool Near(PointF a, PointF b)
{
    return std::abs(a.X - b.X) < 1e-3f && std::abs(a.Y - b.Y) < 1e-3f;
}

TEST(GpMatrixTest, PrependedStepsActOnThePointFirstAppendedOnesLast)
{
    GpMatrix prepended;
    prepended.Scale(2, 2, GpMatrixOrder::Prepend);
    // Prepending puts this step ahead of the scale although it is called later: (100 + 10) * 2 =
    // 220.
    prepended.Translate(10, 0, GpMatrixOrder::Prepend);
    // Moved by the view first, then scaled.
    EXPECT_TRUE(Near(prepended.Map({100, 100}), {220, 200}));
    GpMatrix appended;
    appended.Scale(2, 2, GpMatrixOrder::Append);
    appended.Translate(10, 0, GpMatrixOrder::Append);
    // The same calls appended run in call order: 100 * 2 + 10 = 210.
    EXPECT_TRUE(Near(appended.Map({100, 100}), {210, 200}));
    GpMatrix rotated;
    rotated.RotateAt(90, {10, 10}, GpMatrixOrder::Append);
    // The point lies 10 to the right of the centre (10, 10). A positive quarter turn with y
    // pointing down takes it 10 below the centre, to (10, 20).
    EXPECT_TRUE(Near(rotated.Map({20, 10}), {10, 20}));
}

TEST(GpGraphicsTest, QualitySettingsSwitchTheRenderHints)
{
    QImage image(10, 10, QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&image);
    GpGraphics graphics(painter);
    const struct
    {
        std::int32_t Smoothing;
        bool Antialiased;
    } cases[] = {{Controls::SmoothingModeDefault, false},
                 {Controls::SmoothingModeHighSpeed, false},
                 {Controls::SmoothingModeHighQuality, true},
                 {Controls::SmoothingModeAntiAlias, true}};
    for (const auto& c : cases) {
        graphics.SetSmoothingMode(c.Smoothing);
        EXPECT_EQ(painter.testRenderHint(QPainter::Antialiasing), c.Antialiased) << c.Smoothing;
        EXPECT_EQ(graphics.GetSmoothingMode(), c.Smoothing);
    }
    graphics.SetInterpolationMode(Controls::InterpolationModeLowQuality);
    EXPECT_FALSE(painter.testRenderHint(QPainter::SmoothPixmapTransform));
    graphics.SetInterpolationMode(Controls::InterpolationModeBilinear);
    EXPECT_TRUE(painter.testRenderHint(QPainter::SmoothPixmapTransform));
}

TEST(GpGraphicsTest, ClearFillsTheWholeDeviceWhateverTheTransformAndClip)
{
    QImage image(20, 20, QImage::Format_ARGB32_Premultiplied);
    image.fill(0xFF000000);
    {
        // Must be gone before the pixels are read, so the block ends the painting first.
        QPainter painter(&image);
        GpGraphics graphics(painter);
        graphics.ScaleTransform(0.1f, 0.1f);
        // Under the 0.1 scale this clip covers only about one device pixel, as 10 * 0.1 = 1. The
        // far corner can turn green only if Clear passes over both the transform and the clip.
        graphics.SetClip({0, 0, 10, 10});
        graphics.Clear(0xFF00FF00);
    }
    EXPECT_EQ(image.pixel(19, 19), 0xFF00FF00u);
}

TEST(GpGraphicsTest, APieRunsClockwiseFromItsStartAngle)
{
    QImage image(100, 100, QImage::Format_ARGB32_Premultiplied);
    image.fill(0xFFFFFFFF);
    {
        QPainter painter(&image);
        GpGraphics graphics(painter);
        // Without antialiasing the pixels keep pure colours, so they can be compared exactly.
        graphics.SetSmoothingMode(Controls::SmoothingModeHighSpeed);
        graphics.FillPie(Controls::GpSolidBrush(0xFF0000FF), {0, 0, 100, 100}, 0, 90);
    }
    // Clockwise on the screen: from the x axis down to the bottom.
    EXPECT_EQ(image.pixel(75, 60), 0xFF0000FFu);
    // This point lies above the centre (50, 50), in the quarter that a counter-clockwise sweep
    // would have filled.
    EXPECT_EQ(image.pixel(75, 40), 0xFFFFFFFFu);
}

TEST(GpGraphicsTest, ABellBlendPeaksAtItsFocusAndEndsAtNothing)
{
    Controls::GpLinearGradientBrush brush({0, 0, 10, 10}, 0xFF000000, 0xFFFFFFFF, 45, false);
    brush.SetBlendBellShape(0.5f, 0.5f);
    const auto& factors = brush.GetBlendFactors();
    const auto& positions = brush.GetBlendPositions();
    ASSERT_EQ(factors.size(), positions.size());
    // Two ends and a peak need at least three points. The check is fatal because front() and
    // back() are undefined on an empty vector.
    ASSERT_GE(factors.size(), 3u);
    EXPECT_NEAR(factors.front(), 0.0f, 1e-4f);
    EXPECT_NEAR(factors.back(), 0.0f, 1e-4f);
    EXPECT_NEAR(positions.front(), 0.0f, 1e-4f);
    EXPECT_NEAR(positions.back(), 1.0f, 1e-4f);
    float peak = 0;
    float peakAt = -1;
    for (std::size_t i = 0; i < factors.size(); ++i) {
        // The strict comparison keeps the first position if several points share the highest
        // factor.
        if (factors[i] > peak) {
            peak = factors[i];
            peakAt = positions[i];
        }
    }
    // The curve rises only to the 0.5 it was given, not to a full 1, and reaches it halfway along.
    EXPECT_NEAR(peak, 0.5f, 1e-4f);
    EXPECT_NEAR(peakAt, 0.5f, 1e-4f);
}

TEST(GpGraphicsTest, AHatchBrushDrawsItsPatternInTheForegroundColour)
{
    const Controls::GpHatchBrush hatch(Controls::HatchStyleDiagonalCross, 0xFFFF0000, 0xFF00FF00);
    EXPECT_EQ(hatch.GetQBrush().style(), Qt::DiagCrossPattern);
    // 0xFFFF0000 is opaque red in ARGB order; the second colour, green, must not end up as the
    // brush's colour.
    EXPECT_EQ(hatch.GetQBrush().color(), QColor(255, 0, 0));
}

}  // namespace

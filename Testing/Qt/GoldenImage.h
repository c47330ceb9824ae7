#pragma once

#include <gtest/gtest.h>

#include <QImage>
#include <QString>
#include <QWidget>

namespace Testing {

/// How far a picture may stray from its golden image: a pixel differs when one of its
/// channels differs by more than Channel, and a picture matches when at most Permille of its
/// pixels differ. Sizes must be equal.
struct TGoldenTolerance
{
    int Channel = 16;
    int Permille = 5;
};

/// The pixels of two pictures of one size that differ beyond the channel tolerance.
long long CountDifferingPixels(const QImage& actual, const QImage& expected, int channel);

/// Compares the picture (in ARGB32) with goldenFolder/<name>.png. On a mismatch, or when the
/// golden file is missing, it writes <name>.actual.png and <name>.diff.png (differing pixels
/// red) to failureFolder and names both. With QXM_UPDATE_GOLDEN=1 it writes the golden file
/// instead and passes.
testing::AssertionResult MatchesGolden(const QImage& image,
                                       const QString& goldenFolder,
                                       const QString& failureFolder,
                                       const QString& name,
                                       TGoldenTolerance tolerance = {});

/// The widget's grab as the comparison takes it.
QImage GrabImage(const QWidget& widget);

/// Delivers the posted events, then repaints the widget at once.
void WaitForFrame(QWidget& widget);

}  // namespace Testing

// A test program names its library's golden folder and its own failure folder at build time.
#if defined(QXM_GOLDEN_DIR) && defined(QXM_GOLDEN_FAILURE_DIR)
namespace Testing {

inline void
ExpectMatchesGolden(const QImage& image, const char* name, TGoldenTolerance tolerance = {})
{
    EXPECT_TRUE(MatchesGolden(image, QStringLiteral(QXM_GOLDEN_DIR),
                              QStringLiteral(QXM_GOLDEN_FAILURE_DIR), QString::fromUtf8(name),
                              tolerance));
}

inline void
ExpectMatchesGolden(const QWidget& widget, const char* name, TGoldenTolerance tolerance = {})
{
    ExpectMatchesGolden(GrabImage(widget), name, tolerance);
}

}  // namespace Testing
#endif

/*
 * Checks the image comparison itself, in a folder made for the test: small differences pass,
 * larger ones fail and leave an actual and a diff picture, and an environment variable turns
 * comparing into writing. SetUp stores the stripes as the golden picture that the tests then vary.
 */
#include <Testing/Qt/GoldenImage.h>
#include <Testing/TestFolder.h>

#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>

#include <cstdlib>

namespace {

using Testing::MatchesGolden;

// A small picture with structure in every column, so a shift by one column shows.
QImage Stripes()
{
    QImage image(40, 10, QImage::Format_ARGB32);
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x)
            image.setPixel(x, y, x % 2 ? qRgb(0, 0, 0) : qRgb(255, 255, 255));
    }
    return image;
}

class GoldenImageTest : public testing::Test
{
protected:
    void SetUp() override
    {
        const QString folder = QString::fromStdString(Testing::TestFolder());
        FGolden = folder + QStringLiteral("golden");
        // Only the path is set; the folder is not created, so its existence later tells that a
        // comparison failed.
        FFailures = folder + QStringLiteral("failures");
        QDir().mkpath(FGolden);
        ASSERT_TRUE(Stripes().save(FGolden + QStringLiteral("/stripes.png"), "PNG"));
        ::unsetenv("QXM_UPDATE_GOLDEN");
    }

    bool FailureFilesWritten(const char* name) const
    {
        return QFileInfo::exists(FFailures + u'/' + QLatin1String(name) + ".actual.png")
               && QFileInfo::exists(FFailures + u'/' + QLatin1String(name) + ".diff.png");
    }

    QString FGolden;
    QString FFailures;
};

TEST_F(GoldenImageTest, OnePixelOffByTenPasses)
{
    QImage image = Stripes();
    // White turned from 255 to 245, a difference of 10 that is still within the channel limit.
    image.setPixel(4, 4, qRgb(245, 245, 245));
    image.setPixel(5, 5, qRgb(100, 100, 100));  // one pixel of 400 beyond the channel limit
    EXPECT_TRUE(MatchesGolden(image, FGolden, FFailures, QStringLiteral("stripes")));
    EXPECT_FALSE(QDir(FFailures).exists());
}

TEST_F(GoldenImageTest, ShiftedByOneColumnFailsAndWritesBothFiles)
{
    // Moving by one column swaps black and white in every column, so nearly the whole picture
    // differs. The copy reaches one column past the edge, which Qt fills with transparent pixels.
    const QImage shifted = Stripes().copy(1, 0, 40, 10);
    const auto result = MatchesGolden(shifted, FGolden, FFailures, QStringLiteral("stripes"));
    EXPECT_FALSE(result);
    EXPECT_NE(std::string(result.message()).find("stripes.actual.png"), std::string::npos);
    EXPECT_NE(std::string(result.message()).find("stripes.diff.png"), std::string::npos);
    EXPECT_TRUE(FailureFilesWritten("stripes"));
    QImage diff(FFailures + QStringLiteral("/stripes.diff.png"));
    // The first pixel is white in the golden picture and black in the shifted one; the diff marks
    // it red.
    EXPECT_EQ(diff.pixel(0, 0), qRgb(255, 0, 0));
}

TEST_F(GoldenImageTest, SizeMismatchAndMissingGoldenFail)
{
    // One column narrower, so the sizes differ although the shared pixels are equal.
    EXPECT_FALSE(
        MatchesGolden(Stripes().copy(0, 0, 39, 10), FGolden, FFailures, QStringLiteral("stripes")));
    EXPECT_FALSE(MatchesGolden(Stripes(), FGolden, FFailures, QStringLiteral("absent")));
    // Even with no golden picture to compare with, both files are written.
    EXPECT_TRUE(FailureFilesWritten("absent"));
}

TEST_F(GoldenImageTest, UpdateWritesTheGoldenInstead)
{
    ::setenv("QXM_UPDATE_GOLDEN", "1", 1);
    QImage image = Stripes();
    image.fill(Qt::blue);
    EXPECT_TRUE(MatchesGolden(image, FGolden, FFailures, QStringLiteral("fresh")));
    ::unsetenv("QXM_UPDATE_GOLDEN");
    // With the variable gone this is a true comparison, and it passes only if the call before
    // stored the blue picture.
    EXPECT_TRUE(MatchesGolden(image, FGolden, FFailures, QStringLiteral("fresh")));
}

}  // namespace

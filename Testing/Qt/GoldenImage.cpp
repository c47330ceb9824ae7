/*
 * Compares pictures with stored golden images and leaves evidence when they differ. MatchesGolden
 * brings both sides to ARGB32, checks the sizes, and then counts the pixels outside the tolerance.
 * Its mismatch paths go through WriteFailure, whose text is added to the assertion message. In
 * update mode it stores the picture and returns before any comparison.
 */
#include "GoldenImage.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#include <cstdlib>
#include <cstring>

namespace Testing {

namespace {

bool UpdatingGolden()
{
    const char* update = std::getenv("QXM_UPDATE_GOLDEN");
    return update && std::strcmp(update, "1") == 0;
}

// The limit itself still matches: with a channel tolerance of 16, values 100 and 116 are equal,
// 100 and 117 are not.
bool ChannelsDiffer(QRgb a, QRgb b, int channel)
{
    return std::abs(qRed(a) - qRed(b)) > channel || std::abs(qGreen(a) - qGreen(b)) > channel
           || std::abs(qBlue(a) - qBlue(b)) > channel || std::abs(qAlpha(a) - qAlpha(b)) > channel;
}

// Writes what the test saw and where it strayed; answers the message that names both files.
QString WriteFailure(const QImage& actual,
                     const QImage& expected,
                     const QString& failureFolder,
                     const QString& name,
                     int channel)
{
    // Saving an image does not create folders, so this comes first.
    QDir().mkpath(failureFolder);
    const QString actualPath = failureFolder + u'/' + name + QStringLiteral(".actual.png");
    const QString diffPath = failureFolder + u'/' + name + QStringLiteral(".diff.png");
    actual.save(actualPath, "PNG");
    QImage diff(actual.size(), QImage::Format_ARGB32);
    diff.fill(Qt::white);
    for (int y = 0; y < actual.height(); ++y) {
        for (int x = 0; x < actual.width(); ++x) {
            // Pixels outside the expected picture are marked without being read. With a missing
            // golden file the expected picture is empty, so the whole diff turns red.
            const bool inside = x < expected.width() && y < expected.height();
            if (!inside || ChannelsDiffer(actual.pixel(x, y), expected.pixel(x, y), channel))
                diff.setPixel(x, y, qRgb(255, 0, 0));
        }
    }
    diff.save(diffPath, "PNG");
    return QStringLiteral("; see ") + actualPath + QStringLiteral(" and ") + diffPath;
}

}  // namespace

// Walks the size of the actual picture, so the expected one must be at least as large;
// MatchesGolden compares sizes before calling.
long long CountDifferingPixels(const QImage& actual, const QImage& expected, int channel)
{
    long long count = 0;
    for (int y = 0; y < actual.height(); ++y) {
        for (int x = 0; x < actual.width(); ++x) {
            if (ChannelsDiffer(actual.pixel(x, y), expected.pixel(x, y), channel))
                ++count;
        }
    }
    return count;
}

testing::AssertionResult MatchesGolden(const QImage& image,
                                       const QString& goldenFolder,
                                       const QString& failureFolder,
                                       const QString& name,
                                       TGoldenTolerance tolerance)
{
    const QImage actual = image.convertToFormat(QImage::Format_ARGB32);
    const QString goldenPath = goldenFolder + u'/' + name + QStringLiteral(".png");
    if (UpdatingGolden()) {
        QDir().mkpath(goldenFolder);
        if (!actual.save(goldenPath, "PNG"))
            return testing::AssertionFailure() << "cannot write " << goldenPath.toStdString();
        return testing::AssertionSuccess();
    }
    QImage expected;
    if (!QFileInfo::exists(goldenPath) || !expected.load(goldenPath, "PNG")) {
        return testing::AssertionFailure()
               << "golden image " << goldenPath.toStdString() << " is missing"
               << WriteFailure(actual, QImage(), failureFolder, name, tolerance.Channel)
                      .toStdString();
    }
    expected = expected.convertToFormat(QImage::Format_ARGB32);
    if (expected.size() != actual.size()) {
        return testing::AssertionFailure()
               << name.toStdString() << ": size " << actual.width() << "x" << actual.height()
               << ", golden " << expected.width() << "x" << expected.height()
               << WriteFailure(actual, expected, failureFolder, name, tolerance.Channel)
                      .toStdString();
    }
    const long long differing = CountDifferingPixels(actual, expected, tolerance.Channel);
    const long long pixels = static_cast<long long>(actual.width()) * actual.height();
    // Multiplying both sides avoids the rounding of a division. For 100 by 100 pixels and 5
    // permille, 50 differing pixels pass and 51 fail.
    if (differing * 1000 > pixels * tolerance.Permille) {
        return testing::AssertionFailure()
               << name.toStdString() << ": " << differing << " of " << pixels << " pixels differ"
               << WriteFailure(actual, expected, failureFolder, name, tolerance.Channel)
                      .toStdString();
    }
    return testing::AssertionSuccess();
}

QImage GrabImage(const QWidget& widget)
{
    // QWidget::grab is not const, hence the cast.
    return const_cast<QWidget&>(widget).grab().toImage().convertToFormat(QImage::Format_ARGB32);
}

void WaitForFrame(QWidget& widget)
{
    // Pending layout and update events go first, so the repaint shows their outcome.
    QCoreApplication::sendPostedEvents();
    widget.repaint();
}

}  // namespace Testing

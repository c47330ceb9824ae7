/*
 * Checks that a TQXMBitmap has an image only while it has a size, that it can be drawn through a
 * QPainter or a TCanvas, and that it counts change notices. The last test covers CreateBitmapOnce,
 * which lets several threads share one bitmap through an atomic pointer.
 */
#include <Components/Controls/Graphics/Canvas.h>
#include <Components/Controls/Graphics/QXMPaint.h>
#include <QXMUtil/TestSupport/CapturedFormatter.h>

#include <gtest/gtest.h>

#include <thread>
#include <vector>

namespace {

using Qxmpaint_ns::CreateBitmapOnce;
using Qxmpaint_ns::TQXMBitmap;

TEST(QXMBitmapTest, NameIsMadeFromTheAddress)
{
    TQXMBitmap bitmap;
    EXPECT_EQ(
        bitmap.Name(), Platform::UString(u"QXMBitmap_") + [&] {
            // The default name holds the object's address in decimal digits.
            const std::string digits = std::to_string(reinterpret_cast<std::uintptr_t>(&bitmap));
            return Platform::UString(digits.begin(), digits.end());
        }());
    EXPECT_EQ(bitmap.GetBitmap(), nullptr);
}

TEST(QXMBitmapTest, ZeroSizeFreesAndALaterSizeCreates)
{
    TQXMBitmap bitmap;
    bitmap.SetSize(4, 3);
    ASSERT_NE(bitmap.GetBitmap(), nullptr);
    EXPECT_EQ(bitmap.GetBitmap()->size(), QSize(4, 3));
    bitmap.SetSize(0, 0);
    EXPECT_EQ(bitmap.GetBitmap(), nullptr);
    EXPECT_EQ(bitmap.Width(), 0);
    bitmap.SetSize(10, 10);
    ASSERT_NE(bitmap.GetBitmap(), nullptr);
    EXPECT_EQ(bitmap.GetBitmap()->size(), QSize(10, 10));
    bitmap.FreeImage();
    EXPECT_EQ(bitmap.GetBitmap(), nullptr);
}

TEST(QXMBitmapTest, DrawsAndReadsAPixelBack)
{
    TQXMBitmap bitmap;
    bitmap.SetSize(10, 10);
    bitmap.GetBitmap()->fill(qRgb(20, 40, 60));
    QImage target(30, 30, QImage::Format_ARGB32);
    target.fill(Qt::white);
    {
        QPainter painter(&target);
        // A 10 by 10 image drawn at (5, 5) covers 5 to 14 in both directions, so (14, 14) is its
        // last pixel and (15, 15) must stay white.
        bitmap.DrawTo_2(painter, 5, 5);
    }
    EXPECT_EQ(target.pixel(5, 5), qRgb(20, 40, 60));
    EXPECT_EQ(target.pixel(14, 14), qRgb(20, 40, 60));
    EXPECT_EQ(target.pixel(15, 15), qRgb(255, 255, 255));
    {
        QPainter painter(&target);
        Controls::TCanvas canvas(painter);
        // The canvas variant takes a target rectangle and stretches the image to it: x 0 to 29 and
        // y 20 to 29, with (29, 29) as the far corner.
        bitmap.DrawTo(&canvas, 0, 20, 30, 10);
    }
    EXPECT_EQ(target.pixel(29, 29), qRgb(20, 40, 60));
}

TEST(QXMBitmapTest, SecondChangeLogs403)
{
    TCapturedFormatter formatter({u"-debug:0xFFFFFFFF"});
    TQXMBitmap bitmap;
    bitmap.SetName(u"preview");
    // The first change is counted but not logged. The warning belongs to a repeated change, when a
    // device context may already have been made for the bitmap.
    bitmap.NotifyChanged();
    EXPECT_TRUE(formatter.LinesWith(u"Handle_OnBitmapChanged").empty());
    bitmap.NotifyChanged();
    EXPECT_EQ(bitmap.ChangeCount(), 2u);
    const auto lines = formatter.LinesWith(
        u"TQXMBitmap::Handle_OnBitmapChanged(preview) -> Maybe device context of related "
        u"bitmap has needs to be reintialized!");
    EXPECT_EQ(lines.size(), 1u);
}

TEST(QXMBitmapTest, CreateBitmapOnceKeepsOneOfEightRacers)
{
    std::atomic<TQXMBitmap*> slot{nullptr};
    std::vector<TQXMBitmap*> seen(8);
    std::vector<std::thread> threads;
    // Each thread writes its own element of seen, so no lock is needed. Whichever thread fills the
    // slot first wins, and the others must return that same bitmap instead of one of their own.
    for (int i = 0; i < 8; ++i)
        threads.emplace_back([&, i] { seen[i] = CreateBitmapOnce(slot); });
    for (std::thread& thread : threads)
        thread.join();
    ASSERT_NE(slot.load(), nullptr);
    for (TQXMBitmap* bitmap : seen)
        EXPECT_EQ(bitmap, slot.load());
    // The slot is a plain pointer and frees nothing, so the caller deletes the one bitmap that is
    // left.
    delete slot.load();
}

}  // namespace

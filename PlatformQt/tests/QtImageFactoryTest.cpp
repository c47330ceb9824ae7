#include <PlatformQt/QtImageFactory.h>

#include <gtest/gtest.h>

#include <QBuffer>
#include <QImage>

#include <vector>

namespace {

using Platform::Ui::TImageKind;
using PlatformQt::TQtBitmap;
using PlatformQt::TQtImageFactory;

std::vector<std::uint8_t> Encoded(const QImage& image, const char* format)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return {bytes.begin(), bytes.end()};
}

TEST(QtImageFactoryTest, DecodesPngAndBmpIntoTheRequestedSize)
{
    QImage source(4, 2, QImage::Format_ARGB32);
    source.fill(qRgb(10, 200, 30));
    TQtImageFactory factory;
    for (const char* format : {"PNG", "BMP"}) {
        SCOPED_TRACE(format);
        const auto bytes = Encoded(source, format);
        const auto same = factory.Decode(bytes, TImageKind::ikBitmap, 4, 2);
        ASSERT_NE(same, nullptr);
        EXPECT_EQ(same->GetWidth(), 4);
        EXPECT_EQ(same->GetHeight(), 2);
        EXPECT_EQ(same->GetBitsPerPixel(), 32u);
        EXPECT_EQ(dynamic_cast<TQtBitmap&>(*same).Image().pixel(3, 1), qRgb(10, 200, 30));
        const auto scaled = factory.Decode(bytes, TImageKind::ikBitmap, 8, 6);
        ASSERT_NE(scaled, nullptr);
        EXPECT_EQ(scaled->GetWidth(), 8);
        EXPECT_EQ(scaled->GetHeight(), 6);
    }
}

TEST(QtImageFactoryTest, UnreadableBytesAndMetafilesGiveNull)
{
    TQtImageFactory factory;
    const std::vector<std::uint8_t> junk = {1, 2, 3, 4, 5};
    EXPECT_EQ(factory.Decode(junk, TImageKind::ikBitmap, 4, 4), nullptr);
    EXPECT_EQ(factory.Decode({}, TImageKind::ikBitmap, 4, 4), nullptr);
    QImage source(2, 2, QImage::Format_ARGB32);
    source.fill(Qt::red);
    const auto png = Encoded(source, "PNG");
    EXPECT_EQ(factory.Decode(png, TImageKind::ikMetafile, 2, 2), nullptr);
    EXPECT_EQ(factory.Decode(png, TImageKind::ikBitmap, 0, 2), nullptr);
}

TEST(QtImageFactoryTest, ReadInfoGivesTheStoredSizeAndDepth)
{
    struct TCase
    {
        const char* Format;
        QImage::Format Pixels;
        std::uint32_t Bits;
    };
    const TCase cases[] = {{"BMP", QImage::Format_RGB32, 24},
                           {"PNG", QImage::Format_RGB888, 24},
                           {"PNG", QImage::Format_ARGB32, 32},
                           {"PNG", QImage::Format_Grayscale8, 8},
                           {"BMP", QImage::Format_Mono, 1}};
    TQtImageFactory factory;
    for (const TCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.Format << " " << c.Bits);
        QImage source(30, 20, c.Pixels);
        source.fill(0);
        const auto bytes = Encoded(source, c.Format);
        Platform::Ui::TImageInfo info;
        ASSERT_TRUE(factory.ReadInfo(bytes, TImageKind::ikBitmap, info));
        EXPECT_EQ(info.Width, 30);
        EXPECT_EQ(info.Height, 20);
        EXPECT_EQ(info.BitsPerPixel, c.Bits);
    }
    Platform::Ui::TImageInfo info;
    const std::vector<std::uint8_t> junk = {1, 2, 3, 4, 5};
    EXPECT_FALSE(factory.ReadInfo(junk, TImageKind::ikBitmap, info));
    EXPECT_FALSE(factory.ReadInfo({}, TImageKind::ikBitmap, info));
}

}  // namespace

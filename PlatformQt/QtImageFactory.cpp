/*
 * Turns encoded picture bytes into Qt images and reports their size and depth. Decode yields a
 * bitmap scaled to the size asked for, while ReadInfo leaves the pixels undecoded and takes the
 * depth from the raw header first. A separate conversion turns a picture held as core pixels into
 * a QImage.
 */
#include "QtImageFactory.h"

#include <QBuffer>
#include <QByteArray>
#include <QImageReader>
#include <QPixelFormat>

#include <algorithm>
#include <iterator>

namespace PlatformQt {

namespace {

/// The bits per pixel a BMP's info header or a PNG's header chunk records; 0 for other bytes.
/// Qt's readers widen 24-bit pictures to 32 bits, so the stored depth is read here.
std::uint32_t StoredBitsPerPixel(std::span<const std::uint8_t> bytes)
{
    // The depth is the little-endian 16-bit number at bytes 28 and 29, hence the minimum of 30
    // bytes: 24 and 0 give 24.
    if (bytes.size() >= 30 && bytes[0] == 'B' && bytes[1] == 'M')
        return static_cast<std::uint32_t>(bytes[28] | (bytes[29] << 8));
    constexpr std::uint8_t pngSignature[] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
    // Bytes 24 and 25 hold the bit depth and the colour type, so 26 bytes are enough.
    if (bytes.size() >= 26
        && std::equal(std::begin(pngSignature), std::end(pngSignature), bytes.begin())) {
        const std::uint32_t bitDepth = bytes[24];
        // The header's bit depth is per sample, so it is multiplied by the samples of a pixel:
        // colour type 2 at depth 8 gives 24, type 6 gives 32. Grey and palette pictures have one
        // sample.
        switch (bytes[25]) {  // colour type
        case 0:
        case 3:
            return bitDepth;
        case 2:
            return 3 * bitDepth;
        case 4:
            return 2 * bitDepth;
        case 6:
            return 4 * bitDepth;
        default:
            return 0;
        }
    }
    return 0;
}

}  // namespace

std::shared_ptr<Platform::Ui::IBitmap> TQtImageFactory::Decode(std::span<const std::uint8_t> bytes,
                                                               Platform::Ui::TImageKind kind,
                                                               std::int32_t width,
                                                               std::int32_t height)
{
    if (kind != Platform::Ui::TImageKind::ikBitmap || bytes.empty() || width <= 0 || height <= 0)
        return nullptr;
    QImage image;
    // ICO: the program's own icons are handed to image lists the same way.
    for (const char* format : {"PNG", "BMP", "JPG", "ICO"}) {
        // The first format that loads ends the loop. If all four fail, the image is null and so is
        // the answer.
        if (image.loadFromData(bytes.data(), static_cast<int>(bytes.size()), format))
            break;
    }
    if (image.isNull())
        return nullptr;
    // One pixel format for all bitmaps, so a decoded bitmap reports 32 bits per pixel whatever
    // depth was stored.
    image = image.convertToFormat(QImage::Format_ARGB32);
    if (image.width() != width || image.height() != height)
        image = image.scaled(width, height, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    return std::make_shared<TQtBitmap>(std::move(image));
}

bool TQtImageFactory::ReadInfo(std::span<const std::uint8_t> bytes,
                               Platform::Ui::TImageKind kind,
                               Platform::Ui::TImageInfo& info)
{
    if (kind != Platform::Ui::TImageKind::ikBitmap || bytes.empty())
        return false;
    // Wraps the caller's bytes without copying them. They must stay alive while the buffer and
    // reader are in use, which ends with this method.
    QByteArray data = QByteArray::fromRawData(reinterpret_cast<const char*>(bytes.data()),
                                              static_cast<qsizetype>(bytes.size()));
    QBuffer buffer(&data);
    if (!buffer.open(QIODevice::ReadOnly))
        return false;
    QImageReader reader(&buffer);
    const QSize size = reader.size();
    // Nothing has been written to info up to here, so a failure leaves it untouched.
    if (!size.isValid())
        return false;
    info.Width = size.width();
    info.Height = size.height();
    info.BitsPerPixel = StoredBitsPerPixel(bytes);
    // The header gave no depth, as for a JPEG, so the reader's format decides; 0 remains when that
    // is unknown too.
    if (info.BitsPerPixel == 0) {
        const QImage::Format format = reader.imageFormat();
        info.BitsPerPixel =
            format == QImage::Format_Invalid
                ? 0
                : static_cast<std::uint32_t>(QImage::toPixelFormat(format).bitsPerPixel());
    }
    return true;
}

QImage PixelImageToQImage(const Platform::Ui::TPixelImage& picture)
{
    QImage image(picture.Width(), picture.Height(), QImage::Format_ARGB32);
    // A transparent pixel is stored as 0, which has zero alpha in this format.
    for (std::int32_t y = 0; y < picture.Height(); ++y)
        for (std::int32_t x = 0; x < picture.Width(); ++x)
            image.setPixel(x, y, picture.IsTransparent(x, y) ? 0u : picture.GetPixel(x, y));
    return image;
}

}  // namespace PlatformQt

#include "QtImageFactory.h"

namespace PlatformQt {

std::shared_ptr<Platform::Ui::IBitmap> TQtImageFactory::Decode(std::span<const std::uint8_t> bytes,
                                                               Platform::Ui::TImageKind kind,
                                                               std::int32_t width,
                                                               std::int32_t height)
{
    if (kind != Platform::Ui::TImageKind::ikBitmap || bytes.empty() || width <= 0 || height <= 0)
        return nullptr;
    QImage image;
    for (const char* format : {"PNG", "BMP", "JPG"}) {
        if (image.loadFromData(bytes.data(), static_cast<int>(bytes.size()), format))
            break;
    }
    if (image.isNull())
        return nullptr;
    image = image.convertToFormat(QImage::Format_ARGB32);
    if (image.width() != width || image.height() != height)
        image = image.scaled(width, height, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    return std::make_shared<TQtBitmap>(std::move(image));
}

}  // namespace PlatformQt

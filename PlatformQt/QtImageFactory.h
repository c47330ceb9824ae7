#pragma once

#include <Platform/Ui/ImageFactory.h>
#include <Platform/Ui/PixelImage.h>

#include <QImage>

namespace PlatformQt {

/// A decoded picture kept as a Qt image.
class TQtBitmap : public Platform::Ui::IBitmap
{
public:
    explicit TQtBitmap(QImage image)
        : FImage(std::move(image))
    {}

    std::int32_t GetWidth() const override { return FImage.width(); }
    std::int32_t GetHeight() const override { return FImage.height(); }
    std::uint32_t GetBitsPerPixel() const override
    {
        return static_cast<std::uint32_t>(FImage.depth());
    }
    const QImage& Image() const { return FImage; }

private:
    QImage FImage;
};

/// Decodes PNG, BMP and JPEG pictures with Qt's image readers. Metafiles are not decoded yet:
/// they answer null, as bytes that cannot be read do.
class TQtImageFactory : public Platform::Ui::IImageFactory
{
public:
    std::shared_ptr<Platform::Ui::IBitmap> Decode(std::span<const std::uint8_t> bytes,
                                                  Platform::Ui::TImageKind kind,
                                                  std::int32_t width,
                                                  std::int32_t height) override;
    /// The size from the image reader; the depth from a BMP's or PNG's header, else from
    /// the reader's pixel format.
    bool ReadInfo(std::span<const std::uint8_t> bytes,
                  Platform::Ui::TImageKind kind,
                  Platform::Ui::TImageInfo& info) override;
};

/// The picture core code drew, its transparent pixels fully transparent.
QImage PixelImageToQImage(const Platform::Ui::TPixelImage& picture);

}  // namespace PlatformQt

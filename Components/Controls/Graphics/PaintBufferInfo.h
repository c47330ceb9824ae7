#pragma once

#include <Components/Controls/Graphics/DIBHelper.h>

#include <QImage>

#include <cstdint>
#include <memory>

namespace Qxmpaint_ns {

/// A layer's 32-bit bitmap description; its width and height are the layer's size.
struct TBitmapDescription
{
    std::uint32_t HeaderSize = 40;
    std::int32_t Width = 0;
    std::int32_t Height = 0;
    std::uint16_t Planes = 1;
    std::uint16_t BitCount = 32;
    std::uint32_t Compression = 0;
    std::uint32_t SizeImage = 0;
    std::int32_t XPelsPerMeter = 0;
    std::int32_t YPelsPerMeter = 0;
    std::uint32_t ClrUsed = 0;
    std::uint32_t ClrImportant = 0;
    std::uint32_t Colors[1] = {0};
};

/// One off-screen layer of an owner-drawn control.
struct TPaintBufferInfo
{
    std::int32_t Id = 0;
    /// Kept for the layer's users; the renderers leave them alone.
    std::int32_t Reserved[4] = {-1, -1, -1, -1};
    QImage Image;
    TBitmapDescription Description;
    /// The pixels the image lies over when the layer keeps its own (the GL renderer's).
    std::uint32_t* PixelBits = nullptr;
    std::unique_ptr<std::uint32_t[]> OwnPixels;
    Controls::TDIBINFOS DIBInfos;

    /// Drops the image and the layer's own pixels.
    void FreeImage()
    {
        Image = QImage();
        PixelBits = nullptr;
        OwnPixels.reset();
    }
};

}  // namespace Qxmpaint_ns

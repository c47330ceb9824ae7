#pragma once

#include <cstdint>
#include <memory>
#include <span>

namespace Platform::Ui {

/// What the bytes handed to an image factory are.
enum class TImageKind : std::uint8_t
{
    /// A vector metafile (WMF or EMF), drawn into the requested size.
    ikMetafile,
    /// A bitmap image file (PNG, BMP and the like), drawn into the requested size.
    ikBitmap,
};

/// A decoded picture of a fixed size in pixels.
class IBitmap
{
public:
    virtual ~IBitmap() = default;

    virtual std::int32_t GetWidth() const = 0;
    virtual std::int32_t GetHeight() const = 0;
    /// Bits per pixel of the bitmap's pixel format.
    virtual std::uint32_t GetBitsPerPixel() const = 0;
};

/// The drawing surface of a caller's device that bitmaps are made for: whether it can be used
/// at all, and its resolution.
class IReferenceGraphics
{
public:
    virtual ~IReferenceGraphics() = default;

    /// False when the surface's last operation failed; nothing is made for it then.
    virtual bool IsOk() const = 0;
    /// Horizontal pixels per inch.
    virtual double GetDpiX() const = 0;
};

/// What a picture's stored bytes say about it before it is decoded.
struct TImageInfo
{
    std::int32_t Width = 0;
    std::int32_t Height = 0;
    /// Bits per pixel as stored; 0 when the file does not say.
    std::uint32_t BitsPerPixel = 0;
};

/// Turns stored picture bytes into bitmaps; the GUI installs one, and without it no picture
/// is decoded.
class IImageFactory
{
public:
    virtual ~IImageFactory() = default;

    /// A bitmap of width × height pixels with the picture drawn into all of it; null when the
    /// bytes cannot be decoded or drawn. The bitmap is shared: a cache may hold it while the
    /// caller draws with it.
    virtual std::shared_ptr<IBitmap> Decode(std::span<const std::uint8_t> bytes,
                                            TImageKind kind,
                                            std::int32_t width,
                                            std::int32_t height) = 0;
    /// Reads the picture's own size and stored depth without decoding its pixels, so that a
    /// caller can refuse a picture too large to decode; false when the bytes say nothing
    /// readable (a factory that cannot tell answers false for all).
    virtual bool
    ReadInfo(std::span<const std::uint8_t> /*bytes*/, TImageKind /*kind*/, TImageInfo& /*info*/)
    {
        return false;
    }
};

/// Installs the factory (null: none); the caller keeps it alive while installed.
void SetImageFactory(IImageFactory* factory);
/// The installed factory, or null.
IImageFactory* GetImageFactory();

}  // namespace Platform::Ui

#pragma once

#include <Platform/Ui/ImageFactory.h>

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

namespace Testing {

/// A bitmap that only knows its size.
class TFakeBitmap : public Platform::Ui::IBitmap
{
public:
    TFakeBitmap(std::int32_t width, std::int32_t height)
        : FWidth(width)
        , FHeight(height)
    {}
    std::int32_t GetWidth() const override { return FWidth; }
    std::int32_t GetHeight() const override { return FHeight; }
    std::uint32_t GetBitsPerPixel() const override { return 32; }

private:
    std::int32_t FWidth;
    std::int32_t FHeight;
};

/// A drawing surface whose state and resolution the test sets.
class TFakeReferenceGraphics : public Platform::Ui::IReferenceGraphics
{
public:
    bool IsOk() const override { return Ok; }
    double GetDpiX() const override { return Dpi; }

    bool Ok = true;
    double Dpi = 96.0;
};

/// An image factory that records every request and answers a fake bitmap of the requested
/// size, or null while Fail is set. Installed for its lifetime.
class TRecordingImageFactory : public Platform::Ui::IImageFactory
{
public:
    struct TCall
    {
        std::vector<std::uint8_t> Bytes;
        Platform::Ui::TImageKind Kind;
        std::int32_t Width;
        std::int32_t Height;
    };

    TRecordingImageFactory();
    ~TRecordingImageFactory() override;
    TRecordingImageFactory(const TRecordingImageFactory&) = delete;
    TRecordingImageFactory& operator=(const TRecordingImageFactory&) = delete;

    std::shared_ptr<Platform::Ui::IBitmap> Decode(std::span<const std::uint8_t> bytes,
                                                  Platform::Ui::TImageKind kind,
                                                  std::int32_t width,
                                                  std::int32_t height) override;

    std::vector<TCall> Calls;
    bool Fail = false;

private:
    Platform::Ui::IImageFactory* FPrevious;
};

}  // namespace Testing

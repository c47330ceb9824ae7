#pragma once

#include <Platform/Text/UString.h>

#include <QImage>
#include <QPainter>

#include <atomic>
#include <cstdint>
#include <memory>

namespace Controls {
class TCanvas;
}

namespace Qxmpaint_ns {

/// A picture kept ready for fast copying to the screen.
class IQXMBitmap
{
public:
    virtual ~IQXMBitmap() = default;

    /// The image; null before the first SetSize and after Clear.
    virtual QImage* GetBitmap() = 0;
    virtual void Clear() = 0;
    virtual void SetSize(std::int32_t width, std::int32_t height) = 0;
    /// Copies the whole picture to (x, y) of the painter, clipped to its own rectangle.
    virtual void DrawTo_2(QPainter& painter, std::int32_t x, std::int32_t y) = 0;
    /// Stretches the picture into the rectangle (x, y, width, height) of the canvas.
    virtual void DrawTo(Controls::TCanvas* canvas,
                        std::int32_t x,
                        std::int32_t y,
                        std::int32_t width,
                        std::int32_t height) = 0;
    virtual void SetName(Platform::UStringView name) = 0;
};

/// A cached picture over a QImage. It has no lock of its own: whoever draws into it calls
/// NotifyChanged, possibly from another thread, so only the change count is atomic.
class TQXMBitmap : public IQXMBitmap
{
public:
    TQXMBitmap();
    ~TQXMBitmap() override;
    TQXMBitmap(const TQXMBitmap&) = delete;
    TQXMBitmap& operator=(const TQXMBitmap&) = delete;

    QImage* GetBitmap() override { return FImage.get(); }
    void Clear() override;
    void SetSize(std::int32_t width, std::int32_t height) override;
    void DrawTo_2(QPainter& painter, std::int32_t x, std::int32_t y) override;
    void DrawTo(Controls::TCanvas* canvas,
                std::int32_t x,
                std::int32_t y,
                std::int32_t width,
                std::int32_t height) override;
    void SetName(Platform::UStringView name) override { FName = name; }

    /// Clear when there is an image.
    void FreeImage();

    /// Someone drew into the image: counts the change, and from the second change on warns
    /// that copies of it may be stale.
    void NotifyChanged();

    std::int32_t Width() const { return FWidth; }
    std::int32_t Height() const { return FHeight; }
    const Platform::UString& Name() const { return FName; }
    std::uint32_t ChangeCount() const { return FChangeCount.load(); }

private:
    void InitImage();

    std::unique_ptr<QImage> FImage;
    std::int32_t FWidth = 0;
    std::int32_t FHeight = 0;
    Platform::UString FName;
    std::atomic<std::uint32_t> FChangeCount{0};
};

/// Makes the owner's bitmap on first use; when two threads race, one bitmap survives and
/// the loser deletes its own. Answers the bitmap in place.
TQXMBitmap* CreateBitmapOnce(std::atomic<TQXMBitmap*>& slot);

}  // namespace Qxmpaint_ns

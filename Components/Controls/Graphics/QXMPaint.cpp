#include "QXMPaint.h"

#include <Components/Controls/Graphics/Canvas.h>
#include <Platform/Base/LastError.h>
#include <Platform/Text/Format.h>
#include <QXMUtil/Log/InfoFormatter.h>

#include <cstdint>

namespace Qxmpaint_ns {

namespace {

constexpr std::uint32_t LogImageError = 0x402;
constexpr std::uint32_t LogImageChanged = 0x403;

void LogImageFailure(const Platform::UString& text)
{
    if (Qxminfo_ns::InfoFormatterReady.load(std::memory_order_acquire))
        Qxminfo_ns::InfoFormatter->PrintWin32Error(LogImageError, text, Platform::GetLastError());
}

}  // namespace

TQXMBitmap::TQXMBitmap()
    : FName(Platform::Format(
        u"QXMBitmap_%u", static_cast<unsigned long long>(reinterpret_cast<std::uintptr_t>(this))))
{}

TQXMBitmap::~TQXMBitmap()
{
    Clear();
}

void TQXMBitmap::InitImage()
{
    FImage = std::make_unique<QImage>(FWidth, FHeight, QImage::Format_ARGB32_Premultiplied);
    // A null image of a real size means Qt could not get its memory.
    if (FImage->isNull() && FWidth > 0 && FHeight > 0) {
        LogImageFailure(Platform::Format(u"TQXMBitmap::InitImage(0x%08x) \"%s\" GetDC failed! ",
                                         reinterpret_cast<std::uintptr_t>(this), FName));
    }
}

void TQXMBitmap::SetSize(std::int32_t width, std::int32_t height)
{
    if (!FImage)
        InitImage();
    if (width == FWidth && height == FHeight)
        return;
    if (width == 0 && height == 0) {
        Clear();
        return;
    }
    FWidth = width;
    FHeight = height;
    *FImage = QImage(width, height, QImage::Format_ARGB32_Premultiplied);
    if (FImage->isNull()) {
        LogImageFailure(Platform::Format(u"TQXMBitmap::InitImage(0x%08x) \"%s\" GetDC failed! ",
                                         reinterpret_cast<std::uintptr_t>(this), FName));
    } else {
        FImage->fill(Qt::transparent);
    }
}

void TQXMBitmap::Clear()
{
    FWidth = 0;
    FHeight = 0;
    FImage.reset();
}

void TQXMBitmap::FreeImage()
{
    if (FImage)
        Clear();
}

void TQXMBitmap::DrawTo_2(QPainter& painter, std::int32_t x, std::int32_t y)
{
    if (!painter.isActive() || !FImage || FImage->isNull()) {
        LogImageFailure(Platform::Format(u"::Paint: BitBlt failed! DestDC(%p)", &painter));
        Platform::SetLastError(0);
        return;
    }
    painter.save();
    painter.setClipRect(QRect(x, y, FWidth, FHeight));
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.drawImage(x, y, *FImage);
    painter.restore();
}

void TQXMBitmap::DrawTo(Controls::TCanvas* canvas,
                        std::int32_t x,
                        std::int32_t y,
                        std::int32_t width,
                        std::int32_t height)
{
    if (!canvas || !FImage)
        return;
    canvas->StretchDraw({x, y, x + width, y + height}, *FImage);
}

void TQXMBitmap::NotifyChanged()
{
    if (FChangeCount.fetch_add(1) + 1 >= 2) {
        Qxminfo_ns::LogMessage(LogImageChanged,
                               u"TQXMBitmap::Handle_OnBitmapChanged(%s) -> Maybe device context of "
                               u"related bitmap has needs to be reintialized!",
                               FName);
    }
}

TQXMBitmap* CreateBitmapOnce(std::atomic<TQXMBitmap*>& slot)
{
    TQXMBitmap* current = slot.load(std::memory_order_acquire);
    if (current)
        return current;
    auto* made = new TQXMBitmap;
    if (slot.compare_exchange_strong(current, made, std::memory_order_acq_rel))
        return made;
    delete made;  // another thread was first; current now holds its bitmap
    return current;
}

}  // namespace Qxmpaint_ns

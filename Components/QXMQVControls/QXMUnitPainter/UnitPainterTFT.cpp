/*
 * Paints the TFT displays of a unit's drawing from cached bitmaps and fills that cache. DrawTFT
 * finds the module and the views it shows, and DrawTFTView paints a view's bitmap or, if it is not
 * cached yet, queues the view and leaves its place unpainted. A posted message leads to
 * HandleTFTCaching, which renders one view per turn through an off-screen design control and then
 * asks for a new frame. The request list has its own lock and each bitmap another; the two are
 * never held together here.
 */
#include "PaintCmdListContext.h"
#include "UPCellActions.h"
#include "UnitPainter.h"

#include <Components/Controls/Graphics/GpGraphics.h>
#include <Components/QXMQVControls/QXMTFTGui/TFTConfigCtrl.h>
#include <Platform/Ui/ColorValues.h>
#include <QXMData/Core/BlockObject.h>
#include <QXMData/Properties/QXMPropertyManager.h>
#include <QXMQVData/Audio/Audio.h>
#include <QXMQVData/Audio/FaderCh.h>
#include <QXMQVData/Devices/BaseDeviceIntf.h>
#include <QXMQVData/Ids/IDClassParams.h>
#include <QXMQVData/Io/IOUnit.h>
#include <QXMQVData/Mixers/Fader.h>
#include <QXMQVData/Objects/QVObjectIntf.h>
#include <QXMQVData/Objects/QVObjectVec.h>
#include <QXMQVData/Tft/QXMBitmap.h>
#include <QXMQVData/Tft/TFTView.h>
#include <QXMUtil/Log/FunctionTrace.h>
#include <QXMUtil/Log/InfoFormatter.h>
#include <QXMUtil/Log/LogFlags.h>

#include <QImage>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <mutex>

namespace Qvd_ns {

namespace {

constexpr std::uint32_t TFTLogError = Qxminfo_ns::LogControlsPaint | Qxminfo_ns::LogLevelError;

/// "PFader" values of a TFT module that are no fader number.
constexpr std::uint32_t TFTWholeModule = 255;
constexpr std::uint32_t TFTShowsNothing = 254;
constexpr std::uint32_t DefaultTFTFaderStrips = 4;
constexpr std::uint32_t DefaultTFTView = 1;
constexpr Platform::Ui::TColor TFTMissingModuleColor = 0x800000;
constexpr Platform::Ui::TColor TFTCacheGridColor = 0x800000;
constexpr Platform::Ui::TColor TFTCacheBackgroundColor = 0x808080;
constexpr double TFTCacheZoom = 0.5;
constexpr float TFTCacheHeightFactor = 4.0f;

// The fallback stands for a missing object, a missing property or a failed read. A stored 0 is
// returned as 0, so callers that cannot use 0 must handle it themselves.
std::uint32_t PropertyOf(IQVObject* object, const char16_t* name, std::uint32_t fallback)
{
    Bo_ns::TQXMPropertyManager* properties = object ? object->AsPropertyManager() : nullptr;
    Bo_ns::TQXMPropertyData value;
    if (!properties || !properties->HasProperty(name, false)
        || !properties->GetPropertyValue(name, value))
        return fallback;
    return value.AsUInt();
}

// Finds the fader by its ID, not by its place in the vector, and returns the object of its channel
// on layer 0. The first match ends the search, even if it has no such channel; then the result is
// null.
IQVObject* FaderObjectOf(IBaseDevice& device, std::uint32_t number)
{
    IAudio* audio = device.GetAudio();
    IQVObjectVec* faders = audio ? audio->GetFaders() : nullptr;
    Bo_ns::TBOBaseVector* elements = faders ? faders->AsVector() : nullptr;
    for (std::uint32_t index = 0; elements && index < elements->Size(); ++index) {
        auto* fader = dynamic_cast<IFader*>(elements->GetByIndex(index));
        Bo_ns::IItemIDProvider* id = fader ? fader->GetItemIDProvider() : nullptr;
        if (!id || id->GetIDValue() != number)
            continue;
        IFaderCh* channel = fader->GetLayerFaderCh(0);
        return channel ? channel->AsQVO() : nullptr;
    }
    return nullptr;
}

/// Frees the painter's design control when the caching scope is left, also by a throw.
struct TDesignControlRelease
{
    std::unique_ptr<Qxmtftgui::TTFTConfigCtrl>* Slot;
    // Ignores the pointer it is given and empties the slot that owns the control. Deleting the
    // pointer here as well would free the control twice.
    void operator()(Qxmtftgui::TTFTConfigCtrl*) const { Slot->reset(); }
};

ITFTView* TFTViewOf(IBaseDevice& device, std::uint32_t number)
{
    return dynamic_cast<ITFTView*>(device.GetTFTView(number));
}

}  // namespace

// Draws one TFT command, whose X2 and Y2 serve as width and height. Without a unit or an embedding
// it logs and draws nothing.
void TQXMUnitPainter::DrawTFT(TPaintCmdListContext& context,
                              Controls::GpGraphics& graphics,
                              TPaintCmd& cmd,
                              float ox,
                              float oy)
{
    IIOUnit* unit = context.Painter ? context.Painter->GetEmbedViewContext().Unit : nullptr;
    auto* unitObject = dynamic_cast<Bo_ns::IBlockObject*>(unit);
    if (!unitObject || !Bo_ns::IBlockObject::IsBlockObject(unitObject)) {
        Qxminfo_ns::LogMessage(TFTLogError,
                               u"DrawTFT - failed to draw TFT paintcmd, got NO iounit context.");
        return;
    }
    if (cmd.ElemID.Unit == 0) {
        Qxminfo_ns::LogMessage(TFTLogError,
                               u"DrawTFT - failed to draw TFT paintcmd, got NO embedd context.");
        return;
    }
    // Registered before the module is looked up, so a command whose module is missing still gets
    // its actions.
    if ((cmd.IAType & context.SelectableTypes) != 0 && !(cmd.ElemID == TUnitItemIdent{})) {
        const float left = std::round(ox + cmd.X1);
        const float top = std::round(oy + cmd.Y1);
        // Both edges are rounded and the width is their difference, so neighbours meet without gap
        // or overlap. Left 10.4 and width 20.3 give edges 10 and 31, thus width 21, where rounding
        // the width alone would give 20.
        RegisterCmdActions(context,
                           {left, top, std::round(ox + cmd.X1 + cmd.X2) - left,
                            std::round(oy + cmd.Y1 + cmd.Y2) - top},
                           cmd, 0);
    }
    // Every command carries the shown unit's number, also those of embedded views: the module
    // is the sub-unit the embedding placed at the command's item (the lookup the embedding
    // itself makes), or the shown unit when its own drawing holds the command.
    const auto item = static_cast<std::uint16_t>(cmd.ElemID.Item);
    IIOUnit* module = item != 0 ? unit->FindSubUnit(item) : unit;
    if (!module) {
        graphics.FillRectangle(
            Controls::GpSolidBrush(Platform::Ui::ColorToARGB(TFTMissingModuleColor)),
            {ox + cmd.X1, oy + cmd.Y1, cmd.X2, cmd.Y2});
        return;
    }
    IBaseDevice* device = unit->AsQVO() ? unit->AsQVO()->GetDevice() : nullptr;
    if (!device || !context.Painter)
        return;
    TQXMUnitPainter& painter = *context.Painter;
    // "PFader" is the number of the first fader shown, 1 if the module has none, unless it is one
    // of the two special values tested next.
    const std::uint32_t first = PropertyOf(module->AsQVO(), u"PFader", 1);
    if (first == TFTShowsNothing)
        return;
    if (first == TFTWholeModule) {
        const std::uint32_t number = PropertyOf(module->AsQVO(), u"DefaultView", DefaultTFTView);
        if (ITFTView* view = TFTViewOf(*device, number))
            (void)painter.DrawTFTView(context, graphics, view,
                                      {ox + cmd.X1, oy + cmd.Y1, cmd.X2, cmd.Y2});
        return;
    }
    // At least one strip, because a stored 0 would make the width below a division by zero.
    const std::uint32_t strips = std::max<std::uint32_t>(
        PropertyOf(module->AsQVO(), u"TFTFaderStrips", DefaultTFTFaderStrips), 1);
    const float width = cmd.X2 / static_cast<float>(strips);
    // Strips stand side by side for consecutive fader numbers: width 200, 4 strips and first fader
    // 5 put faders 5 to 8 at offsets 0, 50, 100 and 150. A fader that is not found leaves its
    // strip empty and the others in place.
    for (std::uint32_t i = 0; i < strips; ++i) {
        IQVObject* object = FaderObjectOf(*device, first + i);
        if (!object)
            continue;
        const std::uint32_t number = PropertyOf(object, u"DefaultView", DefaultTFTView);
        if (ITFTView* view = TFTViewOf(*device, number))
            (void)painter.DrawTFTView(
                context, graphics, view,
                {ox + cmd.X1 + static_cast<float>(i) * width, oy + cmd.Y1, width, cmd.Y2});
    }
}

// Returns true only if the bitmap was painted. False means there is no view or bitmap, or that the
// view was sent for caching.
bool TQXMUnitPainter::DrawTFTView(TPaintCmdListContext& context,
                                  Controls::GpGraphics& graphics,
                                  ITFTView* view,
                                  const Controls::RectF& rect)
{
    TQXMBitmap* bitmap = view ? view->GetBGBitmap() : nullptr;
    if (!bitmap)
        return false;
    const float s = context.Scale;
    const float vx = static_cast<float>(context.ViewPos.X);
    const float vy = static_cast<float>(context.ViewPos.Y);
    // Goes from drawing units to pixels: X 10 with the view at -4 and scale 2 starts at pixel 12.
    const QRect target(static_cast<int>(std::lround((rect.X + vx) * s)),
                       static_cast<int>(std::lround((rect.Y + vy) * s)),
                       static_cast<int>(std::lround(rect.Width * s)),
                       static_cast<int>(std::lround(rect.Height * s)));
    {
        // Held until drawImage is done: the QImage only wraps the bitmap's memory, and the caching
        // writes to it under the same lock.
        const std::lock_guard<std::mutex> lock(bitmap->GetLock());
        if (bitmap->IsCached()) {
            const QImage image(reinterpret_cast<const uchar*>(bitmap->GetPixels()),
                               bitmap->GetWidth(), bitmap->GetHeight(), bitmap->GetWidth() * 4,
                               QImage::Format_ARGB32);
            QPainter& canvas = graphics.GetPainter();
            canvas.save();
            // The target is already in pixels, so the painter's own transform would scale and
            // shift it a second time.
            canvas.resetTransform();
            canvas.drawImage(target, image);
            canvas.restore();
            return true;
        }
    }
    QueueTFTViewCaching(view);
    return false;
}

// Runs while painting, so it only notes the view and leaves the rendering to the message. A view
// already waiting is not added again.
void TQXMUnitPainter::QueueTFTViewCaching(ITFTView* view)
{
    auto* object = dynamic_cast<Bo_ns::IBlockObject*>(view);
    if (!object)
        return;
    bool post = false;
    {
        const std::lock_guard<std::mutex> lock(FTFTCachingLock);
        if (std::find(FTFTCachingRequests.begin(), FTFTCachingRequests.end(), object)
            != FTFTCachingRequests.end())
            return;
        FTFTCachingRequests.push_back(object);
        // Only the request that finds the list empty posts a message; for later ones
        // HandleTFTCaching posts the next message itself.
        post = FTFTCachingRequests.size() == 1;
    }
    if (post)
        (void)Platform::PostMessage(Handle(), QXM_WM_TFT_CACHING, 0, 0);
}

std::size_t TQXMUnitPainter::GetTFTCachingRequestCount()
{
    const std::lock_guard<std::mutex> lock(FTFTCachingLock);
    return FTFTCachingRequests.size();
}

void TQXMUnitPainter::HandleTFTCaching()
{
    Bo_ns::IBlockObject* object = nullptr;
    bool more = false;
    {
        const std::lock_guard<std::mutex> lock(FTFTCachingLock);
        if (FTFTCachingRequests.empty())
            return;
        object = FTFTCachingRequests.front();
        // Taken off before rendering and with the lock released afterwards, so painting can queue
        // further views meanwhile. If the list is now empty, the next request posts its own
        // message; if not, this method posts it, and the chain does not break.
        FTFTCachingRequests.erase(FTFTCachingRequests.begin());
        more = !FTFTCachingRequests.empty();
    }
    // A view removed since the frame asked for it is not touched.
    if (Bo_ns::IBlockObject::IsBlockObject(object))
        RequestTFTViewCaching(dynamic_cast<ITFTView*>(object));
    // One view per turn of the event loop, so a desk full of views never blocks the window.
    if (more)
        (void)Platform::PostMessage(Handle(), QXM_WM_TFT_CACHING, 0, 0);
    DoRepaint();
}

void TQXMUnitPainter::RequestTFTViewCaching(ITFTView* view)
{
    const Qxminfo_ns::TQXMFI trace(u"TQXMUnitPainter::RequestTFTViewCaching");
    TQXMBitmap* bitmap = view ? view->GetBGBitmap() : nullptr;
    if (!bitmap)
        return;
    // Rendered at twice the view's size in each direction: a view of 160 x 120 gives a bitmap of
    // 320 x 240.
    const int width = view->GetWidth() * 2;
    const int height = view->GetHeight() * 2;
    // At least one pixel each way, since a QImage without size is null and cannot be painted on.
    QImage image(std::max(width, 1), std::max(height, 1), QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    {
        // Off-screen: the design control is never shown, and goes on every path.
        FTFTDesignControl = std::make_unique<Qxmtftgui::TTFTConfigCtrl>(nullptr, false);
        const std::unique_ptr<Qxmtftgui::TTFTConfigCtrl, TDesignControlRelease> release(
            FTFTDesignControl.get(), TDesignControlRelease{&FTFTDesignControl});
        Qxmtftgui::TTFTConfigCtrl& control = *FTFTDesignControl;
        control.SetColorGrid(TFTCacheGridColor);
        control.SetColorBG(TFTCacheBackgroundColor);
        control.SetColorFont(Platform::Ui::clBlack);
        control.setGeometry(0, 0, std::max(width, 1), std::max(height, 1));
        control.SetZoom(TFTCacheZoom);
        control.SetHeightFactor(TFTCacheHeightFactor);
        control.SetTFTView(view);
        // Declared after the control and its release, so it is destroyed first: painting has ended
        // before the control goes and before the image is copied.
        QPainter canvas(&image);
        control.PaintTo(0, 0, &canvas, 1.0);
    }
    // Locked only for the copy. The slow rendering above runs without the lock, so a frame that
    // needs the bitmap waits only briefly.
    const std::lock_guard<std::mutex> lock(bitmap->GetLock());
    bitmap->SetName(LabelOf(view->AsQVO()));
    bitmap->SetSize(width, height);
    if (bitmap->IsEmpty())
        return;
    // Copied row by row, as the image's rows are reached by scan line, while the bitmap's follow
    // each other without padding: with width 100, row 3 starts at pixel 300. Each pixel takes 4
    // bytes.
    for (int y = 0; y < height; ++y)
        std::memcpy(bitmap->GetPixels() + static_cast<std::size_t>(y) * width,
                    image.constScanLine(y), static_cast<std::size_t>(width) * 4);
    bitmap->SetDormant(true);
}

}  // namespace Qvd_ns

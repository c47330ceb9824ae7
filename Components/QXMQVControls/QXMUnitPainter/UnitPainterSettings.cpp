/*
 * Keeps the painter's zoom, screen scale, view position, fitting and centring, and works out from
 * them where the drawing lies in the control. Setters change the fields inside a settings scope
 * and note with Owe what must be announced; after the scope, FirePendingEvents calls the handlers
 * and repaints. A pixel is (drawing position + FViewPos) * FScreenScale * FZoom, so FViewPos
 * counts in drawing units and is negative once the view has scrolled right or down. After a change
 * of scale or size, UpdateClientArea must run before the view is placed, fitted or centred,
 * because those steps read the client size it sets.
 */
#include "UPSettingsLock.h"
#include "UnitPainter.h"

#include <PlatformQt/QtCursorHook.h>
#include <QXMUtil/Log/FunctionTrace.h>
#include <QXMUtil/Sync/AutoLock.h>
#include <QXMUtil/Sync/LocationText.h>

#include <QCursor>

#include <algorithm>
#include <cmath>
#include <limits>

namespace Qvd_ns {

namespace {

// Halves round away from zero: 2.5 gives 3 and -2.5 gives -3. The value must fit 32 bits, since
// the cast does not check it.
std::int32_t RoundToInt(double value)
{
    return static_cast<std::int32_t>(std::lround(value));
}

}  // namespace

void TQXMUnitPainter::FirePendingEvents()
{
    // Inside an open scope nothing is fired; the debts stay noted for a later call at depth zero.
    if (FSettingsDepth != 0)
        return;
    // The debts are taken and cleared before a handler runs. A handler that calls a setter
    // therefore starts from an empty set, and nothing is announced twice.
    const std::uint32_t owed = FPendingEvents;
    FPendingEvents = 0;
    const auto fire = [this, owed](std::uint32_t bit, const TNotifyEvent& event) {
        if ((owed & bit) != 0 && event)
            event(this);
    };
    fire(oweAutoFit, OnAutoFitChanged);
    fire(oweAutoCenter, OnAutoCenterChanged);
    fire(oweEnabledModes, OnEnabledModesChanged);
    fire(oweActiveModes, OnActiveModesChanged);
    fire(oweSelectableTypes, OnSelectableTypesChanged);
    fire(oweModified, OnModified);
    // Repainting comes last, so that the frame also shows what the handlers changed.
    if ((owed & oweRepaint) != 0)
        DoRepaint();
}

// Zoom and screen scale.

float TQXMUnitPainter::GetZoom() const
{
    const Qxmutil_ns::TBAutoLock lock(&FLock, false);
    return FZoom;
}

void TQXMUnitPainter::SetZoom(float zoom)
{
    {
        const TSettingsLock lock(*this, true);
        if (SetZoomIntern(true, zoom))
            Owe(oweModified | oweRepaint);
    }
    FirePendingEvents();
}

// The sum goes through the limits of SetZoomIntern, so a step past the end stops at MinZoom or
// MaxZoom.
void TQXMUnitPainter::SetDeltaZoom(float delta)
{
    if (delta == 0)
        return;
    SetZoom(GetZoom() + delta);
}

// Must run inside a settings scope. Returns true only if the zoom changed after clamping, and
// leaves the repaint for the caller to owe. With clearFit the auto-fit mode is switched off, as a
// zoom chosen by hand ends the fitting; SetFitToViewIntern passes false, or it would switch off
// its own mode.
bool TQXMUnitPainter::SetZoomIntern(bool clearFit, float zoom)
{
    // std::clamp lets a NaN through, and a NaN never equals FZoom, so it would be stored.
    if (!std::isfinite(zoom))
        return false;
    zoom = std::clamp(zoom, MinZoom, MaxZoom);
    if (zoom == FZoom)
        return false;
    const Controls::TPoint anchor = AnchorPixel();
    // The drawing point under the anchor has to be read with the old zoom, before FZoom is
    // replaced.
    const Controls::TPoint anchorDrawing = ClientToDrawing(anchor);
    FZoom = zoom;
    const float scale = FScreenScale * FZoom;
    UpdateClientArea(scale);
    // Moves the view so that the anchor keeps its drawing point. At screen scale 1, going from
    // zoom 1 to 2 with the view at 0 and the anchor at pixel 100: 100 / 2 - 100 = -50, and (100 -
    // 50) * 2 is pixel 100 again. SetViewPosIntern may still shift this to keep the drawing within
    // its limits.
    if (scale > 0)
        (void)SetViewPosIntern({RoundToInt(anchor.X / scale - anchorDrawing.X),
                                RoundToInt(anchor.Y / scale - anchorDrawing.Y)});
    if (clearFit)
        SetFitToViewIntern(false, true);
    if ((FActiveModes & upeAutoCenter) != 0)
        CenterViewIntern();
    FRegisterActions = true;
    return true;
}

// The pixel that zooming holds still: the mouse position while it is over the control, otherwise
// the control's middle.
Controls::TPoint TQXMUnitPainter::AnchorPixel() const
{
    const QPoint mouse = mapFromGlobal(QCursor::pos());
    if (rect().contains(mouse))
        return {mouse.x(), mouse.y()};
    return {width() / 2, height() / 2};
}

// Inverse of the drawing's placement: at scale 2 with the view at -50, pixel 100 is 100 / 2 + 50 =
// 100 in the drawing. A scale of zero or less gives the origin instead of a division by zero.
Controls::TPoint TQXMUnitPainter::ClientToDrawing(const Controls::TPoint& pixel) const
{
    const float scale = FScreenScale * FZoom;
    if (scale <= 0)
        return {};
    return {RoundToInt(pixel.X / scale - FViewPos.X), RoundToInt(pixel.Y / scale - FViewPos.Y)};
}

float TQXMUnitPainter::GetScreenScale() const
{
    const Qxmutil_ns::TBAutoLock lock(&FLock, false);
    return FScreenScale;
}

void TQXMUnitPainter::SetScreenScale(float scale)
{
    {
        const TSettingsLock lock(*this, true);
        // A scale of no size or no number would make every position undefined.
        if (!std::isfinite(scale) || scale <= 0 || scale == FScreenScale)
            return;
        FScreenScale = scale;
        UpdateClientArea(FScreenScale * FZoom);
        // Passing false ends auto-fit without computing a new zoom, so the zoom stays and only the
        // screen scale changes.
        SetFitToViewIntern(false, true);
        if ((FActiveModes & upeAutoCenter) != 0)
            CenterViewIntern();
        Owe(oweModified | oweRepaint);
    }
    FirePendingEvents();
}

// Client area and view position.

void TQXMUnitPainter::UpdateClientArea(float scale)
{
    UpdateClientArea(scale, width(), height());
}

// A drawing too wide brings the horizontal bar, which costs height; one too tall brings the
// vertical bar, which costs width. A scale of 0 makes the drawing count as neither, which gives
// the full area without bars.
void TQXMUnitPainter::UpdateClientArea(float scale, std::int32_t width, std::int32_t height)
{
    // Measured in whole pixels: a fitted drawing's width times its scale lands a fraction
    // beside the control's width and must not count as wider than it.
    const bool bars = FScrollbarsEnabled && !FDesignTime;
    FDrawingWider = bars && FDrawingBounds.Width() > 0
                    && RoundToInt(static_cast<double>(FDrawingBounds.Width()) * scale) > width;
    FDrawingTaller = bars && FDrawingBounds.Height() > 0
                     && RoundToInt(static_cast<double>(FDrawingBounds.Height()) * scale) > height;
    FClientWidth = std::max(0, width - (FDrawingTaller ? FVScrollWidth : 0));
    FClientHeight = std::max(0, height - (FDrawingWider ? FHScrollHeight : 0));
}

// Takes the wanted position in drawing units, limits it in pixels and returns whether the view
// really moved. Needs a current client area.
bool TQXMUnitPainter::SetViewPosIntern(const Controls::TPoint& position)
{
    if (position == FViewPos)
        return false;
    const double scale = static_cast<double>(FScreenScale) * FZoom;
    if (scale <= 0) {
        FViewPos = position;
        return true;
    }
    // A drawing wider than the control never shows beyond its right edge, a narrower one
    // never leaves a gap at the left; the same for the height.
    const auto limit = [](double offset, double extent, double client, bool larger) {
        // Example for a larger drawing: scale 2, width 300, client width 400. A wish of -150 is
        // -300 pixels, the limit is 400 - 600 = -200, so the view ends at -100. A drawing 300
        // pixels wide in the same client may lie anywhere from 0 to 100 pixels.
        if (larger)
            return std::max(std::min(offset, 0.0), client - extent);
        return std::min(std::max(offset, 0.0), client - extent);
    };
    const double x =
        limit(scale * position.X, scale * FDrawingBounds.Width(), FClientWidth, FDrawingWider);
    const double y =
        limit(scale * position.Y, scale * FDrawingBounds.Height(), FClientHeight, FDrawingTaller);
    const Controls::TPoint clamped{RoundToInt(x / scale), RoundToInt(y / scale)};
    // A wish beyond the limit can end where the view already is; that is no change and must not
    // cause an event.
    if (clamped == FViewPos)
        return false;
    FViewPos = clamped;
    return true;
}

// Owes the modified event but no repaint; callers decide on that from the result.
bool TQXMUnitPainter::DoPositionViewIntern(const Controls::TPoint& position)
{
    if (!SetViewPosIntern(position))
        return false;
    Owe(oweModified);
    return true;
}

bool TQXMUnitPainter::DoPositionView(const Controls::TPoint& position)
{
    bool changed = false;
    {
        const TSettingsLock lock(*this, true);
        changed = DoPositionViewIntern(position);
    }
    FirePendingEvents();
    return changed;
}

void TQXMUnitPainter::UpdateScrollInfos()
{
    // The paint pass calls it on the render thread: no settings scope, the bare lock.
    const Qxmutil_ns::TBAutoLock lock(&FLock, true);
    FCurrentListContext->HorzScroll = FDrawingWider;
    FCurrentListContext->VertScroll = FDrawingTaller;
    // A centred drawing has a positive offset. Once it is large enough to scroll, that offset
    // would leave a gap at its start, so it goes back to 0.
    if (FDrawingWider && FViewPos.X > 0)
        FViewPos.X = 0;
    if (FDrawingTaller && FViewPos.Y > 0)
        FViewPos.Y = 0;
}

// The rectangle in pixels, given by its edges: width 300, view -50 and scale 2 make a left edge of
// -100 and a right edge of 500.
Controls::TRect TQXMUnitPainter::GetViewPaintRect() const
{
    const Qxmutil_ns::TBAutoLock lock(&FLock, false);
    const double scale = static_cast<double>(FScreenScale) * FZoom;
    return {RoundToInt(FViewPos.X * scale), RoundToInt(FViewPos.Y * scale),
            RoundToInt((FDrawingBounds.Width() + FViewPos.X) * scale),
            RoundToInt((FDrawingBounds.Height() + FViewPos.Y) * scale)};
}

void TQXMUnitPainter::SetBounds(std::int32_t left,
                                std::int32_t top,
                                std::int32_t width,
                                std::int32_t height)
{
    // The geometry must be set first, because UpdateClientArea reads the widget's actual size,
    // which Qt may have held within its minimum and maximum, and not these arguments.
    setGeometry(left, top, width, height);
    const TSettingsLock lock(*this, true);
    UpdateClientArea(FScreenScale * FZoom);
}

void TQXMUnitPainter::DoHandleResize()
{
    {
        const TSettingsLock lock(*this, true);
        // The order counts: fitting divides by the new client area, and centring needs the zoom
        // that fitting found.
        UpdateClientArea(FScreenScale * FZoom);
        if ((FActiveModes & upeAutoFit) != 0)
            SetFitToViewIntern(true, true);
        if ((FActiveModes & upeAutoCenter) != 0)
            CenterViewIntern();
        Owe(oweRepaint);
    }
    TQXMBaseControl::DoHandleResize();
    FirePendingEvents();
}

// Centring and fitting.

Controls::TPoint TQXMUnitPainter::CenteredViewPos() const
{
    return CenteredViewPos(FDrawingBounds.Width(), FDrawingBounds.Height());
}

// Half the room left over on each axis, in drawing units: client 800, scale 2 and width 300 give
// (400 - 300) / 2 = 50. A larger drawing gives a negative value.
Controls::TPoint TQXMUnitPainter::CenteredViewPos(double width, double height) const
{
    const double scale = static_cast<double>(FScreenScale) * FZoom;
    if (scale <= 0)
        return FViewPos;
    return {RoundToInt((FClientWidth / scale - width) * 0.5),
            RoundToInt((FClientHeight / scale - height) * 0.5)};
}

void TQXMUnitPainter::CenterViewIntern()
{
    if (DoPositionViewIntern(CenteredViewPos())) {
        FRegisterActions = true;
        Owe(oweRepaint);
    }
}

void TQXMUnitPainter::CenterView()
{
    {
        const TSettingsLock lock(*this, true);
        CenterViewIntern();
    }
    FirePendingEvents();
}

float TQXMUnitPainter::FittingZoom() const
{
    return FittingZoom(FDrawingBounds.Width(), FDrawingBounds.Height());
}

// The zoom at which both sides fit, with the screen scale divided out: client 800 x 600 and
// drawing 400 x 400 give min(2, 1.5) = 1.5, or 0.75 at screen scale 2. An axis without extent
// contributes the current zoom. The result is not clamped here.
float TQXMUnitPainter::FittingZoom(double width, double height) const
{
    const double scale = FScreenScale;
    const double byWidth = width > 0 && scale > 0 ? FClientWidth / (width * scale) : FZoom;
    const double byHeight = height > 0 && scale > 0 ? FClientHeight / (height * scale) : FZoom;
    return static_cast<float>(std::min(byWidth, byHeight));
}

// Switches the mode to on, then, if the mode is set, moves the view to the origin and with fit
// also computes the zoom. Only a moved view owes a repaint here; for a changed zoom the caller
// must owe it.
void TQXMUnitPainter::SetFitToViewIntern(bool on, bool fit)
{
    if (on != ((FActiveModes & upeAutoFit) != 0)) {
        (void)SetActivePainterModesIntern(on ? FActiveModes | upeAutoFit
                                             : FActiveModes & ~upeAutoFit);
        Owe(oweAutoFit);
    }
    if ((FActiveModes & upeAutoFit) == 0)
        return;
    const bool moved = FViewPos != Controls::TPoint{0, 0};
    FViewPos = {0, 0};
    const float zoom = FittingZoom();
    // A control without room gives a zoom of 0, which clamping would turn into MinZoom; the old
    // zoom is kept instead.
    if (fit && zoom > 0)
        (void)SetZoomIntern(false, zoom);
    if (moved) {
        FRegisterActions = true;
        Owe(oweRepaint);
    }
}

bool TQXMUnitPainter::GetFitToView() const
{
    const Qxmutil_ns::TBAutoLock lock(&FLock, false);
    return (FActiveModes & upeAutoFit) != 0;
}

void TQXMUnitPainter::SetFitToView(bool on)
{
    {
        const TSettingsLock lock(*this, true);
        SetFitToViewIntern(on, true);
        Owe(oweRepaint);
    }
    FirePendingEvents();
}

bool TQXMUnitPainter::FitAndCenterView()
{
    const Qxminfo_ns::TQXMFI trace(u"TQXMUnitPainter::FitAndCenterView");
    bool changed = false;
    {
        const TSettingsLock lock(*this, true);
        if (FDrawingBounds.Width() <= 0 || FDrawingBounds.Height() <= 0)
            return false;
        // The fitted drawing needs no scroll bars: the bars the old zoom showed would make
        // the fit too small for the control.
        UpdateClientArea(0.0f);
        float zoom = FittingZoom();
        if (zoom <= 0)
            zoom = FZoom;
        changed = SetZoomIntern(false, zoom);
        // The call stands before the "or", since the other way round a changed zoom would skip the
        // centring.
        changed = DoPositionViewIntern(CenteredViewPos()) || changed;
        if (changed) {
            FRegisterActions = true;
            Owe(oweModified | oweRepaint);
        }
    }
    FirePendingEvents();
    return changed;
}

bool TQXMUnitPainter::ZoomToCmds(const TUPDataNodesQueu& nodes)
{
    if (nodes.empty())
        return false;
    float minX = std::numeric_limits<float>::max();
    float minY = std::numeric_limits<float>::max();
    float maxX = 0;
    float maxY = 0;
    for (const TQxmUPDataNode& node : nodes) {
        minX = std::min(minX, node.Cmd.X1);
        minY = std::min(minY, node.Cmd.Y1);
        maxX = std::max(maxX, node.Cmd.X2);
        maxY = std::max(maxY, node.Cmd.Y2);
    }
    {
        const TSettingsLock lock(*this, true);
        // The commands' far corner is fitted, measured from the drawing's origin, so that
        // the view can start at the nearest command.
        if (SetZoomIntern(true, FittingZoom(maxX, maxY)))
            Owe(oweModified | oweRepaint);
        // A centred offset of 0 means the axis is filled exactly. With client 800 x 600, a far
        // corner at 400 x 100 and zoom 2, X gives 0 and starts at the nearest command, while Y
        // gives 100 and stays.
        const Controls::TPoint centred = CenteredViewPos(maxX, maxY);
        // An axis with room left over stays where it was; a filled one starts at the
        // nearest command.
        const Controls::TPoint view{centred.X != 0 ? FViewPos.X : -RoundToInt(minX),
                                    centred.Y != 0 ? FViewPos.Y : -RoundToInt(minY)};
        if (DoPositionViewIntern(view))
            Owe(oweRepaint);
    }
    FirePendingEvents();
    return false;
}

bool TQXMUnitPainter::GetCenterViewOn() const
{
    const Qxmutil_ns::TBAutoLock lock(&FLock, false);
    return (FActiveModes & upeAutoCenter) != 0;
}

void TQXMUnitPainter::SetCenterViewOn(bool on)
{
    {
        const TSettingsLock lock(*this, true);
        if (SetActivePainterModesIntern(on ? FActiveModes | upeAutoCenter
                                           : FActiveModes & ~upeAutoCenter))
            Owe(oweAutoCenter);
        // Asks the mode as it now is, so switching on a mode that was already on centres the view
        // again.
        if ((FActiveModes & upeAutoCenter) != 0) {
            CenterViewIntern();
            Owe(oweRepaint);
        }
    }
    FirePendingEvents();
}

// Plain settings.

std::uint32_t TQXMUnitPainter::GetBackgroundColor() const
{
    const Qxmutil_ns::TBAutoLock lock(&FLock, false);
    return FBackgroundColor;
}

void TQXMUnitPainter::SetBackgroundColor(std::uint32_t color)
{
    {
        const TSettingsLock lock(*this, true);
        if (color == FBackgroundColor)
            return;
        FBackgroundColor = color;
        Owe(oweRepaint);
    }
    FirePendingEvents();
}

bool TQXMUnitPainter::GetTransparentMode() const
{
    const Qxmutil_ns::TBAutoLock lock(&FLock, false);
    return FTransparentMode;
}

// Owes neither event nor repaint, so a caller who wants the change seen at once has to ask for a
// frame.
void TQXMUnitPainter::SetTransparentMode(bool on)
{
    const TSettingsLock lock(*this, true);
    FTransparentMode = on;
}

void TQXMUnitPainter::SetRegisterAction(bool on)
{
    const TSettingsLock lock(*this, true);
    FRegisterActions = on;
}

bool TQXMUnitPainter::GetRegisterAction() const
{
    const Qxmutil_ns::TBAutoLock lock(&FLock, false);
    return FRegisterActions;
}

// Takes no settings lock. setCursor belongs to the widget, so this has to run on the GUI thread.
void TQXMUnitPainter::SetControlCursor(Platform::Ui::TCursor cursor)
{
    FControlCursor = cursor;
    setCursor(PlatformQt::CursorOf(cursor));
}

}  // namespace Qvd_ns

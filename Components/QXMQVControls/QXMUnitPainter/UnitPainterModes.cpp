/*
 * Keeps the painter's enabled and active mode words, its edit mode and its selectable types, and
 * runs panning and zooming to a dragged rectangle on top of them. The public setters take a
 * TSettingsLock, let an Intern method change the state and note with Owe what is due, and call
 * FirePendingEvents after the lock block. Panning and the zoom rectangle push aside an exclusive
 * mode that is active: its value is saved at the start and switched on again at the end. The
 * rectangle is drawn from the tool list, which replaces the main list meanwhile.
 */
#include "UPSettingsLock.h"
#include "UnitPainter.h"

#include <Platform/Loop/MessageWindow.h>
#include <QXMUtil/Log/InfoFormatter.h>
#include <QXMUtil/Log/LogFlags.h>
#include <QXMUtil/Sync/AutoLock.h>

#include <cstdint>

namespace Qvd_ns {

namespace {

constexpr std::uint32_t UPModesLogWarning =
    Qxminfo_ns::LogControlsPaint | Qxminfo_ns::LogLevelWarning;
constexpr std::uint32_t UPModesLogInfo = Qxminfo_ns::LogControlsPaint | Qxminfo_ns::LogLevelInfo;

/// The hit test of a cursor request inside the client area.
constexpr Platform::LPARAM CursorHitClient = 1;

/// The zoom rectangle: a translucent white fill above everything drawn.
constexpr std::uint32_t ZoomRectColor = 0x40FFFFFF;
constexpr std::uint32_t ZoomRectPenColor = 0xFF000000;
constexpr std::int32_t ZoomRectDrawOrder = 100;
constexpr std::int32_t ToolCmdKind = 2;

}  // namespace

// Mode words.

std::uint32_t TQXMUnitPainter::GetEnabledPainterModes() const
{
    const Qxmutil_ns::TBAutoLock lock(&FLock, false);
    return FEnabledModes;
}

void TQXMUnitPainter::SetEnabledPainterModes(std::uint32_t modes)
{
    {
        const TSettingsLock lock(*this, true);
        if (modes == FEnabledModes)
            return;
        // This is the word DoHandleMouseUp goes back to. Temporary switches such as the one in
        // SetZoomClipOn call the Intern method and leave it alone.
        FRequestedEnabledModes = modes;
        (void)SetEnabledPainterModesIntern(modes);
        FRegisterActions = true;
        Owe(oweRepaint);
    }
    // Stands outside the lock block, so the events go out only once the new state is complete.
    FirePendingEvents();
}

bool TQXMUnitPainter::SetEnabledPainterModesIntern(std::uint32_t modes)
{
    if (modes == FEnabledModes)
        return false;
    FEnabledModes = modes;
    Owe(oweEnabledModes);
    return true;
}

void TQXMUnitPainter::SetEnabledPainterMode(std::uint32_t mode, bool on)
{
    {
        const TSettingsLock lock(*this, true);
        // The mode should be a single bit, since one set bit of a larger mask already counts as
        // on. When nothing changes, the method also leaves without firing events.
        if (((FEnabledModes & mode) != 0) == on)
            return;
        FRequestedEnabledModes = on ? FEnabledModes | mode : FEnabledModes & ~mode;
        (void)SetEnabledPainterModesIntern(FRequestedEnabledModes);
        Owe(oweRepaint);
    }
    FirePendingEvents();
}

bool TQXMUnitPainter::GetZoomEnabled() const
{
    const Qxmutil_ns::TBAutoLock lock(&FLock, false);
    return (FEnabledModes & upeZoom) != 0;
}

void TQXMUnitPainter::SetZoomEnabled(bool on)
{
    SetEnabledPainterMode(upeZoom, on);
}

bool TQXMUnitPainter::GetNetConnectEnabled() const
{
    const Qxmutil_ns::TBAutoLock lock(&FLock, false);
    return (FEnabledModes & upeNetConnect) != 0;
}

void TQXMUnitPainter::SetNetConnectEnabled(bool on)
{
    SetEnabledPainterMode(upeNetConnect, on);
}

std::uint32_t TQXMUnitPainter::GetActivePainterModes() const
{
    const Qxmutil_ns::TBAutoLock lock(&FLock, false);
    return FActiveModes;
}

void TQXMUnitPainter::SetActivePainterModes(std::uint32_t modes)
{
    {
        const TSettingsLock lock(*this, true);
        if (SetActivePainterModesIntern(modes))
            Owe(oweRepaint);
    }
    FirePendingEvents();
}

bool TQXMUnitPainter::SetActivePainterModesIntern(std::uint32_t modes)
{
    if (modes == FActiveModes)
        return false;
    FActiveModes = modes;
    Qxminfo_ns::LogMessage(
        UPModesLogInfo,
        u"UP::SetActivePainterModesIntern - this(0x%08X/%s) - changed active-modes(%s), "
        u"current-enabled-modes(%s), current-exlsv-mode(%s)",
        reinterpret_cast<std::uintptr_t>(this), GetControlID(), UPPainterModesText(FActiveModes),
        UPPainterModesText(FEnabledModes), UPEditModeName(FEditMode));
    Owe(oweActiveModes);
    return true;
}

bool TQXMUnitPainter::SetActivePainterMode(std::uint32_t mode, bool on, bool notify)
{
    bool changed = false;
    {
        const TSettingsLock lock(*this, true);
        changed = SetActivePainterModeIntern(mode, on, notify);
    }
    FirePendingEvents();
    return changed;
}

bool TQXMUnitPainter::SetActivePainterModeIntern(std::uint32_t mode, bool on, bool notify)
{
    // This only warns: a mode that is not enabled is still switched on below.
    if (mode == upeOff || (FEnabledModes & mode) != mode)
        Qxminfo_ns::LogMessage(UPModesLogWarning,
                               u"TQXMUnitPainter::SetActivePainterMode - activated paintermode(%s) "
                               u"is not enabled, enabled modes(%s)",
                               UPPainterModesText(mode), UPPainterModesText(FEnabledModes));
    if (mode != upeOff && ((FActiveModes & mode) != 0) == on)
        return false;
    // With upeMoveCmds as edit mode, switching on saves it and enters this method again for
    // upeMounting; switching off sets upeMoveCmds again. The nesting ends after one level, as
    // upeMounting does not take this branch. The mask below then drops the upeMounting bit, but
    // FEditMode keeps the value, and that is what DoHandleMouseDown reads.
    if (mode == upeMountingOnKey) {
        if (on) {
            FSavedEditMode = FEditMode;
            SetEditmodeIntern(upeMounting);
        } else {
            SetEditmodeIntern(FSavedEditMode);
            FSavedEditMode = 0;
        }
    }
    // Activating any mode ends the exclusive one that was on, even an exclusive mode a step
    // above switched on for the duration of this one.
    if (on && mode != upeOff)
        (void)SetActivePainterModesIntern((FActiveModes | mode)
                                          & ~(FActiveModes & upeExclusiveModes));
    else if (!on)
        (void)SetActivePainterModesIntern(FActiveModes & ~mode);
    // Applies to switching off as well, so a caller that wants other selectable types must set
    // them after this call, as SetZoomClipOn does. A mode outside upeExclusiveModes leaves the
    // types alone.
    switch (mode & upeExclusiveModes) {
    case upeMoveCmds:
        SetSelectableTypesIntern(ipaMoveCmdsSelectable);
        break;
    case upeNetConnect:
        SetSelectableTypesIntern(ipaNetConnectSelectable);
        break;
    case upeMounting:
        SetSelectableTypesIntern(ipaMountingSelectable);
        break;
    default:
        break;
    }
    if (notify) {
        FRegisterActions = true;
        Owe(oweRepaint);
    }
    return true;
}

TUPainterEditMode TQXMUnitPainter::GetEditMode() const
{
    const Qxmutil_ns::TBAutoLock lock(&FLock, false);
    return FEditMode;
}

void TQXMUnitPainter::SetEditmode(TUPainterEditMode mode)
{
    {
        const TSettingsLock lock(*this, true);
        SetEditmodeIntern(mode);
    }
    FirePendingEvents();
}

void TQXMUnitPainter::SetEditmodeIntern(TUPainterEditMode mode)
{
    // Set first, and kept even if the mode is active already and the call below returns early.
    FEditMode = mode;
    (void)SetActivePainterModeIntern(mode, true, true);
}

std::uint32_t TQXMUnitPainter::GetSelectableTypes() const
{
    const Qxmutil_ns::TBAutoLock lock(&FLock, false);
    return FSelectableTypes;
}

void TQXMUnitPainter::SetSelectableTypes(std::uint32_t types)
{
    {
        const TSettingsLock lock(*this, true);
        SetSelectableTypesIntern(types);
    }
    FirePendingEvents();
}

void TQXMUnitPainter::SetSelectableTypesIntern(std::uint32_t types)
{
    // FRegisterActions is set only for a real change, but the repaint and the types event are owed
    // even for an equal word.
    if (types != FSelectableTypes) {
        FSelectableTypes = types;
        FRegisterActions = true;
    }
    Owe(oweRepaint | oweSelectableTypes);
}

// Panning.

bool TQXMUnitPainter::GetPanOn() const
{
    const Qxmutil_ns::TBAutoLock lock(&FLock, false);
    return (FActiveModes & upePan) != 0;
}

void TQXMUnitPainter::SetPanOn(bool on)
{
    {
        const TSettingsLock lock(*this, true);
        (void)SetPanOnIntern(on);
    }
    FirePendingEvents();
    // Runs even when pan was already in the wanted state, which DoHandleMouseUp uses to get the
    // open hand back.
    SetControlCursor(on ? Basecontrol::crPanOpenHand : Platform::Ui::crDefault);
}

bool TQXMUnitPainter::SetPanOnIntern(bool on)
{
    if (on == ((FActiveModes & upePan) != 0))
        return false;
    if (on) {
        // The view follows the drag: centring would pull it back at once.
        FActiveModes = (FActiveModes & ~(upePan | upeAutoCenter)) | upePan;
        const std::uint32_t exclusive = FActiveModes & upeExclusiveModes;
        if (exclusive != 0) {
            // Both values are saved before the mode goes off, because SetActivePainterModeIntern
            // overwrites FSelectableTypes with the types of the mode it handles.
            FPanSavedExclusive = exclusive;
            FPanSavedSelectable = FSelectableTypes;
            (void)SetActivePainterModeIntern(exclusive, false, true);
        }
    } else {
        FActiveModes &= ~upePan;
        if (FPanSavedExclusive != 0)
            (void)SetActivePainterModeIntern(FPanSavedExclusive, true, true);
        // Follows the mode, since switching that on sets its own types, which would replace these.
        // Zero stands for nothing saved.
        if (FPanSavedSelectable != 0)
            SetSelectableTypesIntern(FPanSavedSelectable);
        FPanSavedExclusive = 0;
        FPanSavedSelectable = 0;
    }
    return true;
}

bool TQXMUnitPainter::GetIsPanning()
{
    return FPanning;
}

bool TQXMUnitPainter::StartPanning()
{
    SetControlCursor(Basecontrol::crPanClosedHand);
    (void)Platform::PostMessage(Handle(), Platform::WM_SETCURSOR, 0, CursorHitClient);
    FPanning = true;
    {
        const TSettingsLock lock(*this, true);
        bool changed = SetPanOnIntern(true);
        // The call stands left of the ||, so it runs even if the mode change alone already counts.
        // SetPanOnIntern comes first because it drops upeAutoCenter.
        changed = DoPositionViewIntern(FViewPos) || changed;
        // Marks a pan begun by a press: DoHandleMouseUp looks for this bit and then ends the pan
        // through StopPanning instead of staying in pan mode.
        if ((FActiveModes & upeWheelPanning) == 0) {
            FActiveModes |= upeWheelPanning;
            changed = true;
        }
        if (changed) {
            FRegisterActions = true;
            Owe(oweRepaint);
        }
    }
    FirePendingEvents();
    return true;
}

void TQXMUnitPainter::StopPanning()
{
    SetControlCursor(Platform::Ui::crDefault);
    FPanning = false;
    {
        const TSettingsLock lock(*this, true);
        FActiveModes &= ~upeWheelPanning;
        // Also brings back the exclusive mode and the selectable types that were saved when pan
        // went on.
        if (SetPanOnIntern(false)) {
            FRegisterActions = true;
            Owe(oweRepaint);
        }
    }
    FirePendingEvents();
}

// Zoom to a dragged rectangle.

bool TQXMUnitPainter::GetZoomClipOn() const
{
    const Qxmutil_ns::TBAutoLock lock(&FLock, false);
    return (FActiveModes & upeZoomClipRect) != 0;
}

void TQXMUnitPainter::SetZoomClipOn(bool on)
{
    {
        const TSettingsLock lock(*this, true);
        if (on == ((FActiveModes & upeZoomClipRect) != 0))
            return;
        if (on) {
            (void)SetActivePainterModesIntern(FActiveModes | upeZoomClipRect);
            // The call above sets the whole word and so leaves the exclusive bits in place to be
            // saved here; SetActivePainterModeIntern would have dropped them already.
            const std::uint32_t exclusive = FActiveModes & upeExclusiveModes;
            if (exclusive != 0) {
                FClipSavedExclusive = exclusive;
                FClipSavedEnabled = FEnabledModes;
                (void)SetActivePainterModeIntern(exclusive, false, false);
                (void)SetEnabledPainterModesIntern(upeZoomClipRect);
            }
            // After the exclusive modes went, whose switch sets their own types.
            SetSelectableTypesIntern(0);
        } else {
            (void)SetActivePainterModesIntern(FActiveModes & ~upeZoomClipRect);
            if (FClipSavedExclusive != 0) {
                // The modes come back enabled first, so switching them on warns of nothing.
                (void)SetEnabledPainterModesIntern(FClipSavedEnabled);
                (void)SetActivePainterModeIntern(FClipSavedExclusive, true, false);
            }
            FClipSavedExclusive = 0;
            FClipSavedEnabled = 0;
            StopZoom2ClipRect();
        }
        Owe(oweRepaint);
    }
    FirePendingEvents();
}

void TQXMUnitPainter::AddZoom2ClipRectCmd(const Controls::TPoint& pixel)
{
    {
        const TSettingsLock lock(*this, true);
        FToolStorage.ClearTools();
        // Kept in drawing units, like the rectangle itself, so the start stays on the same spot of
        // the drawing.
        FZoomRectStart = ClientToDrawing(pixel);
        const Controls::TRect rect{FZoomRectStart.X, FZoomRectStart.Y, FZoomRectStart.X,
                                   FZoomRectStart.Y};
        FZoomRect = AddRectCmd(FToolStorage, rect, ZoomRectColor, {}, 0, ToolCmdKind,
                               ZoomRectDrawOrder, {}, ipaNone, ZoomRectPenColor);
        // The tool list is current from here until StopZoom2ClipRect puts the main list back.
        FCurrentListContext = &FToolListContext;
        Owe(oweRepaint);
    }
    FirePendingEvents();
}

void TQXMUnitPainter::UpdateZoom2ClipRectCmd(const Controls::TPoint& pixel)
{
    {
        const TSettingsLock lock(*this, true);
        if (!FZoomRect)
            return;
        const Controls::TPoint end = ClientToDrawing(pixel);
        // X1 and Y1 hold the smaller coordinates, X2 and Y2 the size, so no drag direction gives a
        // negative size: from 50, 40 to 20, 70 stores 20, 40, 30, 30.
        FZoomRect->X1 = static_cast<float>(std::min(FZoomRectStart.X, end.X));
        FZoomRect->Y1 = static_cast<float>(std::min(FZoomRectStart.Y, end.Y));
        FZoomRect->X2 = static_cast<float>(std::abs(end.X - FZoomRectStart.X));
        FZoomRect->Y2 = static_cast<float>(std::abs(end.Y - FZoomRectStart.Y));
        Owe(oweRepaint);
    }
    FirePendingEvents();
}

void TQXMUnitPainter::StopZoom2ClipRect()
{
    {
        const TSettingsLock lock(*this, true);
        if (!FZoomRect)
            return;
        const double width = FZoomRect->X2;
        const double height = FZoomRect->Y2;
        const double scale = FScreenScale;
        // The new zoom is the client size over the rectangle's size at zoom 1. A client of 800 by
        // 600 and a rectangle of 200 by 100 at scale 1 give 4 and 6, and the smaller one, 4, lets
        // both sides fit. A press without a drag keeps FZoom.
        double zoom = FZoom;
        // An axis of no size leaves the fit to the other one.
        if (scale > 0 && width > 0 && height > 0)
            zoom = std::min(FClientWidth / (width * scale), FClientHeight / (height * scale));
        else if (scale > 0 && width > 0)
            zoom = FClientWidth / (width * scale);
        else if (scale > 0 && height > 0)
            zoom = FClientHeight / (height * scale);
        // Reached when the client area has no size, for instance, as the quotient is then 0.
        if (zoom <= 0)
            zoom = FZoom;
        if (SetZoomIntern(false, static_cast<float>(zoom)))
            Owe(oweModified);
        const Controls::TPoint view = FViewPos;
        const auto shifted = [](std::int32_t viewPos, float rectPos) {
            return static_cast<std::int32_t>(
                std::lround(viewPos - (rectPos - std::abs(static_cast<double>(viewPos)))));
        };
        (void)DoPositionViewIntern(
            {shifted(view.X, FZoomRect->X1), shifted(view.Y, FZoomRect->Y1)});
        // The rectangle belongs to FToolStorage, so the pointer must not outlast ClearTools, and
        // the zoom and position have to be read from it before this.
        FZoomRect = nullptr;
        FToolStorage.ClearTools();
        FCurrentListContext = &FMainListContext;
        FRegisterActions = true;
        Owe(oweRepaint);
    }
    FirePendingEvents();
}

}  // namespace Qvd_ns

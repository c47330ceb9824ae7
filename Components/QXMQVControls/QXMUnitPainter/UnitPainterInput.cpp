/*
 * Turns mouse, wheel and key input on the unit painter into panning, zooming, selecting,
 * highlighting and dragging, and links the view to its edit controller. A press stores its point
 * and picks a path from the mode words, moves continue from that point, and the release finishes
 * the pan, zoom rectangle or drag. DoSelect and DoHighlight change the state under FLock and
 * repaint and notify after their own lock scope has ended. FSelectedCmd, FHighlightedCmd and
 * FMovingCmd are read without a null check, so they must point to a command at any time;
 * EmptyPaintCmd stands for none and is recognised by its address.
 */
#include "UPSettingsLock.h"
#include "UnitPainter.h"

#include <Components/Controls/BaseControl/CellActionTypes.h>
#include <HWDB/XMLParser/Drawing/HWDrawing.h>
#include <HWDB/XMLParser/Parts/HWInterfaceInfo.h>
#include <HWDB/XMLParser/Parts/HWPartInfoIntf.h>
#include <Platform/Loop/MessageWindow.h>
#include <Platform/Text/Format.h>
#include <Platform/Threads/ThreadRegistry.h>
#include <Platform/Ui/Keyboard.h>
#include <Platform/Ui/VirtualKeys.h>
#include <QXMQVData/Io/IOUnit.h>
#include <QXMUtil/Log/InfoFormatter.h>
#include <QXMUtil/Log/LogFlags.h>
#include <QXMUtil/Sync/AutoLock.h>
#include <QXMUtil/Sync/LocationText.h>

#include <QApplication>
#include <QCursor>
#include <QMenu>
#include <QWheelEvent>

#include <cassert>
#include <cmath>
#include <cstdlib>

namespace Qvd_ns {

namespace {

constexpr std::uint32_t InputLogDebug = Qxminfo_ns::LogControlsPaint | Qxminfo_ns::LogLevelDebug;
constexpr std::uint32_t InputLogInfo = Qxminfo_ns::LogControlsPaint | Qxminfo_ns::LogLevelInfo;

/// A left drag pans only after it left this square around the press.
constexpr int PanThreshold = 3;
/// One wheel message of at least one notch.
constexpr int WheelNotch = 120;
constexpr float WheelZoomStep = 0.05f;
constexpr float KeyZoomStep = 0.1f;
constexpr std::int32_t KeyViewStep = 50;
// The zoom keys arrive as the codes of their characters.
constexpr std::uint16_t KeyZoomIn = 0x2A;
constexpr std::uint16_t KeyZoomOut = 0x5F;
constexpr std::uint16_t KeyZoomReset = 0x5A;

// The information box.
constexpr std::uint32_t ToolTextType = 21;
constexpr std::uint32_t InfoPenColor = 0xFF000000;
constexpr std::uint32_t InfoBrushColor = 0xFFFFFF99;
constexpr float InfoTextHeight = 11.0f;
/// A port of any function block of the part.
constexpr std::uint32_t AllFctBlocks = 0xFFFFFFFF;

constexpr std::uint32_t DeletableTypes[] = {ipaLink,    ipaKey,   ipaDisplay,
                                            ipaEncoder, ipaFader, ipaConnector};

Platform::UString TypeName(const TPaintCmd& cmd)
{
    return Hwinfo_ns::PaintCmdKindName(cmd.Type);
}

const char16_t* TrueFalse(bool value)
{
    return value ? u"true" : u"false";
}

// lround rounds halves away from zero, so 2.5 gives 3 and -2.5 gives -3, and panning behaves alike
// in both directions. The results are view positions in drawing units.
std::int32_t RoundPixel(double value)
{
    return static_cast<std::int32_t>(std::lround(value));
}

}  // namespace

// Mouse.

void TQXMUnitPainter::DoHandleMouseMove(TShiftState Shift, int X, int Y)
{
    bool changed = false;
    if (QApplication::applicationState() == Qt::ApplicationActive && focusPolicy() != Qt::NoFocus
        && (FActiveModes & upeFocusOnHover) != 0)
        setFocus();
    // Pixels per drawing unit. It is a divisor below, so a scale of zero skips the panning and the
    // position event.
    const double scale = static_cast<double>(FScreenScale) * FZoom;
    if ((FActiveModes & upePan) != 0) {
        if (Shift == Platform::Ui::ssLeft && scale > 0) {
            Controls::TPoint from = FPoint;
            bool pan = FDragPanning;
            // A move of 3 pixels on either axis does not pan yet, the fourth does. The distance is
            // then measured from the press, so those first pixels are not lost.
            if (!pan
                && (std::abs(X - FMouseDownPoint.X) > PanThreshold
                    || std::abs(Y - FMouseDownPoint.Y) > PanThreshold)) {
                FDragPanning = pan = true;
                from = FMouseDownPoint;
            }
            if (pan) {
                // The pointer's path in pixels becomes drawing units: with a scale of 2 and
                // FViewPos.X at 10, moving 8 pixels to the right gives 14, so the drawing follows
                // the pointer.
                const Controls::TPoint view{RoundPixel(FViewPos.X + (X - from.X) / scale),
                                            RoundPixel(FViewPos.Y + (Y - from.Y) / scale)};
                {
                    const TSettingsLock lock(*this, true);
                    changed = SetViewPosIntern(view) || changed;
                    if (changed)
                        FRegisterActions = true;
                }
                // The next move measures from here, since FViewPos already contains the path so
                // far; keeping the old point would add the same distance again.
                FPoint = {X, Y};
                FirePendingEvents();
            }
        }
    } else if ((FActiveModes & FEnabledModes & upeZoomClipRect) != 0) {
        FPoint = {X, Y};
        UpdateZoom2ClipRectCmd(FPoint);
        changed = true;
    } else if ((Shift & Platform::Ui::ssLeft) != 0) {
        if (CommandMoveApplies())
            (void)DoCommandMove(X, Y);
    } else if (RunFirstAction(X, Y, Basecontrol::caMove)) {
        changed = true;
    } else {
        (void)DoHighlight(EmptyPaintCmd());
    }
    if (changed)
        DoRepaint();
    // Inverse of the view transform: at scale 2 with FViewPos.X at 10, pixel 100 is reported as
    // 40.
    if (OnDiagramPosChanged && FCurrentListContext && scale > 0)
        OnDiagramPosChanged(this, static_cast<float>(X / scale - FViewPos.X),
                            static_cast<float>(Y / scale - FViewPos.Y));
}

void TQXMUnitPainter::DoHandleMouseDown(Basecontrol::TMouseButton Button,
                                        TShiftState Shift,
                                        int X,
                                        int Y)
{
    using namespace Platform::Ui;
    if (focusPolicy() != Qt::NoFocus)
        setFocus();
    FMouseDownPoint = FPoint = {X, Y};
    FDragPanning = false;
    if (Button == Basecontrol::mbLeft) {
        if (Shift == ssLeft) {
            if ((FActiveModes & upePan) != 0 || (FEnabledModes & upePanOnKey) != 0) {
                (void)StartPanning();
            } else if ((FActiveModes & FEnabledModes & upeZoomClipRect) != 0) {
                const bool added = FZoomRect == nullptr;
                AddZoom2ClipRectCmd(FPoint);
                if (added && FZoomRect)
                    DoRepaint();
            }
        }
        const bool ctrl = (Shift & ssCtrl) != 0;
        const bool shift = (Shift & ssShift) != 0;
        // Ctrl with Shift lends multi select to this one press, and the end of the branch takes it
        // back. Ctrl alone switches mounting on, which lasts until DoHandleMouseUp sees a click.
        // Both must precede RunFirstAction, so that a selection made there finds the mode set.
        if (ctrl) {
            if (shift)
                (void)SetActivePainterMode(upeMultiSelect, true, false);
            else
                (void)SetActivePainterMode(upeMountingOnKey, true, true);
        }
        if (!RunFirstAction(X, Y, Basecontrol::caClick)) {
            (void)DoSelect(EmptyPaintCmd(), true);
        } else {
            // Read only now, because the Ctrl handling above may have changed FEditMode to
            // upeMounting.
            const TUPainterEditMode mode = FEditMode;
            const bool mounting =
                ctrl && !shift && mode == upeMounting && (FEnabledModes & upeMounting) != 0;
            const bool connecting = mode == upeNetConnect && (FEnabledModes & upeNetConnect) != 0;
            if (mounting || connecting) {
                Qxminfo_ns::LogMessage(
                    InputLogDebug, u"UP::DoHandleMouseDown - init dragging m-pos(%i,%i) ...", X, Y);
                BeginDrag(false, 5);
            } else if (CommandMoveApplies()) {
                Qxmutil_ns::TBAutoLock lock(&FLock, true, QXM_LOCATION);
                (void)StartCommandMove(*FSelectedCmd);
            }
        }
        // Must come after the action, as SetSelectedCmd reads upeMultiSelect to choose between
        // toggling and replacing.
        if (ctrl && shift)
            (void)SetActivePainterMode(upeMultiSelect, false, false);
        return;
    }
    if (Shift == ssRight) {
        if (!RunActions(X, Y, Basecontrol::caRClick)) {
            (void)DoSelect(EmptyPaintCmd(), true);
            if (RClickPopupMenu)
                RClickPopupMenu->popup(QCursor::pos());
        }
    } else if (Shift == (ssMiddle | ssDouble)) {
        (void)FitAndCenterView();
        DoRepaint();
    }
}

void TQXMUnitPainter::DoHandleMouseUp(Basecontrol::TMouseButton Button,
                                      TShiftState /*Shift*/,
                                      int X,
                                      int Y)
{
    if (Button != Basecontrol::mbLeft)
        return;
    // GetKeyState is negative while the button is down, so a release message that arrives with the
    // button still held does not count as a click.
    bool click = Platform::Ui::GetKeyState(Platform::Ui::VK_LBUTTON) >= 0;
    if ((FActiveModes & upePan) != 0) {
        const double scale = static_cast<double>(FScreenScale) * FZoom;
        // Only a drag that passed the threshold moves the view. FPoint is the last point applied,
        // so this adds just the remaining distance.
        if (FDragPanning && scale > 0)
            (void)DoPositionView({RoundPixel(FViewPos.X + (X - FPoint.X) / scale),
                                  RoundPixel(FViewPos.Y + (Y - FPoint.Y) / scale)});
        FDragPanning = false;
        if ((FActiveModes & upeWheelPanning) != 0) {
            // GetIsPanning has to be asked before StopPanning, which clears FPanning; otherwise
            // the end of a pan would raise OnClick.
            click = click && !GetIsPanning();
            StopPanning();
        } else {
            // Pan is on already, so the mode does not change; the call serves to show the open
            // hand cursor again.
            SetPanOn(true);
        }
    } else if ((FActiveModes & FEnabledModes & upeZoomClipRect) != 0) {
        SetZoomClipOn(false);
        DoRepaint();
        click = false;
    } else if (CommandMoveApplies()) {
        (void)DoCommandMove(X, Y);
    }
    if ((FActiveModes & upeMountingOnKey) != 0 && click)
        (void)SetActivePainterMode(upeMountingOnKey, false, true);
    if (IsDragging()) {
        EndDrag(false);
        click = false;
    } else {
        (void)EndCommandMove();
        bool changed = false;
        {
            // Goes back to the enabled modes last requested through the public setters, in case an
            // internal switch such as the one in SetZoomClipOn left others in force.
            const TSettingsLock lock(*this, true);
            changed = SetEnabledPainterModesIntern(FRequestedEnabledModes);
        }
        FirePendingEvents();
        (void)changed;
    }
    if (click && OnClick)
        OnClick(this);
}

void TQXMUnitPainter::DoHandleMouseWheel(QWheelEvent& Message)
{
    // The vertical wheel's messages only; a tilt of the wheel is another message.
    const int delta = Message.angleDelta().y();
    if ((FEnabledModes & upeZoom) == 0 || delta == 0)
        return;
    // The size beyond one notch does not count: 120 and 360 both give a single step of 0.05, while
    // 60 gives none.
    if (delta >= WheelNotch)
        SetDeltaZoom(WheelZoomStep);
    else if (delta <= -WheelNotch)
        SetDeltaZoom(-WheelZoomStep);
}

void TQXMUnitPainter::DoHandleKeyDown(std::uint16_t& Key, TShiftState /*Shift*/)
{
    Qxmutil_ns::TBAutoLock lock(&FLock, true, QXM_LOCATION);
    const bool zoom = (FEnabledModes & upeZoom) != 0;
    const bool move = (FEnabledModes & upeSetViewPos) != 0;
    switch (Key) {
    case KeyZoomIn:
        if (zoom)
            SetDeltaZoom(KeyZoomStep);
        break;
    case KeyZoomOut:
        if (zoom)
            SetDeltaZoom(-KeyZoomStep);
        break;
    case KeyZoomReset:
        if (zoom) {
            Key = 0;
            CenterView();
            SetZoom(1.0f);
            DoRepaint();
        }
        break;
    case 'A':
        // Adding to FViewPos shifts the drawing to the right, so A brings what lies left of the
        // view into sight. D, W and S do the same for their sides, 50 drawing units at a time.
        if (move)
            SetViewPosition({FViewPos.X + KeyViewStep, FViewPos.Y});
        break;
    case 'D':
        if (move)
            SetViewPosition({FViewPos.X - KeyViewStep, FViewPos.Y});
        break;
    case 'W':
        if (move)
            SetViewPosition({FViewPos.X, FViewPos.Y + KeyViewStep});
        break;
    case 'S':
        if (move)
            SetViewPosition({FViewPos.X, FViewPos.Y - KeyViewStep});
        break;
    case Platform::Ui::VK_INSERT:
        if (FSelectedCmd->IAType == ipaLink && OnInsert)
            OnInsert(this);
        break;
    case Platform::Ui::VK_DELETE:
        for (const std::uint32_t type : DeletableTypes) {
            if (FSelectedCmd->IAType == type) {
                if (OnDelete)
                    OnDelete(this);
                break;
            }
        }
        break;
    default:
        break;
    }
}

void TQXMUnitPainter::DoHandleDblClick()
{
    const TPaintCmd selected = GetSelectedCmd();
    (void)selected;
    if (!OnDblClick)
        return;
    // The release is only queued, and before the handler runs, so a handler with a message loop of
    // its own finds it waiting there.
    PostReleaseAtMouseDown();
    OnDblClick(this);
}

bool TQXMUnitPainter::MouseLeave()
{
    (void)DoHighlight(EmptyPaintCmd());
    return false;
}

void TQXMUnitPainter::PostReleaseAtMouseDown()
{
    // X goes into the low word and Y into the high word: 10, 20 becomes 0x0014000A. The masks keep
    // a negative X from spilling into Y, as -1 becomes 0xFFFF.
    const auto lParam =
        static_cast<Platform::LPARAM>((static_cast<std::uint32_t>(FMouseDownPoint.Y & 0xFFFF) << 16)
                                      | static_cast<std::uint32_t>(FMouseDownPoint.X & 0xFFFF));
    (void)Platform::PostMessage(Handle(), Platform::WM_LBUTTONUP, 0, lParam);
}

// The unit view.

std::int32_t TQXMUnitPainter::SetEditController(Qvlogic_ns::TQXMUnitsEditViewCBInterf* controller)
{
    if (FEditController)
        FEditController->UnregisterView(this);
    FEditController = controller;
    if (controller)
        return controller->RegisterView(this);
    return ClearPainter();
}

void TQXMUnitPainter::OnEditControllerShutdown()
{
    FEditController = nullptr;
    (void)ClearPainter();
}

void TQXMUnitPainter::OnSelectedUnitPortChanged(const TUnitItemIdent& ident)
{
    // Breaks the circle with DoSelect, which reports a new selection to the controller: if the
    // same ident comes back from there, nothing more happens.
    if (!(GetSelectedCmd().ElemID == ident))
        (void)SetSelectedUnitPort(ident);
}

TUnitItemIdent TQXMUnitPainter::GetSelectedIdent()
{
    return GetSelectedCmd().ElemID;
}

std::uint32_t TQXMUnitPainter::GetSelectedType()
{
    return GetSelectedCmd().IAType;
}

TUnitItemIdent TQXMUnitPainter::GetSelectedID()
{
    const TPaintCmd cmd = GetSelectedCmd();
    TUnitItemIdent ident = cmd.ElemID;
    // A selected link of unit 5, item 3 yields unit 5, item 0, which is the unit itself. Keys,
    // displays, encoders and embedded commands keep their item.
    if (!cmd.IsEmbed() && (cmd.IAType & (ipaKey | ipaDisplay | ipaEncoder)) == 0)
        ident.Item = 0;
    return ident;
}

std::int32_t TQXMUnitPainter::UpdateView()
{
    // Hands SetPartView the current position, zoom and view type again, with the auto fit mode as
    // its flag. Other view kinds and a null unit skip the reload but still clear FDeletePending.
    if (FViewSourceKind == upvUnit) {
        IIOUnit* unit = GetDrawUnit();
        if (unit)
            (void)SetPartView(unit->AsQVO()->AsBO(), nullptr,
                              (GetActivePainterModes() & upeAutoFit) != 0, FViewPos, FZoom,
                              FShownViewType);
    }
    FDeletePending = false;
    return 0;
}

void TQXMUnitPainter::BeginDeleteUnit()
{
    // The write lock stays held beyond the return, so other threads wait until EndDeleteUnit
    // releases it; a missing second call would block them for good.
    FLock.LockWrite(QXM_LOCATION);
    FDeleteThread = Platform::GetCurrentThreadId();
    FDeletePending = true;
}

void TQXMUnitPainter::EndDeleteUnit()
{
    // The pair runs on one thread: only the thread that entered may leave.
    assert(FDeleteThread == Platform::GetCurrentThreadId());
    // UpdateView clears the flag, so a refresh made between the two calls is not repeated here.
    if (FDeletePending)
        (void)UpdateView();
    // Cleared while the lock is still held; after the unlock it could wipe the id of a thread that
    // has just entered BeginDeleteUnit.
    FDeleteThread = 0;
    FLock.UnlockWrite();
}

std::int32_t TQXMUnitPainter::ClearPainter()
{
    {
        Qxmutil_ns::TBAutoLock lock(&FLock, true, QXM_LOCATION);
        FLastSelectedCmd = EmptyPaintCmd();
    }
    (void)SetPartView(nullptr, nullptr, true, {0, 0}, 1.0f, 0);
    Qxmutil_ns::TBAutoLock lock(&FLock, true, QXM_LOCATION);
    FEmbedViewContext.Unit = nullptr;
    FEmbedViewContext.Part = nullptr;
    return 0;
}

IIOUnit* TQXMUnitPainter::GetDrawUnit()
{
    Qxmutil_ns::TBAutoLock lock(&FLock, false, QXM_LOCATION);
    return FEmbedViewContext.Unit;
}

Hwinfo_ns::IHWPartInfo* TQXMUnitPainter::GetDrawPartInfo()
{
    Qxmutil_ns::TBAutoLock lock(&FLock, false, QXM_LOCATION);
    return FEmbedViewContext.Part;
}

std::uint32_t TQXMUnitPainter::GetViewTypeID()
{
    Qxmutil_ns::TBAutoLock lock(&FLock, false, QXM_LOCATION);
    return FShownViewType;
}

TPaintCmd TQXMUnitPainter::GetSelectedCmd()
{
    Qxmutil_ns::TBAutoLock lock(&FLock, false, QXM_LOCATION);
    return *FSelectedCmd;
}

// Selection.

bool TQXMUnitPainter::IsSameCommand(const TPaintCmd& a, const TPaintCmd& b)
{
    // Compares what a command stands for, not its address, so another command object for the same
    // element counts as the same.
    return a.ElemID == b.ElemID && a.IAType == b.IAType && a.EmbedChild == b.EmbedChild
           && a.ParentIdent == b.ParentIdent;
}

bool TQXMUnitPainter::SetSelectedCmd(const TPaintCmd& cmd)
{
    Qxmutil_ns::TBAutoLock lock(&FLock, true, QXM_LOCATION);
    Qxminfo_ns::LogMessage(InputLogDebug, u"UP::SetSelectedCmd cmd-type(%s) unit(%hu) port(%hu)",
                           TypeName(cmd), cmd.ElemID.Unit,
                           static_cast<std::uint16_t>(cmd.ElemID.Item));
    // Only the address is kept, so cmd must outlive the selection. It is set even when the toggle
    // below takes the command out of FSelectedCmds.
    FSelectedCmd = &cmd;
    auto found = FSelectedCmds.end();
    for (auto it = FSelectedCmds.begin(); it != FSelectedCmds.end(); ++it) {
        if (IsSameCommand(**it, cmd)) {
            found = it;
            break;
        }
    }
    // Copied while found is still valid, before the set is cleared or the entry erased.
    if (found != FSelectedCmds.end())
        FLastSelectedCmd = **found;
    // The test is by address, so only EmptyPaintCmd itself clears the set. The result tells
    // whether there was anything to clear.
    if (&cmd == &EmptyPaintCmd()) {
        const bool changed = !FSelectedCmds.empty();
        FSelectedCmds.clear();
        return changed;
    }
    const bool multi = (FActiveModes & upeMultiSelect) != 0;
    // With A and B selected, multi select on B leaves A, and on C it gives A, B and C. Without
    // multi select, C replaces both, while B leaves the set as it is and still returns true.
    if (found != FSelectedCmds.end()) {
        if (multi)
            FSelectedCmds.erase(found);
        return true;
    }
    if (!multi)
        FSelectedCmds.clear();
    FSelectedCmds.insert(&cmd);
    return true;
}

bool TQXMUnitPainter::DoSelect(const TPaintCmd& cmd, bool notify)
{
    bool changed = false;
    {
        Qxmutil_ns::TBAutoLock lock(&FLock, true, QXM_LOCATION);
        // Types outside FSelectableTypes are refused here; a direct call of SetSelectedCmd passes
        // by this filter.
        if ((cmd.IAType & FSelectableTypes) != 0)
            changed = SetSelectedCmd(cmd);
        if (changed)
            FRegisterActions = true;
        Qxminfo_ns::LogMessage(
            InputLogInfo,
            u"UP::DoSelect this(0x%08X) - unit(%hu) port(%hu) pcmdtype(%s), changed(%s), "
            u"editmode(%s), movingcmd-unit,port(%hu,%hu) cmd-type(%s) cmds-movemode(%s)",
            reinterpret_cast<std::uintptr_t>(this), FSelectedCmd->ElemID.Unit,
            static_cast<std::uint16_t>(FSelectedCmd->ElemID.Item), TypeName(*FSelectedCmd),
            TrueFalse(changed), UPEditModeName(FEditMode),
            static_cast<std::uint16_t>(FMovingCmd->ElemID.Item), FMovingCmd->ElemID.Unit,
            TypeName(*FMovingCmd), UPCmdMoveModeName(FCmdsMoveMode));
    }
    // Runs after the lock scope and in this order: repaint, controller, OnSelect. Without notify
    // only the state changes, and the caller has to repaint.
    if (changed && notify) {
        DoRepaint();
        if (FEditController && (FViewSourceKind == upvUnit || FViewSourceKind == 8))
            FEditController->OnViewSelectionChanged(this);
        if (OnSelect)
            OnSelect(this);
    }
    return changed;
}

bool TQXMUnitPainter::DoReSelect(const TPaintCmd& cmd, bool notify)
{
    if (&cmd == &EmptyPaintCmd())
        return false;
    Qxminfo_ns::LogMessage(InputLogInfo, u"UP::DoReSelect ... cmd-type(%s) unit,port(%hu,%hu) ",
                           TypeName(cmd), cmd.ElemID.Unit,
                           static_cast<std::uint16_t>(cmd.ElemID.Item));
    return DoSelect(cmd, notify);
}

bool TQXMUnitPainter::SetSelectedUnitPort(const TUnitItemIdent& ident)
{
    if (IsDragging())
        return false;
    bool result = false;
    // A default ident means no selection. This path goes around DoSelect, so neither the
    // controller nor OnSelect hears of it, and the repaint at the end is what shows the change.
    if (ident == TUnitItemIdent()) {
        (void)SetSelectedCmd(EmptyPaintCmd());
        result = true;
    } else {
        const TPaintCmd* chosen = nullptr;
        {
            Qxmutil_ns::TBAutoLock lock(&FLock, true, QXM_LOCATION);
            if (TPaintCmdsGroup* group = FMainStorage.FindElemGroup(ident.Word())) {
                for (const TPaintCmd* cmd : group->Cmds) {
                    if ((cmd->IAType & FSelectableTypes) != 0 && cmd->ElemID == ident) {
                        chosen = cmd;
                        break;
                    }
                }
            }
        }
        if (chosen)
            result = DoSelect(*chosen, true);
    }
    if (result)
        DoRepaint();
    return result;
}

// Highlight.

bool TQXMUnitPainter::SetHighlightedCmd(const TPaintCmd& cmd)
{
    {
        Qxmutil_ns::TBAutoLock lock(&FLock, true, QXM_LOCATION);
        if ((cmd.IAType & FSelectableTypes) == 0)
            return false;
        // Moving the pointer within one element ends here, which spares a repaint and an
        // OnHighlight call for every mouse message.
        if (cmd.ElemID == FHighlightedCmd->ElemID && cmd.IAType == FHighlightedCmd->IAType)
            return false;
        const auto mark = [this](const TPaintCmd& of, bool on) {
            TPaintCmdsGroup* group = FMainStorage.FindElemGroup(of.ElemID.Word());
            if (!group)
                return;
            for (TPaintCmd* member : group->Cmds) {
                if (member->ElemID != of.ElemID)
                    continue;
                // Switching off reaches the group's commands with this ident whatever their type,
                // because FSelectableTypes may have changed since they were lit. Switching on is
                // limited to selectable ones of the same type.
                if (!on)
                    member->SetHighlighted(false);
                else if ((member->IAType & FSelectableTypes) != 0 && member->IAType == of.IAType)
                    member->SetHighlighted(true);
            }
        };
        // The old mark goes before the new one is set: both commands can share an ident and differ
        // in type, and the reverse order would switch the new one off again.
        if (FHighlightedCmd != &EmptyPaintCmd())
            mark(*FHighlightedCmd, false);
        FHighlightedCmd = &cmd;
        if (&cmd != &EmptyPaintCmd())
            mark(cmd, true);
    }
    if (OnHighlight)
        OnHighlight(this);
    return true;
}

bool TQXMUnitPainter::DoHighlight(const TPaintCmd& cmd)
{
    const bool changed = SetHighlightedCmd(cmd);
    if (changed)
        DoRepaint();
    return changed;
}

std::int32_t TQXMUnitPainter::GetSelectedDataNodes(TUPDataNodesPtrQueu* list)
{
    Qxmutil_ns::TBAutoLock lock(&FLock, false, QXM_LOCATION);
    std::int32_t count = 0;
    for (const TPaintCmd* cmd : FSelectedCmds) {
        // A negative LinkedNode or one past the end means no node: with 5 nodes, links of -1, 2
        // and 7 give a count of 1.
        if (cmd->LinkedNode < 0 || static_cast<std::size_t>(cmd->LinkedNode) >= FDataNodes.size())
            continue;
        ++count;
        // A null list asks for the count alone. Otherwise pointers into FDataNodes are appended,
        // and earlier entries of the list stay.
        if (list)
            list->push_back(&FDataNodes[static_cast<std::size_t>(cmd->LinkedNode)]);
    }
    return count;
}

void TQXMUnitPainter::SetViewPosition(const Controls::TPoint& position)
{
    if (!DoPositionView(position))
        return;
    SetRegisterActions(true);
    DoRepaint();
}

// Command moving: recorded only.

void TQXMUnitPainter::SetCmdsMoveMode(std::int32_t mode)
{
    // StartCommandMove falls back on this default, while SetCmdsMoveModeIntern changes only the
    // current mode.
    FDefaultCmdsMoveMode = mode;
    FCmdsMoveMode = mode;
}

void TQXMUnitPainter::SetCmdsMoveModeIntern(std::int32_t mode)
{
    FCmdsMoveMode = mode;
}

bool TQXMUnitPainter::CommandMoveApplies() const
{
    return (FEnabledModes & upeMoveCmdsInten) != 0
           || (FEditMode == upeMoveCmds && (FEnabledModes & upeMoveCmds) != 0);
}

bool TQXMUnitPainter::StartCommandMove(const TPaintCmd& cmd)
{
    const bool connecting = FEditMode == upeNetConnect && (FEnabledModes & upeNetConnect) != 0;
    if (FEditMode != upeMoveCmds && (FEnabledModes & upeMoveCmdsInten) == 0 && !connecting)
        return false;
    FMovingCmd = &cmd;
    // A net connection moves alone whatever the default is. The choice is made anew at each start,
    // so the next command of another type gets the default again.
    SetCmdsMoveModeIntern(cmd.Type == upcNetConnection ? ucmSingleCmdMove : FDefaultCmdsMoveMode);
    return true;
}

bool TQXMUnitPainter::DoCommandMove(std::int32_t, std::int32_t)
{
    Qxmutil_ns::TBAutoLock lock(&FLock, true, QXM_LOCATION);
    return false;
}

bool TQXMUnitPainter::EndCommandMove()
{
    return false;
}

// The information box.

void TQXMUnitPainter::AddCmdInfoText(TPaintCmdListContext& context)
{
    const TPaintCmd& highlighted = *FHighlightedCmd;
    if (!context.Storage || &highlighted == &EmptyPaintCmd())
        return;
    Platform::UString text;
    const auto item = static_cast<std::uint16_t>(highlighted.ElemID.Item);
    TIOUnit* unit = FEmbedViewContext.Unit ? FEmbedViewContext.Unit->AsIOUnitObject() : nullptr;
    if (FViewSourceKind == upvUnit && unit) {
        const Platform::UString caption = unit->GetUnitName(false);
        // Item 0 is the unit as a whole. For a port, a unit named Mixer with id 7 and port label
        // In 1 gives the lines Mixer - 7 and -In 1.
        if (item == 0)
            text = caption;
        else
            text =
                Platform::Format(u"%s - %u\n-%s", caption, unit->GetID(), unit->GetPortLabel(item));
    } else if (FViewSourceKind == upvPart && FEmbedViewContext.Part) {
        Hwinfo_ns::IHWPartInfo* part = FEmbedViewContext.Part;
        text = Platform::Format(u"%u/%s - %s", part->GetTypeID(), part->GetPartName(),
                                part->GetDescription(nullptr));
        if (item != 0 && highlighted.IAType == ipaLink) {
            if (Hwinfo_ns::IHWInterface* port = part->GetInterface(item, AllFctBlocks))
                text += Platform::Format(u"\n- %s", port->AsHWInfo()->GetName());
        }
    } else {
        // Other view kinds, and views without a unit or part, get no box.
        return;
    }
    TPaintCmd info(ipaNone);
    info.SetType(ToolTextType);
    info.X1 = highlighted.X1;
    info.Y1 = highlighted.Y1;
    info.Y2 = InfoTextHeight;
    info.PColor = InfoPenColor;
    info.BColor = InfoBrushColor;
    info.DefaultText = text;
    (void)context.Storage->AddToolCmd(info);
}

}  // namespace Qvd_ns

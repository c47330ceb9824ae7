/*
 * Turns the areas a paint pass draws into mouse actions, then finds and runs the one under the
 * pointer. The Register functions append actions in client pixels to the pass's list; the finders
 * walk the painter's list from its end, so the action registered last wins. Matching happens under
 * FLock, and the Run methods work on copies after the finder has returned, so a callback does not
 * run inside the finder's lock scope. A copy still points at the stored command, which must
 * therefore outlive the call.
 */
#include "UPCellActions.h"

#include "PaintCmdListContext.h"
#include "UnitPainter.h"

#include <Components/Controls/BaseControl/CellActionTypes.h>
#include <Components/Controls/Graphics/GpMatrix.h>
#include <Platform/Ui/Cursor.h>
#include <QXMUtil/Diag/ExceptionStruct.h>
#include <QXMUtil/Sync/AutoLock.h>
#include <QXMUtil/Sync/LocationText.h>

#include <QCursor>
#include <QMenu>

#include <cmath>

namespace Qvd_ns {

namespace {

// Each edge is rounded by itself, not the width, so neighbours that share an edge also share its
// pixel. With scale 0.5 and view 0, a rectangle from 11 to 16 becomes 6 to 8, and one that starts
// at 16 starts at 8 as well.
std::int32_t PixelEdge(float edge, std::int32_t view, float scale)
{
    return static_cast<std::int32_t>(std::lround((edge + static_cast<float>(view)) * scale));
}

}  // namespace

TUPCellAction* AddCellAction(TPaintCmdListContext& context,
                             const Controls::RectF& rect,
                             TPaintCmd& cmd,
                             std::int16_t cursor,
                             std::int32_t kind,
                             std::int32_t param,
                             TUPActionMethod callback)
{
    if (!context.CellActions || !context.Painter)
        return nullptr;
    TUPCellAction action;
    const float s = context.Scale;
    action.Rect.Left = PixelEdge(rect.X, context.ViewPos.X, s);
    action.Rect.Top = PixelEdge(rect.Y, context.ViewPos.Y, s);
    action.Rect.Right = PixelEdge(rect.X + rect.Width, context.ViewPos.X, s);
    action.Rect.Bottom = PixelEdge(rect.Y + rect.Height, context.ViewPos.Y, s);
    action.Param1 = param;
    action.Kind = kind;
    action.Cursor = cursor;
    action.UPAction = callback;
    action.Cmd = &cmd;
    action.Enabled = true;
    context.CellActions->push_back(action);
    // Set after the append, so the first action of a list gets 1, not 0.
    context.CellActions->back().Index = static_cast<std::int32_t>(context.CellActions->size());
    return &context.CellActions->back();
}

void RegisterCmdActions(TPaintCmdListContext& context,
                        const Controls::RectF& rect,
                        TPaintCmd& cmd,
                        std::int32_t param)
{
    if (!context.CellActions || !context.Painter)
        return;
    constexpr auto hand = static_cast<std::int16_t>(Platform::Ui::crHandPoint);
    // The actions share one rectangle and parameter and differ by kind, which is how Matches tells
    // them apart. An element set as drag destination leaves drag-over as the sole action.
    if (context.DragDestElem == TUnitItemIdent{}) {
        (void)AddCellAction(context, rect, cmd, hand, Basecontrol::caClick, param,
                            &TQXMUnitPainter::CellActionSelect);
        (void)AddCellAction(context, rect, cmd, hand, Basecontrol::caDblClick, param,
                            &TQXMUnitPainter::CellActionDblClick);
        (void)AddCellAction(context, rect, cmd, hand, Basecontrol::caRClick, param,
                            &TQXMUnitPainter::CellActionRClick);
    }
    (void)AddCellAction(context, rect, cmd, hand, Basecontrol::caDragOver, param,
                        &TQXMUnitPainter::CellActionDragDest);
}

void RegisterCtrlActions(TPaintCmdListContext& context,
                         const Controls::RectF& rect,
                         TPaintCmd& cmd,
                         std::int32_t param)
{
    // Unlike RegisterCmdActions, this tests the selectable mask itself and does not look at the
    // drag destination, so click stays registered during a drag.
    if ((cmd.IAType & context.SelectableTypes) == 0)
        return;
    constexpr auto hand = static_cast<std::int16_t>(Platform::Ui::crHandPoint);
    (void)AddCellAction(context, rect, cmd, hand, Basecontrol::caClick, param,
                        &TQXMUnitPainter::CellActionSelect);
    (void)AddCellAction(context, rect, cmd, hand, Basecontrol::caDragOver, param,
                        &TQXMUnitPainter::CellActionDragDest);
}

// Tests one action and, on success only, stores the point in it. For a lead that is the point
// after turning it back, not the mouse position. FMatrix is scratch space here, so the finders'
// lock covers it too.
bool TQXMUnitPainter::HitTestCellAction(TUPCellAction& action, std::int32_t x, std::int32_t y)
{
    const Controls::TRect& r = action.Rect;
    const TPaintCmd* cmd = action.Cmd;
    const bool lead = cmd && (cmd->Type == upcConnector || cmd->Type == upcNetConnection);
    if (!lead) {
        // Both edges count as inside: a rectangle from 10 to 20 takes the eleven positions 10 to
        // 20.
        if (x < r.Left || x > r.Right || y < r.Top || y > r.Bottom)
            return false;
        action.Point = {static_cast<float>(x), static_cast<float>(y)};
        return true;
    }
    // A lead's hit area is its band laid flat: the point turns back by the lead's angle
    // about where the lead starts.
    const std::size_t index = action.Param1 >= 0 ? static_cast<std::size_t>(action.Param1) : 0;
    // A negative parameter was read as index 0. A lead without that connection point cannot be
    // hit, since its angle and start are unknown.
    if (index >= cmd->ConnPoints.size() || !FMatrix)
        return false;
    const TUPConnectionPoint& point = cmd->ConnPoints[index];
    // DrawConnector stores the angle negated, so negating it again gives the lead's own angle. For
    // a lead of 90 degrees, which runs up the screen, a point 50 pixels above the start comes back
    // 50 pixels to its right, where the flat band lies.
    FMatrix->Reset();
    FMatrix->RotateAt(-point.Angle, point.ScreenPoint);
    const Controls::PointF p = FMatrix->Map({static_cast<float>(x), static_cast<float>(y)});
    const Controls::RectF band{static_cast<float>(r.Left), static_cast<float>(r.Top),
                               static_cast<float>(r.Right - r.Left),
                               static_cast<float>(r.Bottom - r.Top)};
    // The whole pixel must fit in the band, so a band from 10 to 20 ends at 19, one less than in
    // the plain test above.
    if (p.X < band.X || p.Y < band.Y || p.X + 1 > band.X + band.Width
        || p.Y + 1 > band.Y + band.Height)
        return false;
    action.Point = p;
    return true;
}

bool TQXMUnitPainter::Matches(TUPCellAction& action,
                              std::int32_t x,
                              std::int32_t y,
                              std::int32_t kind)
{
    // The hit test comes last because it does the most work and writes to the action; an action of
    // another kind or a masked command keeps its old point.
    return action.Enabled && action.Kind == kind && action.Cmd
           && (action.Cmd->IAType & FSelectableTypes) != 0 && HitTestCellAction(action, x, y);
}

bool TQXMUnitPainter::FindBestAction(std::int32_t x,
                                     std::int32_t y,
                                     TUPCellAction& action,
                                     std::int32_t kind)
{
    Qxmutil_ns::TBAutoLock lock(&FLock, false, QXM_LOCATION);
    if (!FCellActions)
        return false;
    // Later commands are painted over earlier ones, so the search from the end finds the topmost.
    // Matches has already set the point in the stored action, and the copy carries it along.
    for (auto it = FCellActions->rbegin(); it != FCellActions->rend(); ++it) {
        if (Matches(*it, x, y, kind)) {
            action = *it;
            return true;
        }
    }
    return false;
}

bool TQXMUnitPainter::ExistActions(std::int32_t x,
                                   std::int32_t y,
                                   TUPCellActions& actions,
                                   std::int32_t kind)
{
    Qxmutil_ns::TBAutoLock lock(&FLock, false, QXM_LOCATION);
    if (!FCellActions)
        return false;
    // Matches are added to whatever the caller's list holds, topmost first; the result speaks only
    // of those found by this call.
    bool found = false;
    for (auto it = FCellActions->rbegin(); it != FCellActions->rend(); ++it) {
        if (Matches(*it, x, y, kind)) {
            actions.push_back(*it);
            found = true;
        }
    }
    return found;
}

bool TQXMUnitPainter::RunActions(std::int32_t x, std::int32_t y, std::int32_t kind)
{
    TUPCellActions found;
    if (!ExistActions(x, y, found, kind))
        return false;
    // Of all matches just the topmost runs, as ExistActions puts it in front.
    TUPCellAction& CA = found.front();
    Qxmutil_ns::TQXMExceptionStruct record(__FILE__, "TQXMUnitPainter::RunActions", __LINE__,
                                           "CA.UPAction(CA.Cmd, CA.Param1, true)");
    // An exception from the callback is reported and ends here, so it does not travel on into the
    // caller.
    try {
        (void)(this->*CA.UPAction)(CA.Cmd, CA.Param1, true);
    } catch (...) {
        Qxmutil_ns::ReportAssertion(std::current_exception(), record);
    }
    return true;
}

bool TQXMUnitPainter::RunBestAction(std::int32_t x, std::int32_t y, std::int32_t kind)
{
    TUPCellAction CA;
    if (!FindBestAction(x, y, CA, kind))
        return false;
    Qxmutil_ns::TQXMExceptionStruct record(__FILE__, "TQXMUnitPainter::RunBestAction", __LINE__,
                                           "CA.UPAction(CA.Cmd, CA.Param1, true)");
    try {
        (void)(this->*CA.UPAction)(CA.Cmd, CA.Param1, true);
    } catch (...) {
        Qxmutil_ns::ReportAssertion(std::current_exception(), record);
    }
    // True means that an action was found; the callback may have returned false or thrown.
    return true;
}

bool TQXMUnitPainter::RunFirstAction(std::int32_t x, std::int32_t y, std::int32_t kind)
{
    TUPCellAction CA;
    if (!FindBestAction(x, y, CA, kind))
        return false;
    // Stored before the call, so that the callback already finds the area and point of the action
    // that started it.
    FCellActionRect = CA.Rect;
    FCellActionPoint = CA.Point;
    Qxmutil_ns::TQXMExceptionStruct record(__FILE__, "TQXMUnitPainter::RunFirstAction", __LINE__,
                                           "CA.UPAction(CA.Cmd, CA.Param1, true)");
    try {
        (void)(this->*CA.UPAction)(CA.Cmd, CA.Param1, true);
    } catch (...) {
        Qxmutil_ns::ReportAssertion(std::current_exception(), record);
    }
    return true;
}

bool TQXMUnitPainter::CellActionSelect(TPaintCmd* cmd, std::int32_t, bool)
{
    // Matches rejects actions without a command, so the empty command serves direct calls with
    // null.
    DoSelect(cmd ? *cmd : EmptyPaintCmd(), true);
    return true;
}

bool TQXMUnitPainter::CellActionDblClick(TPaintCmd*, std::int32_t, bool)
{
    // Without a handler no release is posted either, and the press goes on as usual.
    if (!OnDblClick)
        return false;
    // The double click ends no press of its own: the control still waits for the release.
    PostReleaseAtMouseDown();
    OnDblClick(this);
    return true;
}

bool TQXMUnitPainter::CellActionDragDest(TPaintCmd* cmd, std::int32_t, bool)
{
    (void)DoUnitDragOver(cmd ? *cmd : EmptyPaintCmd());
    return true;
}

bool TQXMUnitPainter::CellActionRClick(TPaintCmd* cmd, std::int32_t, bool)
{
    // The element is selected before the menu opens, so the menu finds it selected. QMenu::popup
    // returns at once and does not wait for a choice.
    DoSelect(cmd ? *cmd : EmptyPaintCmd(), true);
    if (RClickPopupMenu)
        RClickPopupMenu->popup(QCursor::pos());
    return true;
}

}  // namespace Qvd_ns

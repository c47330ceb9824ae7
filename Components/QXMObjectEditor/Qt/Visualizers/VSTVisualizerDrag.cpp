// Drag and drop of the tree view: drags from the tree carry the controller's drag object,
// drags over the tree fill its hit elements, and the controller decides what is accepted and
// what a drop does. Data from outside the program goes only to a controller that takes it.

#include "VSTVisualizer.h"

#include <Components/QXMObjectEditor/Core/Actions/EditCtrlDragObject.h>
#include <Components/QXMObjectEditor/Core/Controller/ActionIds.h>
#include <Components/QXMObjectEditor/Core/Controller/ControllerBits.h>
#include <Components/QXMObjectEditor/Core/Controller/EditController.h>
#include <Components/QXMObjectEditor/Core/Visualizer/OLEDragDropIntf.h>
#include <QXMUtil/Log/InfoFormatter.h>

#include <QApplication>

#include <cstdlib>

namespace Qxm_ctrls {

using Platform::UString;
using Virtualtrees::PVirtualNode;
using Virtualtrees::TVirtualStringTree;

namespace {

/// GUI lines at debug level.
constexpr std::uint32_t VSTDragLogFlags = 0x20005;

// Names the controller in the log lines below; NO-EC stands in when none is attached, so a handler
// can log without testing FEC first.
UString DragTraceName(const TQXMEditControllerBase* controller)
{
    return controller ? controller->GetTraceName() : UString(u"NO-EC");
}

// The node's position as the tree counts it, used for the log lines only; the element index is a
// different number and sits in the node's record. A null tree or node gives -1.
std::int32_t NodePosition(const TVirtualStringTree* tree, PVirtualNode node)
{
    return tree && node ? static_cast<std::int32_t>(tree->NodeIndex(node)) : -1;
}

}  // namespace

// Needs a bound tree, as FTree is used untested. Each handler captures this, so UnhookDragEvents
// has to run before the visualizer goes while the tree lives on; otherwise the next mouse press
// would call into a destroyed object.
void TVSTVisualizer::HookDragEvents()
{
    FTree->OnMouseDown = [this](TVirtualStringTree* sender, Qt::MouseButton button,
                                Platform::Ui::TShiftState shift, int x,
                                int y) { OnTreeMouseDown(sender, button, shift, x, y); };
    FTree->OnDragAllowed = [this](TVirtualStringTree* sender, PVirtualNode node,
                                  TColumnIndex column, bool& allowed) {
        OnTreeDragAllowed(sender, node, column, allowed);
    };
    FTree->OnStartDrag = [this](TVirtualStringTree* sender,
                                Platform::Ui::TDragControlObject*& dragObject) {
        TreeStartDrag(sender, dragObject);
    };
    FTree->OnEndDrag = [this](TVirtualStringTree* sender, Platform::Ui::TControlHandle target,
                              int x, int y) { TreeDragEnded(sender, target, x, y); };
    FTree->OnDragOver = [this](TVirtualStringTree* sender, Platform::Ui::TDragControlObject* source,
                               Platform::Ui::TShiftState shift, Platform::Ui::TDragState state,
                               QPoint point, Virtualtrees::TDropMode mode, std::uint32_t& effect,
                               bool& accept) {
        OnTreeDragOver(sender, source, shift, state, point, mode, effect, accept);
    };
    FTree->OnDragDrop = [this](TVirtualStringTree* sender, Platform::Ui::TDragControlObject* source,
                               const Platform::Ui::TDragDataObject* dataObject,
                               const std::vector<UString>& formats, Platform::Ui::TShiftState shift,
                               QPoint point, std::uint32_t& effect, Virtualtrees::TDropMode mode) {
        OnTreeDragDrop(sender, source, dataObject, formats, shift, point, effect, mode);
    };
}

// Clears the six events set in HookDragEvents, so an event added there needs its line here too. It
// also expects FTree to be non-null.
void TVSTVisualizer::UnhookDragEvents()
{
    FTree->OnMouseDown = nullptr;
    FTree->OnDragAllowed = nullptr;
    FTree->OnStartDrag = nullptr;
    FTree->OnEndDrag = nullptr;
    FTree->OnDragOver = nullptr;
    FTree->OnDragDrop = nullptr;
}

void TVSTVisualizer::OnTreeMouseDown(TVirtualStringTree* /*sender*/,
                                     Qt::MouseButton /*button*/,
                                     Platform::Ui::TShiftState /*shift*/,
                                     int x,
                                     int y)
{
    // TreeStartDrag works from this point and not from the cursor, because the mouse has already
    // moved when a drag begins and may be over another row.
    FMouseDownPos = QPoint(x, y);
}

void TVSTVisualizer::OnTreeDragAllowed(TVirtualStringTree* sender,
                                       PVirtualNode node,
                                       TColumnIndex column,
                                       bool& allowed)
{
    // Refused unless the controller says otherwise, so a tree without a controller starts no drag.
    allowed = false;
    TQXMEditCtrlDragObject* drag =
        FEC ? FEC->GetDragObject(GetControl(), ecaViewDrag, true, true) : nullptr;
    // The node under the press is not selected yet: the controller judges the drag with its
    // element as the only source or, under multi-select, added to the selected ones.
    const TTreeNodeData* record = GetNodeRecord(node);
    // A node that is already selected needs no change of the sources. Example: rows 1 and 2 are
    // selected and the press lands on row 5; without multi-select the sources become row 5 alone,
    // with it row 5 joins those the drag object holds. A non-null drag implies a controller, which
    // is why FEC is used untested here.
    if (drag && record && FTree && !FTree->Selected(node)) {
        if (!FEC->GetEnabledActions().Contains(ecaMultiSelect))
            drag->ClearSrcObjects();
        if (const Bo_ns::TListObject* listObject = FEC->GetListObjectAt(record->Index, nullptr))
            drag->AddSrcObject(record->EditObject(), FEC->GetOptions()->Contains(ecoOwnListObjects),
                               listObject);
    }
    if (FEC) {
        TQXMEditControllerAction actionID = ecaViewDrag;
        allowed = FEC->IsActionEnabled(actionID, drag);
    }
    // The drag itself fills the object again from the selection it starts with.
    if (drag)
        drag->Reset();
    Qxminfo_ns::LogMessage(
        VSTDragLogFlags,
        u"VSTVIZ(%s)::OnTreeDragAllowed - Node %d Column %d Allowed = %d, DragObject(0x%08x)",
        DragTraceName(FEC), NodePosition(sender, node), static_cast<std::int32_t>(column),
        static_cast<std::int32_t>(allowed), static_cast<const void*>(drag));
}

void TVSTVisualizer::TreeStartDrag(TVirtualStringTree* /*sender*/,
                                   Platform::Ui::TDragControlObject*& dragObject)
{
    Qxminfo_ns::LogMessage(VSTDragLogFlags, u"VSTVIZ(%s)::TreeStartDrag ...", DragTraceName(FEC));
    // Must come before OnDragStart: the drag takes its sources from the controller's selection,
    // which could otherwise lag behind what the tree shows. While a view update is open this call
    // leaves the controller's selection as it is.
    SetTreeSelectionToEC();
    TQXMEditCtrlDragObject* drag = nullptr;
    if (FEC)
        FEC->OnDragStart(drag);
    Qxminfo_ns::LogMessage(VSTDragLogFlags, u"VSTVIZ(%s)::TreeStartDrag DragObject(0x%08x) done",
                           DragTraceName(FEC), static_cast<const void*>(drag));
    // Assigned before the early return, so the tree receives null when there is no controller or
    // when OnDragStart leaves drag null.
    dragObject = drag;
    if (!drag)
        return;
    drag->SetDragPos({FMouseDownPos.x(), FMouseDownPos.y()});
    if (!FTree)
        return;
    // The hit test uses the press position, so the element info describes the row and column the
    // drag began on, not those now under the cursor.
    const Virtualtrees::THitInfo hit = FTree->GetHitTestInfoAt(FMouseDownPos);
    const TTreeNodeData* record = GetNodeRecord(hit.HitNode);
    std::int32_t index = -1;
    std::int32_t position = -1;
    std::int32_t level = 0;
    // Written only when the controller finds the element; a drag begun where no record lies leaves
    // the element info as OnDragStart left it.
    if (record && FEC && FEC->GetElementInfo(record->EditObject(), index, position, level))
        drag->ElementInfo() = {hit.HitColumn, index, position, level};
}

void TVSTVisualizer::TreeDragEnded(TVirtualStringTree* /*sender*/,
                                   Platform::Ui::TControlHandle target,
                                   int /*x*/,
                                   int /*y*/)
{
    if (FEC)
        (void)FEC->OnDragEnd(target);
    Qxminfo_ns::LogMessage(VSTDragLogFlags, u"VSTVIZ(%s)::TreeDragEnded. DragObject(0x%08x)",
                           DragTraceName(FEC),
                           static_cast<const void*>(FEC ? FEC->GetCurrentDragObject() : nullptr));
}

void TVSTVisualizer::OnTreeDragOver(TVirtualStringTree* sender,
                                    Platform::Ui::TDragControlObject* source,
                                    Platform::Ui::TShiftState shift,
                                    Platform::Ui::TDragState state,
                                    QPoint point,
                                    Virtualtrees::TDropMode mode,
                                    std::uint32_t& effect,
                                    bool& accept)
{
    auto* drag = dynamic_cast<TQXMEditCtrlDragObject*>(source);
    if (!drag) {
        // Data from outside the program: only a controller that takes such data decides.
        auto* taker = dynamic_cast<IEditControllerOLEDragDrop*>(FEC);
        const Platform::Ui::TDragDataObject* data = sender ? sender->DragDataObject() : nullptr;
        // A result of 0 accepts the data; any other leaves accept as the tree passed it in. The
        // cast of a null FEC yields a null taker, so a missing controller changes nothing either.
        if (taker && data && taker->DragOverData(data, shift, point.x(), point.y(), effect) == 0)
            accept = true;
        return;
    }
    if (!FEC || !FTree)
        return;
    // OnDragOver receives nothing but the drag object, so the state, hits, index and column must
    // all be stored in it before that call.
    drag->SetDragState(state);
    const Virtualtrees::THitInfo hit = FTree->GetHitTestInfoAt(point);
    const TTreeNodeData* record = GetNodeRecord(hit.HitNode);
    const std::int32_t index = record ? record->Index : -1;
    const bool leftForNowhere =
        state == Platform::Ui::dsDragLeave && mode == Virtualtrees::TDropMode::dmNowhere;
    // The hits follow the element under the cursor; moving within one row keeps them.
    if (index != drag->GetHitIndex() || leftForNowhere) {
        drag->ClearHitObjects();
        // On dsDragLeave the old hits are cleared but none is added, even when a row still lies at
        // the point.
        if (record && record->EditObject() && state != Platform::Ui::dsDragLeave) {
            (void)drag->SetOptions(dcoOwnedHitObjects,
                                   FEC->GetOptions()->Contains(ecoOwnListObjects));
            drag->AddHitObject(record->EditObject(), index, FEC->GetListObjectAt(index, nullptr));
        }
    }
    // Stored after the comparison above, which needs the index of the previous call. Moving from
    // row 4 to row 5 compares 5 with 4 and replaces the hit; the next move within row 5 compares 5
    // with 5 and keeps it. A place without a record counts as -1.
    drag->SetHitIndex(index);
    drag->SetHitColumn(hit.HitColumn);
    FEC->OnDragOver(drag);
    accept = drag->GetAccept();
}

void TVSTVisualizer::OnTreeDragDrop(TVirtualStringTree* /*sender*/,
                                    Platform::Ui::TDragControlObject* source,
                                    const Platform::Ui::TDragDataObject* dataObject,
                                    const std::vector<UString>& /*formats*/,
                                    Platform::Ui::TShiftState shift,
                                    QPoint point,
                                    std::uint32_t& effect,
                                    Virtualtrees::TDropMode /*mode*/)
{
    auto* drag = dynamic_cast<TQXMEditCtrlDragObject*>(source);
    const int threshold = QApplication::startDragDistance();
    const Platform::Ui::TPoint start = drag ? drag->GetDragPos() : Platform::Ui::TPoint();
    // The drop must lie more than the threshold away from the press on at least one axis. With a
    // threshold of 10 and a press at (100, 50), a drop at (110, 55) is no move, since 10 is not
    // greater than 10, while one at (111, 50) is.
    const bool moved =
        drag
        && (std::abs(point.x() - start.X) > threshold || std::abs(point.y() - start.Y) > threshold);
    if (moved && FEC && FTree) {
        const Virtualtrees::THitInfo hit = FTree->GetHitTestInfoAt(point);
        const TTreeNodeData* record = GetNodeRecord(hit.HitNode);
        // The hit is taken again at the drop point, so the controller sees the row and column of
        // the drop itself and not those of the last drag-over.
        drag->SetHitIndex(record ? record->Index : -1);
        drag->SetHitColumn(hit.HitColumn);
        Qxminfo_ns::LogMessage(
            VSTDragLogFlags, u"%s Node %d Column %d, DragDrop-cord-x/y(%i/%i) DragPos-x/y(%i/%i)",
            UString(u"TVSTVisualizer::OnTreeDragDrop"), NodePosition(FTree, hit.HitNode),
            static_cast<std::int32_t>(hit.HitColumn), static_cast<std::int32_t>(point.x()),
            static_cast<std::int32_t>(point.y()), start.X, start.Y);
        FEC->OnDragDrop(drag, record ? record->Index : 0);
    } else if (dataObject) {
        // Outside data arrives with a null drag, which makes moved false and leads here when the
        // tree supplies a data object. A controller that does not implement the interface is not
        // told of the drop.
        if (auto* taker = dynamic_cast<IEditControllerOLEDragDrop*>(FEC))
            (void)taker->DropData(dataObject, shift, point.x(), point.y(), effect);
    }
    Qxminfo_ns::LogMessage(VSTDragLogFlags, u"VSTVIZ(%s)::TreeDragDroped. DragObject(0x%08x)",
                           DragTraceName(FEC), static_cast<const void*>(drag));
}

}  // namespace Qxm_ctrls

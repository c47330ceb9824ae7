// Drag and drop on the controller: the one drag object of drags that start in the controller's
// view, who decides a drag over the view, and what a drop does.

#include "EditController.h"

#include <Components/QXMObjectEditor/Core/Actions/EditCtrlDragObject.h>
#include <Components/QXMObjectEditor/Core/Controller/ActionIds.h>
#include <Components/QXMObjectEditor/Core/Controller/ControllerBits.h>
#include <Components/QXMObjectEditor/Core/Controller/ControllerScopes.h>
#include <Components/QXMObjectEditor/Core/Controller/ECBaseData.h>
#include <Components/QXMObjectEditor/Core/Visualizer/Visualizer.h>
#include <Platform/Text/Format.h>
#include <QXMUtil/Log/FunctionTrace.h>
#include <QXMUtil/Log/InfoFormatter.h>

namespace Qxm_ctrls {

using Platform::UString;

namespace {

constexpr std::uint32_t DragObjectFailureFlags = 0x20005;

}  // namespace

void TQXMEditControllerBase::OnDragStart(TQXMEditCtrlDragObject*& dragObject)
{
    const UString scopeName =
        Platform::Format(u"%s(%s)", u"TQXMEditControllerBase::OnDragStart", GetTraceName());
    const Qxminfo_ns::TQXMFI scope(scopeName.c_str());
    if (!FVisualizer)
        return;
    TQXMEditCtrlDragObject* drag =
        GetDragObject(FVisualizer->GetControl(), ecaViewDrag, true, true);
    dragObject = drag;
    if (!drag)
        return;
    // Asked so that an override sees the drag start; a drag from the view always starts.
    TQXMEditControllerAction actionID = ecaViewDrag;
    (void)IsActionEnabled(actionID, drag);
    drag->ActionInfo().Enabled = true;
    drag->ActionInfo().OriginController = this;
    DoDragStart(drag);
}

TQXMEditCtrlDragObject* TQXMEditControllerBase::GetDragObject(Platform::Ui::TControlHandle control,
                                                              TQXMEditControllerAction actionID,
                                                              bool reset,
                                                              bool fillFromSelection)
{
    TQXMEditCtrlDragObject* drag = FDragObject.get();
    if (FOnDragObject)
        FOnDragObject(this, actionID, drag);
    if (!drag) {
        if (!FDragObject) {
            TQXMEditCtrlDragObject* made = nullptr;
            if (CreateDragObject(control, made) && made) {
                FDragObject.reset(made);
            } else {
                Qxminfo_ns::LogMessage(
                    DragObjectFailureFlags,
                    u"TQXMEditControllerBase::GetDragObject - Failed to create DragControl "
                    u"object!");
            }
        }
        drag = FDragObject.get();
    }
    // A drag the view never ended must not carry its elements into the next one; the
    // preparation alone leaves an object prepared before as it is.
    if (reset && drag && drag == FDragObject.get())
        drag->Reset();
    InitActionParams(drag, control, actionID, reset, fillFromSelection);
    return drag;
}

void TQXMEditControllerBase::OnDragOver(TQXMEditCtrlDragObject* dragObject)
{
    if (!dragObject)
        return;
    TActionInfo& info = dragObject->ActionInfo();
    info.TargetController = this;
    info.HandlerController = this;
    if (dragObject->GetDragState() == Platform::Ui::dsDragEnter)
        dragObject->SetAccept(false);
    if (DoDragOver(dragObject))
        return;
    TECControllerSet slaves;
    (void)CollectSlaves(slaves, surDoDragOver, this, ecaNone);
    bool decided = false;
    for (TQXMEditControllerBase* slave : slaves) {
        if (decided)
            break;
        if (slave->GetControllerMode() != TQXMControllerMode::cmEdit)
            continue;
        info.HandlerController = slave;
        decided = slave->DoDragOver(dragObject);
    }
    if (!decided)
        info.HandlerController = this;
}

bool TQXMEditControllerBase::DoDragOver(TQXMEditCtrlDragObject* dragObject)
{
    if (!dragObject)
        return false;
    const bool own = dragObject == FDragObject.get();
    const bool accept =
        own ? FEnabledActions.Contains(ecaReorder) : FEnabledActions.Contains(ecaForeignDrop);
    dragObject->SetAccept(accept);
    return true;
}

void TQXMEditControllerBase::OnDragDrop(TQXMEditCtrlDragObject* dragObject, std::int32_t dropIndex)
{
    if (!dragObject)
        return;
    TQXMEditControllerBase* handler = dragObject->ActionInfo().HandlerController;
    if (!handler) {
        DoDragDrop(dragObject);
        return;
    }
    // A drop onto an action row runs the row's action, whoever accepted the drag.
    if (!dragObject->GetHitIndices().empty() && IsActionRowIndex(dropIndex)
        && dragObject->GetHitObjects().Count() > 0) {
        const auto actionID =
            static_cast<TQXMEditControllerAction>(dragObject->GetHitObjects()[0].GetData());
        dragObject->ClearHitObjects();
        (void)PerformAction(actionID, dragObject);
        if (FVisualizer && !FData->ActionRows.empty())
            FVisualizer->ShowElement(*FData->ActionRows.begin());
        return;
    }
    handler->DoDragDrop(dragObject);
}

void TQXMEditControllerBase::DoDragDrop(TQXMEditCtrlDragObject* dragObject)
{
    if (!IsDragFromOwnView(dragObject) || !FEnabledActions.Contains(ecaReorder))
        return;
    // A container that refuses the move must not leave the view locked.
    RunLocked(*this, [&] {
        (void)MoveSelectionTo(dragObject->GetHitIndex(), dragObject->ElementInfo().Index);
    });
}

bool TQXMEditControllerBase::IsDragFromOwnView(const TQXMEditCtrlDragObject* dragObject) const
{
    return dragObject && FVisualizer && FVisualizer->GetControl() == dragObject->GetSourceObject();
}

bool TQXMEditControllerBase::OnDragEnd(Platform::Ui::TControlHandle target)
{
    const bool result = DoDragEnd(FDragObject.get(), target);
    if (FDragObject)
        FDragObject->Reset();
    return result;
}

void TQXMEditControllerBase::FillDragHits(TQXMEditCtrlDragObject* dragObject,
                                          Bo_ns::TListObject* listObject)
{
    if (!dragObject)
        return;
    dragObject->ClearHitObjects();
    (void)dragObject->SetOptions(dcoOwnedHitObjects, FOptions.Contains(ecoOwnListObjects));
    // The view may hand over a copy of an entry; the hit is the controller's own entry.
    Bo_ns::TListObject* own = listObject;
    if (listObject && !GetInfoOfListObject(listObject)) {
        if (Bo_ns::TListObject* found =
                FindListObject(listObject->GetEditObject(), nullptr, nullptr, false))
            own = found;
    }
    SetDragHit(dragObject, own);
}

void TQXMEditControllerBase::SetDragHit(TQXMEditCtrlDragObject* dragObject,
                                        Bo_ns::TListObject* listObject)
{
    if (!dragObject || !listObject)
        return;
    const EC_ns::TListObjectInfo* info = GetInfoOfListObject(listObject);
    const std::int32_t index = info ? static_cast<std::int32_t>(info->ElementIndex) : -1;
    dragObject->AddHitObject(listObject->GetEditObject(), FOptions.Contains(ecoOwnListObjects),
                             index, listObject);
}

void TQXMEditControllerBase::DoDragStart(TQXMEditCtrlDragObject* /*dragObject*/)
{}

bool TQXMEditControllerBase::DoDragEnd(TQXMEditCtrlDragObject* /*dragObject*/,
                                       Platform::Ui::TControlHandle /*target*/)
{
    return false;
}

}  // namespace Qxm_ctrls

/*
 * Shows the project's global pots as table rows and lets a row take its source pot from a dropped
 * pot id or from the picker. The row overrides answer the base class from the project's global
 * data, so no pot is stored here. A double click runs SelectSourceAction, which DoOnAction passes
 * to SelectInPicker and from there to the application as a message. DoDragOver and DoDragDrop
 * share the same two helpers, so a drop is judged by the rule that accepted it. The destructor has
 * to detach the controller from the picker.
 */
#include "CtrlGlobalPot.h"

#include <Components/QXMObjectEditor/Core/Actions/ActionParams.h>
#include <Components/QXMObjectEditor/Core/Actions/EditCtrlDragObject.h>
#include <Components/QXMObjectEditor/Core/Controller/ActionIds.h>
#include <Platform/Text/Format.h>
#include <QXMData/Core/BlockObject.h>
#include <QXMData/Core/ContainerInterfaces.h>
#include <QXMData/Core/EditObject.h>
#include <QXMData/Core/ObjectsList.h>
#include <QXMData/Properties/QXMPropertyManager.h>
#include <QXMQVData/Ids/Encoder.h>
#include <QXMQVData/Ids/PotID.h>
#include <QXMQVData/Keys/PotControl.h>
#include <QXMQVData/Manager/QV5AppMessages.h>
#include <QXMQVData/Objects/QVClassIDs.h>
#include <QXMQVData/Objects/QVObjectIntf.h>
#include <QXMQVData/ProjectData/GlobalData.h>
#include <QXMQVData/ProjectData/GlobalPot.h>
#include <QXMQVLogic/QVControls/PickerTarget.h>

#include <memory>

namespace Qvlogic_ns {

using namespace Qxm_ctrls;
using Platform::UString;

namespace {

/// The child id the placeholder vector would have under a parent; it has none.
constexpr std::uint32_t GlobalPotPlaceholdersID = 1;

// Gives the pot id only when exactly one object is dragged; an empty drag, two or more objects, or
// a single object of another kind all give null.
Qvd_ns::IPotID* SingleDroppedPotID(TQXMEditCtrlDragObject& dragObject)
{
    Bo_ns::TObjectsList& dragged = dragObject.GetSrcObjects();
    return dragged.Count() == 1 ? dynamic_cast<Qvd_ns::IPotID*>(dragged[0].GetEditObject())
                                : nullptr;
}

}  // namespace

TEditControllerGlobalPot::TEditControllerGlobalPot(IQXMEC_Container* owner,
                                                   const Bo_ns::TQXMEditCtrlBaseInit* init)
    : TEditControllerFixedRows(owner,
                               init,
                               Qvd_ns::ClassID_TGlobalPotBase,
                               u"GlobalPot",
                               GlobalPotPlaceholdersID,
                               TPlaceholderParent::None)
{
    // SelectSourceAction joins the undo set as well, so GetUndoObject has to supply the object to
    // save for it.
    FEnabledActions.Include(ecaDelete);
    FEnabledActions.Include(SelectSourceAction);
    FUndoActions.Include(SelectSourceAction);
}

TEditControllerGlobalPot::~TEditControllerGlobalPot()
{
    // Sent, not posted: the picker must have dropped this controller as its requester before
    // the controller's memory goes.
    const TPickerRelease release{this, {}};
    // The message carries the address of a local, which is valid only until this call returns; a
    // posted message would be read after the record is gone.
    TEditControllerQVBOBase::SendToApplication(Qvd_ns::QXM_WM_QV5APP_REFRESH_PICKER,
                                               reinterpret_cast<Platform::WPARAM>(&release),
                                               PotPickerKind);
}

std::uint32_t TEditControllerGlobalPot::GetControllerTypeID() const
{
    return ControllerTypeID;
}

UString TEditControllerGlobalPot::GetCaption()
{
    return u"Global Potentiometer";
}

UString TEditControllerGlobalPot::GetElementTypeName()
{
    return u"Global Pot.";
}

// ---- Rows ----------------------------------------------------------------------------------

std::uint32_t TEditControllerGlobalPot::GetRowCount(Qvd_ns::IGlobalData& global)
{
    // The constant can be set per project and is signed. A value of 0 or below gives an empty
    // table: cast directly, -1 would become 4294967295 rows.
    const std::int32_t count =
        global.AsQVO()->GetConst(u"GLOBAL_POT_COUNT", nullptr, DefaultPotCount);
    return count > 0 ? static_cast<std::uint32_t>(count) : 0;
}

Bo_ns::IBOBaseVector* TEditControllerGlobalPot::GetRealVector(Qvd_ns::IGlobalData& global)
{
    return global.GetGlobalPots();
}

bool TEditControllerGlobalPot::IsRealElement(const Bo_ns::IBlockObject& object) const
{
    // Being an encoder is what tells a real global pot from a placeholder row.
    return dynamic_cast<const Qvd_ns::IEncoder*>(&object) != nullptr;
}

Bo_ns::IQXMEditObject* TEditControllerGlobalPot::AddRow(std::uint32_t id)
{
    Qvd_ns::IEncoder* pot = GetGlobalData()->AddGlobalPot(id);
    return pot ? pot->AsQVO()->AsEditObject() : nullptr;
}

bool TEditControllerGlobalPot::CanDeleteRow(std::uint32_t id)
{
    return GetGlobalData()->CanDeleteGlobalPot(id);
}

bool TEditControllerGlobalPot::DeleteRow(std::uint32_t id)
{
    return GetGlobalData()->DeleteGlobalPot(id);
}

// Accepts any object, null included, since a failed cast simply yields null. The returned id is
// the pot's own property and not a copy, so clone it before storing it elsewhere.
Qvd_ns::IPotID* TEditControllerGlobalPot::SourcePotOf(Bo_ns::IQXMEditObject* object)
{
    auto* pot = dynamic_cast<Qvd_ns::TGlobalPot*>(object);
    return pot ? Qvd_ns::GetPotIDProperty(*pot, Qvd_ns::TGlobalPotBase::SourcePotName) : nullptr;
}

UString TEditControllerGlobalPot::GetElementText(Bo_ns::IQXMEditObject* object,
                                                 std::int32_t column,
                                                 std::int32_t& /*index*/)
{
    // Id and label are answered for placeholders too; only the source column needs a real pot.
    auto* block = dynamic_cast<Bo_ns::IBlockObject*>(object);
    if (!block)
        return UString();
    switch (column) {
    case 0:
        return Platform::Format(u"%u", block->GetID());
    case 1:
        return object->GetLabel();
    case 2: {
        Qvd_ns::IPotID* source = IsRealRow(block) ? SourcePotOf(object) : nullptr;
        // A pot without an assigned source has an empty cell, although its id object exists.
        return source && source->IsAssigned() ? source->GetText(0, true) : UString();
    }
    default:
        return UString();
    }
}

// ---- Actions -------------------------------------------------------------------------------

bool TEditControllerGlobalPot::DoOnAction(TQXMEditControllerAction actionID,
                                          TQXMEditCtrlDragObject* params,
                                          bool& handled,
                                          bool& updateView)
{
    // Deletion is reported as handled with a view update whatever DeleteRows achieved, and the
    // base class never sees ecaDelete.
    if (actionID == ecaDelete) {
        DeleteRows(params);
        handled = true;
        updateView = true;
        return true;
    }
    if (actionID == SelectSourceAction) {
        // With no real pot selected this gives false for both the result and handled, and
        // updateView keeps the caller's value.
        handled = SelectInPicker(params);
        return handled;
    }
    return TEditControllerFixedRows::DoOnAction(actionID, params, handled, updateView);
}

// Gives the whole vector of real pots and not a single pot, because an action here can also add or
// remove rows. The action id makes no difference.
Bo_ns::IBlockObject* TEditControllerGlobalPot::GetUndoObject(TQXMEditControllerAction /*actionID*/)
{
    return dynamic_cast<Bo_ns::IBlockObject*>(GetRealRows());
}

// Works on the first selected row only. An unassigned source is still sent, so a pot without a
// source can get its first one; only a missing id object stops the request.
bool TEditControllerGlobalPot::SelectInPicker(TQXMEditCtrlDragObject* params)
{
    Bo_ns::IQXMEditObject* first = GetFirstSelected();
    Qvd_ns::IPotID* source =
        IsRealRow(dynamic_cast<Bo_ns::IBlockObject*>(first)) ? SourcePotOf(first) : nullptr;
    if (!source)
        return false;
    (void)TEditControllerQVBOBase::SendToApplication(Qvd_ns::QXM_WM_QV5APP_POT_SOURCES_SHOW,
                                                     reinterpret_cast<Platform::WPARAM>(params),
                                                     reinterpret_cast<Platform::LPARAM>(source));
    return true;
}

void TEditControllerGlobalPot::DoDblClick(std::int32_t /*index*/, std::int32_t /*column*/)
{
    // IsActionEnabled takes the id by reference and could change it, so it gets a local copy; the
    // constant itself is used for the action. The clicked index and column are ignored, as the
    // action works on the selection.
    TQXMEditControllerAction action = SelectSourceAction;
    if (!IsActionEnabled(action, nullptr))
        return;
    TQXMEditCtrlDragObject* params = CreateActionParams(SelectSourceAction, {}, true, true);
    if (!params)
        return;
    (void)params->SetParam(DropPropertyParam, UString(Qvd_ns::TGlobalPotBase::SourcePotName));
    (void)PerformAction(SelectSourceAction, params);
}

// ---- Drag and drop -------------------------------------------------------------------------

Bo_ns::IQXMEditObject* TEditControllerGlobalPot::DropTarget(TQXMEditCtrlDragObject& dragObject)
{
    // A single hit decides alone: if it is no project object the result is null, without falling
    // back to the selection. Several hits are refused as well, so one drop never has an ambiguous
    // target.
    Bo_ns::TObjectsList& hits = dragObject.GetHitObjects();
    if (hits.Count() == 1)
        return dynamic_cast<Qvd_ns::IQVObject*>(hits[0].GetEditObject()) ? hits[0].GetEditObject()
                                                                         : nullptr;
    // The picker's Assign drops onto the row that asked for it: the selected one.
    if (hits.Empty() && dragObject.GetParam<bool>(AssignDirectParam))
        return dynamic_cast<Qvd_ns::IQVObject*>(GetFirstSelected()) ? GetFirstSelected() : nullptr;
    return nullptr;
}

bool TEditControllerGlobalPot::DoDragOver(TQXMEditCtrlDragObject* dragObject)
{
    // Only the accept flag tells whether a drop is possible here; the return value is true even
    // for a refused or null drag.
    if (dragObject)
        dragObject->SetAccept(SingleDroppedPotID(*dragObject) && DropTarget(*dragObject));
    return true;
}

void TEditControllerGlobalPot::DoDragDrop(TQXMEditCtrlDragObject* dragObject)
{
    if (!dragObject)
        return;
    // Both are worked out again for the drop itself and before the selection changes, since
    // ClearHitObjects below removes the hits DropTarget reads.
    Qvd_ns::IPotID* dragged = SingleDroppedPotID(*dragObject);
    Bo_ns::IQXMEditObject* hit = DropTarget(*dragObject);
    if (!dragged || !hit)
        return;
    // The selection below may rebuild what the drag refers to; the copy goes on every path.
    std::unique_ptr<Bo_ns::IQXMClass> copy = dragged->AsClass()->Clone();
    LockGUI();
    try {
        // A hit that is already selected leaves the selection as it is; otherwise the hit becomes
        // the only selected row. This must come before the property change, which is given the
        // controller and not the hit.
        if (!FindInSelection(hit)) {
            (void)ClearSelection(true);
            (void)Select(hit, true);
        }
        dragObject->ClearHitObjects();
        if (copy)
            (void)ECChangeProperty<Bo_ns::IQXMClass*>(this, copy.get(),
                                                      Qvd_ns::TGlobalPotBase::SourcePotName);
    } catch (...) {
        // The lock is released on the exception path too, before the exception goes on to the
        // caller; otherwise the GUI would stay locked.
        UnlockGUI();
        throw;
    }
    UnlockGUI();
}

}  // namespace Qvlogic_ns

/*
 * Edits the conditions of one control link and lets logic IDs be picked or dropped into their
 * properties. GetDropPropertyName ties columns to properties, and display, drag and drop share it,
 * so a drop lands in the property the column shows. OnAdd creates a condition and then starts the
 * pick action, which DoOnAction turns into an application message that shows the sources. In a
 * drag, DoDragOver stores the property name in the drag object and DoDragDrop reads it back, so
 * the hover step has to come first.
 */
#include "CtrlControlLinkCondition.h"

#include <Components/QXMObjectEditor/Core/Actions/ActionParams.h>
#include <Components/QXMObjectEditor/Core/Actions/EditCtrlDragObject.h>
#include <Components/QXMObjectEditor/Core/Controller/ActionIds.h>
#include <Components/QXMObjectEditor/Core/Controller/ControllerBits.h>
#include <Platform/Text/Format.h>
#include <QXMData/Core/ObjectsList.h>
#include <QXMData/Properties/QXMPropertyManager.h>
#include <QXMQVData/Audio/ControlLink.h>
#include <QXMQVData/Ids/LogicID.h>
#include <QXMQVData/Manager/ManagerScopes.h>
#include <QXMQVData/Manager/QV5AppMessages.h>
#include <QXMQVData/Objects/QVClassIDs.h>
#include <QXMQVData/Objects/QVObjectIntf.h>
#include <QXMQVLogic/Console/CtrlControlLink.h>
#include <QXMQVLogic/Logic/DraggedIDs.h>
#include <QXMQVLogic/Messages/QVLogicMessages.h>

#include <memory>

namespace Qvlogic_ns {

namespace {

constexpr Qxm_ctrls::TQXMEditControllerAction ConditionSupportedActions[] = {
    1, 3, 4, 5, 7, 50, 52, 53, 54, TEditControllerControlLinkCondition::PickTriggerAction};

constexpr char16_t TriggerName[] = u"Trigger";

// Looks up a logic ID property by name. A null condition gives null, so callers can pass on a
// failed cast and test just the result.
Qvd_ns::TLogicID* LogicIDOf(Qvd_ns::IControlLinkCondition* condition, const Platform::UString& name)
{
    return condition ? PropertyID<Qvd_ns::TLogicID>(condition->AsQVO()->AsPropertyManager(), name)
                     : nullptr;
}

const TElementListMembers& ConditionMembers()
{
    // One description shared by the controllers of this type; it is built on first use and
    // outlives them. No caption ending is set here, and GetCaption does not use the element list's
    // caption.
    static const TElementListMembers members{
        .ControllerTypeID = ECID_EditControllerControlLinkCondition,
        .SupportedActions = ConditionSupportedActions,
        .LimitName = u"RESOURCE.MAX_CONTROL_LINK_CONDITIONS",
        .LimitSource = TElementLimitSource::elsOwner,
        .ElementTypeName = u"Control Link Condition",
        .ClipboardClass = &Qvd_ns::ClassID_TControlLinkCondition,
    };
    return members;
}

}  // namespace

TEditControllerControlLinkCondition::TEditControllerControlLinkCondition(
    Qxm_ctrls::IQXMEC_Container* owner, const Bo_ns::TQXMEditCtrlBaseInit* init)
    : TEditControllerElementList(owner, init, ConditionMembers())
{}

TEditControllerControlLinkCondition::~TEditControllerControlLinkCondition()
{
    // Runs before the base destructors, while the controller is still complete, so that pickers
    // opened for it are released before it is gone.
    ReleaseSourcePickers(this);
}

Platform::UString TEditControllerControlLinkCondition::GetCaption()
{
    // Calls TEditControllerQVBOBase directly and so passes over the caption of the element list.
    return TEditControllerQVBOBase::GetCaption();
}

void TEditControllerControlLinkCondition::InitOptions()
{
    TEditControllerElementList::InitOptions();
    // Set after the base options, so the base call cannot undo it.
    FOptions.Include(Qxm_ctrls::ecoActionRows);
}

// Column 0 holds the row number and has no property. An empty result tells the callers that the
// column can be neither read nor assigned.
Platform::UString TEditControllerControlLinkCondition::GetDropPropertyName(std::int32_t column)
{
    switch (column) {
    case 1:
        return TriggerName;
    case 2:
        return u"RemoteAddress";
    case 3:
        return u"RemoteModuleID";
    default:
        return {};
    }
}

Platform::UString TEditControllerControlLinkCondition::GetElementText(Bo_ns::IQXMEditObject* object,
                                                                      std::int32_t column,
                                                                      std::int32_t& /*index*/)
{
    auto* condition = dynamic_cast<Qvd_ns::IControlLinkCondition*>(object);
    // A row that is no condition, such as the one below the list, has no properties to show.
    if (!condition)
        return ForeignRowText(*this, object, column);
    if (column == 0)
        return Platform::Format(u"%d", IndexOfElement(object) + 1);
    const Platform::UString name = GetDropPropertyName(column);
    Bo_ns::IQXMPropertyManager* properties = condition->AsQVO()->AsPropertyManager();
    // Columns past 3 have no property name and stay blank.
    if (name.empty() || !properties)
        return {};
    return properties->GetPropertyText(name, nullptr, u"");
}

TEditControllerElementList::TActionHandler TEditControllerControlLinkCondition::GetAddHandler()
{
    return [this] { OnAdd(); };
}

void TEditControllerControlLinkCondition::OnAdd()
{
    if (!GetVector())
        return;
    if (!BelowLimit()) {
        (void)Qvd_ns::ShowMessage(QV5_MSG_MAX_CONTROL_LINK_CONDITIONS, u"");
        return;
    }
    // The picker is started only after a successful add. The pick action works on the first
    // selected condition, so it depends on the selection the add leaves behind.
    if (!PerformAction(Qxm_ctrls::ecaAdd, nullptr))
        return;
    // Kept after the action: the picker hands its choice back through it.
    Qxm_ctrls::TQXMEditCtrlDragObject* params =
        CreateActionParams(PickTriggerAction, Platform::Ui::TControlHandle(), true, false);
    (void)PerformAction(PickTriggerAction, params);
}

bool TEditControllerControlLinkCondition::IsActionEnabled(
    Qxm_ctrls::TQXMEditControllerAction& actionID, Qxm_ctrls::TQXMEditCtrlDragObject* params)
{
    if (actionID == PickTriggerAction) {
        Bo_ns::TObjectsList* selected = GetSelectedList();
        // Picking needs a selection, and one that contains an object with id 0 disables it. A
        // missing selection list is not treated as such an object.
        return GetSelectedCount() > 0 && !(selected && selected->ContainsId(0));
    }
    return TEditControllerElementList::IsActionEnabled(actionID, params);
}

void TEditControllerControlLinkCondition::DoDblClick(std::int32_t index, std::int32_t column)
{
    // IsActionEnabled takes the id by non-const reference, so the constant has to be copied into a
    // variable first.
    Qxm_ctrls::TQXMEditControllerAction pick = PickTriggerAction;
    // Only the trigger column opens the picker. An index of 0 or less is ignored, as is a
    // selection for which picking is disabled.
    if (column != 1 || index <= 0 || !IsActionEnabled(pick, nullptr))
        return;
    Qxm_ctrls::TQXMEditCtrlDragObject* params =
        CreateActionParams(PickTriggerAction, Platform::Ui::TControlHandle(), true, true);
    if (!params)
        return;
    SetDropProperty(*params, TriggerName);
    (void)PerformAction(PickTriggerAction, params);
}

bool TEditControllerControlLinkCondition::DoOnAction(Qxm_ctrls::TQXMEditControllerAction actionID,
                                                     Qxm_ctrls::TQXMEditCtrlDragObject* params,
                                                     bool& handled,
                                                     bool& updateView)
{
    // The cast is made for the pick action alone. Other actions, and a pick whose first selected
    // object is no condition, give null here and go to the base class.
    auto* condition = actionID == PickTriggerAction
                          ? dynamic_cast<Qvd_ns::IControlLinkCondition*>(GetFirstSelected())
                          : nullptr;
    if (!condition)
        return TEditControllerElementList::DoOnAction(actionID, params, handled, updateView);
    Qvd_ns::TLogicID* trigger = LogicIDOf(condition, TriggerName);
    // Set here as well because OnAdd passes its params without a property name; the choice is then
    // meant for the trigger whichever way the pick began.
    if (params)
        SetDropProperty(*params, TriggerName);
    // The pointers travel as plain integers. The trigger is converted to ILogicID before the cast,
    // so the receiver must cast back to exactly that type; with several base classes the address
    // may differ from that of TLogicID.
    SendToApplication(Qvd_ns::QXM_WM_QV5APP_LOGIC_SOURCES_SHOW,
                      reinterpret_cast<Platform::WPARAM>(params),
                      reinterpret_cast<Platform::LPARAM>(static_cast<Qvd_ns::ILogicID*>(trigger)));
    handled = true;
    return true;
}

// ---- Creating and dropping -----------------------------------------------------------------

bool TEditControllerControlLinkCondition::DoCreateElement(Bo_ns::IQXMEditObject*& newObject,
                                                          Qxm_ctrls::TQXMEditCtrlDragObject* params,
                                                          Bo_ns::IQXMEditObject* source)
{
    if (!TEditControllerElementList::DoCreateElement(newObject, params, source))
        return false;
    auto* created = dynamic_cast<Qvd_ns::IControlLinkCondition*>(newObject);
    // An element copied from a source keeps what it was copied with, and without params there is
    // no drop to read. Both cases still count as created.
    if (!created || source || !params)
        return true;
    const TDraggedKinds dragged(*params);
    const std::unique_ptr<Qvd_ns::TLogicID> copy =
        dragged.Logic ? std::make_unique<Qvd_ns::TLogicID>(*dragged.Logic) : nullptr;
    // The hit column chooses the property: a drop on column 2 goes to RemoteAddress. If no logic
    // ID was dragged or no property is found, the condition stays as created.
    Qvd_ns::TLogicID* property = LogicIDOf(created, GetDropPropertyName(params->GetHitColumn()));
    if (copy && property)
        (void)property->AssignValue(*copy);
    return true;
}

Qvd_ns::IControlLinkCondition*
TEditControllerControlLinkCondition::DropTarget(Qxm_ctrls::TQXMEditCtrlDragObject& dragObject)
{
    Bo_ns::TObjectsList& hits = dragObject.GetHitObjects();
    // Anything but exactly one hit falls back to the first selected object. The cast gives null if
    // that object is not a condition.
    Bo_ns::IQXMEditObject* hit = hits.Count() == 1 ? hits[0].GetEditObject() : GetFirstSelected();
    return dynamic_cast<Qvd_ns::IControlLinkCondition*>(hit);
}

bool TEditControllerControlLinkCondition::DoDragOver(Qxm_ctrls::TQXMEditCtrlDragObject* dragObject)
{
    if (!dragObject)
        return false;
    const TDraggedKinds dragged(*dragObject);
    const Platform::UString column = GetDropPropertyName(dragObject->GetHitColumn());
    // Stored for DoDragDrop, which reads the property name from the drag object. Over a column
    // without a property the name set earlier is kept.
    if (!column.empty())
        SetDropProperty(*dragObject, column.c_str());
    Qvd_ns::IControlLinkCondition* target = DropTarget(*dragObject);
    Qvd_ns::TLogicID* property = nullptr;
    if (target) {
        // Without the parameter, direct assignment is taken as wanted; only an explicit false
        // turns it off.
        const bool assignDirect = dragObject->GetParams()->HasProperty(AssignDirectParam, false)
                                      ? dragObject->GetParam<bool>(AssignDirectParam)
                                      : true;
        // Direct assignment uses the property name stored in the drag object. Otherwise only the
        // trigger column offers a property.
        if (assignDirect && dragged.Logic)
            property = LogicIDOf(target, dragObject->GetParamStr(DropPropertyParam));
        else if (dragObject->GetHitColumn() == 1)
            property = LogicIDOf(target, TriggerName);
    }
    const auto* draggedBlock = dynamic_cast<Bo_ns::IBlockObject*>(dragged.Object);
    // A move is a drag that began in this controller, carries a condition with a non-zero id and
    // is over an index above 0.
    const bool moves = dragObject->GetParent() == this
                       && dynamic_cast<Qvd_ns::IControlLinkCondition*>(dragged.Object)
                       && draggedBlock && draggedBlock->GetID() != 0
                       && dragObject->GetHitIndex() > 0;
    // The property itself decides whether it takes the dragged ID, so a trigger and a remote
    // address may accept different sources.
    const bool assigns = property && dragged.Logic && property->IsAccepted(dragged.Logic, false);
    Bo_ns::TObjectsList& hits = dragObject->GetHitObjects();
    Bo_ns::IQXMEditObject* hit = hits.Count() == 1 ? hits[0].GetEditObject() : nullptr;
    Qxm_ctrls::TQXMEditControllerAction add = Qxm_ctrls::ecaAdd;
    // A single hit row that is part of the selection also accepts the drop while adding is
    // enabled, even if nothing can be moved or assigned.
    const bool adds = hit && FindInSelection(hit) && IsActionEnabled(add, nullptr);
    dragObject->SetAccept(moves || assigns || adds);
    // True means that the drag was dealt with; whether a drop is allowed is told by SetAccept
    // alone.
    return true;
}

void TEditControllerControlLinkCondition::DoDragDrop(Qxm_ctrls::TQXMEditCtrlDragObject* dragObject)
{
    if (!dragObject)
        return;
    LockGUI();
    const TDraggedKinds dragged(*dragObject);
    // The ID is copied up front, so the change at the end does not depend on the dragged object
    // after the list or the selection has changed.
    const std::unique_ptr<Qvd_ns::TLogicID> copy =
        dragged.Logic ? std::make_unique<Qvd_ns::TLogicID>(*dragged.Logic) : nullptr;
    Platform::UString property;
    // A drag from this controller only reorders. The property name stays empty, so the change at
    // the end is skipped.
    if (dragObject->GetParent() == this) {
        // A recorded index of 0 or more is used as the start of the move; a negative one means the
        // position is looked up from the dragged object.
        const std::int32_t from = dragObject->ElementInfo().Index >= 0
                                      ? dragObject->ElementInfo().Index
                                      : IndexOfElement(dragged.Object);
        (void)MoveSelectionTo(dragObject->GetHitIndex(), from);
    } else if (Qvd_ns::IControlLinkCondition* target = DropTarget(*dragObject)) {
        property = dragObject->GetParamStr(DropPropertyParam);
        auto* element = dynamic_cast<Bo_ns::IQXMEditObject*>(target);
        // The change below is given the controller but no target, so a single selected row that is
        // not the target gives way to it. With several rows selected the selection stays as it is.
        if (GetSelectedCount() == 1 && !FindInSelection(element)) {
            (void)ClearSelection(true);
            (void)SelectIndex(IndexOfElement(element));
        }
    }
    // The change refuses to run while the view is locked, so the lock ends first.
    UnlockGUI();
    // Runs only for a dragged logic ID dropped on a condition with a known property.
    if (copy && !property.empty())
        (void)Qxm_ctrls::ECChangeProperty<Bo_ns::IQXMClass*>(this, copy.get(), property);
}

}  // namespace Qvlogic_ns

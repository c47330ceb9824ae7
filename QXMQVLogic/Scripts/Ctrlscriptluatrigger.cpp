/*
 * Lists the triggers of one Lua script as rows of number, name and logic source, and changes their
 * LogicID property. A source can arrive in two ways: a double click on the source column performs
 * action 100, which sends the trigger's current id to the application for the picker, while a drag
 * passes through DoDragOver for acceptance and DoDragDrop for the change. Both ways name the
 * property in DropPropertyParam. FTriggers mirrors the context and is refreshed in InitContext
 * alone.
 */
#include "Ctrlscriptluatrigger.h"

#include <Components/QXMObjectEditor/Core/Actions/ActionParams.h>
#include <Components/QXMObjectEditor/Core/Actions/EditCtrlDragObject.h>
#include <Components/QXMObjectEditor/Core/Controller/ActionIds.h>
#include <Platform/Text/Format.h>
#include <QXMData/Core/BlockObject.h>
#include <QXMData/Core/ContainerInterfaces.h>
#include <QXMData/Core/ObjectsList.h>
#include <QXMData/Properties/PropertyManager.h>
#include <QXMData/Properties/QXMPropertyManager.h>
#include <QXMQVData/Devices/BaseDeviceIntf.h>
#include <QXMQVData/Ids/LogicID.h>
#include <QXMQVData/Ids/LogicProviderID.h>
#include <QXMQVData/Logic/ScriptLUA.h>
#include <QXMQVData/Manager/QV5AppMessages.h>
#include <QXMQVData/Objects/QVObjectIntf.h>
#include <QXMQVLogic/QVControls/PickerTarget.h>

#include <memory>

namespace Qvlogic_ns {

using namespace Qxm_ctrls;
using Platform::UString;

namespace {

// Multi-selection (52) besides the two own actions: a drop on several selected triggers sets
// them all.
constexpr TQXMEditControllerAction ScriptLUATriggerSupportedActions[] = {52, 100, 101};
constexpr char16_t LogicIDProperty[] = u"LogicID";

// A null object gives null as well, since dynamic_cast passes null through, so callers need one
// test for both cases.
Qvd_ns::TLUAScriptTrigger* AsTrigger(Bo_ns::IQXMEditObject* object)
{
    return dynamic_cast<Qvd_ns::TLUAScriptTrigger*>(object);
}

Qvd_ns::TLogicID* TriggerLogicID(Qvd_ns::TLUAScriptTrigger& trigger, Platform::UStringView name)
{
    return trigger.GetPropValue<Qvd_ns::TLogicID>(name);
}

/// The one logic id a drag carries; null for anything else.
Qvd_ns::ILogicID* SingleDraggedID(TQXMEditCtrlDragObject& dragObject)
{
    Bo_ns::TObjectsList& dragged = dragObject.GetSrcObjects();
    return dragged.Count() == 1 ? dynamic_cast<Qvd_ns::ILogicID*>(dragged[0].GetEditObject())
                                : nullptr;
}

}  // namespace

TEditControllerScriptLUATrigger::TEditControllerScriptLUATrigger(
    IQXMEC_Container* owner, const Bo_ns::TQXMEditCtrlBaseInit* init)
    : TEditControllerQVBOBase(owner, init)
{
    // Include adds to the set, so whatever the base constructor enabled stays enabled. Of these
    // three actions, just 101 also enters the undo set.
    for (const TQXMEditControllerAction action : ScriptLUATriggerSupportedActions)
        FEnabledActions.Include(action);
    FUndoActions.Include(SelectedAction);
}

TEditControllerScriptLUATrigger::~TEditControllerScriptLUATrigger()
{
    // Sent, not posted: the picker must have dropped this controller before it goes.
    const TPickerRelease release{this, {}};
    // The release record lives in this stack frame and the message carries its address, so the
    // handling has to be finished before the destructor returns.
    SendToApplication(Qvd_ns::QXM_WM_QV5APP_REFRESH_PICKER,
                      reinterpret_cast<Platform::WPARAM>(&release),
                      static_cast<Platform::LPARAM>(LogicPickerKind));
}

std::uint32_t TEditControllerScriptLUATrigger::GetControllerTypeID() const
{
    // The callback may replace the id, but its value counts only when it returns true. If it
    // writes to typeID and returns false, the written value is dropped and the constant is
    // returned.
    std::uint32_t typeID = ControllerTypeID;
    if (FOnGetControllerTypeID && FOnGetControllerTypeID(this, typeID))
        return typeID;
    return ControllerTypeID;
}

UString TEditControllerScriptLUATrigger::GetCaption()
{
    return u"TriggerTable";
}

UString TEditControllerScriptLUATrigger::GetElementTypeName()
{
    return u"LUA Trigger";
}

bool TEditControllerScriptLUATrigger::InitContext(TQXMEditControllerBase* remote)
{
    (void)TEditControllerQVBOBase::InitContext(remote);
    auto* triggers = dynamic_cast<Bo_ns::IBOBaseVector*>(GetContext());
    // The comparison must come before FTriggers is overwritten. The result tells whether the
    // vector changed and not what the base returned: going from a vector to no context gives true,
    // and a second call without a context gives false.
    const bool changed = triggers != FTriggers;
    FTriggers = triggers;
    // The picker must not keep assigning into a table this controller no longer shows.
    if (!GetContext())
        SendToApplication(Qvd_ns::QXM_WM_QV5APP_LOGIC_SOURCES_SELECT, 0, 0);
    return changed;
}

UString TEditControllerScriptLUATrigger::GetElementText(Bo_ns::IQXMEditObject* object,
                                                        std::int32_t column,
                                                        std::int32_t& /*index*/)
{
    Qvd_ns::TLUAScriptTrigger* trigger = AsTrigger(object);
    switch (column) {
    case 0:
        // Rows are counted from 1 on screen, so the element at index 0 shows "1".
        return Platform::Format(u"%d", IndexOfElement(object) + 1);
    case 1: {
        // The comment wins over the function name. With the comment empty and the function
        // "OnStart" the cell shows "OnStart"; with both empty, or for an object that is no
        // trigger, it shows the placeholder.
        UString text = trigger ? trigger->GetPropertyText(u"comment", nullptr, u"") : UString();
        if (text.empty() && trigger)
            text = trigger->GetPropertyText(u"function", nullptr, u"");
        return text.empty() ? UString(u"(unknown function)") : text;
    }
    case SourceColumn: {
        Qvd_ns::TLogicID* id = trigger ? TriggerLogicID(*trigger, LogicIDProperty) : nullptr;
        if (!id)
            return UString();
        const Qvd_ns::ILogicProviderID* provider = id->FindProvider();
        Qvd_ns::IQVObject* owner = provider ? provider->GetOwner() : nullptr;
        // Each step tolerates null, so an id without a provider ends with a null device. That
        // differs from the device of a trigger that has one, and the first argument is then true,
        // just as for a source on another device.
        Qvd_ns::IBaseDevice* providing = owner ? owner->GetDevice() : nullptr;
        return id->GetDisplayText(providing != trigger->GetDevice(), false);
    }
    default:
        return UString();
    }
}

bool TEditControllerScriptLUATrigger::IsActionEnabled(TQXMEditControllerAction& actionID,
                                                      TQXMEditCtrlDragObject* params)
{
    if (actionID == PickSourceAction || actionID == SelectedAction)
        return GetSelectedCount() > 0;
    return TEditControllerQVBOBase::IsActionEnabled(actionID, params);
}

bool TEditControllerScriptLUATrigger::DoOnAction(TQXMEditControllerAction actionID,
                                                 TQXMEditCtrlDragObject* params,
                                                 bool& handled,
                                                 bool& updateView)
{
    // The trigger stays null for every action but 100, and for 100 when the first selected object
    // is no trigger. All these cases go to the base, so the code below deals with a real trigger.
    Qvd_ns::TLUAScriptTrigger* trigger =
        actionID == PickSourceAction ? AsTrigger(GetFirstSelected()) : nullptr;
    if (!trigger)
        return TEditControllerQVBOBase::DoOnAction(actionID, params, handled, updateView);
    Qvd_ns::TLogicID* id = TriggerLogicID(*trigger, LogicIDProperty);
    if (params)
        (void)params->SetParam<UString>(DropPropertyParam, UString(LogicIDProperty));
    // The id may be null and then travels as 0. The cast to ILogicID comes before the one to
    // LPARAM because a base subobject can have another address than the whole object, and an
    // integer keeps no type to correct it later.
    SendToApplication(Qvd_ns::QXM_WM_QV5APP_LOGIC_SOURCES_SHOW,
                      reinterpret_cast<Platform::WPARAM>(params),
                      reinterpret_cast<Platform::LPARAM>(static_cast<Qvd_ns::ILogicID*>(id)));
    handled = true;
    return true;
}

void TEditControllerScriptLUATrigger::DoDblClick(std::int32_t /*index*/, std::int32_t column)
{
    if (column != SourceColumn)
        return;
    TQXMEditCtrlDragObject* params = CreateActionParams(PickSourceAction, {}, true, true);
    if (!params)
        return;
    (void)params->SetParam<UString>(DropPropertyParam, UString(LogicIDProperty));
    // IsActionEnabled takes the id by non-const reference, which a constexpr member can't bind to,
    // hence the local copy.
    TQXMEditControllerAction pick = PickSourceAction;
    if (IsActionEnabled(pick, params))
        (void)PerformAction(PickSourceAction, params);
}

Qvd_ns::TLUAScriptTrigger*
TEditControllerScriptLUATrigger::DropTarget(TQXMEditCtrlDragObject& dragObject)
{
    // The selection is used for no hit or for several hits. A single hit that is no trigger gives
    // null and does not fall back to the selection.
    Bo_ns::TObjectsList& hits = dragObject.GetHitObjects();
    return AsTrigger(hits.Count() == 1 ? hits[0].GetEditObject() : GetFirstSelected());
}

bool TEditControllerScriptLUATrigger::DoDragOver(TQXMEditCtrlDragObject* dragObject)
{
    if (!dragObject)
        return false;
    Qvd_ns::ILogicID* source = SingleDraggedID(*dragObject);
    Qvd_ns::TLUAScriptTrigger* target = DropTarget(*dragObject);
    // Over the source column the property name is written first, so the direct branch below reads
    // back "LogicID" there. Over another column it reads the name the drag already carries.
    const bool onSourceColumn = dragObject->GetHitColumn() == SourceColumn;
    if (onSourceColumn)
        (void)dragObject->SetParam<UString>(DropPropertyParam, UString(LogicIDProperty));
    Qvd_ns::TLogicID* destination = nullptr;
    if (target) {
        // A direct assignment works over any column but needs a dragged id; an ordinary drag needs
        // the source column. An ordinary drag over column 1 therefore finds no destination and
        // isn't accepted here.
        if (dragObject->GetParams()->HasProperty(AssignDirectParam, false))
            destination = source
                              ? TriggerLogicID(*target, dragObject->GetParamStr(DropPropertyParam))
                              : nullptr;
        else if (onSourceColumn)
            destination = TriggerLogicID(*target, LogicIDProperty);
    }
    // Acceptance is only ever switched on here. Without a match the drag object keeps the state it
    // came with, and the method still returns true.
    if (destination && source && destination->IsAccepted(source, false))
        dragObject->SetAccept(true);
    return true;
}

void TEditControllerScriptLUATrigger::DoDragDrop(TQXMEditCtrlDragObject* dragObject)
{
    if (!dragObject)
        return;
    LockGUI();
    Bo_ns::TObjectsList& dragged = dragObject->GetSrcObjects();
    auto* draggedID = dragged.Count() == 1
                          ? dynamic_cast<Qvd_ns::TLogicID*>(dragged[0].GetEditObject())
                          : nullptr;
    // The change works on a private copy, made before the selection is touched and freed when the
    // method ends.
    const std::unique_ptr<Qvd_ns::TLogicID> value =
        draggedID ? std::make_unique<Qvd_ns::TLogicID>(*draggedID) : nullptr;
    UString property;
    if (Qvd_ns::TLUAScriptTrigger* target = DropTarget(*dragObject)) {
        property = dragObject->GetParamStr(DropPropertyParam);
        // Only a single selection moves to the target. With rows 1 to 3 selected and a drop on row
        // 5, the three stay selected; with row 1 alone selected, row 5 replaces it.
        if (GetSelectedCount() == 1 && !FindInSelection(target)) {
            (void)ClearSelection(true);
            (void)Select(target, true);
        }
    }
    // The change refuses to run while the view is locked, so the lock ends first.
    UnlockGUI();
    if (value)
        (void)ECChangeProperty<Bo_ns::IQXMClass*>(this, value.get(), property);
}

}  // namespace Qvlogic_ns

// The unit controller's actions: their captions and enabling, what each one changes, the
// steps after them, drags and removal.

#include "Ctrliounitbase.h"

#include <Components/QXMObjectEditor/Core/Controller/ActionIds.h>
#include <Components/QXMObjectEditor/Core/Controller/ActionStates.h>
#include <Components/QXMObjectEditor/Core/Controller/ControllerScopes.h>
#include <HWDB/XMLParser/Database/GlobalHWInfoDB.h>
#include <HWDB/XMLParser/Parts/HWPartInfoIntf.h>
#include <Platform/Text/Format.h>
#include <QXMData/Core/BlockObject.h>
#include <QXMData/HWInfo/HWInfoDBIntf.h>
#include <QXMData/Properties/QXMProperty.h>
#include <QXMData/Properties/QXMPropertyManager.h>
#include <QXMData/Undo/UndoManager.h>
#include <QXMQVData/Devices/BaseDeviceIntf.h>
#include <QXMQVData/Ids/LogicID.h>
#include <QXMQVData/Io/IOUnit.h>
#include <QXMQVData/Objects/QVObjectIntf.h>
#include <QXMQVLogic/QVControls/CtrlHWPartData.h>
#include <QXMQVLogic/QVControls/PartsBrowseViewIntf.h>
#include <QXMQVLogic/QVControls/UnitDragCtrlObj.h>
#include <QXMQVLogic/QVControls/UnitEditController.h>
#include <QXMQVLogic/QVControls/UnitPartQueries.h>
#include <QXMUtil/Log/FunctionProf.h>

namespace Qvlogic_ns {

using namespace Qxm_ctrls;
using Platform::UString;
using Qvd_ns::TBUnitItemIdent;

namespace {

// Keys of the action parameters. The operations frames call, such as SetAudioGroup or
// ChangeUnitType, write under them and the Do... handlers read under them, so a key and its value
// type have to agree on both sides.
constexpr char16_t ParamTypeID[] = u"TypeID";
constexpr char16_t ParamModeID[] = u"ModeID";
constexpr char16_t ParamChGroup[] = u"ChGroup";
constexpr char16_t ParamAudioGroup[] = u"AudioGroup";
constexpr char16_t ParamSource[] = u"SRC";
constexpr char16_t ParamLevel[] = u"Level";

// Accepts two shapes of element: an ident of kind unit with a nonzero number, or a unit object
// itself. The ident is tried first, and its number is written even when the result is false, so
// callers look at the result before they use the number. A null object fails both casts and gives
// 0 and false.
bool IsUnitIdentOrUnit(Bo_ns::IQXMEditObject* object, std::uint16_t& unit)
{
    if (auto* ident = dynamic_cast<TBUnitItemIdent*>(object)) {
        unit = ident->GetUnit();
        return ident->GetKind() == TBUnitItemIdent::KindUnit && unit != 0;
    }
    auto* listed = dynamic_cast<Qvd_ns::IIOUnit*>(object);
    // The object's ID is narrowed to the 16 bits of a unit number: 0x10003 would become 3.
    unit = listed ? static_cast<std::uint16_t>(listed->AsQVO()->AsBO()->GetID()) : 0;
    return listed != nullptr;
}

/// Whether the IO type is one of the list's terms.
bool ListsIOType(const Bo_ns::TObjectsList& types, std::uint32_t ioType)
{
    // A linear search by term ID. An empty list matches nothing, so DoSetLevel then leaves all
    // channels as they are.
    for (const Bo_ns::TListObject& entry : types) {
        if (static_cast<std::uint32_t>(entry.GetID()) == ioType)
            return true;
    }
    return false;
}

}  // namespace

// ---- Captions and enabling ------------------------------------------------------------------

void TQXMEditCtrlOUnitBase::InitActions()
{
    (void)AddAction(ecaDelete, u"ECA_UNITDEL", u"Remove", nullptr, 0, u"");
}

// Besides naming the actions, these texts label the undo steps that DoChannelGroup and DoSetLevel
// save, so a changed wording also shows up there. The later drag steps and the two test actions
// have no text here and take the base's.
UString TQXMEditCtrlOUnitBase::GetActionTypeText(TQXMEditControllerAction actionID)
{
    switch (actionID) {
    case ecaDelete:
        return u"Delete selected IOUnit";
    case BeginPartDragAction:
        return u"Begin Part Drag";
    case AddConnectAction:
        return u"Add + Connect IOUnit";
    case ReconnectAction:
        return u"Reconnect IOUnit";
    case DisconnectAction:
        return u"Disconnect IOUnit";
    case UnitModeAction:
        return u"Set Unit Mode";
    case ConnectAction:
        return u"Connect IOUnit";
    case AudioGroupAction:
        return u"Set AudioGroupID on a IOChannel Group";
    case AsSourceAction:
        return u"Set as Source on a IOChannel Group";
    case UnitTypeAction:
        return u"Set IOUnit Type";
    case AddLocationAction:
        return u"Add Location for IOUnit";
    case DigitalLevelAction:
        return u"Set DigitalLevel to IOUnit Channels";
    case AnalogLevelAction:
        return u"Set AnalogLevel to IOUnit Channels";
    case EncoderBusNameAction:
        return u"Set Encoder Bus Name";
    case MuteLogicAction:
        return u"Set Mute Logic";
    case InterfaceLabelAction:
        return u"Set Interface Label";
    default:
        return TEditControllerQVBOBase::GetActionTypeText(actionID);
    }
}

// Removal depends on the selected element; the drag, connection and most settings actions are
// simply on, and their handlers check the parameters when they run. Actions not named here, among
// them the type and level actions, are decided by the base.
bool TQXMEditCtrlOUnitBase::IsActionEnabled(TQXMEditControllerAction& actionID,
                                            TQXMEditCtrlDragObject* params)
{
    switch (actionID) {
    case ecaDelete: {
        std::uint16_t unit = 0;
        if (!IsUnitIdentOrUnit(GetFirstSelected(), unit))
            return false;
        // Both have to agree: the unit edit controller on whether this unit may go, and the base
        // on whether deleting is enabled at all. Asking creates the unit edit controller if there
        // is none yet.
        return GetUnitEditController(true)->CanDeleteUnit(unit)
               && TEditControllerQVBOBase::IsActionEnabled(actionID, params);
    }
    case BeginPartDragAction:
    case PartDragStep2Action:
    case PartDragStep3Action:
    case TestRemoveAction:
    case TestEditAction:
    case AddConnectAction:
    case ReconnectAction:
    case DisconnectAction:
    case UnitModeAction:
    case ConnectAction:
    case AudioGroupAction:
    case AsSourceAction:
    case EncoderBusNameAction:
    case MuteLogicAction:
    case InterfaceLabelAction:
        return true;
    default:
        return TEditControllerQVBOBase::IsActionEnabled(actionID, params);
    }
}

// ---- Performing ------------------------------------------------------------------------------

bool TQXMEditCtrlOUnitBase::DoOnAction(TQXMEditControllerAction actionID,
                                       TQXMEditCtrlDragObject* params,
                                       bool& handled,
                                       bool& updateView)
{
    // Null when the parameters are of another drag class. The test and connection branches below
    // then skip their work but still report the action as handled.
    auto* drag = dynamic_cast<TQXMUnitDragCtrlObj*>(params);
    switch (actionID) {
    case ecaDelete:
        return DoRemove(params, handled);
    case BeginPartDragAction:
    case PartDragStep2Action:
    case PartDragStep3Action: {
        // Only the first source counts, and only when it carries hardware part data. With no
        // sources, or with a source of another type, the definition stays null.
        auto* part =
            params && params->GetSrcObjects().Count() != 0
                ? dynamic_cast<TCtrlHWPartData*>(params->GetSrcObjects()[0].GetEditObject())
                : nullptr;
        Hwinfo_ns::IHWPartInfo* definition = part ? part->GetPartDefinition() : nullptr;
        TQXMUnitEditController* editor = GetUnitEditController(true);
        handled = true;
        // Beginning a drag needs a definition and returns true even without one. The two later
        // steps pass the definition on even when it is null and return false, although handled is
        // already set.
        if (actionID == BeginPartDragAction) {
            if (definition)
                editor->PartDragBegin(definition);
            return true;
        }
        if (actionID == PartDragStep2Action)
            editor->PartDragEnd(definition);
        else
            editor->PartDrop(definition);
        return false;
    }
    case TestRemoveAction:
        if (drag) {
            // The answer travels in the drag, as edit result and accept flag, not in the return
            // value, which is false either way. DoDragOver relies on this: it ignores the return
            // value and reads GetAccept.
            const bool removable =
                GetUnitEditController(true)->CanDeleteUnit(drag->GetTargetIdent().Unit);
            drag->SetEditResult(removable ? uer_Accepted : uer_NotAccepted);
            drag->SetAccept(removable);
        }
        handled = true;
        return false;
    case TestEditAction:
    case AddConnectAction:
    case ReconnectAction:
    case DisconnectAction:
    case ConnectAction: {
        // The unit edit controller does the structural edit and leaves its outcome in the drag. A
        // test counts as performed whatever the outcome; the real edits do so only with
        // uer_Success. AddPart reads the same edit result, and the target ident, from the drag
        // afterwards.
        bool editHandled = false;
        if (drag)
            GetUnitEditController(true)->OnEditCB(drag, &editHandled);
        handled = true;
        if (actionID == TestEditAction)
            return true;
        return drag && drag->GetEditResult() == uer_Success;
    }
    // Unlike the settings actions below, a mode switch returns its own success and leaves
    // FLastChanged alone. SetUnitMode therefore looks at the drag's edit result instead.
    case UnitModeAction: {
        handled = true;
        const bool done = DoSetUnitMode(params);
        updateView = done;
        return done;
    }
    case AudioGroupAction:
    case AsSourceAction:
        updateView = DoChannelGroup(actionID, params);
        break;
    case UnitTypeAction:
        updateView = DoChangeUnitType(params);
        break;
    case AddLocationAction:
        // Supported, but what a location of a unit should be is not settled yet.
        updateView = false;
        break;
    case DigitalLevelAction:
    case AnalogLevelAction:
        updateView = DoSetLevel(actionID, params);
        break;
    case EncoderBusNameAction:
        updateView = DoSetEncoderBusName(params);
        break;
    case MuteLogicAction:
        updateView = DoSetMuteLogic(params);
        break;
    case InterfaceLabelAction:
        updateView = DoSetInterfaceLabel(params);
        break;
    default:
        return TEditControllerQVBOBase::DoOnAction(actionID, params, handled, updateView);
    }
    // The settings actions always count as done; whether anything changed is the view flag.
    handled = true;
    // PerformOnSelection reads this after the action ran, because the true returned below does not
    // tell a real change from a call that found nothing to do.
    FLastChanged = updateView;
    return true;
}

// Lets a removal through when the parameters name exactly one source, or name none while exactly
// one element is selected. Two sources are refused, and so are no sources with three elements
// selected; a refusal is marked as handled so that nothing else picks it up.
bool TQXMEditCtrlOUnitBase::DoRemove(TQXMEditCtrlDragObject* params, bool& handled)
{
    const std::uint32_t sources = params ? params->GetSrcObjects().Count() : 0;
    // One unit at a time: a removal of several would have to be confirmed unit by unit.
    if (sources != 1 && !(sources == 0 && GetSelectedCount() == 1)) {
        handled = true;
        return false;
    }
    // The base's view flag ends in this local, so a removal leaves the updateView of DoOnAction as
    // the caller set it.
    bool ignored = false;
    return TEditControllerQVBOBase::DoOnAction(ecaDelete, params, handled, ignored);
}

bool TQXMEditCtrlOUnitBase::DoDeleteElement(Bo_ns::TListObject* listObject)
{
    // The unit has to be found before the element lets go of its object, since the element is the
    // only way to it here. After the release just the unit pointer is used.
    Bo_ns::IQXMEditObject* element = listObject ? listObject->GetEditObject() : nullptr;
    Qvd_ns::IIOUnit* unit = UnitOfElement(element);
    if (!unit)
        return false;
    // The element goes with the unit: it must not hold it any longer.
    listObject->ReleaseObject();
    return GetUnitEditController(true)->DeleteUnit(unit) == uer_Success;
}

// Switches the mode of one unit, given as the only source of a unit drag. The rows are rebuilt
// before and after the change, and the outcome goes into the drag as well as into the return
// value. When the drag or its unit is missing, it returns false and leaves the edit result
// untouched.
bool TQXMEditCtrlOUnitBase::DoSetUnitMode(TQXMEditCtrlDragObject* params)
{
    auto* drag = dynamic_cast<TQXMUnitDragCtrlObj*>(params);
    if (!drag || drag->GetSrcObjects().Count() != 1)
        return false;
    Qvd_ns::IIOUnit* unit = UnitOfElement(drag->GetSrcObjects()[0].GetEditObject());
    if (!unit)
        return false;
    // Asked before anything is rebuilt: the answer decides both whether the list is refreshed
    // first and whether the unit is selected again at the end.
    const bool listed = IsUnitListed(unit);
    bool done = false;
    // One lock spans the whole change, so the view does not draw the steps between.
    // RebuildAndReselect takes the lock once more inside it, so the lock has to nest.
    RunLocked(*this, [&] {
        if (listed) {
            (void)ClearSelection(false);
            UpdateObjectsList();
        }
        // The drag names a mode of the unit's own part; the unit takes its function blocks.
        Bo_ns::IHWInfoDB* database = Hwinfo_ns::GlobalHWInfoDB();
        // Two ways to the new mode bits. With UnitModeBitsOption, work value 0 holds the bits and
        // work value 1 their mask, and neither database nor part is needed. Otherwise the part
        // mode is translated by PartModeBits and applied with a mask of all 32 bits; without a
        // database or part the switch fails.
        Hwinfo_ns::IHWPartInfo* part = unit->GetPartInfo();
        // A port's option box hands the bits and their mask itself.
        if ((drag->GetOptions() & UnitModeBitsOption) != 0)
            done = GetUnitEditController(true)->SetUnitMode(
                unit, static_cast<std::uint32_t>(drag->GetWorkValue(0)),
                static_cast<std::uint32_t>(drag->GetWorkValue(1)));
        else
            done = database && part
                   && GetUnitEditController(true)->SetUnitMode(
                       unit, PartModeBits(*database, part, drag->GetPartMode()), 0xFFFFFFFF);
        drag->SetEditType(uet_SetUnitMode);
        if (listed)
            RebuildAndReselect(unit);
    });
    // The device's hardware fitting is brought up to date only after a successful switch, and
    // outside the lock.
    if (done)
        (void)unit->AsQVO()->GetDevice()->DoUpdateHWFitting(0);
    drag->SetEditResult(done ? uer_Success : uer_Failed);
    return done;
}

// Changes the type of the one unit given as source. The order matters: find the unit, clear the
// lists, drop the sources, change the type, then rebuild. A missing unit or a type ID of 0 ends it
// before anything is cleared.
bool TQXMEditCtrlOUnitBase::DoChangeUnitType(TQXMEditCtrlDragObject* params)
{
    if (!params || params->GetSrcObjects().Count() != 1)
        return false;
    Qvd_ns::IIOUnit* unit = UnitOfElement(params->GetSrcObjects()[0].GetEditObject());
    const auto typeID = params->GetParam<std::uint32_t>(ParamTypeID);
    if (!unit || typeID == 0)
        return false;
    const auto modeID = params->GetParam<std::uint32_t>(ParamModeID);
    // The unit pointer was taken from the source above, so the rows and the sources can now be
    // dropped without losing it. The caller gets its parameter object back without sources.
    const bool listed = IsUnitListed(unit);
    if (listed) {
        (void)ClearSelection(false);
        ClearObjectLists();
    }
    params->ClearSrcObjects();
    const bool done = unit->SetTypeID(typeID, modeID, 0, 0);
    if (done)
        (void)unit->AsQVO()->GetDevice()->DoUpdateHWFitting(0);
    // Also after a refused change: the cleared list must show the unit again.
    RebuildAndReselect(unit);
    return done;
}

// The selection is replaced only when the rebuilt list holds an element for the unit. For a unit
// that is not listed, for example one hidden by the list's context, the selection stays as the
// rebuild left it.
void TQXMEditCtrlOUnitBase::RebuildAndReselect(Qvd_ns::IIOUnit* unit)
{
    RunLocked(*this, [&] {
        UpdateObjectsList();
        if (Bo_ns::IQXMEditObject* element =
                FindListObjectOf(unit->AsQVO()->AsBO(), nullptr, nullptr)) {
            (void)ClearSelection(false);
            (void)Select(element, true);
        }
    });
    // The refresh comes after the lock has been given back, when list and selection already agree.
    RefreshObjectGUI(true);
}

bool TQXMEditCtrlOUnitBase::DoChannelGroup(TQXMEditControllerAction actionID,
                                           TQXMEditCtrlDragObject* params)
{
    if (!params)
        return false;
    // The group is the same for all sources, while units are resolved one by one; a source that
    // stands for no unit is passed over and the rest still run.
    const auto group = params->GetParam<std::uint32_t>(ParamChGroup);
    bool changed = false;
    for (const Bo_ns::TListObject& entry : params->GetSrcObjects()) {
        Qvd_ns::IIOUnit* unit = UnitOfElement(entry.GetEditObject());
        Qvd_ns::TIOUnit* object = unit ? unit->AsIOUnitObject() : nullptr;
        if (!object)
            continue;
        // The undo manager has to see the unit before it changes, as it saves the state to return
        // to. The step is saved even if the setter then reports no change.
        if (Bo_ns::IUndoManager* undo = GetUndoManager())
            undo->SaveObject(object, GetActionTypeText(actionID), u"", u"");
        // The audio group travels as 16 bits and is handed over as 8, so values from 0 to 255
        // arrive intact; 258 would arrive as 2. The |= calls the setter for each unit, where a
        // short-circuiting || would stop after the first change.
        if (actionID == AudioGroupAction)
            changed |= object->SetAudioGroup(
                group, static_cast<std::uint8_t>(params->GetParam<std::uint16_t>(ParamAudioGroup)));
        else
            changed |= object->SetSRCChannelGroup(group, params->GetParam<bool>(ParamSource));
    }
    return changed;
}

void TQXMEditCtrlOUnitBase::FillKeyTerms(Bo_ns::TObjectsList& list, Platform::UStringView keyword)
{
    // Without a hardware database the list is left as it came in.
    if (Bo_ns::IHWInfoDB* database = Hwinfo_ns::GlobalHWInfoDB())
        (void)database->GetKeyTerms(keyword, list, nullptr);
}

Bo_ns::TObjectsList* TQXMEditCtrlOUnitBase::GetDigitalSignals()
{
    // Made once and owned by FUnitData, so callers must not delete the result, which is never
    // null. If no database is there at the first call, the empty list is what later calls get too.
    if (!FUnitData->DigiList) {
        FUnitData->DigiList = std::make_unique<Bo_ns::TObjectsList>(u"DigiList", nullptr);
        FillKeyTerms(*FUnitData->DigiList, u"DigitalSignals");
    }
    return FUnitData->DigiList.get();
}

Bo_ns::TObjectsList* TQXMEditCtrlOUnitBase::GetAnalogSignals()
{
    if (!FUnitData->AnalogList) {
        FUnitData->AnalogList = std::make_unique<Bo_ns::TObjectsList>(u"AnalogList", nullptr);
        FillKeyTerms(*FUnitData->AnalogList, u"AnalogSignals");
    }
    return FUnitData->AnalogList.get();
}

// Walks from each source unit to its channels and sets Headroom on those whose IO type is a term
// of the digital or analog list. With level 6 and two matching channels at 6 and 4, only the
// second is saved for undo and set, and the result is true; if both stood at 6, it would be false.
bool TQXMEditCtrlOUnitBase::DoSetLevel(TQXMEditControllerAction actionID,
                                       TQXMEditCtrlDragObject* params)
{
    if (!params)
        return false;
    const bool digital = actionID == DigitalLevelAction;
    const Bo_ns::TObjectsList& types = digital ? *GetDigitalSignals() : *GetAnalogSignals();
    // Headroom is read and written as char, so the level is brought to that type before the
    // comparison. Where char is signed, 250 becomes -6; compared as an unsigned byte it would
    // never equal a stored -6.
    const auto level = static_cast<char>(params->GetParam<std::uint8_t>(ParamLevel));
    bool changed = false;
    for (const Bo_ns::TListObject& entry : params->GetSrcObjects()) {
        Qvd_ns::IIOUnit* unit = UnitOfElement(entry.GetEditObject());
        Qvd_ns::TIOUnit* object = unit ? unit->AsIOUnitObject() : nullptr;
        if (!object)
            continue;
        // A fresh list for each unit, so channels of the unit before are not visited again.
        Bo_ns::TObjectsList channels(digital ? u"IOList_DIGLVL" : u"IOList_ANALVL", nullptr);
        (void)object->ListPortSignals(Qvd_ns::TUnitItemIdent(), LevelChannelFlags, channels);
        for (const Bo_ns::TListObject& channelEntry : channels) {
            auto* channel =
                dynamic_cast<Qvd_ns::IQVObject*>(channelEntry.GetObject<Bo_ns::IQXMClass>());
            Bo_ns::TQXMPropertyManager* properties =
                channel ? channel->AsPropertyManager() : nullptr;
            // Channels without properties and channels of other IO types are left out here, which
            // lets one call run over units with mixed ports.
            if (!properties
                || !ListsIOType(types, properties->GetPropValue<std::uint32_t>(u"IOType", false)))
                continue;
            // Skipping equal values keeps the undo step free of channels that do not change, and
            // keeps the result false when all of them already have the level.
            if (properties->GetPropValue<char>(u"Headroom", false) == level)
                continue;
            if (Bo_ns::IUndoManager* undo = GetUndoManager())
                undo->SaveObject(channel->AsBO(), GetActionTypeText(actionID), u"Headroom",
                                 Platform::Format(u"%d", static_cast<int>(level)));
            changed |= properties->SetPropValue(u"Headroom", level) == Bo_ns::prChanged;
        }
    }
    return changed;
}

bool TQXMEditCtrlOUnitBase::DoSetEncoderBusName(TQXMEditCtrlDragObject* params)
{
    // The bus belongs to the context device, so neither the selection nor the sources matter here.
    if (!params || !FContextDevice)
        return false;
    return FContextDevice->SetEncoderBusName(params->GetParam<std::uint8_t>(ParamEncBusID),
                                             params->GetParamStr(ParamEncBusName));
}

bool TQXMEditCtrlOUnitBase::DoSetMuteLogic(TQXMEditCtrlDragObject* params)
{
    if (!params)
        return false;
    std::uint16_t number = 0;
    // Works on the first selected element, not on the sources of the parameters. It must be an
    // ident of kind unit: the cast turns away a plain unit object, which IsUnitIdentOrUnit alone
    // would accept.
    Bo_ns::IQXMEditObject* first = GetFirstSelected();
    auto* logic = params->GetParam<Qvd_ns::TLogicID*>(ParamLogicID);
    if (!dynamic_cast<TBUnitItemIdent*>(first) || !IsUnitIdentOrUnit(first, number) || !logic)
        return false;
    Qvd_ns::IIOUnit* unit = UnitOfElement(first);
    return unit && unit->SetMuteLogic(params->GetParam<std::uint8_t>(ParamLogicIndex), *logic);
}

// The sources have to be idents, because the port in the ident tells which interface gets the
// label; a plain unit object is passed over. The unit is looked up by number in the context
// device.
bool TQXMEditCtrlOUnitBase::DoSetInterfaceLabel(TQXMEditCtrlDragObject* params)
{
    if (!params || !FContextDevice)
        return false;
    const UString label = params->GetParamStr(ParamNewLabel);
    TECIndexSet indices;
    bool result = false;
    for (const Bo_ns::TListObject& entry : params->GetSrcObjects()) {
        auto* ident = dynamic_cast<TBUnitItemIdent*>(entry.GetEditObject());
        Qvd_ns::IIOUnit* unit = ident ? FContextDevice->GetIOUnit(ident->GetUnit()) : nullptr;
        Qvd_ns::TIOUnit* object = unit ? unit->AsIOUnitObject() : nullptr;
        if (!object)
            continue;
        result = object->SetInterfaceLabel(ident->GetPort(), label);
        // The label may belong to an interface that has no row here; only rows that are really
        // found are collected for the refresh.
        std::int32_t index = -1;
        if (result && FindObjectIndex(ident, &index, nullptr) && index >= 0)
            indices.insert(static_cast<std::uint32_t>(index));
    }
    // Listeners and the view are told once for all changed rows instead of once per label, and not
    // at all when no row changed.
    if (!indices.empty()) {
        NotifyElementsChanged(InterfaceLabelAction, indices);
        InvalidateObjects(indices);
    }
    return result;
}

// ---- The operations frames call ----------------------------------------------------------

bool TQXMEditCtrlOUnitBase::AddPart(std::uint32_t partType,
                                    const std::uint32_t* mode,
                                    const TBUnitItemIdent* connectAt,
                                    TBUnitItemIdent* newUnit)
{
    // Without a context device the part is not even looked up, so a missing device, a missing
    // database and an unknown type all end in the same false.
    Bo_ns::IHWInfoDB* database = Hwinfo_ns::GlobalHWInfoDB();
    Hwinfo_ns::IHWPartInfo* part =
        database && FContextDevice ? database->GetPart(partType) : nullptr;
    if (!part)
        return false;
    // The drag lives on the stack for the length of the action and carries data both ways: part,
    // mode and source ident in, edit result and target ident out.
    TQXMUnitDragCtrlObj drag(Platform::Ui::TControlHandle(), this);
    drag.SetActionID(AddConnectAction);
    drag.SetEditType(uet_AddConnectPart);
    // A null mode means the part's own default mode, whereas a pointer to 0 asks for mode 0.
    drag.SetPart(part, mode ? *mode : part->GetDefaultMode());
    if (connectAt)
        drag.SetSourceIdent(Qvd_ns::ToUnitItemIdent(*connectAt));
    const bool performed =
        PerformAction(AddConnectAction, &drag) && drag.GetEditResult() == uer_Success;
    // On failure newUnit keeps what the caller put there. On success it names the new unit by
    // number only, without an object pointer that could outlive the unit.
    if (performed && newUnit) {
        newUnit->SetFromPortAddress(drag.GetTargetIdent());
        (void)newUnit->SetKind(TBUnitItemIdent::KindUnit);
        newUnit->SetReferencedObject(nullptr);
    }
    return performed;
}

bool TQXMEditCtrlOUnitBase::SetUnitMode(Qvd_ns::IIOUnit* unit,
                                        std::int32_t mode,
                                        IQXMUnitPainter* /*view*/)
{
    if (!unit)
        return false;
    // Only UnitModeOption is set, not UnitModeBitsOption, so DoSetUnitMode takes the value as a
    // mode of the unit's part and translates it with PartModeBits.
    TQXMUnitDragCtrlObj drag(Platform::Ui::TControlHandle(), this);
    drag.SetActionID(UnitModeAction);
    (void)drag.SetOptions(UnitModeOption, true);
    drag.AddSrcObject(unit->AsQVO()->AsEditObject(), false);
    drag.SetEditType(uet_SetUnitMode);
    // The mode for the unit rides as the drag's part mode, without a part.
    drag.SetPart(nullptr, static_cast<std::uint32_t>(mode));
    const bool performed = PerformAction(UnitModeAction, &drag);
    // Both have to hold: the framework ran the action, and DoSetUnitMode wrote its success into
    // the drag.
    return performed && drag.GetEditResult() == uer_Success;
}

bool TQXMEditCtrlOUnitBase::PerformOnSelection(
    TQXMEditControllerAction actionID,
    TQXMEditCtrlDragObject* given,
    const std::function<void(TQXMEditCtrlDragObject&)>& fill)
{
    // Given parameters are used with the sources they already have; otherwise new ones are made
    // from the selection. Either way fill runs before the action, as the handlers read their
    // values from there.
    TQXMEditCtrlDragObject* params =
        given ? given : CreateActionParams(actionID, Platform::Ui::TControlHandle(), true, true);
    if (!params)
        return false;
    fill(*params);
    // Reset first, because DoOnAction writes the flag only when a settings action gets that far.
    // Without this, an action that was not carried out could return the result of the one before.
    FLastChanged = false;
    const bool performed = PerformAction(actionID, params);
    return performed && FLastChanged;
}

bool TQXMEditCtrlOUnitBase::SetAudioGroup(std::uint32_t group, std::uint16_t audioGroup)
{
    return PerformOnSelection(AudioGroupAction, nullptr, [&](TQXMEditCtrlDragObject& params) {
        (void)params.SetParam<std::uint32_t>(ParamChGroup, group);
        (void)params.SetParam<std::uint16_t>(ParamAudioGroup, audioGroup);
    });
}

bool TQXMEditCtrlOUnitBase::SetAsSource(std::uint32_t group, bool on)
{
    return PerformOnSelection(AsSourceAction, nullptr, [&](TQXMEditCtrlDragObject& params) {
        (void)params.SetParam<std::uint32_t>(ParamChGroup, group);
        (void)params.SetParam<bool>(ParamSource, on);
    });
}

bool TQXMEditCtrlOUnitBase::ChangeUnitType(std::uint32_t typeID,
                                           const std::uint32_t* modeID,
                                           TQXMEditCtrlDragObject* params)
{
    bool changed = false;
    // The lock covers the action and the rebuild that follows it. DoChangeUnitType accepts a
    // single source, so with two units selected and no params given, nothing changes and the
    // result is false.
    RunLocked(*this, [&] {
        changed = PerformOnSelection(UnitTypeAction, params, [&](TQXMEditCtrlDragObject& given) {
            (void)given.SetParam<std::uint32_t>(ParamTypeID, typeID);
            // Without a mode the parameter is not written at all, so parameters handed in by the
            // caller keep a mode they already carry.
            if (modeID)
                (void)given.SetParam<std::uint32_t>(ParamModeID, *modeID);
        });
    });
    return changed;
}

bool TQXMEditCtrlOUnitBase::SetDigitalLevel(std::uint8_t level)
{
    return PerformOnSelection(DigitalLevelAction, nullptr, [&](TQXMEditCtrlDragObject& params) {
        (void)params.SetParam<std::uint8_t>(ParamLevel, level);
    });
}

bool TQXMEditCtrlOUnitBase::SetAnalogLevel(std::uint8_t level)
{
    return PerformOnSelection(AnalogLevelAction, nullptr, [&](TQXMEditCtrlDragObject& params) {
        (void)params.SetParam<std::uint8_t>(ParamLevel, level);
    });
}

// ---- After actions ---------------------------------------------------------------------------

void TQXMEditCtrlOUnitBase::DoAfterExecuteAction(TQXMEditControllerAction actionID,
                                                 TQXMEditCtrlDragObject* params,
                                                 bool& afterHandled,
                                                 bool success,
                                                 bool& updateView)
{
    // The base goes first and may settle the action itself; the steps below run only if it left
    // afterHandled false.
    TEditControllerQVBOBase::DoAfterExecuteAction(actionID, params, afterHandled, success,
                                                  updateView);
    if (afterHandled)
        return;
    const UString scopeName = Platform::Format(
        u"%s - %s", u"TQXMEditCtrlOUnitBase::DoAfterExecuteAction", GetTraceName());
    Qxminfo_ns::TFunctionProf profile(scopeName.c_str());
    auto* drag = dynamic_cast<TQXMUnitDragCtrlObj*>(params);
    switch (actionID) {
    case AddConnectAction: {
        if (!success || !drag)
            return;
        // The new unit has no row until the list is rebuilt, so this must come before the search
        // for its element.
        UpdateObjectsList();
        profile.Checkpoint(u"UpdateObjectsList()");
        TBUnitItemIdent ident(drag->GetTargetIdent(), TBUnitItemIdent::KindUnit, nullptr);
        // Paired by hand with UnlockGUI below: a return added between the two would leave the view
        // locked.
        LockGUI();
        profile.Checkpoint(u"LockGUI()");
        (void)ClearSelection(false);
        profile.Checkpoint(u"ClearSelection()");
        // The search goes by ident first. If no row matches it, the unit is found by its number
        // and then its row, which covers lists whose elements are units instead of idents.
        Bo_ns::IQXMEditObject* element = FindObjectIndex(&ident, nullptr, nullptr);
        if (!element) {
            Qvd_ns::IIOUnit* unit = FindUnitOfIdent(ident);
            element = unit ? FindListObjectOf(unit->AsQVO()->AsBO(), nullptr, nullptr) : nullptr;
        }
        if (element)
            (void)Select(element, true);
        profile.Checkpoint(u"Select(FindObject(&Ident))");
        UnlockGUI();
        profile.Checkpoint(u"UnlockGUI()");
        afterHandled = true;
        updateView = true;
        return;
    }
    // The success flag is not looked at, so a refused switch rebuilds the list as well. Units that
    // are neither the context unit nor listed here do not concern this list.
    case UnitModeAction: {
        if (!drag || drag->GetSrcObjects().Count() != 1)
            return;
        Qvd_ns::IIOUnit* unit = UnitOfElement(drag->GetSrcObjects()[0].GetEditObject());
        if (!unit || (unit != FContextUnit && !IsUnitListed(unit)))
            return;
        UpdateObjectsList();
        profile.Checkpoint(u"UpdateObjectsList()");
        afterHandled = true;
        updateView = true;
        return;
    }
    case ReconnectAction:
    case DisconnectAction:
    case ConnectAction: {
        if (!success)
            return;
        // The position is taken before the rebuild, which may drop the selection. With nothing
        // selected the search below starts at the first row.
        std::int32_t index = GetSelectedIndex();
        profile.Checkpoint(u"idx = GetSelectedIndex()");
        if (index < 0)
            index = 0;
        // The remote ident is renewed before the list is filled, and whether it changed is kept
        // for the handler at the end.
        const bool contextChanged = UpdateContextRemoteIdent();
        profile.Checkpoint(u"ctxChange = UpdateContextRemoteIdent()");
        UpdateObjectsList();
        profile.Checkpoint(u"UpdateObjectsList()");
        const std::int32_t count = GetElementCount(GetRootListObject(), false, true);
        profile.Checkpoint(u"cnt = GetElemCount(GetRootParent())");
        // Runs only while nothing is selected, and takes the next visible row from the old
        // position on. With old index 3, five rows left and row 3 hidden, row 4 is selected. With
        // three rows left the loop does not start, and nothing is selected.
        while (index < count && GetSelectedCount() == 0) {
            Bo_ns::IQXMEditObject* element = GetElementObject(nullptr, index++);
            profile.Checkpoint(u"IQXMEditObject *eo = GetObjectByIndex(NULL, idx++)");
            if (element && IsElementVisible(element)) {
                (void)Select(element, true);
                profile.Checkpoint(u"Select(eo)");
            }
        }
        afterHandled = true;
        updateView = true;
        // Called last, so that the handler finds the list, the selection and the flags already
        // settled.
        if (contextChanged && FOnContextChanged) {
            FOnContextChanged(this);
            profile.Checkpoint(u"OnContextChanged(this)");
        }
        return;
    }
    // For these actions the list is rebuilt whether or not they succeeded, and no row is looked
    // for or selected afterwards.
    case ecaSetProperty:
    case ecaAssignItemID:
    case 175:
    case 176:
    case 177:
    case 178:
        UpdateObjectsList();
        profile.Checkpoint(u"UpdateObjectsList()");
        afterHandled = true;
        updateView = true;
        return;
    default:
        return;
    }
}

void TQXMEditCtrlOUnitBase::DoOnNotifyActionState(TQXMEditControllerBase* master,
                                                  TQXMEditControllerBase* sender,
                                                  TQXMEditControllerAction actionID,
                                                  TQXMECActionState state,
                                                  TQXMEditCtrlDragObject* params)
{
    // Handles connection changes reported by any controller. When another one made the change,
    // this list is rebuilt and the same position selected again; for its own changes
    // DoAfterExecuteAction does the rebuilding. The base hears of the notification in both cases.
    const bool connection =
        actionID == ReconnectAction || actionID == DisconnectAction || actionID == ConnectAction;
    if (connection && state == eatActionSucceded) {
        if (sender != this) {
            // Remembered as a position, since the rebuild replaces the rows; a negative index
            // means nothing was selected, and then nothing is selected afterwards either.
            const std::int32_t index = GetSelectedIndex();
            RunLocked(*this, [this] { UpdateObjectsList(); });
            if (index >= 0)
                (void)SelectIndex(index);
        } else if (GetECSelect()) {
            (void)SetContextPort(0, false);
        }
    }
    TEditControllerQVBOBase::DoOnNotifyActionState(master, sender, actionID, state, params);
}

// ---- Drags -----------------------------------------------------------------------------------

bool TQXMEditCtrlOUnitBase::CreateDragObject(Platform::Ui::TControlHandle control,
                                             TQXMEditCtrlDragObject*& dragObject)
{
    // The caller owns what is made here, as with the framework's own drag objects.
    if (!dragObject)
        dragObject = new TQXMUnitDragCtrlObj(control, this);
    // An object the caller already brought is kept. The unit drag class matters: DoOnAction,
    // DoSetUnitMode and DoDragOver cast to it and do no unit edit with a plain drag object.
    return dragObject != nullptr;
}

// Judges whether the dragged unit may be removed by running the removal test directly through
// DoOnAction. A null drag gives true; a drag with another action or without sources gives false.
// For a tested drag the result only says that it was dealt with, and the verdict is in its accept
// flag.
bool TQXMEditCtrlOUnitBase::DoDragOver(TQXMEditCtrlDragObject* dragObject)
{
    if (!dragObject)
        return true;
    auto* drag = dynamic_cast<TQXMUnitDragCtrlObj*>(dragObject);
    if (!drag || drag->GetActionID() != TestRemoveAction || drag->GetSrcObjects().Count() == 0)
        return false;
    bool handled = false;
    bool updateView = false;
    (void)DoOnAction(TestRemoveAction, drag, handled, updateView);
    // An accepted drag is turned into a deletion, so that dropping it carries the delete action; a
    // refused one keeps the test action.
    if (drag->GetAccept()) {
        drag->SetActionID(ecaDelete);
        drag->SetEditType(uet_DeleteUnit);
    }
    return handled;
}

}  // namespace Qvlogic_ns

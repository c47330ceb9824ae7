/*
 * Edits the conditions of one output function, each with a logic condition and two audio sources
 * that have a phase, a level and a pot. The function selected in the master supplies its condition
 * vector as context, and InitContext derives the function and the limit from it. Columns, pickers
 * and drops meet in one idea, the name of the property to change: a column or action gives the
 * name, ShowPicker stores it in the drag parameters, and the drop methods read it back. The first
 * row is the default condition, which has no logic condition of its own and must stay in front.
 */
#include "Ctrloutputfctconds.h"

#include <Components/QXMObjectEditor/Core/Actions/ActionParams.h>
#include <Components/QXMObjectEditor/Core/Actions/EditCtrlDragObject.h>
#include <Components/QXMObjectEditor/Core/Controller/ActionIds.h>
#include <Components/QXMObjectEditor/Core/Controller/ControllerBits.h>
#include <Platform/Loop/MessageWindow.h>
#include <Platform/Text/Format.h>
#include <Platform/Ui/Action.h>
#include <QXMData/Core/BlockObject.h>
#include <QXMData/Core/ContainerInterfaces.h>
#include <QXMData/Core/ObjectsList.h>
#include <QXMData/Properties/QXMPropertyManager.h>
#include <QXMQVData/Devices/BaseDeviceIntf.h>
#include <QXMQVData/Ids/AudioID.h>
#include <QXMQVData/Ids/LogicID.h>
#include <QXMQVData/Ids/PotID.h>
#include <QXMQVData/Logic/OFCondition.h>
#include <QXMQVData/Logic/OutputFct.h>
#include <QXMQVData/Manager/QV5AppMessages.h>
#include <QXMQVData/Objects/QVClassIDs.h>
#include <QXMQVData/Objects/QVClassRegistry.h>
#include <QXMQVData/Objects/QVObjectIntf.h>
#include <QXMQVLogic/Base/ListEditActions.h>
#include <QXMQVLogic/Logic/DraggedIDs.h>
#include <QXMQVLogic/QVControls/PickerTarget.h>

#include <memory>

namespace Qvlogic_ns {

using namespace Qxm_ctrls;
using Platform::UString;
using Qvd_ns::TOFCondition;

namespace {

constexpr TQXMEditControllerAction OFCondsSupportedActions[] = {
    1,   3,   4,   5,   7,   50,  52,  53,  54,  100, 101, 102,
    103, 104, 105, 106, 107, 109, 110, 111, 112, 113, 114, 115};
// Each of these numbers is enabled above as well; the constructor also adds them to the set of
// undo actions.
constexpr TQXMEditControllerAction OFCondsUndoActions[] = {107, 109, 110, 111, 112, 113, 114, 115};

}  // namespace

TEditControllerOutputFctConds::TEditControllerOutputFctConds(
    IQXMEC_Container* owner, const Bo_ns::TQXMEditCtrlBaseInit* init)
    : TEditControllerQVBOBase(owner, init)
{
    for (const TQXMEditControllerAction action : OFCondsSupportedActions)
        FEnabledActions.Include(action);
    for (const TQXMEditControllerAction action : OFCondsUndoActions)
        GetUndoActions()->Include(action);
}

TEditControllerOutputFctConds::~TEditControllerOutputFctConds()
{
    // Done in the destructor body, while this object is still a complete controller; once the base
    // destructors run, a picker could no longer use it.
    ReleaseSourcePickers(this);
}

std::uint32_t TEditControllerOutputFctConds::GetControllerTypeID() const
{
    std::uint32_t typeID = ControllerTypeID;
    if (FOnGetControllerTypeID && FOnGetControllerTypeID(this, typeID))
        return typeID;
    return ControllerTypeID;
}

void TEditControllerOutputFctConds::InitOptions()
{
    TEditControllerQVBOBase::InitOptions();
    FOptions.Include(ecoRenumberFromZero);
    FOptions.Include(ecoActionRows);
}

const char16_t* TEditControllerOutputFctConds::DropPropertyOfColumn(std::int32_t column)
{
    // A source and its phase share one property, because the phase is part of the audio id. A drop
    // on column 3 therefore sets the first source just like a drop on column 2.
    switch (column) {
    case 1:
        return TOFCondition::ConditionName;
    case 2:
    case 3:
        return TOFCondition::Source1Name;
    case 4:
        return TOFCondition::Pot1Name;
    case 5:
    case 6:
        return TOFCondition::Source2Name;
    case 7:
        return TOFCondition::Pot2Name;
    default:
        // Column 0 holds the row number and names no property; neither does a column outside the
        // list.
        return nullptr;
    }
}

// ---- Context -------------------------------------------------------------------------------

bool TEditControllerOutputFctConds::GetContextFromECSelect(TQXMEditControllerBase* remote,
                                                           Bo_ns::IBlockObject*& context)
{
    if (!remote || remote != GetECSelect())
        return false;
    // No selection, several selected rows or an object of another kind all lead to a null context
    // with a true result, so the list is emptied. Only a remote that is not the master gives
    // false.
    auto* function = remote->GetSelectedCount() == 1
                         ? dynamic_cast<Qvd_ns::IOutputFct*>(remote->GetFirstSelected())
                         : nullptr;
    context = function ? dynamic_cast<Bo_ns::IBlockObject*>(function->GetConditions()) : nullptr;
    return true;
}

bool TEditControllerOutputFctConds::InitContext(TQXMEditControllerBase* remote)
{
    (void)TEditControllerQVBOBase::InitContext(remote);
    Bo_ns::IBlockObject* context = GetContext();
    auto* function = context ? dynamic_cast<Qvd_ns::IOutputFct*>(context->GetParent()) : nullptr;
    // Without a function the limit is 0, so BelowLimit cannot become true.
    const auto maximum = static_cast<std::uint32_t>(
        function ? function->AsQVO()->GetConst(u"RESOURCE.MAX_OUTPUT_FCT_CONDITIONS", nullptr, 0)
                 : 0);
    if (!context) {
        // Pickers pointed at a condition of the last context would write into it.
        SendToApplication(Qvd_ns::QXM_WM_QV5APP_LOGIC_SOURCES_SELECT, 0, 0);
        // The audio picker gets the default audio id as its target, whereas the logic picker gets
        // null.
        SendToApplication(Qvd_ns::QXM_WM_QV5APP_AUDIO_SOURCES_SELECT, 0,
                          reinterpret_cast<Platform::LPARAM>(
                              static_cast<Qvd_ns::IAudioID*>(Qvd_ns::GetDefaultAudioID())));
    }
    // Compared before the fields are overwritten; afterwards no change could be seen.
    const bool changed = function != FOutputFct || maximum != FMaxConditions;
    FOutputFct = function;
    FMaxConditions = maximum;
    return changed;
}

bool TEditControllerOutputFctConds::BelowLimit() const
{
    Bo_ns::IBOBaseVector* conditions = FOutputFct ? FOutputFct->GetConditions() : nullptr;
    // Every condition counts, the default included. With a limit of 8 and eight entries the answer
    // is false; with seven, one more fits.
    return conditions && conditions->Size() < FMaxConditions;
}

bool TEditControllerOutputFctConds::HoldsDefault()
{
    Bo_ns::TObjectsList* selected = GetSelectedList();
    if (!selected)
        return false;
    for (const Bo_ns::TListObject& entry : *selected) {
        auto* block = dynamic_cast<Bo_ns::IBlockObject*>(entry.GetEditObject());
        // The default condition is known by its id 0. One such entry among several selected ones
        // is enough for true, which blocks deleting for the whole selection.
        if (block && block->GetID() == 0)
            return true;
    }
    return false;
}

TOFCondition* TEditControllerOutputFctConds::FirstSelectedCondition()
{
    // Null for an empty selection as well as for an object of another kind, so callers test the
    // result.
    return dynamic_cast<TOFCondition*>(GetFirstSelected());
}

// ---- Texts ---------------------------------------------------------------------------------

UString TEditControllerOutputFctConds::GetCaption()
{
    return FOutputFct ? FOutputFct->AsQVO()->GetInfoText() : UString(u"(no context)");
}

UString TEditControllerOutputFctConds::GetElementTypeName()
{
    return u"OF Condition";
}

UString TEditControllerOutputFctConds::GetElementText(Bo_ns::IQXMEditObject* object,
                                                      std::int32_t column,
                                                      std::int32_t& /*index*/)
{
    auto* condition = dynamic_cast<TOFCondition*>(object);
    if (!condition)
        return UString();
    const std::int32_t position = IndexOfElement(object);
    const auto sourceText = [condition](const char16_t* name) {
        auto* source = IDOf<Qvd_ns::TAudioID>(condition, name);
        return source ? source->GetPairText(false, true, false) : UString();
    };
    const auto phaseText = [condition](const char16_t* name) {
        auto* source = IDOf<Qvd_ns::TAudioID>(condition, name);
        // The phase column shows a phi for any phase other than 0 and otherwise stays empty.
        return source && source->GetPhase() != 0 ? UString(u"\u03C6") : UString();
    };
    const auto levelText = [condition](const char16_t* level, const char16_t* pot) {
        Bo_ns::IQXMPropertyManager* properties = condition->AsPropertyManager();
        // The level is stored as a char, whose sign depends on the platform. The cast to a signed
        // byte keeps negative levels: the byte 0xF4 is read as -12 and not as 244.
        const auto value = static_cast<std::int8_t>(properties->GetPropValue<char>(level, false));
        return Qvd_ns::TPotID::GetLevelText(IDOf<Qvd_ns::TPotID>(condition, pot), value);
    };
    switch (column) {
    case 0:
        return Platform::Format(u"%d", position + 1);
    case 1: {
        // The default row is named by its position, before its logic id is looked at.
        if (position == 0)
            return u"(Default)";
        auto* logic = IDOf<Qvd_ns::TLogicID>(condition, TOFCondition::ConditionName);
        if (!logic)
            return UString();
        // The first argument is true only when the logic id belongs to another device than the
        // condition.
        return logic->GetDisplayText(logic->GetDevice() != condition->GetDevice(), false);
    }
    case 2:
        return sourceText(TOFCondition::Source1Name);
    case 3:
        return phaseText(TOFCondition::Source1Name);
    case 4:
        return levelText(TOFCondition::Level1Name, TOFCondition::Pot1Name);
    case 5:
        return sourceText(TOFCondition::Source2Name);
    case 6:
        return phaseText(TOFCondition::Source2Name);
    case 7:
        return levelText(TOFCondition::Level2Name, TOFCondition::Pot2Name);
    default:
        return UString();
    }
}

// ---- Actions -------------------------------------------------------------------------------

void TEditControllerOutputFctConds::InitActions()
{
    (void)AddAction(
        ecaAdd, u"ECA_SRCADD", u"Add...", [this](Platform::Ui::TAction*) { AddCondition(); }, 0,
        u"");
    AddRemoveAndClipboardActions(*this, u"SRC", true);
    struct TLevelAction
    {
        // One row of the table below: what the action is called and which level it writes to which
        // property.
        TQXMEditControllerAction ID;
        const char16_t* Name;
        const char16_t* Caption;
        const char16_t* Property;
        std::int8_t Level;
    };
    static constexpr TLevelAction LevelActions[] = {
        {Level1OffAction, u"ECA_LEVEL1OFF", u"Set Level1 to \"Off\"", TOFCondition::Level1Name,
         LevelOff},
        {Level2OffAction, u"ECA_LEVEL2OFF", u"Set Level2 to \"Off\"", TOFCondition::Level2Name,
         LevelOff},
        {Level1ZeroAction, u"ECA_LEVEL1ZERO", u"Set Level1 to \"0dB\"", TOFCondition::Level1Name,
         0},
        {Level2ZeroAction, u"ECA_LEVEL2ZERO", u"Set Level2 to \"0dB\"", TOFCondition::Level2Name,
         0},
    };
    // Each handler gets its own copy of the table row, since it runs long after this loop has
    // ended.
    for (const TLevelAction& level : LevelActions)
        (void)AddAction(
            level.ID, level.Name, level.Caption,
            [this, level](Platform::Ui::TAction*) { SetLevel(level.Property, level.Level); }, 0,
            u"");
}

bool TEditControllerOutputFctConds::HasClipboardContent(Bo_ns::IBlockObject* /*context*/)
{
    return ClipboardHoldsClass(*this, Qvd_ns::ClassID_TOFCondition);
}

bool TEditControllerOutputFctConds::IsActionEnabled(TQXMEditControllerAction& actionID,
                                                    TQXMEditCtrlDragObject* params)
{
    const bool selection = GetSelectedCount() > 0;
    switch (actionID) {
    case ecaAdd:
        return BelowLimit();
    case ecaDelete:
    case PickConditionAction:
    case 109:
        // The default condition can neither be deleted nor be given a logic condition. If rows 0
        // and 2 are selected, these actions are off for row 2 as well.
        return selection && !HoldsDefault();
    case ecaCut:
    case ecaCopy:
    case PickSource1Action:
    case PickSource2Action:
    case Level1OffAction:
    case Level2OffAction:
    case Level1ZeroAction:
    case Level2ZeroAction:
    case PickPot1Action:
    case PickPot2Action:
    case 110:
    case 111:
    case 114:
    case 115:
        // These actions need only a selection and apply to the default condition too.
        return selection;
    case ecaPaste:
        return BelowLimit() && CanPasteClipboard(GetContext());
    case SetPhaseAction: {
        // Without parameters it is unknown which of the two sources is meant, so the phase cannot
        // be offered.
        if (!selection || !params)
            return false;
        // The first selected condition decides for the whole selection; a missing or empty source
        // there turns the action off.
        auto* source =
            IDOf<Qvd_ns::TAudioID>(FirstSelectedCondition(), params->GetParamStr(u"AudioIDProp"));
        return source && !source->IsEmpty();
    }
    case ecaReorder:
        return false;
    case ecaViewDrag: {
        // Only a single row can be dragged. The index must be above 0, which excludes the default
        // row and also an object that is not in the list.
        Bo_ns::TObjectsList* dragged = params ? &params->GetSrcObjects() : nullptr;
        return dragged && dragged->Count() == 1
               && IndexOfElement((*dragged)[0].GetEditObject()) > 0;
    }
    case ecaDeleteKey:
    case ecaMultiSelect:
        return true;
    default:
        return TEditControllerQVBOBase::IsActionEnabled(actionID, params);
    }
}

void TEditControllerOutputFctConds::AddCondition()
{
    // If no condition was added, no picker opens; otherwise it would offer to change the condition
    // that was selected before.
    if (!PerformAction(ecaAdd, nullptr))
        return;
    // Kept after the action: the picker hands its choice back through it.
    TQXMEditCtrlDragObject* params =
        CreateActionParams(PickConditionAction, Platform::Ui::TControlHandle(), true, false);
    (void)PerformAction(PickConditionAction, params);
}

void TEditControllerOutputFctConds::SetLevel(const char16_t* property, std::int8_t level)
{
    (void)ECChangeProperty<char>(this, static_cast<char>(level), property);
}

bool TEditControllerOutputFctConds::ShowPicker(TQXMEditCtrlDragObject* params,
                                               const char16_t* property)
{
    TOFCondition* condition = FirstSelectedCondition();
    if (!condition || !params)
        return false;
    // The name is stored before the message is sent, so that it is already in the parameters when
    // the picker hands its choice back. Such a choice has no column from which the property could
    // be derived.
    SetDropProperty(*params, property);
    const TPickerShow show = PickerShowOf(condition->AsPropertyManager(), property);
    // Message 0 means that no picker belongs to this property; the action then counts as not
    // handled.
    if (show.Message == 0)
        return false;
    SendToApplication(show.Message, reinterpret_cast<Platform::WPARAM>(params),
                      static_cast<Platform::LPARAM>(show.LParam));
    return true;
}

bool TEditControllerOutputFctConds::SetPhases(TQXMEditCtrlDragObject* params)
{
    // The parameters are used without a test here; DoOnAction rejects null before it calls this
    // method.
    const UString property = params->GetParamStr(u"AudioIDProp");
    const bool phase = params->GetParam<bool>(u"Phase");
    bool changed = false;
    Bo_ns::TObjectsList& objects = params->GetSrcObjects();
    for (std::uint32_t index = 0; index < objects.Count(); ++index) {
        auto* source = IDOf<Qvd_ns::TAudioID>(
            dynamic_cast<TOFCondition*>(objects[index].GetEditObject()), property);
        // SetPhase stands on the left of the or, so it also runs for the sources after the first
        // change.
        if (source)
            changed = source->SetPhase(phase ? 1 : 0) || changed;
    }
    return changed;
}

bool TEditControllerOutputFctConds::DoOnAction(TQXMEditControllerAction actionID,
                                               TQXMEditCtrlDragObject* params,
                                               bool& handled,
                                               bool& updateView)
{
    // The picker cases only choose the property; the one call after the switch opens the picker. A
    // new picker action needs just its case here, besides its entries in the action tables and
    // checks.
    const char16_t* property = nullptr;
    switch (actionID) {
    case PickConditionAction:
        property = TOFCondition::ConditionName;
        break;
    case PickSource1Action:
        property = TOFCondition::Source1Name;
        break;
    case PickSource2Action:
        property = TOFCondition::Source2Name;
        break;
    case PickPot1Action:
        property = TOFCondition::Pot1Name;
        break;
    case PickPot2Action:
        property = TOFCondition::Pot2Name;
        break;
    case SetPhaseAction:
        if (!params)
            return false;
        // The action counts as handled even if every source already had the phase; the return
        // value tells whether one changed.
        handled = true;
        updateView = true;
        return SetPhases(params);
    default:
        return TEditControllerQVBOBase::DoOnAction(actionID, params, handled, updateView);
    }
    handled = ShowPicker(params, property);
    return handled;
}

void TEditControllerOutputFctConds::DoDblClick(std::int32_t index, std::int32_t column)
{
    // 0 stands for no action and is what the number column and unknown columns keep.
    TQXMEditControllerAction action = 0;
    switch (column) {
    case 1:
        // Row 0 is the default condition and has no logic condition to pick.
        action = index > 0 ? PickConditionAction : 0;
        break;
    case 2:
    case 3:
        action = PickSource1Action;
        break;
    case 4:
        action = PickPot1Action;
        break;
    case 5:
    case 6:
        action = PickSource2Action;
        break;
    case 7:
        action = PickPot2Action;
        break;
    default:
        break;
    }
    // The same check as for the menu applies, so a double click cannot get round a disabled
    // action.
    if (action == 0 || !IsActionEnabled(action, nullptr))
        return;
    TQXMEditCtrlDragObject* params =
        CreateActionParams(action, Platform::Ui::TControlHandle(), true, false);
    if (!params)
        return;
    // The clicked column decides the property: column 6 opens the picker for the second source and
    // stores Source2Name, the same name as column 5.
    SetDropProperty(*params, DropPropertyOfColumn(column));
    (void)PerformAction(action, params);
}

// ---- Creating and dropping -----------------------------------------------------------------

bool TEditControllerOutputFctConds::DoCreateElement(Bo_ns::IQXMEditObject*& newObject,
                                                    TQXMEditCtrlDragObject* params,
                                                    Bo_ns::IQXMEditObject* source)
{
    if (!TEditControllerQVBOBase::DoCreateElement(newObject, params, source))
        return false;
    auto* created = dynamic_cast<TOFCondition*>(newObject);
    // An element made from a source object keeps what it received from there; only a new one takes
    // over the dragged value.
    if (!created || source || !params)
        return true;
    AssignDragged(created->AsPropertyManager(), DropPropertyOfColumn(params->GetHitColumn()),
                  TDraggedKinds(*params));
    return true;
}

bool TEditControllerOutputFctConds::DoDragOver(TQXMEditCtrlDragObject* dragObject)
{
    if (!dragObject)
        return false;
    const TDraggedKinds dragged(*dragObject);
    Bo_ns::TObjectsList& hits = dragObject->GetHitObjects();
    Bo_ns::IQXMEditObject* hit = hits.Count() == 1 ? hits[0].GetEditObject() : nullptr;
    // Without exactly one hit row the first selected condition is the target, which covers a
    // choice handed over by a picker.
    auto* target = hit ? dynamic_cast<TOFCondition*>(hit) : FirstSelectedCondition();
    const UString property = TakeDropProperty(*dragObject, DropPropertyOfColumn);
    const auto* draggedBlock = dynamic_cast<Bo_ns::IBlockObject*>(dragged.Object);
    // A drag of this view's own rows only reorders, and only behind the default: taken as
    // an add on a selected row it would end in a move in front of the default.
    if (dragObject->GetParent() == this) {
        // A row dragged from position 3 is accepted over position 1 but refused over position 0.
        // The default condition itself, with id 0, is refused everywhere.
        dragObject->SetAccept(draggedBlock && draggedBlock->GetID() != 0
                              && dragObject->GetHitIndex() > 0);
        return true;
    }
    TQXMEditControllerAction add = ecaAdd;
    // Adding counts only over a row that is selected and while the function is below its limit. It
    // can make a drop acceptable even if the target's property does not take the dragged object.
    const bool adds = hit && FindInSelection(hit) && IsActionEnabled(add, nullptr);
    dragObject->SetAccept(
        TakesDragged(target ? target->AsPropertyManager() : nullptr, property, dragged) || adds);
    return true;
}

void TEditControllerOutputFctConds::DoDragDrop(TQXMEditCtrlDragObject* dragObject)
{
    if (!dragObject)
        return;
    LockGUI();
    {
        // The inner block ends the life of the dragged kinds and copies before UnlockGUI runs.
        const TDraggedKinds dragged(*dragObject);
        const TDraggedCopies copies(dragged);
        if (dragObject->GetParent() == this) {
            // The index recorded in the drag comes first; only when it is negative is the dragged
            // object looked up in the list.
            const std::int32_t from = dragObject->ElementInfo().Index >= 0
                                          ? dragObject->ElementInfo().Index
                                          : IndexOfElement(dragged.Object);
            (void)MoveSelectionTo(dragObject->GetHitIndex(), from);
        } else {
            Bo_ns::TObjectsList& hits = dragObject->GetHitObjects();
            Bo_ns::IQXMEditObject* hit = hits.Count() == 1 ? hits[0].GetEditObject() : nullptr;
            auto* target = hit ? dynamic_cast<TOFCondition*>(hit) : FirstSelectedCondition();
            const UString property = TakeDropProperty(*dragObject, DropPropertyOfColumn);
            // The target is tested again, since a drop can only change a property that takes the
            // dragged object.
            if (target
                && TakesDragged(target ? target->AsPropertyManager() : nullptr, property,
                                dragged)) {
                // The property change below is given the controller and no target, so the target
                // must be the selected row. With row 2 selected and a drop on row 4, the selection
                // first moves to row 4; a selection of several rows is left as it is.
                if (GetSelectedCount() == 1 && GetFirstSelected() != target) {
                    (void)ClearSelection(true);
                    (void)SelectIndex(IndexOfElement(target));
                }
                (void)ECChangeProperty<Bo_ns::IQXMClass*>(this, copies.Value(), property);
            }
        }
    }
    // Every path after LockGUI comes through here; a return added in between would leave the view
    // locked.
    UnlockGUI();
}

}  // namespace Qvlogic_ns

// One console's hardware: its units, free mount ports, module copy and paste, controller
// assignment and module marks. The console's group and type are in CtrlConsoleTypes.cpp.

#include "CtrlConsoleUnit.h"

#include "CtrlConsoles.h"

#include <Components/QXMObjectEditor/Core/Actions/EditCtrlDragObject.h>
#include <Components/QXMObjectEditor/Core/Controller/ActionIds.h>
#include <Components/QXMObjectEditor/Core/Controller/ControllerBits.h>
#include <Components/QXMObjectEditor/Core/Controller/ControllerMode.h>
#include <Components/QXMObjectEditor/Core/Controller/ControllerScopes.h>
#include <Components/QXMObjectEditor/Core/Controller/ECMessages.h>
#include <Components/QXMObjectEditor/Core/Visualizer/Visualizer.h>
#include <Platform/Text/Format.h>
#include <Platform/Ui/Action.h>
#include <QXMData/Core/BlockObject.h>
#include <QXMData/Core/EditClipboardIntf.h>
#include <QXMData/Core/EditObject.h>
#include <QXMQVData/Devices/BaseDeviceIntf.h>
#include <QXMQVData/Devices/ConsoleNet.h>
#include <QXMQVData/Devices/ConsoleNets.h>
#include <QXMQVData/Io/IOUnit.h>
#include <QXMQVData/Io/UnitItemIdent.h>
#include <QXMQVData/Keys/KeyCarrier.h>
#include <QXMQVData/Objects/QVObjectIntf.h>
#include <QXMQVLogic/Messages/PanelControllerMessages.h>
#include <QXMQVLogic/QVControls/Console/ConsoleEditCtrlr.h>
#include <QXMQVLogic/QVControls/UnitDragCtrlObj.h>
#include <QXMQVLogic/QVControls/UnitEditTypes.h>
#include <QXMQVLogic/QVControls/UnitPainterIntf.h>
#include <QXMUtil/Log/FunctionProf.h>

#include <algorithm>

namespace Qvlogic_ns {

using namespace Qxm_ctrls;
using Platform::UString;
using Qvd_ns::TBUnitItemIdent;

namespace {

/// The console's first module once nothing is selected: the standard choice first in a
/// restore or wake-up, in the edit mode what was last selected in the console, then the first
/// mounted unit, else the console unit.
class TASCtrlConsole : public TAutoSelectFirst
{
public:
    // Acts only on a console controller with an empty selection, so an existing selection is never
    // replaced. In modes other than edit, restore and wake-up it leaves the selection empty.
    void PerformSelect(TQXMEditControllerBase* controller,
                       const TECIndexSet* indices,
                       TQXMEditControllerAction& actionID) override
    {
        auto* console = dynamic_cast<TEditControllerConsoleUnit*>(controller);
        if (!console || console->GetSelectedCount() != 0)
            return;
        const TQXMControllerMode mode = console->GetControllerMode();
        if (mode != TQXMControllerMode::cmEdit && mode != TQXMControllerMode::cmRestore
            && mode != TQXMControllerMode::cmWakeUp)
            return;
        if (mode != TQXMControllerMode::cmEdit) {
            TAutoSelectFirst::PerformSelect(controller, indices, actionID);
            // The base call returns no result, so the selected count tells whether its choice took
            // effect.
            if (console->GetSelectedCount() != 0)
                return;
        }
        if (console->GetElementCount(nullptr, false, true) == 0 || console->HasOtherUnitSelected())
            return;
        // The console applied again (as its list announces its selection after waking) gets
        // back what was selected in it, not its first module.
        TECIndexSet saved;
        // Only the edit mode asks for the saved indices. They may select nothing in the present
        // list, hence the second look at the count before falling through to the first module.
        if (mode == TQXMControllerMode::cmEdit && GetSelectionInfos(console, saved)) {
            (void)console->SelectIndices(saved, true, false);
            if (console->GetSelectedCount() != 0)
                return;
        }
        std::uint16_t port = 0;
        Qvd_ns::IIOUnit* unit = console->GetFirstMountedUnit(port);
        Qvd_ns::IConsoleNet* net = console->GetConsole();
        if (!unit && net)
            unit = net->GetIOUnit();
        // Reached only when no unit is mounted and the console is absent or has no unit of its
        // own. The base's choice is then the last resort.
        if (!unit) {
            TAutoSelectFirst::PerformSelect(controller, indices, actionID);
            return;
        }
        // The unit may be mounted without having a row in the list; the index is then -1 and
        // nothing gets selected.
        const std::int32_t index = console->FindListedUnit(*unit);
        if (index >= 0)
            (void)console->SelectIndex(index);
    }
};

/// The list entries order by unit number, then port.
bool MountedBefore(const Bo_ns::TListObject& a, const Bo_ns::TListObject& b)
{
    if (a.GetID() != b.GetID())
        return a.GetID() < b.GetID();
    return a.GetData() < b.GetData();
}

// Gives null for an entry without an object or with one that is not an IO unit, so callers test
// the result.
Qvd_ns::IIOUnit* UnitOfEntry(const Bo_ns::TListObject& entry)
{
    return dynamic_cast<Qvd_ns::IIOUnit*>(entry.GetObject<Bo_ns::IBlockObject>());
}

TBUnitItemIdent* AsIdent(Bo_ns::IQXMEditObject* object)
{
    return dynamic_cast<TBUnitItemIdent*>(object);
}

}  // namespace

// ---- The init record ------------------------------------------------------------------------

TQXMEditCtrlInitConsUnit::TQXMEditCtrlInitConsUnit(Platform::Ui::TControlHandle control,
                                                   IQXMUnitPainter* view,
                                                   std::int32_t selectableKinds,
                                                   IQXMListControl* groupCombo,
                                                   IQXMListControl* typeCombo)
    : TQXMEditCtrlInitIOUnit(control, view, selectableKinds)
    , GroupCombo(groupCombo)
    , TypeCombo(typeCombo)
{
    // Starts with no painter mode active. The console's modes are only enabled in the view below,
    // so that they can be switched on later, as SetPainterEditMode does for mounting.
    PainterModes = 0;
    if (!View)
        return;
    View->SetSelectableTypes(static_cast<std::uint32_t>(SelectableKinds));
    View->SetEnabledPainterModes(static_cast<std::uint32_t>(PainterModes | ConsolePainterModes));
    View->SetActivePainterModes(static_cast<std::uint32_t>(PainterModes));
    View->SetCmdFlagBrushColor(MarkCommandFlag, MarkBrushColor);
    View->SetCmdFlagPenColor(MarkCommandFlag, MarkPenColor);
    // The two formatter values come from the view, so without a view the constructor leaves them
    // as they were declared. Both share the outline colour and differ in the module colour.
    InvalidFormatter = View->SetFormatter(MarkOutlineColor, InvalidModuleColor);
    OtherControllerFormatter = View->SetFormatter(MarkOutlineColor, OtherControllerColor);
}

// ---- The controller -------------------------------------------------------------------------

TEditControllerConsoleUnit::TEditControllerConsoleUnit(IQXMEC_Container* owner,
                                                       const Bo_ns::TQXMEditCtrlBaseInit* init)
    : TEditControllerQVIOUnit(owner, init)
    , FAutoSelect(std::make_unique<TASCtrlConsole>())
{
    // These actions are enabled in addition to what the base constructor set; whether one can run
    // at a given moment is decided in IsActionEnabled.
    for (const TQXMEditControllerAction action :
         {ecaCopy, ecaPaste, ecaCut, SetControllerAction, ShowAssignmentAction, ecaMultiSelect})
        FEnabledActions.Include(action);
    FOptions.Include(ecoAutoSelectFirst);
    (void)SetAutoSelect(FAutoSelect.get());
    // Another kind of init record is accepted too; the controller then works without combos and
    // without the async service from this record.
    if (const auto* consoleInit = dynamic_cast<const TQXMEditCtrlInitConsUnit*>(init)) {
        FGroupCombo = consoleInit->GroupCombo;
        FTypeCombo = consoleInit->TypeCombo;
        FAsyncService = consoleInit->AsyncService;
        // The handlers are installed only if both combos exist, since the type list depends on the
        // chosen group. They capture this, so the destructor has to take them off again.
        if (FGroupCombo && FTypeCombo) {
            FGroupCombo->SetOnChange([this] { OnConsoleGroupChange(); });
            FTypeCombo->SetOnChange([this] { OnConsoleTypeChange(); });
        }
    }
}

// Detaches what refers to this controller before its members go: the auto-select object is owned
// by FAutoSelect, and the combos may outlive the controller and would otherwise call handlers
// holding a dangling pointer.
TEditControllerConsoleUnit::~TEditControllerConsoleUnit()
{
    SetECSelect(nullptr);
    (void)SetAutoSelect(nullptr);
    if (FGroupCombo && FTypeCombo) {
        FGroupCombo->SetOnChange(nullptr);
        FTypeCombo->SetOnChange(nullptr);
    }
}

// A handler may replace the type ID. Its value counts only if it returns true; if it changes
// typeID and returns false, the class's own ID is returned.
std::uint32_t TEditControllerConsoleUnit::GetControllerTypeID() const
{
    std::uint32_t typeID = ControllerTypeID;
    if (FOnGetControllerTypeID && FOnGetControllerTypeID(this, typeID))
        return typeID;
    return ControllerTypeID;
}

// The base fills its options first, then pasting, the test edit and the controller assignment are
// added to the actions that take part in undo.
void TEditControllerConsoleUnit::InitOptions()
{
    TEditControllerQVIOUnit::InitOptions();
    for (const TQXMEditControllerAction action : {ecaPaste, TestEditAction, SetControllerAction})
        FUndoActions.Include(action);
}

// The name follows the first selected element: the unit's label if its unit is found, else the
// label of the ident itself. No selection, or one that is not a unit ident, reads as an empty
// console.
UString TEditControllerConsoleUnit::GetElementTypeName()
{
    auto* ident = AsIdent(GetFirstSelected());
    if (!ident)
        return u"Empty Console";
    if (Qvd_ns::IIOUnit* unit = ident->HasUnit() ? FindUnitOfIdent(*ident) : nullptr)
        return unit->AsQVO()->AsEditObject()->GetLabel();
    return ident->GetLabel();
}

void TEditControllerConsoleUnit::InitActions()
{
    using Platform::Ui::scCtrl;
    if (Platform::Ui::TAction* action =
            AddAction(ShowAssignmentAction, u"ECA_CHK_CONTRLR_ASSIGNESTATE",
                      u"Show Controller assignement", nullptr, 0, u"")) {
        // With auto-check the action flips its own checked state when triggered. DoOnAction then
        // reads that state instead of inverting the member, so the initial state must be set from
        // FShowControllerAssignment here.
        action->SetAutoCheck(true);
        action->SetChecked(FShowControllerAssignment);
    }
    (void)AddAction(ecaCopy, u"ECA_COPY_MODULES", u"Copy", nullptr,
                    static_cast<std::uint16_t>(scCtrl | 'C'), u"");
    (void)AddAction(ecaCut, u"ECA_CUT_MODULES", u"Cut", nullptr,
                    static_cast<std::uint16_t>(scCtrl | 'X'), u"");
    (void)AddAction(ecaPaste, u"ECA_PAST_MODULES", u"Paste", nullptr,
                    static_cast<std::uint16_t>(scCtrl | 'V'), u"");
    // The base's actions are added last, after the console's own.
    TEditControllerQVIOUnit::InitActions();
}

UString TEditControllerConsoleUnit::GetActionTypeText(TQXMEditControllerAction actionID)
{
    switch (actionID) {
    case ecaCopy:
        return u"Copy Module";
    case ecaPaste:
        return u"Past Module";
    case ecaCut:
        return u"Cut Module";
    case ecaDelete:
        return u"Delete Module";
    case AddConnectAction:
        return u"Add + Connect Module";
    case ReconnectAction:
        return u"Reconnect Module";
    case DisconnectAction:
        return u"Disconnect Module";
    case UnitTypeAction:
    case ChangeTypeAction:
        return u"Change Type";
    case SetControllerAction:
        return u"Set Controller Module";
    case ChangeGroupAction:
        return u"Change group of console types";
    default:
        return TEditControllerQVIOUnit::GetActionTypeText(actionID);
    }
}

// Supplies the first mounted unit when a selection is about to be made without an object. It
// returns true in every case, so it never blocks the selection; it only leaves object null when it
// has nothing to offer.
bool TEditControllerConsoleUnit::PrepareSelect(Bo_ns::IQXMEditObject*& object)
{
    // While an action runs or the selection is being cleared on purpose, a null object is meant as
    // such and must not be filled in.
    if (object || !FConsole || IsActionRunning(0) || (GetState() & ecsClearSelection) != 0)
        return true;
    Bo_ns::TObjectsList* listed = GetContextList();
    if (!listed || listed->Empty())
        return true;
    std::uint16_t port = 0;
    Qvd_ns::IIOUnit* unit = GetFirstMountedUnit(port);
    const std::int32_t index = unit ? FindListedUnit(*unit) : -1;
    if (index >= 0)
        object = GetElementObject(nullptr, index);
    return true;
}

// Copy and cut depend on a selected mounted module, paste on the clipboard. The console's own
// group, type, assignment and controller actions are open at all times, so their handlers check
// the parameters themselves.
bool TEditControllerConsoleUnit::IsActionEnabled(TQXMEditControllerAction& actionID,
                                                 TQXMEditCtrlDragObject* params)
{
    switch (actionID) {
    case ecaCopy:
    case ecaCut:
        return HasMountedModuleSelected();
    case ecaPaste:
        return GetClipboard() && UpdateClipboardState();
    case ShowAssignmentAction:
    case ChangeGroupAction:
    case ChangeTypeAction:
    case SetControllerAction:
        return true;
    default:
        return TEditControllerQVIOUnit::IsActionEnabled(actionID, params);
    }
}

// Sets handled for the actions dealt with here and passes the rest to the base. Without a console
// edit controller no action runs, not even one of the base.
bool TEditControllerConsoleUnit::DoOnAction(TQXMEditControllerAction actionID,
                                            TQXMEditCtrlDragObject* params,
                                            bool& handled,
                                            bool& updateView)
{
    if (!GetConsoleEditController())
        return false;
    switch (actionID) {
    case ecaPaste:
        handled = true;
        updateView = PasteModules(params);
        return updateView;
    case SetControllerAction:
        handled = true;
        // The outcome goes into updateView only; the action itself counts as done even if no
        // connection changed.
        updateView = SetControllerModule(params);
        return true;
    case ShowAssignmentAction: {
        handled = true;
        Platform::Ui::TActionList* actions = GetActionList();
        // The new state is taken from the action in the list that carries this ID as its tag. If
        // there is no action list, the display stays as it is.
        for (std::int32_t index = 0; actions && index < actions->Count(); ++index) {
            if (actions->GetAction(index)->GetTag() == ShowAssignmentAction)
                SetShowControllerAssignment(actions->GetAction(index)->GetChecked());
        }
        return false;
    }
    case ChangeGroupAction:
        handled = true;
        return ChangeConsoleGroup(params);
    case ChangeTypeAction:
        handled = true;
        updateView = ChangeConsoleType(params);
        return updateView;
    default:
        return TEditControllerQVIOUnit::DoOnAction(actionID, params, handled, updateView);
    }
}

// Answers the query for a key carrier and leaves other messages to the base. LParam must hold a
// pointer to a TECKeyCarrierQuery that stays valid during the call.
void TEditControllerConsoleUnit::DoHandleECMsg(Platform::TMessage& message)
{
    if (message.Msg != QXM_WM_EC_GET_KEY_CARRIER) {
        TEditControllerQVIOUnit::DoHandleECMsg(message);
        return;
    }
    auto* query = reinterpret_cast<TECKeyCarrierQuery*>(message.LParam);
    message.Result = 0;
    Bo_ns::TObjectsList* selected = GetSelectedList();
    if (!query || !selected)
        return;
    for (const Bo_ns::TListObject& entry : *selected) {
        auto* ident = AsIdent(entry.GetEditObject());
        Qvd_ns::IIOUnit* unit = ident ? FindUnitOfIdent(*ident) : nullptr;
        Qvd_ns::IKeyCarrier* carrier = unit ? unit->AsKeyCarrier() : nullptr;
        // The first selected unit whose key logic mode is not 0 wins. With units of modes 0, 2 and
        // 1 selected, the second is handed out and the third is not looked at.
        if (carrier && carrier->GetKeyLogicMode() != 0) {
            query->Carrier = carrier;
            message.Result = 1;
            return;
        }
    }
}

// ---- Context and the console edit controller -------------------------------------------------

bool TEditControllerConsoleUnit::SetContextUnit(Qvd_ns::IIOUnit* unit, bool update)
{
    // The base is called without a list update, because FillElementList reads FConsole, which
    // still names the previous console here. The update follows below once the console is set.
    const bool changed = TEditControllerQVIOUnit::SetContextUnit(unit, false);
    Qvd_ns::IConsoleNet* console = unit ? ConsoleOfUnit(*unit) : nullptr;
    if (changed && console != FConsole) {
        // FConsole is set before the edit controller is fetched, since CreateUnitEditController
        // reads it when the controller is first made.
        FConsole = console;
        FDatabaseGroups.Clear();
        FillKeyTerms(FDatabaseGroups, u"CONSOLE_GROUPS");
        if (TQXMConsoleEditCtrlr* editor = GetConsoleEditController())
            editor->SetConsoleUnit(FConsole ? FConsole->GetIOUnit() : nullptr);
    }
    if (changed && update)
        UpdateObjectsList();
    return changed;
}

std::unique_ptr<TQXMUnitEditController> TEditControllerConsoleUnit::NewUnitEditController()
{
    return std::make_unique<TQXMConsoleEditCtrlr>();
}

// Completes the controller made by the base: async service, callbacks, then the console. If one
// exists already, only the base part runs, so the callbacks are not installed again.
void TEditControllerConsoleUnit::CreateUnitEditController()
{
    if (GetUnitEditController(false)) {
        TEditControllerQVIOUnit::CreateUnitEditController();
        return;
    }
    TEditControllerQVIOUnit::CreateUnitEditController();
    auto* editor = dynamic_cast<TQXMConsoleEditCtrlr*>(GetUnitEditController(false));
    if (!editor)
        return;
    if (FAsyncService)
        editor->SetAsyncManager(FAsyncService);
    // The callbacks are in place before SetConsoleUnit is called, so that results of a search
    // started from there would reach the combos.
    editor->SetOnUpdateAvailableConsolesEnd(
        [this](TQXMConsoleEditCtrlr* /*sender*/, const TConsoleGroups& groups) {
            FillConsoleTypeCombos(groups);
        });
    editor->SetOnEditStop(
        [this](const TUECEditStopSource& source) { UpdateInvalidCtrlrConsMods(source); });
    if (FConsole)
        editor->SetConsoleUnit(FConsole->GetIOUnit());
}

// Passes true where CreateUnitEditController passes false to see whether a controller exists. The
// result can still be null, so callers test it.
TQXMConsoleEditCtrlr* TEditControllerConsoleUnit::GetConsoleEditController()
{
    return dynamic_cast<TQXMConsoleEditCtrlr*>(GetUnitEditController(true));
}

// Sets type and mode through the edit controller. The list object serves as a pair here: its ID is
// the type and its data the mode, as in the entries of the type combo.
bool TEditControllerConsoleUnit::DoChangeUnitType(TQXMEditCtrlDragObject* params)
{
    TQXMConsoleEditCtrlr* editor = GetConsoleEditController();
    if (!params || !editor)
        return false;
    const Bo_ns::TListObject type(params->GetParam<std::int32_t>(u"TypeID"), u"",
                                  params->GetParam<std::uint32_t>(u"ModeID"));
    params->ClearSrcObjects();
    const bool changed = editor->SetConsoleType(type, true);
    // A type that was chosen explicitly ends the automatic type switching, so a module dragged
    // later does not replace the choice. After a failed change the switching stays as it was.
    if (changed)
        SetConsoleGroupFilter(false);
    return changed;
}

// ---- Modes and marks ------------------------------------------------------------------------

void TEditControllerConsoleUnit::SetPainterEditMode(bool on)
{
    if (on == FModuleEditMode)
        return;
    FModuleEditMode = on;
    auto* visualizer = dynamic_cast<IQXMUnitPainterVisualizer*>(GetVisualizer());
    IQXMUnitPainter* painter = visualizer ? visualizer->GetPainter() : nullptr;
    if (!painter)
        return;
    constexpr std::uint32_t Mounting = 0x200;
    const auto modes = static_cast<std::uint32_t>(GetPainterModes());
    painter->SetActivePainterModes(on ? modes | Mounting : modes);
    painter->SetEditmode(on ? Mounting : 0);
}

// An installed handler replaces the default completely, and its result is returned as it is.
// Otherwise the result is 1 if the painter fitted the view, and 0 if it did not or there is no
// painter.
std::int32_t TEditControllerConsoleUnit::ResetView()
{
    if (FOnViewReset)
        return FOnViewReset(this);
    auto* visualizer = dynamic_cast<IQXMUnitPainterVisualizer*>(GetVisualizer());
    IQXMUnitPainter* painter = visualizer ? visualizer->GetPainter() : nullptr;
    return painter && painter->FitAndCenterView() ? 1 : 0;
}

void TEditControllerConsoleUnit::SetShowControllerAssignment(bool on)
{
    if (on == FShowControllerAssignment)
        return;
    FShowControllerAssignment = on;
    UpdateModuleMarks();
}

// Rebuilds both mark lists from the edit controller and then tells the listener.
void TEditControllerConsoleUnit::UpdateModuleMarks()
{
    TQXMConsoleEditCtrlr* editor = GetConsoleEditController();
    if (!editor)
        return;
    // Clearing comes before the test of the switch, so turning the display off leaves both lists
    // empty and the listener, which is called in either case, can remove the marks.
    FInvalidModules.Clear();
    FOtherControllerModules.Clear();
    if (FShowControllerAssignment)
        (void)editor->GetInvalidControllerConnectedModules(FInvalidModules,
                                                           &FOtherControllerModules);
    if (FOnModuleMarksChanged)
        FOnModuleMarksChanged(this);
}

// Called when an edit ends. Marks and view are refreshed only after a successful edit of a fitting
// type, while the base handler at the end runs for failed edits too.
void TEditControllerConsoleUnit::UpdateInvalidCtrlrConsMods(const TUECEditStopSource& source)
{
    const UString scopeName = Platform::Format(
        u"%s - %s", u"TEditControllerConsoleUnit::CEC_HandelEditStop", GetTraceName());
    Qxminfo_ns::TFunctionProf profile(scopeName.c_str());
    std::int32_t type = 0;
    std::int32_t result = 0;
    // The controller takes precedence as the source of type and result; the drag object is asked
    // only without one. If neither is there, both values stay 0.
    if (source.Controller) {
        type = source.Controller->GetLastEditType();
        result = source.Controller->GetLastEditResult();
    } else if (source.DragObject) {
        type = source.DragObject->GetEditType();
        result = source.DragObject->GetEditResult();
    }
    if (result == uer_Success) {
        switch (type) {
        case 4:
        case 12:
        case 16:
        case 18:
        case 21:
        case 22:
        case 23:
        case 24:
            UpdateModuleMarks();
            profile.Checkpoint(u"UpdateInvalidCtrlrConsMods()");
            break;
        default:
            break;
        }
        // A new console type may have another size, so the view is fitted again. This test stands
        // apart from the switch, so one edit can refresh the marks and the view.
        if (type == TQXMConsoleEditCtrlr::EditConsoleType) {
            (void)ResetView();
            profile.Checkpoint(u"ResetView()");
        }
    }
    UEC_HandelEditStop(source);
    profile.Checkpoint(u"UEC_HandelEditStop(Sender)");
}

// Port and controller numbers of 0 mean "none". The result tells whether a connection changed, not
// whether the list was rebuilt.
bool TEditControllerConsoleUnit::SetControllerModule(TQXMEditCtrlDragObject* params)
{
    TQXMConsoleEditCtrlr* editor = GetConsoleEditController();
    if (!params || !editor)
        return false;
    const auto controller = params->GetParam<std::uint32_t>(ParamControllerID);
    const auto portNew = params->GetParam<std::uint32_t>(ParamPortNew);
    const auto portCurrent = params->GetParam<std::uint32_t>(ParamPortCurrent);
    bool changed = false;
    RunLocked(*this, [&] {
        // The pair of values picks the operation: current port 5 with controller 2 moves the
        // connection, port 0 with controller 2 makes a new one, and port 5 with controller 0
        // removes it. With both 0 nothing is changed.
        if (portCurrent != 0 && controller != 0)
            changed = editor->MoveModuleControllerConnection(portCurrent, controller, portNew);
        else if (controller != 0)
            changed = editor->ConnectModuleToController(controller, portNew);
        else if (portCurrent != 0)
            changed = editor->DisconnectModuleFromController(portCurrent);
        if (Qvd_ns::IBaseDevice* device = editor->GetDevice()) {
            const std::int32_t state = device->GetHWFittingState();
            // The state is reset before the update, so that the fitting is worked out from the new
            // connections. This happens even if no connection changed.
            if (state == 3 || state == 4)
                device->ResetHWFittingState();
            (void)device->DoUpdateHWFitting(0);
        }
        UpdateObjectsList();
    });
    return changed;
}

// ---- Mounted units --------------------------------------------------------------------------

void TEditControllerConsoleUnit::ListMountedUnits(Bo_ns::TObjectsList& list)
{
    Qvd_ns::IIOUnit* consoleUnit = FConsole ? FConsole->GetIOUnit() : nullptr;
    if (consoleUnit)
        (void)FConsole->CollectSubParts(consoleUnit, list, true);
}

std::uint32_t TEditControllerConsoleUnit::CountMountedUnits()
{
    Bo_ns::TObjectsList mounted(u"ECCUSubMntUnits", nullptr);
    ListMountedUnits(mounted);
    return mounted.Count();
}

std::uint32_t TEditControllerConsoleUnit::ListModuleControllerPorts(Bo_ns::TObjectsList& list)
{
    TQXMConsoleEditCtrlr* editor = GetConsoleEditController();
    return editor ? editor->GetModuleControllerPorts(list) : 0;
}

bool TEditControllerConsoleUnit::FilterModules(Qvd_ns::IIOUnit* unit, Bo_ns::TObjectsList& modes)
{
    TQXMConsoleEditCtrlr* editor = GetConsoleEditController();
    return editor && editor->FilterModes(unit, modes);
}

// Finds the row of the unit itself. Its keys, displays or free ports can carry the same unit
// number, so the row must also have port 0 and the unit kind. The result is -1 if there is none.
std::int32_t TEditControllerConsoleUnit::FindListedUnit(Qvd_ns::IIOUnit& unit)
{
    const auto number = static_cast<std::uint16_t>(unit.AsQVO()->AsBO()->GetID());
    const std::int32_t count = GetElementCount(nullptr, false, true);
    for (std::int32_t index = 0; index < count; ++index) {
        const TBUnitItemIdent* ident = AsIdent(GetElementObject(nullptr, index));
        if (ident && ident->HasUnit() && ident->GetPort() == 0
            && ident->GetKind() == TBUnitItemIdent::KindUnit && ident->GetUnit() == number)
            return index;
    }
    return -1;
}

// Picks the mounted entry with the lowest unit number, then the lowest port. The result is null
// and the port 0 when nothing is mounted.
Qvd_ns::IIOUnit* TEditControllerConsoleUnit::GetFirstMountedUnit(std::uint16_t& port)
{
    Bo_ns::TObjectsList mounted(u"ECCUSubMntUnits", nullptr);
    ListMountedUnits(mounted);
    port = 0;
    if (mounted.Empty())
        return nullptr;
    // The entries are copied, so the list keeps its own order; the unit is fetched from the copy
    // before it goes out of scope.
    std::vector<Bo_ns::TListObject> entries(mounted.begin(), mounted.end());
    const auto first = std::min_element(entries.begin(), entries.end(), MountedBefore);
    port = static_cast<std::uint16_t>(first->GetData());
    return UnitOfEntry(*first);
}

// True once a selected row is a unit found among the mounted ones. The console unit is not in that
// list by itself, so selecting only the console or a free port does not enable copy and cut.
bool TEditControllerConsoleUnit::HasMountedModuleSelected()
{
    Bo_ns::TObjectsList* selected = GetSelectedList();
    if (!FConsole || !selected || selected->Empty())
        return false;
    Bo_ns::TObjectsList mounted(u"ECCUSubMntUnits", nullptr);
    ListMountedUnits(mounted);
    for (const Bo_ns::TListObject& entry : *selected) {
        const TBUnitItemIdent* ident = AsIdent(entry.GetEditObject());
        // A free port row carries the console unit's number together with its port, so rows with a
        // port other than 0 are passed over.
        if (!ident || !ident->HasUnit() || ident->GetPort() != 0)
            continue;
        for (const Bo_ns::TListObject& unit : mounted)
            if (static_cast<std::uint32_t>(unit.GetID()) == ident->GetUnit())
                return true;
    }
    return false;
}

bool TEditControllerConsoleUnit::HasOtherUnitSelected()
{
    Qvd_ns::IIOUnit* consoleUnit = FConsole ? FConsole->GetIOUnit() : nullptr;
    Bo_ns::TObjectsList* selected = GetSelectedList();
    if (!selected)
        return false;
    for (const Bo_ns::TListObject& entry : *selected) {
        const TBUnitItemIdent* ident = AsIdent(entry.GetEditObject());
        // The console's own unit does not count. Without a console unit, any selected unit row
        // does.
        if (ident && ident->HasUnit() && ident->GetPort() == 0
            && (!consoleUnit || ident->GetUnit() != consoleUnit->AsQVO()->AsBO()->GetID()))
            return true;
    }
    return false;
}

Qvd_ns::IIOUnit* TEditControllerConsoleUnit::GetSelectedIOUnit()
{
    auto* ident = AsIdent(GetFirstSelected());
    if (!ident || !GetContextDevice())
        return nullptr;
    const std::uint16_t kind = ident->GetKind();
    // An ident that names neither a unit nor a valid port is still accepted for a key, display or
    // encoder, since its unit number leads to the unit that holds it.
    if (!ident->HasUnit() && !ident->IsValidPort() && kind != TBUnitItemIdent::KindKey
        && kind != TBUnitItemIdent::KindDisplay && kind != TBUnitItemIdent::KindEncoder)
        return nullptr;
    return GetContextDevice()->GetIOUnit(ident->GetUnit());
}

// ---- The element list -----------------------------------------------------------------------

void TEditControllerConsoleUnit::AddIdent(Bo_ns::TObjectsList& list,
                                          Qvd_ns::IIOUnit& unit,
                                          std::uint16_t port)
{
    const auto device =
        GetContextDevice() ? static_cast<std::uint8_t>(GetContextDevice()->AsQVO()->AsBO()->GetID())
                           : std::uint8_t{0};
    auto* ident = new TBUnitItemIdent(static_cast<std::uint16_t>(unit.AsQVO()->AsBO()->GetID()),
                                      port, TBUnitItemIdent::KindUnit, unit.AsQVO(), device);
    // The list stores a new ident, so the entry just added is marked as owned; the list then frees
    // the ident with the entry.
    list.Add(Bo_ns::TListObject(static_cast<Bo_ns::IQXMEditObject*>(ident), port, u"", 0));
    (void)list[list.Count() - 1].SetFlags(Bo_ns::TListObject::lofOwned, true);
}

void TEditControllerConsoleUnit::FillElementList(Bo_ns::TObjectsList* list,
                                                 Bo_ns::TListObject* parent,
                                                 std::int32_t /*level*/)
{
    const UString scopeName = Platform::Format(
        u"%s - %s", u"TEditControllerConsoleUnit::OnFillObjectsList", GetTraceName());
    Qxminfo_ns::TFunctionProf profile(scopeName.c_str());
    // The list is flat: elements are supplied only for the root or for no parent.
    if (!list || (parent && parent != GetRootListObject()))
        return;
    Qvd_ns::IIOUnit* unit = CheckContextUnit();
    if (!FConsole || !GetContextDevice() || !unit)
        return;
    Bo_ns::TObjectsList consoles(u"ECCON_OFO_Consoles", nullptr);
    // A unit that carries consoles contributes all those listed for it; for another unit the
    // current console is the only entry.
    if (unit->GetUnitKind() == ConsoleCarrierKind)
        (void)ListConsolesOfUnit(*unit, consoles);
    else
        consoles.Add(
            Bo_ns::TListObject(FConsole->AsQVObject()->AsBO(),
                               static_cast<std::int32_t>(FConsole->AsQVObject()->AsBO()->GetID()),
                               FConsole->AsQVObject()->AsEditObject()->GetLabel(), 0));
    for (const Bo_ns::TListObject& entry : consoles)
        if (auto* console =
                dynamic_cast<Qvd_ns::IConsoleNet*>(entry.GetObject<Bo_ns::IBlockObject>()))
            FillConsole(*list, *console);
}

// Adds the rows of one console in a fixed order: the console unit, each mounted unit followed by
// its own elements, then the free mount ports. Console 10 with plain module 11 and free ports 3
// and 4 gives 10/0, 11/0, 10/3, 10/4.
void TEditControllerConsoleUnit::FillConsole(Bo_ns::TObjectsList& list,
                                             Qvd_ns::IConsoleNet& console)
{
    const UString scopeName = Platform::Format(
        u"%s - %s", u"TEditControllerConsoleUnit::OnFillObjectsListConsole", GetTraceName());
    Qxminfo_ns::TFunctionProf profile(scopeName.c_str());
    Qvd_ns::IIOUnit* consoleUnit = console.GetIOUnit();
    Qvd_ns::IBaseDevice* device = GetContextDevice();
    if (!consoleUnit || !device)
        return;
    Bo_ns::TObjectsList mounted(u"ECCUSubMntUnits", nullptr);
    (void)console.CollectSubParts(consoleUnit, mounted, true);
    Qvd_ns::TUnitPortConnections freePorts;
    (void)device->ListUnitPortConnections(*consoleUnit, Qvd_ns::IBaseDevice::FreePorts, u"",
                                          Qvd_ns::TIOUnit::MountResource, freePorts);
    AddIdent(list, *consoleUnit, 0);
    for (const Bo_ns::TListObject& entry : mounted) {
        Qvd_ns::IIOUnit* unit = UnitOfEntry(entry);
        if (!unit)
            continue;
        AddIdent(list, *unit, 0);
        // A plain module gets just its unit row; other kinds also have their elements listed right
        // after it.
        if (unit->GetUnitKind() != PlainModuleKind)
            (void)FillIdentObjectsList(&list, unit, false);
    }
    profile.Checkpoint(u"FillIdentObjectsList");
    // The key of each connection is the port number on the console unit. These rows are the places
    // PairClipboard accepts as targets.
    for (const auto& connection : freePorts)
        AddIdent(list, *consoleUnit, static_cast<std::uint16_t>(connection.first));
    profile.Checkpoint(u"Filled free console mount ports");
}

// ---- Paste ----------------------------------------------------------------------------------

bool TEditControllerConsoleUnit::CanMount(Qvd_ns::IIOUnit& target, std::uint32_t partType)
{
    Qvd_ns::IBaseDevice* device = target.AsQVO()->GetDevice();
    if (!device)
        return false;
    Bo_ns::TObjectsList interfaces(u"ECCU_MNTIFS", nullptr);
    TQXMConsoleEditCtrlr::UpdateMountInterfaces(&target, interfaces);
    return device->IsConnectable(&target, nullptr, partType, u"", &interfaces);
}

// Pairs the clipboard and the selection by position: with two copied modules and two selected
// ports, the first goes to the first and the second to the second. Returning false may leave some
// pairs in the vector, so they count only with a true result.
bool TEditControllerConsoleUnit::PairClipboard(std::vector<TPastePair>& pairs)
{
    pairs.clear();
    Bo_ns::IQXMEditClipboard* clipboard = GetClipboard();
    Bo_ns::TObjectsList* selected = GetSelectedList();
    // The counts must match exactly; three modules for two selected ports give no pairing at all.
    if (!clipboard || !selected || clipboard->GetCount() == 0
        || clipboard->GetCount() != selected->Count())
        return false;
    Bo_ns::TObjectsList& objects = clipboard->GetObjects();
    for (std::uint32_t index = 0; index < objects.Count(); ++index) {
        auto* source = AsIdent(objects[index].GetEditObject());
        auto* target = AsIdent((*selected)[index].GetEditObject());
        if (!source || !target || source->GetUnit() == 0 || !target->IsValidPort())
            return false;
        TPastePair pair;
        pair.Source = FindUnitOfIdent(*source);
        pair.Target = FindUnitOfIdent(*target);
        // The target unit is the one that owns the port, so the port number has to be kept beside
        // it for mounting.
        pair.Port = target->GetPort();
        if (!pair.Source || !pair.Target || !CanMount(*pair.Target, pair.Source->GetTypeID()))
            return false;
        pairs.push_back(pair);
    }
    return true;
}

bool TEditControllerConsoleUnit::CanPasteClipboard(Bo_ns::IBlockObject* /*context*/)
{
    std::vector<TPastePair> pairs;
    return PairClipboard(pairs);
}

// Mounts a new part of the same type and mode for each pair and copies the source's properties
// into it. It stops at the first pair that fails and then returns false; parts mounted before that
// stay.
bool TEditControllerConsoleUnit::PasteModules(TQXMEditCtrlDragObject* params)
{
    Bo_ns::IQXMEditClipboard* clipboard = GetClipboard();
    std::vector<TPastePair> pairs;
    // The clipboard may have changed since the action was offered.
    if (!clipboard || !PairClipboard(pairs))
        return false;
    const bool fromCut = clipboard->GetMode() == ecaCut;
    bool pasted = true;
    RunLocked(*this, [&] {
        for (const TPastePair& pair : pairs) {
            // Checked again for each pair, because a part mounted earlier in this loop can change
            // what the target still accepts.
            if (!CanMount(*pair.Target, pair.Source->GetTypeID())) {
                pasted = false;
                break;
            }
            const std::uint32_t mode = pair.Source->GetModeID();
            TBUnitItemIdent at(static_cast<std::uint16_t>(pair.Target->AsQVO()->AsBO()->GetID()),
                               pair.Port, TBUnitItemIdent::KindUnit, pair.Target->AsQVO(),
                               static_cast<std::uint8_t>(
                                   pair.Target->AsQVO()->GetDevice()->AsQVO()->AsBO()->GetID()));
            // AddPart reports the new unit through this ident, which is needed below to find the
            // unit and give it the source's properties.
            TBUnitItemIdent made;
            if (!AddPart(pair.Source->GetTypeID(), &mode, &at, &made)) {
                pasted = false;
                break;
            }
            Qvd_ns::IIOUnit* unit = FindUnitOfIdent(made);
            Bo_ns::IQXMEditObject* edit = unit ? unit->AsQVO()->AsEditObject() : nullptr;
            Bo_ns::IQXMEditObject* from = pair.Source->AsQVO()->AsEditObject();
            if (edit && from)
                edit->AssignEditObject(*from);
        }
        if (fromCut) {
            if (params)
                params->ClearSrcObjects();
            clipboard->Clear();
        }
        // The list is rebuilt after a stopped paste as well, since some parts may already be
        // mounted and their ports no longer free.
        UpdateObjectsList();
    });
    return pasted;
}

}  // namespace Qvlogic_ns

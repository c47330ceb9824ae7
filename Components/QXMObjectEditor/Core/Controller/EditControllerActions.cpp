// Element actions: every change a controller makes runs through one protocol that may refuse
// or veto it, announces its phases to the controller, the application and the slaves, runs the
// handler with a second chance at the base, forwards what nobody handled to the slaves that
// asked for it and brackets the whole in one undo step. The parameter objects are pooled.

#include "EditController.h"

#include <Components/QXMObjectEditor/Core/Actions/ActionParams.h>
#include <Components/QXMObjectEditor/Core/Actions/EditCtrlDragObject.h>
#include <Components/QXMObjectEditor/Core/Controller/ActionIds.h>
#include <Components/QXMObjectEditor/Core/Controller/ActionStates.h>
#include <Components/QXMObjectEditor/Core/Controller/ControllerScopes.h>
#include <Components/QXMObjectEditor/Core/Controller/ECBaseData.h>
#include <Components/QXMObjectEditor/Core/Controller/ECMessages.h>
#include <Components/QXMObjectEditor/Core/Controller/EditActionError.h>
#include <Platform/Base/Exception.h>
#include <Platform/Base/VarType.h>
#include <Platform/Text/Format.h>
#include <Platform/Ui/Action.h>
#include <QXMData/Core/BlockObject.h>
#include <QXMData/Core/ContainerInterfaces.h>
#include <QXMData/Core/EditClipboardIntf.h>
#include <QXMData/Properties/PropertyData.h>
#include <QXMData/Properties/PropertyInfo.h>
#include <QXMData/Properties/QXMProperty.h>
#include <QXMData/Properties/QXMPropertyManager.h>
#include <QXMData/Properties/TypeDescriptor.h>
#include <QXMData/Undo/UndoManager.h>
#include <QXMData/Values/BaseString.h>
#include <QXMUtil/App/QXMApp.h>
#include <QXMUtil/Log/FunctionProf.h>
#include <QXMUtil/Log/FunctionTrace.h>
#include <QXMUtil/Log/InfoFormatter.h>
#include <QXMUtil/Log/LogFlags.h>

#include <iterator>
#include <optional>

namespace Qxm_ctrls {

using Platform::UString;

namespace {

/// A failed handler or receiver: message-generator category, error level.
constexpr std::uint32_t ActionErrorFlags =
    Qxminfo_ns::LogMessageGenerator | Qxminfo_ns::LogLevelError;
/// A successful undoable action that saved nothing: the same category, warning level.
constexpr std::uint32_t ActionWarningFlags =
    Qxminfo_ns::LogMessageGenerator | Qxminfo_ns::LogLevelWarning;
/// The line of every announced state: GUI category, debug level.
constexpr std::uint32_t ActionStateFlags = Qxminfo_ns::LogGui | Qxminfo_ns::LogLevelDebug;

/// The log name of a state and the update reason the slaves are asked for.
struct TActionStateInfo
{
    // The name serves log lines, and the reason is the bit mask CollectSlaves compares with what
    // each slave asks for.
    const char16_t* Name;
    std::uint32_t Reason;
};

// The state value itself is the index into this table, so the rows must stand in the order of the
// enumeration's values. A reason of 0 means that NotifyActionState stops before it collects any
// slaves.
constexpr TActionStateInfo ActionStateInfos[] = {
    {u"eatInvalid", 0},
    {u"eatActionBegin", surBeginAction},
    {u"eatActionEnter", surBeginAction},
    {u"eatActionSucceded", surDoneAction},
    {u"eatActionNotHandled", surStopedAction},
    {u"eatActionFailed", surStopedAction},
    {u"eatActionDone", surDoneAction},
    {u"eatActionStopped", surStopedAction},
};

/// Null for a value outside the table.
const TActionStateInfo* FindActionState(TQXMECActionState state)
{
    // With eight rows, states 0 to 7 have an entry. The bound comes from the table's own size, so
    // a row appended for a new state is accepted without a change here.
    if (state < 0 || state >= static_cast<TQXMECActionState>(std::size(ActionStateInfos)))
        return nullptr;
    return &ActionStateInfos[state];
}

// An unknown state still gives a printable text, for example 9 becomes "ECActionState(9) UNKONWN",
// so the log line in NotifyActionState needs no check of its own.
UString ActionStateName(TQXMECActionState state)
{
    const TActionStateInfo* info = FindActionState(state);
    return info ? UString(info->Name) : Platform::Format(u"ECActionState(%i) UNKONWN", state);
}

/// The property manager of an element's action object.
Bo_ns::IQXMPropertyManager* ActionObjectProperties(Bo_ns::IBlockObject* actionObject)
{
    // A dynamic_cast of null gives null, so callers may pass the result of GetActionObject
    // straight in and test only the manager they get back.
    return dynamic_cast<Bo_ns::IQXMPropertyManager*>(actionObject);
}

}  // namespace

// Passing itself as master is what makes this run the origin of the action. Which controller
// finally handled it is dropped here; the caller learns only whether it succeeded.
bool TQXMEditControllerBase::PerformAction(TQXMEditControllerAction actionID,
                                           TQXMEditCtrlDragObject* params)
{
    TQXMEditControllerBase* handler = nullptr;
    return ExecuteAction(this, actionID, params, handler);
}

// The null params make ExecuteAction build a parameter object from the current selection. Negative
// tags are treated like a missing one, so a tag of -3 also ends up as action 0.
void TQXMEditControllerBase::ActionExecute(Platform::Ui::TAction* sender)
{
    // The platform action carries the element action's id in its tag; an action without one
    // runs nothing.
    const std::int32_t tag = sender ? sender->GetTag() : 0;
    (void)PerformAction(tag > 0 ? static_cast<TQXMEditControllerAction>(tag) : 0, nullptr);
}

// This slot and the numbered ones after it behave exactly like ActionExecute: the tag of the
// sender picks the action, not the slot it is connected to.
void TQXMEditControllerBase::ActionExecute2(Platform::Ui::TAction* sender)
{
    ActionExecute(sender);
}

void TQXMEditControllerBase::ActionExecute3(Platform::Ui::TAction* sender)
{
    ActionExecute(sender);
}

void TQXMEditControllerBase::ActionExecute4(Platform::Ui::TAction* sender)
{
    ActionExecute(sender);
}

void TQXMEditControllerBase::ActionExecute5(Platform::Ui::TAction* sender)
{
    ActionExecute(sender);
}

void TQXMEditControllerBase::ActionExecute6(Platform::Ui::TAction* sender)
{
    ActionExecute(sender);
}

// A run is the origin when master is this controller, and a forwarded run when the origin calls it
// on a slave. The handler is set by the controller that handled the action, with or without
// success. A refusal on the way in returns false and leaves the handler as it was, so the origin's
// loop moves on to the next slave.
bool TQXMEditControllerBase::ExecuteAction(TQXMEditControllerBase* master,
                                           TQXMEditControllerAction actionID,
                                           TQXMEditCtrlDragObject* params,
                                           TQXMEditControllerBase*& handler)
{
    // Refusals come before a parameter object is fetched, an undo step is opened or a state is
    // announced, so a refused call has nothing to undo or give back.
    if (ControllerMode != TQXMControllerMode::cmEdit)
        return false;
    const UString scopeName =
        Platform::Format(u"%s(%s)", u"TQXMEditControllerBase::ExecuteAction", GetTraceName());
    const Qxminfo_ns::TQXMFI scope(scopeName.c_str());
    const bool origin = master == this;
    // An explicit id wins; the one stored in the parameter object counts only when the caller
    // passed 0.
    if (actionID == 0 && params)
        actionID = params->GetActionID();
    // The same action cannot start again on this controller while it runs, but a different one may
    // nest inside it. Id 0 is kept out because IsActionRunning(0) asks whether anything at all is
    // running.
    if (actionID != 0 && IsActionRunning(actionID))
        return false;
    // The id goes in by reference, so the code below works with whatever value this call leaves in
    // it. The answer is kept in a variable because it is also recorded in the parameter object.
    const bool enabled = IsActionEnabled(actionID, params);
    // An enabled action on the origin passes at once. In the other cases the link to the master
    // decides: a forwarded run needs it even when the slave itself has the action enabled, and an
    // origin with the action disabled can still get through by it.
    if (!(origin && enabled) && !IsMasterActionLinked(master, actionID))
        return false;
    // The object made here is filled from the selection and marked for release after the action.
    // If none can be made, the action is refused.
    if (!params) {
        params = CreateActionParams(actionID, Platform::Ui::TControlHandle(), true, true);
        if (!params)
            return false;
    }
    // A forwarded run writes its own enabled flag into the shared object, but leaves
    // OriginController alone, so that field keeps naming the controller that started the action.
    params->ActionInfo().Enabled = enabled;
    params->ActionInfo().RunningActionID = actionID;
    if (origin)
        params->ActionInfo().OriginController = this;

    // With action 0 the whole protocol below is skipped: the parameter object is released if it is
    // marked for that, and the result is false.
    bool success = false;
    bool updateView = false;
    // Only the run that started the action gives its parameter object back: a forwarded run
    // works on the origin's object, which the origin still reads after the slave returns.
    const auto release = [origin, params] {
        // An object brought by the caller is reset here too if its ReleaseAfterAction flag is set;
        // otherwise the caller gets it back with its contents.
        if (origin && params->ActionInfo().ReleaseAfterAction)
            params->Reset();
    };
    if (actionID != 0) {
        // The entry blocks a second start of the id on this controller. It must be in place before
        // BeginElementAction, since receivers of the first announcement may try to start actions
        // themselves.
        EC_ns::TActionsQueue& running = FData->RunningActions[actionID];
        running.push_back(params);
        // This flag makes pop harmless when called twice, which happens when EndElementAction
        // throws after the regular pop.
        bool pushed = true;
        bool ended = false;
        const auto pop = [this, actionID, &pushed] {
            if (!pushed)
                return;
            pushed = false;
            // The key is searched for, not indexed, because indexing would create an empty entry
            // that IsActionRunning counts as a running action.
            auto found = FData->RunningActions.find(actionID);
            if (found == FData->RunningActions.end())
                return;
            if (!found->second.empty())
                found->second.pop_back();
            // IsActionRunning looks at keys and not at the length of the queue, so an emptied
            // queue must be erased or the id would stay refused.
            if (found->second.empty())
                FData->RunningActions.erase(found);
        };
        try {
            // Both names are read before the action changes anything, and serve the undo record as
            // well as the failure messages.
            const UString elementName = GetElementTypeName();
            const UString typeText = GetActionTypeText(actionID);
            const UString profileName = Platform::Format(
                u"%s - %s", u"TQXMEditControllerBase::ExecuteAction",
                Platform::Format(u"%s - actionid(%i/%s)", GetTraceName(), actionID, typeText));
            // Held in an optional so that the measurement can end with reset() below, before the
            // release and the refresh of the view.
            std::optional<Qxminfo_ns::TFunctionProf> profile;
            profile.emplace(profileName.c_str());

            // The undo step opens before the first state is announced, so what receivers change in
            // response to eatActionBegin already falls inside it.
            BeginElementAction(actionID, params, elementName);
            profile->Checkpoint(u"BeginElementAction(actid, Params, elemname)");
            // The flag starts out true, and a receiver of eatActionBegin vetoes by clearing it.
            // After a veto FOnBeginElementAction is not called any more. The flag is read once
            // more after the event, because the event may clear it and still return true.
            params->SetAccept(true);
            NotifyActionState(master, this, actionID, eatActionBegin, params);
            profile->Checkpoint(u"NotifyActionState(Master, this, actid, eatActionBegin, Params)");
            // A cleared accept flag always stops the action; the event can stop it too.
            const bool accepted = (!params->GetAccept() || !FOnBeginElementAction
                                   || FOnBeginElementAction(this, actionID, params))
                                  && params->GetAccept();
            profile->Checkpoint(
                u"!Params->Accept || !FOnBeginElementAction || FOnBeginElementAction(this, actid, "
                u"Params)");
            // A stopped action runs no handler, yet it still passes through DoAfterExecuteAction,
            // eatActionDone and EndElementAction. Its success stays false, so an undo step opened
            // for it is closed by the failure branch.
            if (!accepted) {
                NotifyActionState(master, this, actionID, eatActionStopped, params);
                profile->Checkpoint(
                    u"NotifyActionState(Master, this, actid, eatActionStopped, Params)");
            } else {
                // From here on the flag no longer works as a veto: this method does not read it
                // again, so receivers of eatActionEnter cannot stop the handler with it.
                params->SetAccept(false);
                NotifyActionState(master, this, actionID, eatActionEnter, params);
                profile->Checkpoint(
                    u"NotifyActionState(Master, this, actid, eatActionEnter, Params)");
                // A slave's forwarded run writes itself into these two fields of the shared
                // object, so after forwarding they may name a slave instead of the origin.
                params->ActionInfo().HandlerController = this;
                params->ActionInfo().TargetController = this;
                bool handled = false;
                try {
                    // Only platform exceptions are turned into a failed result here. Anything else
                    // goes to the outer catch, which closes the undo step as failed and rethrows.
                    success = DoOnAction(actionID, params, handled, updateView);
                } catch (const Platform::Exception& error) {
                    Qxminfo_ns::LogMessage(
                        ActionErrorFlags,
                        u"%s\n\nEC::Action(%s) FAILED for Element(%s), EditController(%s)",
                        error.Message(), typeText, elementName, GetTraceName());
                    // A handler that threw counts as having handled the action. Otherwise the base
                    // and then the slaves would run the same action on data that may be half
                    // changed.
                    handled = true;
                    success = false;
                }
                profile->Checkpoint(u"success = DoOnAction(actid, Params, handled, updateview)");
                // The qualified call reaches this class's own switch even if an override of
                // DoOnAction did not pass the action on. Where nothing is overridden the same
                // switch merely answers "not handled" a second time.
                if (!handled) {
                    try {
                        success = TQXMEditControllerBase::DoOnAction(actionID, params, handled,
                                                                     updateView);
                    } catch (const Platform::Exception& error) {
                        Qxminfo_ns::LogMessage(ActionErrorFlags,
                                               u"%s\n\nEC::Action(%s) FAILED-Second Chance for "
                                               u"Element(%s), EditController(%s)",
                                               error.Message(), typeText, elementName,
                                               GetTraceName());
                        handled = true;
                        success = false;
                    }
                    profile->Checkpoint(
                        u"success = TQXMEditControllerBase::DoOnAction(actid, Params, handled, "
                        u"updateview)");
                }
                if (handled) {
                    // This tells the origin's loop to stop offering the action to further slaves,
                    // and later separates a failed action from one nobody handled.
                    handler = this;
                } else if (origin) {
                    // A forwarded run does not forward again. That is not needed, because
                    // CollectSlaves already brings in the slaves of slaves that asked for this
                    // action.
                    TECControllerSet slaves;
                    (void)CollectSlaves(slaves, surExecActions, nullptr, actionID);
                    for (TQXMEditControllerBase* slave : slaves) {
                        if (handler)
                            break;
                        // Set before the call, so the slave is named as the handler even while its
                        // run is still deciding whether to refuse.
                        params->ActionInfo().HandlerController = slave;
                        // The call stands to the left of the ||, so an earlier success cannot keep
                        // the slave from being run.
                        success = slave->ExecuteAction(this, actionID, params, handler) || success;
                    }
                    profile->Checkpoint(u"DoOnAction/Forward");
                }
                // Only the origin announces an outcome; a forwarded run goes straight on to
                // eatActionDone. Without success the handler decides: set means eatActionFailed,
                // null means eatActionNotHandled.
                if (origin) {
                    try {
                        NotifyActionState(master, this, actionID,
                                          success
                                              ? eatActionSucceded
                                              : (handler ? eatActionFailed : eatActionNotHandled),
                                          params);
                    } catch (const EQXMEditActionCustomErr&) {
                        success = false;
                    }
                    profile->Checkpoint(
                        u"NotifyActionState(Master, this, actid, success ? eatActionSucceded : "
                        u"(Handler ? eatActionFailed : eatActionNotHandled), Params)");
                }
            }
            bool afterHandled = false;
            DoAfterExecuteAction(actionID, params, afterHandled, success, updateView);
            profile->Checkpoint(
                u"DoAfterExecuteAction(actid, Params, aaeHandled, success, updateview)");
            // The option can demand a refresh even when the handler asked for none. It is read
            // before EndElementAction, which resets the parameter object when an undoable action
            // has failed.
            updateView = updateView || (params->GetOptions() & dcoRefreshView) != 0;
            NotifyActionState(master, this, actionID, eatActionDone, params);
            profile->Checkpoint(u"NotifyActionState(Master, this, actid, eatActionDone, Params)");
            // The id counts as running during eatActionDone, but is free again before the undo
            // step closes, so code called from EndElementAction may start the same action anew.
            pop();
            // Set before the call and not after it: if EndElementAction throws, the catch block
            // must not end the same undo operation a second time.
            ended = true;
            EndElementAction(actionID, params, success);
            profile->Checkpoint(u"EndElementAction(actid, Params, success)");
            profile.reset();
        } catch (...) {
            // A throwing step leaves no blocked id, no half-open undo step and no parameter
            // object out of its pool.
            pop();
            if (!ended) {
                try {
                    EndElementAction(actionID, params, false);
                } catch (...) {
                    // The first failure is the one that travels.
                }
            }
            release();
            throw;
        }
    }
    // The release has to wait until EndElementAction is through, since that still reads the
    // property name and the source objects for the undo text.
    release();
    // The refresh comes after the undo step is closed and the parameter object released. A
    // forwarded run gets here as well, so a slave that handled the action refreshes its own view.
    if (updateView) {
        (void)SetStateBits(ecsGUIChangePending, true);
        RefreshObjectGUI(false);
    }
    FlushTraceLog();
    return success;
}

// Announces one state in a fixed order: the log, the application window, the controller's own
// reaction, the event, and last the slaves. The sender is the controller whose run reached the
// state, and is passed on unchanged.
void TQXMEditControllerBase::NotifyActionState(TQXMEditControllerBase* master,
                                               TQXMEditControllerBase* sender,
                                               TQXMEditControllerAction actionID,
                                               TQXMECActionState state,
                                               TQXMEditCtrlDragObject* params)
{
    const UString profileName =
        Platform::Format(u"%s - %s", u"TQXMEditControllerBase::NotifyActionState", GetTraceName());
    Qxminfo_ns::TFunctionProf profile(profileName.c_str());
    Qxminfo_ns::LogMessage(
        ActionStateFlags, u"EC::Action(%s) state(%s) for Element(%s), Master/Sender: \"%s\"/\"%s\"",
        GetActionTypeText(actionID), ActionStateName(state), GetElementTypeName(),
        TraceNameOf(master), TraceNameOf(sender));
    try {
        // The message carries the bare pointer to the parameter object. It has to be sent and not
        // posted, because the object may be reset or reused by the time a queued message arrives.
        if (FOptions.Contains(ecoActionStateNotify)) {
            if (Qxmutil_ns::IQXMApp* app = GetProcessQXMApp()) {
                (void)Platform::SendMessage(app->GetHandle(), QXM_WM_EC_ACTION_STATE,
                                            reinterpret_cast<Platform::WPARAM>(params),
                                            static_cast<Platform::LPARAM>(state));
            }
        }
        DoOnNotifyActionState(master, sender, actionID, state, params);
        profile.Checkpoint(u"DoOnNotifyActionState");
        if (FOnNotifyActionState) {
            FOnNotifyActionState(this, master, params, state, actionID);
            profile.Checkpoint(u"OnNotifyActionState");
        }
    } catch (...) {
        // An exception from a receiver is logged and swallowed, so it does not abort the action.
        // The receivers after it in the block above miss this state, but the slaves below still
        // get it.
        Qxminfo_ns::LogMessage(
            ActionErrorFlags,
            u"EC::NotifyActionState(%i) for Action(%s) FAILED, EditController(%s)", state,
            GetActionTypeText(actionID), GetTraceName());
    }
    // Only the master hands a state on. A slave called from the loop below gets a master other
    // than itself and returns here, so each announcement goes down a single time over the
    // flattened set.
    if (master != this)
        return;
    const TActionStateInfo* info = FindActionState(state);
    if (!info || info->Reason == 0)
        return;
    // The set is collected anew for each state with that state's reason. A slave asking only for
    // surDoneAction hears eatActionSucceded and eatActionDone, but not eatActionBegin or
    // eatActionEnter.
    TECControllerSet slaves;
    (void)CollectSlaves(slaves, info->Reason, nullptr, actionID);
    for (TQXMEditControllerBase* slave : slaves) {
        slave->NotifyActionState(this, sender, actionID, state, params);
        profile.Checkpoint(u"Slaves/NotifyActionState");
    }
}

// Adds the direct and indirect slaves that ask for one of the given reasons to the result. The
// returned number is the size of the whole set, including entries the caller had put in before.
std::int32_t TQXMEditControllerBase::CollectSlaves(TECControllerSet& result,
                                                   std::uint32_t reasons,
                                                   TQXMEditControllerBase* excluded,
                                                   TQXMEditControllerAction actionID)
{
    // A nested call runs for a controller that is in the set already.
    const bool collected = result.count(this) > 0;
    for (IQXMEditControllerSlave* slave : FData->Slaves) {
        // A slave that is not a controller of this class is passed over, as the set can hold
        // nothing else.
        auto* controller = dynamic_cast<TQXMEditControllerBase*>(slave);
        // Each slave is asked about its direct master, not about the controller where the
        // collection began. One that does not want the reason is skipped together with everything
        // below it, because the descent goes through accepted slaves only.
        if (!controller || controller == excluded
            || (slave->GetUpdateReasons(this, actionID) & reasons) == 0)
            continue;
        // Descending only after a fresh insert ends the recursion in a ring. With links A to B to
        // C to A, a call on A adds B, C and then A; the nested call on A finds B present and
        // stops, and the outer call removes A, leaving two entries.
        if (result.insert(controller).second)
            (void)controller->CollectSlaves(result, reasons, excluded, actionID);
    }
    // A ring of links may lead back here: a controller is never its own slave.
    if (!collected)
        (void)result.erase(this);
    return static_cast<std::int32_t>(result.size());
}

// Hands a state directly to the target's own reaction, without the log line, the window message,
// the event or the exception barrier of NotifyActionState. An exception from the target therefore
// reaches the caller.
void TQXMEditControllerBase::ForwardActionState(TQXMEditControllerBase* target,
                                                TQXMEditControllerBase* master,
                                                TQXMEditControllerBase* sender,
                                                TQXMEditControllerAction actionID,
                                                TQXMECActionState state,
                                                TQXMEditCtrlDragObject* params)
{
    if (!target)
        return;
    const TQXMControllerMode mode = target->GetControllerMode();
    // A target that is off gets nothing. One without a context gets the state only while it
    // sleeps.
    if (mode == TQXMControllerMode::cmOff
        || (!target->GetContext() && mode != TQXMControllerMode::cmSleep))
        return;
    target->DoOnNotifyActionState(master, sender, actionID, state, params);
}

// Runs the standard actions. An override that leaves handled false gets this version as its second
// chance, and the slaves are tried only if this one does not know the action either.
bool TQXMEditControllerBase::DoOnAction(TQXMEditControllerAction actionID,
                                        TQXMEditCtrlDragObject* params,
                                        bool& handled,
                                        bool& updateView)
{
    bool success = false;
    // Assumed true for all known actions and taken back in the default branch, so a new case needs
    // no line for it. A known action that fails still counts as handled and is not forwarded.
    handled = true;
    switch (actionID) {
    case ecaAdd:
        success = AddNamedElement(GetElementTypeName(), params, nullptr);
        break;
    case ecaCopy:
        (void)CopyToClipboard();
        success = true;
        break;
    case ecaPaste:
        success = CutCopyPaste(params);
        break;
    case ecaCut:
        (void)CutToClipboard();
        success = true;
        break;
    case ecaDelete:
        success = RemoveElement(GetElementTypeName(), params);
        break;
    case ecaRename:
        success = RenameElements(params);
        break;
    case ecaSetProperty:
        // Setting the property that holds an element's label is carried out as a rename. The new
        // value must be stored as the label text before RenameElements runs, and the outcome is
        // written back to ParamResProperty.
        if (params && IsLabelProperty(params)) {
            (void)params->SetParam<UString>(ParamLabelText,
                                            params->GetParamData(ParamPropertyValue).ToString());
            success = RenameElements(params);
            (void)params->SetParam<bool>(ParamResProperty, success);
        } else {
            success = SetElementsProperty(params);
        }
        break;
    case ecaAssignItemID:
        success = AssignProperty(params, actionID,
                                 params ? params->GetParamStr(ParamProperty) : UString());
        break;
    default:
        handled = false;
        break;
    }
    // Success alone asks for the refresh, so a copy triggers one just like an add.
    updateView = success;
    return success;
}

// Judges by the first source object alone. The caller must have checked params for null, as it is
// used here without a test.
bool TQXMEditControllerBase::IsLabelProperty(TQXMEditCtrlDragObject* params)
{
    Bo_ns::TObjectsList& elements = params->GetSrcObjects();
    if (elements.Empty())
        return false;
    // GetActionObject of this class returns null for anything but ecaRename, and then the answer
    // is false. The label route needs a version that supplies the element's object for
    // ecaSetProperty as well.
    Bo_ns::IQXMPropertyManager* properties =
        ActionObjectProperties(GetActionObject(elements.Front().GetEditObject(), ecaSetProperty));
    if (!properties)
        return false;
    Bo_ns::IQXMProperty* property =
        properties->FindProperty(params->GetParamStr(ParamPropertyName), false);
    // The declared type is tested before the value is fetched, so properties of other types are
    // turned away without reading them.
    if (!property || !property->GetInfo().GetType()
        || property->GetInfo().GetType()->GetTypeCode() != Platform::VT_USERDEFINED)
        return false;
    Bo_ns::TQXMPropertyData value;
    if (!property->GetValue(value))
        return false;
    // Both a null object and an object of another class end up as null here and give false.
    const auto* text = dynamic_cast<const Bo_ns::TBBaseStringIntf*>(value.AsObject());
    return text && text->IsObjectLabel();
}

// Plays two roles: for the master's own announcement it only keeps the clipboard informed, and for
// a slave it brings context and pending state into line with what the master is doing.
void TQXMEditControllerBase::DoOnNotifyActionState(TQXMEditControllerBase* master,
                                                   TQXMEditControllerBase* /*sender*/,
                                                   TQXMEditControllerAction actionID,
                                                   TQXMECActionState state,
                                                   TQXMEditCtrlDragObject* params)
{
    if (!master)
        return;
    // The paste flag goes up at eatActionEnter and down at eatActionDone. A stopped paste gets no
    // eatActionEnter, so its eatActionDone just clears a flag that was not raised.
    if (master == this) {
        // The clipboard answers "can paste here" differently while its content is pasted.
        if (actionID == ecaPaste && FClipboard
            && (state == eatActionEnter || state == eatActionDone))
            FClipboard->SetPasteRunning(state == eatActionEnter);
        return;
    }
    if (state == eatActionDone) {
        // The mask lets just these two pending bits over to the slave; the rest of the master's
        // state stays its own.
        const std::uint32_t pending =
            master->GetState() & (ecsGUIChangePending | ecsSelectionChangePending);
        if (pending != 0) {
            LockGUI();
            (void)SetStateBits(pending, true);
            UnlockGUI();
        }
    }
    // The element the master is about to delete must not stay this controller's context.
    if (actionID == ecaDelete && state == eatActionEnter && FMaster
        && FMaster->AsEditControllerBase() == master)
        SetContext(nullptr, false, master);
    // Reached only when another controller is the master, and for every state that gets here. On a
    // delete it comes after the context has been dropped.
    HibernateOnActionState(actionID, state, params);
}

bool TQXMEditControllerBase::IsActionEnabled(TQXMEditControllerAction& actionID,
                                             TQXMEditCtrlDragObject* params)
{
    // These three actions depend on having elements to work on, not on the list of enabled
    // actions. Given params decide by their source objects, even if the selection is empty;
    // without params the selection decides.
    if (actionID == ecaRename || actionID == ecaSetProperty || actionID == ecaAssignItemID) {
        const Bo_ns::TObjectsList* list = params ? &params->GetSrcObjects() : GetSelectedList();
        return list && !list->Empty();
    }
    return FEnabledActions.Contains(actionID);
}

// Id 0 asks about any action. While only ecaAdd runs, the answer is true for 0 and for ecaAdd, and
// false for ecaCopy.
bool TQXMEditControllerBase::IsActionRunning(TQXMEditControllerAction actionID) const
{
    if (actionID == 0)
        return !FData->RunningActions.empty();
    return FData->RunningActions.count(actionID) > 0;
}

Bo_ns::IBlockObject* TQXMEditControllerBase::GetUndoObject(TQXMEditControllerAction actionID)
{
    // A paste adds to the context or changes an element of it, like an add: without the
    // context's image its step would hold nothing and could not be undone.
    const bool saved = actionID == ecaAdd || actionID == ecaDelete || actionID == ecaPaste
                       || (actionID == ecaRename && GetSelectedList()->Count() > 1);
    // For other actions, such as a rename with one selected element, BeginElementAction saves no
    // image, and the step holds only what the handler saves itself. With two selected elements a
    // rename saves the whole context.
    if (!saved)
        return nullptr;
    // A context that is not a vector, or no context at all, also gives null, and then the step
    // opens without an image.
    auto* vector = dynamic_cast<Bo_ns::IBOBaseVector*>(FContext);
    return vector ? vector->GetBlockObject() : nullptr;
}

// Only a rename gets an object here. For other actions the null makes IsLabelProperty answer false
// and GetActionUndoText fall back to its general text.
Bo_ns::IBlockObject* TQXMEditControllerBase::GetActionObject(Bo_ns::IQXMEditObject* object,
                                                             TQXMEditControllerAction actionID)
{
    return actionID == ecaRename ? dynamic_cast<Bo_ns::IBlockObject*>(object) : nullptr;
}

Bo_ns::IUndoManager* TQXMEditControllerBase::GetUndoManager() const
{
    return FUndoManager;
}

// Returns a pooled parameter object, or null if none can be made. The object stays in the free
// pool until AcquireActionParams moves it, so two calls with no acquire in between may return the
// same one.
TQXMEditCtrlDragObject*
TQXMEditControllerBase::CreateActionParams(TQXMEditControllerAction actionID,
                                           Platform::Ui::TControlHandle source,
                                           bool fillFromSelection,
                                           bool releaseAfterAction)
{
    TQXMEditCtrlDragObject* params = nullptr;
    if (!FData->FreeParamObjects.empty()) {
        params = *FData->FreeParamObjects.begin();
    } else {
        if (!CreateDragObject(source, params) || !params)
            return nullptr;
        (void)FData->FreeParamObjects.insert(params);
    }
    (void)params->SetController(this);
    InitActionParams(params, source, actionID, true, fillFromSelection);
    // Written after InitActionParams, whose Reset would otherwise run over an object that already
    // carries the flag.
    params->ActionInfo().ReleaseAfterAction = releaseAfterAction;
    return params;
}

// Prepares an object once. If it already carries dcoPrepared, its source objects and options stay
// as they are, and just the origin, the source control and a missing id are filled in.
void TQXMEditControllerBase::InitActionParams(TQXMEditCtrlDragObject* params,
                                              Platform::Ui::TControlHandle control,
                                              TQXMEditControllerAction actionID,
                                              bool reset,
                                              bool fillFromSelection)
{
    if (!params)
        return;
    params->ActionInfo().OriginController = this;
    params->SetSourceObject(control);
    if ((params->GetOptions() & dcoPrepared) == 0) {
        if (reset) {
            // The origin and the source control are written a second time below because the first
            // values went in before this Reset.
            params->Reset();
            const bool owned = FOptions.Contains(ecoOwnListObjects);
            (void)params->SetOptions(dcoOwnedSrcObjects | dcoOwnedHitObjects, owned);
            (void)params->SetController(this);
            params->ActionInfo().OriginController = this;
            params->SetSourceObject(control);
        }
        if (fillFromSelection) {
            // Ownership is read back from the options, so an object that was not reset keeps the
            // rule it was set up with.
            const bool owned = (params->GetOptions() & dcoOwnedSrcObjects) != 0;
            // Selected entries without an edit object are left out. The object is marked as
            // prepared even if nothing was added, so a later call does not add the selection
            // again.
            for (const Bo_ns::TListObject& selected : *GetSelectedList()) {
                if (Bo_ns::IQXMEditObject* object = selected.GetEditObject())
                    params->AddSrcObject(object, owned, &selected);
            }
            (void)params->SetOptions(dcoPrepared, true);
        }
    }
    // An id already in the object survives, so the stored id can differ from the one passed in.
    if (params->GetActionID() == 0)
        params->SetActionID(actionID);
}

// Erasing first keeps an object in one pool at a time. An object that is not in the free pool
// gives false and changes nothing, so a second acquire has no effect.
bool TQXMEditControllerBase::AcquireActionParams(TQXMEditCtrlDragObject* params)
{
    if (FData->FreeParamObjects.erase(params) == 0)
        return false;
    (void)FData->UsedParamObjects.insert(params);
    return true;
}

// The counterpart of AcquireActionParams, with the same rule: an object that is not in use is not
// added to the free pool.
bool TQXMEditControllerBase::ReleaseActionParams(TQXMEditCtrlDragObject* params)
{
    if (FData->UsedParamObjects.erase(params) == 0)
        return false;
    (void)FData->FreeParamObjects.insert(params);
    return true;
}

// Deletes the objects in use along with the free ones, so no running action of this controller may
// still need its parameter object.
void TQXMEditControllerBase::FreeActionParams()
{
    // Each object leaves its controller as it goes; the pools are emptied first so that the
    // object finds itself in none of them.
    EC_ns::TDragObjectPool pooled = std::move(FData->FreeParamObjects);
    // A merge leaves entries already present in the target behind in the source, which is why both
    // pools are cleared afterwards. Each object is thus deleted a single time.
    pooled.merge(FData->UsedParamObjects);
    FData->FreeParamObjects.clear();
    FData->UsedParamObjects.clear();
    for (TQXMEditCtrlDragObject* params : pooled)
        delete params;
}

// An object passed in is kept, and a new one is made only for null. The caller takes over the new
// object; CreateActionParams puts it into the pool.
bool TQXMEditControllerBase::CreateDragObject(Platform::Ui::TControlHandle control,
                                              TQXMEditCtrlDragObject*& dragObject)
{
    if (!dragObject)
        dragObject = new TQXMEditCtrlDragObject(control, this);
    return dragObject != nullptr;
}

// Asked once when an action begins and again when it ends, and both answers must agree. If
// dcoNoUndo or the set of undo actions changed in between, an edit operation would be left open or
// closed without having been opened.
bool TQXMEditControllerBase::IsUndoBracketed(TQXMEditControllerAction actionID,
                                             TQXMEditCtrlDragObject* params) const
{
    return FUndoActions.Contains(actionID) && FUndoManager
           && !(params && (params->GetOptions() & dcoNoUndo) != 0);
}

void TQXMEditControllerBase::BeginElementAction(TQXMEditControllerAction actionID,
                                                TQXMEditCtrlDragObject* params,
                                                const UString& elementName)
{
    // Set before the undo test, so the mark also covers actions that open no undo step.
    if (params)
        params->SetInAction(true);
    if (!IsUndoBracketed(actionID, params))
        return;
    FUndoManager->BeginEditOperation();
    // The image must be saved before the handler runs, as it has to show the state the undo goes
    // back to.
    if (Bo_ns::IBlockObject* object = GetUndoObject(actionID)) {
        FUndoManager->SaveObject(object, GetActionTypeText(actionID) + u" ",
                                 u"\"" + elementName + u"\"", UString());
    }
}

// Closes what BeginElementAction opened and takes the in-action mark off again, whether or not the
// action was bracketed.
void TQXMEditControllerBase::EndElementAction(TQXMEditControllerAction actionID,
                                              TQXMEditCtrlDragObject* params,
                                              bool success)
{
    if (IsUndoBracketed(actionID, params)) {
        if (success) {
            // Checked while the operation is still open, because the count is about what this step
            // has saved. A step without saved objects is still closed, but raises no pending bit
            // and no DoAfterUndoStep.
            const bool saved = CheckUndoSaved(actionID, params);
            if (saved)
                (void)SetStateBits(ecsGUIChangePending, true);
            FUndoManager->EndEditOperation(GetActionUndoText(actionID, params));
            if (saved && FUndoManager->IsIdle())
                DoAfterUndoStep(actionID, params);
        } else {
            // The text is built first, because it reads the property name and the source objects
            // from params, which is reset before the operation closes.
            const UString text = GetActionUndoText(actionID, params);
            if (params) {
                params->SetInAction(false);
                params->Reset();
            }
            FUndoManager->EndEditOperation(u"ERROR - " + text);
        }
    }
    if (params)
        params->SetInAction(false);
}

// False does not make the action fail. It leaves a warning in the log and tells EndElementAction
// to skip the follow-up work of a filled step.
bool TQXMEditControllerBase::CheckUndoSaved(TQXMEditControllerAction actionID,
                                            TQXMEditCtrlDragObject* params)
{
    if (FUndoManager && FUndoManager->GetSavedCount(false) > 0)
        return true;
    const UString propertyName =
        actionID == ecaSetProperty && params ? params->GetParamStr(ParamPropertyName) : UString();
    Qxminfo_ns::LogMessage(ActionWarningFlags,
                           u"No saved UNDO-object found for Action(%s/%s) in EC - \"%s\"!",
                           GetActionTypeText(actionID), propertyName, GetTraceName());
    return false;
}

UString TQXMEditControllerBase::GetActionUndoText(TQXMEditControllerAction actionID,
                                                  TQXMEditCtrlDragObject* params)
{
    if (params && (actionID == ecaSetProperty || actionID == ecaAssignItemID)) {
        const UString propertyName = params->GetParamStr(ParamPropertyName);
        // The first element that yields a property manager decides the text, and those without one
        // are passed over. For a type "Field" and a value "Red" the result is "Set Field 'Red'".
        // If no element has a manager, the general text at the end is used.
        for (const Bo_ns::TListObject& element : params->GetSrcObjects()) {
            Bo_ns::IQXMPropertyManager* properties =
                ActionObjectProperties(GetActionObject(element.GetEditObject(), actionID));
            if (!properties)
                continue;
            // A property that is not found leaves the value empty, which gives a text such as "Set
            // Field ''".
            Bo_ns::IQXMProperty* property = properties->FindProperty(propertyName, false);
            UString valueText;
            if (property)
                (void)property->GetValueText(valueText, nullptr);
            if (actionID == ecaSetProperty)
                return u"Set " + GetElementTypeName() + u" '" + valueText + u"'";
            return Platform::Format(u"%s %s '%s'",
                                    params->GetParam<bool>(ParamValue) ? u"Assign" : u"Unassign",
                                    GetElementTypeName(), valueText);
        }
    }
    return GetActionTypeText(actionID) + u" " + GetElementTypeName();
}

}  // namespace Qxm_ctrls

// The modes of a controller, hibernation around project changes, the counted GUI lock with its
// deferred refreshes, and the controller's window messages.

#include "EditController.h"

#include <Components/QXMObjectEditor/Core/Actions/EditCtrlDragObject.h>
#include <Components/QXMObjectEditor/Core/Controller/ActionIds.h>
#include <Components/QXMObjectEditor/Core/Controller/ActionStates.h>
#include <Components/QXMObjectEditor/Core/Controller/AutoSelectIntf.h>
#include <Components/QXMObjectEditor/Core/Controller/ControllerScopes.h>
#include <Components/QXMObjectEditor/Core/Controller/ECBaseData.h>
#include <Components/QXMObjectEditor/Core/Controller/ECMessages.h>
#include <Components/QXMObjectEditor/Core/Controller/ECTexts.h>
#include <Components/QXMObjectEditor/Core/Controller/StateBitScope.h>
#include <Components/QXMObjectEditor/Core/Visualizer/Visualizer.h>
#include <Platform/Base/Guid.h>
#include <Platform/Text/Format.h>
#include <QXMData/Core/BlockObject.h>
#include <QXMData/Ids/UID.h>
#include <QXMUtil/Diag/ExceptionStruct.h>
#include <QXMUtil/Log/FunctionProf.h>
#include <QXMUtil/Log/FunctionTrace.h>
#include <QXMUtil/Log/InfoFormatter.h>
#include <QXMUtil/Log/LogFlags.h>

#include <exception>

namespace Qxm_ctrls {

using Platform::UString;

namespace {

/// The trace lines of hibernation: call-stack category, debug level.
constexpr std::uint32_t HibernateTraceFlags = Qxminfo_ns::LogCallStack | Qxminfo_ns::LogLevelDebug;
/// The trace lines of the GUI lock: GUI category, debug level.
constexpr std::uint32_t LockTraceFlags = Qxminfo_ns::LogGui | Qxminfo_ns::LogLevelDebug;

// Takes the raw integer because FModeBeforeHibernate is stored as one. The check relies on cmEdit
// being the lowest and cmWakeUp the highest mode, so a mode added outside that span would be
// refused by SetEditMode. The -1 for "no remembered mode" has to fall outside it too.
bool IsValidMode(std::int32_t mode)
{
    return mode >= static_cast<std::int32_t>(TQXMControllerMode::cmEdit)
           && mode <= static_cast<std::int32_t>(TQXMControllerMode::cmWakeUp);
}

// A toggle: cmSleep wakes up, and every other mode, the passing ones included, goes to Hibernate.
// The null master means the context is restored without naming a controller as its source.
void HibernateOrWake(TQXMEditControllerBase& controller)
{
    if (controller.GetControllerMode() == TQXMControllerMode::cmSleep)
        controller.WakeUp(nullptr);
    else
        controller.Hibernate();
}

}  // namespace

// Moves the controller to another mode and does the work tied to it: remembered mode, context,
// view visibility and slaves. A refused request returns silently, so a caller that depends on the
// change has to read the mode afterwards.
void TQXMEditControllerBase::SetEditMode(TQXMControllerMode mode)
{
    // The state bit stays set for the whole change, so a handler that calls SetEditMode from
    // inside it is ignored instead of starting a second change halfway through the first.
    if ((FState & ecsSetEditMode) != 0 || mode == ControllerMode
        || !IsValidMode(static_cast<std::int32_t>(mode)))
        return;
    const UString profileName =
        Platform::Format(u"%s - %s", u"TQXMEditControllerBase::SetEditMode", GetTraceName());
    Qxminfo_ns::TFunctionProf profile(profileName.c_str());
    // A sleeping controller only moves on through hibernation, or is switched off.
    if (IsSleepingMode(ControllerMode)) {
        // For example, cmSleep to cmEdit is refused, as the way back leads through cmWakeUp. From
        // cmWakeUp, cmEdit is accepted if it is the remembered mode, while cmOff is refused unless
        // that was remembered.
        const bool allowed =
            mode == TQXMControllerMode::cmSleep || mode == TQXMControllerMode::cmWakeUp
            || (ControllerMode == TQXMControllerMode::cmWakeUp
                && static_cast<std::int32_t>(mode) == FModeBeforeHibernate)
            || (ControllerMode == TQXMControllerMode::cmSleep && mode == TQXMControllerMode::cmOff);
        if (!allowed)
            return;
    }

    const TStateBitScope running(*this, ecsSetEditMode);
    const TQXMControllerMode old = ControllerMode;
    // Traced from cmEdit: entering cmHibernate stores cmEdit, the steps to cmSleep and cmWakeUp
    // leave it alone, and the step back to cmEdit resets it to -1. The reset must come after the
    // check above, which still compares against the remembered mode.
    if (mode == TQXMControllerMode::cmHibernate)
        FModeBeforeHibernate = static_cast<std::int32_t>(old);
    else if (old == TQXMControllerMode::cmWakeUp
             || (old == TQXMControllerMode::cmSleep && mode == TQXMControllerMode::cmOff))
        FModeBeforeHibernate = -1;

    if (old == TQXMControllerMode::cmOff && mode == TQXMControllerMode::cmEdit) {
        // The context is set while the mode reads cmRestore, so code reached from SetContext can
        // tell a restore from normal editing. If no context object resolves, the change to cmEdit
        // still goes on.
        ControllerMode = TQXMControllerMode::cmRestore;
        if (Bo_ns::IBlockObject* context = ResolveContextObject(FECSelect))
            SetContext(context, true, FECSelect);
    }
    // This hook runs before the member changes, so it still reads the old mode, or cmRestore when
    // coming from cmOff. FOnModeChanged below runs after the assignment and reads the new one.
    DoOnEditModeChange(mode, old);
    ControllerMode = mode;
    if (FOnModeChanged)
        FOnModeChanged(this);

    if (mode == TQXMControllerMode::cmOff || mode == TQXMControllerMode::cmHibernate) {
        // The UID and the selection have to be saved before SetContext(nullptr) drops the context.
        // DoWakeUp later finds the context again through this UID.
        if (FContext) {
            (void)FContext->GetUID(*FData->SavedContextUID);
            if (IAutoSelectBase* autoSelect = GetAutoSelect())
                autoSelect->SaveSelectionInfos(this);
        }
        SetContext(nullptr, true, nullptr);
    }
    if (FVisualizer) {
        const std::uint32_t options = FVisualizer->GetViewOptions();
        // Only cmOff hides the view. A hibernating or sleeping controller keeps it visible, though
        // its context is gone.
        FVisualizer->SetViewOptions(mode == TQXMControllerMode::cmOff
                                        ? options & ~ViewOptionVisible
                                        : options | ViewOptionVisible);
        // What a restore or a wake-up selected, it selected outside the edit mode, where no
        // view hears of a selection.
        if (mode == TQXMControllerMode::cmEdit
            && (old == TQXMControllerMode::cmOff || old == TQXMControllerMode::cmWakeUp)
            && !GetSelectedList()->Empty())
            FVisualizer->UpdateSelection();
    }
    // The slaves are told last, when mode, context and view already match the new state.
    UpdateSlaves(surModeChangeFMM, nullptr);
}

// Goes to sleep in two steps: cmHibernate saves and drops this controller's own context, then
// DoHibernate sends the slaves to sleep, and cmSleep ends it. A controller already in cmSleep is
// left as it is.
void TQXMEditControllerBase::Hibernate()
{
    const UString scopeName =
        Platform::Format(u"%s(%s)", u"TQXMEditControllerBase::Hibernate", GetTraceName());
    const Qxminfo_ns::TQXMFI scope(scopeName.c_str());
    if (ControllerMode == TQXMControllerMode::cmSleep)
        return;
    const TStateBitScope running(*this, ecsHibernate);
    RunLocked(*this, [this] {
        Qxminfo_ns::LogMessage(HibernateTraceFlags, u"%s hibernate from %s", GetTraceName(),
                               GetControllerModeText(static_cast<std::int32_t>(ControllerMode)));
        // This step records the mode to return to. Going straight to cmSleep would leave none, and
        // WakeUp would then fall back to cmSleep.
        SetEditMode(TQXMControllerMode::cmHibernate);
        (void)DoHibernate();
        SetEditMode(TQXMControllerMode::cmSleep);
    });
}

bool TQXMEditControllerBase::DoHibernate()
{
    // A slave that hibernates may leave the set on the way.
    const TECSlaveSet slaves = FData->Slaves;
    for (IQXMEditControllerSlave* slave : slaves) {
        // The loop runs over a copy, so membership is looked up in the live set by address before
        // the pointer is used. Without this, a slave that left during an earlier round would still
        // be called.
        if (FData->Slaves.count(slave) == 0)
            continue;
        auto* controller = dynamic_cast<TQXMEditControllerBase*>(slave);
        // Slaves that are not controllers of this base, or that do not follow this master for mode
        // changes, are passed over. Hibernate itself ignores a slave that already sleeps.
        if (!controller || !controller->HasMasterReason(this, surModeChangeFMM, true))
            continue;
        RunInScope("TQXMEditControllerBase::DoHibernate", __LINE__, "SlaveController->Hibernate()",
                   [controller] { controller->Hibernate(); });
    }
    return true;
}

// Reverses Hibernate, and does so from cmSleep alone; in any other mode it just writes the trace
// line. The master is handed on to SetContext through DoWakeUp.
void TQXMEditControllerBase::WakeUp(TQXMEditControllerBase* master)
{
    const UString scopeName =
        Platform::Format(u"%s(%s)", u"TQXMEditControllerBase::WakeUp", GetTraceName());
    const Qxminfo_ns::TQXMFI scope(scopeName.c_str());
    RunLocked(*this, [this, master] {
        Qxminfo_ns::LogMessage(HibernateTraceFlags, u"%s wakeup from %s", GetTraceName(),
                               GetControllerModeText(static_cast<std::int32_t>(ControllerMode)));
        if (ControllerMode == TQXMControllerMode::cmSleep) {
            // The passing mode is needed because SetEditMode accepts the remembered mode from
            // cmWakeUp but not from cmSleep.
            SetEditMode(TQXMControllerMode::cmWakeUp);
            (void)DoWakeUp(master);
            // Automatic selection steps in only if a context came back and restoring it left
            // nothing selected, so an existing selection is not replaced.
            if (FContext && GetSelectedList()->Empty()) {
                if (IAutoSelectBase* autoSelect = GetAutoSelect()) {
                    TQXMEditControllerAction actionID = 0;
                    autoSelect->PerformSelect(this, nullptr, actionID);
                }
            }
            // A controller put to sleep without hibernating has no mode to return to: it
            // sleeps on rather than staying in the passing mode.
            SetEditMode(IsValidMode(FModeBeforeHibernate)
                            ? static_cast<TQXMControllerMode>(FModeBeforeHibernate)
                            : TQXMControllerMode::cmSleep);
        }
    });
}

// Restores this controller's own context first and then wakes the slaves, so a slave that takes
// its selection from here finds the context already set.
bool TQXMEditControllerBase::DoWakeUp(TQXMEditControllerBase* master)
{
    // An address that no longer resolves wakes the controller up without context.
    SetContext(Bo_ns::IBlockObject::GetObjectByUID(FData->SavedContextUID.get()), false, master);
    const TECSlaveSet slaves = FData->Slaves;
    for (IQXMEditControllerSlave* slave : slaves) {
        if (FData->Slaves.count(slave) == 0)
            continue;
        auto* controller = dynamic_cast<TQXMEditControllerBase*>(slave);
        // Unlike DoHibernate, this checks the mode up front, so slaves in any mode but cmSleep are
        // not called at all.
        if (!controller || controller->ControllerMode != TQXMControllerMode::cmSleep
            || !controller->HasMasterReason(this, surModeChangeFMM, true))
            continue;
        RunInScope("TQXMEditControllerBase::DoWakeUp", __LINE__,
                   "SlaveController->WakeUp(SlaveController->ECSelect == this ? this : NULL)",
                   [this, controller] {
                       // Only a slave whose FECSelect is this controller gets it as master. One
                       // that follows it for mode changes alone is woken with null.
                       controller->WakeUp(controller->FECSelect == this ? this : nullptr);
                   });
    }
    return true;
}

// Codes 3 and 4 put the controller to sleep, 5 and 6 wake it, and others are ignored. The mode
// checks make repeats harmless: a second 3 finds a sleeping mode and does nothing.
void TQXMEditControllerBase::DoOnAppNotify(Platform::WPARAM /*value*/, std::uint16_t code)
{
    if (code == 3 || code == 4) {
        if (!IsSleepingMode(ControllerMode))
            Hibernate();
    } else if (code == 5 || code == 6) {
        if (ControllerMode == TQXMControllerMode::cmSleep)
            WakeUp(nullptr);
    }
}

// Lets an action started by another controller put this one to sleep or wake it. Without
// parameters or an origin controller nothing happens. For actions other than ecaDelete,
// DoCheckHibernate decides whether to toggle.
void TQXMEditControllerBase::HibernateOnActionState(TQXMEditControllerAction actionID,
                                                    TQXMECActionState state,
                                                    TQXMEditCtrlDragObject* params)
{
    TQXMEditControllerBase* origin = params ? params->ActionInfo().OriginController : nullptr;
    if (!origin)
        return;
    if (actionID != ecaDelete) {
        if (DoCheckHibernate(actionID, state, params))
            HibernateOrWake(*this);
        return;
    }
    if (state == eatActionEnter) {
        const Platform::TGUID classID = GetSelectionClassID();
        // The default class ID is ruled out first; otherwise two controllers that both report no
        // class would count as a match.
        if (!(classID == Platform::TGUID{}) && classID == origin->GetSelectionClassID())
            HibernateOrWake(*this);
    } else if (state == eatActionDone) {
        // The end of the deletion does not compare classes again: being in cmSleep is enough to be
        // woken.
        if (ControllerMode == TQXMControllerMode::cmSleep)
            HibernateOrWake(*this);
    }
}

// Counted lock; each call needs its own UnlockGUI. Both return at once during the final flush, so
// a pair called from a handler there stays balanced and leaves the level at 0.
void TQXMEditControllerBase::LockGUI()
{
    if ((FState & ecsFinalUnlock) != 0)
        return;
    const UString scopeName =
        Platform::Format(u"%s(%s)", u"TQXMEditControllerBase::LockGUI", GetTraceName());
    const Qxminfo_ns::TQXMFI scope(scopeName.c_str());
    const UString profileName =
        Platform::Format(u"%s - %s", u"TQXMEditControllerBase::LockGUI", GetTraceName());
    Qxminfo_ns::TFunctionProf profile(profileName.c_str());
    // The level rises before the body runs, so code called from BeginUpdateView already sees the
    // GUI as locked. Going from 0 to 1 opens the view update and parks the selection; going from 1
    // to 2 just counts.
    if (FGUILockLevel++ == 0) {
        TECSlaveSet slaves;
        (void)CollectDirectSlaves(slaves, surGUIUpdateBE, nullptr, 0);
        if (FVisualizer || !slaves.empty()) {
            // A view that failed to begin is not told to end: the last unlock redraws it.
            if (FVisualizer) {
                RunInScope("TQXMEditControllerBase::LockGUI", __LINE__,
                           "ADD_TRACE_STEP_TIME(FVisualizer->BeginUpdateView(this))",
                           [this] { FVisualizer->BeginUpdateView(this); });
                profile.Checkpoint(u"FVisualizer->BeginUpdateView(this)");
            }
            (void)ChangeStateBits(ecsViewUpdateBegun, true);
            if (!slaves.empty())
                UpdateSlaves(surGUIUpdateBE, &slaves);
        }
        // The selection waits in the re-selection list and is found again by identity.
        CopyObjectList(FData->FSelectedList, FData->FReselectOL);
        profile.Checkpoint(u"CopyObjectList(FData->FSelectedList, FData->FReselectOL)");
        // Must follow the copy, which reads this list. While the lock is held the selected list
        // therefore starts out empty, and UnlockGUI fills it again.
        FData->FSelectedList.Clear();
        profile.Checkpoint(u"FData->FSelectedList.clear()");
    }
    Qxminfo_ns::LogMessage(LockTraceFlags, u"%s(%s) New GUI LockLevel: %d",
                           u"TQXMEditControllerBase::LockGUI", GetTraceName(), FGUILockLevel);
}

// Lowers the level, and at 0 flushes in a fixed order: selection, collected rows, then listeners
// and view. With two locks held, the first unlock goes from 2 to 1 and returns, the second reaches
// 0 and flushes.
void TQXMEditControllerBase::UnlockGUI()
{
    if ((FState & ecsFinalUnlock) != 0)
        return;
    const UString scopeName =
        Platform::Format(u"%s(%s)", u"TQXMEditControllerBase::UnlockGUI", GetTraceName());
    const Qxminfo_ns::TQXMFI scope(scopeName.c_str());
    // An unbalanced unlock does not count below 0 but still flushes.
    if (FGUILockLevel > 0) {
        --FGUILockLevel;
        Qxminfo_ns::LogMessage(LockTraceFlags, u"%s New GUI LockLevel: %d", scopeName,
                               FGUILockLevel);
    }
    if (FGUILockLevel != 0)
        return;

    // The level is already 0 here, so without this bit a lock pair or a refresh called by a
    // handler would start a flush inside the flush. LockGUI, UnlockGUI, RefreshObjectGUI and
    // InvalidateObjects all test it.
    const TStateBitScope flushing(*this, ecsFinalUnlock);
    const UString profileName =
        Platform::Format(u"%s - %s", u"TQXMEditControllerBase::UnlockGUI", GetTraceName());
    Qxminfo_ns::TFunctionProf profile(profileName.c_str());
    if (!FData->FReselectOL.Empty()) {
        const bool clone = FOptions.Contains(ecoOwnListObjects);
        for (const Bo_ns::TListObject& parked : FData->FReselectOL) {
            Bo_ns::IQXMEditObject* object = parked.GetEditObject();
            if (!object)
                continue;
            Bo_ns::TListObject* found = FindListObject(object, nullptr, nullptr, true);
            // The new entry is built from the list object found now, not from the parked one,
            // which may belong to a list since refilled. Objects that are not found or may not be
            // selected drop out: of three parked, one missing leaves two selected.
            if (found && DoCanSelect(found->GetEditObject()))
                FData->FSelectedList.Add(Bo_ns::TListObject(found, found->GetEditObject(), clone));
        }
        profile.Checkpoint(u"Reselection");
        ClearObjectList(FData->FReselectOL);
        profile.Checkpoint(u"ClearObjectList(FData->FReselectOL)");
    }
    // Asleep, the rows wait for the first last unlock in another mode.
    if (!FData->FGUIUpdtObjIndcs.empty() && !IsSleepingMode(ControllerMode)) {
        // The set is emptied after the call because it is passed by reference and read during it.
        OnUpdateGUIObjects(FData->FGUIUpdtObjIndcs);
        profile.Checkpoint(u"OnUpdateGUI(FData->FGUIUpdtObjIndcs)");
        FData->FGUIUpdtObjIndcs.clear();
    }
    // Runs after the reselection so that listeners see the restored selection. The bits are
    // cleared afterwards, so a change flagged during the flush does not stay pending.
    OnUpdateGUI();
    profile.Checkpoint(u"OnUpdateGUI()");
    (void)ChangeStateBits(ecsGUIChangePending | ecsSelectionChangePending | ecsViewUpdateBegun,
                          false);
}

bool TQXMEditControllerBase::IsGUILocked() const
{
    // Reads false during the final flush, since UnlockGUI lowers the level before it starts.
    return FGUILockLevel > 0;
}

// Passes pending changes to the handlers and slaves; with no bit pending nobody is called. A null
// list makes FOnMultiSelect receive the current selection.
void TQXMEditControllerBase::UpdateObjectGUI(Bo_ns::TObjectsList* objects)
{
    const UString profileName =
        Platform::Format(u"%s - %s", u"TQXMEditControllerBase::UpdateObjectGUI", GetTraceName());
    Qxminfo_ns::TFunctionProf profile(profileName.c_str());
    constexpr std::uint32_t pending = ecsGUIChangePending | ecsSelectionChangePending;
    // Asleep nobody is told; the wake-up refreshes everything.
    if (IsSleepingMode(ControllerMode)) {
        (void)ChangeStateBits(pending, false);
        return;
    }
    // OnUpdateGUIObjects shares this flag, so either method returns at once if called from inside
    // the other or itself.
    if (FGUIUpdating)
        return;
    FGUIUpdating = true;
    const auto done = [this] { FGUIUpdating = false; };
    try {
        if ((FState & pending) != 0) {
            // A selection change takes precedence: with both bits set, slaves get surSelection and
            // not surGUIUpdate. The bit is cleared before the handlers run, so a change they cause
            // is flagged anew.
            if ((FState & ecsSelectionChangePending) != 0) {
                (void)ChangeStateBits(ecsSelectionChangePending, false);
                DoOnSelectChange();
                profile.Checkpoint(u"DoOnSelectChange()");
                UpdateSlaves(surSelection, nullptr);
                profile.Checkpoint(u"UpdateSlaves(surSelection)");
            } else {
                (void)ChangeStateBits(pending, false);
                UpdateSlaves(surGUIUpdate, nullptr);
                profile.Checkpoint(u"UpdateSlaves(surGUIUpdate)");
            }
            profile.Checkpoint(u"UpdtGUI::UpdateSlaves(surGUIUpdate)");
            if (FOnMultiSelect) {
                (void)ChangeStateBits(pending, false);
                FOnMultiSelect(this, objects ? *objects : *GetSelectedList());
                profile.Checkpoint(u"FOnMultiSelect(Objects ? *Objects : SelectedList)");
            }
        }
    } catch (...) {
        // The flag must be reset on an exception too, or every later GUI update would return at
        // the guard.
        done();
        throw;
    }
    done();
}

// Brings listeners and then the view up to date. While locked it does nothing and leaves the
// pending bits set, so the last unlock delivers them.
void TQXMEditControllerBase::OnUpdateGUI()
{
    if (FGUILockLevel > 0)
        return;
    const UString elements = Platform::Format(u"%s - Elems(%u)", GetTraceName(), FElementCount);
    const UString profileName =
        Platform::Format(u"%s - %s", u"TQXMEditControllerBase::OnUpdateGUI", elements);
    Qxminfo_ns::TFunctionProf profile(profileName.c_str());
    UpdateObjectGUI();
    profile.Checkpoint(u"UpdateObjectGUI()");
    // The slaves that share the lock's view bracket; the same ones LockGUI told to begin.
    TECSlaveSet slaves;
    (void)CollectDirectSlaves(slaves, surGUIUpdateBE, nullptr, 0);
    if (FVisualizer || !slaves.empty()) {
        const TStateBitScope updating(*this, ecsVisualizerUpdate);
        // The first lock opened a view update: closing it fills the view once.
        if ((FState & ecsViewUpdateBegun) != 0) {
            (void)ChangeStateBits(ecsViewUpdateBegun, false);
            if (FVisualizer) {
                // The bit is already cleared here, so a nested OnUpdateGUI would take the
                // UpdateView branch and not close the same view update twice.
                FVisualizer->EndUpdateView(this);
                profile.Checkpoint(u"FVisualizer->EndUpdateView(this)");
            }
            if (!slaves.empty())
                UpdateSlaves(surGUIUpdateBE, &slaves);
        } else if (FVisualizer) {
            // Reached when no lock opened a view update, for example by RefreshObjectGUI on an
            // unlocked controller.
            FVisualizer->UpdateView(this);
            profile.Checkpoint(u"FVisualizer->UpdateView(this)");
        }
    }
    // A nested call made while the info rows are being filled stops here. That prevents a second
    // fill and leaves the pending bits for the outer call, which tests them afterwards.
    if ((FState & ecsInfoRowRefill) != 0)
        return;
    // Clearing both bits now means that any bit found after the fill was raised by the fill
    // itself.
    constexpr std::uint32_t pending = ecsGUIChangePending | ecsSelectionChangePending;
    (void)ChangeStateBits(pending, false);
    // A view left empty shows the controller's info rows instead, filled once.
    if (FVisualizer && FVisualizer->GetViewCount() == 0 && FData->InfoRows.empty()) {
        const TStateBitScope refilling(*this, ecsInfoRowRefill);
        if (ControllerMode != TQXMControllerMode::cmOff
            && ControllerMode != TQXMControllerMode::cmSleep)
            (void)FillObjectList(&FData->FRootLOInfo, FillInfoRows);
        if ((FState & pending) != 0)
            UpdateObjectGUI();
    }
}

// With mark, both bits are raised and listeners get a selection change; without it, they hear only
// of what was already pending. Under a lock the marks wait for the last unlock.
void TQXMEditControllerBase::RefreshObjectGUI(bool mark)
{
    if ((FState & ecsFinalUnlock) != 0)
        return;
    if (mark)
        (void)ChangeStateBits(ecsGUIChangePending | ecsSelectionChangePending, true);
    OnUpdateGUI();
}

void TQXMEditControllerBase::InvalidateObjects(const TECIndexSet& indices)
{
    if ((FState & ecsFinalUnlock) != 0)
        return;
    // Under a lock the indices are merged: {2, 5} followed by {5, 7} becomes one update of 2, 5
    // and 7.
    if (IsGUILocked())
        FData->FGUIUpdtObjIndcs.insert(indices.begin(), indices.end());
    else
        OnUpdateGUIObjects(indices);
}

// Refreshes each element first and then hands the visualizer the whole set in one call. Without a
// visualizer nothing is done.
void TQXMEditControllerBase::OnUpdateGUIObjects(const TECIndexSet& indices)
{
    const UString profileName =
        Platform::Format(u"%s - %s", u"TQXMEditControllerBase::OnUpdateGUI", GetTraceName());
    Qxminfo_ns::TFunctionProf profile(profileName.c_str());
    if (FGUIUpdating)
        return;
    FGUIUpdating = true;
    const auto done = [this] { FGUIUpdating = false; };
    try {
        if (FVisualizer) {
            for (const std::uint32_t index : indices)
                DoUpdateElementGUI(GetElementObject(nullptr, static_cast<std::int32_t>(index)));
            const TStateBitScope updating(*this, ecsVisualizerUpdate);
            FVisualizer->UpdateObjects(&indices);
        }
    } catch (...) {
        done();
        throw;
    }
    done();
}

void TQXMEditControllerBase::CopyObjectList(const Bo_ns::TObjectsList& source,
                                            Bo_ns::TObjectsList& destination)
{
    // Copying a list onto itself must stop here, as emptying the destination would empty the
    // source as well. An empty source leaves the destination as it was.
    if (source.Empty() || &source == &destination)
        return;
    // This option decides how entries are both copied and discarded, so ClearObjectList tests the
    // same one. Changing it in one place alone would break the match between cloning and
    // releasing.
    const bool clone = FOptions.Contains(ecoOwnListObjects);
    if (clone)
        destination.ReleaseEditObjects();
    else
        destination.Clear();
    for (const Bo_ns::TListObject& entry : source) {
        if (clone)
            destination.Add(Bo_ns::TListObject(&entry, entry.GetEditObject(), true));
        else
            destination.Add(entry);
    }
}

void TQXMEditControllerBase::ClearObjectList(Bo_ns::TObjectsList& list)
{
    if (FOptions.Contains(ecoOwnListObjects))
        list.ReleaseEditObjects();
    else
        list.Clear();
}

void TQXMEditControllerBase::DoHandleECMsg(Platform::TMessage& message)
{
    switch (message.Msg) {
    case Platform::WM_USER + 200:
        // Consumed here without a result, so it does not reach the application window through the
        // default branch.
        return;
    case QXM_WM_EC_APP_NOTIFY:
        // Just the low 16 bits of LParam carry the code: 0x00010003 arrives as 3.
        DoOnAppNotify(message.WParam, static_cast<std::uint16_t>(message.LParam & 0xFFFF));
        return;
    case QXM_WM_EC_CHECK_CHANGED:
        DoOnCheckStateChanged(message.WParam);
        return;
    case QXM_WM_EC_SET_DATA_NOTIFY:
        if (message.WParam != 0) {
            const bool wasOn = FOptions.Contains(ecoDataChangedNotify);
            FOptions.Include(ecoDataChangedNotify);
            // The application is told only when the option goes from off to on, so asking twice
            // sends one message. The option is included first because SendMessage returns only
            // after the window has handled the message. Switching off is not announced.
            if (!wasOn) {
                if (Qxmutil_ns::IQXMApp* app = GetProcessQXMApp())
                    (void)Platform::SendMessage(app->GetHandle(), QXM_WM_EC_DATA_CHANGED,
                                                reinterpret_cast<Platform::WPARAM>(this), 0);
            }
        } else {
            FOptions.Exclude(ecoDataChangedNotify);
        }
        message.Result = 1;
        return;
    case QXM_WM_EC_PERFORM_ACTION:
        (void)PerformAction(static_cast<TQXMEditControllerAction>(message.WParam), nullptr);
        return;
    default:
        // Everything else is the application window's; without the application it is dropped.
        if (Qxmutil_ns::IQXMApp* app = GetProcessQXMApp())
            message.Result = Platform::SendMessage(app->GetHandle(), message.Msg, message.WParam,
                                                   message.LParam);
        return;
    }
}

}  // namespace Qxm_ctrls

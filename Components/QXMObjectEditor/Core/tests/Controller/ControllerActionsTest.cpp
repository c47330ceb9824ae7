// The element-action protocol: its states, veto, nesting, undo steps, failures, forwarding to
// slaves and the states the slaves and the application hear.

#include "ControllerActionsFixture.h"

// A successful delete has one fixed order. The undo step is opened and the object saved before
// Begin is announced, the handler runs between Enter and Succeeded, and Done is still announced
// inside the open step. DoAfterUndoStep comes last, once the step is closed, so a receiver of Done
// must not count on finished history.
TEST_F(ControllerActions, ADeleteAnnouncesItsStatesInOrderAndClosesOneUndoStep)
{
    Master.EnabledActions().Include(ecaDelete);
    // The context gives the action an object to save. Without one, the Save entry would be missing
    // from the list below and so would DoAfterUndoStep.
    Master.SetContext(&Master.Elements, true, nullptr);
    Master.SetUndoManager(&Undo);
    TCallLog slaveLog;
    Testing::TRecordingSlave slave("slave", slaveLog);
    ASSERT_TRUE(Master.AddSlave(&slave));
    // Both records are emptied after the setup, because the list below is compared exactly and
    // must start at the action itself.
    Log.Calls.clear();
    slave.Heard.clear();

    EXPECT_TRUE(Master.PerformAction(ecaDelete, nullptr));
    EXPECT_THAT(Log.Actions(),
                ElementsAre("undo.Begin", "undo.Save(Delete |\"Element\")",
                            "master:Begin(7) from master", "master:Enter(7) from master",
                            "master.RemoveElement(Element)", "master:Succeeded(7) from master",
                            "master:Done(7) from master", "undo.End(Delete Element)",
                            "master.DoAfterUndoStep(7)"));
    // Id 0 asks whether any action at all is running, not whether one particular action is.
    EXPECT_FALSE(Master.IsActionRunning(0));
    // The parameter object the protocol took went back to the free pool.
    EXPECT_EQ(Master.TestData().FreeParamObjects.size(), 1u);
    EXPECT_TRUE(Master.TestData().UsedParamObjects.empty());
    // The call passed nullptr, so the protocol made its own parameter object. One made and one
    // free means that it is kept for reuse and not dropped.
    EXPECT_EQ(Master.MadeParams, 1);
    // The step saved an object, so the view is refreshed at the end: the slaves hear a GUI
    // change, and nothing stays pending.
    EXPECT_THAT(slave.Heard, testing::Contains(static_cast<std::uint32_t>(surGUIUpdate)));
    EXPECT_EQ(Master.GetState() & ecsGUIChangePending, 0u);
    // The slave is a local and Master belongs to the fixture, so the link is taken back while both
    // ends still exist.
    EXPECT_TRUE(Master.RemoveSlave(&slave));
}

// Id 0 means "take the id from the parameter object". With an object made for ecaDelete the call
// becomes a delete; with neither id nor object PerformAction answers false before a state is
// announced.
TEST_F(ControllerActions, TheRequestedIdOfTheParameterObjectRunsAndNoIdRunsNothing)
{
    Master.EnabledActions().Include(ecaDelete);
    TQXMEditCtrlDragObject* params = Master.CreateActionParams(ecaDelete, {}, false, true);
    Log.Calls.clear();
    EXPECT_TRUE(Master.PerformAction(0, params));
    EXPECT_EQ(Log.Count("master.RemoveElement(Element)"), 1);
    EXPECT_EQ(Log.Count("master:Done(7) from master"), 1);

    Log.Calls.clear();
    EXPECT_FALSE(Master.PerformAction(0, nullptr));
    EXPECT_TRUE(States().empty());
    EXPECT_TRUE(Log.Actions().empty());
    EXPECT_FALSE(Master.IsActionRunning(0));
}

// The tag of a platform action carries the element action's id, and tag 0 counts as no id. The
// execute handlers return nothing, so the log is the one place where their effect shows.
TEST_F(ControllerActions, APlatformActionRunsTheElementActionOfItsTag)
{
    Master.EnabledActions().Include(ecaDelete);
    Platform::Ui::TAction action;
    action.SetTag(static_cast<std::int32_t>(ecaDelete));
    // Every one of the six execute handlers runs the same way.
    for (auto handler :
         {&TQXMEditControllerBase::ActionExecute, &TQXMEditControllerBase::ActionExecute2,
          &TQXMEditControllerBase::ActionExecute3, &TQXMEditControllerBase::ActionExecute4,
          &TQXMEditControllerBase::ActionExecute5, &TQXMEditControllerBase::ActionExecute6}) {
        // Emptied on each pass so that a count of 1 belongs to this handler. Otherwise the second
        // handler would already find 2.
        Log.Calls.clear();
        (Master.*handler)(&action);
        EXPECT_EQ(Log.Count("master.RemoveElement(Element)"), 1);
        EXPECT_EQ(Log.Count("master:Done(7) from master"), 1);
    }
    // Without a tag, or without an action, nothing runs and no state is announced.
    action.SetTag(0);
    // The two calls that follow share this emptied log, so a trace left by either of them fails
    // the checks.
    Log.Calls.clear();
    Master.ActionExecute(&action);
    Master.ActionExecute(nullptr);
    EXPECT_TRUE(States().empty());
    EXPECT_TRUE(Log.Actions().empty());
}

// The mode is checked before anything else happens. The log stays completely empty, so not even an
// undo step is opened, and no parameter object is made.
TEST_F(ControllerActions, AControllerAsleepOrSwitchedOffIgnoresEveryAction)
{
    // The action is enabled and an undo manager is attached, which leaves the mode as the only
    // reason for the refusal.
    Master.EnabledActions().Include(ecaDelete);
    Master.SetUndoManager(&Undo);
    for (TQXMControllerMode mode : {TQXMControllerMode::cmSleep, TQXMControllerMode::cmOff,
                                    TQXMControllerMode::cmHibernate}) {
        Master.SetModeDirectly(mode);
        Log.Calls.clear();
        EXPECT_FALSE(Master.PerformAction(ecaDelete, nullptr));
        EXPECT_TRUE(Log.Calls.empty());
    }
    // Checked after the loop, so it covers the three modes together.
    EXPECT_EQ(Master.MadeParams, 0);
}

// ecaDelete is neither enabled here nor linked to a slave that could run it. False alone would
// also be the answer of a failed handler; the empty log is what tells a refusal from a failure,
// since a failure leaves states and a closed undo step.
TEST_F(ControllerActions, ADisabledUnlinkedActionIsRefusedWithoutStateOrUndo)
{
    Master.SetUndoManager(&Undo);
    EXPECT_FALSE(Master.PerformAction(ecaDelete, nullptr));
    // Rename needs a listed element: nothing is selected.
    EXPECT_FALSE(Master.PerformAction(ecaRename, nullptr));
    EXPECT_TRUE(Log.Calls.empty());
}

// The guard against re-entry works per action id. While the delete runs, a second delete is
// refused, but an add may run inside it and finish before the delete does.
TEST_F(ControllerActions, TheSameActionNeverRunsTwiceAtOnceButAnotherOneNests)
{
    Master.EnabledActions().Include(ecaDelete);
    Master.EnabledActions().Include(ecaAdd);
    // Both flags start with the opposite of the expected result, so the test also fails if the
    // callback is never called.
    bool inner = true;
    bool other = false;
    // Runs inside RemoveElement, that is, while ecaDelete is entered as running and ecaAdd is not.
    Master.OnRemove = [&](TQXMEditCtrlDragObject*) {
        EXPECT_TRUE(Master.IsActionRunning(ecaDelete));
        EXPECT_TRUE(Master.IsActionRunning(0));
        EXPECT_FALSE(Master.IsActionRunning(ecaAdd));
        // Were this call accepted, RemoveElement would call this callback again and the recursion
        // would not end.
        inner = Master.PerformAction(ecaDelete, nullptr);
        other = Master.PerformAction(ecaAdd, nullptr);
    };
    EXPECT_TRUE(Master.PerformAction(ecaDelete, nullptr));
    EXPECT_FALSE(inner);
    EXPECT_TRUE(other);
    EXPECT_EQ(Log.Count("master.RemoveElement(Element)"), 1);
    EXPECT_EQ(Log.Count("master.AddNamedElement(Element)"), 1);
    // Both ids must be gone after the outer run. One left behind would block its action from then
    // on.
    EXPECT_TRUE(Master.TestData().RunningActions.empty());
    // The nested run took a second parameter object; both are back.
    EXPECT_EQ(Master.TestData().FreeParamObjects.size(), 2u);
}

// An action can be stopped at Begin in two ways: a receiver clears the accept flag, or the event
// answers false. Both lead to Stopped without Enter or a result state. Done is announced all the
// same, so a receiver can rely on it to end what it started at Begin.
TEST_F(ControllerActions, AVetoAtBeginStopsTheActionAndClosesTheStepAsAnError)
{
    Master.EnabledActions().Include(ecaDelete);
    Master.SetContext(&Master.Elements, true, nullptr);
    Master.SetUndoManager(&Undo);
    // The first case sets the two against each other: the receiver vetoes while the event would
    // agree. The action still stops, so agreement from the event cannot lift a veto. In the second
    // case only the event refuses.
    struct TCase
    {
        bool receiverVetoes;
        bool eventAnswer;
    };
    for (const TCase& vetoCase : {TCase{true, true}, TCase{false, false}}) {
        Master.VetoAtBegin = vetoCase.receiverVetoes;
        int asked = 0;
        // Counts its calls, because the announced states are the same in both cases and cannot
        // show whether the event was asked.
        Master.FOnBeginElementAction = [&](TQXMEditControllerBase*, TQXMEditControllerAction,
                                           TQXMEditCtrlDragObject*) {
            ++asked;
            return vetoCase.eventAnswer;
        };
        Log.Calls.clear();
        Undo.Steps.clear();
        EXPECT_FALSE(Master.PerformAction(ecaDelete, nullptr));
        EXPECT_THAT(States(),
                    ElementsAre("master:Begin(7) from master", "master:Stopped(7) from master",
                                "master:Done(7) from master"));
        // A cleared accept flag stops the action before the event is asked.
        EXPECT_EQ(asked, vetoCase.receiverVetoes ? 0 : 1);
        EXPECT_EQ(Log.Count("master.RemoveElement(Element)"), 0);
        // The step was already open when the veto came, so it has to be closed. It gets the error
        // name, and DoAfterUndoStep is left out.
        EXPECT_THAT(Undo.Steps, ElementsAre("ERROR - Delete Element"));
        EXPECT_EQ(Log.Count("master.DoAfterUndoStep(7)"), 0);
        // Zero depth means that each opened step was closed again. A step left open would swallow
        // the steps of later actions.
        EXPECT_EQ(Undo.Depth, 0);
        EXPECT_TRUE(Master.TestData().RunningActions.empty());
        EXPECT_TRUE(Master.TestData().UsedParamObjects.empty());
    }
    // One object served both passes: the first, vetoed run gave it back to the pool and the second
    // took it from there.
    EXPECT_EQ(Master.MadeParams, 1);
}

// A handler that ran but reports no success leads to Failed, not to NotHandled. PerformAction
// answers false, and the undo step is closed under its usual name with "ERROR - " in front.
TEST_F(ControllerActions, AFailedDeleteClosesItsStepAsAnError)
{
    Master.EnabledActions().Include(ecaDelete);
    Master.SetContext(&Master.Elements, true, nullptr);
    Master.SetUndoManager(&Undo);
    Master.RemoveResult = false;
    EXPECT_FALSE(Master.PerformAction(ecaDelete, nullptr));
    EXPECT_THAT(Undo.Steps, ElementsAre("ERROR - Delete Element"));
    // Handled without success.
    EXPECT_EQ(Log.Count("master:Failed(7) from master"), 1);
    EXPECT_EQ(Log.Count("master.DoAfterUndoStep(7)"), 0);
}

// An empty undo step is no failure: the action answers true and the step keeps its normal name.
// The only signs are one warning in the trace and the missing DoAfterUndoStep, which is called in
// these tests only after a successful action that saved something.
TEST_F(ControllerActions, ASuccessfulUndoableActionThatSavedNothingWarnsAndStillClosesItsStep)
{
    Master.EnabledActions().Include(ecaDelete);
    Master.SetUndoManager(&Undo);
    // No context: there is no undo object to save.
    EXPECT_TRUE(Master.PerformAction(ecaDelete, nullptr));
    EXPECT_THAT(Undo.Steps, ElementsAre("Delete Element"));
    // TailsFrom returns each matching line from the search text onwards, so whatever the trace
    // writes before it plays no part in the comparison.
    const std::vector<std::string> warnings =
        Trace.TailsFrom("No saved UNDO-object found for Action(");
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_EQ(warnings[0], "No saved UNDO-object found for Action(Delete/) in EC - \""
                               + Platform::UStringToUtf8(Master.GetTraceName()) + "\"!");
    EXPECT_EQ(Log.Count("master.DoAfterUndoStep(7)"), 0);
}

// The nested add opens its step inside that of the delete, so it is closed first and stands first
// in the list. DoAfterUndoStep follows only the outermost step: once for the delete (7), not at
// all for the add (1).
TEST_F(ControllerActions, NestedActionsCloseTheirStepsAndOnlyTheOutermostEndsTheUndoStep)
{
    Master.EnabledActions().Include(ecaDelete);
    Master.EnabledActions().Include(ecaAdd);
    Master.SetContext(&Master.Elements, true, nullptr);
    Master.SetUndoManager(&Undo);
    // Nesting is caused from within the handler, at a point where the step of the delete is open.
    Master.OnRemove = [&](TQXMEditCtrlDragObject*) {
        EXPECT_TRUE(Master.PerformAction(ecaAdd, nullptr));
    };
    Log.Calls.clear();
    EXPECT_TRUE(Master.PerformAction(ecaDelete, nullptr));
    EXPECT_THAT(Undo.Steps, ElementsAre("Add Element", "Delete Element"));
    EXPECT_EQ(Undo.Depth, 0);
    EXPECT_EQ(Log.Count("master.DoAfterUndoStep(1)"), 0);
    EXPECT_EQ(Log.Count("master.DoAfterUndoStep(7)"), 1);
}

// A Platform::Exception from the handler is caught inside PerformAction. The caller sees just
// false, the states end with Failed, and the message survives in the trace alone.
TEST_F(ControllerActions, APlatformFailureOfTheHandlerCountsAsHandledWithoutSuccess)
{
    Master.EnabledActions().Include(ecaDelete);
    Master.SetUndoManager(&Undo);
    Master.OnRemove = [](TQXMEditCtrlDragObject*) {
        throw Platform::Exception(u"no such element");
    };
    EXPECT_FALSE(Master.PerformAction(ecaDelete, nullptr));
    EXPECT_EQ(Log.Count("master:Failed(7) from master"), 1);
    EXPECT_THAT(Undo.Steps, ElementsAre("ERROR - Delete Element"));
    // The search goes by the exception's own text. The protocol's sentence is found in the tail
    // behind it, so one line holds both the cause and the failed action.
    const std::vector<std::string> lines = Trace.TailsFrom("no such element");
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("EC::Action(Delete) FAILED for Element(Element), EditController("),
              std::string::npos);
}

// Exceptions of other types are not swallowed, so the clean-up has to happen while the exception
// travels out. The undo step is closed as an error, the running id is removed and the parameter
// object goes back to the pool, just as after a normal end.
TEST_F(ControllerActions, AnotherExceptionPassesThroughAndLeavesHistoryMapAndPoolsAsBefore)
{
    Master.EnabledActions().Include(ecaDelete);
    Master.SetContext(&Master.Elements, true, nullptr);
    Master.SetUndoManager(&Undo);
    Master.OnRemove = [](TQXMEditCtrlDragObject*) { throw std::runtime_error("handler fault"); };
    EXPECT_THROW((void)Master.PerformAction(ecaDelete, nullptr), std::runtime_error);
    EXPECT_EQ(Undo.Depth, 0);
    EXPECT_THAT(Undo.Steps, ElementsAre("ERROR - Delete Element"));
    EXPECT_FALSE(Master.IsActionRunning(0));
    EXPECT_TRUE(Master.TestData().UsedParamObjects.empty());
    EXPECT_EQ(Master.TestData().FreeParamObjects.size(), 1u);

    // The id is not blocked afterwards.
    Master.OnRemove = nullptr;
    // A second delete can succeed only if the first one removed its id from the running actions.
    EXPECT_TRUE(Master.PerformAction(ecaDelete, nullptr));
}

// The master has no handler for this id and passes the action on to a linked slave. The slave's
// answer decides which result the master announces and what PerformAction returns; if no one takes
// the action, the result is NotHandled and false.
TEST_F(ControllerActions, ASlaveLinkedForTheActionHandlesWhatTheMasterDoesNot)
{
    TActionController slave{"slave", Log};
    constexpr TQXMEditControllerAction own = 100;
    Master.EnabledActions().Include(own);
    // The action set restricts the link to this one id; other actions of the master do not reach
    // the slave through it.
    slave.LinkToMaster(&Master, true,
                       surExecActions | surBeginAction | surDoneAction | surStopedAction,
                       TQXMECActionSet{own});
    struct TCase
    {
        bool slaveHandles;
        bool slaveSucceeds;
        const char* result;
        bool success;
    };
    for (const TCase& forward :
         {TCase{true, true, "master:Succeeded(100) from master", true},
          TCase{true, false, "master:Failed(100) from master", false},
          TCase{false, false, "master:NotHandled(100) from master", false}}) {
        // Emptied on each pass, so the third case really meets a slave without a handler and not
        // the one left from the second case.
        slave.Handlers.clear();
        if (forward.slaveHandles) {
            // The handler gives two separate answers: the flag says that the action was taken, the
            // return value says whether it worked. Taken without success must end in Failed and
            // not in NotHandled.
            slave.Handlers[own] = [&forward](TQXMEditCtrlDragObject*, bool& handled) {
                handled = true;
                return forward.slaveSucceeds;
            };
        }
        Log.Calls.clear();
        EXPECT_EQ(Master.PerformAction(own, nullptr), forward.success) << forward.result;
        EXPECT_EQ(Log.Count(forward.result), 1) << forward.result;
        // The origin announces the result, the slave hears it once, from the master.
        EXPECT_EQ(Log.Count(std::string("slave") + (forward.result + 6)), 1) << forward.result;
        EXPECT_EQ(Log.Count("slave.handle(100)"), forward.slaveHandles ? 1 : 0);
        // The slave's own run names the origin as master.
        EXPECT_EQ(Log.Count("slave:Enter(100) from master"), 2);
        // The slave's run leaves the origin's parameter object to the origin.
        EXPECT_EQ(Master.OriginAtResult, &Master);
        EXPECT_TRUE(Master.TestData().UsedParamObjects.empty());
    }
}

// The links form a graph and not a list: sub is reachable directly from the master and also
// through slave. Each controller is told once per state, and the master named is the origin of the
// action, even for sub, which also hangs below slave.
TEST_F(ControllerActions, EveryInterestedControllerHearsEachStateOnceFromTheMaster)
{
    TActionController slave{"slave", Log};
    TActionController subSlave{"sub", Log};
    TActionController deaf{"deaf", Log};
    const std::uint32_t states = surBeginAction | surDoneAction | surStopedAction;
    slave.LinkToMaster(&Master, true, states, TQXMECActionSet{ecaDelete});
    subSlave.LinkToMaster(&slave, true, states, TQXMECActionSet{ecaDelete});
    // Linked to both: still told once.
    subSlave.LinkToMaster(&Master, true, states, TQXMECActionSet{ecaDelete});
    // Linked for the same action but only for the selection reason, so it must stay silent. The
    // action set alone does not make a controller interested.
    deaf.LinkToMaster(&Master, true, surSelection, TQXMECActionSet{ecaDelete});
    Master.EnabledActions().Include(ecaDelete);
    Log.Calls.clear();

    EXPECT_TRUE(Master.PerformAction(ecaDelete, nullptr));
    for (const char* name : {"slave", "sub"}) {
        std::vector<std::string> heard;
        for (const std::string& state : States()) {
            // With start position 0, rfind can match only at the very beginning, which makes it a
            // test for the prefix.
            if (state.rfind(std::string(name) + ":", 0) == 0)
                heard.push_back(state);
        }
        const std::string prefix = std::string(name) + ":";
        EXPECT_THAT(heard,
                    ElementsAre(prefix + "Begin(7) from master", prefix + "Enter(7) from master",
                                prefix + "Succeeded(7) from master",
                                prefix + "Done(7) from master"));
    }
    for (const std::string& state : States())
        EXPECT_NE(state.rfind("deaf:", 0), 0u) << state;
}

// A receiver that throws while a state is announced neither vetoes the action nor cuts off the
// receivers after it. Here the master itself throws at Begin; the slave still hears Begin, the
// delete runs and PerformAction answers true.
TEST_F(ControllerActions, AFailingReceiverIsLoggedAndTheOthersStillHearTheState)
{
    TActionController slave{"slave", Log};
    slave.LinkToMaster(&Master, true, surBeginAction | surDoneAction, TQXMECActionSet{ecaDelete});
    Master.EnabledActions().Include(ecaDelete);
    Master.ThrowAtState = eatActionBegin;
    EXPECT_TRUE(Master.PerformAction(ecaDelete, nullptr));
    EXPECT_EQ(Log.Count("slave:Begin(7) from master"), 1);
    EXPECT_EQ(Log.Count("master.RemoveElement(Element)"), 1);
    const std::vector<std::string> lines = Trace.TailsFrom("EC::NotifyActionState(1)");
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0], "EC::NotifyActionState(1) for Action(Delete) FAILED, EditController("
                            + Platform::UStringToUtf8(Master.GetTraceName()) + ")");
}

// NotifyActionState is called directly, with no action running, to check the text of the trace
// line. A state without a name is written with its number, and a missing sender leaves an empty
// pair of quotes.
TEST_F(ControllerActions, TheStateLineNamesActionStateElementMasterAndSender)
{
    Master.NotifyActionState(&Master, &Master, ecaDelete, eatActionSucceded, nullptr);
    Master.NotifyActionState(&Master, nullptr, ecaDelete, 9, nullptr);
    const std::string name = Platform::UStringToUtf8(Master.GetTraceName());
    EXPECT_THAT(Trace.TailsFrom("EC::Action(Delete) state("),
                ElementsAre("EC::Action(Delete) state(eatActionSucceded) for Element(Element), "
                            "Master/Sender: \""
                                + name + "\"/\"" + name + "\"",
                            "EC::Action(Delete) state(ECActionState(9) UNKONWN) for "
                            "Element(Element), Master/Sender: \""
                                + name + "\"/\"\""));
}

// The walk follows the links from slave to slave, here from the master through slave to sub and
// back to the master. The ring must neither trap it nor put the master into its own result, so the
// count is 2.
TEST_F(ControllerActions, CollectSlavesGathersEachInterestedControllerOnceInAddressOrder)
{
    TActionController slave{"slave", Log};
    TActionController subSlave{"sub", Log};
    slave.LinkToMaster(&Master, true, surDoneAction, TQXMECActionSet{ecaDelete});
    subSlave.LinkToMaster(&slave, true, surDoneAction, TQXMECActionSet{ecaDelete});
    // A ring back to the master does not make it its own slave.
    Master.LinkToMaster(&subSlave, true, surDoneAction, TQXMECActionSet{ecaDelete});
    TECControllerSet found;
    EXPECT_EQ(Master.CollectSlaves(found, surDoneAction, nullptr, ecaDelete), 2);
    EXPECT_EQ(found, (TECControllerSet{&slave, &subSlave}));
    found.clear();
    // With slave as the third argument the result is 0: slave itself is left out, and sub, which
    // is reachable only through slave, is not gathered either.
    EXPECT_EQ(Master.CollectSlaves(found, surDoneAction, &slave, ecaDelete), 0);
    // A link counts only if both its action set and its reasons match. This call misses on the
    // action, the next one on the reason.
    EXPECT_EQ(Master.CollectSlaves(found, surDoneAction, nullptr, ecaRename), 0);
    EXPECT_EQ(Master.CollectSlaves(found, surBeginAction, nullptr, ecaDelete), 0);
    // Opens the ring again while sub still exists; the locals are destroyed before the fixture's
    // Master.
    Master.LinkToMaster(&subSlave, false, ~std::uint32_t{0}, TQXMECActionSet{});
}

// Switched off, a controller hears nothing, even with a context. Without a context it depends on
// the mode: in edit mode it is skipped, asleep it is still told.
TEST_F(ControllerActions, ForwardActionStateSkipsControllersOffOrWithoutContextWhileAwake)
{
    TActionController target{"target", Log};
    struct TCase
    {
        TQXMControllerMode mode;
        bool context;
        bool told;
    };
    for (const TCase& forward : {TCase{TQXMControllerMode::cmOff, true, false},
                                 TCase{TQXMControllerMode::cmEdit, false, false},
                                 TCase{TQXMControllerMode::cmSleep, false, true},
                                 TCase{TQXMControllerMode::cmEdit, true, true}}) {
        target.SetModeDirectly(forward.mode);
        target.SetContextDirectly(forward.context ? &target.Elements : nullptr);
        Log.Calls.clear();
        TQXMEditControllerBase::ForwardActionState(&target, &Master, &Master, ecaAdd, eatActionDone,
                                                   nullptr);
        EXPECT_EQ(Log.Count("target:Done(1) from master"), forward.told ? 1 : 0);
    }
    // The context points to the target's own elements and was set past SetContext, so it is taken
    // out the same way before the target is destroyed.
    target.SetContextDirectly(nullptr);
}

// Pending bits move from master to slave at Done and not before. The Enter state is sent first to
// show that it leaves the slave's state word alone.
TEST_F(ControllerActions, ASlaveTakesOverTheMastersPendingBitsWhenItsActionIsDone)
{
    TActionController slave{"slave", Log};
    // Set by hand so that the master is the only possible source of the bit; it is cleared by hand
    // at the end.
    Master.SetStateWord(ecsSelectionChangePending);
    slave.DoOnNotifyActionState(&Master, &Master, ecaAdd, eatActionEnter, nullptr);
    EXPECT_EQ(slave.GetState() & ecsSelectionChangePending, 0u);
    // Inside its own lock: the final unlock refreshes and clears them again, so look while a
    // lock is held.
    slave.LockGUI();
    slave.DoOnNotifyActionState(&Master, &Master, ecaAdd, eatActionDone, nullptr);
    EXPECT_NE(slave.GetState() & ecsSelectionChangePending, 0u);
    slave.UnlockGUI();
    Master.SetStateWord(0);
}

// The slave lets go at Enter, which is announced before RemoveElement is called, so it no longer
// holds a context while elements are being removed. Other actions, such as the rename here, leave
// the context in place.
TEST_F(ControllerActions, TheSlaveGivesUpItsContextWhenItsMasterBeginsToDelete)
{
    TActionController slave{"slave", Log};
    ASSERT_TRUE(slave.SetMaster(&Master));
    slave.SetContext(&slave.Elements, true, nullptr);
    // Without this check the last expectation could pass on a slave that never had a context.
    ASSERT_EQ(slave.GetContext(), &slave.Elements);
    slave.DoOnNotifyActionState(&Master, &Master, ecaRename, eatActionEnter, nullptr);
    EXPECT_EQ(slave.GetContext(), &slave.Elements);
    slave.DoOnNotifyActionState(&Master, &Master, ecaDelete, eatActionEnter, nullptr);
    EXPECT_EQ(slave.GetContext(), nullptr);
}

// A slave goes to sleep when an action enters and its own check agrees, remembering the mode it
// had. The Done of a delete brings it back to that mode, even though another action, 100, put it
// to sleep.
TEST_F(ControllerActions, AnActionStateOfAnOriginPutsASlaveToSleepOrWakesItUp)
{
    TActionController slave{"slave", Log};
    TQXMEditCtrlDragObject* params = Master.CreateActionParams(100, {}, false, false);
    // Sleeping and waking depend on the origin named in the parameter object, so a missing one
    // would make the steps below meaningless.
    ASSERT_EQ(params->ActionInfo().OriginController, &Master);

    // Not a delete: the controller's own check decides.
    slave.CheckHibernate = false;
    slave.DoOnNotifyActionState(&Master, &Master, 100, eatActionEnter, params);
    EXPECT_EQ(slave.GetControllerMode(), TQXMControllerMode::cmEdit);
    slave.CheckHibernate = true;
    slave.DoOnNotifyActionState(&Master, &Master, 100, eatActionEnter, params);
    EXPECT_EQ(slave.GetControllerMode(), TQXMControllerMode::cmSleep);
    EXPECT_EQ(slave.GetModeBeforeHibernate(),
              static_cast<std::int32_t>(TQXMControllerMode::cmEdit));

    // The end of a delete wakes a sleeper.
    slave.DoOnNotifyActionState(&Master, &Master, ecaDelete, eatActionDone, params);
    EXPECT_EQ(slave.GetControllerMode(), TQXMControllerMode::cmEdit);

    // Without an origin nothing happens.
    slave.DoOnNotifyActionState(&Master, &Master, 100, eatActionEnter, nullptr);
    // CheckHibernate is still true at this point, so the missing parameter object, and with it the
    // origin, is the one thing that keeps the slave awake.
    EXPECT_EQ(slave.GetControllerMode(), TQXMControllerMode::cmEdit);
    // This object never went through PerformAction, which would have given it back, so the test
    // resets it itself.
    params->Reset();
}

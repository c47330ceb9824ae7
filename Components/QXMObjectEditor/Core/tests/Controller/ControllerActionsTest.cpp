#include <Components/QXMObjectEditor/Core/Actions/ActionParams.h>
#include <Components/QXMObjectEditor/Core/Actions/EditCtrlDragObject.h>
#include <Components/QXMObjectEditor/Core/Actions/ParamTypes.h>
#include <Components/QXMObjectEditor/Core/Controller/ActionIds.h>
#include <Components/QXMObjectEditor/Core/Controller/ActionStates.h>
#include <Components/QXMObjectEditor/Core/Controller/ControllerBits.h>
#include <Components/QXMObjectEditor/Core/Controller/ECBaseData.h>
#include <Components/QXMObjectEditor/Core/Controller/ECMessages.h>
#include <Components/QXMObjectEditor/Core/Controller/EditController.h>
#include <Components/QXMObjectEditor/Core/TestSupport/CallLog.h>
#include <Components/QXMObjectEditor/Core/TestSupport/ParamProperties.h>
#include <Components/QXMObjectEditor/Core/TestSupport/RecordingSlave.h>
#include <Components/QXMObjectEditor/Core/TestSupport/TestApplication.h>
#include <Components/QXMObjectEditor/Core/TestSupport/TestController.h>
#include <Platform/Base/Exception.h>
#include <Platform/Text/Format.h>
#include <Platform/Ui/Action.h>
#include <QXMData/Properties/PropertyInfo.h>
#include <QXMData/Properties/PropertyManager.h>
#include <QXMData/Properties/QXMProperty.h>
#include <QXMData/TestSupport/QXMDataTest.h>
#include <QXMData/Undo/UndoManager.h>
#include <QXMData/Values/BaseTypes.h>
#include <QXMData/Values/VarString2.h>
#include <QXMUtil/TestSupport/CapturedFormatter.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

using namespace Qxm_ctrls;
using Platform::UString;
using Platform::Ui::TControlHandle;
using testing::ElementsAre;
using Testing::TCallLog;
using Testing::TTestController;

namespace {

const char* StateName(TQXMECActionState state)
{
    static const char* const names[] = {"Invalid",    "Begin",  "Enter", "Succeeded",
                                        "NotHandled", "Failed", "Done",  "Stopped"};
    return state >= 0 && state < 8 ? names[state] : "?";
}

/// An undo history that records the bracket calls; nested operations count as one step.
class TRecordingUndoManager : public Bo_ns::IUndoManager
{
public:
    explicit TRecordingUndoManager(TCallLog& log)
        : FLog(log)
    {}
    void ClearHistory() override {}
    void BeginEditOperation() override
    {
        ++Depth;
        FSaved.push_back(0);
        FLog.Add("undo.Begin");
    }
    void SaveObject(Bo_ns::IBlockObject* /*object*/,
                    Platform::UStringView text,
                    Platform::UStringView propertyName,
                    Platform::UStringView /*value*/) override
    {
        if (!FSaved.empty())
            ++FSaved.back();
        FLog.Add("undo.Save(" + Platform::UStringToUtf8(UString(text)) + "|"
                 + Platform::UStringToUtf8(UString(propertyName)) + ")");
    }
    void DiscardLastSavedObject() override {}
    bool RollbackEditOperation(Platform::UStringView /*text*/) override { return false; }
    void EndEditOperation(Platform::UStringView text) override
    {
        --Depth;
        if (!FSaved.empty())
            FSaved.pop_back();
        Steps.push_back(Platform::UStringToUtf8(UString(text)));
        FLog.Add("undo.End(" + Steps.back() + ")");
    }
    void Undo() override {}
    void FillHistoryList(Platform::TStringList& /*list*/, std::time_t /*time*/) override {}
    void GetHistoryText(UString& /*text*/, std::time_t /*time*/) override {}
    Bo_ns::IUndoStep* GetLastStep() override { return nullptr; }
    UString GetStatisticsText() const override { return UString(); }
    void SetCallback(Bo_ns::TUndoNotify /*notify*/) override {}
    void SetUndoneCallback(Bo_ns::TUndoNotify /*notify*/) override {}
    std::int32_t IsObjectSaved(const Bo_ns::IDataID* /*object*/) const override { return 0; }
    std::int32_t GetSavedCount(bool /*all*/) const override
    {
        return FSaved.empty() ? 0 : FSaved.back();
    }
    bool IsIdle() const override { return Depth == 0; }
    UString GetLastError() const override { return UString(); }

    int Depth = 0;
    std::vector<std::string> Steps;

private:
    TCallLog& FLog;
    std::vector<std::int32_t> FSaved;
};

/// A parameter object that counts its instances.
class TCountedParams : public TQXMEditCtrlDragObject
{
public:
    TCountedParams(TControlHandle control, TQXMEditControllerBase* parent, int& live)
        : TQXMEditCtrlDragObject(control, parent)
        , FLive(live)
    {
        ++FLive;
    }
    ~TCountedParams() override { --FLive; }

private:
    int& FLive;
};

/// A controller whose element operations and handlers answer as the test says and record what
/// they were asked, as "<name>.<call>"; every state it hears is recorded as
/// "<name>:<state>(<id>) from <master>".
class TActionController : public TTestController
{
public:
    TActionController(std::string name, TCallLog& log)
        : TTestController(nullptr, nullptr, name, &log)
        , FName(std::move(name))
        , FLog(log)
    {
        SetModeDirectly(TQXMControllerMode::cmEdit);
    }
    ~TActionController() override
    {
        // The objects count into this controller's counter, so they go first, unless the
        // test leaves them to the base's destructor.
        if (!KeepParams)
            FreeActionParams();
    }

    bool DoOnAction(TQXMEditControllerAction actionID,
                    TQXMEditCtrlDragObject* params,
                    bool& handled,
                    bool& updateView) override
    {
        auto found = Handlers.find(actionID);
        if (found == Handlers.end())
            return TTestController::DoOnAction(actionID, params, handled, updateView);
        FLog.Add(FName + ".handle(" + std::to_string(actionID) + ")");
        return found->second(params, handled);
    }
    bool RemoveElement(const UString& elementTypeName, TQXMEditCtrlDragObject* params) override
    {
        FLog.Add(FName + ".RemoveElement(" + Platform::UStringToUtf8(elementTypeName) + ")");
        if (OnRemove)
            OnRemove(params);
        return RemoveResult;
    }
    bool AddNamedElement(const UString& caption,
                         TQXMEditCtrlDragObject* /*params*/,
                         Bo_ns::IQXMEditObject* /*source*/) override
    {
        FLog.Add(FName + ".AddNamedElement(" + Platform::UStringToUtf8(caption) + ")");
        return true;
    }
    bool RenameElements(TQXMEditCtrlDragObject* params) override
    {
        FLog.Add(FName + ".RenameElements("
                 + Platform::UStringToUtf8(params->GetParamStr(ParamLabelText)) + ")");
        return RenameResult;
    }
    bool SetElementsProperty(TQXMEditCtrlDragObject* params) override
    {
        FLog.Add(FName + ".SetElementsProperty");
        (void)params->SetParam<std::int32_t>(ParamResProperty, PropertyTaken ? 1 : 0);
        return true;
    }
    void UpdateObjectsList() override { FLog.Add(FName + ".UpdateObjectsList"); }
    Bo_ns::IBlockObject* GetActionObject(Bo_ns::IQXMEditObject* object,
                                         TQXMEditControllerAction actionID) override
    {
        if (ActionObject)
            return ActionObject;
        return TTestController::GetActionObject(object, actionID);
    }
    void DoAfterUndoStep(TQXMEditControllerAction actionID,
                         TQXMEditCtrlDragObject* /*params*/) override
    {
        FLog.Add(FName + ".DoAfterUndoStep(" + std::to_string(actionID) + ")");
    }
    void DoOnNotifyActionState(TQXMEditControllerBase* master,
                               TQXMEditControllerBase* sender,
                               TQXMEditControllerAction actionID,
                               TQXMECActionState state,
                               TQXMEditCtrlDragObject* params) override
    {
        const auto* named = dynamic_cast<TActionController*>(master);
        FLog.Add(FName + ":" + StateName(state) + "(" + std::to_string(actionID) + ") from "
                 + (named ? named->FName : std::string("?")));
        if (state == eatActionSucceded || state == eatActionFailed || state == eatActionNotHandled)
            OriginAtResult = params ? params->ActionInfo().OriginController : nullptr;
        if (VetoAtBegin && state == eatActionBegin && params)
            params->SetAccept(false);
        if (ThrowAtState == state)
            throw std::runtime_error("receiver failed");
        TTestController::DoOnNotifyActionState(master, sender, actionID, state, params);
    }
    bool DoCheckHibernate(TQXMEditControllerAction /*actionID*/,
                          TQXMECActionState /*state*/,
                          TQXMEditCtrlDragObject* /*params*/) override
    {
        return CheckHibernate;
    }
    bool CreateDragObject(TControlHandle control, TQXMEditCtrlDragObject*& dragObject) override
    {
        if (!dragObject) {
            dragObject = new TCountedParams(control, this, *LiveCounter);
            ++MadeParams;
        }
        return true;
    }
    void SetUndoManager(Bo_ns::IUndoManager* manager) { FUndoManager = manager; }
    using TTestController::FOnBeginElementAction;

    std::map<TQXMEditControllerAction,
             std::function<bool(TQXMEditCtrlDragObject* params, bool& handled)>>
        Handlers;
    std::function<void(TQXMEditCtrlDragObject* params)> OnRemove;
    bool RemoveResult = true;
    bool RenameResult = true;
    bool PropertyTaken = true;
    bool VetoAtBegin = false;
    bool CheckHibernate = false;
    TQXMECActionState ThrowAtState = -1;
    Bo_ns::IBlockObject* ActionObject = nullptr;
    /// The origin the parameter object names when the result is announced.
    TQXMEditControllerBase* OriginAtResult = nullptr;
    int MadeParams = 0;
    int LiveParams = 0;
    int* LiveCounter = &LiveParams;
    bool KeepParams = false;

private:
    std::string FName;
    TCallLog& FLog;
};

/// An element whose properties are its own, as data objects' are.
class TPropertyBlock : public Testing::TTestElement, public Bo_ns::TQXMPropertyManager
{
public:
    TPropertyBlock()
        : Bo_ns::TQXMPropertyManager(nullptr)
    {}
    void AddText(const UString& name, const UString& value)
    {
        Testing::AddParamProperty(*this, name, value);
    }
    /// A property whose value is the object itself, as a data object's member.
    void AddObject(const UString& name, Bo_ns::IQXMClass* object)
    {
        Testing::AddObjectProperty(*this, name, object);
    }
};

class ControllerActions : public Testing::TQXMDataTest
{
protected:
    ControllerActions() { InitParamTypeInfos(); }
    ~ControllerActions() override { DeinitParamTypeInfos(); }

    /// Element 0 of the master's context selected.
    void SelectFirst(TActionController& controller)
    {
        if (!First)
            First = controller.Elements.Add(u"a");
        controller.SetContext(&controller.Elements, true, nullptr);
        controller.TestData().FSelectedList.Add(
            Bo_ns::TListObject(static_cast<Bo_ns::IQXMEditObject*>(First)));
    }
    /// The states in the log, in order.
    std::vector<std::string> States() const
    {
        std::vector<std::string> states;
        for (const std::string& call : Log.Calls) {
            if (call.find(':') != std::string::npos)
                states.push_back(call);
        }
        return states;
    }

    TCapturedFormatter Trace{u"-debug:0x22005"};
    TCallLog Log;
    TRecordingUndoManager Undo{Log};
    TActionController Master{"master", Log};
    Testing::TTestElement* First = nullptr;
};

}  // namespace

TEST_F(ControllerActions, ADeleteAnnouncesItsStatesInOrderAndClosesOneUndoStep)
{
    Master.EnabledActions().Include(ecaDelete);
    Master.SetContext(&Master.Elements, true, nullptr);
    Master.SetUndoManager(&Undo);
    TCallLog slaveLog;
    Testing::TRecordingSlave slave("slave", slaveLog);
    ASSERT_TRUE(Master.AddSlave(&slave));
    Log.Calls.clear();
    slave.Heard.clear();

    EXPECT_TRUE(Master.PerformAction(ecaDelete, nullptr));
    EXPECT_THAT(Log.Actions(),
                ElementsAre("undo.Begin", "undo.Save(Delete |\"Element\")",
                            "master:Begin(7) from master", "master:Enter(7) from master",
                            "master.RemoveElement(Element)", "master:Succeeded(7) from master",
                            "master:Done(7) from master", "undo.End(Delete Element)",
                            "master.DoAfterUndoStep(7)"));
    EXPECT_FALSE(Master.IsActionRunning(0));
    // The parameter object the protocol took went back to the free pool.
    EXPECT_EQ(Master.TestData().FreeParamObjects.size(), 1u);
    EXPECT_TRUE(Master.TestData().UsedParamObjects.empty());
    EXPECT_EQ(Master.MadeParams, 1);
    // The step saved an object, so the view is refreshed at the end: the slaves hear a GUI
    // change, and nothing stays pending.
    EXPECT_THAT(slave.Heard, testing::Contains(static_cast<std::uint32_t>(surGUIUpdate)));
    EXPECT_EQ(Master.GetState() & ecsGUIChangePending, 0u);
    EXPECT_TRUE(Master.RemoveSlave(&slave));
}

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
        Log.Calls.clear();
        (Master.*handler)(&action);
        EXPECT_EQ(Log.Count("master.RemoveElement(Element)"), 1);
        EXPECT_EQ(Log.Count("master:Done(7) from master"), 1);
    }
    // Without a tag, or without an action, nothing runs and no state is announced.
    action.SetTag(0);
    Log.Calls.clear();
    Master.ActionExecute(&action);
    Master.ActionExecute(nullptr);
    EXPECT_TRUE(States().empty());
    EXPECT_TRUE(Log.Actions().empty());
}

TEST_F(ControllerActions, AControllerAsleepOrSwitchedOffIgnoresEveryAction)
{
    Master.EnabledActions().Include(ecaDelete);
    Master.SetUndoManager(&Undo);
    for (TQXMControllerMode mode : {TQXMControllerMode::cmSleep, TQXMControllerMode::cmOff,
                                    TQXMControllerMode::cmHibernate}) {
        Master.SetModeDirectly(mode);
        Log.Calls.clear();
        EXPECT_FALSE(Master.PerformAction(ecaDelete, nullptr));
        EXPECT_TRUE(Log.Calls.empty());
    }
    EXPECT_EQ(Master.MadeParams, 0);
}

TEST_F(ControllerActions, ADisabledUnlinkedActionIsRefusedWithoutStateOrUndo)
{
    Master.SetUndoManager(&Undo);
    EXPECT_FALSE(Master.PerformAction(ecaDelete, nullptr));
    // Rename needs a listed element: nothing is selected.
    EXPECT_FALSE(Master.PerformAction(ecaRename, nullptr));
    EXPECT_TRUE(Log.Calls.empty());
}

TEST_F(ControllerActions, TheSameActionNeverRunsTwiceAtOnceButAnotherOneNests)
{
    Master.EnabledActions().Include(ecaDelete);
    Master.EnabledActions().Include(ecaAdd);
    bool inner = true;
    bool other = false;
    Master.OnRemove = [&](TQXMEditCtrlDragObject*) {
        EXPECT_TRUE(Master.IsActionRunning(ecaDelete));
        EXPECT_TRUE(Master.IsActionRunning(0));
        EXPECT_FALSE(Master.IsActionRunning(ecaAdd));
        inner = Master.PerformAction(ecaDelete, nullptr);
        other = Master.PerformAction(ecaAdd, nullptr);
    };
    EXPECT_TRUE(Master.PerformAction(ecaDelete, nullptr));
    EXPECT_FALSE(inner);
    EXPECT_TRUE(other);
    EXPECT_EQ(Log.Count("master.RemoveElement(Element)"), 1);
    EXPECT_EQ(Log.Count("master.AddNamedElement(Element)"), 1);
    EXPECT_TRUE(Master.TestData().RunningActions.empty());
    // The nested run took a second parameter object; both are back.
    EXPECT_EQ(Master.TestData().FreeParamObjects.size(), 2u);
}

TEST_F(ControllerActions, AVetoAtBeginStopsTheActionAndClosesTheStepAsAnError)
{
    Master.EnabledActions().Include(ecaDelete);
    Master.SetContext(&Master.Elements, true, nullptr);
    Master.SetUndoManager(&Undo);
    struct TCase
    {
        bool receiverVetoes;
        bool eventAnswer;
    };
    for (const TCase& vetoCase : {TCase{true, true}, TCase{false, false}}) {
        Master.VetoAtBegin = vetoCase.receiverVetoes;
        int asked = 0;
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
        EXPECT_THAT(Undo.Steps, ElementsAre("ERROR - Delete Element"));
        EXPECT_EQ(Log.Count("master.DoAfterUndoStep(7)"), 0);
        EXPECT_EQ(Undo.Depth, 0);
        EXPECT_TRUE(Master.TestData().RunningActions.empty());
        EXPECT_TRUE(Master.TestData().UsedParamObjects.empty());
    }
    EXPECT_EQ(Master.MadeParams, 1);
}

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

TEST_F(ControllerActions, ASuccessfulUndoableActionThatSavedNothingWarnsAndStillClosesItsStep)
{
    Master.EnabledActions().Include(ecaDelete);
    Master.SetUndoManager(&Undo);
    // No context: there is no undo object to save.
    EXPECT_TRUE(Master.PerformAction(ecaDelete, nullptr));
    EXPECT_THAT(Undo.Steps, ElementsAre("Delete Element"));
    const std::vector<std::string> warnings =
        Trace.TailsFrom("No saved UNDO-object found for Action(");
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_EQ(warnings[0], "No saved UNDO-object found for Action(Delete/) in EC - \""
                               + Platform::UStringToUtf8(Master.GetTraceName()) + "\"!");
    EXPECT_EQ(Log.Count("master.DoAfterUndoStep(7)"), 0);
}

TEST_F(ControllerActions, NestedActionsCloseTheirStepsAndOnlyTheOutermostEndsTheUndoStep)
{
    Master.EnabledActions().Include(ecaDelete);
    Master.EnabledActions().Include(ecaAdd);
    Master.SetContext(&Master.Elements, true, nullptr);
    Master.SetUndoManager(&Undo);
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
    const std::vector<std::string> lines = Trace.TailsFrom("no such element");
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("EC::Action(Delete) FAILED for Element(Element), EditController("),
              std::string::npos);
}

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
    EXPECT_TRUE(Master.PerformAction(ecaDelete, nullptr));
}

TEST_F(ControllerActions, ASlaveLinkedForTheActionHandlesWhatTheMasterDoesNot)
{
    TActionController slave{"slave", Log};
    constexpr TQXMEditControllerAction own = 100;
    Master.EnabledActions().Include(own);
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
        slave.Handlers.clear();
        if (forward.slaveHandles) {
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
    deaf.LinkToMaster(&Master, true, surSelection, TQXMECActionSet{ecaDelete});
    Master.EnabledActions().Include(ecaDelete);
    Log.Calls.clear();

    EXPECT_TRUE(Master.PerformAction(ecaDelete, nullptr));
    for (const char* name : {"slave", "sub"}) {
        std::vector<std::string> heard;
        for (const std::string& state : States()) {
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
    EXPECT_EQ(Master.CollectSlaves(found, surDoneAction, &slave, ecaDelete), 0);
    EXPECT_EQ(Master.CollectSlaves(found, surDoneAction, nullptr, ecaRename), 0);
    EXPECT_EQ(Master.CollectSlaves(found, surBeginAction, nullptr, ecaDelete), 0);
    Master.LinkToMaster(&subSlave, false, ~std::uint32_t{0}, TQXMECActionSet{});
}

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
    target.SetContextDirectly(nullptr);
}

TEST_F(ControllerActions, ASlaveTakesOverTheMastersPendingBitsWhenItsActionIsDone)
{
    TActionController slave{"slave", Log};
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

TEST_F(ControllerActions, TheSlaveGivesUpItsContextWhenItsMasterBeginsToDelete)
{
    TActionController slave{"slave", Log};
    ASSERT_TRUE(slave.SetMaster(&Master));
    slave.SetContext(&slave.Elements, true, nullptr);
    ASSERT_EQ(slave.GetContext(), &slave.Elements);
    slave.DoOnNotifyActionState(&Master, &Master, ecaRename, eatActionEnter, nullptr);
    EXPECT_EQ(slave.GetContext(), &slave.Elements);
    slave.DoOnNotifyActionState(&Master, &Master, ecaDelete, eatActionEnter, nullptr);
    EXPECT_EQ(slave.GetContext(), nullptr);
}

TEST_F(ControllerActions, AnActionStateOfAnOriginPutsASlaveToSleepOrWakesItUp)
{
    TActionController slave{"slave", Log};
    TQXMEditCtrlDragObject* params = Master.CreateActionParams(100, {}, false, false);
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
    EXPECT_EQ(slave.GetControllerMode(), TQXMControllerMode::cmEdit);
    params->Reset();
}

TEST_F(ControllerActions, IsActionEnabledAsksTheListedElementsForRenameAndPropertyChanges)
{
    TQXMEditCtrlDragObject* params = Master.CreateActionParams(ecaRename, {}, false, false);
    for (TQXMEditControllerAction listed : {ecaRename, ecaSetProperty, ecaAssignItemID}) {
        TQXMEditControllerAction id = listed;
        EXPECT_FALSE(Master.IsActionEnabled(id, params)) << listed;
        EXPECT_FALSE(Master.IsActionEnabled(id, nullptr)) << listed;
    }
    SelectFirst(Master);
    TQXMEditControllerAction id = ecaRename;
    EXPECT_TRUE(Master.IsActionEnabled(id, nullptr));
    EXPECT_FALSE(Master.IsActionEnabled(id, params));
    params->AddSrcObject(static_cast<Bo_ns::IQXMEditObject*>(First));
    EXPECT_TRUE(Master.IsActionEnabled(id, params));
    // Other ids follow the enabled set.
    id = ecaEscapeKey;
    EXPECT_TRUE(Master.IsActionEnabled(id, nullptr));
    id = ecaDelete;
    EXPECT_FALSE(Master.IsActionEnabled(id, nullptr));
    params->Reset();
}

TEST_F(ControllerActions, TheUndoObjectIsTheContextVectorForAddDeleteAndMultipleRenames)
{
    EXPECT_EQ(Master.GetUndoObject(ecaDelete), nullptr);
    SelectFirst(Master);
    Bo_ns::IBlockObject* vector = static_cast<Bo_ns::IBlockObject*>(&Master.Elements);
    EXPECT_EQ(Master.GetUndoObject(ecaAdd), vector);
    EXPECT_EQ(Master.GetUndoObject(ecaDelete), vector);
    EXPECT_EQ(Master.GetUndoObject(ecaRename), nullptr);
    Testing::TTestElement* second = Master.Elements.Add(u"b");
    Master.TestData().FSelectedList.Add(
        Bo_ns::TListObject(static_cast<Bo_ns::IQXMEditObject*>(second)));
    EXPECT_EQ(Master.GetUndoObject(ecaRename), vector);
    EXPECT_EQ(Master.GetUndoObject(ecaSetProperty), nullptr);

    auto* element = static_cast<Bo_ns::IQXMEditObject*>(First);
    EXPECT_EQ(Master.TQXMEditControllerBase::GetActionObject(element, ecaRename),
              static_cast<Bo_ns::IBlockObject*>(First));
    EXPECT_EQ(Master.TQXMEditControllerBase::GetActionObject(element, ecaSetProperty), nullptr);
}

TEST_F(ControllerActions, TheUndoTextsOfPropertyChangesNameTheValue)
{
    TPropertyBlock element;
    element.AddText(u"Name", u"abc");
    Master.ActionObject = &element;
    TQXMEditCtrlDragObject* params = Master.CreateActionParams(ecaSetProperty, {}, false, false);
    EXPECT_EQ(Master.GetActionUndoText(ecaSetProperty, params), u"Change Property Element");
    params->AddSrcObject(static_cast<Bo_ns::IQXMEditObject*>(&element));
    ASSERT_TRUE(params->SetParam<UString>(ParamPropertyName, u"Name"));
    EXPECT_EQ(Master.GetActionUndoText(ecaSetProperty, params), u"Set Element 'abc'");
    ASSERT_TRUE(params->SetParam<bool>(ParamValue, true));
    EXPECT_EQ(Master.GetActionUndoText(ecaAssignItemID, params), u"Assign Element 'abc'");
    ASSERT_TRUE(params->SetParam<bool>(ParamValue, false));
    EXPECT_EQ(Master.GetActionUndoText(ecaAssignItemID, params), u"Unassign Element 'abc'");
    EXPECT_EQ(Master.GetActionUndoText(ecaDelete, params), u"Delete Element");
    // A missing property gives an empty value text.
    ASSERT_TRUE(params->SetParam<UString>(ParamPropertyName, u"Other"));
    EXPECT_EQ(Master.GetActionUndoText(ecaSetProperty, params), u"Set Element ''");
    params->Reset();
}

TEST_F(ControllerActions, AChangeOfTheLabelPropertyRunsTheRenamePath)
{
    TPropertyBlock element;
    Bo_ns::TBVarString2 label(u"abc", 64, Bo_ns::vsoIsObjectLabel);
    Bo_ns::TBVarString2 plain(u"xyz", 64, 0);
    element.AddObject(u"Label", &label);
    element.AddObject(u"Plain", &plain);
    element.AddText(u"Name", u"abc");
    Master.ActionObject = &element;
    Master.SetUndoManager(&Undo);
    Master.SetContext(&Master.Elements, true, nullptr);
    struct TCase
    {
        const char16_t* property;
        bool renames;
    };
    for (const TCase& change :
         {TCase{u"Label", true}, TCase{u"Plain", false}, TCase{u"Name", false}}) {
        TQXMEditCtrlDragObject* params =
            Master.CreateActionParams(ecaSetProperty, {}, false, false);
        params->AddSrcObject(static_cast<Bo_ns::IQXMEditObject*>(&element));
        ASSERT_TRUE(params->SetParam<UString>(ParamPropertyName, change.property));
        ASSERT_TRUE(params->SetParam<UString>(ParamPropertyValue, u"new"));
        Log.Calls.clear();
        EXPECT_TRUE(Master.PerformAction(ecaSetProperty, params));
        EXPECT_EQ(Log.Count("master.RenameElements(new)"), change.renames ? 1 : 0);
        EXPECT_EQ(Log.Count("master.SetElementsProperty"), change.renames ? 0 : 1);
        EXPECT_EQ(params->GetParam<std::int32_t>(ParamResProperty), 1);
        params->Reset();
    }
    Master.RenameResult = false;
    TQXMEditCtrlDragObject* params = Master.CreateActionParams(ecaSetProperty, {}, false, false);
    params->AddSrcObject(static_cast<Bo_ns::IQXMEditObject*>(&element));
    ASSERT_TRUE(params->SetParam<UString>(ParamPropertyName, u"Label"));
    EXPECT_FALSE(Master.PerformAction(ecaSetProperty, params));
    // The failed step reset the parameter object.
    EXPECT_EQ(params->GetParamStr(ParamPropertyName), u"");
    EXPECT_EQ(Undo.Steps.back(), "ERROR - Set Element 'abc'");
}

TEST_F(ControllerActions, ECChangePropertyRunsTheActionOnTheSelection)
{
    SelectFirst(Master);
    Log.Calls.clear();
    EXPECT_TRUE(ECChangeProperty<std::int32_t>(&Master, 5, u"Level"));
    EXPECT_EQ(Log.Count("master.SetElementsProperty"), 1);
    EXPECT_EQ(Log.Count("master.UpdateObjectsList"), 1);
    EXPECT_TRUE(Master.TestData().UsedParamObjects.empty());

    Master.PropertyTaken = false;
    Log.Calls.clear();
    EXPECT_FALSE(ECChangeProperty<std::int32_t>(&Master, 5, u"Level"));
    EXPECT_EQ(Log.Count("master.SetElementsProperty"), 1);
    EXPECT_EQ(Log.Count("master.UpdateObjectsList"), 0);

    // Without a selection the action is not enabled.
    Master.TestData().FSelectedList.Clear();
    Master.PropertyTaken = true;
    Log.Calls.clear();
    EXPECT_FALSE(ECChangeProperty<std::int32_t>(&Master, 5, u"Level"));
    EXPECT_EQ(Log.Count("master.SetElementsProperty"), 0);
    EXPECT_EQ(Master.MadeParams, 1);
}

TEST_F(ControllerActions, ThePoolReusesAReleasedObjectAndTheControllerFreesEveryOneItMade)
{
    int live = 0;
    {
        TActionController owner{"owner", Log};
        owner.LiveCounter = &live;
        TQXMEditCtrlDragObject* first = owner.CreateActionParams(ecaAdd, {}, false, true);
        EXPECT_EQ(first->GetController(), &owner);
        EXPECT_EQ(first->GetActionID(), ecaAdd);
        EXPECT_TRUE(first->ActionInfo().ReleaseAfterAction);
        EXPECT_EQ(first->ActionInfo().OriginController, &owner);
        EXPECT_EQ(owner.TestData().UsedParamObjects.count(first), 1u);
        first->Reset();
        EXPECT_EQ(owner.TestData().FreeParamObjects.count(first), 1u);
        EXPECT_TRUE(owner.TestData().UsedParamObjects.empty());
        TQXMEditCtrlDragObject* again = owner.CreateActionParams(ecaDelete, {}, false, false);
        EXPECT_EQ(again, first);
        EXPECT_EQ(again->GetActionID(), ecaDelete);
        EXPECT_FALSE(again->ActionInfo().ReleaseAfterAction);
        // One is in use, so a second is made; one stays in use, one goes back.
        TQXMEditCtrlDragObject* second = owner.CreateActionParams(ecaDelete, {}, false, false);
        EXPECT_NE(second, first);
        second->Reset();
        EXPECT_EQ(owner.MadeParams, 2);
        EXPECT_EQ(live, 2);
        // An object the pools do not hold is neither taken nor given back.
        TQXMEditCtrlDragObject stranger{TControlHandle(), nullptr};
        EXPECT_FALSE(owner.AcquireActionParams(&stranger));
        EXPECT_FALSE(owner.ReleaseActionParams(&stranger));
        // Taken already, given back already.
        EXPECT_FALSE(owner.AcquireActionParams(first));
        EXPECT_FALSE(owner.ReleaseActionParams(second));
        owner.KeepParams = true;
    }
    // The base's destructor freed both, the one in use and the spare one.
    EXPECT_EQ(live, 0);
}

TEST_F(ControllerActions, MovingAParameterObjectToAnotherControllerReleasesItFromTheOldPool)
{
    TActionController other{"other", Log};
    TQXMEditCtrlDragObject* params = Master.CreateActionParams(ecaAdd, {}, false, false);
    ASSERT_EQ(Master.TestData().UsedParamObjects.count(params), 1u);
    EXPECT_TRUE(params->SetController(&other));
    EXPECT_TRUE(Master.TestData().UsedParamObjects.empty());
    EXPECT_EQ(Master.TestData().FreeParamObjects.count(params), 1u);
    EXPECT_FALSE(params->SetController(&other));
    params->Reset();
    EXPECT_EQ(params->GetController(), nullptr);
}

TEST_F(ControllerActions, InitActionParamsCopiesTheSelectionOnceUntilTheNextReset)
{
    SelectFirst(Master);
    Master.GetOptions()->Include(ecoOwnListObjects);
    TQXMEditCtrlDragObject* params = Master.CreateActionParams(ecaRename, {}, true, false);
    EXPECT_EQ(params->GetSrcObjects().Count(), 1u);
    EXPECT_EQ(params->GetOptions() & (dcoPrepared | dcoOwnedSrcObjects | dcoOwnedHitObjects),
              dcoPrepared | dcoOwnedSrcObjects | dcoOwnedHitObjects);
    params->SetActionID(0);
    Master.InitActionParams(params, TControlHandle(), ecaDelete, true, true);
    // Prepared already: neither reset nor filled again, but the id is taken.
    EXPECT_EQ(params->GetSrcObjects().Count(), 1u);
    EXPECT_EQ(params->GetActionID(), ecaDelete);
    Master.InitActionParams(params, TControlHandle(), ecaAdd, true, true);
    EXPECT_EQ(params->GetActionID(), ecaDelete);
    params->Reset();
    Master.GetOptions()->Exclude(ecoOwnListObjects);
}

TEST_F(ControllerActions, WithOption17TheApplicationHearsEveryStateAndTheRunningMark)
{
    Testing::TTestApplication app;
    Master.EnabledActions().Include(ecaDelete);
    TQXMEditCtrlDragObject* params = Master.CreateActionParams(ecaDelete, {}, false, false);
    const auto parameter = reinterpret_cast<Platform::WPARAM>(params);
    const auto received = [&app](Platform::UINT message) {
        std::vector<Platform::LPARAM> values;
        for (const Platform::TMessage& sent : app.Received) {
            if (sent.Msg == message)
                values.push_back(sent.LParam);
        }
        return values;
    };
    EXPECT_TRUE(Master.PerformAction(ecaDelete, params));
    EXPECT_TRUE(received(QXM_WM_EC_ACTION_STATE).empty());
    // The running mark goes on and off once.
    EXPECT_EQ(received(QXM_WM_APP_DRAG_OBJECT_STATE).size(), 2u);

    app.Received.clear();
    Master.GetOptions()->Include(ecoActionStateNotify);
    EXPECT_TRUE(Master.PerformAction(ecaDelete, params));
    EXPECT_THAT(received(QXM_WM_EC_ACTION_STATE),
                ElementsAre(eatActionBegin, eatActionEnter, eatActionSucceded, eatActionDone));
    for (const Platform::TMessage& sent : app.Received) {
        if (sent.Msg == QXM_WM_EC_ACTION_STATE) {
            EXPECT_EQ(sent.WParam, parameter);
        }
    }
    params->Reset();
}

TEST_F(ControllerActions, ADeleteARenameAndAPropertyChangeEachMakeOneUndoStep)
{
    TPropertyBlock element;
    element.AddText(u"Name", u"abc");
    Master.EnabledActions().Include(ecaDelete);
    SelectFirst(Master);
    Master.SetUndoManager(&Undo);

    EXPECT_TRUE(Master.PerformAction(ecaDelete, nullptr));
    EXPECT_TRUE(Master.PerformAction(ecaRename, nullptr));
    Master.ActionObject = &element;
    EXPECT_TRUE(ECChangeProperty<UString>(&Master, u"abc", u"Name"));
    EXPECT_THAT(Undo.Steps, ElementsAre("Delete Element", "Rename Element", "Set Element 'abc'"));
    EXPECT_EQ(Undo.Depth, 0);
    EXPECT_EQ(Log.Count("master.RenameElements()"), 1);
    EXPECT_EQ(Log.Count("master.SetElementsProperty"), 1);
    EXPECT_TRUE(Master.TestData().RunningActions.empty());
    EXPECT_TRUE(Master.TestData().UsedParamObjects.empty());
}

/*
 * Records everything an element action does in one shared log, so that a test can check calls,
 * undo brackets and states in the order they happened. The tests set the answers of the controller
 * through its public fields, perform an action, and then read the log, the undo steps or the
 * counters. The undo history and the controller keep references to that log, so it has to outlive
 * both. Parameter objects come from the controller's CreateDragObject and count themselves in the
 * integer its LiveCounter points to.
 */
#pragma once

// The fakes of the element-action tests: an undo history that records its brackets, parameter
// objects that count themselves, a controller that records its steps and states, an element
// with properties of its own, and the fixture that puts them together.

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

// A named namespace: the fixture is one type in every test file that includes it, as the
// test framework requires of one test suite.
namespace ControllerActionsTesting {

// The names go by position in the table. A state outside 0 to 7, such as -1, gives "?" and is
// never used as an index.
inline const char* StateName(TQXMECActionState state)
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
    // Each open operation has its own count of saved objects. After Begin, Save, Save and another
    // Begin the current count is 0, and the End of the inner operation brings back 2.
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
        // A save outside any bracket is logged but not counted, as there is no counter to raise.
        if (!FSaved.empty())
            ++FSaved.back();
        FLog.Add("undo.Save(" + Platform::UStringToUtf8(UString(text)) + "|"
                 + Platform::UStringToUtf8(UString(propertyName)) + ")");
    }
    void DiscardLastSavedObject() override {}
    bool RollbackEditOperation(Platform::UStringView /*text*/) override { return false; }
    // Every call adds its text to Steps, whatever the depth, so a test sees the texts in the order
    // the brackets were closed.
    void EndEditOperation(Platform::UStringView text) override
    {
        // Depth goes down even without a matching Begin, so a surplus End shows up as a negative
        // number, while FSaved is only popped when it holds something.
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
        // The flag is ignored: the answer is always the count of the innermost open operation, or
        // 0 when none is open.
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
    // Keeps a reference to the counter, not a copy, so the integer must live longer than the
    // object.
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
    // The base receives a copy of the name before it is moved into FName; base classes are
    // initialised before members.
    TActionController(std::string name, TCallLog& log)
        : TTestController(nullptr, nullptr, name, &log)
        , FName(std::move(name))
        , FLog(log)
    {
        // Puts the controller into edit mode from the start, so that a test need not switch to it.
        SetModeDirectly(TQXMControllerMode::cmEdit);
    }
    ~TActionController() override
    {
        // The objects count into this controller's counter, so they go first, unless the
        // test leaves them to the base's destructor.
        if (!KeepParams)
            FreeActionParams();
    }

    // An entry in Handlers replaces the base for that id: the handler supplies both the result and
    // the handled flag, and updateView stays as it came in. Ids without an entry go to the base
    // and are not logged here.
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
        // The hook runs after the log entry and before RemoveResult is read, so it may still
        // change the result.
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
        // Always reports success and tells through ParamResProperty whether the property was
        // taken, so a test can separate a call that ran from a change that took effect.
        FLog.Add(FName + ".SetElementsProperty");
        (void)params->SetParam<std::int32_t>(ParamResProperty, PropertyTaken ? 1 : 0);
        return true;
    }
    void UpdateObjectsList() override { FLog.Add(FName + ".UpdateObjectsList"); }
    Bo_ns::IBlockObject* GetActionObject(Bo_ns::IQXMEditObject* object,
                                         TQXMEditControllerAction actionID) override
    {
        // Overrides the base for any element and id; reset it to null to get the base's choice
        // again.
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
        // A master of another type, or none, gives a null pointer here and appears as "?" in the
        // log.
        const auto* named = dynamic_cast<TActionController*>(master);
        FLog.Add(FName + ":" + StateName(state) + "(" + std::to_string(actionID) + ") from "
                 + (named ? named->FName : std::string("?")));
        // Remembered at the moment of the result, as the parameter object can be reset and reused
        // afterwards. A later result overwrites it, and a result without parameters makes it null.
        if (state == eatActionSucceded || state == eatActionFailed || state == eatActionNotHandled)
            OriginAtResult = params ? params->ActionInfo().OriginController : nullptr;
        // The veto is placed in the parameter object, so it has no effect when the action is
        // announced without one.
        if (VetoAtBegin && state == eatActionBegin && params)
            params->SetAccept(false);
        // Thrown after the entry was logged, so the log shows the state at which the receiver
        // failed. The base's handler is not reached then.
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
        // An object handed in is kept as it is; only an empty slot gets a new one. MadeParams
        // counts the objects made and never goes down, while *LiveCounter counts those still
        // existing.
        if (!dragObject) {
            dragObject = new TCountedParams(control, this, *LiveCounter);
            ++MadeParams;
        }
        return true;
    }
    void SetUndoManager(Bo_ns::IUndoManager* manager) { FUndoManager = manager; }
    using TTestController::FOnBeginElementAction;

    // Keyed by action id, so there is at most one handler for each id.
    std::map<TQXMEditControllerAction,
             std::function<bool(TQXMEditCtrlDragObject* params, bool& handled)>>
        Handlers;
    std::function<void(TQXMEditCtrlDragObject* params)> OnRemove;
    bool RemoveResult = true;
    bool RenameResult = true;
    bool PropertyTaken = true;
    bool VetoAtBegin = false;
    bool CheckHibernate = false;
    // -1 equals none of the states StateName knows, so by default nothing is thrown.
    TQXMECActionState ThrowAtState = -1;
    Bo_ns::IBlockObject* ActionObject = nullptr;
    /// The origin the parameter object names when the result is announced.
    TQXMEditControllerBase* OriginAtResult = nullptr;
    int MadeParams = 0;
    int LiveParams = 0;
    // Points to the member above by default. That member is gone by the time the base's destructor
    // runs, so a test that sets KeepParams must first point this to an integer outside the
    // controller.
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
    // The two bases are independent: the block can be used as an element and as the owner of
    // properties, and properties are added after construction.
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

// Brings up a master controller with an undo history and one log, which is what each test starts
// from. The undo history is not attached by default; a test that wants steps recorded calls
// SetUndoManager itself.
class ControllerActions : public Testing::TQXMDataTest
{
protected:
    // The body runs after the members below are built, and the destructor's body runs before they
    // are destroyed, so the type infos are withdrawn while Master still exists.
    ControllerActions() { InitParamTypeInfos(); }
    ~ControllerActions() override { DeinitParamTypeInfos(); }

    /// Element 0 of the master's context selected.
    void SelectFirst(TActionController& controller)
    {
        // The element is made once, in the Elements of the first controller passed in. A later
        // call with another controller selects that same element within the other's context, and
        // each call adds one more entry to the selection.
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
            // An entry counts as a state when it contains a colon: "master:Begin(1) from master"
            // does, "master.UpdateObjectsList" does not. Other logged texts must therefore be free
            // of colons.
            if (call.find(':') != std::string::npos)
                states.push_back(call);
        }
        return states;
    }

    TCapturedFormatter Trace{u"-debug:0x22005"};
    // Declared before Undo and Master, which take a reference to it; members are destroyed in
    // reverse order, so it is still there when they go.
    TCallLog Log;
    TRecordingUndoManager Undo{Log};
    TActionController Master{"master", Log};
    // Null until SelectFirst has run; a test that uses the element has to call that first.
    Testing::TTestElement* First = nullptr;
};

}  // namespace ControllerActionsTesting

using namespace ControllerActionsTesting;

// The Lua script controller and its trigger list, chained as the script frame chains them:
// the working copy across a switch of the edited object, saving, the enable switch, the
// send's failures, and the triggers' texts, picker and drops.

#include "../Base/ControllerActions.h"
#include "../Logic/LogicFixture.h"

#include <Components/QXMObjectEditor/Core/Actions/EditCtrlDragObject.h>
#include <Components/QXMObjectEditor/Core/Controller/ActionIds.h>
#include <Components/QXMObjectEditor/Core/Controller/ActionStates.h>
#include <Components/QXMObjectEditor/Core/Controller/ControllerMode.h>
#include <Components/QXMObjectEditor/Core/Controller/UpdateReason.h>
#include <Components/QXMObjectEditor/Core/Visualizer/ECTextIntf.h>
#include <Platform/Base/TimeSource.h>
#include <QXMClientComponent/ConnectionDialogPresenter.h>
#include <QXMClientComponent/QXMCommunicationClient.h>
#include <QXMData/Core/BlockObject.h>
#include <QXMData/Core/ContainerInterfaces.h>
#include <QXMData/Core/EditCtrlBaseInit.h>
#include <QXMQVData/Devices/BaseDeviceIntf.h>
#include <QXMQVData/Ids/LogicID.h>
#include <QXMQVData/Logic/Logic.h>
#include <QXMQVData/Logic/ScriptLUA.h>
#include <QXMQVData/Manager/QV5AppMessages.h>
#include <QXMQVData/Objects/QVObjectIntf.h>
#include <QXMQVData/Project/QVProject.h>
#include <QXMQVLogic/Messages/QVLogicMessages.h>
#include <QXMQVLogic/QVControls/PickerTarget.h>
#include <QXMQVLogic/Scripts/Ctrlscriptlua.h>
#include <QXMQVLogic/Scripts/Ctrlscriptluatrigger.h>
#include <QXMQVLogic/TestSupport/StandInCore.h>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace Testing {

using Platform::UString;
using Qvlogic_ns::TEditControllerScriptLUA;
using Qvlogic_ns::TEditControllerScriptLUATrigger;
using Qxm_ctrls::TQXMControllerMode;
using Qxm_ctrls::TQXMEditControllerAction;
using Qxm_ctrls::TQXMEditCtrlDragObject;

/// A connection dialog that answers as told and remembers the address it was shown.
class TAnsweringDialogPresenter : public Qxmcc_ns::IConnectionDialogPresenter
{
public:
    // The dialog is handed to its caller as a unique_ptr and may be gone when the test looks, so
    // it writes what it saw into the presenter, which the test fixture owns.
    class TDialog : public Qxmcc_ns::IConnectionDialog
    {
    public:
        explicit TDialog(TAnsweringDialogPresenter& owner)
            : FOwner(owner)
        {}
        void SetCaption(Platform::UStringView) override {}
        // Records the preset address and leaves it unchanged; true tells the caller that it was
        // taken.
        bool SetDeviceAddr(Qxmcslib_ns::TDeviceAddr& address) override
        {
            FOwner.ShownPID = address.GetPID();
            FOwner.ShownDID = address.GetDID();
            return true;
        }
        int ShowModal() override
        {
            ++FOwner.Shown;
            return FOwner.Answer;
        }
        // Leaves the caller's address as it was, so an accepting answer would go on with whatever
        // the caller passed in.
        bool GetDeviceAddr(Qxmcslib_ns::TDeviceAddr&) override { return true; }

    private:
        TAnsweringDialogPresenter& FOwner;
    };

    std::unique_ptr<Qxmcc_ns::IConnectionDialog> CreateDialog(Qxmcc_ns::TQXMCommunicationClient&,
                                                              TKind kind) override
    {
        Kind = kind;
        return std::make_unique<TDialog>(*this);
    }

    // The value that the cancel test uses; as the default it keeps a test that doesn't care about
    // the dialog from going on to a connection.
    int Answer = 2;
    int Shown = 0;
    // Starts at a kind other than the V6 the cancel test expects, so that check can only pass once
    // CreateDialog() has run.
    TKind Kind = TKind::Older;
    std::uint32_t ShownPID = 0;
    std::uint32_t ShownDID = 0;
};

// Tests work on two levels: SetScript() and Text() reach the script's properties directly, while
// Lua and Triggers act as the user interface does. A test that needs a stored text sets it first
// and then calls Make(), which creates, links and switches on both controllers. Tests without a
// script or context build their own controller instead of calling Make().
class ScriptLUATest : public TLogicFixture
{
protected:
    ScriptLUATest()
    {
        Qxmcc_ns::TQXMCommunicationClient::ResetProcessWideState();
        Qxmcc_ns::SetConnectionDialogPresenter(&Dialog);
    }
    // Dialog is registered by raw pointer, so it is unregistered here, before the members are
    // destroyed.
    ~ScriptLUATest() override { Qxmcc_ns::SetConnectionDialogPresenter(nullptr); }

    // The cast is to a reference, so a logic object of another type throws std::bad_cast instead
    // of giving a null to work with.
    Qvd_ns::TScriptLUA& Script() { return dynamic_cast<Qvd_ns::TLogic&>(Logic()).GetScriptLUA(); }
    UString Text(const char16_t* name) { return Script().GetPropertyText(name, nullptr, u""); }
    // Writes the saved property itself, past the controller and its working copy.
    void SetScript(const UString& text) { (void)Script().SetPropValue(u"Script", text); }

    /// The script controller switched on with the script, and the trigger list following it.
    void Make()
    {
        const Bo_ns::TQXMEditCtrlBaseInit init{Platform::Ui::TControlHandle()};
        Lua = std::make_unique<TEditControllerScriptLUA>(&Owner, &init);
        Triggers = std::make_unique<TEditControllerScriptLUATrigger>(&Owner, &init);
        Triggers->SetECSelect(Lua.get());
        // The links must stand before the context is set: only the script controller gets one
        // below, and the trigger list reaches the script's triggers through it.
        Lua->LinkToMaster(Triggers.get(), true, Qxm_ctrls::surDoneAction,
                          Qxm_ctrls::TQXMECActionSet{Qxm_ctrls::ecaSetProperty});
        Triggers->SetEditMode(TQXMControllerMode::cmEdit);
        Lua->SetEditMode(TQXMControllerMode::cmEdit);
        Lua->SetContext(&Script(), true, nullptr);
    }
    bool Enabled(Qxm_ctrls::TQXMEditControllerBase& controller, TQXMEditControllerAction action)
    {
        return controller.IsActionEnabled(action, nullptr);
    }
    // Counts from 0, in the order of the script's table. A missing trigger throws, so the test
    // fails with a message instead of using a null pointer. Tests fetch the trigger anew for each
    // check and keep no reference across a save or an undo.
    Qvd_ns::TLUAScriptTrigger& Trigger(std::uint32_t index)
    {
        auto* trigger =
            dynamic_cast<Qvd_ns::TLUAScriptTrigger*>(Script().Triggers().GetByIndex(index));
        if (!trigger)
            throw std::runtime_error("no trigger");
        return *trigger;
    }
    // A trigger without the property gives 0xFFFFFFFF, which keeps that case apart from 0, the
    // value of a trigger that has no source yet.
    std::uint32_t LogicIDOf(Qvd_ns::TLUAScriptTrigger& trigger)
    {
        const auto* id = trigger.GetPropValue<Qvd_ns::TLogicID>(u"LogicID");
        return id ? id->GetValue() : 0xFFFFFFFF;
    }

    /// A drag of the id onto the row (none: -1) at the column, as the view hands it over.
    std::unique_ptr<TQXMEditCtrlDragObject>
    DragOnto(Qvd_ns::TLogicID& id, std::int32_t row, std::int32_t column)
    {
        auto drag =
            std::make_unique<TQXMEditCtrlDragObject>(Platform::Ui::TControlHandle(), nullptr);
        // The id is passed by address; callers declare it before the drag, so that it outlives it.
        drag->AddSrcObject(&id);
        // With row -1 no hit object is added, and the drag then carries just its source and the
        // column.
        if (row >= 0)
            drag->AddHitObject(Triggers->GetElementObject(nullptr, row), row);
        drag->SetHitColumn(column);
        return drag;
    }

    // Function a has a comment and b has none, so the two rows show both ways a trigger gets its
    // text. Neither has a source, so both ids start at 0.
    static constexpr char16_t TwoTriggers[] = u"function a() end\nfunction b() end\n"
                                              u"trigger={\n  {func=a, comment='first'},\n"
                                              u"  {func=b},\n}\n";

    // Declared before the controllers and therefore destroyed after them, as is the dialog
    // presenter.
    TStandInCore Server;
    TAnsweringDialogPresenter Dialog;
    std::unique_ptr<TEditControllerScriptLUA> Lua;
    std::unique_ptr<TEditControllerScriptLUATrigger> Triggers;
};

TEST_F(ScriptLUATest, TheControllersTextsAndIds)
{
    Make();
    EXPECT_EQ(Lua->GetControllerTypeID(), 0x01120081u);
    EXPECT_EQ(Lua->GetCaption(), u"QXM Script");
    EXPECT_EQ(Lua->GetElementTypeName(), u"ScriptLUA");
    EXPECT_EQ(Triggers->GetControllerTypeID(), 0x01120082u);
    EXPECT_EQ(Triggers->GetCaption(), u"TriggerTable");
    EXPECT_EQ(Triggers->GetElementTypeName(), u"LUA Trigger");
    EXPECT_NE(Lua->GetInterface(Qxm_ctrls::IID_IQXMEC_Text), nullptr);
    EXPECT_EQ(Lua->GetClient().GetDeviceGeneration(), Qxmcc_ns::TQXMDeviceGeneration::dgQN8700);
    EXPECT_TRUE(
        Triggers->GetUndoActions()->Contains(TEditControllerScriptLUATrigger::SelectedAction));
    // Each entry joins the action's number, its name and its caption.
    EXPECT_EQ(ActionNames(*Lua), (std::vector<std::string>{"100 ECA_SCRIPTLUA_SAVE Save",
                                                           "101 ECA_SCRIPTLUA_SEND Send"}));
    // The list names no actions here, although picking a source and the selection action can be
    // enabled on it, as the picker test shows.
    EXPECT_TRUE(ActionNames(*Triggers).empty());
}

// Two properties are involved: Script holds the saved text and ScriptTmp an edit that was left
// unsaved. Leaving the script fills ScriptTmp, coming back prefers it to Script, and saving moves
// the text to Script and clears ScriptTmp.
TEST_F(ScriptLUATest, AnEditSurvivesLeavingTheScriptAndSavingEmptiesTheWorkingCopy)
{
    SetScript(u"x = 1\n");
    Make();
    EXPECT_EQ(Lua->GetText(0), u"x = 1\n");
    EXPECT_FALSE(Enabled(*Lua, TEditControllerScriptLUA::SaveAction));
    // Whether the text counts as modified depends on comparing it with the saved one, not on
    // SetText() having been called.
    Lua->SetText(u"x = 1\n", 0);
    EXPECT_FALSE(Lua->IsModified()) << "the saved text is no change";
    Lua->SetText(u"x = 2\n", 0);
    EXPECT_TRUE(Lua->IsModified());

    // Switching the controller off is what stores the edit; until now the text was held by the
    // controller.
    Lua->SetEditMode(TQXMControllerMode::cmOff);
    EXPECT_EQ(Text(u"ScriptTmp"), u"x = 2\n");
    EXPECT_EQ(Text(u"Script"), u"x = 1\n");

    Lua->SetEditMode(TQXMControllerMode::cmEdit);
    // The context is set again as if the user had come back. Script still holds "x = 1", so the "x
    // = 2" below can only stem from the working copy.
    Lua->SetContext(&Script(), true, nullptr);
    EXPECT_EQ(Lua->GetText(0), u"x = 2\n");
    EXPECT_TRUE(Enabled(*Lua, TEditControllerScriptLUA::SaveAction));

    // Taken just before saving, so that the comparison below covers the save alone.
    const std::uint32_t steps = UndoStepCount();
    ASSERT_TRUE(Lua->PerformAction(TEditControllerScriptLUA::SaveAction, nullptr));
    EXPECT_EQ(Text(u"Script"), u"x = 2\n");
    EXPECT_EQ(Text(u"ScriptTmp"), u"");
    EXPECT_FALSE(Lua->IsModified());
    EXPECT_EQ(UndoStepCount(), steps) << "saving is no undo step";
}

TEST_F(ScriptLUATest, SavingParsesTheTextIntoTheTriggersAndTheErrorText)
{
    Make();
    Lua->SetText(TwoTriggers, 0);
    ASSERT_TRUE(Lua->PerformAction(TEditControllerScriptLUA::SaveAction, nullptr));
    EXPECT_EQ(Text(u"ErrorMsg"), u"");
    ASSERT_EQ(Script().Triggers().Size(), 2u);
    // Compares addresses: the list works on the script's own trigger container and not on a copy.
    EXPECT_EQ(Triggers->GetTriggers(), &Script().Triggers());
    EXPECT_EQ(Triggers->GetElementCount(nullptr, false, true), 2);

    // Two braces are opened and one is closed, so parsing must fail. The save still succeeds,
    // since a text with errors is kept for further editing and the error goes to ErrorMsg.
    Lua->SetText(u"trigger={ {id=1}\n", 0);
    ASSERT_TRUE(Lua->PerformAction(TEditControllerScriptLUA::SaveAction, nullptr));
    EXPECT_EQ(Text(u"Script"), u"trigger={ {id=1}\n") << "a text with errors is stored";
    // Index 0 is the script's text and index 1 the error text; another index, such as 7, gives an
    // empty text.
    EXPECT_FALSE(Lua->GetText(1).empty());
    EXPECT_EQ(Lua->GetText(1), Text(u"ErrorMsg"));
    EXPECT_EQ(Lua->GetText(7), u"");
}

TEST_F(ScriptLUATest, WithoutAScriptNothingIsStoredOrEnabled)
{
    const Bo_ns::TQXMEditCtrlBaseInit init{Platform::Ui::TControlHandle()};
    TEditControllerScriptLUA lua(&Owner, &init);
    lua.SetEditMode(TQXMControllerMode::cmEdit);
    // The context is the container of the older scripts, or null if the logic has none. Neither is
    // a Lua script, so the controller has nothing to work on.
    lua.SetContext(Logic().GetScripts() ? dynamic_cast<Bo_ns::IBlockObject*>(Logic().GetScripts())
                                        : nullptr,
                   true, nullptr);
    // The text is dropped: it is neither kept for GetText() nor counted as a change.
    lua.SetText(u"x", 0);
    EXPECT_FALSE(lua.IsModified());
    EXPECT_EQ(lua.GetText(0), u"");
    EXPECT_FALSE(lua.GetAllEnabled());
    // False means that nothing could be written. With a script the call returns true even when it
    // switches off, so the result is no copy of the switch's state.
    EXPECT_FALSE(lua.SetAllEnabled(true));
    EXPECT_FALSE(Enabled(lua, TEditControllerScriptLUA::SaveAction));
    EXPECT_FALSE(Enabled(lua, TEditControllerScriptLUA::SendAction));
}

// The fixture's script starts without a text. An unsaved edit is enough to enable sending; it need
// not be saved first.
TEST_F(ScriptLUATest, SendNeedsAText)
{
    Make();
    EXPECT_FALSE(Enabled(*Lua, TEditControllerScriptLUA::SendAction));
    Lua->SetText(u"x", 0);
    EXPECT_TRUE(Enabled(*Lua, TEditControllerScriptLUA::SendAction));
}

TEST_F(ScriptLUATest, TheEnableSwitchWritesTheScriptsProperty)
{
    Make();
    EXPECT_TRUE(Lua->SetAllEnabled(false));
    EXPECT_FALSE(Lua->GetAllEnabled());
    EXPECT_TRUE(Lua->SetAllEnabled(true));
    EXPECT_TRUE(Lua->GetAllEnabled());
}

// Cancelling is the user's choice and brings up no message, unlike a device that can't be reached.
// The dialog is still shown once, preset with the ids of the project and device the script belongs
// to.
TEST_F(ScriptLUATest, ACancelledDialogEndsTheSendSilently)
{
    Make();
    Lua->SetText(u"x", 0);
    Dialog.Answer = 2;
    Lua->SendScript();
    EXPECT_EQ(Dialog.Shown, 1);
    EXPECT_EQ(Dialog.Kind, Qxmcc_ns::IConnectionDialogPresenter::TKind::V6);
    // The project id is compared in its big-endian form, the form the address carries.
    EXPECT_EQ(Dialog.ShownPID, Project->GetProjectIDBigEndian());
    EXPECT_EQ(Dialog.ShownDID, Device->AsQVO()->AsBO()->GetID());
    EXPECT_TRUE(Presenter.Requests().empty());
}

// ---- Triggers ------------------------------------------------------------------------------

TEST_F(ScriptLUATest, TheTriggerColumns)
{
    // Adds a third trigger with neither function nor comment, which the first two don't cover.
    SetScript(UString(TwoTriggers) + u"trigger[3] = {}\n");
    Make();
    ASSERT_EQ(Triggers->GetElementCount(nullptr, false, true), 3);
    std::int32_t index = 0;
    // Rows count from 0, while column 0 shows the trigger's number from 1: row 2 reads "3".
    const auto cell = [&](std::int32_t row, std::int32_t column) {
        return Triggers->GetElementText(Triggers->GetElementObject(nullptr, row), column, index);
    };
    EXPECT_EQ(cell(0, 0), u"1");
    // Column 1 shows the comment if there is one, otherwise the function's name, otherwise a fixed
    // text. Row 0 has both a function and a comment and shows "first"; row 1 falls back to "b".
    EXPECT_EQ(cell(0, 1), u"first");
    EXPECT_EQ(cell(1, 1), u"b");
    EXPECT_EQ(cell(2, 0), u"3");
    EXPECT_EQ(cell(2, 1), u"(unknown function)");
    EXPECT_EQ(cell(2, 3), u"");
}

TEST_F(ScriptLUATest, ALogicIdOfAnotherDeviceNamesItsDevice)
{
    SetScript(TwoTriggers);
    Make();
    // Trigger 0 gets an id of this second device and trigger 1 an id of the script's own device,
    // so one list holds both cases.
    Qvd_ns::IBaseDevice& other = AddDevice();
    (void)Trigger(0).GetPropValue<Qvd_ns::TLogicID>(u"LogicID")->ReInit(SystemLogic(1, 0, &other));
    (void)Trigger(1).GetPropValue<Qvd_ns::TLogicID>(u"LogicID")->ReInit(SystemLogic(1));
    std::int32_t index = 0;
    auto* own = Triggers->GetElementObject(nullptr, 1);
    auto* foreign = Triggers->GetElementObject(nullptr, 0);
    auto* ownID = Trigger(1).GetPropValue<Qvd_ns::TLogicID>(u"LogicID");
    auto* foreignID = Trigger(0).GetPropValue<Qvd_ns::TLogicID>(u"LogicID");
    EXPECT_EQ(Triggers->GetElementText(own, 2, index), ownID->GetDisplayText(false, false));
    EXPECT_EQ(Triggers->GetElementText(foreign, 2, index), foreignID->GetDisplayText(true, false));
    // Makes the two checks above mean something: if both forms of the text were equal, they would
    // pass whichever one the list used.
    EXPECT_NE(foreignID->GetDisplayText(true, false), foreignID->GetDisplayText(false, false));
}

TEST_F(ScriptLUATest, PickingASourceShowsThePickerWithTheTriggersId)
{
    SetScript(TwoTriggers);
    Make();
    (void)Triggers->ClearSelection(true);
    // Without a selected trigger there is no id the picker could edit, so the action is off.
    EXPECT_FALSE(Enabled(*Triggers, TEditControllerScriptLUATrigger::PickSourceAction));
    SelectOnly(*Triggers, {1});
    EXPECT_TRUE(Enabled(*Triggers, TEditControllerScriptLUATrigger::PickSourceAction));
    EXPECT_TRUE(Enabled(*Triggers, TEditControllerScriptLUATrigger::SelectedAction));
    // The arguments are row and column. Column 1 opens nothing, column 2 is the source.
    Triggers->DoDblClick(1, 1);
    EXPECT_TRUE(App.ReceivedOf(Qvd_ns::QXM_WM_QV5APP_LOGIC_SOURCES_SHOW).empty())
        << "only the source column opens the picker";
    Triggers->DoDblClick(1, 2);
    const auto shown = App.ReceivedOf(Qvd_ns::QXM_WM_QV5APP_LOGIC_SOURCES_SHOW);
    ASSERT_EQ(shown.size(), 1u);
    // The message carries plain integers that stand for pointers, so the types read here must be
    // exactly those the sender put in: a drag object in WParam and an ILogicID in LParam.
    auto* params = reinterpret_cast<TQXMEditCtrlDragObject*>(shown[0].WParam);
    ASSERT_NE(params, nullptr);
    // Compares addresses: the picker gets the id of the selected trigger itself. The cast brings
    // the expected pointer to the interface type sent in the message.
    EXPECT_EQ(
        reinterpret_cast<Qvd_ns::ILogicID*>(shown[0].LParam),
        static_cast<Qvd_ns::ILogicID*>(Trigger(1).GetPropValue<Qvd_ns::TLogicID>(u"LogicID")));
}

TEST_F(ScriptLUATest, ALogicIdDroppedOnTwoSelectedTriggersSetsBothInOneStep)
{
    SetScript(TwoTriggers);
    Make();
    SelectOnly(*Triggers, {0, 1});
    Qvd_ns::TLogicID picked(SystemLogic(2), 0);
    // Hits row 0 alone, yet both rows are set, because the row hit is part of a multiple
    // selection.
    const auto drag = DragOnto(picked, 0, 2);
    // The drag-over comes first, as in a real drag: it decides on acceptance and notes in the drag
    // which property the drop will set.
    ASSERT_TRUE(Triggers->DoDragOver(drag.get()));
    EXPECT_TRUE(drag->GetAccept());
    EXPECT_EQ(drag->GetParamStr(u"DropProperty"), u"LogicID");
    // Counted after the drag-over, so the single step is that of the drop, however many triggers
    // it sets.
    const std::uint32_t steps = UndoStepCount();
    Triggers->DoDragDrop(drag.get());
    EXPECT_EQ(LogicIDOf(Trigger(0)), SystemLogic(2));
    EXPECT_EQ(LogicIDOf(Trigger(1)), SystemLogic(2));
    EXPECT_EQ(UndoStepCount(), steps + 1);
}

TEST_F(ScriptLUATest, UndoingADropOnTwoTriggersRestoresBothAndTheText)
{
    // The table's header carries the time it was generated: the re-drop must write the same
    // text, so the wall clock may not pass a second between the two drops.
    Platform::TManualTimeSource clock(Platform::QueryPerformanceCounter(), Platform::WallClockUs());
    // Declared after the clock, so the scope ends before the clock it refers to is destroyed.
    const Platform::TTimeSourceScope scope(clock);
    SetScript(TwoTriggers);
    Make();
    (void)Trigger(1).GetPropValue<Qvd_ns::TLogicID>(u"LogicID")->ReInit(SystemLogic(1));
    // Read after trigger 1 got its id, so this is the state just before the drop.
    const UString oldText = Text(u"Script");
    SelectOnly(*Triggers, {0, 1});
    Qvd_ns::TLogicID picked(SystemLogic(2), 0);
    // A failed ASSERT inside the lambda leaves only the lambda. The checks after each call are
    // what reveal a drop that didn't happen.
    const auto drop = [&] {
        const auto drag = DragOnto(picked, 0, 2);
        ASSERT_TRUE(Triggers->DoDragOver(drag.get()));
        Triggers->DoDragDrop(drag.get());
    };
    drop();
    ASSERT_EQ(LogicIDOf(Trigger(0)), SystemLogic(2));
    ASSERT_EQ(LogicIDOf(Trigger(1)), SystemLogic(2));
    const UString newText = Text(u"Script");
    // The drop must change the script's text as well as the ids; were the text unchanged, the undo
    // check below would prove nothing.
    ASSERT_NE(newText, oldText);

    Undo();
    // The triggers started from different ids, 0 and SystemLogic(1), so an undo that gave both the
    // same value would show.
    EXPECT_EQ(LogicIDOf(Trigger(0)), 0u);
    EXPECT_EQ(LogicIDOf(Trigger(1)), SystemLogic(1));
    EXPECT_EQ(Text(u"Script"), oldText);

    // Selects both again, so the second drop doesn't depend on what the undo left selected.
    SelectOnly(*Triggers, {0, 1});
    drop();
    EXPECT_EQ(LogicIDOf(Trigger(0)), SystemLogic(2));
    EXPECT_EQ(LogicIDOf(Trigger(1)), SystemLogic(2));
    EXPECT_EQ(Text(u"Script"), newText);
}

// With a single selection the row hit wins: the drop on row 1 selects it and sets trigger 1, while
// trigger 0, selected until then, keeps its 0.
TEST_F(ScriptLUATest, ADropOnAnotherTriggerMovesTheSingleSelectionFirst)
{
    SetScript(TwoTriggers);
    Make();
    SelectOnly(*Triggers, {0});
    Qvd_ns::TLogicID picked(SystemLogic(3), 0);
    const auto drag = DragOnto(picked, 1, 2);
    ASSERT_TRUE(Triggers->DoDragOver(drag.get()));
    Triggers->DoDragDrop(drag.get());
    EXPECT_EQ(LogicIDOf(Trigger(0)), 0u);
    EXPECT_EQ(LogicIDOf(Trigger(1)), SystemLogic(3));
    EXPECT_EQ(Triggers->GetSelectedIndex(), 1);
}

TEST_F(ScriptLUATest, AnIdDraggedOverAnotherColumnIsRefusedUnlessThePickerAssigns)
{
    SetScript(TwoTriggers);
    Make();
    SelectOnly(*Triggers, {0});
    Qvd_ns::TLogicID picked(SystemLogic(3), 0);
    const auto drag = DragOnto(picked, -1, 1);
    // The return value and the acceptance are separate: the list handles the drag and returns
    // true, but refuses the drop because column 1 takes no id.
    ASSERT_TRUE(Triggers->DoDragOver(drag.get()));
    EXPECT_FALSE(drag->GetAccept());
    // The same drag, still without a row and over column 1, is accepted once it asks for direct
    // assignment and names the property; the column no longer matters.
    ASSERT_TRUE(drag->SetParam<bool>(u"AssignDirect", true));
    ASSERT_TRUE(drag->SetParam<UString>(u"DropProperty", UString(u"LogicID")));
    ASSERT_TRUE(Triggers->DoDragOver(drag.get()));
    EXPECT_TRUE(drag->GetAccept());
}

TEST_F(ScriptLUATest, TheTriggerListWithoutContextMakesThePickerLetGo)
{
    const Bo_ns::TQXMEditCtrlBaseInit init{Platform::Ui::TControlHandle()};
    {
        TEditControllerScriptLUATrigger triggers(&Owner, &init);
        triggers.SetEditMode(TQXMControllerMode::cmEdit);
        triggers.SetContext(nullptr, true, nullptr);
        // A null context is passed on as a selection of nothing, with both parameters zero. The
        // last message is checked, since earlier ones may have been sent while the list was set
        // up.
        const auto selects = App.ReceivedOf(Qvd_ns::QXM_WM_QV5APP_LOGIC_SOURCES_SELECT);
        ASSERT_FALSE(selects.empty());
        EXPECT_EQ(selects.back().WParam, 0u);
        EXPECT_EQ(selects.back().LParam, 0);
    }
    // Read after the block because the list's destruction belongs to the test. Over its whole life
    // exactly one such message is sent, carrying the kind of picker to let go of.
    const auto released = App.ReceivedOf(Qvd_ns::QXM_WM_QV5APP_REFRESH_PICKER);
    ASSERT_EQ(released.size(), 1u);
    EXPECT_EQ(released[0].LParam, TEditControllerScriptLUATrigger::LogicPickerKind);
}

}  // namespace Testing

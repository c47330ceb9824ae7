// The conditions of an output function: the default condition's place, the picker requests,
// the columns, drops by column and by the pickers' Assign, phases and levels.

#include "OutputFctsFixture.h"

#include <Components/QXMObjectEditor/Core/Actions/EditCtrlDragObject.h>
#include <Components/QXMObjectEditor/Core/Controller/ActionIds.h>
#include <Platform/Loop/MessageWindow.h>
#include <QXMData/Core/BlockObject.h>
#include <QXMData/Core/ContainerInterfaces.h>
#include <QXMData/Properties/PropertyData.h>
#include <QXMQVData/Ids/AudioID.h>
#include <QXMQVData/Ids/LogicID.h>
#include <QXMQVData/Ids/PotID.h>
#include <QXMQVData/Logic/OFCondition.h>
#include <QXMQVData/Logic/OutputFct.h>
#include <QXMQVData/Manager/QV5AppMessages.h>
#include <QXMQVData/Objects/QVClassRegistry.h>
#include <QXMQVLogic/Logic/Ctrloutputfctconds.h>
#include <QXMQVLogic/Logic/Ctrloutputfcts.h>
#include <QXMQVLogic/QVControls/PickerTarget.h>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace Testing {

using Qvd_ns::TOFCondition;
using Qvlogic_ns::TEditControllerOutputFctConds;

// Open() sets up the usual chain: a function, the list showing it, and the conditions controller
// following that list's selection. Tests then change conditions directly or through the controller
// and check the condition objects.
class OutputFctCondsTest : public OutputFctsFixture
{
protected:
    /// One output function with the conditions, selected in the list the conditions follow.
    void Open(std::uint32_t conditions)
    {
        // The function has to exist before the list is made, and the list before the conditions
        // controller. Selecting row 0 comes last, as it is what gives the conditions their
        // function.
        Function = &AddFct(u"Mix", conditions);
        List = MakeList();
        Conditions = MakeConditions(*List);
        SelectOnly(*List, {0});
    }
    TOFCondition& Condition(std::uint32_t index) { return ConditionOf(*Function, index); }
    // The assertion needs a function returning void, and when it fails it leaves only this helper,
    // not the test that called it. A negative result means the property was not set.
    static void SetValue(TOFCondition& condition, const char16_t* name, std::uint32_t value)
    {
        ASSERT_GE(condition.SetPropertyValue(name, Bo_ns::TQXMPropertyData(value)), 0);
    }
    static void SetLevel(TOFCondition& condition, const char16_t* name, std::int8_t level)
    {
        // The level is stored as a char, the type the tests read it back with. The braces refuse a
        // narrowing conversion, so this compiles only where char is signed and can hold -101.
        ASSERT_GE(condition.SetPropertyValue(name, Bo_ns::TQXMPropertyData(char{level})), 0);
    }
    // Returns the id object inside the condition, not a copy: setting the phase through it changes
    // what the columns show.
    static Qvd_ns::TAudioID* Audio(TOFCondition& condition, const char16_t* name)
    {
        return condition.GetPropValue<Qvd_ns::TAudioID>(name);
    }
    /// A drag from another view of one object onto the row and column.
    std::unique_ptr<Qxm_ctrls::TQXMEditCtrlDragObject>
    DragOnto(Bo_ns::IQXMEditObject* dragged, std::int32_t row, std::int32_t column)
    {
        // The null source controller marks the drag as coming from elsewhere; a drag within the
        // list names Conditions instead.
        auto drag = std::make_unique<Qxm_ctrls::TQXMEditCtrlDragObject>(
            Platform::Ui::TControlHandle(), nullptr);
        drag->AddSrcObject(dragged, false);
        // Row -1 stands for no row under the pointer: no hit object is added, but the index and
        // column are still passed on.
        if (row >= 0)
            drag->AddHitObject(Conditions->GetElementObject(nullptr, row), false, row);
        drag->SetHitIndex(row);
        drag->SetHitColumn(column);
        return drag;
    }

    Qvd_ns::TOutputFct* Function = nullptr;
    // Declared before Conditions, so it is destroyed after the controller that follows it.
    std::unique_ptr<Qvlogic_ns::TEditControllerOutputFct> List;
    std::unique_ptr<TEditControllerOutputFctConds> Conditions;
};

TEST_F(OutputFctCondsTest, TheFirstConditionIsTheDefaultAndOpensNoPicker)
{
    Open(0);
    ASSERT_EQ(Conditions->GetOutputFct(), dynamic_cast<Qvd_ns::IOutputFct*>(Function));
    EXPECT_EQ(Conditions->GetMaxConditions(), 10u);
    // The function has no conditions yet, so this add makes the default one: id 0, its own text in
    // column 1, and no request for a picker.
    Conditions->AddCondition();
    ASSERT_EQ(Function->GetConditions()->Size(), 1u);
    EXPECT_EQ(Condition(0).GetID(), 0u);
    EXPECT_EQ(Text(*Conditions, 0, 1), "(Default)");
    EXPECT_TRUE(App.ReceivedOf(Qvd_ns::QXM_WM_QV5APP_LOGIC_SOURCES_SHOW).empty());
    SelectOnly(*Conditions, {0});
    EXPECT_FALSE(Enabled(*Conditions, Qxm_ctrls::ecaDelete));
    EXPECT_FALSE(Enabled(*Conditions, TEditControllerOutputFctConds::PickConditionAction));
    // The disabled state alone is not enough. Performing the delete regardless must fail too, and
    // the default condition must still be there.
    EXPECT_FALSE(Conditions->PerformAction(Qxm_ctrls::ecaDelete, nullptr));
    EXPECT_EQ(Function->GetConditions()->Size(), 1u);

    Conditions->AddCondition();
    ASSERT_EQ(Function->GetConditions()->Size(), 2u);
    EXPECT_EQ(Condition(1).GetID(), 1u);
    const auto shown = App.ReceivedOf(Qvd_ns::QXM_WM_QV5APP_LOGIC_SOURCES_SHOW);
    ASSERT_EQ(shown.size(), 1u);
    // The pointer travels as a plain number, so it must be cast to ILogicID before the conversion:
    // the address of that base can differ from the address of the TLogicID object.
    EXPECT_EQ(shown[0].LParam,
              reinterpret_cast<Platform::LPARAM>(static_cast<Qvd_ns::ILogicID*>(
                  Condition(1).GetPropValue<Qvd_ns::TLogicID>(TOFCondition::ConditionName))));
    // The drag object is read after AddCondition has returned, so it has to outlive the message
    // that announced it. It names the property a pick is to fill.
    auto* params = reinterpret_cast<Qxm_ctrls::TQXMEditCtrlDragObject*>(shown[0].WParam);
    ASSERT_NE(params, nullptr);
    EXPECT_EQ(params->GetParamStr(u"DropProperty"), u"Condition");
    // Delete was disabled with the default selected, and no row has been selected here since, so
    // the add must have moved the selection.
    EXPECT_TRUE(Enabled(*Conditions, Qxm_ctrls::ecaDelete));
}

TEST_F(OutputFctCondsTest, TheLevelColumnsShowOffDecibelsAndThePot)
{
    Open(2);
    // -101 is the value shown as "Off", while 0 is a real level, shown as "0 dB".
    SetLevel(Condition(1), TOFCondition::Level1Name, -101);
    SetLevel(Condition(1), TOFCondition::Level2Name, 0);
    auto* pot = Condition(1).GetPropValue<Qvd_ns::TPotID>(TOFCondition::Pot2Name);
    ASSERT_NE(pot, nullptr);
    (void)pot->SetValue(0x01000005);
    Conditions->UpdateObjectsList();
    EXPECT_EQ(Text(*Conditions, 1, 4), "Off");
    // Column 7 joins the second level and its pot with " + ". Column 4 does the same job for the
    // first level, but no pot is set there, so the level stands alone.
    EXPECT_EQ(Text(*Conditions, 1, 7), "0 dB + " + Platform::UStringToUtf8(pot->GetText(0, false)));
    EXPECT_EQ(Text(*Conditions, 1, 0), "2");
    EXPECT_EQ(Text(*Conditions, 1, 8), "");
}

TEST_F(OutputFctCondsTest, ThePhaseBitShowsPhiInBothPhaseColumns)
{
    const std::uint32_t stereo = StereoSignal();
    Open(1);
    for (const char16_t* name : {TOFCondition::Source1Name, TOFCondition::Source2Name})
        SetValue(Condition(0), name, stereo);
    Conditions->UpdateObjectsList();
    // A source is assigned but its phase is not set, so the column stays empty.
    EXPECT_EQ(Text(*Conditions, 0, 3), "");
    (void)Audio(Condition(0), TOFCondition::Source1Name)->SetPhase(1);
    (void)Audio(Condition(0), TOFCondition::Source2Name)->SetPhase(1);
    // The list is not refreshed after the phase change, so the text has to be read from the
    // condition at the time of the call. The narrow literal matches only if the compiler encodes
    // it as UTF-8.
    EXPECT_EQ(Text(*Conditions, 0, 3), "\u03C6");
    EXPECT_EQ(Text(*Conditions, 0, 6), "\u03C6");
    EXPECT_NE(Text(*Conditions, 0, 2), "");
}

TEST_F(OutputFctCondsTest, PhaseIsSetOnEveryConditionOfTheActionInOneStep)
{
    const std::uint32_t stereo = StereoSignal();
    Open(2);
    // Both conditions get a source first, because the phase action needs one to work on.
    for (std::uint32_t index : {0u, 1u})
        SetValue(Condition(index), TOFCondition::Source2Name, stereo);
    Conditions->UpdateObjectsList();
    SelectOnly(*Conditions, {0, 1});
    // The parameters are made after the selection, and the property name and phase are then added
    // to the same object that is passed to the action.
    Qxm_ctrls::TQXMEditCtrlDragObject* params = Conditions->CreateActionParams(
        TEditControllerOutputFctConds::SetPhaseAction, Platform::Ui::TControlHandle(), true, false);
    ASSERT_NE(params, nullptr);
    (void)params->SetParam(u"AudioIDProp", u"Source2");
    (void)params->SetParam(u"Phase", true);
    // Counted right before the action, so that steps recorded during the setup do not matter. Two
    // conditions change, but the count may rise by one only.
    const std::uint32_t steps = UndoStepCount();
    ASSERT_TRUE(Conditions->PerformAction(TEditControllerOutputFctConds::SetPhaseAction, params));
    for (std::uint32_t index : {0u, 1u})
        EXPECT_EQ(Audio(Condition(index), TOFCondition::Source2Name)->GetPhase(), 1u) << index;
    EXPECT_EQ(UndoStepCount(), steps + 1);
}

TEST_F(OutputFctCondsTest, PhaseNeedsAnAssignedSource)
{
    Open(1);
    SelectOnly(*Conditions, {0});
    // The condition is selected and the property is named, so the empty Source1 is the one thing
    // that stands against the action.
    Qxm_ctrls::TQXMEditCtrlDragObject* params = Conditions->CreateActionParams(
        TEditControllerOutputFctConds::SetPhaseAction, Platform::Ui::TControlHandle(), true, false);
    (void)params->SetParam(u"AudioIDProp", u"Source1");
    Qxm_ctrls::TQXMEditControllerAction phase = TEditControllerOutputFctConds::SetPhaseAction;
    EXPECT_FALSE(Conditions->IsActionEnabled(phase, params));
}

TEST_F(OutputFctCondsTest, TheLevelActionsSetOffOrZeroDecibels)
{
    Open(2);
    SelectOnly(*Conditions, {1});
    struct TCase
    {
        Qxm_ctrls::TQXMEditControllerAction Action;
        const char16_t* Level;
        char Value;
    };
    const TCase cases[] = {
        {TEditControllerOutputFctConds::Level1OffAction, TOFCondition::Level1Name, -101},
        {TEditControllerOutputFctConds::Level2OffAction, TOFCondition::Level2Name, -101},
        {TEditControllerOutputFctConds::Level1ZeroAction, TOFCondition::Level1Name, 0},
        {TEditControllerOutputFctConds::Level2ZeroAction, TOFCondition::Level2Name, 0},
    };
    for (const TCase& test : cases) {
        SCOPED_TRACE(test.Action);
        // Starting from 5 makes both targets, -101 and 0, a visible change; otherwise an action
        // that does nothing could pass with a level already at 0.
        SetLevel(Condition(1), test.Level, 5);
        ASSERT_TRUE(Enabled(*Conditions, test.Action));
        Platform::Ui::TActionList* actions = Conditions->GetActionList();
        for (std::int32_t index = 0; index < actions->Count(); ++index) {
            Platform::Ui::TAction* action = actions->GetAction(index);
            // The action is run through its own handler, found by tag, so this also checks that
            // the handler is connected to the right action. If no tag matched, the level would
            // stay at 5 and the check below would fail.
            if (action->GetTag() == static_cast<std::int32_t>(test.Action))
                action->OnExecute(action);
        }
        EXPECT_EQ(Condition(1).GetPropValue<char>(test.Level, false), test.Value);
    }
}

TEST_F(OutputFctCondsTest, DropsSetThePropertyOfTheColumnOrOfTheAssign)
{
    const std::uint32_t stereo = StereoSignal();
    Open(2);
    Qvd_ns::TOutputFct& other = AddFct(u"Other", 1);
    // The dragged id belongs to a condition of another function, so the drop has to copy a value
    // between functions and cannot pass by finding it already there.
    SetValue(ConditionOf(other, 0), TOFCondition::Source1Name, stereo);
    Qvd_ns::TAudioID* dragged = Audio(ConditionOf(other, 0), TOFCondition::Source1Name);
    Conditions->UpdateObjectsList();

    // Column 6 shows the phase of the second source, yet a drop there sets Source2 itself. Source1
    // must stay empty, which shows that the column decides.
    auto onColumn6 = DragOnto(dragged, 1, 6);
    ASSERT_TRUE(Conditions->DoDragOver(onColumn6.get()));
    EXPECT_TRUE(onColumn6->GetAccept());
    Conditions->DoDragDrop(onColumn6.get());
    EXPECT_EQ(Audio(Condition(1), TOFCondition::Source2Name)->GetValue(), dragged->GetValue());
    EXPECT_TRUE(Audio(Condition(1), TOFCondition::Source1Name)->IsEmpty());

    SelectOnly(*Conditions, {0});
    // This drag has no row, and its column 7 would mean the second pot. With AssignDirect set, the
    // named property and the selected condition count instead, so Source1 of condition 0 is
    // filled.
    auto assign = DragOnto(dragged, -1, 7);
    (void)assign->SetParam(u"AssignDirect", true);
    (void)assign->SetParam(u"DropProperty", u"Source1");
    ASSERT_TRUE(Conditions->DoDragOver(assign.get()));
    EXPECT_TRUE(assign->GetAccept());
    Conditions->DoDragDrop(assign.get());
    EXPECT_EQ(Audio(Condition(0), TOFCondition::Source1Name)->GetValue(), dragged->GetValue());
    EXPECT_TRUE(Audio(Condition(0), TOFCondition::Source2Name)->IsEmpty());
}

TEST_F(OutputFctCondsTest, APotDroppedOnColumnSevenSetsPot2WhenAccepted)
{
    Open(2);
    Qvd_ns::TOutputFct& other = AddFct(u"Other", 1);
    auto* dragged = ConditionOf(other, 0).GetPropValue<Qvd_ns::TPotID>(TOFCondition::Pot1Name);
    (void)dragged->SetValue(0x01000005);
    Conditions->UpdateObjectsList();
    // Taken before the drop and read after it, so the value has to be written into this same id
    // object.
    auto* target = Condition(1).GetPropValue<Qvd_ns::TPotID>(TOFCondition::Pot2Name);
    // Checked first so that a pot refused by the id itself is not mistaken for a fault in the
    // handling of the column.
    ASSERT_TRUE(target->IsAccepted(*dragged)) << "a pot of the same device";
    auto drag = DragOnto(dragged, 1, 7);
    ASSERT_TRUE(Conditions->DoDragOver(drag.get()));
    EXPECT_TRUE(drag->GetAccept());
    Conditions->DoDragDrop(drag.get());
    EXPECT_EQ(target->GetValue(), dragged->GetValue());
    // The drop must not reach the pot of the other level, which is still at its initial 0.
    EXPECT_EQ(Condition(1).GetPropValue<Qvd_ns::TPotID>(TOFCondition::Pot1Name)->GetValue(), 0u);
}

TEST_F(OutputFctCondsTest, AConditionIsNeitherDraggedFromNorDroppedBeforeTheDefault)
{
    Open(3);
    Conditions->UpdateObjectsList();
    // The conditions controller is named as the source, which makes this a move within its own
    // view.
    auto drag = std::make_unique<Qxm_ctrls::TQXMEditCtrlDragObject>(Platform::Ui::TControlHandle(),
                                                                    Conditions.get());
    drag->AddSrcObject(Conditions->GetElementObject(nullptr, 2), false);
    drag->AddHitObject(Conditions->GetElementObject(nullptr, 0), false, 0);
    drag->SetHitIndex(0);
    drag->SetHitColumn(0);
    ASSERT_TRUE(Conditions->DoDragOver(drag.get()));
    EXPECT_FALSE(drag->GetAccept());
    // Only the index changes; the hit object is still row 0. Acceptance therefore follows the
    // index: a place before the default is refused, the one after it is allowed.
    drag->SetHitIndex(1);
    ASSERT_TRUE(Conditions->DoDragOver(drag.get()));
    EXPECT_TRUE(drag->GetAccept());

    Qxm_ctrls::TQXMEditControllerAction start = Qxm_ctrls::ecaViewDrag;
    EXPECT_TRUE(Conditions->IsActionEnabled(start, drag.get()));
    // The same start action is refused once the dragged row is the default condition, so it cannot
    // even begin to move.
    auto fromDefault = std::make_unique<Qxm_ctrls::TQXMEditCtrlDragObject>(
        Platform::Ui::TControlHandle(), Conditions.get());
    fromDefault->AddSrcObject(Conditions->GetElementObject(nullptr, 0), false);
    EXPECT_FALSE(Conditions->IsActionEnabled(start, fromDefault.get()));
    Qxm_ctrls::TQXMEditControllerAction reorder = Qxm_ctrls::ecaReorder;
    EXPECT_FALSE(Conditions->IsActionEnabled(reorder, nullptr));
}

TEST_F(OutputFctCondsTest, AConditionDroppedInItsOwnViewMovesBehindTheDefault)
{
    Open(3);
    // The address is kept to show that the drop moves this very object and does not put a copy in
    // its place.
    TOFCondition* moved = &Condition(2);
    Conditions->UpdateObjectsList();
    SelectOnly(*Conditions, {2});
    auto drag = std::make_unique<Qxm_ctrls::TQXMEditCtrlDragObject>(Platform::Ui::TControlHandle(),
                                                                    Conditions.get());
    drag->AddSrcObject(Conditions->GetElementObject(nullptr, 2), false);
    drag->AddHitObject(Conditions->GetElementObject(nullptr, 1), false, 1);
    drag->SetHitIndex(1);
    ASSERT_TRUE(Conditions->DoDragOver(drag.get()));
    ASSERT_TRUE(drag->GetAccept());
    Conditions->DoDragDrop(drag.get());
    // Dropping the third condition on index 1 turns the order 0, 1, 2 into 0, 2, 1. The ids follow
    // the new places, so the moved one changes from 2 to 1.
    EXPECT_EQ(&Condition(1), moved);
    EXPECT_EQ(Condition(1).GetID(), 1u) << "renumbered from 0";
}

TEST_F(OutputFctCondsTest, ADropOfTwoIdsChangesNothing)
{
    const std::uint32_t stereo = StereoSignal();
    Open(2);
    Qvd_ns::TOutputFct& other = AddFct(u"Other", 1);
    for (const char16_t* name : {TOFCondition::Source1Name, TOFCondition::Source2Name})
        SetValue(ConditionOf(other, 0), name, stereo);
    Conditions->UpdateObjectsList();
    auto drag = DragOnto(Audio(ConditionOf(other, 0), TOFCondition::Source1Name), 1, 2);
    // Either id alone would suit column 2; the second one makes the drag unusable, as one property
    // can hold only one id.
    drag->AddSrcObject(Audio(ConditionOf(other, 0), TOFCondition::Source2Name), false);
    ASSERT_TRUE(Conditions->DoDragOver(drag.get()));
    EXPECT_FALSE(drag->GetAccept());
    // The drop is carried out although the drag was refused, so DoDragDrop must not rely on its
    // caller to respect the verdict.
    Conditions->DoDragDrop(drag.get());
    EXPECT_TRUE(Audio(Condition(1), TOFCondition::Source1Name)->IsEmpty());
}

TEST_F(OutputFctCondsTest, AnIdDroppedOnTheAddRowMakesAConditionWithItInTheColumnsProperty)
{
    const std::uint32_t stereo = StereoSignal();
    Open(1);
    Qvd_ns::TOutputFct& other = AddFct(u"Other", 1);
    SetValue(ConditionOf(other, 0), TOFCondition::Source1Name, stereo);
    Qvd_ns::TAudioID* dragged = Audio(ConditionOf(other, 0), TOFCondition::Source1Name);
    Conditions->UpdateObjectsList();
    // The add row is not a condition, so the dragged id reaches the new one through the add's
    // parameters: the id as source object and the column as hit column.
    Qxm_ctrls::TQXMEditCtrlDragObject* params = Conditions->CreateActionParams(
        Qxm_ctrls::ecaAdd, Platform::Ui::TControlHandle(), false, false);
    params->AddSrcObject(dragged, false);
    // Column 5 leads to Source2, just as its phase column 6 does for a drop on a row.
    params->SetHitColumn(5);
    ASSERT_TRUE(Conditions->PerformAction(Qxm_ctrls::ecaAdd, params));
    ASSERT_EQ(Function->GetConditions()->Size(), 2u);
    EXPECT_EQ(Audio(Condition(1), TOFCondition::Source2Name)->GetValue(), dragged->GetValue());
    EXPECT_TRUE(Audio(Condition(1), TOFCondition::Source1Name)->IsEmpty());
}

TEST_F(OutputFctCondsTest, DoubleClicksOpenThePickerOfTheColumn)
{
    Open(2);
    SelectOnly(*Conditions, {1});
    Conditions->DoDblClick(1, 7);
    const auto pots = App.ReceivedOf(Qvd_ns::QXM_WM_QV5APP_POT_SOURCES_SHOW);
    ASSERT_EQ(pots.size(), 1u);
    EXPECT_EQ(reinterpret_cast<Qxm_ctrls::TQXMEditCtrlDragObject*>(pots[0].WParam)
                  ->GetParamStr(u"DropProperty"),
              u"Pot2");
    // Column 3 shows a phase, but a double click there opens the audio picker for Source1, the
    // source that phase belongs to.
    Conditions->DoDblClick(1, 3);
    const auto audios = App.ReceivedOf(Qvd_ns::QXM_WM_QV5APP_AUDIO_SOURCES_SHOW);
    ASSERT_EQ(audios.size(), 1u);
    EXPECT_EQ(reinterpret_cast<Qxm_ctrls::TQXMEditCtrlDragObject*>(audios[0].WParam)
                  ->GetParamStr(u"DropProperty"),
              u"Source1");
    SelectOnly(*Conditions, {0});
    // Column 1 holds the logic condition. The default row has none to choose, so no logic picker
    // may be requested; the log is still empty because nothing before this asked for one.
    Conditions->DoDblClick(0, 1);
    EXPECT_TRUE(App.ReceivedOf(Qvd_ns::QXM_WM_QV5APP_LOGIC_SOURCES_SHOW).empty());
}

TEST_F(OutputFctCondsTest, WithoutContextThePickersAreClearedAndAtTheEndReleased)
{
    auto list = MakeList();
    auto conditions = MakeConditions(*list);
    conditions->SetContext(nullptr, true, nullptr);
    // Making the controller may already have sent such messages, so only the last of each kind is
    // compared.
    const auto logic = App.ReceivedOf(Qvd_ns::QXM_WM_QV5APP_LOGIC_SOURCES_SELECT);
    const auto audio = App.ReceivedOf(Qvd_ns::QXM_WM_QV5APP_AUDIO_SOURCES_SELECT);
    ASSERT_FALSE(logic.empty());
    ASSERT_FALSE(audio.empty());
    EXPECT_EQ(logic.back().WParam, 0u);
    EXPECT_EQ(logic.back().LParam, 0);
    EXPECT_EQ(audio.back().WParam, 0u);
    // For audio, no selection is not null: the message carries the default audio id, again as a
    // pointer to its interface base. For logic both parameters are 0.
    EXPECT_EQ(audio.back().LParam,
              reinterpret_cast<Platform::LPARAM>(
                  static_cast<Qvd_ns::IAudioID*>(Qvd_ns::GetDefaultAudioID())));
    EXPECT_EQ(conditions->GetCaption(), u"(no context)");

    // The address is noted beforehand because the unique_ptr no longer yields it once reset() has
    // begun.
    Qxm_ctrls::IQXMEditController* raw = conditions.get();
    std::vector<Platform::LPARAM> kinds;
    App.OnReceived = [&](const Platform::TMessage& message) {
        if (message.Msg != Qvd_ns::QXM_WM_QV5APP_REFRESH_PICKER)
            return;
        // Checked while the message is being handled: WParam points to a release record that need
        // not exist after the call, so just the kind is kept.
        EXPECT_EQ(reinterpret_cast<const Qvlogic_ns::TPickerRelease*>(message.WParam)->Controller,
                  raw);
        kinds.push_back(message.LParam);
    };
    conditions.reset();
    // The handler refers to locals of this test, so it is removed before they go out of scope.
    App.OnReceived = nullptr;
    // Destroying the controller sends one release for each kind, in this order, and none twice.
    EXPECT_EQ(kinds, (std::vector<Platform::LPARAM>{1, 2, 3}));
}

}  // namespace Testing

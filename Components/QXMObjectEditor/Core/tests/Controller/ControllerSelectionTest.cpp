/*
 * Checks how a controller over five elements, labelled a to e, changes its selection and who hears
 * of it. A test makes a select, deselect or refresh call, then compares the selected indices with
 * the reasons a slave recorded, the update count of the view and the SelectChanges counter. The
 * fixture clears what its own set-up recorded, so a test sees just the announcements it caused.
 * Multi-selection is off until a test switches it on, and several results depend on that. Tests
 * that link local objects to the controller unlink them before the body ends, because the
 * controller belongs to the fixture and lives longer.
 */
#include <Components/QXMObjectEditor/Core/Controller/ActionIds.h>
#include <Components/QXMObjectEditor/Core/Controller/ControllerBits.h>
#include <Components/QXMObjectEditor/Core/Controller/ECBaseData.h>
#include <Components/QXMObjectEditor/Core/Controller/ECTexts.h>
#include <Components/QXMObjectEditor/Core/Controller/EditController.h>
#include <Components/QXMObjectEditor/Core/TestSupport/CallLog.h>
#include <Components/QXMObjectEditor/Core/TestSupport/RecordingSlave.h>
#include <Components/QXMObjectEditor/Core/TestSupport/RecordingVisualizer.h>
#include <Components/QXMObjectEditor/Core/TestSupport/TestController.h>
#include <Platform/Base/Guid.h>
#include <QXMData/Core/EditCtrlBaseInit.h>
#include <QXMData/TestSupport/QXMDataTest.h>
#include <QXMUtil/TestSupport/CapturedFormatter.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <vector>

using namespace Qxm_ctrls;
using ::testing::ElementsAre;
using Testing::TCallLog;
using Testing::TRecordingSlave;
using Testing::TTestController;

namespace {

// Gives the control handle a non-null address; the number itself is not read here.
int SelectionControl = 0;

/// Lists its elements as edit objects, may refuse some, and answers the element's label as
/// every property text.
class TSelectingController : public TTestController
{
public:
    // The owner is null, and init may be null too, as for the source and slave controllers that
    // some tests build as locals.
    explicit TSelectingController(const Bo_ns::TQXMEditCtrlBaseInit* init)
        : TTestController(nullptr, init)
    {
        ListEditObjects = true;
        SetModeDirectly(TQXMControllerMode::cmEdit);
        // Tests count on an empty selection at the start, for example when they expect
        // GetSelectedIndex() to be -1, so nothing may be selected by itself.
        GetOptions()->Exclude(ecoAutoSelectFirst);
    }
    /// The enabled set decides, as the base rule does for every action but 8, 58 and 59.
    bool IsActionEnabled(TQXMEditControllerAction& actionID,
                         TQXMEditCtrlDragObject* /*params*/) override
    {
        // Answers from the set alone and leaves actionID, which comes by reference, as it was.
        return FEnabledActions.Contains(actionID);
    }
    // Refused objects are turned down first; for the rest the base rule still decides. The action
    // row test needs that second half, because its row is not in Refused.
    bool DoCanSelect(Bo_ns::IQXMEditObject* object) override
    {
        return Refused.count(object) == 0 && TTestController::DoCanSelect(object);
    }
    /// Puts the stand-in into the row first, as a list of placeholders does.
    bool PrepareSelect(Bo_ns::IQXMEditObject*& object) override
    {
        // Counted before the refusal below, so an attempt that is turned down counts as well.
        ++Prepared;
        if (RefusedEarly.count(object) != 0)
            return false;
        // An object without an entry in the map is accepted as it is, which is the normal path for
        // most tests.
        const auto replacement = Replacements.find(object);
        if (replacement == Replacements.end())
            return true;
        // The index has to be taken before object is overwritten, since the list still holds the
        // original and not yet the replacement.
        const std::int32_t index = IndexOfElement(object);
        // object is a reference, so the caller goes on with the replacement and selects that one.
        object = replacement->second;
        return ReplaceListObjectAt(index, Bo_ns::TListObject(object), nullptr);
    }
    // Counts the calls without passing them to the base.
    void DoOnSelectChange() override { ++SelectChanges; }
    Platform::UString GetElementPropertyText(std::int32_t index,
                                             const Platform::UString& /*propertyName*/) override
    {
        // An index without an object gives an empty text. The property name is ignored, so a test
        // may ask for whatever name it likes.
        Bo_ns::IQXMEditObject* object = GetElementObject(nullptr, index);
        return object ? object->GetLabel() : Platform::UString();
    }
    void AddInfoRows(Bo_ns::TObjectsList* list, TECIndexSet& infoRows) override
    {
        // Off by default, so that the element counts of the other tests are not disturbed by an
        // additional row.
        if (!ShowInfoRow)
            return;
        ++InfoRowFills;
        // Taken during the fill, because the refill bit is gone again by the time OnUpdateGUI
        // returns.
        StateDuringInfoRows = GetState();
        AddInfoRow(list, infoRows, u"Nothing to show");
    }
    using TTestController::FOnMultiSelect;

    // Reads the row as the controller lists it now, so the answer changes after a replacement and
    // can be an action row at index 5.
    Bo_ns::IQXMEditObject* At(std::int32_t index) { return GetElementObject(nullptr, index); }
    // Undoes a replacement made by PrepareSelect; the selection is not touched on purpose here, so
    // the caller clears it beforehand.
    void PutBack(std::int32_t index, Bo_ns::IQXMEditObject* object)
    {
        (void)ReplaceListObjectAt(index, Bo_ns::TListObject(object), nullptr);
    }

    // Objects turned down by DoCanSelect.
    std::set<Bo_ns::IQXMEditObject*> Refused;
    // Objects turned down sooner, in PrepareSelect, before a replacement is looked up.
    std::set<Bo_ns::IQXMEditObject*> RefusedEarly;
    // Maps a listed object to the one that takes over its row when it is about to be selected.
    std::map<Bo_ns::IQXMEditObject*, Bo_ns::IQXMEditObject*> Replacements;
    int Prepared = 0;
    int SelectChanges = 0;
    bool ShowInfoRow = false;
    int InfoRowFills = 0;
    std::uint32_t StateDuringInfoRows = 0;
};

// Holds one controller in edit mode with one recording slave and a recording view. The member
// order matters: members are destroyed in reverse, so the controller goes first, while the log,
// slave, factory and init it was given still exist.
class ControllerSelection : public Testing::TQXMDataTest
{
protected:
    ControllerSelection()
    {
        for (const char16_t* label : {u"a", u"b", u"c", u"d", u"e"})
            (void)Controller.Elements.Add(label);
        // The elements are added before this call, so the context already has all five when the
        // controller takes it over.
        Controller.SetContext(&Controller.Elements, false, nullptr);
        // Limits the slave to these two reasons, so the Heard lists in the tests contain no
        // others.
        Slave.Reasons = surSelection | surGUIUpdate;
        // ASSERT_TRUE cannot be used in a constructor because it returns from the function, hence
        // EXPECT_TRUE.
        EXPECT_TRUE(Controller.AddSlave(&Slave));
        // Setting the context and adding the slave may already have been recorded; from here on
        // the counts start at nothing.
        Slave.Heard.clear();
        Log.Calls.clear();
        Controller.SelectChanges = 0;
    }

    // Keeps the order of the selected list and does not sort, so that a test can also check that
    // order.
    std::vector<std::int32_t> SelectedInOrder()
    {
        std::vector<std::int32_t> indices;
        for (const Bo_ns::TListObject& entry : *Controller.GetSelectedList())
            indices.push_back(Controller.IndexOfElement(entry.GetEditObject()));
        return indices;
    }

    // IsActionEnabled reads the enabled set, so including the action is enough. It has to happen
    // before the second element is selected, or that one replaces the first.
    void AllowMultiSelect() { Controller.EnabledActions().Include(ecaMultiSelect); }

    // Shared by the slave and the view factory, so it is declared before both.
    TCallLog Log;
    /// Outlives the controller, which detaches it.
    TRecordingSlave Slave{"slave", Log};
    Testing::TRecordingVisualizerFactory Factory{&Log};
    const Bo_ns::TQXMEditCtrlBaseInit Init{Platform::Ui::TControlHandle{&SelectionControl}};
    TSelectingController Controller{&Init};
};

TEST_F(ControllerSelection, TheObjectPutInPlaceBeforeSelectionIsTheOneSelected)
{
    Testing::TTestElement other;
    Bo_ns::IQXMEditObject* original = Controller.At(2);
    Controller.Replacements[original] = &other;
    EXPECT_TRUE(Controller.SelectIndex(2));
    EXPECT_EQ(Controller.GetFirstSelected(), &other);
    EXPECT_EQ(Controller.At(2), &other);
    EXPECT_EQ(SelectedInOrder(), (std::vector<std::int32_t>{2}));

    // A refusal at this early step leaves the former selection alone, so index 2 stays selected.
    Controller.RefusedEarly.insert(Controller.At(3));
    EXPECT_FALSE(Controller.SelectIndex(3));
    EXPECT_EQ(SelectedInOrder(), (std::vector<std::int32_t>{2}));
    // One call for each of the two attempts, the refused one included.
    EXPECT_EQ(Controller.Prepared, 2);
    // The stand-in goes before the controller does.
    (void)Controller.ClearSelection(false);
    Controller.PutBack(2, original);
}

// Replacing is one announcement, not two: selecting index 0 and then index 1 gives two
// surSelection in all, with none for the element that dropped out.
TEST_F(ControllerSelection, WithoutMultiSelectionASecondElementReplacesTheFirst)
{
    EXPECT_TRUE(Controller.Select(Controller.At(0), true));
    EXPECT_TRUE(Controller.Select(Controller.At(1), true));
    EXPECT_EQ(SelectedInOrder(), (std::vector<std::int32_t>{1}));
    EXPECT_THAT(Slave.Heard, ElementsAre(surSelection, surSelection));
    EXPECT_EQ(Controller.SelectChanges, 2);
}

TEST_F(ControllerSelection, TheViewIsToldOfEachAnnouncedSelectionButNotOfAQuietOne)
{
    auto* view = dynamic_cast<Testing::TRecordingVisualizer*>(Controller.GetVisualizer());
    ASSERT_NE(view, nullptr);
    // The set-up may already have updated the view, so the test compares with this starting value
    // instead of zero.
    const std::uint32_t before = view->SelectionUpdates;
    EXPECT_TRUE(Controller.Select(Controller.At(0), true));
    EXPECT_EQ(view->SelectionUpdates, before + 1);
    EXPECT_TRUE(Controller.ClearSelection(false));
    EXPECT_EQ(view->SelectionUpdates, before + 1);
    // SelectIndex takes no notify argument and announces, so the count rises by one.
    EXPECT_TRUE(Controller.SelectIndex(3));
    EXPECT_EQ(view->SelectionUpdates, before + 2);
    // Asleep, the wake-up shows the selection.
    Controller.SetModeDirectly(TQXMControllerMode::cmSleep);
    // Selecting still succeeds while asleep; just the call to the view is left out.
    EXPECT_TRUE(Controller.Select(Controller.At(1), true));
    EXPECT_EQ(view->SelectionUpdates, before + 2);
}

TEST_F(ControllerSelection, TheViewIsToldOfTheSelectionMadeWhileSwitchingOn)
{
    auto* view = dynamic_cast<Testing::TRecordingVisualizer*>(Controller.GetVisualizer());
    ASSERT_NE(view, nullptr);
    // Switched off, a selection is made as a restore makes it: the view hears nothing yet.
    Controller.SetModeDirectly(TQXMControllerMode::cmOff);
    ASSERT_TRUE(Controller.Select(Controller.At(2), true));
    const std::uint32_t before = view->SelectionUpdates;
    Controller.SetEditMode(TQXMControllerMode::cmEdit);
    ASSERT_EQ(Controller.GetControllerMode(), TQXMControllerMode::cmEdit);
    ASSERT_EQ(SelectedInOrder(), (std::vector<std::int32_t>{2}));
    // The one update comes from the switch, since the count was taken after the selection was
    // made.
    EXPECT_EQ(view->SelectionUpdates, before + 1);
    // Switched on with nothing selected, there is nothing to show.
    ASSERT_TRUE(Controller.ClearSelection(false));
    Controller.SetModeDirectly(TQXMControllerMode::cmOff);
    Controller.SetEditMode(TQXMControllerMode::cmEdit);
    EXPECT_EQ(view->SelectionUpdates, before + 1);
}

TEST_F(ControllerSelection, SelectingTheOneSelectedElementAgainChangesAndAnnouncesNothing)
{
    ASSERT_TRUE(Controller.Select(Controller.At(2), true));
    Slave.Heard.clear();
    EXPECT_FALSE(Controller.Select(Controller.At(2), true));
    EXPECT_EQ(SelectedInOrder(), (std::vector<std::int32_t>{2}));
    EXPECT_TRUE(Slave.Heard.empty());
    // A bit left behind would make the next UpdateObjectGUI announce a selection change that never
    // happened.
    EXPECT_EQ(Controller.GetState() & ecsSelectionChangePending, 0u);
}

// Covers null, an object that is not listed, a listed but refused one, and the indices on both
// sides of the valid range 0 to 4. Each answers false and leaves no trace.
TEST_F(ControllerSelection, NullUnlistedAndRefusedObjectsAreIgnored)
{
    Testing::TTestElement stranger;
    Controller.Refused.insert(Controller.At(3));
    EXPECT_FALSE(Controller.Select(nullptr, true));
    EXPECT_FALSE(Controller.Select(&stranger, true));
    EXPECT_FALSE(Controller.Select(Controller.At(3), true));
    EXPECT_FALSE(Controller.SelectIndex(5));
    EXPECT_FALSE(Controller.SelectIndex(-1));
    EXPECT_EQ(Controller.GetSelectedCount(), 0u);
    EXPECT_TRUE(Slave.Heard.empty());
}

TEST_F(ControllerSelection, WithMultiSelectionAListOfThreeIsAnnouncedOnceInElementOrder)
{
    AllowMultiSelect();
    Bo_ns::TObjectsList list(u"pick", nullptr);
    // Given out of order on purpose: 3, 0, 2 must come out as 0, 2, 3, and the first selected is
    // then element 0, not the first one given.
    for (const std::int32_t index : {3, 0, 2})
        list.Add(Bo_ns::TListObject(Controller.At(index)));
    EXPECT_TRUE(Controller.SelectList(&list, true));
    EXPECT_EQ(SelectedInOrder(), (std::vector<std::int32_t>{0, 2, 3}));
    EXPECT_THAT(Slave.Heard, ElementsAre(surSelection));
    // With three selected there is no single index to give.
    EXPECT_EQ(Controller.GetSelectedIndex(), -1);
    EXPECT_EQ(Controller.GetFirstSelected(), Controller.At(0));
    EXPECT_EQ(Controller.GetFirstSelectedLO()->GetEditObject(), Controller.At(0));
}

// The answer -1 stands for both an empty selection and one of several elements; a caller who must
// tell them apart needs GetSelectedCount().
TEST_F(ControllerSelection, TheSelectedIndexIsThatOfTheOnlySelectedElement)
{
    AllowMultiSelect();
    EXPECT_EQ(Controller.GetSelectedIndex(), -1);
    EXPECT_EQ(Controller.GetFirstSelectedLO(), nullptr);
    ASSERT_TRUE(Controller.SelectIndex(3));
    EXPECT_EQ(Controller.GetSelectedIndex(), 3);
    ASSERT_TRUE(Controller.SelectIndex(1));
    EXPECT_EQ(Controller.GetSelectedCount(), 2u);
    EXPECT_EQ(Controller.GetSelectedIndex(), -1);
}

TEST_F(ControllerSelection, AnActionRowIsNeverSelected)
{
    Controller.GetOptions()->Include(ecoActionRows);
    Controller.EnabledActions().Include(ecaAdd);
    // The row appears when the list is rebuilt with the option and the action in place. It follows
    // elements 0 to 4 and so gets index 5.
    Controller.UpdateObjectsList();
    ASSERT_TRUE(Controller.IsActionRowIndex(5));
    Bo_ns::IQXMEditObject* row = Controller.At(5);
    ASSERT_NE(row, nullptr);
    // The row is not in Refused, so this refusal comes from the base rule.
    EXPECT_FALSE(Controller.DoCanSelect(row));
    EXPECT_FALSE(Controller.Select(row, true));
    EXPECT_FALSE(Controller.SelectIndex(5));
    EXPECT_EQ(Controller.GetSelectedCount(), 0u);
}

// Locks are counted. A selection made under them is held in the reselection list and moves to the
// selected list when the second of two unlocks arrives, and only then is it announced.
TEST_F(ControllerSelection, WhileLockedTheReselectionListFillsAndSlavesHearAtTheLastUnlock)
{
    Controller.LockGUI();
    Controller.LockGUI();
    // Notify is false here, yet the slave hears surSelection at the last unlock.
    EXPECT_TRUE(Controller.Select(Controller.At(1), false));
    EXPECT_EQ(Controller.TestData().FReselectOL.Count(), 1u);
    EXPECT_TRUE(Controller.TestData().FSelectedList.Empty());
    // The lookup also finds elements that still wait in the reselection list, so callers get the
    // right answer during a lock.
    EXPECT_TRUE(Controller.FindInSelection(Controller.At(1)));
    Controller.UnlockGUI();
    EXPECT_TRUE(Slave.Heard.empty());
    Controller.UnlockGUI();
    EXPECT_THAT(Slave.Heard, ElementsAre(surSelection));
    EXPECT_EQ(SelectedInOrder(), (std::vector<std::int32_t>{1}));
    // The view update is ended once, not once per lock.
    EXPECT_EQ(Log.Count("vis1.EndUpdateView(own)"), 1);
}

TEST_F(ControllerSelection, DeselectingAListAnnouncesOnce)
{
    AllowMultiSelect();
    ASSERT_TRUE(Controller.SelectIndices({0, 1, 2}, true, false));
    Slave.Heard.clear();
    Bo_ns::TObjectsList list(u"drop", nullptr);
    // Element 4 is not selected and is passed over. From 0, 1, 2 the entries 2 and 0 go, which
    // leaves 1.
    for (const std::int32_t index : {2, 0, 4})
        list.Add(Bo_ns::TListObject(Controller.At(index)));
    EXPECT_TRUE(Controller.DeselectList(&list, true));
    EXPECT_EQ(SelectedInOrder(), (std::vector<std::int32_t>{1}));
    EXPECT_THAT(Slave.Heard, ElementsAre(surSelection));
    // The selection itself may be the list given.
    EXPECT_TRUE(Controller.DeselectList(Controller.GetSelectedList(), true));
    EXPECT_EQ(Controller.GetSelectedCount(), 0u);
}

TEST_F(ControllerSelection, AnIndexAtTheCountIsLoggedAndTheOthersAreSelected)
{
    // Has to exist before the calls below so that it can capture their lines.
    TCapturedFormatter formatter{u"-debug:0x2003"};
    AllowMultiSelect();
    // Five elements make 4 the last valid index. The 5 is logged and skipped, while 1 and 4 are
    // still selected and announced once.
    EXPECT_TRUE(Controller.SelectIndices({4, 1, 5}, true, false));
    EXPECT_EQ(SelectedInOrder(), (std::vector<std::int32_t>{1, 4}));
    EXPECT_THAT(Slave.Heard, ElementsAre(surSelection));
    const auto lines = formatter.TailsFrom("TQXMEditControllerBase::Select - Select(");
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_THAT(lines[0], ::testing::HasSubstr(") - Index(5) NOT in provided dataobjects size(5)"));
    // The last argument true means deselect, as the prefix of the logged line shows. With no valid
    // index left nothing changes, so the answer is false.
    EXPECT_FALSE(Controller.SelectIndices({7}, true, true));
    EXPECT_EQ(formatter.TailsFrom("TQXMEditControllerBase::Select - Deselect(").size(), 1u);
}

// Selecting wins over deselecting. Index 2 goes out, index 4 is in both sets and ends up selected,
// and the whole change is announced once.
TEST_F(ControllerSelection, AnIndexInBothSetsStaysSelected)
{
    AllowMultiSelect();
    ASSERT_TRUE(Controller.SelectIndices({2}, true, false));
    Slave.Heard.clear();
    const TECIndexSet select{4};
    const TECIndexSet deselect{2, 4};
    EXPECT_TRUE(Controller.SelectIndexSets(&select, &deselect, true));
    EXPECT_EQ(SelectedInOrder(), (std::vector<std::int32_t>{4}));
    EXPECT_THAT(Slave.Heard, ElementsAre(surSelection));
    // Both sets may be null; that is no change and answers false.
    EXPECT_FALSE(Controller.SelectIndexSets(nullptr, nullptr, true));
}

// The same rule for object lists: 1 and 3 are selected, 3 is in both lists, so just 1 is dropped.
TEST_F(ControllerSelection, AnObjectInBothListsStaysSelected)
{
    AllowMultiSelect();
    ASSERT_TRUE(Controller.SelectIndices({1, 3}, true, false));
    Slave.Heard.clear();
    Bo_ns::TObjectsList select(u"select", nullptr);
    select.Add(Bo_ns::TListObject(Controller.At(3)));
    Bo_ns::TObjectsList deselect(u"deselect", nullptr);
    deselect.Add(Bo_ns::TListObject(Controller.At(1)));
    deselect.Add(Bo_ns::TListObject(Controller.At(3)));
    EXPECT_TRUE(Controller.SelectObjects(&select, &deselect, true));
    EXPECT_EQ(SelectedInOrder(), (std::vector<std::int32_t>{3}));
    EXPECT_THAT(Slave.Heard, ElementsAre(surSelection));
    // Sorting out the overlap must not alter the caller's list.
    EXPECT_EQ(deselect.Count(), 2u);
}

// Starting from 1, the refused element 2 is skipped and 3 is selected. After the last element
// there is no wrap to the front, and the selection stays.
TEST_F(ControllerSelection, SelectNextMovesToTheNextSelectableElement)
{
    Controller.Refused.insert(Controller.At(2));
    ASSERT_TRUE(Controller.SelectIndex(1));
    EXPECT_TRUE(Controller.SelectNext(Controller.At(1)));
    EXPECT_EQ(SelectedInOrder(), (std::vector<std::int32_t>{3}));
    ASSERT_TRUE(Controller.SelectIndex(4));
    EXPECT_FALSE(Controller.SelectNext(Controller.At(4)));
    EXPECT_EQ(SelectedInOrder(), (std::vector<std::int32_t>{4}));
    EXPECT_FALSE(Controller.SelectNext(nullptr));
    // The controller is an edit object itself but not one of its own elements, so there is no
    // position to go on from.
    EXPECT_FALSE(Controller.SelectNext(&Controller));
    EXPECT_EQ(SelectedInOrder(), (std::vector<std::int32_t>{4}));
}

TEST_F(ControllerSelection, AsleepTheRefreshClearsItsBitsAndTellsNobody)
{
    for (const TQXMControllerMode mode :
         {TQXMControllerMode::cmHibernate, TQXMControllerMode::cmSleep,
          TQXMControllerMode::cmWakeUp}) {
        Controller.SetModeDirectly(mode);
        // Set anew for each mode, because the refresh of the turn before has cleared both bits.
        Controller.SetStateWord(ecsGUIChangePending | ecsSelectionChangePending);
        Controller.UpdateObjectGUI();
        EXPECT_EQ(Controller.GetState(), 0u);
    }
    EXPECT_TRUE(Slave.Heard.empty());
    EXPECT_EQ(Controller.SelectChanges, 0);
}

// A pending selection change outranks a GUI change: with both bits set the slave hears
// surSelection alone, and DoOnSelectChange runs once.
TEST_F(ControllerSelection, ThePendingBitsDecideWhatTheSlavesHear)
{
    struct TCase
    {
        // The state word set before the refresh.
        std::uint32_t State;
        // The reasons the slave must have heard, in order.
        std::vector<std::uint32_t> Heard;
        int SelectChanges;
    };
    const TCase cases[] = {
        {0, {}, 0},
        {ecsGUIChangePending, {surGUIUpdate}, 0},
        {ecsSelectionChangePending, {surSelection}, 1},
        {ecsGUIChangePending | ecsSelectionChangePending, {surSelection}, 1},
    };
    for (const TCase& c : cases) {
        // Emptied for each case, otherwise the records of the cases before would add up.
        Slave.Heard.clear();
        Controller.SelectChanges = 0;
        Controller.SetStateWord(c.State);
        Controller.UpdateObjectGUI();
        EXPECT_EQ(Slave.Heard, c.Heard) << c.State;
        EXPECT_EQ(Controller.SelectChanges, c.SelectChanges) << c.State;
        // The marker for a running update must be down again, even when nothing was pending.
        EXPECT_FALSE(Controller.IsGUIUpdating());
    }
}

// Without an argument the event gets the selected list, here two objects; with a list given to
// UpdateObjectGUI it gets that one, here a single object, though two are still selected.
TEST_F(ControllerSelection, TheMultiSelectEventReceivesTheSelectedListOrTheObjectsGiven)
{
    AllowMultiSelect();
    std::vector<std::uint32_t> counts;
    Controller.FOnMultiSelect = [&counts](TQXMEditControllerBase*, Bo_ns::TObjectsList& objects) {
        counts.push_back(objects.Count());
    };
    ASSERT_TRUE(Controller.SelectIndices({0, 3}, true, false));
    EXPECT_THAT(counts, ElementsAre(2u));
    Bo_ns::TObjectsList given(u"given", nullptr);
    given.Add(Bo_ns::TListObject(Controller.At(4)));
    // The earlier announcement used up its pending bits, and with none set a refresh tells nobody.
    Controller.SetStateWord(ecsGUIChangePending);
    Controller.UpdateObjectGUI(&given);
    EXPECT_THAT(counts, ElementsAre(2u, 1u));
    EXPECT_EQ(Controller.GetState() & (ecsGUIChangePending | ecsSelectionChangePending), 0u);
}

// Info rows fill a view that has nothing to show. The row is appended at index 5, which makes six
// entries in the context list, and a second refresh must not add another.
TEST_F(ControllerSelection, AnEmptyViewGetsTheInfoRowsOnce)
{
    Controller.ShowInfoRow = true;
    Factory.Last()->ViewCount = 0;
    Controller.OnUpdateGUI();
    EXPECT_EQ(Controller.InfoRowFills, 1);
    // The bit is set while the rows are being added and cleared afterwards.
    EXPECT_NE(Controller.StateDuringInfoRows & ecsInfoRowRefill, 0u);
    EXPECT_EQ(Controller.GetState() & ecsInfoRowRefill, 0u);
    EXPECT_EQ(Controller.TestData().InfoRows, (TECIndexSet{5}));
    EXPECT_EQ(Controller.GetContextList()->Count(), 6u);
    Controller.OnUpdateGUI();
    EXPECT_EQ(Controller.InfoRowFills, 1);
}

TEST_F(ControllerSelection, AViewThatShowsEntriesOrASwitchedOffControllerGetsNoInfoRows)
{
    Controller.ShowInfoRow = true;
    Factory.Last()->ViewCount = 5;
    Controller.OnUpdateGUI();
    EXPECT_EQ(Controller.InfoRowFills, 0);
    // Zero would allow the rows now, so the mode alone is what keeps them out.
    Factory.Last()->ViewCount = 0;
    Controller.SetModeDirectly(TQXMControllerMode::cmOff);
    Controller.OnUpdateGUI();
    EXPECT_EQ(Controller.InfoRowFills, 0);
}

TEST_F(ControllerSelection, TheSelectionTextShowsWhetherTheSelectedTextsAgree)
{
    AllowMultiSelect();
    EXPECT_EQ(Controller.GetSelectionText(u"Name", true), ECTextSelectElement);
    // Element 3 had the label d; now it agrees with element 0.
    Controller.Elements[3]->Label = u"a";
    Controller.UpdateObjectsList();
    ASSERT_TRUE(Controller.SelectIndices({0, 3}, true, false));
    EXPECT_EQ(Controller.GetSelectionText(u"Name", true), u"a");
    // Adds element 1 to the two already selected, so the texts are a, b and a. The first one is
    // shown, with the note about the difference just when the last argument asks for it.
    ASSERT_TRUE(Controller.SelectIndices({1}, true, false));
    EXPECT_EQ(Controller.GetSelectionText(u"Name", true), u"a(Not unique!)");
    EXPECT_EQ(Controller.GetSelectionText(u"Name", false), u"a");
}

// Nothing selected, a selected element without class identity, and no context at all give the same
// null ID, so the ID alone does not tell these cases apart.
TEST_F(ControllerSelection, ElementsWithoutClassIdentityOrNoneAtAllGiveTheNullClassID)
{
    EXPECT_EQ(Controller.GetSelectionClassID(), Platform::TGUID{});
    ASSERT_TRUE(Controller.SelectIndex(2));
    EXPECT_EQ(Controller.GetSelectionClassID(), Platform::TGUID{});
    Controller.SetContext(nullptr, false, nullptr);
    EXPECT_EQ(Controller.GetSelectionClassID(), Platform::TGUID{});
}

TEST_F(ControllerSelection, AnECSelectIsLinkedAndGivingItUpGivesUpTheContext)
{
    // A local that goes before the fixture's controller does, so the link has to be given up
    // within the test.
    TSelectingController source(nullptr);
    Controller.SetECSelect(&source);
    EXPECT_EQ(Controller.GetECSelect(), &source);
    EXPECT_TRUE(Controller.HasMasterReason(&source, 0x16C, false));
    Controller.SetECSelect(nullptr);
    EXPECT_EQ(Controller.GetECSelect(), nullptr);
    EXPECT_FALSE(Controller.HasMasterReason(&source, 0x16C, true));
    // The elements set by the fixture are not restored; the controller is left without a context.
    EXPECT_EQ(Controller.GetContext(), nullptr);
}

// The news travels two steps, from the master to a controller in the middle and from there to its
// own slave, and must arrive as one announcement.
TEST_F(ControllerSelection, ASlaveFollowsItsMastersSelectionWithOneSurSelection)
{
    // Declared before the middle controller, so that it is still there when that one is destroyed.
    TRecordingSlave below("below", Log);
    below.Reasons = surSelection;
    TSelectingController slave(nullptr);
    // Both controllers list the same elements, so the object selected in the master can be found
    // in the slave.
    slave.SetContext(&Controller.Elements, false, nullptr);
    ASSERT_TRUE(slave.SetMaster(&Controller));
    ASSERT_TRUE(slave.AddSlave(&below));
    // Linking may already have been heard; what counts is the selection below.
    below.Heard.clear();
    ASSERT_TRUE(Controller.Select(Controller.At(2), true));
    ASSERT_EQ(slave.GetSelectedCount(), 1u);
    EXPECT_EQ(slave.GetFirstSelected(), Controller.At(2));
    EXPECT_THAT(below.Heard, ElementsAre(surSelection));
    // Unlinks the local slave while both controllers still exist.
    EXPECT_TRUE(slave.ReleaseMaster());
}

}  // namespace

/*
 * Checks how an edit controller holds its view back while its GUI is locked and what it catches up
 * on at the last unlock. The fixture builds a controller over three rows, with a recording
 * visualizer and a row hook that write into one shared call log. Tests drive lock, unlock,
 * invalidate and refresh, then compare the log and the controller's state bits. The order of log
 * entries matters, since it shows rows being brought up to date before the view update ends. The
 * last test leaves locking aside and covers copying and clearing of object lists.
 */
#include <Components/QXMObjectEditor/Core/Controller/ControllerBits.h>
#include <Components/QXMObjectEditor/Core/Controller/ECBaseData.h>
#include <Components/QXMObjectEditor/Core/Controller/EditController.h>
#include <Components/QXMObjectEditor/Core/TestSupport/CallLog.h>
#include <Components/QXMObjectEditor/Core/TestSupport/RecordingVisualizer.h>
#include <Components/QXMObjectEditor/Core/TestSupport/TestController.h>
#include <QXMData/Core/EditCtrlBaseInit.h>
#include <QXMData/Core/EditObjectDummy.h>
#include <QXMData/TestSupport/QXMDataTest.h>
#include <QXMUtil/TestSupport/CapturedFormatter.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

using namespace Qxm_ctrls;
using testing::ElementsAre;
using Testing::TCallLog;
using Testing::TTestController;
using Testing::TTestElement;
using Testing::TTestElements;

namespace {

// Only the address is used, to give the view handle something to point at; the value is never read
// here.
int LockControl = 0;
const Platform::Ui::TControlHandle LockView{&LockControl};

/// Records the rows it is asked to bring up to date, and can try to lock and refresh from
/// inside that.
class TRowController : public TTestController
{
public:
    // The log is kept by reference, so it must outlive the controller.
    TRowController(const Bo_ns::TQXMEditCtrlBaseInit* init, TCallLog& log)
        : TTestController(nullptr, init)
        , FLog(log)
    {}
    // Writes one entry per row without its index, so the tests tell how many rows were visited by
    // how often the entry repeats.
    void DoUpdateElementGUI(Bo_ns::IQXMEditObject* /*object*/) override
    {
        FLog.Add("ctrl.DoUpdateElementGUI");
        if (ReenterDuringRows) {
            LockGUI();
            // Row 7 lies outside the fixture's rows 0 to 2, so if this call took effect it would
            // show up in the pending set or in an UpdateObjects entry.
            InvalidateObjects({7});
            RefreshObjectGUI(true);
            UnlockGUI();
        }
    }
    bool ReenterDuringRows = false;

private:
    TCallLog& FLog;
};

// Starts each test with an unlocked controller in edit mode, showing rows a, b and c at indexes 0
// to 2.
class ControllerGUILock : public Testing::TQXMDataTest
{
protected:
    ControllerGUILock()
    {
        for (const char16_t* label : {u"a", u"b", u"c"})
            (void)Elements.Add(label);
        View = Factory.Last();
        // Edit mode is set because invalidated rows stay pending in the sleeping modes. The log is
        // cleared last, so a test sees none of the calls made during setup.
        Controller.SetModeDirectly(TQXMControllerMode::cmEdit);
        Controller.SetContext(&Elements, false, nullptr);
        Log.Calls.clear();
    }

    /// Puts the element into the selection as the view would.
    void Select(std::size_t position)
    {
        auto* element = dynamic_cast<TTestElement*>(Elements.GetByIndex(position));
        Controller.TestData().FSelectedList.Add(
            Bo_ns::TListObject(static_cast<Bo_ns::IQXMEditObject*>(element)));
    }

    // Declaration order matters: the controller is built from Init and Log, and its visualizer
    // comes from Factory, so all three must exist before it and be destroyed after it.
    TCallLog Log;
    TTestElements Elements;
    Testing::TRecordingVisualizerFactory Factory{&Log};
    const Bo_ns::TQXMEditCtrlBaseInit Init{LockView};
    TRowController Controller{&Init, Log};
    Testing::TRecordingVisualizer* View = nullptr;
};

TEST_F(ControllerGUILock, NestedLocksBeginOnceParkTheSelectionOnceAndEndAtTheLastUnlock)
{
    Select(1);
    EC_ns::TQXMECBaseData& data = Controller.TestData();
    Controller.LockGUI();
    EXPECT_TRUE(Controller.IsGUILocked());
    EXPECT_EQ(data.FSelectedList.Count(), 0u);
    ASSERT_EQ(data.FReselectOL.Count(), 1u);
    // Parking moves the selected element itself from the selected list to the reselect list,
    // leaving the selection empty while locked.
    EXPECT_EQ(data.FReselectOL[0].GetEditObject(),
              dynamic_cast<TTestElement*>(Elements.GetByIndex(1)));
    EXPECT_EQ(Controller.GetState() & ecsViewUpdateBegun, ecsViewUpdateBegun);

    Select(2);  // chosen while locked: not parked again by the inner lock
    Controller.LockGUI();
    // Two elements have been chosen by now, but the count stays 1 because only the step from
    // unlocked to locked parks the selection.
    EXPECT_EQ(data.FReselectOL.Count(), 1u);
    Controller.UnlockGUI();
    EXPECT_TRUE(Controller.IsGUILocked());
    EXPECT_EQ(data.FReselectOL.Count(), 1u);
    EXPECT_THAT(Log.Actions(), ElementsAre("vis1.BeginUpdateView(own)"));

    Controller.UnlockGUI();
    EXPECT_FALSE(Controller.IsGUILocked());
    EXPECT_EQ(data.FReselectOL.Count(), 0u);
    EXPECT_EQ(Controller.GetState()
                  & (ecsGUIChangePending | ecsSelectionChangePending | ecsViewUpdateBegun
                     | ecsFinalUnlock),
              0u);
    // The end of the view update stands in for a redraw, so no UpdateView entry follows it.
    EXPECT_THAT(Log.Actions(), ElementsAre("vis1.BeginUpdateView(own)", "vis1.EndUpdateView(own)"));
}

TEST_F(ControllerGUILock, AnUnbalancedUnlockStaysAtZeroButStillFlushes)
{
    // The row is put straight into the pending set, because InvalidateObjects would refresh it at
    // once on an unlocked controller.
    Controller.TestData().FGUIUpdtObjIndcs = {1};
    Controller.UnlockGUI();
    EXPECT_FALSE(Controller.IsGUILocked());
    // No view update was begun, so the flush finishes with UpdateView instead of EndUpdateView.
    EXPECT_THAT(Log.Actions(), ElementsAre("ctrl.DoUpdateElementGUI", "vis1.UpdateObjects(1)",
                                           "vis1.UpdateView(own)"));
    EXPECT_TRUE(Controller.TestData().FGUIUpdtObjIndcs.empty());
    // The next lock is the first again.
    Log.Calls.clear();
    // Had the extra unlock taken the level to -1, this lock would only bring it back to 0 and
    // BeginUpdateView would not be logged.
    Controller.LockGUI();
    EXPECT_THAT(Log.Actions(), ElementsAre("vis1.BeginUpdateView(own)"));
    Controller.UnlockGUI();
    EXPECT_FALSE(Controller.IsGUILocked());
}

TEST_F(ControllerGUILock, RowsInvalidatedWhileLockedAreRefreshedAtTheLastUnlock)
{
    Controller.InvalidateObjects({1});
    EXPECT_THAT(Log.Actions(), ElementsAre("ctrl.DoUpdateElementGUI", "vis1.UpdateObjects(1)"));
    Log.Calls.clear();

    Controller.LockGUI();
    Controller.LockGUI();
    // Pending rows gather in a set: {2, 0} and the later {1} merge and come out as one
    // UpdateObjects(0,1,2) call, whatever order they arrived in.
    Controller.InvalidateObjects({2, 0});
    Controller.UnlockGUI();
    Controller.InvalidateObjects({1});
    // The inner unlock took the level from 2 to 1 and so flushed nothing; the begin is still the
    // sole entry.
    EXPECT_THAT(Log.Actions(), ElementsAre("vis1.BeginUpdateView(own)"));
    Controller.UnlockGUI();
    EXPECT_THAT(Log.Actions(), ElementsAre("vis1.BeginUpdateView(own)", "ctrl.DoUpdateElementGUI",
                                           "ctrl.DoUpdateElementGUI", "ctrl.DoUpdateElementGUI",
                                           "vis1.UpdateObjects(0,1,2)", "vis1.EndUpdateView(own)"));
    EXPECT_TRUE(Controller.TestData().FGUIUpdtObjIndcs.empty());
}

TEST_F(ControllerGUILock, RowsWaitWhileTheControllerSleeps)
{
    // In each of these modes the last unlock must leave row 1 in the pending set instead of
    // dropping it.
    for (const TQXMControllerMode asleep :
         {TQXMControllerMode::cmHibernate, TQXMControllerMode::cmSleep,
          TQXMControllerMode::cmWakeUp}) {
        SCOPED_TRACE(static_cast<int>(asleep));
        // Cleared per round so that the counts of 0 and 1 below belong to the current mode alone.
        Log.Calls.clear();
        Controller.SetModeDirectly(asleep);
        Controller.LockGUI();
        Controller.InvalidateObjects({1});
        Controller.UnlockGUI();
        EXPECT_EQ(Log.Count("vis1.UpdateObjects(1)"), 0);
        EXPECT_EQ(Controller.TestData().FGUIUpdtObjIndcs, TECIndexSet{1});

        Controller.SetModeDirectly(TQXMControllerMode::cmEdit);
        // Back in edit mode, an empty lock and unlock pair is enough to flush the row left over
        // from the sleeping round.
        Controller.LockGUI();
        Controller.UnlockGUI();
        EXPECT_EQ(Log.Count("vis1.UpdateObjects(1)"), 1);
        EXPECT_TRUE(Controller.TestData().FGUIUpdtObjIndcs.empty());
    }
}

TEST_F(ControllerGUILock, NothingLocksOrRefreshesWhileTheLastUnlockFlushes)
{
    // The hook now calls back into the controller from within the flush, where its lock,
    // invalidation and refresh must all have no effect. Otherwise the log would hold a second
    // begin, or row 7 would stay pending.
    Controller.ReenterDuringRows = true;
    Controller.LockGUI();
    Controller.InvalidateObjects({1});
    Controller.UnlockGUI();
    EXPECT_FALSE(Controller.IsGUILocked());
    EXPECT_TRUE(Controller.TestData().FGUIUpdtObjIndcs.empty());
    EXPECT_THAT(Log.Actions(), ElementsAre("vis1.BeginUpdateView(own)", "ctrl.DoUpdateElementGUI",
                                           "vis1.UpdateObjects(1)", "vis1.EndUpdateView(own)"));
    EXPECT_EQ(Controller.GetState() & (ecsFinalUnlock | ecsGUIChangePending), 0u);
}

TEST_F(ControllerGUILock, ARefreshWaitsForTheLastUnlock)
{
    Controller.LockGUI();
    // While locked, the request is only noted in the two pending bits; nothing is drawn yet.
    Controller.RefreshObjectGUI(true);
    EXPECT_EQ(Controller.GetState() & (ecsGUIChangePending | ecsSelectionChangePending),
              ecsGUIChangePending | ecsSelectionChangePending);
    Controller.UnlockGUI();
    // The waiting refresh is covered by the end of the view update, so there is no separate
    // UpdateView.
    EXPECT_THAT(Log.Actions(), ElementsAre("vis1.BeginUpdateView(own)", "vis1.EndUpdateView(own)"));
    Log.Calls.clear();
    // Unlocked, the view is drawn at once.
    Controller.RefreshObjectGUI(false);
    EXPECT_THAT(Log.Actions(), ElementsAre("vis1.UpdateView(own)"));
}

TEST_F(ControllerGUILock, AViewThatFailsToBeginIsReportedRedrawnAndNotEnded)
{
    // The formatter has to be in place before the failing call, as it captures the trace written
    // during it.
    TCapturedFormatter trace{u"-debug:0x20005"};
    View->FailBeginUpdate = true;
    Select(0);
    // The failure arises in the lock taken inside SetContext and travels on to the caller, yet
    // lock level and state bits must be wound back on the way out.
    EXPECT_THROW(Controller.SetContext(&Elements, true, nullptr), std::runtime_error);
    EXPECT_FALSE(Controller.IsGUILocked());
    EXPECT_EQ(Controller.GetState() & (ecsSetContext | ecsViewUpdateBegun | ecsFinalUnlock), 0u);
    // The selection was never parked.
    EXPECT_EQ(Controller.TestData().FSelectedList.Count(), 1u);
    // As the begin failed, its state bit is not set and the view is redrawn with UpdateView; an
    // EndUpdateView would have no begin to match.
    EXPECT_THAT(Log.Actions(), ElementsAre("vis1.BeginUpdateView(own)", "vis1.UpdateView(own)"));
    EXPECT_EQ(trace.LinesWith(u"Function: TQXMEditControllerBase::LockGUI").size(), 1u);
    // The expected line contains the text of the failing call, so the wording of that call in
    // LockGUI is part of what is tested.
    EXPECT_EQ(trace.LinesWith(u"Condition:ADD_TRACE_STEP_TIME(FVisualizer->BeginUpdateView(this))")
                  .size(),
              1u);
}

// The level is traced after it changes: two locks and two unlocks give 1, 2, 1, 0. Level 1 occurs
// on the way up and on the way down, so the function name is needed to tell the lines apart.
TEST_F(ControllerGUILock, TheLockLevelIsTraced)
{
    TCapturedFormatter trace{u"-debug:0x20005"};
    Controller.LockGUI();
    Controller.LockGUI();
    Controller.UnlockGUI();
    Controller.UnlockGUI();
    const Platform::UString name = Controller.GetTraceName();
    const auto levels = [&trace](const Platform::UString& text) {
        return trace.LinesWith(text).size();
    };
    EXPECT_EQ(levels(u"TQXMEditControllerBase::LockGUI(" + name + u") New GUI LockLevel: 1"), 1u);
    EXPECT_EQ(levels(u"TQXMEditControllerBase::LockGUI(" + name + u") New GUI LockLevel: 2"), 1u);
    EXPECT_EQ(levels(u"TQXMEditControllerBase::UnlockGUI(" + name + u") New GUI LockLevel: 1"), 1u);
    EXPECT_EQ(levels(u"TQXMEditControllerBase::UnlockGUI(" + name + u") New GUI LockLevel: 0"), 1u);
}

TEST_F(ControllerGUILock, ThousandNestedPairsAroundARebuildGiveOneViewUpdate)
{
    TTestElements many;
    for (int i = 0; i < 10000; ++i)
        (void)many.Add(u"e");
    Controller.LockGUI();
    // Two outer locks keep the level at 2, so each pair in the loop moves it to 3 and back and
    // never reaches the last unlock.
    Controller.LockGUI();
    for (int pair = 0; pair < 1000; ++pair) {
        Controller.LockGUI();
        // The context is replaced in mid-loop at level 3, so the rebuild for 10000 rows falls
        // wholly under the lock.
        if (pair == 500)
            Controller.SetContext(&many, false, nullptr);
        Controller.UnlockGUI();
    }
    Controller.UnlockGUI();
    EXPECT_EQ(Log.Count("vis1.BeginUpdateView(own)"), 1);
    // One outer lock is still held here, so the view update must remain open.
    EXPECT_EQ(Log.Count("vis1.EndUpdateView(own)"), 0);
    Controller.UnlockGUI();
    EXPECT_FALSE(Controller.IsGUILocked());
    EXPECT_EQ(Controller.GetContextList()->Count(), 10000u);
    EXPECT_EQ(Log.Count("vis1.BeginUpdateView(own)"), 1);
    EXPECT_EQ(Log.Count("vis1.EndUpdateView(own)"), 1);
    EXPECT_EQ(Log.Count("vis1.UpdateView(own)"), 0);
}

TEST_F(ControllerGUILock, ObjectListsAreCopiedWithClonesOfTheirOwnUnderOptionFive)
{
    Bo_ns::TQXMEditObjectDummy first(u"first", 1, 0);
    Bo_ns::TQXMEditObjectDummy second(u"second", 2, 0);
    Bo_ns::TQXMEditObjectDummy stale(u"stale", 3, 0);
    Bo_ns::TObjectsList source(u"source", nullptr);
    source.Add(Bo_ns::TListObject(static_cast<Bo_ns::IQXMEditObject*>(&first)));
    source.Add(Bo_ns::TListObject(static_cast<Bo_ns::IQXMEditObject*>(&second)));
    // The shared round must come first, because the option is included in the second round and
    // never taken out again.
    for (const bool own : {false, true}) {
        SCOPED_TRACE(own ? "own objects" : "shared objects");
        if (own)
            Controller.GetOptions()->Include(ecoOwnListObjects);
        Bo_ns::TObjectsList destination(u"destination", nullptr);
        destination.Add(Bo_ns::TListObject(static_cast<Bo_ns::IQXMEditObject*>(&stale)));
        // An empty source leaves the destination as it is.
        Controller.CopyObjectList(Bo_ns::TObjectsList(), destination);
        ASSERT_EQ(destination.Count(), 1u);

        Controller.CopyObjectList(source, destination);
        // Two and not three: a non-empty source replaces what the destination held, so the stale
        // entry is gone.
        ASSERT_EQ(destination.Count(), 2u);
        for (std::uint32_t i = 0; i < 2; ++i) {
            Bo_ns::IQXMEditObject* copied = destination[i].GetEditObject();
            ASSERT_NE(copied, nullptr);
            EXPECT_EQ(copied->GetLabel(), source[i].GetEditObject()->GetLabel());
            // Without the option both lists point to the same object; with it the copy is a
            // different object with the same label, and its entry carries the owned flag.
            EXPECT_EQ(copied != source[i].GetEditObject(), own);
            EXPECT_EQ((destination[i].GetFlags() & Bo_ns::TListObject::lofOwned) != 0, own);
        }
        Controller.ClearObjectList(destination);
        EXPECT_EQ(destination.Count(), 0u);
        // The stale object lives on the stack and its entry was not owned, so it must still be
        // readable after being dropped from the list.
        EXPECT_EQ(stale.GetLabel(), u"stale");
    }
}

}  // namespace

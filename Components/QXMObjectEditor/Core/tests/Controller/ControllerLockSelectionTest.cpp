/*
 * The tests check what happens to the selection while the GUI is locked. The first LockGUI moves
 * it from FSelectedList to FReselectOL, changes made under the lock go to the parked list, and the
 * last UnlockGUI selects again those parked elements that are still listed and may be selected. A
 * recording visualizer and recording slaves show that nested locks are passed on once.
 */
#include <Components/QXMObjectEditor/Core/Controller/ControllerBits.h>
#include <Components/QXMObjectEditor/Core/Controller/ECBaseData.h>
#include <Components/QXMObjectEditor/Core/Controller/EditController.h>
#include <Components/QXMObjectEditor/Core/TestSupport/CallLog.h>
#include <Components/QXMObjectEditor/Core/TestSupport/RecordingSlave.h>
#include <Components/QXMObjectEditor/Core/TestSupport/RecordingVisualizer.h>
#include <Components/QXMObjectEditor/Core/TestSupport/TestController.h>
#include <QXMData/Core/EditCtrlBaseInit.h>
#include <QXMData/TestSupport/QXMDataTest.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <set>

using namespace Qxm_ctrls;
using Testing::TCallLog;
using Testing::TTestController;

namespace {

// Only its address is used, as the control handle the controller is created with.
int ParkingControl = 0;

/// Lists its elements as edit objects and refuses to select the ones it is told.
class TParkingController : public TTestController
{
public:
    explicit TParkingController(const Bo_ns::TQXMEditCtrlBaseInit* init)
        : TTestController(nullptr, init)
    {
        ListEditObjects = true;
        SetModeDirectly(TQXMControllerMode::cmEdit);
        // Without this, setting the context could select the first element, and the tests count on
        // a selection made up of their own picks.
        GetOptions()->Exclude(ecoAutoSelectFirst);
    }
    bool DoCanSelect(Bo_ns::IQXMEditObject* object) override
    {
        // The refused objects are checked first; for the others the base class decides.
        return Refused.count(object) == 0 && TTestController::DoCanSelect(object);
    }
    /// Puts the element at the index into the selection as a view would.
    void Pick(std::int32_t index)
    {
        Bo_ns::TListObject* entry = GetListObjectAt(index, nullptr);
        ASSERT_NE(entry, nullptr);
        // Adds to the list directly, so DoCanSelect is not asked here. Refusals take effect only
        // when the selection is restored.
        TestData().FSelectedList.Add(*entry);
    }
    std::set<Bo_ns::IQXMEditObject*> Refused;
};

class ControllerLockSelection : public Testing::TQXMDataTest
{
protected:
    ControllerLockSelection()
    {
        for (const char16_t* label : {u"a", u"b", u"c"})
            (void)Controller.Elements.Add(label);
        Controller.SetContext(&Controller.Elements, false, nullptr);
        // Drops what the setup logged, so that the counts cover the test's own calls.
        Log.Calls.clear();
    }

    std::set<std::int32_t> Selected()
    {
        TECIndexSet indices;
        (void)Controller.GetSelectionIndices(indices);
        return {indices.begin(), indices.end()};
    }

    // The order of these members matters: the log, the factory and the init must exist before the
    // controller is built and outlive it.
    TCallLog Log;
    Testing::TRecordingVisualizerFactory Factory{&Log};
    const Bo_ns::TQXMEditCtrlBaseInit Init{Platform::Ui::TControlHandle{&ParkingControl}};
    TParkingController Controller{&Init};
};

TEST_F(ControllerLockSelection, NestedLocksParkTheSelectionOnceAndRestoreItAtTheLastUnlock)
{
    Controller.Pick(0);
    Controller.Pick(2);
    Controller.LockGUI();
    Controller.LockGUI();
    // The second lock must not park again: it would replace the two parked entries with the
    // selection that is already empty.
    EXPECT_TRUE(Controller.TestData().FSelectedList.Empty());
    EXPECT_EQ(Controller.TestData().FReselectOL.Count(), 2u);
    Controller.UnlockGUI();
    EXPECT_TRUE(Controller.TestData().FSelectedList.Empty());
    Controller.UnlockGUI();
    EXPECT_EQ(Selected(), (std::set<std::int32_t>{0, 2}));
    EXPECT_TRUE(Controller.TestData().FReselectOL.Empty());
    // Two locks and two unlocks reach the view as a single pair.
    EXPECT_EQ(Log.Count("vis1.BeginUpdateView(own)"), 1);
    EXPECT_EQ(Log.Count("vis1.EndUpdateView(own)"), 1);
}

TEST_F(ControllerLockSelection, AnElementGoneOrRefusedDuringTheLockIsNotSelectedAgain)
{
    Controller.Pick(0);
    Controller.Pick(1);
    Controller.Pick(2);
    Controller.LockGUI();
    // The first element leaves the context while the GUI is locked, the last may no longer
    // be selected.
    Controller.Elements.Delete(0);
    Controller.UpdateObjectsList();
    // With a gone, b has index 0 and c index 1, so c is the one refused.
    Controller.Refused.insert(Controller.GetElementObject(nullptr, 1));
    Controller.UnlockGUI();
    // Parked entries are found again by their object, not by their old index: b was picked at 1
    // and comes back at 0. Going by index would have tried the wrong elements.
    EXPECT_EQ(Selected(), (std::set<std::int32_t>{0}));
    ASSERT_EQ(Controller.TestData().FSelectedList.Count(), 1u);
    EXPECT_EQ(Controller.TestData().FSelectedList.Front().GetEditObject()->GetLabel(), u"b");
}

TEST_F(ControllerLockSelection, SelectAllWhileLockedBecomesTheSelectionAtTheLastUnlock)
{
    Controller.LockGUI();
    Controller.SelectAll();
    EXPECT_TRUE(Controller.TestData().FSelectedList.Empty());
    // Under the lock SelectAll fills the parked list and leaves the visible selection empty until
    // the last unlock.
    EXPECT_EQ(Controller.TestData().FReselectOL.Count(), 3u);
    Controller.UnlockGUI();
    EXPECT_EQ(Selected(), (std::set<std::int32_t>{0, 1, 2}));
}

TEST_F(ControllerLockSelection, ClearingWhileLockedEmptiesTheParkedSelection)
{
    Controller.Pick(1);
    Controller.LockGUI();
    // The call reports a change although FSelectedList is empty by now, because it works on the
    // parked selection.
    EXPECT_TRUE(Controller.ClearSelection(false));
    EXPECT_TRUE(Controller.TestData().FReselectOL.Empty());
    Controller.UnlockGUI();
    EXPECT_TRUE(Selected().empty());
}

TEST_F(ControllerLockSelection, SlavesThatWantTheLockHearItsBegin)
{
    Testing::TRecordingSlave wanting("wanting", Log);
    wanting.Reasons = surGUIUpdateBE;
    Testing::TRecordingSlave other("other", Log);
    ASSERT_TRUE(Controller.AddSlave(&wanting));
    ASSERT_TRUE(Controller.AddSlave(&other));
    Log.Calls.clear();
    Controller.LockGUI();
    Controller.LockGUI();
    // The outer lock alone notifies, and only the slave whose reasons include surGUIUpdateBE.
    EXPECT_EQ(Log.Count("wanting.OnUpdate"), 1);
    EXPECT_EQ(Log.Count("other.OnUpdate"), 0);
    Controller.UnlockGUI();
    Controller.UnlockGUI();
    // The slaves are locals and go before the fixture's controller, so they are taken out while
    // they still exist.
    EXPECT_TRUE(Controller.RemoveSlave(&wanting));
    EXPECT_TRUE(Controller.RemoveSlave(&other));
}

}  // namespace

/*
 * Walks drags through a controller in the order a view would: OnDragStart, OnDragOver, OnDragDrop,
 * OnDragEnd. TDragController writes its hook calls to a shared log instead of moving or adding
 * elements, so tests compare call lists and the state of the drag object. That object carries the
 * dragged elements, the hit position, the accept flag and the controllers involved from step to
 * step. The tests cover who owns it, when a drop is accepted, and whether the drop goes to the
 * controller itself, to a slave or to an add row. Two controllers bound to different control
 * handles stand for drags between views.
 */
#include <Components/QXMObjectEditor/Core/Actions/EditCtrlDragObject.h>
#include <Components/QXMObjectEditor/Core/Controller/ActionIds.h>
#include <Components/QXMObjectEditor/Core/Controller/ControllerBits.h>
#include <Components/QXMObjectEditor/Core/Controller/ECBaseData.h>
#include <Components/QXMObjectEditor/Core/Controller/EditController.h>
#include <Components/QXMObjectEditor/Core/Controller/UpdateReason.h>
#include <Components/QXMObjectEditor/Core/TestSupport/CallLog.h>
#include <Components/QXMObjectEditor/Core/TestSupport/RecordingVisualizer.h>
#include <Components/QXMObjectEditor/Core/TestSupport/TestController.h>
#include <QXMData/TestSupport/QXMDataTest.h>
#include <QXMUtil/TestSupport/CapturedFormatter.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

using namespace Qxm_ctrls;
using Platform::Ui::TControlHandle;
using testing::ElementsAre;
using Testing::TCallLog;
using Testing::TTestController;
using Testing::TTestElement;

namespace {

// Only the addresses of these two variables matter: they give two distinct, non-null control
// handles without a real window. The values are never read.
int DragViewA = 0;
int DragViewB = 0;
const TControlHandle DragControlA{&DragViewA};
const TControlHandle DragControlB{&DragViewB};

/// A drag object that counts its instances, to see the controller free its own.
class TCountedDragObject : public TQXMEditCtrlDragObject
{
public:
    TCountedDragObject(TControlHandle control, TQXMEditControllerBase* parent, int& live)
        : TQXMEditCtrlDragObject(control, parent)
        , FLive(live)
    {
        // The counter lives in the fixture, so it outlasts the controllers that the tests create
        // as locals and can be read after they are gone.
        ++FLive;
    }
    ~TCountedDragObject() override { --FLive; }

private:
    int& FLive;
};

/// A controller in cmEdit over its own elements whose moves, adds and drop decisions are
/// recorded as "<name>.<call>" instead of carried out.
class TDragController : public TTestController
{
public:
    // The base class is initialised before the members, so name is still intact when it is passed
    // there and is moved into FName only afterwards.
    TDragController(std::string name, TCallLog& log, int& liveDragObjects)
        : TTestController(nullptr, nullptr, name, &log)
        , FName(std::move(name))
        , FLog(log)
        , FLive(liveDragObjects)
    {
        // Set before Fill calls SetContext, so the elements are listed under this setting and in
        // edit mode.
        ListEditObjects = true;
        SetModeDirectly(TQXMControllerMode::cmEdit);
    }

    bool MoveSelectionTo(std::int32_t target, std::int32_t source) override
    {
        // The target comes first: "(5,2)" is a move from 2 to 5. The suffix " locked" shows
        // whether the GUI was locked at the moment of the call.
        FLog.Add(FName + ".MoveSelectionTo(" + std::to_string(target) + "," + std::to_string(source)
                 + ")" + (IsGUILocked() ? " locked" : ""));
        return true;
    }
    bool AddNamedElement(const Platform::UString& /*caption*/,
                         TQXMEditCtrlDragObject* params,
                         Bo_ns::IQXMEditObject* /*source*/) override
    {
        std::string labels;
        // Joins the labels of the dragged elements, for instance "e0,e2". Entries without an edit
        // object are skipped, and null params give empty parentheses.
        if (params) {
            for (const Bo_ns::TListObject& entry : params->GetSrcObjects()) {
                if (Bo_ns::IQXMEditObject* object = entry.GetEditObject())
                    labels +=
                        (labels.empty() ? "" : ",") + Platform::UStringToUtf8(object->GetLabel());
            }
        }
        FLog.Add(FName + ".AddNamedElement(" + labels + ")");
        return true;
    }
    bool DoDragOver(TQXMEditCtrlDragObject* dragObject) override
    {
        FLog.Add(FName + ".DoDragOver");
        // With Decides off the base class is not asked at all, and the controller counts as
        // undecided whatever actions it has enabled.
        return Decides && TTestController::DoDragOver(dragObject);
    }
    void DoDragDrop(TQXMEditCtrlDragObject* dragObject) override
    {
        FLog.Add(FName + ".DoDragDrop");
        // The base implementation does run here; it is what leads to MoveSelectionTo when a
        // reorder is due.
        TTestController::DoDragDrop(dragObject);
    }
    void DoDragStart(TQXMEditCtrlDragObject* dragObject) override
    {
        // Logs how many source objects the drag holds when the hook runs, so a test can see that
        // they were filled in beforehand.
        FLog.Add(FName + ".DoDragStart(" + std::to_string(dragObject->GetSrcObjects().Count())
                 + ")");
    }
    bool DoDragEnd(TQXMEditCtrlDragObject* dragObject, TControlHandle target) override
    {
        // Tells the controller's own drag object from any other, and marks only DragControlB as a
        // target, since one known control is enough to show that the handle is passed through.
        FLog.Add(FName + ".DoDragEnd" + (dragObject == OwnDragObject() ? "(own)" : "(other)")
                 + (target == DragControlB ? " on B" : ""));
        return DragEndResult;
    }
    bool CreateDragObject(TControlHandle control, TQXMEditCtrlDragObject*& dragObject) override
    {
        // Fails before touching dragObject, so the caller has to deal with the missing object
        // itself.
        if (FailCreate)
            return false;
        // An object that is already there is kept, so MadeDragObjects counts real creations only.
        if (!dragObject) {
            // Created with a plain new; the controller takes it over and frees it, which the live
            // counter verifies.
            dragObject = new TCountedDragObject(control, this, FLive);
            ++MadeDragObjects;
        }
        return true;
    }

    // Borrowed pointer: it stays valid as long as the controller keeps its drag object, at the
    // longest until the controller is destroyed.
    TQXMEditCtrlDragObject* OwnDragObject() const { return FDragObject.get(); }
    void AddOption(std::uint32_t option) { GetOptions()->Include(option); }
    /// Puts the element at the position into the selection as the view would.
    void Select(std::size_t position)
    {
        auto* element = dynamic_cast<TTestElement*>(Elements.GetByIndex(position));
        // Writes straight to the selection list, without going through the view. Repeated calls
        // add up, so selecting 0 and then 1 leaves two entries.
        TestData().FSelectedList.Add(
            Bo_ns::TListObject(static_cast<Bo_ns::IQXMEditObject*>(element)));
    }
    using TTestController::FOnDragObject;

    // Switches that a test flips to steer the hooks above: whether DoDragOver may accept, whether
    // creation fails, and what DoDragEnd answers.
    bool Decides = true;
    bool FailCreate = false;
    bool DragEndResult = true;
    int MadeDragObjects = 0;

private:
    std::string FName;
    TCallLog& FLog;
    int& FLive;
};

class ControllerDrag : public Testing::TQXMDataTest
{
protected:
    /// A controller with the elements "e0" … "e<count-1>" bound to a recording view.
    static void Fill(TDragController& controller, int count, TControlHandle control)
    {
        // Labels follow the position, so "e2" in a log entry is the element at index 2.
        for (int i = 0; i < count; ++i)
            (void)controller.Elements.Add(Platform::Utf8ToUString("e" + std::to_string(i)));
        // Options and actions that add rows have to be set before Fill, because the rows are
        // listed here.
        controller.SetContext(&controller.Elements, true, nullptr);
        (void)controller.SetGUIControl(control, false);
        // The tests choose the selection themselves.
        (void)controller.ClearSelection(false);
    }
    /// The calls of the test controllers and the rows the views were told to show.
    std::vector<std::string> Calls() const
    {
        std::vector<std::string> calls;
        // View calls start with "vis" and are dropped unless they are ShowElement; entries such as
        // "A.DoDragDrop" pass, so expected lists stay free of repaint noise.
        for (const std::string& call : Log.Actions()) {
            if (call.rfind("vis", 0) != 0 || call.find("ShowElement") != std::string::npos)
                calls.push_back(call);
        }
        return calls;
    }

    TCapturedFormatter Trace{u"-debug:0x22005"};
    TCallLog Log;
    // Declared after Log because it keeps a pointer to it; members are constructed in order and
    // destroyed in reverse, so the log outlives the factory.
    Testing::TRecordingVisualizerFactory Factory{&Log};
    int LiveDragObjects = 0;
};

TEST_F(ControllerDrag, AnOwnDragWithReorderMovesTheSelectionFromTheStartToTheDropIndex)
{
    TDragController controller("A", Log, LiveDragObjects);
    Fill(controller, 7, DragControlA);
    controller.EnabledActions().Include(ecaReorder);
    controller.Select(2);
    controller.Select(3);

    TQXMEditCtrlDragObject* drag = nullptr;
    controller.OnDragStart(drag);
    ASSERT_NE(drag, nullptr);
    EXPECT_EQ(drag, controller.OwnDragObject());
    // The source objects are taken from the selection, here the elements at 2 and 3.
    EXPECT_EQ(drag->GetSrcObjects().Count(), 2u);
    EXPECT_EQ(drag->GetActionID(), static_cast<std::int32_t>(ecaViewDrag));
    EXPECT_TRUE(drag->ActionInfo().Enabled);
    EXPECT_EQ(drag->ActionInfo().OriginController, &controller);
    EXPECT_EQ(drag->GetSourceObject(), DragControlA);

    // What the view sets while the drag goes on: where it started and where it is.
    drag->ElementInfo().Index = 2;
    drag->SetHitIndex(5);
    drag->SetDragState(Platform::Ui::dsDragEnter);
    // Besides setting the accept flag, this step enters the controller as handler and target,
    // which the drop then relies on.
    controller.OnDragOver(drag);
    EXPECT_TRUE(drag->GetAccept());
    EXPECT_EQ(drag->ActionInfo().HandlerController, &controller);
    EXPECT_EQ(drag->ActionInfo().TargetController, &controller);

    Log.Calls.clear();
    controller.OnDragDrop(drag, 5);
    // The move goes from the start index 2 to the drop index 5 and runs under a GUI lock, which
    // has to be released again when OnDragDrop returns.
    EXPECT_THAT(Calls(), ElementsAre("A.DoDragDrop", "A.MoveSelectionTo(5,2) locked"));
    EXPECT_FALSE(controller.IsGUILocked());

    EXPECT_TRUE(controller.OnDragEnd(DragControlB));
    EXPECT_GE(Log.IndexOf("A.DoDragEnd(own) on B"), 0);
    // Ending the drag empties the object but does not delete it, so the pointer can still be read
    // here.
    EXPECT_EQ(drag->GetSrcObjects().Count(), 0u);
    EXPECT_FALSE(drag->GetAccept());
    EXPECT_EQ(drag->GetHitIndex(), -1);
    EXPECT_EQ(drag->GetController(), nullptr);
}

TEST_F(ControllerDrag, TheOwnDragObjectIsMadeOnceResetAtEachStartAndFreedWithTheController)
{
    {
        TDragController controller("A", Log, LiveDragObjects);
        Fill(controller, 3, DragControlA);
        controller.Select(0);
        TQXMEditCtrlDragObject* first = nullptr;
        controller.OnDragStart(first);
        // Leaves traces of the first drag on purpose; the next start must clear them.
        first->SetAccept(true);
        first->SetHitIndex(2);

        controller.Select(1);
        TQXMEditCtrlDragObject* second = nullptr;
        controller.OnDragStart(second);
        EXPECT_EQ(second, first);
        // Two, not three: the one source of the first drag is dropped before the two selected
        // elements are taken over.
        EXPECT_EQ(second->GetSrcObjects().Count(), 2u);
        EXPECT_FALSE(second->GetAccept());
        EXPECT_EQ(second->GetHitIndex(), -1);
        EXPECT_EQ(controller.MadeDragObjects, 1);
        EXPECT_EQ(LiveDragObjects, 1);
        EXPECT_THAT(Log.Calls, testing::Contains("A.DoDragStart(2)"));
    }
    // The count is read after the inner scope has ended, and with it the controller that owned the
    // object.
    EXPECT_EQ(LiveDragObjects, 0);
}

TEST_F(ControllerDrag, WithoutAViewADragDoesNotStart)
{
    TDragController controller("A", Log, LiveDragObjects);
    // Fill is left out, so the controller has neither context nor control. OnDragStart then leaves
    // the pointer null and creates nothing.
    TQXMEditCtrlDragObject* drag = nullptr;
    controller.OnDragStart(drag);
    EXPECT_EQ(drag, nullptr);
    EXPECT_EQ(controller.MadeDragObjects, 0);
    // The end of a drag that never started still asks the hook.
    EXPECT_TRUE(controller.OnDragEnd(TControlHandle()));
}

TEST_F(ControllerDrag, ADragIsFromTheOwnViewOnlyWhenItStartedAtTheViewsControl)
{
    TDragController controller("A", Log, LiveDragObjects);
    TQXMEditCtrlDragObject fromA(DragControlA, nullptr);
    fromA.SetSourceObject(DragControlA);
    // The handle already matches the one bound later; without a bound view there is nothing to
    // compare it with, so the answer is false.
    EXPECT_FALSE(controller.IsDragFromOwnView(&fromA)) << "no view yet";
    Fill(controller, 2, DragControlA);
    TQXMEditCtrlDragObject fromB(DragControlB, nullptr);
    fromB.SetSourceObject(DragControlB);
    EXPECT_TRUE(controller.IsDragFromOwnView(&fromA));
    EXPECT_FALSE(controller.IsDragFromOwnView(&fromB));
    EXPECT_FALSE(controller.IsDragFromOwnView(nullptr));
    EXPECT_TRUE(controller.CanUseElement(controller.GetElementObject(nullptr, 0)))
        << "every element may be used unless a controller says otherwise";
}

TEST_F(ControllerDrag, ADragObjectThatCannotBeMadeIsLoggedAndTheDragCarriesNone)
{
    TDragController controller("A", Log, LiveDragObjects);
    Fill(controller, 2, DragControlA);
    controller.FailCreate = true;
    TQXMEditCtrlDragObject stale(DragControlA, nullptr);
    // Starts with a non-null pointer to show that a failed start overwrites it with null instead
    // of leaving the old object in place.
    TQXMEditCtrlDragObject* drag = &stale;
    controller.OnDragStart(drag);
    EXPECT_EQ(drag, nullptr);
    // With no object to carry the drag, the start hook is not called either.
    EXPECT_EQ(Log.IndexOf("A.DoDragStart(0)"), -1);
    EXPECT_THAT(Trace.TailsFrom("TQXMEditControllerBase::GetDragObject"),
                ElementsAre("TQXMEditControllerBase::GetDragObject - Failed to create "
                            "DragControl object!"));
    // Every later step does nothing for the missing object.
    controller.OnDragOver(nullptr);
    controller.OnDragDrop(nullptr, 1);
    EXPECT_EQ(Log.IndexOf("A.DoDragDrop"), -1);
}

TEST_F(ControllerDrag, TheDragObjectEventMaySupplyAnotherObject)
{
    TDragController controller("A", Log, LiveDragObjects);
    Fill(controller, 3, DragControlA);
    controller.Select(1);
    TQXMEditCtrlDragObject supplied(DragControlA, &controller);
    std::vector<TQXMEditControllerAction> asked;
    controller.FOnDragObject = [&](TQXMEditControllerBase* sender, TQXMEditControllerAction id,
                                   TQXMEditCtrlDragObject*& dragObject) {
        EXPECT_EQ(sender, &controller);
        EXPECT_EQ(dragObject, nullptr);  // none made yet
        asked.push_back(id);
        // The handler writes through the reference. Because the pointer is no longer null
        // afterwards, CreateDragObject makes nothing and the count stays at 0.
        dragObject = &supplied;
    };
    TQXMEditCtrlDragObject* drag = nullptr;
    controller.OnDragStart(drag);
    EXPECT_EQ(drag, &supplied);
    EXPECT_THAT(asked, ElementsAre(ecaViewDrag));
    EXPECT_EQ(controller.MadeDragObjects, 0);
    // A supplied object is prepared like an own one: it gets the selected element and the action
    // ID.
    EXPECT_EQ(supplied.GetSrcObjects().Count(), 1u);
    EXPECT_EQ(supplied.GetActionID(), static_cast<std::int32_t>(ecaViewDrag));
    // This test does not call OnDragEnd, so it clears the supplied object itself. The object is a
    // local of the test and is not freed by the controller.
    supplied.Reset();
}

struct TAcceptCase
{
    // Becomes part of the test's name, so it has to be unique in the list and may hold only
    // letters, digits and underscores.
    const char* Name;
    // True when the controller under the pointer also started the drag; false when the drag comes
    // from the second controller.
    bool Own;
    bool Reorder;
    bool ForeignDrop;
    bool Accepted;
};

// Combines the fixture with the parameter interface, so parameterised tests can use Fill and Log
// as well.
class ControllerDragAccept : public ControllerDrag, public testing::WithParamInterface<TAcceptCase>
{};

TEST_P(ControllerDragAccept, OwnDragsNeedReorderAndForeignDragsNeedForeignDrop)
{
    const TAcceptCase& row = GetParam();
    TDragController target("A", Log, LiveDragObjects);
    TDragController other("B", Log, LiveDragObjects);
    Fill(target, 3, DragControlA);
    Fill(other, 3, DragControlB);
    target.Select(0);
    other.Select(0);
    if (row.Reorder)
        target.EnabledActions().Include(ecaReorder);
    if (row.ForeignDrop)
        target.EnabledActions().Include(ecaForeignDrop);

    TQXMEditCtrlDragObject* drag = nullptr;
    (row.Own ? target : other).OnDragStart(drag);
    ASSERT_NE(drag, nullptr);
    // Starts with the opposite of the expected flag, so a DragOver that leaves it alone fails in
    // every case.
    drag->SetAccept(!row.Accepted);
    // The enter state is needed for the refused cases: in dsDragMove a refusal would leave the
    // flag at true.
    drag->SetDragState(Platform::Ui::dsDragEnter);
    target.OnDragOver(drag);
    EXPECT_EQ(drag->GetAccept(), row.Accepted);
    // The handler is entered even when the drag is refused; accept and handler are separate
    // answers.
    EXPECT_EQ(drag->ActionInfo().HandlerController, &target);
    (void)(row.Own ? target : other).OnDragEnd(TControlHandle());
}

// Each permission is tried for the wrong kind of drag too: an own drag with only foreign drop
// enabled is refused, and so is a foreign drag with only reorder.
INSTANTIATE_TEST_SUITE_P(
    Cases,
    ControllerDragAccept,
    testing::Values(TAcceptCase{"OwnWithReorder", true, true, false, true},
                    TAcceptCase{"OwnWithForeignDropOnly", true, false, true, false},
                    TAcceptCase{"ForeignWithForeignDrop", false, false, true, true},
                    TAcceptCase{"ForeignWithReorderOnly", false, true, false, false},
                    TAcceptCase{"OwnWithNeither", true, false, false, false}),
    [](const testing::TestParamInfo<TAcceptCase>& row) { return std::string(row.param.Name); });

TEST_F(ControllerDrag, ADragOverLaterInTheDragKeepsTheAcceptOnlyOutsideTheEnterState)
{
    TDragController controller("A", Log, LiveDragObjects);
    Fill(controller, 2, DragControlA);
    // The controller declines in both steps, so the different outcomes come from the drag state
    // alone.
    controller.Decides = false;
    TQXMEditCtrlDragObject* drag = nullptr;
    controller.OnDragStart(drag);
    ASSERT_NE(drag, nullptr);
    drag->SetAccept(true);
    drag->SetDragState(Platform::Ui::dsDragMove);
    controller.OnDragOver(drag);
    EXPECT_TRUE(drag->GetAccept());
    drag->SetDragState(Platform::Ui::dsDragEnter);
    controller.OnDragOver(drag);
    EXPECT_FALSE(drag->GetAccept());
    (void)controller.OnDragEnd(TControlHandle());
}

TEST_F(ControllerDrag, AnOwnDropWithoutReorderOrAForeignDropNeverMoves)
{
    TDragController target("A", Log, LiveDragObjects);
    TDragController other("B", Log, LiveDragObjects);
    Fill(target, 4, DragControlA);
    Fill(other, 4, DragControlB);
    target.Select(1);
    other.Select(1);

    TQXMEditCtrlDragObject* own = nullptr;
    target.OnDragStart(own);
    // A valid hit index rules out a missing target as the reason why nothing moves.
    own->SetHitIndex(3);
    target.OnDragOver(own);
    target.OnDragDrop(own, 3);
    (void)target.OnDragEnd(TControlHandle());

    // Reorder on, but the drag started in another view.
    target.EnabledActions().Include(ecaReorder);
    target.EnabledActions().Include(ecaForeignDrop);
    TQXMEditCtrlDragObject* foreign = nullptr;
    other.OnDragStart(foreign);
    foreign->SetHitIndex(3);
    target.OnDragOver(foreign);
    // The foreign drag is accepted and reaches DoDragDrop, yet moves nothing: its start index
    // belongs to another view's list.
    EXPECT_TRUE(foreign->GetAccept());
    target.OnDragDrop(foreign, 3);
    (void)other.OnDragEnd(TControlHandle());

    // Both drops did reach the hook, so the missing move is a decision made inside it and not a
    // drop that got lost.
    EXPECT_EQ(Log.Count("A.DoDragDrop"), 2);
    EXPECT_EQ(Log.IndexOf("A.MoveSelectionTo(3,-1) locked"), -1);
    for (const std::string& call : Log.Calls)
        EXPECT_EQ(call.find("MoveSelectionTo"), std::string::npos) << call;
}

TEST_F(ControllerDrag, ADropOnTheAddRowRunsTheAddWithTheDraggedElementsAndShowsTheRow)
{
    TDragController target("A", Log, LiveDragObjects);
    TDragController other("B", Log, LiveDragObjects);
    // Option and action come before Fill, which lists the rows; the add row is then there from the
    // start.
    target.AddOption(ecoActionRows);
    target.EnabledActions().Include(ecaAdd);
    Fill(target, 2, DragControlA);
    Fill(other, 3, DragControlB);
    other.Select(0);
    other.Select(2);

    // Neither reorder nor foreign drops: DoDragDrop of the target would refuse.
    TQXMEditCtrlDragObject* drag = nullptr;
    other.OnDragStart(drag);
    ASSERT_NE(drag, nullptr);
    target.OnDragOver(drag);
    EXPECT_FALSE(drag->GetAccept());

    // Elements "e0" and "e1" hold 0 and 1, so the add row follows at 2.
    const std::int32_t addRow = 2;
    ASSERT_TRUE(target.IsActionRowIndex(addRow));
    Bo_ns::TListObject* row = target.GetListObjectAt(addRow, nullptr);
    ASSERT_NE(row, nullptr);
    // Notes the row under the pointer in the drag object, as a view would. The drop takes its
    // action row from these hits.
    target.FillDragHits(drag, row);
    EXPECT_THAT(drag->GetHitIndices(), ElementsAre(2u));

    Log.Calls.clear();
    target.OnDragDrop(drag, addRow);
    // The add runs although DragOver refused the drag, and DoDragDrop is missing from the list: an
    // action row is handled before any handler is asked. The labels are the two elements selected
    // in B.
    EXPECT_THAT(Calls(), ElementsAre("A.AddNamedElement(e0,e2)", "vis1.ShowElement(2)"));
    // The hits are used up by the drop, so they cannot influence a later one.
    EXPECT_EQ(drag->GetHitObjects().Count(), 0u);
    EXPECT_TRUE(drag->GetHitIndices().empty());
    (void)other.OnDragEnd(TControlHandle());
}

TEST_F(ControllerDrag, ADropBesideTheActionRowsGoesToTheHandler)
{
    TDragController target("A", Log, LiveDragObjects);
    target.AddOption(ecoActionRows);
    target.EnabledActions().Include(ecaAdd);
    target.EnabledActions().Include(ecaReorder);
    Fill(target, 3, DragControlA);
    target.Select(0);

    TQXMEditCtrlDragObject* drag = nullptr;
    target.OnDragStart(drag);
    target.OnDragOver(drag);
    // Row 1 is an element, not an action row, so the enabled add must not run even though the add
    // row exists.
    target.FillDragHits(drag, target.GetListObjectAt(1, nullptr));
    drag->ElementInfo().Index = 0;
    drag->SetHitIndex(1);
    target.OnDragDrop(drag, 1);
    EXPECT_EQ(Log.IndexOf("A.AddNamedElement(e0)"), -1);
    EXPECT_GE(Log.IndexOf("A.MoveSelectionTo(1,0) locked"), 0);
    (void)target.OnDragEnd(TControlHandle());
}

TEST_F(ControllerDrag, TheHitOfADragHoldsAnOwnedCopyUnderOption5)
{
    TDragController controller("A", Log, LiveDragObjects);
    Fill(controller, 3, DragControlA);
    TQXMEditCtrlDragObject* drag = nullptr;
    controller.OnDragStart(drag);
    Bo_ns::TListObject* entry = controller.GetListObjectAt(1, nullptr);

    controller.FillDragHits(drag, entry);
    ASSERT_EQ(drag->GetHitObjects().Count(), 1u);
    // Without the option, the hit refers to the very object in the controller's list and the owned
    // flag stays off.
    EXPECT_EQ(drag->GetHitObjects()[0].GetEditObject(), entry->GetEditObject());
    EXPECT_EQ(drag->GetOptions() & dcoOwnedHitObjects, 0u);

    controller.AddOption(ecoOwnListObjects);
    // A copy of the entry, as a view holds one, finds the controller's entry.
    Bo_ns::TListObject copy(*entry);
    controller.FillDragHits(drag, &copy);
    // Still one hit after the second call: filling replaces the earlier hits instead of adding to
    // them.
    ASSERT_EQ(drag->GetHitObjects().Count(), 1u);
    EXPECT_THAT(drag->GetHitIndices(), ElementsAre(1u));
    EXPECT_NE(drag->GetOptions() & dcoOwnedHitObjects, 0u);
    // A copy of its own (test elements have no class to clone them with), never the entry's.
    EXPECT_NE(drag->GetHitObjects()[0].GetEditObject(), entry->GetEditObject());
    (void)controller.OnDragEnd(TControlHandle());
}

TEST_F(ControllerDrag, AnUndecidedControllerHandsTheDropToItsFirstDecidingSlaveInEditMode)
{
    // The slaves outlive the master, which tells them it goes.
    TDragController sleeping("S0", Log, LiveDragObjects);
    TDragController deciding("S1", Log, LiveDragObjects);
    TDragController master("A", Log, LiveDragObjects);
    Fill(master, 3, DragControlA);
    master.Select(0);
    master.Decides = false;
    // This slave is added first but is switched off, so it must be passed over although it would
    // otherwise be the first to decide.
    sleeping.SetModeDirectly(TQXMControllerMode::cmOff);
    for (TDragController* slave : {&sleeping, &deciding}) {
        // Both slaves get the same update reasons and the same permission, so only their mode
        // tells them apart.
        slave->SetDefaultUpdateReasons(surDoDragOver);
        slave->EnabledActions().Include(ecaForeignDrop);
        (void)master.AddSlave(slave);
    }

    TQXMEditCtrlDragObject* drag = nullptr;
    master.OnDragStart(drag);
    drag->SetDragState(Platform::Ui::dsDragEnter);
    master.OnDragOver(drag);
    // Handler and target differ here: the slave carries out the drop, while the master remains the
    // controller under the pointer.
    EXPECT_EQ(drag->ActionInfo().HandlerController, &deciding);
    EXPECT_EQ(drag->ActionInfo().TargetController, &master);
    EXPECT_TRUE(drag->GetAccept());

    Log.Calls.clear();
    master.OnDragDrop(drag, 1);
    // The master's own DoDragDrop is not called once a slave has taken the drag over.
    EXPECT_THAT(Calls(), ElementsAre("S1.DoDragDrop"));

    // None deciding: the master handles the drop again.
    deciding.Decides = false;
    // The handler is worked out anew at each DragOver, so a slave that decided earlier does not
    // keep the drop.
    master.OnDragOver(drag);
    EXPECT_EQ(drag->ActionInfo().HandlerController, &master);
    EXPECT_EQ(Log.IndexOf("S0.DoDragOver"), -1);
    // The log was cleared before the drop, so this counts just the second DragOver: the slave was
    // asked again and declined.
    EXPECT_EQ(Log.Count("S1.DoDragOver"), 1);
    (void)master.OnDragEnd(TControlHandle());
}

TEST_F(ControllerDrag, ADropWithoutHandlerRunsTheControllersOwnDrop)
{
    TDragController controller("A", Log, LiveDragObjects);
    Fill(controller, 3, DragControlA);
    controller.EnabledActions().Include(ecaReorder);
    controller.Select(2);
    TQXMEditCtrlDragObject* drag = nullptr;
    controller.OnDragStart(drag);
    drag->ElementInfo().Index = 2;
    drag->SetHitIndex(0);
    // OnDragOver was never called, so no handler has been entered. The drop then falls back to the
    // controller itself and moves from 2 to 0.
    ASSERT_EQ(drag->ActionInfo().HandlerController, nullptr);
    controller.OnDragDrop(drag, 0);
    EXPECT_GE(Log.IndexOf("A.MoveSelectionTo(0,2) locked"), 0);
    // The hook's answer is passed on unchanged by OnDragEnd.
    controller.DragEndResult = false;
    EXPECT_FALSE(controller.OnDragEnd(TControlHandle()));
}

}  // namespace

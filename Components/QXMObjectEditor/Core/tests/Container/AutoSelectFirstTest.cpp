/*
 * Checks how TAutoSelectFirst picks the selection of a controller after a removal, an addition, a
 * change of mode or a change of context. Most tests call PerformSelect directly through Perform,
 * with the affected indices and an action, or with null and 0 to ask for the general selection.
 * The last two attach the object to the controller and let SetContext, Hibernate and WakeUp drive
 * it. Saved selections are sets of indices filed under the UID of the context. Elements must be
 * relisted with UpdateObjectsList after they change, before a selection is made.
 */
#include <Components/QXMObjectEditor/Core/Container/AutoSelectFirst.h>
#include <Components/QXMObjectEditor/Core/Controller/ActionIds.h>
#include <Components/QXMObjectEditor/Core/Controller/ControllerBits.h>
#include <Components/QXMObjectEditor/Core/Controller/EditController.h>
#include <Components/QXMObjectEditor/Core/TestSupport/TestApplication.h>
#include <Components/QXMObjectEditor/Core/TestSupport/TestController.h>
#include <QXMData/Ids/UID.h>
#include <QXMData/TestSupport/QXMDataTest.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <set>
#include <vector>

using namespace Qxm_ctrls;
using Testing::TTestController;

namespace {

/// Lists its elements as edit objects, may refuse some, lets the enabled set decide every
/// action and records each clearing of the selection.
class TAutoSelectedController : public TTestController
{
public:
    // Starts in cmEdit with ecoAutoSelectFirst off, so a test that wants the first element chosen
    // has to include the option itself. Multiple selection is enabled because several tests select
    // two elements at once.
    TAutoSelectedController()
        : TTestController(nullptr, nullptr)
    {
        ListEditObjects = true;
        SetModeDirectly(TQXMControllerMode::cmEdit);
        GetOptions()->Exclude(ecoAutoSelectFirst);
        EnabledActions().Include(ecaMultiSelect);
    }
    bool IsActionEnabled(TQXMEditControllerAction& actionID,
                         TQXMEditCtrlDragObject* /*params*/) override
    {
        return FEnabledActions.Contains(actionID);
    }
    bool DoCanSelect(Bo_ns::IQXMEditObject* object) override
    {
        // A refused element is turned down before the inherited rule is asked; the others still
        // have to pass that rule.
        return Refused.count(object) == 0 && TTestController::DoCanSelect(object);
    }
    // Also records the calls that the tests make themselves, which is why Perform empties the
    // record first.
    bool ClearSelection(bool notify) override
    {
        Clears.push_back(notify);
        return TTestController::ClearSelection(notify);
    }
    // Holds plain pointers to elements, so it has to be emptied before it is filled for a new set
    // of elements.
    std::set<Bo_ns::IQXMEditObject*> Refused;
    std::vector<bool> Clears;
};

class AutoSelectFirst : public Testing::TQXMDataTest
{
protected:
    // Gives each test the elements a to f at the indices 0 to 5. AutoSelect is not attached to the
    // controller here, so setting the context does not run it.
    AutoSelectFirst()
    {
        for (const char16_t* label : {u"a", u"b", u"c", u"d", u"e", u"f"})
            (void)Controller.Elements.Add(label);
        Controller.SetContext(&Controller.Elements, false, nullptr);
    }

    /// Removes the elements at the indices from the context and lists it again.
    void Remove(std::initializer_list<std::uint32_t> indices)
    {
        // Deletes from the back so that the remaining indices stay valid, which needs them in
        // ascending order. For {2, 3} this removes d, then c; from the front it would remove c and
        // then, at the shifted index 3, e.
        for (auto index = std::rbegin(indices); index != std::rend(indices); ++index)
            Controller.Elements.Delete(*index);
        Controller.UpdateObjectsList();
    }

    // The indices are those from before a removal or after an addition; null means that no
    // particular elements are concerned. Clears holds only what this one call did.
    void Perform(const TECIndexSet* indices, TQXMEditControllerAction actionID)
    {
        Controller.Clears.clear();
        AutoSelect.PerformSelect(&Controller, indices, actionID);
    }

    std::vector<Platform::UString> SelectedLabels()
    {
        std::vector<Platform::UString> labels;
        for (const Bo_ns::TListObject& entry : *Controller.GetSelectedList())
            labels.push_back(entry.GetEditObject()->GetLabel());
        return labels;
    }

    // Destroyed after AutoSelect, as members go in reverse order. A test that attaches AutoSelect
    // therefore has to detach it again before it ends.
    TAutoSelectedController Controller;
    TAutoSelectFirst AutoSelect;
};

using Labels = std::vector<Platform::UString>;

TEST_F(AutoSelectFirst, AfterARemoveTheElementAtTheRemovedPlaceOrTheNearestOneIsSelected)
{
    struct TCase
    {
        // In ascending order and not empty: the deletion runs from the back, and the failure
        // message prints the first one.
        std::vector<std::uint32_t> Removed;
        // Label of the one element that may not be selected, or null for none.
        const char16_t* Refused;
        Labels Selected;
    };
    // Traced for {2, 3}: a, b, e, f remain, and the smaller index 2 now holds e. Traced for {5}
    // with e refused: the last index is now 4, which is e, so the search goes down to 3, which is
    // d.
    const TCase cases[] = {
        // The last of the six (index 5) goes: the backward search starts at the new last one.
        {{5}, nullptr, {u"e"}},
        {{5}, u"e", {u"d"}},
        // The first goes: the element now first is selected.
        {{0}, nullptr, {u"b"}},
        // Two in the middle go: the element that moved up to the smaller index.
        {{2, 3}, nullptr, {u"e"}},
        // Everything goes: nothing to select.
        {{0, 1, 2, 3, 4, 5}, nullptr, {}},
    };
    for (const TCase& c : cases) {
        Controller.Elements.Clear();
        for (const char16_t* label : {u"a", u"b", u"c", u"d", u"e", u"f"})
            (void)Controller.Elements.Add(label);
        Controller.UpdateObjectsList();
        (void)Controller.ClearSelection(false);
        // The old elements are gone, so their pointers must not stay in the set.
        Controller.Refused.clear();
        for (auto index = c.Removed.rbegin(); index != c.Removed.rend(); ++index)
            Controller.Elements.Delete(*index);
        Controller.UpdateObjectsList();
        // Runs after the deletion and the relisting, because the label has to be turned into the
        // pointer of a listed element. With no refused label the loop ends at once.
        for (std::int32_t i = 0; c.Refused && i < Controller.GetElementCount(nullptr, false, false);
             ++i) {
            Bo_ns::IQXMEditObject* element = Controller.GetElementObject(nullptr, i);
            if (element->GetLabel() == c.Refused)
                Controller.Refused.insert(element);
        }
        const TECIndexSet removed(c.Removed.begin(), c.Removed.end());
        Perform(&removed, ecaDelete);
        EXPECT_EQ(SelectedLabels(), c.Selected) << c.Removed.front();
    }
}

// Index 5 is gone and 0 to 4 are refused, so the backward search runs out at the front. Exactly
// one clearing with notify set must follow, so that listeners learn of the empty selection.
TEST_F(AutoSelectFirst, WithNothingSelectableBackwardsTheSelectionIsClearedWithNotification)
{
    Remove({5});
    for (std::int32_t i = 0; i < 5; ++i)
        Controller.Refused.insert(Controller.GetElementObject(nullptr, i));
    const TECIndexSet removed{5};
    Perform(&removed, ecaDelete);
    EXPECT_THAT(Controller.Clears, ::testing::ElementsAre(true));
    EXPECT_EQ(Controller.GetSelectedCount(), 0u);
}

// The new element g is at index 6. While b is selected the addition leaves the selection alone;
// the same call after a clearing selects g.
TEST_F(AutoSelectFirst, AnAddSelectsTheNewElementUnlessAnotherStaysSelected)
{
    (void)Controller.Elements.Add(u"g");
    Controller.UpdateObjectsList();
    ASSERT_TRUE(Controller.SelectIndex(1));
    const TECIndexSet added{6};
    Perform(&added, ecaAdd);
    EXPECT_EQ(SelectedLabels(), (Labels{u"b"}));
    (void)Controller.ClearSelection(false);
    Perform(&added, ecaAdd);
    EXPECT_EQ(SelectedLabels(), (Labels{u"g"}));
}

TEST_F(AutoSelectFirst, OnlyEditRestoreAndWakeUpAreAutoSelected)
{
    // Needed for the modes that do select: with the option off and no saved selection, a call
    // without indices selects nothing.
    Controller.GetOptions()->Include(ecoAutoSelectFirst);
    for (const TQXMControllerMode mode :
         {TQXMControllerMode::cmEdit, TQXMControllerMode::cmOff, TQXMControllerMode::cmRestore,
          TQXMControllerMode::cmHibernate, TQXMControllerMode::cmSleep,
          TQXMControllerMode::cmWakeUp}) {
        (void)Controller.ClearSelection(false);
        Controller.SetModeDirectly(mode);
        Perform(nullptr, 0);
        const bool selects = mode == TQXMControllerMode::cmEdit
                             || mode == TQXMControllerMode::cmRestore
                             || mode == TQXMControllerMode::cmWakeUp;
        EXPECT_EQ(Controller.GetSelectedCount(), selects ? 1u : 0u)
            << static_cast<std::int32_t>(mode);
    }
}

// ecoAutoSelectFirst stays off, so c and f (indices 2 and 5) can come only from the saved entry.
// The entry still exists in the cmEdit part, where it is ignored.
TEST_F(AutoSelectFirst, AWokenUpContextGetsItsSavedSelectionBack)
{
    const TECIndexSet saved{2, 5};
    ASSERT_TRUE(Controller.SelectIndices(saved, false, false));
    AutoSelect.SaveSelectionInfos(&Controller);
    TECIndexSet found;
    ASSERT_TRUE(AutoSelect.GetSelectionInfos(&Controller, found));
    EXPECT_EQ(found, saved);
    (void)Controller.ClearSelection(false);
    Controller.SetModeDirectly(TQXMControllerMode::cmWakeUp);
    Perform(nullptr, 0);
    EXPECT_EQ(SelectedLabels(), (Labels{u"c", u"f"}));
    // In cmEdit the saved selection is not asked for.
    (void)Controller.ClearSelection(false);
    Controller.SetModeDirectly(TQXMControllerMode::cmEdit);
    Perform(nullptr, 0);
    EXPECT_EQ(Controller.GetSelectedCount(), 0u);
}

// Nothing was saved for this context, so the wake-up falls back to the first selectable element.
// Index 0 is refused, which leaves b at index 1.
TEST_F(AutoSelectFirst, AContextWithoutEntryGetsItsFirstSelectableElementUnderOption3)
{
    Controller.GetOptions()->Include(ecoAutoSelectFirst);
    Controller.Refused.insert(Controller.GetElementObject(nullptr, 0));
    Controller.SetModeDirectly(TQXMControllerMode::cmWakeUp);
    Perform(nullptr, 0);
    EXPECT_EQ(SelectedLabels(), (Labels{u"b"}));
}

TEST_F(AutoSelectFirst, AnEmptySelectionRemovesTheContextsEntry)
{
    ASSERT_TRUE(Controller.SelectIndex(3));
    AutoSelect.SaveSelectionInfos(&Controller);
    TECIndexSet found;
    ASSERT_TRUE(AutoSelect.GetSelectionInfosOfUID(*Controller.GetSavedContextUID(), found));
    EXPECT_EQ(found, (TECIndexSet{3}));
    (void)Controller.ClearSelection(false);
    // Saving an empty selection erases the entry instead of storing an empty set, so the lookup
    // returns false.
    AutoSelect.SaveSelectionInfos(&Controller);
    EXPECT_FALSE(AutoSelect.GetSelectionInfos(&Controller, found));
    // Puts an entry back so that ClearSelectionInfos has one to drop.
    ASSERT_TRUE(Controller.SelectIndex(3));
    AutoSelect.SaveSelectionInfos(&Controller);
    AutoSelect.ClearSelectionInfos();
    EXPECT_FALSE(AutoSelect.GetSelectionInfos(&Controller, found));
}

// The arguments after the controller are the start, the lower bound, the excluded upper bound and
// the step. From the refused index 2 the walk finds 3 upwards and 1 downwards, but in the range 2
// to 3 it finds nothing, as 3 is outside. A start outside the range, a step of 0 and a null
// controller also give -1.
TEST_F(AutoSelectFirst, TheSelectableWalkStaysInItsRange)
{
    Controller.Refused.insert(Controller.GetElementObject(nullptr, 2));
    EXPECT_EQ(AutoSelect.FindSelectableIndex(&Controller, 2, 0, 6, 1), 3);
    EXPECT_EQ(AutoSelect.FindSelectableIndex(&Controller, 2, 0, 6, -1), 1);
    EXPECT_EQ(AutoSelect.FindSelectableIndex(&Controller, 2, 2, 3, 1), -1);
    EXPECT_EQ(AutoSelect.FindSelectableIndex(&Controller, 6, 0, 6, 1), -1);
    EXPECT_EQ(AutoSelect.FindSelectableIndex(&Controller, 2, 0, 6, 0), -1);
    EXPECT_EQ(AutoSelect.FindSelectableIndex(nullptr, 0, 0, 6, 1), -1);
}

TEST_F(AutoSelectFirst, TheSelectionOfEachContextComesBackAfterAContextSwitch)
{
    Testing::TTestElements other;
    // Contexts are told apart by their UIDs, the ids up from the root.
    ASSERT_TRUE(other.SetID(9, 0));
    (void)other.Add(u"x");
    (void)other.Add(u"y");
    ASSERT_TRUE(Controller.SelectIndices({2, 5}, false, false));
    // From here on a context switch saves the selection of the context it leaves, here {2, 5}, and
    // chooses one for the context it enters.
    ASSERT_TRUE(Controller.SetAutoSelect(&AutoSelect));
    Controller.GetOptions()->Include(ecoAutoSelectFirst);
    // A context seen for the first time gets its first element.
    Controller.SetContext(&other, false, nullptr);
    EXPECT_EQ(SelectedLabels(), (Labels{u"x"}));
    // cmEdit does not ask for a saved selection, so the way back needs cmRestore. Returning to the
    // fixture's elements also takes the controller off the local context before that is destroyed.
    Controller.SetModeDirectly(TQXMControllerMode::cmRestore);
    Controller.SetContext(&Controller.Elements, false, nullptr);
    EXPECT_EQ(SelectedLabels(), (Labels{u"c", u"f"}));
    (void)Controller.SetAutoSelect(nullptr);
}

TEST_F(AutoSelectFirst, AHibernationAndWakeUpBringTheSelectionBack)
{
    // The context is found again by its UID, as the application finds it in the project.
    Testing::TResolvingApplication application(Controller.Elements);
    ASSERT_TRUE(Controller.SetAutoSelect(&AutoSelect));
    ASSERT_TRUE(Controller.SelectIndices({2, 5}, false, false));
    Controller.Hibernate();
    ASSERT_EQ(Controller.GetControllerMode(), TQXMControllerMode::cmSleep);
    // Without an empty selection in between, the final check would also pass if nothing had been
    // restored. The option is off here, so c and f must come from the saved entry.
    ASSERT_EQ(Controller.GetSelectedCount(), 0u);
    Controller.WakeUp(nullptr);
    EXPECT_EQ(Controller.GetControllerMode(), TQXMControllerMode::cmEdit);
    EXPECT_EQ(Controller.GetContext(), &Controller.Elements);
    EXPECT_EQ(SelectedLabels(), (Labels{u"c", u"f"}));
    (void)Controller.SetAutoSelect(nullptr);
}

}  // namespace

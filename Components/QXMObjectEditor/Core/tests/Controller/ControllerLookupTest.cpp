/*
 * Checks how an edit controller finds, counts, keys, releases, replaces and selects the entries it
 * lists. The tests build a small element tree or a row of look-alike objects, set the options, and
 * then hand the controller a context, which fills the list the look-ups answer from. Look-ups go
 * either by the object's address or by comparison with IsSame, and much of the checking is about
 * which of the two applies. A recording controller keeps slave notices, deselect hooks and lock
 * calls, so a test can tell what happened from what was merely stored. Selection tests often write
 * the mode, the state word or the lock level straight into the controller to reach a situation
 * without playing it through.
 */
#include <Components/QXMObjectEditor/Core/Controller/ActionIds.h>
#include <Components/QXMObjectEditor/Core/Controller/ControllerBits.h>
#include <Components/QXMObjectEditor/Core/Controller/ECBaseData.h>
#include <Components/QXMObjectEditor/Core/Controller/EditController.h>
#include <Components/QXMObjectEditor/Core/TestSupport/TestController.h>
#include <Platform/Text/Format.h>
#include <QXMData/TestSupport/QXMDataTest.h>
#include <QXMUtil/TestSupport/CapturedFormatter.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <deque>
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

using namespace Qxm_ctrls;
using testing::ElementsAre;
using Testing::TTestController;
using Testing::TTestElement;

namespace {

/// An element that is the same as every other of its key: what a controller lists when two
/// entries stand for one thing.
class TTwin : public Bo_ns::TQXMEditObject
{
public:
    explicit TTwin(int key)
        : Key(key)
    {}
    Platform::UString GetLabel() const override { return Platform::Format(u"twin %i", Key); }
    bool SetLabel(Platform::UStringView /*label*/) override { return false; }
    void AssignEditObject(const Bo_ns::IQXMEditObject& /*source*/) override {}
    // Compares type and key, not addresses, so two distinct twins of key 1 are the same. A null or
    // an object of another type makes the cast yield null and the answer false.
    bool IsSame(const Bo_ns::IQXMEditObject* other) const override
    {
        const auto* twin = dynamic_cast<const TTwin*>(other);
        return twin && twin->Key == Key;
    }
    int Key;
};

/// Lists its elements as edit objects (or the twins, when there are any), and records what
/// it tells its slaves, which objects it hears deselected and its locks.
class TLookupController : public TTestController
{
public:
    TLookupController()
        : TTestController(nullptr, nullptr)
    {
        ListEditObjects = true;
        // The mode matters to the selection tests: a notified change is told to the slaves at once
        // in cmEdit, while in cmOff it is left pending.
        SetModeDirectly(TQXMControllerMode::cmEdit);
        // The selections these tests look at are their own.
        GetOptions()->Exclude(ecoAutoSelectFirst);
    }

    // With twins, the same flat row is added whatever parent and level are asked for, so the twin
    // tests leave tree mode off. Without twins the base fills in the elements.
    void FillElementList(Bo_ns::TObjectsList* list,
                         Bo_ns::TListObject* parent,
                         std::int32_t level) override
    {
        if (Twins.empty()) {
            TTestController::FillElementList(list, parent, level);
            return;
        }
        // Taken by reference because the entry gets the twin's own address; a loop copy would be
        // gone as soon as the entry was added.
        for (TTwin& twin : Twins)
            list->Add(Bo_ns::TListObject(static_cast<Bo_ns::IQXMEditObject*>(&twin)));
    }
    // To be called before the context is shown, since the list is filled from Twins at that
    // moment.
    void AddTwins(std::initializer_list<int> keys)
    {
        for (const int key : keys)
            Twins.emplace_back(key);
    }
    // Keeps the reason and goes no further: the base is not called, so what a test reads in Told
    // is what would have gone out to the slaves.
    void UpdateSlaves(std::uint32_t reason, const TECSlaveSet* /*slaves*/) override
    {
        Told.push_back(reason);
    }
    // The pointers are kept for comparison and never followed here, so it does not matter whether
    // an object outlives its deselection.
    void DoAfterDeselect(Bo_ns::IQXMEditObject* object) override { Deselected.push_back(object); }
    // Counts instead of locking: the base is not called, so FGUILockLevel stays as it is and a
    // test that needs a locked controller sets the level itself.
    void LockGUI() override { ++Locks; }
    void UnlockGUI() override { ++Unlocks; }
    // Sets the bare number. The selection is not parked by this, so tests fill FReselectOL
    // themselves or start from an empty selection, and put the level back to 0 at the end.
    void SetLockLevel(std::int32_t level) { FGUILockLevel = level; }

    /// Appends a copy of the element's entry to the selection, as selecting does.
    void Pick(Bo_ns::IQXMEditObject* element)
    {
        // Adds to the list directly, past the controller's own methods. The same element can be
        // picked twice on purpose, which the release and deselect tests use.
        TestData().FSelectedList.Add(Bo_ns::TListObject(element));
    }

    // A deque, because appending at its end does not move the twins already there, and the list
    // entries and the tests hold their addresses.
    std::deque<TTwin> Twins;
    // Showing a context may already tell the slaves something, so tests that compare the whole
    // vector clear it after Show.
    std::vector<std::uint32_t> Told;
    std::vector<Bo_ns::IQXMEditObject*> Deselected;
    // Compared with Unlocks to show that locking is balanced on the succeeding and the failing
    // paths alike.
    int Locks = 0;
    int Unlocks = 0;
};

// Turns an element into the interface pointer that look-ups return, so that comparisons and
// matchers work on one pointer type.
Bo_ns::IQXMEditObject* Edit(TTestElement* element)
{
    return element;
}

// GoogleTest builds a new fixture for each test, so picks, options and state bits do not carry
// over from one test to the next.
class ControllerLookup : public Testing::TQXMDataTest
{
protected:
    /// a (a1 (a1x), a2), b (b1, b2), c, d (d0, d1)
    void MakeTree()
    {
        // In fill order this gives eleven elements: a 0, a1 1, a1x 2, a2 3, b 4, b1 5, b2 6, c 7,
        // d 8, d0 9, d1 10. b2 and d0 are not kept in a member but still take their places: d0 is
        // what makes d1 the second child of d.
        A = Controller.Elements.Add(u"a");
        A1 = A->AddChild(u"a1");
        A1x = A1->AddChild(u"a1x");
        A2 = A->AddChild(u"a2");
        B = Controller.Elements.Add(u"b");
        B1 = B->AddChild(u"b1");
        (void)B->AddChild(u"b2");
        C = Controller.Elements.Add(u"c");
        D = Controller.Elements.Add(u"d");
        (void)D->AddChild(u"d0");
        D1 = D->AddChild(u"d1");
    }
    // Called after the elements and options are in place, because setting the context fills the
    // list. False does not switch tree mode off, it just leaves the option alone.
    void Show(bool tree)
    {
        if (tree)
            Controller.GetOptions()->Include(ecoTreeMode);
        Controller.SetContext(&Controller.Elements, true, nullptr);
    }
    // Gives a label even when nothing is found, so a wrong index shows up as a text mismatch
    // instead of a null access. GetElementObject takes the parent first, GetListObjectAt the index
    // first.
    Platform::UString LabelAt(std::int32_t index, Bo_ns::IQXMEditObject* parent)
    {
        Bo_ns::IQXMEditObject* object = Controller.GetElementObject(parent, index);
        return object ? object->GetLabel() : Platform::UString(u"<none>");
    }

    // Declared before the controller, so it exists before the controller is built and until after
    // it is destroyed.
    TCapturedFormatter FLog{u"-debug:0x20005"};
    TLookupController Controller;
    TTestElement* A = nullptr;
    TTestElement* A1 = nullptr;
    TTestElement* A1x = nullptr;
    TTestElement* A2 = nullptr;
    TTestElement* B = nullptr;
    TTestElement* B1 = nullptr;
    TTestElement* C = nullptr;
    TTestElement* D = nullptr;
    TTestElement* D1 = nullptr;
};

// Index 0 alone does not identify the root: the controller answers 0 for itself, and so does the
// first listed element. The answer for an object that is not listed is -1.
TEST_F(ControllerLookup, TheControllerIsTheRootAndAnUnlistedObjectIsNowhere)
{
    MakeTree();
    Show(false);
    TTestElement stranger;
    EXPECT_EQ(Controller.IndexOfElement(&Controller), 0);
    EXPECT_EQ(Controller.GetInfoOfObject(&Controller), &Controller.TestData().FRootLOInfo);
    EXPECT_EQ(Controller.IndexOfElement(&stranger), -1);
    EXPECT_EQ(Controller.IndexOfElement(nullptr), -1);
    // Without tree mode the children are not listed.
    EXPECT_EQ(Controller.IndexOfElement(A1), -1);
    EXPECT_EQ(Controller.GetElementLevel(&stranger), -1);
    EXPECT_EQ(Controller.GetInfoOfObject(nullptr), nullptr);
    EXPECT_EQ(Controller.GetInfoOfListObject(nullptr), nullptr);
    EXPECT_EQ(Controller.GetParentElementObject(&stranger), nullptr);
    EXPECT_EQ(Controller.GetParentListObject(Controller.GetRootListObject()), nullptr);
    // Three different start values, so that a written or swapped output would show. A failing
    // GetElementInfo must leave all three as they were, unlike FindListObject, which resets the
    // index to -1.
    std::int32_t index = 7;
    std::int32_t position = 8;
    std::int32_t level = 9;
    EXPECT_FALSE(Controller.GetElementInfo(&stranger, index, position, level));
    EXPECT_EQ(index, 7);
    EXPECT_EQ(position, 8);
    EXPECT_EQ(level, 9);
    // Starts with a real list so that the null afterwards proves GetChildList cleared the output
    // and did not just leave it.
    Bo_ns::TObjectsList* list = Controller.GetContextList();
    EXPECT_EQ(Controller.GetChildList(&stranger, list), 0);
    EXPECT_EQ(list, nullptr);
}

TEST_F(ControllerLookup, InAFlatListTheIndexIsThePosition)
{
    MakeTree();
    Show(false);
    Bo_ns::TObjectsList* top = Controller.GetContextList();
    ASSERT_EQ(top->Count(), 4u);
    for (std::int32_t i = 0; i < 4; ++i) {
        Bo_ns::TListObject* entry = Controller.GetListObjectAt(i, nullptr);
        // Compares addresses: the look-up returns the entry inside the context list, not a copy,
        // so a change through this pointer changes the list.
        ASSERT_EQ(entry, &(*top)[static_cast<std::size_t>(i)]);
        Bo_ns::IQXMEditObject* element = entry->GetEditObject();
        EXPECT_EQ(Controller.GetElementObject(nullptr, i), element);
        EXPECT_EQ(Controller.IndexOfElement(element), i);
        std::int32_t index = -1;
        std::int32_t position = -1;
        std::int32_t level = -1;
        ASSERT_TRUE(Controller.GetElementInfo(element, index, position, level));
        EXPECT_EQ(index, i);
        EXPECT_EQ(position, i);
        EXPECT_EQ(level, 0);
        EXPECT_EQ(Controller.GetParentElementObject(element), &Controller);
        // The step above the top level is the root entry, whose own parent is null, so a climb
        // through the parents comes to an end.
        EXPECT_EQ(Controller.GetParentListObject(entry), Controller.GetRootListObject());
    }
    // The controller is the parent of the top level.
    EXPECT_EQ(LabelAt(2, &Controller), u"c");
    // One below the range, one past the four entries, a child of a that exists but is not listed
    // without tree mode, and the controller as parent, which has the same upper bound as null.
    const struct
    {
        std::int32_t Index;
        Bo_ns::IQXMEditObject* Parent;
    } outside[] = {{-1, nullptr}, {4, nullptr}, {0, A}, {4, &Controller}};
    for (const auto& c : outside) {
        EXPECT_EQ(Controller.GetListObjectAt(c.Index, c.Parent), nullptr) << c.Index;
        EXPECT_EQ(Controller.GetElementObject(c.Parent, c.Index), nullptr) << c.Index;
    }
}

// With a null parent the index runs over all entries, depth first. With a parent given it counts
// among that parent's own children, so index 1 is a1 without a parent and a2 below a.
TEST_F(ControllerLookup, InTreeModeTheIndexRunsInFillOrder)
{
    MakeTree();
    Show(true);
    // a a1 a1x a2 b b1: the sixth is a child.
    EXPECT_EQ(LabelAt(5, nullptr), u"b1");
    EXPECT_EQ(Controller.GetListObjectAt(5, nullptr)->GetEditObject(), Edit(B1));
    EXPECT_EQ(LabelAt(1, A), u"a2");
    EXPECT_EQ(LabelAt(0, A1), u"a1x");
    EXPECT_EQ(LabelAt(3, nullptr), u"a2");
    // The tree has eleven entries, 0 to 10, so 13 lies beyond the end and must find nothing.
    EXPECT_EQ(LabelAt(13, nullptr), u"<none>");
    // The level counts the steps below the top: a is 0, a1 is 1, a1x is 2. That its index is 2 as
    // well is a coincidence of the fill order.
    EXPECT_EQ(Controller.GetElementLevel(A1x), 2);
    EXPECT_EQ(Controller.IndexOfElement(A1x), 2);
    EXPECT_EQ(Controller.GetParentElementObject(A1x), Edit(A1));
    EXPECT_EQ(Controller.GetParentElementObject(A), &Controller);
    // Both output pointers may be null when the caller wants nothing but the entry.
    Bo_ns::TListObject* a1Entry = Controller.FindListObject(A1, nullptr, nullptr, false);
    EXPECT_EQ(Controller.GetParentListObject(a1Entry),
              Controller.FindListObject(A, nullptr, nullptr, false));
    // Filled for a, which has two children, and set back to null for the leaf c, so a caller never
    // keeps the list of the parent asked about before.
    Bo_ns::TObjectsList* children = nullptr;
    EXPECT_EQ(Controller.GetChildList(A, children), 2);
    ASSERT_NE(children, nullptr);
    EXPECT_EQ((*children)[1].GetEditObject(), Edit(A2));
    EXPECT_EQ(Controller.GetChildList(C, children), 0);
    EXPECT_EQ(children, nullptr);
}

// The second argument takes in the deeper levels, the third leaves out the action rows.
TEST_F(ControllerLookup, TheCountIncludesTheRowsUnlessAskedWithout)
{
    MakeTree();
    // The option and the enabled action are set before Show, because the list being counted is
    // filled there.
    Controller.GetOptions()->Include(ecoActionRows);
    Controller.EnabledActions().Include(ecaAdd);
    Show(true);
    // Four elements and the drop hint at the top; twelve entries in all.
    EXPECT_EQ(Controller.GetElementCount(nullptr, false, false), 5);
    // One row makes the difference in both views: 5 - 1 = 4 at the top, and 12 - 1 = 11 over all
    // levels.
    EXPECT_EQ(Controller.GetElementCount(nullptr, false, true), 4);
    EXPECT_EQ(Controller.GetElementCount(nullptr, true, false), 12);
    EXPECT_EQ(Controller.GetElementCount(nullptr, true, true), 11);
    EXPECT_EQ(Controller.GetElementCount(Controller.GetRootListObject(), false, false), 5);
    Bo_ns::TListObject* a = Controller.FindListObject(A, nullptr, nullptr, false);
    // Directly below a are a1 and a2; counting deeper adds a1x and gives 3.
    EXPECT_EQ(Controller.GetElementCount(a, false, false), 2);
    EXPECT_EQ(Controller.GetElementCount(a, true, false), 3);
    Bo_ns::TListObject* c = Controller.FindListObject(C, nullptr, nullptr, false);
    EXPECT_EQ(Controller.GetElementCount(c, true, false), 0);
    // The row is the controller's, not the leaf's: the leaf counts no fewer than none.
    EXPECT_EQ(Controller.GetElementCount(c, true, true), 0);
}

// With the last argument false, an object whose own address is listed is found without comparing.
// With true, or when the address is not listed, the entries are compared and the matches counted.
TEST_F(ControllerLookup, AnExactLookUpAnswersAtOnceAndTheComparisonCountsTheMatches)
{
    Controller.AddTwins({1, 2, 1, 3, 1});
    Show(false);
    // The third twin stands at index 2 and has doubles at 0 and 4, so a result shows whether it
    // came by address or by comparison.
    TTwin& probe = Controller.Twins[2];
    // Neither output can be -5 as a result, so the checks below prove that both were written.
    std::int32_t index = -5;
    std::int32_t count = -5;
    EXPECT_EQ(Controller.FindListObject(&probe, &index, &count, false),
              &(*Controller.GetContextList())[2]);
    EXPECT_EQ(index, 2);
    // Zero here means that nothing was compared, not that nothing was found. Callers must judge
    // success by the returned entry, not by the count.
    EXPECT_EQ(count, 0);

    // The first by the map's order: the lowest address of the three of key 1.
    const Bo_ns::IQXMEditObject* first =
        std::min({static_cast<const Bo_ns::IQXMEditObject*>(&Controller.Twins[0]),
                  static_cast<const Bo_ns::IQXMEditObject*>(&Controller.Twins[2]),
                  static_cast<const Bo_ns::IQXMEditObject*>(&Controller.Twins[4])},
                 std::less<const Bo_ns::IQXMEditObject*>());
    // Asked to compare, the look-up passes over the probe's own entry and takes the first match in
    // address order. Which of the three that is depends on where they lie in memory, so the
    // expected one is computed, with std::less giving an order over unrelated pointers.
    Bo_ns::TListObject* found = Controller.FindListObject(&probe, &index, &count, true);
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(found->GetEditObject(), first);
    EXPECT_EQ(index, Controller.IndexOfElement(found->GetEditObject()));
    EXPECT_EQ(count, 3);
    // FindObjectIndex compares even though the probe itself is listed, and returns the matching
    // object rather than its entry.
    EXPECT_EQ(Controller.FindObjectIndex(&probe, &index, &count), first);
    EXPECT_EQ(count, 3);

    // Not listed as such: the comparison finds its twin.
    TTwin outsider(3);
    // The flag is false, yet the comparison runs, because this address is not listed. The single
    // twin of key 3 stands at index 3, so the count is 1.
    EXPECT_EQ(Controller.FindListObject(&outsider, &index, &count, false),
              &(*Controller.GetContextList())[3]);
    EXPECT_EQ(index, 3);
    EXPECT_EQ(count, 1);
    TTwin none(9);
    // A miss resets the outputs to -1 and 0, so the 3 and 1 from the call before do not linger.
    EXPECT_EQ(Controller.FindListObject(&none, &index, &count, true), nullptr);
    EXPECT_EQ(index, -1);
    EXPECT_EQ(count, 0);
    EXPECT_EQ(Controller.FindObjectIndex(nullptr, &index, nullptr), nullptr);
    EXPECT_EQ(index, -1);
    EXPECT_EQ(Controller.FindListObject(nullptr, nullptr, nullptr, false), nullptr);
}

// The key is made from positions among siblings, not from the fill order: d is the fourth at the
// top and counts as 3, though its fill index is 8.
TEST_F(ControllerLookup, TheKeyHashesThePositionsUpToTheRoot)
{
    MakeTree();
    Show(true);
    // "1.3.0" and "3.0" as UTF-16 code units, low byte first, through the standard CRC-32.
    constexpr std::uint32_t KeyOf130 = 0x95026AE9;
    constexpr std::uint32_t KeyOf30 = 0xAC873A5E;
    // Written from the entry up: d1 is 1 below d, d is 3 below the root, and the root adds 0,
    // which gives "1.3.0".
    EXPECT_EQ(Controller.GetListObjectKey(Controller.FindListObject(D1, nullptr, nullptr, false)),
              KeyOf130);
    EXPECT_EQ(Controller.GetListObjectKey(Controller.FindListObject(D, nullptr, nullptr, false)),
              KeyOf30);
    // Zero stands for no key, alike for an entry outside the list, for null and for the root
    // itself.
    Bo_ns::TListObject unlisted;
    EXPECT_EQ(Controller.GetListObjectKey(&unlisted), 0u);
    EXPECT_EQ(Controller.GetListObjectKey(nullptr), 0u);
    EXPECT_EQ(Controller.GetListObjectKey(Controller.GetRootListObject()), 0u);
}

// What the walk's callback needs, passed through the untyped data pointer.
struct TWalk
{
    std::vector<std::string> Seen;
    // Far above the eleven entries of the tree, so a walk runs to its end unless a test lowers it.
    std::size_t StopAfter = 100;
    // Null for a plain walk. When set, the callback releases the entry at index 0 of this
    // controller on each call.
    TLookupController* Releasing = nullptr;
};

// Notes caption, index, level and argument of a visited entry in one string, so a whole walk can
// be compared as a vector of strings. Returning false ends the walk.
bool Visit(void* data,
           TQXMEditControllerBase* controller,
           void* argument,
           Bo_ns::TListObject* parent,
           std::int32_t index,
           Bo_ns::TListObject* listObject)
{
    // The cast is unchecked: data must point to a TWalk and argument to an int, as the callers
    // below pass them.
    auto* walk = static_cast<TWalk*>(data);
    walk->Seen.push_back(Platform::UStringToUtf8(listObject->GetCaption()) + " "
                         + std::to_string(index) + " "
                         + (parent == controller->GetRootListObject() ? "top" : "child") + " "
                         + std::to_string(*static_cast<int*>(argument)));
    // Releasing every other element while the walk runs must not break it.
    if (walk->Releasing)
        (void)walk->Releasing->ReleaseListObjectAt(0, nullptr);
    // Tested after the entry was noted, so a StopAfter of 2 sees exactly two entries and not one
    // or three.
    return walk->Seen.size() < walk->StopAfter;
}

TEST_F(ControllerLookup, TheWalkVisitsTheMapInOrderUntilTheCallbackStops)
{
    MakeTree();
    Show(true);
    int argument = 42;
    // Without a callback the walk has nobody to call and must simply return.
    Controller.ForEachListObject(nullptr, nullptr, &argument);

    TWalk all;
    Controller.ForEachListObject(&Visit, &all, &argument);
    ASSERT_EQ(all.Seen.size(), 11u);
    std::vector<std::string> expected;
    // The map is ordered by object address, which can differ from run to run. The expected
    // sequence is therefore read from the map instead of being written out.
    for (const auto& [object, info] : Controller.TestData().EditObjectMap)
        expected.push_back(Platform::UStringToUtf8(info->ListObject->GetCaption()) + " "
                           + std::to_string(info->ElementIndex) + " "
                           + (info->Level == 0 ? "top" : "child") + " 42");
    EXPECT_EQ(all.Seen, expected);

    TWalk two;
    two.StopAfter = 2;
    Controller.ForEachListObject(&Visit, &two, &argument);
    EXPECT_EQ(two.Seen.size(), 2u);

    TWalk releasing;
    // The first call unmaps a, and the later ones find the same entry already empty. Ten elements
    // remain to be seen, or eleven when a had the lowest address and was visited before it was
    // released.
    releasing.Releasing = &Controller;
    Controller.ForEachListObject(&Visit, &releasing, &argument);
    // The first call released a's entry; a was seen only when it came first.
    EXPECT_LE(releasing.Seen.size(), 11u);
    EXPECT_GE(releasing.Seen.size(), 10u);
    EXPECT_EQ(Controller.IndexOfElement(A), -1);
}

TEST_F(ControllerLookup, ASelectedChildIsSeenInTreeModeOnly)
{
    MakeTree();
    Show(true);
    EXPECT_FALSE(Controller.HasSelectedChild(A));
    // a2 is a child of a and a sibling of a1, so the question is true for a alone.
    Controller.Pick(A2);
    EXPECT_TRUE(Controller.HasSelectedChild(A));
    EXPECT_FALSE(Controller.HasSelectedChild(A1));
    EXPECT_FALSE(Controller.HasSelectedChild(B));
    EXPECT_FALSE(Controller.HasSelectedChild(nullptr));
    // Just the option changes; a2 is still in the selection. The false that follows shows that the
    // method depends on tree mode itself.
    Controller.GetOptions()->Exclude(ecoTreeMode);
    EXPECT_FALSE(Controller.HasSelectedChild(A));
}

TEST_F(ControllerLookup, AnObjectIsListedWhenAnEntryHoldsIt)
{
    MakeTree();
    Show(false);
    EXPECT_TRUE(Controller.IsObjectListed(B));
    EXPECT_FALSE(Controller.IsObjectListed(B1));
    EXPECT_FALSE(Controller.IsObjectListed(nullptr));
    std::int32_t index = -1;
    std::int32_t count = -1;
    // Despite its name it returns the edit object, not the entry. The count is 1 although c itself
    // is listed, where an exact FindListObject reports 0.
    EXPECT_EQ(Controller.FindListObjectOf(C, &index, &count), Edit(C));
    EXPECT_EQ(index, 2);
    EXPECT_EQ(count, 1);
}

TEST_F(ControllerLookup, WithoutManagerOrPropertyThereAreNoIDBits)
{
    // Called on the class, so no controller is needed. A null first argument gives null even with
    // a property name.
    EXPECT_EQ(TQXMEditControllerBase::GetPropertyIDBits(nullptr, u"AuthGroup"), nullptr);
}

TEST_F(ControllerLookup, ReleasingAnEntryDeselectsAndUnmapsItsElement)
{
    MakeTree();
    Show(false);
    Controller.Pick(A);
    Controller.Pick(B);
    // b is picked twice to show that a release removes all its entries from the selection but
    // calls the deselect hook once.
    Controller.Pick(B);
    // Showing the list may already have locked, so the release is measured against this count.
    const int locks = Controller.Locks;
    Controller.Deselected.clear();
    ASSERT_TRUE(Controller.ReleaseListObjectAt(1, nullptr));
    EXPECT_EQ(Controller.Locks, locks + 1);
    EXPECT_EQ(Controller.Unlocks, Controller.Locks);
    EXPECT_EQ(Controller.IndexOfElement(B), -1);
    EXPECT_EQ(Controller.TestData().EditObjectMap.count(B), 0u);
    Bo_ns::TListObject* entry = Controller.GetListObjectAt(1, nullptr);
    ASSERT_NE(entry, nullptr);
    // The entry stays in the list without its object, so the positions of the other elements do
    // not shift.
    EXPECT_EQ(entry->GetEditObject(), nullptr);
    EXPECT_EQ(Controller.GetInfoOfListObject(entry)->EditObject, nullptr);
    // Every entry holding b left the selection, a stayed; no notification.
    ASSERT_EQ(Controller.TestData().FSelectedList.Count(), 1u);
    EXPECT_EQ(Controller.TestData().FSelectedList[0].GetEditObject(), Edit(A));
    EXPECT_THAT(Controller.Deselected, ElementsAre(Edit(B)));
    // Told was not cleared after Show, so earlier notices are allowed; the last one must not be
    // about the selection. The change is left in the pending bit instead.
    EXPECT_TRUE(Controller.Told.empty() || Controller.Told.back() != surSelection);
    EXPECT_NE(Controller.GetState() & ecsSelectionChangePending, 0u);
    // The bit must be dropped again at the end, because a release refuses to start while it is
    // set.
    EXPECT_EQ(Controller.GetState() & ecsReleaseListObject, 0u);
    // Released again: an entry without object is still an entry.
    EXPECT_TRUE(Controller.ReleaseListObjectAt(1, nullptr));
    // Index 4 is one past the four entries. The lock check below covers these refusals too: what
    // they lock, they must unlock.
    EXPECT_FALSE(Controller.ReleaseListObjectAt(4, nullptr));
    EXPECT_FALSE(Controller.ReleaseListObjectAt(-1, nullptr));
    EXPECT_EQ(Controller.Unlocks, Controller.Locks);
}

TEST_F(ControllerLookup, ReleasingWhileTheSelectionIsClearedLeavesTheSelectionAlone)
{
    MakeTree();
    Show(false);
    Controller.Pick(A);
    // Either bit alone keeps the release away from the selection, which the running operation is
    // working on. The element is unmapped all the same.
    for (const std::uint32_t bit : {ecsClearSelection, ecsSelectionOperation}) {
        // Replaces the whole state word, so the bit of the first pass is gone in the second.
        Controller.SetStateWord(bit);
        ASSERT_TRUE(Controller.ReleaseListObjectAt(0, nullptr));
        EXPECT_EQ(Controller.TestData().FSelectedList.Count(), 1u);
        EXPECT_EQ(Controller.IndexOfElement(A), -1);
    }
    // A release within a release is refused: b stays mapped, and the bit is left standing because
    // it belongs to the outer call.
    Controller.SetStateWord(ecsReleaseListObject);
    EXPECT_FALSE(Controller.ReleaseListObjectAt(1, nullptr));
    EXPECT_EQ(Controller.IndexOfElement(B), 1);
    EXPECT_EQ(Controller.GetState(), ecsReleaseListObject);
}

TEST_F(ControllerLookup, WhileLockedWithOwnObjectsTheReleasedElementsTwinIsDeselected)
{
    Controller.AddTwins({1, 2});
    Show(false);
    // What the lock parked: a copy standing for the second element, and one for the first.
    TTwin second(2);
    TTwin first(1);
    Controller.TestData().FReselectOL.Add(Bo_ns::TListObject(&second));
    Controller.TestData().FReselectOL.Add(Bo_ns::TListObject(&first));
    // From here the parked list is the one a release has to work on, not the selection proper.
    Controller.SetLockLevel(1);
    // Without ecoOwnListObjects the parked copy is not the released object, so both entries stay.
    // With it the two are matched by IsSame: key 2 finds the parked copy, and one entry is left.
    const struct
    {
        bool OwnObjects;
        std::uint32_t Left;
    } cases[] = {{false, 2}, {true, 1}};
    for (const auto& c : cases) {
        // Cleared per pass, so the check after the loop speaks for the second case alone.
        Controller.Deselected.clear();
        if (c.OwnObjects)
            Controller.GetOptions()->Include(ecoOwnListObjects);
        ASSERT_TRUE(Controller.ReleaseListObjectAt(1, nullptr));
        EXPECT_EQ(Controller.TestData().FReselectOL.Count(), c.Left);
        // The parked list runs second, first. With nothing removed its head is second; with second
        // removed, first moves up.
        EXPECT_EQ(Controller.TestData().FReselectOL[0].GetEditObject(),
                  c.OwnObjects ? static_cast<Bo_ns::IQXMEditObject*>(&first) : &second);
        // Released once, the entry holds nothing to compare any more.
        if (!c.OwnObjects) {
            // Puts the twin back at index 1, so that the second case has an object to release.
            ASSERT_TRUE(Controller.ReplaceListObjectAt(
                1, Bo_ns::TListObject(static_cast<Bo_ns::IQXMEditObject*>(&Controller.Twins[1])),
                nullptr));
        }
    }
    // The hook gets the parked copy, not the listed twin that was released.
    EXPECT_THAT(Controller.Deselected, ElementsAre(&second));
    Controller.SetLockLevel(0);
}

TEST_F(ControllerLookup, ReplacingAnEntryMapsTheNewObject)
{
    MakeTree();
    Show(false);
    TTestElement other;
    other.Label = u"other";
    // ID, caption and data all differ from those of c, so the checks show that the entry took over
    // the whole replacement and not just the object.
    const Bo_ns::TListObject replacement(static_cast<Bo_ns::IQXMEditObject*>(&other), 77, u"other",
                                         5);
    ASSERT_TRUE(Controller.ReplaceListObjectAt(2, replacement, nullptr));
    Bo_ns::TListObject* entry = Controller.GetListObjectAt(2, nullptr);
    EXPECT_EQ(entry->GetID(), 77);
    EXPECT_EQ(entry->GetData(), 5);
    EXPECT_EQ(entry->GetCaption(), u"other");
    EXPECT_EQ(entry->GetEditObject(), &other);
    EXPECT_EQ(Controller.IndexOfElement(&other), 2);
    EXPECT_EQ(Controller.GetInfoOfListObject(entry)->EditObject, &other);
    // The old object is still mapped: callers release the entry first.
    EXPECT_EQ(Controller.IndexOfElement(C), 2);
    // Index 4 is past the end, and a has no listed children in a flat list, so neither names an
    // entry to replace.
    EXPECT_FALSE(Controller.ReplaceListObjectAt(4, replacement, nullptr));
    EXPECT_FALSE(Controller.ReplaceListObjectAt(0, replacement, A));
}

TEST_F(ControllerLookup, TheContextIsRenumberedFromZeroOrOne)
{
    // The elements start with 7, 10 and 13. From zero they become 0, 1, 2, from one 1, 2, 3; zero
    // wins when both options are set, and with neither the old numbers stay.
    const struct
    {
        bool FromZero;
        bool FromOne;
        std::uint32_t First;
    } cases[] = {{true, false, 0}, {false, true, 1}, {true, true, 0}, {false, false, 7}};
    for (const auto& c : cases) {
        // A new controller per case, because options are only ever included here and would
        // otherwise add up.
        TLookupController controller;
        for (int i = 0; i < 3; ++i)
            controller.Elements.Add(u"e")->SetID(static_cast<std::uint32_t>(7 + i * 3), 0);
        controller.SetContextDirectly(&controller.Elements);
        if (c.FromZero)
            controller.GetOptions()->Include(ecoRenumberFromZero);
        if (c.FromOne)
            controller.GetOptions()->Include(ecoRenumberFromOne);
        controller.RenumberContext();
        EXPECT_EQ(controller.Elements.GetByIndex(0)->GetID(), c.First);
        // First 7 means untouched, so the last is still 13; otherwise three consecutive numbers
        // end at First + 2.
        const std::uint32_t last = c.First == 7 ? 13 : c.First + 2;
        EXPECT_EQ(controller.Elements.GetByIndex(2)->GetID(), last);
    }
    TLookupController empty;
    empty.GetOptions()->Include(ecoRenumberFromZero);
    // No context has been set yet, so this call must cope with having nothing to number.
    empty.RenumberContext();
    TTestElement single;
    // A single element as context is no list: there is nothing to renumber, and the last ID is 0.
    empty.SetContextDirectly(&single);
    empty.RenumberContext();
    EXPECT_EQ(empty.GetLastContextID(), 0);
}

TEST_F(ControllerLookup, TheLastContextIdFollowsTheNumbering)
{
    // With five elements the last ID is 5, or 4 when numbering starts from zero. Zero wins again
    // when both options are set.
    const struct
    {
        bool FromZero;
        bool FromOne;
        std::int32_t Last;
    } cases[] = {{true, false, 4}, {false, true, 5}, {false, false, 5}, {true, true, 4}};
    for (const auto& c : cases) {
        TLookupController controller;
        for (int i = 0; i < 5; ++i)
            (void)controller.Elements.Add(u"e");
        controller.SetContextDirectly(&controller.Elements);
        if (c.FromZero)
            controller.GetOptions()->Include(ecoRenumberFromZero);
        if (c.FromOne)
            controller.GetOptions()->Include(ecoRenumberFromOne);
        EXPECT_EQ(controller.GetLastContextID(), c.Last);
    }
    TLookupController none;
    EXPECT_EQ(none.GetLastContextID(), 0);
    TTestElement single;
    none.GetOptions()->Include(ecoRenumberFromZero);
    none.SetContextDirectly(&single);
    // The answer stays 0 for a context that is not a list, even from zero; it does not become -1.
    EXPECT_EQ(none.GetLastContextID(), 0);
}

TEST_F(ControllerLookup, NullArgumentsFindNothing)
{
    MakeTree();
    Show(true);
    Bo_ns::TListObject unlisted;
    // Not null to begin with, so the null below must come from the call.
    Bo_ns::TObjectsList* list = Controller.GetContextList();
    EXPECT_EQ(Controller.GetChildList(nullptr, list), 0);
    EXPECT_EQ(list, nullptr);
    EXPECT_EQ(Controller.GetElementLevel(nullptr), -1);
    EXPECT_EQ(Controller.GetParentElementObject(nullptr), nullptr);
    EXPECT_EQ(Controller.GetParentListObject(nullptr), nullptr);
    EXPECT_EQ(Controller.GetParentListObject(&unlisted), nullptr);
    EXPECT_EQ(Controller.GetInfoOfListObject(&unlisted), nullptr);
    EXPECT_EQ(Controller.GetElementCount(&unlisted, true, false), 0);
    EXPECT_EQ(Controller.GetListObjectAt(0, nullptr),
              Controller.FindListObject(A, nullptr, nullptr, false));
    // The eleven entries end at index 10, so 11 is the first index outside.
    EXPECT_EQ(Controller.GetListObjectAt(11, nullptr), nullptr);
    EXPECT_EQ(Controller.GetListObjectAt(-1, A), nullptr);
    // a has two children, 0 and 1; 2 would exist only if the index ran on into the whole list.
    EXPECT_EQ(Controller.GetListObjectAt(2, A), nullptr);
    EXPECT_FALSE(Controller.ReplaceListObjectAt(-1, unlisted, nullptr));
    EXPECT_FALSE(Controller.ReleaseListObjectAt(0, C));
    EXPECT_EQ(Controller.FindListObjectOf(nullptr, nullptr, nullptr), nullptr);
    // Filled beforehand to show that the result replaces the old content. An entry without object
    // has no index, so the set ends up empty.
    TECIndexSet indices{1};
    Controller.TestData().FSelectedList.Add(Bo_ns::TListObject(u"no object"));
    EXPECT_EQ(Controller.GetSelectionIndices(indices), 0);
    EXPECT_TRUE(indices.empty());
}

TEST_F(ControllerLookup, ClearingAnEmptySelectionTellsNobody)
{
    MakeTree();
    Show(false);
    // Both records are emptied after Show, so whatever they hold later can only come from
    // ClearSelection.
    Controller.Told.clear();
    FLog.Clear();
    EXPECT_FALSE(Controller.ClearSelection(true));
    EXPECT_TRUE(Controller.Told.empty());
    EXPECT_TRUE(Controller.Deselected.empty());
    EXPECT_TRUE(FLog.LinesWith(u"TQXMEditControllerBase::ClearSelection").empty());
    EXPECT_EQ(Controller.GetState() & ecsClearSelection, 0u);
}

TEST_F(ControllerLookup, ClearingWithNotificationDeselectsEachAndTellsTheSlavesOnce)
{
    MakeTree();
    Show(false);
    Controller.Pick(B);
    Controller.Pick(A);
    // An entry without object is removed with the rest but has nothing to hand to the deselect
    // hook, so the hook is called for b and a alone, in the order of the selection.
    Controller.TestData().FSelectedList.Add(Bo_ns::TListObject(u"no object"));
    // Outside cmEdit the change stays pending for the next refresh, which would tell the
    // slaves a second time.
    Controller.SetModeDirectly(TQXMControllerMode::cmRestore);
    Controller.Told.clear();
    // Starts from an empty state word, so the comparison at the end covers all bits and not just
    // the pending one.
    Controller.SetStateWord(0);
    FLog.Clear();
    EXPECT_TRUE(Controller.ClearSelection(true));
    EXPECT_TRUE(Controller.TestData().FSelectedList.Empty());
    EXPECT_THAT(Controller.Deselected, ElementsAre(Edit(B), Edit(A)));
    // One notice for the whole clear, not one for each of the three entries.
    EXPECT_THAT(Controller.Told, ElementsAre(surSelection));
    EXPECT_EQ(Controller.GetState(), ecsSelectionChangePending);
    EXPECT_EQ(FLog.TailsFrom("TQXMEditControllerBase::ClearSelection").size(), 1u);
}

TEST_F(ControllerLookup, ClearingQuietlyEmptiesTheSelectionWithoutHooks)
{
    MakeTree();
    Show(false);
    Controller.Pick(A);
    Controller.Told.clear();
    Controller.SetStateWord(0);
    EXPECT_TRUE(Controller.ClearSelection(false));
    EXPECT_TRUE(Controller.TestData().FSelectedList.Empty());
    EXPECT_TRUE(Controller.Deselected.empty());
    EXPECT_TRUE(Controller.Told.empty());
    // The quiet clear does not even leave the change pending, so nothing will announce it later.
    EXPECT_EQ(Controller.GetState(), 0u);

    // A clear that is running refuses a second one.
    Controller.Pick(A);
    // Setting the bit by hand stands in for a clear in progress, such as a deselect hook that
    // calls ClearSelection again.
    Controller.SetStateWord(ecsClearSelection);
    EXPECT_FALSE(Controller.ClearSelection(true));
    EXPECT_EQ(Controller.TestData().FSelectedList.Count(), 1u);
}

TEST_F(ControllerLookup, SelectingAllTakesEveryMappedEntryInFillOrderRowsIncluded)
{
    MakeTree();
    Controller.GetOptions()->Include(ecoActionRows);
    Controller.EnabledActions().Include(ecaAdd);
    Show(false);
    // Picked first to show that SelectAll replaces the selection: a is in it once, and the total
    // is five, not six.
    Controller.Pick(A);
    Controller.SetStateWord(0);
    Controller.Told.clear();
    Controller.SelectAll();
    const Bo_ns::TObjectsList& selection = Controller.TestData().FSelectedList;
    // The four top elements and the action row, which is mapped and selected like an element.
    ASSERT_EQ(selection.Count(), 5u);
    std::size_t position = 0;
    // The order shown, never the order of the addresses the elements happen to have.
    for (const EC_ns::TListObjectInfo& info : Controller.TestData().Infos) {
        // Infos without an edit object are not selectable and take no position in the comparison.
        if (!info.EditObject)
            continue;
        ASSERT_LT(position, selection.Count());
        EXPECT_EQ(selection[position].GetEditObject(), info.EditObject);
        EXPECT_EQ(selection[position].GetID(), info.ListObject->GetID());
        ++position;
    }
    // The loop checks the entries it meets; this makes sure that it met all five.
    EXPECT_EQ(position, 5u);
    // In cmEdit the change is announced at once.
    EXPECT_EQ(Controller.GetState() & ecsSelectionChangePending, 0u);
    EXPECT_THAT(Controller.Told, ElementsAre(surSelection));
    TECIndexSet indices{99};
    EXPECT_EQ(Controller.GetSelectionIndices(indices), 5);
    EXPECT_EQ(indices, (TECIndexSet{0, 1, 2, 3, 4}));
}

TEST_F(ControllerLookup, SelectingAllWhileLockedFillsTheReselectionList)
{
    MakeTree();
    Show(false);
    // The lock parked the selection, so the selection proper is empty meanwhile.
    Controller.SetLockLevel(1);
    // While the lock level is above zero, the new selection goes to the list that is parked for
    // reselection.
    Controller.SelectAll();
    EXPECT_TRUE(Controller.TestData().FSelectedList.Empty());
    EXPECT_EQ(Controller.TestData().FReselectOL.Count(), 4u);
    // GetSelectedList picks the list by the lock level, so callers read the selection in effect
    // without asking about the lock themselves.
    EXPECT_EQ(Controller.GetSelectedList(), &Controller.TestData().FReselectOL);
    TECIndexSet indices;
    EXPECT_EQ(Controller.GetSelectionIndices(indices), 4);
    Controller.SetLockLevel(0);
    // Setting the level moves no entries; it changes which of the two lists is answered.
    EXPECT_EQ(Controller.GetSelectedList(), &Controller.TestData().FSelectedList);
}

TEST_F(ControllerLookup, SelectionIndicesAreFoundByIdentity)
{
    Controller.AddTwins({1, 2, 3});
    Show(false);
    // Not listed itself, but the same as the listed twin at index 1, so the comparison gives it
    // that index. The twin of key 8 matches nothing and is left out, so three picks give two
    // indices.
    TTwin sameAsSecond(2);
    TTwin unlisted(8);
    Controller.Pick(&sameAsSecond);
    Controller.Pick(&unlisted);
    Controller.Pick(&Controller.Twins[2]);
    // The old 5 and 6 must be gone afterwards, as the set is replaced and not added to.
    TECIndexSet indices{5, 6};
    EXPECT_EQ(Controller.GetSelectionIndices(indices), 2);
    EXPECT_EQ(indices, (TECIndexSet{1, 2}));
    Controller.TestData().FSelectedList.Clear();
    EXPECT_EQ(Controller.GetSelectionIndices(indices), 0);
    EXPECT_TRUE(indices.empty());
}

TEST_F(ControllerLookup, DeselectRemovesEveryEntryHoldingTheObject)
{
    MakeTree();
    Show(false);
    Controller.Pick(A);
    Controller.Pick(B);
    // a stands on both sides of b, so a removal that stops at the first match would leave one
    // behind.
    Controller.Pick(A);
    Controller.SetStateWord(0);
    EXPECT_TRUE(Controller.Deselect(A, false));
    ASSERT_EQ(Controller.TestData().FSelectedList.Count(), 1u);
    EXPECT_EQ(Controller.TestData().FSelectedList[0].GetEditObject(), Edit(B));
    // One call of the hook for the object, not one for each removed entry.
    EXPECT_THAT(Controller.Deselected, ElementsAre(Edit(A)));
    EXPECT_EQ(Controller.GetState(), ecsSelectionChangePending);
    Controller.SetStateWord(0);
    // Nothing is left to remove, so the answer is false and no change is marked as pending.
    EXPECT_FALSE(Controller.Deselect(A, false));
    EXPECT_FALSE(Controller.Deselect(nullptr, false));
    EXPECT_EQ(Controller.GetState(), 0u);
}

// Of the four combinations, just notify in cmEdit tells the slaves at once and leaves no bit. The
// other three set the pending bit and tell nobody.
TEST_F(ControllerLookup, ASelectionChangeIsPendingUnlessNotifiedInCmEdit)
{
    for (const TQXMControllerMode mode : {TQXMControllerMode::cmEdit, TQXMControllerMode::cmOff}) {
        for (const bool notify : {true, false}) {
            Controller.SetModeDirectly(mode);
            Controller.SetStateWord(0);
            Controller.Told.clear();
            Controller.SelectionChanged(notify);
            const bool now = notify && mode == TQXMControllerMode::cmEdit;
            EXPECT_EQ(Controller.GetState(), now ? 0u : ecsSelectionChangePending);
            EXPECT_EQ(Controller.Told, now ? std::vector<std::uint32_t>{surSelection}
                                           : std::vector<std::uint32_t>{});
        }
    }
}

}  // namespace

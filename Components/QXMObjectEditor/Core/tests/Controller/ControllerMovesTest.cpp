/*
 * Checks how a controller reorders its elements: moving the selection by an offset or to a target,
 * sorting, and the level containers and options that allow reordering. TMovesController lists
 * elements or values as edit objects and answers level containers from a map, while
 * TMovesUndoManager remembers what the open undo step has saved. A typical test fills a vector,
 * sets it as context, selects by list index and then moves; the result is compared in the
 * container, the controller's list, the selection and the undo entries. ControllerMovesLevels does
 * this with a value vector whose order differs from the listing.
 */
#include "ControllerActionsFixture.h"

#include <Components/QXMObjectEditor/Core/Controller/ActionIds.h>
#include <Components/QXMObjectEditor/Core/Controller/ControllerBits.h>
#include <Components/QXMObjectEditor/Core/Controller/ECBaseData.h>
#include <Components/QXMObjectEditor/Core/Controller/EditController.h>
#include <Components/QXMObjectEditor/Core/TestSupport/CallLog.h>
#include <Components/QXMObjectEditor/Core/TestSupport/TestController.h>
#include <Components/QXMObjectEditor/Core/TestSupport/TestElements.h>
#include <QXMData/Class/ClassID.h>
#include <QXMData/Containers/BOVector.h>
#include <QXMData/Core/BlockObject.h>
#include <QXMData/Core/ContainerInterfaces.h>
#include <QXMData/Core/EditObject.h>
#include <QXMData/Core/ObjectsList.h>
#include <QXMData/TestSupport/QXMDataTest.h>
#include <QXMData/Values/BlockValue.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace {

/// Knows, as the project's undo history does, which objects the open step holds already.
class TMovesUndoManager : public TRecordingUndoManager
{
public:
    using TRecordingUndoManager::TRecordingUndoManager;
    // Saved is emptied at every begin, so it answers for the step now open; an object saved in the
    // previous step has to be saved again in the next one.
    void BeginEditOperation() override
    {
        Saved.clear();
        TRecordingUndoManager::BeginEditOperation();
    }
    void SaveObject(Bo_ns::IBlockObject* object,
                    Platform::UStringView text,
                    Platform::UStringView propertyName,
                    Platform::UStringView value) override
    {
        Saved.push_back(object);
        TRecordingUndoManager::SaveObject(object, text, propertyName, value);
    }
    // Counts how often the object was saved since the last begin; 0 tells the caller that it still
    // has to be saved. The saved pointer is converted to IDataID before the comparison, because a
    // base part need not sit at the same address as the object it belongs to.
    std::int32_t IsObjectSaved(const Bo_ns::IDataID* object) const override
    {
        return static_cast<std::int32_t>(
            std::count_if(Saved.begin(), Saved.end(), [object](const Bo_ns::IBlockObject* saved) {
                return static_cast<const Bo_ns::IDataID*>(saved) == object;
            }));
    }

    std::vector<const Bo_ns::IBlockObject*> Saved;
};

/// A value of a value vector that a controller lists as an edit object.
class TMovesValue : public Bo_ns::TQXMEditObject, public Bo_ns::IBlockValue
{
public:
    explicit TMovesValue(UString label)
        : Label(std::move(label))
    {}
    UString GetLabel() const override { return Label; }
    bool SetLabel(Platform::UStringView label) override
    {
        Label = UString(label);
        return true;
    }
    void AssignEditObject(const Bo_ns::IQXMEditObject& source) override
    {
        Label = source.GetLabel();
    }

    UString GetTypeName() const override { return u"TMovesValue"; }
    void Clear() override { Label.clear(); }
    bool Reset() override { return false; }
    UString GetAsText(bool /*applicationMode*/) override { return Label; }
    bool SetFromText(Platform::UStringView /*text*/) override { return false; }
    std::int32_t GetKind() const override { return 0; }
    std::int32_t GetCount() const override { return 1; }
    bool IsEqual(const Bo_ns::IBlockValue& other) const override { return &other == this; }
    std::uint8_t* GetBinary(Bo_ns::TBlockFilter* /*filter*/,
                            bool /*wide*/,
                            std::uint8_t& /*byte*/,
                            std::uint8_t* /*buffer*/,
                            std::size_t /*bufferSize*/) override
    {
        return nullptr;
    }
    void SetBinary(Bo_ns::TBlockFilter* /*filter*/,
                   bool /*wide*/,
                   std::uint8_t /*byte*/,
                   bool /*reading*/,
                   const std::uint8_t* /*image*/) override
    {}
    void AfterRead(Bo_ns::TBlockFilter* /*filter*/) override {}
    std::int32_t GetSize(Bo_ns::TBlockFilter* /*filter*/, bool /*wide*/) const override
    {
        return 0;
    }
    bool HasWordLength() const override { return false; }

    UString Label;
};

/// A value vector over values it does not own, in the order it is given.
class TMovesValueVector : public Bo_ns::IBVBaseVector
{
public:
    // Null here makes the controller move values without saving anything, so its undo step
    // consists of begin and end alone.
    Bo_ns::IBlockObject* GetBlockObject() override { return nullptr; }
    // Takes moves of a single value. The target is the index after removal: with z, x, y, Move(2,
    // 0, 1) takes out y, leaving z, x, and puts it in front, giving y, z, x. As the target is
    // below the old size, it is at most the shortened size, so the insert position stays valid.
    bool Move(std::uint32_t from, std::uint32_t to, std::uint32_t count) override
    {
        // Recorded before the checks, so that refused requests show up in Moves as well as those
        // carried out.
        Moves.push_back({from, to, count});
        if (from == to || from >= Values.size() || to >= Values.size() || count != 1)
            return false;
        TMovesValue* value = Values[from];
        Values.erase(Values.begin() + from);
        Values.insert(Values.begin() + to, value);
        return true;
    }
    void Sort(int /*kind*/) override {}
    Bo_ns::TBlockObject* GetTBlockObject() override { return nullptr; }
    const char16_t* GetElemName() const override { return u"Value"; }
    std::uint32_t Size() const override { return static_cast<std::uint32_t>(Values.size()); }
    void Reset() override { Values.clear(); }
    void Clear() override { Values.clear(); }
    void RecalcIDs(std::uint32_t /*first*/) override {}
    void Delete(std::uint32_t /*index*/) override {}
    TMovesValueVector* GetValueVector() override { return this; }
    void OnChildIDChanged(Bo_ns::IBlockObject* /*element*/, std::uint32_t /*oldID*/) override {}
    Bo_ns::IBlockValue* InsertNew(std::uint32_t /*index*/) override { return nullptr; }
    Bo_ns::IBlockValue* InsertValue(std::uint32_t /*index*/,
                                    const Bo_ns::IBlockValue* /*value*/) override
    {
        return nullptr;
    }
    Bo_ns::IBlockValue* GetValue(std::uint32_t index) override
    {
        return index < Values.size() ? Values[index] : nullptr;
    }
    std::uint32_t GetUInt(std::uint32_t /*index*/) const override { return 0; }
    std::uint32_t GetUInt2(std::uint32_t /*index*/) const override { return 0; }
    Bo_ns::IBlockValue* GetByID(std::uint32_t /*id*/) override { return nullptr; }
    const Bo_ns::IBlockValue* GetByID(std::uint32_t /*id*/) const override { return nullptr; }
    bool RemoveValue(const Bo_ns::IBlockValue* /*value*/) override { return false; }
    void FillObjectsList(Bo_ns::TObjectsList* list) const override
    {
        // Adds the same edit object pointers that TMovesController lists, converted to the same
        // base, so entries of the two lists can be matched by address.
        for (TMovesValue* value : Values)
            list->Add(Bo_ns::TListObject(static_cast<Bo_ns::IQXMEditObject*>(value)));
    }

    struct TMove
    {
        std::uint32_t From;
        std::uint32_t To;
        std::uint32_t Count;
    };
    std::vector<TMovesValue*> Values;
    std::vector<TMove> Moves;
};

/// Lists its elements as edit objects, allows multi-selection and answers the containers the
/// test gives it for its levels. With Values set, its only level lists those values instead
/// of the context's elements.
class TMovesController : public TTestController
{
public:
    // Sets up what the tests share: cmEdit, edit objects in the list, ecoAutoSelectFirst switched
    // off and multi-selection allowed. ecaReorder is not granted here, so tests can watch it come
    // and go. The undo manager may be null and stays with the caller.
    explicit TMovesController(Bo_ns::IUndoManager* undo)
        : TTestController(nullptr, nullptr)
    {
        ListEditObjects = true;
        SetModeDirectly(TQXMControllerMode::cmEdit);
        GetOptions()->Exclude(ecoAutoSelectFirst);
        EnabledActions().Include(ecaMultiSelect);
        FUndoManager = undo;
    }
    void FillElementList(Bo_ns::TObjectsList* list,
                         Bo_ns::TListObject* parent,
                         std::int32_t level) override
    {
        if (!Values) {
            TTestController::FillElementList(list, parent, level);
            return;
        }
        for (TMovesValue* value : *Values)
            list->Add(Bo_ns::TListObject(static_cast<Bo_ns::IQXMEditObject*>(value)));
    }
    Bo_ns::ISortableContainer* GetLevelContainer(std::int32_t level) override
    {
        // Searched with find, so that asking for an unknown level gives null without adding an
        // entry to OwnLevels.
        const auto found = OwnLevels.find(level);
        return found != OwnLevels.end() ? found->second : nullptr;
    }
    Bo_ns::ISortableContainer* GetSortableContainer(std::int32_t level) override
    {
        return NoSortableContainer ? nullptr : TTestController::GetSortableContainer(level);
    }

    /// The labels in the order of the object list.
    std::vector<std::string> Listed()
    {
        std::vector<std::string> labels;
        for (const EC_ns::TListObjectInfo& info : TestData().Infos)
            labels.push_back(Platform::UStringToUtf8(info.EditObject->GetLabel()));
        return labels;
    }
    /// The labels of the selection, in element order.
    std::vector<std::string> SelectedLabels()
    {
        // The selected list's own order is not relied on: pairs of index and label are sorted by
        // index first, so a moved selection compares equal when its elements kept their order
        // among themselves.
        std::vector<std::pair<std::int32_t, std::string>> selected;
        for (const Bo_ns::TListObject& entry : *GetSelectedList())
            selected.emplace_back(IndexOfElement(entry.GetEditObject()),
                                  Platform::UStringToUtf8(entry.GetEditObject()->GetLabel()));
        std::sort(selected.begin(), selected.end());
        std::vector<std::string> labels;
        for (const auto& [index, label] : selected)
            labels.push_back(label);
        return labels;
    }

    std::map<std::int32_t, Bo_ns::ISortableContainer*> OwnLevels;
    std::vector<TMovesValue*>* Values = nullptr;
    bool NoSortableContainer = false;
};

/// Test elements in a vector that sorts by name, as the vectors of the project's elements do.
class TMovesNamedElements : public Bo_ns::TBaseObjectVector<Testing::TTestElement>
{
public:
    TMovesNamedElements()
        : Bo_ns::TBaseObjectVector<Testing::TTestElement>(
            &Bo_ns::EmptyClassID, nullptr, 0, u"Element", 0)
    {}
    void Add(const char16_t* label)
    {
        auto* element = new Testing::TTestElement(this, Size() + 1);
        element->Label = label;
        (void)InsertElem(Bo_ns::END, element, false);
    }
};

/// The labels of the context vector, in its order.
std::vector<std::string> MovesLabelsOf(const Bo_ns::TBOBaseVector& elements)
{
    std::vector<std::string> labels;
    for (std::uint32_t i = 0; i < elements.Size(); ++i)
        labels.push_back(Platform::UStringToUtf8(
            dynamic_cast<const Testing::TTestElement*>(elements.GetByIndex(i))->Label));
    return labels;
}

// Makes one label per character, so "abc" becomes a, b and c; it fits the single-letter labels
// used with it.
std::vector<std::string> MovesSplit(const std::string& letters)
{
    std::vector<std::string> labels;
    for (const char letter : letters)
        labels.emplace_back(1, letter);
    return labels;
}

class ControllerMoves : public Testing::TQXMDataTest
{
protected:
    /// Elements "a" to "f", the given indices selected, the log emptied.
    void Fill(const std::set<std::uint32_t>& selected, const char* labels = "abcdef")
    {
        for (const char* label = labels; *label; ++label)
            (void)Controller.Elements.Add(UString(1, static_cast<char16_t>(*label)));
        Controller.SetContext(&Controller.Elements, true, nullptr);
        // An empty set is accepted whatever SelectIndices returns for it. A failing ASSERT ends
        // Fill and not the calling test, which then goes on and reports its own failures too.
        ASSERT_TRUE(Controller.SelectIndices(selected, false, false) || selected.empty());
        Log.Calls.clear();
    }
    std::vector<std::string> Labels() const { return MovesLabelsOf(Controller.Elements); }

    TCallLog Log;
    TMovesUndoManager Undo{Log};
    TMovesController Controller{&Undo};
};

// The offset is target minus source, applied to all selected elements and shortened by the one
// with the least room. With 1 and 3 selected, target 1 and source 3, it is -2; element 1 has one
// place above it, so both go up by one and abcdef becomes badcef. With 0 and 3 selected nothing
// can move and the result is false.
TEST_F(ControllerMoves, MovingByAnOffsetStopsTheWholeBlockAtTheEnds)
{
    struct TCase
    {
        const char* Name;
        std::set<std::uint32_t> Selected;
        // Both -1 and a target beyond the list stand for the end: with source 1, b goes from index
        // 1 to 5.
        std::int32_t Target;
        std::int32_t Source;
        const char* Expected;
        bool Moved;
    };
    const TCase cases[] = {
        // The first element cannot go up, and its clamped offset holds for the other.
        {"0 and 3 up by two", {0, 3}, 1, 3, "abcdef", false},
        {"1 and 3 up by two", {1, 3}, 1, 3, "badcef", true},
        {"1 and 2 down by three", {1, 2}, 4, 1, "adefbc", true},
        {"3 and 4 down by two", {3, 4}, 5, 3, "abcfde", true},
        {"4 and 5 up by three", {4, 5}, 1, 4, "aefbcd", true},
        {"1 to the end", {1}, -1, 1, "acdefb", true},
        {"a target beyond the list", {2}, 40, 2, "abdefc", true},
        {"no offset", {2}, 2, 2, "abcdef", false},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        TMovesController controller(&Undo);
        for (const char16_t* label : {u"a", u"b", u"c", u"d", u"e", u"f"})
            (void)controller.Elements.Add(label);
        controller.SetContext(&controller.Elements, true, nullptr);
        ASSERT_TRUE(controller.SelectIndices(c.Selected, false, false));
        const std::vector<std::string> selectedBefore = controller.SelectedLabels();
        Undo.Steps.clear();

        EXPECT_EQ(controller.MoveSelectionTo(c.Target, c.Source), c.Moved);
        EXPECT_EQ(MovesLabelsOf(controller.Elements), MovesSplit(c.Expected));
        EXPECT_EQ(controller.Listed(), MovesSplit(c.Expected));
        // The moved elements stay selected where they are now.
        EXPECT_EQ(controller.SelectedLabels(), selectedBefore);
        EXPECT_EQ(Undo.Depth, 0);
        // The step is there whenever target and source differ, even in the first case, where the
        // offset is cut to 0 and nothing moves.
        if (c.Target != c.Source) {
            EXPECT_EQ(Undo.Steps, std::vector<std::string>{"Move Element"});
        }
    }
}

TEST_F(ControllerMoves, AMoveIsOneUndoStepThatSavesTheContainerOnce)
{
    Fill({1, 2});
    // The offset is 3 - 1 = 2, so b and c go from 1 and 2 to 3 and 4. That takes two single moves,
    // but after the first save IsObjectSaved reports the vector as saved, so the step holds one
    // save entry.
    EXPECT_TRUE(Controller.MoveSelectionTo(3, 1));
    EXPECT_EQ(Labels(), MovesSplit("adebcf"));
    EXPECT_EQ(Log.Calls, (std::vector<std::string>{"undo.Begin", "undo.Save(MoveSelection|)",
                                                   "undo.End(Move Element)"}));
    EXPECT_EQ(Undo.Saved, std::vector<const Bo_ns::IBlockObject*>{&Controller.Elements});

    // Without a history that tells, every single move saves it.
    TCallLog log;
    TRecordingUndoManager plain(log);
    TMovesController controller(&plain);
    for (const char16_t* label : {u"a", u"b", u"c", u"d"})
        (void)controller.Elements.Add(label);
    controller.SetContext(&controller.Elements, true, nullptr);
    ASSERT_TRUE(controller.SelectIndices({0, 1}, false, false));
    log.Calls.clear();
    EXPECT_TRUE(controller.MoveSelectionTo(2, 0));
    EXPECT_EQ(log.Count("undo.Save(MoveSelection|)"), 2);
}

TEST_F(ControllerMoves, AMoveToAnotherTreeLevelDoesNothing)
{
    // Set before the context, so that the list is built with the children in it: a at 0, a1 at 1,
    // a2 at 2, b at 3 and c at 4. The indices used below count in this flat list.
    Controller.GetOptions()->Include(ecoTreeMode);
    Testing::TTestElement* a = Controller.Elements.Add(u"a");
    (void)a->AddChild(u"a1");
    (void)a->AddChild(u"a2");
    (void)Controller.Elements.Add(u"b");
    (void)Controller.Elements.Add(u"c");
    Controller.SetContext(&Controller.Elements, true, nullptr);
    ASSERT_EQ(Controller.Listed(), (std::vector<std::string>{"a", "a1", "a2", "b", "c"}));
    ASSERT_TRUE(Controller.SelectIndices({1}, false, false));
    Log.Calls.clear();

    // From the child a1 to the top-level b, and from the top-level b to the child a2.
    EXPECT_FALSE(Controller.MoveSelectionTo(3, 1));
    ASSERT_TRUE(Controller.SelectIndices({3}, false, false));
    Log.Calls.clear();
    EXPECT_FALSE(Controller.MoveSelectionTo(2, 3));
    EXPECT_EQ(Controller.Listed(), (std::vector<std::string>{"a", "a1", "a2", "b", "c"}));
    // Still empty because the levels are compared before an undo step is opened; a refused move
    // must not leave an empty step in the history.
    EXPECT_TRUE(Log.Calls.empty());
}

// a1 and a2 share a level for which the controller has no container. Falling back to the top-level
// vector would apply the child indices 0 and 1 to a and b and turn ab into ba.
TEST_F(ControllerMoves, AChildMovesNeverTouchTheTopLevelWithoutAContainerOfItsOwn)
{
    Controller.GetOptions()->Include(ecoTreeMode);
    Testing::TTestElement* a = Controller.Elements.Add(u"a");
    (void)a->AddChild(u"a1");
    (void)a->AddChild(u"a2");
    (void)Controller.Elements.Add(u"b");
    Controller.SetContext(&Controller.Elements, true, nullptr);
    ASSERT_TRUE(Controller.SelectIndices({1}, false, false));

    (void)Controller.MoveSelectionTo(2, 1);
    EXPECT_EQ(Labels(), MovesSplit("ab"));
    EXPECT_EQ(Controller.Listed(), (std::vector<std::string>{"a", "a1", "a2", "b"}));
}

// The selected block is placed against the target. Moving up, its first element lands there: 3 and
// 4 to 1 gives adebcf, with d at 1. Moving down, its last one does: 0 and 1 to 3 gives cdabef,
// with b at 3. Both -1 and 99 stand for the last index.
TEST_F(ControllerMoves, MovingTheSelectionToATargetKeepsItsOrder)
{
    struct TCase
    {
        const char* Name;
        std::set<std::uint32_t> Selected;
        std::int32_t Target;
        const char* Expected;
    };
    const TCase cases[] = {
        {"3 and 4 to 1", {3, 4}, 1, "adebcf"},
        {"0 and 1 to 3", {0, 1}, 3, "cdabef"},
        {"0, 1 and 2 to 5", {0, 1, 2}, 5, "defabc"},
        {"4 and 5 to 0", {4, 5}, 0, "efabcd"},
        {"0 to the last index", {0}, -1, "bcdefa"},
        {"0 to an index beyond the list", {0}, 99, "bcdefa"},
        {"2 onto itself", {2}, 2, "abcdef"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        TMovesController controller(&Undo);
        for (const char16_t* label : {u"a", u"b", u"c", u"d", u"e", u"f"})
            (void)controller.Elements.Add(label);
        controller.SetContext(&controller.Elements, true, nullptr);
        ASSERT_TRUE(controller.SelectIndices(c.Selected, false, false));
        const std::vector<std::string> selectedBefore = controller.SelectedLabels();
        Undo.Steps.clear();

        controller.MoveSelection(c.Target);
        EXPECT_EQ(MovesLabelsOf(controller.Elements), MovesSplit(c.Expected));
        EXPECT_EQ(controller.Listed(), MovesSplit(c.Expected));
        EXPECT_EQ(controller.SelectedLabels(), selectedBefore);
        // Holds for the case of 2 onto itself as well: MoveSelection records a step even when the
        // order stays as it is.
        EXPECT_EQ(Undo.Steps, std::vector<std::string>{"Move Element"});
        EXPECT_EQ(Undo.Depth, 0);
    }
}

TEST_F(ControllerMoves, MovingTheSelectionSavesTheContainerFirst)
{
    Fill({3, 4});
    Controller.MoveSelection(1);
    EXPECT_EQ(Log.Calls, (std::vector<std::string>{"undo.Begin", "undo.Save(MoveSelection|)",
                                                   "undo.End(Move Element)"}));
}

TEST_F(ControllerMoves, WithoutASortableContainerOrASelectionNothingMoves)
{
    Fill({3, 4});
    Controller.NoSortableContainer = true;
    Controller.MoveSelection(1);
    EXPECT_EQ(Labels(), MovesSplit("abcdef"));
    EXPECT_TRUE(Log.Calls.empty());

    // The container is back, so from here it is the empty selection alone that stops both calls.
    Controller.NoSortableContainer = false;
    (void)Controller.ClearSelection(false);
    Controller.MoveSelection(1);
    EXPECT_FALSE(Controller.MoveSelectionTo(1, 3));
    EXPECT_EQ(Labels(), MovesSplit("abcdef"));
    EXPECT_TRUE(Log.Calls.empty());
}

// The elements are in the vector, but SetContext is not called, so the controller has nothing to
// work on. The order ba would give away a swap that got through, and the empty log shows that no
// undo step was opened.
TEST_F(ControllerMoves, WithoutAContextEveryOperationDoesNothing)
{
    (void)Controller.Elements.Add(u"b");
    (void)Controller.Elements.Add(u"a");
    EXPECT_FALSE(Controller.MoveSelectionTo(1, 0));
    Controller.MoveSelection(0);
    Controller.MoveElement(0, 1, 0);
    Controller.SortAscending();
    Controller.SortDescending();
    EXPECT_EQ(Labels(), MovesSplit("ba"));
    EXPECT_TRUE(Log.Calls.empty());
}

// Code units decide, not the alphabet: B is 66, a is 97 and b is 98, so ascending order is Bab and
// descending order baB. A comparison that ignores case would put a first.
TEST_F(ControllerMoves, SortingOrdersByUtf16CodeUnitsAsOneUndoStep)
{
    struct TCase
    {
        bool Ascending;
        const char* Expected;
        std::vector<std::string> Calls;
    };
    const TCase cases[] = {
        {true,
         "Bab",
         {"undo.Begin", "undo.Save(Sort ascending|)",
          "undo.End(Sort Element's by name in ascending order)"}},
        {false,
         "baB",
         {"undo.Begin", "undo.Save(Sort descending|)",
          "undo.End(Sort Element's by name in descending order)"}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Expected);
        TCallLog log;
        TRecordingUndoManager undo(log);
        TMovesController controller(&undo);
        TMovesNamedElements elements;
        for (const char16_t* label : {u"b", u"B", u"a"})
            elements.Add(label);
        controller.SetContext(&elements, true, nullptr);
        ASSERT_EQ(controller.Listed(), MovesSplit("bBa"));
        log.Calls.clear();

        if (c.Ascending)
            controller.SortAscending();
        else
            controller.SortDescending();
        EXPECT_EQ(MovesLabelsOf(elements), MovesSplit(c.Expected));
        // The object list follows the container.
        EXPECT_EQ(controller.Listed(), MovesSplit(c.Expected));
        EXPECT_EQ(log.Calls, c.Calls);
        EXPECT_EQ(undo.Depth, 0);
    }
}

TEST_F(ControllerMoves, SortingWithoutAnUndoManagerStillSorts)
{
    // A null undo manager must be left out of the sort, not stop it: the order changes and no step
    // is recorded.
    TMovesController controller(nullptr);
    TMovesNamedElements elements;
    for (const char16_t* label : {u"b", u"B", u"a"})
        elements.Add(label);
    controller.SetContext(&elements, true, nullptr);
    controller.SortAscending();
    EXPECT_EQ(MovesLabelsOf(elements), MovesSplit("Bab"));
}

// The first registration grants ecaReorder and sets ecsLevelSortEnabled, which marks the
// permission as coming from a level container. Removing level 0 does not withdraw it while level 2
// is still registered; removing the last one takes the permission back and clears the bit.
TEST_F(ControllerMoves, TheFirstLevelContainerAllowsReorderingAndTheLastTakesItBack)
{
    TMovesValueVector first;
    TMovesValueVector second;
    ASSERT_FALSE(Controller.GetEnabledActions().Contains(ecaReorder));

    Controller.RegisterLevelContainer(&first, 0);
    EXPECT_TRUE(Controller.GetEnabledActions().Contains(ecaReorder));
    EXPECT_NE(Controller.GetState() & ecsLevelSortEnabled, 0u);
    Controller.RegisterLevelContainer(&second, 2);
    EXPECT_EQ(Controller.HasLevelContainer(0), &first);
    EXPECT_EQ(Controller.HasLevelContainer(2), &second);
    EXPECT_EQ(Controller.HasLevelContainer(1), nullptr);

    Controller.UnregisterLevelContainer(0);
    EXPECT_EQ(Controller.HasLevelContainer(0), nullptr);
    EXPECT_TRUE(Controller.GetEnabledActions().Contains(ecaReorder));
    Controller.UnregisterLevelContainer(2);
    EXPECT_FALSE(Controller.GetEnabledActions().Contains(ecaReorder));
    EXPECT_EQ(Controller.GetState() & ecsLevelSortEnabled, 0u);

    // Neither null nor a negative level registers anything.
    Controller.RegisterLevelContainer(nullptr, 0);
    Controller.RegisterLevelContainer(&first, -3);
    EXPECT_EQ(Controller.HasLevelContainer(0), nullptr);
    EXPECT_FALSE(Controller.GetEnabledActions().Contains(ecaReorder));
}

TEST_F(ControllerMoves, AReorderPermissionOfTheControllersOwnOutlivesItsLevelContainers)
{
    TMovesValueVector first;
    TMovesValueVector second;
    // Granted before any container is registered. The bit then stays clear, and so the last
    // unregistration leaves the permission alone instead of withdrawing it.
    Controller.EnabledActions().Include(ecaReorder);
    Controller.RegisterLevelContainer(&first, 0);
    Controller.RegisterLevelContainer(&second, 1);
    EXPECT_EQ(Controller.GetState() & ecsLevelSortEnabled, 0u);

    // Here -1 stands for all levels, so 0 and 1 both go.
    Controller.UnregisterLevelContainer(-1);
    EXPECT_EQ(Controller.HasLevelContainer(0), nullptr);
    EXPECT_EQ(Controller.HasLevelContainer(1), nullptr);
    EXPECT_TRUE(Controller.GetEnabledActions().Contains(ecaReorder));
}

// SetOption takes the value first and the index second. Options grant ecaReorder as level
// containers do: with indices 1 and 0 set, clearing 1 keeps the permission, and clearing -1, which
// removes what is left, withdraws it. A permission the controller had before an option was set
// stays.
TEST_F(ControllerMoves, OptionsAllowReorderingUntilTheLastOneGoes)
{
    ASSERT_FALSE(Controller.GetEnabledActions().Contains(ecaReorder));
    Controller.SetOption(0x170002, 1);
    EXPECT_TRUE(Controller.GetEnabledActions().Contains(ecaReorder));
    EXPECT_EQ(Controller.GetOption(1), 0x170002u);
    EXPECT_EQ(Controller.GetOption(0), std::nullopt);
    Controller.SetOption(0x170001, 0);
    Controller.ClearOption(1);
    EXPECT_EQ(Controller.GetOption(1), std::nullopt);
    EXPECT_TRUE(Controller.GetEnabledActions().Contains(ecaReorder));
    Controller.ClearOption(-1);
    EXPECT_EQ(Controller.GetOption(0), std::nullopt);
    EXPECT_FALSE(Controller.GetEnabledActions().Contains(ecaReorder));

    // A permission of the controller's own outlives the options.
    Controller.EnabledActions().Include(ecaReorder);
    Controller.SetOption(1, 5);
    Controller.ClearOption(5);
    EXPECT_TRUE(Controller.GetEnabledActions().Contains(ecaReorder));
}

TEST_F(ControllerMoves, TheSortableContainerOfARegisteredLevelIsTheControllersLevelContainer)
{
    Fill({});
    TMovesValueVector values;
    EXPECT_EQ(Controller.GetSortableContainer(0),
              static_cast<Bo_ns::ISortableContainer*>(&Controller.Elements));
    // Registered, the level's container is the one the controller answers, not the one given.
    Controller.RegisterLevelContainer(&values, 0);
    // Registering the vector marks level 0 as having its own container, but which one it is comes
    // from GetLevelContainer. OwnLevels is still empty, so the answer is null and no longer the
    // context's vector.
    EXPECT_EQ(Controller.GetSortableContainer(0), nullptr);
    Controller.OwnLevels[0] = &values;
    EXPECT_EQ(Controller.GetSortableContainer(0), &values);
}

class ControllerMovesLevels : public ControllerMoves
{
protected:
    // The listing is x, y, z, w while the vector holds z, x, y, so a sorted list differs from an
    // unsorted one at the first entry, and w shows where an object outside the vector ends up.
    // OwnLevels provides the vector, but the tests still have to register level 0.
    ControllerMovesLevels()
    {
        for (TMovesValue* value : {&X, &Y, &Z, &W})
            Listing.push_back(value);
        Vector.Values = {&Z, &X, &Y};
        Controller.Values = &Listing;
        Controller.OwnLevels[0] = &Vector;
    }
    std::vector<std::string> VectorLabels() const
    {
        std::vector<std::string> labels;
        for (const TMovesValue* value : Vector.Values)
            labels.push_back(Platform::UStringToUtf8(value->Label));
        return labels;
    }

    TMovesValue X{u"x"};
    TMovesValue Y{u"y"};
    TMovesValue Z{u"z"};
    /// Listed, but not a value of the vector.
    TMovesValue W{u"w"};
    std::vector<TMovesValue*> Listing;
    TMovesValueVector Vector;
};

TEST_F(ControllerMovesLevels, ARegisteredLevelIsListedInItsVectorsOrderUnlistedObjectsLast)
{
    Controller.SetContext(&Controller.Elements, true, nullptr);
    EXPECT_EQ(Controller.Listed(), MovesSplit("xyzw"));

    Controller.RegisterLevelContainer(&Vector, 0);
    // Rebuilds the list that was filled before the registration: z, x and y now come in vector
    // order, and w, which the vector lacks, goes last.
    Controller.UpdateObjectsList();
    EXPECT_EQ(Controller.Listed(), MovesSplit("zxyw"));
    // The records follow the sorted list.
    EXPECT_EQ(Controller.IndexOfElement(&Z), 0);
    EXPECT_EQ(Controller.IndexOfElement(&W), 3);
}

TEST_F(ControllerMovesLevels, AnElementOfAValueVectorMovesInsideTheVector)
{
    // Registered before the context is set, so the first filling of the list is already sorted and
    // needs no UpdateObjectsList.
    Controller.RegisterLevelContainer(&Vector, 0);
    Controller.SetContext(&Controller.Elements, true, nullptr);
    ASSERT_EQ(Controller.Listed(), MovesSplit("zxyw"));
    ASSERT_TRUE(Controller.SelectIndices({2}, false, false));
    Log.Calls.clear();

    // The selected index 2 is y, in the list and in the vector alike. Moved to 0, it turns z, x, y
    // into y, z, x, and w keeps its place at the end of the list.
    Controller.MoveSelection(0);
    EXPECT_EQ(VectorLabels(), MovesSplit("yzx"));
    EXPECT_EQ(Controller.Listed(), MovesSplit("yzxw"));
    EXPECT_EQ(Controller.SelectedLabels(), std::vector<std::string>{"y"});
    // A vector without a block object of its own has nothing to save.
    EXPECT_EQ(Log.Calls, (std::vector<std::string>{"undo.Begin", "undo.End(Move Element)"}));

    // An element the vector does not hold stays where it is.
    (void)Controller.ClearSelection(false);
    ASSERT_TRUE(Controller.SelectIndices({3}, false, false));
    // Forgets the move of y, so that the check below is about w alone. Since Move records refused
    // requests too, an empty Moves means that it was not called for w.
    Vector.Moves.clear();
    (void)Controller.MoveSelectionTo(0, 3);
    EXPECT_TRUE(Vector.Moves.empty());
    EXPECT_EQ(Controller.Listed(), MovesSplit("yzxw"));
}

}  // namespace

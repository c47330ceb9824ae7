// The block-object controller over a vector whose elements stream their labels, so that a
// saved vector comes back through a real undo history.

#include <Components/QXMObjectEditor/Core/Actions/ParamTypes.h>
#include <Components/QXMObjectEditor/Core/Container/EditClipboard.h>
#include <Components/QXMObjectEditor/Core/Controller/ActionIds.h>
#include <Components/QXMObjectEditor/Core/Controller/ControllerBits.h>
#include <Components/QXMObjectEditor/Core/Controllers/EditControllerBlockObject.h>
#include <Components/QXMObjectEditor/Core/TestSupport/LabelledBlocks.h>
#include <Components/QXMObjectEditor/Core/TestSupport/UndoSteps.h>
#include <QXMData/Class/ClassName.h>
#include <QXMData/Containers/BOVector.h>
#include <QXMData/Core/BlockObject.h>
#include <QXMData/Core/EditObject.h>
#include <QXMData/Filters/BlockFilter.h>
#include <QXMData/TestSupport/QXMDataTest.h>
#include <QXMData/TestSupport/ValuesBlockScope.h>
#include <QXMData/Undo/UndoManager.h>
#include <QXMData/Values/BaseString.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace Qxm_ctrls;
using Platform::UString;
using testing::ElementsAre;

using Testing::TLabelledBlock;
using Testing::TLabelledRoot;

// Opens protected members of the controller to the tests and adds setters for the undo manager and
// the clipboard, which it only points to and does not own.
class TBlockObjectTestController : public TQXMEditControllerBlockObject
{
public:
    TBlockObjectTestController()
        : TQXMEditControllerBlockObject(nullptr, nullptr)
    {
        // Edit mode and the two enabled actions are the starting point for the tests; single tests
        // take ecaAdd away again to check the refusals.
        ControllerMode = TQXMControllerMode::cmEdit;
        FEnabledActions.Include(ecaAdd);
        FEnabledActions.Include(ecaDelete);
    }
    ~TBlockObjectTestController() override
    {
        // The history is let go before the action parameters are freed, so the freeing runs with
        // no undo manager attached.
        FUndoManager = nullptr;
        FreeActionParams();
    }
    using TQXMEditControllerBlockObject::DoCreateElement;
    using TQXMEditControllerBlockObject::DoDeleteElement;
    using TQXMEditControllerBlockObject::FOnElementsChanged;
    using TQXMEditControllerBlockObject::GetListObjectAt;
    using TQXMEditControllerBlockObject::SelectIndices;

    void SetUndoManager(Bo_ns::IUndoManager* manager) { FUndoManager = manager; }
    void SetClipboard(Bo_ns::IQXMEditClipboard* clipboard) { FClipboard = clipboard; }
    TQXMECActionSet& Options() { return FOptions; }
    TQXMECActionSet& Enabled() { return FEnabledActions; }
    std::vector<std::string> SelectedLabels()
    {
        std::vector<std::string> labels;
        for (const Bo_ns::TListObject& entry : *GetSelectedList()) {
            const Bo_ns::IQXMEditObject* object = entry.GetEditObject();
            // An entry without an edit object shows up as "?" and keeps its place, so the number
            // of labels still equals the number of selected entries.
            labels.push_back(object ? Platform::UStringToUtf8(object->GetLabel()) : "?");
        }
        return labels;
    }
};

// One call of FOnElementsChanged. In these tests Kind is 1 after an add and 2 after a delete.
struct TBlockObjectChange
{
    Bo_ns::IBlockObject* Container;
    std::int32_t Kind;
};

class BlockObjectController : public Testing::TQXMDataTest
{
protected:
    BlockObjectController()
    {
        // Paired with DeinitParamTypeInfos in the destructor; it runs before anything here
        // performs an action.
        InitParamTypeInfos();
        // The vector is filled before it becomes the context, so these four elements are neither
        // undo steps nor entries in Changes.
        for (const char16_t* label : {u"A", u"B", u"C", u"D"})
            Root.Add(label);
        Ctrl.FOnElementsChanged = [this](TQXMEditControllerBase*, Bo_ns::IBlockObject* element,
                                         std::int32_t kind) {
            Changes.push_back({element, kind});
        };
        Ctrl.SetUndoManager(&Undo);
        Ctrl.SetContext(&Root.Items, true, nullptr);
    }
    ~BlockObjectController() override { DeinitParamTypeInfos(); }

    // The order of these members matters: Undo is built on Root, and Ctrl points to both and
    // reports into Changes. Declared last, Ctrl is destroyed first, while the others still exist.
    TLabelledRoot Root;
    Bo_ns::TUndoManager Undo{&Root};
    std::vector<TBlockObjectChange> Changes;
    TBlockObjectTestController Ctrl;
};

TEST_F(BlockObjectController, IsAFrameworkControllerWithoutTypeOfItsOwn)
{
    EXPECT_EQ(Ctrl.GetControllerTypeID(), 0x01120000u);
    EXPECT_STREQ(Ctrl.GetQualifiedClassName(), "Qxm_ctrls::TQXMEditControllerBlockObject");
}

TEST_F(BlockObjectController, ListsTheElementsAsEditObjects)
{
    ASSERT_EQ(Ctrl.GetElementCount(nullptr, false, true), 4);
    for (std::int32_t i = 0; i < 4; ++i)
        EXPECT_EQ(Ctrl.GetElementObject(nullptr, i),
                  static_cast<Bo_ns::IQXMEditObject*>(Root.Items[static_cast<std::uint32_t>(i)]));
}

TEST_F(BlockObjectController, WithoutTheAddActionNothingIsCreated)
{
    // The context and the mode stay valid, so the missing action alone is what refuses the new
    // element.
    Ctrl.Enabled().Exclude(ecaAdd);
    Bo_ns::IQXMEditObject* created = nullptr;
    EXPECT_FALSE(Ctrl.DoCreateElement(created, nullptr, nullptr));
    EXPECT_EQ(created, nullptr);
    EXPECT_EQ(Root.Items.Size(), 4u);
}

TEST_F(BlockObjectController, WithoutTheAddActionAPastePutsNothingIntoTheVector)
{
    TQXMEditClipboard clipboard{nullptr, nullptr};
    Ctrl.SetClipboard(&clipboard);
    Ctrl.Enabled().Include(ecaPaste);
    clipboard.AddObject(&Ctrl, ecaCopy, Ctrl.GetElementObject(nullptr, 0));
    clipboard.AddObject(&Ctrl, ecaCopy, Ctrl.GetElementObject(nullptr, 1));
    ASSERT_EQ(clipboard.GetObjects().Count(), 2u);
    // Taken away only after the clipboard was filled, so the paste fails for want of ecaAdd and
    // not for want of content.
    Ctrl.Enabled().Exclude(ecaAdd);
    (void)Ctrl.PerformAction(ecaPaste, nullptr);
    EXPECT_EQ(Root.Items.Size(), 4u);
    Ctrl.Enabled().Include(ecaAdd);
    EXPECT_TRUE(Ctrl.PerformAction(ecaPaste, nullptr));
    // 4 elements plus the 2 on the clipboard. The refused paste before must have left the
    // clipboard's content in place for this.
    EXPECT_EQ(Root.Items.Size(), 6u);
    // The clipboard is a local, so it is emptied and taken from the controller before it goes out
    // of scope.
    clipboard.Clear();
    Ctrl.SetClipboard(nullptr);
}

TEST_F(BlockObjectController, ANewElementTakesTheLastContextID)
{
    // With numbering from zero, the fifth element, at index 4, gets the ID 4.
    Ctrl.Options().Include(ecoRenumberFromZero);
    Bo_ns::IQXMEditObject* created = nullptr;
    ASSERT_TRUE(Ctrl.DoCreateElement(created, nullptr, nullptr));
    ASSERT_EQ(Root.Items.Size(), 5u);
    EXPECT_EQ(created, static_cast<Bo_ns::IQXMEditObject*>(Root.Items[4]));
    EXPECT_EQ(Root.Items[4]->GetID(), 4u);
}

TEST_F(BlockObjectController, AContextThatIsNoObjectVectorAddsAndDeletesNothing)
{
    TLabelledBlock single(nullptr);
    Ctrl.SetContext(&single, true, nullptr);
    Bo_ns::IQXMEditObject* created = nullptr;
    EXPECT_FALSE(Ctrl.DoCreateElement(created, nullptr, nullptr));
    // The entry names an element that really exists, but in the former context. Deleting goes by
    // the current context, which is a single block, so Root keeps its four elements.
    Bo_ns::TListObject entry(static_cast<Bo_ns::IQXMEditObject*>(Root.Items[0]));
    EXPECT_FALSE(Ctrl.DoDeleteElement(&entry));
    EXPECT_EQ(Root.Items.Size(), 4u);
}

TEST_F(BlockObjectController, DeletingAListedElementTellsTheVectorAsADelete)
{
    (void)Ctrl.SelectIndices({1}, false, false);
    ASSERT_TRUE(Ctrl.PerformAction(ecaDelete, nullptr));
    EXPECT_THAT(Root.Labels(), ElementsAre("A", "C", "D"));
    ASSERT_EQ(Changes.size(), 1u);
    // The change names the vector that lost the element, not the element deleted.
    EXPECT_EQ(Changes[0].Container, static_cast<Bo_ns::IBlockObject*>(&Root.Items));
    EXPECT_EQ(Changes[0].Kind, 2);
}

// Add and delete through the actions, each one step of the undo history, and the history
// brings the vector back as it was.
TEST_F(BlockObjectController, AddAndDeleteAreUndoneStepByStep)
{
    ASSERT_TRUE(Ctrl.PerformAction(ecaAdd, nullptr));
    ASSERT_EQ(Root.Items.Size(), 5u);
    (void)Root.Items[4]->SetLabel(u"E");
    // The label was set after the add, and the selection shows it because the selected entry
    // refers to the new element itself.
    EXPECT_THAT(Ctrl.SelectedLabels(), ElementsAre("E")) << "the auto-selector picks the new one";
    ASSERT_EQ(Changes.size(), 1u);
    EXPECT_EQ(Changes[0].Kind, 1);

    (void)Ctrl.ClearSelection(false);
    (void)Ctrl.SelectIndices({2}, false, false);
    // Index 2 of A, B, C, D, E is C.
    ASSERT_TRUE(Ctrl.PerformAction(ecaDelete, nullptr));
    EXPECT_THAT(Root.Labels(), ElementsAre("A", "B", "D", "E"));
    ASSERT_EQ(Ctrl.GetSelectedCount(), 1u);
    const std::vector<std::string> neighbour = Ctrl.SelectedLabels();
    // Either neighbour of the deleted C is accepted; the test fixes only that exactly one element
    // is selected afterwards.
    EXPECT_TRUE(neighbour[0] == "B" || neighbour[0] == "D") << neighbour[0];

    // One step for the add and one for the delete. Setting the label "E" directly on the element
    // adds none.
    EXPECT_EQ(Testing::UndoStepCount(Undo), 2u);

    // Takes back the delete first: C returns to its old place between B and D, and E keeps its
    // label. The second call takes back the add and removes E.
    Undo.Undo();
    EXPECT_EQ(Undo.GetLastError(), u"no undo error");
    EXPECT_THAT(Root.Labels(), ElementsAre("A", "B", "C", "D", "E"));
    Undo.Undo();
    EXPECT_THAT(Root.Labels(), ElementsAre("A", "B", "C", "D"));
}

}  // namespace

// A controller in a tree view, run as a user runs it: its element actions bound to buttons and
// menu items, each action one undo step, the view following the controller's selection.

#include <Components/Controls/FilterTree/VTFilterableStringTree.h>
#include <Components/QXMObjectEditor/Core/Actions/EditCtrlDragObject.h>
#include <Components/QXMObjectEditor/Core/Actions/ParamTypes.h>
#include <Components/QXMObjectEditor/Core/Container/EditClipboard.h>
#include <Components/QXMObjectEditor/Core/Container/LabelEditProvider.h>
#include <Components/QXMObjectEditor/Core/Controller/ActionIds.h>
#include <Components/QXMObjectEditor/Core/Controller/ControllerBits.h>
#include <Components/QXMObjectEditor/Core/TestSupport/RecordingECContainer.h>
#include <Components/QXMObjectEditor/Core/TestSupport/TestController.h>
#include <Components/QXMObjectEditor/Core/TestSupport/TestElements.h>
#include <Components/QXMObjectEditor/Core/TestSupport/UndoSteps.h>
#include <Components/QXMObjectEditor/Qt/LabelEditField.h>
#include <Components/QXMObjectEditor/Qt/TestSupport/TestVisualizerFactory.h>
#include <Platform/Ui/Action.h>
#include <PlatformQt/ActionBinder.h>
#include <PlatformQt/QtControlHandle.h>
#include <QXMData/Containers/BOBaseVector.h>
#include <QXMData/Core/EditCtrlBaseInit.h>
#include <QXMData/TestSupport/QXMDataTest.h>
#include <QXMData/Undo/UndoManager.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTest>

#include <memory>
#include <string>
#include <vector>

namespace {

using Platform::UString;
using namespace Qxm_ctrls;
using testing::ElementsAre;

/// The controller's context: elements in a vector that sorts by name.
class TInTreeElements : public Bo_ns::TBaseObjectVector<Testing::TTestElement>
{
public:
    TInTreeElements()
        : Bo_ns::TBaseObjectVector<Testing::TTestElement>(
            &Bo_ns::EmptyClassID, nullptr, 0, u"Element", 0)
    {}
    // The number is taken before the insertion, so the first element gets 1 and the fourth gets 4.
    // The label is set before the element enters the vector, and the caller gets a pointer it does
    // not delete.
    Testing::TTestElement* Append(const UString& label)
    {
        auto* element = new Testing::TTestElement(this, Size() + 1);
        element->Label = label;
        (void)InsertElem(Bo_ns::END, element, false);
        return element;
    }
    // Reads the context and not the tree, so a test can compare it with Rows() and see whether
    // data and view agree. The cast result is used unchecked: whatever is in the vector has to be
    // a TTestElement.
    std::vector<std::string> Labels() const
    {
        std::vector<std::string> labels;
        for (std::uint32_t i = 0; i < Size(); ++i)
            labels.push_back(Platform::UStringToUtf8(
                dynamic_cast<const Testing::TTestElement*>(GetByIndex(i))->Label));
        return labels;
    }
};

// An id of the test's own, handled in DoOnAction below. It must differ from the eca ids that share
// the set and the action list with it.
constexpr TQXMEditControllerAction InTreeMoveUp = 100;

/// Offers add, delete, copy, cut, paste, sort and a move up of the selected element as actions,
/// creating and deleting elements in its context and recording into a real undo history.
class TInTreeController : public Testing::TTestController
{
public:
    TInTreeController(IQXMEC_Container* owner, const Bo_ns::TQXMEditCtrlBaseInit* init)
        : Testing::TTestController(owner, init, "tree")
    {
        ListEditObjects = true;
        SetModeDirectly(TQXMControllerMode::cmEdit);
        // An action outside this set leaves its button grey, as the first test shows. Multiple
        // selection and reordering are not in it, so the drag tests include them themselves.
        for (const TQXMEditControllerAction id :
             {ecaAdd, ecaCopy, ecaPaste, ecaCut, ecaDelete, ecaSortAscending, InTreeMoveUp})
            EnabledActions().Include(id);
        // The base class gets the address of a member of this class, which is constructed by the
        // time this body runs.
        FUndoManager = &Undo;
    }
    // Undo is destroyed before the base class destructor runs, so the pointer is cleared here
    // while the history still exists. Otherwise the base would be left pointing at a dead object.
    ~TInTreeController() override { FUndoManager = nullptr; }

    // The last but two arguments aside, the texts given here are what bound controls show: the
    // button reads "Add" and the menu item "Delete" although neither was given that text by the
    // fixture.
    void InitActions() override
    {
        (void)AddAction(ecaAdd, u"ECA_ADD", u"Add", nullptr, 0, u"Edit");
        (void)AddAction(ecaDelete, u"ECA_DEL", u"Delete", nullptr, 0, u"Edit");
        (void)AddAction(ecaCopy, u"ECA_COPY", u"Copy", nullptr, 0, u"Edit");
        (void)AddAction(ecaCut, u"ECA_CUT", u"Cut", nullptr, 0, u"Edit");
        (void)AddAction(ecaPaste, u"ECA_PASTE", u"Paste", nullptr, 0, u"Edit");
        (void)AddAction(ecaSortAscending, u"ECA_SortASC", u"Sort", nullptr, 0, u"Edit");
        (void)AddAction(InTreeMoveUp, u"ECA_UP", u"Up", nullptr, 0, u"Edit");
    }
    // Column and index are ignored, since an element has one text, its label. A null object gives
    // an empty text.
    UString GetElementTextAt(Bo_ns::IQXMEditObject* object,
                             std::int32_t /*column*/,
                             std::int32_t /*index*/) override
    {
        return object ? object->GetLabel() : UString();
    }
    // Elements come from a drag, a source or neither, and end up at the end of the context. The
    // check of IsObjectSaved keeps a second creation within the same open step from saving the
    // context again, and without an open step nothing is saved.
    bool DoCreateElement(Bo_ns::IQXMEditObject*& newObject,
                         TQXMEditCtrlDragObject* params,
                         Bo_ns::IQXMEditObject* source) override
    {
        // The context goes into the open undo step before it changes, as the project's
        // containers do; a step without records would not count.
        if (FUndoManager && !FUndoManager->IsIdle() && FUndoManager->IsObjectSaved(&Context) == 0)
            FUndoManager->SaveObject(&Context, u"Add", u"", u"");
        // Elements dragged onto the add row arrive in the parameter object: each becomes one.
        const Bo_ns::TObjectsList* dragged = params ? &params->GetSrcObjects() : nullptr;
        // All conditions have to hold for the drag case: no source, a list with entries and the
        // drag action. A parameter object from another action falls through to the single element
        // below.
        if (!source && dragged && !dragged->Empty()
            && params->GetActionID() == static_cast<std::int32_t>(ecaViewDrag)) {
            for (const Bo_ns::TListObject& entry : *dragged) {
                const Bo_ns::IQXMEditObject* object = entry.GetEditObject();
                // With several dragged elements newObject ends as the last one: for Aux and Bus
                // both are appended and the caller gets Bus.
                newObject = Context.Append(object ? object->GetLabel() : UString(u"?"));
            }
            return true;
        }
        // The "?" is a placeholder for an element that is to take over the content of its source.
        // The paste test expects "Mixer" in its place, so a "?" in the list would show that the
        // content was not copied.
        newObject = Context.Append(source ? UString(u"?") : UString(u"New"));
        return true;
    }
    bool SetElementLabel(Bo_ns::IQXMEditObject* object,
                         const UString& label,
                         TQXMEditCtrlDragObject* params) override
    {
        // A renamed element goes into the open undo step first, as the project's objects do.
        auto* block = dynamic_cast<Bo_ns::IBlockObject*>(object);
        // The cast gives null for a null object or one that is no block object. Then, or when no
        // step is open, the label is still set by the base class but no record is made.
        if (block && FUndoManager && !FUndoManager->IsIdle())
            FUndoManager->SaveObject(block, u"Rename", u"", u"");
        return Testing::TTestController::SetElementLabel(object, label, params);
    }
    // Finds the element by its place in this context, so one that belongs elsewhere is refused
    // with false and nothing changes. The method itself writes nothing to the undo history.
    bool DoDeleteElement(Bo_ns::TListObject* listObject) override
    {
        auto* element = dynamic_cast<Testing::TTestElement*>(GetElementOfListObject(listObject));
        const std::int32_t index = element ? Context.GetIndexOf(element) : -1;
        // This has to come before the cast below, which would turn -1 into the largest unsigned
        // index.
        if (index < 0)
            return false;
        Context.Delete(static_cast<std::uint32_t>(index));
        return true;
    }
    // Sort and move up are dealt with here and leave updateView as it came; other ids go to the
    // base class. Setting handled first means that a refused move also counts as handled.
    bool DoOnAction(TQXMEditControllerAction actionID,
                    TQXMEditCtrlDragObject* params,
                    bool& handled,
                    bool& updateView) override
    {
        if (actionID == ecaSortAscending) {
            handled = true;
            SortAscending();
            return true;
        }
        if (actionID == InTreeMoveUp) {
            handled = true;
            const std::int32_t index = GetSelectedIndex();
            // The first row has no row above it, and a negative index is no position. From index 2
            // the selection moves to 1.
            if (index <= 0)
                return false;
            MoveSelection(index - 1);
            return true;
        }
        return Testing::TTestController::DoOnAction(actionID, params, handled, updateView);
    }
    std::size_t Steps() { return Testing::UndoStepCount(Undo); }
    // A missing selection list gives an empty result. An entry without an edit object appears as
    // "?", so the count of labels still matches the count of entries.
    std::vector<std::string> SelectedLabels()
    {
        std::vector<std::string> labels;
        const Bo_ns::TObjectsList* selected = GetSelectedList();
        for (std::uint32_t i = 0; selected && i < selected->Count(); ++i) {
            const Bo_ns::IQXMEditObject* object = (*selected)[i].GetEditObject();
            labels.push_back(object ? Platform::UStringToUtf8(object->GetLabel()) : "?");
        }
        return labels;
    }

    TInTreeElements Context;
    // Declared after Context and so destroyed before it: the records name the context and its
    // elements.
    Bo_ns::TUndoManager Undo{nullptr};
};

// Builds a controller with three elements on a visible tree, with five actions bound to buttons
// and two to menu items. The tests drive it through Select, Click and Trigger and compare Labels()
// with Rows().
class ControllerInTree : public Testing::TQXMDataTest
{
protected:
    ControllerInTree()
    {
        // The data framework's start registers the parameter types in the program.
        InitParamTypeInfos();
        // The binder is in place before the controller exists and before actions are assigned to
        // controls. The destructor takes it away in the reverse order.
        Platform::Ui::SetActionBinder(&Binder);
        Owner.Clipboard = &Clipboard;
        Tree.resize(240, 150);
        Controller = std::make_unique<TInTreeController>(&Owner, &Init);
        for (const char16_t* label : {u"Mixer", u"Input", u"Output"})
            (void)Controller->Context.Append(label);
        // The context is set after the three elements are in it, so the first listing already has
        // all of them.
        Controller->SetContext(&Controller->Context, true, nullptr);
        for (const auto& [id, button] : {std::pair{ecaAdd, &AddButton},
                                         {ecaCopy, &CopyButton},
                                         {ecaPaste, &PasteButton},
                                         {ecaSortAscending, &SortButton},
                                         {InTreeMoveUp, &UpButton}})
            EXPECT_TRUE(Controller->AssignActionToControl(id, PlatformQt::ToControlHandle(button)));
        // The "x" is a placeholder that the bound action's text replaces; a remaining "x" would
        // show that the binding failed.
        DeleteItem = Menu.addAction(QStringLiteral("x"));
        CutItem = Menu.addAction(QStringLiteral("x"));
        EXPECT_TRUE(
            Controller->AssignActionToMenuItem(ecaDelete, PlatformQt::ToControlHandle(DeleteItem)));
        EXPECT_TRUE(
            Controller->AssignActionToMenuItem(ecaCut, PlatformQt::ToControlHandle(CutItem)));
        Tree.show();
        (void)QTest::qWaitForWindowExposed(&Tree);
    }
    ~ControllerInTree() override
    {
        // The controller is the last member and would go first anyway, but members are destroyed
        // after this body. The explicit reset makes it go while the binder and the parameter types
        // are still registered.
        Controller.reset();
        Platform::Ui::SetActionBinder(nullptr);
        DeinitParamTypeInfos();
    }

    // Clears first because with multiple selection allowed SelectIndex adds to what is selected.
    // The refresh then lets the bound controls take up the new selection.
    void Select(std::int32_t index)
    {
        (void)Controller->ClearSelection(true);
        (void)Controller->SelectIndex(index);
        Binder.UpdateActionLists();
    }
    void Click(QPushButton& button)
    {
        // A disabled button ignores the mouse, so its state is refreshed before the click; a stale
        // grey button would swallow it.
        Binder.UpdateActionLists();
        QTest::mouseClick(&button, Qt::LeftButton);
    }
    void Trigger(QAction* item)
    {
        Binder.UpdateActionLists();
        item->trigger();
    }
    /// The texts of the tree's top-level rows, as the user sees them.
    std::vector<std::string> Rows()
    {
        std::vector<std::string> rows;
        for (Virtualtrees::PVirtualNode node = Tree.GetFirst(); node;
             node = Tree.GetNextSibling(node))
            rows.push_back(Platform::UStringToUtf8(Tree.Text(node, -1)));
        return rows;
    }

    // First member, so it is set up before the controller is created and lasts until after the
    // controller has gone.
    Testing::TTestVisualizerFactoryScope Factory;
    PlatformQt::TQtActionBinder Binder;
    TQXMEditClipboard Clipboard{nullptr, nullptr};
    Testing::TRecordingECContainer Owner{"ECC-Tree"};
    Vtfilterablestringtree::TVTFilterableStringTree Tree;
    Bo_ns::TQXMEditCtrlBaseInit Init{PlatformQt::ToControlHandle(&Tree)};
    QPushButton AddButton, CopyButton, PasteButton, SortButton, UpButton;
    QMenu Menu;
    // Both items are owned by Menu, which created them, and are not deleted here.
    QAction* DeleteItem = nullptr;
    QAction* CutItem = nullptr;
    std::unique_ptr<TInTreeController> Controller;
};

// The paste text is a caption followed by a description of the clipboard, hence the trailing blank
// when that description is empty. The set is changed directly on the controller, so the binder is
// refreshed before the button is checked.
TEST_F(ControllerInTree, TheButtonsAndMenuItemsShowTheActions)
{
    Binder.UpdateActionLists();
    EXPECT_EQ(AddButton.text(), QStringLiteral("Add"));
    EXPECT_EQ(DeleteItem->text(), QStringLiteral("Delete"));
    // An empty clipboard describes its content with an empty text.
    EXPECT_EQ(PasteButton.text(), QStringLiteral("Paste "));
    // Without the action in the controller's set the button goes grey.
    Controller->EnabledActions().Exclude(ecaAdd);
    Binder.UpdateActionLists();
    EXPECT_FALSE(AddButton.isEnabled());
    Controller->EnabledActions().Include(ecaAdd);
    Binder.UpdateActionLists();
    EXPECT_TRUE(AddButton.isEnabled());
}

// One continuous scenario: each part starts from the list the previous part left, and the step
// count runs on from 1 to 6. Inserting a part shifts the indexes and counts after it.
TEST_F(ControllerInTree, EachActionIsOneUndoStepAndTheViewFollows)
{
    ASSERT_THAT(Rows(), ElementsAre("Mixer", "Input", "Output"));

    // The second row is selected, yet the new element is expected at the end, because creation
    // appends and does not insert at the selection.
    Select(1);
    Click(AddButton);
    EXPECT_THAT(Controller->Context.Labels(), ElementsAre("Mixer", "Input", "Output", "New"));
    EXPECT_THAT(Rows(), ElementsAre("Mixer", "Input", "Output", "New"));
    ASSERT_EQ(Controller->Steps(), 1u);

    Select(0);
    ASSERT_THAT(Controller->SelectedLabels(), ElementsAre("Mixer"));
    Click(CopyButton);
    Binder.UpdateActionLists();
    EXPECT_EQ(PasteButton.text(), QStringLiteral("Paste \"Mixer\""));
    // The pasted element takes the copied one's content, its label included.
    Click(PasteButton);
    EXPECT_THAT(Controller->Context.Labels(),
                ElementsAre("Mixer", "Input", "Output", "New", "Mixer"));

    // Copying and pasting together raise the count from 1 to 2: the copy changes no data and makes
    // no step.
    EXPECT_EQ(Controller->Steps(), 2u);

    // Row 3 is the element "New" from the first part; the pasted "Mixer" moves up into its place.
    Select(3);
    Trigger(DeleteItem);
    EXPECT_THAT(Controller->Context.Labels(), ElementsAre("Mixer", "Input", "Output", "Mixer"));
    EXPECT_THAT(Rows(), ElementsAre("Mixer", "Input", "Output", "Mixer"));
    EXPECT_EQ(Controller->Steps(), 3u);
    // A neighbour of the removed element is selected afterwards.
    EXPECT_EQ(Controller->GetSelectedCount(), 1u);

    // "Output" goes from index 2 to 1 and "Input" takes its old place. The selection stays with
    // the moved element and not with the row number.
    Select(2);
    Click(UpButton);
    EXPECT_THAT(Controller->Context.Labels(), ElementsAre("Mixer", "Output", "Input", "Mixer"));
    EXPECT_THAT(Controller->SelectedLabels(), ElementsAre("Output"));
    EXPECT_EQ(Controller->Steps(), 4u);

    Click(SortButton);
    EXPECT_THAT(Controller->Context.Labels(), ElementsAre("Input", "Mixer", "Mixer", "Output"));
    EXPECT_THAT(Rows(), ElementsAre("Input", "Mixer", "Mixer", "Output"));
    EXPECT_EQ(Controller->Steps(), 5u);

    // The cut element stays in the list: "Input" is still first after the paste and appears again
    // at the end. So cut and paste together add one step, the sixth.
    Select(0);
    Trigger(CutItem);
    Click(PasteButton);
    EXPECT_THAT(Controller->Context.Labels(),
                ElementsAre("Input", "Mixer", "Mixer", "Output", "Input"));
    EXPECT_EQ(Controller->Steps(), 6u);
    // Done while the controller is still alive; true shows that the owner knew it up to here.
    EXPECT_TRUE(Owner.RemoveController(Controller.get()));
}

TEST_F(ControllerInTree, DraggingTwoSelectedElementsOntoALaterRowReordersThem)
{
    (void)Controller->Context.Append(u"Aux");
    (void)Controller->Context.Append(u"Bus");
    // Dragging two elements within the list needs both actions, which the constructor leaves out.
    Controller->EnabledActions().Include(ecaMultiSelect);
    Controller->EnabledActions().Include(ecaReorder);
    // The two elements were appended to the context behind the controller's back, so it is set
    // again to list all five.
    Controller->SetContext(&Controller->Context, true, nullptr);
    Select(0);
    (void)Controller->SelectIndex(1);
    // Taken just before the drag, so the last check counts what the drag adds and nothing from the
    // setup.
    const std::size_t steps = Controller->Steps();

    // What the tree hands on while the user drags rows 0 and 1 over row 3 and drops them.
    TQXMEditCtrlDragObject* drag = nullptr;
    Controller->OnDragStart(drag);
    ASSERT_NE(drag, nullptr);
    EXPECT_EQ(drag->GetSrcObjects().Count(), 2u);
    // The drag began on row 0 and ends over row 3, a distance of 3. Mixer goes from 0 to 3 and
    // Input from 1 to 4, the last index, while Output, Aux and Bus close up to 0, 1 and 2.
    drag->ElementInfo().Index = 0;
    drag->SetHitIndex(3);
    drag->SetDragState(Platform::Ui::dsDragEnter);
    Controller->OnDragOver(drag);
    EXPECT_TRUE(drag->GetAccept());
    Controller->OnDragDrop(drag, 3);
    (void)Controller->OnDragEnd(PlatformQt::ToControlHandle(&Tree));

    // The block moves by three, as far as the end allows.
    EXPECT_THAT(Controller->Context.Labels(),
                ElementsAre("Output", "Aux", "Bus", "Mixer", "Input"));
    EXPECT_THAT(Rows(), ElementsAre("Output", "Aux", "Bus", "Mixer", "Input"));
    EXPECT_THAT(Controller->SelectedLabels(), ElementsAre("Mixer", "Input"));
    // Two elements moved, but the drop is one user action and so one step.
    EXPECT_EQ(Controller->Steps(), steps + 1);
}

TEST_F(ControllerInTree, ElementsDroppedOnTheAddRowAreAdded)
{
    Controller->GetOptions()->Include(ecoActionRows);
    Controller->SetContext(&Controller->Context, true, nullptr);
    // The elements take rows 0 to 2, so the action row is row 3 and the tree has four root nodes.
    const std::int32_t addRow = 3;
    ASSERT_TRUE(Controller->IsActionRowIndex(addRow));
    ASSERT_EQ(Tree.RootNodeCount(), 4u);

    // A second list in its own tree, whose two elements the user drags over.
    Vtfilterablestringtree::TVTFilterableStringTree otherTree;
    const Bo_ns::TQXMEditCtrlBaseInit otherInit{PlatformQt::ToControlHandle(&otherTree)};
    // Has no owner, so it shares nothing with the fixture's controller through one. It is declared
    // after its tree and its init data and is destroyed before them.
    TInTreeController other(nullptr, &otherInit);
    (void)other.Context.Append(u"Aux");
    (void)other.Context.Append(u"Bus");
    other.EnabledActions().Include(ecaMultiSelect);
    other.SetContext(&other.Context, true, nullptr);
    (void)other.ClearSelection(true);
    (void)other.SelectIndex(0);
    (void)other.SelectIndex(1);

    TQXMEditCtrlDragObject* drag = nullptr;
    // The source controller starts and ends the drag, while the target controller handles what
    // happens over its own list.
    other.OnDragStart(drag);
    ASSERT_NE(drag, nullptr);
    drag->SetDragState(Platform::Ui::dsDragEnter);
    Controller->OnDragOver(drag);
    // Makes the add row the hit of the drag. The drop then leads to the drag case of
    // DoCreateElement, which copies the labels of the dragged elements.
    Controller->FillDragHits(drag, Controller->GetListObjectAt(addRow, nullptr));
    Controller->OnDragDrop(drag, addRow);
    (void)other.OnDragEnd(PlatformQt::ToControlHandle(&Tree));

    EXPECT_THAT(Controller->Context.Labels(),
                ElementsAre("Mixer", "Input", "Output", "Aux", "Bus"));
    // The elements were created anew in the target, so the source list keeps its own two.
    EXPECT_THAT(other.Context.Labels(), ElementsAre("Aux", "Bus"));
    // The add row stays last.
    EXPECT_EQ(Tree.RootNodeCount(), 6u);
}

TEST_F(ControllerInTree, TypingANameIntoTheBoundFieldRenamesTheSelectedElementOnEnter)
{
    // The factory has to be installed before the control is registered below, as registering is
    // what needs a field.
    InstallLabelEditFieldFactory();
    QLineEdit field;
    field.show();
    Controller->RegisterLabelEditControl(PlatformQt::ToControlHandle(&field));
    Select(1);
    const std::size_t steps = Controller->Steps();
    field.setText(QStringLiteral("Input"));
    QApplication::setActiveWindow(&field);
    field.setFocus();
    // Lets pending focus events arrive before the typing starts.
    QApplication::processEvents();
    // setText leaves the cursor at the end, so the typed characters make "Input 2". Two key
    // presses and Return are expected to give one undo step.
    QTest::keyClicks(&field, QStringLiteral(" 2"));
    QTest::keyClick(&field, Qt::Key_Return);
    EXPECT_THAT(Controller->Context.Labels(), ElementsAre("Mixer", "Input 2", "Output"));
    EXPECT_THAT(Rows(), ElementsAre("Mixer", "Input 2", "Output"));
    EXPECT_EQ(Controller->Steps(), steps + 1);
    // The line edit is a local and goes before the fixture's controller, so it is unregistered
    // first. The factory is global and is reset so that later tests start without it.
    Controller->RegisterLabelEditControl(Platform::Ui::TControlHandle());
    SetLabelEditFieldFactory(nullptr);
}

}  // namespace

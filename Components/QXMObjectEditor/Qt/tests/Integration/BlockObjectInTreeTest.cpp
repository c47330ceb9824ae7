// The ready-made block-object controller editing a vector from a tree as a user would: add and
// delete from bound controls, copy and paste, a drag that reorders, each one undo step that an
// undo takes back.

#include <Components/Controls/FilterTree/VTFilterableStringTree.h>
#include <Components/QXMObjectEditor/Core/Actions/ParamTypes.h>
#include <Components/QXMObjectEditor/Core/Container/EditClipboard.h>
#include <Components/QXMObjectEditor/Core/Controller/ActionIds.h>
#include <Components/QXMObjectEditor/Core/Controller/ControllerBits.h>
#include <Components/QXMObjectEditor/Core/Controllers/EditControllerBlockObject.h>
#include <Components/QXMObjectEditor/Core/TestSupport/LabelledBlocks.h>
#include <Components/QXMObjectEditor/Core/TestSupport/UndoSteps.h>
#include <Components/QXMObjectEditor/Qt/TestSupport/TestVisualizerFactory.h>
#include <Platform/Ui/Action.h>
#include <PlatformQt/ActionBinder.h>
#include <PlatformQt/QtControlHandle.h>
#include <QXMData/Core/EditCtrlBaseInit.h>
#include <QXMData/TestSupport/QXMDataTest.h>
#include <QXMData/Undo/UndoManager.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QDrag>
#include <QDragEnterEvent>
#include <QMenu>
#include <QPushButton>
#include <QTest>

#include <memory>

namespace {

using namespace Qxm_ctrls;
using Platform::UString;
using testing::ElementsAre;

/// The block-object controller as a frame uses it, with the frame's undo history and the
/// labels as the rows' texts.
class TFrameBlockController : public TQXMEditControllerBlockObject
{
public:
    TFrameBlockController(const Bo_ns::TQXMEditCtrlBaseInit* init, Bo_ns::IUndoManager* undo)
        : TQXMEditControllerBlockObject(nullptr, init)
    {
        ControllerMode = TQXMControllerMode::cmEdit;
        // Copy and paste are enabled here but get no action in InitActions: the test runs them
        // through PerformAction, while reordering starts from a drag in the tree.
        for (const TQXMEditControllerAction id :
             {ecaAdd, ecaDelete, ecaCopy, ecaPaste, ecaReorder, ecaViewDrag})
            FEnabledActions.Include(id);
        FUndoManager = undo;
    }
    ~TFrameBlockController() override
    {
        // Runs before the base destructor, which therefore finds neither pointer. Both objects
        // belong to the fixture, not to the controller.
        FUndoManager = nullptr;
        FClipboard = nullptr;
    }
    void InitActions() override
    {
        (void)AddAction(ecaAdd, u"ECA_ADD", u"Add", nullptr, 0, u"Edit");
        (void)AddAction(ecaDelete, u"ECA_DEL", u"Delete", nullptr, 0, u"Edit");
    }
    UString GetElementTextAt(Bo_ns::IQXMEditObject* object,
                             std::int32_t /*column*/,
                             std::int32_t /*index*/) override
    {
        return object ? object->GetLabel() : UString();
    }
    void SetClipboard(Bo_ns::IQXMEditClipboard* clipboard) { FClipboard = clipboard; }
};

// Members are destroyed in reverse, so what the controller points to is declared before it: tree,
// undo manager, clipboard and root. Init in turn takes its handle from Tree and has to follow it.
class BlockObjectInTree : public Testing::TQXMDataTest
{
protected:
    BlockObjectInTree()
    {
        InitParamTypeInfos();
        Platform::Ui::SetActionBinder(&Binder);
        for (const char16_t* label : {u"A", u"B", u"C", u"D"})
            Root.Add(label);
        Tree.resize(200, 160);
        Controller = std::make_unique<TFrameBlockController>(&Init, &Undo);
        Controller->SetClipboard(&Clipboard);
        Controller->SetContext(&Root.Items, true, nullptr);
        EXPECT_TRUE(
            Controller->AssignActionToControl(ecaAdd, PlatformQt::ToControlHandle(&AddButton)));
        DeleteItem = Menu.addAction(QStringLiteral("x"));
        EXPECT_TRUE(
            Controller->AssignActionToMenuItem(ecaDelete, PlatformQt::ToControlHandle(DeleteItem)));
        // Centre and the mouse events work with row positions on screen, so the tree must be laid
        // out and exposed before the test starts.
        Tree.show();
        (void)QTest::qWaitForWindowExposed(&Tree);
    }
    ~BlockObjectInTree() override
    {
        // The controller goes while the binder and the type infos are still there. Left to its
        // member's destruction it would outlive both calls below.
        Controller.reset();
        Platform::Ui::SetActionBinder(nullptr);
        DeinitParamTypeInfos();
    }

    void Select(std::int32_t index)
    {
        (void)Controller->ClearSelection(true);
        (void)Controller->SelectIndex(index);
        // Brings the bound controls in line with the new selection, so that Delete can be
        // triggered right after.
        Binder.UpdateActionLists();
    }
    std::size_t Steps() { return Testing::UndoStepCount(Undo); }
    std::vector<std::string> Rows()
    {
        // Read from the tree, not from the vector, so that comparing it with Root.Labels shows
        // whether both agree.
        std::vector<std::string> rows;
        for (auto node = Tree.GetFirst(); node; node = Tree.GetNextSibling(node))
            rows.push_back(Platform::UStringToUtf8(Tree.Text(node, -1)));
        return rows;
    }
    QPoint Centre(int position)
    {
        // visualRect is in viewport coordinates, the ones in which the mouse and drop events below
        // are sent.
        return Tree.visualRect(Tree.IndexOf(Tree.GetChildAt(nullptr, position))).center();
    }
    /// The user drags the row at from onto the row at to; the drag's events reach the tree as
    /// the platform would deliver them.
    void DragRow(int from, int to)
    {
        // A real QDrag::exec would wait for the platform; this runner delivers enter, move and
        // drop itself and returns. The lambda refers to this call's arguments and the fixture, so
        // the previous runner is put back before DragRow ends.
        const auto previous = Virtualtrees::TVirtualStringTree::SetDragRunner([&](QDrag& drag) {
            QWidget* viewport = Tree.viewport();
            QDragEnterEvent enter(Centre(from), Qt::MoveAction, drag.mimeData(), Qt::LeftButton,
                                  Qt::NoModifier);
            QApplication::sendEvent(viewport, &enter);
            QDragMoveEvent move(Centre(to), Qt::MoveAction, drag.mimeData(), Qt::LeftButton,
                                Qt::NoModifier);
            QApplication::sendEvent(viewport, &move);
            QDropEvent drop(Centre(to), Qt::MoveAction, drag.mimeData(), Qt::NoButton,
                            Qt::NoModifier);
            QApplication::sendEvent(viewport, &drop);
            // A drop that the tree refuses is reported as no action, so a refused drag can't pass
            // for a move.
            return drop.isAccepted() ? drop.dropAction() : Qt::IgnoreAction;
        });
        QWidget* viewport = Tree.viewport();
        QTest::mousePress(viewport, Qt::LeftButton, Qt::NoModifier, Centre(from));
        // One pixel beyond the start distance, which makes the press a drag: with a distance of 10
        // the mouse moves 11 down.
        const QPoint away = Centre(from) + QPoint(0, QApplication::startDragDistance() + 1);
        // Built by hand so that the left button counts as held during the move while no button
        // causes the event.
        QMouseEvent held(QEvent::MouseMove, away, viewport->mapToGlobal(away), Qt::NoButton,
                         Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(viewport, &held);
        QTest::mouseRelease(viewport, Qt::LeftButton, Qt::NoModifier, Centre(from));
        (void)Virtualtrees::TVirtualStringTree::SetDragRunner(previous);
    }

    Testing::TTestVisualizerFactoryScope Factory;
    PlatformQt::TQtActionBinder Binder;
    Testing::TLabelledRoot Root;
    Bo_ns::TUndoManager Undo{&Root};
    TQXMEditClipboard Clipboard{nullptr, nullptr};
    Vtfilterablestringtree::TVTFilterableStringTree Tree;
    const Bo_ns::TQXMEditCtrlBaseInit Init{PlatformQt::ToControlHandle(&Tree)};
    QPushButton AddButton;
    QMenu Menu;
    QAction* DeleteItem = nullptr;
    std::unique_ptr<TFrameBlockController> Controller;
};

TEST_F(BlockObjectInTree, AddDeletePasteAndADragEditTheVectorAndUndoTakesEachBack)
{
    ASSERT_THAT(Rows(), ElementsAre("A", "B", "C", "D"));

    // Add appends an element, which the auto-selector selects.
    Binder.UpdateActionLists();
    // A disabled button ignores clicks, so the action states had to be refreshed before.
    QTest::mouseClick(&AddButton, Qt::LeftButton);
    ASSERT_EQ(Root.Items.Size(), 5u);
    (void)Root.Items[4]->SetLabel(u"E");
    // The label was written straight to the element, past the controller, so the context is set
    // again for the tree to pick it up. The selection must survive this, and naming the element
    // adds no undo step.
    Controller->SetContext(&Root.Items, true, nullptr);
    EXPECT_EQ(Controller->IndexOfElement(Controller->GetFirstSelected()), 4);
    EXPECT_EQ(Steps(), 1u);

    // Delete of the selected element selects a neighbour.
    Select(2);
    Binder.UpdateActionLists();
    DeleteItem->trigger();
    EXPECT_THAT(Root.Labels(), ElementsAre("A", "B", "D", "E"));
    EXPECT_THAT(Rows(), ElementsAre("A", "B", "D", "E"));
    EXPECT_EQ(Controller->GetSelectedCount(), 1u);
    EXPECT_EQ(Steps(), 2u);

    // Copy and paste add a copy at the end.
    Select(0);
    // Copy leaves the vector alone and adds no step: the count goes from 2 to 3 for the paste.
    EXPECT_TRUE(Controller->PerformAction(ecaCopy, nullptr));
    EXPECT_TRUE(Controller->PerformAction(ecaPaste, nullptr));
    EXPECT_THAT(Root.Labels(), ElementsAre("A", "B", "D", "E", "A"));
    EXPECT_EQ(Steps(), 3u);

    // Row 0 dragged onto row 2.
    Select(0);
    // A leaves index 0, B and D move up, and A lands on the target's index 2, behind D: A B D E A
    // becomes B D A E A.
    DragRow(0, 2);
    EXPECT_THAT(Root.Labels(), ElementsAre("B", "D", "A", "E", "A"));
    EXPECT_THAT(Rows(), ElementsAre("B", "D", "A", "E", "A"));
    EXPECT_EQ(Steps(), 4u);

    // States in the order of undoing: drag, paste, delete and add are taken back in turn, and the
    // last one is the vector the fixture started with.
    for (const auto& expected : {std::vector<std::string>{"A", "B", "D", "E", "A"},
                                 std::vector<std::string>{"A", "B", "D", "E"},
                                 std::vector<std::string>{"A", "B", "C", "D", "E"},
                                 std::vector<std::string>{"A", "B", "C", "D"}}) {
        Undo.Undo();
        EXPECT_EQ(Root.Labels(), expected);
    }
}

}  // namespace

// Drags in a tree view run as a user runs them: pressed on a row, moved beyond the drag
// distance, over rows and dropped. The platform's drag loop does not run offscreen, so the
// tree's drag runner hands the drag events to the target tree as the loop would.

#include <Components/Controls/FilterTree/VTFilterableStringTree.h>
#include <Components/QXMObjectEditor/Core/Actions/EditCtrlDragObject.h>
#include <Components/QXMObjectEditor/Core/Actions/ParamTypes.h>
#include <Components/QXMObjectEditor/Core/Controller/ActionIds.h>
#include <Components/QXMObjectEditor/Core/Controller/ControllerBits.h>
#include <Components/QXMObjectEditor/Core/TestSupport/TestController.h>
#include <Components/QXMObjectEditor/Core/TestSupport/TestElements.h>
#include <Components/QXMObjectEditor/Core/TestSupport/UndoSteps.h>
#include <Components/QXMObjectEditor/Qt/TestSupport/TestVisualizerFactory.h>
#include <PlatformQt/QtControlHandle.h>
#include <QXMData/Containers/BOBaseVector.h>
#include <QXMData/Core/EditCtrlBaseInit.h>
#include <QXMData/TestSupport/QXMDataTest.h>
#include <QXMData/Undo/UndoManager.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QApplication>
#include <QCoreApplication>
#include <QDrag>
#include <QDragEnterEvent>
#include <QDragLeaveEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QTest>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

using Platform::UString;
using namespace Qxm_ctrls;
using testing::ElementsAre;
using Virtualtrees::TVirtualStringTree;

class TDraggedElements : public Bo_ns::TBaseObjectVector<Testing::TTestElement>
{
public:
    TDraggedElements()
        : Bo_ns::TBaseObjectVector<Testing::TTestElement>(
            &Bo_ns::EmptyClassID, nullptr, 0, u"Element", 0)
    {}
    // The element is built with the position it will take, counted from 1, so Size() is read
    // before the insertion.
    void Append(const UString& label)
    {
        auto* element = new Testing::TTestElement(this, Size() + 1);
        element->Label = label;
        (void)InsertElem(Bo_ns::END, element, false);
    }
    // Follows the order of the vector. The cast needs no check for elements added by Append, which
    // are all TTestElement.
    std::vector<std::string> Labels() const
    {
        std::vector<std::string> labels;
        for (std::uint32_t i = 0; i < Size(); ++i)
            labels.push_back(Platform::UStringToUtf8(
                dynamic_cast<const Testing::TTestElement*>(GetByIndex(i))->Label));
        return labels;
    }
};

std::vector<std::string> LabelsOf(const Bo_ns::TObjectsList& list)
{
    std::vector<std::string> labels;
    for (const Bo_ns::TListObject& entry : list) {
        const Bo_ns::IQXMEditObject* object = entry.GetEditObject();
        // An entry without an edit object still gives a label, so the number of labels stays the
        // number of entries.
        labels.push_back(object ? Platform::UStringToUtf8(object->GetLabel()) : "?");
    }
    return labels;
}

/// Lists a vector of elements that moves, takes dropped elements on its add row and records
/// into an undo history; it notes the sources each drag is judged with and every drop.
class TDragListController : public Testing::TTestController
{
public:
    // Allows adding and dragging. Reordering, foreign drops and multi-select are left to the tests
    // that need them. The context is filled before it is set, so one listing shows all the labels.
    TDragListController(const Bo_ns::TQXMEditCtrlBaseInit* init,
                        std::vector<const char16_t*> labels)
        : Testing::TTestController(nullptr, init, "drag")
    {
        ListEditObjects = true;
        GetOptions()->Exclude(ecoAutoSelectFirst);
        SetModeDirectly(TQXMControllerMode::cmEdit);
        for (const TQXMEditControllerAction id : {ecaAdd, ecaViewDrag})
            EnabledActions().Include(id);
        FUndoManager = &Undo;
        for (const char16_t* label : labels)
            Context.Append(label);
        SetContext(&Context, true, nullptr);
    }
    // Undo is a member of this class and is destroyed before the base destructor runs, so the base
    // must not be left with a pointer to it.
    ~TDragListController() override { FUndoManager = nullptr; }

    UString GetElementTextAt(Bo_ns::IQXMEditObject* object,
                             std::int32_t /*column*/,
                             std::int32_t /*index*/) override
    {
        return object ? object->GetLabel() : UString();
    }
    bool IsActionEnabled(TQXMEditControllerAction& actionID,
                         TQXMEditCtrlDragObject* params) override
    {
        // The labels are copied at once, because the drag object is emptied after it has been
        // judged. Questions without a drag object are no judgement of a drag and are not noted.
        if (actionID == ecaViewDrag && params)
            JudgedSources.push_back(LabelsOf(params->GetSrcObjects()));
        return Testing::TTestController::IsActionEnabled(actionID, params);
    }
    void DoDragDrop(TQXMEditCtrlDragObject* dragObject) override
    {
        // Counted before the base acts, so a drop that changes nothing counts too, as long as it
        // got this far.
        ++Drops;
        Testing::TTestController::DoDragDrop(dragObject);
    }
    bool DoCreateElement(Bo_ns::IQXMEditObject*& newObject,
                         TQXMEditCtrlDragObject* params,
                         Bo_ns::IQXMEditObject* source) override
    {
        // The context is saved once per open undo step and before the first Append, so that the
        // step holds the state without the new elements. While the history is idle nothing is
        // saved.
        if (FUndoManager && !FUndoManager->IsIdle() && FUndoManager->IsObjectSaved(&Context) == 0)
            FUndoManager->SaveObject(&Context, u"Add", u"", u"");
        const Bo_ns::TObjectsList* dragged = params ? &params->GetSrcObjects() : nullptr;
        // With dragged objects and no source, one new element is made per dragged object, taking
        // over its label. The dragged ones stay in their own list.
        if (!source && dragged && !dragged->Empty()) {
            for (const Bo_ns::TListObject& entry : *dragged) {
                const Bo_ns::IQXMEditObject* object = entry.GetEditObject();
                Context.Append(object ? object->GetLabel() : UString(u"?"));
            }
            // The caller gets a single object, the last one added: for "Aux" and "Bus" that is the
            // new "Bus".
            newObject =
                dynamic_cast<Bo_ns::IQXMEditObject*>(Context.GetByIndex(Context.Size() - 1));
            return true;
        }
        Context.Append(u"New");
        newObject = dynamic_cast<Bo_ns::IQXMEditObject*>(Context.GetByIndex(Context.Size() - 1));
        return true;
    }
    std::size_t Steps() { return Testing::UndoStepCount(Undo); }

    // Declared before Undo and so destroyed after it, as the history is given this object to save.
    TDraggedElements Context;
    Bo_ns::TUndoManager Undo{nullptr};
    std::vector<std::vector<std::string>> JudgedSources;
    int Drops = 0;
};

/// Drags run through the test's runner while it lives.
class TVSTDragRunnerScope
{
public:
    // The runner is static in the tree class and serves all trees, so the earlier one is kept and
    // put back at the end of the scope.
    explicit TVSTDragRunnerScope(TVirtualStringTree::TDragRunner runner)
        : FBefore(TVirtualStringTree::SetDragRunner(std::move(runner)))
    {}
    ~TVSTDragRunnerScope() { (void)TVirtualStringTree::SetDragRunner(std::move(FBefore)); }
    // A copy would put the earlier runner back a second time.
    TVSTDragRunnerScope(const TVSTDragRunnerScope&) = delete;
    TVSTDragRunnerScope& operator=(const TVSTDragRunnerScope&) = delete;

private:
    TVirtualStringTree::TDragRunner FBefore;
};

/// One tree bound to a drag list controller, shown.
struct TDragView
{
    // The window has to be shown and exposed before use, because presses and drops aim at row
    // rectangles of the laid out tree.
    explicit TDragView(std::vector<const char16_t*> labels)
    {
        Tree.resize(240, 150);
        Controller = std::make_unique<TDragListController>(&Init, std::move(labels));
        Tree.show();
        (void)QTest::qWaitForWindowExposed(&Tree);
    }
    ~TDragView() { Controller.reset(); }

    Virtualtrees::PVirtualNode Row(int position)
    {
        return Tree.GetChildAt(nullptr, static_cast<std::uint32_t>(position));
    }
    // In viewport coordinates, as the events below are sent to the viewport.
    QPoint Centre(int position) { return Tree.visualRect(Tree.IndexOf(Row(position))).center(); }
    QWidget* Viewport() { return Tree.viewport(); }
    /// Selects the rows in the tree, as clicks would; the selection flows into the controller.
    void Select(std::initializer_list<int> positions)
    {
        // Multi-select as the controller has it now reaches the tree with a rebuild.
        Controller->SetContext(&Controller->Context, true, nullptr);
        // Old selections are removed one by one first, so that just the given rows remain.
        for (const auto node : Tree.SelectedNodes())
            Tree.SetSelected(node, false);
        for (const int position : positions)
            Tree.SetSelected(Row(position), true);
    }
    // Leaves the button down; the caller has to release it.
    void Press(int position)
    {
        QTest::mousePress(Viewport(), Qt::LeftButton, Qt::NoModifier, Centre(position));
    }
    // The event is built by hand to carry the held left button. A move names no button as its
    // cause, so the held one appears in the buttons argument, without which the tree would see no
    // drag.
    void MoveHeld(QPoint at)
    {
        QMouseEvent move(QEvent::MouseMove, at, Viewport()->mapToGlobal(at), Qt::NoButton,
                         Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(Viewport(), &move);
    }
    /// Presses on the row and moves beyond the drag distance: the drag runs in the runner.
    void DragFrom(int position)
    {
        Press(position);
        // One pixel more than the distance: with 10, the pointer moves 11 down. The event is
        // delivered directly, so the runner has finished when this line returns.
        MoveHeld(Centre(position) + QPoint(0, QApplication::startDragDistance() + 1));
        // Ends the press, so that the next one starts from a released button.
        QTest::mouseRelease(Viewport(), Qt::LeftButton, Qt::NoModifier, Centre(position));
    }
    // Answers whether the tree accepts the position. Pass enter for the first event on a tree, as
    // Qt sends an enter before the moves.
    bool Over(const QMimeData* mime, QPoint at, bool enter = false)
    {
        if (enter) {
            QDragEnterEvent event(at, Qt::MoveAction, mime, Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(Viewport(), &event);
            return event.isAccepted();
        }
        QDragMoveEvent event(at, Qt::MoveAction, mime, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(Viewport(), &event);
        return event.isAccepted();
    }
    void Leave()
    {
        QDragLeaveEvent event;
        QApplication::sendEvent(Viewport(), &event);
    }
    Qt::DropAction Drop(const QMimeData* mime, QPoint at)
    {
        // The buttons are empty, since the button has been let go by the time of a drop.
        QDropEvent event(at, Qt::MoveAction, mime, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(Viewport(), &event);
        // The event carries an action even when the tree refuses it, so a refusal is turned into
        // IgnoreAction here.
        return event.isAccepted() ? event.dropAction() : Qt::IgnoreAction;
    }
    // Reads the tree's own texts, so a test can tell whether the view followed a change in the
    // controller.
    std::vector<std::string> Rows()
    {
        std::vector<std::string> rows;
        for (auto node = Tree.GetFirst(); node; node = Tree.GetNextSibling(node))
            rows.push_back(Platform::UStringToUtf8(Tree.Text(node, -1)));
        return rows;
    }

    // Init refers to the tree and the controller to Init, so they are built in this order and
    // destroyed in reverse.
    Vtfilterablestringtree::TVTFilterableStringTree Tree;
    Bo_ns::TQXMEditCtrlBaseInit Init{PlatformQt::ToControlHandle(&Tree)};
    std::unique_ptr<TDragListController> Controller;
};

// The parameter type infos exist from before a test's views are made until after they are gone, as
// the views are locals of the test body.
class VSTVisualizerDrag : public Testing::TQXMDataTest
{
protected:
    VSTVisualizerDrag() { InitParamTypeInfos(); }
    ~VSTVisualizerDrag() override { DeinitParamTypeInfos(); }

    Testing::TTestVisualizerFactoryScope Factory;
};

TEST_F(VSTVisualizerDrag, AnUnselectedPressedRowIsTheOnlySourceOrJoinsTheSelectionUnderMultiSelect)
{
    TDragView view({u"Mixer", u"Input", u"Output"});
    // Row 0 is selected and row 2 pressed. Without multi-select the source is "Output" alone, with
    // it "Mixer" and "Output". The plain case has to come first, because the loop switches
    // multi-select on and leaves it on.
    const struct
    {
        bool MultiSelect;
        std::vector<std::string> Sources;
    } cases[] = {{false, {"Output"}}, {true, {"Mixer", "Output"}}};
    for (const auto& entry : cases) {
        if (entry.MultiSelect)
            view.Controller->EnabledActions().Include(ecaMultiSelect);
        view.Select({0});
        // Selecting above may have been judged already; just the press should remain in the list.
        view.Controller->JudgedSources.clear();
        view.Press(2);
        QTest::mouseRelease(view.Viewport(), Qt::LeftButton, Qt::NoModifier, view.Centre(2));
        // One list is expected in the outer vector, so a single press must be judged exactly once.
        EXPECT_EQ(view.Controller->JudgedSources,
                  std::vector<std::vector<std::string>>{entry.Sources})
            << entry.MultiSelect;
        // The object goes back empty once judged.
        ASSERT_NE(view.Controller->GetCurrentDragObject(), nullptr);
        EXPECT_EQ(view.Controller->GetCurrentDragObject()->GetSrcObjects().Count(), 0u);
    }
}

TEST_F(VSTVisualizerDrag, ADropWithinTheDragDistanceOfTheStartDropsNothing)
{
    TDragView view({u"Mixer", u"Input", u"Output"});
    view.Controller->EnabledActions().Include(ecaReorder);
    const int distance = QApplication::startDragDistance();
    const struct
    {
        int Offset;
        int Drops;
    } cases[] = {{distance, 0}, {distance + 1, 1}};
    // With a distance of 10, a drop 10 pixels from the press is ignored and one at 11 reaches the
    // controller. The offset is horizontal, so both stay on the pressed row and differ in distance
    // alone.
    for (const auto& entry : cases) {
        view.Controller->Drops = 0;
        view.Select({0});
        // Lives for one round and refers to that round's entry, so it must not outlast the loop
        // body.
        TVSTDragRunnerScope runner([&](QDrag& drag) {
            const QPoint at = view.Centre(0) + QPoint(entry.Offset, 0);
            (void)view.Over(drag.mimeData(), at, true);
            (void)view.Drop(drag.mimeData(), at);
            return Qt::IgnoreAction;
        });
        view.DragFrom(0);
        EXPECT_EQ(view.Controller->Drops, entry.Drops) << entry.Offset;
    }
}

TEST_F(VSTVisualizerDrag, HitsChangeOnlyWithTheRowAndLeavingForNowhereEmptiesThem)
{
    TDragView view({u"Mixer", u"Input", u"Output"});
    std::vector<std::vector<std::string>> hits;
    std::vector<std::int32_t> hitIndices;
    TVSTDragRunnerScope runner([&](QDrag& drag) {
        // Fetched inside the runner, while the drag is going on and the object is in use.
        TQXMEditCtrlDragObject* object = view.Controller->GetCurrentDragObject();
        // Takes copies at each stage, as the object changes with the next event.
        const auto note = [&] {
            hits.push_back(LabelsOf(object->GetHitObjects()));
            hitIndices.push_back(object->GetHitIndex());
        };
        (void)view.Over(drag.mimeData(), view.Centre(1), true);
        note();
        // A mark among the hits shows whether the next move over the same row touches them.
        object->AddHitObject(object->GetHitObjects()[0].GetEditObject(), false, -1);
        (void)view.Over(drag.mimeData(), view.Centre(1) + QPoint(3, 2));
        note();
        (void)view.Over(drag.mimeData(), view.Centre(2));
        note();
        view.Leave();
        note();
        return Qt::IgnoreAction;
    });
    view.Select({0});
    view.DragFrom(0);
    // Entering row 1 gives "Input". The added mark survives the move by (3, 2), which stays in the
    // same row, so it reads twice. Row 2 replaces both with "Output", and leaving empties the
    // list.
    EXPECT_EQ(hits, (std::vector<std::vector<std::string>>{
                        {"Input"}, {"Input", "Input"}, {"Output"}, {}}));
    // Leaving clears the hit objects but not the hit index, which stays 2.
    EXPECT_EQ(hitIndices, (std::vector<std::int32_t>{1, 1, 2, 2}));
}

TEST_F(VSTVisualizerDrag, DropsNamingAnotherProcessOrNoLiveDragObjectAreRefused)
{
    TDragView view({u"Mixer", u"Input", u"Output"});
    // Reordering is allowed, so that the refusal below comes from the payload and not from a
    // disabled action.
    view.Controller->EnabledActions().Include(ecaReorder);
    std::vector<Qt::DropAction> answers;
    TVSTDragRunnerScope runner([&](QDrag& drag) {
        const QByteArray payload =
            drag.mimeData()->data(QString::fromLatin1(TVirtualStringTree::DragObjectMimeType));
        // The payload is a process id, a colon and the address of the drag object in hexadecimal;
        // the part after the colon is reused below.
        const QByteArray address = payload.mid(payload.indexOf(':') + 1);
        const QByteArray pid = QByteArray::number(QCoreApplication::applicationPid());
        // The first payload has the right address under another process id. The second has the
        // right process id and an address 8 higher, where no drag object is registered. Each
        // spoils one part, so each of the two checks is tested alone.
        for (const QByteArray& forged :
             {QByteArray::number(QCoreApplication::applicationPid() + 1) + ':' + address,
              pid + ":" + QByteArray::number(address.toULongLong(nullptr, 16) + 8, 16)}) {
            QMimeData mime;
            mime.setData(QString::fromLatin1(TVirtualStringTree::DragObjectMimeType), forged);
            (void)view.Over(&mime, view.Centre(2), true);
            answers.push_back(view.Drop(&mime, view.Centre(2)));
        }
        return Qt::IgnoreAction;
    });
    view.Select({0});
    view.DragFrom(0);
    EXPECT_EQ(answers, (std::vector<Qt::DropAction>{Qt::IgnoreAction, Qt::IgnoreAction}));
    EXPECT_EQ(view.Controller->Drops, 0);
    EXPECT_THAT(view.Controller->Context.Labels(), ElementsAre("Mixer", "Input", "Output"));
}

TEST_F(VSTVisualizerDrag, TwoSelectedRowsDraggedOntoALaterRowMoveThereInOneStep)
{
    TDragView view({u"Mixer", u"Input", u"Output", u"Aux", u"Bus"});
    // Both actions are enabled before Select, whose rebuild carries multi-select to the tree;
    // otherwise the two rows could not be selected together.
    view.Controller->EnabledActions().Include(ecaMultiSelect);
    view.Controller->EnabledActions().Include(ecaReorder);
    view.Select({0, 1});
    const std::size_t steps = view.Controller->Steps();
    bool accepted = false;
    TVSTDragRunnerScope runner([&](QDrag& drag) {
        (void)view.Over(drag.mimeData(), view.Centre(1), true);
        // The answer is kept for the check after the drag; the drop then goes to the same
        // position.
        accepted = view.Over(drag.mimeData(), view.Centre(3));
        return view.Drop(drag.mimeData(), view.Centre(3));
    });
    view.DragFrom(0);
    EXPECT_TRUE(accepted);
    // Taking out "Mixer" and "Input" leaves three rows. The pair goes in at index 3, the index of
    // the row it was dropped on, and so ends behind "Bus" in its old order.
    EXPECT_THAT(view.Controller->Context.Labels(),
                ElementsAre("Output", "Aux", "Bus", "Mixer", "Input"));
    EXPECT_THAT(view.Rows(), ElementsAre("Output", "Aux", "Bus", "Mixer", "Input"));
    // Both moved elements belong to one undo step, so a single undo covers the whole drop.
    EXPECT_EQ(view.Controller->Steps(), steps + 1);
}

TEST_F(VSTVisualizerDrag, RowsDroppedOnTheAddRowOfAnotherTreeAreAdded)
{
    TDragView target({u"Mixer", u"Input", u"Output"});
    target.Controller->GetOptions()->Include(ecoActionRows);
    target.Controller->EnabledActions().Include(ecaForeignDrop);
    // The option for action rows was set after the first listing, so the context is listed again
    // to get the add row.
    target.Controller->SetContext(&target.Controller->Context, true, nullptr);
    // The add row follows the three elements at 0 to 2. The assertion below stops the test if the
    // row is not there.
    const int addRow = 3;
    ASSERT_TRUE(target.Controller->IsActionRowIndex(addRow));
    TDragView source({u"Aux", u"Bus"});
    source.Controller->EnabledActions().Include(ecaMultiSelect);
    source.Select({0, 1});
    // Declared after both views, so the earlier runner is back in place before either view is
    // destroyed.
    TVSTDragRunnerScope runner([&](QDrag& drag) {
        (void)target.Over(drag.mimeData(), target.Centre(addRow), true);
        (void)target.Over(drag.mimeData(), target.Centre(addRow));
        return target.Drop(drag.mimeData(), target.Centre(addRow));
    });
    source.DragFrom(0);
    EXPECT_THAT(target.Controller->Context.Labels(),
                ElementsAre("Mixer", "Input", "Output", "Aux", "Bus"));
    // The source keeps its rows: dropping on the add row makes new elements and moves none.
    EXPECT_THAT(source.Controller->Context.Labels(), ElementsAre("Aux", "Bus"));
    // Five elements and the add row, which the tree still shows after the drop.
    EXPECT_EQ(target.Tree.RootNodeCount(), 6u);
}

}  // namespace

// The bit-field, text-field, button, icon, information-text and drop-label editors in one
// class frame of the fixture database, shown by a container that follows its master: a
// toggled bit and a typed text reach both selected objects as one undo step each, and a row
// dragged from another controller's tree onto the drop label reaches the master's drop
// handling.

#include "ContainerFixture.h"

#include <Components/Controls/FilterTree/VTFilterableStringTree.h>
#include <Components/Controls/QXMBitFieldEdit/BitFieldEdit.h>
#include <Components/QXMObjectEditor/Core/Actions/EditCtrlDragObject.h>
#include <Components/QXMObjectEditor/Core/Controller/ActionIds.h>
#include <Components/QXMObjectEditor/Core/Controller/ControllerBits.h>
#include <Components/QXMObjectEditor/Core/Controller/ControllerMode.h>
#include <Components/QXMObjectEditor/Core/TestSupport/ParamProperties.h>
#include <Components/QXMObjectEditor/Core/TestSupport/TestController.h>
#include <Components/QXMObjectEditor/Core/TestSupport/TestElements.h>
#include <Components/QXMObjectEditor/Core/TestSupport/UndoSteps.h>
#include <Components/QXMObjectEditor/Qt/Editors/EditBitfield.h>
#include <Components/QXMObjectEditor/Qt/Editors/EditButton.h>
#include <Components/QXMObjectEditor/Qt/Editors/EditInfoIcon.h>
#include <Components/QXMObjectEditor/Qt/Editors/EditInfoText.h>
#include <Components/QXMObjectEditor/Qt/Editors/EditLabel.h>
#include <Components/QXMObjectEditor/Qt/Editors/EditLabelDrop.h>
#include <Components/QXMObjectEditor/Qt/TestSupport/TestVisualizerFactory.h>
#include <PlatformQt/QtControlHandle.h>
#include <QXMData/Class/QxmClassBroker.h>
#include <QXMData/Containers/BOBaseVector.h>
#include <QXMData/Core/EditCtrlBaseInit.h>
#include <QXMData/Ids/ItemIDDef.h>
#include <QXMData/Ids/ItemIDStartup.h>
#include <QXMData/Ids/ObjectIDFilter.h>
#include <QXMData/Ids/ObjectIDSchema.h>
#include <QXMData/TestSupport/TestItemIDs.h>
#include <Testing/Qt/GoldenImage.h>

#include <gtest/gtest.h>

#include <QApplication>
#include <QDrag>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QMouseEvent>
#include <QPushButton>
#include <QTest>

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace ContainerTests {

namespace {

// Sets up a source of two objects with a container of its own beside the base fixture, works the
// editors through Qt events and checks the objects, the undo count and the recorded drops. The
// order of the setup counts: the definition registered under this name and its four items exist
// before the frame is shown, and the destructor takes them down the other way round. The drag test
// adds a second controller with its own tree and puts a lambda in place of the drag loop, which
// hands the dragged data straight to the drop label.
constexpr char16_t EditorsBitsName[] = u"ModeBits";

/// Reads the selection's texts from the objects themselves and takes every drag, recording
/// the drops with what they hit and carried.
class TEditorsSource : public TContainerSource
{
public:
    Bo_ns::IBlockObject* GetActionObject(Bo_ns::IQXMEditObject* object,
                                         Qxm_ctrls::TQXMEditControllerAction actionID) override
    {
        // Only ecaNone is answered here, with the object itself, or with null when it is no
        // IBlockObject. Every other action keeps the base class's answer.
        if (actionID == Qxm_ctrls::ecaNone)
            return dynamic_cast<Bo_ns::IBlockObject*>(object);
        return TContainerSource::GetActionObject(object, actionID);
    }
    bool DoDragOver(Qxm_ctrls::TQXMEditCtrlDragObject* dragObject) override
    {
        ++DragOvers;
        // Accepting without a condition keeps the test about the way from the tree to the label,
        // not about which objects fit.
        dragObject->SetAccept(true);
        return true;
    }
    void DoDragDrop(Qxm_ctrls::TQXMEditCtrlDragObject* dragObject) override
    {
        // The hit count and the labels are stored as plain values, so nothing recorded here refers
        // to the drag object once the call is over.
        DropHits.push_back(dragObject->GetHitObjects().Count());
        std::vector<std::string> labels;
        for (const Bo_ns::TListObject& entry : dragObject->GetSrcObjects()) {
            const Bo_ns::IQXMEditObject* object = entry.GetEditObject();
            // An entry without an edit object becomes "?" instead of being skipped, so the list
            // keeps one text per dragged entry.
            labels.push_back(object ? Platform::UStringToUtf8(object->GetLabel()) : "?");
        }
        DroppedSources.push_back(labels);
    }

    int DragOvers = 0;
    std::vector<std::uint32_t> DropHits;
    // Runs parallel to DropHits: each drop adds one entry to both, so equal indexes belong to the
    // same drop.
    std::vector<std::vector<std::string>> DroppedSources;
};

class TEditorsDragElements : public Bo_ns::TBaseObjectVector<Testing::TTestElement>
{
public:
    TEditorsDragElements()
        : Bo_ns::TBaseObjectVector<Testing::TTestElement>(
            &Bo_ns::EmptyClassID, nullptr, 0, u"Element", 0)
    {}
    void Append(const UString& label)
    {
        // Size() is read before the insertion, so the elements are numbered from 1: "Input 1" is
        // made with 1 and "Input 2" with 2.
        auto* element = new Testing::TTestElement(this, Size() + 1);
        element->Label = label;
        (void)InsertElem(Bo_ns::END, element, false);
    }
};

/// A second controller listing elements in its own tree, from which they can be dragged.
class TEditorsDragController : public Testing::TTestController
{
public:
    explicit TEditorsDragController(const Bo_ns::TQXMEditCtrlBaseInit* init)
        : Testing::TTestController(nullptr, init, "rows")
    {
        // Listing, options, mode and the drag action are settled and the elements appended before
        // SetContext() hands the list over. The test expects rows in the tree as soon as this
        // constructor has returned.
        ListEditObjects = true;
        GetOptions()->Exclude(Qxm_ctrls::ecoAutoSelectFirst);
        SetModeDirectly(Qxm_ctrls::TQXMControllerMode::cmEdit);
        EnabledActions().Include(Qxm_ctrls::ecaViewDrag);
        for (const char16_t* label : {u"Input 1", u"Input 2"})
            Context.Append(label);
        SetContext(&Context, true, nullptr);
    }
    // Gives the same label for every column and index, and an empty text for a null object.
    UString GetElementTextAt(Bo_ns::IQXMEditObject* object,
                             std::int32_t /*column*/,
                             std::int32_t /*index*/) override
    {
        return object ? object->GetLabel() : UString();
    }

    TEditorsDragElements Context;
};

/// Drags run through the test's runner while it lives.
class TEditorsDragRunnerScope
{
public:
    // SetDragRunner() is static, so the runner applies to every such tree. It hands back the
    // runner it replaces, which is kept so that the destructor can restore it, even when an
    // ASSERT_ leaves the test early.
    explicit TEditorsDragRunnerScope(Virtualtrees::TVirtualStringTree::TDragRunner runner)
        : FBefore(Virtualtrees::TVirtualStringTree::SetDragRunner(std::move(runner)))
    {}
    ~TEditorsDragRunnerScope()
    {
        (void)Virtualtrees::TVirtualStringTree::SetDragRunner(std::move(FBefore));
    }
    // A copy would restore the earlier runner a second time, possibly while the original scope is
    // still meant to be in force.
    TEditorsDragRunnerScope(const TEditorsDragRunnerScope&) = delete;
    TEditorsDragRunnerScope& operator=(const TEditorsDragRunnerScope&) = delete;

private:
    Virtualtrees::TVirtualStringTree::TDragRunner FBefore;
};

class EditorContainerEditorsFrameTest : public ContainerFixture
{
protected:
    EditorContainerEditorsFrameTest()
    {
        auto definition = std::make_unique<Bo_ns::TQXMItemIDDef>(&Schema, Bo_ns::NoFilter(), 0);
        // The plain pointer is taken before the move below empties the unique_ptr. The destructor
        // needs it to name the definition it unregisters.
        Registered = definition.get();
        EXPECT_TRUE(Bo_ns::TQXMClassBroker::GetInstance().RegisterDataTypeDef(
            EditorsBitsName, std::move(definition)));
        // Items are keyed by the bit counted from 0, while their labels count from 1: bit 0 is
        // "Out 1" and bit 3 is "Out 4".
        for (const std::uint32_t bit : {0u, 1u, 2u, 3u})
            Items[bit] = std::make_unique<Testing::TTestProvider>(
                Provider.ItemRegister, Schema, bit, Platform::Format(u"Out %d", bit + 1));
        // Title and Name differ between the two objects while Mode is equal, so one frame shows
        // both differing and common values.
        for (const auto& [title, name] : {std::pair{u"Booth", u"c1"}, std::pair{u"Hall", u"c2"}}) {
            FrameTests::TFrameTestObject* object =
                Values.Add(u"TestEditC", {{u"Title", title}, {u"Name", name}, {u"Reset", u"0"}});
            EXPECT_NE(object, nullptr);
            // EXPECT_NE does not stop the constructor, so a failed Add() has to be caught here
            // before the object is used. Mode 5 is binary 0101, which sets bits 0 and 2.
            if (object)
                Testing::AddParamProperty<std::uint8_t>(*object, u"Mode", 5);
        }
        // The objects are added before the source is attached, and the selection comes last, when
        // the active container can answer it with a frame.
        Values.Attach();
        ValuesContainer = MakeContainer(&Values, &Window);
        ValuesContainer->SetFrameName(u"EDITORS");
        EXPECT_TRUE(ValuesContainer->SetActive(true));
        Values.Select({0, 1});
    }
    ~EditorContainerEditorsFrameTest() override
    {
        // The container goes first because its bit-field editor shows the items' names. The items
        // follow, and the definition is unregistered last.
        ValuesContainer.reset();
        Items.clear();
        EXPECT_TRUE(Bo_ns::TQXMClassBroker::GetInstance().UnregisterDataTypeDef(EditorsBitsName,
                                                                                Registered));
    }

    template <class TEditor>
    TEditor* Find(UStringView label)
    {
        Qxm_ctrls::TQXMEditorGUIFrame* frame = ValuesContainer->GetCurrentFrame();
        // The cast checks the type as well: a label that belongs to another kind of editor gives
        // null, just as a missing frame or label does.
        return dynamic_cast<TEditor*>(frame ? Testing::FindEditorByLabel(frame->GetRootED(), label)
                                            : nullptr);
    }
    Bo_ns::TQXMPropertyData Value(std::int32_t index, UStringView name)
    {
        Bo_ns::TQXMPropertyData value;
        // The index follows the order of adding: 0 is "Booth" and 1 is "Hall". A property that
        // cannot be read is recorded as a failure, and the value returned is then the default one.
        EXPECT_TRUE(
            Values.Objects[static_cast<std::uint32_t>(index)]->GetPropertyValue(name, value));
        return value;
    }
    std::size_t Steps() { return Testing::UndoStepCount(Values.Undo); }

    // Declared before the other members and so destroyed after them. The definition is made with
    // its address, and the items are built with it too.
    const Bo_ns::TObjectIDSchema Schema{
        u"Outputs", 0x56, 0, 0xFE, 0, u"(None)", 0xFF, Bo_ns::oikNone, Bo_ns::ByteConverter()};
    const Bo_ns::TQXMItemIDDef* Registered = nullptr;
    std::map<std::uint32_t, std::unique_ptr<Testing::TTestProvider>> Items;
    TEditorsSource Values;
    // Declared after Values, so the container would be destroyed before its master even without
    // the explicit reset in the destructor.
    std::unique_ptr<Qxm_ctrls::TQXMEditorContainer> ValuesContainer;
};

TEST_F(EditorContainerEditorsFrameTest, TheFrameShowsTheSixEditorsWithTheFirstObjectsValues)
{
    auto* bits = Find<Qxm_ctrls::TQXMEdit_Bitfield>(u"Outputs");
    auto* text = Find<Qxm_ctrls::TQXMEdit_Label>(u"Title:");
    auto* button = Find<Qxm_ctrls::TQXMEdit_Button>(u"Reset all");
    auto* icon = Find<Qxm_ctrls::TQXMEdit_InfoIcon>(u"Blue");
    auto* info = Find<Qxm_ctrls::TQXMEdit_InfoText>(u"Card:");
    auto* drop = Find<Qxm_ctrls::TQXMEdit_LabelDrop>(u"Link:");
    ASSERT_TRUE(bits && text && button && icon && info && drop);
    for (Qxm_ctrls::TQXMEditorBase* editor :
         std::initializer_list<Qxm_ctrls::TQXMEditorBase*>{bits, text, button, icon, info, drop})
        EXPECT_TRUE(editor->IsActive()) << Platform::UStringToUtf8(editor->GetLabelText());
    EXPECT_EQ(bits->GetBitField()->GetDataBits(), 5u);
    // Two columns put bits 0 and 1 in the first row and bits 2 and 3 in the second; the click in
    // the next test relies on this.
    EXPECT_EQ(bits->GetBitField()->GetColumns(), 2u);
    EXPECT_EQ(bits->GetBitField()->GetBitName(3), u"Out 4");
    // The titles "Booth" and "Hall" differ, so the first object's text is shown with the mark
    // behind it. The names "c1" and "c2" give the same picture in the drop label.
    EXPECT_EQ(text->GetEdit()->text(), QStringLiteral("Booth(Not unique!)"));
    EXPECT_EQ(drop->GetDropLabel()->text(), QStringLiteral("c1(Not unique!)"));
    // The grid draws on its render thread: the picture waits for its frame.
    bits->GetBitField()->WaitForFrame();
    QApplication::processEvents();
    Testing::ExpectMatchesGolden(Window, "frame_test_edit_c");
}

TEST_F(EditorContainerEditorsFrameTest, AToggledBitAndATypedTextAreOneUndoStepEach)
{
    auto* bits = Find<Qxm_ctrls::TQXMEdit_Bitfield>(u"Outputs");
    ASSERT_NE(bits, nullptr);
    BitFieldEdit::TQXMBitFieldEdit* grid = bits->GetBitField();
    grid->WaitForFrame();
    // Bit 1 is the first row's second cell: past the margin, the first column and the gap.
    const int secondColumn = grid->width() - 10;
    // The event is sent to the viewport, which is the widget that takes the mouse in a scroll
    // area. Measuring from the right edge finds the second column without knowing the column
    // width.
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(secondColumn, 8));
    grid->WaitForFrame();
    // Mode was 5, binary 101. Toggling bit 1 adds 2 and gives 111, which is 7, on both objects.
    EXPECT_EQ(Value(0, u"Mode").AsUInt(), 7u);
    EXPECT_EQ(Value(1, u"Mode").AsUInt(), 7u);
    EXPECT_EQ(Steps(), 1u);

    auto* text = Find<Qxm_ctrls::TQXMEdit_Label>(u"Title:");
    ASSERT_NE(text, nullptr);
    // The field still holds the first title and its mark, so it is emptied first; otherwise the
    // typed letters would join that text.
    text->GetEdit()->clear();
    QTest::keyClicks(text->GetEdit(), QStringLiteral("Stage"));
    QTest::keyClick(text->GetEdit(), Qt::Key_Return);
    EXPECT_EQ(Value(0, u"Title").ToString(), u"Stage");
    EXPECT_EQ(Value(1, u"Title").ToString(), u"Stage");
    // The count carries on from the bit's step. Clearing, five letters and Return add just one
    // more, so the letters are not stored as a step each.
    EXPECT_EQ(Steps(), 2u);
}

TEST_F(EditorContainerEditorsFrameTest, ARowDraggedFromAnotherTreeReachesTheDropHandler)
{
    auto* drop = Find<Qxm_ctrls::TQXMEdit_LabelDrop>(u"Link:");
    ASSERT_NE(drop, nullptr);
    Testing::TTestVisualizerFactoryScope visualizers;
    Vtfilterablestringtree::TVTFilterableStringTree tree;
    tree.resize(200, 100);
    const Bo_ns::TQXMEditCtrlBaseInit init{PlatformQt::ToControlHandle(&tree)};
    TEditorsDragController rows(&init);
    tree.show();
    // The row's rectangle and the mouse events below need a tree that is laid out and on screen.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&tree));
    ASSERT_NE(tree.GetFirst(), nullptr);

    QLabel* target = drop->GetDropLabel();
    bool entered = false;
    // Stands in for the blocking drag loop. The lambda refers to locals of this test, and the
    // scope is declared after them, so the runner is taken back before they end.
    TEditorsDragRunnerScope runner([&](QDrag& drag) {
        const QPoint at(5, 5);
        QDragEnterEvent enter(at, Qt::CopyAction, drag.mimeData(), Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(target, &enter);
        entered = enter.isAccepted();
        // A drop happens as the button is let go, hence no button is held, unlike in the enter
        // event above.
        QDropEvent dropped(QPointF(at), Qt::CopyAction, drag.mimeData(), Qt::NoButton,
                           Qt::NoModifier);
        QApplication::sendEvent(target, &dropped);
        // Reports the result as a real drag would: the action carried out, or IgnoreAction when
        // the label refused the drop.
        return dropped.isAccepted() ? Qt::CopyAction : Qt::IgnoreAction;
    });
    const QPoint row = tree.visualRect(tree.IndexOf(tree.GetFirst())).center();
    QTest::mousePress(tree.viewport(), Qt::LeftButton, Qt::NoModifier, row);
    // One pixel more than the start distance, so a single move is enough to turn the press into a
    // drag.
    const QPoint away = row + QPoint(0, QApplication::startDragDistance() + 1);
    // A move is caused by no button but carries the held left button in its state, and that state
    // is what marks it as dragging.
    QMouseEvent move(QEvent::MouseMove, away, tree.viewport()->mapToGlobal(away), Qt::NoButton,
                     Qt::LeftButton, Qt::NoModifier);
    // sendEvent() returns only after the event is handled, so the drag and the drop are over
    // before the release.
    QApplication::sendEvent(tree.viewport(), &move);
    QTest::mouseRelease(tree.viewport(), Qt::LeftButton, Qt::NoModifier, row);

    EXPECT_TRUE(entered);
    // One enter event was sent and no drag move, so the source is asked once and not again for the
    // drop.
    EXPECT_EQ(Values.DragOvers, 1);
    ASSERT_EQ(Values.DroppedSources.size(), 1u);
    EXPECT_EQ(Values.DroppedSources[0], std::vector<std::string>{"Input 1"});
    // The label stands for both selected objects, so the drop hits two, although a single row was
    // dragged.
    EXPECT_EQ(Values.DropHits, std::vector<std::uint32_t>{2u}) << "the selection is hit";
}

}  // namespace

}  // namespace ContainerTests

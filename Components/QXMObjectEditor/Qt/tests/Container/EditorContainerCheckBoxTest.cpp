// A check box in a class's frame, shown by a container that follows its master: a click
// changes the property on every selected object as one undo step, and the refresh shows it.

#include "ContainerFixture.h"

#include <Components/Controls/FilterTree/VTFilterableStringTree.h>
#include <Components/QXMObjectEditor/Core/TestSupport/UndoSteps.h>
#include <Components/QXMObjectEditor/Qt/Editors/EditCheckBox.h>
#include <Components/QXMObjectEditor/Qt/Frames/EditorGUIFrameXML.h>
#include <Components/QXMObjectEditor/Qt/TestSupport/TestVisualizerFactory.h>
#include <PlatformQt/QtControlHandle.h>
#include <QXMData/Core/EditCtrlBaseInit.h>
#include <Testing/Qt/GoldenImage.h>

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QTest>

#include <string>
#include <vector>

namespace ContainerTests {

namespace {

// Drives a real QCheckBox with mouse clicks and reads the outcome back from the objects, the undo
// list and the tree. The constructor names the frame and switches the fixture's container on, so a
// test only has to select objects before it asks Box() for the control. Box() searches the current
// frame anew on each call, because another selection can put a different frame in its place. The
// tree test builds a source and a container of its own and leaves the fixture's pair alone.
class EditorContainerCheckBoxTest : public ContainerFixture
{
protected:
    EditorContainerCheckBoxTest()
    {
        // The tree test below writes this name as "CHECKS". Both spellings are expected to lead to
        // a frame with the "Muted" check box.
        Container->SetFrameName(u"checks");
        // An ASSERT_ macro returns from its function and so cannot stand in a constructor. A
        // failure here is recorded, and the test body still runs.
        EXPECT_TRUE(Container->SetActive(true));
    }

    /// The check box of the frame shown; null without one.
    QCheckBox* Box()
    {
        Qxm_ctrls::TQXMEditorGUIFrame* frame = Current();
        // A dynamic_cast of null gives null, so a missing frame, a missing label and a label on
        // another kind of editor all end in the same null result.
        auto* editor = dynamic_cast<Qxm_ctrls::TQXMEdit_CheckBox*>(
            frame ? Testing::FindEditorByLabel(frame->GetRootED(), u"Muted") : nullptr);
        return editor ? editor->GetCheckBox() : nullptr;
    }
    void Click(QCheckBox* box)
    {
        // QCheckBox reacts only on its indicator and label. The middle of a wide box can lie
        // beyond a short label, so the click goes near the left edge at half height.
        QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(8, box->height() / 2));
    }
};

TEST_F(EditorContainerCheckBoxTest, OneObjectShowsItsValueAndTheNextObjectOfTheClassItsOwn)
{
    Source.Select({A1});
    ASSERT_NE(dynamic_cast<Qxm_ctrls::TQXMEditorGUIFrameXML*>(Current()), nullptr);
    QCheckBox* box = Box();
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(box->isChecked());
    EXPECT_TRUE(box->isVisible());
    Source.Select({A2});
    // Both objects are of one class, so the frame is reused and only its values change. That is
    // why the pointer taken before the selection may still be used.
    ASSERT_EQ(Box(), box) << "the class frame keeps its editors";
    EXPECT_FALSE(box->isChecked());
}

TEST_F(EditorContainerCheckBoxTest, AClickSetsEverySelectedObjectAsOneUndoStep)
{
    Source.Select({A1, A2});
    Qxm_ctrls::TQXMEditorGUIFrame* generic = Current();
    ASSERT_NE(generic, nullptr);
    // Two selected objects are shown by a generic frame, even if they share a class; the class's
    // own XML frame serves a single one.
    EXPECT_EQ(dynamic_cast<Qxm_ctrls::TQXMEditorGUIFrameXML*>(generic), nullptr);
    QCheckBox* box = Box();
    ASSERT_NE(box, nullptr) << "both objects' frames have the check box";
    ASSERT_TRUE(box->isChecked()) << "the first selected object's value";
    ASSERT_EQ(Testing::UndoStepCount(Source.Undo), 0u);

    Click(box);
    // A1 was muted and A2 was not. The box showed A1's value, so the click unchecks it and false
    // is written to both, still as one step.
    EXPECT_FALSE(Source.Muted(A1));
    EXPECT_FALSE(Source.Muted(A2));
    EXPECT_EQ(Testing::UndoStepCount(Source.Undo), 1u);

    // The refresh after the action shows the stored value, in the editor as in the list.
    Source.Select({A1, A2});
    ASSERT_NE(Box(), nullptr);
    EXPECT_FALSE(Box()->isChecked());
    Source.Select({A1});
    ASSERT_NE(Box(), nullptr);
    EXPECT_FALSE(Box()->isChecked());
    EXPECT_TRUE(Source.Muted(B1)) << "an object not selected keeps its value";
}

TEST_F(EditorContainerCheckBoxTest, AClickShowsInTheTreeRowsAndTheEditorAfterTheRefresh)
{
    // Locals are destroyed in reverse order, so the factory scope and the tree, declared first,
    // outlive the source and the container that use them.
    Testing::TTestVisualizerFactoryScope visualizers;
    Vtfilterablestringtree::TVTFilterableStringTree tree;
    tree.resize(200, 120);
    const Bo_ns::TQXMEditCtrlBaseInit init{PlatformQt::ToControlHandle(&tree)};
    TContainerSource source(&init);
    (void)source.AddChecked(u"TestEditA", u"Desk", true);
    (void)source.AddChecked(u"TestEditA", u"Stage", true);
    (void)source.AddChecked(u"TestEditA", u"Hall", false);
    source.Attach();
    std::unique_ptr<Qxm_ctrls::TQXMEditorContainer> container = MakeContainer(&source, &Window);
    container->SetFrameName(u"CHECKS");
    ASSERT_TRUE(container->SetActive(true));
    const auto rows = [&tree] {
        std::vector<std::string> texts;
        for (Virtualtrees::PVirtualNode node = tree.GetFirst(); node;
             node = tree.GetNextSibling(node))
            texts.push_back(Platform::UStringToUtf8(tree.Text(node, -1)));
        return texts;
    };
    ASSERT_EQ(rows(), (std::vector<std::string>{"Desk (muted)", "Stage (muted)", "Hall"}));
    source.Select({0, 1});
    auto* editor = dynamic_cast<Qxm_ctrls::TQXMEdit_CheckBox*>(
        container->GetCurrentFrame()
            ? Testing::FindEditorByLabel(container->GetCurrentFrame()->GetRootED(), u"Muted")
            : nullptr);
    ASSERT_NE(editor, nullptr);
    QCheckBox* box = editor->GetCheckBox();
    ASSERT_TRUE(box->isChecked());

    Click(box);
    EXPECT_EQ(Testing::UndoStepCount(source.Undo), 1u);
    EXPECT_EQ(rows(), (std::vector<std::string>{"Desk", "Stage", "Hall"}));
    EXPECT_FALSE(box->isChecked());
    source.Select({0});
    EXPECT_FALSE(box->isChecked());
    container.reset();
}

TEST_F(EditorContainerCheckBoxTest, TheFrameWithTheBoxChecked)
{
    Window.resize(330, 64);
    Source.Select({A1});
    ASSERT_NE(Box(), nullptr);
    (void)QTest::qWaitForWindowExposed(&Window);
    QApplication::processEvents();
    Testing::ExpectMatchesGolden(*Container->GetHostControl(), "container_check_box_checked");
}

TEST_F(EditorContainerCheckBoxTest, TheInfoLineAskingForASelection)
{
    Container->SetFrameName(u"GENERIC_GUI_FRAME");
    Window.resize(300, 40);
    (void)QTest::qWaitForWindowExposed(&Window);
    QApplication::processEvents();
    // The text is asserted before the picture, so a wrong message fails as readable text and not
    // as an image difference.
    ASSERT_EQ(InfoText(), u"Please select an element");
    Testing::ExpectMatchesGolden(*Container->GetHostControl(), "container_select_element");
}

}  // namespace

}  // namespace ContainerTests

// A check box in a class's frame, shown by a container that follows its master: a click
// changes the property on every selected object as one undo step, and the refresh shows it.

#include "ContainerFixture.h"

#include <Components/QXMObjectEditor/Core/TestSupport/UndoSteps.h>
#include <Components/QXMObjectEditor/Qt/Editors/EditCheckBox.h>
#include <Components/QXMObjectEditor/Qt/Frames/EditorGUIFrameXML.h>
#include <Testing/Qt/GoldenImage.h>

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QTest>

namespace ContainerTests {

namespace {

class EditorContainerCheckBoxTest : public ContainerFixture
{
protected:
    EditorContainerCheckBoxTest()
    {
        Container->SetFrameName(u"checks");
        EXPECT_TRUE(Container->SetActive(true));
    }

    /// The check box of the frame shown; null without one.
    QCheckBox* Box()
    {
        Qxm_ctrls::TQXMEditorGUIFrame* frame = Current();
        auto* editor = dynamic_cast<Qxm_ctrls::TQXMEdit_CheckBox*>(
            frame ? FindByLabel(frame->GetRootED(), u"Muted") : nullptr);
        return editor ? editor->GetCheckBox() : nullptr;
    }
    void Click(QCheckBox* box)
    {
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
    ASSERT_EQ(Box(), box) << "the class frame keeps its editors";
    EXPECT_FALSE(box->isChecked());
}

TEST_F(EditorContainerCheckBoxTest, AClickSetsEverySelectedObjectAsOneUndoStep)
{
    Source.Select({A1, A2});
    Qxm_ctrls::TQXMEditorGUIFrame* generic = Current();
    ASSERT_NE(generic, nullptr);
    EXPECT_EQ(dynamic_cast<Qxm_ctrls::TQXMEditorGUIFrameXML*>(generic), nullptr);
    QCheckBox* box = Box();
    ASSERT_NE(box, nullptr) << "both objects' frames have the check box";
    ASSERT_TRUE(box->isChecked()) << "the first selected object's value";
    ASSERT_EQ(Testing::UndoStepCount(Source.Undo), 0u);

    Click(box);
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
    ASSERT_EQ(InfoText(), u"Please select an element");
    Testing::ExpectMatchesGolden(*Container->GetHostControl(), "container_select_element");
}

}  // namespace

}  // namespace ContainerTests

// The output and super output function frames on the fixture device's audio system: the
// chained lists, the function a condition stands for, and the editors and buttons that
// follow the selection and the edit mode.

#include "LogicFramesFixture.h"

#include <Components/Controls/FilterTree/VTFilterableStringTree.h>
#include <Components/QXMObjectEditor/Core/Controller/ControllerMode.h>
#include <Components/QXMObjectEditor/Qt/Container/EditorContainer.h>
#include <QXMData/Core/BlockObject.h>
#include <QXMData/Core/ContainerInterfaces.h>
#include <QXMData/Core/EditObject.h>
#include <QXMQVData/Audio/Audio.h>
#include <QXMQVData/Logic/OFCondition.h>
#include <QXMQVData/Logic/OutputFct.h>
#include <QXMQVData/Logic/SuperOutputFct.h>
#include <QXMQVData/Objects/QVObjectIntf.h>
#include <QXMQVData/Objects/QVObjectVec.h>
#include <Quorvel/LogicFrames/OutputFctsFrame.h>

#include <gtest/gtest.h>

#include <QAction>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>

#include <stdexcept>

namespace Testing {

using Quorvel_ns::TOutputFctsFrm;
using Quorvel_ns::TSOFsFrm;

// Builds output functions straight in the device's data, opens a frame on them and reads the
// frame's widgets and controllers. Functions are added first and the frame is shown afterwards, so
// its lists find the data already there. The helpers differ in how many conditions or inputs they
// give, and the tests use those counts to tell which function a list is showing. The frame is a
// local of the test and goes before the fixture's data does.
class OutputFctsFrameTest : public LogicFramesFixture
{
protected:
    // The base class is complete here, so its audio system can be used. The super output function
    // tests replace this selection with their own before they show a frame.
    OutputFctsFrameTest() { SelectTree(Vector(Audio()->GetOutputFcts()->AsVector())); }

    // Returns a reference to the new element in the audio system's list, with exactly the wanted
    // number of conditions.
    Qvd_ns::TOutputFct& AddFct(const char16_t* label, std::uint32_t conditions)
    {
        auto* function =
            dynamic_cast<Qvd_ns::TOutputFct*>(AddElement(Audio()->GetOutputFcts()->AsVector()));
        // The cast gives null for an element of another type. A throw ends the test as failed;
        // ASSERT macros can't serve here, because they need a function that returns void.
        if (!function)
            throw std::runtime_error("no output function");
        (void)function->SetLabel(label);
        // Emptying the list first makes the count exact, whatever a new function starts with: for
        // 2 conditions the loop below starts at size 0 and adds twice.
        function->GetConditions()->Clear();
        while (function->GetConditions()->Size() < conditions)
            (void)AddElement(function->GetConditions());
        return *function;
    }
    // The index counts from zero, so index 1 of a function made with two conditions is its last.
    static Bo_ns::IBlockObject* ConditionOf(Qvd_ns::TOutputFct& function, std::uint32_t index)
    {
        return function.GetConditions()->GetByIndex(index);
    }
    std::unique_ptr<TOutputFctsFrm> Frame()
    {
        auto frame = Show<TOutputFctsFrm>(Quorvel_ns::FrameClass_TOutputFctsFrm);
        frame->resize(640, 480);
        return frame;
    }
    // Works like AddFct, but on the super output functions, where the label is set through the
    // object's edit interface and the function is reached by a cast between interfaces.
    Qvd_ns::ISuperOutputFct& AddSOF(const char16_t* label, std::uint32_t inputs)
    {
        Qvd_ns::IQVObject* object = AddElement(Audio()->GetSuperOutputFcts()->AsVector());
        auto* function = dynamic_cast<Qvd_ns::ISuperOutputFct*>(object);
        if (!function)
            throw std::runtime_error("no super output function");
        (void)object->AsEditObject()->SetLabel(label);
        Bo_ns::IBOBaseVector* list = function->GetInputs();
        // With 2 inputs, the loop below leaves two entries whose first ID parts are 1 and 2; the
        // added one keeps zero out of the IDs.
        list->Clear();
        // An input is a vector of sources, not an object of its own.
        for (std::uint32_t index = 0; index < inputs; ++index)
            (void)list->Insert(Bo_ns::END)->SetID(index + 1, 0);
        return *function;
    }
};

// Two functions are needed here: a lookup that merely returned the first one would pass for First
// and fail for Second.
TEST_F(OutputFctsFrameTest, AConditionStandsForItsFunctionAndOtherObjectsForNone)
{
    Qvd_ns::TOutputFct& first = AddFct(u"First", 1);
    Qvd_ns::TOutputFct& second = AddFct(u"Second", 2);
    EXPECT_EQ(Quorvel_ns::OutputFctOf(&second), &second);
    EXPECT_EQ(Quorvel_ns::OutputFctOf(ConditionOf(second, 1)), &second);
    EXPECT_EQ(Quorvel_ns::OutputFctOf(ConditionOf(first, 0)), &first);
    EXPECT_EQ(Quorvel_ns::OutputFctOf(AudioBlock()), nullptr);
    EXPECT_EQ(Quorvel_ns::OutputFctOf(nullptr), nullptr);
}

TEST_F(OutputFctsFrameTest, AConditionSelectedInTheTreeOpensTheFrameOnItsFunction)
{
    (void)AddFct(u"First", 1);
    Qvd_ns::TOutputFct& second = AddFct(u"Second", 2);
    // The tree selection is set before the frame is shown, and SelectObject then hands the same
    // condition to the frame, which has to translate it into the function that holds it.
    SelectTree(ConditionOf(second, 1));
    auto frame = Frame();
    frame->SelectObject(ConditionOf(second, 1));
    // Exactly one selected function shows that the jump replaces a selection instead of adding to
    // it. It is an ASSERT because the checks below read the first selected element.
    ASSERT_EQ(frame->GetFunctions().GetSelectedCount(), 1u);
    EXPECT_EQ(dynamic_cast<Qvd_ns::TOutputFct*>(frame->GetFunctions().GetFirstSelected()), &second);
    EXPECT_EQ(frame->FctLabel->text(), QStringLiteral("Second"));
    EXPECT_TRUE(frame->PanelOFEdit->isEnabled());
    // First has one condition and Second has two, so two rows prove that the list belongs to
    // Second.
    EXPECT_EQ(ElementRows(frame->GetConditions(), *frame->Conditions), 2u);
    // Another object keeps the selection.
    frame->SelectObject(AudioBlock());
    EXPECT_EQ(dynamic_cast<Qvd_ns::TOutputFct*>(frame->GetFunctions().GetFirstSelected()), &second);
}

// The condition list needs one single function to show. The counts 1 and 2 differ on purpose, so
// rows left over from the previous selection would be noticed.
TEST_F(OutputFctsFrameTest, TwoSelectedFunctionsEmptyTheConditionListAndOneFillsIt)
{
    (void)AddFct(u"First", 1);
    (void)AddFct(u"Second", 2);
    auto frame = Frame();
    EXPECT_EQ(frame->GetCaption(), frame->GetFunctions().GetName());
    SelectOnly(frame->GetFunctions(), {0, 1});
    EXPECT_EQ(ElementRows(frame->GetConditions(), *frame->Conditions), 0u);
    SelectOnly(frame->GetFunctions(), {1});
    EXPECT_EQ(ElementRows(frame->GetConditions(), *frame->Conditions), 2u);
    // Going straight from Second to First must drop the count from 2 to 1, which a list that only
    // adds rows would not do.
    SelectOnly(frame->GetFunctions(), {0});
    EXPECT_EQ(ElementRows(frame->GetConditions(), *frame->Conditions), 1u);
}

TEST_F(OutputFctsFrameTest, TheConditionEditorsHideWhileTheConditionsDoNotEdit)
{
    (void)AddFct(u"First", 1);
    auto frame = Frame();
    SelectOnly(frame->GetFunctions(), {0});
    // Checked before the mode changes; otherwise editors that were never active would pass the
    // last check too.
    EXPECT_TRUE(frame->GetEditors()->IsActive());
    frame->GetConditions().SetEditMode(Qxm_ctrls::TQXMControllerMode::cmOff);
    // The update is run by hand, so the check does not depend on when the frame would next refresh
    // itself.
    frame->UpdateFrame();
    EXPECT_FALSE(frame->GetEditors()->IsActive());
}

// An item's action number is kept in its dynamic property qxmAction. An item without an action has
// no such property, and Qt then returns an invalid value.
TEST_F(OutputFctsFrameTest, TheMenuItemsRunTheirActionsAndTheUnboundOnesAreDisabled)
{
    auto frame = Frame();
    struct TCase
    {
        QAction* Item;
        int Action;
    };
    // These numbers hold for this frame's controller only: SetLevel1toOff1 is 103 here but 102 in
    // the super output function frame.
    for (const TCase c : {TCase{frame->mnuNewRight, 110}, TCase{frame->mnuFromLeft, 109},
                          TCase{frame->SetLevel1toOff1, 103}, TCase{frame->SetLevel2toOff1, 104},
                          TCase{frame->SetLevel1to0dB1, 105}, TCase{frame->SetLevel2to0dB1, 106}}) {
        // The six cases share one expectation, so the trace names the item in a failure message. A
        // missing property would read as 0 and match none of the numbers.
        SCOPED_TRACE(c.Item->objectName().toStdString());
        EXPECT_EQ(c.Item->property("qxmAction").toInt(), c.Action);
    }
    EXPECT_EQ(frame->mnuNewRight->text(), QStringLiteral("Make right Ch OF from previous"));
    for (QAction* item : {frame->Condition1, frame->Source11, frame->Source21}) {
        EXPECT_FALSE(item->isEnabled());
        EXPECT_FALSE(item->property("qxmAction").isValid());
    }
    EXPECT_EQ(frame->Condition1->text(), QStringLiteral("Condition ..."));
}

TEST_F(OutputFctsFrameTest, MakeRightFromPreviousRunsAsOneStep)
{
    (void)AddFct(u"Left", 1);
    (void)AddFct(u"Right", 1);
    auto frame = Frame();
    // The second function is selected because the action works from the one before it; index 0
    // would have no previous function.
    SelectOnly(frame->GetFunctions(), {1});
    // The idle turn comes before the item's enabled state is read, so that the state fits the new
    // selection.
    IdleTurn(frame->GetFunctions());
    const std::uint32_t steps = UndoStepCount();
    // Triggering a disabled QAction does nothing, so the step count would stay the same and the
    // check would fail for a reason that has nothing to do with undo.
    if (!frame->mnuNewRight->isEnabled())
        GTEST_SKIP() << "the fixture's output functions carry no stereo signal";
    frame->mnuNewRight->trigger();
    // One step more, however many properties the action changes, means that a single undo takes
    // the whole action back.
    EXPECT_EQ(UndoStepCount(), steps + 1);
}

TEST_F(OutputFctsFrameTest, TheSourceButtonsOfASuperOutputFunctionNeedAnInput)
{
    // Overrides the selection made in the fixture's constructor, which points at the plain output
    // functions.
    SelectTree(Vector(Audio()->GetSuperOutputFcts()->AsVector()));
    (void)AddSOF(u"Super", 2);
    auto frame = Show<TSOFsFrm>(Quorvel_ns::FrameClass_TSOFsFrm);
    EXPECT_EQ(frame->GetCaption(), frame->GetFunctions().GetName());
    SelectOnly(frame->GetFunctions(), {0});
    EXPECT_TRUE(frame->PanelSOFDetail->isEnabled());
    EXPECT_EQ(frame->FctLabel->text(), QStringLiteral("Super"));
    (void)frame->GetInputs().ClearSelection(true);
    // A function is selected here but none of its inputs, so the detail panel is enabled while the
    // source buttons are not.
    EXPECT_FALSE(frame->PanelConditionButtons->isEnabled());
    EXPECT_FALSE(frame->SrcAddBtn->isEnabled());
    EXPECT_FALSE(frame->SrcRemoveBtn->isEnabled());
    // Selecting the first input is the only change since the checks above, so it alone must enable
    // the panel.
    SelectOnly(frame->GetInputs(), {0});
    EXPECT_TRUE(frame->PanelConditionButtons->isEnabled());
    for (QAction* item : {frame->SelectCondition1, frame->SelectSource1})
        EXPECT_FALSE(item->isEnabled());
    EXPECT_EQ(frame->SetLevel1toOff1->property("qxmAction").toInt(), 102);
    EXPECT_EQ(frame->SetLevel1to0dB1->property("qxmAction").toInt(), 103);
}

TEST_F(OutputFctsFrameTest, TheSourceEditorsHideWhileTheSourcesDoNotEdit)
{
    SelectTree(Vector(Audio()->GetSuperOutputFcts()->AsVector()));
    (void)AddSOF(u"Super", 1);
    auto frame = Show<TSOFsFrm>(Quorvel_ns::FrameClass_TSOFsFrm);
    SelectOnly(frame->GetFunctions(), {0});
    EXPECT_TRUE(frame->GetEditors()->IsActive());
    // In this frame the editors follow the edit mode of the sources, where the output function
    // frame follows that of the conditions.
    frame->GetSources().SetEditMode(Qxm_ctrls::TQXMControllerMode::cmOff);
    frame->UpdateFrame();
    EXPECT_FALSE(frame->GetEditors()->IsActive());
}

}  // namespace Testing

// The logic function frame on the controller fixture's device: the AND/OR combination, the
// interlock bus and the flank types written through the controllers with undo, the count of
// the device's logic sources and the frame's look.

#include "LogicFramesFixture.h"

#include <Components/Controls/FilterTree/VTFilterableStringTree.h>
#include <Components/QXMObjectEditor/Core/Controller/ControllerMode.h>
#include <QXMData/Core/BlockObject.h>
#include <QXMData/Core/EditObject.h>
#include <QXMQVData/Ids/LogicID.h>
#include <QXMQVData/Logic/Logic.h>
#include <QXMQVData/Logic/LogicFct.h>
#include <Quorvel/LogicFrames/LogicFctsFrame.h>
#include <Testing/Qt/GoldenImage.h>

#include <gtest/gtest.h>

#include <QAction>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>

namespace Testing {

using Quorvel_ns::TLogicFctsFrm;

// ShowFrame selects the function list in the tree before it creates the frame, so tests add their
// functions first and then pick one by index with SelectFunction. The source list follows the
// function that is selected.
class LogicFctsFrameTest : public LogicFramesFixture
{
protected:
    std::unique_ptr<TLogicFctsFrm> ShowFrame()
    {
        SelectTree(Vector(Logic().GetLogicFcts()));
        return Show<TLogicFctsFrm>(Quorvel_ns::FrameClass_TLogicFctsFrm);
    }
    static void SelectFunction(TLogicFctsFrm& frame, std::int32_t index)
    {
        SelectOnly(frame.GetFunctions(), {index});
    }
};

TEST_F(LogicFctsFrameTest, WithoutAFunctionTheDetailIsDisabledWithOrAndBusOne)
{
    // Nothing is selected, so the detail shows its defaults: OR, no interlock, and bus 1, which is
    // also the lowest bus.
    auto frame = ShowFrame();
    EXPECT_EQ(frame->VSTLogicFcts->ColumnText(2), u"Conc.");
    EXPECT_EQ(frame->VSTLogicFcts->ColumnText(3), u"IL Bus");
    EXPECT_EQ(frame->Srcs->ColumnText(2), u"Logic Source");
    EXPECT_FALSE(frame->PanelLFDetail->isEnabled());
    EXPECT_FALSE(frame->LC_And->isChecked());
    EXPECT_TRUE(frame->LC_Or->isChecked());
    EXPECT_FALSE(frame->IL->isChecked());
    EXPECT_EQ(frame->ILBus->text(), QStringLiteral("1"));
    EXPECT_EQ(frame->GetCaption(), frame->GetFunctions().GetName());
    EXPECT_EQ(frame->ILBusUpDown->minimum(), 1);
    EXPECT_EQ(frame->FctLabel->maxLength(), 16);
}

TEST_F(LogicFctsFrameTest, AnOrFunctionShowsOrAndClickingAndWritesTrueAsOneStep)
{
    (void)AddFct({SystemLogic(1)});
    auto frame = ShowFrame();
    SelectFunction(*frame, 0);
    ASSERT_TRUE(frame->PanelLFDetail->isEnabled());
    EXPECT_FALSE(frame->LC_And->isChecked());
    EXPECT_TRUE(frame->LC_Or->isChecked());
    // Selecting the function has already filled the controls, so only the clicks below can add
    // steps.
    const std::uint32_t steps = UndoStepCount();
    frame->LC_And->click();
    EXPECT_TRUE(Bool(Function(0), u"And"));
    EXPECT_EQ(UndoStepCount(), steps + 1);
    // The refresh after the change writes nothing.
    EXPECT_TRUE(frame->LC_And->isChecked());
    EXPECT_FALSE(frame->LC_Or->isChecked());
    // Selecting the function again refills the radio buttons from the data. If that were taken for
    // a click, the count could rise here.
    SelectFunction(*frame, 0);
    EXPECT_EQ(UndoStepCount(), steps + 1);
    frame->LC_Or->click();
    EXPECT_FALSE(Bool(Function(0), u"And"));
    EXPECT_EQ(UndoStepCount(), steps + 2);
}

TEST_F(LogicFctsFrameTest, OutsideEditModeTheHandlersWriteNothing)
{
    (void)AddFct({SystemLogic(1)});
    auto frame = ShowFrame();
    SelectFunction(*frame, 0);
    // Switched off after the selection, so a function is still shown and it is the mode, not a
    // missing function, that stops the writes.
    frame->GetFunctions().SetEditMode(Qxm_ctrls::TQXMControllerMode::cmOff);
    const std::uint32_t steps = UndoStepCount();
    frame->LC_And->setChecked(true);
    // setChecked does not emit clicked, so the click handlers are called by hand, while the bus
    // edit below reacts to setText itself.
    frame->LC_AndClick();
    frame->IL->setChecked(true);
    frame->ILClick();
    frame->ILBus->setText(QStringLiteral("7"));
    EXPECT_EQ(UndoStepCount(), steps);
    EXPECT_FALSE(Bool(Function(0), u"And"));
    EXPECT_FALSE(Bool(Function(0), u"InterlockOn"));
}

TEST_F(LogicFctsFrameTest, TheInterlockSwitchesTheBusEditAndTheBusTextIsWrittenAsNumber)
{
    (void)AddFct({SystemLogic(1)});
    auto frame = ShowFrame();
    SelectFunction(*frame, 0);
    EXPECT_FALSE(frame->ILBusUpDown->isEnabled());
    frame->IL->click();
    EXPECT_TRUE(Bool(Function(0), u"InterlockOn"));
    EXPECT_TRUE(frame->ILBusUpDown->isEnabled());
    // Read after the interlock click, so the one step expected below belongs to the bus text
    // alone.
    const std::uint32_t steps = UndoStepCount();
    frame->ILBus->setText(QStringLiteral("12"));
    EXPECT_EQ(Int(Function(0), u"InterlockBus"), 12);
    EXPECT_EQ(UndoStepCount(), steps + 1);
    EXPECT_EQ(frame->ILBus->text(), QStringLiteral("12"));
    // Not a number, or a negative one: nothing.
    for (const char* text : {"x", "-3", ""}) {
        SCOPED_TRACE(text);
        frame->ILBus->setText(QString::fromLatin1(text));
        EXPECT_EQ(Int(Function(0), u"InterlockBus"), 12);
        EXPECT_EQ(UndoStepCount(), steps + 1);
    }
    // The loop left the edit empty. The 12 is put back so that the last check can tell that
    // switching the interlock off disables the bus edit but keeps its number.
    frame->ILBus->setText(QStringLiteral("12"));
    frame->IL->click();
    EXPECT_FALSE(Bool(Function(0), u"InterlockOn"));
    EXPECT_FALSE(frame->ILBusUpDown->isEnabled());
    EXPECT_EQ(frame->ILBus->text(), QStringLiteral("12"));
}

TEST_F(LogicFctsFrameTest, TheFlankMenuChecksTheOneSourcesTypeAndSetsItOnAllSelected)
{
    (void)AddFct({SystemLogic(1, 2), SystemLogic(2), SystemLogic(3, 3)});
    auto frame = ShowFrame();
    SelectFunction(*frame, 0);
    ASSERT_EQ(frame->GetSources().GetElementCount(nullptr, false, true), 3);
    // Source 0 was made with flank 2, which is the value behind FLANKTYPE_ACTIVATE.
    SelectOnly(frame->GetSources(), {0});
    EXPECT_TRUE(frame->FlankType1->isEnabled());
    EXPECT_TRUE(frame->FLANKTYPE_ACTIVATE->isChecked());
    EXPECT_FALSE(frame->FLANKTYPE_ON->isChecked());
    EXPECT_FALSE(frame->FLANKTYPE_OFF->isChecked());
    EXPECT_FALSE(frame->FLANKTYPE_DEACTIVATE->isChecked());
    // With two sources there is no single type to check, so FlankType1 is disabled; the
    // FLANKTYPE_OFF action still works on the selection of three below.
    SelectOnly(frame->GetSources(), {0, 1});
    EXPECT_FALSE(frame->FlankType1->isEnabled());
    SelectOnly(frame->GetSources(), {0, 1, 2});
    const std::uint32_t steps = UndoStepCount();
    frame->FLANKTYPE_OFF->trigger();
    EXPECT_EQ(UndoStepCount(), steps + 1);
    EXPECT_EQ(LastUndoText(), "Set LF Flank Type");
    // The three sources began with flanks 2, 0 and 3. All of them end at 1, written by one trigger
    // as one undo step.
    for (std::uint32_t index = 0; index < 3; ++index)
        EXPECT_EQ(Flank(Function(0), index), 1u) << index;
}

TEST_F(LogicFctsFrameTest, TheCountLabelShowsUsedMaximumAndFreeOfTheDevice)
{
    (void)AddFct({SystemLogic(1), SystemLogic(2)});
    (void)AddFct({SystemLogic(3), SystemLogic(4)});
    auto frame = ShowFrame();
    // The fixture's device allows 6 sources.
    EXPECT_EQ(frame->OverallSrcCountLabel->text(),
              QStringLiteral("Using 4 of 6 logic sources (2 free)"));
    // More than the limit (from an older file): the free count goes negative.
    (void)AddFct({SystemLogic(5), SystemLogic(6), SystemLogic(7), SystemLogic(8)});
    // Four more sources make 8, and 6 - 8 = -2 must be shown as a signed number rather than wrap
    // round. The function was added past the frame, so the label is read after a new selection.
    SelectFunction(*frame, 1);
    EXPECT_EQ(frame->OverallSrcCountLabel->text(),
              QStringLiteral("Using 8 of 6 logic sources (-2 free)"));
    // Hidden, the frame forgets the container: 0 of 0 until the next context.
    frame->DisableFrame();
    EXPECT_EQ(frame->GetRememberedLogic(), nullptr);
    // The count has to cope without a container and show zeros instead of reading through the null
    // pointer.
    frame->RefreshSourceCount();
    EXPECT_EQ(frame->OverallSrcCountLabel->text(),
              QStringLiteral("Using 0 of 0 logic sources (0 free)"));
}

TEST_F(LogicFctsFrameTest, ShowingAFunctionSelectsItAndOtherObjectsAreIgnored)
{
    (void)AddFct({SystemLogic(1)});
    Qvd_ns::TLogicFct& second = AddFct({SystemLogic(2)});
    auto frame = ShowFrame();
    frame->SelectObject(second.AsBO());
    ASSERT_EQ(frame->GetFunctions().GetSelectedCount(), 1u);
    EXPECT_EQ(frame->GetFunctions().GetFirstSelected(), second.AsQVO()->AsEditObject());
    // An audio block is not a logic function, so the request changes nothing and the second
    // function stays selected.
    frame->SelectObject(AudioBlock());
    EXPECT_EQ(frame->GetFunctions().GetFirstSelected(), second.AsQVO()->AsEditObject());
}

TEST_F(LogicFctsFrameTest, TheFrameWithAFunctionAndThreeSourcesLooksRight)
{
    // Flanks 0, 2 and 1 put three different flank values into the one picture.
    Qvd_ns::TLogicFct& function = AddFct({SystemLogic(1, 0), SystemLogic(2, 2), SystemLogic(3, 1)});
    (void)function.AsQVO()->AsEditObject()->SetLabel(u"Red light");
    auto frame = ShowFrame();
    SelectFunction(*frame, 0);
    // The picture is compared as a whole, so the size is fixed first and the frame is given time
    // to settle before the comparison.
    frame->resize(640, 300);
    WaitForFrame(*frame);
    ExpectMatchesGolden(*frame, "logic_function_frame_three_sources");
}

}  // namespace Testing

// The clock logic and selector logic frames on the controller fixture's device: times, week
// days, sources and selector shown from the selected logic and written back with undo.

#include "LogicFramesFixture.h"

#include <Components/Controls/FilterTree/VTFilterableStringTree.h>
#include <Components/Controls/QXMBitFieldEdit/BitFieldEdit.h>
#include <Components/QXMQVControls/AudioFrm/QXMAudioLink.h>
#include <QXMData/Class/QXMClass.h>
#include <QXMData/Core/BlockObject.h>
#include <QXMData/Core/ContainerInterfaces.h>
#include <QXMData/Core/EditObject.h>
#include <QXMData/Properties/QXMPropertyManager.h>
#include <QXMQVData/Ids/AudioID.h>
#include <QXMQVData/Logic/Logic.h>
#include <QXMQVData/Objects/QVObjectIntf.h>
#include <Quorvel/LogicFrames/ClockLogicFrame.h>
#include <Quorvel/LogicFrames/SelectorLogicFrame.h>
#include <Testing/Qt/GoldenImage.h>

#include <gtest/gtest.h>

#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimeEdit>

namespace Testing {

using Quorvel_ns::TClockLogicFrm;
using Quorvel_ns::TSelectorLogicFrm;

// Checks the clock logic frame against the stored properties of the logic it shows. Times are
// stored as seconds since midnight and days as a bit mask, with bit 0 for Monday up to bit 6 for
// Sunday. A test adds its clocks, shows the frame for one of them and then selects rows in the
// controller, which fills the detail group.
class ClockLogicFrameTest : public LogicFramesFixture
{
protected:
    // Only the start values are stored; a test that needs stop values sets them itself.
    Qvd_ns::IQVObject* AddClock(std::int32_t start, std::int32_t startDays)
    {
        Qvd_ns::IQVObject* clock = AddElement(Logic().GetClockLogics());
        Store(clock, u"StartTime", start);
        Store(clock, u"StartDays", startDays);
        return clock;
    }
    std::unique_ptr<TClockLogicFrm> ShowFrame(Qvd_ns::IQVObject* shown)
    {
        // The tree selection comes before the frame is shown, so the frame opens on the logic's
        // place in the tree.
        SelectTree(shown->AsBO());
        return Show<TClockLogicFrm>(Quorvel_ns::FrameClass_TClockLogicFrm);
    }
    // The click goes to the viewport at a fixed point inside the first box, Monday. Waiting before
    // it lets the field finish drawing; waiting after it lets the change settle before the test
    // reads it.
    static void ClickFirstDay(BitFieldEdit::TQXMBitFieldEdit& days)
    {
        days.WaitForFrame();
        QTest::mouseClick(days.viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(9, 9));
        days.WaitForFrame();
    }
};

TEST_F(ClockLogicFrameTest, TheStartTimeShowsAsHoursMinutesSecondsAndAPickedTimeIsWritten)
{
    // 3661 is 3600 + 60 + 1, so it must show as 01:01:01.
    Qvd_ns::IQVObject* clock = AddClock(3661, 0);
    auto frame = ShowFrame(clock);
    EXPECT_EQ(frame->GetCaption(), frame->GetController().GetName());
    SelectOnly(frame->GetController(), {0});
    ASSERT_TRUE(frame->GroupBox2->isEnabled());
    EXPECT_EQ(frame->DTStart->time(), QTime(1, 1, 1));
    EXPECT_EQ(frame->DTStart->text(), QStringLiteral("01:01:01"));
    const std::uint32_t steps = UndoStepCount();
    // The half second must be dropped, not rounded: 23 * 3600 + 59 * 60 + 59 is 86399, while
    // rounding up would give 86400, a full day.
    frame->DTEnd->setTime(QTime(23, 59, 59, 500));
    EXPECT_EQ(Int(clock, u"StopTime"), 86399);
    EXPECT_EQ(Int(clock, u"StartTime"), 3661);
    EXPECT_EQ(UndoStepCount(), steps + 1);
}

TEST_F(ClockLogicFrameTest, TheDaysTickTheirBoxesAndUntickingMondayClearsBitZero)
{
    // 0x41 sets bits 0 and 6, Monday and Sunday. Clearing Monday leaves 0x40.
    Qvd_ns::IQVObject* clock = AddClock(0, 0x41);
    auto frame = ShowFrame(clock);
    SelectOnly(frame->GetController(), {0});
    BitFieldEdit::TQXMBitFieldEdit& days = frame->GetStartDays();
    EXPECT_EQ(days.GetDataBits(), 0x41u);
    EXPECT_EQ(days.GetUsedBits(), 7u);
    EXPECT_EQ(days.GetBitName(0), u"Mon");
    EXPECT_EQ(days.GetBitName(6), u"Sun");
    const std::uint32_t steps = UndoStepCount();
    ClickFirstDay(days);
    EXPECT_EQ(Int(clock, u"StartDays"), 0x40);
    // The end days have a field of their own, which a click on the start days must not touch.
    EXPECT_EQ(Int(clock, u"StopDays"), 0);
    EXPECT_EQ(UndoStepCount(), steps + 1);
}

TEST_F(ClockLogicFrameTest, WithoutASelectionTheDaysAreEmptyAndThePickersStay)
{
    Qvd_ns::IQVObject* clock = AddClock(7200, 0x7F);
    auto frame = ShowFrame(clock);
    SelectOnly(frame->GetController(), {0});
    // Taken before the selection is cleared. If emptying the day fields wrote their zero back,
    // either this count or the stored 0x7F would change.
    const std::uint32_t steps = UndoStepCount();
    (void)frame->GetController().ClearSelection(true);
    EXPECT_FALSE(frame->GroupBox2->isEnabled());
    EXPECT_TRUE(frame->CLLabel->text().isEmpty());
    EXPECT_EQ(frame->GetStartDays().GetDataBits(), 0u);
    EXPECT_EQ(frame->GetEndDays().GetDataBits(), 0u);
    // The picker keeps the last time, 7200 seconds or 02:00:00, although the days and the label
    // are emptied.
    EXPECT_EQ(frame->DTStart->time(), QTime(2, 0, 0));
    // The refresh wrote nothing.
    EXPECT_EQ(UndoStepCount(), steps);
    EXPECT_EQ(Int(clock, u"StartDays"), 0x7F);
}

TEST_F(ClockLogicFrameTest, BoundAgainOnEachShowTheAddButtonStillAddsOneClockLogic)
{
    Qvd_ns::IQVObject* clock = AddClock(0, 0);
    auto frame = ShowFrame(clock);
    // Hiding and showing runs the binding a second time. A button bound twice would add two logics
    // per click and give three instead of two.
    frame->DisableFrame();
    frame->EnableFrame();
    // The button's state is read only after the controller has had an idle turn.
    IdleTurn(frame->GetController());
    ASSERT_TRUE(frame->btnAdd->isEnabled());
    const std::uint32_t steps = UndoStepCount();
    frame->btnAdd->click();
    EXPECT_EQ(Logic().GetClockLogics()->Size(), 2u);
    EXPECT_EQ(UndoStepCount(), steps + 1);
    EXPECT_EQ(ElementRows(frame->GetController(), *frame->CLogics), 2u);
}

TEST_F(ClockLogicFrameTest, ShowingAClockLogicSelectsIt)
{
    (void)AddClock(0, 0);
    // The two start times differ, so 00:01:00 in the picker proves that the second logic is shown
    // and not the first.
    Qvd_ns::IQVObject* second = AddClock(60, 0);
    auto frame = ShowFrame(second);
    frame->SelectObject(second->AsBO());
    ASSERT_EQ(frame->GetController().GetSelectedCount(), 1u);
    EXPECT_EQ(frame->GetController().GetFirstSelected(), second->AsEditObject());
    EXPECT_EQ(frame->DTStart->time(), QTime(0, 1, 0));
}

TEST_F(ClockLogicFrameTest, TheClockLogicDetailWithItsDaysLooksRight)
{
    // 08:30 with 0x1F, bits 0 to 4, is Monday to Friday. The stop side uses 17:00 with 0x60, bits
    // 5 and 6, Saturday and Sunday, so the two day fields can't be mistaken for each other in the
    // picture.
    Qvd_ns::IQVObject* clock = AddClock(8 * 3600 + 30 * 60, 0x1F);
    Store(clock, u"StopTime", 17 * 3600);
    Store(clock, u"StopDays", 0x60);
    (void)clock->AsEditObject()->SetLabel(u"Office hours");
    auto frame = ShowFrame(clock);
    SelectOnly(frame->GetController(), {0});
    frame->resize(640, 240);
    // Each day field is waited for separately, and after the resize, so that the picture doesn't
    // catch one half drawn.
    frame->GetStartDays().WaitForFrame();
    frame->GetEndDays().WaitForFrame();
    WaitForFrame(*frame);
    ExpectMatchesGolden(*frame->GroupBox2, "clock_logic_detail_days");
}

// Checks that the selector logic frame shows the Left and Right sources of the selected logic and
// writes a picked source back. Shown reads what a link displays and Value reads what the logic
// stores; both give plain numbers, with 0 for no source, so the two sides can be compared
// directly.
class SelectorLogicFrameTest : public LogicFramesFixture
{
protected:
    static Qvd_ns::TAudioID AudioIDOf(std::uint32_t address)
    {
        // Places device number 1 in the bits from DeviceShift upwards and the address below them.
        // The parts are joined with a bitwise or, so the address has to stay below that shift.
        return Qvd_ns::TAudioID((1u << Qvd_ns::TAudioID::DeviceShift) | address,
                                Qvd_ns::TAudioID::DefaultFlags);
    }
    Qvd_ns::IQVObject* AddLogic(std::uint32_t left, std::uint32_t right)
    {
        Qvd_ns::IQVObject* logic = AddElement(Logic().GetSelectorLogics());
        Qvd_ns::TAudioID leftID = AudioIDOf(left);
        Qvd_ns::TAudioID rightID = AudioIDOf(right);
        (void)logic->AsPropertyManager()->SetPropValue(u"Left",
                                                       static_cast<Bo_ns::IQXMClass*>(&leftID));
        (void)logic->AsPropertyManager()->SetPropValue(u"Right",
                                                       static_cast<Bo_ns::IQXMClass*>(&rightID));
        return logic;
    }
    static std::uint32_t Shown(Qxmaudiofrm::TQXMAudioLink* link)
    {
        return link->GetAudioID() ? link->GetAudioID()->GetValue() : 0;
    }
    static std::uint32_t Value(Qvd_ns::IQVObject* logic, const char16_t* name)
    {
        Bo_ns::TQXMPropertyData value;
        // A failed read is reported but doesn't stop the test; like a value that holds no audio
        // ID, it then ends as 0.
        EXPECT_TRUE(logic->AsPropertyManager()->GetPropertyValue(name, value));
        auto* id = dynamic_cast<Qvd_ns::IAudioID*>(value.AsObject());
        return id ? id->GetValue() : 0;
    }
    std::unique_ptr<TSelectorLogicFrm> ShowFrame(Qvd_ns::IQVObject* shown)
    {
        SelectTree(shown->AsBO());
        return Show<TSelectorLogicFrm>(Quorvel_ns::FrameClass_TSelectorLogicFrm);
    }
};

TEST_F(SelectorLogicFrameTest, TwoSelectedLogicsShowTheFirstOnesSources)
{
    // The sources 3 and 4 here and 5 and 6 in the other logic have no value in common, so a link
    // that showed the wrong logic would be noticed.
    Qvd_ns::IQVObject* first = AddLogic(3, 4);
    (void)AddLogic(5, 6);
    auto frame = ShowFrame(first);
    EXPECT_EQ(frame->SourceSelectLeft->objectName(), QStringLiteral("SourceSelectLeft"));
    SelectOnly(frame->GetController(), {0, 1});
    ASSERT_EQ(frame->GetController().GetSelectedCount(), 2u);
    ASSERT_TRUE(frame->GroupBox2->isEnabled());
    EXPECT_EQ(Shown(frame->SourceLeft), Value(first, u"Left"));
    EXPECT_EQ(Shown(frame->SourceRight), Value(first, u"Right"));
    // Shown and Value both return 0 when there is nothing, so the comparison of the left sources
    // would also pass with both empty. This rules that out.
    EXPECT_NE(Value(first, u"Left"), 0u);
    (void)frame->GetController().ClearSelection(true);
    EXPECT_FALSE(frame->GroupBox2->isEnabled());
    EXPECT_EQ(frame->SourceLeft->PendingID(), nullptr);
}

TEST_F(SelectorLogicFrameTest, PickingALeftSourceWritesOnlyLeftAsOneStep)
{
    Qvd_ns::IQVObject* logic = AddLogic(3, 4);
    auto frame = ShowFrame(logic);
    SelectOnly(frame->GetController(), {0});
    // Read before the pick, so that a write to the wrong side is noticed.
    const std::uint32_t right = Value(logic, u"Right");
    const std::uint32_t steps = UndoStepCount();
    Qvd_ns::TAudioID picked = AudioIDOf(9);
    frame->SourceLeft->ChangeAudioID(&picked, true);
    EXPECT_EQ(Value(logic, u"Left"), picked.GetValue());
    EXPECT_EQ(Value(logic, u"Right"), right);
    EXPECT_EQ(UndoStepCount(), steps + 1);
    // The link itself must show the new source after the write, not just the stored property.
    EXPECT_EQ(Shown(frame->SourceLeft), picked.GetValue());
}

}  // namespace Testing

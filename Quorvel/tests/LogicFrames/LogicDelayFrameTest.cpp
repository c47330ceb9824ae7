// The logic delay frame on the fixture device's logic delays: the delay's values shown, the
// key filter of the two time edits, and a time entry stored in tenths only when it is valid.

#include "LogicFramesFixture.h"

#include <Components/Controls/FilterTree/VTFilterableStringTree.h>
#include <Components/QXMQVControls/LogicFrm/QXMLogicFrame.h>
#include <Components/QXMQVControls/LogicFrm/QXMLogicLink.h>
#include <QXMData/Core/BlockObject.h>
#include <QXMData/Core/ContainerInterfaces.h>
#include <QXMData/Core/EditObject.h>
#include <QXMQVData/Logic/Logic.h>
#include <QXMQVData/Logic/LogicDelay.h>
#include <QXMQVData/Objects/QVObjectIntf.h>
#include <QXMQVLogic/QVControls/LogicSourceCatalogIntf.h>
#include <Quorvel/LogicFrames/LogicDelayFrame.h>
#include <Quorvel/Viewers/SourcePickers.h>
#include <Testing/Qt/GoldenImage.h>

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <cstdint>
#include <optional>
#include <string>

namespace Testing {

using Quorvel_ns::TLogicDelayFrm;

// The constructor selects the delay list in the tree before any test body runs, so a frame made
// later finds it there. Tests that need a delay add it first and then call FrameOnDelay, because
// that selects row 0 and the fixture throws when a row cannot be selected.
class LogicDelayFrameTest : public LogicFramesFixture
{
protected:
    LogicDelayFrameTest() { SelectTree(Vector(Logic().GetLogicDelays())); }

    // AddElement gives the delay its ID from the grown list's size, so the first one gets 1. The
    // label is set on the object itself, past the frame's controller.
    Qvd_ns::IQVObject* AddDelay(const char16_t* label)
    {
        Qvd_ns::IQVObject* delay = AddElement(Logic().GetLogicDelays());
        (void)delay->AsEditObject()->SetLabel(label);
        return delay;
    }
    std::unique_ptr<TLogicDelayFrm> Frame()
    {
        auto frame = Show<TLogicDelayFrm>(Quorvel_ns::FrameClass_TLogicDelayFrm);
        frame->resize(620, 360);
        return frame;
    }
    /// A frame showing its first delay.
    std::unique_ptr<TLogicDelayFrm> FrameOnDelay()
    {
        auto frame = Frame();
        SelectOnly(frame->GetController(), {0});
        return frame;
    }
    // Sends one key event per character, so the text passes the frame's key filter;
    // QLineEdit::setText sends no key events. The string ends at its zero byte, and an empty one
    // types nothing.
    static void Type(QLineEdit* edit, const char* keys)
    {
        edit->setFocus();
        for (const char* key = keys; *key; ++key)
            QTest::keyClick(edit, *key);
    }
};

TEST_F(LogicDelayFrameTest, ParsingATimeEntryKeepsTheSinglePrecisionTenths)
{
    struct TCase
    {
        const char16_t* Text;
        std::uint32_t Lowest;
        // Empty means the text is refused, which keeps a refusal apart from a valid entry of 0
        // tenths.
        std::optional<std::uint32_t> Tenths;
    };
    // The upper limit passed below is 10000 tenths: "1000" gives exactly that and is taken,
    // "1000.1" gives 10001 and is refused. The comma of "2,5" is refused here because turning it
    // into a point is the key filter's work, not the parser's.
    const TCase cases[] = {
        {u"2.5", 0, 25},
        {u"0", 0, 0},
        {u"0", 1, std::nullopt},
        {u"0.1", 0, 1},
        {u"0.1", 1, 1},
        {u"1000", 0, 10000},
        {u"1000.1", 0, std::nullopt},
        {u"2.5 s", 0, 25},
        // Below a tenth is cut; 2.3 in single precision times ten is exactly 23.
        {u"1.26", 0, 12},
        {u"2.3", 0, 23},
        {u"", 0, std::nullopt},
        {u"abc", 0, std::nullopt},
        {u"2,5", 0, std::nullopt},
        {u"-1", 0, std::nullopt},
        {u" 3", 0, 30},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(Platform::UStringToUtf8(c.Text));
        // As a float, 2.3 is stored slightly too small. Multiplied by ten in double precision it
        // would be about 22.9999995 and be cut to 22, so the product has to be rounded to single
        // precision before the cut.
        EXPECT_EQ(Quorvel_ns::ParseLogicDelayTime(c.Text, c.Lowest, 10000), c.Tenths);
    }
}

TEST_F(LogicDelayFrameTest, WithoutADelayTheGroupIsDisabledAndEmpty)
{
    auto frame = Frame();
    EXPECT_FALSE(frame->GroupBoxEdit->isEnabled());
    EXPECT_TRUE(frame->DelayLabel->text().isEmpty());
    EXPECT_TRUE(frame->DelaySource->text().isEmpty());
    EXPECT_TRUE(frame->TriggerEdit->text().isEmpty());
    EXPECT_FALSE(frame->FollowFallingFlankBox->isChecked());
    EXPECT_EQ(frame->DelayLabel->maxLength(), 16);
    EXPECT_EQ(frame->GetCaption(), frame->GetController().GetName());
}

TEST_F(LogicDelayFrameTest, ADelayShowsItsValuesAndTheRangesOfItsLimits)
{
    Qvd_ns::IQVObject* delay = AddDelay(u"Door");
    Store(delay, u"TriggerDelay", 25);
    Store(delay, u"AndWithSource", 1);
    // Read after the two Store calls, so that only steps caused by showing the frame would raise
    // the count.
    const std::uint32_t steps = UndoStepCount();
    auto frame = FrameOnDelay();
    EXPECT_TRUE(frame->GroupBoxEdit->isEnabled());
    EXPECT_EQ(frame->DelayLabel->text(), QStringLiteral("Door"));
    EXPECT_EQ(frame->DelaySource->text(), QStringLiteral("(not assigned)"));
    // Both ranges end at 10000 tenths; the trigger delay starts at 0, the impulse length at 1
    // tenth.
    EXPECT_EQ(frame->TriggerRangeLabel->text(), QStringLiteral("0.0 to 1000.0"));
    EXPECT_EQ(frame->ImpulseLengthLabel->text(), QStringLiteral("0.1 to 1000.0"));
    EXPECT_EQ(frame->TriggerEdit->text().toStdU16String(),
              delay->AsPropertyManager()->GetPropertyText(u"TriggerDelay", nullptr, u""));
    EXPECT_TRUE(frame->FollowFallingFlankBox->isChecked());
    // Showing writes nothing.
    EXPECT_EQ(UndoStepCount(), steps);
}

TEST_F(LogicDelayFrameTest, TimeEntriesAreStoredInTenthsOnlyWhenValid)
{
    struct TCase
    {
        bool Trigger;
        const char* Text;
        std::int32_t Stored;  // -1: refused, the old value stays
    };
    const TCase cases[] = {
        {true, "2.5", 25},  {true, "0", 0},        {false, "0", -1},     {true, "0.1", 1},
        {false, "0.1", 1},  {true, "1000", 10000}, {true, "1000.1", -1}, {true, "2.5 s", 25},
        {true, "1.26", 12}, {true, "2.3", 23},     {false, "x", -1},
    };
    Qvd_ns::IQVObject* delay = AddDelay(u"Door");
    auto frame = FrameOnDelay();
    for (const TCase& c : cases) {
        SCOPED_TRACE(std::string(c.Trigger ? "trigger " : "impulse ") + c.Text);
        const char16_t* name = c.Trigger ? u"TriggerDelay" : u"ImpulseLength";
        // No case stores 77, so a refused entry is seen by this value staying, and an accepted one
        // is a real change that costs an undo step.
        Store(delay, name, 77);
        frame->ChangeError(0);
        const std::uint32_t steps = UndoStepCount();
        QLineEdit* edit = c.Trigger ? frame->TriggerEdit : frame->ImpulseEdit;
        edit->setText(QString::fromLatin1(c.Text));
        // The handler is called directly and no key is sent, so a text such as "x" reaches the
        // validation without the key filter dropping it.
        if (c.Trigger)
            frame->TriggerEditChange();
        else
            frame->ImpulseEditChange();
        const bool refused = c.Stored < 0;
        EXPECT_EQ(Int(delay, name), refused ? 77 : c.Stored);
        EXPECT_EQ(UndoStepCount(), steps + (refused ? 0 : 1));
        QLabel* image = c.Trigger ? frame->TriggerErrorImg : frame->ImpulseErrorImg;
        EXPECT_EQ(image->isVisibleTo(frame.get()), refused);
        EXPECT_EQ(frame->ImgDescriptionPanel->isVisibleTo(frame.get()), refused);
        // A refused text stays for the user to mend; a stored one shows as stored.
        if (refused)
            EXPECT_EQ(edit->text(), QString::fromLatin1(c.Text));
        else
            EXPECT_EQ(edit->text().toStdU16String(),
                      delay->AsPropertyManager()->GetPropertyText(name, nullptr, u""));
    }
}

TEST_F(LogicDelayFrameTest, TheKeyFilterTurnsACommaIntoAPointAndRefusesASecondOne)
{
    (void)AddDelay(u"Door");
    auto frame = FrameOnDelay();
    frame->TriggerEdit->clear();
    Type(frame->TriggerEdit, "2,5");
    EXPECT_EQ(frame->TriggerEdit->text(), QStringLiteral("2.5"));
    Type(frame->TriggerEdit, ".");
    EXPECT_EQ(frame->TriggerEdit->text(), QStringLiteral("2.5"));
    // Letters outside the unit are dropped; the unit and the blank pass.
    Type(frame->TriggerEdit, "x s");
    EXPECT_EQ(frame->TriggerEdit->text(), QStringLiteral("2.5 s"));
    QTest::keyClick(frame->TriggerEdit, Qt::Key_Backspace);
    EXPECT_EQ(frame->TriggerEdit->text(), QStringLiteral("2.5 "));
}

TEST_F(LogicDelayFrameTest, TheKeyFilterDecidesEachCharacterOnce)
{
    (void)AddDelay(u"Door");
    auto frame = FrameOnDelay();
    struct TCase
    {
        const char* Before;
        char16_t Key;
        // The character to insert in place of Key, or 0 when the key is dropped.
        char16_t Taken;
    };
    const TCase cases[] = {{"", u',', u'.'}, {"1.", u'.', 0},  {"1", u'7', u'7'},
                           {"", u'a', 0},    {"", 8, 8},       {"", 37, 37},
                           {"", 39, 39},     {"", u' ', u' '}, {"", u's', u's'}};
    for (const TCase& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.Key));
        frame->ImpulseEdit->setText(QString::fromLatin1(c.Before));
        // Asked directly, without a key event. The text already in the edit matters: a point is
        // dropped after "1.", while a comma in an empty edit becomes a point.
        EXPECT_EQ(frame->EditKeyPress(frame->ImpulseEdit, c.Key), c.Taken);
    }
}

TEST_F(LogicDelayFrameTest, TypingTwoCommaFiveAndEnterStoresTwentyFiveAtOnce)
{
    Qvd_ns::IQVObject* delay = AddDelay(u"Door");
    auto frame = FrameOnDelay();
    frame->TriggerEdit->clear();
    Type(frame->TriggerEdit, "2,5");
    // Read after typing, so the one step counted below is the one Return causes. QLineEdit emits
    // both returnPressed and editingFinished for that key, and the value must still be written
    // just once.
    const std::uint32_t steps = UndoStepCount();
    QTest::keyClick(frame->TriggerEdit, Qt::Key_Return);
    EXPECT_EQ(Int(delay, u"TriggerDelay"), 25);
    EXPECT_EQ(UndoStepCount(), steps + 1);
}

TEST_F(LogicDelayFrameTest, TheErrorWordSetsClearsAndFollowsWithItsMarks)
{
    (void)AddDelay(u"Door");
    auto frame = FrameOnDelay();
    struct TCase
    {
        int Change;
        int Errors;
    };
    // The cases build on each other: a positive change sets its bits, a negative one clears them,
    // and 0 clears all. From 0 the word runs to 1, then 1|2 = 3, then 3 without bit 1 = 2, then
    // 2|3 = 3, then 0.
    for (const TCase c : {TCase{1, 1}, TCase{2, 3}, TCase{-1, 2}, TCase{3, 3}, TCase{0, 0}}) {
        SCOPED_TRACE(c.Change);
        frame->ChangeError(c.Change);
        EXPECT_EQ(frame->GetErrors(), c.Errors);
        EXPECT_EQ(frame->TriggerErrorImg->isVisibleTo(frame.get()), (c.Errors & 1) != 0);
        EXPECT_EQ(frame->ImpulseErrorImg->isVisibleTo(frame.get()), (c.Errors & 2) != 0);
        EXPECT_EQ(frame->ImgDescriptionPanel->isVisibleTo(frame.get()), c.Errors != 0);
    }
    frame->ChangeError(1);
    frame->UpdateFrame();
    EXPECT_EQ(frame->GetErrors(), 0);
}

TEST_F(LogicDelayFrameTest, TheResetBoxWritesAndWithSourceAsOneStep)
{
    Qvd_ns::IQVObject* delay = AddDelay(u"Door");
    auto frame = FrameOnDelay();
    const std::uint32_t steps = UndoStepCount();
    frame->FollowFallingFlankBox->click();
    EXPECT_TRUE(Bool(delay, u"AndWithSource"));
    EXPECT_EQ(UndoStepCount(), steps + 1);
}

TEST_F(LogicDelayFrameTest, TheAddButtonAddsADelayAsOneStep)
{
    auto frame = Frame();
    IdleTurn(frame->GetController());
    // A click on a disabled button does nothing, so the button's state is asserted after the idle
    // turn and before the click.
    ASSERT_TRUE(frame->DelayAddButton->isEnabled());
    const std::uint32_t steps = UndoStepCount();
    frame->DelayAddButton->click();
    EXPECT_EQ(UndoStepCount(), steps + 1);
    EXPECT_EQ(ElementRows(frame->GetController(), *frame->Delays), 1u);
}

TEST_F(LogicDelayFrameTest, SelectPointsTheLogicPickerAtTheDelaysSource)
{
    (void)AddDelay(u"Door");
    Qxmlogicfrm::TQXMLogicFrame picker;
    // The frame reaches the picker through this shared slot, so it is filled before the frame is
    // shown.
    Quorvel_ns::SourcePickers().Logic = &picker;
    auto frame = FrameOnDelay();
    IdleTurn(frame->GetController());
    ASSERT_TRUE(frame->SourceSelect->isEnabled());
    frame->SourceSelect->click();
    EXPECT_NE(picker.DeviceNumber(), 0u);
    // The picked source goes to the link, which writes "Source".
    EXPECT_EQ(picker.DestinationObject(), frame->DelaySource);
    Quorvel_ns::SourcePickers().Logic = nullptr;
}

TEST_F(LogicDelayFrameTest, TheFrameWithTheErrorPanelLooksRight)
{
    (void)AddDelay(u"Door");
    auto frame = FrameOnDelay();
    // 0 is below the impulse length's lowest value of 1 tenth, so the handler refuses it and the
    // error mark and panel appear in the picture.
    frame->ImpulseEdit->setText(QStringLiteral("0"));
    frame->ImpulseEditChange();
    ExpectMatchesGolden(*frame, "logic_delay_error_panel");
}

}  // namespace Testing

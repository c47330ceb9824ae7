// The custom functions frame on the fixture device's Lua script: the caret labels, the parse
// error after a save, the enable switch, and the editor kept from users below level 1.

#include "LogicFramesFixture.h"

#include <Components/Controls/FilterTree/VTFilterableStringTree.h>
#include <QXMClientComponent/QXMCommunicationClient.h>
#include <QXMData/Core/BlockObject.h>
#include <QXMQVData/Logic/Logic.h>
#include <QXMQVData/Logic/ScriptLUA.h>
#include <QXMQVLogic/TestSupport/StandInCore.h>
#include <Quorvel/LogicFrames/ScriptLUAFrame.h>
#include <Testing/Qt/GoldenImage.h>

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QTextCursor>
#include <QToolButton>

#include <memory>

namespace Testing {

using Quorvel_ns::TScriptLUAFrm;

namespace {

// Both functions are defined ahead of the table, because an undefined name is nil in Lua and its
// func field would be missing. The two entries, one with a comment and one without, give the two
// trigger rows expected after a save.
constexpr char16_t TwoFunctions[] = u"function a() end\nfunction b() end\n"
                                    u"trigger={\n  {func=a, comment='first'},\n  {func=b},\n}\n";
// The one closing brace ends the inner entry, so the outer table is still open when the text ends.
constexpr char16_t Broken[] = u"trigger={ {id=1}\n";

}  // namespace

class ScriptLUAFrameTest : public LogicFramesFixture
{
protected:
    ScriptLUAFrameTest()
    {
        Qxmcc_ns::TQXMCommunicationClient::ResetProcessWideState();
        SelectTree(&Script());
    }

    // The cast to a reference throws std::bad_cast if the logic object has another type, so
    // callers never receive a wrong script.
    Qvd_ns::TScriptLUA& Script() { return dynamic_cast<Qvd_ns::TLogic&>(Logic()).GetScriptLUA(); }
    // The user level has to be set before the frame is shown, since it decides whether the editor
    // is hidden. The fixed size also keeps the golden image comparable.
    std::unique_ptr<TScriptLUAFrm> Frame(std::int32_t level)
    {
        App.UserLevel = level;
        auto frame = Show<TScriptLUAFrm>(Quorvel_ns::FrameClass_TScriptLUAFrm);
        frame->resize(600, 460);
        return frame;
    }
    // The idle turn lets the save button notice the changed text. A failed ASSERT ends this helper
    // and not the test that called it.
    static void Save(TScriptLUAFrm& frame, const char16_t* text)
    {
        frame.RichEdit1->setPlainText(QString::fromStdU16String(text));
        IdleTurn(frame.GetController());
        ASSERT_TRUE(frame.btnSave->isEnabled());
        frame.btnSave->click();
    }

    /// The script's own client finds the server here.
    TStandInCore Server;
};

TEST_F(ScriptLUAFrameTest, TheCaretAtTheStartIsLineOneColumnOneByteOne)
{
    auto frame = Frame(1);
    frame->RichEdit1->setPlainText(QStringLiteral("abcdefghij\nklm"));
    QTextCursor cursor = frame->RichEdit1->textCursor();
    cursor.setPosition(0);
    frame->RichEdit1->setTextCursor(cursor);
    EXPECT_EQ(frame->lblEditPos->text(), QStringLiteral("Line 1 Column 1"));
    EXPECT_EQ(frame->lblAbsPos->text(), QStringLiteral("Byte 1 ( + 0)"));
    cursor.setPosition(13);
    frame->RichEdit1->setTextCursor(cursor);
    EXPECT_EQ(frame->lblEditPos->text(), QStringLiteral("Line 2 Column 3"));
}

TEST_F(ScriptLUAFrameTest, FiveCharactersFromTheThirdAreByteThreePlusFive)
{
    auto frame = Frame(1);
    frame->RichEdit1->setPlainText(QStringLiteral("abcdefghij"));
    QTextCursor cursor = frame->RichEdit1->textCursor();
    cursor.setPosition(2);
    // The anchor stays at 2 while the caret moves to 7, so five characters are selected. The byte
    // label counts from the start of the selection, 2 + 1 = 3, while the column follows the caret,
    // 7 + 1 = 8.
    cursor.setPosition(7, QTextCursor::KeepAnchor);
    frame->RichEdit1->setTextCursor(cursor);
    EXPECT_EQ(frame->lblAbsPos->text(), QStringLiteral("Byte 3 ( + 5)"));
    EXPECT_EQ(frame->lblEditPos->text(), QStringLiteral("Line 1 Column 8"));
}

TEST_F(ScriptLUAFrameTest, ASyntaxErrorShowsInRedUntilASaveAfterTheFix)
{
    auto frame = Frame(1);
    EXPECT_TRUE(frame->lblResult->isHidden());
    Save(*frame, Broken);
    const Platform::UString error = Script().GetPropertyText(u"ErrorMsg", nullptr, u"");
    // Without this check, an empty error would match an empty label and the comparison below would
    // prove nothing.
    ASSERT_FALSE(error.empty());
    EXPECT_FALSE(frame->lblResult->isHidden());
    EXPECT_EQ(frame->lblResult->text().toStdU16String(), error);
    EXPECT_EQ(frame->lblResult->palette().color(QPalette::WindowText), QColor(Qt::red));
    // Only another save parses again. A valid script must both hide the label and clear its text,
    // so no old message is left behind.
    Save(*frame, TwoFunctions);
    EXPECT_TRUE(frame->lblResult->isHidden());
    EXPECT_TRUE(frame->lblResult->text().isEmpty());
    EXPECT_EQ(ElementRows(frame->GetTriggers(), *frame->VSTTriggers), 2u);
}

TEST_F(ScriptLUAFrameTest, BelowLevelOneTheEditorIsHiddenAndTheSwitchStillWorks)
{
    (void)Script().SetPropValue(u"Enabled", 1u);
    auto frame = Frame(0);
    EXPECT_TRUE(frame->Panel1->isHidden());
    // isVisible also needs the parents to be shown, so this proves more than the isHidden check on
    // the editor panel.
    EXPECT_TRUE(frame->GroupBox1->isVisible());
    EXPECT_TRUE(frame->cbEnableAll->isVisible());
    EXPECT_EQ(frame->cbEnableAll->text(), QStringLiteral("Enable "));
    EXPECT_TRUE(frame->cbEnableAll->isEnabled());
    // The list is refreshed by hand, so the switch takes over the Enabled value that was set
    // before the frame was made.
    frame->GetController().UpdateObjectsList();
    EXPECT_TRUE(frame->cbEnableAll->isChecked());
    // The first click turns the switch off and the second turns it on again. Both results are read
    // from the controller, so the click has to reach the data and not just the check mark.
    frame->cbEnableAll->click();
    EXPECT_FALSE(frame->GetController().GetAllEnabled());
    frame->cbEnableAll->click();
    EXPECT_TRUE(frame->GetController().GetAllEnabled());
}

TEST_F(ScriptLUAFrameTest, TheButtonsCarryTheirActionsAndHints)
{
    auto frame = Frame(1);
    IdleTurn(frame->GetController());
    EXPECT_FALSE(frame->Panel1->isHidden());
    EXPECT_EQ(frame->btnSave->text(), QStringLiteral("Save"));
    EXPECT_EQ(frame->btnSend->text(), QStringLiteral("Send"));
    EXPECT_EQ(frame->btnSave->toolTip(),
              QStringLiteral("Save as LUA script and parse Trigger table"));
    EXPECT_EQ(frame->btnSend->toolTip(), QStringLiteral("Send editor content to device"));
    EXPECT_EQ(frame->GetCaption(), frame->GetController().GetName());
}

TEST_F(ScriptLUAFrameTest, TheExpertFrameWithAnErrorLooksRight)
{
    auto frame = Frame(1);
    Save(*frame, Broken);
    // The picture is compared after the frame has been drawn with the error label; an earlier
    // capture could miss it.
    WaitForFrame(*frame);
    ExpectMatchesGolden(*frame, "script_lua_frame_error");
}

}  // namespace Testing

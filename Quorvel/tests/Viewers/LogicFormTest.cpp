// The "Logic View" window on the fixture project's monitor sets: its controllers announced
// and withdrawn, the rename query, the protocol log kept short, and the set list switched
// with the window's showing.

#include "../LogicFrames/LogicFramesFixture.h"

#include <Components/Controls/FilterTree/VTFilterableStringTree.h>
#include <Components/QXMObjectEditor/Core/Actions/EditCtrlDragObject.h>
#include <Components/QXMObjectEditor/Core/Controller/ActionIds.h>
#include <Components/QXMObjectEditor/Core/Controller/ControllerMode.h>
#include <Components/QXMObjectEditor/Core/Controller/ECMessages.h>
#include <QXMData/Core/ContainerInterfaces.h>
#include <QXMData/Core/EditObject.h>
#include <QXMQVData/Logic/LogicMonitor.h>
#include <QXMQVData/Project/QVProject.h>
#include <Quorvel/Viewers/LogicForm.h>
#include <Testing/Qt/GoldenImage.h>
#include <Testing/ScriptedInputQuery.h>

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QPlainTextEdit>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTextBlock>
#include <QToolButton>

#include <memory>
#include <set>
#include <string>

namespace Testing {

using Quorvel_ns::TLogicFrm;
using Qxm_ctrls::TQXMControllerMode;

// Adds shorthand for the monitor sets of the project that the base fixture supplies. Nothing is
// cached here: every call goes back to the project. The forms get no parent, so the test's
// unique_ptr is what ends them.
class LogicFormTest : public LogicFramesFixture
{
protected:
    Bo_ns::IBOBaseVector& Sets() { return *Project->GetLogicMonitor()->GetMonitorSets(); }
    // Inserts at the end, so the order of calls is also the index in the vector and in the
    // window's set list: the second set added is found at index 1.
    Bo_ns::IQXMEditObject* AddSet(const char16_t* label)
    {
        auto* set = dynamic_cast<Bo_ns::IQXMEditObject*>(Sets().Insert(Bo_ns::END));
        (void)set->SetLabel(label);
        return set;
    }
    // Returns the window already shown, because showing is what puts the set list's controller
    // into edit mode. A test that needs the bare construction builds the form itself.
    std::unique_ptr<TLogicFrm> Form()
    {
        auto form = std::make_unique<TLogicFrm>(nullptr);
        form->show();
        return form;
    }
    // The index counts text blocks from 0. Past the last block Qt hands back an invalid block with
    // empty text, so a missing line reads as an empty string and not as a crash.
    static std::string Line(const TLogicFrm& form, int index)
    {
        return form.LogicMemo->document()->findBlockByNumber(index).text().toStdString();
    }
};

TEST_F(LogicFormTest, TheControllersAreAnnouncedAfterConstructionAndWithdrawnBeforeTheEnd)
{
    App.ServeAppService = true;
    auto form = std::make_unique<TLogicFrm>(nullptr);
    // Both values are taken while the form lives. After the reset they serve only as numbers to
    // compare and are not turned back into pointers.
    const auto sources = Quorvel_ns::AnnouncementParam(&form->GetSources());
    const auto sets = Quorvel_ns::AnnouncementParam(&form->GetSets());
    // The container keeps its controllers unordered; each is announced once, and withdrawn
    // once, switched off, while the window still holds it.
    const std::multiset<Platform::WPARAM> both = {sources, sets};
    // Reads the received messages afresh at each call, so the same lambda serves before and after
    // the form's end. A multiset keeps duplicates: a controller announced twice would make three
    // entries and fail the comparison, which a plain set would hide.
    const auto params = [this](Platform::UINT id) {
        std::multiset<Platform::WPARAM> seen;
        for (const Platform::TMessage& message : App.ReceivedOf(id))
            seen.insert(message.WParam);
        return seen;
    };
    // The form has not been shown at this point, so the announcement cannot depend on showing.
    EXPECT_EQ(params(Qxm_ctrls::QXM_WM_EC_CREATED), both);
    EXPECT_TRUE(params(Qxm_ctrls::QXM_WM_EC_DESTROYED).empty());
    std::uint32_t switchedOff = 0;
    // The mode has to be read while the message is being delivered, since the controllers are gone
    // once the reset returns.
    App.OnReceived = [&switchedOff](const Platform::TMessage& message) {
        if (message.Msg != Qxm_ctrls::QXM_WM_EC_DESTROYED)
            return;
        // The parameter carries the address of the interface part, so it must first be cast back
        // to exactly that interface. Only then can dynamic_cast find the base class that knows the
        // mode; going straight to the base could give a wrong address.
        auto* controller = dynamic_cast<Qxm_ctrls::TQXMEditControllerBase*>(
            reinterpret_cast<Qxm_ctrls::IQXMEditController*>(message.WParam));
        if (controller && controller->GetControllerMode() == TQXMControllerMode::cmOff)
            ++switchedOff;
    };
    form.reset();
    // The hook holds a reference to a local counter, so it is taken off before that counter goes
    // out of scope.
    App.OnReceived = nullptr;
    EXPECT_EQ(params(Qxm_ctrls::QXM_WM_EC_DESTROYED), both);
    EXPECT_EQ(switchedOff, 2u);
}

TEST_F(LogicFormTest, TheWindowsMakeUp)
{
    auto form = Form();
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Logic View"));
    EXPECT_EQ(form->size(), QSize(820, 486));
    EXPECT_EQ(form->PageControl1->tabText(0), QStringLiteral("Graph"));
    EXPECT_EQ(form->PageControl1->tabText(1), QStringLiteral("Protocol"));
    // Asserted, not merely expected, because the loop below indexes these four columns.
    ASSERT_EQ(form->VSTMonitor->ColumnCount(), 4);
    const char* const captions[] = {"#", "Logic Source", "State", "History"};
    const int widths[] = {30, 200, 40, 200};
    for (int column = 0; column < 4; ++column) {
        EXPECT_EQ(Platform::UStringToUtf8(form->VSTMonitor->ColumnText(column)), captions[column]);
        EXPECT_EQ(form->VSTMonitor->ColumnWidth(column), widths[column]);
    }
    EXPECT_FALSE(form->SetBox->isEditable());
    EXPECT_FALSE(form->CheckBox1->isChecked());
    EXPECT_FALSE(form->CheckBox2->isChecked());
}

TEST_F(LogicFormTest, TheSetListShowsTheProjectsSetsAndTheSourcesFollowTheChosenOne)
{
    AddSet(u"Studio A");
    AddSet(u"Studio B");
    auto form = Form();
    form->ProjectChanged();
    ASSERT_EQ(form->SetBox->count(), 2);
    EXPECT_EQ(form->SetBox->itemText(1), QStringLiteral("Studio B"));
    form->SetBox->setCurrentIndex(1);
    // In Qt, setCurrentIndex does not emit activated, which is kept for a choice by the user. The
    // test emits it to stand for that choice.
    emit form->SetBox->activated(1);
    // The chosen list index must lead to the set at the same index in the project, and the sources
    // get that set's logic ids as context, not the set itself.
    EXPECT_EQ(form->GetSources().GetContext(),
              dynamic_cast<Bo_ns::IBlockObject*>(
                  dynamic_cast<Qvd_ns::IQVLogicMonitorSet*>(Sets().GetByIndex(1))->GetLogicIDs()));
}

TEST_F(LogicFormTest, TheTwoHundredFirstLineCutsTheLogToItsNewestHundredFiftyInOneEdit)
{
    auto form = Form();
    for (int line = 1; line <= 200; ++line)
        form->AddLogText(Platform::Utf8ToUString("line " + std::to_string(line)));
    // An empty text document already counts one block, so 200 also shows that the first line
    // filled that block and left no blank line on top.
    EXPECT_EQ(form->LogicMemo->document()->blockCount(), 200);
    // Attached after the 200 lines, so that it counts just the edits caused by the next one.
    QSignalSpy changes(form->LogicMemo->document(), &QTextDocument::contentsChange);
    form->AddLogText(u"line 201");
    EXPECT_EQ(form->LogicMemo->document()->blockCount(), 150);
    EXPECT_EQ(Line(*form, 0), "line 52");
    EXPECT_EQ(Line(*form, 149), "line 201");
    // The line's own edit and one edit that takes the oldest away.
    EXPECT_EQ(changes.count(), 2);
}

TEST_F(LogicFormTest, ACancelledRenameStopsAndKeepsTheName)
{
    TScriptedInputQuery query;
    auto form = Form();
    Qxm_ctrls::TQXMEditCtrlDragObject params(Platform::Ui::TControlHandle(), &form->GetSets());
    (void)params.SetParam<Platform::UString>(u"LabelText", u"Studio A");
    // No answer has been queued yet, which the scripted query treats as a cancel. False tells the
    // caller to drop the action.
    EXPECT_FALSE(form->BeginSetAction(Qxm_ctrls::ecaRename, &params));
    ASSERT_EQ(query.Queries().size(), 1u);
    EXPECT_EQ(query.Queries()[0].Caption, u"Rename Monitor Set");
    EXPECT_EQ(query.Queries()[0].Prompt, u"New Label:");
    EXPECT_EQ(query.Queries()[0].Text, u"Studio A");
    EXPECT_EQ(params.GetParamStr(u"LabelText"), u"Studio A");
    query.Answer(u"Studio C");
    // With an answer the action may go on, and the new label travels back in the same parameter
    // that supplied the old one.
    EXPECT_TRUE(form->BeginSetAction(Qxm_ctrls::ecaRename, &params));
    EXPECT_EQ(params.GetParamStr(u"LabelText"), u"Studio C");
}

TEST_F(LogicFormTest, ACancelledRenameFromTheToolBarKeepsTheSetsName)
{
    Bo_ns::IQXMEditObject* set = AddSet(u"Studio A");
    TScriptedInputQuery query;
    auto form = Form();
    form->ProjectChanged();
    form->SetBox->setCurrentIndex(0);
    emit form->SetBox->activated(0);
    // The button's enabled state is brought up to date in an idle turn. Without it the click could
    // fall on a disabled button, which Qt ignores.
    IdleTurn(form->GetSets());
    ASSERT_TRUE(form->ToolButton4->isEnabled());
    // Taken after the set was added, so that steps from the preparation do not count against the
    // cancelled rename.
    const std::uint32_t steps = UndoStepCount();
    form->ToolButton4->click();
    EXPECT_EQ(query.Queries().size(), 1u);
    EXPECT_EQ(set->GetLabel(), u"Studio A");
    EXPECT_EQ(UndoStepCount(), steps);
    query.Answer(u"Studio C");
    form->ToolButton4->click();
    EXPECT_EQ(set->GetLabel(), u"Studio C");
}

TEST_F(LogicFormTest, OtherActionsPassUntouched)
{
    TScriptedInputQuery query;
    auto form = Form();
    Qxm_ctrls::TQXMEditCtrlDragObject params(Platform::Ui::TControlHandle(), &form->GetSets());
    (void)params.SetParam<Platform::UString>(u"LabelText", u"Studio A");
    for (const auto action : {Qxm_ctrls::ecaAdd, Qxm_ctrls::ecaDelete, Qxm_ctrls::ecaPaste})
        EXPECT_TRUE(form->BeginSetAction(action, &params)) << action;
    // A rename without parameters has no label to offer, so it passes without a question.
    EXPECT_TRUE(form->BeginSetAction(Qxm_ctrls::ecaRename, nullptr));
    EXPECT_TRUE(query.Queries().empty());
    EXPECT_EQ(params.GetParamStr(u"LabelText"), u"Studio A");
}

TEST_F(LogicFormTest, ClosingAndShowingSwitchTheSetListAndTheBoxesKeepTheirState)
{
    auto form = Form();
    EXPECT_EQ(form->GetSets().GetControllerMode(), TQXMControllerMode::cmEdit);
    form->CheckBox1->click();
    form->CheckBox2->click();
    EXPECT_TRUE(form->GetSources().GetBeepOnChange());
    EXPECT_TRUE(form->GetSources().GetScrollByTime());
    // Closing only hides the window here; the object and its controllers live on, which is why it
    // can be shown again below.
    form->Button2->click();
    EXPECT_FALSE(form->isVisible());
    EXPECT_EQ(form->GetSets().GetControllerMode(), TQXMControllerMode::cmOff);
    form->show();
    EXPECT_EQ(form->GetSets().GetControllerMode(), TQXMControllerMode::cmEdit);
    EXPECT_TRUE(form->CheckBox1->isChecked());
    EXPECT_TRUE(form->CheckBox2->isChecked());
    // A second click shows that the box drives the setting both ways.
    form->CheckBox2->click();
    EXPECT_FALSE(form->GetSources().GetScrollByTime());
}

TEST_F(LogicFormTest, TheMouseOverTheSourcesMovesTheCursorLine)
{
    auto form = Form();
    // The handler is called directly, so the value is the x position as the tree would report it,
    // and it must arrive unchanged.
    form->VSTMonitorMouseMove(123);
    EXPECT_EQ(form->GetSources().GetCursorX(), 123);
}

}  // namespace Testing

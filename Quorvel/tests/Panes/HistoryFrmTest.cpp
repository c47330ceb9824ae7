/*
 * Runs the project history window against a project whose diary starts with one visible and one
 * hidden entry. Open shows the window and then hands it the project; the tests type into the memo,
 * click the save button and read the outcome from the diary, the undo list and the window's
 * controller. The save question is answered by a presenter that is told its reply beforehand, so
 * an expectation has to be set before the click. Which entries count as visible depends on the
 * application mode in force.
 */
#include "PaneFixture.h"

#include <Components/Controls/FilterTree/VTFilterableStringTree.h>
#include <Components/QXMObjectEditor/Core/Controller/ControllerMode.h>
#include <Platform/Text/StringList.h>
#include <Platform/Ui/MessagePresenter.h>
#include <PlatformQt/QtText.h>
#include <QXMData/Undo/UndoStep.h>
#include <QXMQVData/Objects/QVClassRegistry.h>
#include <QXMQVLogic/TestSupport/HistoryProject.h>
#include <Quorvel/Panes/HistoryFrm.h>
#include <Testing/Qt/GoldenImage.h>

#include <gtest/gtest.h>

#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

#include <memory>
#include <string>

namespace Testing {

namespace {

using Quorvel_ns::THistoryFrm;

// Id of the yes/no question the save button raises; the presenter's prepared answer is given for
// this id.
constexpr std::uint32_t SaveQuestion = 0x60020068;

class HistoryFrmTest : public TPaneTest
{
protected:
    // Keeps the QV types registered for as long as it lives. Copying is deleted because a copy
    // would unregister them a second time.
    struct TTypes
    {
        TTypes() { Qvd_ns::RegisterQVTypes(); }
        ~TTypes() { Qvd_ns::UnregisterQVTypes(); }
        TTypes(const TTypes&) = delete;
        TTypes& operator=(const TTypes&) = delete;
    };

    HistoryFrmTest()
    {
        // The base, the project manager and the root must all name the same project, so whichever
        // one is asked leads to Show.
        App.FakeQVBase.ActiveProject = &Show;
        App.ProjectManager.ActiveProject = &Show;
        App.Root = &Show;
        AddEntry(u"20261229090531", u"Ann", u"Stage plan sent", false);
        AddEntry(u"20261229100000", u"Service", u"Firmware checked", true);
    }

    // Returns void because ASSERT_NE leaves with a plain return. A failed cast ends only this
    // call, and the constructor goes on. The id is the diary's size after the insertion, so the
    // two starting entries get 1 and 2.
    void AddEntry(const char16_t* stamp, const char16_t* user, const char16_t* message, bool hidden)
    {
        auto* entry = dynamic_cast<Qvd_ns::THistoryItem*>(Show.Diary.Insert(Bo_ns::END));
        ASSERT_NE(entry, nullptr);
        (void)entry->SetID(Show.Diary.Size(), 0);
        (void)entry->SetPropValue(u"TimeStamp", Platform::UString(stamp));
        (void)entry->SetPropValue(u"UserName", Platform::UString(user));
        (void)entry->SetPropValue(u"Message", Platform::UString(message));
        (void)entry->SetPropValue(u"Hidden", static_cast<unsigned char>(hidden ? 1 : 0));
    }
    /// A shown window on the active project.
    std::unique_ptr<THistoryFrm> Open()
    {
        auto window = std::make_unique<THistoryFrm>(nullptr);
        // Shown before the project is set, because a hidden window does not take the project as
        // its context.
        window->show();
        window->SetProject(&Show);
        return window;
    }
    // Counts into a fresh list. A test compares with a count taken beforehand, so steps that
    // already exist do not matter.
    std::uint32_t StepCount()
    {
        Platform::TStringList steps;
        Show.Undo.FillHistoryList(steps, 0);
        return static_cast<std::uint32_t>(steps.Count());
    }
    std::string LastStepText()
    {
        // With no last step, or one of another class, the result is an empty string, and a search
        // in it fails without a null access.
        auto* step = dynamic_cast<Bo_ns::TUndoStep*>(Show.Undo.GetLastStep());
        return step ? Platform::UStringToUtf8(step->Text) : std::string();
    }
    /// The entries the controller lists as visible.
    static int VisibleEntries(THistoryFrm& window)
    {
        // Tests the elements one by one, since the element count alone does not tell hidden ones
        // apart. The starting diary gives 1 in mode 0 and 2 in mode 1.
        auto& controller = window.GetController();
        int visible = 0;
        const std::int32_t count = controller.GetElementCount(nullptr, false, true);
        for (std::int32_t index = 0; index < count; ++index)
            visible +=
                controller.IsElementVisible(controller.GetElementObject(nullptr, index)) ? 1 : 0;
        return visible;
    }

    // Declared before Show so that the types are registered before the project is built and
    // unregistered only after it is destroyed. Swapping the two members would break both ends.
    TTypes Types;
    THistoryProject Show;
};

TEST_F(HistoryFrmTest, AnEmptyMemoKeepsSaveDisabled)
{
    auto window = Open();
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Project History"));
    EXPECT_TRUE(window->MsgMemo->toPlainText().isEmpty());
    EXPECT_FALSE(window->LockActn->isEnabled());
    window->MsgMemo->setPlainText(QStringLiteral("Line check"));
    EXPECT_TRUE(window->LockActn->isEnabled());
    window->MsgMemo->setPlainText(QString());
    EXPECT_FALSE(window->LockActn->isEnabled());
}

TEST_F(HistoryFrmTest, NoToTheQuestionLeavesHistoryAndMemo)
{
    auto window = Open();
    window->MsgMemo->setPlainText(QStringLiteral("Soundcheck done"));
    Presenter.Expect(SaveQuestion, Platform::Ui::MessageAnswerNo);
    QTest::mouseClick(window->LockActn, Qt::LeftButton);
    // Still the two starting entries: the refused question must not have inserted anything.
    EXPECT_EQ(Show.Diary.Size(), 2u);
    EXPECT_EQ(window->MsgMemo->toPlainText(), QStringLiteral("Soundcheck done"));
    ASSERT_EQ(Presenter.Requests().size(), 1u);
    EXPECT_EQ(Presenter.Requests()[0].Text,
              u"Do you want to save the current message into the history and start a new message?");
    EXPECT_EQ(Presenter.Requests()[0].Letters, u"YN");
}

TEST_F(HistoryFrmTest, YesSavesTheNoteAsANewEntryAndEmptiesTheMemo)
{
    auto window = Open();
    window->MsgMemo->setPlainText(QStringLiteral("Soundcheck done"));
    Presenter.Expect(SaveQuestion, Platform::Ui::MessageAnswerYes);
    QTest::mouseClick(window->LockActn, Qt::LeftButton);
    // Two starting entries plus the saved note. Asserted before the search below, which looks
    // through the whole diary and so does not depend on where the new entry was placed.
    ASSERT_EQ(Show.Diary.Size(), 3u);
    EXPECT_TRUE(window->MsgMemo->toPlainText().isEmpty());
    EXPECT_FALSE(window->LockActn->isEnabled());
    bool found = false;
    for (std::uint32_t index = 0; index < Show.Diary.Size(); ++index) {
        auto* entry = dynamic_cast<Qvd_ns::THistoryItem*>(Show.Diary.GetByIndex(index));
        found =
            found
            || (entry && entry->GetPropertyText(u"Message", nullptr, u"") == u"Soundcheck done");
    }
    EXPECT_TRUE(found);
}

TEST_F(HistoryFrmTest, HiddenEntriesAreListedOnlyAboveModeZero)
{
    // Each pair is a mode and the number of entries visible in it. The mode is set before a new
    // window is opened, and goes back to 0 after the loop.
    for (const auto& [mode, visible] : {std::pair{0, 1}, {1, 2}}) {
        (void)App.SetQXMMode(mode);
        auto window = Open();
        EXPECT_EQ(window->GetController().GetShowHidden(), mode);
        EXPECT_EQ(VisibleEntries(*window), visible) << mode;
    }
    (void)App.SetQXMMode(0);
}

TEST_F(HistoryFrmTest, EscapeCloses)
{
    auto window = Open();
    ASSERT_TRUE(window->isVisible());
    QTest::keyClick(window.get(), Qt::Key_Escape);
    EXPECT_FALSE(window->isVisible());
    // A plain QDialog ends with result 0 on Escape; this window is expected to end with 1.
    EXPECT_EQ(window->result(), 1);
    // Hidden, the controller lists nothing and takes no context.
    EXPECT_EQ(window->GetController().GetControllerMode(), Qxm_ctrls::TQXMControllerMode::cmOff);
}

TEST_F(HistoryFrmTest, TypingRecordsOneStepPerDifferingText)
{
    auto window = Open();
    // The baseline for the counts below: "a" makes it one more, "a" again leaves it there, and
    // "ab" makes it two more.
    const std::uint32_t before = StepCount();
    window->MsgMemo->setPlainText(QStringLiteral("a"));
    EXPECT_EQ(StepCount(), before + 1);
    EXPECT_NE(LastStepText().find("Set User Note Text"), std::string::npos) << LastStepText();
    // An update between two equal texts must not record a step either; the count after the second
    // "a" covers both.
    window->LockActnUpdate();
    window->MsgMemo->setPlainText(QStringLiteral("a"));
    EXPECT_EQ(StepCount(), before + 1);
    window->MsgMemo->setPlainText(QStringLiteral("ab"));
    EXPECT_EQ(StepCount(), before + 2);
    // The note reaches the diary by typing alone, without the save button.
    EXPECT_EQ(Platform::UStringToUtf8(Show.Diary.GetUserNote()), "ab");
}

TEST_F(HistoryFrmTest, WithoutProjectTheListIsEmpty)
{
    auto window = Open();
    window->SetProject(nullptr);
    EXPECT_EQ(window->GetController().GetContext(), nullptr);
    // With the window hidden, setting a real project must leave the context null.
    window->hide();
    window->SetProject(&Show);
    EXPECT_EQ(window->GetController().GetContext(), nullptr);
}

TEST_F(HistoryFrmTest, Looks)
{
    auto window = Open();
    // A fixed size, since the stored image can only match a window of the same dimensions.
    window->resize(460, 420);
    window->MsgMemo->setPlainText(QStringLiteral("Soundcheck done"));
    WaitForFrame(*window);
    ExpectMatchesGolden(*window, "history_frm");
}

}  // namespace

}  // namespace Testing

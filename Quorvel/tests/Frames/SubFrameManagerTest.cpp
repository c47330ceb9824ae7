/*
 * Checks how a sub-frame manager makes, shows, replaces and frees the frame behind the selected
 * tab. The tests drive it by SwitchFrame, by real clicks and keys on the tab bar, or by enabling
 * the owner, then read the manager's state and the shared call log. Sub-frames write their hooks
 * and their end to that log under their object names, so order and counts can still be checked
 * after a frame is gone. Names carry a running number shared by all managers, so a test reads the
 * next number first and reckons from it.
 */
#include "TestFrames.h"

#include <Platform/Loop/EventLoop.h>

#include <gtest/gtest.h>

#include <QTest>

#include <algorithm>
#include <exception>
#include <stdexcept>
#include <string>

namespace Testing {

// Adds tabbed-frame helpers to the frame fixture and counts the exceptions that reach the
// application's dispatch handler.
class SubFrameManagerTest : public TFrameTest
{
protected:
    SubFrameManagerTest()
    {
        Platform::SetDispatchExceptionHandler(
            [this](std::exception_ptr) { ++DispatchedExceptions; });
    }
    // The handler captures this fixture, so it must be withdrawn before the fixture is gone;
    // otherwise a later exception would write to a dead counter.
    ~SubFrameManagerTest() override { Platform::SetDispatchExceptionHandler(nullptr); }

    // Clicks and keys go to a real tab bar, so tests that send them start from a frame whose
    // window has been shown and waited for.
    std::unique_ptr<TTabbedFrm> MakeShown(const Qvd_ns::TQVFrameClass& frameClass)
    {
        auto frame = Make<TTabbedFrm>(frameClass);
        frame->show();
        WaitForShown(*frame);
        return frame;
    }
    static void WaitForShown(QWidget& widget) { (void)QTest::qWaitForWindowExposed(&widget); }
    static void ClickTab(TTabbedFrm& frame, int index)
    {
        // Clicks the middle of the tab's rectangle in the bar's own coordinates, so the selection
        // changes through Qt as it does for a user.
        QTest::mouseClick(frame.Tabs, Qt::LeftButton, {}, frame.Tabs->tabRect(index).center());
    }
    static std::string ActiveName(const TTabbedFrm& frame)
    {
        const Quorvel_ns::TBaseFrame* active = frame.Manager->GetActiveFrame();
        return active ? active->objectName().toStdString() : "none";
    }
    // Builds the object name the manager gives a sub-frame. The leading T is the prefix TTabbedFrm
    // passes to its manager: class TSubB with number 7 becomes T_TSubB_7.
    static std::string Name(const char* className, int number)
    {
        return std::string("T_") + className + "_" + std::to_string(number);
    }
    int CountOf(const std::string& call) const { return FrameLog().Count(call); }

    int DispatchedExceptions = 0;
};

TEST_F(SubFrameManagerTest, TheTabsAreTheListedSubFramesAndNoneIsMadeYet)
{
    // Reading the next number does not use it up, which is why the same value can be expected
    // again at the end of this test.
    const int next = Quorvel_ns::TSubFrameManager::NextSubFrameNumber();
    auto frame = Make<TTabbedFrm>(FrameClass_TTabbedFrm);
    ASSERT_EQ(frame->Tabs->count(), 3);
    EXPECT_EQ(frame->Tabs->tabText(0), "A");
    EXPECT_EQ(frame->Tabs->tabText(1), "B");
    EXPECT_EQ(frame->Tabs->tabText(2), "A2");
    EXPECT_EQ(frame->Manager->GetSubFrames().GetName(), u"SFMSubFrms");
    EXPECT_EQ(frame->Manager->GetActiveFrame(), nullptr);
    EXPECT_EQ(frame->Manager->GetActiveIndex(), 0);
    EXPECT_EQ(Quorvel_ns::TSubFrameManager::NextSubFrameNumber(), next);
}

TEST_F(SubFrameManagerTest, AnIndexPastTheLastTabShowsTheFirst)
{
    auto frame = Make<TTabbedFrm>(FrameClass_TTabbedFrm);
    const int next = Quorvel_ns::TSubFrameManager::NextSubFrameNumber();
    // There are three tabs, 0 to 2, so 5 lies past the end and must fall back to tab 0 rather than
    // fail or leave the host empty.
    frame->Manager->SwitchFrame(5);
    EXPECT_EQ(frame->Tabs->currentIndex(), 0);
    EXPECT_EQ(ActiveName(*frame), Name("TSubA", next));
    EXPECT_EQ(frame->Manager->GetActiveFrame()->parentWidget(), frame->Host);
    EXPECT_EQ(frame->Manager->GetActiveFrame()->IsInitialized(), true);
    // The frame itself was never shown, so isVisible would be false whatever the manager did;
    // isHidden tells whether the host was explicitly hidden.
    EXPECT_FALSE(frame->Host->isHidden()) << "the host is shown again";
}

TEST_F(SubFrameManagerTest, ANegativeIndexMakesNothing)
{
    auto frame = Make<TTabbedFrm>(FrameClass_TTabbedFrm);
    const int next = Quorvel_ns::TSubFrameManager::NextSubFrameNumber();
    frame->Manager->SwitchFrame(-1);
    EXPECT_EQ(frame->Manager->GetActiveFrame(), nullptr);
    EXPECT_EQ(Quorvel_ns::TSubFrameManager::NextSubFrameNumber(), next);
    EXPECT_FALSE(frame->Host->isHidden());
}

TEST_F(SubFrameManagerTest, TabClicksMakeNewSubFramesNumberedAcrossManagers)
{
    auto frame = MakeShown(FrameClass_TTabbedFrm);
    auto other = Make<TTabbedFrm>(FrameClass_TTabbedFrm);
    // With next at 10, the clicks on tabs 1 and 2 make 10 and 11, the other manager takes 12, and
    // the click back on tab 0 makes 13. A tab that is selected again gets a new frame, not its old
    // one.
    const int next = Quorvel_ns::TSubFrameManager::NextSubFrameNumber();
    ClickTab(*frame, 1);
    EXPECT_EQ(ActiveName(*frame), Name("TSubB", next));
    ClickTab(*frame, 2);
    EXPECT_EQ(ActiveName(*frame), Name("TSubA", next + 1));
    EXPECT_EQ(CountOf(Name("TSubB", next) + ".~TSubFrm"), 1) << "leaving a tab frees its frame";
    other->Manager->SwitchFrame(1);
    EXPECT_EQ(ActiveName(*other), Name("TSubB", next + 2));
    ClickTab(*frame, 0);
    EXPECT_EQ(ActiveName(*frame), Name("TSubA", next + 3));
    EXPECT_EQ(frame->Manager->GetActiveIndex(), 0);
    // The frame given up was disabled before it went: its hook of the disable ran first.
    const auto& calls = Calls();
    // A call that is absent gives the end iterator. If the end of the frame were missing, any
    // logged exit would still compare as earlier, so the second check below is needed to show that
    // both entries exist.
    const auto exit = std::find(calls.begin(), calls.end(), Name("TSubA", next + 1) + ".ExitFrame");
    const auto gone = std::find(calls.begin(), calls.end(), Name("TSubA", next + 1) + ".~TSubFrm");
    EXPECT_LT(exit, gone);
    EXPECT_NE(gone, calls.end());
}

TEST_F(SubFrameManagerTest, KeysThatMoveTheSelectionGiveTheSubFrameUpFirst)
{
    auto frame = MakeShown(FrameClass_TTabbedFrm);
    const int next = Quorvel_ns::TSubFrameManager::NextSubFrameNumber();
    frame->EnableFrame();
    frame->Tabs->setFocus();
    QTest::keyClick(frame->Tabs, Qt::Key_Right);
    // Enabling the owner made tab 0's frame with the number next, so the one made by the key has
    // the number after it.
    EXPECT_EQ(ActiveName(*frame), Name("TSubB", next + 1));
    EXPECT_EQ(CountOf(Name("TSubA", next) + ".~TSubFrm"), 1);
    // The key at the first tab moves nothing, so the frame stays.
    frame->Manager->SwitchFrame(0);
    // The name includes the running number, so an equal name later means the same frame and not a
    // new one of the same class.
    const std::string shown = ActiveName(*frame);
    QTest::keyClick(frame->Tabs, Qt::Key_Left);
    EXPECT_EQ(ActiveName(*frame), shown);
}

TEST_F(SubFrameManagerTest, EnablingTheOwnerEnablesItsSubFrameTwice)
{
    auto frame = Make<TTabbedFrm>(FrameClass_TTabbedFrm);
    const int next = Quorvel_ns::TSubFrameManager::NextSubFrameNumber();
    frame->EnableFrame();
    const std::string sub = Name("TSubA", next);
    EXPECT_EQ(ActiveName(*frame), sub) << "the first enable makes tab 0's sub-frame";
    // One enable of the owner runs the sub-frame's hook twice. After the second enable below the
    // total is 4, while a disable adds a single ExitFrame.
    EXPECT_EQ(CountOf(sub + ".InitFrame"), 2);
    EXPECT_EQ(CountOf("TTabbedFrm.InitFrame"), 1);
    frame->DisableFrame();
    EXPECT_EQ(CountOf(sub + ".ExitFrame"), 1);
    EXPECT_EQ(CountOf("TTabbedFrm.ExitFrame"), 0) << "with a manager the owner's hook is left out";
    EXPECT_EQ(ActiveName(*frame), sub) << "a disabled owner keeps its sub-frame";
    frame->EnableFrame();
    EXPECT_EQ(ActiveName(*frame), sub);
    EXPECT_EQ(CountOf(sub + ".InitFrame"), 4);
}

TEST_F(SubFrameManagerTest, TheActiveTabAgainOnlyAttachesAndEnables)
{
    auto frame = MakeShown(FrameClass_TContainerFrm);
    const int next = Quorvel_ns::TSubFrameManager::NextSubFrameNumber();
    // This selects tab 1 in the bar as well, which is what makes the click further down a click on
    // the current tab.
    frame->Manager->SwitchFrame(1);
    const std::string sub = Name("TSubB", next);
    EXPECT_EQ(CountOf("TContainerFrm.AttachSubFrame(" + sub + ")"), 1);
    // A click on the tab that is shown moves nothing, so nothing is given up.
    ClickTab(*frame, 1);
    EXPECT_EQ(ActiveName(*frame), sub);
    EXPECT_EQ(CountOf(sub + ".ExitFrame"), 0);
    frame->Manager->SwitchFrame(1);
    EXPECT_EQ(ActiveName(*frame), sub);
    EXPECT_EQ(CountOf("TContainerFrm.AttachSubFrame(" + sub + ")"), 2);
    EXPECT_EQ(CountOf(sub + ".InitFrame"), 2);
    EXPECT_EQ(CountOf(sub + ".~TSubFrm"), 0);
    // Only one number has been used, so the repeated switch kept the frame and did not build a
    // replacement.
    EXPECT_EQ(Quorvel_ns::TSubFrameManager::NextSubFrameNumber(), next + 1);
    // The owner's detach is never asked for: the manager looks for it on the sub-frame.
    frame->Manager->SwitchFrame(0);
    EXPECT_EQ(CountOf("TContainerFrm.DetachSubFrame(" + sub + ")"), 0);
    // Disabled by the manager, then once more by its own end, whose hook runs last.
    EXPECT_EQ(CountOf(sub + ".ExitFrame"), 3);
}

TEST_F(SubFrameManagerTest, DestroyingTheOwnerDisablesAndFreesItsSubFrameFirst)
{
    auto frame = Make<TTabbedFrm>(FrameClass_TTabbedFrm);
    const int next = Quorvel_ns::TSubFrameManager::NextSubFrameNumber();
    frame->EnableFrame();
    const std::string sub = Name("TSubA", next);
    // The log is a static that outlives the frame, so the destructor entries can be read after
    // this.
    frame.reset();
    const auto& calls = Calls();
    // Gives a call's position in the log, or the log's size when the call is absent.
    const auto at = [&calls](const std::string& call) {
        return std::find(calls.begin(), calls.end(), call) - calls.begin();
    };
    // Rules out an absent ExitFrame first, as its position would then be the log's size and the
    // order checks below would say nothing about it.
    ASSERT_LT(at(sub + ".ExitFrame"), static_cast<long>(calls.size()));
    EXPECT_LT(at(sub + ".ExitFrame"), at(sub + ".~TSubFrm"));
    // The owner logs its destructor before it resets the manager, so its entry comes ahead of the
    // sub-frame's although the sub-frame is gone first.
    EXPECT_LT(at("TTabbedFrm.~TTabbedFrm"), at(sub + ".~TSubFrm"));
    EXPECT_EQ(CountOf(sub + ".~TSubFrm"), 1);
}

TEST_F(SubFrameManagerTest, AClassThatFailsLeavesNoSubFrameAndTheHostShown)
{
    // The table has to be set before the frame is made, because the frame has its tabs as soon as
    // it is built. The fixture puts the default table back for the next test.
    TTabbedFrm::TabsToBuild() = {{&FrameClass_TFailingFrm, u"Fails"},
                                 {&FrameClass_TMissingFrm, u"Missing"},
                                 {&FrameClass_TSubA, u"A"}};
    auto frame = Make<TContainerFrm>(FrameClass_TContainerFrm);
    frame->Manager->SwitchFrame(2);
    const int next = Quorvel_ns::TSubFrameManager::NextSubFrameNumber();
    {
        // With the bar's signals blocked, the selection moves without the manager hearing of it.
        // The change is then reported by a direct call, so the exception comes straight back to
        // the test and does not pass through Qt.
        const QSignalBlocker quiet(frame->Tabs);
        frame->Tabs->setCurrentIndex(0);
    }
    EXPECT_THROW(frame->Manager->TabControlChange(), std::runtime_error);
    EXPECT_EQ(frame->Manager->GetActiveFrame(), nullptr);
    EXPECT_FALSE(frame->Host->isHidden());
    EXPECT_EQ(CountOf("TContainerFrm.AttachSubFrame(none)"), 0);
    // A class that throws uses up no number, whereas one that returns null does: the switch to tab
    // 1 below moves the next number on by one.
    EXPECT_EQ(Quorvel_ns::TSubFrameManager::NextSubFrameNumber(), next);

    frame->Manager->SwitchFrame(1);
    EXPECT_EQ(frame->Manager->GetActiveFrame(), nullptr) << "a class that makes none";
    EXPECT_EQ(Quorvel_ns::TSubFrameManager::NextSubFrameNumber(), next + 1);
    EXPECT_EQ(std::count_if(Calls().begin(), Calls().end(),
                            [](const std::string& call) {
                                // A search from the back limited to position 0 is a test for the
                                // prefix, so attachments count whatever sub-frame they name.
                                return call.rfind("TContainerFrm.AttachSubFrame", 0) == 0;
                            }),
              1)
        << "only tab 2's frame was attached";
}

TEST_F(SubFrameManagerTest, AFailureOnAClickReachesTheApplicationOnceAndNotQt)
{
    TTabbedFrm::TabsToBuild() = {{&FrameClass_TSubA, u"A"}, {&FrameClass_TFailingFrm, u"Fails"}};
    auto frame = MakeShown(FrameClass_TTabbedFrm);
    frame->Manager->SwitchFrame(0);
    ClickTab(*frame, 1);
    // On a real click the exception must be caught before it unwinds into Qt's event code, and it
    // is handed to the dispatch handler exactly once.
    EXPECT_EQ(DispatchedExceptions, 1);
    EXPECT_EQ(frame->Manager->GetActiveFrame(), nullptr);
    EXPECT_FALSE(frame->Host->isHidden());
}

}  // namespace Testing

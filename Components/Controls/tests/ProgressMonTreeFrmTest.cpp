/*
 * Feeds tasks, steps and messages to a TProgressMonTreeFrm and checks its three outputs: the task
 * records in Tasks(), the nodes of its tree and the tab-separated clipboard text. A call goes to
 * the innermost running task, so tests nest BeginTask and EndTask like brackets. Time comes from a
 * manual clock, which fixes refresh counts, the show delay and logged times. Calls from another
 * thread through Monitor() are queued and take effect when the main thread processes its messages.
 */
#include <Components/Controls/FilterTree/VTFilterableStringTree.h>
#include <Components/Controls/Progress/ProgressMonTreeFrm.h>
#include <Platform/Base/TimeSource.h>
#include <Platform/Loop/EventLoop.h>
#include <QXMUtil/TestSupport/CapturedFormatter.h>

#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QFontMetrics>
#include <QGuiApplication>

#include <memory>
#include <regex>
#include <string>
#include <thread>
#include <vector>

namespace {

using namespace Progressmontree;
using Platform::UString;

// 2026-03-04 05:06:07.089 UTC as the starting wall clock; ticks start near their wrap.
constexpr std::int64_t StartWallUs = 1'772'600'767'089'000;
// In milliseconds this is 4,294,960,000, which is 7,296 ms before a 32-bit tick count starts again
// at zero. A test that advances the clock further, such as the one stepping for 10 s, crosses that
// point, so time differences must survive it.
constexpr std::int64_t StartMonotonicNs = 4'294'960'000'000'000;

// Clock and ClockScope come before Frame, so the frame lives entirely on the manual clock.
struct TMonitorFixture : testing::Test
{
    Platform::TManualTimeSource Clock{StartMonotonicNs, StartWallUs};
    Platform::TTimeSourceScope ClockScope{Clock};
    TProgressMonTreeFrm Frame;

    void AdvanceMs(std::int64_t ms) { Clock.Advance(ms * 1000); }
};

// Splits at the line feed alone and leaves the carriage return on the line, which is why expected
// lines end in \r. Text that ends with a line feed yields an empty last entry: "a\r\nb\r\n" gives
// "a\r", "b\r" and "".
std::vector<std::string> SplitLines(const UString& text)
{
    std::vector<std::string> lines;
    std::string line;
    for (char16_t c : text) {
        if (c == u'\n') {
            lines.push_back(line);
            line.clear();
        } else {
            line += static_cast<char>(c);
        }
    }
    lines.push_back(line);
    return lines;
}

// Cuts each UTF-16 unit down to one char, so the result is right for ASCII text only.
std::string Narrow(const UString& text)
{
    return std::string(text.begin(), text.end());
}

TEST_F(TMonitorFixture, OneStepAtATimeRefreshesAboutEveryPercentPlusOnceASecond)
{
    struct TRow
    {
        std::int64_t StepMs;
        std::uint32_t Min;
        std::uint32_t Max;
    };
    // 1000 steps refresh at every 11th (more than 1 %); 10 s of stepping adds about ten.
    for (const TRow row : {TRow{0, 88, 95}, TRow{1, 88, 97}, TRow{10, 88, 115}}) {
        Frame.Show();
        Frame.BeginTask(u"Copy", 1000);
        // Taken after Show and BeginTask, so that refreshes caused by these two are not counted
        // with the steps.
        const std::uint32_t before = Frame.RefreshCount();
        for (int i = 0; i < 1000; ++i) {
            AdvanceMs(row.StepMs);
            Frame.StepWithText(u"step", 1);
        }
        const std::uint32_t refreshes = Frame.RefreshCount() - before;
        EXPECT_GE(refreshes, row.Min) << row.StepMs;
        EXPECT_LE(refreshes, row.Max) << row.StepMs;
        Frame.EndTask(true);
        Frame.Hide();
    }
}

TEST_F(TMonitorFixture, ShowDelayKeepsShortTasksHiddenAndLogsTheLongOneOnce)
{
    TCapturedFormatter log{u"-debug:0x20006"};
    Frame.ShowDelay = 1000;
    Frame.Show();
    Frame.BeginTask(u"Short", 100);
    // 80 steps of 10 ms end at 800 ms, below the delay of 1000 ms.
    for (int i = 0; i < 80; ++i) {
        AdvanceMs(10);
        Frame.StepWithText(u"s", 1);
    }
    Frame.EndTask(true);
    EXPECT_FALSE(Frame.isVisible());
    Frame.Hide();
    EXPECT_TRUE(log.TailsFrom("TProgressMonTreeFrm::UpdateView").empty());

    // A new Show starts the delay afresh. Had it gone on from the first one, the 800 ms already
    // spent would bring the frame up after 200 ms more, and the check at i == 90, which is 910 ms
    // into this run, would fail.
    Frame.Show();
    Frame.BeginTask(u"Long", 150);
    for (int i = 0; i < 150; ++i) {
        AdvanceMs(10);
        Frame.StepWithText(u"s", 1);
        if (i == 90) {
            EXPECT_FALSE(Frame.isVisible());
        }
    }
    EXPECT_TRUE(Frame.isVisible());
    Frame.EndTask(true);
    const auto lines = log.TailsFrom("TProgressMonTreeFrm::UpdateView");
    ASSERT_EQ(lines.size(), 1u);
    // rfind with position 0 tests for a prefix. The prefix stops within the elapsed time, so 1000
    // ms and 1010 ms both match and the test does not depend on which step refreshes the view.
    EXPECT_EQ(lines[0].rfind("TProgressMonTreeFrm::UpdateView - > Show delayed (1000 ms) progress "
                             "dialog, possible long term (10",
                             0),
              0u)
        << lines[0];
    Frame.Hide();
}

TEST_F(TMonitorFixture, FailedTaskShowsImageZeroAndHasNoStopTime)
{
    Frame.Show();
    Frame.BeginTask(u"Send", 3);
    Frame.EndTask(false);
    Virtualtrees::PVirtualNode node = Frame.FVST()->GetFirst();
    ASSERT_NE(node, nullptr);
    // The state image sits in column 1, where a failed task has image 0; column 0 has none, told
    // by -1.
    EXPECT_EQ(Frame.FVST()->ImageIndex(node, 1), 0);
    EXPECT_EQ(Frame.FVST()->ImageIndex(node, 0), -1);
    const auto lines = SplitLines(Frame.ClipboardText(false));
    ASSERT_GE(lines.size(), 3u);
    EXPECT_EQ(lines[2], "Task\tSend\topmTaskDoneFailed\topm_MsgNotInit\t"
                            + Narrow(TaskLogTimeText(StartWallUs)) + "\t\r");
}

TEST_F(TMonitorFixture, WorstMessageTypeStaysAfterLaterInformation)
{
    Frame.Show();
    Frame.BeginTask(u"Check", 1);
    Frame.AddError(u"bad");
    Frame.AddInfo(u"fine");
    Frame.AddWarning(u"hmm");
    ASSERT_EQ(Frame.Tasks().size(), 1u);
    // The type kept for a task only gets worse: neither the information nor the warning that
    // follow may replace the error. All three messages are still stored.
    EXPECT_EQ(Frame.Tasks()[0].WorstMsgType, opm_ErrorMsg);
    EXPECT_EQ(Frame.Tasks()[0].Messages.size(), 3u);
}

// The first step of 1 puts the task at 0, as if it announced the item now being worked on. The
// next step of 2 adds to that and gives 2, not 3. Callers that step before each item thus report
// the items finished so far.
TEST_F(TMonitorFixture, FirstStepOfOneSetsPositionZero)
{
    Frame.Show();
    Frame.BeginTask(u"Walk", 10);
    Frame.StepWithText(u"first", 1);
    EXPECT_EQ(Frame.Tasks()[0].Position, 0);
    EXPECT_EQ(Frame.Tasks()[0].StateText, u"first");
    Frame.StepWithText(u"second", 2);
    EXPECT_EQ(Frame.Tasks()[0].Position, 2);
}

TEST(ProgressMonTreeFrmLifetime, AShownFrameWithRowsNotYetLaidOutGoesCleanly)
{
    // Closing the window lays the rows out; their texts come from tasks that must still live.
    auto frame = std::make_unique<TProgressMonTreeFrm>();
    frame->Show();
    frame->BeginTask(u"Walk", 10);
    frame->StepWithText(u"first", 1);
    frame->BeginTask(u"Inner", 2);
    // Both tasks are still running and no event has been processed since Show. The test passes if
    // the destructor gets through this without a crash; there is nothing else to compare.
    frame.reset();
    SUCCEED();
}

TEST_F(TMonitorFixture, CallsWithoutATaskDoNothing)
{
    Frame.Show();
    Frame.EndTask(true);
    Frame.SetPosition(5);
    Frame.AddError(u"nobody");
    Frame.StepWithText(u"x", 1);
    EXPECT_TRUE(Frame.Tasks().empty());
    Frame.BeginTask(u"One", 1);
    Frame.EndTask(true);
    // The task has already ended, so this second EndTask finds none running and must not turn its
    // state into a failure.
    Frame.EndTask(false);
    ASSERT_EQ(Frame.Tasks().size(), 1u);
    EXPECT_EQ(Frame.Tasks()[0].State, opmTaskDoneOK);
}

// RunningChildren counts open child tasks and falls back to 0 when the inner one ends, while
// ChildCount keeps the total. Parent is an index into Tasks(), so 0 means the outer task here. The
// message added after the inner EndTask goes to the outer task again.
TEST_F(TMonitorFixture, NestedTasksFollowTheInnermostRunningOne)
{
    Frame.SetMessageView(true);
    Frame.Show();
    Frame.BeginTask(u"Outer", 2);
    Frame.BeginTask(u"Inner", 2);
    EXPECT_EQ(Frame.Tasks()[0].RunningChildren, 1);
    Frame.AddInfo(u"in");
    Frame.EndTask(true);
    Frame.AddInfo(u"out");
    EXPECT_EQ(Frame.Tasks()[0].RunningChildren, 0);
    EXPECT_EQ(Frame.Tasks()[0].ChildCount, 1);
    EXPECT_EQ(Frame.Tasks()[1].Parent, 0);
    EXPECT_EQ(Frame.Tasks()[0].Messages.size(), 1u);
    EXPECT_EQ(Frame.Tasks()[1].Messages.size(), 1u);
    // Tree mode: the outer task with its message, then the child task.
    auto* tree = Frame.FVST();
    Virtualtrees::PVirtualNode outer = tree->GetFirst();
    ASSERT_NE(outer, nullptr);
    EXPECT_EQ(tree->Text(outer, 0), u"Outer");
    // With messages shown in the tree, the children of a task are its messages and its child tasks
    // together: "out" and Inner make 2.
    EXPECT_EQ(tree->ChildCount(outer), 2u);
    EXPECT_EQ(tree->Text(tree->GetFirstChild(outer), 0), u"out");
    Virtualtrees::PVirtualNode inner = tree->GetNextSibling(tree->GetFirstChild(outer));
    EXPECT_EQ(tree->Text(inner, 0), u"Inner");
    EXPECT_EQ(tree->ImageIndex(inner, 1), 1);
    // Flat mode: one node per task.
    Frame.SetViewMode(1);
    // In the flat list the inner task becomes a root beside the outer one; back in tree mode
    // below, there is 1 root again.
    EXPECT_EQ(tree->RootNodeCount(), 2u);
    Frame.SetMessageView(false);
    Frame.SetViewMode(0);
    EXPECT_EQ(tree->RootNodeCount(), 1u);
    // With the message view off, a task's text is its name followed by " : ", where the same node
    // read plain "Outer" before.
    EXPECT_EQ(tree->Text(tree->GetFirst(), 0), u"Outer : ");
}

TEST_F(TMonitorFixture, TheFlatListShowsAMessageOfSeveralLinesWhole)
{
    Frame.SetMessageView(true);
    Frame.resize(400, 250);
    Frame.Show();
    Frame.BeginTask(u"Task", 1);
    Frame.AddInfo(u"one");
    Frame.AddWarning(u"first line\nsecond line\nthird line");
    Frame.EndTask(true);
    auto* tree = Frame.FVST();
    Frame.SetViewMode(1);
    // This is QWidget's show(), not the frame's own Show() called above. The widget has to be on
    // screen and its events processed before visualRect gives row heights that mean anything.
    Frame.show();
    QApplication::processEvents();
    Virtualtrees::PVirtualNode task = tree->GetFirst();
    ASSERT_NE(task, nullptr);
    Virtualtrees::PVirtualNode single = tree->GetFirstChild(task);
    ASSERT_NE(single, nullptr);
    Virtualtrees::PVirtualNode several = tree->GetNextSibling(single);
    ASSERT_NE(several, nullptr);
    EXPECT_EQ(tree->Text(several, 0), u"first line\nsecond line\nthird line");
    EXPECT_TRUE(Virtualtrees::TVirtualStringTree::IsMultiline(several));
    EXPECT_FALSE(Virtualtrees::TVirtualStringTree::IsMultiline(task));
    const int taskHeight = tree->visualRect(tree->IndexOf(task)).height();
    const int singleHeight = tree->visualRect(tree->IndexOf(single)).height();
    const int severalHeight = tree->visualRect(tree->IndexOf(several)).height();
    EXPECT_EQ(singleHeight, taskHeight);
    // Three lines need at least three line spacings. The second check compares with a one-line
    // row, so a row that is merely tall for every node does not pass.
    const int lineSpacing = QFontMetrics(tree->font()).lineSpacing();
    EXPECT_GE(severalHeight, 3 * lineSpacing);
    EXPECT_GT(severalHeight, taskHeight + lineSpacing);

    // The tree view lists the same messages on one line each.
    Frame.SetViewMode(0);
    QApplication::processEvents();
    EXPECT_FALSE(Virtualtrees::TVirtualStringTree::IsMultiline(
        tree->GetNextSibling(tree->GetFirstChild(tree->GetFirst()))));
}

TEST_F(TMonitorFixture, StateCallbackHearsAttachShowHideDetach)
{
    // The handler takes a lambda without captures, which can reach a static variable but not a
    // local one. It is cleared first because it keeps its contents if the test is run repeatedly
    // in one process.
    static std::vector<int> events;
    events.clear();
    int owner = 0;
    const Qxminfo_ns::TOPMNotifyHandler handler{&owner,
                                                [](void*, int event) { events.push_back(event); }};
    EXPECT_TRUE(Frame.Monitor().SetNotifyHandler(handler));
    // A second handler is refused while one is set; passing an empty one detaches it and makes
    // room again.
    EXPECT_FALSE(Frame.Monitor().SetNotifyHandler(handler));
    Frame.Show();
    Frame.Show();
    Frame.Hide();
    Frame.Hide();
    EXPECT_TRUE(Frame.Monitor().SetNotifyHandler({}));
    // Attach gives 1, show 3, hide 4 and detach 2. The repeated Show and Hide change nothing and
    // so send no event.
    EXPECT_EQ(events, (std::vector<int>{1, 3, 4, 2}));
}

TEST_F(TMonitorFixture, CallsFromAWorkerRunOnTheMainThreadInOrder)
{
    Frame.Show();
    std::thread worker([this] {
        Qxminfo_ns::IOPMProgressMonitor& monitor = Frame.Monitor();
        monitor.BeginTask(u"Worker", 4);
        monitor.StepWithText(u"one", 1);
        monitor.AddWarning(u"careful");
        monitor.EndTask(true);
    });
    // Joining before any message is processed works because the worker's calls do not wait for the
    // main thread. It also proves that they were only queued: Tasks() is still empty until
    // ProcessMessages runs them in their order.
    worker.join();
    EXPECT_TRUE(Frame.Tasks().empty());
    Platform::ProcessMessages();
    ASSERT_EQ(Frame.Tasks().size(), 1u);
    EXPECT_EQ(Frame.Tasks()[0].Name, u"Worker");
    EXPECT_EQ(Frame.Tasks()[0].Position, 0);
    EXPECT_EQ(Frame.Tasks()[0].WorstMsgType, opm_WarnMsg);
    EXPECT_EQ(Frame.Tasks()[0].State, opmTaskDoneOK);
}

// The clock moves 5 ms between calls, so every logged time names its event: 0 starts Run, 10
// starts Child, 20 is the error and 30 ends Run. Child ends at 25, but as it failed its stop time
// stays empty. Run keeps opm_InfoMsg, since the worse messages belong to Child.
TEST_F(TMonitorFixture, ClipboardTextOfTwoTasksAndThreeMessages)
{
    Frame.Show();
    Frame.BeginTask(u"Run", 2);
    AdvanceMs(5);
    Frame.AddInfo(u"started");
    AdvanceMs(5);
    Frame.BeginTask(u"Child", 1);
    AdvanceMs(5);
    Frame.AddWarning(u"slow");
    AdvanceMs(5);
    Frame.AddError(u"broken");
    AdvanceMs(5);
    Frame.EndTask(false);
    AdvanceMs(5);
    Frame.EndTask(true);
    const auto at = [](std::int64_t ms) {
        return Narrow(TaskLogTimeText(StartWallUs + ms * 1000));
    };
    const std::vector<std::string> expected{
        "TASKRECORD FORMAT\tTaskname\tTaskInternalState\tTaskUserState\tTaskStartTime\t"
        "TaskStopTime\r",
        "MESSAGERECORD FORMAT\t\t\tMessageType\tMessageText\tMessageLogTime\r",
        "Task\tRun\topmTaskDoneOK\topm_InfoMsg\t" + at(0) + "\t" + at(30) + "\r",
        "TaskMessage\t\t\topm_InfoMsg\tstarted\t" + at(5) + "\r",
        "Task\tChild\topmTaskDoneFailed\topm_ErrorMsg\t" + at(10) + "\t\r",
        "TaskMessage\t\t\topm_WarnMsg\tslow\t" + at(15) + "\r",
        "TaskMessage\t\t\topm_ErrorMsg\tbroken\t" + at(20) + "\r",
        "",
    };
    EXPECT_EQ(SplitLines(Frame.ClipboardText(false)), expected);

    // With application info the same records follow after a few leading lines, so the tail is
    // compared counting from the end.
    const auto withInfo = SplitLines(Frame.ClipboardText(true));
    ASSERT_GE(withInfo.size(), 4u);
    EXPECT_EQ(withInfo[0], "Application info\r");
    EXPECT_EQ(withInfo[1], "Title\t" + QGuiApplication::applicationDisplayName().toStdString()
                               + ", Series K7\r");
    EXPECT_TRUE(std::regex_match(withInfo[2], std::regex("Version\t\\d+\\.\\d+\\.\\d+\r")))
        << withInfo[2];
    const std::vector<std::string> tail(withInfo.end() - static_cast<long>(expected.size()),
                                        withInfo.end());
    EXPECT_EQ(tail, expected);

    Frame.CopyToClipboard(false);
    EXPECT_EQ(QGuiApplication::clipboard()->text().toStdString(),
              Narrow(Frame.ClipboardText(false)));
}

TEST(OpmTreeTaskTest, TextsOfStatesTypesAndTimes)
{
    EXPECT_EQ(TaskStateText(0), u"opmUndefinedState");
    EXPECT_EQ(TaskStateText(8), u"opmTaskNoEndErr");
    EXPECT_EQ(TaskStateText(3), u"taskstate UNKONWN");
    EXPECT_EQ(MessageTypeText(-1), u"opm_MsgNotInit");
    EXPECT_EQ(MessageTypeText(1), u"opm_SuccessMsg");
    EXPECT_EQ(MessageTypeText(4), u"task/message type UNKONWN");
    // The start time lies 89 ms past a full second, which the text gives as .89. Date and hour are
    // matched by pattern only, so the check holds for whatever local time is written.
    const std::string text = Narrow(TaskLogTimeText(StartWallUs));
    EXPECT_TRUE(std::regex_match(text, std::regex(R"(\d{4}-\d\d-\d\d \d\d:\d\d:\d\d\.89)")))
        << text;
}

}  // namespace

/*
 * Runs TOPMRunable tasks against recording monitors and compares the exact list of calls that
 * arrive, so a wrong order or a superfluous call fails as well as a missing one. A task reaches
 * its monitor through process-wide state: OPMSetMonitor installs it and OPMShow makes it active.
 * TMonitorScope supplies a monitor for most tests, while the hiding test installs its own and has
 * to take it out again.
 */
#include <QXMUtil/Progress/OPMRunable.h>
#include <QXMUtil/TestSupport/RecordingProgressMonitor.h>

#include <gtest/gtest.h>

using Qxminfo_ns::TOPMRunable;
using Testing::TMonitorScope;
using Testing::TRecordingProgressMonitor;

namespace {

// Accepts calls until told to hide itself at a given call.
class THidingMonitor : public TRecordingProgressMonitor
{
public:
    void SetPosition(std::uint32_t position) override
    {
        // Recording comes first, so the position that triggers the hiding stands in the list
        // before "Hide".
        TRecordingProgressMonitor::SetPosition(position);
        if (position >= HideAtPosition)
            Qxminfo_ns::OPMHide();
    }

    // With this largest 32-bit value as default, hiding practically needs a test to set a lower
    // limit.
    std::uint32_t HideAtPosition = 0xFFFFFFFF;
};

}  // namespace

TEST(OPMRunableTest, WithoutShownMonitorNothingIsSent)
{
    Qxminfo_ns::OPMSetMonitor(nullptr);
    TOPMRunable task;
    task.Begin(u"Start", 5);
    EXPECT_FALSE(task.IsActive());
    EXPECT_FALSE(task.SetPosition(2));
    task.Step(1);
    task.End(true);

    // Here a monitor is installed but not shown, which has to silence the task just as having none
    // does.
    TMonitorScope scope(false);
    task.Begin(u"Start", 5);
    task.Step(1);
    EXPECT_TRUE(scope.Monitor.Calls.empty());
}

TEST(OPMRunableTest, PositionOnlyMovesForward)
{
    TMonitorScope scope;
    TOPMRunable task;
    task.Begin(u"Start", 5);
    EXPECT_TRUE(task.SetPosition(2));
    EXPECT_FALSE(task.SetPosition(2));
    EXPECT_FALSE(task.SetPosition(1));
    // From position 2, a step of 0 sends nothing and a step of 2 gives 4. The step of 1 to 5 sends
    // the position before its text "Half", while a step of 0 drops even its text "Same". SetText
    // sends without moving.
    task.Step(0);
    task.Step(2);
    task.StepWithText(u"Half", 1);
    task.StepWithText(u"Same", 0);
    task.SetText(u"Last");
    const std::vector<std::string> expected{"BeginTask(Start,5)", "SetPosition(2)",
                                            "SetPosition(4)",     "SetPosition(5)",
                                            "SetTaskText(Half)",  "SetTaskText(Last)"};
    EXPECT_EQ(scope.Monitor.Calls, expected);
    EXPECT_EQ(task.Position(), 5u);
}

TEST(OPMRunableTest, EndTwiceEndsOnce)
{
    TMonitorScope scope;
    TOPMRunable task;
    task.Begin(u"Start", 1);
    task.End(false);
    // The first End settles the result, so the later true neither changes EndTask(0) nor adds a
    // call.
    task.End(true);
    const std::vector<std::string> expected{"BeginTask(Start,1)", "EndTask(0)"};
    EXPECT_EQ(scope.Monitor.Calls, expected);
}

TEST(OPMRunableTest, RangeGoesToTheMonitorOnlyWhileActive)
{
    TMonitorScope scope;
    TOPMRunable task;
    // The ranges 7 and 9 fall outside Begin and End and are dropped; only 1000 arrives.
    task.SetRange(7);
    task.Begin(u"Load", 4);
    task.SetRange(1000);
    EXPECT_TRUE(task.IsActive());
    task.End(true);
    task.SetRange(9);
    const std::vector<std::string> expected{"BeginTask(Load,4)", "SetTaskSize(1000)", "EndTask(1)"};
    EXPECT_EQ(scope.Monitor.Calls, expected);
}

TEST(OPMRunableTest, RefusedCallMakesTheTaskInactive)
{
    THidingMonitor monitor;
    monitor.HideAtPosition = 2;
    Qxminfo_ns::OPMSetMonitor(&monitor);
    Qxminfo_ns::OPMShow();
    TOPMRunable task;
    task.Begin(u"Start", 4);
    EXPECT_TRUE(task.SetPosition(1));
    EXPECT_TRUE(task.SetPosition(2));  // accepted; the monitor hides itself afterwards
    // The hidden monitor refuses 3, and that refusal ends the task's activity, so the End below
    // sends no EndTask.
    EXPECT_FALSE(task.SetPosition(3));
    EXPECT_FALSE(task.IsActive());
    task.End(true);
    const std::vector<std::string> expected{"Show", "BeginTask(Start,4)", "SetPosition(1)",
                                            "SetPosition(2)", "Hide"};
    EXPECT_EQ(monitor.Calls, expected);
    // The monitor is a local object, and the installed pointer must not outlive it.
    Qxminfo_ns::OPMSetMonitor(nullptr);
}

TEST(OPMRunableTest, DetailTextAndInformationOnlyWhileActive)
{
    TMonitorScope scope;
    TOPMRunable task;
    task.SetDetailText(u"Before");
    task.AddInfo(u"Before");
    task.Begin(u"Start", 1);
    task.SetDetailText(u"Detail");
    task.AddInfo(u"Note");
    task.End(true);
    task.SetDetailText(u"After");
    task.AddInfo(u"After");
    const std::vector<std::string> expected{"BeginTask(Start,1)", "SetDetailText(Detail)",
                                            "AddInfo(Note)", "EndTask(1)"};
    EXPECT_EQ(scope.Monitor.Calls, expected);
}

/*
 * Calls the OPM functions directly and checks both their answers and what a recording monitor
 * receives. Each call goes to one installed monitor and is refused unless that monitor has been
 * shown, with OPMGetRefusal telling the reason. The thread matters too: a worker may report
 * progress but does not count as active.
 */
#include <QXMUtil/Progress/ProgressMonitor.h>
#include <QXMUtil/TestSupport/RecordingProgressMonitor.h>

#include <gtest/gtest.h>

#include <thread>

using namespace Qxminfo_ns;
using Testing::TMonitorScope;
using Testing::TRecordingProgressMonitor;

TEST(ProgressMonitorTest, RefusesWithoutMonitorAndBeforeShow)
{
    OPMSetMonitor(nullptr);
    EXPECT_FALSE(OPMBeginTask(u"Load", 3));
    EXPECT_EQ(OPMGetRefusal(), TOPMRefusal::orNoMonitor);
    EXPECT_FALSE(OPMIsActive());
    EXPECT_FALSE(OPMShow());
    EXPECT_FALSE(OPMHide());

    // With a monitor installed but not shown, the reason changes from orNoMonitor to orNotActive.
    TMonitorScope scope(false);
    EXPECT_FALSE(OPMBeginTask(u"Load", 3));
    EXPECT_EQ(OPMGetRefusal(), TOPMRefusal::orNotActive);
    EXPECT_FALSE(OPMIsActive());
    EXPECT_TRUE(scope.Monitor.Calls.empty());
}

TEST(ProgressMonitorTest, PassesEveryCallOnWhileShown)
{
    TMonitorScope scope;
    EXPECT_TRUE(OPMIsActive());
    EXPECT_TRUE(OPMBeginTask(u"Load", 3));
    EXPECT_TRUE(OPMSetTaskSize(4));
    EXPECT_TRUE(OPMSetPosition(2));
    EXPECT_TRUE(OPMSetTaskText(u"Parts"));
    EXPECT_TRUE(OPMSetDetailText(u"io.xml"));
    EXPECT_TRUE(OPMStepWithText(u"Strings", 1));
    EXPECT_TRUE(OPMAddInfo(u"i"));
    EXPECT_TRUE(OPMAddError(u"e"));
    EXPECT_TRUE(OPMSuspend());
    EXPECT_TRUE(OPMResume());
    EXPECT_TRUE(OPMEndTask(true));
    EXPECT_TRUE(OPMHide());
    // The monitor is still installed but hidden, so position 3 is refused and missing from the
    // list.
    EXPECT_FALSE(OPMSetPosition(3));
    const std::vector<std::string> expected{
        "BeginTask(Load,3)",
        "SetTaskSize(4)",
        "SetPosition(2)",
        "SetTaskText(Parts)",
        "SetDetailText(io.xml)",
        "StepWithText(Strings,1)",
        "AddInfo(i)",
        "AddError(e)",
        "Suspend",
        "Resume",
        "EndTask(1)",
        "Hide",
    };
    EXPECT_EQ(scope.Monitor.Calls, expected);
}

TEST(ProgressMonitorTest, InstallingAgainLeavesTheMonitorInactive)
{
    TMonitorScope scope;
    // Installing succeeds even for the monitor already in place, but it drops the shown state, so
    // OPMShow would be needed again.
    EXPECT_TRUE(OPMSetMonitor(&scope.Monitor));
    EXPECT_FALSE(OPMIsActive());
    EXPECT_EQ(OPMGetRefusal(), TOPMRefusal::orNotActive);
    EXPECT_EQ(OPMGetMonitor(), &scope.Monitor);
}

TEST(ProgressMonitorTest, WorkerThreadsReportButAreNeverActive)
{
    TMonitorScope scope;
    bool began = false;
    // These flags start with the opposite of what is expected, so a worker that never assigned
    // them would fail the test. The join lets them be plain variables, as they are read only after
    // the thread has ended.
    bool active = true;
    bool suspended = true;
    std::thread([&] {
        began = OPMBeginTask(u"Worker", 1);
        active = OPMIsActive();
        suspended = OPMSuspend();
    }).join();
    EXPECT_TRUE(began);
    EXPECT_FALSE(active);
    EXPECT_FALSE(suspended);
    EXPECT_EQ(scope.Monitor.Calls, std::vector<std::string>{"BeginTask(Worker,1)"});
}

TEST(ProgressMonitorTest, NotifyHandlerOnce)
{
    TRecordingProgressMonitor monitor;
    int object = 0;
    const TOPMNotifyHandler handler{&object, [](void*, int) {}};
    EXPECT_TRUE(monitor.SetNotifyHandler(handler));
    // A second handler is refused even when it equals the first.
    EXPECT_FALSE(monitor.SetNotifyHandler(handler));
}

#include "AsyncTestSupport.h"

#include <Components/Threads/AsyncTaskBase.h>
#include <Components/Threads/AsynchExecBase.h>
#include <Components/Threads/AsynchServiceBase.h>
#include <Components/Threads/ThreadsLog.h>
#include <Platform/Base/Exception.h>
#include <Platform/Threads/ThreadFault.h>
#include <Platform/Threads/ThreadRegistry.h>
#include <Testing/ScriptedPresenter.h>

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace Qxmthreads_ns {

namespace {

// Records its steps in order, with the clock at the begin.
class TRecordingTask : public TQXMAsyncTaskBase
{
public:
    TRecordingTask(std::int32_t mode, IQXMAsyncService* service)
        : TQXMAsyncTaskBase(mode, service, "REC")
    {
        // A normal priority: a background worker may wait long on a loaded machine.
        (void)SetPriority(16);
    }

    void DoBeginTask() override
    {
        Note("begin");
        BeginTime = static_cast<std::int64_t>(Platform::GetTickCount64());
        BeginThread = Platform::GetCurrentThreadId();
    }
    void TaskRunLoop() override
    {
        Note("run");
        RunCanceled = IsCanceled();
        if (Body)
            Body();
        ++Runs;
    }
    bool DoEndTask() override
    {
        Note("end");
        EndThread = Platform::GetCurrentThreadId();
        ++Ends;
        return true;
    }
    void DoCancelTask() override
    {
        Note("cancel");
        ++Cancels;
    }

    std::vector<std::string> Steps()
    {
        const std::lock_guard guard(FLock);
        return FSteps;
    }

    std::function<void()> Body;
    std::atomic<int> Runs{0};
    std::atomic<int> Ends{0};
    std::atomic<int> Cancels{0};
    std::atomic<bool> RunCanceled{true};
    std::atomic<std::int64_t> BeginTime{0};
    std::atomic<std::uint32_t> BeginThread{0};
    std::atomic<std::uint32_t> EndThread{0};

private:
    void Note(const char* step)
    {
        const std::lock_guard guard(FLock);
        FSteps.emplace_back(step);
    }

    std::mutex FLock;
    std::vector<std::string> FSteps;
};

// Of a lower priority than normal; counts the asks for it that come from other threads than
// the main one.
class TLowTask : public TRecordingTask
{
public:
    explicit TLowTask(IQXMAsyncService* service)
        : TRecordingTask(AsyncExecModePooled, service)
    {
        (void)SetPriority(10);
    }

    std::int32_t GetPriority() override
    {
        if (!Platform::IsMainThread())
            ++WorkerAsks;
        return TRecordingTask::GetPriority();
    }

    std::atomic<int> WorkerAsks{0};
};

class AsyncTaskTest : public testing::Test, protected TThreadsTestBase
{
protected:
    ~AsyncTaskTest() override
    {
        if (FTask)
            FTask->Detach();
        FTask.reset();
        FService.reset();
    }

    TRecordingTask& MakeTask()
    {
        FService = std::make_unique<TQXMAsynchServiceBase>();
        FTask = std::make_unique<TRecordingTask>(AsyncExecModePooled, FService.get());
        return *FTask;
    }

    bool QueuedResultDone() const { return CountLines(u"queuing result done") > 0; }

    std::unique_ptr<TQXMAsynchServiceBase> FService;
    std::unique_ptr<TRecordingTask> FTask;
};

}  // namespace

TEST_F(AsyncTaskTest, RunBeginsHereRunsOnTheWorkerAndEndsOnTheMainThread)
{
    TRecordingTask& task = MakeTask();
    EXPECT_FALSE(task.Execute(false));
    ASSERT_TRUE(SpinUntil([&] { return task.Ends.load() == 1; }, true));
    EXPECT_EQ(task.Steps(), (std::vector<std::string>{"begin", "run", "end"}));
    EXPECT_EQ(task.BeginThread.load(), Platform::GetCurrentThreadId());
    EXPECT_EQ(task.EndThread.load(), Platform::GetCurrentThreadId());
    EXPECT_FALSE(task.RunCanceled.load());
    for (const char16_t* line :
         {u"Task AESTVCL0-T(REC) set event", u"Task AESTVCL0-T(REC) got event",
          u"Task AESTVCL0-T(REC) running...", u"Task AESTVCL0-T(REC) finished",
          u"Task AESTVCL0-T(REC) queuing result..", u"Task AESTVCL0-T(REC) queuing result done",
          u"Task AESTVCL0-T(REC) processing result...",
          u"Task AESTVCL0-T(REC) processing result finished"})
        EXPECT_EQ(CountLines(line), 1u) << Platform::UStringToUtf8(line);
}

TEST_F(AsyncTaskTest, DelayedRequestsCollapseIntoOneRunAfterTheLast)
{
    TRecordingTask& task = MakeTask();
    task.SetDelay(200);
    task.Execute(false);
    FLog.AdvanceMs(100);
    const std::int64_t second = Now();
    task.Execute(false);
    EXPECT_EQ(task.GetDueTime(), TraceTimeMs() + 200);
    for (int ms = 0; ms < 199; ++ms) {
        FLog.AdvanceMs(1);
        Pump();
    }
    EXPECT_TRUE(task.Steps().empty());
    FLog.AdvanceMs(1);
    ASSERT_TRUE(SpinUntil([&] { return task.Ends.load() == 1; }, true));
    EXPECT_EQ(task.BeginTime.load(), second + 200);
    EXPECT_EQ(task.Runs.load(), 1);
    EXPECT_EQ(task.GetDueTime(), 0);
}

TEST_F(AsyncTaskTest, RestartDropsTheQueuedResultAndCancelsBeforeTheNewBegin)
{
    TRecordingTask& task = MakeTask();
    task.Execute(false);
    ASSERT_TRUE(SpinUntil([&] { return QueuedResultDone(); }, false));
    task.Execute(false);
    EXPECT_EQ(CountLines(u"Task AESTVCL0-T(REC) processing reset on cancel ..."), 1u);
    EXPECT_EQ(CountLines(u"Task AESTVCL0-T(REC) processing reset on cancel finished"), 1u);
    ASSERT_TRUE(SpinUntil([&] { return task.Ends.load() == 1; }, true));
    EXPECT_EQ(task.Steps(),
              (std::vector<std::string>{"begin", "run", "cancel", "begin", "run", "end"}));
}

TEST_F(AsyncTaskTest, CancelWithoutARunDoesNothingAfterAProcessedRunResetsOnce)
{
    TRecordingTask& task = MakeTask();
    task.Cancel();
    task.Cancel();
    EXPECT_EQ(task.Cancels.load(), 0);
    EXPECT_EQ(CountLines(u"reset on cancel"), 0u);

    task.Execute(false);
    ASSERT_TRUE(SpinUntil([&] { return task.Ends.load() == 1; }, true));
    task.Cancel();
    task.Cancel();
    EXPECT_EQ(task.Cancels.load(), 1);
    EXPECT_EQ(CountLines(u"Task AESTVCL0-T(REC) reset on cancel, without taskcancel"), 1u);
}

TEST_F(AsyncTaskTest, RequestsWhileLockedGiveOneRunAtTheUnlock)
{
    TRecordingTask& task = MakeTask();
    task.Lock();
    EXPECT_EQ(task.GetLockCount(), 1);
    for (int i = 0; i < 3; ++i)
        task.Execute(false);
    for (int i = 0; i < 100; ++i)
        Pump();
    EXPECT_TRUE(task.Steps().empty());
    task.Unlock();
    EXPECT_EQ(task.GetLockCount(), 0);
    ASSERT_TRUE(SpinUntil([&] { return task.Ends.load() == 1; }, true));
    for (int i = 0; i < 100; ++i)
        Pump();
    EXPECT_EQ(task.Runs.load(), 1);
    EXPECT_EQ(task.Steps(), (std::vector<std::string>{"begin", "run", "end"}));
}

TEST_F(AsyncTaskTest, WaitDuringTheBodyProcessesTheResultHere)
{
    TRecordingTask& task = MakeTask();
    std::atomic<bool> inBody{false};
    std::atomic<bool> release{false};
    task.Body = [&] {
        inBody = true;
        while (!release.load())
            std::this_thread::yield();
    };
    std::thread releaser([&] {
        (void)SpinUntil([&] { return inBody.load(); }, false);
        release = true;
    });
    task.Execute(false);
    EXPECT_TRUE(task.WaitFor(IQXMAsyncExecCtrl::NoTimeOut));
    releaser.join();
    EXPECT_EQ(task.Ends.load(), 1);
    EXPECT_EQ(Platform::MainThread::RemoveQueued(task.GetExecutor()), 0u);
    for (int i = 0; i < 100; ++i)
        Pump();
    EXPECT_EQ(task.Ends.load(), 1);
}

TEST_F(AsyncTaskTest, WaitAfterTheResultWasProcessedEndsFalseAtTheDeadline)
{
    TRecordingTask& task = MakeTask();
    task.Execute(false);
    ASSERT_TRUE(SpinUntil([&] { return task.Ends.load() == 1; }, true));
    const std::int64_t start = Now();
    std::atomic<bool> waiting{true};
    std::thread clock([&] {
        while (waiting.load()) {
            FLog.AdvanceMs(1);
            std::this_thread::yield();
        }
    });
    const bool result = task.WaitFor(100);
    waiting = false;
    clock.join();
    EXPECT_FALSE(result);
    EXPECT_GE(Now(), start + 100);
    EXPECT_EQ(task.Ends.load(), 1);
}

TEST_F(AsyncTaskTest, ServiceServesOnlyPooledExecutorsAndNamesThemInOrder)
{
    TQXMAsynchServiceBase service;
    EXPECT_EQ(service.GetExecutor(AsyncExecModeNone), nullptr);
    EXPECT_EQ(service.GetExecutor(2), nullptr);
    EXPECT_TRUE(service.GetExecutors().empty());

    TRecordingTask task(AsyncExecModePooled, &service);
    ASSERT_EQ(service.GetExecutors().size(), 2u);
    EXPECT_EQ(service.GetExecutors()[0]->GetName(), "AESTVCL0");
    EXPECT_EQ(service.GetExecutors()[1]->GetName(), "AESTVCL1");
    EXPECT_EQ(task.GetExecutor(), static_cast<IQXMAsyncExec*>(service.GetExecutors()[0].get()));
    EXPECT_EQ(service.GetExecutors()[1]->GetThreadName(), "AESTVCL1-T(ASYNC_SVC_CYCLE)");
    EXPECT_TRUE(task.IsAttached());

    service.PreallocateExecutors(AsyncExecModePooled, 4);
    ASSERT_EQ(service.GetExecutors().size(), 4u);
    EXPECT_EQ(service.GetExecutors()[3]->GetName(), "AESTVCL3");
    task.Detach();
    EXPECT_FALSE(task.IsAttached());
    EXPECT_TRUE(service.GetExecutors()[0]->IsFree());
}

// A task takes its executor in its base's constructor, so the worker may start before the
// task is whole: it asks the task nothing until the task runs.
TEST_F(AsyncTaskTest, TheWorkerTakesTheTasksPriorityAtItsFirstRun)
{
    TQXMAsynchServiceBase service;
    {
        TLowTask unrun(&service);
        unrun.Detach();
        EXPECT_EQ(unrun.WorkerAsks.load(), 0);
    }
    TLowTask task(&service);
    (void)task.Execute(false);
    ASSERT_TRUE(SpinUntil([&] { return task.Ends.load() == 1; }, true));
    EXPECT_EQ(task.WorkerAsks.load(), 1);
    auto* executor = dynamic_cast<TQXMAsynchExecBase*>(task.GetExecutor());
    ASSERT_NE(executor, nullptr);
    EXPECT_EQ(executor->GetThread()->Priority(), Platform::TThreadPriority::tpLowest);
    task.Detach();
}

TEST_F(AsyncTaskTest, SynchronousRunOfAnUnattachedTaskRunsAllStepsHere)
{
    TRecordingTask task(AsyncExecModeNone, nullptr);
    EXPECT_TRUE(task.Execute(true));
    EXPECT_EQ(task.Steps(), (std::vector<std::string>{"begin", "run", "end"}));
    EXPECT_FALSE(task.RunCanceled.load());
    EXPECT_EQ(task.GetExecutor(), nullptr);
    EXPECT_FALSE(task.Execute(false));
    EXPECT_EQ(task.Runs.load(), 1);
}

TEST_F(AsyncTaskTest, ExecutorWithoutLoopEventStaysUninitialised)
{
    TQXMAsynchExecBase executor("FAULTY");
    TRecordingTask task(AsyncExecModeNone, nullptr);
    Platform::ArmEventCreateFault(1);
    EXPECT_FALSE(executor.SetTask(&task));
    Platform::DisarmEventCreateFault();
    EXPECT_EQ(LinesWith(u"::Init -> failed to create loop event! err(0x00000018)").size(), 1u);
    EXPECT_FALSE(executor.IsInitialized());
    executor.Start();
    EXPECT_FALSE(executor.Cancel());
    EXPECT_FALSE(executor.WaitFor(0));
    executor.Done();
    EXPECT_TRUE(task.Steps().empty());
}

TEST_F(AsyncTaskTest, ThrowingBodyIsReportedAndLeavesTheExecutorUsable)
{
    Testing::TScriptedPresenter presenter;
    presenter.Expect(0xA0000000, 1);
    TRecordingTask& task = MakeTask();
    task.Body = [] { throw Platform::Exception(u"body failed"); };
    task.Execute(false);
    ASSERT_TRUE(SpinUntil([&] { return !presenter.Requests().empty(); }, true));
    EXPECT_EQ(presenter.Requests()[0].Text, u"body failed");
    EXPECT_EQ(CountLines(u"TQXMAsynchExecBase::ExecLoop : body failed"), 1u);
    EXPECT_EQ(CountLines(u"queuing result"), 0u);

    task.Body = nullptr;
    task.Execute(false);
    ASSERT_TRUE(SpinUntil([&] { return task.Ends.load() == 1; }, true));
    EXPECT_EQ(task.Runs.load(), 1);
}

TEST_F(AsyncTaskTest, ServiceGoneWhileAResultWaitsTakesTheResultAlong)
{
    TRecordingTask& task = MakeTask();
    task.Execute(false);
    ASSERT_TRUE(SpinUntil([&] { return QueuedResultDone(); }, false));
    FService.reset();
    EXPECT_EQ(task.Cancels.load(), 1);
    FTask.reset();
    for (int i = 0; i < 100; ++i)
        Pump();
}

}  // namespace Qxmthreads_ns

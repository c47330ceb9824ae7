/*
 * Pools executors for asynchronous tasks and starts delayed tasks when they fall due. Handing out
 * an executor also starts the service's own cycle task, which in turn occupies an executor of the
 * pool. The cycle does not walk the pool itself: it queues SchedulerPass to the main thread, and
 * that pass looks at the executors. Once the last executor held by anything but the cycle is given
 * back, the cycle is cancelled; the next request starts it again.
 */
#include "AsynchServiceBase.h"

#include <Components/Threads/ThreadsLog.h>
#include <Platform/Loop/EventLoop.h>
#include <QXMUtil/Log/InfoFormatter.h>

#include <chrono>
#include <string>
#include <thread>

namespace Qxmthreads_ns {

namespace {

constexpr std::uint32_t LogFreeFailed = 0x10001;
constexpr char16_t TextFreeFailed[] =
    u"~TQXMAsynchServiceBase::TQXMAsynchServiceBase - Failed to free executer!";

constexpr char CycleTaskName[] = "ASYNC_SVC_CYCLE";
constexpr char ExecutorNamePrefix[] = "AESTVCL";

}  // namespace

TQXMTask_AsynchServiceBaseCycle::TQXMTask_AsynchServiceBaseCycle()
    : TQXMAsyncTaskBase(AsyncExecModePooled, nullptr, CycleTaskName)
{}

void TQXMTask_AsynchServiceBaseCycle::DoBeginTask()
{
    // The cast gives null for a service of another type; TaskRunLoop then returns at once and
    // RemoveQueuedPasses does nothing.
    FService = dynamic_cast<TQXMAsynchServiceBase*>(GetService());
}

void TQXMTask_AsynchServiceBaseCycle::TaskRunLoop()
{
    TQXMAsynchServiceBase* service = FService;
    if (!service)
        return;
    while (!IsCanceled()) {
        // The service pointer is also the key under which the pass is queued, so RemoveQueued with
        // the same pointer takes back the passes that have not run yet.
        Platform::MainThread::Queue(service, [service] { service->SchedulerPass(); });
        // Real time: the pass itself compares the due times with the trace clock.
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

bool TQXMTask_AsynchServiceBaseCycle::DoEndTask()
{
    RemoveQueuedPasses();
    return false;
}

void TQXMTask_AsynchServiceBaseCycle::DoCancelTask()
{
    RemoveQueuedPasses();
}

void TQXMTask_AsynchServiceBaseCycle::RemoveQueuedPasses()
{
    if (FService)
        (void)Platform::MainThread::RemoveQueued(FService);
}

TQXMAsynchServiceBase::TQXMAsynchServiceBase()
    : FData(std::make_unique<TQXMAsynchServiceBaseData>())
{}

TQXMAsynchServiceBase::~TQXMAsynchServiceBase()
{
    // Once the cycle is detached no pass is queued any more; the ones waiting would walk
    // executors being freed, and freeing one keeps the main-thread queue running.
    FData->CycleTask.Detach();
    (void)Platform::MainThread::RemoveQueued(this);
    for (std::unique_ptr<TQXMAsynchExecBase>& executor : FExecutors) {
        try {
            executor.reset();
        } catch (...) {
            Qxminfo_ns::LogMessage(LogFreeFailed, TextFreeFailed);
        }
    }
    FData.reset();
    FExecutors.clear();
}

TQXMAsynchExecBase& TQXMAsynchServiceBase::AddExecutor()
{
    // The number is the pool size before the push, so the first executor is AESTVCL0 and the third
    // AESTVCL2. Executors stay in the pool until the destructor, which keeps the numbers distinct.
    FExecutors.push_back(std::make_unique<TQXMAsynchExecBase>(ExecutorNamePrefix
                                                              + std::to_string(FExecutors.size())));
    return *FExecutors.back();
}

TQXMAsynchExecBase* TQXMAsynchServiceBase::FindExecutor(IQXMAsyncExec* executor)
{
    for (const std::unique_ptr<TQXMAsynchExecBase>& own : FExecutors) {
        if (static_cast<IQXMAsyncExec*>(own.get()) == executor)
            return own.get();
    }
    return nullptr;
}

IQXMAsyncExec* TQXMAsynchServiceBase::GetExecutor(std::int32_t mode)
{
    if (mode != AsyncExecModePooled)
        return nullptr;
    TQXMAsynchExecBase* found = nullptr;
    for (const std::unique_ptr<TQXMAsynchExecBase>& executor : FExecutors) {
        if (executor->IsFree()) {
            found = executor.get();
            break;
        }
    }
    if (!found)
        found = &AddExecutor();
    (void)found->Acquire();
    EnsureCycle();
    return found;
}

void TQXMAsynchServiceBase::ReleaseExecutor(IQXMAsyncExec* executor)
{
    TQXMAsynchExecBase* own = FindExecutor(executor);
    if (!own)
        return;
    own->Done();
    (void)own->Release();
    // An executor that is still held elsewhere keeps the cycle alive.
    if (!own->IsFree())
        return;
    // The cycle's own executor is left out of the search, since it is busy as long as the cycle
    // runs and would keep the cycle going for ever. With the cycle on executor 0, releasing 1
    // while 2 is busy changes nothing; releasing 2 afterwards stops the cycle.
    for (const std::unique_ptr<TQXMAsynchExecBase>& other : FExecutors) {
        if (other.get() != FData->CycleExecutor && !other->IsFree())
            return;
    }
    StopCycle();
}

void TQXMAsynchServiceBase::PreallocateExecutors(std::int32_t mode, std::int32_t count)
{
    if (mode != AsyncExecModePooled)
        return;
    // A count of zero, below zero or not above the present size adds nothing; the pool is not
    // shrunk.
    while (static_cast<std::int32_t>(FExecutors.size()) < count)
        (void)AddExecutor();
}

void TQXMAsynchServiceBase::EnsureCycle()
{
    TQXMTask_AsynchServiceBaseCycle& cycle = FData->CycleTask;
    if (!cycle.IsAttached() && !FData->Attaching) {
        // Attaching may ask this service for an executor, and GetExecutor calls EnsureCycle again.
        // The flag keeps that inner call from attaching the task a second time.
        FData->Attaching = true;
        cycle.SetService(this);
        FData->Attaching = false;
        FData->CycleExecutor = FindExecutor(cycle.GetExecutor());
    }
    if (cycle.IsAttached() && cycle.IsCanceled())
        (void)cycle.Execute(false);
}

void TQXMAsynchServiceBase::StopCycle()
{
    if (FData->CycleTask.IsAttached())
        FData->CycleTask.Cancel();
}

void TQXMAsynchServiceBase::SchedulerPass()
{
    const std::int64_t now = TraceTimeMs();
    for (const std::unique_ptr<TQXMAsynchExecBase>& executor : FExecutors) {
        IQXMAsyncTask* task = executor ? executor->GetTask() : nullptr;
        if (!task)
            continue;
        // A due time of 0 means that the pass leaves the task alone. A task due at 5000 is passed
        // over at 4999 and started by the first pass at 5000 or later.
        const std::int64_t due = task->GetDueTime();
        if (due != 0 && now >= due)
            executor->Start();
    }
}

}  // namespace Qxmthreads_ns

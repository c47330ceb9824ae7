/*
 * Connects a task with an executor borrowed from a service and turns requests into runs. Execute
 * cancels the earlier run, then runs all steps on the spot, starts the executor or sets a due
 * time. While the task is locked a request is only noted, and the last Unlock starts it. The
 * executor calls back through the pointer given to SetTask, so the task must stay alive until
 * Detach.
 */
#include "AsyncTaskBase.h"

#include <Components/Threads/AsynchExecBase.h>
#include <Components/Threads/ThreadsLog.h>

namespace Qxmthreads_ns {

TQXMAsyncTaskBase::TQXMAsyncTaskBase(std::int32_t execMode,
                                     IQXMAsyncService* service,
                                     std::string name)
    : FName(std::move(name))
    , FExecMode(execMode)
{
    if (FExecMode != AsyncExecModeNone && service)
        TQXMAsyncTaskBase::SetService(service);
}

bool TQXMAsyncTaskBase::IsAttached() const
{
    return FExecutor && FService && FExecMode != AsyncExecModeNone;
}

void TQXMAsyncTaskBase::TakeExecutor()
{
    FExecutor = FService->GetExecutor(FExecMode);
    if (FExecutor)
        (void)FExecutor->SetTask(this);
}

void TQXMAsyncTaskBase::SetService(IQXMAsyncService* service)
{
    FFlags = 0;
    if (FService && FService != service && FExecutor) {
        FService->ReleaseExecutor(FExecutor);
        FService = nullptr;
        FExecutor = nullptr;
    }
    FService = service;
    if (FService && FExecMode != AsyncExecModeNone && !FExecutor)
        TakeExecutor();
}

void TQXMAsyncTaskBase::SetExecMode(std::int32_t mode)
{
    const bool changed = mode != FExecMode;
    FExecMode = mode;
    if (FExecMode == AsyncExecModeNone || !FService)
        return;
    if (FExecutor && changed) {
        FService->ReleaseExecutor(FExecutor);
        FExecutor = nullptr;
    } else if (!FExecutor) {
        TakeExecutor();
    }
}

bool TQXMAsyncTaskBase::Execute(bool synchronous)
{
    if (FLockCount.load() == 0 && IsAttached())
        Cancel();
    if (synchronous) {
        IQXMAsyncExec* executor = FExecutor;
        // The Cancel above leaves the real executor marked as cancelled, so a TaskRunLoop that
        // polls IsCanceled would stop at once. The dummy answers false.
        FExecutor = &TQXMAsyncExecDummy::Instance();
        DoBeginTask();
        TaskRunLoop();
        const bool result = DoEndTask();
        FExecutor = executor;
        return result;
    }
    if (!IsAttached())
        return false;
    if (FLockCount.load() != 0) {
        FFlags |= StartDeferred;
        return false;
    }
    if (FStartDelay == 0) {
        FExecutor->Start();
        return false;
    }
    (void)FExecutor->Cancel();
    // Set after Cancel, which clears the due time. With a delay of 200, requests at 5000 and 5100
    // leave 5300 as the only due time.
    FDueTime.store(TraceTimeMs() + FStartDelay);
    return false;
}

void TQXMAsyncTaskBase::Cancel()
{
    if (!IsAttached())
        return;
    FFlags &= ~StartDeferred;
    (void)FExecutor->Cancel();
}

void TQXMAsyncTaskBase::Detach()
{
    if (IsAttached())
        FService->ReleaseExecutor(FExecutor);
    FService = nullptr;
    FExecutor = nullptr;
}

bool TQXMAsyncTaskBase::SetPriority(std::int32_t priority)
{
    return FPriority.exchange(priority) != priority;
}

bool TQXMAsyncTaskBase::WaitFor(std::int64_t timeOutMs)
{
    return IsAttached() && FExecutor->WaitFor(timeOutMs);
}

void TQXMAsyncTaskBase::Lock()
{
    if (FLockCount.fetch_add(1) == 0)
        Cancel();
}

void TQXMAsyncTaskBase::Unlock()
{
    // fetch_sub returns the old count, so 1 means the last lock is gone. On an attached task
    // Execute then cancels first, which clears StartDeferred.
    if (FLockCount.fetch_sub(1) == 1 && (FFlags & StartDeferred))
        (void)Execute(false);
}

bool TQXMAsyncTaskBase::IsCanceled()
{
    return IsAttached() && FExecutor->IsCancelled();
}

}  // namespace Qxmthreads_ns

#pragma once

#include <Components/Threads/AsyncTaskBase.h>
#include <Components/Threads/AsynchExecBase.h>

#include <cstdint>
#include <memory>
#include <vector>

namespace Qxmthreads_ns {

class TQXMAsynchServiceBase;

/// The service's own task: while it runs it queues a scheduler pass to the main thread about
/// every millisecond, so delayed tasks start when they fall due.
class TQXMTask_AsynchServiceBaseCycle final : public TQXMAsyncTaskBase
{
public:
    TQXMTask_AsynchServiceBaseCycle();

    void DoBeginTask() override;
    void TaskRunLoop() override;
    bool DoEndTask() override;
    void DoCancelTask() override;

private:
    void RemoveQueuedPasses();

    TQXMAsynchServiceBase* FService = nullptr;
};

struct TQXMAsynchServiceBaseData
{
    TQXMTask_AsynchServiceBaseCycle CycleTask;
    TQXMAsynchExecBase* CycleExecutor = nullptr;
    bool Attaching = false;
};

using TAsyncExecList = std::vector<std::unique_ptr<TQXMAsynchExecBase>>;

/// A pool of executors for the tasks of one frame or editor. Executors stay in the pool
/// until the service ends. Main thread only.
class TQXMAsynchServiceBase : public IQXMAsyncService
{
public:
    TQXMAsynchServiceBase();
    ~TQXMAsynchServiceBase() override;
    TQXMAsynchServiceBase(const TQXMAsynchServiceBase&) = delete;
    TQXMAsynchServiceBase& operator=(const TQXMAsynchServiceBase&) = delete;

    IQXMAsyncExec* GetExecutor(std::int32_t mode) override;
    void ReleaseExecutor(IQXMAsyncExec* executor) override;

    /// Adds executors up to count in all, named after their place in the pool.
    void PreallocateExecutors(std::int32_t mode, std::int32_t count);
    /// Attaches the cycle task when needed and starts it unless it runs.
    void EnsureCycle();
    void StopCycle();
    /// Main thread: starts the tasks whose due time has come.
    void SchedulerPass();

    const TAsyncExecList& GetExecutors() const { return FExecutors; }

private:
    TQXMAsynchExecBase& AddExecutor();
    TQXMAsynchExecBase* FindExecutor(IQXMAsyncExec* executor);

    TAsyncExecList FExecutors;
    std::unique_ptr<TQXMAsynchServiceBaseData> FData;
};

}  // namespace Qxmthreads_ns

#pragma once

#include <cstdint>

namespace Qxmthreads_ns {

class IQXMAsyncTask;

/// What an executor tells about its current run.
class IQXMAsyncExecInfo
{
public:
    virtual ~IQXMAsyncExecInfo() = default;
    virtual bool IsCancelled() = 0;
    virtual bool IsInitialized() = 0;
    virtual std::int32_t GetPriority() = 0;
    /// Microseconds of the trace log's clock at the start of the last run.
    virtual std::int64_t GetTaskStartTime() = 0;
    virtual IQXMAsyncTask* GetTask() = 0;
};

/// How a task drives the executor that runs it.
class IQXMAsyncExecCtrl
{
public:
    virtual ~IQXMAsyncExecCtrl() = default;
    virtual bool SetTask(IQXMAsyncTask* task) = 0;
    virtual void Start() = 0;
    virtual bool Cancel() = 0;
    virtual void Done() = 0;
    /// Milliseconds; NoTimeOut waits without limit.
    virtual bool WaitFor(std::int64_t timeOutMs) = 0;

    static constexpr std::int64_t NoTimeOut = 0xFFFFFFFF;
};

class IQXMAsyncExec : public IQXMAsyncExecInfo, public IQXMAsyncExecCtrl
{};

/// How a service hands its executors out and takes them back.
class IQXMAsyncExecMngd
{
public:
    virtual ~IQXMAsyncExecMngd() = default;
    virtual bool Release() = 0;
    virtual bool Acquire() = 0;
    virtual bool IsFree() = 0;
};

/// Executor modes of a task and a service: only pooled executors are served.
constexpr std::int32_t AsyncExecModeNone = 0;
constexpr std::int32_t AsyncExecModePooled = 1;

class IQXMAsyncService
{
public:
    virtual ~IQXMAsyncService() = default;
    /// A free executor of the mode, in use from now on; null for a mode the service does not
    /// serve.
    virtual IQXMAsyncExec* GetExecutor(std::int32_t mode) = 0;
    virtual void ReleaseExecutor(IQXMAsyncExec* executor) = 0;
};

/// How an owner drives a task.
class IQXMAsyncTaskCtrl
{
public:
    virtual ~IQXMAsyncTaskCtrl() = default;
    virtual void SetService(IQXMAsyncService* service) = 0;
    virtual void SetExecMode(std::int32_t mode) = 0;
    /// Synchronous: runs all steps here and answers DoEndTask's result; else starts a run
    /// (or arms its delay) and answers false.
    virtual bool Execute(bool synchronous) = 0;
    virtual void Cancel() = 0;
    virtual void Detach() = 0;
    virtual IQXMAsyncExec* GetExecutor() = 0;
    virtual bool SetPriority(std::int32_t priority) = 0;
    virtual bool WaitFor(std::int64_t timeOutMs) = 0;
    virtual void SetDelay(std::int32_t delayMs) = 0;
};

/// The steps and state the executor and the service use.
class IQXMAsyncTaskProc
{
public:
    virtual ~IQXMAsyncTaskProc() = default;
    /// The worker thread's part, under the executor's lock; polls IsCanceled to end early.
    virtual void TaskRunLoop() = 0;
    /// The starting thread's part, before the worker runs.
    virtual void DoBeginTask() = 0;
    /// The main thread's part with the result; its answer is what a synchronous run gives.
    virtual bool DoEndTask() = 0;
    /// Instead of DoEndTask when a run was cancelled.
    virtual void DoCancelTask() = 0;
    virtual void Lock() = 0;
    virtual void Unlock() = 0;
    virtual std::int32_t GetLockCount() = 0;
    virtual bool IsCanceled() = 0;
    virtual const char* GetName() = 0;
    virtual std::int32_t GetPriority() = 0;
    virtual std::int32_t GetDelay() = 0;
    /// Milliseconds of the trace log's clock when a delayed start falls due; 0 for none.
    virtual std::int64_t GetDueTime() = 0;
    virtual void ClearDueTime() = 0;
};

class IQXMAsyncTask : public IQXMAsyncTaskCtrl, public IQXMAsyncTaskProc
{};

}  // namespace Qxmthreads_ns

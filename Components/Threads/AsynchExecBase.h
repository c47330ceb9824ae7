#pragma once

#include <Components/Threads/AsyncInterfaces.h>
#include <Platform/Threads/CriticalSection.h>
#include <Platform/Threads/Event.h>
#include <Platform/Threads/Thread.h>

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>

namespace Qxmthreads_ns {

class TQXMAsynchExecBase;

/// The worker thread of one executor.
class TQXMAsyncExecThread final : public Platform::TThread
{
public:
    explicit TQXMAsyncExecThread(TQXMAsynchExecBase& executor)
        : FAE(executor)
    {}
    ~TQXMAsyncExecThread() override;

    /// On the worker: names the thread after the executor and its task and gives it the
    /// task's priority.
    void TakeTaskSettings();

protected:
    void Execute() override;

private:
    void ApplyTaskPriority();

    TQXMAsynchExecBase& FAE;
};

/// Runs one task at a time on its own worker thread and hands the result to the main
/// thread. A run holds the executor's lock for its whole body, so whoever cancels, starts or
/// changes the task waits until a running body has returned.
class TQXMAsynchExecBase : public IQXMAsyncExec, public IQXMAsyncExecMngd
{
public:
    /// name: 8-bit text; the worker thread is named after it.
    explicit TQXMAsynchExecBase(std::string name);
    ~TQXMAsynchExecBase() override;
    TQXMAsynchExecBase(const TQXMAsynchExecBase&) = delete;
    TQXMAsynchExecBase& operator=(const TQXMAsynchExecBase&) = delete;

    bool IsCancelled() override { return FCancelled.load() != 0; }
    bool IsInitialized() override { return FInitialized.load() != 0; }
    std::int32_t GetPriority() override;
    std::int64_t GetTaskStartTime() override { return FTaskStartTime.load(); }
    IQXMAsyncTask* GetTask() override { return FTask.load(); }

    /// The worker thread's loop: one run per signal, until the executor is done.
    virtual void ExecLoop();
    /// The worker thread, created and started when there is none.
    virtual TQXMAsyncExecThread* GetThread();
    /// Creates the loop event and starts the worker; false when the event cannot be made.
    virtual bool Init();

    bool SetTask(IQXMAsyncTask* task) override;
    void Start() override;
    bool Cancel() override;
    void Done() override;
    bool WaitFor(std::int64_t timeOutMs) override;

    bool Release() override;
    bool Acquire() override;
    bool IsFree() override { return FInUse.load() == 0; }

    /// The executor's name, and "-T(<task name>)" while a task is set.
    std::string GetThreadName();
    const std::string& GetName() const { return FName; }

    /// Main thread: the queued end of a run. Runs DoEndTask unless the run was cancelled.
    void ProcessResult();

protected:
    /// Drops a pending result and lets the task undo its run; under the lock.
    void ResetOnCancel();

private:
    /// One "Task %S" line with the thread name.
    void LogTask(const char16_t* format);
    void RunOnce();

    std::unique_ptr<TQXMAsyncExecThread> FThread;
    // Whether the worker took its name and priority from the task; under FLock.
    bool FTookTaskSettings = false;
    std::atomic<std::int32_t> FInitialized{0};
    // 1: no run requested or the run was cancelled; 0: a run was started.
    std::atomic<std::int32_t> FCancelled{1};
    // Above 0 from a run's begin until its result was processed or dropped; under FLock.
    std::int32_t FPendingResult = 0;
    std::unique_ptr<Platform::TEvent> FLoopEvent;
    Platform::TCriticalSection FLock;
    std::string FName;
    std::atomic<IQXMAsyncTask*> FTask{nullptr};
    std::atomic<std::int32_t> FInUse{0};
    std::atomic<std::int64_t> FTaskStartTime{0};
};

/// Stands in for the executor while a task runs synchronously: never cancelled, always
/// initialised, controls without effect.
class TQXMAsyncExecDummy final : public IQXMAsyncExec
{
public:
    /// The one instance of the process.
    static TQXMAsyncExecDummy& Instance();

    bool IsCancelled() override { return false; }
    bool IsInitialized() override { return true; }
    std::int32_t GetPriority() override { return 0; }
    std::int64_t GetTaskStartTime() override { return 0; }
    IQXMAsyncTask* GetTask() override { return nullptr; }
    bool SetTask(IQXMAsyncTask*) override { return true; }
    void Start() override {}
    bool Cancel() override { return true; }
    void Done() override {}
    bool WaitFor(std::int64_t) override { return false; }
};

}  // namespace Qxmthreads_ns

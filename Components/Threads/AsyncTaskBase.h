#pragma once

#include <Components/Threads/AsyncInterfaces.h>

#include <atomic>
#include <cstdint>
#include <string>

namespace Qxmthreads_ns {

/// The base of background tasks: DoBeginTask on the starting thread, TaskRunLoop on the
/// executor's worker, DoEndTask on the main thread with the result, DoCancelTask when a run
/// is cancelled. All four are empty here. A start always cancels the previous run; with a
/// start delay every request re-arms the due time, so a burst of requests gives one run.
/// An owner detaches the task before it frees it.
class TQXMAsyncTaskBase : public IQXMAsyncTask
{
public:
    /// name: 8-bit text. With a mode other than none and a service the task attaches at once.
    TQXMAsyncTaskBase(std::int32_t execMode, IQXMAsyncService* service, std::string name);
    ~TQXMAsyncTaskBase() override = default;
    TQXMAsyncTaskBase(const TQXMAsyncTaskBase&) = delete;
    TQXMAsyncTaskBase& operator=(const TQXMAsyncTaskBase&) = delete;

    void SetService(IQXMAsyncService* service) override;
    void SetExecMode(std::int32_t mode) override;
    bool Execute(bool synchronous) override;
    void Cancel() override;
    void Detach() override;
    IQXMAsyncExec* GetExecutor() override { return FExecutor; }
    bool SetPriority(std::int32_t priority) override;
    bool WaitFor(std::int64_t timeOutMs) override;
    void SetDelay(std::int32_t delayMs) override { FStartDelay = delayMs; }

    const char* GetName() override { return FName.c_str(); }
    void TaskRunLoop() override {}
    void DoBeginTask() override {}
    bool DoEndTask() override { return false; }
    void DoCancelTask() override {}
    void Lock() override;
    void Unlock() override;
    std::int32_t GetLockCount() override { return FLockCount.load(); }
    bool IsCanceled() override;
    std::int32_t GetPriority() override { return FPriority.load(); }
    std::int32_t GetDelay() override { return static_cast<std::int32_t>(FStartDelay); }
    std::int64_t GetDueTime() override { return FDueTime.load(); }
    void ClearDueTime() override { FDueTime.store(0); }

    /// Executor and service are set and the mode is not none.
    bool IsAttached() const;
    IQXMAsyncService* GetService() const { return FService; }

private:
    // Flag bit: a start was asked for while the task was locked.
    static constexpr std::uint32_t StartDeferred = 0x1;

    void TakeExecutor();

    std::string FName;
    std::int32_t FExecMode;
    std::atomic<std::int32_t> FPriority{0};
    std::int64_t FStartDelay = 0;
    std::atomic<std::int64_t> FDueTime{0};
    std::atomic<std::int32_t> FLockCount{0};
    std::uint32_t FFlags = 0;
    IQXMAsyncService* FService = nullptr;
    IQXMAsyncExec* FExecutor = nullptr;
};

}  // namespace Qxmthreads_ns

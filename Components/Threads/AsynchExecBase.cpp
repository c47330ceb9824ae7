/*
 * Runs a task's body on a worker thread and brings its result back to the main thread. Start
 * prepares the task and signals FLoopEvent; ExecLoop wakes, and RunOnce runs the body under FLock
 * and queues ProcessResult for the main thread. FCancelled tells whether a run is wanted,
 * FPendingResult whether a result is still owed. Cancel sets the flag first and then takes the
 * lock, so a polling body can end early while Cancel waits for it. SetTask calls Init, without
 * which Start does nothing.
 */
#include "AsynchExecBase.h"

#include <Components/Threads/ThreadsLog.h>
#include <Platform/Base/LastError.h>
#include <Platform/Loop/EventLoop.h>
#include <Platform/Text/UString.h>
#include <Platform/Threads/ThreadRegistry.h>
#include <QXMUtil/Diag/ExceptionStruct.h>
#include <QXMUtil/Log/InfoCS.h>
#include <QXMUtil/Log/InfoFormatter.h>

#include <chrono>
#include <exception>
#include <optional>
#include <system_error>
#include <thread>

namespace Qxmthreads_ns {

namespace {

constexpr std::uint32_t LogTaskFailed = 0x10001;
constexpr std::uint32_t LogExecError = 0x10002;
constexpr std::uint32_t LogTaskStep = 0x10004;

constexpr char16_t TextSetEvent[] = u"Task %S set event";
constexpr char16_t TextGotEvent[] = u"Task %S got event";
constexpr char16_t TextRunning[] = u"Task %S running...";
constexpr char16_t TextFinished[] = u"Task %S finished";
constexpr char16_t TextQueuing[] = u"Task %S queuing result..";
constexpr char16_t TextQueuingDone[] = u"Task %S queuing result done";
constexpr char16_t TextProcessing[] = u"Task %S processing result...";
constexpr char16_t TextProcessingDone[] = u"Task %S processing result finished";
constexpr char16_t TextResetOnCancel[] = u"Task %S processing reset on cancel ...";
constexpr char16_t TextResetOnCancelDone[] = u"Task %S processing reset on cancel finished";
constexpr char16_t TextResetWithoutRun[] = u"Task %S reset on cancel, without taskcancel";

constexpr char16_t TextInitFailed[] =
    u"AEB(0x%08X)::Init -> failed to create loop event! err(0x%08X)";
constexpr char16_t TextWaitFailed[] =
    u"AEB(0x%08X)::ExecLoop -> failed to wait for loop event! err(0x%08X)";
constexpr char16_t TextLoopException[] = u"TQXMAsynchExecBase::ExecLoop : %s";
constexpr char16_t TextLoopFailed[] = u"TQXMAsynchExecBase::ExecLoop : Taskloop failed!";
constexpr char16_t TextLoopFailedDialog[] = u"Asynch thread Taskloop failed";

// The error dialog of a failed body: kind Error, an OK button.
constexpr std::uint32_t MsgIdTaskLoopFailed = 0xA0000000;
constexpr char16_t TaskLoopFailedButtons[] = u"O";

// A task priority from 1 to 31 is a priority relative to normal at 16.
Platform::TThreadPriority RelativePriority(std::int32_t relative)
{
    // Example: task priority 1 gives -15 and idle, 14 gives -2 and lowest, 15 gives lower, 17
    // gives higher, 18 to 30 give highest and 31 gives 15, time critical.
    if (relative <= -15)
        return Platform::TThreadPriority::tpIdle;
    if (relative <= -2)
        return Platform::TThreadPriority::tpLowest;
    if (relative == -1)
        return Platform::TThreadPriority::tpLower;
    if (relative == 0)
        return Platform::TThreadPriority::tpNormal;
    if (relative == 1)
        return Platform::TThreadPriority::tpHigher;
    if (relative < 15)
        return Platform::TThreadPriority::tpHighest;
    return Platform::TThreadPriority::tpTimeCritical;
}

}  // namespace

TQXMAsyncExecThread::~TQXMAsyncExecThread()
{
    if (Started() && !Finished()) {
        Terminate();
        (void)WaitFor();
    }
}

void TQXMAsyncExecThread::TakeTaskSettings()
{
    // Debuggers know thread names as 8-bit text.
    Platform::NameThreadForDebugging(Platform::Cp1252ToUString(FAE.GetThreadName()));
    ApplyTaskPriority();
}

void TQXMAsyncExecThread::Execute()
{
    Qxmutil_ns::TQXMExceptionStruct record(__FILE__, "TQXMAsyncExecThread::Execute", __LINE__,
                                           "FAE->ExecLoop()");
    try {
        FAE.ExecLoop();
    } catch (...) {
        // A failing task body does not get here, as ExecLoop catches it around RunOnce. What
        // arrives comes from the loop itself, which has ended by then.
        Qxmutil_ns::ReportAssertion(std::current_exception(), record);
        throw;
    }
}

void TQXMAsyncExecThread::ApplyTaskPriority()
{
    const std::int32_t priority = FAE.GetPriority();
    // Values out of range, such as -1 or 32, leave the thread as it is. 0, also the answer without
    // a task, selects background mode instead of a relative priority.
    if (priority < 0 || priority >= 32)
        return;
    if (priority == 0)
        SetBackgroundMode(true);
    else
        SetPriority(RelativePriority(priority - 16));
}

TQXMAsynchExecBase::TQXMAsynchExecBase(std::string name)
    : FName(std::move(name))
{}

TQXMAsynchExecBase::~TQXMAsynchExecBase()
{
    Done();
    // Nothing of this executor may run on the main thread once it is gone.
    (void)Platform::MainThread::RemoveQueued(this);
}

std::int32_t TQXMAsynchExecBase::GetPriority()
{
    IQXMAsyncTask* task = FTask.load();
    return task ? task->GetPriority() : 0;
}

std::string TQXMAsynchExecBase::GetThreadName()
{
    IQXMAsyncTask* task = FTask.load();
    if (!task)
        return FName;
    // An executor "Pool" with a task "Load" gives "Pool-T(Load)".
    return FName + "-T(" + task->GetName() + ")";
}

void TQXMAsynchExecBase::LogTask(const char16_t* format)
{
    if (Qxminfo_ns::InfoFormatterReady.load(std::memory_order_acquire)
        && Qxminfo_ns::TQXMInfoFormatter::LinePasses(LogTaskStep,
                                                     Qxminfo_ns::InfoFormatter->GetMsgFilter()))
        Qxminfo_ns::LogMessage(LogTaskStep, format, GetThreadName().c_str());
}

bool TQXMAsynchExecBase::Init()
{
    if (IsInitialized())
        return true;
    try {
        FLoopEvent = std::make_unique<Platform::TEvent>(false, false);
    } catch (const std::system_error& error) {
        Qxminfo_ns::LogMessage(LogExecError, TextInitFailed, LogAddress(this),
                               static_cast<std::uint32_t>(error.code().value()));
        return false;
    }
    // Set before the thread runs: its loop ends as soon as it finds the flag clear.
    FInitialized.store(1);
    try {
        (void)GetThread();
    } catch (const std::system_error&) {
        // Puts everything back, so a later Init can try again from the start.
        FInitialized.store(0);
        FThread.reset();
        FLoopEvent.reset();
        return false;
    }
    return true;
}

TQXMAsyncExecThread* TQXMAsynchExecBase::GetThread()
{
    if (!FThread) {
        FTookTaskSettings = false;
        auto thread = std::make_unique<TQXMAsyncExecThread>(*this);
        thread->Start();
        // Kept only once Start has succeeded: if it throws, the local frees the thread and FThread
        // stays empty.
        FThread = std::move(thread);
    }
    return FThread.get();
}

bool TQXMAsynchExecBase::SetTask(IQXMAsyncTask* task)
{
    // Cancelled while the old task is still set, so that task gets its own DoCancelTask.
    if (IsInitialized())
        (void)Cancel();
    {
        const Qxminfo_ns::TQXMInfoCS guard(FLock, "TQXMAsynchExecBase");
        FTask.store(task);
    }
    return Init();
}

void TQXMAsynchExecBase::Start()
{
    if (!IsInitialized() || !Cancel())
        return;
    const Qxminfo_ns::TQXMInfoCS guard(FLock, "TQXMAsynchExecBase");
    // The begin step comes before the signal and under the lock, so the worker cannot enter the
    // body until the step is complete.
    if (IQXMAsyncTask* task = FTask.load())
        task->DoBeginTask();
    // Cleared before the event is set: a worker that woke with FCancelled still 1 would drop the
    // signal and the run would be lost.
    std::int32_t cancelled = 1;
    (void)FCancelled.compare_exchange_strong(cancelled, 0);
    LogTask(TextSetEvent);
    FLoopEvent->SetEvent();
}

bool TQXMAsynchExecBase::Cancel()
{
    if (!IsInitialized())
        return false;
    IQXMAsyncTask* task = FTask.load();
    // Done before the check below, so a delayed start is dropped even when no run is active.
    if (task)
        task->ClearDueTime();
    std::int32_t running = 0;
    // Only the call that turns 0 into 1 resets the run; a repeated cancel answers true without
    // another DoCancelTask. The flag goes up before the lock is taken, or a polling body would not
    // learn that it should end.
    if (!FCancelled.compare_exchange_strong(running, 1))
        return true;
    // Taking the lock waits for a running body, which sees IsCanceled and ends.
    const Qxminfo_ns::TQXMInfoCS guard(FLock, "TQXMAsynchExecBase");
    ResetOnCancel();
    return true;
}

void TQXMAsynchExecBase::ResetOnCancel()
{
    if (FPendingResult > 0) {
        // A ProcessResult already taken from the queue and waiting for the lock then finds 0 and
        // returns.
        FPendingResult = 0;
        (void)Platform::MainThread::RemoveQueued(this);
        LogTask(TextResetOnCancel);
        LogTask(TextResetOnCancelDone);
    } else {
        // Nothing is pending when the body has not begun, has failed, or its result was already
        // processed. DoCancelTask follows in this case too.
        LogTask(TextResetWithoutRun);
    }
    if (IQXMAsyncTask* task = FTask.load())
        task->DoCancelTask();
}

void TQXMAsynchExecBase::Done()
{
    if (!IsInitialized() || !Cancel())
        return;
    // Cleared before the signal: the worker wakes, finds FCancelled at 1, goes back to the loop's
    // condition and leaves. Without the signal it would stay in its endless wait and WaitFor would
    // not return.
    FInitialized.store(0);
    if (FThread) {
        FThread->Terminate();
        FLoopEvent->SetEvent();
        (void)FThread->WaitFor();
        FThread.reset();
    }
    FLoopEvent.reset();
    FTask.store(nullptr);
}

bool TQXMAsynchExecBase::WaitFor(std::int64_t timeOutMs)
{
    if (!IsInitialized())
        return false;
    // True also when no run was ever started, as FCancelled begins at 1.
    if (IsCancelled())
        return true;
    const std::optional<std::int64_t> deadline =
        timeOutMs == NoTimeOut ? std::nullopt : std::optional(TraceTimeMs() + timeOutMs);
    while (true) {
        // TryEnter keeps the timeout working while a body holds the lock. Once the lock is free, a
        // pending result means the body has returned.
        if (FLock.TryEnter()) {
            const bool pending = FPendingResult > 0;
            if (pending) {
                // The result runs here instead of from the queue.
                (void)Platform::MainThread::RemoveQueued(this);
                // Enters FLock a second time on this thread, so the lock has to be re-entrant.
                ProcessResult();
            }
            FLock.Leave();
            if (pending)
                return true;
        }
        // Checked after the attempt, so a timeout of 0 still looks once. With 250 at clock 1000
        // the wait ends at 1250.
        if (deadline && TraceTimeMs() >= *deadline)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

bool TQXMAsynchExecBase::Acquire()
{
    std::int32_t free = 0;
    return FInUse.compare_exchange_strong(free, 1);
}

bool TQXMAsynchExecBase::Release()
{
    std::int32_t used = 1;
    if (!FInUse.compare_exchange_strong(used, 0))
        return false;
    FTask.store(nullptr);
    return true;
}

void TQXMAsynchExecBase::ProcessResult()
{
    const Qxminfo_ns::TQXMInfoCS guard(FLock, "TQXMAsynchExecBase");
    // WaitFor may have processed the result, or Cancel dropped it, while this call waited for the
    // lock.
    if (FPendingResult <= 0)
        return;
    IQXMAsyncTask* task = FTask.load();
    if (task)
        task->ClearDueTime();
    if (IsCancelled())
        return;
    // Cleared before DoEndTask, so an end step that restarts the task does not find this result
    // still pending.
    FPendingResult = 0;
    LogTask(TextProcessing);
    if (task)
        (void)task->DoEndTask();
    LogTask(TextProcessingDone);
}

void TQXMAsynchExecBase::ExecLoop()
{
    while (IsInitialized()) {
        if (FLoopEvent->WaitFor(Platform::INFINITE) != Platform::TWaitResult::wrSignaled) {
            Qxminfo_ns::LogMessage(LogExecError, TextWaitFailed, LogAddress(this),
                                   Platform::GetLastError());
            continue;
        }
        LogTask(TextGotEvent);
        // The signal came from Done, or the run was cancelled before the worker woke; the loop's
        // condition decides whether to go on.
        if (IsCancelled())
            continue;
        std::exception_ptr failure;
        try {
            RunOnce();
        } catch (...) {
            failure = std::current_exception();
        }
        if (!failure)
            continue;
        // Shown after the lock is released: the dialog waits for the main thread, which may
        // be waiting for this lock.
        const std::optional<Platform::UString> message = Qxmutil_ns::ExceptionMessage(failure);
        if (message) {
            Qxminfo_ns::LogMessage(LogTaskFailed, TextLoopException, *message);
            if (Qxminfo_ns::InfoFormatterReady.load(std::memory_order_acquire))
                (void)Qxminfo_ns::InfoFormatter->ShowMessageText(MsgIdTaskLoopFailed, *message,
                                                                 TaskLoopFailedButtons);
        } else {
            Qxminfo_ns::LogMessage(LogTaskFailed, TextLoopFailed);
            if (Qxminfo_ns::InfoFormatterReady.load(std::memory_order_acquire))
                (void)Qxminfo_ns::InfoFormatter->ShowMessageText(
                    MsgIdTaskLoopFailed, TextLoopFailedDialog, TaskLoopFailedButtons);
        }
    }
}

void TQXMAsynchExecBase::RunOnce()
{
    const Qxminfo_ns::TQXMInfoCS guard(FLock, "TQXMAsynchExecBase");
    // A second signal given while this run was being prepared is dropped.
    FLoopEvent->ResetEvent();
    // Asked again under the lock, as a cancel may have come since the loop's check.
    if (IsCancelled())
        return;
    IQXMAsyncTask* task = FTask.load();
    // Not at the worker's start: a task takes its executor while its own constructor still
    // runs, and is whole only once it is started.
    if (!FTookTaskSettings) {
        FTookTaskSettings = true;
        FThread->TakeTaskSettings();
    }
    ++FPendingResult;
    LogTask(TextRunning);
    FTaskStartTime.store(TraceTimeUs());
    try {
        if (task)
            task->TaskRunLoop();
    } catch (...) {
        // A failed body has no result to hand over.
        FPendingResult = 0;
        throw;
    }
    LogTask(TextFinished);
    // FPendingResult stays above 0 here; the Cancel that waits for the lock resets it.
    if (IsCancelled())
        return;
    LogTask(TextQueuing);
    // Queued under this executor's address, by which RemoveQueued finds it again.
    Platform::MainThread::Queue(this, [this] { ProcessResult(); });
    LogTask(TextQueuingDone);
}

TQXMAsyncExecDummy& TQXMAsyncExecDummy::Instance()
{
    // Has no state, so tasks on different threads can share it.
    static TQXMAsyncExecDummy dummy;
    return dummy;
}

}  // namespace Qxmthreads_ns

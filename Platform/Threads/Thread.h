#pragma once

#include <Platform/Threads/Event.h>

#include <atomic>
#include <cstdint>
#include <exception>
#include <functional>
#include <thread>

namespace Platform {

enum class TThreadPriority
{
    tpIdle,
    tpLowest,
    tpLower,
    tpNormal,
    tpHigher,
    tpHighest,
    tpTimeCritical
};

/// A worker thread: a subclass overrides Execute, the owner calls Start. Execute runs only
/// after Start, because a virtual function cannot run before the subclass is complete; for
/// the same reason a subclass whose Execute uses its own members ends the thread (Terminate,
/// WaitFor) in its own destructor. The base destructor ends a thread still running as a last
/// resort.
class TThread
{
public:
    TThread();
    virtual ~TThread();
    TThread(const TThread&) = delete;
    TThread& operator=(const TThread&) = delete;

    void Start();
    /// Asks Execute to end; Execute polls Terminated().
    void Terminate();
    /// Waits until Execute returned and answers ReturnValue. On the main thread the
    /// main-thread queue keeps running meanwhile.
    std::uint32_t WaitFor();

    bool Started() const { return FStarted; }
    bool Finished() const { return FFinished.load(); }
    bool Terminated() const { return FTerminated.load(); }
    /// The kernel's id of the thread, 0 before it runs.
    std::uint32_t ThreadID() const { return FThreadId.load(); }
    std::uint32_t ReturnValue() const { return FReturnValue.load(); }
    /// What escaped Execute, if anything.
    std::exception_ptr FatalException() const;

    TThreadPriority Priority() const { return FPriority; }
    /// A raise the system refuses is written to the debugger output and otherwise ignored.
    void SetPriority(TThreadPriority priority);
    /// Background mode lets the thread run only when nothing else wants the processor.
    void SetBackgroundMode(bool background);

    /// Runs fn on the main thread and waits for it.
    static void Synchronize(std::function<void()> fn);
    /// Queues fn for the main thread under this thread's name as owner.
    void Queue(std::function<void()> fn);
    /// Drops what owner queued and the main thread has not run yet.
    static std::size_t RemoveQueuedEvents(const void* owner);

protected:
    virtual void Execute() = 0;
    /// Set inside Execute to hand a result to WaitFor.
    void SetReturnValue(std::uint32_t value) { FReturnValue.store(value); }
    /// Called when Terminate is asked, on the asking thread; lets Execute wake from a wait.
    virtual void TerminatedSet() {}

private:
    void Run();
    void ApplyPriority(std::thread::native_handle_type thread);

    std::thread FThread;
    TEvent FFinishedEvent{true, false};
    std::atomic<bool> FTerminated{false};
    std::atomic<bool> FFinished{false};
    std::atomic<std::uint32_t> FThreadId{0};
    std::atomic<std::uint32_t> FReturnValue{0};
    std::exception_ptr FFatalException;
    TThreadPriority FPriority = TThreadPriority::tpNormal;
    bool FBackground = false;
    bool FStarted = false;
};

/// Gives the calling thread the priority (a nice value of its own); false when the system
/// refuses it, as it does to raise a thread above normal without the right to.
bool SetCurrentThreadPriority(TThreadPriority priority);

}  // namespace Platform

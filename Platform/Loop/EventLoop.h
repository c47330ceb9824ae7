#pragma once

#include <cstddef>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <vector>

namespace Platform {

/// The loop that runs the main thread: the headless one unless the GUI installs its own.
class IEventLoopDriver
{
public:
    virtual ~IEventLoopDriver() = default;
    /// Any thread: the main-thread queue has work.
    virtual void Wake() = 0;
    /// Main thread: runs what is pending, synchronous calls first.
    virtual void ProcessPendingEvents() = 0;
    /// Runs until Terminate; answers the exit code.
    virtual int Run() = 0;
    virtual void Terminate(int exitCode) = 0;
    virtual std::uint32_t StartTimer(std::uint32_t ms, std::function<void()> tick) = 0;
    virtual void StopTimer(std::uint32_t id) = 0;
};

/// Installs the process's driver; null goes back to the headless one.
void InstallEventLoopDriver(IEventLoopDriver* driver);
IEventLoopDriver& EventLoopDriver();

/// Main thread: runs pending synchronous calls, then queued calls and posted messages.
void ProcessMessages();

/// Receives exceptions that escape an item the main thread runs; without one they are
/// swallowed, so one faulty item never stops the loop.
void SetDispatchExceptionHandler(std::function<void(std::exception_ptr)> handler);
/// Hands an exception to the installed handler, as an item of the loop would; GUI event
/// handlers use it so that no exception unwinds through the toolkit.
void HandleDispatchException(std::exception_ptr exception);

/// The main-thread queue, in two lanes: synchronous calls run before queued ones, each lane
/// in order.
struct MainThread
{
    /// Runs fn on the main thread: at once on it, else blocks until the main thread ran it.
    /// An exception of fn reaches the caller.
    static void Synchronize(std::function<void()> fn);
    /// Queues fn for the main thread, labelled with its owner.
    static void Queue(const void* owner, std::function<void()> fn);
    /// Drops the owner's queued calls; answers how many.
    static std::size_t RemoveQueued(const void* owner);
    /// Main thread: runs the owner's first queued call now; false when it has none.
    static bool RunQueuedNow(const void* owner);
    /// Main thread: runs the pending synchronous calls, waiting up to timeoutMs for one;
    /// answers whether any ran.
    static bool CheckSynchronize(std::uint32_t timeoutMs = 0);
};

/// A posted window message waiting in the main-thread queue.
struct TPendingMessage
{
    std::uint32_t Window = 0;
    std::uint32_t Msg = 0;
};

/// The posted messages waiting in the main-thread queue, in queue order. Only a look:
/// nothing is removed or run.
std::vector<TPendingMessage> PendingPostedMessages();

/// Takes the posted messages msg to window out of the main-thread queue unrun, as a window
/// that handles one check drops the repeats; answers how many were removed.
std::size_t RemovePostedMessages(std::uint32_t window, std::uint32_t msg);

/// Runs the queues and timers of a program without a GUI, and of the tests.
class THeadlessEventLoop : public IEventLoopDriver
{
public:
    THeadlessEventLoop();
    ~THeadlessEventLoop() override;

    void Wake() override;
    void ProcessPendingEvents() override;
    int Run() override;
    void Terminate(int exitCode) override;
    std::uint32_t StartTimer(std::uint32_t ms, std::function<void()> tick) override;
    void StopTimer(std::uint32_t id) override;

private:
    struct TImpl;
    std::unique_ptr<TImpl> FImpl;
};

namespace Detail {

/// Posted work of the async lane for a window message, counted per posting thread; false
/// when that thread has 10 000 items waiting.
bool PostToMainThread(std::uint32_t window, std::uint32_t msg, std::function<void()> fn);
/// A descriptor that polls readable once work for the main thread arrived; pumping waits
/// poll it beside their own and consume it before they pump.
int MainQueueWakeHandle();
void ConsumeMainQueueWake();
/// Main thread: runs the waiting synchronous calls, then what was queued or posted before
/// this call, as every driver's pump does.
void RunMainQueue();

}  // namespace Detail

}  // namespace Platform

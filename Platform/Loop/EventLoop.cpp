#include "EventLoop.h"

#include <Platform/Base/TimeSource.h>
#include <Platform/Threads/ThreadRegistry.h>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <deque>
#include <map>
#include <mutex>
#include <sys/eventfd.h>
#include <unistd.h>

namespace Platform {

namespace {

constexpr std::size_t MaxPostedPerThread = 10000;

struct TSyncItem
{
    std::function<void()> Fn;
    bool Done = false;
    std::exception_ptr Error;
};

struct TQueuedItem
{
    const void* Owner = nullptr;
    std::uint32_t PostingThread = 0;
    std::uint32_t Window = 0;  // posted messages only
    std::uint32_t Msg = 0;
    bool Posted = false;
    std::function<void()> Fn;
};

// Both lanes of the main thread's queue.
struct TMainQueue
{
    std::mutex Lock;
    std::condition_variable Changed;
    std::deque<TSyncItem*> Sync;
    std::deque<TQueuedItem> Queued;
    std::map<std::uint32_t, std::size_t> PostedCount;
    std::function<void(std::exception_ptr)> ExceptionHandler;
    // Readable while work arrived that a pumping wait of the main thread has not seen yet.
    int WakeHandle = ::eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
};

TMainQueue& MainQueue()
{
    // Never destroyed: a worker still running while the process exits (a watchdog posting its
    // check) queues work after the exit handlers have run.
    static TMainQueue* const queue = new TMainQueue;
    return *queue;
}

std::atomic<IEventLoopDriver*> InstalledDriver{nullptr};

// Tells every kind of main-thread waiter that the queue has work.
void NotifyMainQueue()
{
    TMainQueue& queue = MainQueue();
    queue.Changed.notify_all();
    const std::uint64_t one = 1;
    [[maybe_unused]] const auto written = ::write(queue.WakeHandle, &one, sizeof(one));
}

THeadlessEventLoop& HeadlessDriver()
{
    // Never destroyed, as the queue: such a post wakes the driver too.
    static THeadlessEventLoop* const driver = new THeadlessEventLoop;
    return *driver;
}

void RunGuarded(const std::function<void()>& fn)
{
    try {
        fn();
    } catch (...) {
        HandleDispatchException(std::current_exception());
    }
}

// Runs every synchronous call that is waiting; answers whether one ran.
bool DrainSync()
{
    TMainQueue& queue = MainQueue();
    bool ran = false;
    while (true) {
        TSyncItem* item = nullptr;
        {
            const std::lock_guard guard(queue.Lock);
            if (queue.Sync.empty())
                return ran;
            item = queue.Sync.front();
            queue.Sync.pop_front();
        }
        try {
            item->Fn();
        } catch (...) {
            item->Error = std::current_exception();
        }
        {
            const std::lock_guard guard(queue.Lock);
            item->Done = true;
        }
        queue.Changed.notify_all();
        ran = true;
    }
}

void DrainQueued()
{
    TMainQueue& queue = MainQueue();
    // Only what was queued before this pass runs now; new items wait for the next one.
    std::size_t count = 0;
    {
        const std::lock_guard guard(queue.Lock);
        count = queue.Queued.size();
    }
    for (std::size_t i = 0; i < count; ++i) {
        DrainSync();
        TQueuedItem item;
        {
            const std::lock_guard guard(queue.Lock);
            if (queue.Queued.empty())
                return;
            item = std::move(queue.Queued.front());
            queue.Queued.pop_front();
            if (auto posted = queue.PostedCount.find(item.PostingThread);
                posted != queue.PostedCount.end() && posted->second > 0)
                --posted->second;
        }
        RunGuarded(item.Fn);
    }
}

}  // namespace

void InstallEventLoopDriver(IEventLoopDriver* driver)
{
    InstalledDriver.store(driver);
}

IEventLoopDriver& EventLoopDriver()
{
    IEventLoopDriver* driver = InstalledDriver.load();
    return driver ? *driver : HeadlessDriver();
}

void ProcessMessages()
{
    if (IsMainThread())
        EventLoopDriver().ProcessPendingEvents();
}

void HandleDispatchException(std::exception_ptr exception)
{
    std::function<void(std::exception_ptr)> handler;
    {
        const std::lock_guard guard(MainQueue().Lock);
        handler = MainQueue().ExceptionHandler;
    }
    if (handler)
        handler(std::move(exception));
}

void SetDispatchExceptionHandler(std::function<void(std::exception_ptr)> handler)
{
    const std::lock_guard guard(MainQueue().Lock);
    MainQueue().ExceptionHandler = std::move(handler);
}

void MainThread::Synchronize(std::function<void()> fn)
{
    if (IsMainThread()) {
        fn();
        return;
    }
    TMainQueue& queue = MainQueue();
    TSyncItem item;
    item.Fn = std::move(fn);
    {
        const std::lock_guard guard(queue.Lock);
        queue.Sync.push_back(&item);
    }
    NotifyMainQueue();
    EventLoopDriver().Wake();
    std::unique_lock lock(queue.Lock);
    queue.Changed.wait(lock, [&] { return item.Done; });
    if (item.Error)
        std::rethrow_exception(item.Error);
}

void MainThread::Queue(const void* owner, std::function<void()> fn)
{
    {
        TMainQueue& queue = MainQueue();
        const std::lock_guard guard(queue.Lock);
        TQueuedItem item;
        item.Owner = owner;
        item.Fn = std::move(fn);
        queue.Queued.push_back(std::move(item));
    }
    NotifyMainQueue();
    EventLoopDriver().Wake();
}

namespace {

// Posted messages share the lane but belong to their windows, not to an owner: taking one
// away here would also lose its place in the posting thread's count.
bool IsQueuedCallOf(const TQueuedItem& item, const void* owner)
{
    return item.PostingThread == 0 && item.Owner == owner;
}

}  // namespace

std::size_t MainThread::RemoveQueued(const void* owner)
{
    TMainQueue& queue = MainQueue();
    const std::lock_guard guard(queue.Lock);
    const auto before = queue.Queued.size();
    queue.Queued.erase(
        std::remove_if(queue.Queued.begin(), queue.Queued.end(),
                       [&](const TQueuedItem& item) { return IsQueuedCallOf(item, owner); }),
        queue.Queued.end());
    return before - queue.Queued.size();
}

bool MainThread::RunQueuedNow(const void* owner)
{
    if (!IsMainThread())
        return false;
    TQueuedItem item;
    {
        TMainQueue& queue = MainQueue();
        const std::lock_guard guard(queue.Lock);
        const auto found =
            std::find_if(queue.Queued.begin(), queue.Queued.end(),
                         [&](const TQueuedItem& entry) { return IsQueuedCallOf(entry, owner); });
        if (found == queue.Queued.end())
            return false;
        item = std::move(*found);
        queue.Queued.erase(found);
    }
    RunGuarded(item.Fn);
    return true;
}

bool MainThread::CheckSynchronize(std::uint32_t timeoutMs)
{
    if (!IsMainThread())
        return false;
    TMainQueue& queue = MainQueue();
    if (timeoutMs > 0) {
        std::unique_lock lock(queue.Lock);
        // A safety limit for a caller that waits for a worker, not a measurement.
        queue.Changed.wait_for(lock, std::chrono::milliseconds(timeoutMs),
                               [&] { return !queue.Sync.empty(); });
    }
    return DrainSync();
}

std::vector<TPendingMessage> PendingPostedMessages()
{
    TMainQueue& queue = MainQueue();
    std::vector<TPendingMessage> pending;
    const std::lock_guard guard(queue.Lock);
    for (const TQueuedItem& item : queue.Queued) {
        if (item.Posted)
            pending.push_back({item.Window, item.Msg});
    }
    return pending;
}

std::size_t RemovePostedMessages(std::uint32_t window, std::uint32_t msg)
{
    TMainQueue& queue = MainQueue();
    const std::lock_guard guard(queue.Lock);
    std::size_t removed = 0;
    for (auto item = queue.Queued.begin(); item != queue.Queued.end();) {
        if (!item->Posted || item->Window != window || item->Msg != msg) {
            ++item;
            continue;
        }
        // The message no longer counts against its posting thread's quota.
        if (auto posted = queue.PostedCount.find(item->PostingThread);
            posted != queue.PostedCount.end() && posted->second > 0)
            --posted->second;
        item = queue.Queued.erase(item);
        ++removed;
    }
    return removed;
}

namespace Detail {

bool PostToMainThread(std::uint32_t window, std::uint32_t msg, std::function<void()> fn)
{
    TMainQueue& queue = MainQueue();
    const std::uint32_t thread = GetCurrentThreadId();
    {
        const std::lock_guard guard(queue.Lock);
        std::size_t& posted = queue.PostedCount[thread];
        if (posted >= MaxPostedPerThread)
            return false;
        ++posted;
        queue.Queued.push_back({nullptr, thread, window, msg, true, std::move(fn)});
    }
    NotifyMainQueue();
    EventLoopDriver().Wake();
    return true;
}

int MainQueueWakeHandle()
{
    return MainQueue().WakeHandle;
}

void RunMainQueue()
{
    DrainSync();
    DrainQueued();
}

void ConsumeMainQueueWake()
{
    std::uint64_t value = 0;
    [[maybe_unused]] const auto read = ::read(MainQueue().WakeHandle, &value, sizeof(value));
}

}  // namespace Detail

struct THeadlessEventLoop::TImpl
{
    struct TTimer
    {
        std::uint32_t Interval;
        std::uint64_t Due;
        std::function<void()> Tick;
    };

    std::mutex Lock;
    std::condition_variable Woken;
    bool Terminated = false;
    int ExitCode = 0;
    bool Pending = false;
    std::uint32_t LastTimer = 0;
    std::map<std::uint32_t, TTimer> Timers;
};

THeadlessEventLoop::THeadlessEventLoop()
    : FImpl(std::make_unique<TImpl>())
{}

THeadlessEventLoop::~THeadlessEventLoop() = default;

void THeadlessEventLoop::Wake()
{
    {
        const std::lock_guard guard(FImpl->Lock);
        FImpl->Pending = true;
    }
    FImpl->Woken.notify_all();
}

void THeadlessEventLoop::ProcessPendingEvents()
{
    {
        const std::lock_guard guard(FImpl->Lock);
        FImpl->Pending = false;
    }
    Detail::RunMainQueue();
    // Timers that are due run once per pass, on the main thread.
    const std::uint64_t now = GetTickCount64();
    std::vector<std::function<void()>> due;
    {
        const std::lock_guard guard(FImpl->Lock);
        for (auto& [id, timer] : FImpl->Timers) {
            if (timer.Due <= now) {
                timer.Due = now + timer.Interval;
                due.push_back(timer.Tick);
            }
        }
    }
    for (const auto& tick : due)
        RunGuarded(tick);
}

int THeadlessEventLoop::Run()
{
    while (true) {
        {
            std::unique_lock lock(FImpl->Lock);
            if (FImpl->Terminated) {
                FImpl->Terminated = false;
                return FImpl->ExitCode;
            }
            std::uint64_t wait = 50;
            const std::uint64_t now = GetTickCount64();
            for (const auto& [id, timer] : FImpl->Timers)
                wait = std::min<std::uint64_t>(wait, timer.Due > now ? timer.Due - now : 0);
            FImpl->Woken.wait_for(lock, std::chrono::milliseconds(wait),
                                  [&] { return FImpl->Pending || FImpl->Terminated; });
        }
        ProcessPendingEvents();
    }
}

void THeadlessEventLoop::Terminate(int exitCode)
{
    {
        const std::lock_guard guard(FImpl->Lock);
        FImpl->Terminated = true;
        FImpl->ExitCode = exitCode;
    }
    FImpl->Woken.notify_all();
}

std::uint32_t THeadlessEventLoop::StartTimer(std::uint32_t ms, std::function<void()> tick)
{
    const std::lock_guard guard(FImpl->Lock);
    const std::uint32_t id = ++FImpl->LastTimer;
    FImpl->Timers[id] = {ms, GetTickCount64() + ms, std::move(tick)};
    return id;
}

void THeadlessEventLoop::StopTimer(std::uint32_t id)
{
    const std::lock_guard guard(FImpl->Lock);
    FImpl->Timers.erase(id);
}

}  // namespace Platform

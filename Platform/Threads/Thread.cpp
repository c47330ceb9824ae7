#include "Thread.h"

#include <Platform/Diag/DebugOutput.h>
#include <Platform/Loop/EventLoop.h>
#include <Platform/Text/Format.h>
#include <Platform/Threads/ThreadFault.h>
#include <Platform/Threads/ThreadRegistry.h>

#include <cerrno>
#include <pthread.h>
#include <sched.h>
#include <stdexcept>
#include <sys/resource.h>
#include <system_error>

namespace Platform {

namespace {

int NiceValueOf(TThreadPriority priority)
{
    switch (priority) {
    case TThreadPriority::tpIdle:
        return 19;
    case TThreadPriority::tpLowest:
        return 10;
    case TThreadPriority::tpLower:
        return 5;
    case TThreadPriority::tpNormal:
        return 0;
    case TThreadPriority::tpHigher:
        return -5;
    case TThreadPriority::tpHighest:
        return -10;
    case TThreadPriority::tpTimeCritical:
        return -15;
    }
    return 0;
}

}  // namespace

TThread::TThread() = default;

TThread::~TThread()
{
    if (FThread.joinable()) {
        Terminate();
        FThread.join();
    }
}

void TThread::Start()
{
    if (FStarted)
        throw std::logic_error("TThread::Start: the thread was started before");
    if (CheckThreadStartFault())
        throw std::system_error(EAGAIN, std::generic_category(), "TThread::Start");
    FStarted = true;
    FThread = std::thread([this] { Run(); });
}

void TThread::Run()
{
    FThreadId.store(GetCurrentThreadId());
    ApplyPriority(::pthread_self());
    try {
        Execute();
    } catch (...) {
        FFatalException = std::current_exception();
    }
    FFinished.store(true);
    FFinishedEvent.SetEvent();
}

void TThread::Terminate()
{
    FTerminated.store(true);
    TerminatedSet();
}

std::uint32_t TThread::WaitFor()
{
    if (!FStarted)
        return FReturnValue.load();
    if (FThread.joinable() && FThread.get_id() == std::this_thread::get_id())
        throw std::logic_error("TThread::WaitFor: a thread cannot wait for itself");
    FFinishedEvent.WaitForPumping(INFINITE);
    if (FThread.joinable())
        FThread.join();
    return FReturnValue.load();
}

std::exception_ptr TThread::FatalException() const
{
    return FFinished.load() ? FFatalException : nullptr;
}

void TThread::SetPriority(TThreadPriority priority)
{
    FPriority = priority;
    if (FThreadId.load() == 0 || FFinished.load())
        return;
    // The thread itself may ask before Start has stored its handle, so it uses its own.
    ApplyPriority(FThreadId.load() == GetCurrentThreadId() ? ::pthread_self()
                                                           : FThread.native_handle());
}

void TThread::SetBackgroundMode(bool background)
{
    FBackground = background;
    if (FThreadId.load() == 0 || FFinished.load())
        return;
    ApplyPriority(FThreadId.load() == GetCurrentThreadId() ? ::pthread_self()
                                                           : FThread.native_handle());
}

void TThread::ApplyPriority(pthread_t thread)
{
    const std::uint32_t tid = FThreadId.load();
    sched_param param{};
    const int policy =
        FBackground || FPriority == TThreadPriority::tpIdle ? SCHED_IDLE : SCHED_OTHER;
    ::pthread_setschedparam(thread, policy, &param);
    if (::setpriority(PRIO_PROCESS, tid, NiceValueOf(FPriority)) != 0)
        OutputDebugString(Format(u"Thread %u: priority %d refused (errno %d)", tid,
                                 NiceValueOf(FPriority), errno));
}

void TThread::Synchronize(std::function<void()> fn)
{
    MainThread::Synchronize(std::move(fn));
}

void TThread::Queue(std::function<void()> fn)
{
    MainThread::Queue(this, std::move(fn));
}

std::size_t TThread::RemoveQueuedEvents(const void* owner)
{
    return MainThread::RemoveQueued(owner);
}

bool SetCurrentThreadPriority(TThreadPriority priority)
{
    return ::setpriority(PRIO_PROCESS, GetCurrentThreadId(), NiceValueOf(priority)) == 0;
}

}  // namespace Platform

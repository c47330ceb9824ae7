#pragma once

#include <Platform/Threads/Event.h>
#include <Platform/Threads/Thread.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace Qxmthreads_ns {

/// One event of a worker and the method it runs. Without a method the event is ignored.
struct TWorkerThreadEventDesc
{
    Platform::TEvent* Event = nullptr;
    std::function<void()> EventMethod;
    /// True runs the method on the main thread, the worker waiting for it.
    bool Synchronize = true;
};

/// A worker that waits on its events and runs the method of the one that fired, with
/// optional methods once before and once after the loop. It runs from its construction; its
/// destructor stops it and waits for its end.
class TOSWorkerThread final : public Platform::TThread
{
public:
    /// waitTimeOutMs: Platform::INFINITE for none; a time-out counts as event 0, and with
    /// more than one event there is none. The descriptors stay the owner's.
    TOSWorkerThread(std::string name,
                    TWorkerThreadEventDesc* wtd,
                    std::int32_t eventCount,
                    std::uint32_t waitTimeOutMs,
                    TWorkerThreadEventDesc* startupD,
                    TWorkerThreadEventDesc* shutdownD);
    ~TOSWorkerThread() override;

    /// Asks the loop to end and wakes it through every event.
    void Stop();

protected:
    void Execute() override;

private:
    void SignalAll();
    void RunLoop();
    void RunLeave();

    std::int32_t FEventCount;
    std::uint32_t FWaitTimeOut;
    std::vector<Platform::TEvent*> FHandles;
    TWorkerThreadEventDesc* WTD;
    TWorkerThreadEventDesc* FStartupD;
    TWorkerThreadEventDesc* FShutdownD;
    std::string FName;
    std::uint32_t FTag = 0;
};

}  // namespace Qxmthreads_ns

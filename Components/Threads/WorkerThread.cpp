#include "WorkerThread.h"

#include <Components/Threads/ThreadsLog.h>
#include <Platform/Base/LastError.h>
#include <Platform/Loop/EventLoop.h>
#include <Platform/Text/UString.h>
#include <Platform/Threads/ThreadRegistry.h>
#include <QXMUtil/Diag/ExceptionStruct.h>
#include <QXMUtil/Log/InfoFormatter.h>

#include <algorithm>
#include <exception>

namespace Qxmthreads_ns {

namespace {

constexpr std::uint32_t LogWorkerFailed = 0x8001;
constexpr std::uint32_t LogWorkerState = 0x8004;

constexpr char16_t TextStartLoop[] =
    u"TOSWorkerThread this(0x%08X): - start %s-loop, tag(0x%08x) eventcount(%i)";
constexpr char16_t TextStoppedLoop[] = u"TOSWorkerThread this(0x%08X): - stopped loop, tag(0x%08x)";
constexpr char16_t TextLeave[] = u"TOSWorkerThread this(0x%08X): - leave threadproc, tag(0x%08x)";
constexpr char16_t TextWorkerLoopException[] =
    u"TOSWorkerThread::Exec/Loop - Exception occurred, this(0x%08X) %s/tag(0x%08x)!";
constexpr char16_t TextWorkerLeaveException[] =
    u"TOSWorkerThread::Exec/Leave - Exception occurred, this(0x%08X) %s/tag(0x%08x)!";

// Runs the descriptor's method where it asks, inside a guarded scope: an exception is
// reported with the statement's text and travels on.
void RunMethod(const TWorkerThreadEventDesc& desc, const char* syncedText, const char* directText)
{
    Qxmutil_ns::TQXMExceptionStruct record(__FILE__, "TOSWorkerThread::Execute", __LINE__,
                                           desc.Synchronize ? syncedText : directText);
    try {
        if (desc.Synchronize)
            Platform::TThread::Synchronize(desc.EventMethod);
        else
            desc.EventMethod();
    } catch (...) {
        Qxmutil_ns::ReportAssertion(std::current_exception(), record);
        throw;
    }
}

}  // namespace

TOSWorkerThread::TOSWorkerThread(std::string name,
                                 TWorkerThreadEventDesc* wtd,
                                 std::int32_t eventCount,
                                 std::uint32_t waitTimeOutMs,
                                 TWorkerThreadEventDesc* startupD,
                                 TWorkerThreadEventDesc* shutdownD)
    : FEventCount(eventCount)
    , FWaitTimeOut(eventCount > 1 ? Platform::INFINITE : waitTimeOutMs)
    , WTD(wtd)
    , FStartupD(startupD)
    , FShutdownD(shutdownD)
    , FName(std::move(name))
{
    // The class is final, so the loop can start here without missing a part of the object.
    Start();
}

TOSWorkerThread::~TOSWorkerThread()
{
    Stop();
    // On the main thread the wait keeps the main-thread queue running, so a method the
    // worker synchronises can still finish.
    (void)WaitFor();
}

void TOSWorkerThread::Stop()
{
    Terminate();
    SignalAll();
}

void TOSWorkerThread::SignalAll()
{
    for (std::int32_t i = 0; i < FEventCount; ++i) {
        if (WTD[i].Event)
            WTD[i].Event->SetEvent();
    }
}

void TOSWorkerThread::Execute()
{
    Platform::NameThreadForDebugging(Platform::Cp1252ToUString(FName));
    for (std::int32_t i = 0; i < FEventCount; ++i)
        FHandles.push_back(WTD[i].Event);
    try {
        if (FStartupD && FStartupD->EventMethod)
            RunMethod(*FStartupD, "Synchronize(FStartupD->EventMethod)",
                      "FStartupD->EventMethod()");
        Qxminfo_ns::LogMessage(LogWorkerState, TextStartLoop, LogAddress(this),
                               Platform::Cp1252ToUString(FName), FTag, FEventCount);
        RunLoop();
    } catch (...) {
        Qxminfo_ns::LogMessage(LogWorkerFailed, TextWorkerLoopException, LogAddress(this),
                               Platform::Cp1252ToUString(FName), FTag);
    }
    try {
        RunLeave();
    } catch (...) {
        Qxminfo_ns::LogMessage(LogWorkerFailed, TextWorkerLeaveException, LogAddress(this),
                               Platform::Cp1252ToUString(FName), FTag);
    }
    Qxminfo_ns::LogMessage(LogWorkerState, TextLeave, LogAddress(this), FTag);
}

void TOSWorkerThread::RunLoop()
{
    // An index names its descriptor, so every descriptor needs its event.
    if (FHandles.empty() || std::find(FHandles.begin(), FHandles.end(), nullptr) != FHandles.end())
        return;
    while (!Terminated()) {
        std::uint32_t index = Platform::WaitForMultipleObjects(FHandles, false, FWaitTimeOut);
        if (Terminated())
            break;
        // A time-out runs event 0, so a single-event worker with a time-out is periodic.
        if (index == Platform::WAIT_TIMEOUT)
            index = Platform::WAIT_OBJECT_0;
        if (index >= static_cast<std::uint32_t>(FEventCount))
            continue;
        TWorkerThreadEventDesc& desc = WTD[index];
        if (desc.Event && desc.Event->ManualReset())
            desc.Event->ResetEvent();
        if (!desc.EventMethod || Terminated())
            continue;
        RunMethod(desc, "Synchronize(WTD[EventIndex].EventMethod)",
                  "WTD[EventIndex].EventMethod()");
    }
}

void TOSWorkerThread::RunLeave()
{
    Qxminfo_ns::LogMessage(LogWorkerState, TextStoppedLoop, LogAddress(this), FTag);
    if (FShutdownD && FShutdownD->EventMethod)
        RunMethod(*FShutdownD, "Synchronize(FShutdownD->EventMethod)", "FShutdownD->EventMethod()");
    // Whoever waits on these events is released.
    SignalAll();
    FHandles.clear();
}

}  // namespace Qxmthreads_ns

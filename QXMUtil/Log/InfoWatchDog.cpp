#include "InfoWatchDog.h"

#include <QXMUtil/Log/InfoFormatter.h>
#include <QXMUtil/Log/LogFlags.h>

#include <utility>

namespace Qxminfo_ns {

TQXMInfoWatchDog::TQXMInfoWatchDog(std::function<void()> callback)
    : FCallback(std::move(callback))
{
    Start();
}

TQXMInfoWatchDog::~TQXMInfoWatchDog()
{
    Terminate();
    FWakeUpEvent.SetEvent();
    WaitFor();
}

void TQXMInfoWatchDog::WakeUp()
{
    FWakeUpEvent.SetEvent();
}

void TQXMInfoWatchDog::TerminatedSet()
{
    FWakeUpEvent.SetEvent();
}

void TQXMInfoWatchDog::Execute()
{
    while (!Terminated()) {
        const Platform::TWaitResult result = FWakeUpEvent.WaitFor(CycleMs);
        if (Terminated())
            break;
        // Reset before the pass, not after it: a request that arrives while the pass runs
        // then gets a pass of its own at once instead of waiting for the next cycle.
        FWakeUpEvent.ResetEvent();
        FCallback();
        if (result == Platform::TWaitResult::wrTimeout)
            MissedCycle();
        else
            FMissedCycles = 0;
    }
    FCallback();
}

void TQXMInfoWatchDog::MissedCycle()
{
    if (!FDeadLockCheck)
        return;
    if (FMissedCycles++ == DeadLockCycles) {
        LogMessage(LogGeneral | LogLevelCritical, u"Possible dead lock situation detected");
        if (InfoFormatter)
            InfoFormatter->DumpThreadStates();
    }
}

}  // namespace Qxminfo_ns

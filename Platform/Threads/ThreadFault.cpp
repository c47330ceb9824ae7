#include "ThreadFault.h"

#include <atomic>
#include <mutex>

namespace Platform {

namespace {

// A count-down that fires once on its n-th check; the thread and the event hooks each own
// one.
struct TCountdownFault
{
    std::mutex Lock;
    bool Armed = false;
    std::uint32_t Remaining = 0;
    // Checks outside the tests pay one relaxed load for the hook.
    std::atomic<bool> ArmedFlag{false};

    void Arm(std::uint32_t n)
    {
        const std::lock_guard guard(Lock);
        Armed = n > 0;
        Remaining = n;
        ArmedFlag.store(Armed, std::memory_order_relaxed);
    }

    void Disarm()
    {
        const std::lock_guard guard(Lock);
        Armed = false;
        ArmedFlag.store(false, std::memory_order_relaxed);
    }

    bool Check()
    {
        if (!ArmedFlag.load(std::memory_order_relaxed))
            return false;
        const std::lock_guard guard(Lock);
        if (!Armed || --Remaining > 0)
            return false;
        Armed = false;
        ArmedFlag.store(false, std::memory_order_relaxed);
        return true;
    }
};

TCountdownFault& StartFault()
{
    static TCountdownFault fault;
    return fault;
}

TCountdownFault& EventFault()
{
    static TCountdownFault fault;
    return fault;
}

}  // namespace

void ArmThreadStartFault(std::uint32_t n)
{
    StartFault().Arm(n);
}

void DisarmThreadStartFault()
{
    StartFault().Disarm();
}

bool CheckThreadStartFault()
{
    return StartFault().Check();
}

void ArmEventCreateFault(std::uint32_t n)
{
    EventFault().Arm(n);
}

void DisarmEventCreateFault()
{
    EventFault().Disarm();
}

bool CheckEventCreateFault()
{
    return EventFault().Check();
}

}  // namespace Platform

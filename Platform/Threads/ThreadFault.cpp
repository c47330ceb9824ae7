#include "ThreadFault.h"

#include <atomic>
#include <mutex>

namespace Platform {

namespace {

struct TThreadStartFault
{
    std::mutex Lock;
    bool Armed = false;
    std::uint32_t Remaining = 0;
};

TThreadStartFault& StartFault()
{
    static TThreadStartFault fault;
    return fault;
}

// Starts outside the tests pay one relaxed load for the hook.
std::atomic<bool> StartFaultArmed{false};

}  // namespace

void ArmThreadStartFault(std::uint32_t n)
{
    TThreadStartFault& fault = StartFault();
    const std::lock_guard guard(fault.Lock);
    fault.Armed = n > 0;
    fault.Remaining = n;
    StartFaultArmed.store(fault.Armed, std::memory_order_relaxed);
}

void DisarmThreadStartFault()
{
    TThreadStartFault& fault = StartFault();
    const std::lock_guard guard(fault.Lock);
    fault.Armed = false;
    StartFaultArmed.store(false, std::memory_order_relaxed);
}

bool CheckThreadStartFault()
{
    if (!StartFaultArmed.load(std::memory_order_relaxed))
        return false;
    TThreadStartFault& fault = StartFault();
    const std::lock_guard guard(fault.Lock);
    if (!fault.Armed || --fault.Remaining > 0)
        return false;
    fault.Armed = false;
    StartFaultArmed.store(false, std::memory_order_relaxed);
    return true;
}

}  // namespace Platform

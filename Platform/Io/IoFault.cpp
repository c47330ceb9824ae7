#include "IoFault.h"

#include <atomic>
#include <mutex>

namespace Platform {

namespace {

struct TIoFault
{
    std::mutex Lock;
    bool Armed = false;
    bool Struck = false;
    TIoFaultOp Op = TIoFaultOp::Open;
    std::uint32_t Remaining = 0;
    int Error = 0;
};

TIoFault& Fault()
{
    static TIoFault fault;
    return fault;
}

// Saves outside the tests pay one relaxed load for the hook.
std::atomic<bool> AnyArmed{false};

}  // namespace

void ArmIoFault(TIoFaultOp op, std::uint32_t n, int error)
{
    TIoFault& fault = Fault();
    const std::lock_guard guard(fault.Lock);
    fault.Armed = n > 0;
    fault.Struck = false;
    fault.Op = op;
    fault.Remaining = n;
    fault.Error = error;
    AnyArmed.store(fault.Armed, std::memory_order_relaxed);
}

void DisarmIoFault()
{
    TIoFault& fault = Fault();
    const std::lock_guard guard(fault.Lock);
    fault.Armed = false;
    AnyArmed.store(false, std::memory_order_relaxed);
}

bool IoFaultStruck()
{
    TIoFault& fault = Fault();
    const std::lock_guard guard(fault.Lock);
    return fault.Struck;
}

int CheckIoFault(TIoFaultOp op)
{
    if (!AnyArmed.load(std::memory_order_relaxed))
        return 0;
    TIoFault& fault = Fault();
    const std::lock_guard guard(fault.Lock);
    if (!fault.Armed || fault.Op != op || --fault.Remaining > 0)
        return 0;
    fault.Armed = false;
    fault.Struck = true;
    AnyArmed.store(false, std::memory_order_relaxed);
    return fault.Error;
}

}  // namespace Platform

#include "CriticalSection.h"

#include "ThreadRegistry.h"

namespace Platform {

void TCriticalSection::Enter()
{
    FMutex.lock();
    Entered();
}

bool TCriticalSection::TryEnter()
{
    if (!FMutex.try_lock())
        return false;
    Entered();
    return true;
}

void TCriticalSection::Leave()
{
    if (--FDepth == 0)
        FOwner.store(0, std::memory_order_relaxed);
    FMutex.unlock();
}

void TCriticalSection::Entered()
{
    if (FDepth++ == 0)
        FOwner.store(GetCurrentThreadId(), std::memory_order_relaxed);
}

}  // namespace Platform

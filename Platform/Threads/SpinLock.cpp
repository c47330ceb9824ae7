#include "SpinLock.h"

#include <chrono>
#include <thread>

namespace Platform {

void TSpinLock::Enter()
{
    while (FFlag.exchange(1, std::memory_order_acquire) != 0)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

void TSpinLock::Leave()
{
    FFlag.exchange(0, std::memory_order_release);
}

bool TSpinLock::TryEnter()
{
    return FFlag.exchange(1, std::memory_order_acquire) == 0;
}

}  // namespace Platform

#include "ObjectArena.h"

#include <cassert>

namespace Platform {

TObjectArena* TObjectArena::Create()
{
    return new TObjectArena();
}

void TObjectArena::Close() noexcept
{
    assert(!FClosed && "an arena is closed once");
    assert(LiveObjects() == 0 && "an object of the arena outlived its owner");
    FClosed = true;
    Unref();
}

void* TObjectArena::Allocate(std::size_t bytes)
{
    void* memory = FPages.allocate(bytes == 0 ? 1 : bytes, Alignment);
    FRefs.fetch_add(1, std::memory_order_relaxed);
    return memory;
}

void TObjectArena::Release() noexcept
{
    Unref();
}

std::size_t TObjectArena::LiveObjects() const noexcept
{
    return FRefs.load(std::memory_order_acquire) - (FClosed ? 0 : 1);
}

void TObjectArena::Unref() noexcept
{
    if (FRefs.fetch_sub(1, std::memory_order_acq_rel) == 1)
        delete this;
}

}  // namespace Platform

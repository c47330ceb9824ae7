#include "ObjectArena.h"

#include <cassert>
#include <new>

#if defined(__SANITIZE_ADDRESS__)
#define QXM_OBJECT_ARENA_ON_HEAP 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(leak_sanitizer)
#define QXM_OBJECT_ARENA_ON_HEAP 1
#endif
#endif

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
#ifdef QXM_OBJECT_ARENA_ON_HEAP
    void* memory = ::operator new (bytes == 0 ? 1 : bytes, std::align_val_t{Alignment});
#else
    void* memory = FPages.allocate(bytes == 0 ? 1 : bytes, Alignment);
#endif
    FRefs.fetch_add(1, std::memory_order_relaxed);
    return memory;
}

void TObjectArena::Release([[maybe_unused]] void* memory) noexcept
{
#ifdef QXM_OBJECT_ARENA_ON_HEAP
    ::operator delete (memory, std::align_val_t{Alignment});
#endif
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

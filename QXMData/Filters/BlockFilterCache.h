#pragma once

#include <Platform/Threads/SpinLock.h>
#include <QXMUtil/Sync/AutoLock.h>
#include <QXMUtil/Sync/LocationText.h>
#include <QXMUtil/Sync/SyncObject.h>

#include <atomic>
#include <bit>
#include <cstdint>
#include <new>

namespace Bo_ns {

namespace Detail {

/// Keeps the destroy function of a cache made, for DestroyFilterCaches; each once. The
/// function answers false when it kept the cache.
void RegisterFilterCache(bool (*destroy)());
/// Logs the first heap child of a cache since it was made.
void LogFilterCacheFallback(const char* cacheName);
/// Logs that a cache was kept at its end because children still live in it.
void LogFilterCacheInUse(const char* cacheName);

}  // namespace Detail

/// Destroys every filter cache made so far; the stop of the block-object framework calls it.
/// A cache whose slots still hold children is kept, so the children stay valid.
void DestroyFilterCaches();

/// Child filters of one filter class, kept in MAX_BF_CACHE_SIZE slots so that deep walks do
/// not allocate a filter per block: a slot's memory is allocated on its first use and reused
/// by placement construction. Slots are taken and given back by atomic operations on the
/// in-use set, so walks on several threads share one cache. When every slot is taken the child
/// comes from the heap instead and is freed when released.
///
/// BFType offers a child constructor from the parent filter (a reference), FinishStream,
/// SetCacheID and GetCacheID.
template <class BFType, int MAX_BF_CACHE_SIZE>
class TBlockFilterCache
{
    static_assert(MAX_BF_CACHE_SIZE > 0 && MAX_BF_CACHE_SIZE <= 64, "the in-use set has 64 bits");

public:
    /// The cache ID of a child that lives on the heap.
    static constexpr std::uint32_t HeapID = MAX_BF_CACHE_SIZE;

    TBlockFilterCache(const TBlockFilterCache&) = delete;
    TBlockFilterCache& operator=(const TBlockFilterCache&) = delete;

    /// The cache of the class, made on first use; null when making it failed.
    static TBlockFilterCache* GetCache();

    /// Marks the lowest free slot used and answers it; MAX_BF_CACHE_SIZE when all are used.
    std::uint32_t GetFreeID();
    void SetUsed(bool used, std::uint32_t index);

    /// A child filter on the parent, in a free slot or else on the heap; its cache ID tells
    /// which.
    BFType* GetFilter(BFType& parent);
    /// Finishes the child's stream and destroys it; its slot becomes free. Null does nothing.
    void ReleaseFilter(BFType* filter);

private:
    TBlockFilterCache() = default;
    ~TBlockFilterCache();

    static bool Destroy();
    bool HasChildren();
    void* SlotMemory(std::uint32_t index);
    bool TakeFirstFallback();

    void* FSlots[MAX_BF_CACHE_SIZE] = {};
    static constexpr std::uint64_t AllSlots =
        MAX_BF_CACHE_SIZE == 64 ? ~std::uint64_t{0} : (std::uint64_t{1} << MAX_BF_CACHE_SIZE) - 1;

    Qxmutil_ns::TQXMSyncObject FLock;  // the fallback log only
    // Taken once per block of every walk: a bit taken or given back is one atomic operation,
    // and the taker of a bit sees the slot memory its last owner left (acquire, release).
    std::atomic<std::uint64_t> FInUse{0};
    bool FFallbackLogged = false;

    static inline std::atomic<TBlockFilterCache*> FInstance{nullptr};
    static inline Platform::TSpinLock FCreationLock;
};

template <class BFType, int MAX_BF_CACHE_SIZE>
TBlockFilterCache<BFType, MAX_BF_CACHE_SIZE>*
TBlockFilterCache<BFType, MAX_BF_CACHE_SIZE>::GetCache()
{
    if (TBlockFilterCache* cache = FInstance.load(std::memory_order_acquire))
        return cache;
    const Platform::TSpinLockScope scope(FCreationLock);
    if (TBlockFilterCache* cache = FInstance.load(std::memory_order_acquire))
        return cache;
    try {
        auto* cache = new TBlockFilterCache();
        Detail::RegisterFilterCache(&TBlockFilterCache::Destroy);
        FInstance.store(cache, std::memory_order_release);
        return cache;
    } catch (...) {
        return nullptr;
    }
}

template <class BFType, int MAX_BF_CACHE_SIZE>
bool TBlockFilterCache<BFType, MAX_BF_CACHE_SIZE>::Destroy()
{
    const Platform::TSpinLockScope scope(FCreationLock);
    TBlockFilterCache* cache = FInstance.load(std::memory_order_acquire);
    if (!cache)
        return true;
    if (cache->HasChildren()) {
        Detail::LogFilterCacheInUse(QXM_FUNCTION_NAME);
        return false;
    }
    FInstance.store(nullptr, std::memory_order_release);
    delete cache;
    return true;
}

template <class BFType, int MAX_BF_CACHE_SIZE>
TBlockFilterCache<BFType, MAX_BF_CACHE_SIZE>::~TBlockFilterCache()
{
    for (void* memory : FSlots) {
        if (memory)
            ::operator delete (memory, std::align_val_t{alignof(BFType)});
    }
}

template <class BFType, int MAX_BF_CACHE_SIZE>
bool TBlockFilterCache<BFType, MAX_BF_CACHE_SIZE>::HasChildren()
{
    return FInUse.load(std::memory_order_acquire) != 0;
}

template <class BFType, int MAX_BF_CACHE_SIZE>
std::uint32_t TBlockFilterCache<BFType, MAX_BF_CACHE_SIZE>::GetFreeID()
{
    std::uint64_t used = FInUse.load(std::memory_order_relaxed);
    while (true) {
        const std::uint64_t free = ~used & AllSlots;
        if (free == 0)
            return MAX_BF_CACHE_SIZE;
        const auto index = static_cast<std::uint32_t>(std::countr_zero(free));
        if (FInUse.compare_exchange_weak(used, used | (std::uint64_t{1} << index),
                                         std::memory_order_acquire, std::memory_order_relaxed))
            return index;
    }
}

template <class BFType, int MAX_BF_CACHE_SIZE>
void TBlockFilterCache<BFType, MAX_BF_CACHE_SIZE>::SetUsed(bool used, std::uint32_t index)
{
    if (index >= MAX_BF_CACHE_SIZE)
        return;
    const std::uint64_t bit = std::uint64_t{1} << index;
    if (used)
        (void)FInUse.fetch_or(bit, std::memory_order_acquire);
    else
        (void)FInUse.fetch_and(~bit, std::memory_order_release);
}

template <class BFType, int MAX_BF_CACHE_SIZE>
void* TBlockFilterCache<BFType, MAX_BF_CACHE_SIZE>::SlotMemory(std::uint32_t index)
{
    // Only the owner of the slot's bit touches its pointer, so no lock is needed here.
    if (!FSlots[index])
        FSlots[index] = ::operator new (sizeof(BFType), std::align_val_t{alignof(BFType)});
    return FSlots[index];
}

template <class BFType, int MAX_BF_CACHE_SIZE>
bool TBlockFilterCache<BFType, MAX_BF_CACHE_SIZE>::TakeFirstFallback()
{
    const Qxmutil_ns::TBAutoLock lock(&FLock, true, QXM_LOCATION);
    const bool first = !FFallbackLogged;
    FFallbackLogged = true;
    return first;
}

template <class BFType, int MAX_BF_CACHE_SIZE>
BFType* TBlockFilterCache<BFType, MAX_BF_CACHE_SIZE>::GetFilter(BFType& parent)
{
    const std::uint32_t index = GetFreeID();
    if (index >= MAX_BF_CACHE_SIZE) {
        if (TakeFirstFallback())
            Detail::LogFilterCacheFallback(QXM_FUNCTION_NAME);
        auto* filter = new BFType(parent);
        filter->SetCacheID(HeapID);
        return filter;
    }
    try {
        auto* filter = new (SlotMemory(index)) BFType(parent);
        filter->SetCacheID(index);
        return filter;
    } catch (...) {
        SetUsed(false, index);
        throw;
    }
}

template <class BFType, int MAX_BF_CACHE_SIZE>
void TBlockFilterCache<BFType, MAX_BF_CACHE_SIZE>::ReleaseFilter(BFType* filter)
{
    if (!filter)
        return;
    filter->FinishStream();
    const std::uint32_t index = filter->GetCacheID();
    if (index >= MAX_BF_CACHE_SIZE) {
        delete filter;
        return;
    }
    // The slot is given back only after the child is gone: another thread may construct its
    // own child in the same memory as soon as the bit is clear.
    filter->~BFType();
    SetUsed(false, index);
}

}  // namespace Bo_ns

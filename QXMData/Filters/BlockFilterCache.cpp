#include "BlockFilterCache.h"

#include <QXMUtil/Log/InfoFormatter.h>
#include <QXMUtil/Log/LogFlags.h>

#include <algorithm>
#include <vector>

namespace Bo_ns {

namespace {

struct TCacheRegistry
{
    Platform::TSpinLock Lock;
    std::vector<bool (*)()> Destroyers;
};

TCacheRegistry& Registry()
{
    static TCacheRegistry registry;
    return registry;
}

}  // namespace

namespace Detail {

void RegisterFilterCache(bool (*destroy)())
{
    TCacheRegistry& registry = Registry();
    const Platform::TSpinLockScope scope(registry.Lock);
    if (std::find(registry.Destroyers.begin(), registry.Destroyers.end(), destroy)
        == registry.Destroyers.end())
        registry.Destroyers.push_back(destroy);
}

void LogFilterCacheFallback(const char* cacheName)
{
    Qxminfo_ns::LogMessage(Qxminfo_ns::LogGeneral | Qxminfo_ns::LogLevelWarning,
                           u"%S: all slots in use, child filters now also come from the heap",
                           cacheName);
}

void LogFilterCacheInUse(const char* cacheName)
{
    Qxminfo_ns::LogMessage(Qxminfo_ns::LogGeneral | Qxminfo_ns::LogLevelError,
                           u"%S: child filters still in use, the cache is kept", cacheName);
}

}  // namespace Detail

void DestroyFilterCaches()
{
    TCacheRegistry& registry = Registry();
    std::vector<bool (*)()> destroyers;
    {
        const Platform::TSpinLockScope scope(registry.Lock);
        destroyers.swap(registry.Destroyers);
    }
    // A cache kept because children still live in it stays registered for the next end.
    std::vector<bool (*)()> kept;
    for (bool (*destroy)() : destroyers) {
        if (!destroy())
            kept.push_back(destroy);
    }
    const Platform::TSpinLockScope scope(registry.Lock);
    registry.Destroyers.insert(registry.Destroyers.end(), kept.begin(), kept.end());
}

}  // namespace Bo_ns

#pragma once

// For the binary filters whose children live in a process-wide cache.

#include <QXMData/Filters/Binary/BinaryFilter.h>
#include <QXMData/Filters/BlockFilterCache.h>

namespace Bo_ns {

/// The slots that all filters of one class share.
constexpr int BinaryFilterCacheSize = 64;

/// A child of the parent from the cache of its class, given back there when it ends; a heap
/// child when the cache cannot be made.
template <class BFType>
TBinaryFilter::TChildFilter CachedChildFilter(BFType& parent)
{
    using TCache = TBlockFilterCache<BFType, BinaryFilterCacheSize>;
    TCache* cache = TCache::GetCache();
    if (!cache) {
        auto* filter = new BFType(parent);
        filter->SetCacheID(TCache::HeapID);
        return {filter, [](TBinaryFilter* child) { delete child; }};
    }
    return {cache->GetFilter(parent), [](TBinaryFilter* child) {
                // A cache that holds children is never destroyed, so this is the one it came
                // from.
                if (TCache* owner = TCache::GetCache())
                    owner->ReleaseFilter(static_cast<BFType*>(child));
                else
                    delete child;
            }};
}

}  // namespace Bo_ns

#include "IDCacheItem.h"

#include <QXMData/Ids/ReferenceCache.h>

#include <algorithm>

namespace Bo_ns {

TProviderCacheItem* FindEntry(TProviderCache& cache, const IItemIDProvider* provider)
{
    const auto entry = cache.find(provider);
    return entry == cache.end() ? nullptr : &entry->second;
}

TReferenceCacheItem* FindEntry(TReferenceCache& cache, const IItemIDRefBase* reference)
{
    return cache.Find(reference);
}

template <class TKey, class TLink>
void TIDCacheItem<TKey, TLink>::AddLinkAnyWay(TLink* partner)
{
    const std::less<> before;
    if (FMore.empty() && !FSingle) {
        // Room made by ReserveLinks is used from the first link on.
        if (FMore.capacity() == 0)
            FSingle = partner;
        else
            FMore.push_back(partner);
    } else if (FMore.empty()) {
        if (FSingle != partner) {
            // Room for a few more at once: links often come one after the other.
            if (FMore.capacity() < 2)
                FMore.reserve(8);
            const bool singleFirst = before(FSingle, partner);
            FMore.push_back(singleFirst ? FSingle : partner);
            FMore.push_back(singleFirst ? partner : FSingle);
            FSingle = nullptr;
        }
    } else if (before(FMore.back(), partner)) {
        FMore.push_back(partner);
    } else {
        const auto at = std::lower_bound(FMore.begin(), FMore.end(), partner, before);
        if (*at != partner)
            FMore.insert(at, partner);
    }
}

template <class TKey, class TLink>
void TIDCacheItem<TKey, TLink>::AddLink(TLink* partner, TOppositeCache& opposite)
{
    AddLink(partner);
    if (auto* other = FindEntry(opposite, partner))
        other->AddLink(FKey);
}

template <class TKey, class TLink>
void TIDCacheItem<TKey, TLink>::ReserveLinks(std::size_t more)
{
    const std::size_t links = FMore.empty() ? (FSingle ? 1 : 0) : FMore.size();
    // One link needs no memory; the single one moves into the vector once there are two.
    if (links + more < 2 || links + more <= FMore.capacity())
        return;
    FMore.reserve(links + more);
    if (FSingle) {
        FMore.push_back(FSingle);
        FSingle = nullptr;
    }
}

template <class TKey, class TLink>
void TIDCacheItem<TKey, TLink>::RemoveLink(const TLink* partner)
{
    if (FMore.empty()) {
        if (FSingle == partner)
            FSingle = nullptr;
        return;
    }
    const auto at = std::lower_bound(FMore.begin(), FMore.end(), partner, std::less<>());
    if (at == FMore.end() || *at != partner)
        return;
    FMore.erase(at);
    if (FMore.size() <= 1) {
        TLink* last = FMore.empty() ? nullptr : FMore.front();
        FreeLinks();
        FSingle = last;
    }
}

template <class TKey, class TLink>
void TIDCacheItem<TKey, TLink>::ClearLinks(TOppositeCache& opposite)
{
    // A rebuild clears every entry it visits, most of them without links.
    if (HasLinks()) {
        for (TLink* partner : GetLinks()) {
            if (auto* other = FindEntry(opposite, partner))
                other->RemoveLink(FKey);
        }
        FreeLinks();
    }
    SetNeedsUpdate(true);
}

template class TIDCacheItem<IItemIDProvider, IItemIDRefBase>;
template class TIDCacheItem<IItemIDRefBase, IItemIDProvider>;

}  // namespace Bo_ns

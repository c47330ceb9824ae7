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
void TIDCacheItem<TKey, TLink>::Regrow(std::uint32_t capacity)
{
    auto** links = new TLink*[capacity];
    if (FCapacity == 0) {
        if (FCount != 0)
            links[0] = FStore.One;
    } else {
        std::copy(FStore.Many, FStore.Many + FCount, links);
        delete[] FStore.Many;
    }
    FStore.Many = links;
    FCapacity = capacity;
}

template <class TKey, class TLink>
void TIDCacheItem<TKey, TLink>::AddLinkAnyWay(TLink* partner)
{
    TLink** const begin = FCapacity == 0 ? &FStore.One : FStore.Many;
    TLink** at = std::lower_bound(begin, begin + FCount, partner, std::less<>());
    if (at != begin + FCount && *at == partner)
        return;
    const auto offset = static_cast<std::size_t>(at - begin);
    if (FCount + 1 > (FCapacity == 0 ? 1u : FCapacity)) {
        // Room for a few more at once: links often come one after the other.
        Regrow(FCapacity < 4 ? 8 : 2 * FCapacity);
    }
    at = FStore.Many + offset;
    std::copy_backward(at, FStore.Many + FCount, FStore.Many + FCount + 1);
    *at = partner;
    ++FCount;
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
    const std::size_t wanted = FCount + more;
    // One link needs no memory.
    if (wanted < 2 || wanted <= FCapacity)
        return;
    Regrow(static_cast<std::uint32_t>(wanted));
}

template <class TKey, class TLink>
void TIDCacheItem<TKey, TLink>::RemoveLink(const TLink* partner)
{
    if (FCapacity == 0) {
        if (FCount != 0 && FStore.One == partner)
            FreeLinks();
        return;
    }
    TLink** const end = FStore.Many + FCount;
    TLink** const at = std::lower_bound(FStore.Many, end, partner, std::less<>());
    if (at == end || *at != partner)
        return;
    std::copy(at + 1, end, at);
    --FCount;
    if (FCount <= 1) {
        TLink* last = FCount != 0 ? FStore.Many[0] : nullptr;
        FreeLinks();
        if (last) {
            FStore.One = last;
            FCount = 1;
        }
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

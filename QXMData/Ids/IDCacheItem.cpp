#include "IDCacheItem.h"

#include <algorithm>
#include <functional>

namespace Bo_ns {

template <class TKey, class TLink>
void TIDCacheItem<TKey, TLink>::AddLinkAnyWay(TLink* partner, bool mirror)
{
    const std::less<> before;
    if (FMore.empty() && !FSingle) {
        FSingle = partner;
    } else if (FMore.empty()) {
        if (FSingle != partner) {
            // Room for a few more at once: a rebuild links the references of a provider one
            // after the other.
            FMore.reserve(8);
            const bool singleFirst = before(FSingle, partner);
            FMore.push_back(singleFirst ? FSingle : partner);
            FMore.push_back(singleFirst ? partner : FSingle);
            FSingle = nullptr;
        }
    } else if (before(FMore.back(), partner)) {
        // A rebuild links in address order, so the common case appends.
        FMore.push_back(partner);
    } else {
        const auto at = std::lower_bound(FMore.begin(), FMore.end(), partner, before);
        if (*at != partner)
            FMore.insert(at, partner);
    }
    if (!mirror)
        return;
    const auto other = FOpposite->find(partner);
    if (other != FOpposite->end())
        other->second.AddLink(FKey, false);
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
    if (FMore.size() == 1) {
        TLink* last = FMore.front();
        FreeLinks();
        FSingle = last;
    }
}

template <class TKey, class TLink>
void TIDCacheItem<TKey, TLink>::ClearLinks()
{
    // A rebuild clears every entry it visits, most of them without links.
    if (HasLinks()) {
        for (TLink* partner : GetLinks()) {
            const auto other = FOpposite->find(partner);
            if (other != FOpposite->end())
                other->second.RemoveLink(FKey);
        }
        FreeLinks();
    }
    SetNeedsUpdate(true);
}

template class TIDCacheItem<IItemIDProvider, IItemIDRefBase>;
template class TIDCacheItem<IItemIDRefBase, IItemIDProvider>;

}  // namespace Bo_ns

#pragma once

#include <cstdint>
#include <map>
#include <span>
#include <unordered_map>
#include <vector>

namespace Bo_ns {

class IItemIDProvider;
class IItemIDRefBase;

template <class TKey, class TLink>
class TIDCacheItem;

/// A provider's entry: the references that resolve to it.
using TProviderCacheItem = TIDCacheItem<IItemIDProvider, IItemIDRefBase>;
/// A reference's entry: the providers it resolves to.
using TReferenceCacheItem = TIDCacheItem<IItemIDRefBase, IItemIDProvider>;

// Providers are only ever looked up, so their map hashes; references are walked in address
// order by the rebuild, so theirs is ordered. Both keep their entries in nodes that never move.
using TProviderCache = std::unordered_map<const IItemIDProvider*, TProviderCacheItem>;
using TReferenceCache = std::map<const IItemIDRefBase*, TReferenceCacheItem>;

template <class TKey>
struct TIDCacheOf;
template <>
struct TIDCacheOf<IItemIDProvider>
{
    using type = TProviderCache;
};
template <>
struct TIDCacheOf<IItemIDRefBase>
{
    using type = TReferenceCache;
};

/// One side of the provider–reference cache: the partners one provider or reference is
/// linked to, in address order. Links exist on both sides; removing one side's link removes
/// its mirror. An entry lives in its map's node and is never copied or moved, so the
/// opposite side may hold on to it while it has links.
template <class TKey, class TLink>
class TIDCacheItem
{
public:
    using TOppositeCache = typename TIDCacheOf<TLink>::type;

    /// The entry's links may be out of date.
    static constexpr std::uint32_t icfNeedsUpdate = 0x0001;
    /// What kind of reference the key is, once a change told it: one ID or a bit set.
    static constexpr std::uint32_t icfSingle = 0x0002;
    static constexpr std::uint32_t icfBitSet = 0x0004;

    TIDCacheItem(TKey* key, TOppositeCache* opposite)
        : FOpposite(opposite)
        , FKey(key)
    {}
    TIDCacheItem(const TIDCacheItem&) = delete;
    TIDCacheItem& operator=(const TIDCacheItem&) = delete;
    /// Partners are not told.
    virtual ~TIDCacheItem() = default;

    /// A partner already linked stays once. With mirror, the partner's entry, when it has
    /// one, links this key too.
    void AddLink(TLink* partner, bool mirror)
    {
        // A rebuild links each reference once and the references of a provider in address
        // order: the first link and an append with room left take no call.
        if (!mirror) {
            if (!FSingle && FMore.empty()) {
                FSingle = partner;
                return;
            }
            if (!FMore.empty() && FMore.size() < FMore.capacity()
                && std::less<>()(FMore.back(), partner)) {
                FMore.push_back(partner);
                return;
            }
        }
        AddLinkAnyWay(partner, mirror);
    }
    void RemoveLink(const TLink* partner);
    /// Every partner forgets this key; the entry then has no link and needs an update.
    void ClearLinks();
    TLink* GetFirstLink() const { return FMore.empty() ? FSingle : FMore.front(); }
    /// The partners in address order.
    std::span<TLink* const> GetLinks() const
    {
        if (!FMore.empty())
            return FMore;
        return FSingle ? std::span<TLink* const>(&FSingle, 1) : std::span<TLink* const>();
    }
    TKey* GetKey() const { return FKey; }
    bool HasLinks() const { return FSingle || !FMore.empty(); }
    bool NeedsUpdate() const { return (FFlags & icfNeedsUpdate) != 0; }
    void SetNeedsUpdate(bool needsUpdate) { SetFlags(icfNeedsUpdate, needsUpdate); }
    std::uint32_t GetFlags() const { return FFlags; }
    void SetFlags(std::uint32_t bits, bool set) { FFlags = set ? FFlags | bits : FFlags & ~bits; }

private:
    void AddLinkAnyWay(TLink* partner, bool mirror);

    // One link, the usual case of a reference, is held without any memory of its own; more
    // go to a sorted vector, freed when they drop back to one.
    void FreeLinks()
    {
        FSingle = nullptr;
        std::vector<TLink*>().swap(FMore);
    }

    TOppositeCache* FOpposite;
    TLink* FSingle = nullptr;
    std::vector<TLink*> FMore;
    TKey* FKey;
    std::uint32_t FFlags = icfNeedsUpdate;
};

extern template class TIDCacheItem<IItemIDProvider, IItemIDRefBase>;
extern template class TIDCacheItem<IItemIDRefBase, IItemIDProvider>;

}  // namespace Bo_ns

#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <unordered_map>
#include <utility>
#include <vector>

namespace Bo_ns {

class IItemIDProvider;
class IItemIDRefBase;
class TReferenceCache;

template <class TKey, class TLink>
class TIDCacheItem;

/// A provider's entry: the references that resolve to it.
using TProviderCacheItem = TIDCacheItem<IItemIDProvider, IItemIDRefBase>;
/// A reference's entry: the providers it resolves to.
using TReferenceCacheItem = TIDCacheItem<IItemIDRefBase, IItemIDProvider>;

// Providers are only ever looked up, so their map hashes; its nodes never move, so the
// rebuild may hold on to an entry. References are walked in address order by the rebuild:
// TReferenceCache keeps them in one array by address.
using TProviderCache = std::unordered_map<const IItemIDProvider*, TProviderCacheItem>;

/// The entry of the key in the cache; null without one.
TProviderCacheItem* FindEntry(TProviderCache& cache, const IItemIDProvider* provider);
TReferenceCacheItem* FindEntry(TReferenceCache& cache, const IItemIDRefBase* reference);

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
/// its mirror. The entry knows no cache: the operations that reach the opposite side are
/// given it, which keeps an entry small enough for the reference cache's array. An entry may
/// move with its links (they go with it), but it is never copied.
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
    /// The key has left; the place stays in the reference cache's array until it is tidied.
    static constexpr std::uint32_t icfRemoved = 0x0008;

    explicit TIDCacheItem(TKey* key)
        : FKey(key)
    {}
    TIDCacheItem(const TIDCacheItem&) = delete;
    TIDCacheItem& operator=(const TIDCacheItem&) = delete;
    TIDCacheItem(TIDCacheItem&& other) noexcept
        : FSingle(std::exchange(other.FSingle, nullptr))
        , FMore(std::move(other.FMore))
        , FKey(other.FKey)
        , FFlags(other.FFlags)
    {}
    TIDCacheItem& operator=(TIDCacheItem&& other) noexcept
    {
        FSingle = std::exchange(other.FSingle, nullptr);
        FMore = std::move(other.FMore);
        FKey = other.FKey;
        FFlags = other.FFlags;
        return *this;
    }
    /// Partners are not told.
    ~TIDCacheItem() = default;

    /// A partner already linked stays once; the partner's entry is not told.
    void AddLink(TLink* partner)
    {
        // A rebuild links each reference once and the references of a provider in address
        // order: the first link and an append with room left take no call.
        if (!FSingle && FMore.capacity() == 0) {
            FSingle = partner;
            return;
        }
        if (!FMore.empty() && FMore.size() < FMore.capacity()
            && std::less<>()(FMore.back(), partner)) {
            FMore.push_back(partner);
            return;
        }
        AddLinkAnyWay(partner);
    }
    /// AddLink, then the partner's entry in the opposite cache, when it has one, links this
    /// key too.
    void AddLink(TLink* partner, TOppositeCache& opposite);
    void RemoveLink(const TLink* partner);
    /// Every partner's entry in the opposite cache forgets this key; the entry then has no
    /// link and needs an update.
    void ClearLinks(TOppositeCache& opposite);
    /// Room for that many more links, so that links added one after another in address
    /// order take one allocation.
    void ReserveLinks(std::size_t more);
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
    bool IsRemoved() const { return (FFlags & icfRemoved) != 0; }
    std::uint32_t GetFlags() const { return FFlags; }
    void SetFlags(std::uint32_t bits, bool set) { FFlags = set ? FFlags | bits : FFlags & ~bits; }
    /// Drops the links without telling the partners and leaves only the flags given.
    void Reset(std::uint32_t flags)
    {
        FreeLinks();
        FFlags = flags;
    }

private:
    void AddLinkAnyWay(TLink* partner);

    // One link, the usual case of a reference, is held without any memory of its own; more
    // go to a sorted vector, freed when they drop back to one.
    void FreeLinks()
    {
        FSingle = nullptr;
        std::vector<TLink*>().swap(FMore);
    }

    TLink* FSingle = nullptr;
    std::vector<TLink*> FMore;
    TKey* FKey;
    std::uint32_t FFlags = icfNeedsUpdate;
};

extern template class TIDCacheItem<IItemIDProvider, IItemIDRefBase>;
extern template class TIDCacheItem<IItemIDRefBase, IItemIDProvider>;

}  // namespace Bo_ns

#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <unordered_map>
#include <utility>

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
// TReferenceCache keeps them in sorted runs.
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
/// given it. It is small and cheap to move, as the reference cache's runs move entries when
/// others come and go; its links go with it, and it is never copied.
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
    /// The key has left during a walk; the place stays until the walk ends.
    static constexpr std::uint32_t icfRemoved = 0x0008;

    explicit TIDCacheItem(TKey* key)
        : FKey(key)
    {}
    TIDCacheItem(const TIDCacheItem&) = delete;
    TIDCacheItem& operator=(const TIDCacheItem&) = delete;
    TIDCacheItem(TIDCacheItem&& other) noexcept
        : FStore(other.FStore)
        , FCount(std::exchange(other.FCount, 0))
        , FCapacity(std::exchange(other.FCapacity, 0))
        , FKey(other.FKey)
        , FFlags(other.FFlags)
    {}
    TIDCacheItem& operator=(TIDCacheItem&& other) noexcept
    {
        if (this != &other) {
            FreeLinks();
            FStore = other.FStore;
            FCount = std::exchange(other.FCount, 0);
            FCapacity = std::exchange(other.FCapacity, 0);
            FKey = other.FKey;
            FFlags = other.FFlags;
        }
        return *this;
    }
    /// Partners are not told.
    ~TIDCacheItem() { FreeLinks(); }

    /// A partner already linked stays once; the partner's entry is not told.
    void AddLink(TLink* partner)
    {
        // A rebuild links each reference once and the references of a provider in address
        // order: the first link and an append with room left take no call.
        if (FCapacity == 0 && FCount == 0) {
            FStore.One = partner;
            FCount = 1;
            return;
        }
        if (FCount < FCapacity
            && (FCount == 0 || std::less<>()(FStore.Many[FCount - 1], partner))) {
            FStore.Many[FCount++] = partner;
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
    TLink* GetFirstLink() const
    {
        if (FCount == 0)
            return nullptr;
        return FCapacity == 0 ? FStore.One : FStore.Many[0];
    }
    /// The partners in address order.
    std::span<TLink* const> GetLinks() const
    {
        if (FCapacity != 0)
            return {FStore.Many, FCount};
        return FCount != 0 ? std::span<TLink* const>(&FStore.One, 1) : std::span<TLink* const>();
    }
    TKey* GetKey() const { return FKey; }
    bool HasLinks() const { return FCount != 0; }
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
    /// The links move to an array of that capacity, at least their number.
    void Regrow(std::uint32_t capacity);
    void FreeLinks()
    {
        if (FCapacity != 0)
            delete[] FStore.Many;
        FStore.One = nullptr;
        FCount = 0;
        FCapacity = 0;
    }

    // One link, the usual case of a reference, is held in place without memory of its own;
    // more go to an array by address on the heap (capacity above 0), freed when they drop
    // back to one.
    union TStore
    {
        TLink* One;
        TLink** Many;
    };
    TStore FStore{nullptr};
    std::uint32_t FCount = 0;
    std::uint32_t FCapacity = 0;
    TKey* FKey;
    std::uint32_t FFlags = icfNeedsUpdate;
};

extern template class TIDCacheItem<IItemIDProvider, IItemIDRefBase>;
extern template class TIDCacheItem<IItemIDRefBase, IItemIDProvider>;

}  // namespace Bo_ns

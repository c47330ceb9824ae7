#pragma once

#include <QXMData/Ids/IDCacheItem.h>

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

namespace Bo_ns {

/// The reference side of the provider–reference cache: the entries by address in short
/// sorted runs, themselves in address order, so that the rebuild walks them in address
/// order through contiguous memory and a look-up is two binary searches, with no node per
/// entry and no sort before a walk.
///
/// References arrive in whatever order the heap hands out their addresses (rising on a
/// fresh heap, falling or mixed where a closed project's memory is reused): an entry goes
/// into its run, and a full run splits, so no order of arrival costs more than a search and
/// a move of part of one run. At either end of the whole a full run is followed by a new one
/// instead, which keeps the runs of a rising or falling arrival full. A removed entry keeps
/// its place, marked, until half of its run is gone, so emptying the cache in any order
/// moves each entry about once.
///
/// Entries move when entries are added or removed; GetVersion tells whether an entry pointer
/// taken before a call that may have done so is still good.
class TReferenceCache
{
public:
    TReferenceCache() = default;
    TReferenceCache(const TReferenceCache&) = delete;
    TReferenceCache& operator=(const TReferenceCache&) = delete;

    /// The reference's entry; null without one.
    TReferenceCacheItem* Find(const IItemIDRefBase* reference);
    /// The reference's entry, new (second true) when it had none.
    std::pair<TReferenceCacheItem*, bool> TryEmplace(IItemIDRefBase* reference);
    /// Removes the entry, whose links the caller has cleared.
    void Erase(TReferenceCacheItem* entry);
    /// The number of entries.
    std::size_t Size() const { return FSize; }
    /// Changes whenever entries are added or removed.
    std::uint64_t GetVersion() const { return FVersion; }

    /// Calls visit with every entry in address order. Visit may add and remove entries: the
    /// walked entries stay in place meanwhile, an entry added is not visited (it waits beside
    /// the runs until the next change outside a walk) and one removed is not visited any
    /// more. Walks do not nest.
    template <class TVisit>
    void Walk(TVisit&& visit)
    {
        BeginWalk();
        const TWalking walking{*this};
        for (TRun& run : FRuns) {
            for (TReferenceCacheItem& entry : run.Entries) {
                if (!entry.IsRemoved())
                    visit(entry);
            }
        }
    }

private:
    using TEntries = std::vector<TReferenceCacheItem>;
    struct TRun
    {
        /// By address, the removed ones (icfRemoved) included.
        TEntries Entries;
        std::size_t Removed = 0;
    };
    struct TWalking
    {
        TReferenceCache& Cache;
        ~TWalking() { Cache.EndWalk(); }
    };

    /// The run that holds the key or would take it.
    std::size_t RunOf(const IItemIDRefBase* reference) const;
    /// Into its run, unless the key has an entry there; counts nothing.
    std::pair<TReferenceCacheItem*, bool> Insert(TReferenceCacheItem&& entry);
    /// Drops the removed entries of the run, and the run when none is left; a short run takes
    /// in the next when both fit one run. Moves entries, allocates nothing.
    void Tidy(std::size_t run) noexcept;
    /// The entries that waited during a walk go into the runs.
    void TakeWaiting();
    void BeginWalk();
    void EndWalk() noexcept;

    std::vector<TRun> FRuns;
    /// The first key of every run, searched to find a key's run.
    std::vector<const IItemIDRefBase*> FFirstKeys;
    /// By address: the entries added during the last walk.
    TEntries FWaiting;
    /// The run of the last look-up, which a removal mostly asks for next.
    std::size_t FLastRun = 0;
    std::size_t FSize = 0;
    std::uint64_t FVersion = 0;
    bool FWalking = false;
};

}  // namespace Bo_ns

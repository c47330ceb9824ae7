#include "ReferenceCache.h"

#include <algorithm>
#include <functional>
#include <iterator>

namespace Bo_ns {

namespace {

// Entries per run: a move inside one stays within a few kilobytes, and the search of the
// first keys stays in a few cache lines for tens of thousands of references.
constexpr std::size_t RunSize = 64;
// A run that shrinks below this takes in the next when both fit one run.
constexpr std::size_t RunLow = RunSize / 4;

bool KeyBefore(const TReferenceCacheItem& entry, const IItemIDRefBase* reference)
{
    return std::less<>()(entry.GetKey(), reference);
}

template <class TEntries>
auto LowerBound(TEntries& entries, const IItemIDRefBase* reference)
{
    return std::lower_bound(entries.begin(), entries.end(), reference, &KeyBefore);
}

template <class TEntries>
bool Holds(const TEntries& entries, const TReferenceCacheItem* entry)
{
    return !entries.empty() && entry >= entries.data() && entry < entries.data() + entries.size();
}

std::vector<TReferenceCacheItem> NewEntries()
{
    std::vector<TReferenceCacheItem> entries;
    entries.reserve(RunSize);
    return entries;
}

template <class TVector>
auto At(TVector& vector, std::size_t index)
{
    return vector.begin() + static_cast<std::ptrdiff_t>(index);
}

}  // namespace

std::size_t TReferenceCache::RunOf(const IItemIDRefBase* reference) const
{
    const auto after =
        std::upper_bound(FFirstKeys.begin(), FFirstKeys.end(), reference, std::less<>());
    return after == FFirstKeys.begin() ? 0
                                       : static_cast<std::size_t>(after - FFirstKeys.begin()) - 1;
}

TReferenceCacheItem* TReferenceCache::Find(const IItemIDRefBase* reference)
{
    if (!FRuns.empty()) {
        FLastRun = RunOf(reference);
        TEntries& entries = FRuns[FLastRun].Entries;
        const auto at = LowerBound(entries, reference);
        if (at != entries.end() && at->GetKey() == reference && !at->IsRemoved())
            return &*at;
    }
    if (FWaiting.empty())
        return nullptr;
    const auto waiting = LowerBound(FWaiting, reference);
    return waiting != FWaiting.end() && waiting->GetKey() == reference ? &*waiting : nullptr;
}

std::pair<TReferenceCacheItem*, bool> TReferenceCache::TryEmplace(IItemIDRefBase* reference)
{
    if (!FWalking) {
        TakeWaiting();
        const auto inserted = Insert(TReferenceCacheItem(reference));
        if (inserted.second) {
            ++FSize;
            ++FVersion;
        }
        return inserted;
    }
    // During a walk the runs keep their entries where they are.
    if (TReferenceCacheItem* entry = Find(reference))
        return {entry, false};
    const auto at = LowerBound(FWaiting, reference);
    TReferenceCacheItem* entry = &*FWaiting.emplace(at, reference);
    ++FSize;
    ++FVersion;
    return {entry, true};
}

std::pair<TReferenceCacheItem*, bool> TReferenceCache::Insert(TReferenceCacheItem&& entry)
{
    const IItemIDRefBase* reference = entry.GetKey();
    std::size_t index = 0;
    // A run with removed entries is tidied first, so that a key has one entry at most.
    for (;;) {
        if (FRuns.empty()) {
            FRuns.push_back({NewEntries(), 0});
            FFirstKeys.push_back(reference);
        }
        index = RunOf(reference);
        if (FRuns[index].Removed == 0)
            break;
        Tidy(index);
    }
    TEntries* entries = &FRuns[index].Entries;
    auto at = LowerBound(*entries, reference);
    if (at != entries->end() && at->GetKey() == reference)
        return {&*at, false};
    if (entries->size() >= RunSize) {
        // Room for one more run first: once entries move to a new run, nothing may fail.
        if (FRuns.size() == FRuns.capacity())
            FRuns.reserve(2 * FRuns.size());
        if (FFirstKeys.size() == FFirstKeys.capacity())
            FFirstKeys.reserve(2 * FFirstKeys.size());
        entries = &FRuns[index].Entries;
        const bool atEnd = at == entries->end() && index + 1 == FRuns.size();
        const bool atStart = at == entries->begin() && index == 0;
        if (atEnd || atStart) {
            index += atEnd ? 1 : 0;
            FRuns.insert(At(FRuns, index), {NewEntries(), 0});
            FFirstKeys.insert(At(FFirstKeys, index), reference);
            entries = &FRuns[index].Entries;
            at = entries->begin();
        } else {
            const auto offset = static_cast<std::size_t>(at - entries->begin());
            constexpr std::size_t half = RunSize / 2;
            TEntries upper = NewEntries();
            upper.insert(upper.end(), std::make_move_iterator(At(*entries, half)),
                         std::make_move_iterator(entries->end()));
            entries->erase(At(*entries, half), entries->end());
            const IItemIDRefBase* upperFirst = upper.front().GetKey();
            FRuns.insert(At(FRuns, index + 1), {std::move(upper), 0});
            FFirstKeys.insert(At(FFirstKeys, index + 1), upperFirst);
            if (offset > half)
                ++index;
            entries = &FRuns[index].Entries;
            at = At(*entries, offset > half ? offset - half : offset);
        }
    }
    if (at == entries->begin())
        FFirstKeys[index] = reference;
    FLastRun = index;
    // The run has room, so the entry moves only once nothing can fail any more.
    return {&*entries->insert(at, std::move(entry)), true};
}

void TReferenceCache::Erase(TReferenceCacheItem* entry)
{
    --FSize;
    ++FVersion;
    if (Holds(FWaiting, entry)) {
        FWaiting.erase(FWaiting.begin() + (entry - FWaiting.data()));
        return;
    }
    const std::size_t index = FLastRun < FRuns.size() && Holds(FRuns[FLastRun].Entries, entry)
                                  ? FLastRun
                                  : RunOf(entry->GetKey());
    TRun& run = FRuns[index];
    entry->Reset(TReferenceCacheItem::icfRemoved);
    ++run.Removed;
    if (!FWalking && run.Removed * 2 > run.Entries.size())
        Tidy(index);
}

void TReferenceCache::Tidy(std::size_t index) noexcept
{
    ++FVersion;
    TEntries& entries = FRuns[index].Entries;
    entries.erase(
        std::remove_if(entries.begin(), entries.end(),
                       [](const TReferenceCacheItem& entry) { return entry.IsRemoved(); }),
        entries.end());
    FRuns[index].Removed = 0;
    if (entries.empty()) {
        FRuns.erase(At(FRuns, index));
        FFirstKeys.erase(At(FFirstKeys, index));
        return;
    }
    FFirstKeys[index] = entries.front().GetKey();
    // Emptying in any order leaves no trail of almost empty runs.
    if (entries.size() >= RunLow || index + 1 == FRuns.size())
        return;
    TRun& next = FRuns[index + 1];
    if (next.Removed != 0 || entries.size() + next.Entries.size() > entries.capacity())
        return;
    entries.insert(entries.end(), std::make_move_iterator(next.Entries.begin()),
                   std::make_move_iterator(next.Entries.end()));
    FRuns.erase(At(FRuns, index + 1));
    FFirstKeys.erase(At(FFirstKeys, index + 1));
}

void TReferenceCache::TakeWaiting()
{
    // From the back, so that an entry leaves the waiting ones only once it is in a run.
    while (!FWaiting.empty()) {
        Insert(std::move(FWaiting.back()));
        FWaiting.pop_back();
        ++FVersion;
    }
}

void TReferenceCache::BeginWalk()
{
    TakeWaiting();
    FWalking = true;
}

void TReferenceCache::EndWalk() noexcept
{
    FWalking = false;
    for (std::size_t index = FRuns.size(); index-- > 0;) {
        const TRun& run = FRuns[index];
        if (run.Removed * 2 > run.Entries.size())
            Tidy(index);
    }
}

}  // namespace Bo_ns

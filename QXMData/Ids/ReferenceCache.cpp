#include "ReferenceCache.h"

#include <algorithm>
#include <functional>
#include <iterator>

namespace Bo_ns {

namespace {

// Entries per run: a move inside one stays within a few kilobytes, and the search of the
// first keys stays in a few cache lines for tens of thousands of references.
constexpr std::size_t RunSize = 64;
// A run that shrinks below this takes in its neighbour when both fit one run.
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

std::vector<TReferenceCacheItem> NewRun()
{
    std::vector<TReferenceCacheItem> run;
    run.reserve(RunSize);
    return run;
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
        TRun& run = FRuns[RunOf(reference)];
        const auto at = LowerBound(run, reference);
        if (at != run.end() && at->GetKey() == reference && !at->IsRemoved())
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
    // During a walk the runs keep their entries where they are; a removed entry's place
    // is not reused either, as the walk may still come to it.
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
    if (FRuns.empty()) {
        FRuns.push_back(NewRun());
        FFirstKeys.push_back(reference);
    }
    std::size_t index = RunOf(reference);
    TRun* run = &FRuns[index];
    auto at = LowerBound(*run, reference);
    if (at != run->end() && at->GetKey() == reference)
        return {&*at, false};
    if (run->size() >= RunSize) {
        // Room for one more run first: once entries move to a new run, nothing may fail.
        if (FRuns.size() == FRuns.capacity())
            FRuns.reserve(2 * FRuns.size());
        if (FFirstKeys.size() == FFirstKeys.capacity())
            FFirstKeys.reserve(2 * FFirstKeys.size());
        run = &FRuns[index];
        const bool atEnd = at == run->end() && index + 1 == FRuns.size();
        const bool atStart = at == run->begin() && index == 0;
        if (atEnd || atStart) {
            index += atEnd ? 1 : 0;
            FRuns.insert(FRuns.begin() + static_cast<std::ptrdiff_t>(index), NewRun());
            FFirstKeys.insert(FFirstKeys.begin() + static_cast<std::ptrdiff_t>(index), reference);
            run = &FRuns[index];
            at = run->begin();
        } else {
            const auto offset = static_cast<std::size_t>(at - run->begin());
            TRun upper = NewRun();
            upper.insert(upper.end(), std::make_move_iterator(run->begin() + RunSize / 2),
                         std::make_move_iterator(run->end()));
            run->erase(run->begin() + RunSize / 2, run->end());
            const IItemIDRefBase* upperFirst = upper.front().GetKey();
            FRuns.insert(FRuns.begin() + static_cast<std::ptrdiff_t>(index) + 1, std::move(upper));
            FFirstKeys.insert(FFirstKeys.begin() + static_cast<std::ptrdiff_t>(index) + 1,
                              upperFirst);
            if (offset > RunSize / 2)
                ++index;
            run = &FRuns[index];
            at =
                run->begin()
                + static_cast<std::ptrdiff_t>(offset > RunSize / 2 ? offset - RunSize / 2 : offset);
        }
    }
    if (at == run->begin())
        FFirstKeys[index] = reference;
    // The run has room, so the entry moves only once nothing can fail any more.
    return {&*run->insert(at, std::move(entry)), true};
}

void TReferenceCache::Erase(TReferenceCacheItem* entry)
{
    --FSize;
    ++FVersion;
    if (Holds(FWaiting, entry)) {
        FWaiting.erase(FWaiting.begin() + (entry - FWaiting.data()));
        return;
    }
    if (FWalking) {
        entry->Reset(TReferenceCacheItem::icfRemoved);
        ++FRemoved;
        return;
    }
    const std::size_t index = RunOf(entry->GetKey());
    EraseFromRun(index, static_cast<std::size_t>(entry - FRuns[index].data()));
}

void TReferenceCache::EraseFromRun(std::size_t index, std::size_t at)
{
    TRun& run = FRuns[index];
    run.erase(run.begin() + static_cast<std::ptrdiff_t>(at));
    if (run.empty()) {
        FRuns.erase(FRuns.begin() + static_cast<std::ptrdiff_t>(index));
        FFirstKeys.erase(FFirstKeys.begin() + static_cast<std::ptrdiff_t>(index));
        return;
    }
    FFirstKeys[index] = run.front().GetKey();
    // Emptying in any order leaves no trail of almost empty runs.
    if (run.size() < RunLow && index + 1 < FRuns.size()
        && run.size() + FRuns[index + 1].size() <= RunSize) {
        TRun& next = FRuns[index + 1];
        run.insert(run.end(), std::make_move_iterator(next.begin()),
                   std::make_move_iterator(next.end()));
        FRuns.erase(FRuns.begin() + static_cast<std::ptrdiff_t>(index) + 1);
        FFirstKeys.erase(FFirstKeys.begin() + static_cast<std::ptrdiff_t>(index) + 1);
    }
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
    if (FRemoved == 0)
        return;
    for (std::size_t index = FRuns.size(); index-- > 0;) {
        TRun& run = FRuns[index];
        run.erase(
            std::remove_if(run.begin(), run.end(),
                           [](const TReferenceCacheItem& entry) { return entry.IsRemoved(); }),
            run.end());
        if (run.empty()) {
            FRuns.erase(FRuns.begin() + static_cast<std::ptrdiff_t>(index));
            FFirstKeys.erase(FFirstKeys.begin() + static_cast<std::ptrdiff_t>(index));
        } else {
            FFirstKeys[index] = run.front().GetKey();
        }
    }
    FRemoved = 0;
    ++FVersion;
}

}  // namespace Bo_ns

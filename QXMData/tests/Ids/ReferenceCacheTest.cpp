/*
 * Drives the reference cache with made-up keys and compares it with plain index sets that model
 * what it should hold. Keys are added and removed in several orders, because the order decides how
 * the cache's runs fill, split and empty. A walk must list the entries by rising address, and a
 * sorted set of indices turned into keys gives the list to compare with. The last test changes the
 * cache from inside a walk, then checks the result once the walk has ended.
 */
#include <QXMData/Ids/ReferenceCache.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <functional>
#include <numeric>
#include <random>
#include <set>
#include <string>
#include <vector>

using namespace Bo_ns;

namespace {

// The cache only compares its keys: addresses in one array stand for references.
constexpr std::size_t CacheKeyCount = 1000;
// One key more than CacheKeyCount, so that index 1000 is a valid address that is never added and
// can serve as the missing key.
alignas(8) std::byte CacheKeySpace[8 * (CacheKeyCount + 1)];

// The result may only be compared, never dereferenced, as no object lives there. A higher index
// gives a higher address, so index order and address order agree.
IItemIDRefBase* CacheKey(std::size_t index)
{
    return reinterpret_cast<IItemIDRefBase*>(CacheKeySpace + 8 * index);
}

std::vector<std::size_t> RisingIndices(std::size_t count)
{
    std::vector<std::size_t> order(count);
    std::iota(order.begin(), order.end(), 0);
    return order;
}

std::vector<std::size_t> FallingIndices(std::size_t count)
{
    auto order = RisingIndices(count);
    std::reverse(order.begin(), order.end());
    return order;
}

std::vector<std::size_t> ShuffledIndices(std::size_t count)
{
    auto order = RisingIndices(count);
    // The fixed seed repeats the same order on each run, so a failure can be reproduced.
    std::mt19937 engine(76);
    std::shuffle(order.begin(), order.end(), engine);
    return order;
}

// Rising evens, then falling odds: runs filled from both ends and split in the middle.
std::vector<std::size_t> InterleavedIndices(std::size_t count)
{
    std::vector<std::size_t> order;
    for (std::size_t i = 0; i < count; i += 2)
        order.push_back(i);
    // Starts at the highest odd index below count: 999 for 1000, 3 for 5. The end relies on
    // unsigned wrap-around: 1 - 2 becomes a huge value, which fails i < count. Counts of 0 and 1
    // wrap at the start and add nothing here.
    for (std::size_t i = count - 1 - count % 2; i < count; i -= 2)
        order.push_back(i);
    return order;
}

struct TArrivalOrder
{
    const char* Name;
    std::vector<std::size_t> Indices;
};

std::vector<TArrivalOrder> ArrivalOrders(std::size_t count)
{
    return {{"rising", RisingIndices(count)},
            {"falling", FallingIndices(count)},
            {"shuffled", ShuffledIndices(count)},
            {"interleaved", InterleavedIndices(count)}};
}

std::vector<const IItemIDRefBase*> WalkedKeys(TReferenceCache& cache)
{
    std::vector<const IItemIDRefBase*> keys;
    cache.Walk([&](TReferenceCacheItem& entry) { keys.push_back(entry.GetKey()); });
    return keys;
}

// The set iterates in rising order without duplicates, so the result can be compared directly with
// WalkedKeys.
std::vector<const IItemIDRefBase*> CacheKeys(const std::set<std::size_t>& indices)
{
    std::vector<const IItemIDRefBase*> keys;
    for (std::size_t index : indices)
        keys.push_back(CacheKey(index));
    return keys;
}

}  // namespace

TEST(ReferenceCacheTest, EveryArrivalOrderIsWalkedInAddressOrder)
{
    for (const TArrivalOrder& order : ArrivalOrders(CacheKeyCount)) {
        SCOPED_TRACE(order.Name);
        TReferenceCache cache;
        for (std::size_t index : order.Indices) {
            const auto [entry, made] = cache.TryEmplace(CacheKey(index));
            ASSERT_TRUE(made);
            EXPECT_EQ(entry->GetKey(), CacheKey(index));
            EXPECT_TRUE(entry->NeedsUpdate()) << "a new entry needs an update";
        }
        EXPECT_EQ(cache.Size(), CacheKeyCount);
        for (std::size_t index : order.Indices) {
            TReferenceCacheItem* entry = cache.Find(CacheKey(index));
            ASSERT_NE(entry, nullptr);
            EXPECT_EQ(entry->GetKey(), CacheKey(index));
            // Adding a present key makes nothing and hands back the entry already there, so the
            // size checked above stays right.
            const auto again = cache.TryEmplace(CacheKey(index));
            EXPECT_FALSE(again.second);
            EXPECT_EQ(again.first, entry);
        }
        EXPECT_EQ(cache.Find(CacheKey(CacheKeyCount)), nullptr);
        EXPECT_EQ(WalkedKeys(cache),
                  CacheKeys(std::set<std::size_t>(order.Indices.begin(), order.Indices.end())));
    }
}

TEST(ReferenceCacheTest, RemovalInAnyOrderLeavesTheOthersFoundAndInOrder)
{
    for (const TArrivalOrder& removal : ArrivalOrders(CacheKeyCount)) {
        SCOPED_TRACE(removal.Name);
        TReferenceCache cache;
        for (std::size_t index : ShuffledIndices(CacheKeyCount))
            cache.TryEmplace(CacheKey(index));
        std::set<std::size_t> left(removal.Indices.begin(), removal.Indices.end());
        // Three quarters go, one by one, each checked against the rest.
        for (std::size_t i = 0; i < CacheKeyCount * 3 / 4; ++i) {
            const std::size_t index = removal.Indices[i];
            // Taken before the removal, since each single Erase has to change the version.
            const std::uint64_t version = cache.GetVersion();
            cache.Erase(cache.Find(CacheKey(index)));
            left.erase(index);
            EXPECT_NE(cache.GetVersion(), version);
            ASSERT_EQ(cache.Find(CacheKey(index)), nullptr);
            // A full scan of the remaining keys after each removal would be slow, so it runs at i
            // = 0, 97, 194 and so on up to 679, eight times per order.
            if (i % 97 == 0) {
                for (std::size_t kept : left)
                    ASSERT_NE(cache.Find(CacheKey(kept)), nullptr) << kept;
            }
        }
        // 750 of the 1000 keys are gone by now, so 250 must be left, still in address order.
        EXPECT_EQ(cache.Size(), left.size());
        EXPECT_EQ(WalkedKeys(cache), CacheKeys(left));
        for (std::size_t kept : std::set<std::size_t>(left))
            cache.Erase(cache.Find(CacheKey(kept)));
        EXPECT_EQ(cache.Size(), 0u);
        EXPECT_TRUE(WalkedKeys(cache).empty());
        // An emptied cache takes entries again.
        EXPECT_TRUE(cache.TryEmplace(CacheKey(5)).second);
        EXPECT_EQ(WalkedKeys(cache), CacheKeys({5}));
    }
}

TEST(ReferenceCacheTest, AnAddressAddedAgainGetsAFreshEntry)
{
    struct TCase
    {
        const char* Name;
        // Others of the same run that stay: the removed entry's place may stay marked.
        std::size_t Neighbours;
    };
    // With 20 neighbours, keys 101 to 120 stay in the cache while key 100 is removed and added
    // again; with 0 the removal empties the cache.
    const TCase cases[] = {{"alone", 0}, {"its place still marked", 20}};
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        TReferenceCache cache;
        for (std::size_t i = 1; i <= c.Neighbours; ++i)
            cache.TryEmplace(CacheKey(100 + i));
        TReferenceCacheItem* entry = cache.TryEmplace(CacheKey(100)).first;
        // Both calls move the entry away from its initial state, so flags carried over to the new
        // entry would show up in the comparison below.
        entry->SetNeedsUpdate(false);
        entry->SetFlags(TReferenceCacheItem::icfSingle, true);
        cache.Erase(entry);
        ASSERT_EQ(cache.Find(CacheKey(100)), nullptr);

        const auto [fresh, made] = cache.TryEmplace(CacheKey(100));
        EXPECT_TRUE(made);
        // An exact match: the update flag is set again and icfSingle is gone.
        EXPECT_EQ(fresh->GetFlags(), TReferenceCacheItem::icfNeedsUpdate);
        EXPECT_FALSE(fresh->HasLinks());
        EXPECT_EQ(cache.Find(CacheKey(100)), fresh);
        EXPECT_EQ(cache.Size(), c.Neighbours + 1);
        const auto walked = WalkedKeys(cache);
        // Exactly one visit: a leftover of the removed entry must not be walked beside the fresh
        // one.
        EXPECT_EQ(std::count(walked.begin(), walked.end(), CacheKey(100)), 1);
    }
}

TEST(ReferenceCacheTest, AWalkVisitsNeitherEntriesAddedNorEntriesRemovedMeanwhile)
{
    // The walked entries are the evens below 400, in runs of several; at every eighth the
    // visit adds the odd key before and after it, removes the next even one and itself, and
    // adds its own address again.
    TReferenceCache cache;
    for (std::size_t index : ShuffledIndices(200))
        cache.TryEmplace(CacheKey(2 * index));
    std::set<std::size_t> expected;
    std::vector<std::size_t> visited;
    cache.Walk([&](TReferenceCacheItem& entry) {
        // Turns the key back into its index: the distance from the start of the array in bytes,
        // divided by the 8 bytes each key takes.
        const auto index =
            static_cast<std::size_t>(reinterpret_cast<std::byte*>(entry.GetKey()) - CacheKeySpace)
            / 8;
        visited.push_back(index);
        // Index 16 shows the pattern: 15 and 17 are added, 18 and 16 are removed, then 16 is added
        // again. Of these the walk may report only 16, and only once.
        if (index % 16 != 0)
            return;
        const std::uint64_t version = cache.GetVersion();
        EXPECT_TRUE(cache.TryEmplace(CacheKey(index + 1)).second);
        if (index > 0) {
            EXPECT_TRUE(cache.TryEmplace(CacheKey(index - 1)).second);
        }
        // Removes an entry the walk has not reached yet, so it has to be skipped later on.
        if (TReferenceCacheItem* next = cache.Find(CacheKey(index + 2)))
            cache.Erase(next);
        cache.Erase(&entry);
        EXPECT_TRUE(entry.IsRemoved()) << "the walked place stays";
        const auto [again, made] = cache.TryEmplace(CacheKey(index));
        EXPECT_TRUE(made);
        // The reference to the removed entry is still in use by this visit, so the new entry for
        // the same key must get a place of its own.
        EXPECT_NE(again, &entry);
        EXPECT_NE(cache.GetVersion(), version);
    });
    // The removed neighbours are 2, 18, 34 and so on up to 386, 25 of the 200 evens, which leaves
    // 175 visits. The vector comparison also catches a wrong order or a second visit.
    for (std::size_t index = 0; index < 400; index += 2) {
        if (index % 16 != 2)
            expected.insert(index);
    }
    EXPECT_EQ(visited, std::vector<std::size_t>(expected.begin(), expected.end()));

    // Afterwards the added ones are in their places and the removed ones gone.
    std::set<std::size_t> left = expected;
    // The multiples of 16 are already in the set, as they were added again. The odd keys bring 25
    // from above and 24 from below, since 0 has no key before it, so 224 entries remain.
    for (std::size_t index = 0; index < 400; index += 16) {
        left.insert(index + 1);
        if (index > 0)
            left.insert(index - 1);
    }
    EXPECT_EQ(cache.Size(), left.size());
    for (std::size_t index = 0; index < 400; ++index)
        EXPECT_EQ(cache.Find(CacheKey(index)) != nullptr, left.count(index) == 1) << index;
    EXPECT_EQ(WalkedKeys(cache), CacheKeys(left));
    // Key 401 lies above all the others; adding it after the walk must leave the earlier additions
    // in their places.
    EXPECT_TRUE(cache.TryEmplace(CacheKey(401)).second) << "the waiting ones joined the runs";
    left.insert(401);
    EXPECT_EQ(WalkedKeys(cache), CacheKeys(left));
}

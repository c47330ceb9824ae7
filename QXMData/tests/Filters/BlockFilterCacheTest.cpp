#include <QXMData/Class/QXMDataInit.h>
#include <QXMData/Filters/BlockFilterCache.h>
#include <QXMData/TestSupport/TapeFilter.h>
#include <QXMUtil/TestSupport/CapturedFormatter.h>

#include <gtest/gtest.h>

#include <atomic>
#include <cstdint>
#include <set>
#include <thread>
#include <vector>

using namespace Bo_ns;

namespace {

// The smallest filter the cache can hold: it counts what the cache does to it.
class TCountingFilter
{
public:
    TCountingFilter()
        : FParent(nullptr)
    {
        ++Alive;
    }
    explicit TCountingFilter(TCountingFilter& parent)
        : FParent(&parent)
    {
        ++Constructed;
        ++Alive;
    }
    ~TCountingFilter() { --Alive; }
    TCountingFilter(const TCountingFilter&) = delete;
    TCountingFilter& operator=(const TCountingFilter&) = delete;

    void FinishStream() { ++Finished; }
    void SetCacheID(std::uint32_t index) { FCacheID = index; }
    std::uint32_t GetCacheID() const { return FCacheID; }
    TCountingFilter* GetParent() const { return FParent; }

    static void ResetCounts()
    {
        Constructed = 0;
        Alive = 0;
        Finished = 0;
    }

    static inline std::atomic<int> Constructed = 0;
    static inline std::atomic<int> Alive = 0;
    static inline std::atomic<int> Finished = 0;

private:
    TCountingFilter* FParent;
    std::uint32_t FCacheID = 0xFFFFFFFF;
};

using TCache = TBlockFilterCache<TCountingFilter, 64>;

constexpr char16_t FallbackText[] = u"child filters now also come from the heap";

// Counts from zero before the fixture's parent filter exists.
struct TFreshCounts
{
    TFreshCounts() { TCountingFilter::ResetCounts(); }
};

class BlockFilterCacheTest : public testing::Test, private TFreshCounts
{
protected:
    ~BlockFilterCacheTest() override
    {
        for (TCountingFilter* child : Children)
            Cache.ReleaseFilter(child);
        DestroyFilterCaches();
    }

    void Take(int count)
    {
        for (int i = 0; i < count; ++i)
            Children.push_back(Cache.GetFilter(Parent));
    }

    TCountingFilter Parent;
    TCache& Cache = *TCache::GetCache();
    std::vector<TCountingFilter*> Children;
};

TEST_F(BlockFilterCacheTest, GetCacheAnswersOneCachePerClass)
{
    EXPECT_EQ(TCache::GetCache(), &Cache);
    EXPECT_NE(static_cast<void*>(TBlockFilterCache<TCountingFilter, 8>::GetCache()),
              static_cast<void*>(&Cache));
}

TEST_F(BlockFilterCacheTest, ChildrenTakeTheLowestFreeSlotsOnTheParent)
{
    Take(3);
    for (std::uint32_t i = 0; i < 3; ++i) {
        EXPECT_EQ(Children[i]->GetCacheID(), i);
        EXPECT_EQ(Children[i]->GetParent(), &Parent);
    }
    EXPECT_EQ(TCountingFilter::Alive, 4);
}

TEST_F(BlockFilterCacheTest, TheLastSlotThenTheHeap)
{
    TCapturedFormatter log{u"-debug:0x105"};
    Take(63);
    Take(1);
    EXPECT_EQ(Children.back()->GetCacheID(), 63u);
    EXPECT_TRUE(log.LinesWith(FallbackText).empty());

    Take(2);
    EXPECT_EQ(Children[64]->GetCacheID(), TCache::HeapID);
    EXPECT_EQ(Children[65]->GetCacheID(), TCache::HeapID);
    EXPECT_NE(Children[64], Children[65]);
    EXPECT_EQ(Children[64]->GetParent(), &Parent);
    // Only the first child from the heap is worth a line.
    EXPECT_EQ(log.LinesWith(FallbackText).size(), 1u);
    EXPECT_EQ(log.LinesWith(u"TBlockFilterCache<BFType, MAX_BF_CACHE_SIZE>::GetFilter").size(), 1u);
}

TEST_F(BlockFilterCacheTest, AHeapChildIsFreedWhenReleased)
{
    Take(65);
    TCountingFilter* heapChild = Children.back();
    Children.pop_back();
    ASSERT_EQ(heapChild->GetCacheID(), TCache::HeapID);
    const int alive = TCountingFilter::Alive;
    Cache.ReleaseFilter(heapChild);
    EXPECT_EQ(TCountingFilter::Alive, alive - 1);
    EXPECT_EQ(TCountingFilter::Finished, 1);
    // Releasing it freed no slot.
    EXPECT_EQ(Cache.GetFreeID(), 64u);
}

TEST_F(BlockFilterCacheTest, ASlotReleasedInTheMiddleIsTheOnlyOneFree)
{
    Take(64);
    TCountingFilter* middle = Children[40];
    Children.erase(Children.begin() + 40);
    Cache.ReleaseFilter(middle);
    EXPECT_EQ(Cache.GetFreeID(), 40u);
    EXPECT_EQ(Cache.GetFreeID(), 64u);
    Cache.SetUsed(false, 40);
}

TEST_F(BlockFilterCacheTest, ReleaseFinishesDestroysAndReusesTheSlotMemory)
{
    Take(2);
    TCountingFilter* first = Children.front();
    Children.erase(Children.begin());
    Cache.ReleaseFilter(first);
    EXPECT_EQ(TCountingFilter::Finished, 1);
    EXPECT_EQ(TCountingFilter::Alive, 2);

    Take(1);
    // The same memory, constructed anew, in the freed slot.
    EXPECT_EQ(Children.back(), first);
    EXPECT_EQ(Children.back()->GetCacheID(), 0u);
    EXPECT_EQ(TCountingFilter::Constructed, 3);
}

TEST_F(BlockFilterCacheTest, ReleasingNullDoesNothing)
{
    Cache.ReleaseFilter(nullptr);
    EXPECT_EQ(TCountingFilter::Finished, 0);
    EXPECT_EQ(Cache.GetFreeID(), 0u);
    Cache.SetUsed(false, 0);
}

TEST_F(BlockFilterCacheTest, SetUsedMarksAndFreesOneSlot)
{
    Cache.SetUsed(true, 0);
    Cache.SetUsed(true, 2);
    EXPECT_EQ(Cache.GetFreeID(), 1u);
    EXPECT_EQ(Cache.GetFreeID(), 3u);
    Cache.SetUsed(false, 2);
    EXPECT_EQ(Cache.GetFreeID(), 2u);
    // An index outside the slots changes nothing.
    Cache.SetUsed(true, 64);
    Cache.SetUsed(false, 64);
    EXPECT_EQ(Cache.GetFreeID(), 4u);
    for (std::uint32_t i = 0; i < 5; ++i)
        Cache.SetUsed(false, i);
}

TEST_F(BlockFilterCacheTest, ThreadsShareTheCacheWithoutSharingASlot)
{
    constexpr int ThreadCount = 4;
    constexpr int Rounds = 2000;
    std::vector<std::thread> threads;
    std::vector<std::set<std::uint32_t>> seen(ThreadCount);
    for (int t = 0; t < ThreadCount; ++t) {
        threads.emplace_back([this, &seen, t] {
            for (int round = 0; round < Rounds; ++round) {
                TCountingFilter* a = Cache.GetFilter(Parent);
                TCountingFilter* b = Cache.GetFilter(*a);
                seen[t].insert(a->GetCacheID());
                EXPECT_NE(a->GetCacheID(), b->GetCacheID());
                Cache.ReleaseFilter(b);
                Cache.ReleaseFilter(a);
            }
        });
    }
    for (std::thread& thread : threads)
        thread.join();
    for (const auto& ids : seen) {
        for (std::uint32_t id : ids)
            EXPECT_LT(id, 8u);
    }
    EXPECT_EQ(TCountingFilter::Alive, 1);
    EXPECT_EQ(Cache.GetFreeID(), 0u);
    Cache.SetUsed(false, 0);
}

TEST_F(BlockFilterCacheTest, ACacheWithChildrenOutlivesItsEnd)
{
    TCapturedFormatter log{u"-debug:0x102"};
    Take(1);
    DestroyFilterCaches();
    EXPECT_EQ(log.LinesWith(u"child filters still in use, the cache is kept").size(), 1u);
    EXPECT_EQ(TCache::GetCache(), &Cache);
    // Still registered: once the child is back, the next end frees it.
    Cache.ReleaseFilter(Children.back());
    Children.clear();
    log.Clear();
    DestroyFilterCaches();
    EXPECT_TRUE(log.LinesWith(u"the cache is kept").empty());
}

TEST(BlockFilterCacheFilterTest, ChildrenOfARealFilterAreChildrenOfTheParent)
{
    using Testing::TTapeFilter;
    auto& cache = *TBlockFilterCache<TTapeFilter, 64>::GetCache();
    TTapeFilter parent(ioWrite);
    TTapeFilter* child = cache.GetFilter(parent);
    TTapeFilter* grandChild = cache.GetFilter(*child);
    EXPECT_EQ(child->GetCacheID(), 0u);
    EXPECT_EQ(grandChild->GetCacheID(), 1u);
    EXPECT_EQ(grandChild->GetParentFilter(), child);
    EXPECT_EQ(grandChild->GetDepth(), 2u);
    EXPECT_EQ(grandChild->GetIOState(), ioWrite);
    EXPECT_EQ(&grandChild->GetStreamedValues(), &parent.GetStreamedValues());
    cache.ReleaseFilter(grandChild);
    cache.ReleaseFilter(child);
    EXPECT_EQ(cache.GetFreeID(), 0u);
    cache.SetUsed(false, 0);
    DestroyFilterCaches();
}

TEST(BlockFilterCacheEndTest, TheFrameworkStopFreesTheCaches)
{
    // A new cache logs its first heap child again: that shows the old one is gone.
    TCapturedFormatter log{u"-debug:0x105"};
    TCountingFilter parent;
    for (int run = 0; run < 2; ++run) {
        InitQXMData();
        TCache* cache = TCache::GetCache();
        std::vector<TCountingFilter*> children;
        for (int i = 0; i < 65; ++i)
            children.push_back(cache->GetFilter(parent));
        for (TCountingFilter* child : children)
            cache->ReleaseFilter(child);
        DeinitQXMData();
    }
    EXPECT_EQ(log.LinesWith(FallbackText).size(), 2u);
}

}  // namespace

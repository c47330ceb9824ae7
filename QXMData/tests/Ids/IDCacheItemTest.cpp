/*
 * Checks how a TProviderCacheItem keeps its links: in rising address order, without duplicates,
 * and handed over whole on a move. The partners are addresses in one array, so a higher index
 * means a higher address and an expected list is written as rising indices. No object lives at
 * these addresses, so adding, removing and reading links must not touch what the pointers point
 * to.
 */
#include <QXMData/Ids/IDCacheItem.h>

#include <gtest/gtest.h>

#include <cstddef>
#include <utility>
#include <vector>

using namespace Bo_ns;

namespace {

// The entry only compares its partners: addresses in one array stand for references.
alignas(8) std::byte LinkPartnerSpace[8 * 32];

// Partners lie 8 bytes apart on an 8-byte boundary, so the low three bits of each address are
// zero. The index must stay below 32, where the array ends.
IItemIDRefBase* LinkPartner(std::size_t index)
{
    return reinterpret_cast<IItemIDRefBase*>(LinkPartnerSpace + 8 * index);
}

std::vector<IItemIDRefBase*> LinksOf(const TProviderCacheItem& entry)
{
    const auto links = entry.GetLinks();
    return {links.begin(), links.end()};
}

std::vector<IItemIDRefBase*> LinkPartners(std::initializer_list<std::size_t> indices)
{
    std::vector<IItemIDRefBase*> partners;
    for (std::size_t index : indices)
        partners.push_back(LinkPartner(index));
    return partners;
}

}  // namespace

TEST(IDCacheItemTest, LinksStayInAddressOrderOnceEach)
{
    struct TCase
    {
        const char* Name;
        std::size_t Reserved;
        std::vector<std::size_t> Added;
        std::vector<std::size_t> Removed;
        std::vector<IItemIDRefBase*> Expected;
    };
    // Removing a partner that is absent changes nothing: {2, 6} less 6, 2 and 2 again ends empty.
    // A reservation is no limit: with 2 reserved, four links still fit and come out sorted.
    const TCase cases[] = {
        {"none", 0, {}, {}, {}},
        {"one", 0, {4}, {}, LinkPartners({4})},
        {"one twice", 0, {4, 4}, {}, LinkPartners({4})},
        {"falling", 0, {9, 5, 1}, {}, LinkPartners({1, 5, 9})},
        {"beyond the first room",
         0,
         {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10},
         {},
         LinkPartners({0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10})},
        {"mixed with repeats", 0, {7, 3, 7, 11, 3, 1}, {}, LinkPartners({1, 3, 7, 11})},
        {"removed back to one", 0, {2, 6, 8}, {6, 2}, LinkPartners({8})},
        {"removed to none", 0, {2, 6}, {6, 2, 2}, {}},
        {"unknown partner removed", 0, {2, 6}, {5}, LinkPartners({2, 6})},
        {"reserved, rising", 3, {1, 2, 3}, {}, LinkPartners({1, 2, 3})},
        {"reserved, then more and out of order", 2, {5, 6, 1, 9}, {}, LinkPartners({1, 5, 6, 9})},
        {"reserved, one used", 4, {3}, {}, LinkPartners({3})},
        {"reserved, then removed", 4, {3, 4}, {3, 4}, {}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        TProviderCacheItem entry(nullptr);
        entry.ReserveLinks(c.Reserved);
        for (std::size_t index : c.Added)
            entry.AddLink(LinkPartner(index));
        for (std::size_t index : c.Removed)
            entry.RemoveLink(LinkPartner(index));
        EXPECT_EQ(LinksOf(entry), c.Expected);
        EXPECT_EQ(entry.HasLinks(), !c.Expected.empty());
        // The first link is the one with the lowest address, not the one added first: 9, 5, 1
        // gives partner 1.
        EXPECT_EQ(entry.GetFirstLink(), c.Expected.empty() ? nullptr : c.Expected.front());
    }
}

TEST(IDCacheItemTest, AMovedEntryTakesItsLinksAndFlags)
{
    TProviderCacheItem entry(nullptr);
    for (std::size_t index : {3, 1, 2})
        entry.AddLink(LinkPartner(index));
    entry.SetFlags(TProviderCacheItem::icfSingle, true);

    TProviderCacheItem moved(std::move(entry));
    EXPECT_EQ(LinksOf(moved), LinkPartners({1, 2, 3}));
    EXPECT_TRUE(moved.GetFlags() & TProviderCacheItem::icfSingle);
    // The entry is read after the move on purpose: it must be left without links, or two entries
    // would list the same partners.
    EXPECT_FALSE(entry.HasLinks());

    // The target starts with a link of its own, which the move assignment must drop rather than
    // merge.
    TProviderCacheItem target(nullptr);
    target.AddLink(LinkPartner(9));
    target = std::move(moved);
    EXPECT_EQ(LinksOf(target), LinkPartners({1, 2, 3}));
    EXPECT_FALSE(moved.HasLinks());
}

#include <QXMData/Core/ChildIndex.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace {

using Bo_ns::IBlockObject;
using Bo_ns::TChildIndex;

IBlockObject* At(std::uintptr_t address)
{
    return reinterpret_cast<IBlockObject*>(address);
}

// The index answers as an ordered set whatever order the children enter and leave in.
TEST(ChildIndexTest, KeepsTheChildrenInAddressOrder)
{
    TChildIndex index;
    const std::uintptr_t entering[] = {0x5000, 0x1000, 0x9000, 0x3000, 0x7000, 0x2000};
    for (std::uintptr_t address : entering)
        EXPECT_TRUE(index.Set.insert(At(address)).second);
    EXPECT_FALSE(index.Set.insert(At(0x3000)).second);
    EXPECT_EQ(index.Set.erase(At(0x9000)), 1u);
    EXPECT_EQ(index.Set.erase(At(0x9000)), 0u);
    EXPECT_EQ(index.Set.erase(At(0x1000)), 1u);
    EXPECT_TRUE(index.Set.insert(At(0x4000)).second);

    const std::vector<IBlockObject*> expected = {At(0x2000), At(0x3000), At(0x4000), At(0x5000),
                                                 At(0x7000)};
    EXPECT_EQ(std::vector<IBlockObject*>(index.Set.begin(), index.Set.end()), expected);
    EXPECT_EQ(index.Set.count(At(0x4000)), 1u);
    EXPECT_EQ(index.Set.count(At(0x1000)), 0u);
}

// Children that enter one after another have their nodes one after another; a node given
// back is the next one taken.
TEST(ChildIndexTest, NodesOfAPoolFollowEachOtherAndAreTakenAgain)
{
    Bo_ns::TChildNodePool pool;
    constexpr std::size_t Size = 40;
    std::vector<std::uint8_t*> nodes;
    for (int i = 0; i < 2000; ++i)
        nodes.push_back(static_cast<std::uint8_t*>(pool.Take(Size)));
    std::size_t following = 0;
    for (std::size_t i = 1; i < nodes.size(); ++i) {
        EXPECT_NE(nodes[i], nodes[i - 1]);
        if (nodes[i] - nodes[i - 1] == 48)
            ++following;
    }
    // Only the first node of each new block starts elsewhere.
    EXPECT_GE(following, nodes.size() - 12);
    pool.Give(nodes[700]);
    pool.Give(nodes[3]);
    EXPECT_EQ(pool.Take(Size), nodes[3]);
    EXPECT_EQ(pool.Take(Size), nodes[700]);
}

// A copy has no pool: it stays whole after the index and its pool are gone.
TEST(ChildIndexTest, ACopyOutlivesTheIndex)
{
    Bo_ns::TBlockObjectSet copy;
    {
        TChildIndex index;
        for (std::uintptr_t address = 0x100; address < 0x100 + 64 * 0x10; address += 0x10)
            index.Set.insert(At(address));
        copy = Bo_ns::TBlockObjectSet(index.Set);
        EXPECT_EQ(copy.get_allocator().Pool, nullptr);
    }
    ASSERT_EQ(copy.size(), 64u);
    EXPECT_EQ(*copy.begin(), At(0x100));
    EXPECT_EQ(*copy.rbegin(), At(0x100 + 63 * 0x10));
}

}  // namespace

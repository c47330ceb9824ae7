#include <QXMData/Containers/PointerSet.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <set>
#include <vector>

using Bo_ns::TPointerSet;

namespace {

const void* Address(std::uintptr_t value)
{
    return reinterpret_cast<const void*>(value);
}

std::set<const void*> Contents(const TPointerSet& set)
{
    std::set<const void*> contents;
    set.ForEach([&contents](const void* address) { contents.insert(address); });
    return contents;
}

}  // namespace

TEST(PointerSetTest, InsertEraseAndContainsAnswerAsASet)
{
    TPointerSet set;
    EXPECT_TRUE(set.Empty());
    EXPECT_FALSE(set.Contains(Address(0x1000)));
    EXPECT_FALSE(set.Erase(Address(0x1000)));
    EXPECT_TRUE(set.Insert(Address(0x1000)));
    EXPECT_FALSE(set.Insert(Address(0x1000)));
    EXPECT_TRUE(set.Contains(Address(0x1000)));
    EXPECT_EQ(set.Size(), 1u);
    EXPECT_TRUE(set.Erase(Address(0x1000)));
    EXPECT_FALSE(set.Erase(Address(0x1000)));
    EXPECT_TRUE(set.Empty());
}

TEST(PointerSetTest, NullIsNeverEntered)
{
    TPointerSet set;
    EXPECT_FALSE(set.Insert(nullptr));
    EXPECT_FALSE(set.Contains(nullptr));
    EXPECT_FALSE(set.Erase(nullptr));
    EXPECT_TRUE(set.Empty());
}

// A random mix of inserts and erases, many of them in runs of neighbouring slots and across
// the end of the array, against std::set; the set grows and shrinks on the way.
TEST(PointerSetTest, ARandomMixMatchesAStandardSet)
{
    std::mt19937 random(7);
    TPointerSet set;
    std::set<const void*> expected;
    for (int round = 0; round < 3; ++round) {
        for (int step = 0; step < 20000; ++step) {
            // Few distinct addresses, 16 bytes apart as objects are: many collide.
            const auto address = Address(0x10000 + 16 * (random() % 5000));
            if (random() % 3 == 0) {
                EXPECT_EQ(set.Erase(address), expected.erase(address) == 1);
            } else {
                EXPECT_EQ(set.Insert(address), expected.insert(address).second);
            }
        }
        ASSERT_EQ(set.Size(), expected.size());
        EXPECT_EQ(Contents(set), expected);
        for (const void* address : expected)
            EXPECT_TRUE(set.Contains(address));
        // Empty it in a random order.
        std::vector<const void*> all(expected.begin(), expected.end());
        std::shuffle(all.begin(), all.end(), random);
        for (const void* address : all) {
            ASSERT_TRUE(set.Erase(address));
            expected.erase(address);
            if (expected.size() % 997 == 0) {
                ASSERT_EQ(Contents(set), expected);
            }
        }
        EXPECT_TRUE(set.Empty());
    }
}

TEST(PointerSetTest, ClearEmptiesAndTheSetStaysUsable)
{
    TPointerSet set;
    for (std::uintptr_t i = 1; i <= 1000; ++i)
        set.Insert(Address(i * 16));
    set.Clear();
    EXPECT_TRUE(set.Empty());
    EXPECT_FALSE(set.Contains(Address(16)));
    EXPECT_TRUE(set.Insert(Address(16)));
    EXPECT_TRUE(set.Contains(Address(16)));
}

// Forgetting takes exactly the named addresses out, the absent and null ones ignored, and
// what stays is still found behind the runs it leaves.
TEST(PointerSetTest, ForgetTakesOutTheNamedAddressesOnly)
{
    TPointerSet set;
    std::vector<const void*> named;
    for (std::uintptr_t k = 0; k < 300; ++k) {
        ASSERT_TRUE(set.Insert(Address(0x4000 + 16 * k)));
        if (k % 3 == 0)
            named.push_back(Address(0x4000 + 16 * k));
    }
    named.push_back(nullptr);
    named.push_back(Address(0x90000));
    set.Forget(named);
    EXPECT_EQ(set.Size(), 200u);
    for (std::uintptr_t k = 0; k < 300; ++k)
        EXPECT_EQ(set.Contains(Address(0x4000 + 16 * k)), k % 3 != 0) << k;
    EXPECT_TRUE(set.Insert(Address(0x4000)));
    EXPECT_FALSE(set.Insert(Address(0x4010)));
}

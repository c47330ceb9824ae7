#include <QXMData/Filters/StreamedValues.h>

#include <gtest/gtest.h>

#include <cstdint>

using Bo_ns::TStreamedAddresses;

namespace {

const void* At(std::uintptr_t value)
{
    return reinterpret_cast<const void*>(value);
}

}  // namespace

// Blocks nest: ending the inner one forgets its addresses and keeps the outer ones; the count
// goes on over the whole walk.
TEST(StreamedAddressesTest, AnEndedBlockForgetsItsOwnAddressesOnly)
{
    TStreamedAddresses set;
    EXPECT_TRUE(set.Insert(At(0x100)));  // before any block
    const std::size_t outer = set.Mark();
    EXPECT_TRUE(set.Insert(At(0x200)));
    const std::size_t inner = set.Mark();
    EXPECT_TRUE(set.Insert(At(0x300)));
    EXPECT_FALSE(set.Insert(At(0x200)));  // the outer block's value is streamed once
    EXPECT_FALSE(set.Insert(At(0x300)));
    set.ForgetSince(inner);
    EXPECT_FALSE(set.Contains(At(0x300)));
    EXPECT_TRUE(set.Contains(At(0x200)));
    EXPECT_FALSE(set.Insert(At(0x200)));
    set.ForgetSince(outer);
    EXPECT_FALSE(set.Contains(At(0x200)));
    EXPECT_TRUE(set.Contains(At(0x100)));
    EXPECT_EQ(set.Size(), 3u);
    // A later block may stream a value at a forgotten address again.
    const std::size_t next = set.Mark();
    EXPECT_TRUE(set.Insert(At(0x300)));
    set.ForgetSince(next);
    EXPECT_EQ(set.Size(), 4u);
    EXPECT_FALSE(set.Empty());
}

// A walk that never marks keeps every address to its end; null is never entered.
TEST(StreamedAddressesTest, WithoutMarksEveryAddressStays)
{
    TStreamedAddresses set;
    EXPECT_TRUE(set.Empty());
    EXPECT_FALSE(set.Insert(nullptr));
    for (std::uintptr_t k = 1; k <= 100; ++k)
        EXPECT_TRUE(set.Insert(At(16 * k)));
    set.ForgetSince(0);
    for (std::uintptr_t k = 1; k <= 100; ++k)
        EXPECT_TRUE(set.Contains(At(16 * k)));
    EXPECT_EQ(set.Size(), 100u);
}

/*
 * Exercises a list that keeps entry order and also finds an entry's position through its key.
 * Erasing may leave holes inside, and the tests check that walks, sizes and positions show live
 * entries only, before and after the holes are closed. Code that reorders the list through Items()
 * has to call Reindex() before it looks anything up.
 */
#include <QXMQVData/Ids/IndexedList.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <array>
#include <vector>

namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

struct TIndexedListKey
{
    // The address is the key, so two ints of equal value would count as different entries.
    const void* operator()(const int* item) const { return item; }
};
using TIntList = Qvd_ns::TIndexedList<const int*, TIndexedListKey>;

std::vector<int> ValuesOf(const TIntList& list)
{
    std::vector<int> values;
    for (const int* item : list)
        values.push_back(*item);
    return values;
}

class IndexedListTest : public ::testing::Test
{
protected:
    // The list holds pointers into this array, and each value equals its index, which lets the
    // expected lists be read as indexes.
    std::array<int, 6> Items{0, 1, 2, 3, 4, 5};
    TIntList List;

    void AppendAll()
    {
        // The reference matters: with a copy, the address of the loop variable would be entered
        // instead of the element's.
        for (const int& item : Items)
            ASSERT_TRUE(List.Append(&item));
    }
};

TEST_F(IndexedListTest, KeepsEntryOrderAndRefusesRepeatsAndNull)
{
    AppendAll();
    EXPECT_FALSE(List.Append(&Items[2]));
    EXPECT_FALSE(List.Append(nullptr));
    EXPECT_EQ(List.Size(), 6u);
    EXPECT_THAT(ValuesOf(List), ElementsAre(0, 1, 2, 3, 4, 5));
}

// A dropped entry leaves a hole until half the list is holes: walks, sizes and positions
// must not see it either way.
TEST_F(IndexedListTest, ErasedEntriesVanishFromWalksSizesAndPositions)
{
    AppendAll();
    EXPECT_TRUE(List.Erase(&Items[1]));
    EXPECT_FALSE(List.Erase(&Items[1]));
    EXPECT_TRUE(List.Erase(&Items[4]));
    EXPECT_EQ(List.Size(), 4u);
    EXPECT_FALSE(List.Contains(&Items[4]));
    EXPECT_THAT(ValuesOf(List), ElementsAre(0, 2, 3, 5));
    EXPECT_EQ(List.PositionOf(&Items[0]), 0u);
    // Position counts live entries: item 3 has 0 and 2 before it, the erased 1 being skipped.
    EXPECT_EQ(List.PositionOf(&Items[3]), 2u);
    EXPECT_EQ(List.PositionOf(&Items[5]), 3u);
    // An absent entry is reported as Size(), here 4, so compare with the size before using a
    // position.
    EXPECT_EQ(List.PositionOf(&Items[1]), List.Size());

    // The fourth hole closes them all; the places learnt anew still find every entry.
    EXPECT_TRUE(List.Erase(&Items[0]));
    EXPECT_TRUE(List.Erase(&Items[3]));
    EXPECT_THAT(ValuesOf(List), ElementsAre(2, 5));
    // With 0 and 3 gone, item 5 moves from position 3 to 1.
    EXPECT_EQ(List.PositionOf(&Items[5]), 1u);
    EXPECT_TRUE(List.Erase(&Items[5]));
    EXPECT_THAT(ValuesOf(List), ElementsAre(2));
}

TEST_F(IndexedListTest, ReenteredEntryGoesToTheEnd)
{
    AppendAll();
    ASSERT_TRUE(List.Erase(&Items[0]));
    ASSERT_TRUE(List.Append(&Items[0]));
    // The old place at the front is not reused, although the key was known before.
    EXPECT_THAT(ValuesOf(List), ElementsAre(1, 2, 3, 4, 5, 0));
    EXPECT_EQ(List.PositionOf(&Items[0]), 5u);
}

TEST_F(IndexedListTest, ReorderedItemsAreFoundAfterReindex)
{
    AppendAll();
    ASSERT_TRUE(List.Erase(&Items[2]));
    std::vector<const int*>& items = List.Items();
    // Five and not six: the hole left by item 2 is closed before the vector is handed out, so
    // callers see no gaps.
    EXPECT_EQ(items.size(), 5u);
    std::swap(items.front(), items.back());
    // The swap changes places behind the index, which has to be rebuilt before PositionOf and
    // Erase can find items 0 and 5.
    List.Reindex();
    EXPECT_THAT(ValuesOf(List), ElementsAre(5, 1, 3, 4, 0));
    EXPECT_EQ(List.PositionOf(&Items[0]), 4u);
    EXPECT_TRUE(List.Erase(&Items[5]));
    EXPECT_THAT(ValuesOf(List), ElementsAre(1, 3, 4, 0));
}

TEST_F(IndexedListTest, EmptiedListTakesEntriesAgain)
{
    AppendAll();
    for (const int& item : Items)
        ASSERT_TRUE(List.Erase(&item));
    EXPECT_EQ(List.Size(), 0u);
    EXPECT_THAT(ValuesOf(List), IsEmpty());
    EXPECT_TRUE(List.Append(&Items[3]));
    EXPECT_THAT(ValuesOf(List), ElementsAre(3));
}

}  // namespace

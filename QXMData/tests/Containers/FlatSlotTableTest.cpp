#include <QXMData/Containers/FlatSlotTable.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <random>
#include <vector>

using Bo_ns::TFlatSlotTable;

namespace {

struct TNumberSlot
{
    std::uint32_t key;
    int value;
};

struct TAddressSlot
{
    const int* key;
};

// Every key of the model is found with its value, and no other of the keys tried is.
void ExpectSameAs(const TFlatSlotTable<TNumberSlot>& table,
                  const std::map<std::uint32_t, int>& model,
                  const std::vector<std::uint32_t>& tried)
{
    ASSERT_EQ(table.Size(), model.size());
    std::vector<std::uint32_t> keys;
    for (const std::uint32_t key : tried) {
        keys.push_back(key);
        keys.push_back(key + 1);
    }
    for (const std::uint32_t key : keys) {
        const TNumberSlot* slot = table.Find(key);
        const auto found = model.find(key);
        if (found == model.end()) {
            EXPECT_EQ(slot, nullptr) << key;
        } else {
            ASSERT_NE(slot, nullptr) << key;
            EXPECT_EQ(slot->value, found->second) << key;
        }
    }
}

}  // namespace

TEST(FlatSlotTableTest, EntersFindsAndErasesLikeAnOrderedMap)
{
    // Keys in runs (as ids handed out one after another are), multiples of a power of two (as
    // addresses of one size are) and random ones, entered and taken out in mixed order, so
    // that probe runs wrap around the end of the array and removals shift slots back.
    struct TCase
    {
        const char* Name;
        std::vector<std::uint32_t> Keys;
    };
    std::vector<std::uint32_t> runs, strides, random;
    for (std::uint32_t k = 1; k <= 3000; ++k)
        runs.push_back(k);
    for (std::uint32_t k = 1; k <= 3000; ++k)
        strides.push_back(k * 4096);
    std::mt19937 generator(76);
    for (int k = 0; k < 3000; ++k)
        random.push_back(generator() % 6000 + 1);
    const TCase cases[] = {{"runs", runs}, {"strides", strides}, {"random", random}};
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        TFlatSlotTable<TNumberSlot> table;
        std::map<std::uint32_t, int> model;
        for (std::size_t i = 0; i < c.Keys.size(); ++i) {
            const auto [slot, added] = table.Emplace(c.Keys[i]);
            EXPECT_EQ(added, model.count(c.Keys[i]) == 0);
            slot->value = static_cast<int>(i);
            model[c.Keys[i]] = static_cast<int>(i);
            // Every third step takes an earlier key out again.
            if (i % 3 == 2) {
                const std::uint32_t gone = c.Keys[i / 2];
                EXPECT_EQ(table.Erase(gone), model.erase(gone) == 1);
            }
        }
        ExpectSameAs(table, model, c.Keys);
        for (std::size_t i = 0; i < c.Keys.size(); i += 2)
            EXPECT_EQ(table.Erase(c.Keys[i]), model.erase(c.Keys[i]) == 1);
        ExpectSameAs(table, model, c.Keys);
        std::size_t visited = 0;
        table.ForEach([&](const TNumberSlot& slot) {
            ++visited;
            EXPECT_EQ(model.at(slot.key), slot.value);
        });
        EXPECT_EQ(visited, model.size());
    }
}

TEST(FlatSlotTableTest, TheEmptyKeyIsNeverFoundAndClearGivesAllBack)
{
    TFlatSlotTable<TNumberSlot> table;
    EXPECT_EQ(table.Find(0), nullptr);
    EXPECT_FALSE(table.Erase(7));
    table.Reserve(100);
    EXPECT_TRUE(table.Empty());
    for (std::uint32_t key = 1; key <= 100; ++key)
        table.Emplace(key).first->value = 1;
    EXPECT_EQ(table.Size(), 100u);
    EXPECT_EQ(table.Find(0), nullptr);
    table.Clear();
    EXPECT_TRUE(table.Empty());
    EXPECT_EQ(table.Find(1), nullptr);
    EXPECT_TRUE(table.Emplace(1).second);
}

TEST(FlatSlotTableTest, AddressesAsKeys)
{
    std::vector<int> objects(500);
    TFlatSlotTable<TAddressSlot> table;
    for (const int& object : objects)
        EXPECT_TRUE(table.Emplace(&object).second);
    EXPECT_FALSE(table.Emplace(&objects[17]).second);
    for (std::size_t i = 0; i < objects.size(); i += 2)
        EXPECT_TRUE(table.Erase(&objects[i]));
    EXPECT_EQ(table.Size(), 250u);
    for (std::size_t i = 0; i < objects.size(); ++i)
        EXPECT_EQ(table.Find(&objects[i]) != nullptr, i % 2 == 1) << i;
}

/*
 * Checks a table that maps keys to hashes and hashes back to keys. The first test reassigns keys
 * and hashes in a fixed order and looks at both directions; the second one fills the table with
 * thousands of entries and looks each of them up again.
 */
#include <HWDB/XMLParser/Database/StringHashes.h>
#include <Platform/Text/Format.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <map>

using Hwinfo_ns::THWStringHashes;
using Platform::UString;

TEST(StringHashesTest, BothWaysWithReassignedKeysAndHashes)
{
    THWStringHashes hashes;
    // A miss is a null pointer and not a zero, because 0 is a valid hash.
    EXPECT_EQ(hashes.FindHash(u"A"), nullptr);
    EXPECT_EQ(hashes.FindKey(0), nullptr);
    struct TStep
    {
        const char16_t* Key;
        std::uint32_t Hash;
    };
    // Hash 0 and the highest hash are hashes like any other; a key given a new hash keeps
    // being named by its old one, and a hash given to another key names that key.
    const TStep steps[] = {{u"A", 0}, {u"B", 0xFFFFFFFF}, {u"C", 7}, {u"A", 7}, {u"", 9}};
    for (const TStep& step : steps)
        hashes.Assign(UString(step.Key), step.Hash);
    struct TKeyCase
    {
        const char16_t* Key;
        const std::uint32_t* Hash;
    };
    const std::uint32_t seven = 7, highest = 0xFFFFFFFF, nine = 9;
    for (const TKeyCase& c :
         {TKeyCase{u"A", &seven}, TKeyCase{u"B", &highest}, TKeyCase{u"C", &seven},
          TKeyCase{u"", &nine}, TKeyCase{u"D", nullptr}}) {
        SCOPED_TRACE(testing::PrintToString(UString(c.Key)));
        const std::uint32_t* found = hashes.FindHash(c.Key);
        ASSERT_EQ(found != nullptr, c.Hash != nullptr);
        if (found) {
            EXPECT_EQ(*found, *c.Hash);
        }
    }
    const std::map<std::uint32_t, UString> names = {
        {0, u"A"}, {0xFFFFFFFF, u"B"}, {7, u"A"}, {9, u""}};
    for (const auto& [hash, key] : names) {
        SCOPED_TRACE(hash);
        const UString* found = hashes.FindKey(hash);
        ASSERT_NE(found, nullptr);
        EXPECT_EQ(*found, key);
    }
    EXPECT_EQ(hashes.FindKey(8), nullptr);
}

TEST(StringHashesTest, ManyKeysStayFoundAsTheTablesGrow)
{
    THWStringHashes hashes;
    constexpr std::uint32_t count = 5000;
    // Multiples of 3 leave gaps between the hashes, so i * 3 + 1 is never assigned and must stay
    // unknown.
    for (std::uint32_t i = 0; i < count; ++i)
        hashes.Assign(Platform::Format(u"PART%05d.PARAMETER", static_cast<int>(i)), i * 3);
    for (std::uint32_t i = 0; i < count; ++i) {
        const UString key = Platform::Format(u"PART%05d.PARAMETER", static_cast<int>(i));
        const std::uint32_t* hash = hashes.FindHash(key);
        ASSERT_NE(hash, nullptr) << i;
        EXPECT_EQ(*hash, i * 3);
        const UString* name = hashes.FindKey(i * 3);
        ASSERT_NE(name, nullptr) << i;
        EXPECT_EQ(*name, key);
        EXPECT_EQ(hashes.FindKey(i * 3 + 1), nullptr);
    }
    // The keys end at 04999, so this is the first number that was not added.
    EXPECT_EQ(hashes.FindHash(u"PART05000.PARAMETER"), nullptr);
}

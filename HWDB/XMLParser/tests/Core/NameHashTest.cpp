#include <HWDB/XMLParser/Core/NameHash.h>

#include <gtest/gtest.h>

#include <cstdint>

namespace {

using Platform::UString;

TEST(NameHashTest, NamesDifferingInCaseAndLeadingDollarsShareTheHash)
{
    // CRC-32 of the UTF-16LE bytes of the key, worked out apart from the program.
    struct TCase
    {
        const char16_t* Name;
        std::uint32_t Hash;
    };
    const TCase cases[] = {
        {u"A.X", 0x4749773B},     {u"a.x", 0x4749773B},     {u"$a.X", 0x4749773B},
        {u"$$A.x", 0x4749773B},   {u"PLAIN", 0x684E9569},   {u"$plain", 0x684E9569},
        {u"\u00C4B", 0x1A248BCA}, {u"\u00E4b", 0x1A248BCA}, {u"a$b", 0x98D96D84},
        {u"", 0x00000000},        {u"$$", 0x00000000},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(testing::PrintToString(UString(c.Name)));
        EXPECT_EQ(Hwinfo_ns::HashName(c.Name), c.Hash);
    }
}

TEST(NameHashTest, NamesThatOnlyLookAlikeStayApart)
{
    // The simple case mapping keeps the length: the sharp s has no upper case of its own.
    EXPECT_NE(Hwinfo_ns::HashName(u"STRA\u00DFE"), Hwinfo_ns::HashName(u"STRASSE"));
    EXPECT_NE(Hwinfo_ns::HashName(u"A.X "), Hwinfo_ns::HashName(u"A.X"));
}

TEST(NameHashTest, KeyDropsOnlyLeadingDollars)
{
    EXPECT_EQ(Hwinfo_ns::NameKey(u"$$a.x"), u"A.X");
    EXPECT_EQ(Hwinfo_ns::NameKey(u"a$b$"), u"A$B$");
    EXPECT_EQ(Hwinfo_ns::WithoutDollars(u"$$a.x"), u"a.x");
    EXPECT_EQ(Hwinfo_ns::WithoutDollars(u"$"), u"");
}

}  // namespace

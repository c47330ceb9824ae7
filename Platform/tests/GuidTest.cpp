/*
 * Checks that a TGUID and its braced text convert into each other, with one sample shared by the
 * formatting, parsing and equality tests.
 */
#include <Platform/Base/Guid.h>

#include <gtest/gtest.h>

using Platform::TGUID;

namespace {

// The first two bytes of the array print as the fourth group, 9995, and the other six as the
// fifth.
constexpr TGUID Sample{
    0x6460D5DC, 0x1094, 0x4C7A, {0x99, 0x95, 0x30, 0x92, 0x9C, 0xB8, 0x15, 0x10}};

}  // namespace

TEST(GuidTest, TextFormIsUpperCaseInBraces)
{
    EXPECT_EQ(Platform::GuidToString(Sample), u"{6460D5DC-1094-4C7A-9995-30929CB81510}");
    EXPECT_EQ(Platform::GuidToString(TGUID{}), u"{00000000-0000-0000-0000-000000000000}");
}

TEST(GuidTest, ParsesEitherCaseAndRefusesOtherForms)
{
    const auto parsed = Platform::ParseGuid(u"{6460d5dc-1094-4c7a-9995-30929cb81510}");
    ASSERT_TRUE(parsed.has_value());
    EXPECT_TRUE(*parsed == Sample);
    // In turn: no braces, a digit short, a non-hex digit, a wrong separator, nothing.
    const char16_t* bad[] = {
        u"6460D5DC-1094-4C7A-9995-30929CB81510",
        u"{6460D5DC-1094-4C7A-9995-30929CB8151}",
        u"{6460D5DC-1094-4C7A-9995-30929CB8151G}",
        u"{6460D5DC+1094-4C7A-9995-30929CB81510}",
        u"",
    };
    for (const char16_t* text : bad)
        EXPECT_FALSE(Platform::ParseGuid(text).has_value()) << Platform::UStringToUtf8(text);
}

TEST(GuidTest, EqualityComparesAllSixteenBytes)
{
    TGUID other = Sample;
    EXPECT_TRUE(other == Sample);
    // Only the last byte changes, so a comparison that stopped early would fail here.
    other.Data4[7] ^= 1;
    EXPECT_FALSE(other == Sample);
}

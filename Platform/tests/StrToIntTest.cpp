/*
 * Pins down in tables which texts the integer readers take. TryStrToInt reads signed decimal and
 * prefixed hexadecimal after leading blanks or tabs, TryDecimalStrToInt reads signed decimal
 * alone, and StrToIntDef answers a fallback where there is no number. On refusal the two Try
 * readers must leave their target as it was.
 */
#include <Platform/Text/StrToInt.h>

#include <gtest/gtest.h>

#include <cstdint>

namespace {

using Platform::StrToIntDef;
using Platform::TryStrToInt;
using Platform::UString;
using Platform::UStringView;

// Put into the target before each read: still finding it after a refusal shows that nothing was
// written. No accepted row expects 4711, so a reader that answers true without writing is caught
// too.
constexpr std::int32_t Untouched = 4711;

TEST(StrToIntTest, AcceptsDecimalAndHexadecimalTexts)
{
    struct TCase
    {
        UStringView Text;
        std::int32_t Expected;
    };
    // Decimal stops at the signed limits, while hexadecimal fills all 32 bits: $FFFFFFFF is -1. A
    // minus is applied afterwards and wraps, so -$FFFFFFFF is 1 and -$80000000 stays the minimum.
    // That minimum is spelled -2147483647 - 1 because 2147483648 alone does not fit a 32-bit int.
    const TCase cases[] = {
        {u"0", 0},
        {u"123", 123},
        {u"-123", -123},
        {u"+7", 7},
        {u"-0", 0},
        {u"  42", 42},
        {u"\t \t-5", -5},
        {u"0000000000000123", 123},
        {u"2147483647", 2147483647},
        {u"-2147483648", -2147483647 - 1},
        {u"$10", 16},
        {u"$ff", 255},
        {u"$FF", 255},
        {u"$aBc", 0xABC},
        {u"x1F", 31},
        {u"X1f", 31},
        {u"0x10", 16},
        {u"0X10", 16},
        {u"0x0", 0},
        {u"$7FFFFFFF", 2147483647},
        {u"$80000000", -2147483647 - 1},
        {u"$FFFFFFFF", -1},
        {u"$0000000000FFFFFFFF", -1},  // leading zeros are no significant digits
        {u"-$10", -16},
        {u"+$10", 16},
        {u"-0x1", -1},
        {u"-x1", -1},
        {u"-$80000000", -2147483647 - 1},
        {u"-$FFFFFFFF", 1},
        {u" -$10", -16},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(testing::PrintToString(UString(c.Text)));
        std::int32_t value = Untouched;
        EXPECT_TRUE(TryStrToInt(c.Text, value));
        EXPECT_EQ(value, c.Expected);
    }
}

TEST(StrToIntTest, RefusesAnythingElseAndKeepsTheValue)
{
    // Several rows sit one past a limit: 2147483648 and -2147483649 in decimal, $100000000 in
    // hexadecimal. Others misplace a part: a sign after the prefix, a blank after the sign, or a
    // second zero before the x.
    const UStringView cases[] = {
        u"",           u" ",          u"-",           u"+",
        u"$",          u"x",          u"0x",          u"-$",
        u"+0x",        u"12a",        u"12 ",         u"1 2",
        u"- 1",        u"--1",        u"+-1",         u"$-1",
        u"0x-1",       u"$ 1",        u"$$1",         u"00x10",
        u"0$10",       u"1.5",        u"1e3",         u"$1G",
        u"$100000000",  // nine significant hexadecimal digits
        u"$123456789", u"2147483648", u"-2147483649", u"99999999999999999999",
        u"\n12",  // only blanks and tabs may lead
        u"\u00A012",
        u"\uFF11",  // full-width digit one
        u"\u0661",  // Arabic-Indic digit one
        u"h10",
    };
    for (const UStringView text : cases) {
        SCOPED_TRACE(testing::PrintToString(UString(text)));
        std::int32_t value = Untouched;
        EXPECT_FALSE(TryStrToInt(text, value));
        EXPECT_EQ(value, Untouched);
    }
}

TEST(StrToIntTest, DecimalTextsOnly)
{
    struct TCase
    {
        UStringView Text;
        bool Read;
        std::int32_t Expected;
    };
    // Refused rows expect the preset value, so one comparison serves both outcomes. The leading
    // blank that TryStrToInt allows is refused here.
    const TCase cases[] = {
        {u"16", true, 16},
        {u"-2", true, -2},
        {u"+7", true, 7},
        {u"2147483647", true, 2147483647},
        {u"-2147483648", true, -2147483647 - 1},
        {u"$10", false, Untouched},
        {u"0x10", false, Untouched},
        {u"x10", false, Untouched},
        {u" 12", false, Untouched},
        {u"", false, Untouched},
        {u"-", false, Untouched},
        {u"2147483648", false, Untouched},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(testing::PrintToString(UString(c.Text)));
        std::int32_t value = Untouched;
        EXPECT_EQ(Platform::TryDecimalStrToInt(c.Text, value), c.Read);
        EXPECT_EQ(value, c.Expected);
    }
}

TEST(StrToIntTest, StrToIntDefAnswersFallbackForNoNumber)
{
    EXPECT_EQ(StrToIntDef(u"$20", -1), 32);
    EXPECT_EQ(StrToIntDef(u"-17", -1), -17);
    EXPECT_EQ(StrToIntDef(u"0", -1), 0);
    EXPECT_EQ(StrToIntDef(u"", -1), -1);
    EXPECT_EQ(StrToIntDef(u"12abc", 99), 99);
    // This is 2 to the power 32, whose low 32 bits are 0: the answer 5 shows that it is refused
    // and not cut down.
    EXPECT_EQ(StrToIntDef(u"4294967296", 5), 5);
}

}  // namespace

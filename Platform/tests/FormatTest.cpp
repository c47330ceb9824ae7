/*
 * These tests describe a printf-like formatter for UTF-16 text that takes typed arguments, so the
 * value's real type decides and not the length named in the directive. Most tests hand tables of
 * format and expected text to ExpectFormats, which also demands that no mismatch was counted.
 * ExpectMismatches does the same for directives that are broken, lack an argument or get one of
 * the wrong type, and checks how far the counter rose. The last test compares appending to a
 * string with formatting a new one.
 */
#include <Platform/Text/Format.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>
#include <limits>
#include <string>
#include <string_view>

namespace {

using Platform::Format;
using Platform::FormatMismatchCount;
using Platform::UString;
using Platform::UStringView;

// Holds views only, so the rows must refer to text that lives through the check, such as literals.
struct TFormatCase
{
    UStringView Format;
    UStringView Expected;
};

// Every row formats the same arguments; none of them may count as a mismatch.
template <class... TArgs>
void ExpectFormats(std::initializer_list<TFormatCase> cases, const TArgs&... args)
{
    for (const TFormatCase& c : cases) {
        SCOPED_TRACE(testing::PrintToString(UString(c.Format)));
        // The counter runs on across calls, so only the difference belongs to this row.
        const std::size_t before = FormatMismatchCount();
        EXPECT_EQ(Format(c.Format, args...), UString(c.Expected));
        EXPECT_EQ(FormatMismatchCount() - before, 0u);
    }
}

// Mismatches is the rise expected from one call, which can exceed the number of marks written.
struct TMismatchCase
{
    UStringView Format;
    UStringView Expected;
    std::size_t Mismatches;
};

// Each row gets the same arguments from the start, so one row never uses up those of the next.
template <class... TArgs>
void ExpectMismatches(std::initializer_list<TMismatchCase> cases, const TArgs&... args)
{
    for (const TMismatchCase& c : cases) {
        SCOPED_TRACE(testing::PrintToString(UString(c.Format)));
        const std::size_t before = FormatMismatchCount();
        EXPECT_EQ(Format(c.Format, args...), UString(c.Expected));
        EXPECT_EQ(FormatMismatchCount() - before, c.Mismatches);
    }
}

// Builds pointers with known digits for printing; they lead to no object and must not be
// dereferenced.
const void* AddressOf(std::uintptr_t value)
{
    return reinterpret_cast<const void*>(value);
}

enum class TSmallEnum : std::uint16_t
{
    seSeven = 7,
};

TEST(FormatTest, WritesPlainTextAndPercent)
{
    ExpectFormats({
        {u"", u""},
        {u"plain text", u"plain text"},
        {u"%%", u"%"},
        {u"100%%", u"100%"},
        {u"%%%%", u"%%"},
        {u"a%%b", u"a%b"},
    });
}

// The sign and width come from the argument. An int32 of -1 gives eight hex digits and an int64 of
// -1 gives sixteen. An unsigned 0xFFFFFFFF prints as 4294967295 even under %d, where C's printf
// would commonly show -1.
TEST(FormatTest, IntegersPrintByTheirRealType)
{
    ExpectFormats(
        {
            {u"%d", u"-1"},
            {u"%i", u"-1"},
            {u"%u", u"4294967295"},
            {u"%x", u"ffffffff"},
            {u"%X", u"FFFFFFFF"},
            {u"%o", u"37777777777"},
        },
        std::int32_t{-1});
    ExpectFormats(
        {
            {u"%d", u"4294967295"},
            {u"%i", u"4294967295"},
            {u"%u", u"4294967295"},
            {u"%x", u"ffffffff"},
        },
        std::uint32_t{0xFFFFFFFF});
    ExpectFormats(
        {
            {u"%d", u"-1"},
            {u"%u", u"18446744073709551615"},
            {u"%x", u"ffffffffffffffff"},
        },
        std::int64_t{-1});
    ExpectFormats(
        {
            {u"%d", u"4886718345"},
            {u"%lld", u"4886718345"},
            {u"%x", u"123456789"},
        },
        std::int64_t{0x123456789});
    ExpectFormats({{u"%lld", u"-9223372036854775808"}, {u"%llx", u"8000000000000000"}},
                  std::numeric_limits<std::int64_t>::min());
    ExpectFormats({{u"%llu", u"18446744073709551615"}}, std::numeric_limits<std::uint64_t>::max());
    // Small types keep their own width and are not widened to int first: -2 in 16 bits is 65536 -
    // 2 = 65534 under %u.
    ExpectFormats({{u"%d", u"-2"}, {u"%u", u"65534"}, {u"%x", u"fffe"}}, std::int16_t{-2});
    ExpectFormats({{u"%d", u"-1"}, {u"%u", u"255"}, {u"%x", u"ff"}}, static_cast<signed char>(-1));
    ExpectFormats({{u"%d", u"200"}, {u"%x", u"c8"}}, static_cast<unsigned char>(200));
    ExpectFormats({{u"%d", u"1"}}, true);
    ExpectFormats({{u"%d", u"0"}}, false);
    ExpectFormats({{u"%d", u"65"}, {u"%x", u"41"}}, u'A');
    ExpectFormats({{u"%d", u"7"}}, TSmallEnum::seSeven);
}

// h keeps the low 16 bits and hh the low 8, and the letter then decides the sign. 0x1234ABCD under
// %hd keeps 0xABCD = 43981, which as a signed value is 43981 - 65536 = -21555. Under %hhd it keeps
// 0xCD = 205, which becomes -51.
TEST(FormatTest, ShortLengthModifiersCutTheValue)
{
    ExpectFormats(
        {
            {u"%hd", u"22136"},
            {u"%hx", u"5678"},
            {u"%hhd", u"120"},
            {u"%hhx", u"78"},
        },
        std::int32_t{0x12345678});
    ExpectFormats(
        {
            {u"%hd", u"-21555"},
            {u"%hi", u"-21555"},
            {u"%hu", u"43981"},
            {u"%hX", u"ABCD"},
            {u"%hhd", u"-51"},
            {u"%hhu", u"205"},
            {u"%hho", u"315"},
        },
        std::int32_t{0x1234ABCD});
    ExpectFormats({{u"%hd", u"-1"}, {u"%hu", u"65535"}}, std::uint32_t{0xFFFF});
    ExpectFormats({{u"%hx", u"cdef"}, {u"%hhd", u"-17"}}, std::uint64_t{0x123456789ABCDEF});
}

// Apart from h and hh, length modifiers are read and then have no effect on the value.
TEST(FormatTest, OtherLengthModifiersAreAccepted)
{
    ExpectFormats(
        {
            {u"%ld", u"42"},
            {u"%lld", u"42"},
            {u"%Ld", u"42"},
            {u"%I64d", u"42"},
            {u"%I32d", u"42"},
            {u"%Id", u"42"},
            {u"%zd", u"42"},
            {u"%jd", u"42"},
            {u"%td", u"42"},
            {u"%lu", u"42"},
            {u"%llx", u"2a"},
            {u"%I64X", u"2A"},
        },
        42);
    // A wider value than the modifier says still prints in full.
    ExpectFormats({{u"%lx", u"ffffffffffffffff"}, {u"%I32d", u"-1"}}, std::int64_t{-1});
}

TEST(FormatTest, HexAndOctalHonourFlags)
{
    // The width includes the prefix: %#010x leaves eight digits after "0x". A precision switches
    // the 0 flag off, so %08.6x pads to width with spaces. Under %#.7o the precision already
    // supplies a leading zero, and # adds no other.
    ExpectFormats(
        {
            {u"%08x", u"00001f2c"},
            {u"%#x", u"0x1f2c"},
            {u"%#X", u"0X1F2C"},
            {u"%#10x", u"    0x1f2c"},
            {u"%#010x", u"0x00001f2c"},
            {u"%-8x|", u"1f2c    |"},
            {u"%.6x", u"001f2c"},
            {u"%8.6x", u"  001f2c"},
            {u"%08.6x", u"  001f2c"},
            {u"%o", u"17454"},
            {u"%#o", u"017454"},
            {u"%#.7o", u"0017454"},
        },
        0x1f2cu);
    // Zero is special: # adds no "0x", and a precision of 0 writes no digits at all. %#.0o still
    // writes one zero, since # promises octal a leading zero.
    ExpectFormats(
        {
            {u"%#x", u"0"},
            {u"%#o", u"0"},
            {u"%.0d", u""},
            {u"%.0x", u""},
            {u"%#.0o", u"0"},
            {u"%5.0d|", u"     |"},
        },
        0u);
    ExpectFormats({{u"<%04x>", u"<1f2c>"}}, 0x1f2c & 0xFFFF);
    ExpectFormats({{u"%x", u"ffffffe1"}, {u"%#x", u"0xffffffe1"}}, -31);
    ExpectFormats({{u"%6lld", u"    42"}}, 42LL);
    ExpectFormats({{u"%06lld", u"000007"}}, 7LL);
}

// An address ignores the h modifier and is not cut, and the width is only a minimum, so all eleven
// digits stay under %08x.
TEST(FormatTest, AddressUnderHexKeepsAllDigits)
{
    ExpectFormats(
        {
            {u"%x", u"123456789ab"},
            {u"%X", u"123456789AB"},
            {u"%08x", u"123456789ab"},
            {u"%016x", u"00000123456789ab"},
            {u"%hx", u"123456789ab"},
            {u"%#x", u"0x123456789ab"},
        },
        AddressOf(0x123456789ab));
    ExpectFormats({{u"%08x", u"0000001f"}}, AddressOf(0x1f));
}

TEST(FormatTest, SignsAndAlignment)
{
    // With both flags given, + wins over the space.
    ExpectFormats({{u"%+d", u"+5"}, {u"% d", u" 5"}, {u"%+ d", u"+5"}, {u"%-5d|", u"5    |"}}, 5);
    ExpectFormats({{u"%-5d|", u"3    |"}}, 3);
    // The sign counts towards the width, so %05d has room for four digits after the minus. The
    // minus flag overrides the 0 flag, while a precision counts digits alone.
    ExpectFormats(
        {
            {u"%05d", u"-0042"},
            {u"%-05d|", u"-42  |"},
            {u"%+5d", u"  -42"},
            {u"%.4d", u"-0042"},
            {u"% d", u"-42"},
        },
        -42);
    // Signs belong to the signed conversions, whatever the type of the value.
    ExpectFormats({{u"%+u", u"7"}, {u"%+d", u"+7"}, {u"% x", u"7"}}, 7u);
}

// The flag # keeps the decimal point even when no digits follow it, and under %g it keeps the
// trailing zeros as well.
TEST(FormatTest, FloatsInFixedScientificAndGeneralStyle)
{
    ExpectFormats(
        {
            {u"%3.3f", u"1.000"},
            {u"%f", u"1.000000"},
            {u"%F", u"1.000000"},
            {u"%.0f", u"1"},
            {u"%#.0f", u"1."},
            {u"%e", u"1.000000e+00"},
            {u"%E", u"1.000000E+00"},
            {u"%#.0e", u"1.e+00"},
            {u"%g", u"1"},
            {u"%G", u"1"},
            {u"%#g", u"1.00000"},
            {u"%10.2f", u"      1.00"},
            {u"%-10.2f|", u"1.00      |"},
            {u"%010.2f", u"0000001.00"},
            {u"%+.1f", u"+1.0"},
            {u"% .1f", u" 1.0"},
        },
        1.0);
    // -0.5 rounds to the even neighbour 0 and keeps its sign, hence "-0".
    ExpectFormats(
        {
            {u"%f", u"-0.500000"},
            {u"%.0f", u"-0"},
            {u"%e", u"-5.000000e-01"},
            {u"%g", u"-0.5"},
            {u"%08.3f", u"-000.500"},
        },
        -0.5);
    // %g turns to an exponent once that exponent reaches the precision. Here it is 6: the default
    // precision of 6 gives 1.23457e+06, while 15 digits leave room for the plain form.
    ExpectFormats(
        {
            {u"%.15g", u"1234567.891"},
            {u"%g", u"1.23457e+06"},
            {u"%G", u"1.23457E+06"},
            {u"%e", u"1.234568e+06"},
            {u"%.2f", u"1234567.89"},
            {u"%#.3g", u"1.23e+06"},
        },
        1234567.891);
    ExpectFormats({{u"%.15g", u"0.1"}, {u"%.17g", u"0.10000000000000001"}}, 0.1);
    // The exponent -4 is the smallest that %g still writes in plain form; the next row, with -5,
    // switches.
    ExpectFormats({{u"%g", u"0.0001"}, {u"%#g", u"0.000100000"}}, 0.0001);
    ExpectFormats({{u"%g", u"1e-05"}}, 0.00001);
    // 100 has exponent 2, which is below precision 3 but not below 2, so only the first form is
    // plain. A precision of 0 counts as 1 under %g.
    ExpectFormats({{u"%#.3g", u"100."}, {u"%#.2g", u"1.0e+02"}, {u"%.0g", u"1e+02"}}, 100.0);
    ExpectFormats({{u"%f", u"-0.000000"}}, -0.0);
}

// The digits reveal the type that the value was held in. 0.1f shows its float error in the ninth
// decimal, and 0.1L is closer to 0.1 than the double above it.
TEST(FormatTest, FloatsKeepTheirOwnPrecision)
{
    ExpectFormats({{u"%.10f", u"0.1000000015"}}, 0.1f);
    ExpectFormats({{u"%.25f", u"0.1000000000000000055511151"}}, 0.1);
    ExpectFormats({{u"%.25Lf", u"0.1000000000000000000013553"}}, 0.1L);
    ExpectFormats({{u"%f", u"1.500000"}}, 1.5L);
    // This value is beyond the range of a double, so passing through one would print "inf".
    ExpectFormats({{u"%e", u"1.000000e+4000"}}, 1e4000L);
}

TEST(FormatTest, FloatsWithoutValueLikePrintf)
{
    const double inf = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // The case of the letter decides the case of the word. The 0 flag has no effect here, because
    // zeros in front of "inf" would make no number; %06f pads with spaces.
    ExpectFormats(
        {
            {u"%f", u"inf"},
            {u"%F", u"INF"},
            {u"%e", u"inf"},
            {u"%G", u"INF"},
            {u"%+f", u"+inf"},
            {u"%6f", u"   inf"},
            {u"%06f", u"   inf"},
            {u"%-6f|", u"inf   |"},
        },
        inf);
    ExpectFormats({{u"%e", u"-inf"}, {u"%E", u"-INF"}}, -inf);
    ExpectFormats({{u"%f", u"nan"}, {u"%g", u"nan"}, {u"%G", u"NAN"}, {u"%5.2f", u"  nan"}}, nan);
}

TEST(FormatTest, LongFieldsAreWrittenInFull)
{
    // 1e300 is 301 digits before the point.
    const UString large = Format(u"%f", 1e300);
    // 301 digits, the point and six decimals make 308. The digits are those of the nearest double,
    // so they are not all zeros after the 1.
    EXPECT_EQ(large.size(), 308u);
    EXPECT_EQ(large.substr(0, 20), u"10000000000000000525");
    EXPECT_EQ(large.substr(301), u".000000");
    EXPECT_EQ(Format(u"%.400f", 0.5).size(), 402u);
    EXPECT_EQ(Format(u"%300d", 1).size(), 300u);
}

// Widths and precisions stop at 65535. For the precision the "0." in front comes on top, which
// gives the 2 extra characters.
TEST(FormatTest, HugeWidthsAndPrecisionsAreClamped)
{
    EXPECT_EQ(Format(u"%999999999999d", 1).size(), 65535u);
    EXPECT_EQ(Format(u"%.99999999999f", 0.5).size(), 2u + 65535u);
    // The smallest int64 has no positive counterpart in that type, so this star width cannot be
    // handled by simply changing its sign.
    EXPECT_EQ(Format(u"%*d", std::numeric_limits<std::int64_t>::min(), 1).size(), 65535u);
}

TEST(FormatTest, TextsUnderEveryTextLetter)
{
    // The same rows must hold for wide and narrow text passed as literal, string or view, so the
    // letter or modifier does not have to match the character type. In %5.1s the precision cuts
    // first and the width pads what is left.
    const std::initializer_list<TFormatCase> cases = {
        {u"%s", u"abc"},      {u"%ls", u"abc"},    {u"%S", u"abc"},       {u"%hs", u"abc"},
        {u"%ws", u"abc"},     {u"%5s", u"  abc"},  {u"%-5s|", u"abc  |"}, {u"%.2s", u"ab"},
        {u"%5.1s", u"    a"}, {u"%05s", u"00abc"}, {u"%.0s|", u"|"},      {u"%.10s", u"abc"},
    };
    const UString wide = u"abc";
    const std::string narrow = "abc";
    ExpectFormats(cases, u"abc");
    ExpectFormats(cases, wide);
    ExpectFormats(cases, UStringView(wide));
    ExpectFormats(cases, "abc");
    ExpectFormats(cases, narrow);
    ExpectFormats(cases, std::string_view(narrow));
    ExpectFormats({{u"%3s|", u"   |"}}, u"");
}

// Byte 80 stands for the euro sign in this code page. Width and precision count characters after
// the conversion: the text has three, so %3s adds nothing and %.1s keeps the whole sign.
TEST(FormatTest, NarrowTextIsCodePage1252)
{
    ExpectFormats(
        {
            {u"%s", u"\u20AC \u00E9"},
            {u"%S", u"\u20AC \u00E9"},
            {u"%.1s", u"\u20AC"},
            {u"%3s", u"\u20AC \u00E9"},
            {u"%5s", u"  \u20AC \u00E9"},
        },
        "\x80 \xE9");
}

// The casts choose the argument type, since a null of each kind must give the same text. The
// precision cuts the replacement like any other text, which leaves "(nu".
TEST(FormatTest, NullTextPrintsNull)
{
    const std::initializer_list<TFormatCase> cases = {
        {u"%s", u"(null)"},
        {u"%S", u"(null)"},
        {u"%.3s", u"(nu"},
        {u"%8s", u"  (null)"},
    };
    ExpectFormats(cases, static_cast<const char16_t*>(nullptr));
    ExpectFormats(cases, static_cast<const char*>(nullptr));
    ExpectFormats(cases, nullptr);
    ExpectFormats(cases, static_cast<const void*>(nullptr));
}

// Percent signs inside an argument come out unchanged and take no further arguments.
TEST(FormatTest, ArgumentTextIsNeverAFormat)
{
    ExpectFormats({{u"%s", u"100% %d %s"}}, u"100% %d %s");
}

TEST(FormatTest, Characters)
{
    ExpectFormats({{u"%c", u"A"}, {u"%lc", u"A"}, {u"%C", u"A"}, {u"%3c", u"  A"}}, u'A');
    ExpectFormats({{u"%-3c|", u"B  |"}}, U'B');
    // This character needs two UTF-16 units, and the width counts units, so %3c adds only one
    // space.
    ExpectFormats({{u"%c", u"\U0001F600"}, {u"%3c", u" \U0001F600"}}, U'\U0001F600');
    ExpectFormats({{u"%c", u"A"}}, 0x41);
    ExpectFormats({{u"%c", u"\u00E9"}}, 0xE9);
    ExpectFormats({{u"%c", u"\U0001F600"}}, 0x1F600);
    ExpectFormats({{u"%c", u"x"}, {u"%hc", u"x"}}, 'x');
    ExpectFormats({{u"%c", u"\u20AC"}}, '\x80');
    // Values that are no character still leave a mark.
    ExpectFormats({{u"%c", u"\uFFFD"}}, -1);
    // The first value past 0x10FFFF, the end of the Unicode range; it becomes the replacement
    // character and does not count as a mismatch.
    ExpectFormats({{u"%c", u"\uFFFD"}}, 0x110000);
    ExpectFormats({{u"%c", u"\uFFFD"}}, U'\x110000');
}

TEST(FormatTest, PointersAsSixteenHexDigits)
{
    ExpectFormats({{u"%p", u"0000000000000000"}}, nullptr);
    ExpectFormats({{u"%p", u"0000000000000000"}}, static_cast<const char16_t*>(nullptr));
    ExpectFormats(
        {
            {u"%p", u"000000001234ABCD"},
            {u"%20p", u"    000000001234ABCD"},
            {u"%-18p|", u"000000001234ABCD  |"},
        },
        AddressOf(0x1234ABCD));
    ExpectFormats({{u"%p", u"FEDCBA9876543210"}}, AddressOf(0xFEDCBA9876543210));
    // An int is filled up with zeros from its own 32 bits and its sign is not extended, unlike the
    // int64 in the next row, which has all 64 bits set.
    ExpectFormats({{u"%p", u"00000000FFFFFFFF"}}, -1);
    ExpectFormats({{u"%p", u"FFFFFFFFFFFFFFFF"}}, std::int64_t{-1});
}

// A text pointer under %p gives the address and not the text. The address differs between runs, so
// the test compares two ways of printing it.
TEST(FormatTest, TextUnderPercentPWritesItsAddress)
{
    const char16_t* wide = u"abc";
    const char* narrow = "abc";
    EXPECT_EQ(Format(u"%p", wide), Format(u"%p", static_cast<const void*>(wide)));
    EXPECT_EQ(Format(u"%p", narrow), Format(u"%p", static_cast<const void*>(narrow)));
}

// A star takes its argument before the value does, with the width ahead of the precision, so 8, 3,
// 3.14159 fill %*.*f in that order.
TEST(FormatTest, StarTakesWidthAndPrecisionFromArguments)
{
    ExpectFormats({{u"%*d", u"   42"}, {u"%-*d|", u"42   |"}, {u"%0*d", u"00042"}}, 5, 42);
    // A negative width means its absolute value with left alignment.
    ExpectFormats({{u"%*d|", u"42   |"}}, -5, 42);
    ExpectFormats({{u"%*d", u"  42"}}, 4u, 42);
    ExpectFormats({{u"%.*f", u"3.14"}}, 2, 3.14159);
    ExpectFormats({{u"%*.*f", u"   3.142"}}, 8, 3, 3.14159);
    ExpectFormats({{u"%.*s", u"ab"}}, 2, u"abcdef");
    // A negative precision counts as none.
    ExpectFormats({{u"%.*f", u"7.000000"}}, -1, 7.0);
    ExpectFormats({{u"%.*d", u"7"}}, -1, 7);
}

TEST(FormatTest, MismatchedArgumentsWriteAMarkAndCount)
{
    ExpectMismatches({{u"%d", u"<?>", 1}, {u"%x", u"<?>", 1}, {u"%c", u"<?>", 1}}, u"text");
    ExpectMismatches({{u"%s", u"<?>", 1}, {u"%f", u"<?>", 1}, {u"%e", u"<?>", 1}}, 5);
    ExpectMismatches({{u"%d", u"<?>", 1}, {u"%p", u"<?>", 1}, {u"%s", u"<?>", 1}}, 1.5);
    ExpectMismatches({{u"%s", u"<?>", 1}, {u"%f", u"<?>", 1}}, AddressOf(0x10));
    ExpectMismatches({{u"%s", u"<?>", 1}}, u'A');
    ExpectMismatches({{u"%s", u"<?>", 1}}, true);
    // The failed %s still uses up the 2, so the third directive gets the 3 and not the wrong
    // argument.
    ExpectMismatches({{u"[%d] [%s] [%d]", u"[1] [<?>] [3]", 1}}, 1, 2, 3);
}

// Each argument that is missing counts, but a directive writes a single mark. With no arguments
// %*d lacks both width and value and counts 2; with one argument the star takes it and only the
// value is missing.
TEST(FormatTest, MissingArgumentsWriteAMarkAndCount)
{
    ExpectMismatches({{u"[%s]", u"[<?>]", 1}, {u"%d %d", u"<?> <?>", 2}, {u"%*d", u"<?>", 2}});
    ExpectMismatches({{u"%d %d", u"1 <?>", 1}, {u"%*d", u"<?>", 1}, {u"%*.*d", u"<?>", 2}}, 1);
}

// After a star argument of the wrong type the value is still consumed, though the mark replaces
// it. In the first row 5 is used up that way, and 6 goes to the next directive.
TEST(FormatTest, BadStarArgumentStillTakesTheValue)
{
    ExpectMismatches({{u"%*d|%d", u"<?>|6", 1}}, u"w", 5, 6);
    ExpectMismatches({{u"%.*s|%d", u"<?>|7", 1}}, 1.5, u"abc", 7);
    ExpectMismatches({{u"%*d", u"<?>", 2}}, u"w", u"v");
}

// A directive that cannot be understood is copied out, counts once and takes no argument: in "%y
// %d" the 5 is still there for %d. "%y%k%" holds three such pieces.
TEST(FormatTest, BrokenDirectivesAreWrittenAsTheyStand)
{
    ExpectMismatches(
        {
            {u"%", u"%", 1},
            {u"abc%", u"abc%", 1},
            {u"%l", u"%l", 1},
            {u"%hh", u"%hh", 1},
            {u"%-08", u"%-08", 1},
            {u"%.", u"%.", 1},
            {u"%5.2y", u"%5.2y", 1},
            {u"%y %d", u"%y 5", 1},
            {u"%I6d", u"%I6d", 1},
            {u"%lhd", u"%lhd", 1},
            {u"%n", u"%n", 1},
            {u"%a", u"%a", 1},
            {u"%5%", u"%5%", 1},
            {u"%y%k%", u"%y%k%", 3},
        },
        5);
}

// Unused arguments are no mismatch, which ExpectFormats checks through the counter.
TEST(FormatTest, SurplusArgumentsAreIgnored)
{
    ExpectFormats({{u"%d", u"1"}, {u"none", u"none"}, {u"%%d", u"%d"}}, 1, 2, u"three");
}

// Combines several kinds of argument in one line to show that each directive takes the next one in
// turn.
TEST(FormatTest, MixedLines)
{
    ExpectFormats({{u"%s : Error(0x%08X): %s, ", u"x : Error(0x00000005): y, "}}, u"x", 5u, u"y");
    ExpectFormats({{u"[%5u] %-8s %s (%.1f ms)", u"[   17] Thread   ok (2.5 ms)"}}, 17u,
                  std::string("Thread"), UString(u"ok"), 2.5);
}

}  // namespace

// Directives that pad, cut or rewrite what they wrote must measure from where they began,
// not from the start of the string they append to.
TEST(FormatTest, AppendingKeepsWhatWasThereAndFormatsTheSame)
{
    // Three arguments for five directives, so the last two must write marks.
    const Platform::TFormatArg args[] = {Platform::TFormatArg(42), Platform::TFormatArg(2.5),
                                         Platform::TFormatArg(u"text")};
    const UStringView format = u"[%-5d|%05.1f|%.2s|%E|%d]";
    // The text already there is what could be padded, cut or changed by mistake, for example if
    // %.2s counted its two characters from the start of the string.
    UString out = u"kept: ";
    Platform::AppendFormatV(out, format, args);
    EXPECT_EQ(out, u"kept: " + Platform::FormatV(format, args));
    // Spelling the result out guards against both functions making the same error, which the
    // comparison above would not notice.
    EXPECT_EQ(out, u"kept: [42   |002.5|te|<?>|<?>]");
}

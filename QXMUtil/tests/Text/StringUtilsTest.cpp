/*
 * Pins down the text helpers of Qxmutil_ns: splitting, character filters, encoding, hex streams,
 * dotted addresses and four-character codes. Most tests walk a table of inputs and expected
 * results, with SCOPED_TRACE naming the row that failed. Wide results usually pass through Utf8
 * first, so that a failure prints readable text. Where a helper may refuse its input or append to
 * its output, the variable starts with a marker value that shows whether it was touched. No test
 * depends on another; streams and buffers are local.
 */
#include <Platform/Io/MemoryStream.h>
#include <QXMUtil/Text/StringUtils.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

using Platform::UString;
using namespace Qxmutil_ns;

namespace {

std::string Utf8(Platform::UStringView text)
{
    return Platform::UStringToUtf8(text);
}

// Copies the stream's bytes into a vector, which gtest can compare with an expected list and
// print.
std::vector<std::uint8_t> BytesOf(const Platform::TMemoryStream& stream)
{
    const auto bytes = stream.Bytes();
    return {bytes.begin(), bytes.end()};
}

}  // namespace

TEST(StringUtilsTest, CountTokensCountsFieldsAndCollectsDelimiterPositions)
{
    struct TCase
    {
        UString text;
        char16_t delimiter;
        int count;
        std::vector<int> positions;
    };
    // Positions count from one: the commas of "a,b,,c" stand at indexes 1, 3 and 4 and are
    // reported as 2, 4 and 5. The count is the number of delimiters plus one, except that an empty
    // text has no field at all.
    const TCase cases[] = {
        {u"", u',', 0, {}},   {u"abc", u',', 1, {}},    {u"a,b,,c", u',', 4, {2, 4, 5}},
        {u",", u',', 2, {1}}, {u"a;b,c", u';', 2, {2}}, {u"x, y ,", u',', 3, {2, 6}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(Utf8(c.text));
        std::vector<int> positions{99};
        EXPECT_EQ(CountTokens(c.delimiter, c.text, &positions), c.count);
        std::vector<int> expected{99};  // positions are appended, never replace the list
        expected.insert(expected.end(), c.positions.begin(), c.positions.end());
        EXPECT_EQ(positions, expected);
        // The position list is optional; leaving it out must not change the count.
        EXPECT_EQ(CountTokens(c.delimiter, c.text), c.count);
    }
}

TEST(StringUtilsTest, GetTokenGivesTrimmedFieldsOrRefuses)
{
    struct TCase
    {
        UString text;
        int index;
        bool found;
        UString field;
    };
    // The index counts from zero. An empty field such as the third one of "a,b,,c" is found and
    // gives an empty text, while an index outside the fields answers false. The empty text has no
    // field 0, in line with the count of 0 from CountTokens. Blanks and tabs are cut at both ends
    // but stay inside a field.
    const TCase cases[] = {
        {u"a,b,,c", 0, true, u"a"},
        {u"a,b,,c", 1, true, u"b"},
        {u"a,b,,c", 2, true, u""},
        {u"a,b,,c", 3, true, u"c"},
        {u"a,b,,c", 4, false, u"untouched"},
        {u"a,b,,c", -1, false, u"untouched"},
        {u"  single field \t", 0, true, u"single field"},
        {u"  single field ", 1, false, u"untouched"},
        {u"", 0, false, u"untouched"},
        {u" first , second ,\tthird ", 1, true, u"second"},
        {u" first , second ,\tthird ", 2, true, u"third"},
        {u",lead", 0, true, u""},
        {u"trail,", 1, true, u""},
        {u"a, ,b", 1, true, u""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(Utf8(c.text) + " #" + std::to_string(c.index));
        // The marker tells a refusal, which must leave the caller's text alone, from an empty
        // field that was found.
        UString field = u"untouched";
        EXPECT_EQ(GetToken(u',', c.text, c.index, field), c.found);
        EXPECT_EQ(Utf8(field), Utf8(c.field));
    }
}

TEST(StringUtilsTest, CharacterSetQueries)
{
    // An empty text holds no forbidden character, so it passes even against an empty set.
    EXPECT_TRUE(ContainsOnlyChars(u"", u"abc"));
    EXPECT_TRUE(ContainsOnlyChars(u"", u""));
    EXPECT_TRUE(ContainsOnlyChars(u"cabba", u"abc"));
    EXPECT_FALSE(ContainsOnlyChars(u"cabd", u"abc"));
    EXPECT_FALSE(ContainsOnlyChars(u"A", u"abc"));

    EXPECT_EQ(CountChar(u"", u'a'), 0);
    EXPECT_EQ(CountChar(u"banana", u'a'), 3);
    EXPECT_EQ(CountChar(u"banana", u'A'), 0);

    EXPECT_EQ(Utf8(KeepAlphaNumeric(u"Ab-1_ z\u00E49!")), "Ab1z9");
    EXPECT_EQ(Utf8(KeepAlphaNumericWide(u"IP 192.168.0.1")), "IP19216801");
    EXPECT_EQ(Utf8(KeepAlphaNumericWide(nullptr)), "");
    // Into a buffer, which is emptied first: edges of the ranges and characters beside them.
    Platform::UString buffer = u"old";
    // '/' and ':' are the neighbours of 0-9, '@' and '[' of A-Z, '`' and '{' of a-z; a range that
    // is one too wide would let one of them through.
    KeepAlphaNumeric(u"/09:@AZ[`az{", buffer);
    EXPECT_EQ(Utf8(buffer), "09AZaz");
    KeepAlphaNumeric(u"", buffer);
    EXPECT_EQ(Utf8(buffer), "");
}

TEST(StringUtilsTest, StringToAnsi1252EncodesAndMarksMissingCharacters)
{
    // Code page 1252 has the euro sign at 0x80 and U+00E4 at 0xE4, but no place for U+0141, which
    // becomes a question mark.
    EXPECT_EQ(StringToAnsi1252(u"A\u00E4\u20AC\u0141"), std::string("A\xE4\x80?"));
}

TEST(StringUtilsTest, SupportedTextCharsHoldsTheListedCharacters)
{
    // 0x20 to 0x7F are 96 characters; without the backtick 95 remain, and the 25 listed below make
    // 120.
    ASSERT_EQ(SupportedTextChars.size(), 120u);
    for (char16_t c = 0x20; c <= 0x7F; ++c)
        EXPECT_EQ(SupportedTextChars.find(c) != Platform::UStringView::npos, c != u'`') << int(c);
    // The first 95 places belong to the range checked above, so the further characters start at
    // index 95 and their order is fixed as well.
    EXPECT_EQ(Utf8(SupportedTextChars.substr(95)),
              "\u00D8\u00F8\u00E0\u00F2\u00F9\u00EA\u00C9\u00E9\u00E8\u00C5\u00E5\u00C4\u00E4"
              "\u00D6\u00F6\u00DC\u00FC\u00DF\u00A3\u00BF\u00C6\u00E6\u00A5\u00F1\u00E7");
}

TEST(StringUtilsTest, ReplaceUnsupportedCharsMarksEverythingOutsideTheSet)
{
    struct TCase
    {
        UString text;
        int count;
        UString expected;
    };
    // A count of -1 reads to the terminating zero, and a count beyond the end, such as 40 for
    // three characters, stops there too. Otherwise the text is cut first and then marked: two
    // characters of the fourth row give "a?". 0x7F belongs to the set, a tab does not.
    const TCase cases[] = {
        {u"a`b\tc", -1, u"a?b?c"},
        {u"\u00E4~\u00F1\u007F", -1, u"\u00E4~\u00F1\u007F"},
        {u"\u00E1\u20AC\u00C0x", -1, u"???x"},
        {u"abcdef", 3, u"abc"},
        {u"a\u00E1cdef", 2, u"a?"},
        {u"abc", 0, u""},
        {u"a\u20ACb", 40, u"a?b"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(Utf8(c.text));
        EXPECT_EQ(Utf8(ReplaceUnsupportedChars(c.text.c_str(), c.count)), Utf8(c.expected));
    }
    // A null pointer counts as an empty text, even with the count that asks for the whole text.
    EXPECT_EQ(ReplaceUnsupportedChars(nullptr, -1), u"");
}

TEST(StringUtilsTest, StreamToHexTextAppendsUpperCaseDigits)
{
    struct TCase
    {
        std::int64_t start;
        std::int64_t count;
        std::string expected;
    };
    // A count of 0 asks for the whole stream, and 9 is more than the four bytes present, so it
    // gives the same four. Reading begins at the current position: start 1 with count 2 yields
    // 0AFF.
    const TCase cases[] = {
        {0, 0, "pre:000AFF7F"}, {0, 4, "pre:000AFF7F"}, {0, 9, "pre:000AFF7F"},
        {0, 2, "pre:000A"},     {1, 2, "pre:0AFF"},     {3, 1, "pre:7F"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.expected);
        Platform::TMemoryStream stream;
        const std::uint8_t bytes[] = {0x00, 0x0A, 0xFF, 0x7F};
        stream.WriteBuffer(bytes, sizeof(bytes));
        stream.SetPosition(c.start);
        UString text = u"pre:";
        StreamToHexText(stream, text, c.count);
        EXPECT_EQ(Utf8(text), c.expected);
    }
}

TEST(StringUtilsTest, StreamToHexTextThrowsWhenTheStreamHoldsTooFewBytes)
{
    Platform::TMemoryStream stream;
    const std::uint8_t bytes[] = {0x01, 0x02, 0x03};
    stream.WriteBuffer(bytes, sizeof(bytes));
    stream.SetPosition(1);
    UString text = u"kept";
    // Count 0 stands for the full size of three bytes, but from position 1 two are left. The read
    // must fail before anything is appended to the text.
    EXPECT_THROW(StreamToHexText(stream, text, 0), Platform::EStreamError);
    EXPECT_EQ(Utf8(text), "kept");
}

TEST(StringUtilsTest, StreamToHexTextWritesAWholeLongStreamOrTheCountAsked)
{
    Platform::TMemoryStream stream;
    std::vector<std::uint8_t> bytes(300);
    // The values wrap at 256, for example 37 * 7 = 259 is stored as 3, so neighbouring bytes
    // differ and a shifted or repeated piece would show.
    for (std::size_t i = 0; i < bytes.size(); ++i)
        bytes[i] = static_cast<std::uint8_t>(i * 7);
    stream.WriteBuffer(bytes.data(), static_cast<std::int64_t>(bytes.size()));
    for (const std::int64_t count : {std::int64_t{0}, std::int64_t{256}}) {
        SCOPED_TRACE(count);
        stream.SetPosition(0);
        UString text;
        StreamToHexText(stream, text, count);
        const std::size_t expected = count == 0 ? 300 : 256;
        // Stops the test here on a wrong length, because substr below throws when its start lies
        // past the end.
        ASSERT_EQ(text.size(), 2 * expected);
        EXPECT_EQ(Utf8(text.substr(0, 8)), "00070E15");
        EXPECT_EQ(Utf8(text.substr(2 * 255, 2)), "F9");  // 255 * 7 = 0x6F9
        // Reading the digits back checks the bytes between the two samples as well.
        Platform::TMemoryStream back;
        HexTextToStream(text, back);
        const std::vector<std::uint8_t> written(bytes.begin(),
                                                bytes.begin() + static_cast<long>(expected));
        EXPECT_EQ(BytesOf(back), written);
    }
}

TEST(StringUtilsTest, HexTextToStreamWritesPairsAndDropsALoneLastDigit)
{
    struct TCase
    {
        UString text;
        std::vector<std::uint8_t> expected;
    };
    // A character that is no hex digit counts as zero and still takes its place in the pair:
    // "g1x0" gives 01 and 00, "-f 1" gives 0F and 01. Five digits as in "0aFf1" give two bytes.
    const TCase cases[] = {
        {u"", {}},
        {u"7", {}},
        {u"0aFf1", {0x0A, 0xFF}},
        {u"DEADbeef", {0xDE, 0xAD, 0xBE, 0xEF}},
        {u"g1x0", {0x01, 0x00}},
        {u"-f 1", {0x0F, 0x01}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(Utf8(c.text));
        Platform::TMemoryStream stream;
        HexTextToStream(c.text, stream);
        EXPECT_EQ(BytesOf(stream), c.expected);
    }
}

TEST(StringUtilsTest, DottedTextsWriteTheBytesTopFirst)
{
    struct TCase
    {
        std::uint32_t value;
        std::string expected;
    };
    // The top byte comes first: 0xC0A80001 splits into C0, A8, 00 and 01, which is 192.168.0.1.
    const TCase cases[] = {
        {0xC0A80001, "192.168.0.1"},     {0x01020304, "1.2.3.4"},  {0x00000000, "0.0.0.0"},
        {0xFFFFFFFF, "255.255.255.255"}, {0x0A000001, "10.0.0.1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.expected);
        EXPECT_EQ(Utf8(FormatDotted(c.value)), c.expected);
        EXPECT_EQ(Utf8(FormatVersionDotted(c.value)), c.expected);
        EXPECT_EQ(FormatDottedStatic(c.value), c.expected);
        // The old content must be replaced, not extended.
        UString wide = u"old";
        EXPECT_TRUE(FormatDottedWide(c.value, wide));
        EXPECT_EQ(Utf8(wide), c.expected);
    }
}

TEST(StringUtilsTest, ParseDottedReadsFourBytesOrRefuses)
{
    struct TCase
    {
        UString text;
        bool parsed;
        std::uint32_t value;
    };
    constexpr std::uint32_t untouched = 0xDEADBEEF;
    // A number may have blanks, a plus sign or leading zeros before it, and text after the fourth
    // number is ignored. A blank before a dot, a minus sign even on zero, a value above 255 and a
    // missing number are refused. Twenty digits must be refused too instead of wrapping into the
    // range.
    const TCase cases[] = {
        {u"10.0.0.1", true, 0x0A000001},         {u"192.168.0.1", true, 0xC0A80001},
        {u"255.255.255.255", true, 0xFFFFFFFF},  {u"0.0.0.0", true, 0x00000000},
        {u"1.2.3.4 and more", true, 0x01020304}, {u" 1. 2.+3.\t4", true, 0x01020304},
        {u"001.002.003.004", true, 0x01020304},  {u"1.2.3", false, untouched},
        {u"1.2.3.", false, untouched},           {u"1.2.3.256", false, untouched},
        {u"256.0.0.1", false, untouched},        {u"1.2.3.99999999999999999999", false, untouched},
        {u"1.2.3.-1", false, untouched},         {u"-1.2.3.4", false, untouched},
        {u"1.-0.3.4", false, untouched},         {u"1 .2.3.4", false, untouched},
        {u"1,2,3,4", false, untouched},          {u"", false, untouched},
        {u"a.b.c.d", false, untouched},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(Utf8(c.text));
        std::uint32_t value = untouched;
        EXPECT_EQ(ParseDotted(c.text, value), c.parsed);
        // On refusal this checks that no partial result, such as the first three bytes of
        // "1.2.3.", reached the caller.
        EXPECT_EQ(value, c.value);
    }
}

TEST(StringUtilsTest, FourCCToCodePutsTheFirstCharacterOnTop)
{
    struct TCase
    {
        std::string text;
        std::uint32_t code;
    };
    // Short texts are filled with zero bytes at the low end, and characters after the fourth are
    // ignored. The last row has bytes above 0x7F, which would spoil the bytes above them if they
    // were widened with their sign.
    const TCase cases[] = {
        {"QP8A", 0x51503841}, {"AB", 0x41420000},    {"A", 0x41000000},
        {"", 0x00000000},     {"QP8AX", 0x51503841}, {"\xE4\xFF", 0xE4FF0000},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(FourCCToCode(c.text), c.code);
    }
}

TEST(StringUtilsTest, CodeToFourCCTurnsZeroBytesIntoTrimmedBlanks)
{
    struct TCase
    {
        std::uint32_t code;
        std::string text;
    };
    // Zero bytes become blanks before both ends are trimmed: 0x41004200 reads as "A B " and ends
    // as "A B", and the tab in 0x20412009 goes as well. The way back is therefore not exact:
    // 0x00414200 gives "AB", which encodes as 0x41420000.
    const TCase cases[] = {
        {0x51503841, "QP8A"}, {0x51503800, "QP8"}, {0x00414200, "AB"},       {0x41004200, "A B"},
        {0x00000000, ""},     {0x20412009, "A"},   {0xE4FF0000, "\xE4\xFF"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        EXPECT_EQ(CodeToFourCC(c.code), c.text);
    }
}

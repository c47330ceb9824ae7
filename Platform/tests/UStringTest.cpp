/*
 * Checks the conversions between UTF-16 text and Windows-1252 or UTF-8 bytes, and the trimming of
 * texts, by running tables of inputs through them. A row of bytes and text is read from left to
 * right, from right to left or both ways, depending on the test. Malformed input has tables for
 * one direction only, because a replacement character cannot be turned back into what it replaced.
 * The tests share no state, and each row is traced, so a failure names the input that caused it.
 */
#include <Platform/Text/UString.h>

#include <gtest/gtest.h>

#include <string>
#include <string_view>

namespace {

using Platform::Cp1252ToUString;
using Platform::Trim;
using Platform::UString;
using Platform::UStringToCp1252;
using Platform::UStringToUtf8;
using Platform::UStringView;
using Platform::Utf8ToUString;

using namespace std::string_view_literals;

// Both members are views of string literals, which live as long as the program. A row that holds a
// NUL needs the sv suffix on that literal: without it the length would be measured up to the first
// zero, and "\x00" would become an empty row.
struct TCodingCase
{
    std::string_view Bytes;
    UStringView Text;
};

// Between 0x80 and 0x9F the code page mostly has characters from elsewhere in Unicode, such as
// 0x80 for U+20AC. The five bytes it leaves unassigned, 0x81, 0x8D, 0x8F, 0x90 and 0x9D, must
// decode to the control character of the same number. From 0xA0 on, byte and code point are equal,
// as in 0xE9 for U+00E9.
TEST(UStringTest, Cp1252DecodesEveryByteRange)
{
    const TCodingCase cases[] = {
        {"A"sv, u"A"},
        {"\x00"sv, u"\u0000"sv},
        {"\x7F"sv, u"\u007F"},
        {"\x80"sv, u"\u20AC"},
        {"\x82"sv, u"\u201A"},
        {"\x83"sv, u"\u0192"},
        {"\x85"sv, u"\u2026"},
        {"\x88"sv, u"\u02C6"},
        {"\x8A"sv, u"\u0160"},
        {"\x8C"sv, u"\u0152"},
        {"\x8E"sv, u"\u017D"},
        {"\x91"sv, u"\u2018"},
        {"\x94"sv, u"\u201D"},
        {"\x96"sv, u"\u2013"},
        {"\x97"sv, u"\u2014"},
        {"\x98"sv, u"\u02DC"},
        {"\x99"sv, u"\u2122"},
        {"\x9C"sv, u"\u0153"},
        {"\x9E"sv, u"\u017E"},
        {"\x9F"sv, u"\u0178"},
        {"\x81"sv, u"\u0081"},
        {"\x8D"sv, u"\u008D"},
        {"\x8F"sv, u"\u008F"},
        {"\x90"sv, u"\u0090"},
        {"\x9D"sv, u"\u009D"},
        {"\xA0"sv, u"\u00A0"},
        {"\xE9"sv, u"\u00E9"},
        {"\xFF"sv, u"\u00FF"},
        {"caf\xE9 \x80 5"sv, u"caf\u00E9 \u20AC 5"},
        {""sv, u""},
    };
    // Longer than any expected text and reused from row to row, so a conversion that only
    // overwrote the front would leave a visible tail. The last row has to leave it empty.
    UString into = u"a longer text before";
    for (const TCodingCase& c : cases) {
        SCOPED_TRACE(testing::PrintToString(std::string(c.Bytes)));
        EXPECT_EQ(Cp1252ToUString(c.Bytes), UString(c.Text));
        // The form into an existing string replaces what it held.
        Cp1252ToUString(c.Bytes, into);
        EXPECT_EQ(into, UString(c.Text));
    }
}

// The unassigned bytes are reached from their control characters, U+0081 giving 0x81, which is
// what lets every byte survive a round trip.
TEST(UStringTest, Cp1252EncodesWhatTheCodePageHolds)
{
    const TCodingCase cases[] = {
        {"\xE9"sv, u"\u00E9"}, {"\x80"sv, u"\u20AC"},   {"\x9F"sv, u"\u0178"},
        {"\x8A"sv, u"\u0160"}, {"\x81"sv, u"\u0081"},   {"\x9D"sv, u"\u009D"},
        {"\xA0"sv, u"\u00A0"}, {"\x00"sv, u"\u0000"sv}, {"caf\xE9"sv, u"caf\u00E9"},
    };
    for (const TCodingCase& c : cases) {
        SCOPED_TRACE(testing::PrintToString(UString(c.Text)));
        EXPECT_EQ(UStringToCp1252(c.Text), std::string(c.Bytes));
    }
}

TEST(UStringTest, Cp1252EncodesMissingCharactersAsQuestionMark)
{
    const TCodingCase cases[] = {
        {"?"sv, u"\u4E2D"},
        {"?"sv, u"\u0080"},  // 0x80 is the euro sign, so U+0080 has no
                             // byte
        {"?"sv, u"\u009F"},
        {"?"sv, u"\u0100"},
        {"?"sv, u"\uFFFD"},
        {"?"sv, u"\U0001F600"},  // one character, one "?"
        {"a?b"sv, u"a\U00010428b"},
        {"?"sv, u"\xD83D"},
        {"?"sv, u"\xDE00"},
        {"??"sv, u"\xDE00\xD83D"},
        {"a?"sv, u"a\xD83D"},
    };
    for (const TCodingCase& c : cases) {
        SCOPED_TRACE(testing::PrintToString(UString(c.Text)));
        EXPECT_EQ(UStringToCp1252(c.Text), std::string(c.Bytes));
    }
}

TEST(UStringTest, Cp1252IntoBufferWritesWhatFitsAndCountsTheWhole)
{
    struct TRoomCase
    {
        UStringView Text;
        // Capacity handed to the call, in bytes; it may be larger or smaller than the result, or
        // zero.
        std::size_t Room;
        std::string_view Written;
        std::size_t Length;
    };
    const TRoomCase cases[] = {
        {u"", 4, ""sv, 0},
        {u"ab\u20AC", 4, "ab\x80"sv, 3},
        {u"ab\u20AC", 3, "ab\x80"sv, 3},
        {u"ab\u20AC", 2, "ab"sv, 3},
        {u"a\U0001F600b", 4, "a?b"sv, 3},  // a pair is one byte
        {u"a\U0001F600b", 0, ""sv, 3},
    };
    for (const TRoomCase& c : cases) {
        SCOPED_TRACE(testing::PrintToString(UString(c.Text)) + " room " + std::to_string(c.Room));
        // Six bytes of filler exceed the largest room, 4, so a write past the room changes a '#'.
        // No row writes more than three bytes, which keeps the subtraction below from wrapping.
        std::string out(6, '#');
        EXPECT_EQ(Platform::UStringToCp1252(c.Text, out.data(), c.Room), c.Length);
        // Nothing beyond the room is touched.
        EXPECT_EQ(out, std::string(c.Written) + std::string(6 - c.Written.size(), '#'));
    }
}

// Holds only because no byte decodes to a replacement: two bytes with the same character could not
// both come back.
TEST(UStringTest, Cp1252RoundTripsEveryByte)
{
    std::string bytes;
    // The counter is an int because an 8-bit one could never reach 256 and the loop would not end.
    for (int code = 0; code < 256; ++code)
        bytes += static_cast<char>(code);
    const UString text = Cp1252ToUString(bytes);
    ASSERT_EQ(text.size(), 256u);
    EXPECT_EQ(UStringToCp1252(text), bytes);
}

// The rows sit on both sides of each change of encoded length: U+007F and U+0080, U+07FF and
// U+0800, U+FFFF and U+10000. The last becomes the pair D800 DC00, since a pair encodes the code
// point less 0x10000.
TEST(UStringTest, Utf8DecodesAndEncodesValidText)
{
    const TCodingCase cases[] = {
        {""sv, u""},
        {"A"sv, u"A"},
        {"\x00"sv, u"\u0000"sv},
        {"\x7F"sv, u"\u007F"},
        {"\xC2\x80"sv, u"\u0080"},
        {"\xC3\xA9"sv, u"\u00E9"},
        {"\xDF\xBF"sv, u"\u07FF"},
        {"\xE0\xA0\x80"sv, u"\u0800"},
        {"\xE2\x82\xAC"sv, u"\u20AC"},
        {"\xE4\xB8\xAD"sv, u"\u4E2D"},
        {"\xEF\xBF\xBD"sv, u"\uFFFD"},
        {"\xEF\xBF\xBF"sv, u"\uFFFF"},
        {"\xF0\x90\x80\x80"sv, u"\xD800\xDC00"},
        {"\xF0\x90\x90\xA8"sv, u"\xD801\xDC28"},
        {"\xF0\x9F\x98\x80"sv, u"\xD83D\xDE00"},
        {"\xF4\x8F\xBF\xBF"sv, u"\xDBFF\xDFFF"},
        {"caf\xC3\xA9 \xE2\x82\xAC"sv, u"caf\u00E9 \u20AC"},
    };
    for (const TCodingCase& c : cases) {
        SCOPED_TRACE(testing::PrintToString(std::string(c.Bytes)));
        EXPECT_EQ(Utf8ToUString(c.Bytes), UString(c.Text));
        EXPECT_EQ(UStringToUtf8(c.Text), std::string(c.Bytes));
    }
}

// A lead with the valid continuations after it counts as one malformed sequence, so E2 82 cut
// short gives one U+FFFD. A byte that can't follow its lead starts afresh: after ED, A0 is out of
// range, so ED A0 80 gives three.
TEST(UStringTest, Utf8ReplacesEachMalformedSequence)
{
    const TCodingCase cases[] = {
        {"\x80"sv, u"\uFFFD"},                                // continuation without a lead
        {"\xBF\x80"sv, u"\uFFFD\uFFFD"},                      // each stray continuation counts
        {"\xFF"sv, u"\uFFFD"},                                // never a lead byte
        {"\xC3"sv, u"\uFFFD"},                                // truncated at the end
        {"a\xE2\x82"sv, u"a\uFFFD"},                          // truncated after two of three
        {"\xE2\x82z"sv, u"\uFFFDz"},                          // the byte that broke it is kept
        {"\xF0\x90\x90"sv, u"\uFFFD"},                        // truncated after three of four
        {"\xC3\xA9\xA9"sv, u"\u00E9\uFFFD"},                  // one continuation too many
        {"\xC0\xAF"sv, u"\uFFFD\uFFFD"},                      // overlong "/"
        {"\xE0\x80\xAF"sv, u"\uFFFD\uFFFD\uFFFD"},            // overlong, three bytes
        {"\xED\xA0\x80"sv, u"\uFFFD\uFFFD\uFFFD"},            // an encoded surrogate
        {"\xF4\x90\x80\x80"sv, u"\uFFFD\uFFFD\uFFFD\uFFFD"},  // above U+10FFFF
        {"\xF5\x80"sv, u"\uFFFD\uFFFD"},
        {"\xE2\x82\xE2\x82\xAC"sv, u"\uFFFD\u20AC"},  // a new lead ends the broken one
    };
    for (const TCodingCase& c : cases) {
        SCOPED_TRACE(testing::PrintToString(std::string(c.Bytes)));
        EXPECT_EQ(Utf8ToUString(c.Bytes), UString(c.Text));
    }
}

TEST(UStringTest, Utf8EncodesEveryUnitOfLongMixedTexts)
{
    // ASCII runs are narrowed four units at a time: a non-ASCII unit at each place of a word,
    // at a run's end and in its tail, and units whose high byte alone is set.
    const TCodingCase cases[] = {
        {"abcdefgh"sv, u"abcdefgh"},
        {"\xC3\xA9"
         "bcdefgh"sv,
         u"\u00E9bcdefgh"},
        {"a\xC3\xA9"
         "cdefgh"sv,
         u"a\u00E9cdefgh"},
        {"ab\xC3\xA9"
         "defgh"sv,
         u"ab\u00E9defgh"},
        {"abc\xC3\xA9"
         "efgh"sv,
         u"abc\u00E9efgh"},
        {"abcd\xC3\xA9"
         "fgh"sv,
         u"abcd\u00E9fgh"},
        {"abcdefg\xC3\xA9"sv, u"abcdefg\u00E9"},
        {"abcdefghi\xC4\x80"sv, u"abcdefghi\u0100"},
        {"abcd\xE2\x82\xAC\xF0\x9F\x98\x80xyz"sv, u"abcd\u20AC\xD83D\xDE00xyz"},
        {"\x7F\x7F\x7F\x7F\xC2\x80"sv, u"\u007F\u007F\u007F\u007F\u0080"},
    };
    for (const TCodingCase& c : cases) {
        SCOPED_TRACE(testing::PrintToString(std::string(c.Bytes)));
        EXPECT_EQ(UStringToUtf8(c.Text), std::string(c.Bytes));
        // The appending form must keep what the string already holds and produce the same bytes
        // behind it as the form that returns a new string.
        std::string appended = "head ";
        Platform::AppendUStringAsUtf8(appended, c.Text);
        EXPECT_EQ(appended, "head " + std::string(c.Bytes));
    }
}

// EF BF BD is U+FFFD in UTF-8. In D83D D83D DE00 only the first lead is unpaired; the encoder must
// look at the second lead again, as it forms U+1F600 with the trail.
TEST(UStringTest, Utf8EncodesUnpairedSurrogatesAsReplacement)
{
    const TCodingCase cases[] = {
        {"\xEF\xBF\xBD"sv, u"\xD800"},
        {"\xEF\xBF\xBD"sv, u"\xDC00"},
        {"\xEF\xBF\xBDz"sv, u"\xD83Dz"},
        {"a\xEF\xBF\xBD"sv, u"a\xD83D"},
        {"\xEF\xBF\xBD\xEF\xBF\xBD"sv, u"\xDE00\xD83D"},  // trail before lead is no pair
        {"\xEF\xBF\xBD\xF0\x9F\x98\x80"sv, u"\xD83D\xD83D\xDE00"},
    };
    for (const TCodingCase& c : cases) {
        SCOPED_TRACE(testing::PrintToString(UString(c.Text)));
        EXPECT_EQ(UStringToUtf8(c.Text), std::string(c.Bytes));
    }
}

// Everything up to U+0020 goes from both ends, including NUL. U+0021 is the first character kept,
// U+00A0 stays although it looks blank, and blanks between other characters are not touched.
TEST(UStringTest, TrimRemovesControlsAndBlanksAtBothEnds)
{
    struct TCase
    {
        UStringView Text;
        UStringView Expected;
    };
    const TCase cases[] = {
        {u"abc", u"abc"},
        {u"  abc  ", u"abc"},
        {u"\x01\x09\x0A\x0D\x1F\x20xyz\x20\x1F\x0D\x0A\x09\x01", u"xyz"},
        {u"\u0000abc\u0000"sv, u"abc"},
        {u"a b\tc", u"a b\tc"},
        {u"\u00A0abc\u00A0", u"\u00A0abc\u00A0"},
        {u" \u00A0 ", u"\u00A0"},
        {u"!x!", u"!x!"},
        {u" \t\r\n", u""},
        {u"", u""},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(testing::PrintToString(UString(c.Text)));
        EXPECT_EQ(Trim(c.Text), UString(c.Expected));
    }
}

}  // namespace

/*
 * Checks each encoding in both directions against fixed bytes, and the decoding of a UTF-16 text
 * that ends in half a unit.
 */
#include <Platform/Text/Encoding.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

using Platform::TEncoding;

namespace {

std::string Preamble(const TEncoding& encoding)
{
    const auto bytes = encoding.GetPreamble();
    return std::string(bytes.begin(), bytes.end());
}

}  // namespace

TEST(TEncodingTest, EachEncodingHasItsMarkAndBytes)
{
    struct TCase
    {
        const TEncoding* Encoding;
        std::string Mark;
        std::string Bytes;  // of u"A\u00E9\u20AC"
    };
    // The UTF-16 bytes contain zeros, so those strings are built with an explicit length of 6; as
    // a plain literal, "A\0\xE9..." would end after the A.
    const TCase cases[] = {
        {&TEncoding::UTF8(), "\xEF\xBB\xBF", "A\xC3\xA9\xE2\x82\xAC"},
        {&TEncoding::Unicode(), "\xFF\xFE", std::string("A\0\xE9\0\xAC\x20", 6)},
        {&TEncoding::BigEndianUnicode(), "\xFE\xFF", std::string("\0A\0\xE9\x20\xAC", 6)},
        {&TEncoding::Default(), "", "A\xE9\x80"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.Encoding->Kind()));
        EXPECT_EQ(Preamble(*c.Encoding), c.Mark);
        EXPECT_EQ(c.Encoding->GetBytes(u"A\u00E9\u20AC"), c.Bytes);
        EXPECT_EQ(c.Encoding->GetString(c.Bytes), u"A\u00E9\u20AC");
    }
}

TEST(TEncodingTest, OddUtf16ByteBecomesReplacement)
{
    // Of the bytes 41 00 42, the first two give A; the last has no partner and becomes U+FFFD.
    EXPECT_EQ(TEncoding::Unicode().GetString(std::string("A\0B", 3)), u"A\uFFFD");
}

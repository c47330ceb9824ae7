#include <Platform/Text/CaseMapping.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <string_view>

namespace {

using Platform::LowerCase;
using Platform::LowerChar;
using Platform::UpperCase;
using Platform::UpperCaseAscii;
using Platform::UpperChar;
using Platform::UString;
using Platform::UStringView;

bool IsSurrogateCodePoint(char32_t c)
{
    return c >= 0xD800 && c <= 0xDFFF;
}

TEST(CaseMappingTest, UpperCharFollowsSimpleMapping)
{
    struct TCase
    {
        char32_t Char;
        char32_t Expected;
    };
    const TCase cases[] = {
        {U'a', U'A'},         {U'z', U'Z'},
        {U'A', U'A'},         {U'1', U'1'},
        {U'`', U'`'},         {U'{', U'{'},
        {0x00E4, 0x00C4},  // a with diaeresis
        {0x00DF, 0x00DF},  // sharp s: only a full mapping ("SS") exists
        {0x00FF, 0x0178},  // y with diaeresis leaves Latin-1
        {0x00B5, 0x039C},  // micro sign becomes capital mu
        {0x00F7, 0x00F7},  // division sign sits among the small letters
        {0x0131, 0x0049},  // dotless i
        {0x017F, 0x0053},  // long s
        {0x0101, 0x0100},  // alternating capitals and small letters
        {0x0100, 0x0100},     {0x0103, 0x0102},
        {0x0102, 0x0102},     {0x01C4, 0x01C4},  // DZ with caron
        {0x01C5, 0x01C4},                        // its title-case form
        {0x01C6, 0x01C4},                        // its small form
        {0x03C2, 0x03A3},                        // final sigma
        {0x03C9, 0x03A9},     {0x0450, 0x0400},
        {0x1F80, 0x1F88},                          // only a simple mapping, not the full "ἈΙ"
        {0x1F88, 0x1F88},     {0x24D0, 0x24B6},    // circled a
        {0xFF41, 0xFF21},                          // full-width a
        {0x4E2D, 0x4E2D},     {0x10428, 0x10400},  // Deseret
        {0x1E922, 0x1E900},                        // Adlam
        {0x10FFFF, 0x10FFFF}, {0x110000, 0x110000},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(testing::PrintToString(static_cast<std::uint32_t>(c.Char)));
        EXPECT_EQ(static_cast<std::uint32_t>(UpperChar(c.Char)),
                  static_cast<std::uint32_t>(c.Expected));
    }
}

TEST(CaseMappingTest, UpperCharKeepsUtf16LengthOfEveryCharacter)
{
    int changedLength = 0;
    int mappedSurrogates = 0;
    for (char32_t c = 0; c <= 0x10FFFF; ++c) {
        const char32_t upper = UpperChar(c);
        if (IsSurrogateCodePoint(c) ? upper != c : IsSurrogateCodePoint(upper))
            ++mappedSurrogates;
        if ((c > 0xFFFF) != (upper > 0xFFFF) || upper > 0x10FFFF)
            ++changedLength;
    }
    EXPECT_EQ(changedLength, 0);
    EXPECT_EQ(mappedSurrogates, 0);
}

TEST(CaseMappingTest, UpperCaseMapsTextAndKeepsItsLength)
{
    struct TCase
    {
        UStringView Text;
        UStringView Expected;
    };
    const TCase cases[] = {
        {u"", u""},
        {u"Mixer 12a", u"MIXER 12A"},
        {u"stra\u00DFe", u"STRA\u00DFE"},
        {u"\u00E4\u00F6\u00FC\u00FF", u"\u00C4\u00D6\u00DC\u0178"},
        {u"\u01C6emal", u"\u01C4EMAL"},
        {u"\u1F80", u"\u1F88"},
        {u"\xD801\xDC28", u"\xD801\xDC00"},  // one character in two units
        {u"x\xD801\xDC28z", u"X\xD801\xDC00Z"},
        {u"\xD801", u"\xD801"},  // unpaired lead kept
        {u"\xDC28", u"\xDC28"},  // unpaired trail kept
        {u"a\xD801", u"A\xD801"},
        {u"\xDC28\xD801z", u"\xDC28\xD801Z"},  // trail before lead is no pair
        {u"\xD801\xD801\xDC28", u"\xD801\xD801\xDC00"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(testing::PrintToString(UString(c.Text)));
        const UString upper = UpperCase(c.Text);
        EXPECT_EQ(upper, UString(c.Expected));
        EXPECT_EQ(upper.size(), c.Text.size());
    }
}

TEST(CaseMappingTest, LowerCharFollowsSimpleMapping)
{
    struct TCase
    {
        char32_t Char;
        char32_t Expected;
    };
    const TCase cases[] = {
        {U'A', U'a'},         {U'Z', U'z'},         {U'a', U'a'},     {U'1', U'1'},
        {U'@', U'@'},         {U'[', U'['},         {0x00C4, 0x00E4},  // A with diaeresis
        {0x00D7, 0x00D7},  // multiplication sign sits among the capitals
        {0x00DF, 0x00DF},  // sharp s is small already
        {0x0178, 0x00FF},  // Y with diaeresis comes back into Latin-1
        {0x0130, 0x0069},  // capital I with dot: only the simple mapping, "i"
        {0x0100, 0x0101},     {0x0101, 0x0101},     {0x01C4, 0x01C6},  // DZ with caron
        {0x01C5, 0x01C6},                                              // its title-case form
        {0x03A3, 0x03C3},  // capital sigma: never the final form
        {0x03C2, 0x03C2},     {0x0400, 0x0450},     {0x1E9E, 0x00DF},  // capital sharp s
        {0x1F88, 0x1F80},     {0x2126, 0x03C9},                        // ohm sign
        {0x212A, 0x006B},                                              // Kelvin sign
        {0x24B6, 0x24D0},                                              // circled A
        {0xFF21, 0xFF41},                                              // full-width A
        {0x4E2D, 0x4E2D},     {0x10400, 0x10428},                      // Deseret
        {0x1E900, 0x1E922},                                            // Adlam
        {0x10FFFF, 0x10FFFF}, {0x110000, 0x110000},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(testing::PrintToString(static_cast<std::uint32_t>(c.Char)));
        EXPECT_EQ(static_cast<std::uint32_t>(LowerChar(c.Char)),
                  static_cast<std::uint32_t>(c.Expected));
    }
}

TEST(CaseMappingTest, LowerCharKeepsUtf16LengthOfEveryCharacter)
{
    int changedLength = 0;
    int mappedSurrogates = 0;
    for (char32_t c = 0; c <= 0x10FFFF; ++c) {
        const char32_t lower = LowerChar(c);
        if (IsSurrogateCodePoint(c) ? lower != c : IsSurrogateCodePoint(lower))
            ++mappedSurrogates;
        if ((c > 0xFFFF) != (lower > 0xFFFF) || lower > 0x10FFFF)
            ++changedLength;
    }
    EXPECT_EQ(changedLength, 0);
    EXPECT_EQ(mappedSurrogates, 0);
}

TEST(CaseMappingTest, LowerCaseMapsTextAndKeepsItsLength)
{
    struct TCase
    {
        UStringView Text;
        UStringView Expected;
    };
    const TCase cases[] = {
        {u"", u""},
        {u"MIXER 12A", u"mixer 12a"},
        {u"STRA\u1E9EE", u"stra\u00DFe"},
        {u"\u00C4\u00D6\u00DC\u0178", u"\u00E4\u00F6\u00FC\u00FF"},
        {u"\u01C4EMAL", u"\u01C6emal"},
        {u"\u03A3\u039F\u03A3", u"\u03C3\u03BF\u03C3"},
        {u"\xD801\xDC00", u"\xD801\xDC28"},  // one character in two units
        {u"X\xD801\xDC00Z", u"x\xD801\xDC28z"},
        {u"\xD801", u"\xD801"},  // unpaired lead kept
        {u"A\xDC00", u"a\xDC00"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(testing::PrintToString(UString(c.Text)));
        const UString lower = LowerCase(c.Text);
        EXPECT_EQ(lower, UString(c.Expected));
        EXPECT_EQ(lower.size(), c.Text.size());
    }
}

TEST(CaseMappingTest, UpperCaseAsciiChangesOnlyAToZ)
{
    EXPECT_EQ(UpperCaseAscii(UStringView(u"az AZ `{@[ 09")), UString(u"AZ AZ `{@[ 09"));
    EXPECT_EQ(UpperCaseAscii(UStringView(u"stra\u00DFe \u00E4\u00FF \u00B5")),
              UString(u"STRA\u00DFE \u00E4\u00FF \u00B5"));
    EXPECT_EQ(UpperCaseAscii(UStringView(u"\xD801\xDC28x")), UString(u"\xD801\xDC28X"));

    EXPECT_EQ(UpperCaseAscii(std::string_view("az AZ `{@[ 09")), std::string("AZ AZ `{@[ 09"));
    EXPECT_EQ(UpperCaseAscii(std::string_view("caf\xE9 \xFF\x9A")),
              std::string("CAF\xE9 \xFF\x9A"));
}

}  // namespace

#include <Platform/Io/IniLines.h>
#include <Platform/Io/PageBuffer.h>

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

using Platform::TIniLines;
using Platform::TIniText;
using Platform::UString;
using Platform::UStringView;

namespace {

TEST(IniLinesTest, LinesAreTheirPiecesJoined)
{
    TIniLines lines(4, 12);
    lines.Add({u"[", u"Sec", u"]"});
    lines.Add({u"key", u"=", u""});
    lines.Add({});
    lines.Add({u"", u"=", u"v"});
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(std::vector<UString>(lines.begin(), lines.end()),
              (std::vector<UString>{u"[Sec]", u"key=", u"", u"=v"}));
}

// A key line joined in one step is the line its three pieces make, for pieces of bytes, of
// wider units that fit a byte or not, and empty ones without bytes.
TEST(IniLinesTest, JoinedLinesAreTheLinesOfTheirPieces)
{
    static constexpr std::uint8_t Bytes[] = {'k', 0xE9, 'y'};
    const TIniText narrow = TIniText::Narrow(Bytes, 3);
    const TIniText none = TIniText::Narrow(nullptr, 0);
    const std::vector<std::pair<TIniText, TIniText>> cases = {
        {narrow, narrow},        {narrow, none},      {none, narrow}, {none, none},
        {u"wide\u00FF", narrow}, {narrow, u"\u20AC"}, {u"", u""}};
    TIniLines joined;
    TIniLines pieces;
    for (const auto& [name, value] : cases) {
        joined.AddJoined(name, '=', value);
        pieces.Add({name, u"=", value});
    }
    EXPECT_TRUE(joined == pieces);
    EXPECT_EQ(std::vector<UString>(joined.begin(), joined.end()),
              (std::vector<UString>{u"k\u00E9y=k\u00E9y", u"k\u00E9y=", u"=k\u00E9y", u"=",
                                    u"wide\u00FF=k\u00E9y", u"k\u00E9y=\u20AC", u"="}));
}

TEST(IniLinesTest, EmptyPiecesWithoutBytesAddNothing)
{
    TIniLines lines;
    lines.Add({TIniText::Narrow(nullptr, 0)});
    lines.Add({TIniText(), TIniText::Narrow(nullptr, 0), u"k"});
    EXPECT_EQ(std::vector<UString>(lines.begin(), lines.end()), (std::vector<UString>{u"", u"k"}));
}

// A line takes a byte per unit when all its units fit one and two otherwise; either way it
// reads back as its units, whatever the pieces were given as.
TEST(IniLinesTest, LinesOfByteUnitsAndOfWiderUnitsReadBackTheSame)
{
    static constexpr std::uint8_t Bytes[] = {'a', 'b', 0xE9};
    const TIniText narrow = TIniText::Narrow(Bytes, 3);
    TIniLines lines;
    lines.Add({narrow, u"\u00FF"});
    lines.Add({u"x", narrow, u"\u20AC"});
    lines.Add({narrow.substr(2, 5)});
    lines.Add({u"ab\u00E9"});
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(
        std::vector<UString>(lines.begin(), lines.end()),
        (std::vector<UString>{u"ab\u00E9\u00FF", u"xab\u00E9\u20AC", u"\u00E9", u"ab\u00E9"}));
    TIniLines same;
    same.Add({u"ab\u00E9\u00FF"});
    same.Add({u"xab\u00E9", u"\u20AC"});
    same.Add({u"\u00E9"});
    same.Add({narrow});
    EXPECT_TRUE(same == lines);
}

UString Number(std::size_t value)
{
    const std::string digits = std::to_string(value);
    return UString(digits.begin(), digits.end());
}

// Lines beyond the room asked for at first, also beyond the size at which the buffers become
// mappings of their own, keep what was added before.
TEST(IniLinesTest, GrowingKeepsTheLinesAddedBefore)
{
    const std::size_t count = Platform::PageMappingFrom / sizeof(char16_t) / 8 + 1000;
    TIniLines grown;
    TIniLines reserved(count, count * 8);
    for (std::size_t i = 0; i < count; ++i) {
        grown.Add({u"k", Number(i), u"=x"});
        reserved.Add({u"k", Number(i), u"=x"});
    }
    ASSERT_EQ(grown.size(), count);
    EXPECT_EQ(grown[0], UStringView(u"k0=x"));
    EXPECT_EQ(grown[count - 1], u"k" + Number(count - 1) + u"=x");
    EXPECT_TRUE(grown == reserved);
    reserved.Add({u"one more"});
    EXPECT_FALSE(grown == reserved);
    EXPECT_TRUE(TIniLines() == TIniLines(3, 10));
}

}  // namespace

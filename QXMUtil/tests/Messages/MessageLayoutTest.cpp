#include <QXMUtil/Messages/MessageLayout.h>

#include <gtest/gtest.h>

#include <string>

using namespace Qxminfo_ns;
using Platform::UString;

TEST(MessageLayoutTest, ButtonLetters)
{
    const TMsgButtonSet yesNo = ParseButtonLetters(u"YN");
    ASSERT_EQ(yesNo.Buttons.size(), 2u);
    EXPECT_EQ(yesNo.Buttons[0].Caption, u"&Yes");
    EXPECT_EQ(yesNo.Buttons[0].Result, 6);
    EXPECT_EQ(yesNo.Buttons[1].Caption, u"&No");
    EXPECT_EQ(yesNo.Buttons[1].Result, 7);
    EXPECT_FALSE(yesNo.Buttons[0].IsDefault);

    const TMsgButtonSet defaultNo = ParseButtonLetters(u"Y!N");
    ASSERT_EQ(defaultNo.Buttons.size(), 2u);
    EXPECT_TRUE(defaultNo.Buttons[1].IsDefault);

    const TMsgButtonSet countdown = ParseButtonLetters(u"T3O");
    EXPECT_EQ(countdown.CountdownSeconds, 3);
    ASSERT_EQ(countdown.Buttons.size(), 1u);
    EXPECT_EQ(countdown.Buttons[0].Result, 1);

    const TMsgButtonSet empty = ParseButtonLetters(u"");
    ASSERT_EQ(empty.Buttons.size(), 1u);
    EXPECT_EQ(empty.Buttons[0].Caption, u"&OK");
    EXPECT_EQ(empty.CountdownSeconds, -1);

    const TMsgButtonSet link = ParseButtonLetters(u"MOC");
    EXPECT_TRUE(link.ShowLink);
    EXPECT_EQ(link.Buttons.size(), 2u);
    EXPECT_EQ(ParseButtonLetters(u"X").Buttons[0].Caption, u"");
}

TEST(MessageLayoutTest, CountdownShowsFourThenFreesTheButtonsAfterFiveSeconds)
{
    struct TCase
    {
        std::uint64_t Elapsed;
        bool Running;
        const char16_t* Text;
    };
    const TCase cases[] = {
        {0, true, u"Please, notice the message above! (Continue in 4 s)"},
        {1000, true, u"Please, notice the message above! (Continue in 3 s)"},
        {3500, true, u"Please, notice the message above! (Continue in 1 s)"},
        {4000, true, u"Please, notice the message above! (Continue in 0 s)"},
        {4999, true, u"Please, notice the message above! (Continue in 0 s)"},
        {5000, false, u""},
    };
    const std::uint64_t start = 100000;
    for (const TCase& c : cases) {
        const TCountdownState state = CountdownAt(start + 3000, start + c.Elapsed);
        EXPECT_EQ(state.Running, c.Running) << c.Elapsed;
        EXPECT_EQ(state.Text, UString(c.Text)) << c.Elapsed;
    }
}

TEST(MessageLayoutTest, WrapsAtBlanksAndKeepsLongWordsWhole)
{
    const auto measure = [](Platform::UStringView text) {
        return static_cast<int>(text.size()) * 10;
    };
    UString text;
    for (int i = 0; i < 30; ++i)
        text += u"abcdefghi ";
    text += u"end";
    const std::vector<UString> lines = WrapMessageText(text, 892, measure);
    ASSERT_GT(lines.size(), 3u);
    UString joined;
    for (const UString& line : lines) {
        EXPECT_LE(measure(line), 892) << Platform::UStringToUtf8(line);
        joined += line + u" ";
    }
    EXPECT_EQ(joined.substr(0, text.size()), text);

    const UString longWord(120, u'w');
    const std::vector<UString> single = WrapMessageText(u"a " + longWord + u" b", 892, measure);
    ASSERT_EQ(single.size(), 3u);
    EXPECT_EQ(single[1], longWord);
    EXPECT_EQ(WrapMessageText(u"one\ntwo", 892, measure), (std::vector<UString>{u"one", u"two"}));
}

TEST(MessageLayoutTest, SizesFromButtonsTextAndLink)
{
    TMsgLayoutInput input;
    input.TextWidth = 3000;
    input.LabelHeight = 39;
    input.ButtonCount = 2;
    const TMsgLayout wide = LayoutMessageDialog(input, 890);
    EXPECT_TRUE(wide.Wrap);
    EXPECT_EQ(wide.WrapWidth, 892);
    EXPECT_EQ(wide.ClientWidth, 68 + 890 + 10);
    EXPECT_EQ(wide.ClientHeight, 41 + 80);  // the icon is higher than the text
    EXPECT_EQ(wide.ImageLeft, 34 - 20);

    input.TextWidth = 100;
    const TMsgLayout narrow = LayoutMessageDialog(input, 100);
    EXPECT_FALSE(narrow.Wrap);
    EXPECT_EQ(narrow.ClientWidth, 2 * 70 + 65);
    EXPECT_EQ(narrow.ButtonLefts, (std::vector<int>{205 / 2 - 135 / 2, 205 / 2 + 70 - 135 / 2}));
    EXPECT_EQ(narrow.FormLeft, 960 - 205 / 2);

    input.ShowLink = true;
    input.LinkWidth = 300;
    input.LinkHeight = 13;
    const TMsgLayout linked = LayoutMessageDialog(input, 100);
    EXPECT_EQ(linked.ClientWidth, 68 + 300 + 10);
    EXPECT_EQ(linked.ClientHeight, 39 + 13 + 80);
}

TEST(MessageLayoutTest, EscapeCancelsEnterTakesTheDefault)
{
    EXPECT_EQ(MessageKeyResult(TMsgKey::mkEscape, ParseButtonLetters(u"YN")), 2);
    EXPECT_EQ(MessageKeyResult(TMsgKey::mkEscape, ParseButtonLetters(u"T3O")), 2);
    EXPECT_EQ(MessageKeyResult(TMsgKey::mkEnter, ParseButtonLetters(u"Y!N")), 7);
    EXPECT_EQ(MessageKeyResult(TMsgKey::mkEnter, ParseButtonLetters(u"YN")), 0);
}

#include "ParserMessageAnswers.h"

#include <QXMData/Expressions/Expression.h>
#include <QXMData/Expressions/Parser.h>
#include <QXMData/Expressions/ParserMsgs.h>
#include <QXMData/Properties/PropertyData.h>
#include <QXMUtil/Log/InfoFormatter.h>
#include <QXMUtil/TestSupport/CapturedFormatter.h>
#include <Testing/ScriptedPresenter.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

using namespace Qxmparser;
using Platform::UString;
using Platform::UStringView;

namespace {

struct TShown
{
    std::uint32_t Id;
    std::string Text;
    bool operator==(const TShown&) const = default;
    friend void PrintTo(const TShown& shown, std::ostream* out)
    {
        *out << std::hex << shown.Id << " \"" << shown.Text << "\"";
    }
};

// The formatter with the parser's table registered, as at program start; every message the
// parser shows is recorded.
class ParserParseErrorTest : public testing::Test
{
protected:
    ParserParseErrorTest() { ParserTesting::AnswerParserMessages(FPresenter); }

    std::vector<TShown> Shown() const
    {
        std::vector<TShown> shown;
        for (const Platform::Ui::TMsgRequest& request : FPresenter.Requests())
            shown.push_back({request.Id, Platform::UStringToUtf8(request.Text)});
        return shown;
    }

    std::vector<TShown> ShownFor(UStringView text)
    {
        const std::size_t before = FPresenter.Requests().size();
        const TQXMParser parser(text, 0);
        std::vector<TShown> shown = Shown();
        shown.erase(shown.begin(), shown.begin() + static_cast<std::ptrdiff_t>(before));
        return shown;
    }

    TCapturedFormatter FLog{u"-debug:0x20004"};
    Testing::TScriptedPresenter FPresenter;
};

}  // namespace

// The first argument is the indent, one blank per level (the top-level sequence of a
// depth-0 parser has depth 1); the text's own blank follows it.
TEST_F(ParserParseErrorTest, MessagesShowTheDepthAndThePositionText)
{
    EXPECT_EQ(ShownFor(u"(1+2"), (std::vector<TShown>{
                                     {0xA1130010, "  Bracket never closed, at (1+2"},
                                 }));
    EXPECT_EQ(ShownFor(u"$ "), (std::vector<TShown>{
                                   {0xA1130020, "  Invalid Identifier Name at $ "},
                               }));
    // A bracket inside quotes still counts.
    EXPECT_EQ(ShownFor(u"('(')"), (std::vector<TShown>{
                                      {0xA1130010, "  Bracket never closed, at ('(')"},
                                  }));
    // Inside an operand the sequence is two levels deeper.
    EXPECT_EQ(ShownFor(u"1 + (2"), (std::vector<TShown>{
                                       {0xA1130010, "    Bracket never closed, at (2"},
                                   }));
    // A closing bracket that a quote let through is both errors, then the open count.
    EXPECT_EQ(ShownFor(u"(a')))'"), (std::vector<TShown>{
                                        {0xA1130010, "  Bracket never closed, at (a')))'"},
                                        {0xA1130040, "  String delimiter error (a')))'"},
                                        {0xA1130010, "  Bracket never closed, at (a')))'"},
                                    }));
    EXPECT_EQ(ShownFor(u"1+2)"), (std::vector<TShown>{}));
    EXPECT_EQ(ShownFor(u"(1+2)*3 = $A.B"), (std::vector<TShown>{}));
}

TEST_F(ParserParseErrorTest, ParsingGoesOnAfterAnError)
{
    const TQXMParser parser(u"(1+2", 0);
    ASSERT_NE(parser.GetTree(), nullptr);
    EXPECT_EQ(parser.GetTree()->GetStatus(), peBracketNeverClosed);
    // The "(" went to a string, the rest to an operator with a missing left operand.
    UString printed;
    parser.Print(printed, nullptr, u"", 0);
    EXPECT_EQ(printed, u"(1+2");
    EXPECT_EQ(parser.EvaluateInt(nullptr, u"", 0), 2);
}

TEST_F(ParserParseErrorTest, DeepNestingStopsAtTheDepthBound)
{
    const UString deep = UString(300, u'(') + u"1" + UString(300, u')');
    const std::vector<TShown> shown = ShownFor(deep);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].Id, QXM_MSG_PARSER_UNHANDLED_STATE);
    EXPECT_EQ(shown[0].Text, "Parser set to unhandled state!");
    // The deepest parsed level holds the rest as one text run and evaluates to nothing.
    const TQXMParser parser(deep, 0);
    EXPECT_EQ(parser.EvaluateInt(nullptr, u"", 0), NoValue);
    UString printed;
    parser.Print(printed, nullptr, u"", 0);
    EXPECT_EQ(printed, deep);

    const UString shallow = UString(200, u'(') + u"1" + UString(200, u')');
    EXPECT_EQ(ShownFor(shallow), (std::vector<TShown>{}));
    EXPECT_EQ(EvaluateIntExpression(shallow, nullptr, u"", 0), 1);

    // The print of an unresolved identifier parses its text again, one level deeper each
    // time; the bound ends that chain too.
    const UString dollars = UString(400, u'$') + u"x";
    TQXMParser chain(dollars, 0);
    UString chained;
    chain.Print(chained, nullptr, u"", 0);
    EXPECT_EQ(chained.substr(chained.size() - 1), u"x");
}

TEST_F(ParserParseErrorTest, SuppressedMessagesAreLoggedWithTheirAnswer)
{
    Qxminfo_ns::InfoFormatter->EnableMessageDialogs(false);
    const TQXMParser parser(u"(1+2", 0);
    Qxminfo_ns::InfoFormatter->EnableMessageDialogs(true);
    EXPECT_EQ(Shown(), (std::vector<TShown>{}));
    EXPECT_EQ(FLog.TailsFrom("Displayed message"),
              (std::vector<std::string>{
                  "Displayed message: \"  Bracket never closed, at (1+2\" Result: 0",
              }));
}

TEST(ParserMessagesTest, TheTableHasSixErrorEntries)
{
    const TParserMsgs& messages = TParserMsgs::Instance();
    EXPECT_EQ(&messages, &TParserMsgs::Instance());
    ASSERT_EQ(messages.GetCount(), 6);
    const std::vector<std::pair<std::uint32_t, UString>> expected = {
        {0xA1130001, u"Parser set to unhandled state!"},
        {0xA1130010, u"%s Bracket never closed, at %s"},
        {0xA1130011, u"%s Bracket never opened, at %s"},
        {0xA1130020, u"%s Invalid Identifier Name at %s"},
        {0xA1130030, u"%s Operand missing at %s"},
        {0xA1130040, u"%s String delimiter error %s"},
    };
    for (int i = 0; i < messages.GetCount(); ++i) {
        EXPECT_EQ(messages.GetTable()[i].Id, expected[static_cast<std::size_t>(i)].first);
        EXPECT_EQ(UString(messages.GetTable()[i].Text),
                  expected[static_cast<std::size_t>(i)].second);
        EXPECT_EQ(messages.GetTable()[i].Id >> 29, 5u);  // error dialogs
    }
    EXPECT_EQ(TParserMsgs::MessageOfKind(peBracketNeverOpened), 0xA1130011u);
    EXPECT_EQ(TParserMsgs::MessageOfKind(peOperandMissing), 0xA1130030u);
    EXPECT_EQ(TParserMsgs::MessageOfKind(-6), 0xA1130001u);
    EXPECT_EQ(TParserMsgs::MessageOfKind(peUnhandledState), 0xA1130001u);
}

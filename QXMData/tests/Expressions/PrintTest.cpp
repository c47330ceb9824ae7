#include "ParserTestObjects.h"

#include <QXMData/Core/ObjectsList.h>
#include <QXMData/Expressions/Expression.h>
#include <QXMData/Expressions/Parser.h>
#include <QXMData/TestSupport/QXMDataTest.h>

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

using namespace Qxmparser;
using namespace ParserTesting;

namespace {

class ParserPrintTest : public Testing::TQXMDataTest
{};

UString Printed(UStringView text, Bo_ns::IQXMClass* object = nullptr, std::uint32_t flags = 0)
{
    TQXMParser parser(text, 0);
    return UString(parser.ToText(object, u"", flags));
}

struct TReferenceRow
{
    std::int32_t ID;
    std::string Caption;
    std::int32_t Data;
    bool operator==(const TReferenceRow&) const = default;
    friend void PrintTo(const TReferenceRow& row, std::ostream* out)
    {
        *out << "{" << row.ID << ", \"" << row.Caption << "\", " << row.Data << "}";
    }
};

std::vector<TReferenceRow> Rows(const Bo_ns::TObjectsList& list)
{
    std::vector<TReferenceRow> rows;
    for (const Bo_ns::TListObject& element : list)
        rows.push_back({element.GetID(), Narrow(element.GetCaption()), element.GetData()});
    return rows;
}

}  // namespace

TEST_F(ParserPrintTest, FunctionsPrintTheirValues)
{
    EXPECT_EQ(Printed(u"$UPCASE(abc)"), u"ABC");
    EXPECT_EQ(Printed(u"$LOCASE(ABC \u00C4\u0178)"), u"abc \u00E4\u00FF");
    EXPECT_EQ(Printed(u"$CALC(1+2)"), u"3");
    EXPECT_EQ(Printed(u"x = $CALC(2*(3+4)) units"), u"x = 14 units");
    EXPECT_EQ(Printed(u"$ABS(abc)"), u"$ABS(abc)");
    EXPECT_EQ(Printed(u"$imported(abc)"), u"$IMPORTED(abc)");
    // Written without "(" the next character is the bracket and the argument is empty.
    EXPECT_EQ(Printed(u"$CALC x"), u"x");
    EXPECT_EQ(Printed(u"$UPCASE(abc)", nullptr, pfFunctionsAsWritten), u"$UPCASE(abc)");
    EXPECT_EQ(Printed(u"$CALC(1+2)", nullptr, pfFunctionsAsWritten), u"$CALC(1+2)");
}

TEST_F(ParserPrintTest, TextsPrintAsWrittenWithValuesFilledIn)
{
    TPropertyNode node(u"Node");
    node.AddNumber(u"Gain", -6);
    node.AddText(u"Label", u"Mic 1");
    EXPECT_EQ(Printed(u"Gain of $Label is $Gain dB", &node), u"Gain of Mic 1 is -6 dB");
    EXPECT_EQ(Printed(u"$X", &node, pfIdentifiersAsWritten), u"$X");
    EXPECT_EQ(Printed(u"$Gain", &node, pfIdentifiersAsWritten), u"$Gain");
    // Not resolved: "$" and its text printed as an expression of its own.
    EXPECT_EQ(Printed(u"$Missing", &node), u"$Missing");
    EXPECT_EQ(Printed(u"$$Gain", &node), u"$-6");
    EXPECT_EQ(Printed(u"7 mod 3"), u"7 MOD 3");
    EXPECT_EQ(Printed(u"-5"), u"-5");
    EXPECT_EQ(Printed(u"(1+2)*3"), u"(1+2)*3");

    TQXMParser group(u"(a)", 0);
    UString output;
    EXPECT_EQ(group.Print(output, nullptr, u"", 0), 3);
    EXPECT_EQ(output, u"(a)");
}

TEST_F(ParserPrintTest, PrintsAreCutToTheirOutput)
{
    TQXMParser empty;
    char16_t small[4] = {u'x', u'x', u'x', u'x'};
    EXPECT_EQ(empty.PrintTo(small, 4, nullptr, u"", 0), 3);
    EXPECT_EQ(UString(small), u"<em");
    EXPECT_EQ(empty.PrintTo(small, 0, nullptr, u"", 0), 0);
    EXPECT_EQ(small[0], u'<');

    const UString longText(5000, u'a');
    TQXMParser parser(longText.c_str(), 0);
    const UString text = parser.ToText(nullptr, u"", 0);
    EXPECT_EQ(text.size(), TQXMParser::TextBufferSize - 1);
    EXPECT_EQ(text, UString(4095, u'a'));
    EXPECT_EQ(UString(parser.AsText(nullptr, u"", 0)), text);
    UString whole;
    EXPECT_EQ(parser.Print(whole, nullptr, u"", 0), 5000);
    // A shorter print after a longer one leaves nothing of the longer behind.
    parser.Parse(u"1");
    EXPECT_EQ(UString(parser.ToText(nullptr, u"", 0)), u"1");
}

TEST_F(ParserPrintTest, ReferencesByNodeKind)
{
    TQXMParser parser(u"$Gain + 0x10 - 'a b',", 0);
    struct TCase
    {
        std::uint32_t Flags;
        std::vector<TReferenceRow> Expected;
    };
    const TCase cases[] = {
        {0x20, {{0, "Gain", 5}}},
        {0x40, {{16, "0x10", 6}}},
        {0x200, {{0, "'a b'", 6}}},
        {0x80, {{0, " ", 7}, {0, " ", 7}, {0, " ", 7}, {0, " ", 7}, {0, ",", 7}}},
        {0x60, {{0, "Gain", 5}, {16, "0x10", 6}}},
        {0, {}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Flags);
        Bo_ns::TObjectsList list;
        EXPECT_EQ(parser.GetReferences(&list, c.Flags),
                  static_cast<std::int32_t>(c.Expected.size()));
        EXPECT_EQ(Rows(list), c.Expected);
    }
    // Functions and references add nothing, not even the 0 a reference owns.
    TQXMParser functions(u"-$UPCASE(x)", 0);
    Bo_ns::TObjectsList list;
    EXPECT_EQ(functions.GetReferences(&list, 0xFFFFFFFF), 0);
    EXPECT_EQ(Rows(list), (std::vector<TReferenceRow>{}));
    EXPECT_EQ(functions.GetReferences(nullptr, 0x20), std::nullopt);
    TQXMParser empty;
    EXPECT_EQ(empty.GetReferences(&list, 0x20), std::nullopt);
    // Through the node view the parser answers the same.
    const IQXMParserBase& view = parser;
    Bo_ns::TObjectsList viewed;
    EXPECT_EQ(view.CollectReferences(viewed, 0x20), 1);
    EXPECT_EQ(UString(view.GetText()), u"Parser");
    EXPECT_EQ(view.GetChild(0, 0), static_cast<const IQXMParserBase*>(parser.GetTree()));
    EXPECT_EQ(view.CountChildren(0), 1);
    EXPECT_EQ(view.GetParent(), nullptr);
    EXPECT_EQ(parser.GetTree()->GetDepth(), 1);
    EXPECT_EQ(parser.GetTree()->GetParent(), &view);
}

TEST_F(ParserPrintTest, TextsOfEveryLengthAreCopiedWhole)
{
    // Each sequence copies its part of the text: a whole text, a group and the operands of a
    // split, of every length around the sizes the copy is made in.
    for (std::size_t length = 0; length <= 72; ++length) {
        SCOPED_TRACE(length);
        UString word;
        for (std::size_t i = 0; i < length; ++i)
            word += static_cast<char16_t>(u'a' + i % 26);
        const TQXMParser plain(word, 0);
        ASSERT_NE(plain.GetTree(), nullptr);
        EXPECT_EQ(UStringView(plain.GetTree()->GetText()), word);
        const UString grouped = u"(" + word + u") + x" + word;
        EXPECT_EQ(Printed(grouped), grouped);
    }
}

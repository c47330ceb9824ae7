#include "ParserMessageAnswers.h"

#include <QXMData/Expressions/Expression.h>
#include <QXMData/Expressions/Literal.h>
#include <QXMData/Expressions/Operator.h>
#include <QXMData/Expressions/Parser.h>
#include <QXMData/Expressions/ParserMsgs.h>
#include <QXMData/Expressions/Reference.h>
#include <QXMData/Properties/PropertyData.h>
#include <QXMUtil/TestSupport/CapturedFormatter.h>
#include <Testing/ScriptedPresenter.h>

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <iterator>
#include <string>

using namespace Qxmparser;
using Platform::UString;
using Platform::UStringView;

namespace {

constexpr std::uint32_t AllKinds = 0xFFFFFFFFu;

// Every node of the tree in order: its kind, its characters, its parse status, whether it is
// pure, an operator's number or a literal's value, and its children in brackets. A reference
// shows the kind and characters of its target, not the target's children again.
void AppendShape(const IQXMParserBase& node, std::string& out)
{
    const auto& base = static_cast<const TExpressionBase&>(node);
    out += std::to_string(static_cast<int>(base.GetKind()));
    out += '"';
    out += Platform::UStringToUtf8(base.GetToken());
    out += '"';
    if (base.GetStatus() != 0)
        out += "!" + std::to_string(base.GetStatus());
    if (base.IsPure())
        out += '*';
    switch (base.GetKind()) {
    case TNodeKind::Operator:
        out +=
            "#" + std::to_string(static_cast<int>(static_cast<const TOperator&>(node).GetNumber()));
        break;
    case TNodeKind::Literal:
        out += "=" + std::to_string(static_cast<const TLiteral&>(node).GetValue());
        return;
    case TNodeKind::Reference: {
        const TExpressionBase* target = static_cast<const TReference&>(node).GetTargetNode();
        out += "->" + std::to_string(static_cast<int>(target->GetKind())) + '"'
               + Platform::UStringToUtf8(target->GetToken()) + '"';
        return;
    }
    default:
        break;
    }
    const std::int32_t count = node.CountChildren(AllKinds);
    if (count == 0)
        return;
    out += '[';
    for (std::int32_t i = 0; i < count; ++i) {
        if (i > 0)
            out += ' ';
        AppendShape(*node.GetChild(i, AllKinds), out);
    }
    out += ']';
}

// The formatter with the parser's messages registered, as at program start, so that the
// messages a parse shows are part of what it gives.
class ParserTreeShapeTest : public testing::Test
{
protected:
    ParserTreeShapeTest() { ParserTesting::AnswerParserMessages(FPresenter); }

    // The tree, the messages of the parse, and the answers of the parser on no object: the
    // code and value outside text mode, and the print with identifiers and functions as
    // written.
    std::string ShapeOf(UStringView text)
    {
        const std::size_t before = FPresenter.Requests().size();
        TQXMParser parser(text, 0);
        std::string out;
        AppendShape(*parser.GetTree(), out);
        const auto& shown = FPresenter.Requests();
        for (std::size_t i = before; i < shown.size(); ++i)
            out += " <" + Platform::UStringToUtf8(shown[i].Text) + ">";
        Bo_ns::TQXMPropertyData value;
        const std::int32_t code = parser.Evaluate(value, nullptr, u"", 0);
        out += " ~" + std::to_string(code) + ":" + std::to_string(value.AsInt());
        out += " '"
               + Platform::UStringToUtf8(UString(
                   parser.ToText(nullptr, u"", pfIdentifiersAsWritten | pfFunctionsAsWritten)))
               + "'";
        return out;
    }

    TCapturedFormatter FLog{u"-debug:0x20004"};
    Testing::TScriptedPresenter FPresenter;
};

// The same shapes for every text in one number, for the random texts below: a change of any
// node changes it.
std::uint64_t Fnv1a(std::uint64_t hash, const std::string& text)
{
    for (const unsigned char c : text) {
        hash ^= c;
        hash *= 0x100000001b3u;
    }
    return hash;
}

struct TShapeCase
{
    const char16_t* Text;
    const char* Shape;
};

}  // namespace

// Texts where the scans meet each other: nested brackets, quotes with operators and
// brackets inside, word operators touching identifiers and numbers, signs without an
// operand, empty operands, escapes, separators, and brackets that never close or open.
TEST_F(ParserTreeShapeTest, TrickyTextsGiveTheirTrees)
{
    static const TShapeCase cases[] = {
        {u"1+2*3", "2\"1+2*3\"*[3\"1+2*3\"*#6[2\"1\"*[6\"1\"*=1] "
                   "2\"2*3\"*[3\"2*3\"*#1[2\"2\"*[6\"2\"*=2] 2\"3\"*[6\"3\"*=3]]]]] ~1:7 '1+2*3'"},
        {u"1 + 2 * 3 - 4", "2\"1 + 2 * 3 - 4\"*[3\"1 + 2 * 3 - 4\"*#7[2\"1 + 2 * 3 \"*[3\"1 + 2 * "
                           "3 \"*#6[2\"1 \"*[6\"1\"*=1 7\" \"] 2\" 2 * 3 \"*[3\" 2 * 3 \"*#1[2\" 2 "
                           "\"*[7\" \" 6\"2\"*=2 7\" \"] 2\" 3 \"*[7\" \" 6\"3\"*=3 7\" \"]]]]] "
                           "2\" 4\"*[7\" \" 6\"4\"*=4]]] ~1:3 '1 + 2 * 3 - 4'"},
        {u"$PORTS + 17 * ($Gain - 3) GT $CALC(12*2)",
         "2\"$PORTS + 17 * ($Gain - 3) GT $CALC(12*2)\"[3\"$PORTS + 17 * ($Gain - 3) GT "
         "$CALC(12*2)\"#11[2\"$PORTS + 17 * ($Gain - 3) \"[3\"$PORTS + 17 * ($Gain - 3) "
         "\"#6[2\"$PORTS \"[5\"PORTS\" 7\" \"] 2\" 17 * ($Gain - 3) \"[3\" 17 * ($Gain - 3) "
         "\"#1[2\" 17 \"*[7\" \" 6\"17\"*=17 7\" \"] 2\" ($Gain - 3) \"[7\" \" 1\"$Gain - "
         "3\"[3\"$Gain - 3\"#7[2\"$Gain \"[5\"Gain\" 7\" \"] 2\" 3\"*[7\" \" 6\"3\"*=3]]] 7\" "
         "\"]]]]] 2\" $CALC(12*2)\"[7\" \" 4\"12*2\"]]] ~251:2147483647 '$PORTS + 17 * ($Gain - 3) "
         "GT $CALC(12*2)'"},
        {u"((1+2)*(3-(4/2)))",
         "2\"((1+2)*(3-(4/2)))\"*[1\"(1+2)*(3-(4/2))\"*[1\"1+2\"*[3\"1+2\"*#6[2\"1\"*[6\"1\"*=1] "
         "2\"2\"*[6\"2\"*=2]]] 3\"*(3-(4/2))\"*#1[8\"\"*->1\"1+2\" "
         "2\"(3-(4/2))\"*[1\"3-(4/2)\"*[3\"3-(4/2)\"*#7[2\"3\"*[6\"3\"*=3] "
         "2\"(4/2)\"*[1\"4/2\"*[3\"4/2\"*#2[2\"4\"*[6\"4\"*=4] 2\"2\"*[6\"2\"*=2]]]]]]]]]] ~1:3 "
         "'((1+2)*(3-(4/2)))'"},
        {u"(1+(2)",
         "2\"(1+(2)\"!-2*[9\"(1\" 3\"+(2)\"*#6[8\"\"*->6\"\" 2\"(2)\"*[1\"2\"*[6\"2\"*=2]]]] <  "
         "Bracket never closed, at (1+(2)> ~1:2 '(1+(2)'"},
        {u"1+2)",
         "2\"1+2)\"*[3\"1+2)\"*#6[2\"1\"*[6\"1\"*=1] 2\"2)\"*[6\"2\"*=2 9\")\"]]] ~1:3 '1+2)'"},
        {u")(", "2\")(\"[9\")(\"] ~1:0 ')('"},
        {u"(((", "2\"(((\"!-2[9\"(((\"] <  Bracket never closed, at (((> ~1:0 '((('"},
        {u"()", "2\"()\"[1\"\"] ~1:0 '()'"},
        {u"( )", "2\"( )\"[1\" \"[7\" \"]] ~1:0 '( )'"},
        {u"'a+b'", "2\"'a+b'\"[9\"'a+b'\"] ~1:0 ''a+b''"},
        {u"('1+2')*3", "2\"('1+2')*3\"[1\"'1+2'\"[9\"'1+2'\"] 3\"*3\"#1[8\"\"->1\"'1+2'\" "
                       "2\"3\"*[6\"3\"*=3]]] ~1:2147483630 '('1+2')*3'"},
        {u"'(' + 1", "2\"'(' + 1\"*[9\"'('\" 3\" + 1\"*#6[2\" \"[7\" \"] 8\"\"*->6\"\" 2\" "
                     "1\"*[7\" \" 6\"1\"*=1]]] ~1:1 ''(' + 1'"},
        {u"(a')))'",
         "2\"(a')))'\"!-2[9\"(a')))'\"] <  Bracket never closed, at (a')))'> <  String delimiter "
         "error (a')))'> <  Bracket never closed, at (a')))'> ~1:0 '(a')))''"},
        {u"'it''s' GT 2", "2\"'it''s' GT 2\"*[3\"'it''s' GT 2\"*#11[2\"'it''s' \"[9\"'it''s'\" 7\" "
                          "\"] 8\"\"*->6\"\" 2\" 2\"*[7\" \" 6\"2\"*=2]]] ~1:0 ''it''s' GT 2'"},
        {u"x'y", "2\"x'y\"[9\"x'y\"] ~1:0 'x'y'"},
        {u"$ModeMOD3", "2\"$ModeMOD3\"[5\"ModeMOD3\"] ~255:2147483647 '$ModeMOD3'"},
        {u"$Mode MOD 3", "2\"$Mode MOD 3\"[3\"$Mode MOD 3\"#3[2\"$Mode \"[5\"Mode\" 7\" \"] 2\" "
                         "3\"*[7\" \" 6\"3\"*=3]]] ~251:2147483647 '$Mode MOD 3'"},
        {u"2MOD3",
         "2\"2MOD3\"*[3\"2MOD3\"*#3[2\"2\"*[6\"2\"*=2] 2\"3\"*[6\"3\"*=3]]] ~1:2 '2MOD3'"},
        {u"2 MOD3", "2\"2 MOD3\"*[3\"2 MOD3\"*#3[2\"2 \"*[6\"2\"*=2 7\" \"] 2\"3\"*[6\"3\"*=3]]] "
                    "~1:2 '2 MOD3'"},
        {u"$A.MAX MAX $B", "2\"$A.MAX MAX $B\"[3\"$A.MAX MAX $B\"#19[2\"$A.MAX \"[5\"A.MAX\" 7\" "
                           "\"] 2\" $B\"[7\" \" 5\"B\"]]] ~251:2147483647 '$A.MAX MAX $B'"},
        {u"GT", "2\"GT\"*[3\"GT\"*#11[8\"\"*->6\"\" 2\"\" 8\"\"*->6\"\"]] ~1:0 'GT'"},
        {u"aGT b", "2\"aGT b\"[9\"aGT\" 7\" \" 9\"b\"] ~1:0 'aGT b'"},
        {u"1GT2", "2\"1GT2\"*[3\"1GT2\"*#11[2\"1\"*[6\"1\"*=1] 2\"2\"*[6\"2\"*=2]]] ~1:0 '1GT2'"},
        {u"1 gt 2", "2\"1 gt 2\"*[3\"1 gt 2\"*#11[2\"1 \"*[6\"1\"*=1 7\" \"] 2\" 2\"*[7\" \" "
                    "6\"2\"*=2]]] ~1:0 '1 GT 2'"},
        {u"$ALIGNUP ALIGNUP 8",
         "2\"$ALIGNUP ALIGNUP 8\"*[3\"$ALIGNUP ALIGNUP 8\"*#21[2\"$ALIGNUP \"*[3\"$ALIGNUP "
         "\"*#21[2\"$\"!-4[7\"$\"] 8\"\"*->6\"\" 2\" \"[7\" \"] 8\"\"*->6\"\"]] 2\" 8\"*[7\" \" "
         "6\"8\"*=8]]] <      Invalid Identifier Name at $> ~251:2147483642 '$ALIGNUP ALIGNUP 8'"},
        {u"ANDOR", "2\"ANDOR\"[9\"ANDOR\"] ~1:0 'ANDOR'"},
        {u"1 AND 0 OR 2", "2\"1 AND 0 OR 2\"*[3\"1 AND 0 OR 2\"*#18[2\"1 AND 0 \"*[3\"1 AND 0 "
                          "\"*#17[2\"1 \"*[6\"1\"*=1 7\" \"] 2\" 0 \"*[7\" \" 6\"0\"*=0 7\" \"]]] "
                          "2\" 2\"*[7\" \" 6\"2\"*=2]]] ~1:2 '1 AND 0 OR 2'"},
        {u"_AND 1", "2\"_AND 1\"*[9\"_AND\" 7\" \" 6\"1\"*=1] ~1:1 '_AND 1'"},
        {u"1.AND 2", "2\"1.AND 2\"*[6\"1\"*=1 3\".AND 2\"*#17[2\".\"[9\".\"] 8\"\"*->6\"1\" 2\" "
                     "2\"*[7\" \" 6\"2\"*=2]]] ~1:1 '1.AND 2'"},
        {u"-1", "2\"-1\"*[3\"-1\"*#7[8\"\"*->6\"\" 2\"1\"*[6\"1\"*=1]]] ~1:-1 '-1'"},
        {u"- 1", "2\"- 1\"*[3\"- 1\"*#7[8\"\"*->6\"\" 2\" 1\"*[7\" \" 6\"1\"*=1]]] ~1:-1 '- 1'"},
        {u"2*-3", "2\"2*-3\"*[3\"2*-3\"*#7[2\"2*\"*[3\"2*\"*#1[2\"2\"*[6\"2\"*=2] 2\"\" "
                  "8\"\"*->6\"\"]] 2\"3\"*[6\"3\"*=3]]] ~1:-3 '2*-3'"},
        {u"1--1", "2\"1--1\"*[3\"1--1\"*#7[2\"1-\"*[3\"1-\"*#7[2\"1\"*[6\"1\"*=1] 2\"\" "
                  "8\"\"*->6\"\"]] 2\"1\"*[6\"1\"*=1]]] ~1:0 '1--1'"},
        {u"-(2+3)", "2\"-(2+3)\"*[3\"-(2+3)\"*#7[8\"\"*->6\"\" "
                    "2\"(2+3)\"*[1\"2+3\"*[3\"2+3\"*#6[2\"2\"*[6\"2\"*=2] 2\"3\"*[6\"3\"*=3]]]]]] "
                    "~1:-5 '-(2+3)'"},
        {u"+", "2\"+\"*[3\"+\"*#6[8\"\"*->6\"\" 2\"\" 8\"\"*->6\"\"]] ~1:0 '+'"},
        {u"1+", "2\"1+\"*[3\"1+\"*#6[2\"1\"*[6\"1\"*=1] 2\"\" 8\"\"*->6\"\"]] ~1:1 '1+'"},
        {u"+1", "2\"+1\"*[3\"+1\"*#6[8\"\"*->6\"\" 2\"1\"*[6\"1\"*=1]]] ~1:1 '+1'"},
        {u"*", "2\"*\"*[3\"*\"*#1[8\"\"*->6\"\" 2\"\" 8\"\"*->6\"\"]] ~1:0 '*'"},
        {u"1 + + 2",
         "2\"1 + + 2\"*[3\"1 + + 2\"*#6[2\"1 + \"*[3\"1 + \"*#6[2\"1 \"*[6\"1\"*=1 7\" \"] 2\" "
         "\"[7\" \"] 8\"\"*->6\"\"]] 2\" 2\"*[7\" \" 6\"2\"*=2]]] ~1:3 '1 + + 2'"},
        {u"=", "2\"=\"*[3\"=\"*#8[8\"\"*->6\"\" 2\"\" 8\"\"*->6\"\"]] ~1:1 '='"},
        {u"a = ", "2\"a = \"*[9\"a\" 7\" \" 3\"= \"*#8[8\"\"*->6\"\" 2\" \"[7\" \"] "
                  "8\"\"*->6\"\"]] ~1:1 'a = '"},
        {u"$x:=3", "2\"$x:=3\"[3\"$x:=3\"#23[2\"$x\"[5\"x\"] 2\"=3\"*[3\"=3\"*#8[8\"\"*->6\"\" "
                   "2\"3\"*[6\"3\"*=3]]]]] ~1:0 '$x:=3'"},
        {u"\\$CALC(1+2)",
         "2\"\\$CALC(1+2)\"*[7\"\\$CALC(1+\" 6\"2\"*=2 9\")\"] ~1:2 '\\$CALC(1+2)'"},
        {u"\\(1+2)", "2\"\\(1+2)\"*[3\"\\(1+2)\"*#6[2\"\\(1\"[7\"\\(1\"] 8\"\"*->6\"\" "
                     "2\"2)\"*[6\"2\"*=2 9\")\"]]] ~1:2 '\\(1+2)'"},
        {u"1\\+2", "2\"1\\+2\"*[6\"1\"*=1 7\"\\+2\"] ~1:1 '1\\+2'"},
        {u"\\", "2\"\\\"[7\"\\\"] ~1:0 '\\'"},
        {u"a\\", "2\"a\\\"[9\"a\" 7\"\\\"] ~1:0 'a\\'"},
        {u"1,2+3", "2\"1,2+3\"*[6\"1\"*=1 7\",\" 3\"2+3\"*#6[2\"2\"*[6\"2\"*=2] "
                   "2\"3\"*[6\"3\"*=3]]] ~1:1 '1,2+3'"},
        {u"$a:1;$b:2", "2\"$a:1;$b:2\"[3\"$a:1\"#23[2\"$a\"[5\"a\"] 2\"1\"*[6\"1\"*=1]] 7\";\" "
                       "3\"$b:2\"#23[2\"$b\"[5\"b\"] 2\"2\"*[6\"2\"*=2]]] ~1:0 '$a:1;$b:2'"},
        {u"(1,2)+3", "2\"(1,2)+3\"*[1\"1,2\"*[6\"1\"*=1 7\",\" 6\"2\"*=2] "
                     "3\"+3\"*#6[8\"\"*->1\"1,2\" 2\"3\"*[6\"3\"*=3]]] ~1:4 '(1,2)+3'"},
        {u"$", "2\"$\"!-4[7\"$\"] <  Invalid Identifier Name at $> ~1:0 '$'"},
        {u"$ ", "2\"$ \"!-4[7\"$\" 7\" \"] <  Invalid Identifier Name at $ > ~1:0 '$ '"},
        {u"${a.b}", "2\"${a.b}\"[5\"{a.b}\"] ~255:2147483647 '${a.b}'"},
        {u"$a[1+2].b", "2\"$a[1+2].b\"[3\"$a[1+2].b\"#6[2\"$a[1\"[5\"a[1\"] 2\"2].b\"*[6\"2\"*=2 "
                       "7\"]\" 9\".b\"]]] ~251:2147483647 '$a[1+2].b'"},
        {u"$a(1)+2", "2\"$a(1)+2\"[3\"$a(1)+2\"#6[2\"$a(1)\"[5\"a(1)\"] 2\"2\"*[6\"2\"*=2]]] "
                     "~251:2147483647 '$a(1)+2'"},
        {u"$DEFINED", "2\"$DEFINED\"*[6\"$DEFINED\"*=2147483646] ~1:2147483646 '$DEFINED'"},
        {u"$undefined + 1", "2\"$undefined + 1\"*[3\"$undefined + 1\"*#6[2\"$undefined "
                            "\"*[6\"$undefined\"*=2147483642 7\" \"] 2\" 1\"*[7\" \" 6\"1\"*=1]]] "
                            "~1:2147483643 '$undefined + 1'"},
        {u"$CALC(2*3)+1", "2\"$CALC(2*3)+1\"[4\"2*3\" 3\"+1\"#6[8\"\"->4\"2*3\" "
                          "2\"1\"*[6\"1\"*=1]]] ~1:2147483643 '$CALC(2*3)+1'"},
        {u"$calc(1", "2\"$calc(1\"[4\"\"] ~1:0 '$CALC()'"},
        {u"$ABS(-2)", "2\"$ABS(-2)\"[4\"-2\"] ~1:0 '$ABS(-2)'"},
        {u"$CALCX(1)", "2\"$CALCX(1)\"[5\"CALCX(1)\"] ~255:2147483647 '$CALCX(1)'"},
        {u"$UPCASE(ab)", "2\"$UPCASE(ab)\"[4\"ab\"] ~1:0 '$UPCASE(ab)'"},
        {u"0x1F + 0XaB", "2\"0x1F + 0XaB\"*[3\"0x1F + 0XaB\"*#6[2\"0x1F \"*[6\"0x1F\"*=31 7\" \"] "
                         "2\" 0XaB\"*[7\" \" 6\"0XaB\"*=171]]] ~1:202 '0x1F + 0XaB'"},
        {u"0x", "2\"0x\"[9\"0x\"] ~1:0 '0x'"},
        {u"99999999999999999999",
         "2\"99999999999999999999\"[9\"99999999999999999999\"] ~1:0 '99999999999999999999'"},
        {u"12abc", "2\"12abc\"[9\"12abc\"] ~1:0 '12abc'"},
        {u"\u00e9+1", "2\"\u00e9+1\"*[3\"\u00e9+1\"*#6[2\"\u00e9\"[7\"\u00e9\"] 8\"\"*->6\"\" "
                      "2\"1\"*[6\"1\"*=1]]] ~1:1 '\u00e9+1'"},
        {u"1\u00e9MOD 2", "2\"1\u00e9MOD 2\"*[3\"1\u00e9MOD 2\"*#3[2\"1\u00e9\"*[6\"1\"*=1 "
                          "7\"\u00e9\"] 2\" 2\"*[7\" \" 6\"2\"*=2]]] ~1:1 '1\u00e9MOD 2'"},
        {u"", "2\"\" ~1:0 ''"},
        {u" ", "2\" \"[7\" \"] ~1:0 ' '"},
        {u"abc def", "2\"abc def\"[9\"abc\" 7\" \" 9\"def\"] ~1:0 'abc def'"},
        {u"a=b",
         "2\"a=b\"*[9\"a\" 3\"=b\"*#8[8\"\"*->6\"\" 2\"b\"[9\"b\"] 8\"\"*->6\"\"]] ~1:1 'a=b'"},
        {u"[1]+[2]", "2\"[1]+[2]\"*[3\"[1]+[2]\"*#6[2\"[1]\"*[7\"[\" 6\"1\"*=1 7\"]\"] "
                     "2\"[2]\"*[7\"[\" 6\"2\"*=2 7\"]\"]]] ~1:3 '[1]+[2]'"},
        {u"1 = 2 EQ 3 NE 4 LT 5 LE 6 GE 7 BAND 8 BOR 9 MIN 10 ALIGNDOWN 11 SQR 12 POW 2",
         "2\"1 = 2 EQ 3 NE 4 LT 5 LE 6 GE 7 BAND 8 BOR 9 MIN 10 ALIGNDOWN 11 SQR 12 POW 2\"*[3\"1 "
         "= 2 EQ 3 NE 4 LT 5 LE 6 GE 7 BAND 8 BOR 9 MIN 10 ALIGNDOWN 11 SQR 12 POW 2\"*#22[2\"1 = "
         "2 EQ 3 NE 4 LT 5 LE 6 GE 7 BAND 8 BOR 9 MIN 10 \"*[3\"1 = 2 EQ 3 NE 4 LT 5 LE 6 GE 7 "
         "BAND 8 BOR 9 MIN 10 \"*#20[2\"1 = 2 EQ 3 NE 4 LT 5 LE 6 GE 7 BAND 8 BOR 9 \"*[3\"1 = 2 "
         "EQ 3 NE 4 LT 5 LE 6 GE 7 BAND 8 BOR 9 \"*#16[2\"1 = 2 EQ 3 NE 4 LT 5 LE 6 GE 7 BAND 8 "
         "\"*[3\"1 = 2 EQ 3 NE 4 LT 5 LE 6 GE 7 BAND 8 \"*#15[2\"1 = 2 EQ 3 NE 4 LT 5 LE 6 GE 7 "
         "\"*[3\"1 = 2 EQ 3 NE 4 LT 5 LE 6 GE 7 \"*#13[2\"1 = 2 EQ 3 NE 4 LT 5 LE 6 \"*[3\"1 = 2 "
         "EQ 3 NE 4 LT 5 LE 6 \"*#14[2\"1 = 2 EQ 3 NE 4 LT 5 \"*[3\"1 = 2 EQ 3 NE 4 LT 5 "
         "\"*#12[2\"1 = 2 EQ 3 NE 4 \"*[3\"1 = 2 EQ 3 NE 4 \"*#10[2\"1 = 2 EQ 3 \"*[3\"1 = 2 EQ 3 "
         "\"*#9[2\"1 = 2 \"*[6\"1\"*=1 7\" \" 3\"= 2 \"*#8[8\"\"*->6\"1\" 2\" 2 \"*[7\" \" "
         "6\"2\"*=2 7\" \"]]] 2\" 3 \"*[7\" \" 6\"3\"*=3 7\" \"]]] 2\" 4 \"*[7\" \" 6\"4\"*=4 7\" "
         "\"]]] 2\" 5 \"*[7\" \" 6\"5\"*=5 7\" \"]]] 2\" 6 \"*[7\" \" 6\"6\"*=6 7\" \"]]] 2\" 7 "
         "\"*[7\" \" 6\"7\"*=7 7\" \"]]] 2\" 8 \"*[7\" \" 6\"8\"*=8 7\" \"]]] 2\" 9 \"*[7\" \" "
         "6\"9\"*=9 7\" \"]]] 2\" 10 \"*[7\" \" 6\"10\"*=10 7\" \"]]] 2\" 11 SQR 12 POW 2\"*[3\" "
         "11 SQR 12 POW 2\"*#5[2\" 11 SQR 12 \"*[3\" 11 SQR 12 \"*#4[2\" 11 \"*[7\" \" 6\"11\"*=11 "
         "7\" \"] 2\" 12 \"*[7\" \" 6\"12\"*=12 7\" \"]]] 2\" 2\"*[7\" \" 6\"2\"*=2]]]]] ~1:9 '1 = "
         "2 EQ 3 NE 4 LT 5 LE 6 GE 7 BAND 8 BOR 9 MIN 10 ALIGNDOWN 11 SQR 12 POW 2'"},
        {u"$a = 1 : $b = 2",
         "2\"$a = 1 : $b = 2\"[3\"$a = 1 : $b = 2\"#23[2\"$a = 1 \"[5\"a\" 7\" \" 3\"= 1 "
         "\"#8[8\"\"->5\"a\" 2\" 1 \"*[7\" \" 6\"1\"*=1 7\" \"]]] 2\" $b = 2\"[7\" \" 5\"b\" 7\" "
         "\" 3\"= 2\"#8[8\"\"->5\"b\" 2\" 2\"*[7\" \" 6\"2\"*=2]]]]] ~1:0 '$a = 1 : $b = 2'"},
        {u"(1+2)*3 = $A.B",
         "2\"(1+2)*3 = $A.B\"*[1\"1+2\"*[3\"1+2\"*#6[2\"1\"*[6\"1\"*=1] 2\"2\"*[6\"2\"*=2]]] 3\"*3 "
         "= $A.B\"*#1[8\"\"*->1\"1+2\" 2\"3 = $A.B\"*[6\"3\"*=3 7\" \" 3\"= "
         "$A.B\"#8[8\"\"*->6\"3\" 2\" $A.B\"[7\" \" 5\"A.B\"]]]]] ~1:9 '(1+2)*3 = $A.B'"},
        {u"$CALC($CALC(1+2)*4)",
         "2\"$CALC($CALC(1+2)*4)\"[4\"$CALC(1+2)*4\"] ~1:0 '$CALC($CALC(1+2)*4)'"},

    };
    for (const TShapeCase& row : cases)
        EXPECT_EQ(ShapeOf(row.Text), row.Shape) << Platform::UStringToUtf8(row.Text);
}

// More operators than a split scan keeps as candidates, at the top and inside a group: the
// operands split by scans of their own. The trees are long, so they are compared in one
// number, the one the parser gave when the texts were first recorded.
TEST_F(ParserTreeShapeTest, LongChainsGiveTheirTrees)
{
    UString chain = u"1";
    for (int i = 1; i < 40; ++i)
        chain += u"+1";
    UString group = u"(1";
    for (int i = 1; i < 35; ++i)
        group += u"+1";
    group += u")*2";
    std::uint64_t hash = 0xcbf29ce484222325u;
    for (const UString& text : {chain, group})
        hash = Fnv1a(hash, ShapeOf(text));
    EXPECT_EQ(hash, 0xc54526cb1ada3f19u);
}

// Random texts of the characters the scans tell apart, each short enough to hit every
// path often: the trees, messages and answers of all of them in one number, the one the
// parser gave when the texts were first recorded.
TEST_F(ParserTreeShapeTest, RandomTextsGiveTheirTrees)
{
    static constexpr char16_t pieces[][8] = {
        u"(",    u")",   u"'",   u"$",    u"\\", u" ",   u"+",       u"-",
        u"*",    u"/",   u"=",   u":",    u",",  u";",   u"[",       u"]",
        u"{",    u"}",   u".",   u"0x1F", u"12", u"7",   u"a",       u"Gain",
        u"MOD",  u"mod", u"GT",  u"AND",  u"OR", u"MAX", u"ALIGNUP", u"$CALC(",
        u"$ABS", u"SQR", u"POW", u"BAND", u"LE", u"_x",  u"DEFINED", u"\u00e9",
    };
    std::uint64_t state = 0x9E3779B97F4A7C15u;
    auto next = [&state](std::uint64_t count) {
        state = state * 6364136223846793005u + 1442695040888963407u;
        return (state >> 33) % count;
    };
    std::uint64_t hash = 0xcbf29ce484222325u;
    for (int i = 0; i < 20000; ++i) {
        UString text;
        const std::uint64_t count = 1 + next(14);
        for (std::uint64_t k = 0; k < count; ++k)
            text += pieces[next(std::size(pieces))];
        hash = Fnv1a(hash, ShapeOf(text));
    }
    EXPECT_EQ(hash, 0xc94ab4bebe53558eu);
}

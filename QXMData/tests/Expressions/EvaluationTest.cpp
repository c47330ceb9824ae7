/*
 * Checks which value and which answer code the expression parser gives, evaluating without an
 * object so that only literals, operators, constants and functions matter. Many tests are tables
 * of text, value and code that run through one helper. Others drive the parser directly, to see
 * when a value passed in is left untouched, what text mode changes and how operators are found in
 * a text. Value and code are two separate results: some failures leave a usable value, and some
 * results out of range still answer 1.
 */
#include <QXMData/Expressions/Expression.h>
#include <QXMData/Expressions/Operator.h>
#include <QXMData/Expressions/Parser.h>
#include <QXMData/Properties/PropertyData.h>

#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <string>

using namespace Qxmparser;
using Bo_ns::TQXMPropertyData;
using Platform::UString;
using Platform::UStringView;

namespace {

struct TEvaluation
{
    std::int32_t Value;
    std::int32_t Code;
};

TEvaluation Evaluate(UStringView text, std::uint32_t flags = 0)
{
    const TQXMParser parser(text, 0);
    // Starts empty, and its integer is read even when the code reports a failure, so the tables
    // can state the value left behind in both cases.
    TQXMPropertyData value;
    const std::int32_t code = parser.Evaluate(value, nullptr, u"", flags);
    return {value.AsInt(), code};
}

struct TEvaluationCase
{
    const char16_t* Text;
    std::int32_t Value;
    std::int32_t Code;
};

void ExpectCases(std::initializer_list<TEvaluationCase> cases)
{
    for (const TEvaluationCase& c : cases) {
        // Names the text in a failure message, since the expectations below are shared by the
        // whole table.
        SCOPED_TRACE(Platform::UStringToUtf8(c.Text));
        const TEvaluation result = Evaluate(c.Text);
        EXPECT_EQ(result.Value, c.Value);
        EXPECT_EQ(result.Code, c.Code);
    }
}

}  // namespace

// Multiplication binds tighter than addition, addition tighter than comparison, and comparison
// tighter than AND: "1 + 2 EQ 3" compares 3 with 3, and "2 EQ 2 AND 3" becomes 1 AND 3, which
// gives 3. Equal levels group from the left, so "10 - 3 - 2" is 7 - 2 = 5.
TEST(ParserEvaluationTest, OperatorsBindByTheirLevels)
{
    // Division cuts towards zero, -7 / 2 giving -3, and MOD keeps the sign of the left side.
    // ALIGNUP goes on to the next multiple even from an aligned number: 10 becomes 12, but 12
    // becomes 16. SQR is a square root that uses only its right side, so "16 SQR 0" is 0 and "SQR
    // 17" is cut to 4. "2 POW -1" is one half, cut to 0.
    ExpectCases({
        {u"10 - 3 - 2", 5, 1},
        {u"2 * 3 + 4", 10, 1},
        {u"2 + 3 * 4", 14, 1},
        {u"(1+2)*3", 9, 1},
        {u"-5", -5, 1},
        {u"7 MOD 3", 1, 1},
        {u"7 mod 3", 1, 1},
        {u"-7 MOD 3", -1, 1},
        {u"10 ALIGNUP 4", 12, 1},
        {u"12 ALIGNUP 4", 16, 1},
        {u"10 ALIGNDOWN 4", 8, 1},
        {u"16 SQR 0", 0, 1},
        {u"SQR 16", 4, 1},
        {u"SQR 17", 4, 1},
        {u"2 POW 10", 1024, 1},
        {u"2 POW -1", 0, 1},
        {u"7 / 2", 3, 1},
        {u"-7 / 2", -3, 1},
        {u"3 MAX 9", 9, 1},
        {u"3 MIN 9", 3, 1},
        {u"12 BAND 10", 8, 1},
        {u"12 BOR 3", 15, 1},
        {u"3 GT 2", 1, 1},
        {u"3 LT 2", 0, 1},
        {u"3 GE 3", 1, 1},
        {u"3 LE 2", 0, 1},
        {u"3 EQ 3", 1, 1},
        {u"3 NE 3", 0, 1},
        {u"1 + 2 EQ 3", 1, 1},
        {u"2 EQ 2 AND 3", 3, 1},
    });
}

// AND and OR answer one of their operands and not 0 or 1: "3 OR 5" is 3 and "2 AND 5" is 5.
TEST(ParserEvaluationTest, AndAndOrShortCircuitAndGroupFromTheLeft)
{
    // A zero on the left of AND ends the evaluation with code 251. In "0 AND 1 OR 7" this also
    // keeps the OR from reaching its 7. In "1 OR 0 AND 0" the left group gives 1, so the right
    // side is evaluated and its 0 is an ordinary result with code 1.
    ExpectCases({
        {u"0 OR 5", 5, 1},
        {u"3 OR 5", 3, 1},
        {u"2 AND 5", 5, 1},
        {u"0 AND 5", 0, 251},
        // One level, the rightmost splits first: (1 OR 0) AND 0, then (0 AND 1) OR 7.
        {u"1 OR 0 AND 0", 0, 1},
        {u"0 AND 1 OR 7", 0, 251},
        // The right side of a decided OR is not evaluated, so its failure does not count.
        {u"3 OR $nothing", 3, 1},
        {u"0 AND $nothing", 0, 251},
        {u"1 AND $nothing", 1, 251},  // the failed right side was evaluated aside
    });
}

TEST(ParserEvaluationTest, ComparisonsFollowTheTokenThatLedThem)
{
    // "=" is found only right after a token another scan took, and a leading literal ends
    // its sequence before the comparison is reached.
    ExpectCases({
        {u"5 = 5", 5, 1},
        {u"5=3", 5, 1},
        {u"2 = 1", 2, 1},
        {u"3 * -5", -5, 1},
        {u"1+2)", 3, 1},
        {u"(1+2) = 3", 1, 1},
        {u"(1+2) = 4", 0, 1},
        {u"(2) =3", 0, 1},
    });
}

// A zero divisor gives a marked value and the failing code 251. The smallest integer divided by -1
// has no 32-bit result and is undefined in plain C++, so these rows pin down a fixed answer for
// it.
TEST(ParserEvaluationTest, DivisionsNeverTrap)
{
    // Roots of negative numbers and powers that do not fit give OutOfRangeValue but still answer
    // 1, so a caller has to look at the value as well. The limit is exact: (0-2) POW 31 is the
    // smallest 32-bit integer and fits, while 2 POW 31 is one more than the largest.
    ExpectCases({
        {u"1 / 0", UndefinedValue, 251},
        {u"7 MOD 0", UndefinedValue, 251},
        {u"7 ALIGNUP 0", UndefinedValue, 251},
        {u"7 ALIGNDOWN 0", UndefinedValue, 251},
        {u"0x80000000 / (0-1)", INT_MIN, 1},
        {u"0x80000000 MOD (0-1)", 0, 1},
        {u"0x80000000 ALIGNDOWN (0-1)", INT_MIN, 1},
        {u"0x80000000 ALIGNUP (0-1)", INT_MAX, 1},
        {u"SQR (-4)", OutOfRangeValue, 1},
        {u"2 POW 40", OutOfRangeValue, 1},
        {u"(0-2) POW 31", INT_MIN, 1},
        {u"2 POW 31", OutOfRangeValue, 1},
        {u"0 POW (0-1)", OutOfRangeValue, 1},
    });
}

TEST(ParserEvaluationTest, ArithmeticWrapsAt32Bits)
{
    // Unlike POW, plain arithmetic keeps the low 32 bits without a mark: 0x10000 * 0x10000 is 2^32
    // and leaves 0, and 0x7FFFFFFF * 2 is 2^32 - 2 and reads as -2.
    ExpectCases({
        {u"0x7FFFFFFF + 1", INT_MIN, 1},
        {u"0x80000000 - 1", INT_MAX, 1},
        {u"0x10000 * 0x10000", 0, 1},
        {u"0x7FFFFFFF * 2", -2, 1},
        {u"0 - 0x80000000", INT_MIN, 1},
    });
}

TEST(ParserEvaluationTest, LiteralsAndNamedConstants)
{
    // A leading zero does not mean octal: 010 is ten. Numbers too large keep their low 32 bits, so
    // 4294967295 reads as -1 and 0x123456789 loses its top digit. The names of constants match in
    // any case.
    ExpectCases({
        {u"0x1F", 31, 1},
        {u"0X1f", 31, 1},
        {u"010", 10, 1},
        {u"4294967295", -1, 1},
        {u"0x123456789", 0x23456789, 1},
        {u"$undefined", UndefinedValue, 1},
        {u"$DEFINED", DefinedValue, 1},
        {u"$Defined + 1", DefinedValue + 1, 1},
    });
    // A digit run that is no number is a string, which outside text mode gives nothing.
    const TQXMParser parser(u"12ab", 0);
    ASSERT_NE(parser.GetTree(), nullptr);
    // The mask picks children by kind, one bit for a kind; with its bits all set it leaves none
    // out.
    ASSERT_EQ(parser.GetTree()->CountChildren(0xFFFFFFFF), 1);
    EXPECT_EQ(parser.GetTree()->GetChild(0, 0xFFFFFFFF)->GetKind(), TNodeKind::String);
    // Starts at 17 so that an untouched value can be told from a result of 0.
    TQXMPropertyData value(17);
    EXPECT_EQ(parser.Evaluate(value, nullptr, u"", 0), 1);
    EXPECT_EQ(value.AsInt(), 17);
    // The integer form has no value of the caller's to leave alone, so it reports NoValue where
    // Evaluate answers 1.
    EXPECT_EQ(parser.EvaluateInt(nullptr, u"", 0), NoValue);
}

TEST(ParserEvaluationTest, WordOperatorsNeedTheWholeWord)
{
    // MODE is no MOD, so the text has no operator at all.
    const TQXMParser mode(u"7 MODE 3", 0);
    ASSERT_NE(mode.GetTree(), nullptr);
    EXPECT_EQ(mode.GetTree()->CountChildren(KindBit(TNodeKind::Operator)), 0);
    // The leading number alone gives the result; the words after it add nothing.
    EXPECT_EQ(mode.EvaluateInt(nullptr, u"", 0), 7);

    const TOperatorSplit split = ScanOperator(u"7 MOD 3", 7);
    EXPECT_EQ(split.Number, TOperatorNumber::Mod);
    // The offset is the index of the operator's first character, the M, and the scanned length
    // covers the whole text of 7 characters.
    EXPECT_EQ(split.Offset, 2);
    EXPECT_EQ(split.Scanned, 7);
    EXPECT_EQ(ScanOperator(u"7 MODE 3", 8).Number, TOperatorNumber::Nop);
    // The dot belongs to the name, so "A.MOD" is one word and not an operator after a dot.
    EXPECT_EQ(ScanOperator(u"A.MOD 3", 7).Number, TOperatorNumber::Nop);
    // The split stops at a top-level comma and looks into no bracket or quote.
    const TOperatorSplit list = ScanOperator(u"$Gain:5,$Mode:2", 15);
    EXPECT_EQ(list.Number, TOperatorNumber::Assign);
    // The colon stands at index 5 and the comma at index 7, where the scan ends. The second
    // assignment is left for a scan of its own.
    EXPECT_EQ(list.Offset, 5);
    EXPECT_EQ(list.Scanned, 7);
    EXPECT_EQ(ScanOperator(u"(1+2)", 5).Number, TOperatorNumber::Nop);
    EXPECT_EQ(ScanOperator(u"'1+2'", 5).Number, TOperatorNumber::Nop);
}

TEST(ParserEvaluationTest, WordOperatorNamesMatchInAnyCaseAndOnlyWhole)
{
    struct TCase
    {
        const char16_t* Text;
        TOperatorNumber Number;
        std::int32_t Offset;
    };
    // The word stands after "3 " in the matching rows, hence offset 2. In the last row the plus
    // sign is found at index 5, behind the word it disables.
    const TCase cases[] = {
        {u"3 mAx 9", TOperatorNumber::Max, 2},
        {u"3 ge 9", TOperatorNumber::Ge, 2},
        {u"3 Or 9", TOperatorNumber::Or, 2},
        {u"3 bAnD 9", TOperatorNumber::BitAnd, 2},
        {u"3 alignup 9", TOperatorNumber::AlignUp, 2},
        {u"3 AlignDown 9", TOperatorNumber::AlignDown, 2},
        // Every other name, in lower case.
        {u"3 mod 9", TOperatorNumber::Mod, 2},
        {u"3 sqr 9", TOperatorNumber::Sqr, 2},
        {u"3 pow 9", TOperatorNumber::Pow, 2},
        {u"3 eq 9", TOperatorNumber::Eq, 2},
        {u"3 ne 9", TOperatorNumber::Ne, 2},
        {u"3 gt 9", TOperatorNumber::Gt, 2},
        {u"3 lt 9", TOperatorNumber::Lt, 2},
        {u"3 le 9", TOperatorNumber::Le, 2},
        {u"3 bor 9", TOperatorNumber::BitOr, 2},
        {u"3 and 9", TOperatorNumber::And, 2},
        {u"3 min 9", TOperatorNumber::Min, 2},
        // Runs longer or shorter than a name, or that hold a character no name has.
        {u"3 MA 9", TOperatorNumber::Nop, 0},
        {u"3 MAXI 9", TOperatorNumber::Nop, 0},
        {u"3 BANDS 9", TOperatorNumber::Nop, 0},
        {u"3 NE_ 9", TOperatorNumber::Nop, 0},
        {u"3 ALIGNDOWNS 9", TOperatorNumber::Nop, 0},
        {u"3 ALIGNDOWNALIGNDOWN 9", TOperatorNumber::Nop, 0},
        {u"3 M\u00C4X 9", TOperatorNumber::Nop, 0},
        // A sign joins the run of name characters, so the name before it is no operator.
        {u"3 MAX+9", TOperatorNumber::Add, 5},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(Platform::UStringToUtf8(c.Text));
        const UStringView text(c.Text);
        const TOperatorSplit split =
            ScanOperator(text.data(), static_cast<std::int32_t>(text.size()));
        EXPECT_EQ(split.Number, c.Number);
        // A text without an operator has no meaningful position, so the offset is compared only
        // for a hit.
        if (c.Number != TOperatorNumber::Nop) {
            EXPECT_EQ(split.Offset, c.Offset);
        }
    }
    // The last place a name could stand, from any start of a later scan.
    EXPECT_EQ(LastOperatorCandidate(u"ab MAX", 0, 6), 3);
    EXPECT_EQ(LastOperatorCandidate(u"ab mod", 0, 6), 3);
    EXPECT_EQ(LastOperatorCandidate(u"ab MAXI", 0, 7), -1);
    EXPECT_EQ(LastOperatorCandidate(u"ALIGNDOWN ab", 0, 12), 0);
    // The x in front does not rule the place out: a scan that starts at index 1 would see
    // ALIGNDOWN as a whole word. This makes the answer only a candidate, which ScanOperator still
    // has to confirm.
    EXPECT_EQ(LastOperatorCandidate(u"xALIGNDOWN ab", 0, 13), 1);
}

TEST(ParserEvaluationTest, AnEmptyTextLeavesTheValueAsItWas)
{
    // Bare words count as text, which gives no value outside text mode, so they behave like an
    // empty or blank text.
    for (const char16_t* text : {u"", u"   ", u"abc def"}) {
        SCOPED_TRACE(Platform::UStringToUtf8(text));
        const TQXMParser parser(text, 0);
        TQXMPropertyData value(42);
        // The code is 1 although nothing was written, so a caller must give the value a sensible
        // start of its own.
        EXPECT_EQ(parser.Evaluate(value, nullptr, u"", 0), 1);
        EXPECT_EQ(value.AsInt(), 42);
    }
}

TEST(ParserEvaluationTest, TextModeGivesTheRestOfATextRun)
{
    const TQXMParser parser(u" Fader 1", 0);
    TQXMPropertyData value;
    // With a leading blank the run is taken whole, blanks included. The text "Fader 1" further
    // down starts with a word and gives only that word.
    EXPECT_EQ(parser.Evaluate(value, nullptr, u"", pfTextMode), 1);
    ASSERT_NE(value.AsWideText(), nullptr);
    EXPECT_EQ(UString(value.AsWideText()), u" Fader 1");

    const TQXMParser word(u"Fader 1", 0);
    EXPECT_EQ(word.Evaluate(value, nullptr, u"", pfTextMode), 1);
    EXPECT_EQ(UString(value.AsWideText()), u"Fader");

    // An operator reads a text as the number it spells.
    const TQXMParser sum(u"' 5' + 1", 0);
    // The quoted text starts with a blank and counts as 0, so the sum is 0 + 1 = 1. The result is
    // an integer even in text mode.
    EXPECT_EQ(sum.Evaluate(value, nullptr, u"", pfTextMode), 1);
    EXPECT_EQ(value.GetVarType(), Platform::VT_I4);
    EXPECT_EQ(value.AsInt(), 1);
}

TEST(ParserEvaluationTest, FunctionsApplyToTheValueBeforeThem)
{
    const TQXMParser imported(u"$IMPORTED(x)", 0);
    TQXMPropertyData value(3);
    // This function answers with a code of its own instead of 1 and leaves the 3 in place; the
    // integer form turns that code into NoValue.
    EXPECT_EQ(imported.Evaluate(value, nullptr, u"", 0), rcImported);
    EXPECT_EQ(value.AsInt(), 3);
    EXPECT_EQ(imported.EvaluateInt(nullptr, u"", 0), NoValue);

    const TQXMParser strToId(u"$STRTOID(x)", 0);
    // The 3 is still in the value from the step before and is no text to look up, so the value
    // comes back empty.
    EXPECT_EQ(strToId.Evaluate(value, nullptr, u"", 0), 1);
    EXPECT_EQ(value.GetVarType(), Platform::VT_EMPTY);

    const TQXMParser idToStr(u"$IDTOSTR(x)", 0);
    // This builds on the empty value left by the step before: the result is a text, but an empty
    // one.
    EXPECT_EQ(idToStr.Evaluate(value, nullptr, u"", 0), 1);
    EXPECT_EQ(value.GetVarType(), Platform::VT_BSTR);
    EXPECT_EQ(UString(value.AsWideText()), u"");

    // A function applies itself to the text the node before it left.
    value.AssignBSTR(u"abc");
    // The word in the brackets has no influence; the "abc" already in the value is what becomes
    // "ABC".
    const TQXMParser upper(u"$UPCASE(ignored)", 0);
    EXPECT_EQ(upper.Evaluate(value, nullptr, u"", 0), 1);
    EXPECT_EQ(UString(value.AsWideText()), u"ABC");
    value.AssignBSTR(u"1+2");
    const TQXMParser calc(u"$CALC()", 0);
    // The text held in the value is itself evaluated as an expression, and the integer 3 takes the
    // place of "1+2".
    EXPECT_EQ(calc.Evaluate(value, nullptr, u"", 0), 1);
    EXPECT_EQ(value.GetVarType(), Platform::VT_I4);
    EXPECT_EQ(value.AsInt(), 3);
}

TEST(ParserEvaluationTest, AParserWithoutTextHasNoTree)
{
    TQXMParser parser;
    EXPECT_EQ(parser.GetTree(), nullptr);
    TQXMPropertyData value(5);
    // Without a tree there is a code of its own, and the 5 passed in stays.
    EXPECT_EQ(parser.Evaluate(value, nullptr, u"", 0), rcNoTree);
    EXPECT_EQ(value.AsInt(), 5);
    EXPECT_EQ(parser.EvaluateInt(nullptr, u"", 0), NoValue);
    EXPECT_EQ(UString(parser.ToText(nullptr, u"", 0)), u"<empty>");
    EXPECT_FALSE(parser.Parse(nullptr));
    // The refused null text does not spoil the parser; the same object can parse again.
    EXPECT_TRUE(parser.Parse(u"2*3"));
    EXPECT_EQ(parser.EvaluateInt(nullptr, u"", 0), 6);
    // A null text also drops the tree of "2*3", so the former expression cannot be evaluated by
    // mistake.
    EXPECT_EQ(parser.ParseAndEvaluate(nullptr, nullptr), rcNoTree);
    EXPECT_EQ(parser.GetTree(), nullptr);
    EXPECT_EQ(parser.ParseAndEvaluate(u"1+1", nullptr), 1);
}

TEST(ParserEvaluationTest, OneShotFunctions)
{
    EXPECT_EQ(EvaluateIntExpression(u"2*3", nullptr, u"", 0), 6);
    EXPECT_EQ(EvaluateIntExpression(u"$nothing + 1", nullptr, u"", 0), NoValue);
    // A failed evaluation and one without a result both read as NoValue, so the integer alone does
    // not tell them apart.
    EXPECT_EQ(EvaluateIntExpression(u"$nothing", nullptr, u"", 0), NoValue);
    TQXMPropertyData value;
    EXPECT_TRUE(EvaluateExpression(u"(4)", value, nullptr, u"", 0));
    EXPECT_EQ(value.AsInt(), 4);
    // On failure the one-shot form overwrites the 4 from before with NoValue, so the caller's old
    // value does not survive.
    EXPECT_FALSE(EvaluateExpression(u"$nothing", value, nullptr, u"", 0));
    EXPECT_EQ(value.AsInt(), NoValue);
    EXPECT_TRUE(ParseAndEvaluateText(u"1", nullptr));
    EXPECT_FALSE(ParseAndEvaluateText(u"$nothing", nullptr));
}

TEST(ParserEvaluationTest, ArithmeticOnLiteralsIsEvaluatedAsPlainNumbers)
{
    struct TPurity
    {
        const char16_t* Text;
        bool Pure;
    };
    // Purity depends on what the tree is made of, not on how it evaluates: "0 AND 1 / 0" is pure
    // although it ends with a failing code. A name, a function or an assignment in one place makes
    // the whole text impure.
    const TPurity cases[] = {
        {u"1 + 2 * 3 - 40 / 2 + 5 MOD 3", true},
        {u"(1+2)*3", true},
        {u"-5", true},
        {u"7 ALIGNUP 4", true},
        {u"0 AND 1 / 0", true},
        {u"5 = 5", true},
        {u"$A + 1", false},
        {u"1 + $CALC(2)", false},
        {u"$A:1", false},
        {u"(1) (2)", true},  // both groups, in order
        {u"", false},        // leaves the value as it was
    };
    for (const TPurity& c : cases) {
        SCOPED_TRACE(Platform::UStringToUtf8(c.Text));
        const TQXMParser parser(c.Text, 0);
        // The tree is used without a null check because even the empty text has one; only a parser
        // given no text has none.
        EXPECT_EQ(parser.GetTree()->IsPure(), c.Pure);
    }
}

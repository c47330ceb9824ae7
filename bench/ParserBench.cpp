// The expression parser against the plain work it stands for: parsing 10 000 database-like
// expressions (operators, brackets, identifiers, $CALC) against one pass that copies their
// characters and counts their brackets; evaluating a parsed tree of 20 operators on
// literals against the same arithmetic written out with the same wrap rules. The database,
// the class definitions and every condition of the GUI run through the parser. Last, the
// database's text evaluator on chains of 1,000 and 100,000 additions, and its expansion of
// label texts of 100 and 10,000 pieces: its time per term and per character should not grow
// with the text.

#include <HWDB/XMLParser/Evaluator/StringParser.h>
#include <Platform/Text/UString.h>
#include <QXMData/Class/QXMClass.h>
#include <QXMData/Expressions/Parser.h>
#include <QXMData/Properties/PropertyData.h>

#include <benchmark/benchmark.h>

#include <array>
#include <cstdint>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

namespace {

using Platform::UString;

constexpr int ExpressionCount = 10000;

// Texts as the hardware database writes them: resources and properties, numbers, the
// arithmetic and comparison operators, brackets and calculated parts.
std::vector<UString> MakeExpressions()
{
    static const char* const identifiers[] = {"$PORTS",        "$RESOURCE.SLOTS", "$Gain",
                                              "$Mode",         "$CORE.DSP_COUNT", "$OBJECTID",
                                              "$MAX_CHANNELS", "$Unit.Width"};
    static const char* const operators[] = {" + ",  " - ",   " * ",  " / ",   " MOD ",    " = ",
                                            " GT ", " AND ", " OR ", " MAX ", " ALIGNUP "};
    std::mt19937 random(20240517);
    auto pick = [&random](std::size_t count) {
        return std::uniform_int_distribution<std::size_t>(0, count - 1)(random);
    };
    std::vector<UString> expressions;
    expressions.reserve(ExpressionCount);
    for (int i = 0; i < ExpressionCount; ++i) {
        std::string text;
        const std::size_t terms = 2 + pick(4);
        for (std::size_t term = 0; term < terms; ++term) {
            if (term > 0)
                text += operators[pick(std::size(operators))];
            switch (pick(4)) {
            case 0:
                text += identifiers[pick(std::size(identifiers))];
                break;
            case 1:
                text += std::to_string(pick(256));
                break;
            case 2:
                text += "(" + std::string(identifiers[pick(std::size(identifiers))]) + " - "
                        + std::to_string(1 + pick(16)) + ")";
                break;
            default:
                text += "$CALC(" + std::to_string(pick(64)) + "*2)";
                break;
            }
        }
        expressions.push_back(Platform::Utf8ToUString(text));
    }
    return expressions;
}

void BM_ParseExpressions(benchmark::State& state)
{
    const std::vector<UString> expressions = MakeExpressions();
    std::size_t characters = 0;
    for (const UString& text : expressions)
        characters += text.size();
    for (auto _ : state) {
        for (const UString& text : expressions) {
            Qxmparser::TQXMParser parser(text, 0);
            benchmark::DoNotOptimize(parser.GetTree());
        }
    }
    state.SetItemsProcessed(state.iterations() * ExpressionCount);
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(characters * 2));
}
BENCHMARK(BM_ParseExpressions)->Unit(benchmark::kMillisecond);

// The yardstick: every expression copied into a text of its own, its brackets counted on
// the way.
void BM_CopyAndCountBrackets(benchmark::State& state)
{
    const std::vector<UString> expressions = MakeExpressions();
    std::size_t characters = 0;
    for (const UString& text : expressions)
        characters += text.size();
    for (auto _ : state) {
        std::int64_t brackets = 0;
        for (const UString& text : expressions) {
            UString copy;
            copy.reserve(text.size());
            for (const char16_t c : text) {
                copy.push_back(c);
                brackets += c == u'(' ? 1 : c == u')' ? -1 : 0;
            }
            benchmark::DoNotOptimize(copy.data());
        }
        benchmark::DoNotOptimize(brackets);
    }
    state.SetItemsProcessed(state.iterations() * ExpressionCount);
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(characters * 2));
}
BENCHMARK(BM_CopyAndCountBrackets)->Unit(benchmark::kMillisecond);

// 20 operators on literals, on the levels of multiplication and addition.
constexpr char16_t TwentyOperators[] =
    u"1 + 2 * 3 - 40 / 2 + 5 MOD 3 + 6 * 7 - 8 + 9 * 10 - 11 / 4 + 12 * 2 - 13 MOD 5 + 14 * 3 - 15";

void BM_EvaluateTree(benchmark::State& state)
{
    const Qxmparser::TQXMParser parser(TwentyOperators, 0);
    Bo_ns::TQXMPropertyData value;
    for (auto _ : state) {
        benchmark::DoNotOptimize(parser.Evaluate(value, nullptr, u"", 0));
        benchmark::DoNotOptimize(value);
    }
    state.SetItemsProcessed(state.iterations() * 20);
    state.counters["value"] = value.AsInt();
}
BENCHMARK(BM_EvaluateTree);

// The same operators written out, with the parser's rules: values wrap at 32 bits, and a
// division checks its right value for 0 and the smallest value divided by -1.
std::int32_t Wrapped(std::uint32_t value)
{
    return static_cast<std::int32_t>(value);
}
std::int32_t Add(std::int32_t a, std::int32_t b)
{
    return Wrapped(static_cast<std::uint32_t>(a) + static_cast<std::uint32_t>(b));
}
std::int32_t Sub(std::int32_t a, std::int32_t b)
{
    return Wrapped(static_cast<std::uint32_t>(a) - static_cast<std::uint32_t>(b));
}
std::int32_t Mul(std::int32_t a, std::int32_t b)
{
    return Wrapped(static_cast<std::uint32_t>(a) * static_cast<std::uint32_t>(b));
}
std::int32_t Div(std::int32_t a, std::int32_t b)
{
    if (b == 0)
        return 0x7FFFFFFA;
    return b == -1 ? Wrapped(0u - static_cast<std::uint32_t>(a)) : a / b;
}
std::int32_t Mod(std::int32_t a, std::int32_t b)
{
    if (b == 0)
        return 0x7FFFFFFA;
    return b == -1 ? 0 : a % b;
}

void BM_EvaluateWrittenOut(benchmark::State& state)
{
    std::array<std::int32_t, 21> literals = {1,  2,  3, 40, 2, 5,  3, 6,  7, 8, 9,
                                             10, 11, 4, 12, 2, 13, 5, 14, 3, 15};
    std::int32_t value = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(literals.data());
        const auto& l = literals;
        std::int32_t v = Add(l[0], Mul(l[1], l[2]));
        v = Sub(v, Div(l[3], l[4]));
        v = Add(v, Mod(l[5], l[6]));
        v = Add(v, Mul(l[7], l[8]));
        v = Sub(v, l[9]);
        v = Add(v, Mul(l[10], l[11]));
        v = Sub(v, Div(l[12], l[13]));
        v = Add(v, Mul(l[14], l[15]));
        v = Sub(v, Mod(l[16], l[17]));
        v = Add(v, Mul(l[18], l[19]));
        v = Sub(v, l[20]);
        value = v;
        benchmark::DoNotOptimize(value);
    }
    state.SetItemsProcessed(state.iterations() * 20);
    state.counters["value"] = value;
}
BENCHMARK(BM_EvaluateWrittenOut);

// "1+1+…+1" with as many terms as the argument, evaluated as a text on no object.
void BM_EvaluateChainText(benchmark::State& state)
{
    const auto terms = static_cast<int>(state.range(0));
    UString text = u"1";
    for (int i = 1; i < terms; ++i)
        text += u"+1";
    std::int32_t value = 0;
    for (auto _ : state) {
        value = Hwinfo_ns::ParseExpression(nullptr, text, u"", 0);
        benchmark::DoNotOptimize(value);
    }
    state.SetItemsProcessed(state.iterations() * terms);
    // Seconds per term, shown as the time of one.
    state.counters["per_term"] = benchmark::Counter(
        terms, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    state.counters["value"] = value;
}
BENCHMARK(BM_EvaluateChainText)->Arg(1000)->Arg(100000)->Unit(benchmark::kMicrosecond);

// An object without properties: "$CALC" needs one, the identifiers find nothing on it.
class TLabelObject : public Bo_ns::IQXMClass
{
public:
    TLabelObject()
        : IQXMClass(&Bo_ns::EmptyClassID)
    {}
};

// A label of as many pieces as the argument, each with what the database's attribute texts
// hold: "[ ]" groups, nested "$CALC", "^" and $-identifiers.
void BM_ExpandLabelText(benchmark::State& state)
{
    const auto pieces = static_cast<int>(state.range(0));
    UString text;
    for (int i = 0; i < pieces; ++i)
        text += u"Slot [$CALC(2*3+1)] ^$Gain $CALC($CALC(1+2)*4) [a[$Name]b] ";
    TLabelObject object;
    std::size_t length = 0;
    for (auto _ : state) {
        const UString expanded = Hwinfo_ns::ExpandExpressionText(&object, text, u"", 0);
        length = expanded.size();
        benchmark::DoNotOptimize(expanded.data());
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(text.size()));
    // Seconds per character, shown as the time of one.
    state.counters["per_char"] = benchmark::Counter(static_cast<double>(text.size()),
                                                    benchmark::Counter::kIsIterationInvariantRate
                                                        | benchmark::Counter::kInvert);
    state.counters["length"] = static_cast<double>(length);
}
BENCHMARK(BM_ExpandLabelText)->Arg(100)->Arg(10000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();

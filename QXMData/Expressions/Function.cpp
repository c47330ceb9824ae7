/*
 * Recognises "$" functions in a sequence's text and applies them to values. ScanFunction packs a
 * name into a number, finds it among keys built at compile time, and appends a node whose text is
 * the bare argument. Evaluate changes the value already in the result, whereas Print may run the
 * same Apply on the argument text. A table position doubles as the TFunctionNumber, so the table
 * and that enum must keep the same order.
 */
#include "Function.h"

#include "Expression.h"
#include "Parser.h"
#include "ScanRules.h"

#include <Platform/Base/VarType.h>
#include <Platform/Text/CaseMapping.h>
#include <Platform/Text/Format.h>
#include <QXMData/Properties/PropertyData.h>

#include <iterator>

namespace Qxmparser {

using Bo_ns::IQXMClass;
using Bo_ns::TQXMPropertyData;
using Platform::UStringView;

constexpr TFunctionEntry FunctionTable[7] = {
    {u"$ABS", rcSuccess, 1},       {u"$CALC", rcSuccess, 0},   {u"$STRTOID", rcSuccess, 1},
    {u"$IDTOSTR", rcSuccess, 1},   {u"$UPCASE", rcSuccess, 0}, {u"$LOCASE", rcSuccess, 0},
    {u"$IMPORTED", rcImported, 1},
};

static const TFunctionEntry& EntryOf(TFunctionNumber number)
{
    return FunctionTable[static_cast<std::size_t>(number)];
}

// A function name as one number of seven bits a character, letters upper-cased: the run of
// name characters is compared with each name by one comparison. Names have at most nine
// characters and hold no character 0, so names of different lengths never share a number.
constexpr std::int32_t LongestFunctionName = 9;

static constexpr std::uint64_t FunctionNameCode(char16_t c)
{
    return c >= u'a' && c <= u'z' ? c - u'a' + u'A' : c;
}

// Nine characters of seven bits take 63 of the 64 bits. "$ABS" is 36, 65, 66, 83, which packs to
// 76570963; "$abs" gives the same number because letters are upper-cased first.
struct TFunctionKeys
{
    std::uint64_t Keys[std::size(FunctionTable)] = {};
    constexpr TFunctionKeys()
    {
        for (std::size_t i = 0; i < std::size(FunctionTable); ++i) {
            for (const char16_t c : FunctionTable[i].Name)
                Keys[i] = Keys[i] << 7 | FunctionNameCode(c);
        }
    }
};

constexpr TFunctionKeys FunctionKeys;
static_assert(
    [] {
        for (const TFunctionEntry& entry : FunctionTable) {
            if (entry.Name.size() > LongestFunctionName)
                return false;
        }
        return true;
    }(),
    "a function name is too long for its number");

TFunction::TFunction(const TExpressionBase* parent, TFunctionNumber number, UStringView argument)
    : TExpressionBase(
        parent, TNodeKind::Function, argument.data(), static_cast<std::int32_t>(argument.size()))
    , FNumber(number)
{}

void TFunction::Apply(TQXMPropertyData& value,
                      IQXMClass* object,
                      UStringView objectText,
                      std::uint32_t flags) const
{
    // Calc and the case functions act on text only; a value of another type passes through them
    // unchanged.
    const bool isText = value.GetVarType() == Platform::VT_BSTR;
    switch (FNumber) {
    case TFunctionNumber::Abs:
        return;
    case TFunctionNumber::Calc: {
        if (!isText)
            return;
        // The text is parsed as an expression of its own, one level below this node, and evaluated
        // with text mode off. The outcome goes into a separate value that replaces the old one
        // only after evaluation has ended.
        const TQXMParser parser(UStringView(value.AsWideText()), GetDepth() + 1);
        TQXMPropertyData calculated;
        (void)parser.Evaluate(calculated, object, objectText, flags & ~pfTextMode);
        value = std::move(calculated);
        return;
    }
    case TFunctionNumber::StrToId:
        value.Clear();
        return;
    case TFunctionNumber::IdToStr:
        value.AssignBSTR(u"");
        return;
    case TFunctionNumber::UpCase:
    case TFunctionNumber::Imported:
        if (isText)
            value.AssignBSTR(Platform::UpperCase(value.AsWideText()));
        return;
    case TFunctionNumber::LoCase:
        if (isText)
            value.AssignBSTR(Platform::LowerCase(value.AsWideText()));
        return;
    }
}

std::int32_t TFunction::Evaluate(TQXMPropertyData& result,
                                 IQXMClass* object,
                                 UStringView objectText,
                                 std::uint32_t flags) const
{
    Apply(result, object, objectText, flags);
    // The code depends on the table entry alone, not on what Apply did: $IMPORTED answers
    // rcImported, the others rcSuccess.
    return EntryOf(FNumber).Code;
}

std::int32_t TFunction::Print(Platform::UString& output,
                              IQXMClass* object,
                              UStringView objectText,
                              std::uint32_t flags) const
{
    // The output may already hold text from earlier nodes, so the answer counts only what is
    // appended here.
    const std::size_t start = output.size();
    const TFunctionEntry& entry = EntryOf(FNumber);
    // The token excludes name and brackets, so both are put back. The name comes from the table:
    // "$abs(5)" prints as "$ABS(5)".
    if (entry.PrintMode == 1 || (flags & pfFunctionsAsWritten) != 0) {
        output += entry.Name;
        output += u'(';
        output += GetToken();
        output += u')';
        return static_cast<std::int32_t>(output.size() - start);
    }
    TQXMPropertyData value;
    // No preceding value exists while printing, so the argument stands in for it: "$UPCASE(abc)"
    // prints "ABC".
    value.AssignBSTR(GetToken());
    Apply(value, object, objectText, flags);
    if (value.GetVarType() == Platform::VT_I4)
        output += Platform::Format(u"%d", value.AsInt());
    else if (const char16_t* text = value.AsWideText())
        output += text;
    return static_cast<std::int32_t>(output.size() - start);
}

std::int32_t ScanFunction(TExpression& sequence, std::int32_t position)
{
    const char16_t* text = sequence.GetText();
    const std::int32_t length = sequence.GetLength();
    if (!MayStartFunction(text, position, length))
        return 0;
    const std::int32_t name =
        text[position] == u'\\' && position + 1 < length ? position + 2 : position;
    // The run's number grows with each character; a run longer than every name is none.
    std::int32_t afterName = name;
    std::uint64_t key = 0;
    while (afterName < length && FunctionNameChars.Has(text[afterName])) {
        key = key << 7 | FunctionNameCode(text[afterName]);
        ++afterName;
    }
    // From the tenth character on, leading bits are shifted out of the key, so a longer run could
    // match a name by accident.
    if (afterName - name > LongestFunctionName)
        return 0;
    std::size_t found = std::size(FunctionTable);
    for (std::size_t i = 0; i < std::size(FunctionTable); ++i) {
        if (FunctionKeys.Keys[i] == key)
            found = i;
    }
    if (found == std::size(FunctionTable))
        return 0;
    // At least one character, then on while a bracket is open.
    std::int32_t open = 0;
    std::int32_t end = afterName;
    if (end < length) {
        do {
            if (text[end] == u'(')
                ++open;
            else if (text[end] == u')')
                --open;
            end += StepChar(text, end, length);
        } while (end < length && open > 0);
    }
    // Counting brackets keeps inner ones in the argument. "$CALC((1+2)*3)" has afterName 5 and end
    // 14, giving the seven characters "(1+2)*3"; "()" gives an empty argument.
    UStringView argument;
    if (afterName < length && text[afterName] == u'(' && end - 1 > afterName + 1)
        argument = UStringView(text + afterName + 1, static_cast<std::size_t>(end - afterName - 2));
    else
        argument = UStringView(text + afterName, 0);
    const auto number = static_cast<TFunctionNumber>(found);
    sequence.AddChild(NewNode<TFunction>(sequence.GetMemory(), &sequence, number, argument));
    // Counted from position, not name, so a leading backslash pair is consumed along with the
    // function.
    return end - position;
}

}  // namespace Qxmparser

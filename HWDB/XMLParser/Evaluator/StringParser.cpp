/*
 * Evaluates text expressions made of integers, "$" identifiers, functions, groups in brackets and
 * operators. ParseExpression works level by level: EvaluateLevel replaces functions and groups by
 * their values as text, and the flat text that remains is split at "," and ":" and then joined by
 * priority. Operands end in TStringParser::GetValue, which resolves a dotted name to an object and
 * asks it for a property, resource or constant; TStringParser::Set carries out assignments. A
 * failed evaluation is passed on as UndefinedValue. The levels share a nesting counter per thread
 * and one operator map, built on first use.
 */
#include "StringParser.h"

#include "ObjectIDRuns.h"
#include "StringParserInternal.h"

#include <HWDB/XMLParser/Core/NameHash.h>
#include <HWDB/XMLParser/Database/GlobalHWInfoDB.h>
#include <Platform/Text/CaseMapping.h>
#include <Platform/Text/Format.h>
#include <Platform/Text/StrToInt.h>
#include <QXMData/Class/QXMClass.h>
#include <QXMData/Core/BlockObject.h>
#include <QXMData/Core/ContainerInterfaces.h>
#include <QXMData/Core/ObjectsList.h>
#include <QXMData/HWInfo/HWConfigControlActionIntf.h>
#include <QXMData/HWInfo/HWConfigPartIntf.h>
#include <QXMData/HWInfo/HWInfoDBIntf.h>
#include <QXMData/HWInfo/HWInfoIntf.h>
#include <QXMData/Properties/QXMPropertyManager.h>
#include <QXMUtil/Log/InfoFormatter.h>
#include <QXMUtil/Log/LogFlags.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>
#include <vector>

namespace Hwinfo_ns {

using Platform::UString;
using Platform::UStringView;
using StringParserDetail::Apply;
using StringParserDetail::EvaluateValue;
using StringParserDetail::EvaluateWithRuns;
using StringParserDetail::FnCalc;
using StringParserDetail::FnIDToStr;
using StringParserDetail::FnObjectID;
using StringParserDetail::FnStrToID;
using StringParserDetail::FunctionChars;
using StringParserDetail::FunctionNameAt;
using StringParserDetail::GetLine;
using StringParserDetail::Hex8;
using StringParserDetail::IdentifierChars;
using StringParserDetail::MaxNesting;
using StringParserDetail::NestingLevel;
using StringParserDetail::NextOperator;
using StringParserDetail::ParseNested;
using StringParserDetail::TLevel;
using StringParserDetail::TLevelText;
using StringParserDetail::TObjectIDRuns;
using enum StringParserDetail::TOperator;

namespace {

constexpr std::uint32_t TextLine = Qxminfo_ns::LogMessageGenerator | 6;
constexpr std::uint32_t SetMessage = Qxminfo_ns::LogMessageGenerator | Qxminfo_ns::LogLevelInfo;

constexpr char16_t OperatorChars[] = u"+-*/=^:,";
constexpr char16_t WordChars[] = u"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz_";
constexpr char16_t LiteralChars[] = u"0123456789abcdefABCDEFXx-";

constexpr char16_t FnImported[] = u"$IMPORTED";
constexpr char16_t FnAbs[] = u"$ABS";
constexpr char16_t KwObjectExists[] = u"OBJECTEXISTS";
constexpr char16_t KwContext[] = u"$CONTEXT";
constexpr char16_t ResourcePrefix[] = u"RESOURCE.";

// A lower priority number binds more tightly. Comparisons (3) come before "*" (4), and that before
// "+" (5): "2*3=3" is 2*(3=3) and gives 2. "AND" and "OR" share 5 with "+" and "-", so these join
// in the order written.
constexpr TOpInfo Operators[] = {
    {3, u"NOP", 0, opNop},   {1, u"*", 4, opMul},           {1, u"/", 4, opDiv},
    {1, u"+", 5, opAdd},     {1, u"-", 5, opSub},           {1, u"=", 3, opEqual},
    {2, u"EQ", 3, opEQ},     {2, u"NE", 3, opNE},           {2, u"GT", 3, opGT},
    {2, u"LT", 3, opLT},     {3, u"AND", 5, opAnd},         {2, u"OR", 5, opOr},
    {4, u"BAND", 6, opBAnd}, {3, u"BOR", 6, opBOr},         {3, u"MAX", 7, opMax},
    {3, u"MIN", 7, opMin},   {7, u"ALIGNUP", 7, opAlignUp}, {9, u"ALIGNDOWN", 7, opAlignDown},
    {3, u"SQR", 3, opSqr},   {3, u"POW", 3, opPow},         {1, u"^", 5, opCaret},
    {1, u":", 9, opAssign},  {1, u",", 10, opSequence},     {2, u"GE", 3, opGE},
    {2, u"LE", 3, opLE},     {3, u"MOD", 3, opMod},
};

std::unique_ptr<TOperatorMap>& OperatorMap()
{
    static std::unique_ptr<TOperatorMap> map;
    return map;
}

bool Contains(UStringView characters, char16_t unit)
{
    return characters.find(unit) != UStringView::npos;
}

// A set of ASCII characters, one bit each: the scans ask it of every character they pass,
// where a search of the set's text would cost a step per member.
class TAsciiSet
{
public:
    // Characters outside ASCII have no bit and are left out. The upper bits of a character pick
    // the word and its low six bits the place: "A" (65) is bit 1 of word 1.
    explicit constexpr TAsciiSet(UStringView characters)
    {
        for (const char16_t unit : characters) {
            if (unit < 0x80)
                FBits[unit >> 6] |= std::uint64_t{1} << (unit & 63);
        }
    }
    constexpr bool Has(char16_t unit) const
    {
        return unit < 0x80 && ((FBits[unit >> 6] >> (unit & 63)) & 1) != 0;
    }

private:
    std::uint64_t FBits[2]{};
};

// The sets hold ASCII characters only, so each answers as a search of its text.
constexpr TAsciiSet OperatorSet{OperatorChars};
constexpr TAsciiSet WordSet{WordChars};
constexpr TAsciiSet LiteralSet{LiteralChars};
constexpr TAsciiSet FunctionSet{FunctionChars};
constexpr TAsciiSet IdentifierSet{IdentifierChars};

// TakeSpan over a set.
UStringView TakeSpanOf(UStringView text, std::size_t& position, const TAsciiSet& set)
{
    const std::size_t start = position;
    while (position < text.size() && set.Has(text[position]))
        ++position;
    return text.substr(start, position - start);
}

// Keeps the low 32 bits, so results computed in 64 bits wrap round: 2147483647 + 1 becomes
// -2147483648.
std::int32_t Wrap(std::int64_t value)
{
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(value));
}

// The quotient and remainder of INT_MIN by -1 do not fit, and the processor traps on them as
// on a division by 0.
bool DividesSafely(std::int32_t a, std::int32_t b)
{
    return b != 0 && !(a == std::numeric_limits<std::int32_t>::min() && b == -1);
}

// The fraction is cut off: 2 to the power -1 is 0.5 and gives 0. A result outside the int range is
// turned away before the cast, whose behaviour would be undefined for it: 2 to the power 31 gives
// UndefinedValue, and so does 0 to the power -1, which is infinite.
std::int32_t Power(std::int32_t a, std::int32_t b)
{
    const double result = std::trunc(std::pow(static_cast<double>(a), static_cast<double>(b)));
    if (!std::isfinite(result) || result < std::numeric_limits<std::int32_t>::min()
        || result > std::numeric_limits<std::int32_t>::max())
        return UndefinedValue;
    return static_cast<std::int32_t>(result);
}

}  // namespace

// Takes both operands as plain numbers; the callers deal with UndefinedValue beforehand. Both are
// already evaluated here, so AND and OR do not spare the right side.
std::int32_t StringParserDetail::Apply(std::int32_t index, std::int32_t a, std::int32_t b)
{
    switch (index) {
    case opMul:
        return Wrap(static_cast<std::int64_t>(a) * b);
    case opDiv:
        return DividesSafely(a, b) ? a / b : UndefinedValue;
    case opAdd:
        return Wrap(static_cast<std::int64_t>(a) + b);
    case opSub:
        return Wrap(static_cast<std::int64_t>(a) - b);
    case opEqual:
    case opEQ:
        return a == b ? 1 : 0;
    case opNE:
        return a != b ? 1 : 0;
    case opGT:
        return a > b ? 1 : 0;
    case opLT:
        return a < b ? 1 : 0;
    case opGE:
        return a >= b ? 1 : 0;
    case opLE:
        return a <= b ? 1 : 0;
    case opAnd:
        return a != 0 && b != 0 ? 1 : 0;
    case opOr:
        return a != 0 || b != 0 ? 1 : 0;
    case opBAnd:
        return a & b;
    case opBOr:
        return a | b;
    case opMax:
        return std::max(a, b);
    case opMin:
        return std::min(a, b);
    case opAlignUp:
        return DividesSafely(a, b) ? Wrap(static_cast<std::int64_t>(a) - a % b + b)
                                   : UndefinedValue;
    // The remainder has the sign of a, so the rounding goes towards 0: 13 by 8 gives 8, and -13 by
    // 8 gives -8.
    case opAlignDown:
        return DividesSafely(a, b) ? a - a % b : UndefinedValue;
    // Uses the right operand alone. In "SQR 10" the missing left operand evaluates to 0 and is
    // ignored, and the root is cut to 3.
    case opSqr:
        return b < 0 ? UndefinedValue
                     : static_cast<std::int32_t>(std::sqrt(static_cast<double>(b)));
    case opPow:
        return Power(a, b);
    case opMod:
        return DividesSafely(a, b) ? a % b : UndefinedValue;
    default:
        // "^" has no function of its own.
        return UndefinedValue;
    }
}

namespace {

UString Decimal(std::int32_t value)
{
    return Platform::Format(u"%d", value);
}

UString ClassNameOf(Bo_ns::IQXMClass* object)
{
    const auto* block = dynamic_cast<const Bo_ns::IBlockObject*>(object);
    return block ? block->GetClassName() : UString();
}

Bo_ns::IQXMClass* ObjectByUniqueName(UStringView name)
{
    return dynamic_cast<Bo_ns::IQXMClass*>(Bo_ns::GetBlockObjectByUniqueName(name));
}

bool CallFollows(UStringView text, std::size_t behindName)
{
    return behindName < text.size() && text[behindName] == u'(';
}

}  // namespace

int& StringParserDetail::NestingLevel()
{
    thread_local int level = 0;
    return level;
}

// The text holds no sign, so put back into an expression it is one literal and not a "-" operator
// with an operand behind it.
UString StringParserDetail::Hex8(std::uint32_t value)
{
    return Platform::Format(u"0x%08X", value);
}

std::int32_t StringParserDetail::ParseNested(Bo_ns::IQXMClass* object,
                                             UStringView text,
                                             UStringView contextName,
                                             std::uint32_t flags)
{
    const TLevel nesting(NestingLevel(), MaxNesting);
    return nesting.TooDeep() ? UndefinedValue : ParseExpression(object, text, contextName, flags);
}

const TOperatorMap& GetOperatorMap()
{
    auto& map = OperatorMap();
    if (!map) {
        map = std::make_unique<TOperatorMap>();
        // Each name is stored as written and in lower case: "AND" and "and" are operators, "And"
        // is not. The values point into the constant table, so they outlive a release of the map.
        for (const TOpInfo& entry : Operators) {
            const UString name(entry.Name);
            (*map)[name] = &entry;
            (*map)[Platform::LowerCase(name)] = &entry;
        }
    }
    return *map;
}

void ReleaseOperatorMap()
{
    OperatorMap().reset();
}

UStringView TakeSpan(UStringView text, std::size_t& position, UStringView characters)
{
    const std::size_t start = position;
    while (position < text.size() && Contains(characters, text[position]))
        ++position;
    return text.substr(start, position - start);
}

// Expects the opening character at position, since the group is cut from position + 1. For
// "(a(b)c)" at 0 it returns "a(b)c" and leaves position at 6, on the closing character itself.
// Without a matching close, position stays as it was.
std::optional<UStringView>
TakeGroup(UStringView text, std::size_t& position, char16_t open, char16_t close)
{
    std::size_t depth = 0;
    bool opened = false;
    for (std::size_t i = position; i < text.size(); ++i) {
        if (text[i] == open) {
            ++depth;
            opened = true;
        } else if (text[i] == close && opened) {
            if (--depth == 0) {
                const UStringView group = text.substr(position + 1, i - position - 1);
                position = i;
                return group;
            }
        }
    }
    return std::nullopt;
}

// Cuts the identifier in place. Of "A~B~C", selector 0 leaves "A", 1 leaves "B~C" and 2 leaves
// "C". Selector 3 fails, and the identifier is by then already cut to "C".
bool SelectIdentifierPart(UString& identifier, std::int32_t selector)
{
    if (selector <= 0) {
        if (const std::size_t tilde = identifier.find(u'~'); tilde != UString::npos)
            identifier.erase(tilde);
        return true;
    }
    for (std::int32_t i = 0; i < selector; ++i) {
        const std::size_t tilde = identifier.find(u'~');
        if (tilde == UString::npos)
            return false;
        identifier.erase(0, tilde + 1);
    }
    return true;
}

namespace {

// "$CONTEXT.rest" becomes the context object's full unique name and the rest.
void ResolveContextPrefix(Bo_ns::IQXMClass*& object, UString& path)
{
    // 9 is the length of "$CONTEXT." with its dot. For an object with the full name "A.B",
    // "$CONTEXT.Size" becomes "A.B.Size".
    const UString rest = path.size() > 9 ? path.substr(9) : UString();
    const auto* block = dynamic_cast<const Bo_ns::IBlockObject*>(object);
    const UString owner = block ? block->GetFullUniqueName() : UString();
    path = owner.empty() ? rest : owner + u"." + rest;
    // Cleared so that the object is looked up from the path, which now begins with the full name.
    object = nullptr;
}

std::size_t LeadingDollars(UStringView text, std::size_t from)
{
    const std::size_t end = text.find_first_not_of(u'$', from);
    return (end == UStringView::npos ? text.size() : end) - from;
}

// "A.B[2].C": each indexed element becomes the unique name of the element at that index of
// the child vector of that element name, when there is one.
UString ResolveIndexes(const UString& path)
{
    const std::size_t longest = Bo_ns::GetLongestUniqueNameLength();
    UString accumulated;
    std::size_t dollars = 0;  // the leading "$" of accumulated, which the look-up drops
    std::size_t start = 0;
    // The bound includes path.size(), so the empty element behind a final "." is kept and "A."
    // comes out unchanged.
    while (start <= path.size()) {
        std::size_t end = path.find(u'.', start);
        if (end == UString::npos)
            end = path.size();
        UString element = path.substr(start, end - start);
        if (const std::size_t open = element.find(u'['); open != UString::npos) {
            std::size_t position = open + 1;
            const UStringView literal = TakeSpanOf(element, position, LiteralSet);
            std::int32_t index = -1;
            // literal is a view into element, so the number must be read before the erase, which
            // also drops the "]" and what follows it.
            const bool readable = Platform::TryStrToInt(literal, index);
            element.erase(open);
            // A text longer than the longest unique name cannot name an object, so the look-up is
            // spared. The leading "$" do not count towards that length.
            Bo_ns::IBlockObject* owner = accumulated.size() - dollars > longest
                                             ? nullptr
                                             : Bo_ns::GetBlockObjectByUniqueName(accumulated);
            const auto* vector = dynamic_cast<const Bo_ns::IBOBaseVector*>(
                owner ? owner->GetChildByElemName(element) : nullptr);
            // The cast turns -1 into 4294967295, so one comparison rejects an index at either end.
            // The element then goes on under its name without the index.
            if (vector && readable && static_cast<std::uint32_t>(index) < vector->Size()) {
                if (const Bo_ns::IBlockObject* item =
                        vector->GetByIndex(static_cast<std::uint32_t>(index))) {
                    const UString full = item->GetFullUniqueName();
                    const std::size_t last = full.rfind(u'.');
                    accumulated = last == UString::npos ? UString() : full.substr(0, last);
                    dollars = LeadingDollars(accumulated, 0);
                    element = item->GetUniqueName();
                } else {
                    // An index in range with no item behind it is joined to the name: "B[2]"
                    // becomes "B2".
                    element += Decimal(index);
                }
            }
        }
        const std::size_t before = accumulated.size();
        if (before != 0)
            accumulated += u'.';
        accumulated += element;
        // A new element can lengthen the leading run of "$" while there is nothing else in front
        // of it. The count goes on from before, so earlier characters are not read again.
        if (dollars == before)
            dollars = before + LeadingDollars(accumulated, before);
        start = end + 1;
    }
    return accumulated;
}

}  // namespace

// On entry both name and path hold the whole dotted text. On a match object is the one found, name
// the rest and path empty. Otherwise path keeps the front that named no object, and object stays
// as it was, or null after "$CONTEXT".
void ResolveIdentifierContext(UString& name, Bo_ns::IQXMClass*& object, UString& path)
{
    if (name.starts_with(KwContext))
        ResolveContextPrefix(object, path);
    if (path.find(u'[') != UString::npos)
        path = ResolveIndexes(path);
    const auto dots = static_cast<std::int32_t>(std::count(path.begin(), path.end(), u'.'));
    path = UString(WithoutDollars(path));
    std::size_t last = path.rfind(u'.');
    if (last == UString::npos) {
        path.clear();
        return;
    }
    // The path is the text before last and the name the text behind it, cut only once the
    // split is found, so a name of many "." is not built up again for every one.
    const std::size_t longest = Bo_ns::GetLongestUniqueNameLength();
    // Tries the longest front first. For "A.B.C" that is "A.B" with the name "C", then "A" with
    // "B.C". When neither is an object, the split stays at the first dot: path "A", name "B.C".
    for (std::int32_t i = 0; i < dots; ++i) {
        if (last <= longest) {
            if (Bo_ns::IQXMClass* found = ObjectByUniqueName(UStringView(path).substr(0, last))) {
                object = found;
                name = path.substr(last + 1);
                path.clear();
                return;
            }
        }
        // For a dot at the very start last - 1 would wrap round, and rfind would search the whole
        // text again.
        const std::size_t previous = last == 0 ? UString::npos : path.rfind(u'.', last - 1);
        if (previous == UString::npos)
            break;
        last = previous;
    }
    name = path.substr(last + 1);
    path.erase(last);
}

StringParserDetail::TLevelText::TLevelText(UStringView text, std::size_t begin)
    : FText(text)
    , FBegin(begin)
    , FPending(begin)
{}

// Calls must come from left to right, with from not before the end of the last replacement. In
// "1+(2*3)+4", replacing 2 to 7 by "6" makes the copy "1+6" and leaves 7 pending; Finish(9) adds
// "+4".
void StringParserDetail::TLevelText::Replace(std::size_t from, std::size_t to, UStringView value)
{
    FCopy.append(FText.substr(FPending, from - FPending));
    FCopy.append(value);
    FPending = to;
    FCopied = true;
}

// To be called once, as a second call would append the tail again. The result points into the
// source text or into this object's copy, so it must not outlive them.
UStringView StringParserDetail::TLevelText::Finish(std::size_t end)
{
    if (!FCopied)
        return FText.substr(FBegin, end - FBegin);
    FCopy.append(FText.substr(FPending, end - FPending));
    return FCopy;
}

// Tells where a position not yet copied will stand in the finished text. In the example at
// Replace, position 7 becomes 3.
std::size_t StringParserDetail::TLevelText::LevelPosition(std::size_t position) const
{
    return FCopy.size() + (position - FPending);
}

namespace {

// One less than the array size because of the terminating zero. A longer function name added to
// EvaluateLevel must be listed here too, or FunctionNameAt would turn it away.
constexpr std::size_t LongestFunctionName =
    std::max({std::size(FnImported), std::size(FnAbs), std::size(FnStrToID), std::size(FnObjectID)})
    - 1;

}  // namespace

UString StringParserDetail::FunctionNameAt(UStringView text, std::size_t& position)
{
    std::size_t length = 0;
    // One character more than the longest name is enough to tell that a run is too long, so a long
    // run of "$" is not walked to its end from each of them. The empty result then means that no
    // function stands here.
    const UStringView run =
        TakeSpanOf(text.substr(position, LongestFunctionName + 1), length, FunctionSet);
    position += length;
    return run.size() > LongestFunctionName ? UString() : Platform::UpperCase(run);
}

namespace {

// The position of the ")" that closes the group the position stands in, nesting counted; the
// end of the text when it is never closed.
std::size_t CloseOf(UStringView text, std::size_t position)
{
    for (std::size_t depth = 1; position < text.size(); ++position) {
        if (text[position] == u'(')
            ++depth;
        else if (text[position] == u')' && --depth == 0)
            return position;
    }
    return text.size();
}

}  // namespace

// On success runBegin is the operator's first character and position the one behind it: the
// operand before ends at runBegin, and the next one begins at position.
const TOpInfo* StringParserDetail::NextOperator(const TOperatorMap& operators,
                                                UStringView text,
                                                std::size_t& position,
                                                std::size_t& runBegin)
{
    while (position < text.size()) {
        const std::size_t start = position;
        // A run is looked up whole, so "MAXIMUM" and "LIMIT_MAX" are not taken for "MAX".
        // Characters in neither set, such as digits and blanks, are stepped over one by one.
        UStringView run = TakeSpanOf(text, position, OperatorSet);
        if (run.empty())
            run = TakeSpanOf(text, position, WordSet);
        if (run.empty()) {
            ++position;
            continue;
        }
        if (const auto found = operators.find(run);
            found != operators.end() && found->second->Index != opNop) {
            runBegin = start;
            return found->second;
        }
    }
    return nullptr;
}

std::int32_t StringParserDetail::EvaluateValue(Bo_ns::IQXMClass* object,
                                               UStringView text,
                                               UStringView contextName,
                                               std::uint32_t flags)
{
    // The first literal character or "$" decides the operand. Other characters before it are
    // skipped, and text behind the value is not looked at.
    for (std::size_t k = 0; k < text.size(); ++k) {
        std::size_t position = k;
        if (LiteralSet.Has(text[k])) {
            std::int32_t value = 0;
            return Platform::TryStrToInt(TakeSpanOf(text, position, LiteralSet), value)
                       ? value
                       : UndefinedValue;
        }
        if (text[k] == u'$') {
            UString identifier(TakeSpanOf(text, position, IdentifierSet));
            // The context goes in behind the "$": with the context "Cpu", "$Size" is looked up as
            // "$Cpu.Size".
            if (!contextName.empty())
                identifier.insert(1, UString(contextName) + u".");
            std::int32_t value = UndefinedValue;
            return TStringParser::GetValue(identifier, value, object, 0, flags) ? value
                                                                                : UndefinedValue;
        }
    }
    // An operand without a value counts as 0, which is what makes a leading sign work: "-5" is
    // evaluated as 0 - 5.
    return 0;
}

namespace {

// A text without "," and ":" operators, split as at its rightmost operator of the loosest
// priority, and its parts alike. Operators of one priority thus join from the left, so one
// pass from the left evaluates it: an operand waits with its operator until an operator of
// the same or a looser priority comes. The operands are evaluated from left to right, as the
// split evaluates them.
std::int32_t EvaluateChain(const TOperatorMap& operators,
                           Bo_ns::IQXMClass* object,
                           UStringView text,
                           UStringView contextName,
                           std::uint32_t flags)
{
    struct TWaiting
    {
        std::int32_t Left;
        const TOpInfo* Operator;
    };
    // The waiting operators bind ever more tightly, so there is at most one per priority.
    std::array<TWaiting, std::size(Operators)> waiting{};
    std::size_t count = 0;
    std::size_t operandBegin = 0;
    std::size_t position = 0;
    std::size_t runBegin = 0;
    for (;;) {
        const TOpInfo* next = NextOperator(operators, text, position, runBegin);
        const std::size_t operandEnd = next ? runBegin : text.size();
        std::int32_t value = EvaluateValue(
            object, text.substr(operandBegin, operandEnd - operandBegin), contextName, flags);
        // In "10-4-3" the second "-" binds no tighter than the waiting one, so 10-4 is settled
        // first, giving 6 and then 3. In "2+3*4" the "*" is tighter, so 2 waits until the end and
        // the result is 14.
        while (count > 0 && (!next || waiting[count - 1].Operator->Priority <= next->Priority)) {
            const TWaiting& left = waiting[--count];
            value = left.Left == UndefinedValue || value == UndefinedValue
                        ? UndefinedValue
                        : Apply(left.Operator->Index, left.Left, value);
        }
        if (!next)
            return value;
        waiting[count++] = {value, next};
        operandBegin = position;
    }
}

// A text without groups: "," is the loosest operator, so the text is a sequence of parts
// evaluated from the left, the last one giving the value; ":" comes next, so in a part the
// rightmost ":" assigns the value behind it to the text in front of it, which is not
// evaluated.
std::int32_t EvaluateOperators(Bo_ns::IQXMClass* object,
                               UStringView text,
                               UStringView contextName,
                               std::uint32_t flags)
{
    const TOperatorMap& operators = GetOperatorMap();
    std::int32_t result = 0;
    std::size_t partBegin = 0;
    std::size_t assignBegin = UStringView::npos;
    std::size_t assignEnd = 0;
    std::size_t position = 0;
    std::size_t runBegin = 0;
    for (;;) {
        const TOpInfo* next = NextOperator(operators, text, position, runBegin);
        if (next && next->Index == opAssign) {
            // A later ":" in the part overwrites this, so "$A:$B:5" hands Set the text "$A:$B"
            // with 5.
            assignBegin = runBegin;
            assignEnd = position;
            continue;
        }
        if (next && next->Index != opSequence)
            continue;
        const std::size_t partEnd = next ? runBegin : text.size();
        if (assignBegin == UStringView::npos) {
            result = EvaluateChain(operators, object, text.substr(partBegin, partEnd - partBegin),
                                   contextName, flags);
        } else {
            const std::int32_t value = EvaluateChain(
                operators, object, text.substr(assignEnd, partEnd - assignEnd), contextName, flags);
            // The result of an assignment is the code that Set returns, not the value assigned.
            result = TStringParser::Set(
                Platform::Trim(text.substr(partBegin, assignBegin - partBegin)), value, object);
        }
        if (!next)
            return result;
        // The next part starts with no ":" found. After a final "," the last part is empty, so
        // "5," gives 0.
        partBegin = position;
        assignBegin = UStringView::npos;
    }
}

std::int32_t EvaluateGroup(Bo_ns::IQXMClass* object,
                           UStringView text,
                           std::size_t& position,
                           UStringView contextName,
                           std::uint32_t flags);

// One level of the text from the position: its groups and functions are replaced by their
// values from the left, then its operators are split. The level of a group ends at the ")"
// that closes it, where the position is left; the outer level ends with the text. Only the
// outer level can hold a "(" that is never closed: inside a closed group every "(" is closed
// too.
std::int32_t EvaluateLevel(Bo_ns::IQXMClass* object,
                           UStringView text,
                           std::size_t& position,
                           bool inGroup,
                           UStringView contextName,
                           std::uint32_t flags)
{
    TLevelText level(text, position);
    TObjectIDRuns runs(object);
    std::size_t i = position;
    while (i < text.size() && !(inGroup && text[i] == u')')) {
        const char16_t unit = text[i];
        if (unit == u'(') {
            // Nothing of a group is evaluated before its ")" is known to come.
            if (!inGroup && CloseOf(text, i + 1) == text.size())
                return UndefinedValue;
            // EvaluateGroup moves close to the matching ")", so the replacement covers both
            // brackets: "2*(3+4)" becomes "2*7".
            std::size_t close = i + 1;
            const std::int32_t value = EvaluateGroup(object, text, close, contextName, flags);
            level.Replace(i, close + 1, Decimal(value));
            i = close + 1;
            // The text was scanned again from its start after each group.
            runs.Scan(0, UStringView::npos);
            continue;
        }
        if (unit != u'$' || !object) {
            ++i;
            continue;
        }
        std::size_t behind = i;
        const UString function = FunctionNameAt(text, behind);
        if (function == FnObjectID) {
            const auto* block = dynamic_cast<const Bo_ns::IBlockObject*>(object);
            const std::uint32_t id = block ? block->GetID() : 0;
            if (block)
                Qxminfo_ns::LogMessage(GetLine, u"Get: ObjectID = %d (0x%08x)", id, id);
            // Must come before Replace, which moves Pending past the names that Add looks back
            // over.
            runs.Add(text, i, level);
            level.Replace(i, behind, Platform::Format(u"%u", id));
            i = behind;
            continue;
        }
        const bool known = function == FnImported || function == FnAbs
                           || (function == FnStrToID && GlobalHWInfoDB());
        // The step is one character and not the whole run, so a function that begins at a later
        // "$" of the same run is still found.
        if (!known || !CallFollows(text, behind)) {
            ++i;
            continue;
        }
        std::size_t argument = behind + 1;
        if (!inGroup && CloseOf(text, argument) == text.size())
            return UndefinedValue;
        if (function == FnImported) {
            // The flag is passed on to what stands inside the brackets. Their value becomes that
            // of the whole level, so operators in front are not applied either: "5+$IMPORTED(3)"
            // gives 3.
            const std::int32_t value =
                EvaluateGroup(object, text, argument, contextName, flags | spfImported);
            // The rest of the level is not evaluated.
            position = inGroup ? CloseOf(text, argument + 1) : text.size();
            return value;
        }
        UString inserted;
        if (function == FnAbs) {
            const std::int32_t value = EvaluateGroup(object, text, argument, contextName, flags);
            // Negating as unsigned is defined for the smallest int too: -2147483648 gives
            // 0x80000000, and -5 gives 0x00000005.
            const auto magnitude = static_cast<std::uint32_t>(value);
            inserted = Hex8(value < 0 ? 0u - magnitude : magnitude);
        } else {
            // The argument is expanded as text and hashed, not evaluated as an expression.
            const std::size_t close = CloseOf(text, argument);
            const UString expanded = ExpandExpressionText(
                object, text.substr(argument, close - argument), contextName, flags);
            inserted = Hex8(GlobalHWInfoDB()->GetStringHash(expanded));
            argument = close;
        }
        runs.Add(text, i, level);
        level.Replace(i, argument + 1, inserted);
        i = argument + 1;
    }
    position = i;
    const UStringView flat = level.Finish(i);
    return runs.Empty() ? EvaluateOperators(object, flat, contextName, flags)
                        : EvaluateWithRuns(object, flat, runs, contextName, flags);
}

// The group whose text begins at the position, one level deeper than the text around it; the
// position moves to its ")". A group too deep is passed over unread.
std::int32_t EvaluateGroup(Bo_ns::IQXMClass* object,
                           UStringView text,
                           std::size_t& position,
                           UStringView contextName,
                           std::uint32_t flags)
{
    // The counter is the one ParseNested uses, so groups and nested parses share a limit on
    // recursion. For a group too deep the ")" is still searched, so that the caller can go on
    // behind it.
    const TLevel nesting(NestingLevel(), MaxNesting);
    if (nesting.TooDeep()) {
        position = CloseOf(text, position);
        return UndefinedValue;
    }
    return EvaluateLevel(object, text, position, true, contextName, flags);
}

}  // namespace

// Starts the outer level, where a stray ")" is passed over as an ordinary character and an
// unclosed "(" gives UndefinedValue. It counts no nesting level itself; ParseNested does that for
// its callers.
std::int32_t ParseExpression(Bo_ns::IQXMClass* object,
                             UStringView text,
                             UStringView contextName,
                             std::uint32_t flags)
{
    std::size_t position = 0;
    return EvaluateLevel(object, text, position, false, contextName, flags);
}

// Tries the readings in a fixed order: number, object id, existence, property, resource, constant.
// The first that fits ends the search, so a property hides a resource of the same name. A failed
// call can still have changed value, so callers must not rely on what they put there.
bool TStringParser::GetValue(UStringView identifier,
                             std::int32_t& value,
                             Bo_ns::IQXMClass* object,
                             std::int32_t selector,
                             std::uint32_t flags)
{
    UString name(identifier);
    if (!SelectIdentifierPart(name, selector))
        return false;
    if (Platform::TryStrToInt(name, value)) {
        Qxminfo_ns::LogMessage(GetLine, u"Get: Native Number = %d (0x%08x)", value, value);
        return true;
    }
    // The path is the selected part alone: the other "~" parts would join the last name of
    // a qualified part ("NS.A~3" would look for "NS.A~3" instead of "NS.A").
    UString path(name);
    ResolveIdentifierContext(name, object, path);
    if (object && name == FnObjectID) {
        if (const auto* block = dynamic_cast<const Bo_ns::IBlockObject*>(object)) {
            value = static_cast<std::int32_t>(block->GetID());
            Qxminfo_ns::LogMessage(GetLine, u"Get: ObjectID = %d (0x%08x)", value, value);
        }
        return true;
    }
    if (name == KwObjectExists) {
        value = object ? 1 : 0;
        Qxminfo_ns::LogMessage(GetLine, u"Get: ObjectExists = %d (0x%08x) (Object: %s)", value,
                               value, path);
        return true;
    }
    if (auto* manager = dynamic_cast<Bo_ns::IQXMPropertyManager*>(object)) {
        // The name left after the split comes first, then the identifier as it was passed in,
        // which can match a property whose own name holds a dot.
        for (const UStringView candidate : {WithoutDollars(name), WithoutDollars(identifier)}) {
            if (!manager->HasProperty(candidate, false))
                continue;
            value = manager->GetPropValue<int>(candidate, false);
            Qxminfo_ns::LogMessage(GetLine, u"Get: Property Value = %d (0x%08x) (Property: %s)",
                                   value, value, candidate);
            return true;
        }
    }
    if (auto* info = dynamic_cast<Bo_ns::IHWInfo*>(object)) {
        Bo_ns::IHWInfoDB* database = info->GetHWInfoDB();
        // With a path the resource is looked up under the full dotted name. A bare name is used as
        // it is when the database has such a define; otherwise "Size" becomes "RESOURCE.Size".
        UString resource(WithoutDollars(name));
        if (!path.empty())
            resource = path + u"." + resource;
        else if (!database || !database->HasDefine(resource))
            resource = ResourcePrefix + resource;
        value = info->GetValue(StringHash(database, resource), flags).Value;
        Qxminfo_ns::LogMessage(GetLine, u"Get: Object Resource = %d (0x%08x) (Resource: %s)", value,
                               value, resource);
        return value != UndefinedValue;
    }
    // Reached for objects that are no IHWInfo, since the branch above returns either way. The
    // answer of GetConst counts as found without a test for UndefinedValue.
    if (auto* part = dynamic_cast<Bo_ns::IHWConfigPart*>(object)) {
        const UString constant = path.empty() ? name : path + u"." + name;
        value = part->GetConst(constant, object, 0);
        Qxminfo_ns::LogMessage(GetLine, u"Get: PartInfo Const = %d (0x%08x) (Resource: %s)", value,
                               value, constant);
        return true;
    }
    return false;
}

// Reads property texts alone: a number, resource or constant that GetValue would accept is refused
// here. On failure text is left as it was.
bool TStringParser::Get(UStringView identifier,
                        UString& text,
                        Bo_ns::IQXMClass* object,
                        std::int32_t selector,
                        std::uint32_t /*flags*/)
{
    UString name(identifier);
    if (!SelectIdentifierPart(name, selector))
        return false;
    // The path is the selected part alone: the other "~" parts would join the last name of
    // a qualified part ("NS.A~3" would look for "NS.A~3" instead of "NS.A").
    UString path(name);
    ResolveIdentifierContext(name, object, path);
    name = UString(WithoutDollars(name));
    auto* manager = dynamic_cast<Bo_ns::IQXMPropertyManager*>(object);
    if (name.empty() || !manager || !manager->HasProperty(name, false))
        return false;
    text = manager->GetPropertyText(name, nullptr, u"");
    Qxminfo_ns::LogMessage(TextLine, u"%s <%s>(Property) = <%s>", u"TStringParser::Get", identifier,
                           text);
    return true;
}

// Returns the code of the object's own setter, or 0 when there is no object that takes values, so
// 0 alone does not prove that something was assigned.
std::int32_t
TStringParser::Set(UStringView identifier, std::int32_t value, Bo_ns::IQXMClass* object)
{
    UString property(identifier);
    if (identifier.starts_with(KwContext)) {
        const std::size_t dot = identifier.find(u'.');
        property = dot == UStringView::npos ? UString() : UString(identifier.substr(dot + 1));
    } else {
        // The property is the text behind the last dot, and the owner must match whole: "A.B.Size"
        // looks for "A.B" and does not fall back to "A" as ResolveIdentifierContext does. A failed
        // look-up replaces the caller's object by null, so the value does not land there.
        const std::size_t dot = identifier.rfind(u'.');
        const UStringView owner = dot == UStringView::npos ? identifier : identifier.substr(0, dot);
        if (dot != UStringView::npos) {
            object = ObjectByUniqueName(owner);
            property = UString(identifier.substr(dot + 1));
        }
        if (!object)
            Qxminfo_ns::LogMessage(SetMessage, u"No Context found with name: %s", owner);
    }
    std::int32_t result = 0;
    auto* manager = dynamic_cast<Bo_ns::IQXMPropertyManager*>(object);
    auto* action = dynamic_cast<Bo_ns::IHWConfigControlAction*>(object);
    if (manager && action) {
        // The setter gets a copy, so whatever it does with its argument, the messages below show
        // the value asked for.
        std::int32_t assigned = value;
        result = action->SetControlValue(property, assigned);
    } else if (manager) {
        result = manager->SetPropValue(WithoutDollars(property), static_cast<int>(value));
    }
    const UStringView shown = WithoutDollars(property);
    const UString className = ClassNameOf(object);
    const auto* actionInfo = action ? dynamic_cast<const Bo_ns::IHWInfo*>(object) : nullptr;
    const UString actionText = actionInfo ? actionInfo->GetName() : UString(u"(NULL)");
    // The codes choose a message here and are still returned. The "Set" line at the end is written
    // after a failure too.
    if (manager && result == -3) {
        Qxminfo_ns::LogMessage(SetMessage,
                               u"Error: Cannot assign (%d) to (%s.%s). Property is read only!",
                               value, className, shown);
    } else if (manager && result == -2) {
        Qxminfo_ns::LogMessage(SetMessage,
                               u"Error: %d is out of range for '%s' in '%s' [class: %s]", value,
                               identifier, actionText, className);
    } else if (manager && result == -1) {
        UString names;
        manager->GetPropertyNames(names);
        Qxminfo_ns::LogMessage(SetMessage,
                               u"Error: '%s' is not a field of '%s' [class: %s]. Fields are: %s",
                               identifier, actionText, className, names);
    }
    Qxminfo_ns::LogMessage(GetLine, u"Set: Value = %d (0x%08x) (Identifier: %s)", value, value,
                           shown);
    return result;
}

std::int32_t ParseValueList(UStringView listText,
                            Bo_ns::TObjectsList& list,
                            Bo_ns::IQXMClass* object,
                            char16_t delimiter,
                            UStringView prefix,
                            bool sorted,
                            const TValueListLookup& lookup,
                            const TValueListKeyTransform& keyTransform,
                            const TValueListQualifier& qualifier)
{
    // One empty item to begin with gives back() something to refer to. Blanks and control
    // characters separate like the delimiter, and two separators in a row leave an empty item,
    // which is skipped below.
    std::vector<UString> items(1);
    for (const char16_t unit : listText) {
        if (unit == delimiter || (unit >= 1 && unit <= 32))
            items.emplace_back();
        else
            items.back() += unit;
    }
    // Sorts the raw texts, before prefixes are added or values read, so "10" comes before "9".
    if (sorted)
        std::sort(items.begin(), items.end());
    const UString qualifiedPrefix = prefix.empty() ? UString() : UString(prefix) + u".";
    list.SetSetting(64);
    std::int32_t count = 0;
    for (const UString& raw : items) {
        UString item(WithoutDollars(Platform::Trim(raw)));
        if (item.empty())
            continue;
        const std::size_t dot = item.find(u'.');
        // A dotted item counts as qualified when there is no qualifier to ask or when it accepts
        // the text before the first dot. With the prefix "P", a rejected "A.B" becomes "P.A.B".
        const bool qualified =
            dot != UString::npos && (!qualifier || qualifier(UStringView(item).substr(0, dot)));
        if (!qualified)
            item = qualifiedPrefix + item;
        std::int32_t value = UndefinedValue;
        if (!TStringParser::GetValue(item, value, object, 0, 0)) {
            // An item without a value is listed all the same, with a null object, and counts
            // towards the result.
            list.Add(Bo_ns::TListObject(static_cast<Bo_ns::IQXMClass*>(nullptr),
                                        UnresolvedListValue, item, 0));
            ++count;
            continue;
        }
        std::int32_t second = 0;
        // Selector 1 reads the part behind "~": "A~7" gives the value of "A" and, as second, 7.
        // The reset is needed because a failed GetValue can leave UndefinedValue in second.
        if (!TStringParser::GetValue(item, second, object, 1, 0))
            second = 0;
        Bo_ns::IQXMClass* found = nullptr;
        if (lookup) {
            // The key is the text before the first dot, an added prefix included, and empty for an
            // item without a dot. Without a lookup the entry gets a null object.
            const std::size_t keyDot = item.find(u'.');
            UString key = keyDot == UString::npos ? UString() : item.substr(0, keyDot);
            if (keyTransform)
                key = keyTransform(key);
            found = lookup(key, value);
        }
        list.Add(Bo_ns::TListObject(found, value, item, second));
        ++count;
    }
    return count;
}

}  // namespace Hwinfo_ns

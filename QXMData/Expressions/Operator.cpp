#include "Operator.h"

#include "Identifier.h"
#include "Literal.h"
#include "Reference.h"
#include "ScanRules.h"

#include <Platform/Base/VarType.h>
#include <Platform/Text/Format.h>
#include <Platform/Text/StrToInt.h>
#include <QXMData/Class/QXMClass.h>
#include <QXMData/Core/EditObject.h>
#include <QXMData/HWInfo/HWConfigControlActionIntf.h>
#include <QXMData/Properties/PropertyData.h>
#include <QXMData/Properties/QXMProperty.h>
#include <QXMData/Properties/QXMPropertyManager.h>
#include <QXMUtil/Log/InfoFormatter.h>
#include <QXMUtil/Log/LogFlags.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <span>
#include <string_view>

namespace Qxmparser {

using Bo_ns::IQXMClass;
using Bo_ns::TQXMPropertyData;
using Platform::UString;
using Platform::UStringView;

namespace {

constexpr std::uint32_t AnyOperand = EvaluableKinds;

std::int32_t
ApplyToNumbers(TOperatorNumber number, std::int32_t a, std::int32_t b, std::int32_t& value);

}  // namespace

constexpr TOperatorEntry OperatorTable[24] = {
    {u"NOP", true, 0, AnyOperand, AnyOperand, 0},
    {u"*", false, 1, AnyOperand, AnyOperand, 0},
    {u"/", false, 1, AnyOperand, AnyOperand, 0},
    {u"MOD", true, 1, AnyOperand, AnyOperand, 0},
    {u"SQR", true, 1, AnyOperand, AnyOperand, 0},
    {u"POW", true, 1, AnyOperand, AnyOperand, 0},
    {u"+", false, 2, AnyOperand, AnyOperand, 0},
    {u"-", false, 2, AnyOperand, AnyOperand, 0},
    {u"=", true, 3, AnyOperand, AnyOperand, 0},
    {u"EQ", true, 3, AnyOperand, AnyOperand, 0},
    {u"NE", true, 3, AnyOperand, AnyOperand, 0},
    {u"GT", true, 3, AnyOperand, AnyOperand, 0},
    {u"LT", true, 3, AnyOperand, AnyOperand, 0},
    {u"GE", true, 3, AnyOperand, AnyOperand, 0},
    {u"LE", true, 3, AnyOperand, AnyOperand, 0},
    {u"BAND", true, 4, AnyOperand, AnyOperand, 0},
    {u"BOR", true, 4, AnyOperand, AnyOperand, 0},
    {u"AND", true, 5, AnyOperand, AnyOperand, 0},
    {u"OR", true, 5, AnyOperand, AnyOperand, 0},
    {u"MAX", true, 6, AnyOperand, AnyOperand, 0},
    {u"MIN", true, 6, AnyOperand, AnyOperand, 0},
    {u"ALIGNUP", true, 7, AnyOperand, AnyOperand, 0},
    {u"ALIGNDOWN", true, 7, AnyOperand, AnyOperand, 0},
    {u":", false, 7, AnyOperand, AnyOperand, pfIdentifiersAsWritten},
};

static const TOperatorEntry& EntryOf(TOperatorNumber number)
{
    return OperatorTable[static_cast<std::size_t>(number)];
}

// The first count characters of the text, ASCII letters upper-cased, as one number of seven
// bits a character: a word operator is found by comparing one number per name instead of its
// characters. Names have at most nine characters; a character above 0x7F gives 0, which is no
// name's number. Names of different lengths never share a number: no character is 0.
static constexpr std::uint64_t NameKey(const char16_t* text, std::size_t count)
{
    std::uint64_t key = 0;
    for (std::size_t i = 0; i < count; ++i) {
        char16_t c = text[i];
        if (c > 0x7F)
            return 0;
        if (c >= u'a' && c <= u'z')
            c = static_cast<char16_t>(c - u'a' + u'A');
        key = key << 7 | c;
    }
    return key;
}

// The word operators in 32 slots by a multiplicative hash of their names' numbers. The
// multiplier puts no two names into one slot, which the making of the table checks, so a
// letter run is looked up with one comparison, without a walk over the names of its length.
constexpr std::uint64_t NameHashMultiplier = 0x78255d6807923987u;

constexpr unsigned NameSlotOf(std::uint64_t key)
{
    return static_cast<unsigned>((key * NameHashMultiplier) >> 59);
}

// The number of an empty slot, and a number that stands for no run: neither is a name's,
// which has at most 63 bits.
constexpr std::uint64_t NoNameKey = ~std::uint64_t{0};
constexpr std::uint64_t NoRunKey = ~std::uint64_t{1};

struct TNameSlots
{
    std::uint64_t Keys[32] = {};
    TOperatorNumber Numbers[32] = {};
    bool Unique = true;

    constexpr TNameSlots()
    {
        for (std::uint64_t& key : Keys)
            key = NoNameKey;
        // NOP is never chosen; "=" is a sign, found by its character.
        for (std::size_t i = 1; i < std::size(OperatorTable); ++i) {
            const TOperatorEntry& entry = OperatorTable[i];
            if (!entry.Word || entry.Name.size() < 2)
                continue;
            const std::uint64_t key = NameKey(entry.Name.data(), entry.Name.size());
            const unsigned slot = NameSlotOf(key);
            if (Numbers[slot] != TOperatorNumber::Nop)
                Unique = false;
            Keys[slot] = key;
            Numbers[slot] = static_cast<TOperatorNumber>(i);
        }
    }
};

constexpr TNameSlots NameSlots;
static_assert(NameSlots.Unique, "two word operators share a slot: choose another multiplier");

// The first letters of the word operators: a word starting otherwise needs no run measured.
constexpr TCharSet WordOperatorStarts("EeNnGgLlOoMmSsPpBbAa");

// For each ASCII character, the lengths of the word operators' names that start with it, a bit
// each (bit n: a name of n letters).
struct TNameStartTable
{
    std::uint16_t Lengths[128] = {};
    constexpr TNameStartTable()
    {
        for (const char c : std::string_view("EeNnGgLlOo"))
            Lengths[static_cast<unsigned char>(c)] |= 1u << 2;
        for (const char c : std::string_view("MmSsPpBbAa"))
            Lengths[static_cast<unsigned char>(c)] |= 1u << 3;
        for (const char c : std::string_view("AaBb"))
            Lengths[static_cast<unsigned char>(c)] |= 1u << 4 | 1u << 7 | 1u << 9;
    }
};

constexpr TNameStartTable NameStarts;

// Whether a word operator's name has the length of the letter run and its first letter:
// most runs are no operator, and this rules them out before a name is compared, with one
// look-up and no branch per run length.
static bool MayBeWordOperator(const char16_t* text, std::int32_t run)
{
    const char16_t c = text[0];
    return c < 128 && run >= 0 && run < 16 && ((NameStarts.Lengths[c] >> run) & 1u) != 0;
}

// The word operator whose name the letter run from the text spells (the run must be exactly
// the name); Nop for none.
static TOperatorNumber WordOperatorAt(const char16_t* text, std::int32_t run)
{
    if (!MayBeWordOperator(text, run))
        return TOperatorNumber::Nop;
    const std::uint64_t key = NameKey(text, static_cast<std::size_t>(run));
    const unsigned slot = NameSlotOf(key);
    return NameSlots.Keys[slot] == key ? NameSlots.Numbers[slot] : TOperatorNumber::Nop;
}

// The one-character operators by their character; "=" is a word operator, found only at the
// start of a word. A look-up instead of a switch: the characters come in no order a jump
// could foresee.
struct TSignTable
{
    TOperatorNumber Numbers[128] = {};
    constexpr TSignTable()
    {
        Numbers[u'*'] = TOperatorNumber::Multiply;
        Numbers[u'/'] = TOperatorNumber::Divide;
        Numbers[u'+'] = TOperatorNumber::Add;
        Numbers[u'-'] = TOperatorNumber::Subtract;
        Numbers[u':'] = TOperatorNumber::Assign;
        Numbers[u'='] = TOperatorNumber::Equal;
    }
};

constexpr TSignTable Signs;

static TOperatorNumber SignOperator(char16_t c, bool wordStart)
{
    // A character past ASCII is no sign, whatever its low bits say.
    const TOperatorNumber number = c < 128 ? Signs.Numbers[c] : TOperatorNumber::Nop;
    return number == TOperatorNumber::Equal && !wordStart ? TOperatorNumber::Nop : number;
}

// The number of characters from i that belong to operator names; 10 for any run longer than
// the longest name, which no name matches either.
static std::int32_t OperatorRun(const char16_t* text, std::int32_t i, std::int32_t limit)
{
    constexpr std::int32_t pastLongestName = 10;
    std::int32_t run = 0;
    while (run < pastLongestName && i + run < limit && OperatorChars.Has(text[i + run]))
        ++run;
    return run;
}

std::int32_t TSplitCandidates::Add(TOperatorNumber number, std::int32_t offset)
{
    if (FCount == Capacity) {
        FComplete = false;
        return -1;
    }
    FNumbers[FCount] = number;
    FOffsets[FCount] = offset;
    return FCount++;
}

TOperatorSplit ScanOperator(const char16_t* text, std::int32_t limit, TSplitCandidates* candidates)
{
    TOperatorSplit split;
    std::uint8_t bestLevel = 0;
    std::int32_t i = 0;
    if (limit > 1 && text[0] == u'\\')
        i = 2;
    const std::int32_t first = i;
    // Whether the character stepped over last was a word character (TCharClass): a word
    // starts at a word character after any other, and at the first character.
    bool afterWord = false;
    bool open = false;
    TBracketCounter round(u'(', u')');
    TBracketCounter quote(u'\'', u'\'');
    while (i < limit && text[i] != u'\0') {
        // Inside brackets and quotes only the special characters count, and none of them
        // is a word character or starts a name.
        if (open) {
            while (i < limit && text[i] != u'\0' && (CharClassOf(text[i]) & ccSpecial) == 0)
                ++i;
            if (i == limit || text[i] == u'\0')
                break;
        }
        const char16_t c = text[i];
        const std::uint8_t classes = CharClassOf(c);
        // A character of no class (a blank, a "$") is no name, no bracket and no word
        // character, so it only steps on; a run of them goes in one tight loop.
        if (classes == 0) {
            afterWord = false;
            ++i;
            while (i < limit && text[i] != u'\0' && CharClassOf(text[i]) == 0)
                ++i;
            continue;
        }
        if ((classes & ccSpecial) != 0) {
            round.CountBracket(c);
            quote.CountBracket(c);
            open = round.IsOpen() || quote.IsOpen();
            if (!open && (c == u',' || c == u';'))
                break;
        }
        // Every name is either one sign or a letter run at the start of a word.
        if (!open && (classes & (ccSign | ccLetter)) != 0) {
            const bool wordStart = i == first || (!afterWord && (classes & ccWord) != 0);
            TOperatorNumber number = TOperatorNumber::Nop;
            if ((classes & ccSign) != 0)
                number = SignOperator(c, wordStart);
            else if (wordStart && WordOperatorStarts.Has(c))
                number = WordOperatorAt(text + i, OperatorRun(text, i, limit));
            std::int32_t place = -1;
            if (number != TOperatorNumber::Nop && candidates)
                place = candidates->Add(number, i);
            if (number != TOperatorNumber::Nop && EntryOf(number).Level >= bestLevel) {
                split.Number = number;
                split.Offset = i;
                split.Candidate = place;
                bestLevel = EntryOf(number).Level;
            }
        }
        const std::int32_t step = c == u'\\' && i + 1 < limit ? 2 : 1;
        const bool isWord = (classes & (i == first ? ccOperator : ccWord)) != 0;
        afterWord = isWord;
        i += step;
        // Behind a word character nothing happens until the word ends: no word character is
        // special or a sign, and none of them starts a word there.
        if (isWord)
            i = WordRunEnd(text, i, limit);
    }
    split.Scanned = i;
    if (candidates)
        candidates->SetEnd(i);
    return split;
}

// The characters of operator names as NameKey counts them: letters upper-cased.
struct TNameCodes
{
    std::uint8_t Codes[128] = {};
    constexpr TNameCodes()
    {
        for (char16_t c = 0; c < 128; ++c)
            Codes[c] = static_cast<std::uint8_t>(c >= u'a' && c <= u'z' ? c - u'a' + u'A' : c);
    }
};

constexpr TNameCodes NameCodes;

std::int32_t LastOperatorCandidate(const char16_t* text, std::int32_t from, std::int32_t length)
{
    // Walking back, the run of name characters from i gains one character in front per step,
    // and so does its number (NameKey): each place is tested with one look-up, without a walk
    // over its run, and no branch but those that end the walk depends on the characters. A
    // name's number matches only a run of its length that starts with its first letter.
    constexpr std::int32_t longestName = 9;
    // Behind the last character of a name there is no place to test, and the walk would
    // only drop its number at each of them: it starts at that character. Most texts end in
    // blanks and digits.
    std::int32_t last = length - 1;
    while (last >= from && (CharClassOf(text[last]) & ccOperator) == 0)
        --last;
    std::uint64_t key = NoRunKey;
    std::int32_t run = 0;
    for (std::int32_t i = last; i >= from; --i) {
        const char16_t c = text[i];
        const std::uint8_t classes = CharClassOf(c);
        if ((classes & ccSign) != 0)
            return i;
        const bool name = (classes & ccOperator) != 0;
        run = name ? run + 1 : 0;
        const std::uint64_t code = NameCodes.Codes[c & 0x7F];
        const std::uint64_t grown = key + (code << (7 * std::clamp(run - 1, 0, longestName - 1)));
        key = !name || run > longestName ? NoRunKey : run == 1 ? code : grown;
        if (NameSlots.Keys[NameSlotOf(key)] == key)
            return i;
    }
    return -1;
}

TOperator::TOperator(const TExpression& parent,
                     UStringView text,
                     std::int32_t offset,
                     TOperatorNumber number,
                     const TSplitHint& hint,
                     std::int32_t candidate,
                     TParseArena& memory)
    : TExpression(&parent, TNodeKind::Operator, text, memory)
    , FNumber(number)
{
    // The left and right operand, each maybe with a reference.
    const TOperatorEntry& entry = EntryOf(number);
    const UStringView own = GetToken();
    const auto at = static_cast<std::size_t>(std::min<std::int32_t>(offset, GetLength()));
    if (at == 0) {
        auto* reference = NewNode<TReference>(memory, this, memory);
        AddChild(reference);
        FLeft = reference;
    } else {
        FLeft = AddOperand(own.substr(0, at), entry.LeftMask, hint);
    }
    const std::size_t right = std::min(own.size(), at + entry.Name.size());
    // The candidates behind the operator's own are those of the right operand.
    FRight = AddOperand(own.substr(right), entry.RightMask,
                        {hint.Candidates, hint.Begin + static_cast<std::int32_t>(right),
                         candidate < 0 ? hint.First : candidate + 1});
    SetPure(number != TOperatorNumber::Assign && FLeft->IsPure() && FRight->IsPure());
    if (IsPure()) {
        FPureLeft = MakePureOperand(FLeft);
        FPureRight = MakePureOperand(FRight);
    }
}

TOperator::TPureOperand TOperator::MakePureOperand(const TExpressionBase* node)
{
    // Evaluating a sequence of one node, or a reference, is evaluating that node.
    while (true) {
        const TNodeKind kind = node->GetKind();
        const TExpressionBase* inner = nullptr;
        if (kind == TNodeKind::Reference)
            inner = static_cast<const TReference*>(node)->GetTargetNode();
        else if (kind == TNodeKind::Group || kind == TNodeKind::Operand)
            inner = static_cast<const TExpression*>(node)->GetSoleChild();
        if (!inner)
            break;
        node = inner;
    }
    TPureOperand operand;
    operand.Node = node;
    if (node->GetKind() == TNodeKind::Literal) {
        operand.Form = TPureOperand::TForm::Number;
        operand.Number = static_cast<const TLiteral*>(node)->GetValue();
    } else if (node->GetKind() == TNodeKind::Operator) {
        operand.Op = static_cast<const TOperator*>(node);
        const bool numbers = operand.Op->FPureLeft.Form == TPureOperand::TForm::Number
                             && operand.Op->FPureRight.Form == TPureOperand::TForm::Number;
        operand.Form =
            numbers ? TPureOperand::TForm::NumberOperator : TPureOperand::TForm::Operator;
    }
    return operand;
}

std::int32_t TOperator::EvaluateOperand(const TPureOperand& operand, std::int32_t& value)
{
    switch (operand.Form) {
    case TPureOperand::TForm::Number:
        value = operand.Number;
        return rcSuccess;
    case TPureOperand::TForm::Operator:
        return operand.Op->EvaluatePure(value);
    case TPureOperand::TForm::NumberOperator:
        return ApplyToNumbers(operand.Op->FNumber, operand.Op->FPureLeft.Number,
                              operand.Op->FPureRight.Number, value);
    case TPureOperand::TForm::Node:
        break;
    }
    return EvaluateNumber(*operand.Node, value);
}

const TExpressionBase*
TOperator::AddOperand(UStringView text, std::uint32_t mask, const TSplitHint& hint)
{
    auto* operand =
        NewNode<TExpression>(GetMemory(), this, TNodeKind::Operand, text, GetMemory(), &hint);
    AddChild(operand);
    if (operand->HasChildOf(mask))
        return operand;
    auto* reference = NewNode<TReference>(GetMemory(), this, GetMemory());
    AddChild(reference);
    return reference;
}

namespace {

// The number an operand stands for: its value word; a text (text mode) read as an integer,
// 0 when it is none, since the word of a text would be its address.
std::int32_t ValueWord(const TQXMPropertyData& value)
{
    const Platform::VARTYPE type = value.GetVarType();
    if (type == Platform::VT_LPWSTR || type == Platform::VT_BSTR)
        return Platform::StrToIntDef(value.AsWideText(), 0);
    return value.AsInt();
}

// Writes the combined value into the value word of result and keeps its type; a text or an
// object becomes VT_I4, since its word is no number.
void WriteValue(TQXMPropertyData& result, std::int32_t value)
{
    const Platform::VARTYPE type = result.GetVarType();
    if (type == Platform::VT_I4 || type == Platform::VT_LPWSTR || type == Platform::VT_BSTR
        || type == Platform::VT_USERDEFINED) {
        result.Assign(value);
        return;
    }
    result.SetPayloadBits(static_cast<std::uint32_t>(value));
}

std::int32_t Wrap(std::uint32_t value)
{
    return static_cast<std::int32_t>(value);
}

// The remainder of a / b for b != 0; the smallest value by -1 has remainder 0, which the
// processor would trap on.
std::int32_t Remainder(std::int32_t a, std::int32_t b)
{
    return b == -1 ? 0 : a % b;
}

std::int32_t Power(std::int32_t a, std::int32_t b)
{
    const double power = std::trunc(std::pow(static_cast<double>(a), static_cast<double>(b)));
    if (!(power >= -2147483648.0 && power <= 2147483647.0))
        return OutOfRangeValue;
    return static_cast<std::int32_t>(power);
}

// The combined value into out; false for a right value of 0 where a division needs it. A
// flag and an out value, since an optional returned through memory stalls every operator.
[[gnu::always_inline]] inline bool
Combine(TOperatorNumber number, std::int32_t a, std::int32_t b, std::int32_t& out)
{
    const auto ua = static_cast<std::uint32_t>(a);
    const auto ub = static_cast<std::uint32_t>(b);
    switch (number) {
    case TOperatorNumber::Multiply:
        out = Wrap(ua * ub);
        return true;
    case TOperatorNumber::Divide:
        if (b == 0)
            return false;
        out = b == -1 ? Wrap(0u - ua) : a / b;
        return true;
    case TOperatorNumber::Mod:
        if (b == 0)
            return false;
        out = Remainder(a, b);
        return true;
    case TOperatorNumber::Sqr:
        out =
            b < 0 ? OutOfRangeValue : static_cast<std::int32_t>(std::sqrt(static_cast<double>(b)));
        return true;
    case TOperatorNumber::Pow:
        out = Power(a, b);
        return true;
    case TOperatorNumber::Add:
        out = Wrap(ua + ub);
        return true;
    case TOperatorNumber::Subtract:
        out = Wrap(ua - ub);
        return true;
    case TOperatorNumber::Equal:
    case TOperatorNumber::Eq:
        out = a == b ? 1 : 0;
        return true;
    case TOperatorNumber::Ne:
        out = a != b ? 1 : 0;
        return true;
    case TOperatorNumber::Gt:
        out = a > b ? 1 : 0;
        return true;
    case TOperatorNumber::Lt:
        out = a < b ? 1 : 0;
        return true;
    case TOperatorNumber::Ge:
        out = a >= b ? 1 : 0;
        return true;
    case TOperatorNumber::Le:
        out = a <= b ? 1 : 0;
        return true;
    case TOperatorNumber::BitAnd:
        out = Wrap(ua & ub);
        return true;
    case TOperatorNumber::BitOr:
        out = Wrap(ua | ub);
        return true;
    case TOperatorNumber::And:
    case TOperatorNumber::Or:
        out = b;
        return true;
    case TOperatorNumber::Max:
        out = a > b ? a : b;
        return true;
    case TOperatorNumber::Min:
        out = a < b ? a : b;
        return true;
    case TOperatorNumber::AlignUp:
        if (b == 0)
            return false;
        out = Wrap(ua + ub - static_cast<std::uint32_t>(Remainder(a, b)));
        return true;
    case TOperatorNumber::AlignDown:
        if (b == 0)
            return false;
        out = Wrap(ua - static_cast<std::uint32_t>(Remainder(a, b)));
        return true;
    case TOperatorNumber::Nop:
    case TOperatorNumber::Assign:
        break;
    }
    out = a;
    return true;
}

// An operator on two numbers, as Evaluate: AND on 0 fails and OR on a number other than 0
// keeps it.
std::int32_t
ApplyToNumbers(TOperatorNumber number, std::int32_t a, std::int32_t b, std::int32_t& value)
{
    value = a;
    if (number == TOperatorNumber::And && a == 0)
        return rcOperandFailed;
    if (number == TOperatorNumber::Or && a != 0)
        return rcSuccess;
    if (!Combine(number, a, b, value)) {
        value = UndefinedValue;
        return rcOperandFailed;
    }
    return rcSuccess;
}

}  // namespace

std::int32_t EvaluateNumber(const TExpressionBase& node, std::int32_t& value)
{
    switch (node.GetKind()) {
    case TNodeKind::Literal:
        value = static_cast<const TLiteral&>(node).GetValue();
        return rcSuccess;
    case TNodeKind::Reference:
        return EvaluateNumber(*static_cast<const TReference&>(node).GetTargetNode(), value);
    case TNodeKind::Operator:
        return static_cast<const TOperator&>(node).EvaluatePure(value);
    default:
        return static_cast<const TExpression&>(node).EvaluatePure(value);
    }
}

// As Evaluate: a failed operand leaves the value the left side wrote. The operators down the
// left side are applied in a loop from the bottom up, not by recursion: a failure anywhere
// leaves its value to every operator above it, whose left side it is.
std::int32_t TOperator::EvaluatePure(std::int32_t& value) const
{
    constexpr int maxSpine = 32;
    const TOperator* spine[maxSpine];
    int count = 0;
    for (const TOperator* op = this;; op = op->FPureLeft.Op) {
        spine[count++] = op;
        if (op->FPureLeft.Form != TPureOperand::TForm::Operator || count == maxSpine)
            break;
    }
    std::int32_t a = 0;
    if (EvaluateOperand(spine[count - 1]->FPureLeft, a) != rcSuccess) {
        value = a;
        return rcOperandFailed;
    }
    for (int i = count - 1; i >= 0; --i) {
        const TOperator& op = *spine[i];
        value = a;
        if (op.FNumber == TOperatorNumber::And && a == 0)
            return rcOperandFailed;
        if (op.FNumber == TOperatorNumber::Or && a != 0)
            continue;
        std::int32_t b = 0;
        if (EvaluateOperand(op.FPureRight, b) != rcSuccess)
            return rcOperandFailed;
        if (!Combine(op.FNumber, a, b, a)) {
            value = UndefinedValue;
            return rcOperandFailed;
        }
    }
    value = a;
    return rcSuccess;
}

std::int32_t TOperator::Evaluate(TQXMPropertyData& result,
                                 IQXMClass* object,
                                 UStringView objectText,
                                 std::uint32_t flags) const
{
    if (FNumber == TOperatorNumber::Assign)
        return EvaluateAssignment(object, objectText, flags);
    if (IsPure() && (flags & pfTextMode) == 0) {
        std::int32_t value = 0;
        const std::int32_t code = EvaluatePure(value);
        result.Assign(value);
        return code;
    }
    result.Assign(UndefinedValue);
    if (FLeft->Evaluate(result, object, objectText, flags) != rcSuccess)
        return rcOperandFailed;
    const std::int32_t a = ValueWord(result);
    if (FNumber == TOperatorNumber::And && a == 0)
        return rcOperandFailed;
    if (FNumber == TOperatorNumber::Or && a != 0) {
        WriteValue(result, a);
        return rcSuccess;
    }
    TQXMPropertyData right;
    if (FRight->Evaluate(right, object, objectText, flags) != rcSuccess)
        return rcOperandFailed;
    std::int32_t value = 0;
    if (!Combine(FNumber, a, ValueWord(right), value)) {
        WriteValue(result, UndefinedValue);
        return rcOperandFailed;
    }
    WriteValue(result, value);
    return rcSuccess;
}

// Sets the property that the left operand's identifier names. A missing, read-only or
// out-of-range property is only logged and answers 1, as an assignment list goes on. A value
// the property cannot take at all (a text for a number) is logged and answers 251: a copy of
// its bytes would be no number, and the caller learns that the list did not apply.
std::int32_t
TOperator::EvaluateAssignment(IQXMClass* object, UStringView objectText, std::uint32_t flags) const
{
    const IQXMParserBase* node = FLeft;
    while (node && node->GetKind() != TNodeKind::Identifier)
        node = node->GetChild(0, KindBit(TNodeKind::Identifier));
    if (!node || !FRight)
        return rcSuccess;
    const UStringView name = static_cast<const TIdentifier*>(node)->GetToken();
    IQXMClass* target = FLeft->ResolveObject(object, objectText);
    TQXMPropertyData value;
    if (FRight->Evaluate(value, object, objectText, flags | pfTextMode) != rcSuccess)
        return rcSuccess;
    auto* manager = dynamic_cast<Bo_ns::IQXMPropertyManager*>(object);
    if (!manager)
        return rcSuccess;
    std::int32_t word = ValueWord(value);
    std::int32_t answer = 0;
    if (auto* action = dynamic_cast<Bo_ns::IHWConfigControlAction*>(object))
        answer = action->SetControlValue(name, word);
    else
        answer = manager->SetPropertyValue(name, value);
    const auto* edit = dynamic_cast<const Bo_ns::IQXMEditObject*>(target);
    const UString owner = edit ? edit->GetLabel() : UString(u"(noname)");
    constexpr std::uint32_t errorLine = Qxminfo_ns::LogMessageGenerator | Qxminfo_ns::LogLevelInfo;
    switch (answer) {
    case Bo_ns::prNotWritable:
        Qxminfo_ns::LogMessage(errorLine,
                               u"Error: Cannot assign (%d) to (%s.%s). Property is read only!",
                               word, owner, name);
        break;
    case Bo_ns::prOutsideField:
        Qxminfo_ns::LogMessage(errorLine, u"Error: %d is out of range for '%s' in '%s'", word, name,
                               owner);
        break;
    case Bo_ns::prNoSuchProperty: {
        UString names;
        manager->GetPropertyNames(names);
        Qxminfo_ns::LogMessage(errorLine, u"Error: '%s' is not a field of '%s'. Fields are: %s",
                               name, owner, names);
        break;
    }
    case Bo_ns::prNotSupported:
    case Bo_ns::prWrongObject: {
        const Platform::VARTYPE type = value.GetVarType();
        const UString shown = type == Platform::VT_LPWSTR || type == Platform::VT_BSTR
                                  ? value.ToString()
                                  : Platform::Format(u"%d", word);
        Qxminfo_ns::LogMessage(
            errorLine, u"Error: Cannot assign '%s' to (%s.%s). Property takes no such value!",
            shown, owner, name);
        break;
    }
    default:
        break;
    }
    Qxminfo_ns::LogMessage(Qxminfo_ns::LogExpressions | Qxminfo_ns::LogLevelAll,
                           u"Set: Value = %d (0x%08x) (Identifier: %s)", word, word, name);
    return answer == Bo_ns::prNotSupported || answer == Bo_ns::prWrongObject ? rcOperandFailed
                                                                             : rcSuccess;
}

std::int32_t TOperator::Print(UString& output,
                              IQXMClass* object,
                              UStringView objectText,
                              std::uint32_t flags) const
{
    const TOperatorEntry& entry = EntryOf(FNumber);
    std::int32_t written = 0;
    for (const TExpressionBase* child : GetChildren()) {
        written += child->Print(output, object, objectText, flags | entry.PrintFlags);
        if (child == FLeft) {
            output += entry.Name;
            written += static_cast<std::int32_t>(entry.Name.size());
        }
    }
    return written;
}

}  // namespace Qxmparser

#include "Expression.h"

#include "Function.h"
#include "Identifier.h"
#include "Literal.h"
#include "Operator.h"
#include "ParserMsgs.h"
#include "ScanRules.h"
#include "StringLiteral.h"
#include "Whitespace.h"

#include <QXMData/Core/ObjectsList.h>
#include <QXMData/Properties/PropertyData.h>
#include <QXMUtil/Log/InfoFormatter.h>

#include <algorithm>
#include <cstring>

namespace Qxmparser {

using Bo_ns::IQXMClass;
using Bo_ns::TQXMPropertyData;
using Platform::UString;
using Platform::UStringView;

// The length of the text up to its first terminator, four characters at a time:
// (word - ones) & ~word & tops is not 0 exactly when one of the four 16-bit lanes is 0; from
// the first step that holds one, the characters are tested one by one.
static std::size_t TerminatedLength(UStringView text)
{
    constexpr std::uint64_t ones = 0x0001000100010001u;
    constexpr std::uint64_t tops = 0x8000800080008000u;
    std::size_t i = 0;
    for (; i + 4 <= text.size(); i += 4) {
        std::uint64_t word = 0;
        std::memcpy(&word, text.data() + i, sizeof(word));
        if (((word - ones) & ~word & tops) != 0)
            break;
    }
    while (i < text.size() && text[i] != u'\0')
        ++i;
    return i;
}

// The first and the last size bytes of a range of bytes bytes, size <= bytes <= 2 * size: the
// whole range in two fixed-size copies that may overlap, reading and writing only inside it.
template <std::size_t size>
static void CopyEnds(unsigned char* to, const unsigned char* from, std::size_t bytes)
{
    std::memcpy(to, from, size);
    std::memcpy(to + bytes - size, from + bytes - size, size);
}

// Copies count characters. A tree copies tens of short texts, and a call of memmove per text
// cost more than the copy: up to 64 bytes take two fixed-size copies.
static void CopyUnits(char16_t* out, const char16_t* from, std::size_t count)
{
    const std::size_t bytes = count * sizeof(char16_t);
    auto* const to = reinterpret_cast<unsigned char*>(out);
    const auto* const source = reinterpret_cast<const unsigned char*>(from);
    if (bytes > 64)
        std::memcpy(to, source, bytes);
    else if (bytes >= 32)
        CopyEnds<32>(to, source, bytes);
    else if (bytes >= 16)
        CopyEnds<16>(to, source, bytes);
    else if (bytes >= 8)
        CopyEnds<8>(to, source, bytes);
    else if (bytes >= 4)
        CopyEnds<4>(to, source, bytes);
    else if (bytes == 2)
        std::memcpy(to, source, 2);
}

// The characters a copy keeps room for behind its terminator, and the size of a step of the
// copy of a part: a part of a copy is copied in whole steps, which may read and write up to
// a step less one character past its end, and that room keeps them inside the copies.
constexpr std::size_t CopyStep = 8;
constexpr std::size_t CopyRoom = CopyStep - 1;

static std::size_t CopySize(std::size_t kept)
{
    return kept + 1 + CopyRoom;
}

// The copy of the text up to its first terminator, terminated, in the memory of the tree;
// its length into length. A part of a sequence's copy has no terminator to look for, and a
// part that ends where that copy ends is terminated already: it is its own copy. Other parts
// end before their copy's terminator, so their steps stay inside that copy and its room.
static const char16_t*
CopyText(UStringView text, bool partOfCopy, TParseArena& memory, std::int32_t& length)
{
    if (partOfCopy && text.data()[text.size()] == u'\0') {
        length = static_cast<std::int32_t>(text.size());
        return text.data();
    }
    const std::size_t kept = partOfCopy ? text.size() : TerminatedLength(text);
    char16_t* copy = memory.AllocateArray<char16_t>(CopySize(kept));
    if (partOfCopy) {
        // Whole steps, with no branch on the length but the end of the loop.
        for (std::size_t i = 0; i < kept; i += CopyStep)
            std::memcpy(copy + i, text.data() + i, CopyStep * sizeof(char16_t));
    } else {
        CopyUnits(copy, text.data(), kept);
    }
    copy[kept] = u'\0';
    length = static_cast<std::int32_t>(kept);
    return copy;
}

// The token scans a character can start, a bit each, read with one look-up per token.
enum TTokenStart : std::uint8_t
{
    tsGroup = 0x01,       // "("
    tsFunction = 0x02,    // "$", or the backslash before an escaped "$"
    tsIdentifier = 0x04,  // "$"
    tsNumber = 0x08,      // a digit
    tsString = 0x10,      // in StringChars
    tsDelimiter = 0x20,   // in TextRunDelimiters: a text run of its own
};

struct TTokenStartTable
{
    std::uint8_t Starts[128] = {};
    constexpr TTokenStartTable()
    {
        for (char16_t c = 1; c < 128; ++c) {
            std::uint8_t starts = 0;
            if (c == u'(')
                starts |= tsGroup;
            if (c == u'$' || c == u'\\')
                starts |= tsFunction;
            if (c == u'$')
                starts |= tsIdentifier;
            if (c >= u'0' && c <= u'9')
                starts |= tsNumber;
            if (StringChars.Has(c))
                starts |= tsString;
            if (TextRunDelimiters.Has(c))
                starts |= tsDelimiter;
            Starts[c] = starts;
        }
    }
};

constexpr TTokenStartTable TokenStarts;

// Inline into the constructor, its one caller: the loop and the sequence share their
// registers, and a call per sequence is saved.
[[gnu::always_inline]] inline void TExpression::TokenizeExpression(const TSplitHint* hint)
{
    // The split scan runs from every position the scans before it declined; behind the last
    // place an operator name could stand it would only walk the rest of the text again.
    // From position 0 a hint may tell its split instead, or the scan runs at once: it walks
    // the text anyway, and mostly finds the operator that takes all of it.
    constexpr std::int32_t notKnown = -2;
    std::int32_t lastCandidate = notKnown;
    std::int32_t position = 0;
    while (position < GetLength()) {
        // A group starts with "(", a function with "$" or an escaped "$": other characters
        // need not ask those scans.
        const char16_t first = GetText()[position];
        // No scan but the split and the text run starts with a character above 0x7F.
        const std::uint8_t starts = TokenStarts.Starts[first < 128 ? first : 0];
        std::int32_t taken = (starts & tsGroup) != 0 ? ScanBracketGroup(position) : 0;
        if (taken == 0 && (starts & tsFunction) != 0
            && MayStartFunction(GetText(), position, GetLength()))
            taken = ScanFunction(*this, position);
        if (taken == 0 && position == 0 && hint) {
            // Most operands are told by the hint that they hold no operator: that answer
            // needs no call.
            TOperatorSplit split;
            if (hint->Candidates
                && hint->Candidates->SplitOf(GetText(), hint->Begin, hint->First, GetLength(),
                                             split))
                taken = split.Number == TOperatorNumber::Nop ? 0 : AddOperator(0, split, *hint);
            else
                taken = ScanOperatorSplit(position);
        } else if (taken == 0 && position == 0) {
            taken = ScanOperatorSplit(position);
        } else if (taken == 0) {
            if (lastCandidate == notKnown)
                lastCandidate = LastOperatorCandidate(GetText(), position, GetLength());
            if (position <= lastCandidate)
                taken = ScanOperatorSplit(position);
        }
        // Each of the leaf scans declines at once unless the character can start its token.
        if (taken == 0 && (starts & tsIdentifier) != 0)
            taken = ScanIdentifier(*this, position);
        if (taken == 0 && (starts & tsNumber) != 0)
            taken = ScanNumber(*this, position);
        if (taken == 0 && (starts & tsString) != 0)
            taken = ScanString(*this, position);
        // A delimiter is a text run of its own: the commonest token, a blank, needs no scan.
        if (taken == 0 && (starts & tsDelimiter) != 0) {
            AddChild(NewNode<TWhitespace>(*FMemory, this, UStringView(GetText() + position, 1)));
            taken = 1;
        }
        if (taken == 0)
            taken = ScanTextRun(*this, position);
        position += taken > 0 ? taken : 1;
    }
}

TExpression::TExpression(const IQXMParserBase* parent,
                         std::int32_t depth,
                         bool partOfCopy,
                         TNodeKind kind,
                         UStringView text,
                         TParseArena& memory,
                         const TSplitHint* hint)
    : TExpressionBase(parent, depth, kind, nullptr, 0)
    , FMemory(&memory)
{
    std::int32_t length = 0;
    const char16_t* copy = CopyText(text, partOfCopy, memory, length);
    SetText(copy, length);
    if (kind != TNodeKind::Group && kind != TNodeKind::Operand)
        return;
    // Every level of nesting recurses once, so a text nested deeper stays a text run.
    if (GetDepth() > MaxParseDepth) {
        ReportParseError(peUnhandledState, 0);
        if (GetLength() > 0)
            AddChild(NewNode<TWhitespace>(memory, this, GetToken()));
        return;
    }
    TokenizeExpression(hint);
    FindPurity();
}

static bool IsSkippedOutsideTextMode(const TExpressionBase& node)
{
    return node.GetKind() == TNodeKind::TextRun || node.GetKind() == TNodeKind::String;
}

void TExpression::FindPurity()
{
    bool any = false;
    for (const TExpressionBase* child : GetChildren()) {
        if (IsSkippedOutsideTextMode(*child))
            continue;
        if (!child->IsPure())
            return;
        any = true;
        if (child->GetKind() == TNodeKind::Literal)
            break;
    }
    SetPure(any);
}

const TExpressionBase* TExpression::GetSoleChild() const
{
    const TExpressionBase* sole = nullptr;
    for (const TExpressionBase* child : GetChildren()) {
        if (IsSkippedOutsideTextMode(*child))
            continue;
        if (sole)
            return nullptr;
        if (child->GetKind() == TNodeKind::Literal)
            return child;
        sole = child;
    }
    return sole;
}

std::int32_t TExpression::EvaluatePure(std::int32_t& value) const
{
    std::int32_t code = rcSuccess;
    for (const TExpressionBase* child : GetChildren()) {
        if (IsSkippedOutsideTextMode(*child))
            continue;
        code = EvaluateNumber(*child, value);
        if (code != rcSuccess || child->GetKind() == TNodeKind::Literal)
            return code;
    }
    return code;
}

void TExpression::ReserveChildren(std::uint32_t count)
{
    if (count <= FCapacity)
        return;
    TExpressionBase** const children = FMemory->AllocateArray<TExpressionBase*>(count);
    std::copy_n(FChildren, FCount, children);
    FChildren = children;
    FCapacity = count;
}

std::int32_t TExpression::Evaluate(TQXMPropertyData& result,
                                   IQXMClass* object,
                                   UStringView objectText,
                                   std::uint32_t flags) const
{
    if (IsPure() && (flags & pfTextMode) == 0) {
        std::int32_t value = 0;
        const std::int32_t code = EvaluateNumber(*this, value);
        result.Assign(value);
        return code;
    }
    // A refused assignment does not stop the assignments after it; the sequence answers its
    // code when it ends.
    std::int32_t refused = rcSuccess;
    for (const TExpressionBase* child : GetChildren()) {
        switch (child->GetKind()) {
        case TNodeKind::Literal:
            // A number ends its sequence: later nodes are not evaluated.
            result.Assign(static_cast<const TLiteral*>(child)->GetValue());
            return refused;
        case TNodeKind::TextRun:
        case TNodeKind::String:
            if ((flags & pfTextMode) == 0)
                continue;
            (void)child->Evaluate(result, object, objectText, flags);
            return refused;
        default: {
            const std::int32_t code = child->Evaluate(result, object, objectText, flags);
            if (code == rcSuccess)
                continue;
            const bool assignment =
                child->GetKind() == TNodeKind::Operator
                && static_cast<const TOperator*>(child)->GetNumber() == TOperatorNumber::Assign;
            if (!assignment)
                return code;
            refused = code;
        }
        }
    }
    return refused;
}

std::int32_t TExpression::CollectReferences(Bo_ns::TObjectsList& list, std::uint32_t flags) const
{
    for (const TExpressionBase* child : GetChildren())
        (void)child->CollectReferences(list, flags);
    return static_cast<std::int32_t>(list.Count());
}

std::int32_t TExpression::CountChildren(std::uint32_t kindMask) const
{
    return static_cast<std::int32_t>(
        std::count_if(FChildren, FChildren + FCount, [kindMask](const TExpressionBase* child) {
            return (KindBit(child->GetKind()) & kindMask) != 0;
        }));
}

const IQXMParserBase* TExpression::GetChild(std::int32_t index, std::uint32_t kindMask) const
{
    for (const TExpressionBase* child : GetChildren()) {
        if ((KindBit(child->GetKind()) & kindMask) == 0)
            continue;
        if (index-- == 0)
            return child;
    }
    return nullptr;
}

std::int32_t TExpression::PrintChildren(UString& output,
                                        IQXMClass* object,
                                        UStringView objectText,
                                        std::uint32_t flags) const
{
    std::int32_t written = 0;
    for (const TExpressionBase* child : GetChildren())
        written += child->Print(output, object, objectText, flags);
    return written;
}

std::int32_t TExpression::Print(UString& output,
                                IQXMClass* object,
                                UStringView objectText,
                                std::uint32_t flags) const
{
    if (GetKind() != TNodeKind::Group)
        return PrintChildren(output, object, objectText, flags);
    output += u'(';
    const std::int32_t written = PrintChildren(output, object, objectText, flags);
    output += u')';
    return written + 2;
}

void TExpression::ReportParseError(std::int8_t kind, std::int32_t position)
{
    SetStatus(kind);
    if (!Qxminfo_ns::InfoFormatterReady.load(std::memory_order_acquire))
        return;
    const UString indent(static_cast<std::size_t>(GetDepth()), u' ');
    const UStringView rest(GetText() + position);
    (void)Qxminfo_ns::InfoFormatter->ShowMessageByID(TParserMsgs::MessageOfKind(kind), u"", indent,
                                                     rest);
}

std::int32_t TExpression::ScanBracketGroup(std::int32_t position)
{
    const char16_t* text = GetText();
    const std::int32_t length = GetLength();
    if (text[position] != u'(')
        return 0;
    TBracketCounter round(u'(', u')');
    TBracketCounter quote(u'\'', u'\'');
    // One character per step: the bracket counts the character, the quote the next one. A
    // step over a character that neither counter counts, to another such character, changes
    // nothing and ends nothing (the first step, at the "(", leaves a counter open): such steps
    // are taken at once.
    static constexpr TCharSet counted("()'");
    std::int32_t end = position;
    while (true) {
        if (end + 1 < length && !counted.Has(text[end]))
            end = CountedCharAt(text, end + 1, length) - 1;
        const bool fault = !round.CountBracket(text[end]);
        ++end;
        const char16_t next = end < length ? text[end] : u'\0';
        quote.CountBracket(next);
        if (fault) {
            // Only a quote that is still open lets the count pass its closing bracket.
            ReportParseError(peBracketNeverClosed, position);
            ReportParseError(peStringDelimiter, position);
            break;
        }
        if (next == u'\0' || (!round.IsOpen() && !quote.IsOpen()))
            break;
    }
    if (round.IsOpen() || quote.IsOpen()) {
        ReportParseError(peBracketNeverClosed, position);
        return 0;
    }
    const UStringView inner(text + position + 1, static_cast<std::size_t>(end - position - 2));
    AddChild(NewNode<TExpression>(*FMemory, this, TNodeKind::Group, inner, *FMemory));
    return end - position;
}

std::int32_t TExpression::ScanOperatorSplit(std::int32_t position)
{
    TSplitCandidates candidates;
    const TOperatorSplit split =
        ScanOperator(GetText() + position, GetLength() - position, &candidates);
    if (split.Number == TOperatorNumber::Nop)
        return 0;
    return AddOperator(position, split, {&candidates, 0, 0});
}

std::int32_t
TExpression::AddOperator(std::int32_t position, const TOperatorSplit& split, const TSplitHint& hint)
{
    const UStringView covered(GetText() + position, static_cast<std::size_t>(split.Scanned));
    AddChild(NewNode<TOperator>(*FMemory, *this, covered, split.Offset, split.Number, hint,
                                split.Candidate, *FMemory));
    return split.Scanned;
}

}  // namespace Qxmparser

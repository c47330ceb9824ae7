#pragma once

#include "ExpressionBase.h"

#include <cstdint>
#include <span>

namespace Qxmparser {

struct TOperatorSplit;
struct TSplitHint;

// Kinds of parse errors, as the sequences record them in their status.
constexpr std::int8_t peUnhandledState = -1;  // also: a sequence nested too deep
constexpr std::int8_t peBracketNeverClosed = -2;
constexpr std::int8_t peBracketNeverOpened = -3;
constexpr std::int8_t peInvalidIdentifier = -4;
constexpr std::int8_t peOperandMissing = -5;
constexpr std::int8_t peStringDelimiter = -7;

/// A sequence of child nodes over its own copy of its text: a parenthesised group (kind 1),
/// an operand or whole expression (kind 2), or the base of an operator (kind 3). Groups and
/// operands tokenize their text when they are made; parse errors are reported then and
/// parsing goes on. The children, like the sequence, live in the arena of the tree.
class TExpression : public TExpressionBase
{
public:
    /// A copy of the text up to its first terminator, in the memory of the tree; the text
    /// of a child sequence is a part of its parent's copy, and a child that ends where that
    /// copy ends reads it in place. hint: for an operand, the candidates of the split scan
    /// that it is a part of.
    TExpression(const IQXMParserBase* parent,
                TNodeKind kind,
                Platform::UStringView text,
                TParseArena& memory,
                const TSplitHint* hint = nullptr)
        : TExpression(parent,
                      (parent ? parent->GetDepth() : 0) + 1,
                      parent && IsSequenceKind(parent->GetKind()),
                      kind,
                      text,
                      memory,
                      hint)
    {}
    /// A sequence within a sequence, over a part of that one's copy: its depth and kind are
    /// known without a virtual call.
    TExpression(const TExpression* parent,
                TNodeKind kind,
                Platform::UStringView text,
                TParseArena& memory,
                const TSplitHint* hint = nullptr)
        : TExpression(parent, parent->GetDepth() + 1, true, kind, text, memory, hint)
    {}

    /// The children in order, each into the same result, while their code is 1; a number
    /// literal (in text mode also a text run or string literal) ends the sequence with 1.
    std::int32_t Evaluate(Bo_ns::TQXMPropertyData& result,
                          Bo_ns::IQXMClass* object,
                          Platform::UStringView objectText,
                          std::uint32_t flags) const override;
    std::int32_t CollectReferences(Bo_ns::TObjectsList& list, std::uint32_t flags) const override;
    // Final: the operators and references of a tree ask their sequences for these.
    std::int32_t CountChildren(std::uint32_t kindMask) const final;
    const IQXMParserBase* GetChild(std::int32_t index, std::uint32_t kindMask) const final;
    /// A group prints in brackets, other sequences their children only.
    std::int32_t Print(Platform::UString& output,
                       Bo_ns::IQXMClass* object,
                       Platform::UStringView objectText,
                       std::uint32_t flags) const override;

    /// EvaluateNumber of a pure sequence: its children as Evaluate visits them.
    std::int32_t EvaluatePure(std::int32_t& value) const;
    /// The one child a pure sequence's value comes from: its first literal when that comes
    /// first, or its only child beside text runs and strings; none otherwise.
    const TExpressionBase* GetSoleChild() const;
    /// Whether a child is of a kind of the mask: GetChild(0, mask) is one, asked without a
    /// call for every operand made.
    bool HasChildOf(std::uint32_t kindMask) const
    {
        for (std::uint32_t i = 0; i < FCount; ++i) {
            if ((KindBit(FChildren[i]->GetKind()) & kindMask) != 0)
                return true;
        }
        return false;
    }
    /// Appends a child that the sequence owns from now on.
    void AddChild(TExpressionBase* child)
    {
        if (FCount == FCapacity)
            ReserveChildren(2 * FCapacity);
        FChildren[FCount++] = child;
    }
    void ReserveChildren(std::uint32_t count);
    TParseArena& GetMemory() const { return *FMemory; }
    /// Reports a parse error of this sequence at the position where the failing construct
    /// starts: by message id, with as many blanks as the depth and the text from there on.
    void ReportParseError(std::int8_t kind, std::int32_t position);

protected:
    /// The characters of every child print, each after the previous one.
    std::int32_t PrintChildren(Platform::UString& output,
                               Bo_ns::IQXMClass* object,
                               Platform::UStringView objectText,
                               std::uint32_t flags) const;
    std::span<TExpressionBase* const> GetChildren() const { return {FChildren, FCount}; }

private:
    /// A sequence makes its child sequences over parts of its own copy.
    static constexpr bool IsSequenceKind(TNodeKind kind)
    {
        return kind == TNodeKind::Group || kind == TNodeKind::Operand
               || kind == TNodeKind::Operator;
    }
    TExpression(const IQXMParserBase* parent,
                std::int32_t depth,
                bool partOfCopy,
                TNodeKind kind,
                Platform::UStringView text,
                TParseArena& memory,
                const TSplitHint* hint);

    /// Appends the nodes of the text in the order of the scans; no character is dropped.
    void TokenizeExpression(const TSplitHint* hint);
    /// At a "(": a group up to its ")"; 0 (declined) when a bracket stays open.
    std::int32_t ScanBracketGroup(std::int32_t position);
    /// The operator split that a scan from the position finds, appended as an operator; 0
    /// when none is found.
    std::int32_t ScanOperatorSplit(std::int32_t position);
    /// The operator of the split over the characters from the position it went over; hint:
    /// the candidates its operands split by.
    std::int32_t
    AddOperator(std::int32_t position, const TOperatorSplit& split, const TSplitHint& hint);

    /// A group or operand is pure when it has children beside text runs and strings and
    /// those up to the first literal, which ends the sequence, are pure.
    void FindPurity();

    TParseArena* FMemory;
    // The first children are kept in the sequence itself: most sequences hold no more.
    static constexpr std::uint32_t InlineChildren = 4;
    TExpressionBase* FInlineChildren[InlineChildren];
    TExpressionBase** FChildren = FInlineChildren;
    std::uint32_t FCount = 0;
    std::uint32_t FCapacity = InlineChildren;
};

}  // namespace Qxmparser

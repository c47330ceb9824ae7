#pragma once

#include "Expression.h"
#include "ScanRules.h"

#include <algorithm>
#include <cstdint>

namespace Qxmparser {

/// The operators by their number in the operator table; 0 stands for none.
enum class TOperatorNumber : std::uint8_t
{
    Nop,
    Multiply,
    Divide,
    Mod,
    Sqr,
    Pow,
    Add,
    Subtract,
    Equal,
    Eq,
    Ne,
    Gt,
    Lt,
    Ge,
    Le,
    BitAnd,
    BitOr,
    And,
    Or,
    Max,
    Min,
    AlignUp,
    AlignDown,
    Assign,
};

/// One entry of the operator table. Both operand masks are the evaluable kinds for every
/// entry.
struct TOperatorEntry
{
    Platform::UStringView Name;
    bool Word;                 // the name matches only at the start of a word
    std::uint8_t Level;        // 0 binds tightest, 7 loosest
    std::uint32_t LeftMask;    // the kinds a left operand must hold
    std::uint32_t RightMask;   // the kinds a right operand must hold
    std::uint32_t PrintFlags;  // added to the flags when the operands print
};

/// The 24 entries, by TOperatorNumber.
extern const TOperatorEntry OperatorTable[24];

/// Where a text splits into left operand, operator and right operand.
struct TOperatorSplit
{
    TOperatorNumber Number = TOperatorNumber::Nop;  // Nop: no operator found
    std::int32_t Offset = 0;                        // of the operator from the start of the text
    std::int32_t Scanned = 0;                       // the characters the scan went over
    std::int32_t Candidate = -1;  // its place among the candidates recorded, -1 for none
};

/// The operators a split scan found outside brackets and quotes, in the order of their
/// positions, and where it ended. A scan of a part of the same text meets the same operators
/// in the same states, so the operands of a split, and theirs, are split by these without a
/// scan of their own.
class TSplitCandidates
{
public:
    /// Records an operator the scan found; its place among them.
    std::int32_t Add(TOperatorNumber number, std::int32_t offset);
    void SetEnd(std::int32_t end) { FEnd = end; }
    /// The split a scan of the part [begin, begin + length) of the scanned text finds, into
    /// split; text is the part. False when the candidates cannot tell: there were more than
    /// they hold; the part starts neither at the text's start nor behind an operator with a
    /// character of no class (TCharClass); or it ends neither where the scan ended nor at a
    /// found operator after a character that no name holds. first: the place of the first
    /// candidate at or behind begin, where the walk over them starts. Inline: every operand
    /// made asks it.
    bool SplitOf(const char16_t* text,
                 std::int32_t begin,
                 std::int32_t first,
                 std::int32_t length,
                 TOperatorSplit& split) const;

private:
    static constexpr int Capacity = 32;
    TOperatorNumber FNumbers[Capacity];
    std::int32_t FOffsets[Capacity];
    int FCount = 0;
    bool FComplete = true;
    std::int32_t FEnd = 0;
};

inline bool TSplitCandidates::SplitOf(const char16_t* text,
                                      std::int32_t begin,
                                      std::int32_t first,
                                      std::int32_t length,
                                      TOperatorSplit& split) const
{
    if (!FComplete || length < 1)
        return false;
    // A part that starts the scanned text starts in the same state unless a backslash comes
    // first, which is skipped only in a text of two characters or more. A later part starts
    // behind an operator's name, outside brackets; after a first character of no class (a
    // blank) the state is the one the whole scan had there.
    if (begin == 0 ? text[0] == u'\\' : CharClassOf(text[0]) != 0)
        return false;
    // The offsets are in ascending order: one pass finds the part's operators and where the
    // first one at or behind its end stands.
    const std::int32_t end = begin + length;
    TOperatorSplit found;
    std::uint8_t bestLevel = 0;
    int k = std::max(first, 0);
    while (k < FCount && FOffsets[k] < begin)
        ++k;
    for (; k < FCount && FOffsets[k] < end; ++k) {
        const std::uint8_t level = OperatorTable[static_cast<std::size_t>(FNumbers[k])].Level;
        if (level < bestLevel)
            continue;
        found.Number = FNumbers[k];
        found.Offset = FOffsets[k] - begin;
        found.Candidate = k;
        bestLevel = level;
    }
    // A part ends where the scan ended, or at an operator the scan found; before one, no run
    // of name characters may reach the end, or the part would cut it.
    if (end != FEnd) {
        if (k == FCount || FOffsets[k] != end)
            return false;
        if (OperatorChars.Has(text[length - 1]))
            return false;
    }
    found.Scanned = length;
    split = found;
    return true;
}

/// Candidates of a split scan, and where a sequence's text starts in the scanned text.
struct TSplitHint
{
    const TSplitCandidates* Candidates = nullptr;
    std::int32_t Begin = 0;
    std::int32_t First = 0;  // the place of the first candidate at or behind Begin
};

/// Among the operators outside brackets and quotes, up to a top-level "," or ";", the
/// loosest and on equal levels the rightmost; word operators need a word boundary before
/// them and a letter run of their name's length. Every operator it finds goes into the
/// candidates, if they are given.
TOperatorSplit
ScanOperator(const char16_t* text, std::int32_t limit, TSplitCandidates* candidates = nullptr);

/// The last position of the text, from the position from on, at which an operator name could
/// match in any split scan, -1 for none there: a split scan from behind it finds nothing.
std::int32_t LastOperatorCandidate(const char16_t* text, std::int32_t from, std::int32_t length);

/// The value of a pure node (TExpressionBase::IsPure) as a plain number, and its result
/// code: what Evaluate outside text mode leaves in a VT_I4 result, without the result.
std::int32_t EvaluateNumber(const TExpressionBase& node, std::int32_t& value);

/// A binary operator over the characters the split scan went over. Its children are the
/// operand nodes in order: the left operand, a reference if one was added, the right
/// operand, a reference if one was added.
class TOperator : public TExpression
{
public:
    /// text: the characters the split went over; the operator's name starts at offset.
    /// hint: the candidates of the scan, which the operands split by; candidate: the
    /// operator's own place among them.
    TOperator(const TExpression& parent,
              Platform::UStringView text,
              std::int32_t offset,
              TOperatorNumber number,
              const TSplitHint& hint,
              std::int32_t candidate,
              TParseArena& memory);

    TOperatorNumber GetNumber() const { return FNumber; }
    const IQXMParserBase* GetLeft() const { return FLeft; }
    const IQXMParserBase* GetRight() const { return FRight; }
    /// EvaluateNumber of a pure operator.
    std::int32_t EvaluatePure(std::int32_t& value) const;

    /// The operator's arithmetic on 32-bit values that wrap, or the assignment.
    std::int32_t Evaluate(Bo_ns::TQXMPropertyData& result,
                          Bo_ns::IQXMClass* object,
                          Platform::UStringView objectText,
                          std::uint32_t flags) const override;
    /// The children with the operator's print flags, the name after the left node.
    std::int32_t Print(Platform::UString& output,
                       Bo_ns::IQXMClass* object,
                       Platform::UStringView objectText,
                       std::uint32_t flags) const override;

private:
    /// A pure operand as it is evaluated: a literal's number, an operator, or another node;
    /// sequences of one node and references stand for that node.
    struct TPureOperand
    {
        enum class TForm : std::uint8_t
        {
            Number,
            Operator,
            NumberOperator,  // an operator on two numbers
            Node,
        };
        TForm Form = TForm::Node;
        std::int32_t Number = 0;
        const TOperator* Op = nullptr;
        const TExpressionBase* Node = nullptr;
    };
    static TPureOperand MakePureOperand(const TExpressionBase* node);
    static std::int32_t EvaluateOperand(const TPureOperand& operand, std::int32_t& value);

    /// The operand over the text; a reference after it when it holds no kind of the mask.
    const TExpressionBase*
    AddOperand(Platform::UStringView text, std::uint32_t mask, const TSplitHint& hint);
    std::int32_t EvaluateAssignment(Bo_ns::IQXMClass* object,
                                    Platform::UStringView objectText,
                                    std::uint32_t flags) const;

    TOperatorNumber FNumber;
    const TExpressionBase* FLeft = nullptr;
    const TExpressionBase* FRight = nullptr;
    TPureOperand FPureLeft;
    TPureOperand FPureRight;
};

}  // namespace Qxmparser

#pragma once

#include "StringParser.h"

#include <Platform/Text/UString.h>
#include <QXMUtil/Log/LogFlags.h>

#include <cstddef>
#include <cstdint>

namespace Bo_ns {
class IQXMClass;
}  // namespace Bo_ns

namespace Hwinfo_ns {

// What the evaluator's source files share; no header outside them includes this one.
namespace StringParserDetail {

constexpr std::uint32_t GetLine = Qxminfo_ns::LogExpressions | 6;  // 0x8000006
constexpr char16_t FnObjectID[] = u"$OBJECTID";
constexpr char16_t FnStrToID[] = u"$STRTOID";
constexpr char16_t FnIDToStr[] = u"$IDTOSTR";
constexpr char16_t FnCalc[] = u"$CALC";
constexpr char16_t FunctionChars[] = u"$_ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
constexpr char16_t IdentifierChars[] =
    u"$_.0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz[]";

// Groups and functions nest; past this depth a text gives the undefined value, so that no
// text can exhaust the stack. Chains of operators are evaluated in one pass and need no bound.
constexpr int MaxNesting = 256;

/// The levels of groups and functions entered on this thread.
int& NestingLevel();

/// Counts one level of the evaluation on this thread for the time of one call.
class TLevel
{
public:
    TLevel(int& level, int limit)
        : FLevel(level)
        , FTooDeep(++level > limit)
    {}
    ~TLevel() { --FLevel; }
    TLevel(const TLevel&) = delete;
    TLevel& operator=(const TLevel&) = delete;
    bool TooDeep() const { return FTooDeep; }

private:
    int& FLevel;
    bool FTooDeep;
};

/// The evaluation of a text of its own inside another text, one level deeper.
std::int32_t ParseNested(Bo_ns::IQXMClass* object,
                         Platform::UStringView text,
                         Platform::UStringView contextName,
                         std::uint32_t flags);

/// The value as "0x" and eight upper-case hexadecimal digits.
Platform::UString Hex8(std::uint32_t value);

/// The run of function-name characters at the position, upper-cased, with the position moved
/// behind it; empty when it is longer than any function name. A run of "$" and letters holds a
/// name at each "$", so only the first characters are read, or it would be read again from
/// each of them.
Platform::UString FunctionNameAt(Platform::UStringView text, std::size_t& position);

enum TOperator : std::int32_t
{
    opNop,
    opMul,
    opDiv,
    opAdd,
    opSub,
    opEqual,
    opEQ,
    opNE,
    opGT,
    opLT,
    opAnd,
    opOr,
    opBAnd,
    opBOr,
    opMax,
    opMin,
    opAlignUp,
    opAlignDown,
    opSqr,
    opPow,
    opCaret,
    opAssign,
    opSequence,
    opGE,
    opLE,
    opMod,
};

/// The operator of the index applied to its operands.
std::int32_t Apply(std::int32_t index, std::int32_t a, std::int32_t b);

/// The next operator at or behind the position: a run of operator characters, or else of word
/// characters, that is an operator name as a whole; other runs and characters are passed over,
/// and so is "NOP", which never splits a text that has another operator and otherwise leaves
/// it a value. The position moves behind the operator, runBegin to its first character.
const TOpInfo* NextOperator(const TOperatorMap& operators,
                            Platform::UStringView text,
                            std::size_t& position,
                            std::size_t& runBegin);

/// The value of an operand: its first literal or $-identifier, 0 without either.
std::int32_t EvaluateValue(Bo_ns::IQXMClass* object,
                           Platform::UStringView text,
                           Platform::UStringView contextName,
                           std::uint32_t flags);

/// The text of one level of an expression with its groups and functions replaced by their
/// values. As long as nothing is replaced it is a view of the expression; from the first
/// replacement on it is a text of its own that holds this level alone.
class TLevelText
{
public:
    TLevelText(Platform::UStringView text, std::size_t begin);

    void Replace(std::size_t from, std::size_t to, Platform::UStringView value);
    Platform::UStringView Finish(std::size_t end);

    /// The end of the last replacement: from here on the level's text is still the
    /// expression's.
    std::size_t Pending() const { return FPending; }
    /// The position in the level's text of a position of the expression at or behind Pending.
    std::size_t LevelPosition(std::size_t position) const;

private:
    Platform::UStringView FText;
    std::size_t FBegin;
    std::size_t FPending;
    Platform::UString FCopy;
    bool FCopied = false;
};

}  // namespace StringParserDetail

}  // namespace Hwinfo_ns

#pragma once

#include "ExpressionBase.h"
#include "ScanRules.h"

#include <cstdint>

namespace Qxmparser {

class TExpression;

/// The "$" functions, by their number in the function table.
enum class TFunctionNumber : std::uint8_t
{
    Abs,
    Calc,
    StrToId,
    IdToStr,
    UpCase,
    LoCase,
    Imported,
};

/// One entry of the function table.
struct TFunctionEntry
{
    Platform::UStringView Name;  // with its "$"
    std::int32_t Code;           // what evaluating the function answers
    std::uint8_t PrintMode;      // 1: printed as written; 0: printed as its value
};

/// The seven entries, by TFunctionNumber.
extern const TFunctionEntry FunctionTable[7];

/// A function applied to the value the nodes before it left; its text is its argument.
class TFunction : public TExpressionBase
{
public:
    TFunction(const TExpressionBase* parent,
              TFunctionNumber number,
              Platform::UStringView argument);

    TFunctionNumber GetNumber() const { return FNumber; }

    /// Applies the function to result; the function's code.
    std::int32_t Evaluate(Bo_ns::TQXMPropertyData& result,
                          Bo_ns::IQXMClass* object,
                          Platform::UStringView objectText,
                          std::uint32_t flags) const override;
    std::int32_t CollectReferences(Bo_ns::TObjectsList& /*list*/,
                                   std::uint32_t /*flags*/) const override
    {
        return 0;
    }
    /// As written (print mode 1 or pfFunctionsAsWritten), else the function applied to a
    /// VT_BSTR of the argument.
    std::int32_t Print(Platform::UString& output,
                       Bo_ns::IQXMClass* object,
                       Platform::UStringView objectText,
                       std::uint32_t flags) const override;

private:
    void Apply(Bo_ns::TQXMPropertyData& value,
               Bo_ns::IQXMClass* object,
               Platform::UStringView objectText,
               std::uint32_t flags) const;

    TFunctionNumber FNumber;
};

/// Whether a function name may start at the position: a "$", after a backslash pair if one
/// comes first, and a letter that starts a function's name. Most "$" start identifiers, which
/// this rules out before a name is measured.
inline bool MayStartFunction(const char16_t* text, std::int32_t position, std::int32_t length)
{
    static constexpr TCharSet nameStarts("AaCcSsIiUuLl");
    const std::int32_t name =
        text[position] == u'\\' && position + 1 < length ? position + 2 : position;
    return name + 1 < length && text[name] == u'$' && nameStarts.Has(text[name + 1]);
}

/// At a "$" (after a backslash pair): a function name and its bracketed argument; the token
/// length, 0 when the name is no function's.
std::int32_t ScanFunction(TExpression& sequence, std::int32_t position);

}  // namespace Qxmparser

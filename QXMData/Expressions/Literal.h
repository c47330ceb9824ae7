#pragma once

#include "ExpressionBase.h"

#include <cstdint>
#include <optional>

namespace Qxmparser {

class TExpression;

/// A number literal or a named constant: a 32-bit value and the token as written.
class TLiteral : public TExpressionBase
{
public:
    /// text: the token, "$" and the name for a named constant; none for the 0 of a missing
    /// operand.
    TLiteral(const TExpressionBase* parent, std::int32_t value, Platform::UStringView text);

    std::int32_t GetValue() const { return FValue; }

    /// VT_I4 the value; 1 in every mode.
    std::int32_t Evaluate(Bo_ns::TQXMPropertyData& result,
                          Bo_ns::IQXMClass* object,
                          Platform::UStringView objectText,
                          std::uint32_t flags) const override;
    /// With flag bit 0x40: id = the value, caption = the text, data word 6.
    std::int32_t CollectReferences(Bo_ns::TObjectsList& list, std::uint32_t flags) const override;
    std::int32_t Print(Platform::UString& output,
                       Bo_ns::IQXMClass* object,
                       Platform::UStringView objectText,
                       std::uint32_t flags) const override;

private:
    std::int32_t FValue;
};

/// The value of a named constant (DEFINED, UNDEFINED in any letter case), none for any other
/// name.
std::optional<std::int32_t> ScanNamedConstant(Platform::UStringView name);

/// At a digit: a decimal or "0x" hexadecimal number (converted at 64 bits, the low 32 kept);
/// the token length, 0 when the token is no number.
std::int32_t ScanNumber(TExpression& sequence, std::int32_t position);

}  // namespace Qxmparser

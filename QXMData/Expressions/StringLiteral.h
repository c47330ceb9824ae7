#pragma once

#include "ExpressionBase.h"

#include <cstdint>

namespace Qxmparser {

class TExpression;

/// A string token, quotes included.
class TStringLiteral : public TExpressionBase
{
public:
    TStringLiteral(const TExpressionBase* parent, Platform::UStringView text);

    /// In text mode VT_LPWSTR a copy of the token; 1 in every mode.
    std::int32_t Evaluate(Bo_ns::TQXMPropertyData& result,
                          Bo_ns::IQXMClass* object,
                          Platform::UStringView objectText,
                          std::uint32_t flags) const override;
    /// With flag bit 0x200: id 0, caption = the token, data word 6.
    std::int32_t CollectReferences(Bo_ns::TObjectsList& list, std::uint32_t flags) const override;
    std::int32_t Print(Platform::UString& output,
                       Bo_ns::IQXMClass* object,
                       Platform::UStringView objectText,
                       std::uint32_t flags) const override;
};

/// Characters of strings, and any character while a quote "'" is open; the token length, 0
/// when nothing was taken.
std::int32_t ScanString(TExpression& sequence, std::int32_t position);

}  // namespace Qxmparser

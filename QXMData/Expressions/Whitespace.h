#pragma once

#include "ExpressionBase.h"

#include <cstdint>

namespace Qxmparser {

class TExpression;

/// A run of plain text.
class TWhitespace : public TExpressionBase
{
public:
    // Inline: most runs are one blank, made by the tokenizer itself.
    TWhitespace(const TExpressionBase* parent, Platform::UStringView text)
        : TExpressionBase(
            parent, TNodeKind::TextRun, text.data(), static_cast<std::int32_t>(text.size()))
    {}

    /// In text mode VT_LPWSTR the text from the run's first character to the end of the
    /// sequence that holds it; 1 in every mode.
    std::int32_t Evaluate(Bo_ns::TQXMPropertyData& result,
                          Bo_ns::IQXMClass* object,
                          Platform::UStringView objectText,
                          std::uint32_t flags) const override;
    /// With flag bit 0x80: id 0, caption = the run, data word 7.
    std::int32_t CollectReferences(Bo_ns::TObjectsList& list, std::uint32_t flags) const override;
    std::int32_t Print(Platform::UString& output,
                       Bo_ns::IQXMClass* object,
                       Platform::UStringView objectText,
                       std::uint32_t flags) const override;
};

/// Up to and including the first delimiter (" \t\n[]" and ",;+-*/=^:$'"), or to the end; a
/// delimiter at the position is a run of its own. Never declines.
std::int32_t ScanTextRun(TExpression& sequence, std::int32_t position);

}  // namespace Qxmparser

#pragma once

#include "ExpressionBase.h"

#include <cstdint>

namespace Qxmparser {

class TExpression;

/// A name looked up on the context object: its object id, its existence, a property, a
/// hardware resource or a part constant. Its text is the identifier without the leading "$".
class TIdentifier : public TExpressionBase
{
public:
    TIdentifier(const TExpressionBase* parent, Platform::UStringView text);

    /// The text before the last ".", empty without one.
    Platform::UStringView GetObjectPath() const { return FObjectPath; }
    /// The text after the last ".", or between the last "{" and the last "}" after it.
    Platform::UStringView GetName() const { return FName; }

    /// In this order: OBJECTID, OBJECTEXISTS, a property (by the name, then by the whole
    /// text), a hardware resource, a part constant; 255 with VT_I4 0x7FFFFFFF when nothing
    /// resolves it. Each answer is logged as a "Get:" line.
    std::int32_t Evaluate(Bo_ns::TQXMPropertyData& result,
                          Bo_ns::IQXMClass* object,
                          Platform::UStringView objectText,
                          std::uint32_t flags) const override;
    /// With flag bit 0x20: id 0, caption = the text, data word 5.
    std::int32_t CollectReferences(Bo_ns::TObjectsList& list, std::uint32_t flags) const override;
    /// The value (evaluated in text mode), "$" and the text when it is not resolved or with
    /// pfIdentifiersAsWritten.
    std::int32_t Print(Platform::UString& output,
                       Bo_ns::IQXMClass* object,
                       Platform::UStringView objectText,
                       std::uint32_t flags) const override;

private:
    std::int32_t EvaluateProperty(Bo_ns::TQXMPropertyData& result,
                                  Bo_ns::IQXMClass* object,
                                  std::uint32_t flags) const;
    std::int32_t EvaluateResource(Bo_ns::TQXMPropertyData& result,
                                  Bo_ns::IQXMClass* object,
                                  Platform::UStringView objectText,
                                  std::uint32_t flags) const;
    std::int32_t EvaluateConstant(Bo_ns::TQXMPropertyData& result,
                                  Bo_ns::IQXMClass* object,
                                  Platform::UStringView objectText) const;

    Platform::UStringView FObjectPath;
    Platform::UStringView FName;
};

/// At a "$": an identifier, or a named constant as a literal; reports "Invalid Identifier
/// Name" and declines (0) when no character follows that may stand in a name.
std::int32_t ScanIdentifier(TExpression& sequence, std::int32_t position);

}  // namespace Qxmparser

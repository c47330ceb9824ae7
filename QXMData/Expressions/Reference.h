#pragma once

#include "ExpressionBase.h"

#include <cstdint>

namespace Qxmparser {

/// Stands for a missing operand of an operator: the evaluable node just before the operator
/// in the sequence it joins, or, when there is none, a literal 0 that it owns.
class TReference : public TExpressionBase
{
public:
    /// Made while the operator is built, before the operator joins its sequence.
    TReference(const TExpressionBase* op, TParseArena& memory);

    const IQXMParserBase* GetTarget() const { return FTarget; }
    /// The target as the node it is; every target is one.
    const TExpressionBase* GetTargetNode() const { return FTargetNode; }

    const char16_t* GetText() const override { return FTarget->GetText(); }
    std::int32_t Evaluate(Bo_ns::TQXMPropertyData& result,
                          Bo_ns::IQXMClass* object,
                          Platform::UStringView objectText,
                          std::uint32_t flags) const override
    {
        return FTarget->Evaluate(result, object, objectText, flags);
    }
    std::int32_t CollectReferences(Bo_ns::TObjectsList& /*list*/,
                                   std::uint32_t /*flags*/) const override
    {
        return 0;
    }
    const IQXMParserBase* GetChild(std::int32_t index, std::uint32_t kindMask) const override
    {
        return FTarget->GetChild(index, kindMask);
    }
    /// A reference prints nothing: its target printed already.
    std::int32_t Print(Platform::UString& /*output*/,
                       Bo_ns::IQXMClass* /*object*/,
                       Platform::UStringView /*objectText*/,
                       std::uint32_t /*flags*/) const override
    {
        return 0;
    }

private:
    const IQXMParserBase* FTarget;
    const TExpressionBase* FTargetNode = nullptr;
};

}  // namespace Qxmparser

#include "Reference.h"

#include "Literal.h"

namespace Qxmparser {

TReference::TReference(const TExpressionBase* op, TParseArena& memory)
    : TExpressionBase(op, TNodeKind::Reference, nullptr, 0)
    , FTarget(nullptr)
{
    const IQXMParserBase* sequence = op ? op->GetParent() : nullptr;
    const std::int32_t count = sequence ? sequence->CountChildren(EvaluableKinds) : 0;
    if (count >= 1) {
        FTarget = sequence->GetChild(count - 1, EvaluableKinds);
    } else {
        FTarget = NewNode<TLiteral>(memory, this, 0, Platform::UStringView());
    }
    FTargetNode = dynamic_cast<const TExpressionBase*>(FTarget);
    SetPure(FTargetNode && FTargetNode->IsPure());
}

}  // namespace Qxmparser

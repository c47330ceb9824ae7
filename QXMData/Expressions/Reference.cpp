#include "Reference.h"

#include "Expression.h"
#include "Literal.h"

namespace Qxmparser {

TReference::TReference(const TExpressionBase* op, TParseArena& memory)
    : TExpressionBase(op, TNodeKind::Reference, nullptr, 0)
    , FTarget(nullptr)
{
    // An operator is made by the sequence it joins, and a sequence's children are nodes.
    const auto* sequence = op ? static_cast<const TExpression*>(op->GetParent()) : nullptr;
    const std::int32_t count = sequence ? sequence->CountChildren(EvaluableKinds) : 0;
    if (count >= 1) {
        FTargetNode =
            static_cast<const TExpressionBase*>(sequence->GetChild(count - 1, EvaluableKinds));
    } else {
        FTargetNode = NewNode<TLiteral>(memory, this, 0, Platform::UStringView());
    }
    FTarget = FTargetNode;
    SetPure(FTargetNode->IsPure());
}

}  // namespace Qxmparser

#include "ExpressionBase.h"

#include <QXMData/Class/QXMClass.h>
#include <QXMData/Core/BlockObject.h>

namespace Qxmparser {

TExpressionBase::TExpressionBase(const IQXMParserBase* parent,
                                 TNodeKind kind,
                                 const char16_t* text,
                                 std::int32_t length)
    : FText(text)
    , FParent(parent)
    , FLength(length)
    , FDepth((parent ? parent->GetDepth() : 0) + 1)
    , FKind(kind)
{}

TExpressionBase::TExpressionBase(const TExpressionBase* parent,
                                 TNodeKind kind,
                                 const char16_t* text,
                                 std::int32_t length)
    : FText(text)
    , FParent(parent)
    , FLength(length)
    , FDepth((parent ? parent->FDepth : 0) + 1)
    , FKind(kind)
{}

Bo_ns::IQXMClass* TExpressionBase::ResolveObject(Bo_ns::IQXMClass* object,
                                                 Platform::UStringView objectText) const
{
    if (objectText.starts_with(u"$CONTEXT") && dynamic_cast<Bo_ns::IBlockObject*>(object))
        return nullptr;
    return object;
}

}  // namespace Qxmparser

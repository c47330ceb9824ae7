/*
 * Chooses the object a node works on: a block object paired with text starting "$CONTEXT" gives
 * null, any other object comes back unchanged.
 */
#include "ExpressionBase.h"

#include <QXMData/Class/QXMClass.h>
#include <QXMData/Core/BlockObject.h>

namespace Qxmparser {

Bo_ns::IQXMClass* TExpressionBase::ResolveObject(Bo_ns::IQXMClass* object,
                                                 Platform::UStringView objectText) const
{
    if (objectText.starts_with(u"$CONTEXT") && dynamic_cast<Bo_ns::IBlockObject*>(object))
        return nullptr;
    return object;
}

}  // namespace Qxmparser

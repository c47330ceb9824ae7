#include "EditObject.h"

#include <QXMData/Core/ObjectsList.h>

namespace Bo_ns {

bool IsEditObjectInList(const TObjectsList* list, const IQXMEditObject* object)
{
    if (!list || !object)
        return false;
    for (const TListObject& element : *list) {
        const IQXMEditObject* held = element.GetEditObject();
        if (held && held->IsSame(object))
            return true;
    }
    return false;
}

}  // namespace Bo_ns

/*
 * Appends a tree node's direct edit-object children to a list without clearing it first.
 */
#include "TreeObject.h"

#include <QXMData/Core/BlockObject.h>
#include <QXMData/Core/EditObject.h>
#include <QXMData/Core/ObjectsList.h>

namespace Bo_ns {

std::int32_t CollectTreeChildren(const ITreeObject& tree, TObjectsList& list)
{
    std::int32_t added = 0;
    const std::int32_t count = tree.GetTreeChildCount();
    for (std::int32_t i = 0; i < count; ++i) {
        // The cast also turns a null child into null.
        auto* edit = dynamic_cast<IQXMEditObject*>(tree.GetTreeChild(i));
        if (!edit)
            continue;
        // The element shares the object, uncloned, under id 0.
        list.Add(TListObject(edit));
        ++added;
    }
    return added;
}

}  // namespace Bo_ns

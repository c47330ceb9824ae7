/*
 * Gives an item id up in two steps: the owners of its references are saved for undo, then the
 * provider is released.
 */
#include "ItemIDRelease.h"

#include <QXMData/Ids/ItemIDProvider.h>
#include <QXMData/Ids/RegisteredValue.h>
#include <QXMData/Undo/UndoManager.h>

#include <set>

namespace Qvd_ns {

using namespace Bo_ns;

void ReleaseItemIDWithUndo(TItemIDProvider& provider, IUndoManager* undo)
{
    if (undo) {
        TValueRegister references;
        provider.CollectReferences(references, {});
        // An owner holding several references is saved once; references without an owner object
        // are skipped.
        std::set<IBlockObject*> saved;
        for (IRegisteredValue* value : references) {
            IBlockObject* owner = value->GetOwnerObject();
            if (owner && saved.insert(owner).second)
                undo->SaveObject(owner, u"Remove", u"ItemID", u"");
        }
    }
    provider.Release();
}

}  // namespace Qvd_ns

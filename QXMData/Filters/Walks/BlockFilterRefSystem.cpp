/*
 * Walks the sub-objects of a tree, activating item-id providers and resolving auto-updating
 * references on the way down. A sub-object reaches DoIONamedBO, which calls EnableObject and then
 * Walk, so an object is dealt with before its own members. For a tree whose root id changed,
 * MoveSavedRoot has to be called before Write, as MoveToRoot reads the two ids during the walk.
 */
#include "BlockFilterRefSystem.h"

#include <QXMData/Class/CachedCast.h>
#include <QXMData/Core/BlockObject.h>
#include <QXMData/Ids/ItemIDProvider.h>
#include <QXMData/Ids/ItemIDProvidingIntf.h>
#include <QXMData/Ids/UID.h>
#include <QXMData/Ids/UIDAuto.h>
#include <QXMUtil/Sync/LocationText.h>

namespace Bo_ns {

TBlockFilterRefSystem::TBlockFilterRefSystem(std::uint16_t flags, bool enable)
    : TTreeWalkFilter(flags, fkRefSystemFilter, ioWrite)
    , FEnable(enable)
{}

TBlockFilterRefSystem::~TBlockFilterRefSystem() = default;

TFilterResult TBlockFilterRefSystem::Write(Platform::UStringView /*name*/, IBlockObject* object)
{
    return WalkTop(object, true, QXM_LOCATION);
}

TFilterResult
TBlockFilterRefSystem::DoIONamedBO(const char16_t* /*name*/, IBlockObject*& object, std::uint32_t)
{
    if (!object)
        return GetResult();
    EnableObject(*object);
    Walk(*object);
    return GetResult();
}

void TBlockFilterRefSystem::EnableObject(IBlockObject& object)
{
    if (!FEnable)
        return;
    // Asked of every object of an opened tree, and answered no by nearly all of them.
    if (auto* providing = CachedCast<IItemIDProviding>(&object)) {
        if (IItemIDProvider* provider = providing->GetItemIDProvider())
            provider->Activate();
    }
    // Not an else: an object that offers both interfaces gets both steps, the provider first.
    if (auto* reference = CachedCast<IUIDAuto>(&object)) {
        MoveToRoot(*reference);
        reference->Resolve();
    }
}

void TBlockFilterRefSystem::MoveSavedRoot(std::uint32_t savedRoot, std::uint32_t root)
{
    FSavedRoot = savedRoot;
    FRoot = root;
}

void TBlockFilterRefSystem::MoveToRoot(IUIDAuto& reference) const
{
    const IUID* path = reference.GetUID();
    // Equal ids mean there is nothing to move, which is also the state before MoveSavedRoot is
    // called, as both start at 0. A path that begins at another id is left alone.
    if (FSavedRoot == FRoot || !path || path->Size() == 0 || path->GetIDAt(0) != FSavedRoot)
        return;
    // The work is done on a copy, and only the first id changes: with saved root 7 and root 12,
    // the path 7, 3, 5 becomes 3, 5 and then 12, 3, 5.
    TUID moved;
    moved.CopyIDs(*path);
    moved.DeleteID(0);
    moved.InsertID(0, FRoot);
    (void)reference.SetUID(&moved);
}

}  // namespace Bo_ns

/*
 * Keeps a path of ids together with the objects found along it. Resolve fills the list from the
 * path and registers the reference with the data objects provider; Unregister withdraws both. List
 * entry i belongs to path id i, and writing relies on that to refresh the ids.
 */
#include "UIDAuto.h"

#include <QXMData/Core/DataObjects.h>
#include <QXMData/Core/ObjectsList.h>
#include <QXMData/Filters/BlockFilter.h>

namespace Bo_ns {

const TQXMClassID ClassID_TUIDAuto{
    0xB92B523D, 0x043B, 0x45B1, {0x94, 0x07, 0xBC, 0x5A, 0x02, 0x65, 0x6F, 0xDE}};

TUIDAuto::TUIDAuto(IBlockObject* parent, std::uint32_t id)
    : IQXMClass(&ClassID_TUIDAuto)
    , TBlockObject(parent, id, false, 0)
    , FObjects(std::make_unique<TObjectsList>(u"UIDAutoObjs", this))
    , FUID(this, 0u)
{}

TUIDAuto::TUIDAuto(const IDataID* object, IBlockObject* parent, std::uint32_t id)
    : TUIDAuto(parent, id)
{
    if (object)
        object->GetUID(static_cast<IUID&>(FUID));
}

TUIDAuto::~TUIDAuto()
{
    // Before the members go: the provider must not hold a reference that is half destroyed.
    Clear();
}

std::unique_ptr<IQXMClass> TUIDAuto::Create(IBlockObject* parent, TQXMClassInfo** /*classInfo*/)
{
    return std::make_unique<TUIDAuto>(parent, 0);
}

bool TUIDAuto::SetUID(IUID* uid)
{
    TUID* other = TUID::Cast(uid);
    if (!other)
        return false;
    if (other == &FUID || *other == FUID)
        return true;
    // The listed objects belong to the old path, so they go before the path is replaced.
    Clear();
    FUID.CopyFrom(other, nullptr);
    return true;
}

void TUIDAuto::Clear()
{
    Unregister();
    FUID.Clear();
}

IBlockObject* TUIDAuto::GetObject()
{
    if (FObjects->Empty())
        return nullptr;
    return FObjects->Back().GetObject<IBlockObject>();
}

void TUIDAuto::SetObject(IDataID* object)
{
    if (object)
        object->GetUID(static_cast<IUID&>(FUID));
    Resolve();
}

void TUIDAuto::Resolve()
{
    const std::uint32_t size = FUID.Size();
    if (size == 0)
        return;
    Unregister();
    TUID level;
    for (std::uint32_t i = 0; i < size; ++i) {
        // The path grows by one id per round: for 1,5,9 the look-ups are 1, then 1,5, then 1,5,9.
        level.InsertID(END, FUID.GetIDAt(i));
        IBlockObject* object = IBlockObject::GetObjectByUID(&level);
        const Platform::UString caption =
            object ? object->GetClassName() : Platform::UString(MissingObjectCaption);
        // A missing object gets an entry too, with a null object and id 0, so that list positions
        // keep matching path levels.
        FObjects->Add(TListObject(object, object ? static_cast<std::int32_t>(object->GetID()) : 0,
                                  caption, 0));
    }
    if (QXMDataObjects && !FObjects->Empty())
        QXMDataObjects->RegisterReferences(this, true);
}

void TUIDAuto::Unregister()
{
    // Resolve registers only with a filled list, so an empty one means there is nothing to
    // withdraw and repeated calls do no harm.
    if (FObjects->Empty())
        return;
    if (QXMDataObjects)
        QXMDataObjects->RegisterReferences(this, false);
    FObjects->Clear();
}

void TUIDAuto::BeforeIO(TBlockFilter& filter)
{
    TBlockObject::BeforeIO(filter);
    if (filter.GetIOState() != ioWrite)
        return;
    // A path that was never resolved has no objects, so the count is 0 and it is written as it
    // stands.
    const std::uint32_t size = std::min(FUID.Size(), FObjects->Count());
    for (std::uint32_t i = 0; i < size; ++i) {
        // A level without an object keeps the id it has.
        if (IBlockObject* object = (*FObjects)[i].GetObject<IBlockObject>())
            FUID[i] = object->GetID();
    }
}

void TUIDAuto::DoIOObject(TBlockFilter*& filter)
{
    // Only the path is streamed; after reading, the objects have to be found again with Resolve.
    FUID.DoIOObject(filter);
}

}  // namespace Bo_ns

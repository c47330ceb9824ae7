/*
 * Keeps vectors of static id providers in step with lists of entries, one vector for each key.
 * LoadProviders turns a value-type name into a schema and a key, takes the entries from the caller
 * or from the hardware database, and then merges them into the key's vector: known ids are
 * refreshed, new ids are inserted and ids no longer listed are deleted. Merging instead of
 * rebuilding keeps the surviving provider objects at their addresses. The snapshot of old ids has
 * to be taken before anything is inserted or deleted.
 */
#include <HWDB/XMLParser/Database/GlobalHWInfoDB.h>
#include <QXMData/Class/QxmClassBroker.h>
#include <QXMData/Core/ObjectsList.h>
#include <QXMData/HWInfo/HWInfoDBIntf.h>
#include <QXMData/Ids/ItemIDDef.h>
#include <QXMData/Ids/ItemRegister.h>
#include <QXMData/Ids/ObjectIDSchema.h>
#include <QXMQVData/Ids/IDProviderCollection.h>
#include <QXMQVData/Ids/QVIDProvider.h>
#include <QXMQVData/Objects/QVClassIDs.h>
#include <QXMQVData/Objects/QVObjectVec.h>
#include <QXMQVData/Project/QVProjectIntf.h>

#include <set>

namespace Qvd_ns {

using namespace Bo_ns;

namespace {

// The project object an entry carries; an entry of another kind carries none.
IQVObject* RelatedObjectOf(const TListObject& entry)
{
    // The type is checked before GetObject because the entry is read as exactly the type asked
    // for; the cast to IQVObject may still give null, which means no related object.
    if (entry.IsType(ListObjectTypeOf<IQXMClass>()))
        return dynamic_cast<IQVObject*>(entry.GetObject<IQXMClass>());
    if (entry.IsType(ListObjectTypeOf<IBlockObject>()))
        return dynamic_cast<IQVObject*>(entry.GetObject<IBlockObject>());
    return nullptr;
}

// The static provider of the vector with the id; null when the id belongs to a provider
// elsewhere in the project.
TQVIDProvider* ProviderInVector(TQVObjectVec& vector, std::uint32_t id)
{
    return dynamic_cast<TQVIDProvider*>(vector.GetByID(id));
}

}  // namespace

TIDProviderCollection::TIDProviderCollection(IBlockObject* owner, std::uint32_t id)
    : TQVObject(owner, id, false, 0)
{}

TIDProviderCollection::~TIDProviderCollection()
{
    // The vectors were created with this object as their owner, so they are destroyed before its
    // base parts are.
    FVectors.clear();
}

TQVObjectVec* TIDProviderCollection::GetVector(std::uint32_t key) const
{
    const auto found = FVectors.find(key);
    return found == FVectors.end() ? nullptr : found->second.get();
}

TQVObjectVec& TIDProviderCollection::VectorFor(std::uint32_t key)
{
    // The lookup itself adds an empty slot for a new key; it is filled at once, so GetVector does
    // not meet a null slot after a normal return.
    std::unique_ptr<TQVObjectVec>& vector = FVectors[key];
    if (!vector)
        vector = std::make_unique<TQVObjectVec>(&ClassID_TQVIDProvider, this, key, u"Vector", 0);
    return *vector;
}

void TIDProviderCollection::LoadProviders(Platform::UStringView listName,
                                          Platform::UStringView valueTypeName,
                                          TObjectsList* entries)
{
    TObjectsList fetched(u"IDDPRV_LdPrvs_Tmp", nullptr);
    TObjectsList oldIDs(u"IDDPRV_LdPrvs_OldIDs", nullptr);

    if (!TQXMClassBroker::InstanceExists())
        return;
    // An unknown name and a type that is no item-id type both end as a null schema, since the cast
    // of null is null as well.
    const auto* definition = dynamic_cast<const IQXMItemIDDef*>(
        TQXMClassBroker::GetInstance().GetDataTypeDef(valueTypeName));
    const TObjectIDSchema* schema = definition ? definition->GetSchema() : nullptr;
    if (!schema)
        return;

    IHWInfoDB* database = Hwinfo_ns::GlobalHWInfoDB();
    std::uint32_t key = schema->Number;
    // A schema without a number of its own is keyed by the hash of the list name, which needs the
    // database even when the caller supplies the entries.
    if (key == 0) {
        if (!database)
            return;
        key = database->GetStringHash(listName);
    }
    const bool fromDatabase = entries == nullptr;
    if (fromDatabase) {
        // A list the database does not have loads nothing, and so keeps what is there.
        if (!database || database->ListDefines(listName, fetched) == 0)
            return;
        entries = &fetched;
    }

    IQVProject* project = GetProject();
    IItemRegister* itemRegister = project ? project->AsIR() : nullptr;
    // The vector is created only after the checks that can give up, so a load that stops early
    // leaves GetVector at null for a new key.
    TQVObjectVec& vector = VectorFor(key);
    // The register answers for the whole project, so the snapshot may hold ids of providers that
    // are not in this vector; without a register the vector's own elements are the snapshot.
    if (itemRegister) {
        (void)itemRegister->ListProviders(schema, &oldIDs);
    } else {
        for (std::uint32_t index = 0; index < vector.Size(); ++index)
            vector.AddToObjectsList(&oldIDs, index);
    }

    std::set<std::uint32_t> entryIDs;
    for (const TListObject& entry : *entries) {
        const auto id = static_cast<std::uint32_t>(entry.GetID());
        entryIDs.insert(id);
        if (TQVIDProvider* existing = ProviderInVector(vector, id)) {
            existing->Refresh();
            continue;
        }
        IQVObject* related = RelatedObjectOf(entry);
        std::unique_ptr<TQVIDProvider> provider =
            fromDatabase ? std::make_unique<TQVIDProvider>(&vector, entry.GetCaption(), id,
                                                           itemRegister, listName, schema, related)
                         : std::make_unique<TQVIDProvider>(&vector, entry.GetCaption(), id,
                                                           itemRegister, schema, related);
        // The vector takes over the released pointer; DeleteElem below is the way out for a
        // provider whose entry has gone.
        vector.InsertElem(vector.Size(), provider.release(), false);
    }

    // Walking the snapshot instead of the vector lets elements be deleted without disturbing the
    // loop. With old ids 1, 2, 3 and entries 2, 3, 4, the loop above refreshes 2 and 3 and inserts
    // 4, and this one deletes 1. An id whose provider lives elsewhere gives null and is left
    // alone.
    for (const TListObject& old : oldIDs) {
        const auto id = static_cast<std::uint32_t>(old.GetID());
        if (entryIDs.count(id) != 0)
            continue;
        if (TQVIDProvider* gone = ProviderInVector(vector, id))
            vector.DeleteElem(gone);
    }
}

}  // namespace Qvd_ns

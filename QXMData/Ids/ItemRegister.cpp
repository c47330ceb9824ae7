#include "ItemRegister.h"

#include "ItemRegisterRebuild.h"

#include <Platform/Text/Format.h>
#include <QXMData/Class/QXMClass.h>
#include <QXMData/Class/QxmClassBroker.h>
#include <QXMData/Core/BlockObject.h>
#include <QXMData/Core/ObjectsList.h>
#include <QXMData/Ids/ItemID.h>
#include <QXMData/Ids/ItemIDBits.h>
#include <QXMData/Ids/ItemIDConverter.h>
#include <QXMData/Ids/ItemIDDef.h>
#include <QXMData/Ids/ItemIDProvider.h>
#include <QXMData/Ids/ItemIDRefBase.h>
#include <QXMData/Ids/ItemIDStartup.h>
#include <QXMData/Ids/ObjectIDFilter.h>
#include <QXMData/Ids/ObjectIDSchema.h>
#include <QXMUtil/Log/FunctionProf.h>
#include <QXMUtil/Log/InfoFormatter.h>

#include <algorithm>
#include <vector>

namespace Bo_ns {

using namespace Platform;

namespace {

bool IsActive(const IItemIDProvider* provider)
{
    return provider->GetStateBits().test(ipsActive);
}

// The provider order of pick lists: by the owners' positions in their parents when both
// elements are providers with owners, else by ID.
bool ProviderBefore(const TListObject& a, const TListObject& b)
{
    const auto* first = dynamic_cast<const IItemIDProvider*>(a.GetObject<IQXMClass>());
    const auto* second = dynamic_cast<const IItemIDProvider*>(b.GetObject<IQXMClass>());
    if (first && second && first->GetOwner() && second->GetOwner())
        return first->GetOwner()->GetIndexInParent() < second->GetOwner()->GetIndexInParent();
    return static_cast<std::uint32_t>(a.GetID()) < static_cast<std::uint32_t>(b.GetID());
}

// FindProvider's walk of a scheme's providers in address order.
IItemIDProvider* FindInSet(const std::set<IItemIDProvider*>& providers,
                           const IItemIDRefBase* reference,
                           std::uint32_t id)
{
    IItemIDProvider* first = nullptr;
    for (IItemIDProvider* provider : providers) {
        if (!QualifiesAsProvider(provider, reference, id))
            continue;
        if (ReferenceAccepts(reference, provider))
            return provider;
        if (!first)
            first = provider;
    }
    return first;
}

}  // namespace

namespace {

// The filter that decides for the definition's references, with the schema it is given; null
// when any provider will do.
const TObjectIDFilter* DecidingFilter(const IQXMItemIDDef* definition,
                                      const TObjectIDSchema*& schema)
{
    const TObjectIDFilter* filter = definition ? definition->GetFilter() : nullptr;
    schema = definition ? definition->GetSchema() : nullptr;
    return !filter || !schema || filter == NoFilter() ? nullptr : filter;
}

}  // namespace

bool AcceptsAll(const IQXMItemIDDef* definition)
{
    const TObjectIDSchema* schema = nullptr;
    return DecidingFilter(definition, schema) == nullptr;
}

bool ReferenceAccepts(const IItemIDRefBase* reference, const IItemIDProvider* provider)
{
    const TObjectIDSchema* schema = nullptr;
    const TObjectIDFilter* filter =
        DecidingFilter(reference ? reference->GetDef() : nullptr, schema);
    // The filter that accepts all is the common one: its answer needs no owner, whose cast
    // costs more than the rest of a look-up.
    if (!filter)
        return true;
    const auto* owner = dynamic_cast<const IQXMClass*>(reference->GetRegisteredValue()->GetOwner());
    return filter->Accept(owner, provider, *schema);
}

TItemRegister::TItemRegister() = default;

TItemRegister::~TItemRegister() = default;

void TItemRegister::Notify(IItemIDProvider* provider, std::int32_t event)
{
    if (FChangeCallback.IsSet())
        FChangeCallback.Code(FChangeCallback.Object, this, provider, event);
}

void TItemRegister::RegisterProvider(const std::uint32_t& number, IItemIDProvider* provider)
{
    ProvidersChanged();
    FProviders[number].insert(provider);
    Notify(provider, ireRegistered);
    if (ItemRegisterLogs(ItemRegisterLine)) {
        const TObjectIDSchema* schema = provider ? provider->GetSchema() : nullptr;
        Qxminfo_ns::LogMessage(ItemRegisterLine, u"ItemProviderID REG (%p) of Schema %s",
                               static_cast<const void*>(provider),
                               schema && schema->Name ? schema->Name : u"");
    }
}

void TItemRegister::UnregisterProvider(const std::uint32_t& number, IItemIDProvider* provider)
{
    const auto scheme = FProviders.find(number);
    if (scheme == FProviders.end())
        return;
    const auto found = scheme->second.find(provider);
    if (found == scheme->second.end())
        return;
    ProvidersChanged();
    Notify(provider, ireUnregistering);
    try {
        if (ItemRegisterLogs(ItemRegisterLine)) {
            const TObjectIDSchema* schema = provider ? provider->GetSchema() : nullptr;
            Qxminfo_ns::LogMessage(ItemRegisterLine, u"ItemProviderID UNREG (%p) of Schema %s",
                                   static_cast<const void*>(provider),
                                   schema && schema->Name ? schema->Name : u"");
        }
        scheme->second.erase(found);
    } catch (...) {
        Notify(provider, ireUnregistered);
        throw;
    }
    Notify(provider, ireUnregistered);
}

IItemIDProvider* TItemRegister::FindProvider(const TObjectIDSchema* schema,
                                             const IItemIDRefBase* reference,
                                             const std::uint32_t& id)
{
    if (!schema)
        return nullptr;
    const std::uint32_t wanted = id;
    // The rebuild asks once per reference: its path stays short, the rest lies apart.
    if (FRebuild && FRebuild->Index) {
        bool complete = false;
        IItemIDProvider* found = FRebuild->Index->Find(TRebuildIndex::Key(schema->Number, wanted),
                                                       reference, wanted, complete);
        return complete ? found : FindInScheme(schema->Number, reference, wanted);
    }
    return FindOutsideRebuild(schema->Number, reference, wanted);
}

IItemIDProvider* TItemRegister::FindOutsideRebuild(std::uint32_t number,
                                                   const IItemIDRefBase* reference,
                                                   std::uint32_t id)
{
    if (TRebuildIndex* index = LookupIndex()) {
        struct TWalking
        {
            std::int32_t& Depth;
            ~TWalking() { --Depth; }
        } walking{++FLookupDepth};
        bool complete = false;
        IItemIDProvider* found =
            index->Find(TRebuildIndex::Key(number, id), reference, id, complete);
        if (complete)
            return found;
    }
    return FindInScheme(number, reference, id);
}

IItemIDProvider*
TItemRegister::FindInScheme(std::uint32_t number, const IItemIDRefBase* reference, std::uint32_t id)
{
    const auto scheme = FProviders.find(number);
    return scheme == FProviders.end() ? nullptr : FindInSet(scheme->second, reference, id);
}

IItemIDProvider* TItemRegister::FindProviderByTypeName(UStringView name, const std::uint32_t& id)
{
    const auto* definition =
        dynamic_cast<const IQXMItemIDDef*>(TQXMClassBroker::GetInstance().GetDataTypeDef(name));
    return definition ? FindProvider(definition->GetSchema(), nullptr, id) : nullptr;
}

TValueRegister* TItemRegister::GetRegisteredValues(const TObjectIDSchema* schema)
{
    return schema ? &FValues[schema->Number] : nullptr;
}

void TItemRegister::ListItemIDDefs(TObjectsList* list, bool onePerScheme)
{
    if (!list)
        return;
    std::set<std::uint32_t> listed;
    for (const auto& [name, type] : TQXMClassBroker::GetInstance().GetDataTypeDefs()) {
        const auto* definition = dynamic_cast<const IQXMItemIDDef*>(type.get());
        const TObjectIDSchema* schema = definition ? definition->GetSchema() : nullptr;
        if (!schema)
            continue;
        const auto scheme = FProviders.find(schema->Number);
        if (scheme == FProviders.end())
            continue;
        if (onePerScheme && !listed.insert(schema->Number).second)
            continue;
        // The list hands its objects out for change; a definition is never changed through it.
        list->Add(TListObject(const_cast<IQXMItemIDDef*>(definition), 0, name,
                              static_cast<std::int32_t>(scheme->second.size())));
    }
}

std::uint32_t TItemRegister::ListProviders(const TObjectIDSchema* schema, TObjectsList* list)
{
    const auto scheme = schema ? FProviders.find(schema->Number) : FProviders.end();
    if (scheme == FProviders.end())
        return 0;
    for (IItemIDProvider* provider : scheme->second) {
        if (list && IsActive(provider))
            list->Add(TListObject(provider->GetClassObject(),
                                  static_cast<std::int32_t>(provider->GetIDValue()),
                                  provider->GetGenericText(nullptr), 0));
    }
    return static_cast<std::uint32_t>(scheme->second.size());
}

void TItemRegister::FilterObjectProviderIDs(const IQXMClass* context,
                                            const IQXMItemIDDef* definition,
                                            TObjectsList* list)
{
    const TObjectIDSchema* schema = definition ? definition->GetSchema() : nullptr;
    const auto scheme = schema ? FProviders.find(schema->Number) : FProviders.end();
    if (!list || scheme == FProviders.end())
        return;
    // A definition without filter accepts every provider, as the filter that accepts all.
    const TObjectIDFilter* filter = definition->GetFilter();
    for (IItemIDProvider* provider : scheme->second) {
        if (!IsActive(provider) || (filter && !filter->Accept(context, provider, *schema)))
            continue;
        list->Add(TListObject(provider->GetClassObject(),
                              static_cast<std::int32_t>(provider->GetIDValue()),
                              provider->GetGenericText(context), 0));
    }
    // Owners' positions and IDs together are no strict order when owners are missing on some
    // elements; a merge sort stays inside the list whatever the comparisons answer.
    std::stable_sort(list->begin(), list->end(), &ProviderBefore);
}

void TItemRegister::SetChangeCallback(const TItemRegisterChangeEvent& callback)
{
    if (callback == FChangeCallback)
        return;
    Notify(nullptr, ireReplaced);
    FChangeCallback = callback;
    Notify(nullptr, ireInstalled);
}

void TItemRegister::NotifyChange(IItemIDProvider* provider)
{
    // The change may be the provider's ID.
    if (FLookupIndex)
        FLookupIndex->Stale = true;
    Notify(provider, ireChanged);
}

void TItemRegister::ProvidersChanged()
{
    if (FRebuild)
        InterruptRebuild(true);
    if (FLookupIndex)
        FLookupIndex->Stale = true;
}

TItemRegister::TRebuildIndex* TItemRegister::LookupIndex()
{
    if (FLookupPeriods == 0)
        return nullptr;
    if (FLookupIndex && FLookupIndex->Stale && FLookupDepth == 0)
        FLookupIndex.reset();
    if (!FLookupIndex && FLookupDepth == 0)
        FLookupIndex = std::make_unique<TRebuildIndex>(FProviders, FProviderCache);
    return FLookupIndex && !FLookupIndex->Stale ? FLookupIndex.get() : nullptr;
}

void TItemRegister::SetLookupPeriod(bool open)
{
    FLookupPeriods += open ? 1 : -1;
    if (FLookupPeriods != 0 || !FLookupIndex)
        return;
    if (FLookupDepth == 0)
        FLookupIndex.reset();
    else
        FLookupIndex->Stale = true;
}

void TItemRegister::UpdateCache(IQXMClass* object, std::int32_t kind)
{
    switch (kind) {
    case uckProviderAdded:
    case uckProviderRemoved: {
        auto* provider = dynamic_cast<IItemIDProvider*>(object);
        if (!provider)
            return;
        ProvidersChanged();
        if (kind == uckProviderAdded) {
            if (ItemRegisterLogs(IDPCacheLine))
                Qxminfo_ns::LogMessage(IDPCacheLine, u"IDPCache register IDP(%p, %s)",
                                       static_cast<const void*>(provider),
                                       provider->GetGenericText(nullptr));
            FProviderCache.try_emplace(provider, provider);
            return;
        }
        const auto entry = FProviderCache.find(provider);
        if (entry == FProviderCache.end())
            return;
        entry->second.ClearLinks(FReferenceCache);
        if (ItemRegisterLogs(IDPCacheLine))
            Qxminfo_ns::LogMessage(IDPCacheLine, u"IDPCache unregister IDP(%p, %s)",
                                   static_cast<const void*>(provider),
                                   provider->GetGenericText(nullptr));
        FProviderCache.erase(entry);
        return;
    }
    case uckReferenceAdded:
    case uckReferenceRemoved:
    case uckReferenceChanging:
    case uckReferenceChanged: {
        auto* reference = dynamic_cast<IItemIDRefBase*>(object);
        if (!reference)
            return;
        if (FRebuild)
            InterruptRebuild(false);
        if (kind == uckReferenceAdded) {
            Qxminfo_ns::LogMessage(IDPCacheLine, u"IDPCache register IID %p",
                                   static_cast<const void*>(reference));
            FReferenceCache.TryEmplace(reference);
            return;
        }
        TReferenceCacheItem* entry = FReferenceCache.Find(reference);
        if (!entry)
            return;
        if (kind == uckReferenceRemoved) {
            entry->ClearLinks(FProviderCache);
            Qxminfo_ns::LogMessage(IDPCacheLine, u"IDPCache unregister IID %p",
                                   static_cast<const void*>(reference));
            FReferenceCache.Erase(entry);
        } else if (kind == uckReferenceChanging) {
            ReferenceChanging(*entry);
        } else {
            ReferenceChanged(entry, object);
        }
        return;
    }
    default:
        return;
    }
}

void TItemRegister::ReferenceChanging(TReferenceCacheItem& entry)
{
    // Deferred: the old links stay until the rebuild.
    if (!IsNoIDCheck())
        entry.ClearLinks(FProviderCache);
}

void TItemRegister::ReferenceChanged(TReferenceCacheItem* entry, const IQXMClass* object)
{
    // The kind of a reference is asked once: the rebuild visits every entry, and a cast
    // across views costs more than the rest of its work.
    if (!(entry->GetFlags() & (TReferenceCacheItem::icfSingle | TReferenceCacheItem::icfBitSet))) {
        if (!object)
            object = entry->GetKey()->GetClassObject();
        if (dynamic_cast<const IItemID*>(object))
            entry->SetFlags(TReferenceCacheItem::icfSingle, true);
        else if (dynamic_cast<const IItemIDBits*>(object))
            entry->SetFlags(TReferenceCacheItem::icfBitSet, true);
        else
            return;
    }
    if (IsNoIDCheck()) {
        entry->SetNeedsUpdate(true);
        return;
    }
    IItemIDRefBase* reference = entry->GetKey();
    // False when the reference's entry went during the look-up, which may call anything.
    const auto link = [&](const std::uint32_t* bit, const char16_t* line) {
        const std::uint64_t version = FReferenceCache.GetVersion();
        IItemIDProvider* provider = reference->GetProvider(bit);
        if (FReferenceCache.GetVersion() != version) {
            entry = FReferenceCache.Find(reference);
            if (!entry)
                return false;
        }
        if (!provider)
            return true;
        if (FRebuild ? FRebuild->LogsLinks : ItemRegisterLogs(IDPCacheLine))
            Qxminfo_ns::LogMessage(IDPCacheLine, line, static_cast<const void*>(reference),
                                   static_cast<const void*>(provider),
                                   provider->GetGenericText(nullptr));
        Link(*entry, provider);
        return true;
    };
    if (entry->GetFlags() & TReferenceCacheItem::icfSingle) {
        link(nullptr, u"IDPCache IID(%p) add ref IDD(%p, %s)");
        return;
    }
    const auto* bits = dynamic_cast<const IItemIDBits*>(reference->GetClassObject());
    const IQXMItemIDDef* definition = reference->GetDef();
    const TObjectIDSchema* schema = definition ? definition->GetSchema() : nullptr;
    if (!bits || !schema || !schema->Converter)
        return;
    const IRegisteredValue* value = reference->GetRegisteredValue();
    const std::uint32_t count =
        8 * schema->Converter->GetSize(nullptr, value ? value->GetOwnerObject() : nullptr);
    for (std::uint32_t bit = 0; bit < count; ++bit) {
        if (bits->HasID(&bit) && !link(&bit, u"IDPCache IID(%p) add ref IDP(%p, %s)"))
            return;
    }
}

void TItemRegister::Link(TReferenceCacheItem& entry, IItemIDProvider* provider)
{
    // The walk's own links leave the provider side for the end of the batch, when each
    // provider's list can be sized once for all its new links. The index knows the
    // provider's entry from its look-up, which also saves the search of the provider cache.
    if (FRebuild && FRebuild->Index && FRebuild->Entry == &entry) {
        TRebuildIndex& index = *FRebuild->Index;
        const std::uint32_t found = index.EntryOfLastFound(provider);
        if (found != TRebuildIndex::NoEntry) {
            entry.AddLink(provider);
            FRebuild->Pend(found, entry.GetKey());
            return;
        }
    }
    entry.AddLink(provider, FProviderCache);
}

std::uint32_t TItemRegister::CollectReferences(const IItemIDProvider* provider,
                                               TValueRegister* values)
{
    if (!values)
        return 0;
    if (FRebuild)
        InterruptRebuild(false);
    const auto entry = FProviderCache.find(provider);
    if (entry != FProviderCache.end()) {
        for (IItemIDRefBase* reference : entry->second.GetLinks()) {
            if (IRegisteredValue* value = reference->GetRegisteredValue())
                values->insert(value);
        }
    }
    return static_cast<std::uint32_t>(values->size());
}

IItemIDProvider* TItemRegister::GetCachedProvider(const IItemIDRefBase* reference)
{
    // The entry the rebuild works on asks for itself through its reference's look-up.
    const TReferenceCacheItem* entry =
        FRebuild && FRebuild->Entry && FRebuild->Entry->GetKey() == reference
            ? FRebuild->Entry
            : FReferenceCache.Find(reference);
    if (!entry || entry->NeedsUpdate())
        return nullptr;
    return entry->GetFirstLink();
}

void TItemRegister::SetNoIDCheck(bool noCheck)
{
    FNoIDCheck += noCheck ? 1 : -1;
    // A close inside the rebuild's look-ups leaves the rest to the walk that runs.
    if (FNoIDCheck != 0 || FRebuild)
        return;
    {
        static constexpr char16_t ProfileName[] =
            u"TItemRegister::SetNoIDCheck - IDP<->IID Cache Update";
        const Qxminfo_ns::TFunctionProf profile(ProfileName);
        Rebuild();
    }
    Qxminfo_ns::LogMessage(IDPCacheSummaryLine, u"IDPCache Update IDPs(%d) IIDs(%d)",
                           static_cast<std::int32_t>(FProviderCache.size()),
                           static_cast<std::int32_t>(FReferenceCache.Size()));
}

}  // namespace Bo_ns

#include "ItemRegister.h"

#include <Platform/Text/Format.h>
#include <QXMData/Class/QXMClass.h>
#include <QXMData/Class/QxmClassBroker.h>
#include <QXMData/Containers/FibonacciSlot.h>
#include <QXMData/Core/BlockObject.h>
#include <QXMData/Core/ObjectsList.h>
#include <QXMData/Ids/ItemID.h>
#include <QXMData/Ids/ItemIDBits.h>
#include <QXMData/Ids/ItemIDConverter.h>
#include <QXMData/Ids/ItemIDDef.h>
#include <QXMData/Ids/ItemIDProvider.h>
#include <QXMData/Ids/ItemIDRefBase.h>
#include <QXMData/Ids/ObjectIDFilter.h>
#include <QXMData/Ids/ObjectIDSchema.h>
#include <QXMUtil/Log/FunctionProf.h>
#include <QXMUtil/Log/InfoFormatter.h>

#include <algorithm>
#include <vector>

namespace Bo_ns {

using namespace Platform;

namespace {

// Item-ID category, level 5.
constexpr std::uint32_t RegisterLine = 0x20000005;
constexpr std::uint32_t CacheLine = 0x2006;
constexpr std::uint32_t CacheSummaryLine = 0x2005;

// Whether a line of the flags would be written: the display texts of the cache lines cost
// more than the work they report, so they are made only for lines that pass.
bool Logs(std::uint32_t flags)
{
    return Qxminfo_ns::InfoFormatterReady.load(std::memory_order_acquire)
           && Qxminfo_ns::TQXMInfoFormatter::LinePasses(flags,
                                                        Qxminfo_ns::InfoFormatter->GetMsgFilter());
}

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

}  // namespace

// The providers of every scheme number and ID, in address order: the rebuild resolves all
// references at once, and a walk of the whole scheme per reference would cost references
// times providers. One flat run of providers per key, found through a hash of the key.
struct TItemRegister::TRebuildIndex
{
    static std::uint64_t Key(std::uint32_t number, std::uint32_t id)
    {
        return (static_cast<std::uint64_t>(number) << 32) | id;
    }

    TRebuildIndex(const std::map<std::uint32_t, TProviderSet>& providers, TProviderCache& cache)
    {
        std::size_t count = 0;
        for (const auto& entry : providers)
            count += entry.second.size();
        Entries.reserve(count);
        for (const auto& [number, set] : providers) {
            for (IItemIDProvider* provider : set) {
                const auto cached = cache.find(provider);
                Entries.push_back({Key(number, provider->GetIDValue()), provider,
                                   cached == cache.end() ? nullptr : &cached->second});
            }
        }
        // Stable: the providers of one key stay in address order.
        std::stable_sort(Entries.begin(), Entries.end(),
                         [](const TEntry& a, const TEntry& b) { return a.Key < b.Key; });
        // At most half full, so that a miss ends soon.
        std::size_t slots = 16;
        while (slots < 2 * count)
            slots *= 2;
        Shift = FibonacciShift(slots);
        Mask = slots - 1;
        Starts.assign(slots, TStart{0, NoStart});
        for (std::size_t i = 0; i < Entries.size(); ++i) {
            if (i > 0 && Entries[i - 1].Key == Entries[i].Key)
                continue;
            std::size_t slot = SlotOf(Entries[i].Key);
            while (Starts[slot].Index != NoStart)
                slot = (slot + 1) & Mask;
            Starts[slot] = {Entries[i].Key, i};
        }
        LogsLinks = Logs(CacheLine);
    }

    /// The providers of the key in address order.
    template <class F>
    IItemIDProvider* FindIf(std::uint64_t key, F matches) const
    {
        const TStart* const starts = Starts.data();
        std::size_t slot = SlotOf(key);
        while (starts[slot].Index != NoStart && starts[slot].Key != key)
            slot = (slot + 1) & Mask;
        LastFound = nullptr;
        if (starts[slot].Index == NoStart)
            return nullptr;
        const TEntry* const end = Entries.data() + Entries.size();
        for (const TEntry* at = Entries.data() + starts[slot].Index; at != end && at->Key == key;
             ++at) {
            if (matches(at->Provider)) {
                LastFound = at;
                return at->Provider;
            }
        }
        return nullptr;
    }

    /// The provider's entry in the provider cache when the last look-up found the provider;
    /// else null, also when the provider has no entry.
    TProviderCacheItem* CachedOfLastFound(const IItemIDProvider* provider) const
    {
        return LastFound && LastFound->Provider == provider ? LastFound->Cached : nullptr;
    }

    std::size_t SlotOf(std::uint64_t key) const { return FibonacciSlot(key, Shift); }

    struct TEntry
    {
        std::uint64_t Key;
        IItemIDProvider* Provider;
        /// The provider's entry in the provider cache, which stays during the rebuild.
        TProviderCacheItem* Cached;
    };
    // Where the run of a key starts in Entries; NoStart marks an empty slot (and, as an
    // index beyond every entry, ends a look-up that finds nothing).
    struct TStart
    {
        std::uint64_t Key;
        std::size_t Index;
    };
    static constexpr std::size_t NoStart = static_cast<std::size_t>(-1);
    std::vector<TEntry> Entries;
    std::vector<TStart> Starts;
    std::size_t Mask = 0;
    int Shift = 60;
    /// Whether the cache lines of links are written, asked once for the whole rebuild.
    bool LogsLinks = false;
    mutable const TEntry* LastFound = nullptr;
};

TItemRegister::~TItemRegister() = default;

void TItemRegister::Notify(IItemIDProvider* provider, std::int32_t event)
{
    if (FChangeCallback.IsSet())
        FChangeCallback.Code(FChangeCallback.Object, this, provider, event);
}

void TItemRegister::RegisterProvider(const std::uint32_t& number, IItemIDProvider* provider)
{
    FProviders[number].insert(provider);
    Notify(provider, ireRegistered);
    if (Logs(RegisterLine)) {
        const TObjectIDSchema* schema = provider ? provider->GetSchema() : nullptr;
        Qxminfo_ns::LogMessage(RegisterLine, u"ItemProviderID REG (%p) of Schema %s",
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
    Notify(provider, ireUnregistering);
    try {
        if (Logs(RegisterLine)) {
            const TObjectIDSchema* schema = provider ? provider->GetSchema() : nullptr;
            Qxminfo_ns::LogMessage(RegisterLine, u"ItemProviderID UNREG (%p) of Schema %s",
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
    const auto matches = [&](const IItemIDProvider* provider) {
        return IsActive(provider) && provider->GetIDValue() == id
               && (!reference || provider->IDPathMatch(reference));
    };
    if (FRebuildIndex)
        return FRebuildIndex->FindIf(TRebuildIndex::Key(schema->Number, id), matches);
    const auto scheme = FProviders.find(schema->Number);
    if (scheme == FProviders.end())
        return nullptr;
    const auto at = std::find_if(scheme->second.begin(), scheme->second.end(), matches);
    return at == scheme->second.end() ? nullptr : *at;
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
    Notify(provider, ireChanged);
}

void TItemRegister::UpdateCache(IQXMClass* object, std::int32_t kind)
{
    switch (kind) {
    case uckProviderAdded:
    case uckProviderRemoved: {
        auto* provider = dynamic_cast<IItemIDProvider*>(object);
        if (!provider)
            return;
        if (kind == uckProviderAdded) {
            if (Logs(CacheLine))
                Qxminfo_ns::LogMessage(CacheLine, u"IDPCache register IDP(%p, %s)",
                                       static_cast<const void*>(provider),
                                       provider->GetGenericText(nullptr));
            FProviderCache.try_emplace(provider, provider, &FReferenceCache);
            return;
        }
        const auto entry = FProviderCache.find(provider);
        if (entry == FProviderCache.end())
            return;
        entry->second.ClearLinks();
        if (Logs(CacheLine))
            Qxminfo_ns::LogMessage(CacheLine, u"IDPCache unregister IDP(%p, %s)",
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
        if (kind == uckReferenceAdded) {
            Qxminfo_ns::LogMessage(CacheLine, u"IDPCache register IID %p",
                                   static_cast<const void*>(reference));
            FReferenceCache.try_emplace(reference, reference, &FProviderCache);
            return;
        }
        const auto entry = FReferenceCache.find(reference);
        if (entry == FReferenceCache.end())
            return;
        if (kind == uckReferenceRemoved) {
            entry->second.ClearLinks();
            Qxminfo_ns::LogMessage(CacheLine, u"IDPCache unregister IID %p",
                                   static_cast<const void*>(reference));
            FReferenceCache.erase(entry);
        } else if (kind == uckReferenceChanging) {
            ReferenceChanging(entry->second);
        } else {
            ReferenceChanged(entry->second, object);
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
        entry.ClearLinks();
}

void TItemRegister::ReferenceChanged(TReferenceCacheItem& entry, const IQXMClass* object)
{
    // The kind of a reference is asked once: the rebuild visits every entry, and a cast
    // across views costs more than the rest of its work.
    if (!(entry.GetFlags() & (TReferenceCacheItem::icfSingle | TReferenceCacheItem::icfBitSet))) {
        if (!object)
            object = entry.GetKey()->GetClassObject();
        if (dynamic_cast<const IItemID*>(object))
            entry.SetFlags(TReferenceCacheItem::icfSingle, true);
        else if (dynamic_cast<const IItemIDBits*>(object))
            entry.SetFlags(TReferenceCacheItem::icfBitSet, true);
        else
            return;
    }
    if (IsNoIDCheck()) {
        entry.SetNeedsUpdate(true);
        return;
    }
    IItemIDRefBase* reference = entry.GetKey();
    const auto link = [&](const std::uint32_t* bit, const char16_t* line) {
        IItemIDProvider* provider = reference->GetProvider(bit);
        if (!provider)
            return;
        if (FRebuildIndex ? FRebuildIndex->LogsLinks : Logs(CacheLine))
            Qxminfo_ns::LogMessage(CacheLine, line, static_cast<const void*>(reference),
                                   static_cast<const void*>(provider),
                                   provider->GetGenericText(nullptr));
        // The rebuild knows the provider's entry from its look-up, which saves the search of
        // the provider cache for the mirror link.
        TProviderCacheItem* mirror =
            FRebuildIndex ? FRebuildIndex->CachedOfLastFound(provider) : nullptr;
        if (!mirror) {
            entry.AddLink(provider, true);
            return;
        }
        entry.AddLink(provider, false);
        mirror->AddLink(reference, false);
    };
    if (entry.GetFlags() & TReferenceCacheItem::icfSingle) {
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
        if (bits->HasID(&bit))
            link(&bit, u"IDPCache IID(%p) add ref IDP(%p, %s)");
    }
}

std::uint32_t TItemRegister::CollectReferences(const IItemIDProvider* provider,
                                               TValueRegister* values)
{
    if (!values)
        return 0;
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
    if (FRebuildEntry && FRebuildEntry->GetKey() == reference)
        return FRebuildEntry->NeedsUpdate() ? nullptr : FRebuildEntry->GetFirstLink();
    const auto entry = FReferenceCache.find(reference);
    if (entry == FReferenceCache.end() || entry->second.NeedsUpdate())
        return nullptr;
    return entry->second.GetFirstLink();
}

void TItemRegister::SetNoIDCheck(bool noCheck)
{
    FNoIDCheck += noCheck ? 1 : -1;
    if (FNoIDCheck != 0)
        return;
    {
        static constexpr char16_t ProfileName[] =
            u"TItemRegister::SetNoIDCheck - IDP<->IID Cache Update";
        const Qxminfo_ns::TFunctionProf profile(ProfileName);
        Rebuild();
    }
    Qxminfo_ns::LogMessage(CacheSummaryLine, u"IDPCache Update IDPs(%d) IIDs(%d)",
                           static_cast<std::int32_t>(FProviderCache.size()),
                           static_cast<std::int32_t>(FReferenceCache.size()));
}

void TItemRegister::Rebuild()
{
    const TRebuildIndex index(FProviders, FProviderCache);
    struct TIndexInUse
    {
        TItemRegister& Register;
        ~TIndexInUse()
        {
            Register.FRebuildIndex = nullptr;
            Register.FRebuildEntry = nullptr;
        }
    } inUse{*this};
    FRebuildIndex = &index;
    // The references' look-ups call back into the register; they change links and flags
    // only, never the map's entries, so the walk stays valid.
    for (auto& [key, entry] : FReferenceCache) {
        if (!entry.NeedsUpdate())
            continue;
        FRebuildEntry = &entry;
        // ReferenceChanging with the checks on: the entry's links go (most entries have none).
        if (entry.HasLinks())
            entry.ClearLinks();
        entry.SetNeedsUpdate(false);
        // The reference's object is asked for only if its kind is not known yet.
        ReferenceChanged(entry, nullptr);
    }
}

}  // namespace Bo_ns

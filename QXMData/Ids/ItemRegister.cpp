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

bool Qualifies(const IItemIDProvider* provider, const IItemIDRefBase* reference, std::uint32_t id)
{
    return IsActive(provider) && provider->GetIDValue() == id
           && (!reference || provider->IDPathMatch(reference));
}

// FindProvider's walk of a scheme's providers in address order.
IItemIDProvider* FindInSet(const std::set<IItemIDProvider*>& providers,
                           const IItemIDRefBase* reference,
                           std::uint32_t id)
{
    for (IItemIDProvider* provider : providers) {
        if (Qualifies(provider, reference, id))
            return provider;
    }
    return nullptr;
}

}  // namespace

// The providers of every scheme number and ID, in address order: the rebuild resolves all
// references at once, and a walk of the whole scheme per reference would cost references
// times providers. The providers of one key form a chain through the entries, made in the
// sets' address order, so nothing needs sorting; a table of the keys, found through a hash,
// gives each chain's start.
struct TItemRegister::TRebuildIndex
{
    static constexpr std::uint32_t NoEntry = ~std::uint32_t{0};

    struct TEntry
    {
        IItemIDProvider* Provider;
        /// The provider's entry in the provider cache, which stays during the rebuild; null
        /// when it has none.
        TProviderCacheItem* Cached;
        /// The next provider of the same key; NoEntry ends the chain.
        std::uint32_t Next;
        /// The rebuild's links to the provider that wait for its side.
        std::uint32_t Pending;
    };
    struct TSlot
    {
        std::uint64_t Key;
        /// NoEntry marks an empty slot.
        std::uint32_t First;
        std::uint32_t Last;
    };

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
        // At most half full, so that a miss ends soon.
        std::size_t slots = 16;
        while (slots < 2 * count)
            slots *= 2;
        Shift = FibonacciShift(slots);
        Mask = slots - 1;
        Slots.assign(slots, TSlot{0, NoEntry, NoEntry});
        for (const auto& [number, set] : providers) {
            for (IItemIDProvider* provider : set) {
                const auto index = static_cast<std::uint32_t>(Entries.size());
                Entries.push_back({provider, FindEntry(cache, provider), NoEntry, 0});
                const std::uint64_t key = Key(number, provider->GetIDValue());
                TSlot& slot = Slots[SlotOf(key)];
                if (slot.First == NoEntry) {
                    slot = {key, index, index};
                } else {
                    Entries[slot.Last].Next = index;
                    slot.Last = index;
                }
            }
        }
    }

    /// FindProvider over the providers of the key.
    IItemIDProvider* Find(std::uint64_t key, const IItemIDRefBase* reference, std::uint32_t id)
    {
        const TSlot& slot = Slots[SlotOf(key)];
        for (std::uint32_t at = slot.First; at != NoEntry; at = Entries[at].Next) {
            IItemIDProvider* provider = Entries[at].Provider;
            if (Qualifies(provider, reference, id)) {
                LastFound = at;
                return provider;
            }
        }
        return nullptr;
    }

    /// The provider's entry when a look-up found it last; else NoEntry.
    std::uint32_t EntryOfLastFound(const IItemIDProvider* provider) const
    {
        return LastFound != NoEntry && Entries[LastFound].Provider == provider ? LastFound
                                                                               : NoEntry;
    }

    /// The key's slot, or the empty slot where it would go.
    std::size_t SlotOf(std::uint64_t key) const
    {
        std::size_t slot = FibonacciSlot(key, Shift);
        while (Slots[slot].First != NoEntry && Slots[slot].Key != key)
            slot = (slot + 1) & Mask;
        return slot;
    }

    std::vector<TEntry> Entries;
    std::vector<TSlot> Slots;
    std::size_t Mask = 0;
    int Shift = 60;
    std::uint32_t LastFound = NoEntry;
};

struct TItemRegister::TRebuild
{
    struct TPendingLink
    {
        /// The provider's entry in the index.
        std::uint32_t Provider;
        IItemIDRefBase* Reference;
    };

    /// Null once the providers changed during the rebuild: look-ups then walk the sets.
    TRebuildIndex* Index;
    /// Whether the cache lines of links are written, asked once for the whole rebuild.
    bool LogsLinks;
    /// The entry the walk brings up to date; it stays in place during the walk.
    TReferenceCacheItem* Entry = nullptr;
    /// Links of the walk whose provider side is still to be added: the providers' link lists
    /// are sized once for all of them.
    std::vector<TPendingLink> Pending;

    /// The reference's link to the provider of the index entry waits for the provider's side;
    /// a provider without an entry in the provider cache has no side.
    void Pend(std::uint32_t provider, IItemIDRefBase* reference)
    {
        TRebuildIndex::TEntry& entry = Index->Entries[provider];
        if (!entry.Cached)
            return;
        Pending.push_back({provider, reference});
        ++entry.Pending;
    }
};

TItemRegister::~TItemRegister() = default;

void TItemRegister::Notify(IItemIDProvider* provider, std::int32_t event)
{
    if (FChangeCallback.IsSet())
        FChangeCallback.Code(FChangeCallback.Object, this, provider, event);
}

void TItemRegister::RegisterProvider(const std::uint32_t& number, IItemIDProvider* provider)
{
    if (FRebuild)
        InterruptRebuild(true);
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
    if (FRebuild)
        InterruptRebuild(true);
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
    const std::uint32_t wanted = id;
    if (FRebuild && FRebuild->Index)
        return FRebuild->Index->Find(TRebuildIndex::Key(schema->Number, wanted), reference, wanted);
    const auto scheme = FProviders.find(schema->Number);
    return scheme == FProviders.end() ? nullptr : FindInSet(scheme->second, reference, wanted);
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
        if (FRebuild)
            InterruptRebuild(true);
        if (kind == uckProviderAdded) {
            if (Logs(CacheLine))
                Qxminfo_ns::LogMessage(CacheLine, u"IDPCache register IDP(%p, %s)",
                                       static_cast<const void*>(provider),
                                       provider->GetGenericText(nullptr));
            FProviderCache.try_emplace(provider, provider);
            return;
        }
        const auto entry = FProviderCache.find(provider);
        if (entry == FProviderCache.end())
            return;
        entry->second.ClearLinks(FReferenceCache);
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
        if (FRebuild)
            InterruptRebuild(false);
        if (kind == uckReferenceAdded) {
            Qxminfo_ns::LogMessage(CacheLine, u"IDPCache register IID %p",
                                   static_cast<const void*>(reference));
            FReferenceCache.TryEmplace(reference);
            return;
        }
        TReferenceCacheItem* entry = FReferenceCache.Find(reference);
        if (!entry)
            return;
        if (kind == uckReferenceRemoved) {
            entry->ClearLinks(FProviderCache);
            Qxminfo_ns::LogMessage(CacheLine, u"IDPCache unregister IID %p",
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
        if (FRebuild ? FRebuild->LogsLinks : Logs(CacheLine))
            Qxminfo_ns::LogMessage(CacheLine, line, static_cast<const void*>(reference),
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
    Qxminfo_ns::LogMessage(CacheSummaryLine, u"IDPCache Update IDPs(%d) IIDs(%d)",
                           static_cast<std::int32_t>(FProviderCache.size()),
                           static_cast<std::int32_t>(FReferenceCache.Size()));
}

void TItemRegister::InterruptRebuild(bool providersChange)
{
    LinkPending();
    if (providersChange)
        FRebuild->Index = nullptr;
}

void TItemRegister::LinkPending()
{
    TRebuild& rebuild = *FRebuild;
    for (const TRebuild::TPendingLink& link : rebuild.Pending) {
        TRebuildIndex::TEntry& provider = rebuild.Index->Entries[link.Provider];
        if (provider.Pending != 0) {
            provider.Cached->ReserveLinks(provider.Pending);
            provider.Pending = 0;
        }
        provider.Cached->AddLink(link.Reference);
    }
    rebuild.Pending.clear();
}

void TItemRegister::Rebuild()
{
    TRebuildIndex index(FProviders, FProviderCache);
    TRebuild rebuild{&index, Logs(CacheLine), nullptr, {}};
    // One link per entry at most for single references; memory not written is never touched.
    rebuild.Pending.reserve(FReferenceCache.Size());
    struct TRunning
    {
        TItemRegister& Register;
        ~TRunning() { Register.FRebuild = nullptr; }
    } running{*this};
    FRebuild = &rebuild;
    try {
        // The references' look-ups call back into the register; the walked entries stay in
        // place whatever the calls do.
        FReferenceCache.Walk([&](TReferenceCacheItem& entry) {
            if (!entry.NeedsUpdate())
                return;
            rebuild.Entry = &entry;
            // ReferenceChanging with the checks on: the entry's links go (most entries have
            // none).
            if (entry.HasLinks())
                entry.ClearLinks(FProviderCache);
            entry.SetNeedsUpdate(false);
            // The reference's object is asked for only if its kind is not known yet.
            if (!(entry.GetFlags() & TReferenceCacheItem::icfSingle) || FNoIDCheck > 0) {
                ReferenceChanged(&entry, nullptr);
                return;
            }
            // ReferenceChanged of a single reference, with the provider side left for the end.
            IItemIDRefBase* reference = entry.GetKey();
            IItemIDProvider* provider = reference->GetProvider(nullptr);
            // A reference that went during its look-up leaves its place marked.
            if (!provider || entry.IsRemoved())
                return;
            if (rebuild.LogsLinks)
                Qxminfo_ns::LogMessage(CacheLine, u"IDPCache IID(%p) add ref IDD(%p, %s)",
                                       static_cast<const void*>(reference),
                                       static_cast<const void*>(provider),
                                       provider->GetGenericText(nullptr));
            const std::uint32_t found =
                rebuild.Index ? rebuild.Index->EntryOfLastFound(provider) : TRebuildIndex::NoEntry;
            if (found == TRebuildIndex::NoEntry) {
                entry.AddLink(provider, FProviderCache);
                return;
            }
            entry.AddLink(provider);
            rebuild.Pend(found, reference);
        });
    } catch (...) {
        // Links already made keep both sides.
        rebuild.Entry = nullptr;
        LinkPending();
        throw;
    }
    // The walk has tidied away the places of removed entries.
    rebuild.Entry = nullptr;
    LinkPending();
}

}  // namespace Bo_ns

#pragma once

// What the item register's look-ups share with its rebuild: the lines it writes, the test of
// a provider, and the index and state of a rebuild.

#include "ItemRegister.h"

#include <QXMData/Containers/FibonacciSlot.h>
#include <QXMData/Ids/ItemIDProvider.h>
#include <QXMData/Ids/ItemIDRefBase.h>
#include <QXMUtil/Log/InfoFormatter.h>

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

namespace Bo_ns {

// The register's lines: item-ID category, level 5, and the cache's.
inline constexpr std::uint32_t ItemRegisterLine = 0x20000005;
inline constexpr std::uint32_t IDPCacheLine = 0x2006;
inline constexpr std::uint32_t IDPCacheSummaryLine = 0x2005;

// Whether a line of the flags would be written: the display texts of the cache lines cost
// more than the work they report, so they are made only for lines that pass.
inline bool ItemRegisterLogs(std::uint32_t flags)
{
    return Qxminfo_ns::InfoFormatterReady.load(std::memory_order_acquire)
           && Qxminfo_ns::TQXMInfoFormatter::LinePasses(flags,
                                                        Qxminfo_ns::InfoFormatter->GetMsgFilter());
}

/// What FindProvider asks of a provider of the ID's scheme.
inline bool QualifiesAsProvider(const IItemIDProvider* provider,
                                const IItemIDRefBase* reference,
                                std::uint32_t id)
{
    return provider->GetStateBits().test(ipsActive) && provider->GetIDValue() == id
           && (!reference || provider->IDPathMatch(reference));
}

/// Whether the filter of the reference's definition lets the reference name the provider;
/// true without a reference or a filter. Providers of one ID in scopes that share no ID path
/// (the mixers of two devices) all qualify, and the first of them need not be the one the
/// reference can mean: FindProvider takes the first accepted one, else the first that
/// qualifies, for the reference's own check to refuse.
bool ReferenceAccepts(const IItemIDRefBase* reference, const IItemIDProvider* provider);

/// Whether the definition lets its references name any provider, whatever the owner: no
/// filter, no schema, or the filter that accepts all.
bool AcceptsAll(const IQXMItemIDDef* definition);

// The providers of every scheme number and ID, in address order: the rebuild resolves all
// references at once, and a look-up period many IDs, and a walk of the whole scheme per
// look-up would cost look-ups times providers. The table is open addressed by key, and the
// first provider of a key sits in the key's slot itself with all a look-up reads besides the
// provider (its cache entry, the links waiting for it), so that a reference's look-up reaches
// one place of the table, not a slot and then an entry elsewhere. Further providers of a key
// (several devices' mixers, providers waiting for an ID) follow behind the slots, chained from
// the slot in the sets' address order, so nothing needs sorting.
struct TItemRegister::TRebuildIndex
{
    static constexpr std::uint32_t NoEntry = ~std::uint32_t{0};

    // Aligned to its size, so that no entry lies across two cache lines.
    struct alignas(32) TEntry
    {
        /// The scheme number and ID; the key of the slot, for the slots of the table.
        std::uint64_t Key;
        /// Null marks an empty slot.
        IItemIDProvider* Provider;
        /// The provider's entry in the provider cache, which stays during the rebuild; null
        /// when it has none.
        TProviderCacheItem* Cached;
        /// The next provider of the same key; NoEntry ends the chain.
        std::uint32_t Next;
        /// The rebuild's links to the provider that wait for its side.
        std::uint32_t Pending;
    };

    static_assert(sizeof(TEntry) == 32);

    static std::uint64_t Key(std::uint32_t number, std::uint32_t id)
    {
        return (static_cast<std::uint64_t>(number) << 32) | id;
    }

    TRebuildIndex(const std::map<std::uint32_t, TProviderSet>& providers, TProviderCache& cache)
    {
        std::size_t count = 0;
        for (const auto& entry : providers)
            count += entry.second.size();
        // At most half full, so that a miss ends soon.
        std::size_t slots = 16;
        while (slots < 2 * count)
            slots *= 2;
        Shift = FibonacciShift(slots);
        Mask = slots - 1;
        Entries.reserve(slots + count / 4);
        Entries.assign(slots, TEntry{0, nullptr, nullptr, NoEntry, 0});
        for (const auto& [number, set] : providers) {
            for (IItemIDProvider* provider : set) {
                // Nothing can be asked of a null provider: the set walk would fail on it.
                if (!provider)
                    continue;
                ++Count;
                const std::uint64_t key = Key(number, provider->GetIDValue());
                const auto slot = static_cast<std::uint32_t>(SlotOf(key));
                TEntry& head = Entries[slot];
                if (!head.Provider) {
                    head = {key, provider, FindEntry(cache, provider), NoEntry, 0};
                    continue;
                }
                // While the chains are made, a head's Pending holds the chain's last entry
                // behind the slots (0 while the head is the last).
                const auto index = static_cast<std::uint32_t>(Entries.size());
                const std::uint32_t last = head.Pending == 0 ? slot : head.Pending;
                head.Pending = index;
                Entries.push_back({key, provider, FindEntry(cache, provider), NoEntry, 0});
                Entries[last].Next = index;
            }
        }
        for (std::size_t slot = 0; slot < slots; ++slot)
            Entries[slot].Pending = 0;
    }

    /// FindProvider over the providers of the key. Complete turns false when the providers
    /// changed during the walk (the filter may call anything): the caller then walks the sets,
    /// and the entries not yet walked may name providers that are gone.
    IItemIDProvider*
    Find(std::uint64_t key, const IItemIDRefBase* reference, std::uint32_t id, bool& complete)
    {
        complete = false;
        std::uint32_t at = static_cast<std::uint32_t>(SlotOf(key));
        std::uint32_t first = NoEntry;
        if (Entries[at].Provider) {
            do {
                IItemIDProvider* provider = Entries[at].Provider;
                const bool qualifies = QualifiesAsProvider(provider, reference, id);
                if (Stale)
                    return nullptr;
                if (qualifies) {
                    const bool accepted = Accepts(reference, provider);
                    if (Stale)
                        return nullptr;
                    if (accepted) {
                        complete = true;
                        LastFound = at;
                        return provider;
                    }
                    if (first == NoEntry)
                        first = at;
                }
                at = Entries[at].Next;
            } while (at != NoEntry);
        }
        complete = true;
        if (first == NoEntry)
            return nullptr;
        LastFound = first;
        return Entries[first].Provider;
    }

    /// ReferenceAccepts. The rebuild's index remembers the last definition that accepts all:
    /// the references of one definition are the common case, a definition keeps its schema
    /// and filter, and none goes during the one walk the index serves.
    bool Accepts(const IItemIDRefBase* reference, const IItemIDProvider* provider)
    {
        if (!RemembersDefinition)
            return ReferenceAccepts(reference, provider);
        const IQXMItemIDDef* definition = reference ? reference->GetDef() : nullptr;
        if (definition && definition == AcceptingAll)
            return true;
        if (!definition || !AcceptsAll(definition))
            return ReferenceAccepts(reference, provider);
        AcceptingAll = definition;
        return true;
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
        while (Entries[slot].Provider && Entries[slot].Key != key)
            slot = (slot + 1) & Mask;
        return slot;
    }

    /// The slots of the table, then the further providers of keys.
    std::vector<TEntry> Entries;
    /// The providers in the table.
    std::size_t Count = 0;
    std::size_t Mask = 0;
    int Shift = 60;
    std::uint32_t LastFound = NoEntry;
    /// Set when the providers changed: the index is kept only for the walks still in it.
    bool Stale = false;
    /// Whether Accepts remembers AcceptingAll: only for the index of one rebuild.
    bool RemembersDefinition = false;
    const IQXMItemIDDef* AcceptingAll = nullptr;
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
    /// LinkPending's scratch: the pending references by provider, and where each group ends.
    std::unique_ptr<IItemIDRefBase*[]> Grouped;
    std::size_t GroupedSize = 0;
    std::vector<std::uint32_t> GroupEnds;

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

}  // namespace Bo_ns

#include "ItemRegisterRebuild.h"

#include <QXMData/Ids/ItemIDRefBase.h>

namespace Bo_ns {

void TItemRegister::InterruptRebuild(bool providersChange)
{
    LinkPending();
    if (providersChange && FRebuild->Index) {
        FRebuild->Index->Stale = true;
        FRebuild->Index = nullptr;
    }
}

void TItemRegister::LinkPending()
{
    TRebuild& rebuild = *FRebuild;
    if (rebuild.Pending.empty())
        return;
    std::vector<TRebuildIndex::TEntry>& entries = rebuild.Index->Entries;
    if (rebuild.Pending.size() < rebuild.Index->Count) {
        for (const TRebuild::TPendingLink& link : rebuild.Pending) {
            TRebuildIndex::TEntry& provider = entries[link.Provider];
            if (provider.Pending != 0) {
                provider.Cached->ReserveLinks(provider.Pending);
                provider.Pending = 0;
            }
            provider.Cached->AddLink(link.Reference);
        }
        rebuild.Pending.clear();
        return;
    }
    // Links for most providers at once, as the rebuild's walk makes them: grouped by provider
    // first, in the order they came, so that each provider's side is written in one go
    // instead of one provider after another at random.
    std::vector<std::uint32_t>& ends = rebuild.GroupEnds;
    ends.assign(entries.size(), 0);
    for (std::size_t index = 0, end = 0; index < entries.size(); ++index) {
        end += entries[index].Pending;
        ends[index] = static_cast<std::uint32_t>(end);
    }
    // Every place is written before it is read: no need to clear it first.
    if (rebuild.GroupedSize < rebuild.Pending.size()) {
        rebuild.Grouped = std::make_unique_for_overwrite<IItemIDRefBase*[]>(rebuild.Pending.size());
        rebuild.GroupedSize = rebuild.Pending.size();
    }
    IItemIDRefBase** const grouped = rebuild.Grouped.get();
    // Filled from the back of each group, so the links keep their order of coming.
    for (std::size_t index = rebuild.Pending.size(); index-- > 0;) {
        const TRebuild::TPendingLink& link = rebuild.Pending[index];
        grouped[--ends[link.Provider]] = link.Reference;
    }
    // Each group now starts at its end before the fill.
    for (std::size_t index = 0; index < entries.size(); ++index) {
        TRebuildIndex::TEntry& provider = entries[index];
        if (provider.Pending == 0)
            continue;
        const std::uint32_t begin = ends[index];
        const std::uint32_t count = provider.Pending;
        provider.Pending = 0;
        provider.Cached->ReserveLinks(count);
        for (std::uint32_t at = begin; at < begin + count; ++at)
            provider.Cached->AddLink(grouped[at]);
    }
    rebuild.Pending.clear();
}

void TItemRegister::Rebuild()
{
    TRebuildIndex index(FProviders, FProviderCache);
    index.RemembersDefinition = true;
    TRebuild rebuild{&index, ItemRegisterLogs(IDPCacheLine), nullptr, {}, {}, 0, {}};
    // One link per entry at most for single references; memory not written is never touched.
    rebuild.Pending.reserve(FReferenceCache.Size());
    rebuild.GroupEnds.reserve(index.Entries.size());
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
                Qxminfo_ns::LogMessage(IDPCacheLine, u"IDPCache IID(%p) add ref IDD(%p, %s)",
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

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
    TRebuild rebuild{&index, ItemRegisterLogs(IDPCacheLine), nullptr, {}};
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

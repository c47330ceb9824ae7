#pragma once

#include <Platform/Text/UString.h>
#include <QXMData/Ids/IDCacheItem.h>
#include <QXMData/Ids/ReferenceCache.h>
#include <QXMData/Ids/RegisteredValue.h>

#include <cstdint>
#include <map>
#include <memory>
#include <set>

namespace Bo_ns {

class IItemIDProvider;
class IItemIDRefBase;
class IItemRegister;
class IQXMClass;
class IQXMItemIDDef;
class TObjectsList;
struct TObjectIDSchema;

// Events of the change callback.
constexpr std::int32_t ireRegistered = 1;     // the provider was entered
constexpr std::int32_t ireChanged = 2;        // the provider reports a change of its own
constexpr std::int32_t ireUnregistering = 3;  // the provider is about to be removed
constexpr std::int32_t ireUnregistered = 4;   // the provider was removed (always after 3)
constexpr std::int32_t ireInstalled = 5;      // this callback has just been installed
constexpr std::int32_t ireReplaced = 6;       // this callback is being replaced

// Kinds of UpdateCache.
constexpr std::int32_t uckProviderAdded = 0;
constexpr std::int32_t uckProviderRemoved = 1;
constexpr std::int32_t uckReferenceAdded = 2;
constexpr std::int32_t uckReferenceRemoved = 3;
constexpr std::int32_t uckReferenceChanging = 4;
constexpr std::int32_t uckReferenceChanged = 5;

/// The change callback: a function bound to an object, the same callback when both are.
struct TItemRegisterChangeEvent
{
    using TCode = void (*)(void* object,
                           IItemRegister* itemRegister,
                           IItemIDProvider* provider,
                           std::int32_t event);

    TCode Code = nullptr;
    void* Object = nullptr;

    bool IsSet() const { return Code != nullptr; }
    friend bool operator==(const TItemRegisterChangeEvent&,
                           const TItemRegisterChangeEvent&) = default;

    /// The callback that calls Method on object.
    template <class T, void (T::*Method)(IItemRegister*, IItemIDProvider*, std::int32_t)>
    static TItemRegisterChangeEvent Bind(T* object)
    {
        return {[](void* self, IItemRegister* itemRegister, IItemIDProvider* provider,
                   std::int32_t event) {
                    (static_cast<T*>(self)->*Method)(itemRegister, provider, event);
                },
                object};
    }
};

/// The directory of one data tree's item-ID providers and the values that refer to them, per
/// scheme number, with the cache of the links between providers and references.
class IItemRegister
{
public:
    virtual ~IItemRegister() = default;

    /// Adds the active providers the definition's filter accepts for the context object,
    /// then sorts the whole list by the providers' owners' positions, else by ID.
    virtual void FilterObjectProviderIDs(const IQXMClass* context,
                                         const IQXMItemIDDef* definition,
                                         TObjectsList* list) = 0;
    virtual void UnregisterProvider(const std::uint32_t& number, IItemIDProvider* provider) = 0;
    virtual void RegisterProvider(const std::uint32_t& number, IItemIDProvider* provider) = 0;
    /// The first active provider in address order with the ID (and, with a reference, in its
    /// scope); null when there is none.
    virtual IItemIDProvider* FindProvider(const TObjectIDSchema* schema,
                                          const IItemIDRefBase* reference,
                                          const std::uint32_t& id) = 0;
    virtual IItemIDProvider* FindProviderByTypeName(Platform::UStringView name,
                                                    const std::uint32_t& id) = 0;
    /// The values of the schema's number; the set lives as long as the register.
    virtual TValueRegister* GetRegisteredValues(const TObjectIDSchema* schema) = 0;
    /// The item-ID data types whose numbers have providers: object = definition, caption =
    /// the registered name, data word = provider count.
    virtual void ListItemIDDefs(TObjectsList* list, bool onePerScheme) = 0;
    /// Adds the schema's active providers; answers the number of all its providers.
    virtual std::uint32_t ListProviders(const TObjectIDSchema* schema, TObjectsList* list) = 0;
    virtual void SetChangeCallback(const TItemRegisterChangeEvent& callback) = 0;
    virtual void NotifyChange(IItemIDProvider* provider) = 0;

    /// Opens (true) or closes (false) a period of deferred cache upkeep; closing the last
    /// brings every deferred entry up to date.
    virtual void SetNoIDCheck(bool noCheck) = 0;
    virtual bool IsNoIDCheck() const = 0;
    /// A provider or reference (the object itself) was added, removed, or is changing or
    /// changed (uck*).
    virtual void UpdateCache(IQXMClass* object, std::int32_t kind) = 0;
    /// Adds the numbers of the references linked to the provider; answers the set's size.
    virtual std::uint32_t CollectReferences(const IItemIDProvider* provider,
                                            TValueRegister* values) = 0;
    /// The provider the reference is linked to; null without a current link.
    virtual IItemIDProvider* GetCachedProvider(const IItemIDRefBase* reference) = 0;
};

/// The item register of a project or of the hardware database, a base part of its owner.
/// Main thread only. Starts with the cache upkeep deferred.
class TItemRegister : public IItemRegister
{
public:
    TItemRegister();
    TItemRegister(const TItemRegister&) = delete;
    TItemRegister& operator=(const TItemRegister&) = delete;
    ~TItemRegister() override;

    void FilterObjectProviderIDs(const IQXMClass* context,
                                 const IQXMItemIDDef* definition,
                                 TObjectsList* list) override;
    void UnregisterProvider(const std::uint32_t& number, IItemIDProvider* provider) override;
    void RegisterProvider(const std::uint32_t& number, IItemIDProvider* provider) override;
    IItemIDProvider* FindProvider(const TObjectIDSchema* schema,
                                  const IItemIDRefBase* reference,
                                  const std::uint32_t& id) override;
    IItemIDProvider* FindProviderByTypeName(Platform::UStringView name,
                                            const std::uint32_t& id) override;
    TValueRegister* GetRegisteredValues(const TObjectIDSchema* schema) override;
    void ListItemIDDefs(TObjectsList* list, bool onePerScheme) override;
    std::uint32_t ListProviders(const TObjectIDSchema* schema, TObjectsList* list) override;
    void SetChangeCallback(const TItemRegisterChangeEvent& callback) override;
    void NotifyChange(IItemIDProvider* provider) override;
    void SetNoIDCheck(bool noCheck) override;
    bool IsNoIDCheck() const override { return FNoIDCheck > 0; }
    void UpdateCache(IQXMClass* object, std::int32_t kind) override;
    std::uint32_t CollectReferences(const IItemIDProvider* provider,
                                    TValueRegister* values) override;
    IItemIDProvider* GetCachedProvider(const IItemIDRefBase* reference) override;

    /// Opens (true) or closes (false) a period of look-ups in which the providers' IDs change
    /// only as the register is told (registration, removal, NotifyChange): FindProvider then
    /// answers from an index by scheme number and ID, built on its first call, instead of
    /// walking the scheme's providers. An ID can change without the register knowing (the
    /// owner's own ID, a value streamed in), so no index is kept outside such periods.
    void SetLookupPeriod(bool open);

private:
    struct TRebuildIndex;
    struct TRebuild;
    using TProviderSet = std::set<IItemIDProvider*>;

    void Notify(IItemIDProvider* provider, std::int32_t event);
    /// FindProvider through the look-up period's index, else the scheme's set.
    IItemIDProvider*
    FindOutsideRebuild(std::uint32_t number, const IItemIDRefBase* reference, std::uint32_t id);
    /// FindProvider by walking the scheme's set.
    IItemIDProvider*
    FindInScheme(std::uint32_t number, const IItemIDRefBase* reference, std::uint32_t id);
    void ReferenceChanging(TReferenceCacheItem& entry);
    /// Object is the reference's object, null for the one its reference gives.
    void ReferenceChanged(TReferenceCacheItem* entry, const IQXMClass* object);
    /// Both sides of the link, or the provider's side later in the rebuild's batch.
    void Link(TReferenceCacheItem& entry, IItemIDProvider* provider);
    void Rebuild();
    /// A call into the register from the rebuild's look-ups: the links made so far get their
    /// provider side, so that no caller sees one side alone; a change of the providers also
    /// ends the index, which then no longer tells them all.
    void InterruptRebuild(bool providersChange);
    /// The provider side of the links the rebuild's walk has made so far.
    void LinkPending();
    /// The index of the look-up period, null outside one or while an old one is still walked.
    TRebuildIndex* LookupIndex();
    /// The providers changed: the indexes no longer tell them all.
    void ProvidersChanged();

    TItemRegisterChangeEvent FChangeCallback;
    TProviderCache FProviderCache;
    TReferenceCache FReferenceCache;
    std::map<std::uint32_t, TProviderSet> FProviders;
    std::map<std::uint32_t, TValueRegister> FValues;
    std::int32_t FNoIDCheck = 1;
    /// The rebuild that runs, null outside it.
    TRebuild* FRebuild = nullptr;
    std::int32_t FLookupPeriods = 0;
    /// The look-ups that walk the period's index now: a stale index stays until they end.
    std::int32_t FLookupDepth = 0;
    std::unique_ptr<TRebuildIndex> FLookupIndex;
};

/// A look-up period of an item register for a scope; nothing without a register.
class TItemRegisterLookups
{
public:
    explicit TItemRegisterLookups(TItemRegister* items)
        : FItems(items)
    {
        if (FItems)
            FItems->SetLookupPeriod(true);
    }
    TItemRegisterLookups(const TItemRegisterLookups&) = delete;
    TItemRegisterLookups& operator=(const TItemRegisterLookups&) = delete;
    ~TItemRegisterLookups()
    {
        if (FItems)
            FItems->SetLookupPeriod(false);
    }

private:
    TItemRegister* FItems;
};

}  // namespace Bo_ns

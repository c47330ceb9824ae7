#include <Platform/Text/Format.h>
#include <QXMData/Class/ClassInfo.h>
#include <QXMData/Class/QxmClassBroker.h>
#include <QXMData/Class/VarParam.h>
#include <QXMData/Core/ObjectsList.h>
#include <QXMData/Ids/ItemID.h>
#include <QXMData/Ids/ItemIDBits.h>
#include <QXMData/Ids/ItemIDDef.h>
#include <QXMData/Ids/ItemIDProvider.h>
#include <QXMData/Ids/ItemIDStartup.h>
#include <QXMData/Ids/ItemRegister.h>
#include <QXMData/Ids/ObjectIDFilter.h>
#include <QXMData/Ids/ObjectIDSchema.h>
#include <QXMData/Properties/PropertyData.h>
#include <QXMData/TestSupport/QXMDataTest.h>
#include <QXMData/TestSupport/TestItemIDs.h>
#include <QXMData/TestSupport/TestNodes.h>
#include <QXMUtil/TestSupport/CapturedFormatter.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

using namespace Bo_ns;
using Testing::TTestItemID;
using Testing::TTestItemIDBits;
using Testing::TTestProvider;

namespace {

constexpr std::uint32_t BusNumber = 0x6D;

// What one callback was told.
struct TEventRecorder
{
    struct TEvent
    {
        IItemIDProvider* Provider;
        std::int32_t Code;
        friend bool operator==(const TEvent&, const TEvent&) = default;
    };

    void OnChange(IItemRegister* /*itemRegister*/, IItemIDProvider* provider, std::int32_t code)
    {
        Events.push_back({provider, code});
        if (code == ThrowAt)
            throw std::runtime_error("callback failed");
    }
    TItemRegisterChangeEvent Callback()
    {
        return TItemRegisterChangeEvent::Bind<TEventRecorder, &TEventRecorder::OnChange>(this);
    }
    std::vector<std::int32_t> Codes() const
    {
        std::vector<std::int32_t> codes;
        for (const TEvent& event : Events)
            codes.push_back(event.Code);
        return codes;
    }

    std::vector<TEvent> Events;
    std::int32_t ThrowAt = 0;
};

// Any class object that is neither provider nor reference.
class TOtherObject : public IQXMClass
{
public:
    TOtherObject()
        : IQXMClass(&Testing::ClassID_TTestReference)
    {}
};

class ItemRegisterTest : public Testing::TQXMDataTest
{
protected:
    // Two schemas of one number, as the project's and the hardware database's bus IDs.
    const TObjectIDSchema FBus{u"Bus",    BusNumber, 1,       0xFE,           0,
                               u"(None)", 0xFF,      oikNone, ByteConverter()};
    const TObjectIDSchema FBusAlias{u"BusAlias", BusNumber, 1,       0xFE,           0,
                                    u"(None)",   0xFF,      oikNone, ByteConverter()};
    const TObjectIDSchema FUser{u"User",   0x21, 1,       0xFE,           0,
                                u"(None)", 0xFF, oikNone, UIntConverter()};
    const TQXMItemIDDef FBusDef{&FBus, NoFilter(), 0};
    // Bit n is the user ID 1 + n, over the 32 bits of a UInt.
    const TQXMItemIDBitsDef FUserBitsDef{&FUser, NoFilter(), 1, 0};
    TItemRegister FRegister;

    // The register's cache kept up to date, as a project's after its construction.
    void GoImmediate() { FRegister.SetNoIDCheck(false); }

    std::uint32_t Collected(const IItemIDProvider& provider)
    {
        TValueRegister values;
        return FRegister.CollectReferences(&provider, &values);
    }
    bool IsLinked(const IItemIDProvider& provider, const Testing::TTestReference& reference)
    {
        TValueRegister values;
        FRegister.CollectReferences(&provider, &values);
        return values.count(const_cast<Testing::TTestReference&>(reference).GetRegisteredValue())
               != 0;
    }
};

// Lower and higher address of two objects.
template <class T>
std::pair<T*, T*> ByAddress(T& a, T& b)
{
    return std::less<>()(&a, &b) ? std::pair{&a, &b} : std::pair{&b, &a};
}

std::string RegLine(const char* what, const void* provider, const char16_t* schema)
{
    return Platform::UStringToUtf8(
        Platform::Format(u"ItemProviderID %S (%p) of Schema %s", what, provider, schema));
}

}  // namespace

// ----- the register

TEST_F(ItemRegisterTest, RegisteringTwiceKeepsOneEntryButReportsBoth)
{
    TEventRecorder events;
    FRegister.SetChangeCallback(events.Callback());
    events.Events.clear();
    TCapturedFormatter log{u"-debug:0x20000005"};

    TTestProvider provider(FRegister, FBus, 4);
    FRegister.RegisterProvider(BusNumber, &provider);

    EXPECT_EQ(events.Events, (std::vector<TEventRecorder::TEvent>{{&provider, ireRegistered},
                                                                  {&provider, ireRegistered}}));
    EXPECT_EQ(FRegister.ListProviders(&FBus, nullptr), 1u);
    const std::string line = RegLine("REG", static_cast<IItemIDProvider*>(&provider), u"Bus");
    EXPECT_EQ(log.TailsFrom("ItemProviderID"), (std::vector<std::string>{line, line}));
}

TEST_F(ItemRegisterTest, UnregisteringSendsEventsOnlyForAKnownProvider)
{
    TEventRecorder events;
    FRegister.SetChangeCallback(events.Callback());
    auto provider = std::make_unique<TTestProvider>(FRegister, FBus, 4);
    TItemRegister otherRegister;
    TTestProvider stranger(otherRegister, FBus, 5);
    events.Events.clear();
    TCapturedFormatter log{u"-debug:0x20000005"};

    FRegister.UnregisterProvider(BusNumber, &stranger);    // never registered here
    FRegister.UnregisterProvider(0x21, provider.get());    // under another number
    FRegister.UnregisterProvider(0x7777, provider.get());  // a number never seen
    EXPECT_TRUE(events.Events.empty());
    EXPECT_TRUE(log.TailsFrom("ItemProviderID").empty());
    EXPECT_EQ(FRegister.ListProviders(&FBus, nullptr), 1u);

    const void* address = static_cast<IItemIDProvider*>(provider.get());
    provider.reset();
    EXPECT_EQ(events.Codes(), (std::vector<std::int32_t>{ireUnregistering, ireUnregistered}));
    EXPECT_EQ(log.TailsFrom("ItemProviderID"),
              (std::vector<std::string>{RegLine("UNREG", address, u"Bus")}));
    EXPECT_EQ(FRegister.ListProviders(&FBus, nullptr), 0u);
}

TEST_F(ItemRegisterTest, ACallbackFailureReachesTheCaller)
{
    TEventRecorder events;
    FRegister.SetChangeCallback(events.Callback());
    TTestProvider provider(FRegister, FBus, 4);
    events.Events.clear();

    events.ThrowAt = ireChanged;
    EXPECT_THROW(FRegister.NotifyChange(&provider), std::runtime_error);
    events.ThrowAt = ireRegistered;
    EXPECT_THROW(FRegister.RegisterProvider(BusNumber, &provider), std::runtime_error);
    EXPECT_EQ(FRegister.ListProviders(&FBus, nullptr), 1u);
    events.ThrowAt = ireUnregistering;
    EXPECT_THROW(FRegister.UnregisterProvider(BusNumber, &provider), std::runtime_error);
    EXPECT_EQ(FRegister.ListProviders(&FBus, nullptr), 1u);  // stopped before the removal
    events.ThrowAt = 0;
    FRegister.SetChangeCallback({});
}

TEST_F(ItemRegisterTest, CallbacksAreToldWhenInstalledAndReplaced)
{
    TEventRecorder first;
    TEventRecorder second;
    struct TStep
    {
        const char* Name;
        TItemRegisterChangeEvent Callback;
        std::vector<std::int32_t> First;
        std::vector<std::int32_t> Second;
    };
    const TStep steps[] = {
        {"installed", first.Callback(), {ireInstalled}, {}},
        {"replaced", second.Callback(), {ireReplaced}, {ireInstalled}},
        {"installed again", second.Callback(), {}, {}},
        {"cleared", {}, {}, {ireReplaced}},
        {"cleared again", {}, {}, {}},
    };
    for (const TStep& step : steps) {
        SCOPED_TRACE(step.Name);
        first.Events.clear();
        second.Events.clear();
        FRegister.SetChangeCallback(step.Callback);
        EXPECT_EQ(first.Codes(), step.First);
        EXPECT_EQ(second.Codes(), step.Second);
        for (const TEventRecorder* recorder : {&first, &second}) {
            for (const auto& event : recorder->Events)
                EXPECT_EQ(event.Provider, nullptr);
        }
    }
    TTestProvider provider(FRegister, FBus, 4);
    FRegister.NotifyChange(&provider);  // no callback: nothing to tell
    EXPECT_TRUE(first.Events.empty() && second.Events.empty());
}

TEST_F(ItemRegisterTest, FindProviderAnswersTheFirstActiveOneInScope)
{
    TTestProvider a(FRegister, FBus, 7, u"A");
    TTestProvider b(FRegister, FBus, 7, u"B");
    TTestProvider inactive(FRegister, FBus, 8);
    inactive.SetActive(false);
    TTestProvider scoped(FRegister, FBus, 9, u"Scoped", 2);
    const auto [lower, higher] = ByAddress(a, b);
    const TTestItemID inScope(FRegister, FBusDef, 9, 2);
    const TTestItemID outOfScope(FRegister, FBusDef, 9, 3);

    struct TCase
    {
        const char* Name;
        const TObjectIDSchema* Schema;
        const IItemIDRefBase* Reference;
        std::uint32_t ID;
        IItemIDProvider* Expected;
    };
    const TCase cases[] = {
        {"two active with the ID", &FBus, nullptr, 7, lower},
        {"the other schema of the number", &FBusAlias, nullptr, 7, lower},
        {"inactive", &FBus, nullptr, 8, nullptr},
        {"unknown ID", &FBus, nullptr, 99, nullptr},
        {"no scope test without reference", &FBus, nullptr, 9, &scoped},
        {"reference in scope", &FBus, &inScope, 9, &scoped},
        {"reference out of scope", &FBus, &outOfScope, 9, nullptr},
        {"a provider of scope 0 is seen from every scope", &FBus, &outOfScope, 7, lower},
        {"schema of another number", &FUser, nullptr, 7, nullptr},
        {"no schema", nullptr, nullptr, 7, nullptr},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        EXPECT_EQ(FRegister.FindProvider(c.Schema, c.Reference, c.ID), c.Expected);
    }
    lower->SetActive(false);
    EXPECT_EQ(FRegister.FindProvider(&FBus, nullptr, 7), higher);
}

TEST_F(ItemRegisterTest, FindProviderByTypeNameNeedsAnItemIDDefinition)
{
    auto& broker = TQXMClassBroker::GetInstance();
    ASSERT_TRUE(broker.RegisterDataTypeDef(u"RegBusID",
                                           std::make_unique<TQXMItemIDDef>(&FBus, NoFilter(), 0)));
    ASSERT_TRUE(broker.RegisterDataTypeDef(
        u"RegPlain", std::make_unique<TBaseQXMDataTypeDef>(&Testing::ClassID_TTestReference, 3)));
    TTestProvider provider(FRegister, FBus, 7);

    EXPECT_EQ(FRegister.FindProviderByTypeName(u"regbusid", 7), &provider);
    EXPECT_EQ(FRegister.FindProviderByTypeName(u"RegBusID", 8), nullptr);
    EXPECT_EQ(FRegister.FindProviderByTypeName(u"RegPlain", 7), nullptr);
    EXPECT_EQ(FRegister.FindProviderByTypeName(u"NoSuchType", 7), nullptr);
}

TEST_F(ItemRegisterTest, ListsOfDefinitionsAndProviders)
{
    auto& broker = TQXMClassBroker::GetInstance();
    const auto* busDef = new TQXMItemIDDef(&FBus, NoFilter(), 0);
    const auto* aliasDef = new TQXMItemIDDef(&FBusAlias, NoFilter(), 0);
    ASSERT_TRUE(broker.RegisterDataTypeDef(
        u"ListBusA", std::unique_ptr<TQXMItemIDDef>(const_cast<TQXMItemIDDef*>(busDef))));
    ASSERT_TRUE(broker.RegisterDataTypeDef(
        u"ListBusB", std::unique_ptr<TQXMItemIDDef>(const_cast<TQXMItemIDDef*>(aliasDef))));
    ASSERT_TRUE(broker.RegisterDataTypeDef(u"ListUser",
                                           std::make_unique<TQXMItemIDDef>(&FUser, NoFilter(), 0)));

    TObjectsList none;
    FRegister.ListItemIDDefs(&none, false);
    EXPECT_TRUE(none.Empty()) << "no provider was ever registered";

    auto a = std::make_unique<TTestProvider>(FRegister, FBus, 3, u"A");
    auto b = std::make_unique<TTestProvider>(FRegister, FBus, 4, u"B");
    b->SetActive(false);

    TObjectsList all;
    FRegister.ListItemIDDefs(&all, false);
    ASSERT_EQ(all.Count(), 2u);
    EXPECT_EQ(all[0].GetCaption(), u"LISTBUSA");
    EXPECT_EQ(all[0].GetObject<IQXMItemIDDef>(), busDef);
    EXPECT_EQ(all[0].GetData(), 2) << "inactive providers count";
    EXPECT_EQ(all[1].GetCaption(), u"LISTBUSB");
    EXPECT_EQ(all[1].GetObject<IQXMItemIDDef>(), aliasDef);
    TObjectsList onePerScheme;
    FRegister.ListItemIDDefs(&onePerScheme, true);
    ASSERT_EQ(onePerScheme.Count(), 1u);
    EXPECT_EQ(onePerScheme[0].GetCaption(), u"LISTBUSA");

    TObjectsList providers;
    providers.Add(TListObject(1, u"kept", 0));
    EXPECT_EQ(FRegister.ListProviders(&FBusAlias, &providers), 2u);
    ASSERT_EQ(providers.Count(), 2u) << "only the active provider is listed";
    EXPECT_EQ(providers[1].GetObject<IQXMClass>(), a.get());
    EXPECT_EQ(providers[1].GetID(), 3);
    EXPECT_EQ(providers[1].GetCaption(), u"A");

    a.reset();
    b.reset();
    TObjectsList left;
    FRegister.ListItemIDDefs(&left, true);
    ASSERT_EQ(left.Count(), 1u) << "the scheme stays known after its last provider left";
    EXPECT_EQ(left[0].GetData(), 0);
    EXPECT_EQ(FRegister.ListProviders(&FBus, &providers), 0u);
    EXPECT_EQ(providers.Count(), 2u);
    EXPECT_EQ(FRegister.ListProviders(&FUser, &providers), 0u);
    EXPECT_EQ(providers.Count(), 2u);
}

TEST_F(ItemRegisterTest, FilteredProvidersAreSortedWithWhatTheListHeld)
{
    TTestProvider atDefault(FRegister, FBus, 0, u"Default");
    TTestProvider seven(FRegister, FBus, 7, u"Seven");
    TTestProvider three(FRegister, FBus, 3, u"Three");
    TTestProvider inactive(FRegister, FBus, 1, u"Off");
    inactive.SetActive(false);
    const TQXMItemIDDef noDefault(&FBus, FilterNoDefault(), 0);
    const TQXMItemIDDef withoutFilter(&FBus, nullptr, 0);

    struct TCase
    {
        const char* Name;
        const IQXMItemIDDef* Definition;
        std::vector<std::int32_t> IDs;
    };
    const TCase cases[] = {
        {"the default ID filtered out", &noDefault, {2, 3, 5, 7, 9}},
        {"a definition without filter accepts all", &withoutFilter, {0, 2, 3, 5, 7, 9}},
        {"no definition", nullptr, {9, 2, 5}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        TObjectsList list;
        for (std::int32_t id : {9, 2, 5})
            list.Add(TListObject(id, u"old", 0));
        FRegister.FilterObjectProviderIDs(nullptr, c.Definition, &list);
        std::vector<std::int32_t> ids;
        for (const TListObject& element : list)
            ids.push_back(element.GetID());
        EXPECT_EQ(ids, c.IDs);
    }
    TObjectsList list;
    FRegister.FilterObjectProviderIDs(nullptr, &noDefault, &list);
    ASSERT_EQ(list.Count(), 2u);
    EXPECT_EQ(list[0].GetObject<IQXMClass>(), &three);
    EXPECT_EQ(list[0].GetCaption(), u"Three");
    FRegister.FilterObjectProviderIDs(nullptr, &noDefault, nullptr);  // no list: nothing
}

TEST_F(ItemRegisterTest, RegisteredValuesLiveAsLongAsTheRegister)
{
    TValueRegister* bus = FRegister.GetRegisteredValues(&FBus);
    ASSERT_NE(bus, nullptr);
    EXPECT_EQ(FRegister.GetRegisteredValues(&FBusAlias), bus) << "one set per number";
    EXPECT_NE(FRegister.GetRegisteredValues(&FUser), bus);
    EXPECT_EQ(FRegister.GetRegisteredValues(nullptr), nullptr);
    {
        const TTestItemID reference(FRegister, FBusDef, 3);
        EXPECT_EQ(bus->size(), 1u);
    }
    EXPECT_TRUE(bus->empty());
}

// ----- the cache

TEST_F(ItemRegisterTest, ANewReferenceIsLinkedByTheRebuildOnly)
{
    TTestProvider provider(FRegister, FBus, 3);
    TTestItemID reference(FRegister, FBusDef, 3);
    EXPECT_TRUE(FRegister.IsNoIDCheck()) << "a register starts deferred";
    EXPECT_EQ(FRegister.GetCachedProvider(&reference), nullptr);
    EXPECT_EQ(reference.GetProvider(nullptr), &provider) << "found by searching";
    EXPECT_EQ(Collected(provider), 0u);

    GoImmediate();
    EXPECT_FALSE(FRegister.IsNoIDCheck());
    EXPECT_EQ(FRegister.GetCachedProvider(&reference), &provider);
    EXPECT_TRUE(IsLinked(provider, reference));

    TTestItemID unknown(FRegister, FBusDef, 44);
    EXPECT_EQ(FRegister.GetCachedProvider(&unknown), nullptr);
    EXPECT_EQ(FRegister.GetCachedProvider(nullptr), nullptr);
}

TEST_F(ItemRegisterTest, AChangeInTheImmediateStateRelinksButLeavesTheEntryToSearch)
{
    TTestProvider three(FRegister, FBus, 3);
    TTestProvider four(FRegister, FBus, 4);
    TTestItemID reference(FRegister, FBusDef, 3);
    GoImmediate();
    ASSERT_EQ(FRegister.GetCachedProvider(&reference), &three);

    reference.SetID(4);
    EXPECT_FALSE(IsLinked(three, reference));
    EXPECT_TRUE(IsLinked(four, reference));
    EXPECT_EQ(FRegister.GetCachedProvider(&reference), nullptr) << "the entry needs an update";
    EXPECT_EQ(reference.GetProvider(nullptr), &four);

    // A reference made in the immediate state is linked at its construction.
    TTestItemID late(FRegister, FBusDef, 3);
    EXPECT_TRUE(IsLinked(three, late));
    EXPECT_EQ(FRegister.GetCachedProvider(&late), nullptr);
}

TEST_F(ItemRegisterTest, OnlyTheOutermostCloseRebuilds)
{
    TCapturedFormatter log{u"-debug:0x2005"};
    TTestProvider one(FRegister, FBus, 1);
    TTestProvider two(FRegister, FBus, 2);
    std::vector<std::unique_ptr<TTestItemID>> references;
    GoImmediate();
    log.Clear();

    FRegister.SetNoIDCheck(true);
    FRegister.SetNoIDCheck(true);
    for (std::uint32_t id : {1, 2, 1, 2, 1})
        references.push_back(std::make_unique<TTestItemID>(FRegister, FBusDef, id));
    FRegister.SetNoIDCheck(false);
    EXPECT_TRUE(FRegister.IsNoIDCheck());
    EXPECT_TRUE(log.TailsFrom("IDPCache Update").empty());
    EXPECT_EQ(FRegister.GetCachedProvider(references[0].get()), nullptr);

    FRegister.SetNoIDCheck(false);
    EXPECT_FALSE(FRegister.IsNoIDCheck());
    EXPECT_EQ(log.TailsFrom("IDPCache Update"),
              (std::vector<std::string>{"IDPCache Update IDPs(2) IIDs(5)"}));
    EXPECT_EQ(Collected(one), 3u);
    EXPECT_EQ(Collected(two), 2u);
    for (const auto& reference : references)
        EXPECT_EQ(FRegister.GetCachedProvider(reference.get()),
                  reference->GetID() == 1 ? &one : &two);

    // An unbalanced close stays immediate; the open that comes back to 0 rebuilds.
    log.Clear();
    FRegister.SetNoIDCheck(false);
    EXPECT_FALSE(FRegister.IsNoIDCheck());
    EXPECT_TRUE(log.TailsFrom("IDPCache Update").empty());
    FRegister.SetNoIDCheck(true);
    EXPECT_EQ(log.TailsFrom("IDPCache Update").size(), 1u);
}

TEST_F(ItemRegisterTest, ARemovedProviderLeavesEveryLinkedReference)
{
    auto provider = std::make_unique<TTestProvider>(FRegister, FBus, 3);
    TTestItemID first(FRegister, FBusDef, 3);
    TTestItemID second(FRegister, FBusDef, 3);
    GoImmediate();
    ASSERT_EQ(FRegister.GetCachedProvider(&first), provider.get());
    ASSERT_EQ(Collected(*provider), 2u);

    provider.reset();
    EXPECT_EQ(FRegister.GetCachedProvider(&first), nullptr);
    EXPECT_EQ(FRegister.GetCachedProvider(&second), nullptr);
    EXPECT_EQ(first.GetProvider(nullptr), nullptr);

    // A provider that comes later is found by searching, not linked.
    TTestProvider replacement(FRegister, FBus, 3);
    EXPECT_EQ(first.GetProvider(nullptr), &replacement);
    EXPECT_EQ(Collected(replacement), 0u);
}

TEST_F(ItemRegisterTest, ABitSetIsLinkedToTheProviderOfEverySetBit)
{
    TTestProvider user1(FRegister, FUser, 1);  // bit 0
    TTestProvider user2(FRegister, FUser, 2);  // bit 1, not set
    TTestProvider user4(FRegister, FUser, 4);  // bit 3
    TTestItemIDBits bits(FRegister, FUserBitsDef, 0b1001);
    GoImmediate();

    EXPECT_TRUE(IsLinked(user1, bits));
    EXPECT_FALSE(IsLinked(user2, bits));
    EXPECT_TRUE(IsLinked(user4, bits));
    const auto [lower, higher] = ByAddress(user1, user4);
    EXPECT_EQ(FRegister.GetCachedProvider(&bits), lower);

    bits.SetID(0b0010);
    EXPECT_FALSE(IsLinked(user1, bits));
    EXPECT_TRUE(IsLinked(user2, bits));
    EXPECT_FALSE(IsLinked(user4, bits));
    (void)higher;
}

TEST_F(ItemRegisterTest, CollectReferencesAddsToTheGivenSet)
{
    TTestProvider linked(FRegister, FBus, 3);
    TTestItemID reference(FRegister, FBusDef, 3);
    TTestItemID other(FRegister, FBusDef, 9);
    GoImmediate();
    TTestProvider withoutEntry(FRegister, FBus, 5);
    FRegister.UpdateCache(&withoutEntry, uckProviderRemoved);

    TValueRegister values{other.GetRegisteredValue()};
    EXPECT_EQ(FRegister.CollectReferences(&withoutEntry, &values), 1u);
    EXPECT_EQ(FRegister.CollectReferences(&linked, &values), 2u);
    EXPECT_EQ(FRegister.CollectReferences(&linked, &values), 2u) << "a value is in a set once";
    EXPECT_EQ(FRegister.CollectReferences(&linked, nullptr), 0u);
}

TEST_F(ItemRegisterTest, ADeferredChangeKeepsTheOldLinksUntilTheRebuild)
{
    TTestProvider three(FRegister, FBus, 3);
    TTestProvider four(FRegister, FBus, 4);
    TTestItemID reference(FRegister, FBusDef, 3);
    GoImmediate();

    FRegister.SetNoIDCheck(true);
    reference.SetID(4);
    EXPECT_TRUE(IsLinked(three, reference));
    EXPECT_FALSE(IsLinked(four, reference));
    EXPECT_EQ(FRegister.GetCachedProvider(&reference), nullptr);

    FRegister.SetNoIDCheck(false);
    EXPECT_FALSE(IsLinked(three, reference));
    EXPECT_TRUE(IsLinked(four, reference));
    EXPECT_EQ(FRegister.GetCachedProvider(&reference), &four);
}

TEST_F(ItemRegisterTest, TheRebuildLinksEachReferenceInItsScope)
{
    TTestProvider left(FRegister, FBus, 6, u"Left", 1);
    TTestProvider right(FRegister, FBus, 6, u"Right", 2);
    std::vector<std::unique_ptr<TTestItemID>> references;
    for (int scope : {1, 2, 2, 1, 3})
        references.push_back(std::make_unique<TTestItemID>(FRegister, FBusDef, 6, scope));
    GoImmediate();

    for (const auto& reference : references) {
        SCOPED_TRACE(reference->GetScope());
        const IItemIDProvider* expected = reference->GetScope() == 1   ? &left
                                          : reference->GetScope() == 2 ? &right
                                                                       : nullptr;
        EXPECT_EQ(FRegister.GetCachedProvider(reference.get()), expected);
    }
}

TEST_F(ItemRegisterTest, UpdatesOfTheWrongClassOrKindChangeNothing)
{
    TTestProvider provider(FRegister, FBus, 3);
    TTestItemID reference(FRegister, FBusDef, 3);
    GoImmediate();
    TOtherObject other;
    TCapturedFormatter log{u"-debug:0x2006"};

    struct TCase
    {
        const char* Name;
        IQXMClass* Object;
        std::int32_t Kind;
    };
    const TCase cases[] = {
        {"a reference as a provider", &reference, uckProviderRemoved},
        {"a provider as a reference", &provider, uckReferenceRemoved},
        {"neither", &other, uckReferenceChanging},
        {"no object", nullptr, uckProviderAdded},
        {"kind below", &reference, -1},
        {"kind above", &reference, 6},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        FRegister.UpdateCache(c.Object, c.Kind);
        EXPECT_EQ(FRegister.GetCachedProvider(&reference), &provider);
        EXPECT_TRUE(IsLinked(provider, reference));
    }
    EXPECT_TRUE(log.TailsFrom("IDPCache").empty());
}

TEST_F(ItemRegisterTest, CacheLinesNameProvidersAndReferences)
{
    GoImmediate();
    TCapturedFormatter log{u"-debug:0x2006"};
    auto provider = std::make_unique<TTestProvider>(FRegister, FBus, 3, u"Bus 3");
    auto reference = std::make_unique<TTestItemID>(FRegister, FBusDef, 3);
    const void* p = static_cast<IItemIDProvider*>(provider.get());
    const void* r = static_cast<IItemIDRefBase*>(reference.get());
    reference.reset();
    provider.reset();
    const auto line = [](const char16_t* format, auto... args) {
        return Platform::UStringToUtf8(Platform::Format(format, args...));
    };
    EXPECT_EQ(log.TailsFrom("IDPCache"),
              (std::vector<std::string>{line(u"IDPCache register IDP(%p, Bus 3)", p),
                                        line(u"IDPCache register IID %p", r),
                                        line(u"IDPCache IID(%p) add ref IDD(%p, Bus 3)", r, p),
                                        line(u"IDPCache unregister IID %p", r),
                                        line(u"IDPCache unregister IDP(%p, Bus 3)", p)}));
}

// ----- the same with the real providers and references

namespace {

class ItemRegisterRealTest : public ItemRegisterTest
{
protected:
    bool IsLinked(const IItemIDProvider& provider, IItemIDRefBase& reference)
    {
        TValueRegister values;
        FRegister.CollectReferences(&provider, &values);
        return values.count(reference.GetRegisteredValue()) != 0;
    }
    std::unique_ptr<TItemID> Reference(std::uint32_t id, IItemIDProvider* context = nullptr)
    {
        auto reference = std::make_unique<TItemID>(nullptr, &FRegister, context, &FBusDef);
        reference->SetValue(id);
        return reference;
    }
    std::unique_ptr<TItemIDBits> Bits(std::uint32_t value)
    {
        auto* info = new TQXMClassInfo(
            &ClassID_TQXMItemIDBitsDef,
            TQXMVarParam(
                TQXMPropertyData(static_cast<const void*>(static_cast<IItemRegister*>(&FRegister))),
                TQXMPropertyData(
                    static_cast<const void*>(static_cast<const IQXMItemIDDef*>(&FUserBitsDef)))),
            0);
        auto bits = std::make_unique<TItemIDBits>(nullptr, &info);
        bits->SetValue(value);
        return bits;
    }
};

}  // namespace

TEST_F(ItemRegisterRealTest, ANewReferenceIsLinkedByTheRebuildOnly)
{
    TItemIDProvider provider(3, &FRegister, &FBus);
    const auto reference = Reference(3);
    EXPECT_EQ(FRegister.GetCachedProvider(reference.get()), nullptr);
    EXPECT_EQ(reference->GetProvider(nullptr), &provider) << "found by searching";
    EXPECT_EQ(Collected(provider), 0u);

    GoImmediate();
    EXPECT_EQ(FRegister.GetCachedProvider(reference.get()), &provider);
    EXPECT_TRUE(IsLinked(provider, *reference));
}

TEST_F(ItemRegisterRealTest, AChangeInTheImmediateStateRelinks)
{
    TItemIDProvider three(3, &FRegister, &FBus);
    TItemIDProvider four(4, &FRegister, &FBus);
    const auto reference = Reference(3);
    GoImmediate();
    ASSERT_TRUE(IsLinked(three, *reference));

    reference->SetValue(4);
    EXPECT_FALSE(IsLinked(three, *reference));
    EXPECT_TRUE(IsLinked(four, *reference));
    EXPECT_EQ(reference->GetProvider(nullptr), &four);
}

TEST_F(ItemRegisterRealTest, ARemovedProviderLeavesEveryLinkedReference)
{
    auto provider = std::make_unique<TItemIDProvider>(3, &FRegister, &FBus);
    const auto first = Reference(3);
    const auto second = Reference(3);
    GoImmediate();
    ASSERT_EQ(Collected(*provider), 2u);

    provider.reset();
    EXPECT_EQ(FRegister.GetCachedProvider(first.get()), nullptr);
    EXPECT_EQ(FRegister.GetCachedProvider(second.get()), nullptr);
    EXPECT_EQ(first->GetProvider(nullptr), nullptr);
}

TEST_F(ItemRegisterRealTest, ABitSetIsLinkedToTheProviderOfEverySetBit)
{
    TItemIDProvider user1(1, &FRegister, &FUser);  // bit 0
    TItemIDProvider user2(2, &FRegister, &FUser);  // bit 1, not set
    TItemIDProvider user4(4, &FRegister, &FUser);  // bit 3
    const auto bits = Bits(0b1001);
    GoImmediate();

    EXPECT_TRUE(IsLinked(user1, *bits));
    EXPECT_FALSE(IsLinked(user2, *bits));
    EXPECT_TRUE(IsLinked(user4, *bits));

    bits->SetValue(0b0010);
    EXPECT_FALSE(IsLinked(user1, *bits));
    EXPECT_TRUE(IsLinked(user2, *bits));
    EXPECT_FALSE(IsLinked(user4, *bits));
}

TEST_F(ItemRegisterRealTest, ADeferredChangeKeepsTheOldLinksUntilTheRebuild)
{
    TItemIDProvider three(3, &FRegister, &FBus);
    TItemIDProvider four(4, &FRegister, &FBus);
    const auto reference = Reference(3);
    GoImmediate();

    FRegister.SetNoIDCheck(true);
    reference->SetValue(4);
    EXPECT_TRUE(IsLinked(three, *reference));
    EXPECT_FALSE(IsLinked(four, *reference));

    FRegister.SetNoIDCheck(false);
    EXPECT_FALSE(IsLinked(three, *reference));
    EXPECT_TRUE(IsLinked(four, *reference));
    EXPECT_EQ(FRegister.GetCachedProvider(reference.get()), &four);
}

TEST_F(ItemRegisterRealTest, TheRebuildLinksEachReferenceInItsScope)
{
    TItemIDProvider leftScope(1, &FRegister, &FUser);
    TItemIDProvider rightScope(2, &FRegister, &FUser);
    Testing::TWordNode leftOwner(nullptr, 6), rightOwner(nullptr, 6);
    TItemIDProvider left(&leftOwner, &leftScope, &FRegister, &FBus, nullptr);
    TItemIDProvider right(&rightOwner, &rightScope, &FRegister, &FBus, nullptr);
    left.Activate();
    right.Activate();
    std::vector<std::pair<std::unique_ptr<TItemID>, const IItemIDProvider*>> references;
    references.emplace_back(Reference(6, &leftScope), &left);
    references.emplace_back(Reference(6, &rightScope), &right);
    references.emplace_back(Reference(6), nullptr);
    GoImmediate();

    for (const auto& [reference, expected] : references)
        EXPECT_EQ(FRegister.GetCachedProvider(reference.get()), expected);
}

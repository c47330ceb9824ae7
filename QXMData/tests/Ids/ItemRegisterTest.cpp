/*
 * Tests an item register, which keeps ID providers by schema number, and its cache of links
 * between providers and the references to their IDs. The typed tests run once for small test
 * classes and once for the library's own; a traits struct per kind hides how objects are built,
 * activated and captioned. The fixture holds the schemas, the definitions and the register, while
 * tests own the providers and references, whose construction and destruction register and
 * unregister them. A register starts deferred, so cache tests build their objects and then go
 * immediate, which fills the cache. Results show in return values, recorded callbacks and captured
 * log lines.
 */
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
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <vector>

using namespace Bo_ns;
using Testing::TTestItemID;
using Testing::TTestItemIDBits;
using Testing::TTestProvider;

namespace {

// Shared by FBus and FBusAlias, and passed straight to RegisterProvider and UnregisterProvider, so
// it must stay equal to the number in those schemas.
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
        // Stored before the throw below, so a callback that fails has still been recorded.
        Events.push_back({provider, code});
        if (code == ThrowAt)
            throw std::runtime_error("callback failed");
    }
    // The event is bound to this recorder's address. The recorder must stay in place and outlive
    // the providers that report to it, which is why tests declare it before them.
    TItemRegisterChangeEvent Callback()
    {
        return TItemRegisterChangeEvent::Bind<TEventRecorder, &TEventRecorder::OnChange>(this);
    }
    // The codes alone, in order of arrival, for tests where the provider is clear or null.
    std::vector<std::int32_t> Codes() const
    {
        std::vector<std::int32_t> codes;
        for (const TEvent& event : Events)
            codes.push_back(event.Code);
        return codes;
    }

    std::vector<TEvent> Events;
    // The code at which OnChange throws. 0 switches throwing off, which relies on no code the
    // tests send being 0.
    std::int32_t ThrowAt = 0;
};

// Any class object that is neither provider nor reference.
class TOtherObject : public IQXMClass
{
public:
    // The base wants a class ID, so one is borrowed from the test support. The object itself
    // derives from IQXMClass alone, so a cast to a provider or a reference fails.
    TOtherObject()
        : IQXMClass(&Testing::ClassID_TTestReference)
    {}
};

// Member order matters: the definitions take the addresses of the schemas, so the schemas come
// first. The register comes last and is therefore destroyed before what its entries may point to.
class ItemRegisterTest : public Testing::TQXMDataTest
{
protected:
    // Two schemas of one number, as the project's and the hardware database's bus IDs.
    const TObjectIDSchema FBus{u"Bus",    BusNumber, 1,       0xFE,           0,
                               u"(None)", 0xFF,      oikNone, ByteConverter()};
    // Differs from FBus in its name alone. The register goes by number, so a search with this
    // schema also answers providers made with FBus.
    const TObjectIDSchema FBusAlias{u"BusAlias", BusNumber, 1,       0xFE,           0,
                                    u"(None)",   0xFF,      oikNone, ByteConverter()};
    // Has a number of its own, so searches with it must not see the bus providers.
    const TObjectIDSchema FUser{u"User",   0x21, 1,       0xFE,           0,
                                u"(None)", 0xFF, oikNone, UIntConverter()};
    const TQXMItemIDDef FBusDef{&FBus, NoFilter(), 0};
    // Bit n is the user ID 1 + n, over the 32 bits of a UInt.
    const TQXMItemIDBitsDef FUserBitsDef{&FUser, NoFilter(), 1, 0};
    TItemRegister FRegister;

    // The register's cache kept up to date, as a project's after its construction.
    void GoImmediate() { FRegister.SetNoIDCheck(false); }

    // CollectReferences returns the size of the set after adding to it. Starting from an empty set
    // makes that size the number of references linked to this provider.
    std::uint32_t Collected(const IItemIDProvider& provider)
    {
        TValueRegister values;
        return FRegister.CollectReferences(&provider, &values);
    }
};

// Lower and higher address of two objects.
template <class T>
std::pair<T*, T*> ByAddress(T& a, T& b)
{
    // The register answers the lower address when several providers fit, and allocation order does
    // not settle which that is. std::less gives a total order for pointers to unrelated objects,
    // which the built-in comparison does not promise.
    return std::less<>()(&a, &b) ? std::pair{&a, &b} : std::pair{&b, &a};
}

// The expected log line, such as "ItemProviderID REG (address) of Schema Bus". Callers pass the
// IItemIDProvider address, because an object with several bases can have another address for each
// base. The narrow text goes in with %S, the UTF-16 schema name with %s.
std::string RegLine(const char* what, const void* provider, const char16_t* schema)
{
    return Platform::UStringToUtf8(
        Platform::Format(u"ItemProviderID %S (%p) of Schema %s", what, provider, schema));
}

}  // namespace

// ----- the two kinds of providers and references the tests run on

namespace {

// The small test classes: a scope is a number.
struct TTestClasses
{
    using TProvider = TTestProvider;
    using TReference = TTestItemID;
    using TBits = TTestItemIDBits;
    // Their providers are active from the start without telling the register.
    static constexpr bool TellsActivation = false;

    // The scope number itself is handed to the provider. The context provider is ignored and is a
    // parameter so that both kinds can be called alike.
    static std::unique_ptr<TProvider> Provider(IItemRegister& itemRegister,
                                               const TObjectIDSchema& schema,
                                               std::uint32_t id,
                                               const Platform::UString& text,
                                               int scope,
                                               IItemIDProvider* /*scopeProvider*/)
    {
        return std::make_unique<TProvider>(itemRegister, schema, id, text, scope);
    }
    // As for the provider, the scope is passed as a plain number and the context provider is
    // ignored.
    static std::unique_ptr<TReference> Reference(IItemRegister& itemRegister,
                                                 const TQXMItemIDDef& definition,
                                                 std::uint32_t id,
                                                 int scope,
                                                 IItemIDProvider* /*scopeProvider*/)
    {
        return std::make_unique<TReference>(itemRegister, definition, id, scope);
    }
    static std::unique_ptr<TBits>
    Bits(IItemRegister& itemRegister, const TQXMItemIDBitsDef& definition, std::uint32_t value)
    {
        return std::make_unique<TBits>(itemRegister, definition, value);
    }
    static void SetActive(TProvider& provider, bool active) { provider.SetActive(active); }
    // The text a provider was given.
    static Platform::UString
    Caption(const Platform::UString& text, const TObjectIDSchema& /*schema*/, std::uint32_t /*id*/)
    {
        return text;
    }
};

// The library's classes: a scope is a context provider, the parent of the providers in it
// and the context of the references in it; scope 0 is no context and no parent.
struct TRealClasses
{
    using TProvider = TItemIDProvider;
    using TReference = TItemID;
    using TBits = TItemIDBits;
    // Activate tells the register of the change.
    static constexpr bool TellsActivation = true;

    // Out of every scope a provider of its own number, registered with its ID already set.
    // Only the owner's-id form takes a parent: without an owner it keeps the ID in its own
    // number, set after its registration.
    static std::unique_ptr<TProvider> Provider(IItemRegister& itemRegister,
                                               const TObjectIDSchema& schema,
                                               std::uint32_t id,
                                               const Platform::UString& /*text*/,
                                               int /*scope*/,
                                               IItemIDProvider* scopeProvider)
    {
        if (!scopeProvider)
            return std::make_unique<TProvider>(id, &itemRegister, &schema);
        // The ID is set after construction and before Activate, so the provider already has its
        // final ID when it becomes active. The constructor used without a scope needs no such
        // call: tests find its providers active at once.
        auto provider =
            std::make_unique<TProvider>(nullptr, scopeProvider, &itemRegister, &schema, nullptr);
        provider->SetIDEx(id, false);
        provider->Activate();
        return provider;
    }
    static std::unique_ptr<TReference> Reference(IItemRegister& itemRegister,
                                                 const TQXMItemIDDef& definition,
                                                 std::uint32_t id,
                                                 int /*scope*/,
                                                 IItemIDProvider* scopeProvider)
    {
        // This constructor takes the context but no ID, so the value has to be set before the
        // reference is handed out. Tests in the immediate state expect it to be linked on return.
        auto reference =
            std::make_unique<TReference>(nullptr, &itemRegister, scopeProvider, &definition);
        reference->SetValue(id);
        return reference;
    }
    static std::unique_ptr<TBits>
    Bits(IItemRegister& itemRegister, const TQXMItemIDBitsDef& definition, std::uint32_t value)
    {
        // The register and the definition travel as untyped pointers, in this order. The
        // definition is first cast to IQXMItemIDDef, because a void pointer must be read back as
        // the type it was made from, and a base can lie at another address than the whole object.
        auto* info = new TQXMClassInfo(
            &ClassID_TQXMItemIDBitsDef,
            TQXMVarParam(TQXMPropertyData(static_cast<const void*>(&itemRegister)),
                         TQXMPropertyData(static_cast<const void*>(
                             static_cast<const IQXMItemIDDef*>(&definition)))),
            0);
        auto bits = std::make_unique<TBits>(nullptr, &info);
        // The value comes after construction, as the class info carries just the register and the
        // definition.
        bits->SetValue(value);
        return bits;
    }
    // Maps the flag of the shared interface to the two calls of the library's provider.
    static void SetActive(TProvider& provider, bool active)
    {
        if (active)
            provider.Activate();
        else
            provider.Deactivate();
    }
    // A provider without owner or schema text shows its generic text.
    static Platform::UString
    Caption(const Platform::UString& /*text*/, const TObjectIDSchema& schema, std::uint32_t id)
    {
        // The given text is ignored: ID 3 of schema Bus gives "Bus.3 (generic)", whatever text the
        // test passed.
        return Platform::Format(u"%s.%d (generic)", schema.Name, static_cast<int>(id));
    }
};

// Each register and cache test, once for each kind.
template <class TKind>
class ItemRegisterKindTest : public ItemRegisterTest
{
protected:
    using TProvider = typename TKind::TProvider;
    using TReference = typename TKind::TReference;
    using TBits = typename TKind::TBits;

    // The caller owns the provider, and destroying it unregisters it, so tests end a provider's
    // life with reset. The default scope 0 puts it outside every scope.
    std::unique_ptr<TProvider> Provider(const TObjectIDSchema& schema,
                                        std::uint32_t id,
                                        const Platform::UString& text = {},
                                        int scope = 0)
    {
        return ProviderIn(FRegister, schema, id, text, scope);
    }
    // Takes the register as a parameter, so a test can make a provider that FRegister does not
    // know.
    std::unique_ptr<TProvider> ProviderIn(IItemRegister& itemRegister,
                                          const TObjectIDSchema& schema,
                                          std::uint32_t id,
                                          const Platform::UString& text = {},
                                          int scope = 0)
    {
        return TKind::Provider(itemRegister, schema, id, text, scope, ScopeProvider(scope));
    }
    // References use FBusDef and so refer to bus IDs. An ID without a provider is allowed and
    // simply stays unlinked.
    std::unique_ptr<TReference> Reference(std::uint32_t id, int scope = 0)
    {
        return TKind::Reference(FRegister, FBusDef, id, scope, ScopeProvider(scope));
    }
    // Bit n stands for user ID 1 + n, so 0b1001 refers to the users 1 and 4.
    std::unique_ptr<TBits> Bits(std::uint32_t value)
    {
        return TKind::Bits(FRegister, FUserBitsDef, value);
    }
    static void SetActive(TProvider& provider, bool active) { TKind::SetActive(provider, active); }
    static std::string
    Caption(const Platform::UString& text, const TObjectIDSchema& schema, std::uint32_t id)
    {
        return Platform::UStringToUtf8(TKind::Caption(text, schema, id));
    }
    // The caption to expect from the kind under test: for text "A" and bus ID 3 it is "A" with the
    // test classes and "Bus.3 (generic)" with the library's.
    static Platform::UString
    UCaption(const Platform::UString& text, const TObjectIDSchema& schema, std::uint32_t id)
    {
        return TKind::Caption(text, schema, id);
    }

    // Asks from the provider's side whether the reference is among its links, where
    // GetCachedProvider asks from the reference's side. The two can differ: after an ID change in
    // the immediate state the link exists while GetCachedProvider still answers null.
    bool IsLinked(const IItemIDProvider& provider, IItemIDRefBase& reference)
    {
        TValueRegister values;
        FRegister.CollectReferences(&provider, &values);
        return values.count(reference.GetRegisteredValue()) != 0;
    }

private:
    // The context provider of a scope number, made on first use; outside every register.
    IItemIDProvider* ScopeProvider(int scope)
    {
        if (scope == 0)
            return nullptr;
        // The map access makes an empty slot for a new number, which is filled below. Later calls
        // with that number get the same object, so a provider and a reference made with scope 2
        // share one context.
        auto& provider = FScopes[scope];
        if (!provider)
            provider = std::make_unique<TItemIDProvider>(static_cast<std::uint32_t>(scope), nullptr,
                                                         &FScope);
        return provider.get();
    }

    // Declared before FScopes because the context providers hold its address and must be destroyed
    // first.
    const TObjectIDSchema FScope{u"Scope",  0x30, 1,       0xFE,           0,
                                 u"(None)", 0xFF, oikNone, ByteConverter()};
    std::map<int, std::unique_ptr<TItemIDProvider>> FScopes;
};

// Gives the two runs readable names in GoogleTest's output in place of index numbers. Whatever is
// not TRealClasses is called "TestClasses", so a further kind would need its own name here.
class TKindNames
{
public:
    template <class TKind>
    static std::string GetName(int /*index*/)
    {
        return std::is_same_v<TKind, TRealClasses> ? "Real" : "TestClasses";
    }
};

using TKinds = ::testing::Types<TTestClasses, TRealClasses>;
// Has to come before the first TYPED_TEST of the suite. In those tests the fixture is a dependent
// base class, so its members need this-> and its types TestFixture::.
TYPED_TEST_SUITE(ItemRegisterKindTest, TKinds, TKindNames);

}  // namespace

// ----- the register

TYPED_TEST(ItemRegisterKindTest, RegisteringTwiceKeepsOneEntryButReportsBoth)
{
    TEventRecorder events;
    this->FRegister.SetChangeCallback(events.Callback());
    // Installing the callback has already reported ireInstalled, which is dropped here so that the
    // list starts with the registration.
    events.Events.clear();
    TCapturedFormatter log{u"-debug:0x20000005"};

    const auto provider = this->Provider(this->FBus, 4);
    // The constructor has registered the provider already, so this is the second registration.
    this->FRegister.RegisterProvider(BusNumber, provider.get());

    std::vector<TEventRecorder::TEvent> expected{{provider.get(), ireRegistered}};
    // The library's provider also reports its activation, between the two registrations:
    // registered, changed, registered. The test class gives registered, registered.
    if (TypeParam::TellsActivation)
        expected.push_back({provider.get(), ireChanged});
    expected.push_back({provider.get(), ireRegistered});
    EXPECT_EQ(events.Events, expected);
    EXPECT_EQ(this->FRegister.ListProviders(&this->FBus, nullptr), 1u);
    // Cast to the interface first, since the register logs the address of the IItemIDProvider
    // part. Both registrations give the same line.
    const std::string line = RegLine("REG", static_cast<IItemIDProvider*>(provider.get()), u"Bus");
    EXPECT_EQ(log.TailsFrom("ItemProviderID"), (std::vector<std::string>{line, line}));
}

TYPED_TEST(ItemRegisterKindTest, UnregisteringSendsEventsOnlyForAKnownProvider)
{
    TEventRecorder events;
    this->FRegister.SetChangeCallback(events.Callback());
    auto provider = this->Provider(this->FBus, 4);
    // Declared before the stranger, so that this register still exists when the stranger's
    // destructor unregisters it.
    TItemRegister otherRegister;
    const auto stranger = this->ProviderIn(otherRegister, this->FBus, 5);
    events.Events.clear();
    TCapturedFormatter log{u"-debug:0x20000005"};

    this->FRegister.UnregisterProvider(BusNumber, stranger.get());  // never registered here
    this->FRegister.UnregisterProvider(0x21, provider.get());       // under another number
    this->FRegister.UnregisterProvider(0x7777, provider.get());     // a number never seen
    // None of the three calls may leave a trace: no event, no log line, and the provider is still
    // counted under its own number.
    EXPECT_TRUE(events.Events.empty());
    EXPECT_TRUE(log.TailsFrom("ItemProviderID").empty());
    EXPECT_EQ(this->FRegister.ListProviders(&this->FBus, nullptr), 1u);

    // Taken before the reset, which leaves the pointer null. The address is just printed for
    // comparison and not followed afterwards.
    const void* address = static_cast<IItemIDProvider*>(provider.get());
    // The destructor unregisters the provider, with one event before the removal and one after it,
    // but a single log line.
    provider.reset();
    EXPECT_EQ(events.Codes(), (std::vector<std::int32_t>{ireUnregistering, ireUnregistered}));
    EXPECT_EQ(log.TailsFrom("ItemProviderID"),
              (std::vector<std::string>{RegLine("UNREG", address, u"Bus")}));
    EXPECT_EQ(this->FRegister.ListProviders(&this->FBus, nullptr), 0u);
}

TYPED_TEST(ItemRegisterKindTest, ACallbackFailureReachesTheCaller)
{
    TEventRecorder events;
    this->FRegister.SetChangeCallback(events.Callback());
    const auto provider = this->Provider(this->FBus, 4);
    events.Events.clear();

    events.ThrowAt = ireChanged;
    EXPECT_THROW(this->FRegister.NotifyChange(provider.get()), std::runtime_error);
    // The provider is known already, but a repeated registration is reported too and so reaches
    // the throwing callback. The count below shows that the failure neither removes nor doubles
    // the entry.
    events.ThrowAt = ireRegistered;
    EXPECT_THROW(this->FRegister.RegisterProvider(BusNumber, provider.get()), std::runtime_error);
    EXPECT_EQ(this->FRegister.ListProviders(&this->FBus, nullptr), 1u);
    // This event is sent while the provider is still registered, so an exception from it stops the
    // removal.
    events.ThrowAt = ireUnregistering;
    EXPECT_THROW(this->FRegister.UnregisterProvider(BusNumber, provider.get()), std::runtime_error);
    // stopped before the removal
    EXPECT_EQ(this->FRegister.ListProviders(&this->FBus, nullptr), 1u);
    // The provider's destructor unregisters it when the test ends, and an exception leaving a
    // destructor would normally end the program. Throwing is switched off and the callback removed
    // before that.
    events.ThrowAt = 0;
    this->FRegister.SetChangeCallback({});
}

TYPED_TEST(ItemRegisterKindTest, CallbacksAreToldWhenInstalledAndReplaced)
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
    // The steps build on one another: each starts with the callback the step before left
    // installed. A new event bound to the same recorder and method counts as the same callback, so
    // setting it again is silent, as is clearing twice.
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
        this->FRegister.SetChangeCallback(step.Callback);
        EXPECT_EQ(first.Codes(), step.First);
        EXPECT_EQ(second.Codes(), step.Second);
        for (const TEventRecorder* recorder : {&first, &second}) {
            // Installing and replacing concern the register itself, so these events carry no
            // provider.
            for (const auto& event : recorder->Events)
                EXPECT_EQ(event.Provider, nullptr);
        }
    }
    const auto provider = this->Provider(this->FBus, 4);
    this->FRegister.NotifyChange(provider.get());  // no callback: nothing to tell
    EXPECT_TRUE(first.Events.empty() && second.Events.empty());
}

TYPED_TEST(ItemRegisterKindTest, FindProviderAnswersTheFirstActiveOneInScope)
{
    const auto a = this->Provider(this->FBus, 7, u"A");
    const auto b = this->Provider(this->FBus, 7, u"B");
    const auto inactive = this->Provider(this->FBus, 8);
    this->SetActive(*inactive, false);
    const auto scoped = this->Provider(this->FBus, 9, u"Scoped", 2);
    // Both have ID 7 and are active, so the address decides which one the register answers.
    const auto [lower, higher] = ByAddress(*a, *b);
    const auto inScope = this->Reference(9, 2);
    // No provider lives in scope 3, so ID 9, which exists in scope 2, must stay hidden from this
    // reference.
    const auto outOfScope = this->Reference(9, 3);

    struct TCase
    {
        const char* Name;
        const TObjectIDSchema* Schema;
        const IItemIDRefBase* Reference;
        std::uint32_t ID;
        IItemIDProvider* Expected;
    };
    // Without a reference there is no scope to test, so the provider of scope 2 is found. With
    // one, a provider must share its scope or have scope 0, which is why scope 3 sees ID 7 but not
    // ID 9.
    const TCase cases[] = {
        {"two active with the ID", &this->FBus, nullptr, 7, lower},
        {"the other schema of the number", &this->FBusAlias, nullptr, 7, lower},
        {"inactive", &this->FBus, nullptr, 8, nullptr},
        {"unknown ID", &this->FBus, nullptr, 99, nullptr},
        {"no scope test without reference", &this->FBus, nullptr, 9, scoped.get()},
        {"reference in scope", &this->FBus, inScope.get(), 9, scoped.get()},
        {"reference out of scope", &this->FBus, outOfScope.get(), 9, nullptr},
        {"a provider of scope 0 is seen from every scope", &this->FBus, outOfScope.get(), 7, lower},
        {"schema of another number", &this->FUser, nullptr, 7, nullptr},
        {"no schema", nullptr, nullptr, 7, nullptr},
    };
    // A look-up period answers from its index exactly as the walk of the providers does.
    for (const bool period : {false, true}) {
        SCOPED_TRACE(period ? "in a look-up period" : "walking the providers");
        // A null register opens no period, so the same cases first run on the plain walk. The
        // object ends the period at the end of each round.
        const TItemRegisterLookups lookups(period ? &this->FRegister : nullptr);
        for (const TCase& c : cases) {
            SCOPED_TRACE(c.Name);
            EXPECT_EQ(this->FRegister.FindProvider(c.Schema, c.Reference, c.ID), c.Expected);
        }
        // The state is asked of each provider found, not kept.
        this->SetActive(*lower, false);
        // With the lower one switched off, the next active provider with the same ID takes its
        // place.
        EXPECT_EQ(this->FRegister.FindProvider(&this->FBus, nullptr, 7), higher);
        // Switched on again so that the second round starts from the same state as the first.
        this->SetActive(*lower, true);
    }
}

TYPED_TEST(ItemRegisterKindTest, ALookupPeriodFollowsWhatTheRegisterIsTold)
{
    const auto moving = this->Provider(this->FBus, 20);
    const TItemRegisterLookups outer(&this->FRegister);
    // Periods may be nested; both stay open through the changes below.
    const TItemRegisterLookups inner(&this->FRegister);
    // Searched before the changes, so the answers given later have to follow them.
    EXPECT_EQ(this->FRegister.FindProvider(&this->FBus, nullptr, 20), moving.get());

    // A provider registered during the period is found.
    const auto added = this->Provider(this->FBus, 12);
    EXPECT_EQ(this->FRegister.FindProvider(&this->FBus, nullptr, 12), added.get());

    // An ID change the register is told of moves the provider.
    moving->SetIDValue(21);
    // After this notice the provider must be gone from ID 20 and present under 21, so both are
    // asked for.
    this->FRegister.NotifyChange(moving.get());
    EXPECT_EQ(this->FRegister.FindProvider(&this->FBus, nullptr, 20), nullptr);
    EXPECT_EQ(this->FRegister.FindProvider(&this->FBus, nullptr, 21), moving.get());

    // A removed provider is no longer answered.
    auto removed = this->Provider(this->FBus, 30);
    EXPECT_EQ(this->FRegister.FindProvider(&this->FBus, nullptr, 30), removed.get());
    // The destructor unregisters the provider, which is how the open period learns that it must
    // not be answered any more.
    removed.reset();
    EXPECT_EQ(this->FRegister.FindProvider(&this->FBus, nullptr, 30), nullptr);
}

TYPED_TEST(ItemRegisterKindTest, FindProviderByTypeNameNeedsAnItemIDDefinition)
{
    // One broker serves the whole process, and both kinds register the same names.
    // RegisterDataTypeDef must succeed in each run, so the names have to be free again when a test
    // starts.
    auto& broker = TQXMClassBroker::GetInstance();
    ASSERT_TRUE(broker.RegisterDataTypeDef(
        u"RegBusID", std::make_unique<TQXMItemIDDef>(&this->FBus, NoFilter(), 0)));
    // A type the broker knows but whose definition is not for item IDs. It gives no schema to
    // search with, so the answer below is null even though ID 7 exists.
    ASSERT_TRUE(broker.RegisterDataTypeDef(
        u"RegPlain", std::make_unique<TBaseQXMDataTypeDef>(&Testing::ClassID_TTestReference, 3)));
    const auto provider = this->Provider(this->FBus, 7);

    // The name is matched without regard to case.
    EXPECT_EQ(this->FRegister.FindProviderByTypeName(u"regbusid", 7), provider.get());
    EXPECT_EQ(this->FRegister.FindProviderByTypeName(u"RegBusID", 8), nullptr);
    EXPECT_EQ(this->FRegister.FindProviderByTypeName(u"RegPlain", 7), nullptr);
    EXPECT_EQ(this->FRegister.FindProviderByTypeName(u"NoSuchType", 7), nullptr);
}

TYPED_TEST(ItemRegisterKindTest, ListsOfDefinitionsAndProviders)
{
    auto& broker = TQXMClassBroker::GetInstance();
    // The broker becomes the owner below. The raw pointers remain for comparing the objects listed
    // later and must not be deleted here.
    const auto* busDef = new TQXMItemIDDef(&this->FBus, NoFilter(), 0);
    const auto* aliasDef = new TQXMItemIDDef(&this->FBusAlias, NoFilter(), 0);
    ASSERT_TRUE(broker.RegisterDataTypeDef(
        u"ListBusA", std::unique_ptr<TQXMItemIDDef>(const_cast<TQXMItemIDDef*>(busDef))));
    ASSERT_TRUE(broker.RegisterDataTypeDef(
        u"ListBusB", std::unique_ptr<TQXMItemIDDef>(const_cast<TQXMItemIDDef*>(aliasDef))));
    // No provider of this number is registered, so LISTUSER must be missing from the lists below.
    ASSERT_TRUE(broker.RegisterDataTypeDef(
        u"ListUser", std::make_unique<TQXMItemIDDef>(&this->FUser, NoFilter(), 0)));

    TObjectsList none;
    // The broker already knows three definitions, but the register lists those whose number it has
    // seen a provider of.
    this->FRegister.ListItemIDDefs(&none, false);
    EXPECT_TRUE(none.Empty()) << "no provider was ever registered";

    auto a = this->Provider(this->FBus, 3, u"A");
    auto b = this->Provider(this->FBus, 4, u"B");
    this->SetActive(*b, false);

    TObjectsList all;
    // With false, both definitions of the bus number are listed. With true, further down, one
    // stands for the whole number. The data of an entry is its provider count, here a and the
    // inactive b.
    this->FRegister.ListItemIDDefs(&all, false);
    ASSERT_EQ(all.Count(), 2u);
    EXPECT_EQ(all[0].GetCaption(), u"LISTBUSA");
    EXPECT_EQ(all[0].GetObject<IQXMItemIDDef>(), busDef);
    EXPECT_EQ(all[0].GetData(), 2) << "inactive providers count";
    EXPECT_EQ(all[1].GetCaption(), u"LISTBUSB");
    EXPECT_EQ(all[1].GetObject<IQXMItemIDDef>(), aliasDef);
    TObjectsList onePerScheme;
    this->FRegister.ListItemIDDefs(&onePerScheme, true);
    ASSERT_EQ(onePerScheme.Count(), 1u);
    EXPECT_EQ(onePerScheme[0].GetCaption(), u"LISTBUSA");

    TObjectsList providers;
    providers.Add(TListObject(1, u"kept", 0));
    // The return value counts both providers, while the list gains just the active one behind the
    // entry it already held. The alias schema finds them because it has the same number.
    EXPECT_EQ(this->FRegister.ListProviders(&this->FBusAlias, &providers), 2u);
    ASSERT_EQ(providers.Count(), 2u) << "only the active provider is listed";
    EXPECT_EQ(providers[1].GetObject<IQXMClass>(), a.get());
    EXPECT_EQ(providers[1].GetID(), 3);
    // The caption uses the provider's own schema FBus, although the list was asked for through
    // FBusAlias.
    EXPECT_EQ(providers[1].GetCaption(), this->UCaption(u"A", this->FBus, 3));

    a.reset();
    b.reset();
    TObjectsList left;
    this->FRegister.ListItemIDDefs(&left, true);
    ASSERT_EQ(left.Count(), 1u) << "the scheme stays known after its last provider left";
    EXPECT_EQ(left[0].GetData(), 0);
    // Neither a number without providers nor one never registered changes the list that was passed
    // in.
    EXPECT_EQ(this->FRegister.ListProviders(&this->FBus, &providers), 0u);
    EXPECT_EQ(providers.Count(), 2u);
    EXPECT_EQ(this->FRegister.ListProviders(&this->FUser, &providers), 0u);
    EXPECT_EQ(providers.Count(), 2u);
}

TYPED_TEST(ItemRegisterKindTest, FilteredProvidersAreSortedWithWhatTheListHeld)
{
    const auto atDefault = this->Provider(this->FBus, 0, u"Default");
    const auto seven = this->Provider(this->FBus, 7, u"Seven");
    const auto three = this->Provider(this->FBus, 3, u"Three");
    const auto inactive = this->Provider(this->FBus, 1, u"Off");
    this->SetActive(*inactive, false);
    // ID 0 is the schema's default, so this filter drops the first provider above.
    const TQXMItemIDDef noDefault(&this->FBus, FilterNoDefault(), 0);
    const TQXMItemIDDef withoutFilter(&this->FBus, nullptr, 0);

    struct TCase
    {
        const char* Name;
        const IQXMItemIDDef* Definition;
        std::vector<std::int32_t> IDs;
    };
    // The list starts as 9, 2, 5. The first case adds 3 and 7 and sorts the whole to 2, 3, 5, 7,
    // 9; the second adds 0 as well. The inactive ID 1 is in no result. Without a definition
    // nothing is added and the old order stays.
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
        this->FRegister.FilterObjectProviderIDs(nullptr, c.Definition, &list);
        std::vector<std::int32_t> ids;
        for (const TListObject& element : list)
            ids.push_back(element.GetID());
        EXPECT_EQ(ids, c.IDs);
    }
    TObjectsList list;
    this->FRegister.FilterObjectProviderIDs(nullptr, &noDefault, &list);
    ASSERT_EQ(list.Count(), 2u);
    // ID 7 was registered before ID 3, so finding 3 in front shows that the list is sorted by ID
    // and not by registration.
    EXPECT_EQ(list[0].GetObject<IQXMClass>(), three.get());
    EXPECT_EQ(list[0].GetCaption(), this->UCaption(u"Three", this->FBus, 3));
    this->FRegister.FilterObjectProviderIDs(nullptr, &noDefault, nullptr);  // no list: nothing
}

TYPED_TEST(ItemRegisterKindTest, RegisteredValuesLiveAsLongAsTheRegister)
{
    // The set exists on request, before a provider or a reference of the number does. The pointer
    // is kept through the test and must stay valid as references come and go.
    TValueRegister* bus = this->FRegister.GetRegisteredValues(&this->FBus);
    ASSERT_NE(bus, nullptr);
    EXPECT_EQ(this->FRegister.GetRegisteredValues(&this->FBusAlias), bus) << "one set per number";
    EXPECT_NE(this->FRegister.GetRegisteredValues(&this->FUser), bus);
    EXPECT_EQ(this->FRegister.GetRegisteredValues(nullptr), nullptr);
    {
        // A reference puts its value into the set when it is made and takes it out when it is
        // destroyed, so the set is empty again after the block.
        const auto reference = this->Reference(3);
        EXPECT_EQ(bus->size(), 1u);
    }
    EXPECT_TRUE(bus->empty());
}

// ----- the cache

TYPED_TEST(ItemRegisterKindTest, ANewReferenceIsLinkedByTheRebuildOnly)
{
    const auto provider = this->Provider(this->FBus, 3);
    const auto reference = this->Reference(3);
    EXPECT_TRUE(this->FRegister.IsNoIDCheck()) << "a register starts deferred";
    EXPECT_EQ(this->FRegister.GetCachedProvider(reference.get()), nullptr);
    // The search works without the cache and leaves no link behind, as the count of 0 below shows.
    EXPECT_EQ(reference->GetProvider(nullptr), provider.get()) << "found by searching";
    EXPECT_EQ(this->Collected(*provider), 0u);

    // The step to the immediate state rebuilds the cache, and that rebuild links the reference
    // made earlier.
    this->GoImmediate();
    EXPECT_FALSE(this->FRegister.IsNoIDCheck());
    EXPECT_EQ(this->FRegister.GetCachedProvider(reference.get()), provider.get());
    EXPECT_TRUE(this->IsLinked(*provider, *reference));

    const auto unknown = this->Reference(44);
    EXPECT_EQ(this->FRegister.GetCachedProvider(unknown.get()), nullptr);
    EXPECT_EQ(this->FRegister.GetCachedProvider(nullptr), nullptr);
}

TYPED_TEST(ItemRegisterKindTest, AChangeInTheImmediateStateRelinksButLeavesTheEntryToSearch)
{
    const auto three = this->Provider(this->FBus, 3);
    const auto four = this->Provider(this->FBus, 4);
    const auto reference = this->Reference(3);
    this->GoImmediate();
    ASSERT_EQ(this->FRegister.GetCachedProvider(reference.get()), three.get());

    // The change moves the link from three to four at once, but the reference's own cache entry is
    // merely marked as outdated. GetCachedProvider then answers null and GetProvider has to
    // search.
    reference->SetID(4, true);
    EXPECT_FALSE(this->IsLinked(*three, *reference));
    EXPECT_TRUE(this->IsLinked(*four, *reference));
    EXPECT_EQ(this->FRegister.GetCachedProvider(reference.get()), nullptr)
        << "the entry needs an update";
    EXPECT_EQ(reference->GetProvider(nullptr), four.get());

    // A reference made in the immediate state is linked at its construction.
    const auto late = this->Reference(3);
    EXPECT_TRUE(this->IsLinked(*three, *late));
    EXPECT_EQ(this->FRegister.GetCachedProvider(late.get()), nullptr);
}

TYPED_TEST(ItemRegisterKindTest, OnlyTheOutermostCloseRebuilds)
{
    TCapturedFormatter log{u"-debug:0x2005"};
    const auto one = this->Provider(this->FBus, 1);
    const auto two = this->Provider(this->FBus, 2);
    std::vector<std::unique_ptr<typename TestFixture::TReference>> references;
    this->GoImmediate();
    // Going immediate has logged a rebuild of its own, which must not be counted below.
    log.Clear();

    // Opens are counted: the register is at 0 here, these two calls bring it to 2, the first close
    // to 1, which is still deferred, and the second to 0, which rebuilds.
    this->FRegister.SetNoIDCheck(true);
    this->FRegister.SetNoIDCheck(true);
    // Three references to ID 1 and two to ID 2, hence the five IIDs in the log line and the counts
    // 3 and 2 per provider.
    for (std::uint32_t id : {1, 2, 1, 2, 1})
        references.push_back(this->Reference(id));
    this->FRegister.SetNoIDCheck(false);
    EXPECT_TRUE(this->FRegister.IsNoIDCheck());
    EXPECT_TRUE(log.TailsFrom("IDPCache Update").empty());
    EXPECT_EQ(this->FRegister.GetCachedProvider(references[0].get()), nullptr);

    this->FRegister.SetNoIDCheck(false);
    EXPECT_FALSE(this->FRegister.IsNoIDCheck());
    EXPECT_EQ(log.TailsFrom("IDPCache Update"),
              (std::vector<std::string>{"IDPCache Update IDPs(2) IIDs(5)"}));
    EXPECT_EQ(this->Collected(*one), 3u);
    EXPECT_EQ(this->Collected(*two), 2u);
    for (const auto& reference : references) {
        const IItemIDProvider* expected = reference->GetID() == 1 ? one.get() : two.get();
        EXPECT_EQ(this->FRegister.GetCachedProvider(reference.get()), expected);
    }

    // An unbalanced close stays immediate; the open that comes back to 0 rebuilds.
    log.Clear();
    // The count goes from 0 to -1, which is still immediate and needs no rebuild. The open after
    // it returns to 0, and reaching 0 rebuilds from this side too.
    this->FRegister.SetNoIDCheck(false);
    EXPECT_FALSE(this->FRegister.IsNoIDCheck());
    EXPECT_TRUE(log.TailsFrom("IDPCache Update").empty());
    this->FRegister.SetNoIDCheck(true);
    EXPECT_EQ(log.TailsFrom("IDPCache Update").size(), 1u);
}

TYPED_TEST(ItemRegisterKindTest, ARemovedProviderLeavesEveryLinkedReference)
{
    auto provider = this->Provider(this->FBus, 3);
    const auto first = this->Reference(3);
    const auto second = this->Reference(3);
    this->GoImmediate();
    ASSERT_EQ(this->FRegister.GetCachedProvider(first.get()), provider.get());
    ASSERT_EQ(this->Collected(*provider), 2u);

    // Removing the provider must clear the entries of both references, since a pointer left in one
    // would refer to a destroyed object.
    provider.reset();
    EXPECT_EQ(this->FRegister.GetCachedProvider(first.get()), nullptr);
    EXPECT_EQ(this->FRegister.GetCachedProvider(second.get()), nullptr);
    EXPECT_EQ(first->GetProvider(nullptr), nullptr);

    // A provider that comes later is found by searching, not linked.
    const auto replacement = this->Provider(this->FBus, 3);
    // A new provider does not pick up existing references. They are linked when they change in the
    // immediate state or at the next rebuild, so the count below is 0.
    EXPECT_EQ(first->GetProvider(nullptr), replacement.get());
    EXPECT_EQ(this->Collected(*replacement), 0u);
}

TYPED_TEST(ItemRegisterKindTest, ABitSetIsLinkedToTheProviderOfEverySetBit)
{
    const auto user1 = this->Provider(this->FUser, 1);  // bit 0
    const auto user2 = this->Provider(this->FUser, 2);  // bit 1, not set
    const auto user4 = this->Provider(this->FUser, 4);  // bit 3
    const auto bits = this->Bits(0b1001);
    this->GoImmediate();

    EXPECT_TRUE(this->IsLinked(*user1, *bits));
    EXPECT_FALSE(this->IsLinked(*user2, *bits));
    EXPECT_TRUE(this->IsLinked(*user4, *bits));
    const auto [lower, higher] = ByAddress(*user1, *user4);
    // A reference with several links has one cached provider, the one with the lower address, here
    // out of the users 1 and 4.
    EXPECT_EQ(this->FRegister.GetCachedProvider(bits.get()), lower);

    // The new value has just bit 1 set, so user 2 gains a link and the two old ones have to go.
    bits->SetID(0b0010, true);
    EXPECT_FALSE(this->IsLinked(*user1, *bits));
    EXPECT_TRUE(this->IsLinked(*user2, *bits));
    EXPECT_FALSE(this->IsLinked(*user4, *bits));
    (void)higher;
}

TYPED_TEST(ItemRegisterKindTest, CollectReferencesAddsToTheGivenSet)
{
    const auto linked = this->Provider(this->FBus, 3);
    const auto reference = this->Reference(3);
    // ID 9 has no provider, so this value can come from no provider's links. It serves as the
    // element the set holds beforehand.
    const auto other = this->Reference(9);
    this->GoImmediate();
    const auto withoutEntry = this->Provider(this->FBus, 5);
    // Drops the provider's cache entry while the provider itself stays registered, to show that
    // collecting for it then adds nothing.
    this->FRegister.UpdateCache(withoutEntry.get(), uckProviderRemoved);

    // The result is the size of the set, not the number added: 1 with nothing to collect, 2 after
    // the linked reference, and still 2 when it is collected again.
    TValueRegister values{other->GetRegisteredValue()};
    EXPECT_EQ(this->FRegister.CollectReferences(withoutEntry.get(), &values), 1u);
    EXPECT_EQ(this->FRegister.CollectReferences(linked.get(), &values), 2u);
    EXPECT_EQ(this->FRegister.CollectReferences(linked.get(), &values), 2u)
        << "a value is in a set once";
    EXPECT_EQ(this->FRegister.CollectReferences(linked.get(), nullptr), 0u);
}

TYPED_TEST(ItemRegisterKindTest, ADeferredChangeKeepsTheOldLinksUntilTheRebuild)
{
    const auto three = this->Provider(this->FBus, 3);
    const auto four = this->Provider(this->FBus, 4);
    const auto reference = this->Reference(3);
    this->GoImmediate();

    this->FRegister.SetNoIDCheck(true);
    // While the register is deferred the links are left as they were, so they still name provider
    // three. The cache does not hand out this outdated state: GetCachedProvider answers null until
    // the rebuild.
    reference->SetID(4, true);
    EXPECT_TRUE(this->IsLinked(*three, *reference));
    EXPECT_FALSE(this->IsLinked(*four, *reference));
    EXPECT_EQ(this->FRegister.GetCachedProvider(reference.get()), nullptr);

    this->FRegister.SetNoIDCheck(false);
    EXPECT_FALSE(this->IsLinked(*three, *reference));
    EXPECT_TRUE(this->IsLinked(*four, *reference));
    EXPECT_EQ(this->FRegister.GetCachedProvider(reference.get()), four.get());
}

TYPED_TEST(ItemRegisterKindTest, TheRebuildLinksEachReferenceInItsScope)
{
    // Both providers have ID 6, so the scope alone can tell them apart.
    const auto left = this->Provider(this->FBus, 6, u"Left", 1);
    const auto right = this->Provider(this->FBus, 6, u"Right", 2);
    std::vector<std::pair<int, std::unique_ptr<typename TestFixture::TReference>>> references;
    // The scopes are mixed so that references with the same ID need different answers one after
    // another. Scope 3 has no provider and must stay unlinked.
    for (int scope : {1, 2, 2, 1, 3})
        references.emplace_back(scope, this->Reference(6, scope));
    this->GoImmediate();

    for (const auto& [scope, reference] : references) {
        SCOPED_TRACE(scope);
        const IItemIDProvider* expected = scope == 1   ? left.get()
                                          : scope == 2 ? right.get()
                                                       : nullptr;
        EXPECT_EQ(this->FRegister.GetCachedProvider(reference.get()), expected);
    }
}

TYPED_TEST(ItemRegisterKindTest, UpdatesOfTheWrongClassOrKindChangeNothing)
{
    const auto provider = this->Provider(this->FBus, 3);
    const auto reference = this->Reference(3);
    this->GoImmediate();
    TOtherObject other;
    TCapturedFormatter log{u"-debug:0x2006"};

    struct TCase
    {
        const char* Name;
        IQXMClass* Object;
        std::int32_t Kind;
    };
    // Objects that do not fit the kind, no object at all, and kinds on either side of the valid
    // range, which thus runs from 0 to 5.
    const TCase cases[] = {
        {"a reference as a provider", reference.get(), uckProviderRemoved},
        {"a provider as a reference", provider.get(), uckReferenceRemoved},
        {"neither", &other, uckReferenceChanging},
        {"no object", nullptr, uckProviderAdded},
        {"kind below", reference.get(), -1},
        {"kind above", reference.get(), 6},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        this->FRegister.UpdateCache(c.Object, c.Kind);
        // The cases share one register, so after each the link must be intact from both sides, or
        // the next case would start from a damaged state.
        EXPECT_EQ(this->FRegister.GetCachedProvider(reference.get()), provider.get());
        EXPECT_TRUE(this->IsLinked(*provider, *reference));
    }
    EXPECT_TRUE(log.TailsFrom("IDPCache").empty());
}

TYPED_TEST(ItemRegisterKindTest, CacheLinesNameProvidersAndReferences)
{
    // Done before the capture starts, so the rebuild's line stays out of the log and the changes
    // below are logged as they happen.
    this->GoImmediate();
    TCapturedFormatter log{u"-debug:0x2006"};
    auto provider = this->Provider(this->FBus, 3, u"Bus 3");
    auto reference = this->Reference(3);
    // The log prints the addresses of the interface parts, so the objects are cast first. Both are
    // taken now because the resets below leave the pointers null.
    const void* p = static_cast<IItemIDProvider*>(provider.get());
    const void* r = static_cast<IItemIDRefBase*>(reference.get());
    // The reference goes before its provider, which fixes the order of the last two log lines.
    reference.reset();
    provider.reset();
    const Platform::UString name = this->UCaption(u"Bus 3", this->FBus, 3);
    const auto line = [](const char16_t* format, auto... args) {
        return Platform::UStringToUtf8(Platform::Format(format, args...));
    };
    // One line per step: provider registered, reference registered, reference linked, reference
    // gone, provider gone. Dropping the link along with the reference has no line of its own.
    EXPECT_EQ(log.TailsFrom("IDPCache"),
              (std::vector<std::string>{line(u"IDPCache register IDP(%p, %s)", p, name),
                                        line(u"IDPCache register IID %p", r),
                                        line(u"IDPCache IID(%p) add ref IDD(%p, %s)", r, p, name),
                                        line(u"IDPCache unregister IID %p", r),
                                        line(u"IDPCache unregister IDP(%p, %s)", p, name)}));
}

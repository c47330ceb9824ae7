// The rebuild of the provider-reference cache where the order of addresses matters, and where
// the references' look-ups change the register while the rebuild walks it.

#include <Platform/Text/Format.h>
#include <QXMData/Ids/ItemID.h>
#include <QXMData/Ids/ItemIDDef.h>
#include <QXMData/Ids/ItemIDProvider.h>
#include <QXMData/Ids/ItemIDStartup.h>
#include <QXMData/Ids/ItemRegister.h>
#include <QXMData/Ids/ObjectIDFilter.h>
#include <QXMData/Ids/ObjectIDSchema.h>
#include <QXMData/TestSupport/QXMDataTest.h>
#include <QXMData/TestSupport/TestItemIDs.h>
#include <QXMUtil/TestSupport/CapturedFormatter.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <numeric>
#include <random>
#include <string>
#include <utility>
#include <vector>

using namespace Bo_ns;
using Testing::TTestProvider;

namespace {

// A single reference whose next provider look-up first runs a hook.
class THookedItemID final : public Testing::TTestReference, public IItemID
{
public:
    // The notice is sent from this constructor, when the object is already a THookedItemID. A
    // look-up that the register makes in answer then reaches GetProvider below; during the base
    // constructor it would still reach the base's version. While the register defers, the notice
    // marks the entry as needing an update, so that the next rebuild visits it.
    THookedItemID(IItemRegister& itemRegister, const TQXMItemIDDef& definition, std::uint32_t id)
        : TTestReference(itemRegister, definition, id, 0)
    {
        FRegister.UpdateCache(this, uckReferenceChanged);
    }

    // The hook serves for one look-up. To have it run in another rebuild, it must be set again.
    void SetHook(std::function<void()> hook) { FHook = std::move(hook); }

    IItemIDRefBase* GetRefBase() override { return this; }
    const IItemIDRefBase* GetRefBase() const override { return this; }
    IValidateData* GetValidateData() override { return nullptr; }
    void ClearValue() override { SetValue(GetDef()->GetSchema()->DefaultID); }
    // The hook runs ahead of the look-up, so the answer already reflects what the hook changed.
    // After it comes the cache, and the search if the cache has no link. A hook may take this
    // reference out of the register, but it must not destroy it, since the function goes on using
    // the object afterwards.
    IItemIDProvider* GetProvider(const std::uint32_t* /*bit*/) override
    {
        // FHook is emptied before the call, so a look-up that the hook itself causes does not run
        // it a second time. The function object lives on as a temporary until the call ends.
        if (FHook)
            std::exchange(FHook, nullptr)();
        if (IItemIDProvider* cached = FRegister.GetCachedProvider(this))
            return cached;
        return FRegister.FindProvider(GetDef()->GetSchema(), this, GetID());
    }

private:
    std::function<void()> FHook;
};

// References made in chosen places of one block, so that their address order is the order
// of their places, whatever the order in which they are made.
class TPlacedReferences
{
public:
    // Allocates room for all references without constructing any. FMade tells which places hold a
    // living object, and its size is the count that the destructor hands back to the allocator.
    explicit TPlacedReferences(std::size_t count)
        : FSpace(std::allocator<THookedItemID>().allocate(count))
        , FMade(count, false)
    {}
    // The object owns a raw block, and a copy would destroy the references and free the block
    // twice.
    TPlacedReferences(const TPlacedReferences&) = delete;
    TPlacedReferences& operator=(const TPlacedReferences&) = delete;
    ~TPlacedReferences()
    {
        for (std::size_t place = 0; place < FMade.size(); ++place)
            Destroy(place);
        std::allocator<THookedItemID>().deallocate(FSpace, FMade.size());
    }

    // The place must be below the count and hold no living reference. The construction itself
    // tells the register, so the order of the Make calls is the order in which entries arrive
    // there.
    THookedItemID& Make(std::size_t place,
                        IItemRegister& itemRegister,
                        const TQXMItemIDDef& definition,
                        std::uint32_t id)
    {
        FMade[place] = true;
        return *std::construct_at(FSpace + place, itemRegister, definition, id);
    }
    // Does nothing for an empty place. This lets a test destroy some references itself and leave
    // the rest to the destructor, which goes over all places.
    void Destroy(std::size_t place)
    {
        if (FMade[place])
            std::destroy_at(FSpace + place);
        FMade[place] = false;
    }
    // Valid for places that were made and not yet destroyed; elsewhere the memory holds no object.
    THookedItemID& operator[](std::size_t place) { return FSpace[place]; }

private:
    THookedItemID* FSpace;
    std::vector<bool> FMade;
};

std::vector<std::size_t> PlacesRising(std::size_t count)
{
    std::vector<std::size_t> places(count);
    std::iota(places.begin(), places.end(), 0);
    return places;
}

// For a count of 3 this gives 2, 1, 0.
std::vector<std::size_t> PlacesFalling(std::size_t count)
{
    auto places = PlacesRising(count);
    std::reverse(places.begin(), places.end());
    return places;
}

// The engine has a fixed seed, so the order is the same in each run and a failure can be repeated.
std::vector<std::size_t> PlacesShuffled(std::size_t count)
{
    auto places = PlacesRising(count);
    std::mt19937 engine(121);
    std::shuffle(places.begin(), places.end(), engine);
    return places;
}

// An id filter that accepts only the provider named "chosen".
class TChosenOnly final : public TObjectIDFilter
{
public:
    // Goes by the provider's text alone, whatever the owner and the schema. The tests can
    // therefore tell by name which of several providers with one ID the filter lets through.
    bool Accept(const IQXMClass* /*owner*/,
                const IItemIDProvider* provider,
                const TObjectIDSchema& /*schema*/) const override
    {
        return provider->GetGenericText(nullptr) == u"chosen";
    }
    Platform::UString GetDescription() const override { return u"the chosen one"; }
};

class ItemRegisterRebuildTest : public Testing::TQXMDataTest
{
protected:
    const TObjectIDSchema FBus{u"Bus", 0x6D, 1, 0xFE, 0, u"(None)", 0xFF, oikNone, ByteConverter()};
    const TQXMItemIDDef FBusDef{&FBus, NoFilter(), 0};
    // A new register starts out deferring: the tests fill it with providers and references first,
    // and SetNoIDCheck(false) then starts the rebuild. The tests that go through several cases use
    // a local register, so that each case begins this way.
    TItemRegister FRegister;

    // The register learns of the provider through its construction and loses it again when the
    // pointer is reset, which the hook tests use to remove one in the middle of a rebuild.
    std::unique_ptr<TTestProvider> Provider(std::uint32_t id)
    {
        return std::make_unique<TTestProvider>(FRegister, FBus, id);
    }
    // Counts the links from the provider's side. GetCachedProvider answers from the reference's
    // side, and the tests check both, because a rebuild has to keep the two in step.
    std::uint32_t Collected(const IItemIDProvider& provider)
    {
        TValueRegister values;
        return FRegister.CollectReferences(&provider, &values);
    }
    // The register collects the registered values and not the references, so the reference is
    // looked up by the value it was registered with.
    bool IsLinked(const IItemIDProvider& provider, IItemIDRefBase& reference)
    {
        TValueRegister values;
        FRegister.CollectReferences(&provider, &values);
        return values.count(reference.GetRegisteredValue()) != 0;
    }
    // Builds the line that the cache logs for a new link. Both pointers arrive as interface
    // pointers, so the printed addresses are those of the interface parts.
    static std::string AddRefLine(const IItemIDRefBase* reference, const IItemIDProvider* provider)
    {
        return Platform::UStringToUtf8(Platform::Format(u"IDPCache IID(%p) add ref IDD(%p, %s)",
                                                        static_cast<const void*>(reference),
                                                        static_cast<const void*>(provider), u""));
    }
};

}  // namespace

TEST_F(ItemRegisterRebuildTest, ReferencesOfEveryArrivalOrderAreLinkedInAddressOrder)
{
    // More references than fit a few runs of the cache, made and removed in different orders.
    constexpr std::size_t Count = 301;
    // 301 is 7 times 43, so the references spread evenly and every provider gets exactly 43.
    constexpr std::uint32_t Ids = 7;
    struct TCase
    {
        const char* Name;
        std::vector<std::size_t> Made;
        std::vector<std::size_t> Removed;
    };
    const TCase cases[] = {
        {"rising", PlacesRising(Count), PlacesShuffled(Count)},
        {"falling", PlacesFalling(Count), PlacesRising(Count)},
        {"shuffled", PlacesShuffled(Count), PlacesFalling(Count)},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        TItemRegister itemRegister;
        std::vector<std::unique_ptr<TTestProvider>> providers;
        // The provider at index i has the ID i + 1. A reference at place 8 gets the ID 1 + 8 % 7 =
        // 2 and so belongs to providers[8 % 7], the one at index 1.
        for (std::uint32_t id = 1; id <= Ids; ++id)
            providers.push_back(std::make_unique<TTestProvider>(itemRegister, FBus, id));
        TPlacedReferences references(Count);
        for (std::size_t place : c.Made)
            references.Make(place, itemRegister, FBusDef, 1 + place % Ids);
        // Started just before the rebuild, so the captured lines are those of the links that the
        // rebuild makes.
        TCapturedFormatter log{u"-debug:0x2006"};

        itemRegister.SetNoIDCheck(false);
        std::vector<std::string> expected;
        // Walks the places upwards, which is the order of addresses. The comparison of the whole
        // list then checks the order of linking as well as that each reference is linked once.
        for (std::size_t place = 0; place < Count; ++place) {
            const IItemIDProvider* provider = providers[place % Ids].get();
            ASSERT_EQ(itemRegister.GetCachedProvider(&references[place]), provider) << place;
            expected.push_back(AddRefLine(&references[place], provider));
        }
        EXPECT_EQ(log.TailsFrom("IDPCache IID"), expected);
        for (const auto& provider : providers) {
            TValueRegister values;
            EXPECT_EQ(itemRegister.CollectReferences(provider.get(), &values), Count / Ids);
        }

        for (std::size_t i = 0; i < Count; ++i) {
            references.Destroy(c.Removed[i]);
            // Looks at the links halfway as well: at i = 150, 151 references are gone and 301 -
            // 150 - 1 = 150 must be left over all providers. A link that outlived its reference
            // would make the number too high.
            if (i == Count / 2) {
                TValueRegister values;
                for (const auto& provider : providers)
                    itemRegister.CollectReferences(provider.get(), &values);
                EXPECT_EQ(values.size(), Count - i - 1) << "the removed left every link";
            }
        }
        for (const auto& provider : providers) {
            TValueRegister values;
            EXPECT_EQ(itemRegister.CollectReferences(provider.get(), &values), 0u);
        }
    }
}

TEST_F(ItemRegisterRebuildTest, EachReferenceIsLinkedAsItsOwnDefinitionsFilterDecides)
{
    // Two providers of one ID: the filter that accepts all takes the first in address order,
    // the other filter only the one named "chosen". The references of both definitions come
    // by turns, so that the walk goes back and forth between them.
    const TChosenOnly chosenOnly;
    const TQXMItemIDDef chosenDef{&FBus, &chosenOnly, 0};
    const TQXMItemIDDef* definitions[] = {&FBusDef, &chosenDef};
    for (const bool chosenFirst : {false, true}) {
        SCOPED_TRACE(chosenFirst ? "the chosen one first" : "the chosen one last");
        TItemRegister itemRegister;
        auto one = std::make_unique<TTestProvider>(itemRegister, FBus, 3, u"other");
        auto two = std::make_unique<TTestProvider>(itemRegister, FBus, 3, u"chosen");
        if (std::less<>()(two.get(), one.get()) != chosenFirst)
            std::swap(one, two);
        // The two come from separate allocations, for which the built-in < promises no order.
        // std::less does, so the test can name the lower address reliably.
        const TTestProvider* first = std::min(one.get(), two.get(), std::less<>());
        const TTestProvider* chosen =
            one->GetGenericText(nullptr) == u"chosen" ? one.get() : two.get();
        constexpr std::size_t Count = 40;
        TPlacedReferences references(Count);
        for (std::size_t place = 0; place < Count; ++place)
            references.Make(place, itemRegister, *definitions[place % 2], 3);

        itemRegister.SetNoIDCheck(false);
        for (std::size_t place = 0; place < Count; ++place) {
            // Even places use the definition that accepts all, odd places the filtered one. A
            // result remembered for the ID 3 under one definition and used for the other would
            // show up here as a wrong provider.
            const IItemIDProvider* expected = place % 2 == 0 ? first : chosen;
            EXPECT_EQ(itemRegister.GetCachedProvider(&references[place]), expected) << place;
        }
    }
}

TEST_F(ItemRegisterRebuildTest, EachRebuildLinksWhatTheSearchOfTheSchemesProvidersFinds)
{
    // Two rebuilds with a change of the providers between. What each reference is linked to
    // is named by the provider's text: "<first>" is the first provider of its ID in address
    // order, "" none.
    const TChosenOnly chosenOnly;
    const Testing::TRefuseAll refuseAll;
    const TQXMItemIDDef chosenDef{&FBus, &chosenOnly, 0};
    const TQXMItemIDDef refusingDef{&FBus, &refuseAll, 0};
    // The values are indexes into the definitions array below and have to follow its order.
    enum TDefinition
    {
        All,
        Chosen,
        Refusing
    };
    const TQXMItemIDDef* definitions[] = {&FBusDef, &chosenDef, &refusingDef};
    struct TProviderRow
    {
        std::uint32_t ID;
        const char16_t* Text;
    };
    struct TReferenceRow
    {
        TDefinition Definition;
        std::uint32_t ID;
        // First and Second name the provider expected after the first and the second rebuild, by
        // its text and not by a pointer, since the providers do not exist yet when the table is
        // written.
        const char16_t* First;
        const char16_t* Second;
    };
    struct TCase
    {
        const char* Name;
        std::vector<TProviderRow> Providers;
        std::vector<TReferenceRow> References;
        /// Between the rebuilds: the provider of that text goes, and those come.
        const char16_t* Removed;
        std::vector<TProviderRow> Added;
    };
    // A filter chooses among several providers but does not leave a reference unlinked: if it
    // accepts none of the ID, the first in address order is taken. So a Chosen reference of ID 4
    // gets "four", a Refusing one of ID 3 gets the first, and once "chosen" is removed its
    // references move to "a".
    const TCase cases[] = {
        {"providers of one ID",
         {{3, u"a"}, {3, u"b"}, {4, u"c"}, {3, u"d"}},
         {{All, 3, u"<first>", u"<first>"},
          {All, 4, u"c", u"c"},
          {All, 5, u"", u""},
          {All, 3, u"<first>", u"<first>"}},
         nullptr,
         {}},
        {"filtered and accepting all by turns",
         {{3, u"other"}, {3, u"chosen"}, {4, u"four"}},
         {{All, 3, u"<first>", u"<first>"},
          {Chosen, 3, u"chosen", u"chosen"},
          {All, 4, u"four", u"four"},
          {Refusing, 3, u"<first>", u"<first>"},
          {Chosen, 4, u"four", u"four"},
          {All, 3, u"<first>", u"<first>"},
          {Chosen, 3, u"chosen", u"chosen"}},
         nullptr,
         {}},
        {"a provider removed between the rebuilds",
         {{3, u"a"}, {3, u"chosen"}, {4, u"four"}},
         {{All, 3, u"<first>", u"a"},
          {Chosen, 3, u"chosen", u"a"},
          {All, 4, u"four", u"four"},
          {Chosen, 3, u"chosen", u"a"}},
         u"chosen",
         {}},
        {"a provider removed and another of its ID added",
         {{3, u"a"}, {3, u"b"}},
         {{All, 3, u"<first>", u"<first>"}, {Chosen, 3, u"<first>", u"chosen"}},
         u"a",
         {{3, u"chosen"}}},
        {"a reference whose provider comes later",
         {{4, u"four"}},
         {{All, 9, u"", u"<first>"},
          {All, 4, u"four", u"four"},
          {Chosen, 9, u"", u"<first>"},
          {All, 9, u"", u"<first>"}},
         nullptr,
         {{9, u"late"}, {9, u"later"}}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        TItemRegister itemRegister;
        std::vector<std::unique_ptr<TTestProvider>> providers;
        for (const TProviderRow& row : c.Providers)
            providers.push_back(
                std::make_unique<TTestProvider>(itemRegister, FBus, row.ID, row.Text));
        TPlacedReferences references(c.References.size());
        for (std::size_t place = 0; place < c.References.size(); ++place)
            references.Make(place, itemRegister, *definitions[c.References[place].Definition],
                            c.References[place].ID);

        // For "<first>" the loop keeps the lowest address among the providers of the row's ID; for
        // other texts it takes the provider of that name. It reads the list as it stands at the
        // call, so after the change it works with the providers of the second rebuild.
        const auto named = [&](const TReferenceRow& row,
                               const char16_t* text) -> const IItemIDProvider* {
            const IItemIDProvider* found = nullptr;
            for (const auto& provider : providers) {
                const bool first = std::u16string_view(text) == u"<first>"
                                   && provider->GetIDValue() == row.ID
                                   && (!found || std::less<>()(provider.get(), found));
                if (first || provider->GetGenericText(nullptr) == text)
                    found = provider.get();
            }
            return found;
        };
        const auto check = [&](const char* rebuild, bool second) {
            SCOPED_TRACE(rebuild);
            std::vector<std::uint32_t> expectedCounts(providers.size(), 0);
            for (std::size_t place = 0; place < c.References.size(); ++place) {
                const TReferenceRow& row = c.References[place];
                const IItemIDProvider* expected = named(row, second ? row.Second : row.First);
                // The cached link and a fresh search must agree, because callers get the one or
                // the other depending on the state of the cache.
                EXPECT_EQ(itemRegister.GetCachedProvider(&references[place]), expected) << place;
                EXPECT_EQ(itemRegister.FindProvider(&FBus, &references[place], row.ID), expected)
                    << place << ": the search of the sets";
                for (std::size_t at = 0; at < providers.size(); ++at)
                    expectedCounts[at] += providers[at].get() == expected ? 1 : 0;
            }
            for (std::size_t at = 0; at < providers.size(); ++at) {
                TValueRegister values;
                // Each provider must have as many links as there are rows expecting it. A link
                // left over from the first rebuild would raise the count even if every reference
                // answered correctly.
                EXPECT_EQ(itemRegister.CollectReferences(providers[at].get(), &values),
                          expectedCounts[at])
                    << Platform::UStringToUtf8(providers[at]->GetGenericText(nullptr));
            }
        };

        itemRegister.SetNoIDCheck(false);
        check("first rebuild", false);

        // Defers again before the providers change, so that the changes pile up for the second
        // rebuild and are not linked one by one.
        itemRegister.SetNoIDCheck(true);
        if (c.Removed) {
            const auto gone = std::find_if(providers.begin(), providers.end(), [&](const auto& p) {
                return p->GetGenericText(nullptr) == c.Removed;
            });
            // Has to stop the test here, because erasing the end position is not allowed.
            ASSERT_NE(gone, providers.end());
            providers.erase(gone);
        }
        for (const TProviderRow& row : c.Added)
            providers.push_back(
                std::make_unique<TTestProvider>(itemRegister, FBus, row.ID, row.Text));
        // A rebuild visits the references that need an update. Marking all of them makes the
        // second one look each up again, including those whose old provider still exists but is no
        // longer the right one.
        for (std::size_t place = 0; place < c.References.size(); ++place)
            itemRegister.UpdateCache(&references[place], uckReferenceChanged);
        itemRegister.SetNoIDCheck(false);
        check("second rebuild", true);
    }
}

TEST_F(ItemRegisterRebuildTest, AnAddressRemovedAndAddedAgainIsLinkedOnce)
{
    const auto provider = Provider(3);
    TPlacedReferences references(1);
    THookedItemID& reference = references.Make(0, FRegister, FBusDef, 3);
    // Takes the address out, puts it back and marks it as changed while the register defers. The
    // entry exists once afterwards, so the rebuild must make one link and the count must be 1, not
    // 2.
    FRegister.UpdateCache(&reference, uckReferenceRemoved);
    FRegister.UpdateCache(&reference, uckReferenceAdded);
    FRegister.UpdateCache(&reference, uckReferenceChanged);

    FRegister.SetNoIDCheck(false);
    EXPECT_EQ(FRegister.GetCachedProvider(&reference), provider.get());
    EXPECT_EQ(Collected(*provider), 1u);
}

// Six references in address order, of IDs 3 and 4 by turns; the one in the middle runs the
// hook during the rebuild.
class ItemRegisterRebuildHookTest : public ItemRegisterRebuildTest
{
protected:
    // An even place, so the hooked reference has the ID 3. Place 0, also of ID 3, is linked before
    // the hook runs, and place 4 comes after it.
    static constexpr std::size_t Hooked = 2;

    // The members below are complete when this body runs. They are destroyed in reverse order, the
    // references first, then the providers, and the register of the base class last.
    ItemRegisterRebuildHookTest()
    {
        for (std::size_t place : PlacesShuffled(6))
            FReferences.Make(place, FRegister, FBusDef, place % 2 == 0 ? 3 : 4);
    }

    // The hook runs inside SetNoIDCheck(false), when the walk reaches place 2: places 0 and 1 are
    // linked by then, and 3, 4 and 5 are still to come. The register must be deferring and the
    // hooked reference must need an update, or the hook would not run in this call.
    void Rebuild(std::function<void()> hook)
    {
        FReferences[Hooked].SetHook(std::move(hook));
        FRegister.SetNoIDCheck(false);
    }
    THookedItemID& Reference(std::size_t place) { return FReferences[place]; }

    std::unique_ptr<TTestProvider> FThree = Provider(3);
    std::unique_ptr<TTestProvider> FFour = Provider(4);
    TPlacedReferences FReferences{6};
};

TEST_F(ItemRegisterRebuildHookTest, AReferenceMadeMeanwhileIsLinkedButNotVisited)
{
    // Declared outside the hook, so the new reference outlives the rebuild and can be examined
    // afterwards.
    std::unique_ptr<Testing::TTestItemID> late;
    Rebuild([&] { late = std::make_unique<Testing::TTestItemID>(FRegister, FBusDef, 3); });

    EXPECT_TRUE(IsLinked(*FThree, *late)) << "linked by its own change notice";
    EXPECT_EQ(FRegister.GetCachedProvider(late.get()), nullptr) << "it still needs an update";
    // The three references of the fixture with ID 3 and the new one.
    EXPECT_EQ(Collected(*FThree), 4u);
    for (std::size_t place = 0; place < 6; ++place)
        EXPECT_EQ(FRegister.GetCachedProvider(&Reference(place)),
                  place % 2 == 0 ? FThree.get() : FFour.get());
}

TEST_F(ItemRegisterRebuildHookTest, ReferencesRemovedMeanwhileLeaveNoLink)
{
    Rebuild([&] {
        FReferences.Destroy(0);  // already linked
        FReferences.Destroy(4);  // still to come
        FReferences.Destroy(5);
    });

    // Of the places 0, 2 and 4 just the hooked one is left, and of 1, 3 and 5 the first two.
    EXPECT_EQ(Collected(*FThree), 1u);
    EXPECT_EQ(Collected(*FFour), 2u);
    EXPECT_EQ(FRegister.GetCachedProvider(&Reference(Hooked)), FThree.get());
    EXPECT_EQ(FRegister.GetCachedProvider(&Reference(3)), FFour.get());
}

TEST_F(ItemRegisterRebuildHookTest, AnEntryRemovedDuringItsOwnLookUpIsNotLinked)
{
    struct TCase
    {
        const char* Name;
        bool AddedAgain;
    };
    THookedItemID& hooked = Reference(Hooked);
    bool first = true;
    // Both cases share one fixture, so the end of the loop has to bring the hooked reference back
    // to the state in which the next rebuild visits it.
    for (const TCase c : {TCase{"removed", false}, TCase{"removed and added again", true}}) {
        SCOPED_TRACE(c.Name);
        // After the first case only the hooked reference needs an update.
        if (!std::exchange(first, false))
            FRegister.SetNoIDCheck(true);
        // The entry vanishes while its own look-up is running. The provider found by that look-up
        // must then be dropped, even if an entry for the same address exists again, because the
        // new entry has not asked for an update.
        Rebuild([&] {
            FRegister.UpdateCache(&hooked, uckReferenceRemoved);
            if (c.AddedAgain)
                FRegister.UpdateCache(&hooked, uckReferenceAdded);
        });
        EXPECT_FALSE(IsLinked(*FThree, hooked));
        EXPECT_EQ(FRegister.GetCachedProvider(&hooked), nullptr);
        // The hook was used up during the rebuild, so this call goes straight to the empty cache
        // and on to the search.
        EXPECT_EQ(hooked.GetProvider(nullptr), FThree.get()) << "found by searching";
        EXPECT_EQ(Collected(*FThree), 2u);
        EXPECT_EQ(FRegister.GetCachedProvider(&Reference(4)), FThree.get());
        // Back in the cache, needing an update, for the next case.
        FRegister.UpdateCache(&hooked, uckReferenceAdded);
        FRegister.UpdateCache(&hooked, uckReferenceChanged);
    }
}

TEST_F(ItemRegisterRebuildHookTest, ProvidersMadeOrRemovedMeanwhileAreTakenIntoAccount)
{
    std::unique_ptr<TTestProvider> otherFour;
    // The hook belongs to a reference of ID 3 and runs ahead of its look-up, so place 2 itself
    // finds no provider any more.
    Rebuild([&] {
        FThree.reset();
        otherFour = Provider(4);
    });

    // Before the hook 3 was found and its links went with it; after it, 3 is gone and two
    // providers of 4 exist, of which the one at the lower address is found.
    const IItemIDProvider* lowerFour =
        std::min(static_cast<IItemIDProvider*>(FFour.get()),
                 static_cast<IItemIDProvider*>(otherFour.get()), std::less<>());
    for (std::size_t place : {0, 2, 4})
        EXPECT_EQ(FRegister.GetCachedProvider(&Reference(place)), nullptr) << place;
    // Place 1 was linked before the second provider of ID 4 appeared and is not visited again, so
    // it stays with FFour even if the new one has the lower address.
    EXPECT_EQ(FRegister.GetCachedProvider(&Reference(1)), FFour.get());
    EXPECT_EQ(FRegister.GetCachedProvider(&Reference(3)), lowerFour);
    EXPECT_EQ(FRegister.GetCachedProvider(&Reference(5)), lowerFour);
    // Which provider has the lower address depends on the allocation, so the sum is checked: 3
    // links in all, however they are shared out.
    EXPECT_EQ(Collected(*FFour) + Collected(*otherFour), 3u);
}

TEST_F(ItemRegisterRebuildHookTest, ALookUpSeesBothSidesOfTheLinksMadeBeforeIt)
{
    std::uint32_t seen = 0;
    // Collects in the middle of the rebuild, when place 0 is the one linked reference of ID 3.
    // Links have to be visible from the provider's side as soon as they are made, and not just
    // when the walk is over.
    Rebuild([&] { seen = Collected(*FThree); });

    EXPECT_EQ(seen, 1u) << "the reference before the hooked one";
    EXPECT_EQ(Collected(*FThree), 3u);
    EXPECT_EQ(Collected(*FFour), 3u);
}

TEST_F(ItemRegisterRebuildHookTest, ADeferralOpenedAndClosedMeanwhileStartsNoSecondRebuild)
{
    TCapturedFormatter log{u"-debug:0x2005"};
    // Switching the deferral off normally starts a rebuild. Here one is already running, so the
    // inner pair must leave it to finish the walk.
    Rebuild([&] {
        FRegister.SetNoIDCheck(true);
        FRegister.SetNoIDCheck(false);
    });

    // One line for the whole run, with the fixture's 2 providers and 6 references; a nested
    // rebuild would log another.
    EXPECT_EQ(log.TailsFrom("IDPCache Update"),
              (std::vector<std::string>{"IDPCache Update IDPs(2) IIDs(6)"}));
    EXPECT_FALSE(FRegister.IsNoIDCheck());
    for (std::size_t place = 0; place < 6; ++place)
        EXPECT_EQ(FRegister.GetCachedProvider(&Reference(place)),
                  place % 2 == 0 ? FThree.get() : FFour.get());
}

#include <Platform/Base/Random.h>
#include <Platform/Text/Format.h>
#include <QXMData/Class/QxmClassBroker.h>
#include <QXMData/Core/ContainerInterfaces.h>
#include <QXMData/Ids/ItemID.h>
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

#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

using namespace Bo_ns;
using Testing::TRefuseAll;
using Testing::TTestItemID;
using Testing::TTestItemIDBits;
using Testing::TWordNode;

namespace {

// An ID space over a set of used values that answers what the test says.
class TFakeIDSpace : public IIDSpace
{
public:
    bool HasID(const std::uint32_t& id) const override
    {
        ++Asked;
        return Used.count(id) != 0;
    }
    std::uint32_t GetHighestUniqueID(const std::uint32_t& /*lower*/,
                                     const std::uint32_t& /*upper*/) const override
    {
        return FreeInRange;
    }
    std::uint32_t GetLowestUniqueID(const std::uint32_t& lower) const override
    {
        std::uint32_t value = lower;
        while (Used.count(value) != 0)
            ++value;
        return value;
    }
    void RecalcIDs(std::uint32_t first) override
    {
        if (Recalc)
            Recalc(first);
    }
    std::int32_t GetFreeIDCount(const TObjectIDSchema& /*schema*/) const override { return 0; }

    std::set<std::uint32_t> Used;
    std::uint32_t FreeInRange = 0;
    std::function<void(std::uint32_t)> Recalc;
    mutable int Asked = 0;
};

// Gives every flag the same value, for kind 5.
class TFixedGenerator : public IObjectIDGenerator
{
public:
    std::uint32_t Generate(IBlockObject* /*owner*/, std::uint8_t* flag) override
    {
        Flag = flag ? *flag : 0xFF;
        return 77;
    }
    std::uint8_t Flag = 0xFF;
};

class ItemIDProviderTest : public Testing::TQXMDataTest
{
protected:
    ItemIDProviderTest() { FRegister.SetNoIDCheck(false); }

    TObjectIDSchema MakeSchema(std::int32_t kind,
                               std::uint32_t minimum = 1,
                               std::uint32_t maximum = 250,
                               IObjectIDGenerator* generator = nullptr)
    {
        return TObjectIDSchema(u"Mixer", 0x31, minimum, maximum, 0, u"(None)", 0xFF, kind,
                               UIntConverter(), generator);
    }

    // A provider of a block object with the id, active.
    std::unique_ptr<TItemIDProvider> Provide(TWordNode& owner,
                                             const TObjectIDSchema& schema,
                                             IIDSpace* space = nullptr,
                                             IItemIDProvider* parent = nullptr)
    {
        auto provider =
            std::make_unique<TItemIDProvider>(&owner, parent, &FRegister, &schema, space);
        provider->Activate();
        return provider;
    }

    TItemRegister FRegister;
    TFakeIDSpace FSpace;
};

}  // namespace

TEST_F(ItemIDProviderTest, SetIDMovesEveryReferenceAndBit)
{
    const TObjectIDSchema schema = MakeSchema(oikNone);
    const TQXMItemIDDef definition{&schema, NoFilter(), 0};
    const TQXMItemIDBitsDef bitsDefinition{&schema, NoFilter(), 0, 0};
    TWordNode owner(nullptr, 3);
    const auto provider = Provide(owner, schema);
    TTestItemID first(FRegister, definition, 3);
    TTestItemID second(FRegister, definition, 3);
    TTestItemID other(FRegister, definition, 4);
    TTestItemIDBits bits(FRegister, bitsDefinition, 0);
    bits.SetID(0x0A);  // bits 1 and 3
    TCapturedFormatter log{u"-debug:0x20000005"};

    EXPECT_TRUE(provider->SetID(7));

    EXPECT_EQ(owner.GetID(), 7u);
    EXPECT_EQ(first.GetID(), 7u);
    EXPECT_EQ(second.GetID(), 7u);
    EXPECT_EQ(other.GetID(), 4u);
    EXPECT_EQ(bits.GetID(), 0x82u);
    EXPECT_EQ(log.TailsFrom("ItemIDProvider"),
              std::vector<std::string>{"ItemIDProvider 'Mixer.3 (generic)' ID Changed (3->7)"});
    EXPECT_FALSE(provider->GetStateBits().test(ipsChanging));
}

TEST_F(ItemIDProviderTest, TheNumberSetAsABlockValueMovesTheReferences)
{
    const TObjectIDSchema schema = MakeSchema(oikNone);
    const TQXMItemIDDef definition{&schema, NoFilter(), 0};
    const TQXMItemIDBitsDef bitsDefinition{&schema, NoFilter(), 0, 0};
    TWordNode owner(nullptr, 3);
    const auto provider = Provide(owner, schema);
    TTestItemID reference(FRegister, definition, 3);
    TTestItemIDBits bits(FRegister, bitsDefinition, 0);
    bits.SetID(0x08);  // bit 3
    IBlockValue& value = *provider->GetValueObject();
    THexUint& number = *provider;
    TCapturedFormatter log{u"-debug:0x20000005"};

    EXPECT_TRUE(value.SetFromText(u"0x00000007")) << "references were moved";
    EXPECT_EQ(owner.GetID(), 7u);
    EXPECT_EQ(reference.GetID(), 7u);
    EXPECT_EQ(bits.GetID(), 0x80u);
    EXPECT_EQ(number.GetValue(), 7u) << "the getter answers the ID";

    EXPECT_TRUE(number.SetValue(5));
    EXPECT_EQ(owner.GetID(), 5u);
    EXPECT_EQ(reference.GetID(), 5u);
    EXPECT_EQ(bits.GetID(), 0x20u);
    EXPECT_EQ(log.TailsFrom("ItemIDProvider"),
              (std::vector<std::string>{"ItemIDProvider 'Mixer.3 (generic)' ID Changed (3->7)",
                                        "ItemIDProvider 'Mixer.7 (generic)' ID Changed (7->5)"}));
    EXPECT_FALSE(number.SetValue(5)) << "the same ID moves nothing";

    // A file's image is the stored own number: the owner's ID and the references stay.
    const std::uint8_t image[] = {0, 0, 0, 9};
    value.SetBinary(nullptr, false, 0, true, image);
    EXPECT_EQ(owner.GetID(), 5u);
    EXPECT_EQ(reference.GetID(), 5u);
    EXPECT_EQ(number.THexUint::GetValue(), 9u);

    // Reset goes through the setter as well: to 0, the schema's default id.
    EXPECT_TRUE(value.Reset());
    EXPECT_EQ(owner.GetID(), 0u);
    EXPECT_EQ(reference.GetID(), 0u);
}

TEST_F(ItemIDProviderTest, AnInactiveProvidersNumberSetAsABlockValueMovesNothing)
{
    const TObjectIDSchema schema = MakeSchema(oikNone);
    const TQXMItemIDDef definition{&schema, NoFilter(), 0};
    TWordNode owner(nullptr, 3);
    const auto provider = Provide(owner, schema);
    provider->Deactivate();
    owner.SetID(3, 0);
    TTestItemID reference(FRegister, definition, 3);

    EXPECT_FALSE(provider->GetValueObject()->SetFromText(u"0x00000007"));
    EXPECT_EQ(owner.GetID(), 7u);
    EXPECT_EQ(reference.GetID(), 3u);
}

TEST_F(ItemIDProviderTest, InactiveOrDefaultProviderMovesNothing)
{
    const TObjectIDSchema schema = MakeSchema(oikNone);
    const TQXMItemIDDef definition{&schema, NoFilter(), 0};
    TWordNode owner(nullptr, 3);
    TWordNode atDefault(nullptr, 0);
    TItemIDProvider inactive(&owner, nullptr, &FRegister, &schema, nullptr);
    const auto defaultProvider = Provide(atDefault, schema);
    TTestItemID reference(FRegister, definition, 3);
    TTestItemID unassigned(FRegister, definition, 0);

    EXPECT_FALSE(inactive.SetID(7));
    EXPECT_FALSE(defaultProvider->SetID(8));

    EXPECT_EQ(owner.GetID(), 7u);
    EXPECT_EQ(atDefault.GetID(), 8u);
    EXPECT_EQ(reference.GetID(), 3u);
    EXPECT_EQ(unassigned.GetID(), 0u);
}

TEST_F(ItemIDProviderTest, ForceIDMovesNoReference)
{
    const TObjectIDSchema schema = MakeSchema(oikNone);
    const TQXMItemIDDef definition{&schema, NoFilter(), 0};
    TWordNode owner(nullptr, 3);
    const auto provider = Provide(owner, schema);
    TTestItemID reference(FRegister, definition, 3);
    TCapturedFormatter log{u"-debug:0x20000000"};

    provider->ForceID(9);

    EXPECT_EQ(provider->GetID(), 9u);
    EXPECT_EQ(reference.GetID(), 3u);
    EXPECT_TRUE(provider->GetStateBits().test(ipsActive));
    EXPECT_EQ(
        log.TailsFrom("ItemIDProvider"),
        std::vector<std::string>{"ItemIDProvider 'Mixer.9 (generic)' ID forced to ID (3->9)"});
}

TEST_F(ItemIDProviderTest, AllocateByKind)
{
    TFixedGenerator generator;
    struct TCase
    {
        const char* Name;
        std::int32_t Kind;
        std::set<std::uint32_t> Used;
        std::uint32_t FreeInRange;
        std::uint32_t Expected;
    };
    const TCase cases[] = {
        {"none keeps the ID", oikNone, {}, 0, 3},
        {"next free from the minimum", oikNextFree, {1, 2, 4}, 0, 3},
        {"first free in range", oikFirstFreeInRange, {1, 2, 3}, 42, 42},
        {"generated", oikGenerated, {}, 0, 77},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        const TObjectIDSchema schema = MakeSchema(c.Kind, 1, 250, &generator);
        TWordNode owner(nullptr, 3);
        FSpace.Used = c.Used;
        FSpace.FreeInRange = c.FreeInRange;
        TItemIDProvider provider(&owner, nullptr, &FRegister, &schema, &FSpace);
        ASSERT_FALSE(provider.GetStateBits().test(ipsActive));

        provider.AllocateID();

        EXPECT_EQ(provider.GetID(), c.Expected);
        EXPECT_TRUE(provider.GetStateBits().test(ipsActive));
    }
    EXPECT_EQ(generator.Flag, 0);
}

TEST_F(ItemIDProviderTest, RandomKindEndsOnFullAndEmptyRanges)
{
    Platform::SetRandomEngine(std::mt19937{7});
    TWordNode owner(nullptr, 3);
    {
        SCOPED_TRACE("free values are drawn inside the range");
        const TObjectIDSchema schema = MakeSchema(oikRandom, 10, 20);
        FSpace.Used = {};
        TItemIDProvider provider(&owner, nullptr, &FRegister, &schema, &FSpace);
        provider.AllocateID();
        EXPECT_GE(provider.GetID(), 10u);
        EXPECT_LT(provider.GetID(), 20u);
    }
    {
        SCOPED_TRACE("a full range keeps the ID after bounded draws");
        const TObjectIDSchema schema = MakeSchema(oikRandom, 10, 20);
        for (std::uint32_t id = 10; id <= 20; ++id)
            FSpace.Used.insert(id);
        FSpace.FreeInRange = 15;
        FSpace.Asked = 0;
        owner.SetID(3, 0);
        TItemIDProvider provider(&owner, nullptr, &FRegister, &schema, &FSpace);
        provider.AllocateID();
        EXPECT_EQ(provider.GetID(), 3u);
        EXPECT_LT(FSpace.Asked, 1000);
    }
    {
        SCOPED_TRACE("a maximum equal to the minimum gives the minimum");
        const TObjectIDSchema schema = MakeSchema(oikRandom, 5, 5);
        TItemIDProvider provider(&owner, nullptr, &FRegister, &schema, &FSpace);
        provider.AllocateID();
        EXPECT_EQ(provider.GetID(), 5u);
    }
}

TEST_F(ItemIDProviderTest, WithoutIDSpaceTheIDIsKept)
{
    for (const std::int32_t kind : {oikRandom, oikSequential, oikNextFree, oikFirstFreeInRange}) {
        SCOPED_TRACE(kind);
        const TObjectIDSchema schema = MakeSchema(kind);
        TWordNode owner(nullptr, 3);
        TItemIDProvider provider(&owner, nullptr, &FRegister, &schema, nullptr);
        TCapturedFormatter log{u"-debug:0x20000005"};
        provider.AllocateID();
        EXPECT_EQ(provider.GetID(), 3u);
        EXPECT_EQ(log.TailsFrom("ItemIDProvider 'Mixer.3 (generic)' without ID space").size(), 1u);
    }
}

TEST_F(ItemIDProviderTest, SequentialKindRenumbersAfterRelease)
{
    const TObjectIDSchema schema = MakeSchema(oikSequential);
    TWordNode one(nullptr, 1), two(nullptr, 2), three(nullptr, 3), four(nullptr, 4);
    const auto p1 = Provide(one, schema);
    const auto p2 = Provide(two, schema);
    const auto p3 = Provide(three, schema);
    const auto p4 = Provide(four, schema);
    TItemIDProvider own(3, &FRegister, &schema);  // mode 1 with the number 3

    p2->Release();

    EXPECT_FALSE(p2->GetStateBits().test(ipsActive));
    EXPECT_FALSE(two.IsIDAssigned());
    EXPECT_EQ(p1->GetID(), 1u);
    EXPECT_EQ(p3->GetID(), 2u);
    EXPECT_EQ(p4->GetID(), 3u);
    EXPECT_EQ(own.GetID(), 3u);
}

TEST_F(ItemIDProviderTest, ReleaseClearsItsReferences)
{
    const TObjectIDSchema schema = MakeSchema(oikNone);
    const TQXMItemIDDef definition{&schema, NoFilter(), 0};
    const TQXMItemIDBitsDef bitsDefinition{&schema, NoFilter(), 0, 0};
    TWordNode owner(nullptr, 3);
    const auto provider = Provide(owner, schema);
    TTestItemID reference(FRegister, definition, 3);
    TTestItemIDBits bits(FRegister, bitsDefinition, 0);
    bits.SetID(0x0A);  // bits 1 and 3

    provider->Release();

    EXPECT_EQ(reference.GetID(), 0u);
    EXPECT_EQ(bits.GetID(), 0x02u);
}

TEST_F(ItemIDProviderTest, OwnNumberThroughEverySetter)
{
    const TObjectIDSchema schema = MakeSchema(oikFirstFreeInRange);
    TItemIDProvider provider(5, &FRegister, &schema);
    EXPECT_TRUE(provider.GetStateBits().test(ipsActive));
    EXPECT_EQ(provider.GetOwner(), nullptr);
    EXPECT_EQ(provider.GetID(), 5u);

    provider.SetID(6);
    EXPECT_EQ(provider.GetID(), 6u);
    provider.SetIDValue(7);
    EXPECT_EQ(provider.GetID(), 7u);
    provider.ForceID(8);
    EXPECT_EQ(provider.GetID(), 8u);
    provider.SetIDEx(9, false);
    EXPECT_EQ(provider.GetID(), 9u);
    provider.SetIDEx(10, true);
    EXPECT_EQ(provider.GetID(), 10u);
    provider.SetNone();
    EXPECT_EQ(provider.GetID(), 0xFFu);
    provider.AllocateID();  // no ID space: the number stays
    EXPECT_EQ(provider.GetID(), 0xFFu);
}

TEST_F(ItemIDProviderTest, ProvidersMatchInOneScope)
{
    const TObjectIDSchema schema = MakeSchema(oikNone);
    TWordNode a(nullptr, 1), b(nullptr, 2), c(nullptr, 3), d(nullptr, 4), e(nullptr, 5);
    const auto top = Provide(a, schema);
    const auto left = Provide(b, schema, nullptr, top.get());
    const auto right = Provide(c, schema, nullptr, top.get());
    const auto otherTop = Provide(d, schema);
    const auto below = Provide(e, schema, nullptr, otherTop.get());

    EXPECT_TRUE(left->IDPathMatch(static_cast<const IItemIDProvider*>(left.get())));
    EXPECT_TRUE(left->IDPathMatch(static_cast<const IItemIDProvider*>(right.get())));
    EXPECT_TRUE(top->IDPathMatch(static_cast<const IItemIDProvider*>(otherTop.get())));
    EXPECT_FALSE(left->IDPathMatch(static_cast<const IItemIDProvider*>(below.get())));
    EXPECT_FALSE(left->IDPathMatch(static_cast<const IItemIDProvider*>(nullptr)));
}

TEST_F(ItemIDProviderTest, GenericTexts)
{
    const TObjectIDSchema schema = MakeSchema(oikNone);
    TWordNode atDefault(nullptr, 0), five(nullptr, 5);
    TItemIDProvider none(&atDefault, nullptr, &FRegister, &schema, nullptr);
    TItemIDProvider mixer(&five, nullptr, &FRegister, &schema, nullptr);

    EXPECT_EQ(none.GetGenericText(nullptr), u"(None)");
    EXPECT_EQ(mixer.GetGenericText(nullptr), u"Mixer.5 (generic)");
    EXPECT_EQ(mixer.GetAsText(false), u"Mixer.5 (generic)");
}

TEST_F(ItemIDProviderTest, LifeIsCountedAndTraced)
{
    const TObjectIDSchema schema = MakeSchema(oikNone);
    const int before = TItemIDProvider::LiveCount();
    TCapturedFormatter log{u"-debug:0x20000006"};
    const void* address = nullptr;
    {
        TItemIDProvider provider(5, &FRegister, &schema);
        address = static_cast<const IItemIDProvider*>(&provider);
        EXPECT_EQ(TItemIDProvider::LiveCount(), before + 1);
    }
    EXPECT_EQ(TItemIDProvider::LiveCount(), before);
    const std::string line =
        Platform::UStringToUtf8(Platform::Format(u"TItemIDProvider (%p) constructed", address));
    EXPECT_EQ(log.TailsFrom(line).size(), 1u);
}

TEST_F(ItemIDProviderTest, BrokerBuildsFromClassParameters)
{
    const TObjectIDSchema schema = MakeSchema(oikNone);
    TWordNode owner(nullptr, 4);
    TWordNode parentOwner(nullptr, 1);
    const auto parent = Provide(parentOwner, schema);
    TQXMClassInfo info(
        &ClassID_TItemIDProvider,
        TQXMVarParam(
            TQXMPropertyData(static_cast<const void*>(static_cast<IItemRegister*>(&FRegister))),
            TQXMPropertyData(static_cast<const void*>(static_cast<IIDSpace*>(&FSpace))),
            TQXMPropertyData(static_cast<const void*>(&schema)),
            TQXMPropertyData(
                static_cast<const void*>(static_cast<IItemIDProvider*>(parent.get())))),
        TQXMClassInfo::cfShared);
    TQXMClassInfo* pointer = &info;

    const std::unique_ptr<IQXMClass> object = TQXMClassBroker::GetInstance().CreateObject(
        &ClassID_TItemIDProvider, &owner, &pointer, true);

    const auto* provider = dynamic_cast<const TItemIDProvider*>(object.get());
    ASSERT_NE(provider, nullptr);
    EXPECT_EQ(provider->GetSchema(), &schema);
    EXPECT_EQ(provider->GetParent(), parent.get());
    EXPECT_EQ(provider->GetOwner(), &owner);
    EXPECT_EQ(provider->GetID(), 4u);
    EXPECT_TRUE(provider->GetStateBits().test(ipsActive));
    EXPECT_FALSE(provider->CanClone());
}

namespace {

// Refuses every provider.
}  // namespace

TEST_F(ItemIDProviderTest, SetIDMovesOnlyTheReferencesOfItsScope)
{
    const TObjectIDSchema schema = MakeSchema(oikNone);
    const TQXMItemIDDef definition{&schema, NoFilter(), 0};
    TWordNode firstTop(nullptr, 1), secondTop(nullptr, 2), first(nullptr, 3), second(nullptr, 3);
    const auto top1 = Provide(firstTop, schema);
    const auto top2 = Provide(secondTop, schema);
    const auto inner = Provide(first, schema, nullptr, top1.get());
    const auto otherInner = Provide(second, schema, nullptr, top2.get());
    TItemID mine(nullptr, &FRegister, top1.get(), &definition);
    mine.SetValue(3);
    TItemID theirs(nullptr, &FRegister, top2.get(), &definition);
    theirs.SetValue(3);
    TItemID top(nullptr, &FRegister, nullptr, &definition);
    top.SetValue(3);

    EXPECT_TRUE(inner->IDPathMatch(&mine)) << "the context is the provider's parent";
    EXPECT_FALSE(inner->IDPathMatch(&theirs)) << "a context of another scope";
    EXPECT_FALSE(inner->IDPathMatch(&top));
    EXPECT_TRUE(inner->IsProviderOf(&mine));
    EXPECT_FALSE(inner->IsProviderOf(&theirs));

    EXPECT_TRUE(inner->SetID(7));

    EXPECT_EQ(mine.GetID(), 7u);
    EXPECT_EQ(theirs.GetID(), 3u);
    EXPECT_EQ(top.GetID(), 3u);
    EXPECT_EQ(theirs.GetProvider(nullptr), otherInner.get());
}

TEST_F(ItemIDProviderTest, ValidateReferencesClearsAndLogs)
{
    const TObjectIDSchema schema = MakeSchema(oikNone);
    const TRefuseAll refuse;
    const TQXMItemIDDef accepting{&schema, NoFilter(), 0};
    const TQXMItemIDDef refusing{&schema, &refuse, 0};
    TWordNode owner(nullptr, 5);
    const auto provider = Provide(owner, schema);
    TItemID kept(nullptr, &FRegister, nullptr, &accepting);
    kept.SetValue(5);
    TItemID refused(nullptr, &FRegister, nullptr, &refusing);
    refused.SetValue(5);
    TCapturedFormatter log{u"-debug:0x2002"};

    provider->ValidateReferences();

    EXPECT_EQ(kept.GetID(), 5u);
    EXPECT_EQ(refused.GetID(), 0u);
    EXPECT_EQ(log.TailsFrom("Mixer.5 (generic) is not (longer) allowed here. (Cleared)").size(),
              1u);
}

TEST_F(ItemIDProviderTest, ReleaseResetsRealReferences)
{
    const TObjectIDSchema schema = MakeSchema(oikNone);
    const TQXMItemIDDef definition{&schema, NoFilter(), 0};
    TWordNode owner(nullptr, 5);
    const auto provider = Provide(owner, schema);
    TItemID reference(nullptr, &FRegister, nullptr, &definition);
    reference.SetValue(5);

    provider->Release();

    EXPECT_EQ(reference.GetID(), 0u);
    EXPECT_FALSE(provider->GetStateBits().test(ipsActive));
}

TEST_F(ItemIDProviderTest, ContainersIDSpaceAllocates)
{
    struct TCase
    {
        const char* Name;
        std::int32_t Kind;
        std::uint32_t Expected;
    };
    const TCase cases[] = {
        {"first free in range: above the highest", oikFirstFreeInRange, 4},
        {"next free from the minimum", oikNextFree, 2},
        {"sequential: the owner's position from the minimum", oikSequential, 3},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        const TObjectIDSchema schema = MakeSchema(c.Kind);
        Testing::TObjectVector vector(nullptr, u"Elem");
        vector.InsertElem(END, new TWordNode(&vector, 1), false);
        vector.InsertElem(END, new TWordNode(&vector, 3), false);
        auto* added = new TWordNode(&vector, 0);
        added->InvalidateID();
        vector.InsertElem(END, added, false);
        TItemIDProvider provider(added, nullptr, &FRegister, &schema, vector.GetIDSpace());

        provider.AllocateID();

        EXPECT_EQ(added->GetID(), c.Expected);
        EXPECT_EQ(provider.GetID(), c.Expected);
    }
}

#include <QXMData/Class/QxmClassBroker.h>
#include <QXMData/Ids/ItemIDConverter.h>
#include <QXMData/Ids/ItemIDDef.h>
#include <QXMData/Ids/ItemIDProvider.h>
#include <QXMData/Ids/ItemIDStartup.h>
#include <QXMData/Ids/ItemRegister.h>
#include <QXMData/Ids/ObjectIDFilter.h>
#include <QXMData/Ids/ObjectIDSchema.h>
#include <QXMData/Ids/RegisteredValue.h>
#include <QXMData/TestSupport/QXMDataTest.h>
#include <QXMData/TestSupport/TestItemIDs.h>
#include <QXMData/TestSupport/TestNodes.h>
#include <QXMData/Values/BaseTypes.h>

#include <gtest/gtest.h>

#include <memory>

using namespace Bo_ns;

namespace {

class ItemIDSchemaTest : public Testing::TQXMDataTest
{};

// Counts its destructions.
class TCountedText : public TGetObjectIDText
{
public:
    TCountedText(int& destroyed)
        : TGetObjectIDText(u"(unassigned)")
        , FDestroyed(destroyed)
    {}
    ~TCountedText() override { ++FDestroyed; }

private:
    int& FDestroyed;
};

}  // namespace

TEST_F(ItemIDSchemaTest, ASchemaFreesOnlyTheTextGetterItMade)
{
    {
        const TObjectIDSchema own(u"Device", 1, 1, 0xFE, 0, u"(None)", 0xFF, oikFirstFreeInRange,
                                  UIntConverter());
        EXPECT_EQ(own.OwnsTextGetter, 1);
        ASSERT_NE(own.TextGetter, nullptr);
        EXPECT_EQ(own.TextGetter->GetText(7, nullptr), u"(None)");
    }  // asan: freed once

    int destroyed = 0;
    TCountedText shared(destroyed);
    {
        const TObjectIDSchema user(u"User", 2, 1, 10, 0, &shared, 0, oikNone, ByteConverter());
        EXPECT_EQ(user.OwnsTextGetter, 0);
        EXPECT_EQ(user.TextGetter, &shared);
        EXPECT_EQ(user.Minimum, 1u);
        EXPECT_EQ(user.Maximum, 10u);
    }
    EXPECT_EQ(destroyed, 0);
}

TEST_F(ItemIDSchemaTest, ConvertersBySize)
{
    struct TCase
    {
        std::uint8_t Mode;
        std::uint32_t Size;
    };
    const TCase cases[] = {
        {icmByte, 1}, {icmWord, 2}, {icmUInt32, 4}, {icmNotStored, 0}, {icmUInt, 4}};
    for (const TCase& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.Mode));
        const TItemIDConverter converter(c.Mode);
        EXPECT_EQ(converter.GetMode(nullptr, nullptr), c.Mode);
        EXPECT_EQ(converter.GetSize(nullptr, nullptr), c.Size);
    }
    const TItemIDConverter word(icmWord);
    EXPECT_EQ(word.GetText(0), u"2");
    EXPECT_EQ(word.GetText(1), u"2");
    EXPECT_EQ(word.GetText(2), u"No modification");
    EXPECT_EQ(word.GetText(3), u"No transformation");
    EXPECT_EQ(word.GetText(7), u"");
    const std::uint32_t value = 0x1234;
    EXPECT_EQ(word.ConvertID(nullptr, nullptr, &value), 0x1234u);
}

TEST_F(ItemIDSchemaTest, TheStandardFilters)
{
    const TObjectIDSchema schema(u"Bus", 7, 1, 8, 0, u"(None)", 0xFF, oikNone, ByteConverter());
    Testing::TValueNode owner;
    TItemRegister itemRegister;
    const Testing::TTestProvider atDefault(itemRegister, schema, 0);
    Testing::TTestProvider ownedAtDefault(itemRegister, schema, 0);
    ownedAtDefault.SetOwner(&owner);
    const Testing::TTestProvider other(itemRegister, schema, 3);
    ASSERT_NE(NoFilter(), nullptr);
    ASSERT_NE(FilterNoDefault(), nullptr);
    for (const IItemIDProvider* provider :
         std::initializer_list<const IItemIDProvider*>{&atDefault, &ownedAtDefault, &other})
        EXPECT_TRUE(NoFilter()->Accept(nullptr, provider, schema));
    EXPECT_FALSE(FilterNoDefault()->Accept(nullptr, &atDefault, schema));
    EXPECT_FALSE(FilterNoDefault()->Accept(nullptr, &ownedAtDefault, schema));
    EXPECT_TRUE(FilterNoDefault()->Accept(nullptr, &other, schema));
    EXPECT_EQ(NoFilter()->GetDescription(), u"Accepts all values");
    EXPECT_EQ(FilterNoDefault()->GetDescription(),
              u"Accepts all values except the IDScheme Default");
    EXPECT_TRUE(TObjectIDFilter::IsDefaultID(nullptr, &atDefault, schema));
    EXPECT_FALSE(TObjectIDFilter::IsDefaultID(nullptr, &ownedAtDefault, schema));
    EXPECT_FALSE(TObjectIDFilter::IsDefaultID(nullptr, &other, schema));

    const TObjectIDSchema* invalid = InvalidIDSchema();
    ASSERT_NE(invalid, nullptr);
    EXPECT_EQ(std::u16string_view(invalid->Name), u"!!!INVALID ID SCHEMA !!!");
    EXPECT_EQ(invalid->Maximum, 0xFFu);
    EXPECT_EQ(invalid->TextGetter->GetText(0, nullptr), u"(None)");
    EXPECT_EQ(invalid->Converter, nullptr);
}

TEST_F(ItemIDSchemaTest, DefinitionsAreNamedDataTypes)
{
    const TObjectIDSchema schema(u"Bus", 7, 1, 8, 0, u"(None)", 0xFF, oikNone, ByteConverter());
    auto single = std::make_unique<TQXMItemIDDef>(&schema, FilterNoDefault(), 1);
    const TQXMItemIDDef* singleView = single.get();
    ASSERT_TRUE(TQXMClassBroker::GetInstance().RegisterDataTypeDef(u"BusID", std::move(single)));
    const auto* found =
        dynamic_cast<const IQXMItemIDDef*>(TQXMClassBroker::GetInstance().GetDataTypeDef(u"busid"));
    ASSERT_EQ(found, singleView);
    EXPECT_EQ(found->GetSchema(), &schema);
    EXPECT_EQ(found->GetFilter(), FilterNoDefault());
    EXPECT_EQ(found->GetOptions(), 1u);
    EXPECT_EQ(found->GetTypeDef()->GetClassID(), &ClassID_TQXMItemIDDef);
    EXPECT_EQ(found->GetTypeDef()->GetTypeCode(), Platform::VT_USERDEFINED);

    const TQXMItemIDBitsDef bits(&schema, NoFilter(), 0, 0);
    EXPECT_EQ(bits.GetClassID(), &ClassID_TQXMItemIDBitsDef);
    EXPECT_EQ(bits.GetFirstID(), 0u);

    const TQXMNativeTypeDef native(Platform::VT_UI1, 0, 0xFF, ByteConverter());
    EXPECT_EQ(native.GetClassID(), &EmptyClassID);
    EXPECT_EQ(native.GetTypeCode(), Platform::VT_UI1);
    EXPECT_EQ(native.GetMaximum(), 0xFFu);
    EXPECT_EQ(native.GetConverter(), ByteConverter());
}

TEST(ItemIDStartupTest, MadeOnceAndDestroyedWithTheLastUser)
{
    ASSERT_EQ(ItemIDUsers(), 0);
    EXPECT_EQ(ByteConverter(), nullptr);
    InitItemIDs();
    const IItemIDConverter* byte = ByteConverter();
    ASSERT_NE(byte, nullptr);
    InitItemIDs();
    EXPECT_EQ(ByteConverter(), byte);
    EXPECT_EQ(ItemIDUsers(), 2);
    EXPECT_EQ(WordConverter()->GetSize(nullptr, nullptr), 2u);
    EXPECT_EQ(UIntConverter()->GetSize(nullptr, nullptr), 4u);
    DeinitItemIDs();
    EXPECT_EQ(ByteConverter(), byte);
    DeinitItemIDs();
    EXPECT_EQ(ByteConverter(), nullptr);
    EXPECT_EQ(InvalidIDSchema(), nullptr);
    DeinitItemIDs();  // one too many: nothing
    EXPECT_EQ(ItemIDUsers(), 0);
}

TEST_F(ItemIDSchemaTest, RegisteredValuesAreInTheirRegisterWhileTheyLive)
{
    Testing::TValueNode first;
    Testing::TValueNode second;
    TValueRegister values;
    {
        // Members lie in declaration order, and the register orders by address: another
        // owner's value stands between the first owner's two.
        struct TThree
        {
            THexNumRegistered<unsigned int> A;
            THexNumRegistered<unsigned int> B;
            THexNumRegistered<unsigned int> C;
        } three{{1u, &first, &values}, {2u, &second, &values}, {3u, &first, &values}};
        EXPECT_EQ(values.size(), 3u);
        EXPECT_EQ(three.A.GetIndex(), 0);
        EXPECT_EQ(three.C.GetIndex(), 1);
        EXPECT_EQ(three.B.GetIndex(), 0);
        EXPECT_EQ(three.A.GetParent(), &first);
        EXPECT_FALSE(three.A.SetOwner(&first));
        EXPECT_EQ(three.A.GetValue(), 1u);

        three.A.Unregister();
        EXPECT_EQ(three.A.GetIndex(), -1);
        EXPECT_EQ(three.C.GetIndex(), 0);
    }
    EXPECT_TRUE(values.empty());

    THexNumRegistered<unsigned int> loose(5u, &first, nullptr);
    EXPECT_EQ(loose.GetIndex(), -1);
    EXPECT_EQ(loose.GetRegister(), nullptr);
}

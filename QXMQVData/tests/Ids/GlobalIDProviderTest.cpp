/*
 * Checks the project's table of id providers by index, by scheme number and through the value
 * types that tie item-id types to lists. The provider is built on the fixture's Project, and
 * construction alone fills the table, enters providers in Register and loads the value lists. An
 * index reaches each row of the table, while a lookup by number falls back to the "NONE" provider
 * at index 0. Data sets therefore have to be in place before the provider is constructed.
 */
#include <QXMData/Ids/ObjectIDSchema.h>
#include <QXMQVData/IdTypes/IDSchemes.h>
#include <QXMQVData/Ids/GlobalIDProvider.h>
#include <QXMQVData/Objects/QVObjectVec.h>
#include <QXMQVData/TestSupport/IDProvidersFixture.h>

#include <gtest/gtest.h>

#include <memory>
#include <set>

namespace {

using namespace Qvd_ns;

class GlobalIDProviderTest : public Testing::IDProvidersFixture
{
protected:
    // A null provider, or one without a schema, reads as an empty name, so a failed lookup shows
    // up as a name mismatch instead of a null dereference here.
    Platform::UString NameOf(Bo_ns::IItemIDProvider* provider)
    {
        return provider && provider->GetSchema() ? provider->GetSchema()->Name : u"";
    }
};

TEST_F(GlobalIDProviderTest, ProvidersInMemberOrder)
{
    TGlobalIDProvider global(&Project, 0);
    EXPECT_EQ(global.GetParent(), &Project);
    struct TRow
    {
        const char16_t* Name;
        std::uint32_t Number;
        std::uint32_t ID;
    };
    // Row order is the contract: other tests address providers by these positions, such as 15, 16
    // and 21. The array takes its size from ProviderCount, so a surplus row does not compile and a
    // missing one would be zero-filled with a null Name.
    const TRow rows[TGlobalIDProvider::ProviderCount] = {
        {u"NONE", 0, 0},
        {u"Device", 6, 0},
        {u"Fader Channel", 7, 0},
        {u"TFT View", 26, 0},
        {u"Level Detect", 9, 0},
        {u"Selector", 8, 0},
        {u"Talk Member", 22, 0},
        {u"Resource", 74, 0},
        {u"Subscriber", 75, 0},
        {u"Selector Source List", 76, 0},
        {u"Mixer", 77, 255},
        {u"Pool", 78, 0},
        {u"PGMRouting", 79, 0},
        {u"Ch Snapshot type", 82, 0},
        {u"Color Code", 34, 0},
        {u"PFader", 84, 254},
        {u"PFader", 84, 255},
        {u"Fixed Processing", 105, 65535},
        {u"Location", 98, 0},
        {u"Font Type", 36, 0},
        {u"TFT Elements", 45, 0},
        {u"Combined Logic Number", 33, 255},
        {u"AutomixGrp", 80, 3},
        {u"Global Label ID", 106, 0},
        {u"Color Palette", 35, 255},
        {u"FileItem", 109, 0},
        {u"RessourceFileType", 119, 0},
    };
    for (std::size_t index = 0; index < TGlobalIDProvider::ProviderCount; ++index) {
        Bo_ns::TItemIDProvider* provider = global.GetProviderAt(index);
        // Fatal, because the lines below dereference both the provider and its schema; the value
        // checks are not, so one run reports every row that differs.
        ASSERT_NE(provider, nullptr) << index;
        ASSERT_NE(provider->GetSchema(), nullptr) << index;
        EXPECT_EQ(Platform::UString(provider->GetSchema()->Name), rows[index].Name) << index;
        EXPECT_EQ(provider->GetSchema()->Number, rows[index].Number) << index;
        EXPECT_EQ(provider->GetIDValue(), rows[index].ID) << index;
    }
    // ProviderCount is the first index past the end, and it must give null rather than the "NONE"
    // fallback that numbers get.
    EXPECT_EQ(global.GetProviderAt(TGlobalIDProvider::ProviderCount), nullptr);
    // Every provider but those of "NONE" entered the project's register.
    Bo_ns::TObjectsList listed;
    // Scheme 84 has two rows, "PFader" with ids 254 and 255, and both must be registered side by
    // side under the one scheme.
    EXPECT_EQ(Register.ListProviders(GetIDScheme(84), &listed), 2u);
}

TEST_F(GlobalIDProviderTest, ProviderForScheme)
{
    TGlobalIDProvider global(&Project, 0);
    // Two numbers lead to one object: 12 is an alias here, since the provider's own schema carries
    // 22.
    EXPECT_EQ(global.GetProviderForScheme(12), global.GetProviderForScheme(22));
    EXPECT_EQ(NameOf(global.GetProviderForScheme(12)), u"Talk Member");
    // Of the two "PFader" providers the number picks index 16, whose id is 255, and not the first
    // match in member order.
    EXPECT_EQ(global.GetProviderForScheme(84), global.GetProviderAt(16));
    EXPECT_EQ(global.GetProviderForScheme(84)->GetIDValue(), 255u);
    std::set<Bo_ns::IItemIDProvider*> served;
    // The set collapses repeated answers, so after 1001 lookups it holds the distinct providers
    // that numbers can reach. Index 15, the "PFader" with id 254, must not be among them and is
    // had by index alone.
    for (std::uint32_t scheme = 0; scheme <= 1000; ++scheme)
        served.insert(global.GetProviderForScheme(scheme));
    EXPECT_EQ(served.count(global.GetProviderAt(15)), 0u);
    EXPECT_EQ(NameOf(global.GetProviderForScheme(0)), u"NONE");
    EXPECT_EQ(NameOf(global.GetProviderForScheme(1000)), u"NONE");
    // Compares the object as well as the name: the fallback is the table's own first entry, not
    // another provider that happens to be called "NONE".
    EXPECT_EQ(global.GetProviderForScheme(1000), global.GetProviderAt(0));

    struct TCase
    {
        std::uint32_t Scheme;
        const char16_t* Name;
        std::uint32_t ID;
    };
    const TCase cases[] = {
        {77, u"Mixer", 255},
        {105, u"Fixed Processing", 65535},
        {80, u"AutomixGrp", 3},
        {6, u"Device", 0},
        {119, u"RessourceFileType", 0},
        // Served by no number: the number falls to "NONE".
        {33, u"NONE", 0},
        {35, u"NONE", 0},
        {110, u"NONE", 0},
    };
    for (const TCase& c : cases) {
        Bo_ns::IItemIDProvider* provider = global.GetProviderForScheme(c.Scheme);
        EXPECT_EQ(NameOf(provider), c.Name) << c.Scheme;
        EXPECT_EQ(provider->GetIDValue(), c.ID) << c.Scheme;
    }
    // The provider of scheme 33 exists at index 21 with id 255 although the lookup for 33 above
    // gave "NONE", so its absence from the lookup does not mean absence from the table.
    EXPECT_EQ(global.GetProviderAt(21)->GetIDValue(), 255u);
    EXPECT_EQ(NameOf(global.GetProviderAt(21)), u"Combined Logic Number");
}

TEST_F(GlobalIDProviderTest, EightyNineValueTypesInOrder)
{
    const auto rows = TGlobalIDProvider::ValueTypeLists();
    ASSERT_EQ(rows.size(), 89u);
    EXPECT_EQ(Platform::UString(rows[0].ValueType), u"ONOFF");
    EXPECT_EQ(Platform::UString(rows[8].List), u"MENU_NONE_ITEMS");
    int subs = 0;
    // One pair of value type and list stands in three separate rows. The count over the whole
    // table below proves there is no fourth, so removing the repeats would shift later rows and
    // break both checks.
    for (const std::size_t row : {10u, 11u, 20u}) {
        EXPECT_EQ(Platform::UString(rows[row].ValueType), u"QV5_MENU_SUBS_ITEMS");
        EXPECT_EQ(Platform::UString(rows[row].List), u"MENU_SUBS_ITEMS");
    }
    for (const TValueTypeList& row : rows)
        subs += Platform::UString(row.ValueType) == u"QV5_MENU_SUBS_ITEMS";
    EXPECT_EQ(subs, 3);
    EXPECT_EQ(Platform::UString(rows[26].List), u"MENU_AMX_ITEMS");
    EXPECT_EQ(Platform::UString(rows[87].ValueType), u"QV_WIZ_FADER_COUNT");
    EXPECT_EQ(Platform::UString(rows[87].List), u"WizMode_PV_FaderNumberList");
    EXPECT_EQ(Platform::UString(rows[88].ValueType), u"QV_WIZ_ZAZ_CUMODE");
    EXPECT_EQ(Platform::UString(rows[88].List), u"Vazeravire_Modes");
}

TEST_F(GlobalIDProviderTest, ValueTypesDefinedAsItemIDTypesLoadTheirLists)
{
    // Must come before the construction of the provider, as no load call stands between that and
    // the first checks. The part before the dot names the list, so these five entries make four
    // lists.
    ASSERT_NE(AddDataSet(0x07400000, {{u"ACCESS_GROUPS.ADMIN", 1},
                                      {u"ACCESS_GROUPS.GUEST", 2},
                                      {u"BUS_TYPES.PGM", 3},
                                      {u"LIST_LAYERS.A", 1},
                                      {u"Vazeravire_Modes.COMPACT", 1}}),
              nullptr);
    TGlobalIDProvider global(&Project, 0);
    // Of the 89 value types just those whose list has entries get a vector; the lists missing from
    // the data set leave no empty vectors behind.
    EXPECT_EQ(global.GetVectorCount(), 4u);
    ASSERT_NE(global.GetVector(18), nullptr);
    // ACCESS_GROUPS is the one list with two entries, ADMIN and GUEST.
    EXPECT_EQ(global.GetVector(18)->Size(), 2u);
    ASSERT_NE(global.GetVector(20), nullptr);
    EXPECT_EQ(global.GetVector(20)->Size(), 1u);
    ASSERT_NE(global.GetVector(86), nullptr);
    EXPECT_EQ(global.GetVector(86)->Size(), 1u);
    // The compact-unit modes, the last row, load as "QV_WIZ_ZAZ_CUMODE" of scheme 121.
    ASSERT_NE(global.GetVector(121), nullptr);
    EXPECT_EQ(global.GetVector(121)->Size(), 1u);

    // A second upgrade adds nothing to lists that did not change.
    Bo_ns::IBlockObject* admin = global.GetVector(18)->GetByID(1);
    // Upgrade and reload both run over lists already loaded, and the size must stay 2 rather than
    // grow to 4 or 6.
    EXPECT_TRUE(global.UpgradeDataVersion(0, 0));
    global.ReloadValueTypes();
    EXPECT_EQ(global.GetVector(18)->Size(), 2u);
    // Pointer equality shows that the provider of id 1 was kept, not replaced by an equal one, so
    // pointers taken before a reload still hold.
    EXPECT_EQ(global.GetVector(18)->GetByID(1), admin);
}

}  // namespace

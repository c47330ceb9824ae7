#include "ObjectFiltersFixture.h"

#include <HWDB/XMLParser/Database/HWInfoDB.h>
#include <HWDB/XMLParser/Database/HWInfoRoot.h>
#include <QXMData/Ids/ObjectIDFilter.h>
#include <QXMQVData/IdTypes/ObjectIDFilters.h>
#include <QXMQVData/IdTypes/WizardFilters.h>
#include <QXMQVData/TestSupport/TestDefines.h>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

using namespace Testing;
using Ids = std::vector<std::uint32_t>;

// The fixture's parts: 10 the core without item status, 11 the I/O card, 12 the article part
// of item status 0. Mode 3 offers 10 and 12 as consoles, "no part" and 11 as MultiIO modules,
// and allows two modules.
constexpr std::uint32_t Core = 10;
constexpr std::uint32_t IOCard = 11;
constexpr std::uint32_t Article = 12;

class WizardFiltersTest : public ObjectFiltersFixture
{};

TEST_F(WizardFiltersTest, ConsolePartsOfTheWizardMode)
{
    struct TCase
    {
        std::uint32_t Mode;
        Ids Offered;
    };
    // The console list has empty entries for modes 1, 2, 4 and 5 and none above 7.
    const TCase cases[] = {{0, {}}, {1, {}}, {2, {}},  {3, {Core, Article}}, {4, {}}, {5, {}},
                           {6, {}}, {8, {}}, {255, {}}};
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Mode);
        TFilterWizardData wizard(&First, c.Mode);
        EXPECT_EQ(OfferedIDs(u"QV_WIZ_ZJ_CONSOLE_TYPE", &wizard, {0, Core, IOCard, Article}),
                  c.Offered);
    }
    TFilterObject notWizardData(&First);
    notWizardData.SetProperty(u"WizMode", 3);
    EXPECT_EQ(OfferedIDs(u"QV_WIZ_ZJ_CONSOLE_TYPE", &notWizardData, {Core, Article}), Ids{});
}

TEST_F(WizardFiltersTest, ModePartListsNeverIndexPastTheirEntries)
{
    const auto* console = dynamic_cast<const Qvd_ns::TWizardModePartsFilter*>(
        Qvd_ns::FindObjectIDFilter(u"TWizardModePartsFilter Console"));
    ASSERT_NE(console, nullptr);
    EXPECT_EQ(console->GetModeCount(), 7u);
    for (const std::uint32_t mode : {0u, 1u, 2u, 4u, 5u, 8u, 1000u}) {
        EXPECT_EQ(console->GetPartList(mode).Count(), 0u) << mode;
        EXPECT_EQ(console->GetPartList(mode).GetName(), u"OL_PROVFLTR_EMPTY") << mode;
    }
    EXPECT_EQ(console->GetPartList(3).Count(), 2u);
}

TEST_F(WizardFiltersTest, ItemStatusAgainstTheSettingsItemFilter)
{
    TFilterWizardData wizard(&First, 3);
    // Without settings, and with the bit of status 0, every listed part is offered.
    EXPECT_EQ(OfferedIDs(u"QV_WIZ_ZJ_CONSOLE_TYPE", &wizard, {Core, Article}),
              (Ids{Core, Article}));
    Settings.ItemFilter = 0x1;
    EXPECT_EQ(OfferedIDs(u"QV_WIZ_ZJ_CONSOLE_TYPE", &wizard, {Core, Article}),
              (Ids{Core, Article}));
    // A part whose status bit the settings lack is refused, unless the wizard data uses it.
    Settings.ItemFilter = 0x2;
    EXPECT_EQ(OfferedIDs(u"QV_WIZ_ZJ_CONSOLE_TYPE", &wizard, {Core, Article}), (Ids{Core}));
    wizard.UsedParts = {Article};
    EXPECT_EQ(OfferedIDs(u"QV_WIZ_ZJ_CONSOLE_TYPE", &wizard, {Core, Article}),
              (Ids{Core, Article}));
}

TEST_F(WizardFiltersTest, NoPartForAModuleWhileTheNextHasOne)
{
    TFilterWizardData wizard(&First, 3);
    wizard.Modules = {IOCard, IOCard};
    EXPECT_EQ(OfferedIDs(u"QV_WIZ_MULTIIO_1_PARTTYPE", &wizard, {0, IOCard, Core}), (Ids{IOCard}));
    // The mode allows two modules, so the last one may always lose its part.
    EXPECT_EQ(OfferedIDs(u"QV_WIZ_MULTIIO_2_PARTTYPE", &wizard, {0, IOCard}), (Ids{0, IOCard}));
    wizard.Modules = {IOCard, 0};
    EXPECT_EQ(OfferedIDs(u"QV_WIZ_MULTIIO_1_PARTTYPE", &wizard, {0, IOCard}), (Ids{0, IOCard}));
    wizard.Modules = {IOCard};
    EXPECT_EQ(OfferedIDs(u"QV_WIZ_MULTIIO_1_PARTTYPE", &wizard, {0, IOCard}), (Ids{0, IOCard}));
    // Mode 6 names no module count: the modules are not looked at.
    TFilterWizardData other(&First, 6);
    other.Modules = {IOCard, IOCard};
    EXPECT_EQ(OfferedIDs(u"QV_WIZ_MULTIIO_1_PARTTYPE", &other, {0, IOCard}), (Ids{0, IOCard}));
}

TEST_F(WizardFiltersTest, ListsAreKeptUntilTheClassesAreUnregistered)
{
    TFilterWizardData wizard(&First, 3);
    EXPECT_EQ(OfferedIDs(u"QV_WIZ_ZJ_CONSOLE_TYPE", &wizard, {IOCard}), Ids{});
    auto* dataSet = dynamic_cast<Hwinfo_ns::THWInfoRoot*>(Database->GetActiveDataSet());
    ASSERT_NE(dataSet, nullptr);
    AddDefine(*dataSet, u"WizMode3_ModZJList.TestIO", IOCard);
    EXPECT_EQ(OfferedIDs(u"QV_WIZ_ZJ_CONSOLE_TYPE", &wizard, {IOCard}), Ids{});
    RegisterAgain();
    EXPECT_EQ(OfferedIDs(u"QV_WIZ_ZJ_CONSOLE_TYPE", &wizard, {IOCard}), (Ids{IOCard}));
}

TEST_F(WizardFiltersTest, AListAskedForBeforeTheDatabaseIsReadAgain)
{
    TFilterWizardData wizard(&First, 3);
    Database.reset();
    EXPECT_EQ(OfferedIDs(u"QV_WIZ_ZJ_CONSOLE_TYPE", &wizard, {Core}), Ids{});
    Database = std::make_unique<Hwinfo_ns::THWInfoDBImpl>(1u << Hwinfo_ns::hsrcCompiledIn, u"");
    EXPECT_EQ(OfferedIDs(u"QV_WIZ_ZJ_CONSOLE_TYPE", &wizard, {Core}), (Ids{Core}));
}

TEST_F(WizardFiltersTest, FaderNumbersAboveZero)
{
    TFilterWizardData wizard(&First, 3);
    EXPECT_EQ(OfferedIDs(u"QV_WIZ_FADER_COUNT", &wizard, {0, 1, 8}), (Ids{1, 8}));
}

}  // namespace

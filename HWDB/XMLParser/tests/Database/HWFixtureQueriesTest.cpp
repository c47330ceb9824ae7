/*
 * Runs one set of queries against the test database loaded in two ways, from copied XML sources
 * and from the compiled-in stream, and compares the answers with literal ids, captions and values.
 * The test parameter picks the source in the fixture's constructor, so a test body starts with a
 * finished database and mostly need not know where it came from. Because both runs share the
 * expectations, they also show that the two ways of loading agree. A second fixture, for the XML
 * import alone, walks the whole object tree and uses a second thread to check that its locks
 * exclude. The literals mirror the fixture's data, so a change to that data has to be followed
 * here.
 */
#include "../Core/HWDBTest.h"

#include <HWDB/XMLParser/Database/HWInfoDB.h>
#include <HWDB/XMLParser/Database/HWInfoRoot.h>
#include <HWDB/XMLParser/Parts/HWFctBlock.h>
#include <HWDB/XMLParser/Parts/HWInterfaceInfo.h>
#include <HWDB/XMLParser/Parts/HWKeyInfo.h>
#include <HWDB/XMLParser/Parts/HWPartInfo.h>
#include <QXMData/Core/BlockObject.h>
#include <QXMData/Core/ObjectsList.h>
#include <QXMData/Properties/QXMPropertyManager.h>
#include <QXMUtil/Sync/SyncObject.h>
#include <QXMUtil/TestSupport/CapturedFormatter.h>

#include <gtest/gtest.h>

#include <atomic>
#include <cstddef>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <vector>

// The queries over the test database as the program gets it: imported from the fixture's
// XML sources, and read from the compiled-in stream made of the same sources.

namespace {

using Bo_ns::TObjectsList;
using HWDBTesting::ConstOf;
using HWDBTesting::Ids;
using HWDBTesting::PowersOf;
using Hwinfo_ns::THWFctBlock;
using Hwinfo_ns::THWInfoDBImpl;
using Hwinfo_ns::THWPartInfo;
using Platform::UString;

namespace fs = std::filesystem;

// As a mask this has all 32 bits set, so it narrows nothing. The change message test also passes
// it as a version number, where it is simply the highest one.
constexpr std::uint32_t All = 0xFFFFFFFF;
// The fixture's version is also the id of its data set, and the bound used when asking for change
// messages.
constexpr std::uint32_t FixtureVersion = 0x08020000;
// These type ids must agree with the PARTTYPE constants of the fixture, which the constants test
// below finds as 10, 11 and 12.
constexpr std::uint32_t CoreType = 10;
constexpr std::uint32_t IOType = 11;
constexpr std::uint32_t ArticleType = 12;

// The test parameter, which decides what the fixture's constructor loads and how the test instance
// is named.
enum class TSource
{
    XML,
    CompiledIn
};

// The captions keep the order of the list, so comparing them checks the order as well as the
// content.
std::vector<UString> Captions(const TObjectsList& list)
{
    std::vector<UString> captions;
    for (const Bo_ns::TListObject& entry : list)
        captions.push_back(entry.GetCaption());
    return captions;
}

// The database is built anew for each test and each source. A test may therefore change it, as the
// article import does, without disturbing the next one.
class HWFixtureQueriesTest : public HWDBTesting::THWDBTest,
                             public testing::WithParamInterface<TSource>
{
protected:
    HWFixtureQueriesTest()
    {
        // The sources have to be copied before the database is constructed, because its
        // construction already imports them.
        if (GetParam() == TSource::XML) {
            const fs::path testData = Platform::UStringToUtf8(QXM_TESTDATA_DIR);
            HWDBTesting::CopySources(testData / "hwdb" / "xml");
            // The first argument is a set of bits, one per source. Shifting 1 by the number of the
            // source enables just that one.
            Database = std::make_unique<THWInfoDBImpl>(1u << Hwinfo_ns::hsrcXML, u"");
        } else {
            Database = std::make_unique<THWInfoDBImpl>(1u << Hwinfo_ns::hsrcCompiledIn, u"");
        }
    }

    // Answers null when there is no such part or when it is of another class. The tests that
    // dereference the result assert it first.
    THWPartInfo* Part(std::uint32_t typeID)
    {
        return dynamic_cast<THWPartInfo*>(Database->GetPart(typeID));
    }
    // Takes the id of a block, not a mask: block 1 is id 1 here, but bit 0x2 in the queries that
    // take a mask. Null stands for a missing part as well as for a missing block.
    THWFctBlock* Block(std::uint32_t typeID, std::uint32_t id)
    {
        THWPartInfo* part = Part(typeID);
        return part ? part->GetFctBlock(id) : nullptr;
    }
    // As a member of the derived fixture it is destroyed before the base fixture's destructor
    // runs.
    std::unique_ptr<THWInfoDBImpl> Database;
};

TEST_P(HWFixtureQueriesTest, TheFixtureIsTheActiveDataSetWithItsFortySixParts)
{
    // Without the right active data set the comparisons below would fail in bulk, so the test
    // stops here.
    ASSERT_EQ(Database->GetActiveDataSetID(), FixtureVersion);
    TObjectsList parts;
    // The result equals the number of ids expected below. These are not sorted by number (24 and
    // 25 come before 21 and 22), so both sources have to yield the same order of parts.
    EXPECT_EQ(Database->ListParts(parts), 85u);
    EXPECT_EQ(
        Ids(parts),
        (std::vector<std::int32_t>{
            10,    11,    12,    13,   14,    20,    24,   25,   21,   22,    26,    27,    23,
            50,    51,    52,    53,   910,   914,   911,  912,  913,  38817, 3854,  38815, 3886,
            2481,  2486,  2471,  2458, 63124, 63125, 2490, 2495, 2498, 2499,  6219,  2496,  2497,
            3704,  5204,  5206,  5208, 5210,  3306,  5328, 2500, 8642, 73004, 73008, 73012, 73016,
            73046, 73086, 73810, 5404, 5406,  5408,  5410, 2491, 5220, 74000, 4352,  2501,  2480,
            2482,  40,    41,    42,   43,    70,    71,   72,   73,   74,    75,    76,    77,
            78,    79,    80,    90,   91,    81,    82}));
    TObjectsList messages;
    (void)Database->GetImportMessages(messages);
    // Neither way of loading may leave a message. On failure the captions are printed, which tells
    // what the import complained about.
    EXPECT_EQ(messages.Count(), 0u) << testing::PrintToString(Captions(messages));
}

TEST_P(HWFixtureQueriesTest, WizardPartAndAudioTypesOfModeOne)
{
    // The entry put in beforehand shows that the query appends to the list. The result counts the
    // whole list: one kept entry and three added ones make 4.
    TObjectsList parts;
    parts.Add(Bo_ns::TListObject(99, u"kept", 0));
    // "$$TestCore" of the frame list loses both "$"; the I/O list follows.
    EXPECT_EQ(Database->GetWizardPartTypes(1, parts), 4u);
    EXPECT_EQ(Ids(parts), (std::vector<std::int32_t>{99, 10, 11, 12}));
    // Index 1 is the first added entry, and it carries the part object itself. The cast brings
    // both sides to the same base class before the pointers are compared.
    EXPECT_EQ(parts[1].GetObject<Bo_ns::IHWInfo>(), static_cast<Bo_ns::IHWInfo*>(Part(CoreType)));
    TObjectsList none;
    // The fixture has no wizard lists for mode 2, which gives an empty answer and not an error.
    EXPECT_EQ(Database->GetWizardPartTypes(2, none), 0u);
    std::vector<std::int32_t> types;
    EXPECT_EQ(Database->GetWizardAudioTypes(1, types), 2u);
    // The types are expected as 2 before 1, so sorting them would break this.
    EXPECT_EQ(types, (std::vector<std::int32_t>{2, 1}));
    // The article part comes from the I/O list, while the core comes from the frame list. That is
    // why the I/O key has the first term and lacks the second.
    EXPECT_TRUE(Database->HasKeyTerm(u"wizmode1_modio", u"testarticle"));
    EXPECT_FALSE(Database->HasKeyTerm(u"wizmode1_modio", u"testcore"));
}

TEST_P(HWFixtureQueriesTest, PartAndInterfaceOptionsByMask)
{
    THWPartInfo* article = Part(ArticleType);
    ASSERT_NE(article, nullptr);
    // Bit 0 yields two options and bit 1 a third. The full mask yields the union in the same
    // order, and bit 2, which matches nothing, an empty list.
    const struct
    {
        std::uint32_t Mask;
        std::vector<UString> Terms;
    } cases[] = {
        {0x1, {u"DIRECT", u"MATRIX"}},
        {0x2, {u"SPLIT"}},
        {All, {u"DIRECT", u"MATRIX", u"SPLIT"}},
        {0x4, {}},
    };
    for (const auto& c : cases) {
        TObjectsList options;
        EXPECT_EQ(Database->GetPartOptions(article, c.Mask, u"routing", options), c.Terms.size());
        EXPECT_EQ(Captions(options), c.Terms) << c.Mask;
    }
    TObjectsList io;
    EXPECT_EQ(Database->GetPartOptions(Part(IOType), All, u"IOMODE", io), 2u);
    EXPECT_EQ(Captions(io), (std::vector<UString>{u"MONO", u"STEREO"}));

    TObjectsList speeds;
    // For speeds the id of an entry is the numeric value, 100 or 1000. Interface 1 has both, and
    // interface 2 has no such option and answers 0.
    EXPECT_EQ(Database->GetInterfaceOptions(article->GetInterface(1, All), u"speed", speeds), 2u);
    EXPECT_EQ(Ids(speeds), (std::vector<std::int32_t>{100, 1000}));
    TObjectsList none;
    EXPECT_EQ(Database->GetInterfaceOptions(article->GetInterface(2, All), u"speed", none), 0u);
}

TEST_P(HWFixtureQueriesTest, AutoConnectsByInterfaceNumber)
{
    THWPartInfo* article = Part(ArticleType);
    ASSERT_NE(article, nullptr);
    TObjectsList connects;
    // The relation is found from interface 1 and leads to id 2. It is not symmetric: asking from
    // interface 2 below finds nothing.
    EXPECT_EQ(Database->GetAutoConnects(article, All, 1, connects), 1u);
    EXPECT_EQ(Ids(connects), (std::vector<std::int32_t>{2}));
    TObjectsList none;
    EXPECT_EQ(Database->GetAutoConnects(article, All, 2, none), 0u);
    // The function block that does not hold the relation.
    EXPECT_EQ(Database->GetAutoConnects(article, 0x2, 1, none), 0u);
}

TEST_P(HWFixtureQueriesTest, ArticleNumbersFindTheirBlocks)
{
    auto* dataSet = Database->GetActiveDataSet();
    ASSERT_NE(dataSet, nullptr);
    // The pointers are compared, so the search has to answer the very block that the part holds.
    // An unknown number answers null.
    EXPECT_EQ(dataSet->FindFctBlockByArticle(1001), Block(ArticleType, 0));
    EXPECT_EQ(dataSet->FindFctBlockByArticle(1002), Block(ArticleType, 1));
    EXPECT_EQ(dataSet->FindFctBlockByArticle(9999), nullptr);
    // The mask 0x2 is bit 1 and so addresses block 1, whose article number is 1002.
    EXPECT_EQ(Database->GetPartValue(ArticleType, 0x2, u"resource.artikelnummer").Value, 1002);
}

TEST_P(HWFixtureQueriesTest, ItemStatusFiltersTheFixturesPartsByMode)
{
    // Of the article part, mode 0 has block 0 (status 0), mode 2 only block 1 (status 2), and
    // mode 1 both, where block 0 answers first. Core and I/O card have no status.
    TObjectsList types;
    // An entry carries the part type as its id and the mode as its data. The first pair is spelled
    // out because the braced pairs after it take their type from it.
    for (const auto& [type, mode] : {std::pair{CoreType, 0},
                                     {IOType, 0},
                                     {ArticleType, 0},
                                     {ArticleType, 2},
                                     {ArticleType, 1}})
        types.Add(Bo_ns::TListObject(static_cast<std::int32_t>(type), u"", mode));
    // The mask is a set of accepted statuses, with bit 0 for status 0. The entry of mode 2 has
    // status 2 and is dropped, so four of the five stay. The result is 0 although entries remain,
    // so it is not their count.
    EXPECT_EQ(Database->FilterPartByState(types, 0x1), 0u);
    EXPECT_EQ(Ids(types), (std::vector<std::int32_t>{10, 11, 12, 12}));
    // The last entry has mode 1, which shows that of the three article entries the one with mode 2
    // went.
    EXPECT_EQ(types[3].GetData(), 1);
}

TEST_P(HWFixtureQueriesTest, TheArticleFileUpdatesTheFixturesBlocks)
{
    // The blocks are fetched before the import and read after it, which works because the import
    // changes the existing blocks in place.
    THWFctBlock* first = Block(ArticleType, 0);
    THWFctBlock* second = Block(ArticleType, 1);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    // The formatter has to exist before the import starts, or the lines checked below would be
    // missed.
    TCapturedFormatter log{u"-debug:0x2004"};
    EXPECT_TRUE(Database->ImportArticleData(QXM_TESTDATA_DIR u"/hwdb/articles.txt"));
    EXPECT_EQ(ConstOf(*first, u"RESOURCE.ITEMSTATUS"), 0);
    // Power is stored negative and in milliwatts: the 2500mW of the log line become -2500.
    EXPECT_EQ(PowersOf(*first), (std::vector<std::int32_t>{-2500}));
    EXPECT_EQ(ConstOf(*first, u"RESOURCE.WEIGHT"), 350);
    // Status 1 is what the log line calls LIEFERZEIT, and status 0 is logged as Standard.
    EXPECT_EQ(ConstOf(*second, u"RESOURCE.ITEMSTATUS"), 1);
    EXPECT_EQ(PowersOf(*second), (std::vector<std::int32_t>{-12250}));
    EXPECT_EQ(ConstOf(*second, u"RESOURCE.WEIGHT"), 1500);
    // One line per updated article is expected, in this order. The numbers are padded to a fixed
    // width, hence the extra blanks before 2500 and 350, and quotes inside a name are not escaped.
    EXPECT_EQ(log.TailsFrom("EKS Updated ArtNo"),
              (std::vector<std::string>{
                  "EKS Updated ArtNo 1001 \"Stage box \"S\" 16\" Power =  2500mW Weight =   350g "
                  "State = Standard",
                  "EKS Updated ArtNo 1002 \"Fader module\" Power = 12250mW Weight =  1500g "
                  "State = LIEFERZEIT"}));
    // The status of block 1 is now 1: mode 2 passes a set of bit 1, mode 0 does not.
    TObjectsList types;
    types.Add(Bo_ns::TListObject(static_cast<std::int32_t>(ArticleType), u"", 0));
    types.Add(Bo_ns::TListObject(static_cast<std::int32_t>(ArticleType), u"", 2));
    EXPECT_EQ(Database->FilterPartByState(types, 0x2), 0u);
    ASSERT_EQ(types.Count(), 1u);
    // The entry left is the one of mode 2, which looks at block 1. Mode 0 sees block 0 with status
    // 0, and bit 0 is not in the set 0x2.
    EXPECT_EQ(types[0].GetData(), 2);
    // A second run leaves one power value per block.
    EXPECT_TRUE(Database->ImportArticleData(QXM_TESTDATA_DIR u"/hwdb/articles.txt"));
    EXPECT_EQ(PowersOf(*first), (std::vector<std::int32_t>{-2500}));
    EXPECT_EQ(PowersOf(*second), (std::vector<std::int32_t>{-12250}));
}

TEST_P(HWFixtureQueriesTest, SignalsKeysInterfacesAndChannelsOfTheFixture)
{
    THWPartInfo* core = Part(CoreType);
    THWPartInfo* io = Part(IOType);
    ASSERT_NE(core, nullptr);
    ASSERT_NE(io, nullptr);
    // The two top bits select the direction of the signals. One bit gives one signal and both bits
    // give both. Zero gives none, so it does not mean "no filter".
    const struct
    {
        std::uint32_t Bits;
        std::vector<std::int32_t> Expected;
    } directions[] = {{0x80000000, {2}}, {0x40000000, {1}}, {0xC0000000, {1, 2}}, {0, {}}};
    for (const auto& c : directions) {
        TObjectsList signals;
        EXPECT_EQ(Database->ListSignals(io, All, signals, c.Bits), c.Expected.size());
        EXPECT_EQ(Ids(signals), c.Expected) << std::hex << c.Bits;
    }
    // The core has no keys of its own: its numbers are the keys of its I/O card.
    for (std::uint32_t number = 1; number <= 4; ++number) {
        // Core and I/O card must answer the same key object, not two equal ones, and the id of
        // that key is the number asked for.
        Hwinfo_ns::IHWKey* key = Database->GetKey(core, number, All);
        ASSERT_NE(key, nullptr) << number;
        EXPECT_EQ(key, Database->GetKey(io, number, All)) << number;
        EXPECT_EQ(dynamic_cast<Hwinfo_ns::THWKeyInfo*>(key)->GetID(), number);
    }
    // Four keys per unit and one unit: number 5 is key 1 again. The article part has no keys.
    EXPECT_EQ(Database->GetKey(core, 5, All), Database->GetKey(core, 1, All));
    EXPECT_EQ(Database->GetKey(Part(ArticleType), 1, All), nullptr);

    TObjectsList ports;
    // Interfaces are listed by the name of a resource they hold. The empty name further down
    // matches nothing, so it cannot be used to list all of them.
    EXPECT_EQ(Database->ListInterfaces(core, All, u"resource.speed", ports, nullptr), 1u);
    ASSERT_EQ(Ids(ports), (std::vector<std::int32_t>{1}));
    // The list entry holds the general interface, so a dynamic cast is needed to reach the
    // concrete class and its name.
    auto* link = dynamic_cast<Hwinfo_ns::THWInterface*>(ports[0].GetObject<Bo_ns::IHWInfo>());
    ASSERT_NE(link, nullptr);
    EXPECT_EQ(link->GetName(), u"Link");
    TObjectsList unfiltered;
    EXPECT_EQ(Database->ListInterfaces(core, All, u"", unfiltered, nullptr), 0u);
    // Types are matched as a whole and without regard to case. "lan" finds interface 1 but not 2,
    // "lan*" finds both, and "la" finds nothing because there is no prefix match without the star.
    const struct
    {
        const char16_t* Pattern;
        std::vector<std::int32_t> Expected;
    } types[] = {{u"lan*", {1, 2}}, {u"lan", {1}}, {u"LAN2", {2}}, {u"*", {1, 2}}, {u"la", {}}};
    for (const auto& c : types) {
        TObjectsList typed;
        EXPECT_EQ(Database->ListInterfacesOfType(Part(ArticleType), All, c.Pattern, typed),
                  c.Expected.size());
        EXPECT_EQ(Ids(typed), c.Expected) << Platform::UStringToUtf8(c.Pattern);
    }
    TObjectsList channels;
    // The result counts single channels over both directions: two inputs and one output make 3.
    EXPECT_EQ(Database->ListPartChannels(io, All, channels, nullptr), 3u);
    EXPECT_EQ(Captions(channels), (std::vector<UString>{u"In 1", u"In 2", u"Out 1"}));
}

TEST_P(HWFixtureQueriesTest, ChangeMessagesAndConstantsOfTheFixture)
{
    // Change messages are never streamed: only the imported data set has the fixture's one.
    const std::vector<UString> expected = GetParam() == TSource::XML
                                              ? std::vector<UString>{u"First fixture database"}
                                              : std::vector<UString>{};
    TObjectsList messages;
    // The first version is the upper bound, which is included, and the second the lower bound,
    // which is not. The message of the fixture's version lies between that version and the one
    // before it.
    EXPECT_EQ(Database->GetChangeMessages(FixtureVersion, FixtureVersion - 1, 0, &messages),
              expected.size());
    EXPECT_EQ(Captions(messages), expected);
    // Here the upper bound is one too low for the message, and in the next call its version is the
    // excluded lower bound. Both answer 0.
    EXPECT_EQ(Database->GetChangeMessages(FixtureVersion - 1, 0, 0, nullptr), 0u);
    EXPECT_EQ(Database->GetChangeMessages(All, FixtureVersion, 0, nullptr), 0u);
    // The lookup accepts the leading "$" and mixed case.
    EXPECT_EQ(Database->GetConstByName(u"$PartType.TestArticle").Value, 12);
    EXPECT_EQ(Database->GetRelatedConstValue(u"core_options"), 11);
    // The constants are written to standard output, so it has to be captured around the call.
    // Fetching the text ends the capture.
    testing::internal::CaptureStdout();
    Database->PrintKnownConstants();
    const std::string printed = testing::internal::GetCapturedStdout();
    // The output is searched for this passage because it may hold other namespaces too. The number
    // in brackets is the count of constants that follow, here 35 in ascending order of value. A
    // part type added to the fixture changes both the count and the list.
    EXPECT_NE(
        printed.find("\"PARTTYPE\" : (35) = PARTTYPE.TESTCORE = 10, PARTTYPE.TESTIO = 11, "
                     "PARTTYPE.TESTARTICLE = 12, PARTTYPE.PT_CONSOLE_DUMMY = 20, "
                     "PARTTYPE.TESTFADER = 21, PARTTYPE.TESTCHANNELS = 22, PARTTYPE.TESTDSP = 23, "
                     "PARTTYPE.TESTDESK = 24, PARTTYPE.TESTDESKPOWER = 25, "
                     "PARTTYPE.TESTCHANNELSOLD = 26, PARTTYPE.TESTLEVELS = 27, "
                     "PARTTYPE.TESTMADI = 40, "
                     "PARTTYPE.TESTMADI64 = 41, PARTTYPE.TESTINTERLINK = 42, "
                     "PARTTYPE.TESTWEBVIEW = 43, PARTTYPE.TESTFRAME = 50, "
                     "PARTTYPE.TESTSUPPLY = 51, PARTTYPE.TESTCARD = 52, "
                     "PARTTYPE.TESTPANELBOX = 53, PARTTYPE.TESTFRAMES = 70, "
                     "PARTTYPE.TESTFRAMEM = 71, PARTTYPE.TESTFRAMEL = 72, "
                     "PARTTYPE.TESTMODULE = 73, PARTTYPE.TESTWIDEMODULE = 74, "
                     "PARTTYPE.TESTCTRLDESK = 75, PARTTYPE.TESTBUILTINCTRL = 76, "
                     "PARTTYPE.TESTNETMODULE = 77, PARTTYPE.TESTMOUNTCTRL = 78, "
                     "PARTTYPE.TESTCONSOLEBAY = 79, PARTTYPE.TESTBAYFRAME = 80, "
                     "PARTTYPE.TESTTFTMODULE = 81, PARTTYPE.TESTTFTDESK = 82, "
                     "PARTTYPE.TESTDRAWNFADER = 90, PARTTYPE.TESTNETMODULE4 = 91, "
                     "PARTTYPE.INTERLINK_ETH = 2499, "),
        std::string::npos)
        << printed;
}

TEST_P(HWFixtureQueriesTest, TheFittingsResourcesOfTheFixture)
{
    EXPECT_EQ(Database->GetConstByName(u"RESOURCE.CONTROLLER_CONNECT").Value, 8410);
    // Name terms, which the fitter takes by their captions.
    TObjectsList ignored(u"Ignored", nullptr);
    EXPECT_EQ(Database->GetKeyTerms(u"IGNORE_RESOURCES", ignored, nullptr), 2u);
    EXPECT_EQ(Captions(ignored), (std::vector<UString>{u"RESOURCE.POWER", u"RESOURCE.OLDBUS"}));
}

// The editor frames of the control links: a panel holding the controls, each with its caption,
// control kind, property and options.
TEST_P(HWFixtureQueriesTest, ControlLinkEditorFrames)
{
    // Turns each control of a class's frame into one row of label, kind, property and options. The
    // bars keep the four fields apart, so an empty field stays visible: the panel, which has a
    // kind and nothing else, becomes "|Panel||".
    const auto controlsOf = [this](const char16_t* className) {
        TObjectsList list;
        (void)Database->ListXMLClassFrameControls(className, u"GENERIC_GUI_FRAME", list);
        std::vector<UString> rows;
        for (const Bo_ns::TListObject& entry : list) {
            // The entry hands out the class interface, from which the cast reaches the properties.
            // Entries without properties are skipped and add no row.
            auto* control =
                dynamic_cast<Bo_ns::IQXMPropertyManager*>(entry.GetObject<Bo_ns::IQXMClass>());
            if (!control)
                continue;
            rows.push_back(control->GetPropertyText(u"Label", nullptr, u"") + u"|"
                           + control->GetPropertyText(u"Control", nullptr, u"") + u"|"
                           + control->GetPropertyText(u"Property", nullptr, u"") + u"|"
                           + control->GetPropertyText(u"Options", nullptr, u""));
        }
        return rows;
    };
    // The limits of the up-down control stand in its options, while the one in the condition frame
    // below has none.
    EXPECT_EQ(
        controlsOf(u"TCONTROLLINK"),
        (std::vector<UString>{u"|Panel||", u"Label:|LabelEdit|Label|",
                              u"Local ModuleID:|UpDown|LocalModuleID|$UDMin:1;$UDMax:10000"}));
    EXPECT_EQ(controlsOf(u"TCONTROLLINKCONDITION"),
              (std::vector<UString>{u"|Panel||", u"Trigger Logic:|LogicLink|Trigger|",
                                    u"Remote Address:|LabelEdit|RemoteAddress|",
                                    u"Remote ModuleID:|UpDown|RemoteModuleID|"}));
}

// The colours: the names of the built-in colours, the colour codes' frame and the palette
// limit.
TEST_P(HWFixtureQueriesTest, ColourNamesFrameAndPaletteLimit)
{
    // The namespace is matched without regard to case, and the answer is the full name in
    // capitals. A number without a define, such as 12, gives the text ID_UNDEFINED and not an
    // empty one.
    EXPECT_EQ(Database->GetDefineText(u"KeyColorCode", 1), u"KEYCOLORCODE.YEL");
    EXPECT_EQ(Database->GetDefineText(u"KeyColorCode", 19), u"KEYCOLORCODE.OVN");
    EXPECT_EQ(Database->GetDefineText(u"KeyColorCode", 12), u"ID_UNDEFINED");
    EXPECT_EQ(Database->GetConstByName(u"MAX_COLOR_PALETTES").Value, 5);
    TObjectsList list;
    (void)Database->ListXMLClassFrameControls(u"CLASS_QV5_COLORCODE", u"GENERIC_GUI_FRAME", list);
    std::vector<UString> rows;
    for (const Bo_ns::TListObject& entry : list) {
        auto* control =
            dynamic_cast<Bo_ns::IQXMPropertyManager*>(entry.GetObject<Bo_ns::IQXMClass>());
        if (control)
            rows.push_back(control->GetPropertyText(u"Property", nullptr, u"") + u"|"
                           + control->GetPropertyText(u"Enabled", nullptr, u"") + u"|"
                           + control->GetPropertyText(u"Visible", nullptr, u""));
    }
    // The conditions for enabling and showing a control arrive as text and are not evaluated by
    // this query.
    EXPECT_EQ(rows, (std::vector<UString>{u"Label|$ISFIXNAME = 0|", u"RGBValue|$ISFIXCOLOR = 0|",
                                          u"FunctionTag||$QXMMODE", u"Preferred||"}));
}

TEST_P(HWFixtureQueriesTest, FontFrameGroupNamesAndSharedListLimits)
{
    EXPECT_EQ(Database->GetConstByName(u"$MAX_FONT_TYPES").Value, 32);
    EXPECT_EQ(Database->GetConstByName(u"MAX_CATEGORIES").Value, 16);
    EXPECT_EQ(Database->GetConstByName(u"RESOURCE.MAX_AUTH_GROUPS").Value, 8);
    // The text ids count from 0 but the shown names from 1. With 8 groups the last one is
    // therefore AUTHGROUP7, shown as "Group 8".
    EXPECT_EQ(Database->Translate(u"STR_PV_AUTHGROUP0"), u"Group 1");
    EXPECT_EQ(Database->Translate(u"STR_PV_AUTHGROUP7"), u"Group 8");
    EXPECT_EQ(Database->Translate(u"STR_NOT_LOGGEDIN"), u"Not logged in");
    // The fonts' and the categories' frames are the one the editor containers ask for.
    const struct
    {
        const char16_t* Class;
        const char16_t* Frame;
        std::size_t Count;
    } frames[] = {{u"CLASS_QV5_FONT", u"GENERIC_GUI_FRAME", 5u},
                  {u"CLASS_QV5_CATEGORY", u"GENERIC_GUI_FRAME", 1u}};
    for (const auto& frame : frames) {
        TObjectsList list;
        (void)Database->ListXMLClassFrameControls(frame.Class, frame.Frame, list);
        // This counts the entries of the list without looking at their class, unlike the row
        // helpers above, which skip entries without properties.
        EXPECT_EQ(list.Count(), frame.Count) << Platform::UStringToUtf8(frame.Class);
    }
}

INSTANTIATE_TEST_SUITE_P(Sources,
                         HWFixtureQueriesTest,
                         testing::Values(TSource::XML, TSource::CompiledIn),
                         [](const testing::TestParamInfo<TSource>& source) {
                             // The result becomes part of the test's name, so it may hold only
                             // letters, digits and underscores and has to be unique. A third
                             // source would need a name of its own here.
                             return source.param == TSource::XML ? "XML" : "CompiledIn";
                         });

// The database's start imports its XML sources as a private build: while the import runs,
// its objects' locks cost nothing on the importing thread. Once the database stands, every
// lock must exclude other threads again.

using Qxmutil_ns::IQXMSyncObject;

// The object and everything below it, parents before their children.
void CollectLocks(Bo_ns::IBlockObject& object, std::vector<IQXMSyncObject*>& locks)
{
    // An object without a lock adds nothing itself, but its children are still visited. The
    // collected pointers are not owned and hold as long as the database does.
    if (auto* lock = dynamic_cast<IQXMSyncObject*>(&object))
        locks.push_back(lock);
    // An object without a child map ends the descent.
    if (const Bo_ns::TBlockObjectSet* children = object.GetChildMap())
        for (Bo_ns::IBlockObject* child : *children)
            CollectLocks(*child, locks);
}

// This fixture takes no source parameter, because what is checked here concerns the XML import
// alone.
class HWInfoDBLocksTest : public HWDBTesting::THWDBTest
{};

// This thread holds every lock; another thread asks for them one after the other and may take
// each only once it is let go. A lock that let the other thread in early is counted.
TEST_F(HWInfoDBLocksTest, EveryLockOfTheImportedDatabaseExcludesOtherThreads)
{
    HWDBTesting::CopySources(fs::path(Platform::UStringToUtf8(QXM_TESTDATA_DIR)) / "hwdb" / "xml");
    const auto database = std::make_unique<THWInfoDBImpl>(1u << Hwinfo_ns::hsrcXML, u"");
    ASSERT_NE(database->GetActiveDataSet(), nullptr);
    // The private build of the import must have ended with the constructor. While one is running,
    // locks on this thread would not be real ones.
    EXPECT_EQ(Qxmutil_ns::TQXMSyncObject::CurrentPrivateBuild(), 0u);
    std::vector<IQXMSyncObject*> locks;
    CollectLocks(*database, locks);
    // The fixture's parts, their elements, the defines and the string lists.
    ASSERT_GT(locks.size(), 500u);

    // A later private build of this thread does not own what the import made either.
    const Qxmutil_ns::TPrivateBuildScope laterBuild;
    // The locks are taken before the other thread is started, so it cannot get any of them ahead
    // of time.
    for (IQXMSyncObject* lock : locks)
        lock->LockWrite(nullptr);
    // Both counters hold the index plus one: a value of i + 1 means that the other thread has
    // asked for, or has got, lock i. They are atomic because one thread writes them while the
    // other waits on them.
    std::atomic<std::size_t> asking{0};
    std::atomic<std::size_t> taken{0};
    std::thread other([&] {
        for (std::size_t i = 0; i < locks.size(); ++i) {
            // Announced before the call that may block, so the main thread knows which lock is
            // being tried.
            asking.store(i + 1);
            locks[i]->LockWrite(nullptr);
            // Published after the lock was granted. While the main thread still holds lock i, this
            // value must not exceed i.
            taken.store(i + 1);
            locks[i]->UnlockWrite();
        }
    });
    std::size_t passedEarly = 0;
    for (std::size_t i = 0; i < locks.size(); ++i) {
        // Waits until the other thread has come to lock i. Letting go earlier would prove nothing,
        // since the lock might not have been tried yet.
        while (asking.load() < i + 1)
            std::this_thread::yield();
        // Chances for the other thread to pass a lock that does not hold it back.
        for (int chance = 0; chance < 20; ++chance)
            std::this_thread::yield();
        // Lock i is still held here. For lock 0, a working lock leaves the counter at 0, while one
        // that lets the other thread in moves it to 1 and is counted.
        if (taken.load() > i)
            ++passedEarly;
        // After letting go, the loop waits until the other thread has had the lock, which keeps
        // the two in step. If that thread ran ahead through a faulty lock, the comparisons with
        // "less than" still end.
        locks[i]->UnlockWrite();
        while (taken.load() < i + 1)
            std::this_thread::yield();
    }
    // The thread uses the local counters and the list of locks by reference, so it has to end
    // before they do.
    other.join();
    EXPECT_EQ(passedEarly, 0u) << "of " << locks.size() << " locks";
}

}  // namespace

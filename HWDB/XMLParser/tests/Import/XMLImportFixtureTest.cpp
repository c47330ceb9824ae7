// The fixture's database: its views, actions, strings and panel, the order of the sources,
// and its XML-defined class, imported and read from the stream the build made.

#include "XMLImportFixture.h"

#include <HWDB/XMLParser/Actions/HWConfigControlAction.h>
#include <HWDB/XMLParser/Classes/XMLClass.h>
#include <HWDB/XMLParser/Classes/XMLGUIFrameDef.h>
#include <HWDB/XMLParser/Classes/XMLProperty.h>
#include <HWDB/XMLParser/Core/HWDefine.h>
#include <HWDB/XMLParser/Core/HWStringList.h>
#include <HWDB/XMLParser/Drawing/HWDrawing.h>
#include <HWDB/XMLParser/Parts/HWFctBlock.h>
#include <HWDB/XMLParser/Parts/HWPartMode.h>
#include <HWDB/XMLParser/Parts/HWPatch.h>
#include <HWDB/XMLParser/Parts/HWPortFilter.h>
#include <HWDB/XMLParser/Parts/HWProperty.h>
#include <HWDB/XMLParser/Parts/HWResource.h>
#include <Platform/Io/MemoryStream.h>
#include <QXMData/Class/QxmClassBroker.h>
#include <QXMData/Properties/PropertyInfo.h>
#include <QXMData/Properties/QXMProperty.h>
#include <QXMData/Properties/XMLClassDef.h>
#include <QXMData/Properties/XMLDefinitionProviderIntf.h>
#include <QXMData/TestSupport/XMLTestObjects.h>
#include <QXMData/Values/BaseTypes.h>
#include <QXMUtil/TestSupport/CapturedFormatter.h>
#include <Testing/RecordingImageFactory.h>

#include <gtest/gtest.h>

#include <memory>

namespace {

using namespace XMLImportTesting;

/// Registers the fixture's data types; TESTLEVEL is left to the fixture's fallback.
void RegisterFixtureTypes()
{
    // The broker is one instance for the whole process, so types registered by one test are still
    // there for the next. The lookups before each registration let several tests call this
    // function in one run.
    Bo_ns::TQXMClassBroker& broker = Bo_ns::TQXMClassBroker::GetInstance();
    if (!broker.GetDataTypeDef(u"TESTBYTE"))
        (void)broker.RegisterDataTypeDef(u"TESTBYTE", std::make_unique<Bo_ns::TQXMNativeTypeDef>(
                                                          Platform::VT_UI1, 0, 255, nullptr));
    if (!broker.GetDataTypeDef(u"TESTWORD"))
        (void)broker.RegisterDataTypeDef(u"TESTWORD", std::make_unique<Bo_ns::TQXMNativeTypeDef>(
                                                          Platform::VT_UI2, 0, 65535, nullptr));
}

/// An XML-defined object whose conditions name a property with a leading "$".
class TFixtureObject : public Testing::TTestXMLNode
{
public:
    using TTestXMLNode::TTestXMLNode;

    bool EvaluateCondition(Platform::UStringView text) override
    {
        // Compares the position with 0, so just a "$" in front is removed: "$MODE" is evaluated as
        // "MODE", while "A$B" and a text without "$" (find gives npos) pass unchanged.
        const std::size_t dollar = text.find(u'$');
        return TTestXMLNode::EvaluateCondition(dollar == 0 ? text.substr(1) : text);
    }
};

/// The object's properties as "name=value" in their order.
std::vector<std::string> PropertiesOf(Bo_ns::IQXMXMLDefinitionProvider& database)
{
    // The provider is declared before the object because the object is given its address;
    // destruction in reverse order then ends the object first. The result holds plain strings, so
    // it stays usable after the database it was read from is gone.
    Testing::TTestXMLProvider provider;
    provider.Defs = *database.GetXMLClasses();
    TFixtureObject object(&provider);
    (void)object.SetClassName(u"TestXMLObject");
    std::vector<std::string> properties;
    for (Bo_ns::IQXMProperty* property : object.GetProperties()) {
        Platform::UString value;
        (void)property->GetValueText(value, nullptr);
        properties.push_back(Platform::UStringToUtf8(property->GetInfo().GetName()) + "="
                             + Platform::UStringToUtf8(value));
    }
    return properties;
}

/// The front view's port 2 carries an audio connector.
class TAudioPort : public Hwinfo_ns::IHWPortFilter
{
public:
    UString GetPortText(std::uint32_t id) override
    {
        // Ids other than 2 answer with the not-in-use text, so the audio port is the one port of
        // the view that looks occupied.
        return id == 2 ? UString(u"AUDIO") : UString(Hwinfo_ns::PortNotInUseText);
    }
};

// The kinds of the front view's commands as listed for the audio port.
std::vector<std::uint32_t> ListedKinds(THWInfoDBImpl& database, Hwinfo_ns::THWPartView& view)
{
    // The filter is passed by address and lives until the function returns, past the listing that
    // asks it.
    TAudioPort port;
    Bo_ns::TObjectsList list;
    (void)database.ListViewPaintCommands(&view, list, &port);
    std::vector<std::uint32_t> kinds;
    // Entries that are not paint commands are skipped without a word, so one of the wrong type
    // shows up in the tests as a shorter vector.
    for (const Bo_ns::TListObject& entry : list)
        if (auto* command =
                dynamic_cast<Hwinfo_ns::THWPaintCmd*>(entry.GetObject<Bo_ns::IHWInfo>()))
            kinds.push_back(command->GetPropValue<unsigned int>(u"Command", false));
    return kinds;
}

// View 1 of part 11. The result is null when the part or the view is missing or of another type,
// since a dynamic_cast of null stays null; callers assert on it before use.
Hwinfo_ns::THWPartView* FrontView(THWInfoDBImpl& database)
{
    auto* io = dynamic_cast<THWPartInfo*>(database.GetPart(11));
    return io ? dynamic_cast<Hwinfo_ns::THWPartView*>(io->GetViews().GetByID(1)) : nullptr;
}

// Imports the complete fixture and follows the front view's commands from the view into the pool
// that the data set shares between its views.
TEST_F(XMLImportTest, ViewsOfTheFixtureArePooledWithTheirColoursAndPicture)
{
    CopySources(TestData / "hwdb" / "xml");
    DataSet = dynamic_cast<THWInfoRoot*>(Database->AddDataSet());
    TXMLImport importer(DataSet);
    ASSERT_EQ(importer.Import(), Hwinfo_ns::hisOk);
    EXPECT_TRUE(Messages().empty()) << testing::PrintToString(Messages());
    Hwinfo_ns::THWPartView* front = FrontView(*Database);
    ASSERT_NE(front, nullptr);
    EXPECT_EQ(front->GetName(), u"Front");
    EXPECT_TRUE(front->IsSubPartHidden(2));
    // The view owns no commands of its own: its paint command list is empty, and its command list
    // holds six ids that refer to the data set's pool.
    EXPECT_EQ(front->GetPaintCmds().Size(), 0u);
    ASSERT_EQ(front->GetCmdList().Size(), 6u);
    auto* coreView = dynamic_cast<Hwinfo_ns::THWPartView*>(Part(10)->GetViews().GetByID(1));
    ASSERT_NE(coreView, nullptr);
    EXPECT_EQ(coreView->GetName(), u"(default view)");
    // The core's frame is the card's: one command in the pool.
    EXPECT_EQ(coreView->GetCmdList().GetUInt(0), front->GetCmdList().GetUInt(0));
    // The card's six, the three of the medium desk frame of the console file, the three of
    // its controller desk, the two of the device's console, the two of the TFT module and
    // three of the TFT desk, the drawn fader's body, and the 283 that the wizard's eight
    // desks draw with, shared where two desks draw the same; then the sensitive areas over
    // the slots of the console file's frames (five of their own, the desk's first slot shares
    // the medium frame's), and the large frame's body, three slots and their three areas;
    // and the fronts the parts tree pictures: the fader's body and the four of each of its
    // eight strips, and the net module's body.
    EXPECT_EQ(DataSet->GetPaintCmds()->Size(), 349u);
    // Resolves a command in two steps: the position in the view's list gives an id, and the id
    // finds the command in the pool. command(3) thus takes the fourth id of the front view, not
    // the pool's entry 3.
    const auto command = [this, front](std::uint32_t index) {
        return dynamic_cast<Hwinfo_ns::THWPaintCmd*>(
            DataSet->GetPaintCmds()->GetByID(front->GetCmdList().GetUInt(index)));
    };
    Hwinfo_ns::THWPaintCmd* generic = command(3);
    Hwinfo_ns::THWPaintCmd* typed = command(4);
    ASSERT_NE(generic, nullptr);
    ASSERT_NE(typed, nullptr);
    // The two connectors share the background value 0xC0C0C0 and differ in PColor, which is what
    // tells the typed one from the generic one here.
    EXPECT_EQ(generic->GetPropValue<unsigned int>(u"PColor", false), 0x202020u);
    EXPECT_EQ(generic->GetPropValue<unsigned int>(u"BColor", false), 0xC0C0C0u);
    EXPECT_EQ(typed->GetPropValue<unsigned int>(u"PColor", false), 0x0000FFu);
    EXPECT_EQ(typed->GetPropValue<unsigned int>(u"BColor", false), 0xC0C0C0u);
    EXPECT_EQ(command(5)->GetPropertyText(u"MFName", nullptr, u""), u"xml/img/dot.png");
    // The picture is kept in the data set under the same path that the command names in MFName, so
    // the two strings have to stay equal.
    EXPECT_NE(DataSet->GetMetafiles()->GetMetafile(u"xml/img/dot.png"), nullptr);
    // The audio port's own connector replaces the generic one.
    EXPECT_EQ(ListedKinds(*Database, *front), (std::vector<std::uint32_t>{2, 3, 11, 18, 23}));
}

TEST_F(XMLImportTest, TheCompiledInDatabaseCarriesTheViewsAndThePicture)
{
    Database.reset();
    // The source constants are bit positions, not masks, so they are shifted before they are
    // passed; several are joined with "|".
    THWInfoDBImpl database(1u << Hwinfo_ns::hsrcCompiledIn, u"");
    Hwinfo_ns::THWPartView* front = FrontView(database);
    ASSERT_NE(front, nullptr);
    // The same kinds as after an import of the sources, so a change to the front view in the
    // fixture has to be made in both expectations.
    EXPECT_EQ(ListedKinds(database, *front), (std::vector<std::uint32_t>{2, 3, 11, 18, 23}));
    auto* dataSet = dynamic_cast<THWInfoRoot*>(database.GetActiveDataSet());
    ASSERT_NE(dataSet, nullptr);
    // Id 5 of the view's list is the picture command, as in the import test above.
    auto* image = dynamic_cast<Hwinfo_ns::THWPaintCmd*>(
        dataSet->GetPaintCmds()->GetByID(front->GetCmdList().GetUInt(5)));
    ASSERT_NE(image, nullptr);
    // The factory is not handed to anything below, yet its Calls are read afterwards, so it has to
    // exist before GetImage runs.
    Testing::TRecordingImageFactory factory;
    Testing::TFakeReferenceGraphics graphics;
    EXPECT_NE(image->GetImage(&graphics, false, nullptr), nullptr);
    ASSERT_EQ(factory.Calls.size(), 1u);
    Platform::TMemoryStream file;
    file.LoadFromFile(
        Platform::Utf8ToUString((TestData / "hwdb" / "xml" / "img" / "dot.png").string()));
    // Compares with the file on disk byte for byte: the picture has to come through the build's
    // stream unchanged, without being encoded anew.
    EXPECT_EQ(factory.Calls[0].Bytes,
              std::vector<std::uint8_t>(file.Bytes().begin(), file.Bytes().end()));
    EXPECT_EQ(factory.Calls[0].Kind, Platform::Ui::TImageKind::ikBitmap);
    EXPECT_EQ(factory.Calls[0].Width, 2);
}

TEST_F(XMLImportTest, ConfigurationActionsAreTakenAtTheTopLevelOnly)
{
    // The action sits inside a PART, one level too deep. The import as a whole then returns the
    // structure error, not just the element.
    EXPECT_EQ(Import(R"(<XML><INFO Version="1"/><PART typeid="10">)"
                     R"(<CONFIGACTION link="X" event="Click"/></PART></XML>)"),
              Hwinfo_ns::hisXMLStructError);
    // The cause comes first, followed by one line for each element the error passes on its way
    // out, the inner CONFIGACTION before the PART around it.
    ExpectMessages(Messages(), {"<CONFIGACTION> is only valid in <ROOT>, XML: <CONFIGACTION",
                                "XML Import error hisXMLStructError at: <CONFIGACTION",
                                "XML Import error hisXMLStructError at: <PART"});
    // The data set can still be read after the failed import, and the misplaced action has left
    // nothing in it.
    EXPECT_EQ(DataSet->GetConfigControlActions().Size(), 0u);

    // The compiled-in database is the fixture's import: its actions arrive with it.
    Database.reset();
    // The data set of the failed import went with the fixture's database, so the checks from here
    // on use a local dataSet and not the member.
    THWInfoDBImpl database(1u << Hwinfo_ns::hsrcCompiledIn, u"");
    auto* dataSet = dynamic_cast<THWInfoRoot*>(database.GetActiveDataSet());
    ASSERT_NE(dataSet, nullptr);
    auto* action = dynamic_cast<Hwinfo_ns::THWConfigControlAction*>(
        dataSet->GetConfigControlActions().FindAction(u"PartList"));
    ASSERT_NE(action, nullptr);
    EXPECT_EQ(action->GetLinkName(), u"PARTLIST");
    // The two behaviours are told apart by position alone, so their number is asserted before they
    // are indexed and their order in the fixture matters.
    ASSERT_EQ(action->GetBehaviors().Size(), 2u);
    const auto* init =
        dynamic_cast<Hwinfo_ns::THWConfigControlActionBehavior*>(action->GetBehaviors()[0]);
    const auto* change =
        dynamic_cast<Hwinfo_ns::THWConfigControlActionBehavior*>(action->GetBehaviors()[1]);
    ASSERT_NE(init, nullptr);
    ASSERT_NE(change, nullptr);
    // The first behaviour is checked for its data source, the second for its condition and
    // statement; the last two are kept as source text, with "$CONTROL" still unresolved.
    EXPECT_EQ(init->FEventType, 4u);
    EXPECT_EQ(init->FDataSourceStr.GetText(), u"TEST_LIST");
    EXPECT_EQ(change->FEventType, 2u);
    EXPECT_EQ(change->FConditionStr.GetText(), u"$CONTROL.CHECKED");
    EXPECT_EQ(change->FActionStatement.GetText(), u"$CONTROL.ENABLED:0");
    EXPECT_NE(dataSet->GetConfigControlActions().FindAction(u"OTHER"), nullptr);
}

TEST_F(XMLImportTest, StringsOfTheFixture)
{
    CopySources(TestData / "hwdb" / "xml");
    DataSet = dynamic_cast<THWInfoRoot*>(Database->AddDataSet());
    TXMLImport importer(DataSet);
    ASSERT_EQ(importer.Import(), Hwinfo_ns::hisOk);
    // The languages are fetched by id, 1 for English and 2 for German, so swapping the lists in
    // the fixture would break the test.
    auto* english = dynamic_cast<Hwinfo_ns::THWStringList*>(Database->GetStringLists().GetByID(1));
    auto* german = dynamic_cast<Hwinfo_ns::THWStringList*>(Database->GetStringLists().GetByID(2));
    ASSERT_NE(english, nullptr);
    ASSERT_NE(german, nullptr);
    // The "$" in front belongs to the way a string is referred to; the answer is the bare text.
    EXPECT_EQ(english->Translate(u"$testcore"), u"Test core unit");
    EXPECT_EQ(english->Translate(u"Hint"), u"Line one\nLine two");
    EXPECT_EQ(german->Translate(u"CoreAlias"), u"Testkern");
}

TEST_F(XMLImportTest, StringEscapesReferencesAndMissingReferences)
{
    // The note about a missing reference goes to standard output, so the capture has to start
    // before the import.
    testing::internal::CaptureStdout();
    // The literals are raw, so the XML holds a backslash and a letter, which the import turns into
    // a line feed or a tab. The escaped br tag becomes a line feed too: x\ny\tz&lt;br&gt;w ends as
    // four letters parted by line feed, tab and line feed.
    ASSERT_EQ(Import(R"(<XML><INFO Version="1"/><STRINGLIST NAME="E">)"
                     R"(<STRING NAME="a">x\ny\tz&lt;br&gt;w</STRING>)"
                     R"(<STRING NAME="$b" ReferTo="a"/>)"
                     R"(<STRING NAME="c" ReferTo="$later">own</STRING>)"
                     R"(</STRINGLIST><STRINGLIST NAME="e"/></XML>)"),
              Hwinfo_ns::hisOk);
    // A reference to an unknown string is reported but does not fail the import, which still
    // returns hisOk. The names are printed in capitals, so "c" appears as C and "$later" as
    // $LATER.
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "STR C refers to non-existent $LATER\n");
    // "E" and "e" name one list: the second element adds to the first instead of making another.
    ASSERT_EQ(Database->GetStringLists().Size(), 1u);
    auto* list = dynamic_cast<Hwinfo_ns::THWStringList*>(Database->GetStringLists().GetByIndex(0));
    EXPECT_EQ(list->Translate(u"A"), u"x\ny\tz\nw");
    // "$b" is found as "B" and, having no text of its own, answers with the text of "a".
    EXPECT_EQ(list->Translate(u"B"), u"x\ny\tz\nw");
    // With its target missing, "c" falls back on the text written in its own element.
    EXPECT_EQ(list->Translate(u"C"), u"own");
}

// The source priority, with the compiled-in database this executable carries.
TEST_F(XMLImportTest, TheCompiledInDatabaseAloneLoads)
{
    Database.reset();
    THWInfoDBImpl database(1u << Hwinfo_ns::hsrcCompiledIn, u"");
    EXPECT_EQ(database.GetActiveDataSetID(), 0x08020000u);
    EXPECT_EQ(database.CountDataSetsOfSource(Hwinfo_ns::dsCompiledIn), 1u);
}

TEST_F(XMLImportTest, ValidSourcesComeBeforeTheCompiledInDatabase)
{
    Database.reset();
    CopySources(TestData / "hwdb" / "xml");
    // Both sources are allowed, but the compiled-in one is a fallback: it is not loaded once the
    // XML sources have given a data set.
    THWInfoDBImpl database((1u << Hwinfo_ns::hsrcCompiledIn) | (1u << Hwinfo_ns::hsrcXML), u"");
    EXPECT_EQ(database.GetActiveDataSetID(), 0x08020000u);
    // The active id is 0x08020000 whichever source was used, so these two counts are what shows
    // that the XML won.
    EXPECT_EQ(database.CountDataSetsOfSource(Hwinfo_ns::dsXML), 1u);
    EXPECT_EQ(database.CountDataSetsOfSource(Hwinfo_ns::dsCompiledIn), 0u);
}

TEST_F(XMLImportTest, ABadRootLeavesNoDataSetAndTheCompiledInDatabaseLoads)
{
    Database.reset();
    // Each folder holds a root that fails in its own way, and the outcome must be the same for all
    // three: one data set, the compiled-in one.
    for (const char* folder : {"define-in-part", "no-info", "duplicate-version"}) {
        SCOPED_TRACE(folder);
        CopySources(TestData / "hwdb" / "bad" / folder);
        // Created before the database, because the lines of interest are logged while the database
        // is being constructed.
        TCapturedFormatter log{u"-debug:0x2004"};
        THWInfoDBImpl database((1u << Hwinfo_ns::hsrcCompiledIn) | (1u << Hwinfo_ns::hsrcXML), u"");
        // One data set in total means that the failed import has left no half-filled one beside
        // the fallback.
        EXPECT_EQ(database.GetDataSets().Size(), 1u);
        EXPECT_EQ(database.CountDataSetsOfSource(Hwinfo_ns::dsCompiledIn), 1u);
        // A repeated version is reported with a line of its own, the other two folders with the
        // general import failure. Exactly one such line is expected per folder.
        const bool repeated = std::string(folder) == "duplicate-version";
        EXPECT_EQ(
            log.LinesWith(repeated ? u"hisAlreadyImported!" : u"InitXML error: failed to import.")
                .size(),
            1u);
    }
}

// The panel of the fixture answers as its source says, imported or read from the stream the
// build made of the same sources.
class XMLImportPanelTest : public HWDBTesting::THWDBTest, public testing::WithParamInterface<int>
{};

TEST_P(XMLImportPanelTest, ThePanelAnswersAsWritten)
{
    // The compiled-in run is given no source files, so its answers can come from nowhere but the
    // stream.
    if (GetParam() == Hwinfo_ns::hsrcXML)
        CopySources(TestData / "hwdb" / "xml");
    THWInfoDBImpl database(1u << GetParam(), u"");
    ASSERT_EQ(database.GetActiveDataSetID(), 0x08020000u);
    auto* panel = dynamic_cast<THWPartInfo*>(database.GetPart(13));
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->GetLabel(), u"Panel");
    EXPECT_EQ(panel->GetMaxDataDWords(), 2u);

    Bo_ns::TObjectsList properties;
    // Night is among the three although its bit 25 is not in the panel's default bits 0x3, so this
    // listing is not narrowed to the default mode.
    ASSERT_EQ(database.ListProperties(panel, 0, properties), 3u);
    // Brightness takes bits 0 to 3 of dword 0 and Night bit 4 right above it, while Pattern fills
    // dword 1 with its 32 bits; hence the two data dwords checked above. FctBits is a mask of
    // function blocks: 0x5 means blocks 0 and 2, 1u << 25 means block 25.
    const struct
    {
        const char16_t* Name;
        std::uint32_t DWIndex, BitOfs, BitSize, Type, FctBits, PropDefault;
    } expected[] = {
        {u"Brightness", 0, 0, 4, 1, 0x5, 0},
        {u"Pattern", 1, 0, 32, 2, 0x1, 5},
        {u"Night", 0, 4, 1, 1, 1u << 25, 0},
    };
    for (std::uint32_t i = 0; i < 3; ++i) {
        auto* property =
            dynamic_cast<Hwinfo_ns::THWProperty*>(properties[i].GetObject<Bo_ns::IHWInfo>());
        ASSERT_NE(property, nullptr);
        SCOPED_TRACE(testing::PrintToString(property->GetName()));
        const auto number = [property](const char16_t* name) {
            return property->GetPropValue<unsigned int>(name, false);
        };
        // Ids run from 0 in listing order, so moving a property in the source changes its id.
        EXPECT_EQ(property->GetID(), i);
        EXPECT_EQ(property->GetName(), expected[i].Name);
        EXPECT_EQ(number(u"DWIndex"), expected[i].DWIndex);
        EXPECT_EQ(number(u"BitOfs"), expected[i].BitOfs);
        EXPECT_EQ(property->GetBitSize(), expected[i].BitSize);
        EXPECT_EQ(number(u"Type"), expected[i].Type);
        EXPECT_EQ(number(u"DWCount"), 1u);
        EXPECT_EQ(number(u"FctBits"), expected[i].FctBits);
        EXPECT_EQ(number(u"PropDefault"), expected[i].PropDefault);
    }
    auto* brightness =
        dynamic_cast<Hwinfo_ns::THWProperty*>(properties[0].GetObject<Bo_ns::IHWInfo>());
    // GroupName is the key of the group and GroupText what is displayed for it; they are separate
    // values and may differ.
    EXPECT_EQ(brightness->GetPropertyText(u"GroupName", nullptr, u""), u"Look");
    EXPECT_EQ(brightness->GetPropertyText(u"GroupText", nullptr, u""), u"Appearance");

    Bo_ns::TObjectsList patches;
    ASSERT_EQ(database.ListPatches(panel, patches), 2u);
    auto* first = dynamic_cast<Hwinfo_ns::THWPatch*>(patches[0].GetObject<Bo_ns::IHWInfo>());
    auto* bare = dynamic_cast<Hwinfo_ns::THWPatch*>(patches[1].GetObject<Bo_ns::IHWInfo>());
    ASSERT_NE(first, nullptr);
    ASSERT_NE(bare, nullptr);
    EXPECT_EQ(first->GetID(), 1u);
    // The name is not written in the source as such but reads as two version numbers of eight hex
    // digits each.
    EXPECT_EQ(first->GetName(), u"Patch from 08010000 - 08020000");
    EXPECT_EQ(first->GetPropValue<unsigned int>(u"OldValue", false), 3u);
    EXPECT_EQ(first->GetPropValue<unsigned int>(u"NewValue", false), 4u);
    EXPECT_EQ(first->GetPropValue<unsigned int>(u"PatchTime", false), 7u);
    EXPECT_EQ(first->GetPropValue<unsigned int>(u"BufferID", false), 2u);
    EXPECT_EQ(bare->GetName(), u"Patch from 7FFFFFFA - 7FFFFFFA");
    EXPECT_EQ(bare->GetPropValue<unsigned int>(u"PatchTime", false), 0u);

    // The extended mode enables block 25 and has answers of its own.
    auto* extended = dynamic_cast<THWPartMode*>(database.GetPartMode(panel, 1));
    ASSERT_NE(extended, nullptr);
    // Bits 0 and 1 are the default blocks and bit 25 is the one this mode adds, which makes
    // 0x02000003. That is also every block the panel has, so the same value is expected from
    // GetAllFctBlockBits.
    const std::uint32_t bits = extended->GetActiveFctBlockBits();
    EXPECT_EQ(bits, 0x3u | (1u << 25));
    // Looks the mode up backwards from its bits and expects the very same object, not an equal
    // one.
    EXPECT_EQ(panel->FindModeByFctBlockBits(bits), extended);
    EXPECT_EQ(panel->GetAllFctBlockBits(), bits);
    EXPECT_EQ(panel->GetDefaultFctBlockBits(), 0x3u);
    // Answers are counted over the enabled blocks: the default 0x3 gives two kinds, and adding bit
    // 25 gives a third.
    EXPECT_EQ(panel->GetUniqueElemsList(THWFctBlock::KeyKind, 0x3, nullptr), 2u);
    EXPECT_EQ(panel->GetUniqueElemsList(THWFctBlock::KeyKind, bits, nullptr), 3u);
    Bo_ns::TObjectsList basic;
    Bo_ns::TObjectsList all;
    // The key is written in small letters here and in mixed case below; both find the same
    // options.
    EXPECT_EQ(panel->GetUniqueElems(THWFctBlock::KeyValueKind, u"paneloptions", 0x3, basic), 2u);
    EXPECT_EQ(panel->GetUniqueElems(THWFctBlock::KeyValueKind, u"PanelOptions", bits, all), 3u);
    EXPECT_EQ(all[2].GetCaption(), u"NIGHT");
}

INSTANTIATE_TEST_SUITE_P(Sources,
                         XMLImportPanelTest,
                         testing::Values(Hwinfo_ns::hsrcXML, Hwinfo_ns::hsrcCompiledIn),
                         [](const testing::TestParamInfo<int>& source) {
                             // Replaces the numeric suffix of the parameterised test names, so a
                             // failure tells which of the two sources it came from.
                             return source.param == Hwinfo_ns::hsrcXML ? "XMLImport" : "CompiledIn";
                         });

TEST_F(XMLImportTest, TheFixtureGenericFrameHasItsHashes)
{
    CopySources(TestData / "hwdb" / "xml");
    DataSet = dynamic_cast<THWInfoRoot*>(Database->AddDataSet());
    TXMLImport importer(DataSet);
    ASSERT_EQ(importer.Import(), Hwinfo_ns::hisOk);
    Bo_ns::IQXMXMLDefinitionProvider* provider = Database->AsXMLDefinitionProvider();
    auto* info =
        dynamic_cast<Hwinfo_ns::TXMLClass*>(provider->GetXMLClass(u"TEditorContainerInfo"));
    ASSERT_NE(info, nullptr);
    // The frame is looked up by name, but its id, checked below, is a hash of that name; renaming
    // the frame changes the id.
    Hwinfo_ns::TXMLGUIFrameDef* frame = info->GetGUIFrame(u"GENERIC_GUI_FRAME", nullptr);
    ASSERT_NE(frame, nullptr);
    ASSERT_EQ(frame->GetControls().Size(), 1u);
    auto* editor = dynamic_cast<Hwinfo_ns::THWInfo*>(frame->GetControls().GetByIndex(0));
    // CRC-32 over UTF-16LE of "GENERIC_GUI_FRAME", of "Info:_StringRO_STR_INFO_001___" and
    // of "72e8d681_a62a1753_1".
    EXPECT_EQ(frame->GetID(), 0xA62A1753u);
    EXPECT_EQ(editor->GetPropValue<unsigned int>(u"EDHash", false), 0x72E8D681u);
    // This hash is built on the other two values: the editor's hash, the frame's id and the child
    // id 1, in small hex digits joined by underscores. A change to the frame's name or to the
    // editor's text therefore changes it as well.
    EXPECT_EQ(editor->GetPropValue<unsigned int>(u"UniqueID", false), 0x8DF5DE33u);
    EXPECT_EQ(editor->GetPropValue<unsigned int>(u"ChildID", false), 1u);
    EXPECT_EQ(provider->GetXMLClassFrameLabel(u"TEditorContainerInfo", u"GENERIC_GUI_FRAME"),
              u"Info");
}

TEST_F(XMLImportTest, TheFixtureTestClassIsMarkedAndCached)
{
    // Registers the byte and word types ahead of the import, which has to relate the class's
    // properties to data types.
    RegisterFixtureTypes();
    CopySources(TestData / "hwdb" / "xml");
    DataSet = dynamic_cast<THWInfoRoot*>(Database->AddDataSet());
    TXMLImport importer(DataSet);
    ASSERT_EQ(importer.Import(), Hwinfo_ns::hisOk);
    auto* test = dynamic_cast<Hwinfo_ns::TXMLClass*>(
        Database->AsXMLDefinitionProvider()->GetXMLClass(u"TestXMLObject"));
    ASSERT_NE(test, nullptr);
    // A missing property gives 0xFFFFFFFF rather than 0, because 0 is a valid answer: Low is
    // expected to have no flags at all.
    const auto flags = [test](const char16_t* name) {
        auto* property = dynamic_cast<Hwinfo_ns::THWInfo*>(test->FindProperty(name));
        return property ? property->GetPropValue<unsigned int>(u"Flags", false) : 0xFFFFFFFFu;
    };
    EXPECT_EQ(flags(u"Mode"), Hwinfo_ns::xpmReferenced);
    EXPECT_EQ(flags(u"BITS"), Hwinfo_ns::xpmStorage);
    EXPECT_EQ(flags(u"Low"), 0u);
    EXPECT_EQ(flags(u"Level"), Hwinfo_ns::xpmEvents);
    EXPECT_EQ(test->GetPropertyText(u"Description", nullptr, u""),
              u"Invented class of the test database");
    // The definitions are keyed by the class name in capitals, while GetXMLClass above took the
    // mixed spelling.
    const Bo_ns::TXMLClassDef& definition = DataSet->GetXMLClassDefs()->at(u"TESTXMLOBJECT");
    EXPECT_EQ(definition.BlockFilterFlags, 0x10u);
    ASSERT_EQ(definition.Groups.size(), 2u);
    // The fallback relation makes the byte type serve the level.
    Bo_ns::TQXMClassBroker& broker = Bo_ns::TQXMClassBroker::GetInstance();
    // TESTLEVEL was never registered by the test, so getting the very same definition as for
    // TESTBYTE shows that the fallback was applied.
    EXPECT_EQ(broker.GetDataTypeDef(u"TESTLEVEL"), broker.GetDataTypeDef(u"TESTBYTE"));
    const Bo_ns::TXMLPropGroup* details = definition.FindGroup(2);
    ASSERT_NE(details, nullptr);
    ASSERT_EQ(details->Properties.size(), 2u);
    EXPECT_EQ(details->Properties[1].DataType, broker.GetDataTypeDef(u"TESTBYTE"));
    // The other side of the storage flag seen above: BITS is marked xpmStorage, and this property
    // names BITS as the place where its value of size 4 is kept.
    EXPECT_EQ(details->Properties[0].Storage, u"BITS");
    EXPECT_EQ(details->Properties[0].Size, 4u);
}

TEST_F(XMLImportTest, AnObjectOfTheFixtureClassIsTheSameFromStreamAndSources)
{
    RegisterFixtureTypes();
    Database.reset();
    CopySources(TestData / "hwdb" / "xml");
    // Declared outside the block, so the strings outlive the database they came from; that
    // database is gone before the compiled-in one is opened.
    std::vector<std::string> imported;
    {
        THWInfoDBImpl sources(1u << Hwinfo_ns::hsrcXML, u"");
        ASSERT_EQ(sources.CountDataSetsOfSource(Hwinfo_ns::dsXML), 1u);
        imported = PropertiesOf(*sources.AsXMLDefinitionProvider());
    }
    THWInfoDBImpl compiled(1u << Hwinfo_ns::hsrcCompiledIn, u"");
    ASSERT_EQ(compiled.CountDataSetsOfSource(Hwinfo_ns::dsCompiledIn), 1u);
    const std::vector<std::string> streamed = PropertiesOf(*compiled.AsXMLDefinitionProvider());
    EXPECT_EQ(streamed, imported);
    // Equality of the two lists alone would also hold if both were empty or wrong in the same way,
    // so one is checked against written values. The order of the properties counts too.
    EXPECT_EQ(imported, (std::vector<std::string>{"MODE=1", "BITS=0", "LOW=0", "LEVEL=3"}));
}

}  // namespace

// The painter's fixture: key types are defines with measures, found by their value; the
// part's font options are a resource with settings. Both keep them in the database file.
TEST_F(XMLImportTest, KeyTypesAndFontOptionsOfThePainterFixture)
{
    CopySources(TestData / "hwdb" / "xml");
    // Written after the copy, so that this master is the one imported; it takes in just the
    // defines and the painter's part.
    WriteSource("master.xml", R"(<XML><INFO Version="0x08020000"/><include>defines.xml</include>)"
                              R"(<include>painter.xml</include></XML>)");
    DataSet = dynamic_cast<THWInfoRoot*>(Database->AddDataSet());
    ASSERT_NE(DataSet, nullptr);
    ASSERT_EQ(TXMLImport(DataSet).Import(), Hwinfo_ns::hisOk);
    EXPECT_TRUE(Messages().empty()) << testing::PrintToString(Messages());
    // The data set makes a round trip through a file: written by the fixture's database, then
    // loaded by a second one that names no source of its own.
    ASSERT_TRUE(Database->WriteBinary(u"painter.qhi", true));
    THWInfoDBImpl read(0, u"");
    ASSERT_TRUE(read.LoadExternalFile(u"painter.qhi"));

    // The same checks run on the imported data set first and on the one from the file second, so a
    // value lost in writing or reading fails in the second pass alone.
    for (const bool readBack : {false, true}) {
        SCOPED_TRACE(readBack ? "read back" : "imported");
        auto* dataSet = readBack ? dynamic_cast<THWInfoRoot*>(read.GetActiveDataSet()) : DataSet;
        ASSERT_NE(dataSet, nullptr);
        Hwinfo_ns::IHWDefines* defines = dataSet->GetDefines();
        // The namespace is matched without regard to case, as the two spellings here and below
        // show, and the define answers with its full name, namespace and name joined by a dot.
        auto* square =
            dynamic_cast<Hwinfo_ns::THWDefine*>(defines->FindDefineByValue(u"qxm_hw_keytype", 40));
        ASSERT_NE(square, nullptr);
        EXPECT_EQ(square->GetValName(), u"QXM_HW_KEYTYPE.PKTPAINTERSQUARE");
        EXPECT_EQ(square->GetPropValue<int>(u"PKWidth", false), 190);
        EXPECT_EQ(square->GetPropValue<int>(u"PKInnerHeight", false), 161);
        // An absent setting is distinct from one of 0: this define has no flags entry at all,
        // while the split key has one with the value 2. The mixed spelling still finds it.
        EXPECT_FALSE(square->HasProperty(u"FLags", false));
        auto* split =
            dynamic_cast<Hwinfo_ns::THWDefine*>(defines->FindDefineByValue(u"QXM_HW_KEYTYPE", 41));
        ASSERT_NE(split, nullptr);
        EXPECT_TRUE(split->HasProperty(u"FLags", false));
        EXPECT_EQ(split->GetPropValue<int>(u"Flags", false), 2);
        // Null is the answer both for a value that no define of the namespace has and for an
        // unknown namespace, even though 40 exists in another one.
        EXPECT_EQ(defines->FindDefineByValue(u"QXM_HW_KEYTYPE", 42), nullptr);
        EXPECT_EQ(defines->FindDefineByValue(u"NO_SUCH_NAMESPACE", 40), nullptr);

        auto* part = dynamic_cast<THWPartInfo*>(dataSet->GetParts().GetByID(60));
        ASSERT_NE(part, nullptr);
        Hwinfo_ns::THWResource* font = part->GetResourceByName(u"FontOptions");
        ASSERT_NE(font, nullptr);
        EXPECT_EQ(font->GetPropValue<int>(u"Points", false), 10);
        EXPECT_EQ(font->GetPropValue<int>(u"FontBold", false), 1);
        // FontItalic is expected as 0 beside FontBold as 1, so the settings are read one by one
        // and not as a single style value.
        EXPECT_EQ(font->GetPropValue<int>(u"FontItalic", false), 0);
        EXPECT_EQ(part->GetResourceByName(u"NoSuchResource"), nullptr);
    }
}

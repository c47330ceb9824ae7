/*
 * Runs the XML import from source files to finished data sets and checks the returned state, the
 * messages and the objects created. A test writes or copies its sources into "xml", adds a data
 * set to a database, lets an importer fill it and then looks at both, since messages and string
 * lists belong to the database and parts and constants to the data set. Later tests build
 * databases that load their sources in the constructor, which shows the priority of the sources,
 * writing and reading back, and reloading. The source folder is shared state, so it has to be
 * ready before an import or such a constructor runs.
 */
#include "HWDBTest.h"

#include <HWDB/XMLParser/HWDefine.h>
#include <HWDB/XMLParser/HWInfoDB.h>
#include <HWDB/XMLParser/HWInfoRoot.h>
#include <HWDB/XMLParser/HWPartInfo.h>
#include <HWDB/XMLParser/HWPartMode.h>
#include <HWDB/XMLParser/HWStringList.h>
#include <HWDB/XMLParser/XMLImport.h>
#include <Platform/Base/TimeSource.h>
#include <Platform/Io/MemoryStream.h>
#include <Platform/Text/UString.h>
#include <QXMData/Core/ObjectsList.h>
#include <QXMUtil/TestSupport/CapturedFormatter.h>
#include <QXMUtil/TestSupport/RecordingProgressMonitor.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace {

using Hwinfo_ns::THWInfoDBImpl;
using Hwinfo_ns::THWInfoRoot;
using Hwinfo_ns::THWPartInfo;
using Hwinfo_ns::TXMLImport;
using Platform::UString;

namespace fs = std::filesystem;

// The fixtures are not imported from here: CopySources() first brings them into the working
// folder.
const fs::path TestData = Platform::UStringToUtf8(QXM_TESTDATA_DIR);

// The sources are read from "xml/" under the working directory, the test's own folder.
void WriteSource(const std::string& name, const std::string& text)
{
    // The name may contain a subfolder, which is why the parent path is created and not just
    // "xml".
    const fs::path path = fs::path("xml") / name;
    fs::create_directories(path.parent_path());
    // An existing file of that name is replaced, while other files in the folder stay. The
    // temporary stream closes at the end of the statement, so the text is on disk before an import
    // starts.
    std::ofstream(path, std::ios::trunc) << text;
}

// Empties the folder first, so that no file from an earlier step mixes with the copied set.
// Anything written with WriteSource() before this call is lost.
void CopySources(const fs::path& folder)
{
    fs::remove_all("xml");
    fs::create_directories("xml");
    fs::copy(folder, "xml", fs::copy_options::recursive);
}

// Makes SetXMLReloading reachable, so that a test can pretend a reload is running. The argument is
// a bit mask with one bit for each source, for example 1u << hsrcXML. With 0 the database starts
// without any data set.
class TReloadingDatabase : public THWInfoDBImpl
{
public:
    explicit TReloadingDatabase(std::uint8_t sources)
        : THWInfoDBImpl(sources, u"HWInfo.qhi")
    {}

    using THWInfoDBImpl::SetXMLReloading;
};

class XMLImportTest : public HWDBTesting::THWDBTest
{
protected:
    XMLImportTest()
        : Database(std::make_unique<TReloadingDatabase>(0))
    {}

    /// Imports the master into a new data set of the database.
    std::int32_t Import(const std::string& master)
    {
        WriteSource("master.xml", master);
        // Each call adds one more data set, and DataSet moves on to the newest. Earlier ones stay
        // in the database, which is how a repeated version can be detected.
        DataSet = dynamic_cast<THWInfoRoot*>(Database->AddDataSet());
        TXMLImport importer(DataSet);
        return importer.Import();
    }

    // Returns the captions of the database's import messages in their order, as UTF-8 so that they
    // can be searched with plain string literals.
    std::vector<std::string> Messages()
    {
        Bo_ns::TObjectsList list;
        (void)Database->GetImportMessages(list);
        std::vector<std::string> lines;
        for (const Bo_ns::TListObject& message : list)
            lines.push_back(Platform::UStringToUtf8(message.GetCaption()));
        return lines;
    }

    // Looks in the data set of the latest import. The result is null if the object found is not a
    // part, and tests use null to recognise a part that is absent.
    THWPartInfo* Part(std::uint32_t typeID)
    {
        return dynamic_cast<THWPartInfo*>(DataSet->GetParts().GetByID(typeID));
    }

    std::unique_ptr<TReloadingDatabase> Database;
    // Not owned here. After Database is replaced, this pointer is stale until the next Import()
    // sets it again.
    THWInfoRoot* DataSet = nullptr;
};

// Whether each fragment occurs in its message, in order, and there are no others.
void ExpectMessages(const std::vector<std::string>& messages,
                    const std::vector<std::string>& fragments)
{
    // The sizes must match before the loop indexes both lists. A fatal failure leaves just this
    // helper, so a caller looping over cases goes on with the next one.
    ASSERT_EQ(messages.size(), fragments.size()) << testing::PrintToString(messages);
    for (std::size_t i = 0; i < fragments.size(); ++i)
        EXPECT_NE(messages[i].find(fragments[i]), std::string::npos) << messages[i];
}

TEST(XMLImportStates, EveryStateHasItsTextAndOthersNone)
{
    const std::pair<std::int32_t, const char16_t*> states[] = {
        {0, u"hisGeneralFailure"},    {1, u"hisFileMissing"},         {2, u"hisInvalidSetPointer"},
        {3, u"hisXMLStructError"},    {4, u"hisVersionInfoRequired"}, {100, u"hisOk"},
        {101, u"hisAlreadyImported"}, {102, u"hisNotAvailable"},
    };
    for (const auto& [state, text] : states)
        EXPECT_EQ(Hwinfo_ns::HWInfoStateToText(state), text);
    // Capturing starts after the known states have been looked up, so the log holds the output for
    // state 6 alone. That number has no text and gives an empty string and a log line.
    TCapturedFormatter log{u"-debug:0x104"};
    EXPECT_EQ(Hwinfo_ns::HWInfoStateToText(6), u"");
    EXPECT_EQ(log.TailsFrom("Got unknown"), std::vector<std::string>{"Got unknown HWInfoState(6)"});
}

TEST_F(XMLImportTest, WalkerCases)
{
    struct TCase
    {
        const char* Name;
        const char* Master;
        std::int32_t State;
        std::vector<std::string> Messages;
    };
    // A known element in the wrong place is an error, and it is reported from the inside out:
    // first the element itself, then the one around it. An unknown root such as ROOTX yields a
    // warning and the import still succeeds. The fragments are therefore listed innermost first.
    const TCase cases[] = {
        {"a top-level element inside a part",
         R"(<XML><INFO Version="0x08020001"/><PART typeid="10"><DEFINE Name="X"/></PART></XML>)",
         Hwinfo_ns::hisXMLStructError,
         {"XML Import error hisXMLStructError at: <DEFINE Name=\"X\"/>\n, XML: <PART",
          "XML Import error hisXMLStructError at: <PART typeid=\"10\">"}},
        {"a string outside a string list",
         R"(<XML><INFO Version="1"/><STRING NAME="a">x</STRING></XML>)",
         Hwinfo_ns::hisXMLStructError,
         {"<STRING> is only valid in <STRINGLIST>, XML: <STRING",
          "XML Import error hisXMLStructError at: <STRING"}},
        {"an unknown root element",
         R"(<ROOTX><INFO Version="1"/></ROOTX>)",
         Hwinfo_ns::hisOk,
         {"XML Import warning: invalid key word or no known property of class '(none)': "
          "'ROOTX'"}},
        {"a short name inside the keyword list",
         R"(<XML><INFO Version="1"/><ON/></XML>)",
         Hwinfo_ns::hisOk,
         {}},
        {"DEFAULTMODE outside a part",
         R"(<XML><INFO Version="1"/><DEFAULTMODE><DEFINE Name="Y" Value="2"/></DEFAULTMODE></XML>)",
         Hwinfo_ns::hisOk,
         {}},
        {"text and comments between elements",
         R"(<XML> text <!-- comment --><INFO Version="1"/><?pi x?> more </XML>)",
         Hwinfo_ns::hisOk,
         {}},
        {"a PARTMODE outside a part",
         R"(<XML><INFO Version="1"/><PARTLIST><PARTMODE/></PARTLIST></XML>)",
         Hwinfo_ns::hisXMLStructError,
         {"<PARTMODE> is only valid in part definition", "XML Import error", "XML Import error"}},
        {"a KEY inside a string list",
         R"(<XML><INFO Version="1"/><STRINGLIST NAME="E"><KEY/></STRINGLIST></XML>)",
         Hwinfo_ns::hisXMLStructError,
         {"XML Import error hisXMLStructError at: <KEY/>",
          "XML Import error hisXMLStructError at: <STRINGLIST"}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        // Most cases use version 1, and a second import of one version into the same database
        // would answer hisAlreadyImported. A new database also starts with an empty message list.
        Database = std::make_unique<TReloadingDatabase>(0);
        EXPECT_EQ(Import(c.Master), c.State);
        ExpectMessages(Messages(), c.Messages);
    }
}

TEST_F(XMLImportTest, DefaultModeOutsideAPartReadsItsChildrenAtTheSameLevel)
{
    ASSERT_EQ(Import(R"(<XML><INFO Version="1"/><DEFAULTMODE><DEFINE Name="Y" Value="2"/>)"
                     R"(</DEFAULTMODE></XML>)"),
              Hwinfo_ns::hisOk);
    // The element has no part to apply to, so its DEFINE is treated like one directly under the
    // root and becomes a constant of the data set.
    EXPECT_TRUE(DataSet->GetConsts().IsDefined(u"Y"));
}

// The spelling of the element decides: the capital form is passed over without a message, so the
// constant Z from the other file never arrives.
TEST_F(XMLImportTest, AnIncludeInCapitalsIsNotPreloadedAndReadsNothing)
{
    WriteSource("other.xml", R"(<XML><DEFINE Name="Z" Value="1"/></XML>)");
    EXPECT_EQ(Import(R"(<XML><INFO Version="1"/><INCLUDE>other.xml</INCLUDE></XML>)"),
              Hwinfo_ns::hisOk);
    EXPECT_TRUE(Messages().empty());
    EXPECT_FALSE(DataSet->GetConsts().Exists(u"Z"));
    // In lower case it is preloaded and walked.
    Database = std::make_unique<TReloadingDatabase>(0);
    // other.xml is still in the folder, as Import() rewrites only master.xml. The new database
    // allows version 1 to be used again.
    EXPECT_EQ(Import(R"(<XML><INFO Version="1"/><include>other.xml</include></XML>)"),
              Hwinfo_ns::hisOk);
    EXPECT_TRUE(DataSet->GetConsts().Exists(u"Z"));
}

TEST_F(XMLImportTest, BothSpellingsOfPartAddButOnlyLowerCaseCounts)
{
    // The scope has to exist before the import begins, or its monitor would miss the calls.
    Testing::TMonitorScope scope;
    ASSERT_EQ(Import(R"(<XML><INFO Version="1"/><part typeid="1"/><Part typeid="2"/></XML>)"),
              Hwinfo_ns::hisOk);
    EXPECT_NE(Part(1), nullptr);
    EXPECT_NE(Part(2), nullptr);
    const std::vector<std::string>& calls = scope.Monitor.Calls;
    // The number in the recorded call is the announced count of parts. It is 1 although two parts
    // were added, because "Part" with a capital letter is not counted.
    EXPECT_NE(std::find(calls.begin(), calls.end(), "BeginTask(Load parts from XML,1)"),
              calls.end())
        << testing::PrintToString(calls);
}

TEST_F(XMLImportTest, AnIncludeInAPartLendsItsAttributesForItsDocumentOnly)
{
    WriteSource("inner.xml", R"(<XML><CONFIG strips="$A + 1"/></XML>)");
    ASSERT_EQ(Import(R"(<XML><INFO Version="1"/><PART typeid="10" name="P">)"
                     R"(<include a="5">inner.xml</include></PART></XML>)"),
              Hwinfo_ns::hisOk);
    THWPartInfo* part = Part(10);
    ASSERT_NE(part, nullptr);
    // Inside the included document the attribute a="5" can be used as $A, so the expression gives
    // 5 + 1 = 6.
    EXPECT_EQ(part->GetStripCount(), 6u);
    // The borrowed value must be gone once the included document has been read, and so must the
    // temporary group that held it. A negative group index means there is no such group.
    EXPECT_FALSE(part->HasProperty(u"A", false));
    EXPECT_LT(part->GetGroupIndex(u"__TEMPORARY__XML_IMPORT_"), 0);
    EXPECT_TRUE(Messages().empty()) << testing::PrintToString(Messages());
}

// With an unusable id the part is dropped with one message and the import goes on. Its DEFINE then
// counts as a top-level one and succeeds, whereas the same element inside an accepted part is a
// structure error.
TEST_F(XMLImportTest, PartsWithoutUsableTypeIDAreRefusedAndTheirChildrenReadAtTopLevel)
{
    for (const char* typeID : {"/", "$NOPE"}) {
        SCOPED_TRACE(typeID);
        Database = std::make_unique<TReloadingDatabase>(0);
        const std::string master = std::string(R"(<XML><INFO Version="1"/><PART typeid=")") + typeID
                                   + R"("><DEFINE Name="Inner" Value="3"/></PART></XML>)";
        EXPECT_EQ(Import(master), Hwinfo_ns::hisOk);
        EXPECT_EQ(DataSet->GetParts().Size(), 0u);
        // Written as "Inner" in the source and found as "INNER", so names of constants ignore
        // case.
        EXPECT_TRUE(DataSet->GetConsts().IsDefined(u"INNER"));
        ExpectMessages(Messages(), {"Invalid Part TypeID at <PART typeid="});
    }
}

// The first element joins its type and name to T.X, the very name the second one spells out. The
// clash gives a message, but the state stays hisOk and both entries remain.
TEST_F(XMLImportTest, TwoDefinesOfOneNameAreReportedAndBothKept)
{
    EXPECT_EQ(Import(R"(<XML><INFO Version="1"/><DEFINE type="$t" Name="x" Value="1"/>)"
                     R"(<DEFINE Name="T.X" Value="2"/></XML>)"),
              Hwinfo_ns::hisOk);
    EXPECT_EQ(DataSet->GetConsts().Size(), 2u);
    ExpectMessages(Messages(), {"multiple defines for global T.X"});
}

TEST_F(XMLImportTest, SourcesWithoutUsableVersionAreRefused)
{
    // The four ways to lack a version: no INFO element, one without the attribute, a value that
    // cannot be evaluated, and a constant that is not defined.
    const char* masters[] = {
        R"(<XML><DEFINE Name="A" Value="1"/></XML>)",
        R"(<XML><INFO>no version</INFO></XML>)",
        R"(<XML><INFO Version="/"/></XML>)",
        R"(<XML><INFO Version="$NOPE"/></XML>)",
    };
    for (const char* master : masters) {
        SCOPED_TRACE(master);
        Database = std::make_unique<TReloadingDatabase>(0);
        EXPECT_EQ(Import(master), Hwinfo_ns::hisVersionInfoRequired);
    }
}

TEST_F(XMLImportTest, AnElementInsideAnotherBeforeTheVersionNeedsIt)
{
    EXPECT_EQ(Import(R"(<XML><PART typeid="1"><KEY/></PART></XML>)"),
              Hwinfo_ns::hisVersionInfoRequired);
}

TEST_F(XMLImportTest, TheInfoElementNamesTheDataSetAndSelectsIt)
{
    // 2024-03-05 14:27:38 UTC; the stamp holds the local time of that instant.
    const std::int64_t instantUs = 1709648858LL * 1'000'000;
    // The clock must be replaced before the import, which takes the time stamp from it. The scope
    // is declared after the clock and therefore ends before it.
    Platform::TManualTimeSource clock(0, instantUs);
    const Platform::TTimeSourceScope scope(clock);
    const Platform::TLocalTime local = Platform::LocalTimeFromUs(instantUs);
    // Packs the date with the year since 1980 from bit 9, the month from bit 5 and the day below.
    // Where local time is UTC, that is 44 << 9 | 3 << 5 | 5 = 0x5865.
    const auto date =
        static_cast<std::uint32_t>(((local.Year - 1980) << 9) | (local.Month << 5) | local.Day);
    // Seconds are halved to fit five bits, so the stamp is accurate to two seconds. Where local
    // time is UTC, 14:27:38 gives 14 << 11 | 27 << 5 | 19 = 0x7373.
    const auto time =
        static_cast<std::uint32_t>((local.Hour << 11) | (local.Minute << 5) | (local.Second / 2));
    ASSERT_EQ(Import(R"(<XML><INFO Version="0x08020005">Comment</INFO></XML>)"), Hwinfo_ns::hisOk);
    const Hwinfo_ns::THWInfoRootInfo& info = DataSet->GetRootInfo();
    EXPECT_EQ(info.Version, 0x08020005u);
    EXPECT_EQ(info.DataSource, Hwinfo_ns::dsXML);
    EXPECT_EQ(info.Comment.GetText(), u"Comment");
    EXPECT_EQ(info.Timestamp, (date << 16) | time);
    // The version doubles as the id of the data set, and a successful import makes that data set
    // the active one.
    EXPECT_EQ(Database->GetActiveDataSetID(), 0x08020005u);
}

TEST_F(XMLImportTest, ASecondImportOfOneVersionIsAlreadyImported)
{
    const std::string master = R"(<XML><INFO Version="0x08020000"/><DEFINE Name="A"/></XML>)";
    ASSERT_EQ(Import(master), Hwinfo_ns::hisOk);
    // The second call works on a new data set, but the database already has one of this version.
    // That outcome has a state of its own and leaves no message.
    EXPECT_EQ(Import(master), Hwinfo_ns::hisAlreadyImported);
    EXPECT_TRUE(Messages().empty());
}

TEST_F(XMLImportTest, AMissingMasterAndABrokenDocument)
{
    DataSet = dynamic_cast<THWInfoRoot*>(Database->AddDataSet());
    {
        // Nothing has been written to the folder yet, so the importer finds no master file.
        TXMLImport importer(DataSet);
        EXPECT_EQ(importer.Import(), Hwinfo_ns::hisFileMissing);
    }
    // This master also lacks a version, yet the state expected is hisPreloadFailed: included files
    // are loaded before the elements are walked, so the unclosed document is noticed first.
    WriteSource("master.xml", "<XML><include>broken.xml</include></XML>");
    WriteSource("broken.xml", "<XML>");
    TXMLImport importer(DataSet);
    EXPECT_EQ(importer.Import(), Hwinfo_ns::hisPreloadFailed);
    EXPECT_FALSE(Messages().empty());
}

TEST_F(XMLImportTest, TheFixtureImportsWithoutMessages)
{
    CopySources(TestData / "hwdb" / "xml");
    DataSet = dynamic_cast<THWInfoRoot*>(Database->AddDataSet());
    TXMLImport importer(DataSet);
    ASSERT_EQ(importer.Import(), Hwinfo_ns::hisOk);
    EXPECT_TRUE(Messages().empty()) << testing::PrintToString(Messages());
    THWPartInfo* core = Part(10);
    THWPartInfo* io = Part(11);
    ASSERT_NE(core, nullptr);
    ASSERT_NE(io, nullptr);
    EXPECT_EQ(core->GetName(), u"TestCore");
    EXPECT_EQ(core->GetPartModes().Size(), 2u);
    EXPECT_EQ(io->GetStripWidth(), 399u);
    EXPECT_EQ(io->GetProperties().Size(), 2u);
    // The property at index 1 has id 1, while the first patch already has id 1, so the two lists
    // do not number their entries alike.
    EXPECT_EQ(io->GetProperties().GetByIndex(1)->GetID(), 1u);
    EXPECT_EQ(io->GetPatches().GetByIndex(0)->GetID(), 1u);
    // The sub part's keys count towards the core.
    EXPECT_EQ(io->GetMetaKeyCount(), 4u);
    EXPECT_EQ(core->GetMetaKeyCount(), 4u);
    EXPECT_EQ(DataSet->GetChangeMessageVector().Size(), 1u);
    // String lists belong to the database and not to the data set, unlike the parts and change
    // messages above.
    EXPECT_EQ(Database->GetStringLists().Size(), 2u);
    // Comparing with HashName() shows that the string is known to the database under exactly this
    // name.
    EXPECT_EQ(Database->GetStringHash(u"PARTTYPE.TESTIO"), Hwinfo_ns::HashName(u"PARTTYPE.TESTIO"));
}

TEST_F(XMLImportTest, StringsOfTheFixture)
{
    CopySources(TestData / "hwdb" / "xml");
    DataSet = dynamic_cast<THWInfoRoot*>(Database->AddDataSet());
    TXMLImport importer(DataSet);
    ASSERT_EQ(importer.Import(), Hwinfo_ns::hisOk);
    auto* english = dynamic_cast<Hwinfo_ns::THWStringList*>(Database->GetStringLists().GetByID(1));
    auto* german = dynamic_cast<Hwinfo_ns::THWStringList*>(Database->GetStringLists().GetByID(2));
    ASSERT_NE(english, nullptr);
    ASSERT_NE(german, nullptr);
    // A key is found with or without the leading dollar sign and in any letter case.
    EXPECT_EQ(english->Translate(u"$testcore"), u"Test core unit");
    EXPECT_EQ(english->Translate(u"Hint"), u"Line one\nLine two");
    EXPECT_EQ(german->Translate(u"CoreAlias"), u"Testkern");
}

TEST_F(XMLImportTest, StringEscapesReferencesAndMissingReferences)
{
    // The complaint about a missing reference goes to standard output and not into the import
    // messages, so the output is captured around the import.
    testing::internal::CaptureStdout();
    // In the raw literals \n and \t are two characters each, which the import turns into a line
    // break and a tab. The escaped br tag becomes a line break too. String b takes its text from
    // a, while c refers to a name that does not exist and keeps its own text.
    ASSERT_EQ(Import(R"(<XML><INFO Version="1"/><STRINGLIST NAME="E">)"
                     R"(<STRING NAME="a">x\ny\tz&lt;br&gt;w</STRING>)"
                     R"(<STRING NAME="$b" ReferTo="a"/>)"
                     R"(<STRING NAME="c" ReferTo="$later">own</STRING>)"
                     R"(</STRINGLIST><STRINGLIST NAME="e"/></XML>)"),
              Hwinfo_ns::hisOk);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "STR C refers to non-existent $LATER\n");
    // "E" and "e" name the same list, so the second element adds none.
    ASSERT_EQ(Database->GetStringLists().Size(), 1u);
    auto* list = dynamic_cast<Hwinfo_ns::THWStringList*>(Database->GetStringLists().GetByIndex(0));
    EXPECT_EQ(list->Translate(u"A"), u"x\ny\tz\nw");
    EXPECT_EQ(list->Translate(u"B"), u"x\ny\tz\nw");
    EXPECT_EQ(list->Translate(u"C"), u"own");
}

// The source priority, with the compiled-in database this executable carries.
TEST_F(XMLImportTest, TheCompiledInDatabaseAloneLoads)
{
    // Drops the fixture's database, so that the one built below is the only one alive in this
    // test.
    Database.reset();
    THWInfoDBImpl database(1u << Hwinfo_ns::hsrcCompiledIn, u"");
    EXPECT_EQ(database.GetActiveDataSetID(), 0x08020000u);
    EXPECT_EQ(database.CountDataSetsOfSource(Hwinfo_ns::dsCompiledIn), 1u);
}

TEST_F(XMLImportTest, ValidSourcesComeBeforeTheCompiledInDatabase)
{
    Database.reset();
    CopySources(TestData / "hwdb" / "xml");
    THWInfoDBImpl database((1u << Hwinfo_ns::hsrcCompiledIn) | (1u << Hwinfo_ns::hsrcXML), u"");
    EXPECT_EQ(database.GetActiveDataSetID(), 0x08020000u);
    // Both sources carry version 0x08020000, so the active id cannot tell which one was used. The
    // counts by source can: the compiled-in database is not loaded at all when the XML is valid.
    EXPECT_EQ(database.CountDataSetsOfSource(Hwinfo_ns::dsXML), 1u);
    EXPECT_EQ(database.CountDataSetsOfSource(Hwinfo_ns::dsCompiledIn), 0u);
}

TEST_F(XMLImportTest, ABadRootLeavesNoDataSetAndTheCompiledInDatabaseLoads)
{
    Database.reset();
    for (const char* folder : {"define-in-part", "no-info", "duplicate-version"}) {
        SCOPED_TRACE(folder);
        CopySources(TestData / "hwdb" / "bad" / folder);
        // Loading happens in the constructor of the database, so capturing has to start before it.
        TCapturedFormatter log{u"-debug:0x2004"};
        THWInfoDBImpl database((1u << Hwinfo_ns::hsrcCompiledIn) | (1u << Hwinfo_ns::hsrcXML), u"");
        // A single data set, and a compiled-in one, means that nothing of the rejected XML
        // remains, not even for the folder whose version occurs twice.
        EXPECT_EQ(database.GetDataSets().Size(), 1u);
        EXPECT_EQ(database.CountDataSetsOfSource(Hwinfo_ns::dsCompiledIn), 1u);
        // A repeated version is logged by its state name, the other two folders by the general
        // failure line. Exactly one such line is expected for each folder.
        const bool repeated = std::string(folder) == "duplicate-version";
        EXPECT_EQ(
            log.LinesWith(repeated ? u"hisAlreadyImported!" : u"InitXML error: failed to import.")
                .size(),
            1u);
    }
}

TEST_F(XMLImportTest, AnImportedDataSetEqualsItsStreamReadBack)
{
    Database.reset();
    CopySources(TestData / "hwdb" / "xml");
    {
        // The inner block ends this database before the file is read, so the second one can get
        // its contents from the file alone.
        THWInfoDBImpl imported(1u << Hwinfo_ns::hsrcXML, u"");
        ASSERT_EQ(imported.GetActiveDataSetID(), 0x08020000u);
        ASSERT_TRUE(imported.WriteBinary(u"imported.qhi", true));
        ASSERT_TRUE(imported.WriteXML(u"imported.xml"));
    }
    THWInfoDBImpl read((1u << Hwinfo_ns::hsrcExternalFile), u"imported.qhi");
    auto* dataSet = dynamic_cast<THWInfoRoot*>(read.GetActiveDataSet());
    ASSERT_NE(dataSet, nullptr);
    // The data source is set by the loading, never taken from the stream.
    EXPECT_EQ(dataSet->GetRootInfo().DataSource, Hwinfo_ns::dsExternalFile);
    // Set back to the value of the imported data set, because the two XML texts compared at the
    // end would otherwise differ in the source.
    dataSet->GetRootInfo().DataSource = Hwinfo_ns::dsXML;
    // The database's own block option records the compression of its last binary write.
    ASSERT_TRUE(read.WriteBinary(u"again.qhi", true));
    ASSERT_TRUE(read.WriteXML(u"read.xml"));
    Platform::TMemoryStream first;
    Platform::TMemoryStream second;
    first.LoadFromFile(u"imported.xml");
    second.LoadFromFile(u"read.xml");
    // The stream's bytes are not a terminated string, so the length is passed along with the
    // pointer.
    const std::string firstText(reinterpret_cast<const char*>(first.Bytes().data()),
                                first.Bytes().size());
    const std::string secondText(reinterpret_cast<const char*>(second.Bytes().data()),
                                 second.Bytes().size());
    EXPECT_EQ(firstText, secondText);
}

TEST_F(XMLImportTest, ReloadWhileOneRunsAnswersFalse)
{
    CopySources(TestData / "hwdb" / "xml");
    // Sets the flag that marks a running reload. ReloadXML() must then refuse at once, and the
    // count of 0 at the end shows that it added no data set although valid sources were there.
    Database->SetXMLReloading(true);
    EXPECT_FALSE(Database->ReloadXML());
    Database->SetXMLReloading(false);
    EXPECT_EQ(Database->GetDataSets().Size(), 0u);
}

TEST_F(XMLImportTest, ReloadAddsANewVersionAndRemoveKeepsTheActiveOne)
{
    Database.reset();
    CopySources(TestData / "hwdb" / "xml");
    TReloadingDatabase database(1u << Hwinfo_ns::hsrcXML);
    ASSERT_EQ(database.GetActiveDataSetID(), 0x08020000u);
    // The sources have not changed since the constructor read them. A plain import would answer
    // hisAlreadyImported, while the reload stores the data under the next version, 0x08020001, and
    // makes it active.
    ASSERT_TRUE(database.ReloadXML());
    EXPECT_EQ(database.GetActiveDataSetID(), 0x08020001u);
    EXPECT_EQ(database.CountDataSetsOfSource(Hwinfo_ns::dsXML), 2u);
    // Removes the older data set and returns true because something was removed. The second call
    // finds only the active one, which it keeps, and returns false.
    EXPECT_TRUE(database.RemoveXMLDataSets());
    EXPECT_EQ(database.GetDataSets().Size(), 1u);
    EXPECT_EQ(database.GetActiveDataSetID(), 0x08020001u);
    // The active data set from XML stays.
    EXPECT_FALSE(database.RemoveXMLDataSets());
    EXPECT_EQ(database.GetDataSets().Size(), 1u);
}

TEST_F(XMLImportTest, AFailedReloadGoesIntoTheImportMessages)
{
    CopySources(TestData / "hwdb" / "bad" / "define-in-part");
    // The fixture's database was created without any source bit, yet the reload reads the XML
    // folder. The data set it started must not be left behind after the failure.
    EXPECT_FALSE(Database->ReloadXML());
    EXPECT_EQ(Database->GetDataSets().Size(), 0u);
    const std::vector<std::string> messages = Messages();
    // back() on an empty vector is undefined, so this check has to stop the test first.
    ASSERT_FALSE(messages.empty());
    // The summary of the failed reload comes after the importer's own messages, so it is the last
    // entry, and its text ends with a line break.
    EXPECT_EQ(messages.back(), "InitXML error: failed to import. Error: hisXMLStructError\n");
}

}  // namespace

#include "../Core/HWDBTest.h"

#include <HWDB/XMLParser/Actions/HWConfigControlAction.h>
#include <HWDB/XMLParser/Classes/XMLClass.h>
#include <HWDB/XMLParser/Classes/XMLGUIFrameDef.h>
#include <HWDB/XMLParser/Classes/XMLProperty.h>
#include <HWDB/XMLParser/Core/HWDefine.h>
#include <HWDB/XMLParser/Core/HWStringList.h>
#include <HWDB/XMLParser/Database/HWInfoDB.h>
#include <HWDB/XMLParser/Database/HWInfoRoot.h>
#include <HWDB/XMLParser/Drawing/HWDrawing.h>
#include <HWDB/XMLParser/Import/XMLImport.h>
#include <HWDB/XMLParser/Parts/HWFctBlock.h>
#include <HWDB/XMLParser/Parts/HWPartInfo.h>
#include <HWDB/XMLParser/Parts/HWPartMode.h>
#include <HWDB/XMLParser/Parts/HWPatch.h>
#include <HWDB/XMLParser/Parts/HWPortFilter.h>
#include <HWDB/XMLParser/Parts/HWProperty.h>
#include <Platform/Base/TimeSource.h>
#include <Platform/Io/MemoryStream.h>
#include <Platform/Text/UString.h>
#include <QXMData/Class/QxmClassBroker.h>
#include <QXMData/Core/ObjectsList.h>
#include <QXMData/Properties/PropertyInfo.h>
#include <QXMData/Properties/QXMProperty.h>
#include <QXMData/Properties/XMLClassDef.h>
#include <QXMData/Properties/XMLDefinitionProviderIntf.h>
#include <QXMData/TestSupport/XMLTestObjects.h>
#include <QXMData/Values/BaseTypes.h>
#include <QXMUtil/TestSupport/CapturedFormatter.h>
#include <QXMUtil/TestSupport/Fifo.h>
#include <QXMUtil/TestSupport/RecordingProgressMonitor.h>
#include <Testing/RecordingImageFactory.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace {

using Hwinfo_ns::THWFctBlock;
using Hwinfo_ns::THWInfoDBImpl;
using Hwinfo_ns::THWInfoRoot;
using Hwinfo_ns::THWPartInfo;
using Hwinfo_ns::THWPartMode;
using Hwinfo_ns::TXMLImport;
using Platform::UString;

namespace fs = std::filesystem;

const fs::path TestData = Platform::UStringToUtf8(QXM_TESTDATA_DIR);

using HWDBTesting::CopySources;
using HWDBTesting::WriteSource;

class TReloadingImportDatabase : public THWInfoDBImpl
{
public:
    explicit TReloadingImportDatabase(std::uint8_t sources)
        : THWInfoDBImpl(sources, u"HWInfo.qhi")
    {}

    using THWInfoDBImpl::SetXMLReloading;
};

class XMLImportTest : public HWDBTesting::THWDBTest
{
protected:
    XMLImportTest()
        : Database(std::make_unique<TReloadingImportDatabase>(0))
    {}

    /// Imports the master into a new data set of the database.
    std::int32_t Import(const std::string& master)
    {
        WriteSource("master.xml", master);
        DataSet = dynamic_cast<THWInfoRoot*>(Database->AddDataSet());
        TXMLImport importer(DataSet);
        return importer.Import();
    }

    std::vector<std::string> Messages()
    {
        Bo_ns::TObjectsList list;
        (void)Database->GetImportMessages(list);
        std::vector<std::string> lines;
        for (const Bo_ns::TListObject& message : list)
            lines.push_back(Platform::UStringToUtf8(message.GetCaption()));
        return lines;
    }

    THWPartInfo* Part(std::uint32_t typeID)
    {
        return dynamic_cast<THWPartInfo*>(DataSet->GetParts().GetByID(typeID));
    }

    std::unique_ptr<TReloadingImportDatabase> Database;
    THWInfoRoot* DataSet = nullptr;
};

// Whether each fragment occurs in its message, in order, and there are no others.
void ExpectMessages(const std::vector<std::string>& messages,
                    const std::vector<std::string>& fragments)
{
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
        {"an XML class inside a part",
         R"(<XML><INFO Version="1"/><PART typeid="10"><XMLCLASS classname="A"/></PART></XML>)",
         Hwinfo_ns::hisXMLStructError,
         {"<XMLClass> is only valid in <ROOT>, XML: <XMLCLASS",
          "XML Import error hisXMLStructError at: <XMLCLASS", "XML Import error"}},
        {"a SUBBLOCK outside a class",
         R"(<XML><INFO Version="1"/><SUBBLOCK ID="1"/></XML>)",
         Hwinfo_ns::hisXMLStructError,
         {"<SUBBLOCK> is only valid in <XMLCLASS>", "XML Import error"}},
        {"the properties of a refused SUBBLOCK stand outside a group",
         R"(<XML><INFO Version="1"/><XMLCLASS classname="A"><SUBBLOCK name="G">)"
         R"(<PROPERTY name="P"/></SUBBLOCK></XMLCLASS></XML>)",
         Hwinfo_ns::hisXMLStructError,
         {"XML Class Def Property Group: XML attribute 'ID' is mandatory",
          "<PROPERTY> is only valid in part definition or XMLClass",
          "XML Import error hisXMLStructError at: <PROPERTY",
          "XML Import error hisXMLStructError at: <SUBBLOCK",
          "XML Import error hisXMLStructError at: <XMLCLASS"}},
        {"a GUIFRAME outside a class",
         R"(<XML><INFO Version="1"/><GUIFRAME name="F"/></XML>)",
         Hwinfo_ns::hisXMLStructError,
         {"<GUIFRAME> is only valid in XMLClass", "XML Import error"}},
        {"an EDITOR directly in a class",
         R"(<XML><INFO Version="1"/><XMLCLASS classname="A"><EDITOR/></XMLCLASS></XML>)",
         Hwinfo_ns::hisXMLStructError,
         {"<EDITOR> is only valid in <XMLCLASS> or <EDITOR>", "XML Import error",
          "XML Import error"}},
        {"a class with a group, a property, a frame and nested editors",
         R"(<XML><INFO Version="1"/><XMLCLASS classname="A"><DESCRIPTION>d</DESCRIPTION>)"
         R"(<SUBBLOCK ID="1"><PROPERTY name="P"/></SUBBLOCK><GUIFRAME name="F">)"
         R"(<EDITOR Label="a"><EDITOR Label="b"/></EDITOR></GUIFRAME></XMLCLASS></XML>)",
         Hwinfo_ns::hisOk,
         {}},
        {"a KEY inside a string list",
         R"(<XML><INFO Version="1"/><STRINGLIST NAME="E"><KEY/></STRINGLIST></XML>)",
         Hwinfo_ns::hisXMLStructError,
         {"XML Import error hisXMLStructError at: <KEY/>",
          "XML Import error hisXMLStructError at: <STRINGLIST"}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        Database = std::make_unique<TReloadingImportDatabase>(0);
        EXPECT_EQ(Import(c.Master), c.State);
        ExpectMessages(Messages(), c.Messages);
    }
}

TEST_F(XMLImportTest, DefaultModeOutsideAPartReadsItsChildrenAtTheSameLevel)
{
    ASSERT_EQ(Import(R"(<XML><INFO Version="1"/><DEFAULTMODE><DEFINE Name="Y" Value="2"/>)"
                     R"(</DEFAULTMODE></XML>)"),
              Hwinfo_ns::hisOk);
    EXPECT_TRUE(DataSet->GetConsts().IsDefined(u"Y"));
}

TEST_F(XMLImportTest, AnIncludeInCapitalsIsNotPreloadedAndReadsNothing)
{
    WriteSource("other.xml", R"(<XML><DEFINE Name="Z" Value="1"/></XML>)");
    EXPECT_EQ(Import(R"(<XML><INFO Version="1"/><INCLUDE>other.xml</INCLUDE></XML>)"),
              Hwinfo_ns::hisOk);
    EXPECT_TRUE(Messages().empty());
    EXPECT_FALSE(DataSet->GetConsts().Exists(u"Z"));
    // In lower case it is preloaded and walked.
    Database = std::make_unique<TReloadingImportDatabase>(0);
    EXPECT_EQ(Import(R"(<XML><INFO Version="1"/><include>other.xml</include></XML>)"),
              Hwinfo_ns::hisOk);
    EXPECT_TRUE(DataSet->GetConsts().Exists(u"Z"));
}

// A chain of includes from the master: include i.xml includes i+1.xml, the last defines Z.
void WriteIncludeChain(int length)
{
    for (int i = 1; i <= length; ++i) {
        const std::string body = i < length ? "<include>" + std::to_string(i + 1) + ".xml</include>"
                                            : std::string(R"(<DEFINE Name="Z" Value="1"/>)");
        WriteSource(std::to_string(i) + ".xml", "<XML>" + body + "</XML>");
    }
}

TEST_F(XMLImportTest, IncludeCyclesAndTooDeepChainsEndTheImport)
{
    struct TCase
    {
        const char* Name;
        std::vector<std::pair<std::string, std::string>> Sources;
        int Chain;  // a chain of includes 1.xml, 2.xml, ... of this length
        std::string Message;
    };
    const TCase cases[] = {
        {"the master includes itself",
         {{"master.xml", R"(<XML><INFO Version="1"/><include>master.xml</include></XML>)"}},
         0,
         "include cycle: 'master.xml' includes 'master.xml'"},
        {"an include includes itself",
         {{"master.xml", R"(<XML><INFO Version="1"/><include>a.xml</include></XML>)"},
          {"a.xml", "<XML><include>A.xml</include></XML>"}},
         0,
         "include cycle: 'a.xml' includes 'A.xml'"},
        {"a ring of three",
         {{"master.xml", R"(<XML><INFO Version="1"/><include>a.xml</include></XML>)"},
          {"a.xml", "<XML><include>b.xml</include></XML>"},
          {"b.xml", "<XML><include>c.xml</include></XML>"},
          {"c.xml", "<XML><include>a.xml</include></XML>"}},
         0,
         "include cycle: 'c.xml' includes 'a.xml'"},
        {"a chain of 200",
         {{"master.xml", R"(<XML><INFO Version="1"/><include>1.xml</include></XML>)"}},
         200,
         "includes nested deeper than 64 levels: '63.xml' includes '64.xml'"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        Database = std::make_unique<TReloadingImportDatabase>(0);
        WriteIncludeChain(c.Chain);
        for (const auto& [name, text] : c.Sources)
            if (name != "master.xml")
                WriteSource(name, text);
        EXPECT_EQ(Import(c.Sources.front().second), Hwinfo_ns::hisXMLStructError);
        const std::vector<std::string> messages = Messages();
        ASSERT_FALSE(messages.empty());
        EXPECT_NE(messages.front().find(c.Message), std::string::npos)
            << testing::PrintToString(messages);
    }
}

TEST_F(XMLImportTest, AChainOfIncludesBeyondThePreloadsDepthFailsThePreload)
{
    // Documents are preloaded depth first, before the walk: a chain this long ends the
    // preload, never the stack.
    WriteIncludeChain(static_cast<int>(Bo_ns::TQXMXMLImportDocumentBase::MaxPreloadDepth) + 10);
    EXPECT_EQ(Import(R"(<XML><INFO Version="1"/><include>1.xml</include></XML>)"),
              Hwinfo_ns::hisPreloadFailed);
    EXPECT_FALSE(DataSet->GetConsts().Exists(u"Z"));
}

TEST_F(XMLImportTest, ADocumentIncludedTwiceAndAChainWithinTheDepthAreImported)
{
    // Two includes of one document beside each other are no cycle; 63 nested includes are
    // 64 documents on the walk, the most it takes.
    WriteIncludeChain(63);
    WriteSource("twice.xml", R"(<XML><DEFINE Name="T" Value="2"/></XML>)");
    WriteSource("both.xml", "<XML><include>twice.xml</include><include>twice.xml</include></XML>");
    EXPECT_EQ(Import(R"(<XML><INFO Version="1"/><include>both.xml</include>)"
                     R"(<include>twice.xml</include><include>1.xml</include></XML>)"),
              Hwinfo_ns::hisOk);
    EXPECT_TRUE(DataSet->GetConsts().Exists(u"T"));
    EXPECT_TRUE(DataSet->GetConsts().Exists(u"Z"));
}

// What a source set may read besides its own documents: only regular files inside "xml/".
// Each case writes its master and whatever else it needs inside and outside the folder.
TEST_F(XMLImportTest, SourcesReadNothingFromOutsideTheirFolder)
{
    const std::string outside = fs::absolute("x.xml").string();
    const std::string secret = fs::absolute("secret.txt").string();
    const std::string picture =
        R"(<PART typeid="10" name="P"><VIEW ID="1" NAME="V"><DRAW Type="23" text="%s"/>)"
        R"(</VIEW></PART>)";
    const auto withPicture = [&picture](const std::string& path) {
        std::string part = picture;
        return part.replace(part.find("%s"), 2, path);
    };
    struct TCase
    {
        const char* Name;
        std::string Master;  // the body after the version
        std::string Prologue;
        std::int32_t State;
        std::string Message;
    };
    const TCase cases[] = {
        {"an include of ../x.xml", "<include>../x.xml</include>", "", Hwinfo_ns::hisPreloadFailed,
         "ImportXML error: File outside the import folder: xml/../x.xml"},
        {"an absolute include", "<include>" + outside + "</include>", "",
         Hwinfo_ns::hisPreloadFailed,
         "ImportXML error: File outside the import folder: " + outside},
        {"an include through a link pointing outside", "<include>link.xml</include>", "",
         Hwinfo_ns::hisPreloadFailed,
         "ImportXML error: File outside the import folder: xml/link.xml"},
        {"an include of a folder linked from outside", "<include>linked/y.xml</include>", "",
         Hwinfo_ns::hisPreloadFailed,
         "ImportXML error: File outside the import folder: xml/linked/y.xml"},
        {"an include of a FIFO", "<include>pipe.xml</include>", "", Hwinfo_ns::hisPreloadFailed,
         "ImportXML - failed to load file(xml/pipe.xml), error(not a readable file: "
         "xml/pipe.xml)"},
        {"an entity naming a file outside", "<CONSTANTS>&secret;</CONSTANTS>",
         "<!DOCTYPE XML [<!ENTITY secret SYSTEM \"" + secret + "\">]>", Hwinfo_ns::hisPreloadFailed,
         "error(failed to load external entity \"" + secret + "\": outside the folder \"xml/\")"},
        {"an entity through a link to a device", "<CONSTANTS>&zero;</CONSTANTS>",
         "<!DOCTYPE XML [<!ENTITY zero SYSTEM \"zero.ent\">]>", Hwinfo_ns::hisPreloadFailed,
         "zero.ent\": outside the folder \"xml/\")"},
        {"a DTD outside", "", "<!DOCTYPE XML SYSTEM \"../secret.txt\">",
         Hwinfo_ns::hisPreloadFailed, "secret.txt\": outside the folder \"xml/\")"},
        {"a picture path outside", withPicture("secret.txt"), "", Hwinfo_ns::hisOk,
         "IMAGE outside the import folder: secret.txt"},
        {"a picture path leaving the folder", withPicture("xml/../secret.txt"), "",
         Hwinfo_ns::hisOk, "IMAGE outside the import folder: xml/../secret.txt"},
        {"a picture through a link", withPicture("xml/link.xml"), "", Hwinfo_ns::hisOk,
         "IMAGE outside the import folder: xml/link.xml"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        fs::remove_all("xml");
        fs::remove_all("elsewhere");
        Database = std::make_unique<TReloadingImportDatabase>(0);
        WriteSource("other.xml", "<XML/>");
        std::ofstream("x.xml") << R"(<XML><DEFINE Name="Z" Value="1"/></XML>)";
        std::ofstream("secret.txt") << "42";
        fs::create_directories("elsewhere");
        std::ofstream("elsewhere/y.xml") << R"(<XML><DEFINE Name="Z" Value="1"/></XML>)";
        fs::create_symlink(outside, "xml/link.xml");
        fs::create_symlink(fs::absolute("elsewhere"), "xml/linked");
        fs::create_symlink("/dev/zero", "xml/zero.ent");
        ASSERT_TRUE(Testing::MakeFifo("xml/pipe.xml"));
        const std::int32_t state =
            Import(c.Prologue + R"(<XML><INFO Version="1"/>)" + c.Master + "</XML>");
        EXPECT_EQ(state, c.State);
        const std::vector<std::string> messages = Messages();
        EXPECT_EQ(std::count_if(messages.begin(), messages.end(),
                                [&c](const std::string& message) {
                                    return message.find(c.Message) != std::string::npos;
                                }),
                  1)
            << testing::PrintToString(messages);
        if (state == Hwinfo_ns::hisOk) {
            EXPECT_EQ(DataSet->GetMetafiles()->GetObjectVector()->Size(), 0u);
        }
        EXPECT_FALSE(DataSet->GetConsts().Exists(u"Z"));
    }
}

TEST_F(XMLImportTest, IncludesEntitiesAndPicturesInSubFoldersAreRead)
{
    // Include names are taken from the folder, entities from the document that names them.
    WriteSource("parts/inner.xml", "<!DOCTYPE XML [<!ENTITY value SYSTEM \"value.ent\">]>"
                                   "<XML>&value;<include>parts/deeper/last.xml</include></XML>");
    WriteSource("parts/value.ent", R"(<DEFINE Name="Z" Value="7"/>)");
    WriteSource("parts/deeper/last.xml", R"(<XML><DEFINE Name="L" Value="8"/></XML>)");
    WriteSource("img/dot.png", "png");
    // A link that stays inside the folder is followed.
    fs::create_symlink("inner.xml", "xml/parts/alias.xml");
    ASSERT_EQ(Import(R"(<XML><INFO Version="1"/><include>parts/alias.xml</include>)"
                     R"(<PART typeid="10" name="P"><KEY ID="1"/>)"
                     R"(<VIEW ID="1" NAME="V" boundingbox="10;10">)"
                     R"(<DRAW Type="23" text="xml/img/dot.png"/></VIEW></PART></XML>)"),
              Hwinfo_ns::hisOk);
    EXPECT_TRUE(Messages().empty()) << testing::PrintToString(Messages());
    EXPECT_EQ(DataSet->GetConsts().GetValue(u"Z"), 7);
    EXPECT_TRUE(DataSet->GetConsts().Exists(u"L"));
    EXPECT_NE(DataSet->GetMetafiles()->GetMetafile(u"xml/img/dot.png"), nullptr);
}

TEST_F(XMLImportTest, BothSpellingsOfPartAddButOnlyLowerCaseCounts)
{
    Testing::TMonitorScope scope;
    ASSERT_EQ(Import(R"(<XML><INFO Version="1"/><part typeid="1"/><Part typeid="2"/></XML>)"),
              Hwinfo_ns::hisOk);
    EXPECT_NE(Part(1), nullptr);
    EXPECT_NE(Part(2), nullptr);
    const std::vector<std::string>& calls = scope.Monitor.Calls;
    EXPECT_NE(std::find(calls.begin(), calls.end(), "BeginTask(Load parts from XML,1)"),
              calls.end())
        << testing::PrintToString(calls);
}

TEST_F(XMLImportTest, AnIncludeInAPartLendsItsAttributesForItsDocumentOnly)
{
    WriteSource("inner.xml", R"(<XML><CONFIG strips="$A + 1"/></XML>)");
    // The key gives the default mode its function block.
    ASSERT_EQ(Import(R"(<XML><INFO Version="1"/><PART typeid="10" name="P"><KEY ID="1"/>)"
                     R"(<include a="5">inner.xml</include></PART></XML>)"),
              Hwinfo_ns::hisOk);
    THWPartInfo* part = Part(10);
    ASSERT_NE(part, nullptr);
    EXPECT_EQ(part->GetStripCount(), 6u);
    EXPECT_FALSE(part->HasProperty(u"A", false));
    EXPECT_LT(part->GetGroupIndex(u"__TEMPORARY__XML_IMPORT_"), 0);
    EXPECT_TRUE(Messages().empty()) << testing::PrintToString(Messages());
}

TEST_F(XMLImportTest, PartsWithoutUsableTypeIDAreRefusedAndTheirChildrenReadAtTopLevel)
{
    for (const char* typeID : {"/", "$NOPE"}) {
        SCOPED_TRACE(typeID);
        Database = std::make_unique<TReloadingImportDatabase>(0);
        const std::string master = std::string(R"(<XML><INFO Version="1"/><PART typeid=")") + typeID
                                   + R"("><DEFINE Name="Inner" Value="3"/></PART></XML>)";
        EXPECT_EQ(Import(master), Hwinfo_ns::hisOk);
        EXPECT_EQ(DataSet->GetParts().Size(), 0u);
        EXPECT_TRUE(DataSet->GetConsts().IsDefined(u"INNER"));
        ExpectMessages(Messages(), {"Invalid Part TypeID at <PART typeid="});
    }
}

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
    const char* masters[] = {
        R"(<XML><DEFINE Name="A" Value="1"/></XML>)",
        R"(<XML><INFO>no version</INFO></XML>)",
        R"(<XML><INFO Version="/"/></XML>)",
        R"(<XML><INFO Version="$NOPE"/></XML>)",
    };
    for (const char* master : masters) {
        SCOPED_TRACE(master);
        Database = std::make_unique<TReloadingImportDatabase>(0);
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
    Platform::TManualTimeSource clock(0, instantUs);
    const Platform::TTimeSourceScope scope(clock);
    const Platform::TLocalTime local = Platform::LocalTimeFromUs(instantUs);
    const auto date =
        static_cast<std::uint32_t>(((local.Year - 1980) << 9) | (local.Month << 5) | local.Day);
    const auto time =
        static_cast<std::uint32_t>((local.Hour << 11) | (local.Minute << 5) | (local.Second / 2));
    ASSERT_EQ(Import(R"(<XML><INFO Version="0x08020005">Comment</INFO></XML>)"), Hwinfo_ns::hisOk);
    const Hwinfo_ns::THWInfoRootInfo& info = DataSet->GetRootInfo();
    EXPECT_EQ(info.Version, 0x08020005u);
    EXPECT_EQ(info.DataSource, Hwinfo_ns::dsXML);
    EXPECT_EQ(info.Comment.GetText(), u"Comment");
    EXPECT_EQ(info.Timestamp, (date << 16) | time);
    EXPECT_EQ(Database->GetActiveDataSetID(), 0x08020005u);
}

TEST_F(XMLImportTest, ASecondImportOfOneVersionIsAlreadyImported)
{
    const std::string master = R"(<XML><INFO Version="0x08020000"/><DEFINE Name="A"/></XML>)";
    ASSERT_EQ(Import(master), Hwinfo_ns::hisOk);
    EXPECT_EQ(Import(master), Hwinfo_ns::hisAlreadyImported);
    EXPECT_TRUE(Messages().empty());
}

TEST_F(XMLImportTest, AMissingMasterAndABrokenDocument)
{
    DataSet = dynamic_cast<THWInfoRoot*>(Database->AddDataSet());
    {
        TXMLImport importer(DataSet);
        EXPECT_EQ(importer.Import(), Hwinfo_ns::hisFileMissing);
    }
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
    EXPECT_EQ(io->GetProperties().GetByIndex(1)->GetID(), 1u);
    EXPECT_EQ(io->GetPatches().GetByIndex(0)->GetID(), 1u);
    // The sub part's keys count towards the core.
    EXPECT_EQ(io->GetMetaKeyCount(), 4u);
    EXPECT_EQ(core->GetMetaKeyCount(), 4u);
    EXPECT_EQ(DataSet->GetChangeMessageVector().Size(), 1u);
    EXPECT_EQ(Database->GetStringLists().Size(), 2u);
    EXPECT_EQ(Database->GetStringHash(u"PARTTYPE.TESTIO"), Hwinfo_ns::HashName(u"PARTTYPE.TESTIO"));
}

/// The front view's port 2 carries an audio connector.
class TAudioPort : public Hwinfo_ns::IHWPortFilter
{
public:
    UString GetPortText(std::uint32_t id) override
    {
        return id == 2 ? UString(u"AUDIO") : UString(Hwinfo_ns::PortNotInUseText);
    }
};

// The kinds of the front view's commands as listed for the audio port.
std::vector<std::uint32_t> ListedKinds(THWInfoDBImpl& database, Hwinfo_ns::THWPartView& view)
{
    TAudioPort port;
    Bo_ns::TObjectsList list;
    (void)database.ListViewPaintCommands(&view, list, &port);
    std::vector<std::uint32_t> kinds;
    for (const Bo_ns::TListObject& entry : list)
        if (auto* command =
                dynamic_cast<Hwinfo_ns::THWPaintCmd*>(entry.GetObject<Bo_ns::IHWInfo>()))
            kinds.push_back(command->GetPropValue<unsigned int>(u"Command", false));
    return kinds;
}

Hwinfo_ns::THWPartView* FrontView(THWInfoDBImpl& database)
{
    auto* io = dynamic_cast<THWPartInfo*>(database.GetPart(11));
    return io ? dynamic_cast<Hwinfo_ns::THWPartView*>(io->GetViews().GetByID(1)) : nullptr;
}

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
    EXPECT_EQ(front->GetPaintCmds().Size(), 0u);
    ASSERT_EQ(front->GetCmdList().Size(), 6u);
    auto* coreView = dynamic_cast<Hwinfo_ns::THWPartView*>(Part(10)->GetViews().GetByID(1));
    ASSERT_NE(coreView, nullptr);
    EXPECT_EQ(coreView->GetName(), u"(default view)");
    // The core's frame is the card's: one command in the pool.
    EXPECT_EQ(coreView->GetCmdList().GetUInt(0), front->GetCmdList().GetUInt(0));
    EXPECT_EQ(DataSet->GetPaintCmds()->Size(), 6u);
    const auto command = [this, front](std::uint32_t index) {
        return dynamic_cast<Hwinfo_ns::THWPaintCmd*>(
            DataSet->GetPaintCmds()->GetByID(front->GetCmdList().GetUInt(index)));
    };
    Hwinfo_ns::THWPaintCmd* generic = command(3);
    Hwinfo_ns::THWPaintCmd* typed = command(4);
    ASSERT_NE(generic, nullptr);
    ASSERT_NE(typed, nullptr);
    EXPECT_EQ(generic->GetPropValue<unsigned int>(u"PColor", false), 0x202020u);
    EXPECT_EQ(generic->GetPropValue<unsigned int>(u"BColor", false), 0xC0C0C0u);
    EXPECT_EQ(typed->GetPropValue<unsigned int>(u"PColor", false), 0x0000FFu);
    EXPECT_EQ(typed->GetPropValue<unsigned int>(u"BColor", false), 0xC0C0C0u);
    EXPECT_EQ(command(5)->GetPropertyText(u"MFName", nullptr, u""), u"xml/img/dot.png");
    EXPECT_NE(DataSet->GetMetafiles()->GetMetafile(u"xml/img/dot.png"), nullptr);
    // The audio port's own connector replaces the generic one.
    EXPECT_EQ(ListedKinds(*Database, *front), (std::vector<std::uint32_t>{2, 3, 11, 18, 23}));
}

TEST_F(XMLImportTest, TheCompiledInDatabaseCarriesTheViewsAndThePicture)
{
    Database.reset();
    THWInfoDBImpl database(1u << Hwinfo_ns::hsrcCompiledIn, u"");
    Hwinfo_ns::THWPartView* front = FrontView(database);
    ASSERT_NE(front, nullptr);
    EXPECT_EQ(ListedKinds(database, *front), (std::vector<std::uint32_t>{2, 3, 11, 18, 23}));
    auto* dataSet = dynamic_cast<THWInfoRoot*>(database.GetActiveDataSet());
    ASSERT_NE(dataSet, nullptr);
    auto* image = dynamic_cast<Hwinfo_ns::THWPaintCmd*>(
        dataSet->GetPaintCmds()->GetByID(front->GetCmdList().GetUInt(5)));
    ASSERT_NE(image, nullptr);
    Testing::TRecordingImageFactory factory;
    Testing::TFakeReferenceGraphics graphics;
    EXPECT_NE(image->GetImage(&graphics, false, nullptr), nullptr);
    ASSERT_EQ(factory.Calls.size(), 1u);
    Platform::TMemoryStream file;
    file.LoadFromFile(
        Platform::Utf8ToUString((TestData / "hwdb" / "xml" / "img" / "dot.png").string()));
    EXPECT_EQ(factory.Calls[0].Bytes,
              std::vector<std::uint8_t>(file.Bytes().begin(), file.Bytes().end()));
    EXPECT_EQ(factory.Calls[0].Kind, Platform::Ui::TImageKind::ikBitmap);
    EXPECT_EQ(factory.Calls[0].Width, 2);
}

TEST_F(XMLImportTest, ConfigurationActionsAreTakenAtTheTopLevelOnly)
{
    EXPECT_EQ(Import(R"(<XML><INFO Version="1"/><PART typeid="10">)"
                     R"(<CONFIGACTION link="X" event="Click"/></PART></XML>)"),
              Hwinfo_ns::hisXMLStructError);
    ExpectMessages(Messages(), {"<CONFIGACTION> is only valid in <ROOT>, XML: <CONFIGACTION",
                                "XML Import error hisXMLStructError at: <CONFIGACTION",
                                "XML Import error hisXMLStructError at: <PART"});
    EXPECT_EQ(DataSet->GetConfigControlActions().Size(), 0u);

    // The compiled-in database is the fixture's import: its actions arrive with it.
    Database.reset();
    THWInfoDBImpl database(1u << Hwinfo_ns::hsrcCompiledIn, u"");
    auto* dataSet = dynamic_cast<THWInfoRoot*>(database.GetActiveDataSet());
    ASSERT_NE(dataSet, nullptr);
    auto* action = dynamic_cast<Hwinfo_ns::THWConfigControlAction*>(
        dataSet->GetConfigControlActions().FindAction(u"PartList"));
    ASSERT_NE(action, nullptr);
    EXPECT_EQ(action->GetLinkName(), u"PARTLIST");
    ASSERT_EQ(action->GetBehaviors().Size(), 2u);
    const auto* init =
        dynamic_cast<Hwinfo_ns::THWConfigControlActionBehavior*>(action->GetBehaviors()[0]);
    const auto* change =
        dynamic_cast<Hwinfo_ns::THWConfigControlActionBehavior*>(action->GetBehaviors()[1]);
    ASSERT_NE(init, nullptr);
    ASSERT_NE(change, nullptr);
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
    auto* english = dynamic_cast<Hwinfo_ns::THWStringList*>(Database->GetStringLists().GetByID(1));
    auto* german = dynamic_cast<Hwinfo_ns::THWStringList*>(Database->GetStringLists().GetByID(2));
    ASSERT_NE(english, nullptr);
    ASSERT_NE(german, nullptr);
    EXPECT_EQ(english->Translate(u"$testcore"), u"Test core unit");
    EXPECT_EQ(english->Translate(u"Hint"), u"Line one\nLine two");
    EXPECT_EQ(german->Translate(u"CoreAlias"), u"Testkern");
}

TEST_F(XMLImportTest, StringEscapesReferencesAndMissingReferences)
{
    testing::internal::CaptureStdout();
    ASSERT_EQ(Import(R"(<XML><INFO Version="1"/><STRINGLIST NAME="E">)"
                     R"(<STRING NAME="a">x\ny\tz&lt;br&gt;w</STRING>)"
                     R"(<STRING NAME="$b" ReferTo="a"/>)"
                     R"(<STRING NAME="c" ReferTo="$later">own</STRING>)"
                     R"(</STRINGLIST><STRINGLIST NAME="e"/></XML>)"),
              Hwinfo_ns::hisOk);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "STR C refers to non-existent $LATER\n");
    ASSERT_EQ(Database->GetStringLists().Size(), 1u);
    auto* list = dynamic_cast<Hwinfo_ns::THWStringList*>(Database->GetStringLists().GetByIndex(0));
    EXPECT_EQ(list->Translate(u"A"), u"x\ny\tz\nw");
    EXPECT_EQ(list->Translate(u"B"), u"x\ny\tz\nw");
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
    THWInfoDBImpl database((1u << Hwinfo_ns::hsrcCompiledIn) | (1u << Hwinfo_ns::hsrcXML), u"");
    EXPECT_EQ(database.GetActiveDataSetID(), 0x08020000u);
    EXPECT_EQ(database.CountDataSetsOfSource(Hwinfo_ns::dsXML), 1u);
    EXPECT_EQ(database.CountDataSetsOfSource(Hwinfo_ns::dsCompiledIn), 0u);
}

TEST_F(XMLImportTest, ABadRootLeavesNoDataSetAndTheCompiledInDatabaseLoads)
{
    Database.reset();
    for (const char* folder : {"define-in-part", "no-info", "duplicate-version"}) {
        SCOPED_TRACE(folder);
        CopySources(TestData / "hwdb" / "bad" / folder);
        TCapturedFormatter log{u"-debug:0x2004"};
        THWInfoDBImpl database((1u << Hwinfo_ns::hsrcCompiledIn) | (1u << Hwinfo_ns::hsrcXML), u"");
        EXPECT_EQ(database.GetDataSets().Size(), 1u);
        EXPECT_EQ(database.CountDataSetsOfSource(Hwinfo_ns::dsCompiledIn), 1u);
        const bool repeated = std::string(folder) == "duplicate-version";
        EXPECT_EQ(
            log.LinesWith(repeated ? u"hisAlreadyImported!" : u"InitXML error: failed to import.")
                .size(),
            1u);
    }
}

// Parts full of elements, then a part the walk refuses: what the import made before the
// refusal goes with the data set, down to the last object, so that the database holds as
// many objects as after a refusal at the very first part.
TEST_F(XMLImportTest, AnImportFailingHalfWayLeavesNothingOfItsDataSet)
{
    Database.reset();
    const std::string refused =
        R"(<PART typeid="99" name="Refused"><DEFINE Name="INNER" Value="1"/></PART>)";
    std::string parts;
    for (int typeID = 10; typeID < 13; ++typeID) {
        parts += "<PART typeid=\"" + std::to_string(typeID) + "\" name=\"P\">"
                 + R"(<FUNCTIONBLOCK ID="1"><KEY ID="1" text="K"/><INTERFACE PortID="1">)"
                   R"(<RESOURCE Name="R" Value="1"/><RELATION key="L" terms="A,B"/></INTERFACE>)"
                   R"(</FUNCTIONBLOCK><SIGNAL SignalID="1"><CHANNEL Name="C" Offset="1"/>)"
                   R"(<CHANNEL Name="D" Offset="2"/></SIGNAL>)"
                   R"(<PROPERTY type="1" name="F" DWIndex="0" BitOfs="0" BitSize="4"/>)"
                   R"(<RELATION key="O" terms="A"/></PART>)";
    }
    const auto objectsAfterFailedImport = [](const std::string& body) {
        WriteSource("master.xml",
                    R"(<XML><INFO Version="0x08020001"/><PARTLIST>)" + body + "</PARTLIST></XML>");
        THWInfoDBImpl database(1u << Hwinfo_ns::hsrcXML, u"");
        EXPECT_EQ(database.GetDataSets().Size(), 0u);
        return Bo_ns::IBlockObject::GetInstancesCount();
    };
    // Without the refused part the same sources import.
    WriteSource("master.xml",
                R"(<XML><INFO Version="0x08020001"/><PARTLIST>)" + parts + "</PARTLIST></XML>");
    {
        THWInfoDBImpl database(1u << Hwinfo_ns::hsrcXML, u"");
        auto* dataSet = dynamic_cast<THWInfoRoot*>(database.GetActiveDataSet());
        ASSERT_NE(dataSet, nullptr);
        EXPECT_EQ(dataSet->GetParts().Size(), 3u);
    }
    const std::uint32_t atOnce = objectsAfterFailedImport(refused);
    const std::uint32_t halfWay = objectsAfterFailedImport(parts + refused);
    EXPECT_EQ(halfWay, atOnce);

    // The objects made before the refusal came from the data set's arena, which goes whole
    // with it: the sanitizer build reports any memory it kept, the debug build any object
    // still alive when it closes.
    WriteSource("master.xml", R"(<XML><INFO Version="0x08020001"/><PARTLIST>)" + parts + refused
                                  + "</PARTLIST></XML>");
    THWInfoDBImpl database(0, u"");
    auto* dataSet = dynamic_cast<THWInfoRoot*>(database.AddDataSet());
    ASSERT_NE(dataSet, nullptr);
    EXPECT_NE(TXMLImport(dataSet).Import(), Hwinfo_ns::hisOk);
    // The refused part was made before its define was refused.
    EXPECT_EQ(dataSet->GetParts().Size(), 4u);
    EXPECT_GT(dataSet->GetArena().LiveObjects(), 3u * 10u);
}

// While a data set is filled its objects come from its arena, those of the database (the
// string lists) and those made later from the heap; deleting an object counts it gone.
TEST_F(XMLImportTest, TheObjectsOfAnImportComeFromItsDataSetsArena)
{
    ASSERT_EQ(Import(R"(<XML><INFO Version="1"/><STRINGLIST NAME="E"><STRING NAME="a">x</STRING>)"
                     R"(</STRINGLIST><PART typeid="10" name="P"><FUNCTIONBLOCK ID="1">)"
                     R"(<KEY ID="1" text="K"/></FUNCTIONBLOCK></PART>)"
                     R"(<DEFINE Name="X.Y" Value="1"/></XML>)"),
              Hwinfo_ns::hisOk);
    const std::size_t live = DataSet->GetArena().LiveObjects();
    EXPECT_GE(live, 4u);
    Database->GetStringLists().Clear();
    EXPECT_EQ(DataSet->GetArena().LiveObjects(), live);
    (void)DataSet->GetParts().Insert(Bo_ns::END);
    EXPECT_EQ(DataSet->GetArena().LiveObjects(), live);
    DataSet->GetConsts().Clear();
    EXPECT_EQ(DataSet->GetArena().LiveObjects(), live - 1);
    DataSet->GetParts().Clear();
    EXPECT_EQ(DataSet->GetArena().LiveObjects(), 0u);
}

// The fixture's stored form as the tool wrote it when it was checked in: read through the
// binary load and written again, byte for byte the same, so the load fills every value the
// import gave.
TEST_F(XMLImportTest, TheFixturesStoredFormReadsBackToTheSameBytes)
{
    Platform::TManualTimeSource clock(0, 1767225600LL * 1'000'000);
    const Platform::TTimeSourceScope fixedTime(clock);
    Database.reset();
    const UString stored = QXM_TESTDATA_DIR u"/hwdb/expected/HWInfo-uncompressed.qhi";
    THWInfoDBImpl database(0, u"");
    ASSERT_TRUE(database.LoadExternalFile(stored));
    auto* dataSet = dynamic_cast<THWInfoRoot*>(database.GetActiveDataSet());
    ASSERT_NE(dataSet, nullptr);
    EXPECT_EQ(dataSet->GetID(), 0x08020000u);
    // The read objects came from the data set's arena.
    EXPECT_GT(dataSet->GetArena().LiveObjects(), dataSet->GetParts().Size());
    // The data source is the loading's, not the stream's: the tool's was the import.
    dataSet->GetRootInfo().DataSource = Hwinfo_ns::dsXML;
    ASSERT_TRUE(database.WriteBinary(u"again.qhi", false));
    Platform::TMemoryStream expected;
    Platform::TMemoryStream written;
    expected.LoadFromFile(stored);
    written.LoadFromFile(u"again.qhi");
    EXPECT_TRUE(std::ranges::equal(written.Bytes(), expected.Bytes()))
        << written.Bytes().size() << " bytes against " << expected.Bytes().size();
}

TEST_F(XMLImportTest, AnImportedDataSetEqualsItsStreamReadBack)
{
    // Each binary write stamps the clock's time: a second boundary between the two writes
    // must not make the data sets differ.
    Platform::TManualTimeSource clock(0, 1767225600LL * 1'000'000);
    const Platform::TTimeSourceScope fixedTime(clock);
    Database.reset();
    CopySources(TestData / "hwdb" / "xml");
    {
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
    dataSet->GetRootInfo().DataSource = Hwinfo_ns::dsXML;
    // The database's own block option records the compression of its last binary write.
    ASSERT_TRUE(read.WriteBinary(u"again.qhi", true));
    ASSERT_TRUE(read.WriteXML(u"read.xml"));
    Platform::TMemoryStream first;
    Platform::TMemoryStream second;
    first.LoadFromFile(u"imported.xml");
    second.LoadFromFile(u"read.xml");
    const std::string firstText(reinterpret_cast<const char*>(first.Bytes().data()),
                                first.Bytes().size());
    const std::string secondText(reinterpret_cast<const char*>(second.Bytes().data()),
                                 second.Bytes().size());
    EXPECT_EQ(firstText, secondText);
}

TEST_F(XMLImportTest, ReloadWhileOneRunsAnswersFalse)
{
    CopySources(TestData / "hwdb" / "xml");
    Database->SetXMLReloading(true);
    EXPECT_FALSE(Database->ReloadXML());
    Database->SetXMLReloading(false);
    EXPECT_EQ(Database->GetDataSets().Size(), 0u);
}

TEST_F(XMLImportTest, ReloadAddsANewVersionAndRemoveKeepsTheActiveOne)
{
    Database.reset();
    CopySources(TestData / "hwdb" / "xml");
    TReloadingImportDatabase database(1u << Hwinfo_ns::hsrcXML);
    ASSERT_EQ(database.GetActiveDataSetID(), 0x08020000u);
    ASSERT_TRUE(database.ReloadXML());
    EXPECT_EQ(database.GetActiveDataSetID(), 0x08020001u);
    EXPECT_EQ(database.CountDataSetsOfSource(Hwinfo_ns::dsXML), 2u);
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
    EXPECT_FALSE(Database->ReloadXML());
    EXPECT_EQ(Database->GetDataSets().Size(), 0u);
    const std::vector<std::string> messages = Messages();
    ASSERT_FALSE(messages.empty());
    EXPECT_EQ(messages.back(), "InitXML error: failed to import. Error: hisXMLStructError\n");
}

// The panel of the fixture answers as its source says, imported or read from the stream the
// build made of the same sources.
class XMLImportPanelTest : public HWDBTesting::THWDBTest, public testing::WithParamInterface<int>
{};

TEST_P(XMLImportPanelTest, ThePanelAnswersAsWritten)
{
    if (GetParam() == Hwinfo_ns::hsrcXML)
        CopySources(TestData / "hwdb" / "xml");
    THWInfoDBImpl database(1u << GetParam(), u"");
    ASSERT_EQ(database.GetActiveDataSetID(), 0x08020000u);
    auto* panel = dynamic_cast<THWPartInfo*>(database.GetPart(13));
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->GetLabel(), u"Panel");
    EXPECT_EQ(panel->GetMaxDataDWords(), 2u);

    Bo_ns::TObjectsList properties;
    ASSERT_EQ(database.ListProperties(panel, 0, properties), 3u);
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
    EXPECT_EQ(brightness->GetPropertyText(u"GroupName", nullptr, u""), u"Look");
    EXPECT_EQ(brightness->GetPropertyText(u"GroupText", nullptr, u""), u"Appearance");

    Bo_ns::TObjectsList patches;
    ASSERT_EQ(database.ListPatches(panel, patches), 2u);
    auto* first = dynamic_cast<Hwinfo_ns::THWPatch*>(patches[0].GetObject<Bo_ns::IHWInfo>());
    auto* bare = dynamic_cast<Hwinfo_ns::THWPatch*>(patches[1].GetObject<Bo_ns::IHWInfo>());
    ASSERT_NE(first, nullptr);
    ASSERT_NE(bare, nullptr);
    EXPECT_EQ(first->GetID(), 1u);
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
    const std::uint32_t bits = extended->GetActiveFctBlockBits();
    EXPECT_EQ(bits, 0x3u | (1u << 25));
    EXPECT_EQ(panel->FindModeByFctBlockBits(bits), extended);
    EXPECT_EQ(panel->GetAllFctBlockBits(), bits);
    EXPECT_EQ(panel->GetDefaultFctBlockBits(), 0x3u);
    EXPECT_EQ(panel->GetUniqueElemsList(THWFctBlock::KeyKind, 0x3, nullptr), 2u);
    EXPECT_EQ(panel->GetUniqueElemsList(THWFctBlock::KeyKind, bits, nullptr), 3u);
    Bo_ns::TObjectsList basic;
    Bo_ns::TObjectsList all;
    EXPECT_EQ(panel->GetUniqueElems(THWFctBlock::KeyValueKind, u"paneloptions", 0x3, basic), 2u);
    EXPECT_EQ(panel->GetUniqueElems(THWFctBlock::KeyValueKind, u"PanelOptions", bits, all), 3u);
    EXPECT_EQ(all[2].GetCaption(), u"NIGHT");
}

INSTANTIATE_TEST_SUITE_P(Sources,
                         XMLImportPanelTest,
                         testing::Values(Hwinfo_ns::hsrcXML, Hwinfo_ns::hsrcCompiledIn),
                         [](const testing::TestParamInfo<int>& source) {
                             return source.param == Hwinfo_ns::hsrcXML ? "XMLImport" : "CompiledIn";
                         });

}  // namespace

namespace {

/// Registers the fixture's data types; TESTLEVEL is left to the fixture's fallback.
void RegisterFixtureTypes()
{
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
        const std::size_t dollar = text.find(u'$');
        return TTestXMLNode::EvaluateCondition(dollar == 0 ? text.substr(1) : text);
    }
};

/// The object's properties as "name=value" in their order.
std::vector<std::string> PropertiesOf(Bo_ns::IQXMXMLDefinitionProvider& database)
{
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

}  // namespace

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
    Hwinfo_ns::TXMLGUIFrameDef* frame = info->GetGUIFrame(u"GENERIC_GUI_FRAME", nullptr);
    ASSERT_NE(frame, nullptr);
    ASSERT_EQ(frame->GetControls().Size(), 1u);
    auto* editor = dynamic_cast<Hwinfo_ns::THWInfo*>(frame->GetControls().GetByIndex(0));
    // CRC-32 over UTF-16LE of "GENERIC_GUI_FRAME", of "Info:_StringRO_STR_INFO_001___" and
    // of "72e8d681_a62a1753_1".
    EXPECT_EQ(frame->GetID(), 0xA62A1753u);
    EXPECT_EQ(editor->GetPropValue<unsigned int>(u"EDHash", false), 0x72E8D681u);
    EXPECT_EQ(editor->GetPropValue<unsigned int>(u"UniqueID", false), 0x8DF5DE33u);
    EXPECT_EQ(editor->GetPropValue<unsigned int>(u"ChildID", false), 1u);
    EXPECT_EQ(provider->GetXMLClassFrameLabel(u"TEditorContainerInfo", u"GENERIC_GUI_FRAME"),
              u"Info");
}

TEST_F(XMLImportTest, TheFixtureTestClassIsMarkedAndCached)
{
    RegisterFixtureTypes();
    CopySources(TestData / "hwdb" / "xml");
    DataSet = dynamic_cast<THWInfoRoot*>(Database->AddDataSet());
    TXMLImport importer(DataSet);
    ASSERT_EQ(importer.Import(), Hwinfo_ns::hisOk);
    auto* test = dynamic_cast<Hwinfo_ns::TXMLClass*>(
        Database->AsXMLDefinitionProvider()->GetXMLClass(u"TestXMLObject"));
    ASSERT_NE(test, nullptr);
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
    const Bo_ns::TXMLClassDef& definition = DataSet->GetXMLClassDefs()->at(u"TESTXMLOBJECT");
    EXPECT_EQ(definition.BlockFilterFlags, 0x10u);
    ASSERT_EQ(definition.Groups.size(), 2u);
    // The fallback relation makes the byte type serve the level.
    Bo_ns::TQXMClassBroker& broker = Bo_ns::TQXMClassBroker::GetInstance();
    EXPECT_EQ(broker.GetDataTypeDef(u"TESTLEVEL"), broker.GetDataTypeDef(u"TESTBYTE"));
    const Bo_ns::TXMLPropGroup* details = definition.FindGroup(2);
    ASSERT_NE(details, nullptr);
    ASSERT_EQ(details->Properties.size(), 2u);
    EXPECT_EQ(details->Properties[1].DataType, broker.GetDataTypeDef(u"TESTBYTE"));
    EXPECT_EQ(details->Properties[0].Storage, u"BITS");
    EXPECT_EQ(details->Properties[0].Size, 4u);
}

TEST_F(XMLImportTest, AnObjectOfTheFixtureClassIsTheSameFromStreamAndSources)
{
    RegisterFixtureTypes();
    Database.reset();
    CopySources(TestData / "hwdb" / "xml");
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
    EXPECT_EQ(imported, (std::vector<std::string>{"MODE=1", "BITS=0", "LOW=0", "LEVEL=3"}));
}

// The walk over the sources: its states and element cases, includes and what a source set may
// read, parts, defines, versions, and the messages of the fixture's import.

#include "XMLImportFixture.h"

#include <HWDB/XMLParser/Core/HWDefine.h>
#include <HWDB/XMLParser/Core/HWStringList.h>
#include <HWDB/XMLParser/Parts/HWPartMode.h>
#include <HWDB/XMLParser/Parts/HWPatch.h>
#include <HWDB/XMLParser/Parts/HWProperty.h>
#include <Platform/Base/TimeSource.h>
#include <QXMUtil/TestSupport/CapturedFormatter.h>
#include <QXMUtil/TestSupport/Fifo.h>
#include <QXMUtil/TestSupport/RecordingProgressMonitor.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <memory>

namespace {

using namespace XMLImportTesting;

// The codes leave gaps between 4 and 100, and 6 falls into one. A code without a text gives an
// empty string and one log line, so callers get no exception and must check for the empty text.
TEST(XMLImportStates, EveryStateHasItsTextAndOthersNone)
{
    const std::pair<std::int32_t, const char16_t*> states[] = {
        {0, u"hisGeneralFailure"},    {1, u"hisFileMissing"},         {2, u"hisInvalidSetPointer"},
        {3, u"hisXMLStructError"},    {4, u"hisVersionInfoRequired"}, {100, u"hisOk"},
        {101, u"hisAlreadyImported"}, {102, u"hisNotAvailable"},
    };
    for (const auto& [state, text] : states)
        EXPECT_EQ(Hwinfo_ns::HWInfoStateToText(state), text);
    // Capturing starts after the known states, so the exact comparison below covers the one call
    // with 6.
    TCapturedFormatter log{u"-debug:0x104"};
    EXPECT_EQ(Hwinfo_ns::HWInfoStateToText(6), u"");
    EXPECT_EQ(log.TailsFrom("Got unknown"), std::vector<std::string>{"Got unknown HWInfoState(6)"});
}

// Each case imports a small master and compares the final state and the messages in order. A
// structure error is reported for the refused element first and then for each element around it,
// up to but not including the root: a PROPERTY in a refused SUBBLOCK gives lines for PROPERTY,
// SUBBLOCK and XMLCLASS. Warnings such as the one for ROOTX leave the state at hisOk.
TEST_F(XMLImportTest, WalkerCases)
{
    struct TCase
    {
        const char* Name;
        const char* Master;
        std::int32_t State;
        // Expected texts in the order they are reported, innermost element first. An empty list
        // stands for an import that reports nothing.
        std::vector<std::string> Messages;
    };
    // Two cases look alike but differ: ROOTX is no key word and warns, while ON is a short name
    // from the keyword list and passes silently, although neither has any effect on the state.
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
        // The masters nearly all carry version 1. In a database that already holds that version
        // the import would end with hisAlreadyImported and walk nothing, so each case gets a new
        // one.
        Database = std::make_unique<TReloadingImportDatabase>(0);
        EXPECT_EQ(Import(c.Master), c.State);
        ExpectMessages(Messages(), c.Messages);
    }
}

// Outside a part DEFAULTMODE adds no level of its own: its DEFINE reaches the data set's constants
// as if it stood directly under the root. The table above checks just the state and the silence of
// this master, not where the constant goes.
TEST_F(XMLImportTest, DefaultModeOutsideAPartReadsItsChildrenAtTheSameLevel)
{
    ASSERT_EQ(Import(R"(<XML><INFO Version="1"/><DEFAULTMODE><DEFINE Name="Y" Value="2"/>)"
                     R"(</DEFAULTMODE></XML>)"),
              Hwinfo_ns::hisOk);
    EXPECT_TRUE(DataSet->GetConsts().IsDefined(u"Y"));
}

// Element names differ by case here: INCLUDE is accepted without error or message but has no
// effect, while include loads the document. The constant Z shows which of the two happened.
TEST_F(XMLImportTest, AnIncludeInCapitalsIsNotPreloadedAndReadsNothing)
{
    // The document exists on disk, so a missing Z cannot come from a missing file.
    WriteSource("other.xml", R"(<XML><DEFINE Name="Z" Value="1"/></XML>)");
    EXPECT_EQ(Import(R"(<XML><INFO Version="1"/><INCLUDE>other.xml</INCLUDE></XML>)"),
              Hwinfo_ns::hisOk);
    EXPECT_TRUE(Messages().empty());
    EXPECT_FALSE(DataSet->GetConsts().Exists(u"Z"));
    // In lower case it is preloaded and walked.
    Database = std::make_unique<TReloadingImportDatabase>(0);
    // Version 1 went into the previous database with the first import, so this one runs in the new
    // database made above.
    EXPECT_EQ(Import(R"(<XML><INFO Version="1"/><include>other.xml</include></XML>)"),
              Hwinfo_ns::hisOk);
    EXPECT_TRUE(DataSet->GetConsts().Exists(u"Z"));
}

// A chain of includes from the master: include i.xml includes i+1.xml, the last defines Z.
void WriteIncludeChain(int length)
{
    // With length 3, 1.xml includes 2.xml, 2.xml includes 3.xml, and 3.xml holds the DEFINE.
    // Length 0 writes no file, which the cycle cases use when they bring their own sources.
    for (int i = 1; i <= length; ++i) {
        const std::string body = i < length ? "<include>" + std::to_string(i + 1) + ".xml</include>"
                                            : std::string(R"(<DEFINE Name="Z" Value="1"/>)");
        WriteSource(std::to_string(i) + ".xml", "<XML>" + body + "</XML>");
    }
}

// Both faults are found on the walk, after a successful preload, so the state is hisXMLStructError
// and not hisPreloadFailed. The message names the including document first and then the include as
// its element spells it.
TEST_F(XMLImportTest, IncludeCyclesAndTooDeepChainsEndTheImport)
{
    struct TCase
    {
        const char* Name;
        // The first pair must be the master, because its text is what the loop hands to Import.
        std::vector<std::pair<std::string, std::string>> Sources;
        int Chain;  // a chain of includes 1.xml, 2.xml, ... of this length
        // A fragment looked for in the first message.
        std::string Message;
    };
    // A.xml included by a.xml counts as the same document, so names that differ only in case form
    // a cycle. In the chain the master is level 1 and 1.xml level 2, which makes 63.xml the 64th
    // and last permitted level; its include of 64.xml is the one refused, long before 200.xml.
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
        // The master is left out because its text goes to Import below; the other documents must
        // be on disk before the import starts.
        for (const auto& [name, text] : c.Sources)
            if (name != "master.xml")
                WriteSource(name, text);
        EXPECT_EQ(Import(c.Sources.front().second), Hwinfo_ns::hisXMLStructError);
        const std::vector<std::string> messages = Messages();
        // The check must stop the test on an empty list, since front() needs an element.
        ASSERT_FALSE(messages.empty());
        // Messages for the enclosing elements may follow, so just the first one is compared.
        EXPECT_NE(messages.front().find(c.Message), std::string::npos)
            << testing::PrintToString(messages);
    }
}

TEST_F(XMLImportTest, AChainOfIncludesBeyondThePreloadsDepthFailsThePreload)
{
    // Documents are preloaded depth first, before the walk: a chain this long ends the
    // preload, never the stack.
    WriteIncludeChain(static_cast<int>(Bo_ns::TQXMXMLImportDocumentBase::MaxPreloadDepth) + 10);
    // The chain of 200 in the cycle test passes the preload and fails on the walk. This one
    // exceeds MaxPreloadDepth, so the state is hisPreloadFailed and Z, defined in the last
    // document, stays unknown.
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
    // The document twice.xml is named three times, twice by both.xml and once by the master. A
    // cycle is therefore judged by the documents still open on the way down, not by those read
    // earlier.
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
    // The two files need not exist yet: absolute() joins the name with the current directory, and
    // the loop writes them for each case.
    const std::string outside = fs::absolute("x.xml").string();
    const std::string secret = fs::absolute("secret.txt").string();
    const std::string picture =
        R"(<PART typeid="10" name="P"><VIEW ID="1" NAME="V"><DRAW Type="23" text="%s"/>)"
        R"(</VIEW></PART>)";
    // The template is copied first because replace() changes the string it works on. The 2 is the
    // length of the placeholder "%s".
    const auto withPicture = [&picture](const std::string& path) {
        std::string part = picture;
        return part.replace(part.find("%s"), 2, path);
    };
    struct TCase
    {
        const char* Name;
        std::string Master;  // the body after the version
        // Text placed before the root element, because XML allows a DOCTYPE there and not inside
        // the root.
        std::string Prologue;
        std::int32_t State;
        // A fragment that must occur in exactly one message of the import.
        std::string Message;
    };
    // Includes, entities and DTDs are loaded by the preload, so a refusal there ends the import. A
    // picture is met on the walk, so its refusal is just a message and the state stays hisOk.
    // Relative includes are taken from the folder, which turns ../x.xml into xml/../x.xml, while
    // picture paths carry the "xml/" themselves.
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
        // Links and the FIFO cannot be created over existing entries, so both folders are rebuilt
        // for each case. remove_all() removes a symbolic link itself and does not follow it to its
        // target.
        fs::remove_all("xml");
        fs::remove_all("elsewhere");
        Database = std::make_unique<TReloadingImportDatabase>(0);
        WriteSource("other.xml", "<XML/>");
        // This file and elsewhere/y.xml define Z, so a document read from outside the folder would
        // show up as that constant at the end of the loop.
        std::ofstream("x.xml") << R"(<XML><DEFINE Name="Z" Value="1"/></XML>)";
        std::ofstream("secret.txt") << "42";
        fs::create_directories("elsewhere");
        std::ofstream("elsewhere/y.xml") << R"(<XML><DEFINE Name="Z" Value="1"/></XML>)";
        // The target is absolute because a relative link would be resolved from the folder "xml/"
        // that holds the link.
        fs::create_symlink(outside, "xml/link.xml");
        fs::create_symlink(fs::absolute("elsewhere"), "xml/linked");
        // The device delivers bytes without end, so a reader that opened it would not come back.
        // The refusal must happen before reading.
        fs::create_symlink("/dev/zero", "xml/zero.ent");
        // Opening a FIFO for reading normally waits for a writer, and there is none here. The
        // import must look at the kind of file before it opens it, or the test would hang.
        ASSERT_TRUE(Testing::MakeFifo("xml/pipe.xml"));
        const std::int32_t state =
            Import(c.Prologue + R"(<XML><INFO Version="1"/>)" + c.Master + "</XML>");
        EXPECT_EQ(state, c.State);
        const std::vector<std::string> messages = Messages();
        // Exactly one message may contain the fragment, so a refusal reported twice fails as well
        // as one not reported. Other messages beside it are permitted.
        EXPECT_EQ(std::count_if(messages.begin(), messages.end(),
                                [&c](const std::string& message) {
                                    return message.find(c.Message) != std::string::npos;
                                }),
                  1)
            << testing::PrintToString(messages);
        // The picture cases end with hisOk, so the state would not reveal a picture that was taken
        // in after all. The empty metafile list does.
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
    // The entity holds a bare element instead of a whole document; it takes the place of &value;
    // in inner.xml, where its DEFINE is then walked.
    WriteSource("parts/value.ent", R"(<DEFINE Name="Z" Value="7"/>)");
    WriteSource("parts/deeper/last.xml", R"(<XML><DEFINE Name="L" Value="8"/></XML>)");
    // Three letters suffice as content, since the test asks just whether the file was taken in
    // under its path.
    WriteSource("img/dot.png", "png");
    // A link that stays inside the folder is followed.
    fs::create_symlink("inner.xml", "xml/parts/alias.xml");
    // The include goes through alias.xml, a link to inner.xml beside it. As both names lie in
    // parts/, value.ent is found next to either, while the nested include must spell out its path
    // from "xml/".
    ASSERT_EQ(Import(R"(<XML><INFO Version="1"/><include>parts/alias.xml</include>)"
                     R"(<PART typeid="10" name="P"><KEY ID="1"/>)"
                     R"(<VIEW ID="1" NAME="V" boundingbox="10;10">)"
                     R"(<DRAW Type="23" text="xml/img/dot.png"/></VIEW></PART></XML>)"),
              Hwinfo_ns::hisOk);
    EXPECT_TRUE(Messages().empty()) << testing::PrintToString(Messages());
    EXPECT_EQ(DataSet->GetConsts().GetValue(u"Z"), 7);
    EXPECT_TRUE(DataSet->GetConsts().Exists(u"L"));
    // The metafile is found under the path as the DRAW element writes it, including "xml/".
    EXPECT_NE(DataSet->GetMetafiles()->GetMetafile(u"xml/img/dot.png"), nullptr);
}

// Two parts are added, yet the progress task announces a length of 1, because its count takes in
// "part" and not "Part". The number serves the progress display and must not be used as the number
// of parts.
TEST_F(XMLImportTest, BothSpellingsOfPartAddButOnlyLowerCaseCounts)
{
    // The monitor has to be in place before the import, or the BeginTask call would not be
    // recorded.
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

// The attribute a="5" of the include can be used as $A inside inner.xml and is gone after it. The
// lent values must not stay behind as properties of the part.
TEST_F(XMLImportTest, AnIncludeInAPartLendsItsAttributesForItsDocumentOnly)
{
    WriteSource("inner.xml", R"(<XML><CONFIG strips="$A + 1"/></XML>)");
    // The key gives the default mode its function block.
    ASSERT_EQ(Import(R"(<XML><INFO Version="1"/><PART typeid="10" name="P"><KEY ID="1"/>)"
                     R"(<include a="5">inner.xml</include></PART></XML>)"),
              Hwinfo_ns::hisOk);
    THWPartInfo* part = Part(10);
    ASSERT_NE(part, nullptr);
    // The expression "$A + 1" in inner.xml gives 5 + 1 = 6.
    EXPECT_EQ(part->GetStripCount(), 6u);
    EXPECT_FALSE(part->HasProperty(u"A", false));
    // A negative index means that there is no such group, so the temporary group of the lent
    // attributes was removed again.
    EXPECT_LT(part->GetGroupIndex(u"__TEMPORARY__XML_IMPORT_"), 0);
    EXPECT_TRUE(Messages().empty()) << testing::PrintToString(Messages());
}

// A type id of "/" or an unknown constant refuses the part with a message, but the import goes on
// with hisOk. The part's children are not skipped: without a part around them they count as
// top-level elements.
TEST_F(XMLImportTest, PartsWithoutUsableTypeIDAreRefusedAndTheirChildrenReadAtTopLevel)
{
    for (const char* typeID : {"/", "$NOPE"}) {
        SCOPED_TRACE(typeID);
        Database = std::make_unique<TReloadingImportDatabase>(0);
        const std::string master = std::string(R"(<XML><INFO Version="1"/><PART typeid=")") + typeID
                                   + R"("><DEFINE Name="Inner" Value="3"/></PART></XML>)";
        EXPECT_EQ(Import(master), Hwinfo_ns::hisOk);
        EXPECT_EQ(DataSet->GetParts().Size(), 0u);
        // The DEFINE from inside the refused part became a global constant, and its name "Inner"
        // is found in upper case.
        EXPECT_TRUE(DataSet->GetConsts().IsDefined(u"INNER"));
        ExpectMessages(Messages(), {"Invalid Part TypeID at <PART typeid="});
    }
}

// The first element joins its type and name, drops the $ and turns to upper case, so "$t" and "x"
// give T.X, the name the second one spells out.
TEST_F(XMLImportTest, TwoDefinesOfOneNameAreReportedAndBothKept)
{
    EXPECT_EQ(Import(R"(<XML><INFO Version="1"/><DEFINE type="$t" Name="x" Value="1"/>)"
                     R"(<DEFINE Name="T.X" Value="2"/></XML>)"),
              Hwinfo_ns::hisOk);
    // The duplicate is reported but not dropped, so code that walks the constants can meet one
    // name twice.
    EXPECT_EQ(DataSet->GetConsts().Size(), 2u);
    ExpectMessages(Messages(), {"multiple defines for global T.X"});
}

TEST_F(XMLImportTest, SourcesWithoutUsableVersionAreRefused)
{
    // The version is missing in four ways: no INFO at all, INFO with text but no attribute, the
    // value "/", and a reference to an unknown constant.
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

// A nested element changes nothing about the need for a version: KEY inside PART without an INFO
// ends with the same state as the flat masters above.
TEST_F(XMLImportTest, AnElementInsideAnotherBeforeTheVersionNeedsIt)
{
    EXPECT_EQ(Import(R"(<XML><PART typeid="1"><KEY/></PART></XML>)"),
              Hwinfo_ns::hisVersionInfoRequired);
}

TEST_F(XMLImportTest, TheInfoElementNamesTheDataSetAndSelectsIt)
{
    // 2024-03-05 14:27:38 UTC; the stamp holds the local time of that instant.
    const std::int64_t instantUs = 1709648858LL * 1'000'000;
    // The fixed clock makes the time stamp predictable, and its scope must last until the import
    // is done.
    Platform::TManualTimeSource clock(0, instantUs);
    const Platform::TTimeSourceScope scope(clock);
    const Platform::TLocalTime local = Platform::LocalTimeFromUs(instantUs);
    // The upper half of the stamp packs the date as DOS does: years since 1980, then month and
    // day. Where the local date is 5 March 2024 this gives 44 * 512 + 3 * 32 + 5 = 22629.
    const auto date =
        static_cast<std::uint32_t>(((local.Year - 1980) << 9) | (local.Month << 5) | local.Day);
    // Seconds are halved to fit into five bits, so the stamp has a resolution of two seconds: 38
    // becomes 19.
    const auto time =
        static_cast<std::uint32_t>((local.Hour << 11) | (local.Minute << 5) | (local.Second / 2));
    ASSERT_EQ(Import(R"(<XML><INFO Version="0x08020005">Comment</INFO></XML>)"), Hwinfo_ns::hisOk);
    const Hwinfo_ns::THWInfoRootInfo& info = DataSet->GetRootInfo();
    EXPECT_EQ(info.Version, 0x08020005u);
    EXPECT_EQ(info.DataSource, Hwinfo_ns::dsXML);
    EXPECT_EQ(info.Comment.GetText(), u"Comment");
    EXPECT_EQ(info.Timestamp, (date << 16) | time);
    // The version doubles as the id of the data set, and a successful import makes that set the
    // active one.
    EXPECT_EQ(Database->GetActiveDataSetID(), 0x08020005u);
}

// The version decides whether a source is already there. The repeat has a state of its own but
// reports no message.
TEST_F(XMLImportTest, ASecondImportOfOneVersionIsAlreadyImported)
{
    const std::string master = R"(<XML><INFO Version="0x08020000"/><DEFINE Name="A"/></XML>)";
    ASSERT_EQ(Import(master), Hwinfo_ns::hisOk);
    EXPECT_EQ(Import(master), Hwinfo_ns::hisAlreadyImported);
    EXPECT_TRUE(Messages().empty());
}

TEST_F(XMLImportTest, AMissingMasterAndABrokenDocument)
{
    // The importer is used directly, as the fixture's Import takes a master text and this case
    // needs the master to be absent.
    DataSet = dynamic_cast<THWInfoRoot*>(Database->AddDataSet());
    {
        // The inner scope ends the first importer before a second one works on the same data set.
        TXMLImport importer(DataSet);
        EXPECT_EQ(importer.Import(), Hwinfo_ns::hisFileMissing);
    }
    WriteSource("master.xml", "<XML><include>broken.xml</include></XML>");
    // The fault sits in the included document and not in the master: an unclosed root in any
    // preloaded source fails the whole import.
    WriteSource("broken.xml", "<XML>");
    TXMLImport importer(DataSet);
    EXPECT_EQ(importer.Import(), Hwinfo_ns::hisPreloadFailed);
    EXPECT_FALSE(Messages().empty());
}

TEST_F(XMLImportTest, TheFixtureImportsWithoutMessages)
{
    CopySources(TestData / "hwdb" / "xml");
    DataSet = dynamic_cast<THWInfoRoot*>(Database->AddDataSet());
    // The master comes from the copied folder here and not from a text, hence the importer is run
    // directly.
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
    // The string was entered during the import with the same hash that HashName computes for it.
    EXPECT_EQ(Database->GetStringHash(u"PARTTYPE.TESTIO"), Hwinfo_ns::HashName(u"PARTTYPE.TESTIO"));
}

}  // namespace

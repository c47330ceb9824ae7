/*
 * Writes small XML masters, imports them into a fresh database and checks what finishing the parts
 * leaves behind: modes, counts, offsets, messages and log lines. ImportPart() wraps a test's text
 * into a complete master and hands over to ImportSources(), which replaces the database, adds a
 * data set and runs the importer on it. The lookups and Messages() then read from that same pair,
 * so an import has to come first, and pointers from one import must not be used after the next.
 * Several tests are tables of XML bodies with the messages expected; some copy their sources from
 * the test data folder instead.
 */
#include "../Core/HWDBTest.h"

#include <HWDB/XMLParser/Database/HWInfoDB.h>
#include <HWDB/XMLParser/Database/HWInfoRoot.h>
#include <HWDB/XMLParser/Import/XMLImport.h>
#include <HWDB/XMLParser/Parts/HWFctBlock.h>
#include <HWDB/XMLParser/Parts/HWPartInfo.h>
#include <HWDB/XMLParser/Parts/HWPartMode.h>
#include <Platform/Text/UString.h>
#include <QXMData/Core/ObjectsList.h>
#include <QXMUtil/TestSupport/CapturedFormatter.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

using Hwinfo_ns::THWInfoDBImpl;
using Hwinfo_ns::THWInfoRoot;
using Hwinfo_ns::THWPartInfo;
using Hwinfo_ns::THWPartMode;
using Hwinfo_ns::TXMLImport;
using Platform::UString;

namespace fs = std::filesystem;

const fs::path TestDataFolder = Platform::UStringToUtf8(QXM_TESTDATA_DIR);

// A part type with the interfaces 1, 2 and 3 that the parts under test build on.
constexpr const char* CardPart = R"(<PART typeid="2" name="Card">)"
                                 R"(<INTERFACE PortID="1"/><INTERFACE PortID="2"/>)"
                                 R"(<INTERFACE PortID="3"/></PART>)";

/// Imports sources and finishes their parts as the database does.
class HWPartFinishTest : public HWDBTesting::THWDBTest
{
protected:
    // DataSet stays null until the first ImportSources(), so Part(), Mode() and SubPartValue()
    // need an import before them. The database made here is replaced by that import.
    HWPartFinishTest()
        : Database(std::make_unique<THWInfoDBImpl>(0, u"HWInfo.qhi"))
    {}

    /// Imports the card, the part P (type 1) of the body and the further text of the master.
    void ImportPart(const std::string& body, const std::string& more = "")
    {
        // Both texts go in verbatim and must be well-formed. The order counts: the card stands
        // before P and is finished first, which ConfigurationRulesFollowTheChecksOfEachPart relies
        // on, while the further text stands behind P, so P can refer to a type that is defined
        // later.
        HWDBTesting::WriteSource("master.xml", std::string(R"(<XML><INFO Version="1"/>)") + CardPart
                                                   + R"(<PART typeid="1" name="P">)" + body
                                                   + "</PART>" + more + "</XML>");
        ImportSources();
    }

    /// Imports "xml/" into a new database: every import of a test starts without messages.
    void ImportSources()
    {
        // Destroys the old database before the new one is built. The assignment below alone would
        // construct the new one first, and for a moment two databases would exist.
        Database.reset();
        Database = std::make_unique<THWInfoDBImpl>(0, u"HWInfo.qhi");
        DataSet = dynamic_cast<THWInfoRoot*>(Database->AddDataSet());
        TXMLImport importer(DataSet);
        // ASSERT_EQ needs a void function and leaves just this one: a failed import is recorded,
        // but the calling test goes on.
        ASSERT_EQ(importer.Import(), Hwinfo_ns::hisOk);
    }

    /// The import messages, each without its final line feed.
    std::vector<std::string> Messages()
    {
        Bo_ns::TObjectsList list;
        (void)Database->GetImportMessages(list);
        std::vector<std::string> lines;
        for (const Bo_ns::TListObject& message : list) {
            std::string line = Platform::UStringToUtf8(message.GetCaption());
            // Takes off one line feed at most. A caption that ends in two keeps one, which is why
            // some expected texts of this file still end in a line feed. The check for an empty
            // line comes first because back() is undefined on an empty string.
            if (!line.empty() && line.back() == '\n')
                line.pop_back();
            lines.push_back(line);
        }
        return lines;
    }

    // Looks the part up by object ID; the tests rely on the import using the typeid attribute for
    // it. The cast passes null on, so a single null check by the caller covers a missing part and
    // an object of another class.
    THWPartInfo* Part(std::uint32_t typeID)
    {
        return dynamic_cast<THWPartInfo*>(DataSet->GetParts().GetByID(typeID));
    }

    THWPartMode* Mode(std::uint32_t typeID, std::uint32_t id)
    {
        THWPartInfo* part = Part(typeID);
        return part ? dynamic_cast<THWPartMode*>(part->GetPartModes().GetByID(id)) : nullptr;
    }

    // Looks in function block 0, so sub parts that a test puts into another block are out of its
    // reach. 0xDEAD reports that nothing was found; 0 would not do, because it is a real offset,
    // as for sub part 1 of the fixture's assembly.
    std::uint32_t SubPartValue(std::uint32_t typeID, std::uint32_t id, const char16_t* name)
    {
        THWPartInfo* part = Part(typeID);
        auto* block = part ? part->GetFctBlock(0) : nullptr;
        Bo_ns::IBlockObject* subPart = block ? block->GetSubParts().GetByID(id) : nullptr;
        auto* info = dynamic_cast<Hwinfo_ns::THWInfo*>(subPart);
        return info ? info->GetPropValue<unsigned int>(name, false) : 0xDEADu;
    }

    std::unique_ptr<THWInfoDBImpl> Database;
    THWInfoRoot* DataSet = nullptr;
};

// A list of block numbers becomes a bit mask: "0,1" gives 0x1 | 0x2 = 0x3 and FILTER="0" gives
// 0x1, while a missing filter keeps all 32 bits. The 33 in the second case changes neither the
// expected mask nor the messages. A PARTMODE element without ID ends up as mode 0, and the part
// still has one mode.
TEST_F(HWPartFinishTest, ModesAsThePartModeElementsGiveThem)
{
    // Gives the part a block 1 to enable; without it the list "0,1" would name a missing block,
    // which the import reports. The first case leaves it out, because the default mode enables
    // block 0 alone and block 1 would be reported as unused.
    const std::string second = R"(<FUNCTIONBLOCK ID="1"><KEY ID="2"/></FUNCTIONBLOCK>)";
    const struct
    {
        std::string Body;
        const char16_t* Name;
        std::uint32_t Active;
        std::uint32_t Filter;
    } cases[] = {
        // The mode the part was given when it was made.
        {"", u"(default)", 0x1, 0xFFFFFFFF},
        {R"(<PARTMODE NAME="Main" ACTIVEFCTBLOCKS="0,1,33"/>)" + second, u"Main", 0x3, 0xFFFFFFFF},
        {R"(<PARTMODE NAME="Main" ACTIVEFCTBLOCKS="0,1" FILTER="0"/>)" + second, u"Main", 0x3, 0x1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Body);
        ImportPart(R"(<KEY ID="1"/>)" + c.Body);
        ASSERT_EQ(Part(1)->GetPartModes().Size(), 1u);
        THWPartMode* mode = Mode(1, 0);
        ASSERT_NE(mode, nullptr);
        EXPECT_EQ(mode->GetName(), c.Name);
        EXPECT_EQ(mode->GetActiveFctBlockBits(), c.Active);
        EXPECT_EQ(mode->GetBitFilter(), c.Filter);
        EXPECT_TRUE(Messages().empty()) << testing::PrintToString(Messages());
    }
}

// An unused block is reported per mode, and the mode's filter decides. In the fourth case
// FILTER="0,2" is 0x5 and holds bit 2 (0x4), a missing filter holds it too, and FILTER="0" is 0x1
// and does not: two messages for three modes.
TEST_F(HWPartFinishTest, ModeFindings)
{
    const std::string unused =
        "XML Import Warning: Part \"P\" FunctionBlock with ID=2 is not used "
        "in any PartMode or Option OR excluded using partMode <BitFilter>!\n";
    const struct
    {
        const char* Body;
        std::vector<std::string> Messages;
    } cases[] = {
        // Enables nothing: block 0 is then used by no mode either.
        {R"(<KEY ID="1"/><PARTMODE ID="0" NAME="Off" ACTIVEFCTBLOCKS=""/>)",
         {"Part P Mode Off has no Function Block enabled!",
          "XML Import Warning: Part \"P\" FunctionBlock with ID=0 is not used in any PartMode or "
          "Option OR excluded using partMode <BitFilter>!\n"}},
        // The check ends at a missing default mode, before the unused block 2.
        {R"(<KEY ID="1"/><DEFAULTMODE>3</DEFAULTMODE><FUNCTIONBLOCK ID="2"/>)",
         {"XML Import error: Part P : specified DefaultMode(3) does not exist"}},
        {R"(<KEY ID="1"/><PARTMODE ID="0" NAME="M" ACTIVEFCTBLOCKS="0,4"/>)",
         {"XML Import Error: Part \"P\" Mode \"M\" refers to non-existing Function Block with "
          "ID=4!\n"}},
        // Once per mode whose filter keeps block 2: A and B, not C.
        {R"(<KEY ID="1"/><FUNCTIONBLOCK ID="2"><KEY ID="2"/></FUNCTIONBLOCK>)"
         R"(<PARTMODE ID="0" NAME="A" ACTIVEFCTBLOCKS="0"/>)"
         R"(<PARTMODE ID="1" NAME="B" ACTIVEFCTBLOCKS="0" FILTER="0,2"/>)"
         R"(<PARTMODE ID="2" NAME="C" ACTIVEFCTBLOCKS="0" FILTER="0"/>)",
         {unused, unused}},
        // Every mode's filter excludes block 2.
        {R"(<KEY ID="1"/><FUNCTIONBLOCK ID="2"><KEY ID="2"/></FUNCTIONBLOCK>)"
         R"(<PARTMODE ID="0" NAME="A" ACTIVEFCTBLOCKS="0" FILTER="0"/>)",
         {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Body);
        ImportPart(c.Body);
        const std::vector<std::string> messages = Messages();
        // Guards the index into c.Messages below and turns an additional or missing message into a
        // failure, which the substring search alone would not notice.
        ASSERT_EQ(messages.size(), c.Messages.size()) << testing::PrintToString(messages);
        // Searches inside the message, since one raised for an XML element has the file name in
        // front and the element behind. The order of the messages still counts.
        for (std::size_t i = 0; i < messages.size(); ++i)
            EXPECT_NE(messages[i].find(c.Messages[i]), std::string::npos) << messages[i];
    }
}

TEST_F(HWPartFinishTest, ModeMessagesOfThePartModeElementCarryIt)
{
    ImportPart(R"(<KEY ID="1"/><PARTMODE ID="0" NAME="Off" ACTIVEFCTBLOCKS=""/>)");
    const std::vector<std::string> messages = Messages();
    ASSERT_FALSE(messages.empty());
    // With position 0, rfind() can match at index 0 alone, so this is a starts-with test. The text
    // stops at "<PARTMODE" and leaves open how the attributes are written out. The mode's own
    // message is expected first, before the one about the unused block 0.
    EXPECT_EQ(messages[0].rfind("File master.xml Part P Mode Off has no Function Block enabled!, "
                                "XML: <PARTMODE",
                                0),
              0u)
        << messages[0];
}

// Two things are counted separately: the signal lists in one block and those over all blocks that
// a mode enables; more than two is reported. The third case has 2 + 2: no block exceeds the limit,
// but mode Both reaches 4, so the mode message comes alone.
TEST_F(HWPartFinishTest, SignalListsPerBlockAndPerMode)
{
    const std::string perBlock =
        "XML Import warning: Part P: Do not define more than 2 Signal lists per Fct block!  "
        "TIOChannel::GetSignalID() has only limited capabilities to distinguish between HWDB "
        "SigLists!\n";
    const auto perMode = [](const std::string& mode) {
        return "XML Import warning: Part P Mode " + mode
               + ": Do not define partmodes combining function blocks with signal lists! "
                 "TIOChannel::GetSignalID() has only limited capabilities to distinguish "
                 "between HWDB SigLists!\n";
    };
    const struct
    {
        const char* Body;
        std::vector<std::string> Messages;
    } cases[] = {
        {R"(<SIGNAL SignalID="1"/><SIGNAL SignalID="2"/>)", {}},
        // Three in block 0, which is also the default mode's only block.
        {R"(<SIGNAL SignalID="1"/><SIGNAL SignalID="2"/><SIGNAL SignalID="3"/>)",
         {perBlock, perMode("(default)")}},
        {R"(<PARTMODE ID="0" NAME="Both" ACTIVEFCTBLOCKS="0,1"/><SIGNAL SignalID="1"/><SIGNAL SignalID="2"/>)"
         R"(<FUNCTIONBLOCK ID="1"><SIGNAL SignalID="3"/><SIGNAL SignalID="4"/></FUNCTIONBLOCK>)",
         {perMode("Both")}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Body);
        ImportPart(c.Body);
        // Compares the whole list in text, number and order: the block's message comes before the
        // mode's, and each blank in the expected texts matters.
        EXPECT_EQ(Messages(), c.Messages);
    }
}

// Offsets and counts are running sums. P's own four keys come first, so sub part 1 starts at 4 and
// sub part 2 at 4 + 8 = 12; the total is 12 + 8 = 20. Type 3 stands behind P in the source and is
// still counted, so the sums cannot be formed while P itself is being read.
TEST_F(HWPartFinishTest, MetaCountsAndOffsetsOfSubParts)
{
    // Type 3 has eight keys; P has four of its own and two sub parts of type 3.
    std::string eight = R"(<PART typeid="3" name="Eight">)";
    for (int i = 1; i <= 8; ++i)
        eight += "<KEY ID=\"" + std::to_string(i) + "\"/>";
    eight += "</PART>";
    ImportPart(R"(<KEY ID="1"/><KEY ID="2"/><KEY ID="3"/><KEY ID="4"/>)"
               R"(<SUBPART ID="1" type="3"/><SUBPART ID="2" type="3"/>)",
               eight);
    // Mixing own elements with sub parts draws a warning but does not stop the count.
    EXPECT_EQ(Messages(), std::vector<std::string>{
                              "XML Import warning: Module P has subunits AND elements defined!"});
    EXPECT_EQ(SubPartValue(1, 1, u"KeyOffset"), 4u);
    EXPECT_EQ(SubPartValue(1, 2, u"KeyOffset"), 12u);
    EXPECT_EQ(Part(1)->GetMetaKeyCount(), 20u);
    EXPECT_EQ(Part(3)->GetMetaKeyCount(), 8u);
}

// A sub part that cannot be counted adds nothing, and the rest goes on: in the first case type 99
// is left out and the card of type 2 has no keys, which gives 0. A cycle is cut at the sub part
// that closes it: the count from P goes down to Q and comes back to P, so the message names Q.
TEST_F(HWPartFinishTest, MetaCountFindings)
{
    const struct
    {
        const char* Body;
        const char* More;
        std::vector<std::string> Messages;
        std::uint32_t Keys;
    } cases[] = {
        // The validation names the unknown type first; the count goes on without it.
        {R"(<SUBPART ID="1" type="99"/><SUBPART ID="2" type="2"/>)",
         "",
         {"XML Import Warning: Part/mode \"P\"/\"(default)\" use an undefined parttype-id(99) "
          "for subpart with id=1!",
          "XML Import error: Sub part type unknown: 99"},
         0},
        // Type 0 is no part: only the validation speaks.
        {R"(<SUBPART ID="1" type="0"/>)",
         "",
         {"XML Import Warning: Part/mode \"P\"/\"(default)\" use an undefined parttype-id(0) for "
          "subpart with id=1!"},
         0},
        {R"(<SUBPART ID="1" type="1"/>)",
         "",
         {"XML Import error: Part P: sub part type 1 forms a cycle"},
         0},
        // P holds Q and Q holds P: reported once, for the sub part that closes the cycle.
        {R"(<SUBPART ID="1" type="3"/>)",
         R"(<PART typeid="3" name="Q"><SUBPART ID="1" type="1"/></PART>)",
         {"XML Import error: Part Q: sub part type 1 forms a cycle"},
         0},
        {R"(<CONFIG strips="0"/><KEY ID="1"/><KEY ID="2"/><KEY ID="3"/>)",
         "",
         {"XML Import warning: Part P: StripCount 0 taken as 1"},
         3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Body);
        ImportPart(c.Body, c.More);
        EXPECT_EQ(Messages(), c.Messages);
        EXPECT_EQ(Part(1)->GetMetaKeyCount(), c.Keys);
        // One strip is expected in each case: the first four do not set the number, and strips="0"
        // is raised to 1. The three keys of that last case are counted as usual.
        EXPECT_EQ(Part(1)->GetStripCount(), 1u);
    }
}

// Each folder below bad/validation must lead to exactly one message, about the default mode of the
// part Assembly. As the lists are compared whole, a source that sets off a second finding fails
// its case.
TEST_F(HWPartFinishTest, EachBadValidationSetGivesItsOneFinding)
{
    const std::string head = "XML Import Warning: Part/mode \"Assembly\"/\"(default)\" ";
    const struct
    {
        const char* Folder;
        const char* Finding;
    } cases[] = {
        {"not-unique", "subpart/componentID(1) is not unique!"},
        {"undefined-type", "use an undefined parttype-id(99) for subpart with id=1!"},
        {"unknown-port",
         "has referenced an unknown interface-id(5) attributevalue, of subpart with id=1!"},
        {"unknown-other",
         "has referenced an unknown otherid(7) (other subpart), for subpart with id=1!"},
        {"undefined-other-type", "use an undefined parttype-id(99) for \"other\" subpart with "
                                 "id=2 referenced from subpart with id=1!"},
        {"unknown-other-port", "has referenced an unknown other-interface-id(5) attributevalue, "
                               "for subpart with id=1!"},
        {"unknown-part-port", "has referenced an unknown part-interface-id(4) attributevalue, "
                              "for subpart with id=1!"},
        {"unknown-port-b",
         "has referenced an unknown interface-id(5)-B attributevalue, of subpart with id=1!"},
        {"unknown-other-b",
         "has referenced an unknown otherid(7)-B (other-B subpart), for subpart with id=1!"},
        {"undefined-other-type-b", "use an undefined parttype-id(99) for \"other-B\" subpart "
                                   "with id=2 referenced from subpart with id=1!"},
        {"unknown-other-port-b", "has referenced an unknown other-interface-id(5)-B "
                                 "attributevalue, for subpart with id=1!"},
        {"unknown-part-port-b", "has referenced an unknown part-interface-id(4)-B "
                                "attributevalue, for subpart with id=1!"},
        {"other-b-without-port-b", "has defined any \"other-B\" attribute without a valid "
                                   "\"portid-B\" attributevalue, for subpart with id=1!"},
        {"other-without-port", "has defined any \"other\" or any \"B-\" attribute without a "
                               "valid \"portid\" attributevalue, for subpart with id=1!"},
        {"double-port", "has defined double used connect \"portid\"(1) attributevalue, for "
                        "subpart with id=2!"},
        {"double-other-port", "has defined double used connect \"other-portid\"(5) "
                              "attributevalue, for subpart with id=2!"},
        {"double-port-b", "has defined double used connect \"portid-B\"(1) attributevalue, for "
                          "subpart with id=1!"},
        {"double-other-port-b", "has defined double used connect \"other-portid-B\"(1) "
                                "attributevalue, for subpart with id=1!"},
        {"unknown-map-unit", "has referenced an unknown subpart-id(7) for interface with id=1!"},
        {"unknown-map-port", "has referenced an unknown mapport-interface-id(5) to "
                             "subpart-id(1), for interface with id=1!"},
        {"map-collision",
         "detected collision of mapport-definition(2.1) with a subpart-connect definition !"},
        {"unknown-map-part-port", "has referenced an unknown mapport-interface-id(4) "
                                  "attributevalue, for interface with id=1!"},
        {"map-part-collision",
         "detected collision of mapport-definition(.2) with a subpart-connect definition !"},
        {"missing-autoconnect", "has interface-id(1) without an assigned autoconnection, but "
                                "the if-type(SYNC) do requires an autocon.!"},
        {"autoconnect-invalid-master",
         "invalid value of \"master\" interface-id(MAIN) used for an autoconnection.!"},
        {"autoconnect-no-master", "has no \"master\" interface-id(7) used for an autoconnection.!"},
        {"autoconnect-no-term",
         "has no \"autoconnect\" interface-id(9) used for an autoconnection.!"},
    };
    // Ties the table to the disk: a new folder without a row breaks the equality below, and so
    // does a row without a folder. Loose files are not counted.
    std::size_t folders = 0;
    for (const auto& entry : fs::directory_iterator(TestDataFolder / "hwdb" / "bad" / "validation"))
        folders += entry.is_directory() ? 1 : 0;
    EXPECT_EQ(folders, std::size(cases));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Folder);
        HWDBTesting::CopySources(TestDataFolder / "hwdb" / "bad" / "validation" / c.Folder / "xml");
        ImportSources();
        EXPECT_EQ(Messages(), std::vector<std::string>{head + c.Finding});
    }
}

// OtherID="0" means the part itself, and interface 0 is a real ID there: the first case passes
// because the mode has it, the second is reported because the mode has interface 1 instead. Where
// AUTOCONNECT_IFTYYPES appears, that relation is what makes the type SYNC need an auto-connection;
// without it an empty result would prove nothing.
TEST_F(HWPartFinishTest, SubPartValidationCases)
{
    const std::string head = "XML Import Warning: Part/mode \"P\"/";
    const struct
    {
        const char* Body;
        // The relations given here stand behind P in the master and still apply to it.
        const char* More;
        std::vector<std::string> Messages;
    } cases[] = {
        // Port 3 connected to the part's interface 0: valid only when the mode has it.
        {R"(<INTERFACE PortID="0"/><SUBPART ID="1" type="2" PortID="3" OtherID="0")"
         R"( OtherPortID="0"/>)",
         "",
         {}},
        {R"(<INTERFACE PortID="1"/><SUBPART ID="1" type="2" PortID="3" OtherID="0")"
         R"( OtherPortID="0"/>)",
         "",
         {head
          + "\"(default)\" has referenced an unknown part-interface-id(0) attributevalue, "
            "for subpart with id=1!"}},
        // One id in two blocks of one kind: the second is dropped, not reported.
        {R"(<PARTMODE ID="0" NAME="Both" ACTIVEFCTBLOCKS="0,1"/><SUBPART ID="1" type="2"/>)"
         R"(<FUNCTIONBLOCK ID="1"><SUBPART ID="1" type="2"/></FUNCTIONBLOCK>)",
         "",
         {}},
        // The exempt pair (1, 0) needs no auto-connection; mode 1 of the same part does.
        {R"(<PARTMODE ID="0" NAME="A" ACTIVEFCTBLOCKS="0"/>)"
         R"(<PARTMODE ID="1" NAME="B" ACTIVEFCTBLOCKS="0"/><INTERFACE PortID="4" Type="sync"/>)",
         R"(<RELATION key="AUTOCONNECT_IFTYYPES" terms="HWDBVALID.SYNC"/>)"
         R"(<RELATION key="AUTOCONNECT_EXCLUDE_PARTS" terms="1~0, 2~1"/>)",
         {head
          + "\"B\" has interface-id(4) without an assigned autoconnection, but the "
            "if-type(SYNC) do requires an autocon.!"}},
        // An exempt interface id needs none in any mode.
        {R"(<INTERFACE PortID="4" Type="SYNC"/>)",
         R"(<RELATION key="AUTOCONNECT_IFTYYPES" terms="HWDBVALID.SYNC"/>)"
         R"(<RELATION key="AUTOCONNECT_IFIDEXCLDD" terms="4"/>)",
         {}},
        // Its auto-connection satisfies it.
        {R"(<INTERFACE PortID="4" Type="SYNC"/><INTERFACE PortID="5"/>)"
         R"(<AUTOCONNECT key="4" terms="5"/>)",
         R"(<RELATION key="AUTOCONNECT_IFTYYPES" terms="HWDBVALID.SYNC"/>)",
         {}},
        // A finding in mode A ends the validation: mode B's own fault is not reported.
        {R"(<PARTMODE ID="0" NAME="A" ACTIVEFCTBLOCKS="1"/>)"
         R"(<PARTMODE ID="1" NAME="B" ACTIVEFCTBLOCKS="0"/>)"
         R"(<SUBPART ID="1" type="2" PortID="1" OtherID="8" OtherPortID="1"/>)"
         R"(<FUNCTIONBLOCK ID="1"><SUBPART ID="1" type="2" PortID="1" OtherID="7")"
         R"( OtherPortID="1"/></FUNCTIONBLOCK>)",
         "",
         {head
          + "\"A\" has referenced an unknown otherid(7) (other subpart), for subpart with "
            "id=1!"}},
        {R"(<PARTMODE ID="0" NAME="A" ACTIVEFCTBLOCKS="1"/>)"
         R"(<PARTMODE ID="1" NAME="B" ACTIVEFCTBLOCKS="0"/><AUTOCONNECT key="8" terms="1"/>)"
         R"(<FUNCTIONBLOCK ID="1"><AUTOCONNECT key="7" terms="1"/></FUNCTIONBLOCK>)",
         "",
         {head + "\"A\" has no \"master\" interface-id(7) used for an autoconnection.!"}},
    };
    // The last two cases put a different unknown ID into each block: 7 in block 1, which mode A
    // enables, and 8 in block 0, which mode B enables. The 7 in the single message therefore shows
    // that the finding is mode A's.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Body);
        ImportPart(c.Body, c.More);
        EXPECT_EQ(Messages(), c.Messages);
    }
}

TEST_F(HWPartFinishTest, TheFixtureValidatesWithItsCountsInTheLog)
{
    // Has to exist before the import, whose log lines it captures.
    TCapturedFormatter log{u"-debug:0x2006"};
    HWDBTesting::CopySources(TestDataFolder / "hwdb" / "xml");
    ImportSources();
    EXPECT_TRUE(Messages().empty()) << testing::PrintToString(Messages());
    // One line per mode is expected, with the counts as part of the search text: a mode validated
    // twice, or with other counts, fails.
    for (const char16_t* mode : {u"Linked", u"Standalone"})
        EXPECT_EQ(log.LinesWith(UString(u"Validate result, part/mode(TestAssembly/") + mode
                                + u") - valid subparts(4) - valid mapports(1)")
                      .size(),
                  1u)
            << Platform::UStringToUtf8(mode);
    EXPECT_EQ(
        log.LinesWith(u"Validate result, part/mode(TestCore/Normal) - valid subparts(1) - valid "
                      u"mapports(0)")
            .size(),
        1u);
}

TEST_F(HWPartFinishTest, TheFixtureAssemblyHasItsCountsAndOffsets)
{
    HWDBTesting::CopySources(TestDataFolder / "hwdb" / "xml");
    ImportSources();
    THWPartInfo* assembly = Part(14);
    ASSERT_NE(assembly, nullptr);
    // Two I/O cards of four keys, a display and an encoder each; the article adds nothing.
    EXPECT_EQ(assembly->GetMetaKeyCount(), 8u);
    EXPECT_EQ(assembly->GetMetaDisplayCount(), 2u);
    EXPECT_EQ(assembly->GetMetaEncCount(), 2u);
    // Offsets advance by what the sub parts before have added. Sub part 1 starts at 0 and takes 4
    // keys, 1 display and 1 encoder; sub part 2 starts behind it and adds nothing, so sub part 3
    // has the same offsets.
    const struct
    {
        std::uint32_t SubPart;
        std::uint32_t Keys;
        std::uint32_t Displays;
        std::uint32_t Encoders;
    } offsets[] = {{1, 0, 0, 0}, {2, 4, 1, 1}, {3, 4, 1, 1}};
    for (const auto& o : offsets) {
        SCOPED_TRACE(o.SubPart);
        EXPECT_EQ(SubPartValue(14, o.SubPart, u"KeyOffset"), o.Keys);
        EXPECT_EQ(SubPartValue(14, o.SubPart, u"DisplayOffset"), o.Displays);
        EXPECT_EQ(SubPartValue(14, o.SubPart, u"EncoderOffset"), o.Encoders);
    }
}

// Each part has to be checked and then given its rules before the next part starts. The steps are
// read from the order of the log lines. The validation logs a line per mode, so a part with two
// modes would give "validated" twice; here both parts have just their default mode.
TEST_F(HWPartFinishTest, ConfigurationRulesFollowTheChecksOfEachPart)
{
    // The mask has to let both kinds of line through, the validation result and the begin of
    // AddConfigRules; otherwise steps would lack entries.
    TCapturedFormatter log{u"-debug:0x402006"};
    ImportPart(R"(<KEY ID="1"/>)");
    std::vector<std::string> steps;
    for (const UString& line : log.Lines()) {
        if (line.find(u"Validate result, part/mode(") != UString::npos)
            steps.push_back("validated");
        else if (line.find(u"Begin: THWPartInfo::AddConfigRules") != UString::npos)
            steps.push_back("rules");
    }
    // The card, then P.
    EXPECT_EQ(steps, (std::vector<std::string>{"validated", "rules", "validated", "rules"}));
}

}  // namespace

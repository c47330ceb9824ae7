/*
 * Exercises how part views and their paint commands are read from XML elements, hashed, pooled,
 * stored and turned into images, against a database that the fixture builds in memory. A view
 * holds the commands drawn into it until PoolViews moves them to the data set's shared pool and
 * leaves the view a list of their ids. Checks on ids, sharing and stored lists therefore pool
 * first, while checks on single attributes read the command straight after drawing. Problems in
 * the XML end up in the database's message list, diagnostics in a captured log. Picture files must
 * exist before the element that names them is drawn, because they are loaded while it is read.
 */
#include "../Parts/HWElementTest.h"

#include <HWDB/XMLParser/Core/HWInfoClassIDs.h>
#include <HWDB/XMLParser/Database/HWInfoDB.h>
#include <HWDB/XMLParser/Database/HWInfoRoot.h>
#include <HWDB/XMLParser/Drawing/HWDrawing.h>
#include <HWDB/XMLParser/Drawing/HWMetafile.h>
#include <HWDB/XMLParser/Parts/HWFctBlock.h>
#include <HWDB/XMLParser/Parts/HWInterfaceInfo.h>
#include <HWDB/XMLParser/Parts/HWPartInfo.h>
#include <HWDB/XMLParser/Parts/HWPortFilter.h>
#include <Platform/Io/FileStream.h>
#include <Platform/Text/Crc32.h>
#include <QXMData/Core/ContainerInterfaces.h>
#include <QXMData/Core/ObjectsList.h>
#include <QXMData/TestSupport/TapeFilter.h>
#include <QXMUtil/TestSupport/CapturedFormatter.h>
#include <QXMUtil/TestSupport/Fifo.h>
#include <Testing/RecordingImageFactory.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

using Hwinfo_ns::THWPaintCmd;
using Hwinfo_ns::THWPartInfo;
using Hwinfo_ns::THWPartView;
using Platform::UString;

// Differs from FillColour, so a test fails if PColor and BColor are swapped.
constexpr std::uint32_t Border = 0x00112233;

// Pictures are read only from the source folder; their paths name it.
void WritePicture(const std::string& name, const std::vector<std::uint8_t>& bytes)
{
    // Does nothing when the folder is already there, so a test may write several pictures.
    std::filesystem::create_directories("xml");
    Platform::WriteNewFile(Platform::Utf8ToUString("xml/" + name), bytes);
}
constexpr std::uint32_t FillColour = 0x00445566;

// Gives the expected value for a hash whose text is written out in a test. It runs over the
// characters alone, without the terminating null, and the texts are plain ASCII, so one character
// is one byte.
std::uint32_t CrcOf(const std::string& text)
{
    return Platform::Crc32(
        std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
}

/// Port texts by port info; "$NONE" for the others.
class TPortTexts : public Hwinfo_ns::IHWPortFilter
{
public:
    // The explicit UString gives both branches of the conditional one type. An empty map thus
    // answers "not in use" for any id.
    UString GetPortText(std::uint32_t id) override
    {
        const auto found = Texts.find(id);
        return found == Texts.end() ? UString(Hwinfo_ns::PortNotInUseText) : found->second;
    }
    std::map<std::uint32_t, UString> Texts;
};

/// A database of its own with one active data set holding part 10 "P" with an "XLR" port 5
/// and a view "V".
class HWDrawingTest : public HWDBTesting::THWElementTest
{
protected:
    // The order matters: the version is set before the data set is selected by it, and the defines
    // are in place before anything is drawn, since $ names and port colours are resolved while an
    // element is read.
    HWDrawingTest()
    {
        DataSet = dynamic_cast<Hwinfo_ns::THWInfoRoot*>(Database->AddDataSet());
        Hwinfo_ns::THWInfoRootInfo info;
        info.Version = 0x01020304;
        (void)DataSet->SetRootInfo(info);
        (void)Database->SelectDataSet(0x01020304);
        // The interface below spells its type xlr and a test writes $Rect, while these keys are
        // upper case, so the tests also depend on the lookups disregarding case.
        HWDBTesting::AddDefines(DataSet->GetConsts(), {{u"COLORCODE.BORDER_XLR", Border},
                                                       {u"COLORCODE.FILL_XLR", FillColour},
                                                       {u"PAINTCMD.RECT", 2},
                                                       {u"PAINTCMD.CONNECTOR", 18}});
        Part = dynamic_cast<THWPartInfo*>(DataSet->GetParts().Insert(Bo_ns::END));
        (void)Part->SetID(10, 0);
        Part->SetTypeID(10);
        Part->SetName(u"P");
        (void)Part->GetDefaultFctBlock(0)->AddInterface(
            Element("<INTERFACE PortID='5' Type='xlr'/>"));
        // Has an ID and a bounding box, so setting up leaves no import message and tests can
        // compare the total number of messages.
        View = NewView("<VIEW ID='1' NAME='V' boundingbox='100;50'/>");
    }

    THWPartView* NewView(const char* text) { return Part->AddView(Element(text)); }
    THWPaintCmd& Draw(const char* text) { return Draw(*View, text); }
    THWPaintCmd& Draw(THWPartView& view, const char* text)
    {
        // The reference is to the command held by the view. Take its content hash before pooling
        // if an equal command exists, as just one of the two ends up in the pool.
        return *view.AddPaintCmd(Element(text));
    }
    // Copies the captions of the messages gathered so far. Asking does not use them up: tests call
    // this repeatedly and find the same entries.
    std::vector<UString> Messages()
    {
        Bo_ns::TObjectsList list(u"messages", nullptr);
        (void)Database->GetImportMessages(list);
        std::vector<UString> texts;
        for (const Bo_ns::TListObject& entry : list)
            texts.push_back(entry.GetCaption());
        return texts;
    }
    // Counts messages that contain the text, not how often it occurs in them.
    std::size_t MessagesWith(const UString& part)
    {
        std::size_t count = 0;
        // The loop keeps the temporary vector alive until it ends, so the references stay valid.
        for (const UString& text : Messages())
            count += text.find(part) != UString::npos ? 1 : 0;
        return count;
    }
    Bo_ns::IBOBaseVector& Pool() { return *DataSet->GetPaintCmds(); }
    // Ids of the pooled commands in drawing order. The list is filled by pooling, so before that
    // the drawn commands are reached through GetPaintCmd instead.
    std::vector<std::uint32_t> CmdList(THWPartView& view)
    {
        std::vector<std::uint32_t> ids;
        for (std::uint32_t i = 0; i < view.GetCmdList().Size(); ++i)
            ids.push_back(view.GetCmdList().GetUInt(i));
        return ids;
    }
    static std::uint32_t U(THWPaintCmd& command, const char16_t* name)
    {
        return command.GetPropValue<unsigned int>(name, false);
    }

    // Owns everything the raw pointers below refer to. Its initializer runs before the constructor
    // body, which needs it at once.
    std::unique_ptr<Hwinfo_ns::THWInfoDBImpl> Database =
        std::make_unique<Hwinfo_ns::THWInfoDBImpl>(0, u"HWInfo.qhi");
    // Not owned, like Part and View. After a file is loaded, the test fetches fresh pointers from
    // the active data set instead of using these.
    Hwinfo_ns::THWInfoRoot* DataSet = nullptr;
    THWPartInfo* Part = nullptr;
    THWPartView* View = nullptr;
};

// Covers the defaults as well: without Scale the factor is 1.000, and a missing name becomes
// "(default view)", which the messages then use too.
TEST_F(HWDrawingTest, ViewTakesItsAttributesAndReportsWhatIsMissing)
{
    EXPECT_EQ(View->GetID(), 1u);
    EXPECT_EQ(View->GetName(), u"V");
    EXPECT_EQ(View->GetPropValue<unsigned int>(u"BBoxWidth", false), 100u);
    EXPECT_EQ(View->GetPropValue<unsigned int>(u"BBoxHeight", false), 50u);
    EXPECT_EQ(View->GetPropertyText(u"Scale", nullptr, u""), u"1.000");
    // Scale is given in percent, so 150 reads back as 1.500. ID, name and bounding box are left
    // out on purpose of the checks below.
    THWPartView* bare = NewView("<VIEW Scale='150' Options='0x80000001'/>");
    EXPECT_EQ(bare->GetName(), u"(default view)");
    EXPECT_EQ(bare->GetPropertyText(u"Scale", nullptr, u""), u"1.500");
    EXPECT_EQ(bare->GetPropValue<unsigned int>(u"ShowControls", false), 1u);
    EXPECT_EQ(bare->GetPropValue<unsigned int>(u"Options", false), 0x80000001u);
    EXPECT_EQ(MessagesWith(u"P View (default view): BoundingBox: missing parameter"), 1u);
    EXPECT_EQ(MessagesWith(u"View (default view) has no ID"), 1u);
    // Two, not three: the missing name is replaced without a message.
    EXPECT_EQ(Messages().size(), 2u);
    EXPECT_EQ(bare->GetPartInfo(), Part);
}

// The first number goes to the low 16 bits as UnitID, the second to the high 16 bits as LinkID:
// '3.5' gives 5 * 65536 + 3 = 327683. A third number is ignored, and ViewID fills the same word as
// PortID.
TEST_F(HWDrawingTest, PortIDWithTwoValuesOrOne)
{
    struct TCase
    {
        const char* Xml;
        std::uint32_t PortInfo;
        std::uint32_t UnitID;
        std::uint32_t LinkID;
    };
    const TCase cases[] = {
        {"<DRAW Type='2' PortID='3.5'/>", 5 * 65536 + 3, 3, 5},
        {"<DRAW Type='2' PortID='7'/>", 7, 7, 0},
        {"<DRAW Type='2' ViewID='4.1'/>", 65536 + 4, 4, 1},
        {"<DRAW Type='2' PortID='1.2.3'/>", 2 * 65536 + 1, 1, 2},
        {"<DRAW Type='2'/>", 0, 0, 0},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Xml);
        THWPaintCmd& command = Draw(c.Xml);
        // The getter and the three properties are views of one word, so they have to agree in each
        // case.
        EXPECT_EQ(command.GetPortWord(), c.PortInfo);
        EXPECT_EQ(U(command, u"PortInfo"), c.PortInfo);
        EXPECT_EQ(U(command, u"UnitID"), c.UnitID);
        EXPECT_EQ(U(command, u"LinkID"), c.LinkID);
    }
}

// The limit itself is allowed in both directions: 100000 and -100000 pass, 100001 and -100001 are
// reported. A value beyond it is neither clipped nor dropped.
TEST_F(HWDrawingTest, CoordinatesBeyondTheLimitStayAndAreReported)
{
    THWPaintCmd& inside = Draw("<DRAW Type='2' X1='100000' Y1='-100000' X2='0' Y2='99999'/>");
    EXPECT_EQ(inside.GetPropValue<int>(u"X1", false), 100000);
    EXPECT_TRUE(Messages().empty());
    // Second command of the view, hence "cmd 2" in the messages, which count from 1. Each bad
    // coordinate gets a message of its own.
    THWPaintCmd& outside = Draw("<DRAW Type='2' X1='100001' Y2='-100001'/>");
    EXPECT_EQ(outside.GetPropValue<int>(u"X1", false), 100001);
    EXPECT_EQ(outside.GetPropValue<int>(u"Y2", false), -100001);
    EXPECT_EQ(MessagesWith(u"Specified size is invalid: Part: P view V cmd 2 Value X1!"), 1u);
    EXPECT_EQ(MessagesWith(u"Specified size is invalid: Part: P view V cmd 2 Value Y2!"), 1u);
    EXPECT_EQ(Messages().size(), 2u);
}

// Kinds outside 0 to 100 are UNKNOWN, whereas the unassigned numbers 29 and 99 inside that range
// answer _NO_. The spelling counts, as the log lines quote these names, "view" in lower case
// included.
TEST_F(HWDrawingTest, KindNamesAtTheEndsOfTheTable)
{
    const std::pair<std::int64_t, const char16_t*> cases[] = {
        {0, u"NoCmd"}, {2, u"Rect"},       {24, u"view"},    {28, u"FaderLevel"}, {29, u"_NO_"},
        {99, u"_NO_"}, {100, u"Metafile"}, {-1, u"UNKNOWN"}, {101, u"UNKNOWN"},
    };
    for (const auto& [kind, name] : cases)
        EXPECT_EQ(Hwinfo_ns::PaintCmdKindName(kind), name) << kind;
}

// The hash is the CRC of a text built from kind and coordinates. Port and embed parts are appended
// only when the element has them, which is why the first text ends after Y2.
TEST_F(HWDrawingTest, ImportHashesFollowTheirTexts)
{
    // Worked out by hand: %u prints the negative Y1 as its unsigned 32-bit word.
    THWPaintCmd& rect = Draw("<DRAW Type='$Rect' X1='10' Y1='-20' X2='30' Y2='40'/>");
    EXPECT_EQ(U(rect, u"Command"), 2u);
    EXPECT_EQ(U(rect, u"Hash"), CrcOf("C(2)_X1(10)_Y1(4294967276)_X2(30)_Y2(40)"));
    // Without a Type the kind is 0 and is hashed all the same. Here X1 prints as signed -1, unlike
    // Y1 above, where -20 becomes 4294967296 - 20 = 4294967276.
    THWPaintCmd& none = Draw("<DRAW X1='-1' PortID='3.5' embed='1'/>");
    EXPECT_EQ(U(none, u"Hash"), CrcOf("C(0)_X1(-1)_Y1(0)_X2(0)_Y2(0)_UNITID(3)LINKID(5)_EMBED(1)"));
}

// A kind outside the hashed list keeps hash 0 and logs its name. Kind 24 in addition takes no
// colours from its port, although port 5 exists and has them.
TEST_F(HWDrawingTest, ViewKindAndOtherKindsOutsideTheHashedList)
{
    // Has to exist before the drawing, because the line is logged while the element is read.
    TCapturedFormatter log{u"-debug:0x2002"};
    THWPaintCmd& view = Draw("<DRAW Type='24' PortID='5'/>");
    EXPECT_EQ(U(view, u"Hash"), 0u);
    EXPECT_EQ(U(view, u"PColor"), 0u);
    EXPECT_EQ(U(view, u"BColor"), 0u);
    EXPECT_EQ(
        log.LinesWith(u"Failed to create hash for hw-paintcommand, type(view) is UNKNOWN!").size(),
        1u);
    // Another kind outside the list still takes the port's colours.
    THWPaintCmd& fader = Draw("<DRAW Type='25' PortID='5'/>");
    EXPECT_EQ(U(fader, u"Hash"), 0u);
    EXPECT_EQ(U(fader, u"PColor"), Border);
    EXPECT_EQ(log.LinesWith(u"type(Fader) is UNKNOWN!").size(), 1u);
}

// The port's type leads to the colour defines: port 5 is of type xlr, so BORDER_XLR goes to PColor
// and FILL_XLR to BColor.
TEST_F(HWDrawingTest, ConnectorOnAPortTakesTheDefaultColoursOfItsType)
{
    THWPaintCmd& plain = Draw("<DRAW Type='$Connector' PortID='5'/>");
    EXPECT_EQ(U(plain, u"PColor"), Border);
    EXPECT_EQ(U(plain, u"BColor"), FillColour);
    // Each colour is defaulted by itself: the given 9 stays and only the missing bcolor is filled
    // in.
    THWPaintCmd& given = Draw("<DRAW Type='$Connector' PortID='5' pcolor='9'/>");
    EXPECT_EQ(U(given, u"PColor"), 9u);
    EXPECT_EQ(U(given, u"BColor"), FillColour);
    // A port the part does not have keeps the colours 0.
    THWPaintCmd& elsewhere = Draw("<DRAW Type='$Connector' PortID='6'/>");
    EXPECT_EQ(U(elsewhere, u"PColor"), 0u);
}

TEST_F(HWDrawingTest, UnrecognisedKindIsReported)
{
    (void)Draw("<DRAW Type='/'/>");
    // The message names part, view and the command's place, counted from 1.
    EXPECT_EQ(MessagesWith(u"Unrecognized paint command: Part: P view V cmd 1!"), 1u);
}

// Separates three refusals: a path that does not exist is "not found", one that is no regular file
// is "not loaded", and one that ends up outside the xml folder is rejected for its place even
// though the file exists.
TEST_F(HWDrawingTest, PictureFilesAreStoredOrReported)
{
    std::filesystem::create_directories("xml/folder");
    WritePicture("pic.png", {1, 2, 3});
    // Lies next to xml, not in it. The cases reach it directly, through ".." and through a link,
    // so the real location decides and not how the path begins.
    Platform::WriteNewFile(u"beside.png", std::vector<std::uint8_t>{1});
    // Asserted, since without the pipe its case would meet a missing file and test something else.
    ASSERT_TRUE(Testing::MakeFifo("xml/pipe.png"));
    // The target is relative to the link's own folder, so from xml it leads to beside.png in the
    // working directory.
    std::filesystem::create_symlink("../beside.png", "xml/link.png");
    struct TCase
    {
        const char* Draw;
        const char16_t* Message;
    };
    const TCase refused[] = {
        {"<DRAW Type='23' X1='1'/>", u"Paint command IMAGE requires file name in 'Text' attribute"},
        {"<DRAW Type='100' text='xml/gone.emf'/>", u"METAFILE not found: xml/gone.emf"},
        {"<DRAW Type='23' text='xml/folder'/>", u"IMAGE not loaded: xml/folder"},
        // A FIFO is refused before anything opens it, which would wait for a writer.
        {"<DRAW Type='23' text='xml/pipe.png'/>", u"IMAGE not loaded: xml/pipe.png"},
        {"<DRAW Type='23' text='beside.png'/>", u"IMAGE outside the import folder: beside.png"},
        {"<DRAW Type='100' text='xml/../beside.png'/>",
         u"METAFILE outside the import folder: xml/../beside.png"},
        {"<DRAW Type='23' text='xml/link.png'/>", u"IMAGE outside the import folder: xml/link.png"},
    };
    for (const TCase& c : refused) {
        SCOPED_TRACE(c.Draw);
        // A refused picture still gives a command, but one with hash 0 and an empty MFName, so it
        // refers to no file.
        THWPaintCmd& command = Draw(c.Draw);
        EXPECT_EQ(MessagesWith(c.Message), 1u);
        EXPECT_EQ(U(command, u"Hash"), 0u);
        EXPECT_EQ(command.GetPropertyText(u"MFName", nullptr, u""), u"");
    }
    EXPECT_EQ(DataSet->GetMetafiles()->GetObjectVector()->Size(), 0u);
    // Created after the refused cases, so it holds only lines of the successful read.
    TCapturedFormatter log{u"-debug:0x2005"};
    THWPaintCmd& image = Draw("<DRAW Type='23' text='xml/pic.png' X2='16' Y2='8'/>");
    EXPECT_EQ(image.GetPropertyText(u"MFName", nullptr, u""), u"xml/pic.png");
    // The text holds kind and rectangle but not the file name, so Hash alone does not tell two
    // pictures at the same place apart.
    EXPECT_EQ(U(image, u"Hash"), CrcOf("C(23)_X1(0)_Y1(0)_X2(16)_Y2(8)"));
    EXPECT_EQ(log.LinesWith(u"IMAGE read: xml/pic.png (Size = 3 bytes)").size(), 1u);
    EXPECT_NE(DataSet->GetMetafiles()->GetMetafile(u"xml/pic.png"), nullptr);
    // One message for each refused case, so the picture that was read added none.
    EXPECT_EQ(Messages().size(), std::size(refused));
}

// Pins names and order of the stored values by writing to a tape in place of a file. The element
// sets remoteElemID to show that it is not among them.
TEST_F(HWDrawingTest, StoredValuesInTheirOrder)
{
    THWPaintCmd& command =
        Draw("<DRAW Type='2' MapType='4' remoteElemID='5' text='t' PortID='3'/>");
    Testing::TTapeFilter writer(Bo_ns::ioWrite);
    Bo_ns::TBlockFilter* filter = &writer;
    command.DoIOObject(filter);
    std::vector<std::u16string> names;
    for (const Testing::TTapeEntry& entry : writer.Tape)
        names.push_back(entry.Name);
    EXPECT_EQ(names, (std::vector<std::u16string>{
                         u"COMMAND", u"X1", u"Y1", u"X2", u"Y2", u"PORTINFO", u"OPTIONSALL",
                         u"TEXT", u"PCOLOR", u"BCOLOR", u"MFNAME", u"PORTTYPE", u"REMOTEELEMTYPE",
                         u"CONDITION", u"HASH", u"MAPTYPE"}));
    // MAPTYPE is written last, so the final entry carries the 4 from MapType.
    EXPECT_EQ(writer.Tape.back().Number, 4);
}

// Pooling goes by the content hash, so commands that differ only in remoteElemID stay separate in
// the pool. Equal content gives equal hashes even for distinct objects, as first and third show.
TEST_F(HWDrawingTest, RemoteElemIDChangesTheContentHashThoughNotStored)
{
    THWPaintCmd& first = Draw("<DRAW Type='2' remoteElemID='1'/>");
    THWPaintCmd& second = Draw("<DRAW Type='2' remoteElemID='2'/>");
    THWPaintCmd& third = Draw("<DRAW Type='2' remoteElemID='1'/>");
    EXPECT_NE(first.GetContentHash(), second.GetContentHash());
    EXPECT_EQ(first.GetContentHash(), third.GetContentHash());
    EXPECT_EQ(first.GetContentHash(), Platform::Crc32Cp1252(first.GetContentText()));
}

// Three commands are drawn and two remain: the equal rectangles become one pool entry, whose id is
// their content hash and which both views list.
TEST_F(HWDrawingTest, TwoViewsWithAnEqualRectangleShareOneCommand)
{
    THWPartView* other = NewView("<VIEW ID='2' NAME='W' boundingbox='1;1'/>");
    // Kept as a value, because the rectangle drawn here may be the one that pooling drops in
    // favour of its equal.
    const std::uint32_t hash = Draw("<DRAW Type='2' X2='10' Y2='10'/>").GetContentHash();
    const std::uint32_t line = Draw("<DRAW Type='3' X2='10'/>").GetContentHash();
    (void)Draw(*other, "<DRAW Type='2' X2='10' Y2='10'/>");
    Part->PoolViews();
    EXPECT_EQ(CmdList(*View), (std::vector<std::uint32_t>{hash, line}));
    EXPECT_EQ(CmdList(*other), (std::vector<std::uint32_t>{hash}));
    EXPECT_EQ(Pool().Size(), 2u);
    EXPECT_EQ(View->GetPaintCmds().Size(), 0u);
    EXPECT_EQ(other->GetPaintCmds().Size(), 0u);
    // GetPaintCmd looks at the view's own commands only, so after pooling it finds none, though
    // the list still names two.
    EXPECT_EQ(View->GetPaintCmd(1), nullptr);
    EXPECT_EQ(View->GetPaintCmd(2), nullptr);
    auto* pooled = dynamic_cast<THWPaintCmd*>(Pool().GetByID(hash));
    ASSERT_NE(pooled, nullptr);
    // The pool has become the parent, so the command no longer hangs on the view it was drawn in.
    EXPECT_EQ(pooled->GetParent(), DataSet->GetPaintCmds()->GetBlockObject());
    // Pooling again changes nothing: the views hold only their lists.
    Part->PoolViews();
    EXPECT_EQ(CmdList(*View), (std::vector<std::uint32_t>{hash, line}));
}

// Numbers start at 1, and one past the last gives null.
TEST_F(HWDrawingTest, GetPaintCmdBeforePooling)
{
    THWPaintCmd& first = Draw("<DRAW Type='2'/>");
    EXPECT_EQ(View->GetPaintCmd(1), &first);
    EXPECT_EQ(View->GetPaintCmd(2), nullptr);
}

// An equal id is not taken as equal content. The pool entry at the hash is of kind 3, the
// rectangle of kind 2, so the rectangle moves on to hash + 1.
TEST_F(HWDrawingTest, ForeignCommandUnderTheHashIsKeptAndTheNewOneTakesTheNextID)
{
    THWPaintCmd& rect = Draw("<DRAW Type='2' X2='10' Y2='10'/>");
    const std::uint32_t hash = rect.GetContentHash();
    // Put into the pool directly and given the rectangle's hash as its id before pooling, which
    // forces the collision.
    auto* foreign = dynamic_cast<THWPaintCmd*>(Pool().Insert(Bo_ns::END));
    ASSERT_NE(foreign, nullptr);
    (void)foreign->SetPropValue(u"Command", 3u);
    (void)foreign->SetID(hash, 0);
    THWPartView* other = NewView("<VIEW ID='2' NAME='W' boundingbox='1;1'/>");
    (void)Draw(*other, "<DRAW Type='2' X2='10' Y2='10'/>");
    Part->PoolViews();
    EXPECT_EQ(CmdList(*View), (std::vector<std::uint32_t>{hash + 1}));
    // The second view's rectangle also passes the foreign entry, but then meets its equal at hash
    // + 1 and shares it instead of going on to hash + 2.
    EXPECT_EQ(CmdList(*other), (std::vector<std::uint32_t>{hash + 1}));
    EXPECT_EQ(Pool().GetByID(hash), foreign);
    auto* moved = dynamic_cast<THWPaintCmd*>(Pool().GetByID(hash + 1));
    ASSERT_NE(moved, nullptr);
    EXPECT_EQ(U(*moved, u"Command"), 2u);
    EXPECT_EQ(Pool().Size(), 2u);
}

// The text is made of options, bounding box and the Hash of each command the view itself holds,
// numbered from 1. UpdateHash both returns and stores the result.
TEST_F(HWDrawingTest, ViewHashNamesItsOwnCommands)
{
    THWPaintCmd& rect = Draw("<DRAW Type='2' X2='10' Y2='10'/>");
    const std::string text = "O(0)_BBW(100)_BBH(50)_Cmd1(" + std::to_string(U(rect, u"Hash")) + ")";
    EXPECT_EQ(View->UpdateHash(), CrcOf(text));
    EXPECT_EQ(View->GetPropValue<unsigned int>(u"Hash", false), CrcOf(text));
    Part->PoolViews();
    DataSet->UpdateViewHashes();
    // Pooling took the commands away, so a hash computed afterwards has no Cmd part. Computing it
    // before or after pooling therefore gives different values.
    EXPECT_EQ(View->GetPropValue<unsigned int>(u"Hash", false), CrcOf("O(0)_BBW(100)_BBH(50)"));
}

// The terms are single numbers and not a range: with "2,4" number 3 stays visible.
TEST_F(HWDrawingTest, HiddenSubPartsFromTheViewsKeyValues)
{
    View->AddKeyValue(Element("<RELATION key='hidden_subparts' terms='2,4'/>"));
    EXPECT_TRUE(View->IsSubPartHidden(2));
    EXPECT_TRUE(View->IsSubPartHidden(4));
    EXPECT_FALSE(View->IsSubPartHidden(3));
}

// Without the key no item counts as the view's own, so the first check has to come before the key
// is added.
TEST_F(HWDrawingTest, OwnItemsFromTheViewsKeyValues)
{
    EXPECT_FALSE(View->IsOwnItem(3));
    View->AddKeyValue(Element("<RELATION key='own_items' terms='3'/>"));
    EXPECT_TRUE(View->IsOwnItem(3));
    EXPECT_FALSE(View->IsOwnItem(2));
}

// For a port in use, a command whose porttype matches the port's text replaces the generic one;
// without a match the generic one is listed. Commands of unused ports are left out, those without
// a port are kept.
TEST_F(HWDrawingTest, ViewCommandsForAPortFilter)
{
    const std::uint32_t frame = Draw("<DRAW Type='2' X2='10'/>").GetContentHash();
    const std::uint32_t generic = Draw("<DRAW Type='18' PortID='5'/>").GetContentHash();
    const std::uint32_t typed =
        Draw("<DRAW Type='18' PortID='5' porttype='xlr'/>").GetContentHash();
    const std::uint32_t other = Draw("<DRAW Type='18' PortID='6'/>").GetContentHash();
    // Gives the commands their content hashes as ids, which the expected entries are compared
    // with.
    Part->PoolViews();
    // Returns id and data value of each entry in list order, and checks on the way that the
    // returned count fits the list.
    const auto listed = [this](Hwinfo_ns::IHWPortFilter* filter) {
        Bo_ns::TObjectsList list(u"cmds", nullptr);
        const std::uint32_t count = Database->ListViewPaintCommands(View, list, filter);
        EXPECT_EQ(count, list.Count());
        std::vector<std::pair<std::uint32_t, std::int32_t>> entries;
        for (const Bo_ns::TListObject& entry : list)
            entries.emplace_back(static_cast<std::uint32_t>(entry.GetID()), entry.GetData());
        return entries;
    };
    TPortTexts ports;
    ports.Texts = {{5, u"XLR"}, {6, u"RJ45"}};
    using TEntries = std::vector<std::pair<std::uint32_t, std::int32_t>>;
    // Port 5 is XLR, so typed stands in for generic and carries 0 where the others carry 1. Port 6
    // has no command for RJ45 and falls back to its generic one.
    EXPECT_EQ(listed(&ports), (TEntries{{frame, 1}, {typed, 0}, {other, 1}}));
    // The empty map reports both ports as not in use, which leaves only the frame.
    TPortTexts unused;
    EXPECT_EQ(listed(&unused), (TEntries{{frame, 1}}));
    // With no filter there is no port text to match, so port 5 shows its generic command and typed
    // is left out.
    EXPECT_EQ(listed(nullptr), (TEntries{{frame, 1}, {generic, 1}, {other, 1}}));
}

// The picture is 4 to 1 and the target 2 to 1. The bitmap is requested at 400 by 100, so the
// picture's own ratio is kept rather than squeezed to the target's width of 200.
TEST_F(HWDrawingTest, MetafileDrawnIntoATargetOfAnotherAspectRatio)
{
    WritePicture("pic.emf", {7});
    // It is passed to nobody: existing is enough for image requests to reach it, so it is created
    // before the first GetImage.
    Testing::TRecordingImageFactory factory;
    Testing::TFakeReferenceGraphics graphics;
    THWPaintCmd& picture = Draw("<DRAW Type='100' text='xml/pic.emf' X2='400' Y2='100'/>");
    const Hwinfo_ns::TImageTarget target{0, 0, 200, 100};
    auto image = picture.GetImage(&graphics, false, &target);
    ASSERT_NE(image, nullptr);
    ASSERT_EQ(factory.Calls.size(), 1u);
    EXPECT_EQ(factory.Calls[0].Width, 400);
    EXPECT_EQ(factory.Calls[0].Height, 100);
    // Cached and without target the screen's pixels per inch scale the tenths of millimetres.
    graphics.Dpi = 127;
    ASSERT_NE(picture.GetImage(&graphics, true, nullptr), nullptr);
    // 400 tenths of a millimetre are 40 mm, and 40 / 25.4 * 127 = 200 pixels. Likewise 100 tenths
    // give 50.
    EXPECT_EQ(factory.Calls.back().Width, 200);
    EXPECT_EQ(factory.Calls.back().Height, 50);
    // With a width of 0 no ratio can be formed. The request ends before the factory, whose call
    // count stays at 2.
    THWPaintCmd& flat = Draw("<DRAW Type='100' text='xml/pic.emf' X2='0' Y2='100'/>");
    EXPECT_EQ(flat.GetImage(&graphics, false, &target), nullptr);
    EXPECT_EQ(factory.Calls.size(), 2u);
}

// Two counts are at work: the command counts its users, while the file counts the command once,
// however many users it has. Release only lowers the first; ReleaseImage gives the bitmap up and
// succeeds only at zero.
TEST_F(HWDrawingTest, ReleaseImageWaitsForTheLastUser)
{
    WritePicture("pic.png", {7});
    Testing::TRecordingImageFactory factory;
    Testing::TFakeReferenceGraphics graphics;
    THWPaintCmd& picture = Draw("<DRAW Type='23' text='xml/pic.png' X2='4' Y2='4'/>");
    auto* file =
        dynamic_cast<Hwinfo_ns::THWMetafile*>(DataSet->GetMetafiles()->GetMetafile(u"xml/pic.png"));
    ASSERT_NE(file, nullptr);
    auto first = picture.GetImage(&graphics, true, nullptr);
    auto second = picture.GetImage(&graphics, true, nullptr);
    EXPECT_EQ(first, second);
    EXPECT_EQ(picture.GetUserCount(), 2);
    EXPECT_EQ(file->GetRefCount(), 1);
    // The lock is the file itself. The cast brings both sides to the same base type for the
    // comparison.
    EXPECT_EQ(picture.GetImageLock(), static_cast<Qxmutil_ns::IQXMSyncObject*>(file));
    EXPECT_EQ(picture.Release(), 1);
    EXPECT_FALSE(picture.ReleaseImage());
    EXPECT_EQ(picture.GetCachedImage(), first);
    EXPECT_FALSE(Database->IsActiveDataSetReady());
    // Even at zero users the bitmap stays cached until ReleaseImage is called.
    EXPECT_EQ(picture.Release(), 0);
    EXPECT_TRUE(picture.ReleaseImage());
    EXPECT_EQ(picture.GetCachedImage(), nullptr);
    EXPECT_EQ(file->GetRefCount(), 0);
    EXPECT_EQ(factory.Calls.size(), 1u);
}

// Asking for readiness has an effect: it releases images without users. The test never calls
// ReleaseImage, yet both caches are empty at the end.
TEST_F(HWDrawingTest, ActiveDataSetReadyOnceEveryImageIsFree)
{
    WritePicture("a.png", {1});
    WritePicture("b.png", {2});
    Testing::TRecordingImageFactory factory;
    Testing::TFakeReferenceGraphics graphics;
    THWPaintCmd& a = Draw("<DRAW Type='23' text='xml/a.png' X2='4' Y2='4'/>");
    THWPaintCmd& b = Draw("<DRAW Type='23' text='xml/b.png' X2='4' Y2='4'/>");
    // The two share a rectangle but name different files, so each becomes its own pool entry and
    // the references remain usable.
    Part->PoolViews();
    EXPECT_TRUE(Database->IsActiveDataSetReady());
    ASSERT_NE(a.GetImage(&graphics, true, nullptr), nullptr);
    ASSERT_NE(b.GetImage(&graphics, true, nullptr), nullptr);
    (void)b.Release();
    // a still has its user: not ready, but the walk of the files ran all the same.
    EXPECT_FALSE(Database->IsActiveDataSetReady());
    (void)a.Release();
    EXPECT_TRUE(Database->IsActiveDataSetReady());
    auto* fileA =
        dynamic_cast<Hwinfo_ns::THWMetafile*>(DataSet->GetMetafiles()->GetMetafile(u"xml/a.png"));
    auto* fileB =
        dynamic_cast<Hwinfo_ns::THWMetafile*>(DataSet->GetMetafiles()->GetMetafile(u"xml/b.png"));
    EXPECT_EQ(fileA->GetCachedImage(), nullptr);
    EXPECT_EQ(fileB->GetCachedImage(), nullptr);
}

// The picture's bytes travel inside the database file, so the loaded data set can supply them from
// its own stream.
TEST_F(HWDrawingTest, ViewsAndPicturesRoundTripThroughTheDatabaseFile)
{
    WritePicture("pic.png", {1, 2, 3, 4});
    (void)Draw("<DRAW Type='2' X2='10' Y2='10'/>");
    const std::uint32_t image =
        Draw("<DRAW Type='23' text='xml/pic.png' X2='4' Y2='4'/>").GetContentHash();
    // Called on the spot: pools first, then takes the list, so the ids compared after loading are
    // the pooled ones.
    const std::vector<std::uint32_t> before = [this] {
        Part->PoolViews();
        return CmdList(*View);
    }();
    ASSERT_TRUE(Database->WriteBinary(u"views.qhi", false));
    ASSERT_TRUE(Database->LoadExternalFile(u"views.qhi"));
    // From here on everything is looked up in the loaded data set, so the checks do not see the
    // objects that were written.
    auto* read = dynamic_cast<Hwinfo_ns::THWInfoRoot*>(Database->GetActiveDataSet());
    ASSERT_NE(read, nullptr);
    auto* part = dynamic_cast<THWPartInfo*>(read->GetPart(10));
    ASSERT_NE(part, nullptr);
    auto* view = dynamic_cast<THWPartView*>(part->GetViews().GetByID(1));
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->GetName(), u"V");
    EXPECT_EQ(CmdList(*view), before);
    EXPECT_EQ(read->GetPaintCmds()->Size(), 2u);
    auto* command = dynamic_cast<THWPaintCmd*>(read->GetPaintCmds()->GetByID(image));
    ASSERT_NE(command, nullptr);
    EXPECT_EQ(command->GetPropertyText(u"MFName", nullptr, u""), u"xml/pic.png");
    Bo_ns::TBlockStream* stream = read->GetMetafiles()->GetStream(u"xml/pic.png");
    ASSERT_NE(stream, nullptr);
    const auto bytes = stream->GetStream().Bytes();
    EXPECT_EQ(std::vector<std::uint8_t>(bytes.begin(), bytes.end()),
              (std::vector<std::uint8_t>{1, 2, 3, 4}));
}

// The values-only form keeps name and properties but leaves out the command list, while the
// default form keeps both.
TEST_F(HWDrawingTest, ValuesOnlyViewKeepsItsValues)
{
    (void)Draw("<DRAW Type='2' X2='10' Y2='10'/>");
    // Fills the list, without which its absence from the copy would prove nothing.
    Part->PoolViews();
    std::unique_ptr<Hwinfo_ns::THWInfo> read =
        HWDBTesting::RoundTrip(*View, Hwinfo_ns::ClassID_THWPartView, Bo_ns::bffValuesOnly);
    auto* copy = dynamic_cast<THWPartView*>(read.get());
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->GetName(), u"V");
    EXPECT_EQ(copy->GetPropValue<unsigned int>(u"BBoxWidth", false), 100u);
    EXPECT_EQ(copy->GetCmdList().Size(), 0u);
    std::unique_ptr<Hwinfo_ns::THWInfo> whole =
        HWDBTesting::RoundTrip(*View, Hwinfo_ns::ClassID_THWPartView);
    auto* full = dynamic_cast<THWPartView*>(whole.get());
    ASSERT_NE(full, nullptr);
    EXPECT_EQ(CmdList(*full), CmdList(*View));
}

}  // namespace

// The hardware-view writer: the walk of the fixture device's console and I/O card, and single
// views and commands as the walk reports them.

#include <Components/QXMQVControls/QXMUnitPainter/KeyDrawer.h>
#include <Components/QXMQVControls/QXMUnitPainter/PaintCmdPersist.h>
#include <Components/QXMQVControls/QXMUnitPainter/UPPaintCmd.h>
#include <HWDB/XMLParser/Drawing/HWDrawing.h>
#include <HWDB/XMLParser/Parts/HWPartInfoIntf.h>
#include <QXMData/Core/BlockObject.h>
#include <QXMData/HWInfo/HWInfoDBIntf.h>
#include <QXMData/HWInfo/HWInfoIntf.h>
#include <QXMData/Properties/QXMPropertyManager.h>
#include <QXMQVData/Devices/BaseDeviceIntf.h>
#include <QXMQVData/Io/IOUnit.h>
#include <QXMQVData/Objects/QVObjectIntf.h>
#include <QXMQVData/Tft/TFTControl.h>
#include <QXMQVData/Tft/TFTView.h>
#include <Quorvel/Export/HWViewVisiter.h>
#include <Quorvel/TestSupport/DeviceFrameFixture.h>

#include <gtest/gtest.h>

#include <string>

namespace Testing {

using Qxm_hw_view::TQxmHWViewVisiter;

namespace {

// FrameM is the console with two module slots and TestIO the card with four keys. FrontView is the
// view number used both for the walk and for looking up a part's view.
constexpr std::uint32_t FrameM = 71;
constexpr std::uint32_t TestIO = 11;
constexpr std::uint32_t FrontView = 1;

// Steps on by one character after each hit, so overlapping hits are counted as well.
std::size_t Count(const std::string& text, const std::string& part)
{
    std::size_t count = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
        ++count;
    return count;
}

}  // namespace

// Adds a console frame on mixer 0 for each test and offers two ways to the writer's text: Walk
// drives it through a unit's whole view, while Item hands it a single command.
class HWViewVisiterTest : public DeviceFrameFixture
{
protected:
    HWViewVisiterTest()
        : Frame(AddUnit(FrameM))
    {
        (void)Frame.SetMixerID(0);
    }
    // Each call uses a new writer, so one walk's text and view count cannot leak into the next.
    // The controls of TFT displays are left out unless asked for.
    static std::string Walk(Qvd_ns::TIOUnit& unit, bool tft = false)
    {
        TQxmHWViewVisiter writer(tft);
        Qvd_ns::PersistHWView(&unit, FrontView, &writer);
        return Platform::UStringToUtf8(writer.GetXML());
    }
    static std::uint32_t IDOf(Qvd_ns::TIOUnit& unit) { return unit.AsQVO()->AsBO()->GetID(); }
    // The view is looked up in the database that the part itself belongs to. The cast gives null
    // if the object found is not a part view, so callers that need it have to check.
    Hwinfo_ns::IHWPartView* FrontOf(Qvd_ns::TIOUnit& unit)
    {
        Hwinfo_ns::IHWPartInfo* part = unit.GetPartInfo();
        Bo_ns::IHWInfoDB* db = part->AsHWInfo()->GetHWInfoDB();
        return dynamic_cast<Hwinfo_ns::IHWPartView*>(db->GetPartView(part, FrontView));
    }
    /// The element a single command gives, without the view around it.
    static std::string Item(const Qvd_ns::TPaintCmd& cmd,
                            const Qvd_ns::TEmbedOffsets* record = nullptr)
    {
        // No view has been begun, and view and unit are null. The text therefore holds just the
        // element of this command, with labels and numbers taken from the command alone.
        TQxmHWViewVisiter writer(false);
        writer.VisitCommand(nullptr, nullptr, cmd, record, 0);
        return Platform::UStringToUtf8(writer.GetXML());
    }
    // X2 and Y2 act as width and height, not as the opposite corner: a rectangle with X1 = -100
    // and X2 = 10 comes out 3 wide, which is 10 scaled, not 110. Fields not set here keep their
    // defaults.
    static Qvd_ns::TPaintCmd Cmd(std::uint32_t type, float x1, float y1, float x2, float y2)
    {
        Qvd_ns::TPaintCmd cmd;
        cmd.Type = type;
        cmd.X1 = x1;
        cmd.Y1 = y1;
        cmd.X2 = x2;
        cmd.Y2 = y2;
        return cmd;
    }

    Qvd_ns::TIOUnit& Frame;
};

TEST_F(HWViewVisiterTest, TheConsoleGivesItsViewWithItsCommandsAtTheOrigin)
{
    const std::string id = std::to_string(IDOf(Frame));
    // Compares the complete text, so order, spacing and attributes all count. The unit's ID
    // appears three times: for the view, for the unit and as its controller. Each slot gives a
    // Rect and then a Sens element with the same bounds and number.
    EXPECT_EQ(Walk(Frame),
              "\n<hw_view id=\"" + id
                  + "\" label=\"TestFrameM\" type=\"71\" class=\"uctConsole\" top=\"0\" "
                    "left=\"0\" BBoxWidth=\"226\" BBoxHeight=\"113\">\n<device label=\"TestCore\" "
                    "id=\"1\"/>\n<mixer label=\"Mixer 1\" id=\"0\" />\n<iounit id=\""
                  + id + "\" label=\"TestFrameM\" stripe=\"0\" id_ctrl=\"" + id
                  + "\"/>\n<draw_item type=\"Rect\" id=\"0\" label=\"\" top=\"0\" left=\"0\" "
                    "width=\"226\" height=\"113\" bcolor=\"ffc0c0c0\" pcolor=\"ff000000\" />"
                    "\n<draw_item type=\"Rect\" id=\"1\" label=\"\" top=\"18\" left=\"18\" "
                    "width=\"83\" height=\"75\" bcolor=\"fff0f0f0\" pcolor=\"ff000000\" />"
                    // Each slot's sensitive area, where a mounted module would be drawn.
                    "\n<draw_item type=\"Sens\" id=\"1\" label=\"\" top=\"18\" left=\"18\" "
                    "width=\"83\" height=\"75\" bcolor=\"00000000\" pcolor=\"00000000\" />"
                    "\n<draw_item type=\"Rect\" id=\"2\" label=\"\" top=\"18\" left=\"124\" "
                    "width=\"83\" height=\"75\" bcolor=\"fff0f0f0\" pcolor=\"ff000000\" />"
                    "\n<draw_item type=\"Sens\" id=\"2\" label=\"\" top=\"18\" left=\"124\" "
                    "width=\"83\" height=\"75\" bcolor=\"00000000\" pcolor=\"00000000\" />"
                    "\n</hw_view>");
}

TEST_F(HWViewVisiterTest, AUnitWithoutMixerHasAnEmptyMixer)
{
    // This unit is never given a mixer. The mixer element is still written, with the number 0 that
    // a real first mixer has too, so only the empty label tells the two apart.
    Qvd_ns::TIOUnit& other = AddUnit(FrameM);
    EXPECT_NE(Walk(other).find("\n<mixer label=\"\" id=\"0\" />\n"), std::string::npos);
}

TEST_F(HWViewVisiterTest, TheCardsKeysCountFromZeroAndCarryTheirCaps)
{
    Qvd_ns::TIOUnit& card = AddUnit(TestIO);
    const std::string xml = Walk(card);
    // The view's own key command and the part's four keys, whose caps are 190 units wide.
    EXPECT_EQ(Count(xml, "<draw_item type=\"Key\""), 5u) << xml;
    // The element's id counts from 1 and hw_id from 0. A cap of 190 units scales to 71, and
    // centring it on 0 moves the corner by -95 units, which is -35 once scaled and cut. Written as
    // an unsigned 32-bit number, -35 becomes 4294967261.
    for (int key = 1; key <= 4; ++key)
        EXPECT_NE(xml.find("<draw_item type=\"Key\" id=\"" + std::to_string(key)
                           + "\" label=\"\" top=\"4294967261\" left=\"4294967261\" "
                             "width=\"71\" height=\"71\" bcolor=\"ff656565\" "
                             "pcolor=\"00000000\" hw_id=\""
                           + std::to_string(key - 1) + "\">\n</draw_item>"),
                  std::string::npos)
            << key;
    EXPECT_EQ(Count(xml, "<draw_item type=\"Display\""), 1u);
    EXPECT_EQ(Count(xml, "<draw_item type=\"Encoder\""), 1u);
    EXPECT_EQ(Count(xml, "<hw_view "), 1u);
    // The closing tag with its line break is 11 characters long and must be the very last text.
    EXPECT_EQ(xml.substr(xml.size() - 11), "\n</hw_view>");
}

TEST_F(HWViewVisiterTest, AnEmbeddedViewIsPlacedScaledAndClosedAfterItsCommands)
{
    TQxmHWViewVisiter writer(false);
    Hwinfo_ns::IHWPartView* view = FrontOf(Frame);
    ASSERT_NE(view, nullptr);
    // The first number is how many keys come before the embedded part, the last one its stripe.
    // The key below has item 9, so its id within the part is 9 - 8 = 1, while hw_id stays at 8,
    // counted over all keys.
    const Qvd_ns::TEmbedOffsets record{8, 0, 0, 3};
    // A begin and an end without a view frame the whole walk. They write no text, and they must
    // enclose the real view, because the begin also clears what was written before.
    writer.VisitView(nullptr, nullptr, nullptr, nullptr, Qvd_ns::pvnBegin, {0, 0});
    // The offset is scaled like all coordinates and cut to whole numbers: 1000 becomes left 377
    // and 500 becomes top 188.
    writer.VisitView(view, Frame.GetPartInfo(), &Frame, &record, Qvd_ns::pvnBegin, {1000, 500});
    Qvd_ns::TPaintCmd key = Cmd(Qvd_ns::upcKey, 1000, 500, 0, 0);
    // The key gets its own drawing info, owned by the command.
    key.KeyDrawInfo = std::make_unique<Qvd_ns::TKeyDrawInfo>();
    key.ElemID.Item = 9;
    writer.VisitCommand(view, &Frame, key, &record, 0);
    writer.VisitView(view, Frame.GetPartInfo(), &Frame, &record, Qvd_ns::pvnEnd, {1000, 500});
    writer.VisitView(nullptr, nullptr, nullptr, nullptr, Qvd_ns::pvnEnd, {0, 0});
    const std::string xml = Platform::UStringToUtf8(writer.GetXML());
    EXPECT_NE(xml.find("top=\"188\" left=\"377\""), std::string::npos);
    EXPECT_NE(xml.find("stripe=\"3\""), std::string::npos);
    // Key 1 of the embedded part, after the 8 keys before it.
    EXPECT_NE(xml.find("<draw_item type=\"Key\" id=\"1\""), std::string::npos);
    EXPECT_NE(xml.find("hw_id=\"8\">"), std::string::npos);
    // The last 24 characters hold both closing tags, which shows that the key's element is closed
    // before its view.
    EXPECT_EQ(xml.substr(xml.size() - 24), "\n</draw_item>\n</hw_view>");
    // The begin without a view is not counted.
    EXPECT_EQ(writer.GetData().ViewCounter, 1u);
}

TEST_F(HWViewVisiterTest, TheBeginOfAWalkStartsTheTextAnew)
{
    TQxmHWViewVisiter writer(false);
    // A command is accepted even before any begin, which leaves text behind for the begin to
    // clear.
    writer.VisitCommand(nullptr, nullptr, Cmd(2, 0, 0, 1, 1), nullptr, 0);
    ASSERT_FALSE(writer.GetXML().empty());
    writer.VisitView(nullptr, nullptr, nullptr, nullptr, Qvd_ns::pvnBegin, {0, 0});
    EXPECT_TRUE(writer.GetXML().empty());
    // The begin also sets the factor from drawing units to page units; with it, 100 units become
    // 37 after cutting.
    EXPECT_FLOAT_EQ(writer.GetData().Scale, 0.37795276f);
}

TEST_F(HWViewVisiterTest, CommandsBecomeTheirElements)
{
    Qvd_ns::TPaintCmd key = Cmd(Qvd_ns::upcKey, 100, 100, 0, 0);
    key.KeyDrawInfo = std::make_unique<Qvd_ns::TKeyDrawInfo>();
    // A backslash separates the lines of a key label. The label attribute keeps "A\B" whole, and
    // each line follows as an element of its own.
    key.KeyDrawInfo->Label.SetText(u"A\\B");
    key.ElemID.Item = 1;
    Qvd_ns::TPaintCmd encoder = Cmd(Qvd_ns::upcEncoder, 500, 500, 0, 0);
    encoder.OptionsAll = 2 | (1 << 8);
    encoder.ElemID.Item = 1;
    Qvd_ns::TPaintCmd display = Cmd(Qvd_ns::upcDisplay, 500, 500, 0, 0);
    // An option value without an entry in the size tables gives a display of size 0 by 0 that
    // still keeps its place: 500 scales to 188.
    display.OptionsAll = 5;
    display.ElemID.Item = 1;
    Qvd_ns::TPaintCmd text = Cmd(26, 0, 0, 100, 50);
    // Here too each backslash starts a new line, giving three line elements. Facing 2 selects the
    // alignment Right.
    text.DefaultText = u"one\\two\\three";
    text.Facing = 2;
    Qvd_ns::TPaintCmd longText = Cmd(26, 0, 0, 100, 50);
    // 70 characters are cut to 63. Facing 7 lies outside the alignment names and gives
    // UNKNOWN_ALIGN instead of an error.
    longText.DefaultText = Platform::UString(70, u'x');
    longText.Facing = 7;
    Qvd_ns::TPaintCmd label = Cmd(14, 0, 0, 10, 10);
    // Holds a quote, an ampersand and angle brackets, which must be escaped for the attribute to
    // remain valid XML.
    label.DefaultText = u"Mic \"A\" & <B>";
    Qvd_ns::TPaintCmd led = Cmd(27, 0, 0, 10, 10);
    // The LED's number sits in the second byte of the options, so 5 << 8 gives id 5.
    led.OptionsAll = 5 << 8;

    // Commands are held by reference because a key command owns its drawing info and cannot simply
    // be copied. The one row that builds its command in place is fine as well: the braces of the
    // array extend the temporary's life to that of the array. Its left edge of -100 becomes -37,
    // written unsigned as 4294967259.
    const struct
    {
        const char* Name;
        const Qvd_ns::TPaintCmd& Command;
        std::string Expected;
    } cases[] = {
        {"key cap centred, label lines", key,
         "\n<draw_item type=\"Key\" id=\"1\" label=\"A\\B\" top=\"1\" left=\"1\" width=\"71\" "
         "height=\"71\" bcolor=\"00000000\" pcolor=\"00000000\" hw_id=\"0\">\n<draw_item "
         "type=\"KeyTextLine\" label=\"A\"/>\n<draw_item type=\"KeyTextLine\" label=\"B\"/>"
         "\n</draw_item>"},
        {"encoder style 2", encoder,
         "\n<draw_item type=\"Encoder\" id=\"1\" pot=\"ptACI\" label=\"\" top=\"156\" "
         "left=\"156\" width=\"32\" height=\"32\" bcolor=\"ffff0000\" pcolor=\"00000000\" "
         "hw_id=\"0\">\n<draw_item type=\"EncoderInner\" width=\"24\" bcolor=\"00000000\"/>"
         "\n</draw_item>"},
        {"display outside the tables", display,
         "\n<draw_item type=\"Display\" id=\"1\" label=\"\" top=\"188\" left=\"188\" "
         "width=\"0\" height=\"0\" bcolor=\"00000000\" pcolor=\"00000000\" hw_id=\"0\" />"},
        {"text lines", text,
         "\n<draw_item type=\"TextExport\" id=\"0\" align=\"Right\" top=\"0\" left=\"0\" "
         "width=\"37\" height=\"18\" bcolor=\"00000000\" pcolor=\"00000000\">\n<draw_item "
         "type=\"TextLine\" label=\"one\"/>\n<draw_item type=\"TextLine\" label=\"two\"/>"
         "\n<draw_item type=\"TextLine\" label=\"three\"/>\n</draw_item>"},
        {"text cut to 63", longText,
         "\n<draw_item type=\"TextExport\" id=\"0\" align=\"UNKNOWN_ALIGN\" top=\"0\" left=\"0\" "
         "width=\"37\" height=\"18\" bcolor=\"00000000\" pcolor=\"00000000\">\n<draw_item "
         "type=\"TextLine\" label=\""
             + std::string(63, 'x') + "\"/>\n</draw_item>"},
        {"left of the origin", Cmd(2, -100, 10, 10, 10),
         "\n<draw_item type=\"Rect\" id=\"0\" label=\"\" top=\"3\" left=\"4294967259\" "
         "width=\"3\" height=\"3\" bcolor=\"00000000\" pcolor=\"00000000\" />"},
        {"escaped label", label,
         "\n<draw_item type=\"Text\" id=\"0\" label=\"Mic &quot;A&quot; &amp; &lt;B&gt;\" "
         "top=\"0\" left=\"0\" width=\"3\" height=\"3\" bcolor=\"00000000\" pcolor=\"00000000\" "
         "/>"},
        {"fader LED by its number", led,
         "\n<draw_item type=\"FaderLED\" id=\"5\" label=\"\" top=\"0\" left=\"0\" width=\"3\" "
         "height=\"3\" bcolor=\"00000000\" pcolor=\"00000000\" />"},
    };
    for (const auto& one : cases)
        EXPECT_EQ(Item(one.Command), one.Expected) << one.Name;
}

// The same command goes through two writers that differ only in their constructor argument, so the
// flag alone decides whether the view's controls are listed.
TEST_F(HWViewVisiterTest, ATFTDisplayListsTheControlsOfItsUnitsViewWhenAsked)
{
    Bo_ns::IBlockObject* object = Device->AddTFTView();
    auto* view = dynamic_cast<Qvd_ns::ITFTView*>(object);
    ASSERT_NE(view, nullptr);
    // The rectangle is given by its edges: left 10, top 20, right 50 and bottom 60. It is written
    // as a position with a size of 40 by 40, without the scaling applied to drawing commands.
    Qvd_ns::ITFTControl* control = view->AddControl(2, {10, 20, 50, 60}, -1);
    ASSERT_NE(control, nullptr);
    // Links the frame to the TFT view by ID. The command carries no view of its own, so the writer
    // has to reach the controls through the unit passed with it.
    ASSERT_TRUE(Frame.AsQVO()->AsPropertyManager()->SetPropValue(u"DefaultView", object->GetID()));
    const Qvd_ns::TPaintCmd tft = Cmd(19, 100, 100, 200, 100);
    TQxmHWViewVisiter with(true);
    with.VisitCommand(nullptr, &Frame, tft, nullptr, 0);
    const std::string xml = Platform::UStringToUtf8(with.GetXML());
    EXPECT_NE(xml.find("grid_width=\"250\" grid_height=\"150\""), std::string::npos) << xml;
    EXPECT_NE(xml.find("\n<draw_tft_elem type=\""), std::string::npos) << xml;
    EXPECT_NE(xml.find("top=\"20\" left=\"10\" width=\"40\" height=\"40\" />\n</draw_item>"),
              std::string::npos)
        << xml;
    TQxmHWViewVisiter without(false);
    without.VisitCommand(nullptr, &Frame, tft, nullptr, 0);
    EXPECT_EQ(Platform::UStringToUtf8(without.GetXML()).find("draw_tft_elem"), std::string::npos);
}

// Tries the values at and just beyond the ends of the name tables. Command types have a gap: 29
// gives "_NO_", yet 100 is named again and 101 is unknown. Unit classes end at 13 and also have to
// survive -1. Pot types end at 16 and use an unknown name of their own.
TEST_F(HWViewVisiterTest, NamesOutsideTheTables)
{
    EXPECT_EQ(TQxmHWViewVisiter::PaintCmdTypeName(28), u"FaderLevel");
    EXPECT_EQ(TQxmHWViewVisiter::PaintCmdTypeName(29), u"_NO_");
    EXPECT_EQ(TQxmHWViewVisiter::PaintCmdTypeName(100), u"Metafile");
    EXPECT_EQ(TQxmHWViewVisiter::PaintCmdTypeName(101), u"UNKNOWN");
    EXPECT_EQ(TQxmHWViewVisiter::UnitClassName(13), u"uctPowerSupply");
    EXPECT_EQ(TQxmHWViewVisiter::UnitClassName(14), u"UNKNOWN");
    EXPECT_EQ(TQxmHWViewVisiter::UnitClassName(-1), u"UNKNOWN");
    EXPECT_EQ(TQxmHWViewVisiter::PotTypeName(16), u"ptLFader");
    EXPECT_EQ(TQxmHWViewVisiter::PotTypeName(17), u"UNKNOWN_POT");
    EXPECT_EQ(TQxmHWViewVisiter::AlignName(0), u"Center");
}

TEST_F(HWViewVisiterTest, AViewWithoutPartOrUnitHasEmptyNames)
{
    TQxmHWViewVisiter writer(false);
    // A view may be reported with neither part nor unit. IDs and type then become 0 and labels
    // stay empty. The class is empty too, not "UNKNOWN", which is kept for numbers outside the
    // table.
    writer.VisitView(FrontOf(Frame), nullptr, nullptr, nullptr, Qvd_ns::pvnBegin, {0, 0});
    const std::string xml = Platform::UStringToUtf8(writer.GetXML());
    EXPECT_NE(xml.find("<hw_view id=\"0\" label=\"\" type=\"0\" class=\"\""), std::string::npos);
    EXPECT_NE(xml.find("<device label=\"\" id=\"0\"/>"), std::string::npos);
}

}  // namespace Testing

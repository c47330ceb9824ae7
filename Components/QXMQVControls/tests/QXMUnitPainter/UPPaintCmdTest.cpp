/*
 * Tests the paint command: how it is filled from a database command, key, display or encoder, how
 * its type sets defaults, and how it moves, scales, records state changes and gives back its
 * picture. Tests that need imported parts, and those on copying and freeing, run on
 * PainterFixture; the others build a command from a bare type. The log tests capture the output
 * first and then compare the lines that the command wrote.
 */
#include "PainterFixture.h"

#include <Components/Controls/Graphics/GpGraphics.h>
#include <Components/QXMQVControls/QXMUnitPainter/KeyDrawer.h>
#include <Components/QXMQVControls/QXMUnitPainter/UPPaintCmd.h>
#include <HWDB/XMLParser/Drawing/HWDrawing.h>
#include <QXMUtil/TestSupport/CapturedFormatter.h>
#include <Testing/RecordingImageFactory.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>

namespace {

using PainterTesting::PainterFixture;
using Qvd_ns::TPaintCmd;

// A database command that counts how often its cached picture is given back.
class TCountingPaintCmd : public Hwinfo_ns::THWPaintCmd
{
public:
    TCountingPaintCmd()
        : THWPaintCmd(nullptr)
    {}

    bool ReleaseImage() override
    {
        // Only counts; the base class is not called, so a test sees the request without a real
        // picture behind it.
        ++Releases;
        return true;
    }

    int Releases = 0;
};

// Goes through SetType instead of writing the field, so the rules of the type run and the command
// has the defaults that the tests look at. A new command already has type 0, so for 0 no rule
// runs.
TPaintCmd CommandOfType(std::uint32_t type)
{
    TPaintCmd cmd;
    cmd.SetType(type);
    return cmd;
}

// Gives the tests that need the fixture a suite name of their own; the TPaintCmdTest ones do
// without the import.
class UPPaintCmdTest : public PainterFixture
{};

TEST(TPaintCmdTest, TypeAndFacingNames)
{
    const struct
    {
        std::int64_t Type;
        const char16_t* Name;
    } types[] = {
        {0, u"NoCmd"},      {17, u"XLR4"},     {22, u"NetConnection"}, {50, u"_NO_"},
        {100, u"Metafile"}, {101, u"UNKNOWN"}, {-1, u"UNKNOWN"},
    };
    // Type 50 lies inside the name table and has the entry _NO_, whereas 101 and -1 lie outside it
    // and give UNKNOWN.
    for (const auto& c : types)
        EXPECT_EQ(Hwinfo_ns::PaintCmdKindName(c.Type), c.Name) << c.Type;
    EXPECT_EQ(Qvd_ns::PaintCmdFacingName(0), u"Center");
    EXPECT_EQ(Qvd_ns::PaintCmdFacingName(1), u"Left");
    EXPECT_EQ(Qvd_ns::PaintCmdFacingName(2), u"Right");
    EXPECT_EQ(Qvd_ns::PaintCmdFacingName(3), u"UNKNOWN");
}

TEST(TPaintCmdTest, AnEmptyCommandHasTheResetValues)
{
    const TPaintCmd& empty = Qvd_ns::EmptyPaintCmd();
    // Each call returns the same object, so callers may compare addresses.
    EXPECT_EQ(&empty, &Qvd_ns::EmptyPaintCmd());
    EXPECT_EQ(empty.IAType, Qvd_ns::ipaEmptyArea);
    EXPECT_EQ(empty.Type, 0u);
    EXPECT_EQ(empty.BrushColor, 0xff000000u);
    EXPECT_EQ(empty.PenColor, 0xff000000u);
    EXPECT_EQ(empty.DrawOrder, -1);
    EXPECT_EQ(empty.FormatterIndex, -2);
    EXPECT_EQ(empty.LinkedNode, -1);
    EXPECT_TRUE(empty.ConnPoints.empty());
}

TEST_F(UPPaintCmdTest, ADrawingCommandBringsItsPortOptionsAndColours)
{
    Hwinfo_ns::THWPaintCmd* rect = ViewCmd(2);
    ASSERT_NE(rect, nullptr);
    // The ElemID checks below rest on this word: its upper half 0x0005 becomes unit 5 and its
    // lower half 0x0003 item 3.
    ASSERT_EQ(rect->GetPortWord(), 0x00050003u);
    const TPaintCmd cmd(*rect);
    EXPECT_EQ(cmd.Type, 2u);
    EXPECT_EQ(cmd.Source, rect);
    EXPECT_EQ(cmd.ElemID.Unit, 5);
    EXPECT_EQ(cmd.ElemID.Item, 3);
    EXPECT_EQ(cmd.ElemID.Device, 0);
    // The style equals the lowest byte, 0x02, and the LED id the byte above it, 0x01. The embed
    // flag and the facing come from the same word.
    EXPECT_EQ(cmd.OptionsAll, 0xA0000102u);
    EXPECT_EQ(cmd.GetStyle(), 2);
    EXPECT_EQ(cmd.GetLEDID(), 1);
    EXPECT_TRUE(cmd.IsEmbed());
    EXPECT_EQ(cmd.Facing, 1u);
    EXPECT_EQ(cmd.PColor, 0xFF000000u);
    EXPECT_EQ(cmd.BColor, 0xFFC0C0C0u);
    EXPECT_EQ(cmd.X2, 1000.0f);
    EXPECT_EQ(cmd.IAType, Qvd_ns::ipaLink);
    EXPECT_EQ(cmd.DrawOrder, -1);
    EXPECT_TRUE(cmd.DefaultText.empty());

    const TPaintCmd text(*ViewCmd(14));
    EXPECT_EQ(text.DefaultText, u"Label");
    EXPECT_EQ(text.DrawOrder, 0);
    const TPaintCmd connector(*ViewCmd(18));
    EXPECT_EQ(connector.IAType, Qvd_ns::ipaConnector);
    EXPECT_EQ(connector.ConnPoints.size(), 1u);
}

TEST_F(UPPaintCmdTest, KeysDisplaysAndEncodersOfThePart)
{
    ASSERT_NE(Key(1), nullptr);
    // The second argument gives the upper part of the element word and the key's id the lower:
    // 0x00070000 with key 1 gives 0x00070001.
    const TPaintCmd key(*Key(1), 0x00070000);
    EXPECT_EQ(key.Type, 11u);
    EXPECT_TRUE(key.DefaultText.empty());
    // The constructor for keys sets this kind. Type 11 on its own leaves the kind at 0 and brings
    // just the draw order of 1000, as TypeRulesOfInitByType shows.
    EXPECT_EQ(key.IAType, Qvd_ns::ipaKey);
    EXPECT_EQ(key.DrawOrder, 1000);
    EXPECT_EQ(key.ElemID.Word(), 0x00070001u);
    EXPECT_EQ(key.BColor, 0xff656565u);
    EXPECT_EQ(key.PColor, 0u);
    EXPECT_EQ(key.X1, 200.0f);
    EXPECT_EQ(key.GetStyle(), 40);
    // Stops the test here, since the next checks read through the pointer.
    ASSERT_NE(key.GetKeyDrawInfo(), nullptr);
    EXPECT_EQ(key.GetKeyDrawInfo()->InnerWidth, 161.0f);
    EXPECT_EQ(key.GetKeyDrawInfo()->FontSize, 10u);
    EXPECT_EQ(TPaintCmd(*Key(2), 0).DefaultText, u"Mute");

    ASSERT_NE(Display(0), nullptr);
    const TPaintCmd display(*Display(0), 0x00070000);
    EXPECT_EQ(display.Type, 12u);
    EXPECT_EQ(display.DefaultText, u"Display");
    EXPECT_EQ(display.PColor, 0xff00ff00u);
    EXPECT_EQ(display.BColor, 0xff000000u);
    EXPECT_EQ(display.IAType, Qvd_ns::ipaDisplay);
    EXPECT_EQ(display.Y1, 500.0f);

    ASSERT_NE(Encoder(1), nullptr);
    const TPaintCmd encoder(*Encoder(1), 0);
    EXPECT_EQ(encoder.Type, 15u);
    EXPECT_EQ(encoder.GetLEDID(), 1);
    EXPECT_EQ(encoder.GetStyle(), 100);
    EXPECT_EQ(encoder.PColor, 0xffffffffu);
    EXPECT_EQ(encoder.BColor, 0xff101010u);
    EXPECT_EQ(encoder.IAType, Qvd_ns::ipaEncoder);
    EXPECT_EQ(TPaintCmd(*Encoder(0), 0).GetLEDID(), 0);
}

// A line from (0, 0) to (100, 50) moved by (10, 5) runs from (10, 5) to (110, 55). For a rectangle
// just X1 and Y1 move; X2 and Y2 stay, as a width and height would.
TEST(TPaintCmdTest, OffsetMovesBothEndsOfALineOnly)
{
    TPaintCmd line = CommandOfType(3);
    line.X2 = 100;
    line.Y2 = 50;
    line.Offset(10, 5);
    EXPECT_EQ(line.X1, 10.0f);
    EXPECT_EQ(line.Y1, 5.0f);
    EXPECT_EQ(line.X2, 110.0f);
    EXPECT_EQ(line.Y2, 55.0f);
    TPaintCmd rect = CommandOfType(2);
    rect.X2 = 100;
    rect.Y2 = 50;
    rect.Offset(10, 5);
    EXPECT_EQ(rect.X1, 10.0f);
    EXPECT_EQ(rect.X2, 100.0f);
    EXPECT_EQ(rect.Y2, 50.0f);
}

// Each command starts as 1, 2, 3, 4 and is scaled by 2 across and 3 down. Full scaling gives 2, 6,
// 6, 12. Type 18 scales its first point only, giving 2, 6, 3, 4, and types 0, 9 and 22 keep their
// numbers.
TEST(TPaintCmdTest, ScaleByScalesWhatTheTypeScales)
{
    const struct
    {
        std::uint32_t Type;
        float X1, Y1, X2, Y2;
    } cases[] = {
        {0, 1, 2, 3, 4},  {2, 2, 6, 6, 12},  {9, 1, 2, 3, 4},   {18, 2, 6, 3, 4},
        {22, 1, 2, 3, 4}, {24, 2, 6, 6, 12}, {50, 2, 6, 6, 12}, {100, 2, 6, 6, 12},
    };
    for (const auto& c : cases) {
        TPaintCmd cmd = CommandOfType(c.Type);
        cmd.X1 = 1;
        cmd.Y1 = 2;
        cmd.X2 = 3;
        cmd.Y2 = 4;
        cmd.ScaleBy(2, 3);
        // The mark is set even for types whose coordinates stay as they were, so it does not tell
        // whether a number changed.
        EXPECT_TRUE(cmd.Scaled) << c.Type;
        EXPECT_EQ(cmd.X1, c.X1) << c.Type;
        EXPECT_EQ(cmd.Y1, c.Y1) << c.Type;
        EXPECT_EQ(cmd.X2, c.X2) << c.Type;
        EXPECT_EQ(cmd.Y2, c.Y2) << c.Type;
    }
}

TEST(TPaintCmdTest, TypeRulesOfInitByType)
{
    const struct
    {
        std::uint32_t Type;
        std::uint32_t IAType;
        std::int32_t DrawOrder;
    } cases[] = {
        {1, Qvd_ns::ipaLink, -1},
        {3, 0, 0},
        {11, 0, 1000},
        {18, Qvd_ns::ipaConnector, -1},
        {22, Qvd_ns::ipaConnection, -1},
        {28, 0, 0},
        {100, Qvd_ns::ipaLink, -1},
    };
    for (const auto& c : cases) {
        const TPaintCmd cmd = CommandOfType(c.Type);
        EXPECT_EQ(cmd.IAType, c.IAType) << c.Type;
        EXPECT_EQ(cmd.DrawOrder, c.DrawOrder) << c.Type;
    }
    // The type rule also sets a state flag, so code that adds states to a command of type 22 must
    // not overwrite StateFlags.
    EXPECT_NE(CommandOfType(22).StateFlags & Qvd_ns::upsNetConnection, 0u);
    // The same type again runs no rule: the kind given since stays.
    TPaintCmd cmd = CommandOfType(2);
    cmd.IAType = Qvd_ns::ipaKey;
    cmd.SetType(2);
    EXPECT_EQ(cmd.IAType, Qvd_ns::ipaKey);
}

TEST(TPaintCmdTest, StateSettersRecordOnlyChanges)
{
    TPaintCmd cmd;
    // The index is already -2, the value for no slot, so neither this call nor the reset counts as
    // a change.
    cmd.SetFormatterIndex(-2);
    EXPECT_EQ(cmd.ChangeFlags, 0u);
    cmd.ResetFormatterIndex();
    EXPECT_EQ(cmd.ChangeFlags, 0u);
    cmd.SetBlinkOn(true);
    cmd.SetBlinkOn(true);
    // The setters record their changes in the top byte of ChangeFlags, hence the shift before
    // comparing.
    EXPECT_EQ(cmd.ChangeFlags >> 24, Qvd_ns::upcfBlink);
    EXPECT_NE(cmd.StateFlags & Qvd_ns::upsBlinkOn, 0u);
    cmd.ToggleBlink();
    EXPECT_EQ(cmd.StateFlags & Qvd_ns::upsBlinkOn, 0u);

    // The recorded changes pile up until they are cleared, so each group of checks starts from
    // zero.
    cmd.ChangeFlags = 0;
    cmd.SetFormatterIndex(7);
    EXPECT_EQ(cmd.FormatterIndex, 7);
    EXPECT_NE(cmd.StateFlags & Qvd_ns::upsOwnFormatter, 0u);
    EXPECT_EQ(cmd.ChangeFlags >> 24, Qvd_ns::upcfOwnFormatter);
    // The reset has to undo both halves of SetFormatterIndex: the index and the flag that says the
    // command has its own slot.
    cmd.ResetFormatterIndex();
    EXPECT_EQ(cmd.FormatterIndex, -2);
    EXPECT_EQ(cmd.StateFlags & Qvd_ns::upsOwnFormatter, 0u);

    cmd.ChangeFlags = 0;
    cmd.SetHighlighted(true);
    EXPECT_EQ(cmd.ChangeFlags >> 24, Qvd_ns::upcfStateSet);
    // The compatible state was not set before, yet clearing it is recorded. The mark of the call
    // before stays next to it, while StateFlags keeps just the highlight.
    cmd.SetCompatible(false);
    EXPECT_EQ(cmd.ChangeFlags >> 24, Qvd_ns::upcfStateSet | Qvd_ns::upcfStateCleared);
    EXPECT_EQ(cmd.StateFlags, Qvd_ns::upsHighlighted);
}

// The width depends on type and state together. For type 18 highlighting gives 5 and wins over the
// 3 of a selection, while a selected type 22 gets 2. A drag destination is 3 wide for type 18 but
// 10 for type 2, and blinking or being compatible does not widen type 2.
TEST(TPaintCmdTest, PenWidthsByTypeAndState)
{
    const struct
    {
        std::uint32_t Type;
        std::uint32_t States;
        float Width;
    } cases[] = {
        {18, 0, 1},
        {18, Qvd_ns::upsHighlighted, 5},
        {18, Qvd_ns::upsSelected, 3},
        {18, Qvd_ns::upsDragDestination, 3},
        {18, Qvd_ns::upsHighlighted | Qvd_ns::upsSelected, 5},
        {22, Qvd_ns::upsSelected, 2},
        {22, 0, 1},
        {2, Qvd_ns::upsDragDestination, 10},
        {2, Qvd_ns::upsBlinkOn | Qvd_ns::upsCompatible, 1},
    };
    for (const auto& c : cases) {
        TPaintCmd cmd = CommandOfType(c.Type);
        cmd.StateFlags |= c.States;
        EXPECT_EQ(cmd.GetPenWidth(), c.Width) << c.Type << " " << c.States;
    }
}

TEST(TPaintCmdTest, TypesWithoutARuleAreLoggedByName)
{
    // The capture must exist before the command, because SetType writes its message at once.
    TCapturedFormatter log{u"-debug:0x405"};
    TPaintCmd cmd = CommandOfType(40);
    EXPECT_EQ(
        log.TailsFrom("TPaintCmd"),
        std::vector<std::string>{"TPaintCmd - cmd-type(_NO_) not handled with this constructor!"});
    // A type without a rule is still stored; the message is the only difference.
    EXPECT_EQ(cmd.Type, 40u);
    log.Clear();
    // Type 24 has a rule for SetType but none for InitPaintData, so exactly one line is expected.
    // The unknown type below has neither and gives two.
    cmd.SetType(24);
    cmd.InitPaintData();
    EXPECT_EQ(
        log.TailsFrom("TPaintCmd"),
        std::vector<std::string>{"TPaintCmd - cmd-type(view) not handled for paintdata init!"});
    log.Clear();
    cmd.SetType(0xFFFFFFFF);
    cmd.InitPaintData();
    EXPECT_EQ(log.TailsFrom("TPaintCmd"),
              (std::vector<std::string>{
                  "TPaintCmd - cmd-type(UNKNOWN) not handled with this constructor!",
                  "TPaintCmd - cmd-type(UNKNOWN) not handled for paintdata init!"}));
    log.Clear();
    TPaintCmd net = CommandOfType(22);
    net.InitPaintData();
    // Preparing type 22 gives it two connection points, and neither it nor type 21 may log
    // anything.
    EXPECT_EQ(net.ConnPoints.size(), 2u);
    CommandOfType(21).InitPaintData();
    EXPECT_TRUE(log.TailsFrom("TPaintCmd").empty());
}

TEST_F(UPPaintCmdTest, ACopyHasNoPenBrushOrImageAndFreesNothingOfTheOriginal)
{
    TCountingPaintCmd source;
    TPaintCmd original(source);
    original.Pen = std::make_unique<Controls::GpPen>(0xff000000, 1.0f);
    original.Brush = std::make_unique<Controls::GpSolidBrush>(0xffffffff);
    original.Image = std::make_shared<Testing::TFakeBitmap>(4, 4);
    original.KeyDrawInfo = std::make_unique<Qvd_ns::TKeyDrawInfo>();
    original.KeyDrawInfo->Label.SetText(u"A\\B");
    const Controls::GpPen* pen = original.Pen.get();
    {
        // The copy lives in an inner block so that its destructor has run before the original is
        // checked. If it had taken over the picture, the release count would no longer be 0.
        const TPaintCmd copy(original);
        EXPECT_EQ(copy.Pen, nullptr);
        EXPECT_EQ(copy.Brush, nullptr);
        EXPECT_EQ(copy.Image, nullptr);
        EXPECT_FALSE(copy.OwnsImage);
        // Unlike the pen, brush and picture, the source is shared: both commands point to the same
        // database command.
        EXPECT_EQ(copy.Source, &source);
        ASSERT_NE(copy.KeyDrawInfo, nullptr);
        EXPECT_NE(copy.KeyDrawInfo.get(), original.KeyDrawInfo.get());
        EXPECT_EQ(copy.KeyDrawInfo->Label.GetLine(1), u"B");
    }
    EXPECT_EQ(original.Pen.get(), pen);
    EXPECT_NE(original.Brush, nullptr);
    EXPECT_NE(original.Image, nullptr);
    EXPECT_EQ(source.Releases, 0);
}

TEST_F(UPPaintCmdTest, ACachedImageIsGivenBackOnceAndAnOwnedOneLogged)
{
    TCountingPaintCmd source;
    (void)source.SetPropValue(u"MFName", u"panel.wmf");
    {
        TPaintCmd cached(source);
        // The command does not own this picture, so its destructor hands it back through the
        // source's ReleaseImage, exactly once.
        cached.Image = std::make_shared<Testing::TFakeBitmap>(4, 4);
    }
    EXPECT_EQ(source.Releases, 1);

    // Capturing starts after the first command is gone, so the one line expected below can only
    // come from the owned picture.
    TCapturedFormatter log{u"-debug:0x405"};
    {
        TPaintCmd owned(source);
        owned.Image = std::make_shared<Testing::TFakeBitmap>(4, 4);
        // Ownership turns the path around: the destructor drops the picture itself, logs the file
        // name from the source's MFName and leaves the release count at 1.
        owned.SetOwnsImage(true);
    }
    EXPECT_EQ(source.Releases, 1);
    const std::vector<std::string> lines = log.TailsFrom("UPCmd: Delete Bitmap");
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("(not cached) from WMF panel.wmf:"), std::string::npos) << lines[0];
}

TEST_F(UPPaintCmdTest, AnOwnedImageOfAGoneSourceNamesNoSource)
{
    auto source = std::make_unique<TCountingPaintCmd>();
    auto owned = std::make_unique<TPaintCmd>(*source);
    owned->Image = std::make_shared<Testing::TFakeBitmap>(4, 4);
    owned->SetOwnsImage(true);
    // The source goes first on purpose. The command must notice this and write NO CMDSOURCE in
    // place of a file name, not read from the destroyed object.
    source.reset();
    TCapturedFormatter log{u"-debug:0x405"};
    // Destroying the command writes the line, so this has to come after the capture has started.
    owned.reset();
    const std::vector<std::string> lines = log.TailsFrom("UPCmd: Delete Bitmap");
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("from WMF NO CMDSOURCE:"), std::string::npos) << lines[0];
}

}  // namespace

/*
 * Checks a unit painter by two routes. The first hands single commands straight to PaintCommand on
 * a white image and then reads pixels, log lines, registered cell actions and the pens, brushes
 * and pictures left in the command. The second shows a whole part in an offscreen host, where a
 * render thread draws the frames, so a repaint is followed by a wait before anything is read, and
 * shared lists are walked under the painter lock. Looks that are hard to state as single pixels
 * are compared with golden images. A few plain tests cover the colour, width and name lookups
 * behind the drawers.
 */
#include "PainterFixture.h"

#include <Components/Controls/BaseControl/CellActionTypes.h>
#include <Components/Controls/Graphics/Canvas.h>
#include <Components/Controls/Graphics/GpGraphics.h>
#include <Components/Controls/Graphics/GpMatrix.h>
#include <Components/QXMQVControls/QXMUnitPainter/UPCellActions.h>
#include <Components/QXMQVControls/QXMUnitPainter/UPDrawers.h>
#include <Components/QXMQVControls/QXMUnitPainter/UnitPainter.h>
#include <HWDB/XMLParser/Database/HWInfoDB.h>
#include <HWDB/XMLParser/Database/HWInfoRoot.h>
#include <HWDB/XMLParser/Drawing/HWDrawing.h>
#include <HWDB/XMLParser/Parts/HWPartInfo.h>
#include <Platform/Ui/Cursor.h>
#include <QXMQVData/TestSupport/TestIOUnit.h>
#include <QXMUtil/Sync/AutoLock.h>
#include <QXMUtil/TestSupport/CapturedFormatter.h>
#include <Testing/Qt/GoldenImage.h>
#include <Testing/RecordingImageFactory.h>

#include <gtest/gtest.h>

#include <QCursor>
#include <QImage>
#include <QPainter>
#include <QScrollBar>
#include <QWidget>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace {

using Controls::GpGraphics;
using Controls::RectF;
using Qvd_ns::TPaintCmd;
using Qvd_ns::TPaintCmdListContext;
using Qvd_ns::TQXMUnitPainter;

constexpr std::uint32_t PaintDeskType = 24;
constexpr std::uint32_t PaintPanelType = 62;
// Opaque white with its alpha byte, because QImage::pixel returns alpha too and the tests compare
// whole values.
constexpr std::uint32_t White = 0xFFFFFFFF;

// The pen is opaque black and the fill the blue 0x2060C0 that later tests look for, so a changed
// default here breaks their pixel checks. For a rectangle command of type 2 the last two values
// act as width and height, not as a second corner. The interaction type is not set here: a test
// that wants cell actions sets IAType and ElemID itself.
TPaintCmd PaintCmdOf(std::uint32_t type, float x1, float y1, float x2, float y2)
{
    TPaintCmd cmd;
    cmd.SetType(type);
    cmd.X1 = x1;
    cmd.Y1 = y1;
    cmd.X2 = x2;
    cmd.Y2 = y2;
    cmd.PColor = 0xFF000000;
    cmd.BColor = 0xFF2060C0;
    return cmd;
}

// Matches a colour exactly and ignores alpha by masking the top byte. This works only because
// Paint draws aliased; with smoothing, a thin line could blend with the white and never show its
// pure colour.
bool HasColour(const QImage& image, std::uint32_t rgb)
{
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if ((image.pixel(x, y) & 0xFFFFFF) == rgb)
                return true;
        }
    }
    return false;
}

/// Draws single commands through the painter's preparation and drawers into a white image,
/// at a scale and with the detail of a zoom, collecting the cell actions.
class PaintCommandTest : public PainterTesting::PainterFixture
{
protected:
    PaintCommandTest()
        : Painter(Basecontrol::TQXMBaseControl::Create<TQXMUnitPainter>())
        , Image(300, 300, QImage::Format_ARGB32_Premultiplied)
    {
        // A QImage made from a size has undefined pixels, so it is filled before a test compares
        // anything with White.
        Image.fill(White);
        Painter->SetDataBase(Database.get());
        TPaintCmdListContext& context = Painter->GetMainListContext();
        // The context gets the address of the list, so everything a Paint registers can be read
        // from Actions right away. Entries add up over several Paint calls until a test clears the
        // list.
        context.CellActions = &Actions;
        // A bit mask of the interaction types that may register. 127 sets the low seven bits; a
        // test that narrows it to ipaDisplay sees a key register nothing.
        context.SelectableTypes = 127;
        context.ViewPos = {0, 0};
        UseZoom(1.0f);
    }

    // Sets the zoom in the painter and in the context, since Paint uses the context without a
    // frame that would carry the value over. HighQuality follows the zoom passed here and not
    // Scale, so a test may overwrite Scale afterwards and keep the level of detail: the tests
    // expect detail at 0.4 and none at 0.39.
    void UseZoom(float zoom)
    {
        TPaintCmdListContext& context = Painter->GetMainListContext();
        Painter->SetZoom(zoom);
        Painter->SetScreenScale(1.0f);
        context.Scale = zoom;
        context.HighQuality = zoom >= Qvd_ns::HighQualityMinZoom;
    }

    // Draws one command at once on the calling thread. The command is taken by non-const reference
    // because painting leaves its pen, brush, picture, state and change flags in it, which the
    // tests inspect and reuse in a second Paint. The QPainter is local, so it has finished with
    // the image when the caller reads pixels.
    void Paint(TPaintCmd& cmd, std::uint32_t state = 0)
    {
        TPaintCmdListContext& context = Painter->GetMainListContext();
        QPainter painter(&Image);
        GpGraphics graphics(painter);
        // Aliased, as a frame draws, so that colours are exact.
        graphics.SetSmoothingMode(Controls::SmoothingModeHighSpeed);
        Controls::GpMatrix matrix;
        // The matrix holds the scale only, not ViewPos, so image pixels are units times Scale: at
        // 2 a picture of 30 by 20 units covers 60 by 40 pixels. The context and the graphics
        // receive the same matrix.
        matrix.Scale(context.Scale, context.Scale);
        *context.Transform = matrix;
        graphics.SetTransform(matrix);
        Painter->PaintCommand(context, cmd, graphics, state, 0, 0);
    }

    // Keeps the order of registration and any repeats, so a comparison with a list also checks the
    // order.
    std::vector<std::int32_t> Kinds() const
    {
        std::vector<std::int32_t> kinds;
        for (const Qvd_ns::TUPCellAction& action : Actions)
            kinds.push_back(action.Kind);
        return kinds;
    }

    std::unique_ptr<TQXMUnitPainter> Painter;
    Qvd_ns::TUPCellActions Actions;
    QImage Image;
};

// Types 25 to 28 draw nothing and stay silent, while the other types listed are reported with
// their number and name, or UNKNOWN for a number without one. A type that becomes drawable has to
// leave this table.
TEST_F(PaintCommandTest, TypesWithoutADrawerAreLoggedOnlyWhenTheyAreNotHandled)
{
    TCapturedFormatter log{u"-debug:0x405"};
    for (std::uint32_t type : {25u, 26u, 27u, 28u}) {
        TPaintCmd cmd = PaintCmdOf(type, 10, 10, 50, 50);
        Paint(cmd);
    }
    EXPECT_TRUE(log.TailsFrom("PaintCommand").empty());
    EXPECT_TRUE(Image.pixel(30, 30) == White);
    const struct
    {
        std::uint32_t Type;
        const char* Line;
    } cases[] = {
        {22, "PaintCommand - commandtype(22/NetConnection) not handled"},
        {24, "PaintCommand - commandtype(24/view) not handled"},
        {101, "PaintCommand - commandtype(101/UNKNOWN) not handled"},
        {0, "PaintCommand - commandtype(0/NoCmd) not handled"},
    };
    for (const auto& c : cases) {
        // The capture collects across the loop, and each case expects exactly one line.
        log.Clear();
        TPaintCmd cmd = PaintCmdOf(c.Type, 10, 10, 50, 50);
        Paint(cmd);
        EXPECT_EQ(log.TailsFrom("PaintCommand"), std::vector<std::string>{c.Line}) << c.Type;
    }
}

// No unit is set in the embed view context here, which ends the drawing before the module is
// looked up: nothing is painted or registered. The empty PaintCommand log shows that type 19 does
// have a drawer and that the message comes from that drawer.
TEST_F(PaintCommandTest, ATFTModuleOutsideAProjectUnitIsLoggedAndLeftUndrawn)
{
    TCapturedFormatter log{u"-debug:0x405"};
    TPaintCmd cmd = PaintCmdOf(19, 10, 10, 50, 50);
    cmd.ElemID = Qvd_ns::TUnitItemIdent(0, 3);
    Paint(cmd);
    EXPECT_EQ(
        log.TailsFrom("DrawTFT"),
        std::vector<std::string>{"DrawTFT - failed to draw TFT paintcmd, got NO iounit context."});
    EXPECT_TRUE(log.TailsFrom("PaintCommand").empty());
    EXPECT_TRUE(Image.pixel(30, 30) == White);
    EXPECT_TRUE(Actions.empty());
}

TEST_F(PaintCommandTest, ATFTCommandOfAProjectUnitNeedsItsModule)
{
    // The unit carries no sub-unit, so no command of an embedded module finds its module.
    Testing::TTestIOUnit<> unit(nullptr, 4, false, 0);
    // The painter keeps a plain pointer to this local object, so it has to be taken back before
    // the test returns.
    Painter->GetEmbedViewContext().Unit = &unit;
    const struct
    {
        std::uint16_t Module;
        std::int16_t Item;
        std::vector<std::string> Lines;
        // Whether the area is filled with the navy 0x000080. Module 0 is refused with a log line,
        // module 4 gets the fill although the unit has no sub-unit to show.
        bool Navy;
    } cases[] = {
        {0, 3, {"DrawTFT - failed to draw TFT paintcmd, got NO embedd context."}, false},
        {4, 3, {}, true},
    };
    for (const auto& c : cases) {
        TCapturedFormatter log{u"-debug:0x405"};
        Image.fill(White);
        Actions.clear();
        TPaintCmd cmd = PaintCmdOf(19, 10, 10, 50, 50);
        cmd.IAType = 1;
        cmd.ElemID = Qvd_ns::TUnitItemIdent(0, c.Module, c.Item);
        Paint(cmd);
        EXPECT_EQ(log.TailsFrom("DrawTFT"), c.Lines) << c.Module;
        EXPECT_EQ(Image.pixel(30, 30) == 0xFF000080u, c.Navy) << c.Module;
        // The command starts at 10, so the pixel at 5 proves that the fill stays within its area.
        EXPECT_EQ(Image.pixel(5, 5), White) << c.Module;
        // The module's area answers clicks even when it shows nothing.
        EXPECT_EQ(Actions.empty(), c.Module == 0) << c.Module;
    }
    // The painter belongs to the fixture and outlives the unit. The checks above are EXPECTs,
    // which do not leave the test early, so a failed one still gets here.
    Painter->GetEmbedViewContext().Unit = nullptr;
}

TEST_F(PaintCommandTest, AViewWideGradientNeedsTheDetailOfZoomPointFour)
{
    const struct
    {
        float Zoom;
        bool Gradient;
    } cases[] = {{0.39f, false}, {0.4f, true}, {1.0f, true}};
    for (const auto& c : cases) {
        UseZoom(c.Zoom);
        TPaintCmd cmd = PaintCmdOf(2, 0, 0, 100, 100);
        // The top byte 0x80 asks for the gradient that spans the view; the next test uses 0x81 for
        // one that spans the command. It is not an opacity here: the resulting colours have alpha
        // 0xFF.
        cmd.BColor = 0x80406080;
        Paint(cmd);
        ASSERT_TRUE(cmd.Brush) << c.Zoom;
        // The cast tells the kinds of brush apart. Below the limit the command still gets a brush,
        // only not a gradient one, hence the separate ASSERT before it.
        const auto* gradient =
            dynamic_cast<const Controls::GpLinearGradientBrush*>(cmd.Brush.get());
        EXPECT_EQ(gradient != nullptr, c.Gradient) << c.Zoom;
        if (gradient) {
            EXPECT_FALSE(gradient->GetAngleScalable());
            EXPECT_EQ(gradient->GetAngle(), 45.0f);
            // The fill brightened and darkened by 40 percent, each channel rounded. For red, 0x40
            // is 64: 64 * 1.4 = 89.6 gives 90 or 0x5A, and 64 * 0.6 = 38.4 gives 38 or 0x26.
            EXPECT_EQ(gradient->GetStartColor(), 0xFF5A86B3u);
            EXPECT_EQ(gradient->GetEndColor(), 0xFF263A4Du);
        }
    }
}

TEST_F(PaintCommandTest, AnOwnGradientRunsOverTheCommandAndScalesWithItsAngle)
{
    TPaintCmd cmd = PaintCmdOf(2, 10, 20, 100, 50);
    cmd.BColor = 0x81000000;
    Paint(cmd);
    const auto* gradient = dynamic_cast<const Controls::GpLinearGradientBrush*>(cmd.Brush.get());
    ASSERT_NE(gradient, nullptr);
    EXPECT_TRUE(gradient->GetAngleScalable());
    // The four values of the command become the rectangle unchanged, as position and size.
    EXPECT_EQ(gradient->GetRectangle(), (RectF{10, 20, 100, 50}));
    // Black brightens from (1, 1, 1).
    EXPECT_EQ(gradient->GetStartColor(), 0xFF010101u);
}

// Painting keeps the pen and brush in the command as a cache. A different state or a non-zero
// ChangeFlags makes it build them anew, so code that alters a command's colours must also mark it
// as changed.
TEST_F(PaintCommandTest, PenAndBrushAreRebuiltOnlyWhenTheStateOrTheCommandChanged)
{
    TPaintCmd cmd = PaintCmdOf(2, 0, 0, 100, 100);
    Paint(cmd);
    const Controls::GpBrush* first = cmd.Brush.get();
    Paint(cmd);
    // The same address means that the second Paint reused the brush.
    EXPECT_EQ(cmd.Brush.get(), first);
    Paint(cmd, Qvd_ns::upsSelected);
    EXPECT_NE(cmd.StateFlags & Qvd_ns::upsSelected, 0u);
    // Selection shows as a pen of width 10 instead of 1, which makes the width a sign that the pen
    // was rebuilt.
    EXPECT_EQ(cmd.Pen->GetWidth(), 10.0f);
    cmd.ChangeFlags = 0x40000000;
    Paint(cmd, Qvd_ns::upsSelected);
    // Painting consumes the mark; if it stayed set, each later frame would count the command as
    // changed.
    EXPECT_EQ(cmd.ChangeFlags, 0u);
    Paint(cmd);
    // The state argument also takes a state away: painting without it clears the flag and brings
    // back the thin pen.
    EXPECT_EQ(cmd.StateFlags & Qvd_ns::upsSelected, 0u);
    EXPECT_EQ(cmd.Pen->GetWidth(), 1.0f);
}

/// A database command that hands out a recorded picture, or none.
class TImageSourceCmd : public Hwinfo_ns::THWPaintCmd
{
public:
    TImageSourceCmd()
        : THWPaintCmd(nullptr)
    {}

    // Records how it was asked and answers in one of three ways: null when Gives is off, the one
    // Shared bitmap for a cached request, or else a new bitmap of the target's size, 1 by 1
    // without a target. A test can thus tell by address and size which path the painter took.
    std::shared_ptr<Platform::Ui::IBitmap> GetImage(const Platform::Ui::IReferenceGraphics*,
                                                    bool cache,
                                                    const Hwinfo_ns::TImageTarget* target) override
    {
        ++Calls;
        Cache = cache;
        HadTarget = target != nullptr;
        // The target is copied, so the test can read it after the call. Without a target the
        // former value stays, so HadTarget has to be checked first.
        if (target)
            Target = *target;
        if (!Gives)
            return nullptr;
        if (cache)
            return Shared;
        return std::make_shared<Testing::TFakeBitmap>(target ? target->Width : 1,
                                                      target ? target->Height : 1);
    }
    bool ReleaseImage() override { return true; }

    bool Gives = true;
    int Calls = 0;
    bool Cache = false;
    bool HadTarget = false;
    Hwinfo_ns::TImageTarget Target;
    std::shared_ptr<Platform::Ui::IBitmap> Shared = std::make_shared<Testing::TFakeBitmap>(8, 8);
};

// With CacheImages on, the painter asks for the cached picture without a target and does not own
// it. With it off, it asks for a picture in its own pixels, 30 by 20 units at zoom 2 giving 60 by
// 40, and owns the result. Types 23 and 100 both draw pictures.
TEST_F(PaintCommandTest, ImagesComeSharedFromTheDatabaseOrOfTheCommandsOwnPixelSize)
{
    TImageSourceCmd source;
    UseZoom(2.0f);
    TPaintCmdListContext& context = Painter->GetMainListContext();
    context.CacheImages = true;
    {
        TPaintCmd cmd = PaintCmdOf(23, 0, 0, 30, 20);
        cmd.Source = &source;
        Paint(cmd);
        EXPECT_TRUE(source.Cache);
        EXPECT_FALSE(source.HadTarget);
        EXPECT_EQ(cmd.Image, source.Shared);
        EXPECT_FALSE(cmd.OwnsImage);
        Paint(cmd);
        // The second Paint finds the picture in the command and does not ask the source again.
        EXPECT_EQ(source.Calls, 1);
        // Detaches the command from the source and the shared picture, so its destruction involves
        // neither.
        cmd.Source = nullptr;
        cmd.Image.reset();
    }
    context.CacheImages = false;
    TPaintCmd cmd = PaintCmdOf(100, 0, 0, 30, 20);
    cmd.Source = &source;
    Paint(cmd);
    EXPECT_FALSE(source.Cache);
    ASSERT_TRUE(source.HadTarget);
    EXPECT_EQ(source.Target.Width, 60);
    EXPECT_EQ(source.Target.Height, 40);
    ASSERT_NE(cmd.Image, nullptr);
    EXPECT_NE(cmd.Image, source.Shared);
    EXPECT_EQ(cmd.Image->GetWidth(), 60);
    EXPECT_TRUE(cmd.OwnsImage);
    cmd.Source = nullptr;
}

// Two failures with different outcomes. A command without a source is skipped silently and
// registers nothing, even though it has an interaction type and an ident. A source that returns
// null is logged, but the command still registers, so its area remains clickable without a
// picture.
TEST_F(PaintCommandTest, AnImageCommandWithoutPictureLogsTheFailureAndStillRegisters)
{
    TCapturedFormatter log{u"-debug:0x405"};
    TPaintCmd noSource = PaintCmdOf(23, 0, 0, 100, 100);
    noSource.IAType = Qvd_ns::ipaKey;
    noSource.ElemID = {0, 1, 1};
    Paint(noSource);
    EXPECT_TRUE(log.TailsFrom("DrawWMF").empty());
    EXPECT_TRUE(Actions.empty());

    TImageSourceCmd source;
    source.Gives = false;
    TPaintCmd cmd = noSource;
    cmd.Source = &source;
    Paint(cmd);
    EXPECT_EQ(log.TailsFrom("DrawWMF"),
              std::vector<std::string>{"DrawWMF/Image - failed to draw image! ret(18)"});
    EXPECT_FALSE(Actions.empty());
    cmd.Source = nullptr;
}

// A client pixel is the unit plus ViewPos, times Scale. Left is (100 + 10) * 2 = 220 and top (100
// + 0) * 2 = 200; the size of 50 adds 100 to each. Leaving ViewPos out would move the hit areas
// away from the drawing once the view is scrolled.
TEST_F(PaintCommandTest, CellActionRectanglesAreClientPixelsOfTheView)
{
    TPaintCmdListContext& context = Painter->GetMainListContext();
    context.Scale = 2;
    context.ViewPos = {10, 0};
    TPaintCmd cmd = PaintCmdOf(2, 100, 100, 50, 50);
    Qvd_ns::TUPCellAction* action =
        Qvd_ns::AddCellAction(context, {100, 100, 50, 50}, cmd, -21, Basecontrol::caClick, 0,
                              &TQXMUnitPainter::CellActionSelect);
    ASSERT_NE(action, nullptr);
    EXPECT_EQ(action->Rect, (Controls::TRect{220, 200, 320, 300}));
    EXPECT_EQ(action->Index, 1);
    EXPECT_EQ(action->Cursor, Platform::Ui::crHandPoint);
    // The action stores the address of the command, not a copy, so the command has to live as long
    // as the action is used.
    EXPECT_EQ(action->Cmd, &cmd);
    EXPECT_TRUE(action->Enabled);
    // Without a list there is nowhere to register, and the call answers null; callers must expect
    // that.
    context.CellActions = nullptr;
    EXPECT_EQ(Qvd_ns::AddCellAction(context, {0, 0, 1, 1}, cmd, -21, 1, 0, nullptr), nullptr);
}

// A key normally registers click, double click, right click and drag-over, in that order. Once a
// drag destination is set, here item 4 while the command is item 3, only drag-over is left. A mask
// without the key's type suppresses all of them.
TEST_F(PaintCommandTest, ARegisteredCommandAnswersClicksOnlyWhileNothingIsDraggedOverIt)
{
    TPaintCmd cmd = PaintCmdOf(2, 10, 10, 50, 50);
    cmd.IAType = Qvd_ns::ipaKey;
    cmd.ElemID = {0, 1, 3};
    Paint(cmd);
    using namespace Basecontrol;
    EXPECT_EQ(Kinds(), (std::vector<std::int32_t>{caClick, caDblClick, caRClick, caDragOver}));
    Actions.clear();
    Painter->GetMainListContext().DragDestElem = {0, 1, 4};
    Paint(cmd);
    EXPECT_EQ(Kinds(), std::vector<std::int32_t>{caDragOver});
    Actions.clear();
    Painter->GetMainListContext().SelectableTypes = Qvd_ns::ipaDisplay;
    Paint(cmd);
    EXPECT_TRUE(Actions.empty());
}

// Bit 29 of the options selects the facing whose contact lines depend on the detail; with options
// 0 they are drawn at both zooms. The lines are found by their colour 0xF0E01E, so the image is
// cleared for each case, or lines of an earlier one would count.
TEST_F(PaintCommandTest, AnRJ45HasContactLinesBelowTheDetailOnlyWhenItLiesFlat)
{
    const struct
    {
        std::uint32_t Facing;
        float Zoom;
        bool Lines;
    } cases[] = {
        {1u << 29, 0.39f, false}, {1u << 29, 1.0f, true}, {0, 0.39f, true}, {0, 1.0f, true}};
    for (const auto& c : cases) {
        Image.fill(White);
        UseZoom(c.Zoom);
        // The detail of the zoom at a scale that still shows one-unit lines.
        Painter->GetMainListContext().Scale = 1.0f;
        TPaintCmd cmd = PaintCmdOf(9, 150, 150, 0, 0);
        cmd.OptionsAll = c.Facing;
        cmd.BColor = 0xFFC0C0C0;
        Paint(cmd);
        EXPECT_EQ(HasColour(Image, 0xF0E01E), c.Lines) << c.Facing << " " << c.Zoom;
    }
}

TEST_F(PaintCommandTest, AnEncoderOfStyleThreeLosesItsRingBelowTheDetail)
{
    for (float zoom : {0.39f, 1.0f}) {
        Image.fill(White);
        UseZoom(zoom);
        // Dividing by the zoom cancels the scale, so the encoder's centre falls on pixel 150 in
        // both runs: 150 / 0.39 is about 384.6 units, and times 0.39 that is 150 again.
        TPaintCmd cmd = PaintCmdOf(15, 150 / zoom, 150 / zoom, 0, 0);
        cmd.OptionsAll = 3;
        cmd.BColor = 0xFF2060C0;
        Paint(cmd);
        EXPECT_EQ(HasColour(Image, 0x808080), zoom >= 0.4f) << zoom;
        EXPECT_EQ(Image.pixel(150, 150) & 0xFFFFFF, 0x2060C0u) << zoom;
    }
}

// Styles just below and above the table and far beyond it are ignored. The interaction type is set
// on purpose: without it an empty action list would prove nothing about the style check.
TEST_F(PaintCommandTest, AnEncoderOfAStyleOutsideTheTableDrawsAndRegistersNothing)
{
    for (std::uint32_t style : {0u, 7u, 200u}) {
        TPaintCmd cmd = PaintCmdOf(15, 150, 150, 0, 0);
        cmd.OptionsAll = style;
        cmd.IAType = Qvd_ns::ipaEncoder;
        Paint(cmd);
    }
    EXPECT_TRUE(Actions.empty());
    EXPECT_FALSE(HasColour(Image, 0x2060C0));
}

// The lead runs from x 50 over a length of 100 to x 150. With no circle, the hit area still grows
// by the sensitivity offset above, below and past the far end, but not to the left of the start.
// Otherwise a thin lead would be nearly impossible to hit.
TEST_F(PaintCommandTest, AConnectorWithoutCircleDrawsItsLeadAndStillReachesTheSensOffset)
{
    TPaintCmdListContext& context = Painter->GetMainListContext();
    context.ConCircleWidth = 0;
    TPaintCmd cmd = PaintCmdOf(18, 50, 100, 100, 0);
    cmd.IAType = Qvd_ns::ipaConnector;
    cmd.ElemID = {0, 1, 9};
    const std::uint32_t sensOffset = Painter->GetConSensOffset();
    Paint(cmd, 0);
    ASSERT_FALSE(Actions.empty());
    const auto e = static_cast<std::int32_t>(sensOffset);
    EXPECT_EQ(Actions.front().Rect, (Controls::TRect{50, 100 - e, 150 + e, 100 + e}));
    EXPECT_EQ(Image.pixel(100, 100) & 0xFFFFFF, 0u);
    // Ten units past the end of the lead, so neither the line nor a circle may reach it.
    EXPECT_EQ(Image.pixel(160, 100), White);
    ASSERT_FALSE(cmd.ConnPoints.empty());
    EXPECT_EQ(cmd.ConnPoints.front().DrawPoint, (Controls::PointF{50, 100}));
}

// The position is the centre of the hole. The round one spans y 100 to 200 and covers y 110; the
// flat one keeps the width of 100 but is cut to a height of 40, y 130 to 170, so y 110 stays white
// and y 150 is filled.
TEST_F(PaintCommandTest, AHoleFlatterThanItsDiameterIsClipped)
{
    TPaintCmd round = PaintCmdOf(6, 80, 150, 100, 100);
    TPaintCmd flat = PaintCmdOf(6, 220, 150, 100, 40);
    Paint(round);
    Paint(flat);
    EXPECT_EQ(Image.pixel(80, 110) & 0xFFFFFF, 0x2060C0u);
    EXPECT_EQ(Image.pixel(220, 110), White);
    EXPECT_EQ(Image.pixel(220, 150) & 0xFFFFFF, 0x2060C0u);
    EXPECT_TRUE(Actions.empty());
    // A diameter of zero has no expected result beyond the call returning normally.
    TPaintCmd none = PaintCmdOf(6, 150, 150, 0, 40);
    Paint(none);
}

// Such an area is invisible until a state applies, yet registers from the start; selecting it
// makes it visible. Skipping the whole command when there is nothing to draw would lose the
// clicks.
TEST_F(PaintCommandTest, ASensitiveAreaInNoStateDrawsNothingButReactsToClicks)
{
    TPaintCmd cmd = PaintCmdOf(1, 10, 10, 100, 100);
    cmd.IAType = Qvd_ns::ipaKey;
    cmd.ElemID = {0, 1, 2};
    Paint(cmd);
    EXPECT_FALSE(Actions.empty());
    EXPECT_EQ(Image.pixel(50, 50), White);
    Paint(cmd, Qvd_ns::upsSelected);
    EXPECT_NE(Image.pixel(50, 50), White);
}

// Style 9 has no width in the table, as DisplayWidthOf gives 0 above 4, so the area shrinks to the
// point (150, 150). Its two actions are still registered, unlike those of an encoder with an
// unknown style.
TEST_F(PaintCommandTest, ADisplayOfAStyleAboveTheTableIsAnEmptyArea)
{
    TPaintCmd cmd = PaintCmdOf(12, 150, 150, 0, 0);
    cmd.IAType = Qvd_ns::ipaDisplay;
    cmd.OptionsAll = 9;
    Paint(cmd);
    ASSERT_EQ(Actions.size(), 2u);
    EXPECT_EQ(Actions.front().Rect, (Controls::TRect{150, 150, 150, 150}));
    EXPECT_FALSE(HasColour(Image, 0x2060C0));
}

// Paints one command after another into a single picture. At scale 0.3 the 600 by 480 pixels show
// 2000 by 1600 units, so a new case needs a free place within that range.
TEST_F(PaintCommandTest, TheDrawerFamiliesInFullDetail)
{
    Image = QImage(600, 480, QImage::Format_ARGB32_Premultiplied);
    Image.fill(White);
    UseZoom(1.0f);
    TPaintCmdListContext& context = Painter->GetMainListContext();
    // Set after UseZoom, so the detail of zoom 1 is kept while the drawing shrinks.
    context.Scale = 0.3f;
    context.ConCircleWidth = 200;
    const struct
    {
        std::uint32_t Type;
        float X1, Y1, X2, Y2;
        std::uint32_t Options;
        std::uint32_t PColor;
        std::uint32_t BColor;
        std::uint32_t State;
    } cases[] = {
        // Sockets.
        {9, 150, 200, 0, 0, 1u << 29, 0xFF000000, 0xFFB0B0B0, 0},
        {9, 400, 200, 0, 0, 1u << 30, 0xFF000000, 0xFFB0B0B0, 0},
        {8, 650, 200, 150, 0, 0, 0xFFC0C0C0, 0xFF202020, 0},
        {10, 900, 200, 0, 0, 1u << 29, 0xFF000000, 0xFFB0B0B0, 0},
        {10, 1200, 200, 0, 0, 0, 0xFF000000, 0xFFB0B0B0, 0},
        {16, 1750, 550, 420, 0, 0, 0xFFC0C0C0, 0xFF202020, 0},
        {17, 600, 1050, 420, 0, 0, 0xFFC0C0C0, 0xFF202020, 0},
        // Slot and holes.
        {5, 1450, 100, 100, 200, 0, 0xFF000000, 0xFF606060, 0},
        {6, 1700, 200, 120, 120, 0, 0, 0xFF000000, 0},
        {6, 1850, 200, 120, 60, 0, 0, 0xFF000000, 0},
        // Encoders of styles 1 to 5, a green ring on 5, and a fader.
        {15, 400, 550, 0, 0, 1, 0xFFA0A0A0, 0xFF303030, 0},
        {15, 650, 550, 0, 0, 2, 0xFFA0A0A0, 0xFF303030, 0},
        {15, 900, 550, 0, 0, 3, 0xFFA0A0A0, 0xFF303030, 0},
        {15, 1150, 550, 0, 0, 4, 0xFFA0A0A0, 0xFF303030, 0},
        {15, 1400, 550, 0, 0, 5 | (3u << 8), 0xFFA0A0A0, 0xFF303030, 0},
        {15, 150, 1000, 0, 0, 6, 0xFF000000, 0xFF909090, 0},
        // Connectors, highlighted and selected.
        {18, 950, 900, 300, 0, 0, 0xFF0000C0, 0xFFFFFF00, Qvd_ns::upsHighlighted},
        {18, 950, 1250, 300, 30, 0, 0xFF0000C0, 0xFFFFFF00, Qvd_ns::upsSelected},
        // Displays, a speaker and a text.
        {12, 1650, 1000, 0, 0, 1, 0, 0xFF000000, 0},
        {12, 1650, 1300, 0, 0, 2, 0, 0xFF1E5AA0, 0},
        {13, 1300, 1450, 200, 200, 0, 0xFF000000, 0xFFD0D0D0, 0},
        {14, 1300, 750, 600, 80, 0, 0, 0xFF000000, 0},
    };
    for (const auto& c : cases) {
        TPaintCmd cmd = PaintCmdOf(c.Type, c.X1, c.Y1, c.X2, c.Y2);
        cmd.OptionsAll = c.Options;
        cmd.PColor = c.PColor;
        cmd.BColor = c.BColor;
        // The flags go into the command first, but only the selected bit is also passed to Paint.
        // A highlight therefore reaches the drawer through the command's own flags, and selection
        // through the state argument.
        cmd.StateFlags = c.State;
        cmd.DefaultText = u"Drawers";
        Paint(cmd, c.State & Qvd_ns::upsSelected);
    }
    Testing::ExpectMatchesGolden(Image, "painter_drawer_families");
}

// Channels are scaled by a percentage, rounded and capped at 255, and alpha is kept: 200 * 1.4 =
// 280 becomes 255, 10 * 0.8 is 8. Black is raised to 1 first, since scaling 0 would never brighten
// it. An index outside the LED or display table gives 0.
TEST(UPDrawersTest, BrightnessIsRoundedCappedAndBlackBrightens)
{
    EXPECT_EQ(Qvd_ns::ScaleBrightness(0xFF000000, 40), 0xFF010101u);
    EXPECT_EQ(Qvd_ns::ScaleBrightness(0x80C8C8C8, 40), 0x80FFFFFFu);
    EXPECT_EQ(Qvd_ns::ScaleBrightness(0xFF0A0A0A, -20), 0xFF080808u);
    EXPECT_EQ(Qvd_ns::EncoderLEDColorOf(0), 0xFF0000FFu);
    EXPECT_EQ(Qvd_ns::EncoderLEDColorOf(10), 0u);
    EXPECT_EQ(Qvd_ns::DisplayWidthOf(4), 840.0f);
    EXPECT_EQ(Qvd_ns::DisplayWidthOf(5), 0.0f);
}

// Values 0 to 7 have names; the neighbours on both sides, 8 and -1, give UNKNOWN, so a log call
// can pass an unchecked value.
TEST(CellActionTypesTest, NamesByValue)
{
    EXPECT_EQ(std::u16string(Basecontrol::CellActionTypeName(0)), u"caUndefined");
    EXPECT_EQ(std::u16string(Basecontrol::CellActionTypeName(4)), u"caRClick");
    EXPECT_EQ(std::u16string(Basecontrol::CellActionTypeName(7)), u"caDown");
    EXPECT_EQ(std::u16string(Basecontrol::CellActionTypeName(8)), u"UNKNOWN");
    EXPECT_EQ(std::u16string(Basecontrol::CellActionTypeName(-1)), u"UNKNOWN");
}

/// The painter with the fixture's panel or desk, shown offscreen and drawn by its render
/// thread.
class UnitPainterFrameTest : public PainterTesting::PainterFixture
{
protected:
    UnitPainterFrameTest()
        : Painter(Basecontrol::TQXMBaseControl::Create<TQXMUnitPainter>())
    {
        Host.resize(400, 300);
        Painter->setParent(&Host);
        // The data set is selected before the painter receives the database, and a fixture without
        // one is accepted.
        if (DataSet)
            (void)Database->SelectDataSet(DataSet->GetID());
        Painter->SetDataBase(Database.get());
        Painter->SetBackgroundColor(0xFFFFFF);
        // The frames are drawn at the zoom and position given, not fitted to the control.
        Painter->SetFitToView(false);
        Painter->SetCenterViewOn(false);
    }

    // Shows a part from view position (0, 0) and returns once its frame is finished. The size is
    // set before the view, and the hit areas are requested before the repaint, because it is the
    // frame that registers them. A failed ASSERT leaves only this helper, not the calling test,
    // which then carries on without a frame.
    void ShowPart(std::uint32_t type, float zoom, int width, int height)
    {
        Painter->setGeometry(0, 0, width, height);
        ASSERT_TRUE(Painter->SetPartView(nullptr, PartOf(type), false, {0, 0}, zoom, 1));
        Host.show();
        Painter->SetRegisterActions(true);
        Painter->DoRepaint();
        Painter->WaitForFrame();
    }

    // The drawing happens on the render thread, so the wait is what makes the results readable. It
    // does not request hit areas; a test that needs new ones calls SetRegisterActions first.
    void Redraw()
    {
        Painter->DoRepaint();
        Painter->WaitForFrame();
    }

    QImage Frame() { return Painter->grab().toImage(); }

    /// The idents of the shown keys, in the order they were drawn; own: only those no other
    /// command shares (the fixture numbers its panels like its keys).
    std::vector<Qvd_ns::TUnitItemIdent> KeyIdents(bool own = false)
    {
        std::vector<Qvd_ns::TUnitItemIdent> idents;
        // Held for the whole walk, since the render thread uses the same storage; the idents are
        // copied out and remain valid afterwards.
        Qxmutil_ns::TBAutoLock lock(&Painter->GetPainterLock(), true, QXM_LOCATION);
        const auto& cmds = Painter->GetMainStorage().GetPaintCmds();
        for (const TPaintCmd& cmd : cmds) {
            if (cmd.IAType != Qvd_ns::ipaKey)
                continue;
            // Compares addresses to leave the command itself out, then idents. All commands count,
            // not just keys, so a panel with the same ident also rules a key out.
            const auto shares = [&cmd](const TPaintCmd& other) {
                return &other != &cmd && other.ElemID == cmd.ElemID;
            };
            if (!own || std::none_of(cmds.begin(), cmds.end(), shares))
                idents.push_back(cmd.ElemID);
        }
        return idents;
    }

    // Declared before Painter and so destroyed after it. The painter is a child of this widget,
    // and a Qt parent deletes the children it still has; in the reverse order the painter would be
    // deleted twice.
    QWidget Host;
    std::unique_ptr<TQXMUnitPainter> Painter;
};

TEST_F(UnitPainterFrameTest, TheFixturePanelAtFullZoom)
{
    ShowPart(PaintPanelType, 1.0f, 170, 130);
    Testing::ExpectMatchesGolden(Frame(), "painter_panel_zoom_100");
}

TEST_F(UnitPainterFrameTest, TheFixtureDeskBelowTheDetailZoom)
{
    ShowPart(PaintDeskType, 0.3f, 170, 60);
    Testing::ExpectMatchesGolden(Frame(), "painter_desk_zoom_30");
}

// Takes the action registered last, so no later one can cover it, and searches at the centre of
// its rectangle. The search must return that same entry and fill in the point that was asked for.
TEST_F(UnitPainterFrameTest, AFrameRegistersTheHitAreasThatFindTheCommandOnTop)
{
    ShowPart(PaintPanelType, 1.0f, 380, 260);
    Qvd_ns::TUPCellAction found;
    bool any = false;
    {
        Qxmutil_ns::TBAutoLock lock(&Painter->GetPainterLock(), true, QXM_LOCATION);
        ASSERT_FALSE(Painter->GetCellActions().empty());
        // A copy, as the list may be used only under the lock and the search below runs after it
        // is released.
        const Qvd_ns::TUPCellAction last = Painter->GetCellActions().back();
        any = true;
        found = last;
    }
    ASSERT_TRUE(any);
    const int x = (found.Rect.Left + found.Rect.Right) / 2;
    const int y = (found.Rect.Top + found.Rect.Bottom) / 2;
    Qvd_ns::TUPCellAction best;
    ASSERT_TRUE(Painter->FindBestAction(x, y, best, found.Kind));
    EXPECT_EQ(best.Index, found.Index);
    EXPECT_EQ(best.Point, (Controls::PointF{static_cast<float>(x), static_cast<float>(y)}));
    // The painter's current mask counts, not the frame's.
    Painter->SetSelectableTypes(0);
    EXPECT_FALSE(Painter->FindBestAction(x, y, best, found.Kind));
}

// Two keys overlap: 250 lies in both and selects item 51, which was added later, while 150 lies
// only in the first and selects item 50. A kind that no command there registered, caDown, makes
// the call answer false.
TEST_F(UnitPainterFrameTest, AClickRunsTheActionOfTheCommandDrawnLater)
{
    ShowPart(PaintPanelType, 1.0f, 170, 130);
    {
        Qxmutil_ns::TBAutoLock lock(&Painter->GetPainterLock(), true, QXM_LOCATION);
        (void)Painter->AddRectCmd(Painter->GetMainStorage(), {100, 100, 300, 300}, 0xFFFF0000, {},
                                  0, 0, 1000, {0, 0, 50}, Qvd_ns::ipaKey, 0xFF000000);
        (void)Painter->AddRectCmd(Painter->GetMainStorage(), {200, 200, 400, 400}, 0xFF0000FF, {},
                                  0, 0, 1001, {0, 0, 51}, Qvd_ns::ipaKey, 0xFF000000);
    }
    // The new commands have no hit areas yet, and those from ShowPart know nothing of them, so
    // another registering frame is needed before a click.
    Painter->SetRegisterActions(true);
    Painter->DoRepaint();
    Painter->WaitForFrame();
    const float s = Painter->GetScreenScale() * Painter->GetZoom();
    // From drawing units to client pixels. The view position is left out, as ShowPart starts it at
    // zero.
    const auto pixel = [s](float units) { return static_cast<int>(std::lround(units * s)); };
    ASSERT_TRUE(Painter->RunBestAction(pixel(250), pixel(250), Basecontrol::caClick));
    EXPECT_EQ(Painter->GetSelectedCmd().ElemID.Item, 51);
    ASSERT_TRUE(Painter->RunBestAction(pixel(150), pixel(150), Basecontrol::caClick));
    EXPECT_EQ(Painter->GetSelectedCmd().ElemID.Item, 50);
    EXPECT_FALSE(Painter->RunBestAction(pixel(150), pixel(150), Basecontrol::caDown));
}

// A frame of a disabled painter must still take back the request, or it would stay pending, but
// must leave the earlier hit areas in the list.
TEST_F(UnitPainterFrameTest, ADisabledPainterKeepsItsActionsAndClearsTheRequest)
{
    ShowPart(PaintPanelType, 1.0f, 380, 260);
    std::size_t before = 0;
    {
        Qxmutil_ns::TBAutoLock lock(&Painter->GetPainterLock(), true, QXM_LOCATION);
        before = Painter->GetCellActions().size();
    }
    ASSERT_GT(before, 0u);
    Painter->setEnabled(false);
    {
        Qxmutil_ns::TBAutoLock lock(&Painter->GetPainterLock(), true, QXM_LOCATION);
        Painter->SetZoom(0.5f);
    }
    Painter->SetRegisterActions(true);
    Painter->DoRepaint();
    Painter->WaitForFrame();
    EXPECT_FALSE(Painter->GetRegisterActions());
    Qxmutil_ns::TBAutoLock lock(&Painter->GetPainterLock(), true, QXM_LOCATION);
    EXPECT_EQ(Painter->GetCellActions().size(), before);
}

TEST_F(UnitPainterFrameTest, ADrawingTallerThanTheControlGetsAVerticalBar)
{
    ShowPart(PaintDeskType, 1.0f, 200, 150);
    // The painter's own bars, not those of the scroll area it is made of.
    QScrollBar* vertical = nullptr;
    // A scroll area keeps its built-in bars inside container widgets, so the search for direct
    // children finds only the bars the painter made itself.
    for (QScrollBar* bar : Painter->findChildren<QScrollBar*>(Qt::FindDirectChildrenOnly)) {
        if (bar->orientation() == Qt::Vertical)
            vertical = bar;
    }
    ASSERT_NE(vertical, nullptr);
    EXPECT_TRUE(vertical->isVisible());
    EXPECT_EQ(vertical->x(), 200 - vertical->width());
    EXPECT_EQ(vertical->y(), 0);
    const float s = Painter->GetScreenScale() * Painter->GetZoom();
    // The range is the full scaled height of the drawing, with no page height taken off. The value
    // is the scaled view position with its sign reversed: moving the bar down moves the drawing
    // up.
    EXPECT_EQ(vertical->maximum(),
              static_cast<int>(std::lround(Painter->GetDrawingBounds().Height() * s)));
    EXPECT_EQ(vertical->value(), static_cast<int>(std::lround(-s * Painter->GetViewPos().Y)));
    Painter->SetScrollbarsEnabled(false);
    Painter->DoRepaint();
    Painter->WaitForFrame();
    EXPECT_FALSE(vertical->isVisible());
}

// The reported width is the difference of the two rounded edges, not the rounded width. With edges
// 1 and 4 at a scale of 0.5 that is 2 - 1 = 1, whereas 3 * 0.5 would round to 2.
TEST_F(UnitPainterFrameTest, PaintToLeavesTheBackgroundWhenTransparentAndAnswersTheScaledBounds)
{
    ShowPart(PaintPanelType, 1.0f, 380, 260);
    QImage image(600, 400, QImage::Format_ARGB32_Premultiplied);
    image.fill(0xFF00FF00);
    Painter->SetTransparentMode(true);
    Controls::TRect out;
    {
        QPainter painter(&image);
        Controls::TCanvas canvas(painter);
        Painter->PaintTo(0, 0, &out, canvas);
    }
    // The far corner lies outside the drawn panel and must keep the green of the caller's image.
    EXPECT_EQ(image.pixel(599, 399), 0xFF00FF00u);
    const float s = Painter->GetScreenScale() * Painter->GetZoom();
    const Controls::TRect& bounds = Painter->GetDrawingBounds();
    EXPECT_EQ(out.Right - out.Left, static_cast<std::int32_t>(std::lround(bounds.Right * s))
                                        - static_cast<std::int32_t>(std::lround(bounds.Left * s)));
    Qxmutil_ns::TBAutoLock lock(&Painter->GetPainterLock(), true, QXM_LOCATION);
    // After PaintTo the commands hold no pens or brushes and the action list is empty, so a new
    // frame has to register hit areas before clicks work again.
    for (const TPaintCmd& cmd : Painter->GetMainStorage().GetPaintCmds()) {
        EXPECT_FALSE(cmd.Pen);
        EXPECT_FALSE(cmd.Brush);
    }
    EXPECT_TRUE(Painter->GetCellActions().empty());
}

/// The desk, 200 × 150 pixels: taller than the desk's own shape.
class UnitPainterViewFrameTest : public UnitPainterFrameTest
{
protected:
    UnitPainterViewFrameTest()
    {
        // The zoom anchors at the mouse only when it is over the control.
        QCursor::setPos(5000, 5000);
    }

    // The zoom passed to ShowPart is only a start value. Fitting replaces zoom and position after
    // that first frame, so a second one is needed to show them.
    void ShowFittedDesk()
    {
        ShowPart(PaintDeskType, 0.3f, 200, 150);
        (void)Painter->FitAndCenterView();
        Redraw();
    }
};

TEST_F(UnitPainterViewFrameTest, TheDeskFittedAndCentred)
{
    ShowFittedDesk();
    const Controls::TRect& bounds = Painter->GetDrawingBounds();
    const float s = Painter->GetScreenScale() * Painter->GetZoom();
    // One axis is filled, the other one keeps the drawing in its middle.
    const double width = bounds.Width() * s;
    const double height = bounds.Height() * s;
    EXPECT_TRUE(std::lround(width) == Painter->GetClientWidth()
                || std::lround(height) == Painter->GetClientHeight());
    const Controls::TRect shown = Painter->GetViewPaintRect();
    // With equal margins the two edges add up to the client size: 10 and 190 in a width of 200.
    // The tolerance of 2 on the sum allows the drawing to be one pixel off centre.
    EXPECT_LE(std::abs(shown.Left + shown.Right - Painter->GetClientWidth()), 2);
    EXPECT_LE(std::abs(shown.Top + shown.Bottom - Painter->GetClientHeight()), 2);
    Testing::ExpectMatchesGolden(Frame(), "painter_desk_fit_centre");
}

TEST_F(UnitPainterViewFrameTest, AFittedDrawingShowsNoScrollBar)
{
    struct TControlSize
    {
        int Width;
        int Height;
    };
    // At the consoles' screen scale the fitted desk is a fraction of a pixel wider (the
    // first) or taller (the second) than the control; the third fits with pixels to spare.
    const TControlSize sizes[] = {{220, 150}, {900, 104}, {300, 200}};
    for (const TControlSize& size : sizes) {
        SCOPED_TRACE(testing::Message() << size.Width << " x " << size.Height);
        ShowPart(PaintDeskType, 3.0f, size.Width, size.Height);
        // Set before fitting, because the fit has to be worked out for this screen scale; the
        // fractional factor produces the sub-pixel overhang that must not bring up a bar.
        Painter->SetScreenScale(0.37795275f);
        (void)Painter->FitAndCenterView();
        Redraw();
        EXPECT_FALSE(Painter->GetDrawingWider());
        EXPECT_FALSE(Painter->GetDrawingTaller());
        for (QScrollBar* bar : Painter->findChildren<QScrollBar*>(Qt::FindDirectChildrenOnly))
            EXPECT_FALSE(bar->isVisible()) << bar->orientation();
        // The client size equals the control's size, so no room was set aside for a bar either.
        EXPECT_EQ(Painter->GetClientWidth(), size.Width);
        EXPECT_EQ(Painter->GetClientHeight(), size.Height);
    }
}

// The drawing point under the middle of the control may move by at most one unit, which leaves
// room for rounding. A manual step also turns fitting off; otherwise the next frame would undo the
// step.
TEST_F(UnitPainterViewFrameTest, AZoomStepKeepsTheCentreOfTheControl)
{
    ShowFittedDesk();
    const Controls::TPoint centre{Painter->GetClientWidth() / 2, Painter->GetClientHeight() / 2};
    const Controls::TPoint before = Painter->ClientToDrawing(centre);
    Painter->SetDeltaZoom(0.1f);
    Redraw();
    EXPECT_FALSE(Painter->GetFitToView());
    const Controls::TPoint after = Painter->ClientToDrawing(centre);
    EXPECT_LE(std::abs(after.X - before.X), 1);
    EXPECT_LE(std::abs(after.Y - before.Y), 1);
    Testing::ExpectMatchesGolden(Frame(), "painter_desk_zoom_step");
}

TEST_F(UnitPainterViewFrameTest, TheDraggedZoomRectangleIsDrawnOverTheDesk)
{
    ShowFittedDesk();
    Painter->SetZoomClipOn(true);
    Painter->AddZoom2ClipRectCmd({40, 50});
    Painter->UpdateZoom2ClipRectCmd({150, 110});
    Redraw();
    // The frame draws the rectangle and leaves it to the drag, which goes on moving it.
    ASSERT_NE(Painter->GetZoomRectCmd(), nullptr);
    EXPECT_EQ(Painter->GetToolStorage().GetToolCmds().size(), 1u);
    // Updating again after a frame must change the existing rectangle. If the frame had dropped it
    // or the update added another, the count would no longer be 1.
    Painter->UpdateZoom2ClipRectCmd({150, 110});
    Redraw();
    EXPECT_EQ(Painter->GetToolStorage().GetToolCmds().size(), 1u);
    Testing::ExpectMatchesGolden(Frame(), "painter_desk_zoom_rect");
}

TEST_F(UnitPainterViewFrameTest, BlinkingKeysChangeAtEachTick)
{
    ShowFittedDesk();
    // Only keys with an ident of their own, as blinking goes by ident and a panel with the same
    // one would blink as well.
    const std::vector<Qvd_ns::TUnitItemIdent> keys = KeyIdents(true);
    ASSERT_GE(keys.size(), 2u);
    // The last two: the bottom right of the second panel, clear of its display.
    Painter->SetBlinkIdents({keys[keys.size() - 2], keys.back()});
    // Two ticks by hand cover both phases without waiting for a timer: the first frame is the lit
    // one, the second the unlit one.
    Painter->OnTimerBlink();
    Redraw();
    const QImage on = Frame();
    Painter->OnTimerBlink();
    Redraw();
    const QImage off = Frame();
    EXPECT_NE(on, off);
    Testing::ExpectMatchesGolden(on, "painter_desk_blink_on");
    Testing::ExpectMatchesGolden(off, "painter_desk_blink_off");
}

TEST_F(UnitPainterViewFrameTest, SelectorsDrawTheKeysOfTheirIdentsInTheirFormatter)
{
    ShowFittedDesk();
    const std::vector<Qvd_ns::TUnitItemIdent> keys = KeyIdents();
    ASSERT_FALSE(keys.empty());
    // Taken before the selectors are set, as the reference that the formatted frame has to differ
    // from.
    const QImage plain = Frame();
    const auto formatter = static_cast<std::int16_t>(Painter->SetFormatter(0xFFFF0000, 0xFFFFC000));
    Qvd_ns::TUPFormatterISs selectors;
    // Every other key: the formatted ones stand beside plain ones.
    for (std::size_t i = 0; i < keys.size(); i += 2) {
        Qvd_ns::TUPFormatterIS selector;
        selector.ItemIdent = keys[i];
        selector.TypeMask = Qvd_ns::ipaKey;
        // Selectors refer to the formatter by the index that SetFormatter returned, so it has to
        // be registered first.
        selector.FormatterIndex = formatter;
        selectors.push_back(selector);
    }
    Painter->SetPCmdFmtrSelectors(selectors);
    Redraw();
    const QImage formatted = Frame();
    EXPECT_NE(formatted, plain);
    // A key's face keeps its own colour; the formatter's red pen frames it, thin at this zoom.
    bool reddish = false;
    for (int y = 0; y < formatted.height() && !reddish; ++y) {
        for (int x = 0; x < formatted.width() && !reddish; ++x) {
            const QRgb p = formatted.pixel(x, y);
            // Looks for a clear lead of red rather than pure red, as the frame line is thin at
            // this zoom. The margin of 15 excludes greys: (200, 180, 180) counts, (128, 128, 128)
            // does not.
            reddish = qRed(p) > qGreen(p) + 15 && qRed(p) > qBlue(p) + 15;
        }
    }
    EXPECT_TRUE(reddish);
    Testing::ExpectMatchesGolden(formatted, "painter_desk_formatter");
}

}  // namespace

/*
 * Exercises the unit painter's settings: zoom, view position, fit and centring, painter modes,
 * selectable types, blinking, formatters and the designer placeholder. A painter subclass turns
 * events and repaints into counters, and the fixture builds a new one for each test. Many tests
 * first lay out a 150 × 100 card of known scale, then call setters and compare getters and
 * counters with numbers worked out by hand. The counters run from construction on, so tests whose
 * set-up may raise events zero them or take a baseline first. The mouse position is shared with
 * the whole desktop and steers the zoom, which is why the fixture moves it away before creating
 * the painter.
 */
#include <Components/QXMQVControls/QXMUnitPainter/UPTypes.h>
#include <Components/QXMQVControls/QXMUnitPainter/UPainterModes.h>
#include <Components/QXMQVControls/QXMUnitPainter/UnitPainter.h>
#include <Platform/Base/TimeSource.h>
#include <Platform/Loop/MessageWindow.h>
#include <QXMUtil/TestSupport/CapturedFormatter.h>

#include <gtest/gtest.h>

#include <QCursor>

#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace {

using Qvd_ns::TPaintCmd;
using Qvd_ns::TQXMUnitPainter;
using Qvd_ns::TUnitItemIdent;

/// Counts the events and repaints the settings owe.
class TSettingsPainter : public TQXMUnitPainter
{
public:
    // The flag reaches this constructor through Create; the fixture leaves it false and only the
    // placeholder test passes true.
    explicit TSettingsPainter(bool designTime = false)
        : TQXMUnitPainter(nullptr, designTime)
    {
        // Hooked up after the base constructor has run, so whatever it does is not counted. The
        // handlers hold this and must not outlive the object.
        OnModified = [this](TQXMUnitPainter*) { ++Modified; };
        OnAutoFitChanged = [this](TQXMUnitPainter*) { ++AutoFitChanged; };
        OnActiveModesChanged = [this](TQXMUnitPainter*) { ++ActiveModesChanged; };
        OnEnabledModesChanged = [this](TQXMUnitPainter*) { ++EnabledModesChanged; };
    }

    // Counts the request first and then hands it on, so the painter still repaints as usual.
    void DoRepaint() override
    {
        ++Repaints;
        TQXMUnitPainter::DoRepaint();
    }

    int Repaints = 0;
    int Modified = 0;
    int AutoFitChanged = 0;
    int ActiveModesChanged = 0;
    int EnabledModesChanged = 0;
};

// Owns the painter under test and offers the two set-up steps that several tests share.
class UnitPainterSettingsTest : public ::testing::Test
{
protected:
    UnitPainterSettingsTest()
    {
        // The zoom anchors at the mouse only when it is over the control.
        QCursor::setPos(5000, 5000);
        Painter.reset(Basecontrol::TQXMBaseControl::Create<TSettingsPainter>());
    }

    /// The designer's 150 × 100 card as the drawing, in a control of the size, at screen
    /// scale 1 and zoom 1, neither fitted nor centred.
    void ShowCard(int width, int height, float screenScale = 1)
    {
        // A new painter starts with the fit on, and a fit or centring would choose its own zoom
        // and view. Both go off before the size and the card are set, so the view asked for last
        // is the one that stays.
        Painter->SetCenterViewOn(false);
        Painter->SetFitToView(false);
        Painter->SetBounds(0, 0, width, height);
        Painter->InitDesignmodeBackground();
        // The default scale is 96 / 254; without this call the card would not measure 150 × 100
        // pixels and the expected numbers would not hold.
        Painter->SetScreenScale(screenScale);
        Painter->DoPositionView({0, 0});
    }

    /// A key command of the element in the main storage.
    TPaintCmd* AddKeyCmd(const TUnitItemIdent& elem, std::uint32_t iaType = Qvd_ns::ipaKey)
    {
        // Tests keep the returned pointer while adding further commands and read it after ticks
        // and formatter runs, so they rely on the storage not moving its commands.
        return Painter->AddRectCmd(Painter->GetMainStorage(), {0, 0, 10, 10}, 0xFF00FF00, {}, 0, 0,
                                   1, elem, iaType, 0xFF000000);
    }

    // Sole owner of the painter; a test that needs a fresh one per case resets it.
    std::unique_ptr<TSettingsPainter> Painter;
};

TEST_F(UnitPainterSettingsTest, SelectableTypeSetsAreMadeOfTheirKinds)
{
    using namespace Qvd_ns;
    // The sets are bit masks, written here in decimal: 175 is 0xAF, 224 is 0xE0, 33 is 0x21 and
    // 127 is 0x7F. The mode tests below compare with these same numbers.
    EXPECT_EQ(ipaMoveCmdsSelectable, 175u);
    EXPECT_EQ(ipaNetConnectSelectable, 224u);
    EXPECT_EQ(ipaMountingSelectable, 33u);
    EXPECT_EQ(ipaDefaultSelectable, 127u);
    // 0xFF without 0x80 is 0x7F, or 127: of the low eight bits ipaConnection holds just the top
    // one.
    EXPECT_EQ(ipaDefaultSelectable, 0xFFu & ~ipaConnection);
    // Three bits, 0x200, 0x8 and 0x1. Later tests use the mask to check which exclusive mode, if
    // any, is active.
    EXPECT_EQ(upeExclusiveModes, 0x209u);
    EXPECT_EQ(upeMultiSelect, 0x2000u);
    EXPECT_EQ(upeWheelPanning, 0x4000u);
    EXPECT_EQ(upeMountingOnKey, 0x8000u);
    EXPECT_EQ(upeFocusOnHover, 0x10000u);
    // The cursor request the middle-button panning posts.
    EXPECT_EQ(Platform::WM_SETCURSOR, 0x0020u);
}

TEST_F(UnitPainterSettingsTest, ANewPainterHasTheDefaults)
{
    // The two bits of 0x30 are the ones the mode log names upeAutoFit and upeAutoCenter. They are
    // both enabled and active from the start, while the edit mode is 0.
    EXPECT_EQ(Painter->GetEnabledPainterModes(), 0x30u);
    EXPECT_EQ(Painter->GetActivePainterModes(), 0x30u);
    EXPECT_EQ(Painter->GetEditMode(), 0u);
    EXPECT_EQ(Painter->GetSelectableTypes(), 127u);
    EXPECT_FLOAT_EQ(Painter->GetZoom(), 1.0f);
    EXPECT_FLOAT_EQ(Painter->GetScreenScale(), 96.0f / 254.0f);
    EXPECT_FALSE(Painter->GetTransparentMode());
    EXPECT_FALSE(Painter->GetRegisterAction());
}

struct TZoomCase
{
    float Asked;
    float Expected;
};

TEST_F(UnitPainterSettingsTest, TheZoomStaysWithinItsRangeAndRefusesNoNumber)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    // Finite requests are clamped to 0.01 to 3, so 5 gives 3 and -2 gives 0.01. NaN and both
    // infinities end at 1, the zoom set just before, and are not clamped to a limit.
    const TZoomCase cases[] = {
        {5, 3.0f}, {0, 0.01f}, {-2, 0.01f}, {nan, 1.0f}, {inf, 1.0f}, {-inf, 1.0f}, {0.5f, 0.5f},
    };
    for (const TZoomCase& c : cases) {
        // Every case starts from 1, so no result depends on the case before it.
        Painter->SetZoom(1);
        Painter->SetZoom(c.Asked);
        EXPECT_FLOAT_EQ(Painter->GetZoom(), c.Expected) << c.Asked;
        EXPECT_FALSE(std::isnan(Painter->GetZoom()));
    }
}

// Modified is raised for a change of value and not for a call: the second 2 and the delta of 0 add
// nothing, while 2 + 0.5 = 2.5 makes the count 2.
TEST_F(UnitPainterSettingsTest, TheSameZoomTwiceIsOneModification)
{
    Painter->SetZoom(2);
    Painter->SetZoom(2);
    EXPECT_EQ(Painter->Modified, 1);
    Painter->SetDeltaZoom(0);
    EXPECT_EQ(Painter->Modified, 1);
    Painter->SetDeltaZoom(0.5f);
    EXPECT_FLOAT_EQ(Painter->GetZoom(), 2.5f);
    EXPECT_EQ(Painter->Modified, 2);
}

// SetZoom switches the fit off as a side effect, or the next fit would overwrite the chosen zoom.
// AutoFitChanged reports that switch, so the second zoom, with the fit already off, leaves the
// count at 1. The zoom also sets the register action flag, which is false on a new painter.
TEST_F(UnitPainterSettingsTest, AnExplicitZoomEndsTheFitOnce)
{
    ASSERT_TRUE(Painter->GetFitToView());
    Painter->SetZoom(2);
    EXPECT_FALSE(Painter->GetFitToView());
    EXPECT_EQ(Painter->AutoFitChanged, 1);
    Painter->SetZoom(1.5f);
    EXPECT_EQ(Painter->AutoFitChanged, 1);
    EXPECT_TRUE(Painter->GetRegisterAction());
}

TEST_F(UnitPainterSettingsTest, TheZoomKeepsTheDrawingPointUnderTheMouse)
{
    ShowCard(200, 150);
    // At zoom 1 the pixel (30, 20) shows the drawing point (30, 20).
    QCursor::setPos(Painter->mapToGlobal(QPoint(30, 20)));
    Painter->SetZoom(2);
    // view = round(30 / 2 - 30), round(20 / 2 - 20); the point is drawn at (p + view) × 2.
    EXPECT_EQ(Painter->GetViewPos(), (Controls::TPoint{-15, -10}));
    // (30 - 15) × 2 = 30 and (20 - 10) × 2 = 20, so the pixel still shows the point it showed
    // before.
    EXPECT_EQ(Painter->ClientToDrawing({30, 20}), (Controls::TPoint{30, 20}));
    // 300 × 200 pixels now: both scroll bars take their room.
    EXPECT_TRUE(Painter->GetDrawingWider());
    EXPECT_TRUE(Painter->GetDrawingTaller());
    // Each bar takes 17 pixels, leaving 183 × 133. The view may then go down to (183 - 300) / 2 =
    // -58.5 and (133 - 200) / 2 = -33.5, so (-15, -10) is not pulled back.
    EXPECT_EQ(Painter->GetClientWidth(), 200 - 17);
    EXPECT_EQ(Painter->GetClientHeight(), 150 - 17);
}

TEST_F(UnitPainterSettingsTest, WithoutTheMouseTheZoomAnchorsAtTheCentre)
{
    ShowCard(200, 150);
    // X may go down to (183 - 300) / 2 = -58.5, so -50 stands. Only Y meets its limit, -33.5,
    // which rounds to -34.
    Painter->SetZoom(2);
    // The centre (100, 75) shows (100, 75): view = round(50 - 100), round(37.5 - 75); the
    // bottom edge holds Y at round((133 - 200) / 2).
    EXPECT_EQ(Painter->GetViewPos(), (Controls::TPoint{-50, -34}));
}

TEST_F(UnitPainterSettingsTest, ActivatingAModeEndsTheExclusiveOne)
{
    using namespace Qvd_ns;
    Painter->SetEnabledPainterModes(0x3F);
    Painter->SetEditmode(upeMoveCmds);
    EXPECT_NE(Painter->GetActivePainterModes() & upeMoveCmds, 0u);
    EXPECT_EQ(Painter->GetSelectableTypes(), 175u);
    // The result tells whether the modes changed: true here, false for the same call three lines
    // below, when the mode is already on.
    EXPECT_TRUE(Painter->SetActivePainterMode(upeZoom, true, true));
    EXPECT_EQ(Painter->GetActivePainterModes() & upeMoveCmds, 0u);
    EXPECT_NE(Painter->GetActivePainterModes() & upeZoom, 0u);
    EXPECT_FALSE(Painter->SetActivePainterMode(upeZoom, true, true));

    Painter->SetSelectableTypes(0);
    ASSERT_TRUE(Painter->SetActivePainterMode(upeMoveCmds, true, true));
    // Cleared once more while the mode is on; only so does the 175 at the end show that switching
    // the mode off writes the selectable types again.
    Painter->SetSelectableTypes(0);
    ASSERT_TRUE(Painter->SetActivePainterMode(upeMoveCmds, false, true));
    EXPECT_EQ(Painter->GetSelectableTypes(), 175u);
}

TEST_F(UnitPainterSettingsTest, EditModeOffIsNotEnabledAndChangesNothing)
{
    TCapturedFormatter log{u"-debug:0x405"};
    const std::uint32_t before = Painter->GetActivePainterModes();
    // Zeroed because the last check wants no event at all from the refused edit mode.
    Painter->ActiveModesChanged = 0;
    Painter->SetEditmode(Qvd_ns::upeOff);
    EXPECT_EQ(
        log.LinesWith(u"TQXMUnitPainter::SetActivePainterMode - activated paintermode(upeOff) "
                      u"is not enabled, enabled modes(upeAutoFit, upeAutoCenter)")
            .size(),
        1u);
    EXPECT_EQ(Painter->GetActivePainterModes(), before);
    EXPECT_EQ(Painter->ActiveModesChanged, 0);
}

// Being enabled is not a condition for activation: the warning is logged, yet the call returns
// true, the bit is set and the event comes once. The enabled modes stay as they were, as the
// second log line shows.
TEST_F(UnitPainterSettingsTest, AModeThatIsNotEnabledIsWarnedOfAndActivated)
{
    TCapturedFormatter log{u"-debug:0x405"};
    EXPECT_TRUE(Painter->SetActivePainterMode(Qvd_ns::upeZoom, true, true));
    EXPECT_EQ(log.LinesWith(u"activated paintermode(upeZoom) is not enabled, enabled "
                            u"modes(upeAutoFit, upeAutoCenter)")
                  .size(),
              1u);
    EXPECT_NE(Painter->GetActivePainterModes() & Qvd_ns::upeZoom, 0u);
    EXPECT_EQ(Painter->ActiveModesChanged, 1);
    const std::vector<Platform::UString> info = log.LinesWith(u"UP::SetActivePainterModesIntern");
    // Asserted rather than expected because the next statement reads info[0].
    ASSERT_EQ(info.size(), 1u);
    EXPECT_NE(info[0].find(u"changed active-modes(upeZoom, upeAutoFit, upeAutoCenter), "
                           u"current-enabled-modes(upeAutoFit, upeAutoCenter), "
                           u"current-exlsv-mode(Off)"),
              Platform::UString::npos);
}

TEST_F(UnitPainterSettingsTest, PanningSavesTheExclusiveModeAndGivesItBack)
{
    using namespace Qvd_ns;
    Painter->SetNetConnectEnabled(true);
    Painter->SetEditmode(upeNetConnect);
    ASSERT_EQ(Painter->GetSelectableTypes(), 224u);
    // 5 differs from the 224 that the mode brings, so the check after panning can tell saved types
    // from types derived again from the mode.
    Painter->SetSelectableTypes(5);

    Painter->SetPanOn(true);
    EXPECT_TRUE(Painter->GetPanOn());
    EXPECT_EQ(Painter->GetActivePainterModes() & upeNetConnect, 0u);
    // Panning also ends centring, which would otherwise compete with it for the view position.
    EXPECT_FALSE(Painter->GetCenterViewOn());
    EXPECT_EQ(Painter->GetControlCursor(), Basecontrol::crPanOpenHand);

    Painter->SetPanOn(false);
    EXPECT_FALSE(Painter->GetPanOn());
    EXPECT_NE(Painter->GetActivePainterModes() & upeNetConnect, 0u);
    EXPECT_EQ(Painter->GetSelectableTypes(), 5u);
    EXPECT_EQ(Painter->GetControlCursor(), Platform::Ui::crDefault);
}

// Same round trip as above, but with the types left at the 224 the mode set, so that number must
// come back after panning.
TEST_F(UnitPainterSettingsTest, PanningWithoutAnExclusiveModeRestoresTheTypesOfItsMode)
{
    using namespace Qvd_ns;
    Painter->SetNetConnectEnabled(true);
    Painter->SetEditmode(upeNetConnect);
    Painter->SetPanOn(true);
    Painter->SetPanOn(false);
    EXPECT_EQ(Painter->GetSelectableTypes(), 224u);
}

// Drives the start and stop calls directly, without a mouse message. Unlike SetPanOn, which shows
// the open hand, starting shows the closed hand and sets upeWheelPanning besides the pan mode.
// Stopping clears both bits, and ActiveModesChanged stays at 0 throughout.
TEST_F(UnitPainterSettingsTest, MiddleButtonPanningMarksItselfWithoutTheModesEvent)
{
    using namespace Qvd_ns;
    Painter->ActiveModesChanged = 0;
    EXPECT_TRUE(Painter->StartPanning());
    EXPECT_TRUE(Painter->GetIsPanning());
    EXPECT_NE(Painter->GetActivePainterModes() & upeWheelPanning, 0u);
    EXPECT_TRUE(Painter->GetPanOn());
    EXPECT_EQ(Painter->GetControlCursor(), Basecontrol::crPanClosedHand);
    Painter->StopPanning();
    EXPECT_FALSE(Painter->GetIsPanning());
    EXPECT_EQ(Painter->GetActivePainterModes() & (upeWheelPanning | upePan), 0u);
    EXPECT_EQ(Painter->GetControlCursor(), Platform::Ui::crDefault);
    EXPECT_EQ(Painter->ActiveModesChanged, 0);
}

struct TMountingCase
{
    std::uint32_t EditMode;
    std::uint32_t EditModeAfter;
    // Compared with the active modes masked by upeExclusiveModes, not with the whole word.
    std::uint32_t ActiveExclusiveAfter;
    std::uint32_t SelectableAfter;
};

TEST_F(UnitPainterSettingsTest, MountingOnKeyHoldsTheMountingEditModeWhileOn)
{
    using namespace Qvd_ns;
    // From upeNetConnect the release brings back both the mode and its 224. From upeOff the edit
    // mode returns to upeOff, but the types stay at the mounting set, 33.
    const TMountingCase cases[] = {
        {upeOff, upeOff, 0, 33},
        {upeNetConnect, upeNetConnect, upeNetConnect, 224},
    };
    for (const TMountingCase& c : cases) {
        // A fresh painter per case, so that no mode or types saved by the previous case can be
        // given back in this one.
        Painter.reset(Basecontrol::TQXMBaseControl::Create<TSettingsPainter>());
        // Twenty bits, wide enough to include upeMountingOnKey at 0x8000, which the narrower 0x3F
        // of other tests leaves out.
        Painter->SetEnabledPainterModes(0xFFFFF);
        Painter->SetEditmode(c.EditMode);

        ASSERT_TRUE(Painter->SetActivePainterMode(upeMountingOnKey, true, true));
        EXPECT_EQ(Painter->GetEditMode(), upeMounting);
        EXPECT_EQ(Painter->GetSelectableTypes(), 33u);
        EXPECT_NE(Painter->GetActivePainterModes() & upeMountingOnKey, 0u);
        // While the key mode is on, the edit mode and the active modes differ on purpose: the edit
        // mode reads upeMounting, yet no exclusive bit is active.
        EXPECT_EQ(Painter->GetActivePainterModes() & upeExclusiveModes, 0u);

        ASSERT_TRUE(Painter->SetActivePainterMode(upeMountingOnKey, false, true));
        EXPECT_EQ(Painter->GetEditMode(), c.EditModeAfter) << c.EditMode;
        EXPECT_EQ(Painter->GetActivePainterModes() & upeExclusiveModes, c.ActiveExclusiveAfter);
        EXPECT_EQ(Painter->GetActivePainterModes() & upeMountingOnKey, 0u);
        EXPECT_EQ(Painter->GetSelectableTypes(), c.SelectableAfter) << c.EditMode;
    }
}

struct TViewCase
{
    float Zoom;
    Controls::TPoint Asked;
    Controls::TPoint Expected;
};

TEST_F(UnitPainterSettingsTest, AViewBeyondTheDrawingIsPulledBack)
{
    ShowCard(400, 300);
    // Views are in drawing units, so pixel room is divided by the zoom. At zoom 3, -17 is
    // round((400 - 450) / 3) and -6 is round((283 - 300) / 3).
    const TViewCase cases[] = {
        // 150 × 100 in 400 × 300: no gap left or top, never past the right or bottom room.
        {1, {500, 500}, {250, 200}},
        {1, {-50, -50}, {0, 0}},
        {1, {40, 30}, {40, 30}},
        // 450 × 300 at zoom 3: never a gap at the left, never past the right edge.
        // The horizontal bar takes 17 of the 300 pixels: the drawing is taller than the rest.
        {3, {10, 0}, {0, -6}},
        {3, {-1000, 0}, {-17, -6}},
    };
    for (const TViewCase& c : cases) {
        // The zoom comes first because it moves the view itself and sets the limits for the
        // position asked next.
        Painter->SetZoom(c.Zoom);
        Painter->DoPositionView(c.Asked);
        EXPECT_EQ(Painter->GetViewPos(), c.Expected) << c.Asked.X << "," << c.Asked.Y;
    }
}

TEST_F(UnitPainterSettingsTest, ThePassLearnsWhichScrollBarsTheDrawingNeeds)
{
    ShowCard(200, 150);
    // The scroll flags are read from the list context only after this call, so it is repeated
    // after each zoom.
    Painter->UpdateScrollInfos();
    EXPECT_FALSE(Painter->GetMainListContext().HorzScroll);
    EXPECT_FALSE(Painter->GetMainListContext().VertScroll);
    Painter->SetZoom(1.2f);
    Painter->UpdateScrollInfos();
    // 180 × 120 pixels still fit the 200 × 150 control.
    EXPECT_FALSE(Painter->GetMainListContext().HorzScroll);
    Painter->SetZoom(2);
    Painter->UpdateScrollInfos();
    // 300 × 200 pixels exceed the control on both axes. The view can then not be positive, as that
    // would leave a gap at the left or top.
    EXPECT_TRUE(Painter->GetMainListContext().HorzScroll);
    EXPECT_TRUE(Painter->GetMainListContext().VertScroll);
    EXPECT_LE(Painter->GetViewPos().X, 0);
    EXPECT_LE(Painter->GetViewPos().Y, 0);
}

TEST_F(UnitPainterSettingsTest, CentringPutsTheDrawingInTheMiddle)
{
    ShowCard(400, 300);
    // Drops the events of the set-up, so the 1 below belongs to the centring alone.
    Painter->Modified = 0;
    Painter->SetCenterViewOn(true);
    // Half the free room on each axis: (400 - 150) / 2 = 125 and (300 - 100) / 2 = 100.
    EXPECT_EQ(Painter->GetViewPos(), (Controls::TPoint{125, 100}));
    EXPECT_EQ(Painter->Modified, 1);
    EXPECT_EQ(Painter->GetViewPaintRect(), (Controls::TRect{125, 100, 275, 200}));
}

TEST_F(UnitPainterSettingsTest, FitAndCentreFillTheControl)
{
    ShowCard(300, 200);
    // min(300 / 150, 200 / 100) = 2 fills both axes, which leaves the view at (0, 0). The result
    // reports a change, so the second call returns false.
    EXPECT_TRUE(Painter->FitAndCenterView());
    EXPECT_FLOAT_EQ(Painter->GetZoom(), 2.0f);
    EXPECT_EQ(Painter->GetViewPos(), (Controls::TPoint{0, 0}));
    EXPECT_FALSE(Painter->FitAndCenterView());
}

TEST_F(UnitPainterSettingsTest, AResizeFitsAndCentresWhenBothAreOn)
{
    ShowCard(300, 200);
    Painter->SetFitToView(true);
    Painter->SetCenterViewOn(true);
    Painter->SetBounds(0, 0, 600, 200);
    // The test runs the resize handling itself instead of waiting for a window event. Its fit must
    // not end the fit mode the way SetZoom does.
    Painter->DoHandleResize();
    // min(600 / 150, 200 / 100) = 2, then the 300 pixels wide drawing in the middle.
    EXPECT_FLOAT_EQ(Painter->GetZoom(), 2.0f);
    // The drawing leaves 300 of the 600 pixels free, which is 150 drawing units at zoom 2; half of
    // that is 75.
    EXPECT_EQ(Painter->GetViewPos(), (Controls::TPoint{75, 0}));
    EXPECT_TRUE(Painter->GetFitToView());
}

struct TZoomToCmdsCase
{
    int Width;
    int Height;
    std::vector<Controls::TRect> Cmds;
    float Zoom;
    Controls::TPoint View;
};

TEST_F(UnitPainterSettingsTest, ZoomToCmdsFitsTheFarCornerAndStartsAFilledAxisAtTheNearest)
{
    // The far corner is taken per axis and can come from two commands: in the first case 75 is the
    // second command's right edge and 50 the first one's bottom.
    const TZoomToCmdsCase cases[] = {
        // Fitted by the width, min(300 / (75 × 2), 420 / (50 × 2)) = 2: the width is filled,
        // the view starts at the nearest left edge; the height keeps its room and its view.
        {300, 420, {{10, 30, 40, 50}, {25, 20, 75, 35}}, 2, {-10, 0}},
        // Fitted by the height, min(620 / (100 × 2), 200 / (50 × 2)) = 2: the top is the
        // nearest command's, the left stays.
        {620, 200, {{30, 15, 100, 40}, {60, 25, 70, 50}}, 2, {0, -15}},
    };
    for (const TZoomToCmdsCase& c : cases) {
        ShowCard(c.Width, c.Height, 2);
        Qvd_ns::TUPDataNodesQueu nodes;
        for (const Controls::TRect& r : c.Cmds) {
            TPaintCmd cmd;
            cmd.X1 = static_cast<float>(r.Left);
            cmd.Y1 = static_cast<float>(r.Top);
            // X2 and Y2 take the right and bottom edges here, and the expected zooms count them as
            // such.
            cmd.X2 = static_cast<float>(r.Right);
            cmd.Y2 = static_cast<float>(r.Bottom);
            nodes.emplace_back(static_cast<std::int32_t>(nodes.size()), 0u, cmd);
        }
        Painter->Modified = 0;
        // False is expected although the view moves, so the result says nothing about a change.
        // Zoom and view together raise a single Modified.
        EXPECT_FALSE(Painter->ZoomToCmds(nodes)) << c.Width;
        EXPECT_FLOAT_EQ(Painter->GetZoom(), c.Zoom) << c.Width;
        EXPECT_EQ(Painter->GetViewPos(), c.View) << c.Width;
        EXPECT_EQ(Painter->Modified, 1) << c.Width;
    }
}

TEST_F(UnitPainterSettingsTest, ZoomToCmdsOfNoNodesChangesNothing)
{
    ShowCard(300, 200);
    Painter->SetFitToView(true);
    Painter->Modified = 0;
    // Taken after the set-up, which repaints on its own; the empty list must add no repaint.
    const int repaints = Painter->Repaints;
    const float zoom = Painter->GetZoom();
    EXPECT_FALSE(Painter->ZoomToCmds({}));
    EXPECT_FLOAT_EQ(Painter->GetZoom(), zoom);
    EXPECT_TRUE(Painter->GetFitToView());
    EXPECT_EQ(Painter->Modified, 0);
    EXPECT_EQ(Painter->Repaints, repaints);
}

TEST_F(UnitPainterSettingsTest, AFitOverAnEmptyDrawingKeepsTheZoom)
{
    Painter->SetBounds(0, 0, 300, 200);
    // Also ends the fit, so that SetFitToView(true) below is a real change which meets the empty
    // drawing.
    Painter->SetZoom(1.5f);
    EXPECT_FALSE(Painter->FitAndCenterView());
    Painter->SetFitToView(true);
    EXPECT_FLOAT_EQ(Painter->GetZoom(), 1.5f);
}

TEST_F(UnitPainterSettingsTest, TheZoomRectangleBecomesTheView)
{
    using namespace Qvd_ns;
    // 300 × 200 pixels at screen scale 2 in a 400 × 200 client.
    ShowCard(400, 200, 2);
    Painter->SetEnabledPainterModes(0x3F);
    Painter->SetEditmode(upeMoveCmds);
    // Kept for the end: zoom clipping replaces the enabled modes with 0x400 alone and has to give
    // these back.
    const std::uint32_t enabled = Painter->GetEnabledPainterModes();

    Painter->SetZoomClipOn(true);
    EXPECT_TRUE(Painter->GetZoomClipOn());
    EXPECT_EQ(Painter->GetSelectableTypes(), 0u);
    EXPECT_EQ(Painter->GetEnabledPainterModes(), 0x400u);
    EXPECT_EQ(Painter->GetActivePainterModes() & upeExclusiveModes, 0u);

    // From pixel (20, 40) to (220, 140): the drawing's (10, 20) to (110, 70).
    Painter->AddZoom2ClipRectCmd({220, 140});
    Painter->UpdateZoom2ClipRectCmd({20, 40});
    ASSERT_NE(Painter->GetZoomRectCmd(), nullptr);
    EXPECT_EQ(Painter->GetCurrentListContext(), &Painter->GetToolListContext());
    // Refers to the live command, which is gone once clipping is switched off; read it before
    // that.
    const TPaintCmd& rect = *Painter->GetZoomRectCmd();
    // X2 and Y2 hold width and height here: at 2 pixels per unit, 200 × 100 pixels are 100 × 50
    // units.
    EXPECT_EQ((std::vector<float>{rect.X1, rect.Y1, rect.X2, rect.Y2}),
              (std::vector<float>{10, 20, 100, 50}));
    EXPECT_EQ(rect.BColor, 0x40FFFFFFu);
    EXPECT_EQ(rect.DrawOrder, 100);

    Painter->SetZoomClipOn(false);
    // min(400 / (100 × 2), 200 / (50 × 2)); the rectangle's corner at the view's origin.
    EXPECT_FLOAT_EQ(Painter->GetZoom(), 2.0f);
    EXPECT_EQ(Painter->GetViewPos(), (Controls::TPoint{-10, -20}));
    EXPECT_EQ(Painter->GetZoomRectCmd(), nullptr);
    EXPECT_TRUE(Painter->GetToolStorage().GetToolCmds().empty());
    EXPECT_EQ(Painter->GetCurrentListContext(), &Painter->GetMainListContext());
    EXPECT_EQ(Painter->GetEnabledPainterModes(), enabled);
    EXPECT_NE(Painter->GetActivePainterModes() & upeMoveCmds, 0u);
    EXPECT_EQ(Painter->GetSelectableTypes(), 175u);
}

TEST_F(UnitPainterSettingsTest, AFlatZoomRectangleFitsByItsOtherAxis)
{
    ShowCard(400, 200, 2);
    Painter->SetZoomClipOn(true);
    Painter->AddZoom2ClipRectCmd({20, 40});
    // 100 units wide and 0 high: dividing by the height gives no usable zoom, so the width alone
    // decides, 400 / (100 × 2) = 2.
    Painter->UpdateZoom2ClipRectCmd({220, 40});
    Painter->SetZoomClipOn(false);
    EXPECT_FLOAT_EQ(Painter->GetZoom(), 2.0f);

    Painter->SetZoomClipOn(true);
    // No second point follows, so neither axis has an extent to fit and the zoom stays at 2.
    Painter->AddZoom2ClipRectCmd({20, 40});
    Painter->SetZoomClipOn(false);
    EXPECT_FLOAT_EQ(Painter->GetZoom(), 2.0f);
}

TEST_F(UnitPainterSettingsTest, TheBlinkTicksToggleExactlyTheListedCommands)
{
    // The clock is replaced before SetBlinkIdents sets up the timer, so the test decides when a
    // tick is due and never sleeps.
    Platform::TManualTimeSource clock(1'000'000'000, 0);
    const Platform::TTimeSourceScope scope(clock);
    const TUnitItemIdent a(0, 3, 1);
    const TUnitItemIdent b(0, 3, 2);
    const TUnitItemIdent other(0, 3, 9);
    const TPaintCmd* cmdA = AddKeyCmd(a);
    const TPaintCmd* cmdB = AddKeyCmd(b);
    const TPaintCmd* cmdOther = AddKeyCmd(other);
    const auto blinking = [&] {
        return std::vector<bool>{(cmdA->StateFlags & Qvd_ns::upsBlinkOn) != 0,
                                 (cmdB->StateFlags & Qvd_ns::upsBlinkOn) != 0,
                                 (cmdOther->StateFlags & Qvd_ns::upsBlinkOn) != 0};
    };
    const auto tick = [&] {
        // The interval is in milliseconds and the clock advances in thousandths of them.
        clock.Advance(TQXMUnitPainter::BlinkIntervalMs * 1000);
        return Painter->GetBlinkTimer()->CheckDue();
    };

    Painter->SetBlinkIdents({b, a});
    ASSERT_NE(Painter->GetBlinkTimer(), nullptr);
    EXPECT_EQ(Painter->GetBlinkTimer()->Interval(), 500u);
    // Given as b, a but stored with a first. This fixed order is what lets a later list be
    // recognised as the same set.
    EXPECT_EQ(Painter->GetBlinkIdents()[0].Word(), a.Word());
    ASSERT_TRUE(tick());
    EXPECT_EQ(blinking(), (std::vector<bool>{true, true, false}));
    ASSERT_TRUE(tick());
    EXPECT_EQ(blinking(), (std::vector<bool>{false, false, false}));

    // The same idents in another order are no change: the ticks go on toggling.
    Painter->SetBlinkIdents({a, b});
    EXPECT_EQ(Painter->GetMainListContext().ContextFlags & Qvd_ns::pcxBlinkChanged, 0u);
    ASSERT_TRUE(tick());
    EXPECT_EQ(blinking(), (std::vector<bool>{true, true, false}));

    const int repaints = Painter->Repaints;
    // Called while the commands are lit, so it has flags to clear. It also empties the list, stops
    // the timer without removing it and repaints once.
    Painter->ResetBlink();
    EXPECT_EQ(blinking(), (std::vector<bool>{false, false, false}));
    EXPECT_TRUE(Painter->GetBlinkIdents().empty());
    EXPECT_FALSE(Painter->GetBlinkTimer()->Enabled());
    EXPECT_EQ(Painter->Repaints, repaints + 1);
}

TEST_F(UnitPainterSettingsTest, TheLaterSelectorWinsAndAResetClearsTheFormattedGroup)
{
    const TUnitItemIdent elem(0, 4, 1);
    const TPaintCmd* key = AddKeyCmd(elem);
    const TPaintCmd* link = AddKeyCmd(elem, Qvd_ns::ipaLink);
    const std::int32_t first = Painter->SetFormatter(0xFF112233, 0xFF445566);
    const std::int32_t second = Painter->SetFormatter(0xFF778899, 0xFFAABBCC);
    // The same pair of colours gets its existing index back instead of a new entry.
    EXPECT_EQ(Painter->SetFormatter(0xFF112233, 0xFF445566), first);
    ASSERT_NE(first, second);

    Qvd_ns::TUPFormatterIS one;
    one.ItemIdent = elem;
    one.TypeMask = Qvd_ns::ipaKey;
    // The selector keeps its index in 16 bits, narrower than the value SetFormatter returns.
    one.FormatterIndex = static_cast<std::int16_t>(first);
    Qvd_ns::TUPFormatterIS two = one;
    two.FormatterIndex = static_cast<std::int16_t>(second);
    // Both selectors match the same key command, so their order decides. Setting them only raises
    // the changed flag; the commands are touched when they are applied.
    Painter->SetPCmdFmtrSelectors({one, two});
    EXPECT_NE(Painter->GetMainListContext().ContextFlags & Qvd_ns::pcxFmtrSelectorsChanged, 0u);
    Painter->ApplyPCmdFmtrSelectors();
    EXPECT_EQ(Painter->GetMainListContext().ContextFlags & Qvd_ns::pcxFmtrSelectorsChanged, 0u);
    EXPECT_EQ(key->FormatterIndex, second);
    // Same element but another type: the mask ipaKey leaves the link command out.
    EXPECT_EQ(link->FormatterIndex, -2);
    EXPECT_EQ(Painter->GetMainStorage().GetOwnFormatterGroup().Cmds.size(), 1u);

    Painter->ResetPCmdFmtrSelectors();
    // A reset is deferred as well: it raises the flag, and the formatted group is emptied by the
    // next apply.
    EXPECT_NE(Painter->GetMainListContext().ContextFlags & Qvd_ns::pcxFmtrSelectorsChanged, 0u);
    Painter->ApplyPCmdFmtrSelectors();
    EXPECT_TRUE(Painter->GetMainStorage().GetOwnFormatterGroup().Cmds.empty());
    EXPECT_NE(key->FormatterIndex, second);
}

TEST_F(UnitPainterSettingsTest, FlagColoursGoToTheirStateSlots)
{
    Painter->SetCmdFlagBrushColor(Qvd_ns::upsSelected, 0xFF00FF00);
    Painter->SetCmdFlagPenColor(Qvd_ns::upsSelected, 0xFFFF0000);
    // One slot index serves both the brush and the pen colours, so neither call may overwrite the
    // other's value.
    const std::int32_t slot = Qvd_ns::TUPCmdFormatters::IndexOfFlag(Qvd_ns::upsSelected);
    EXPECT_EQ(Painter->GetCmdFormatters().GetBrushColor(slot), 0xFF00FF00u);
    EXPECT_EQ(Painter->GetCmdFormatters().GetPenColor(slot), 0xFFFF0000u);
}

TEST_F(UnitPainterSettingsTest, TheMapDumpBreaksTheLineAfterTwentyEntries)
{
    TCapturedFormatter log{u"-debug:0x405"};
    Qvd_ns::TPaintCmdGroupMap map;
    std::string expected = "DumpPaintCmdsMap - BEGIN, format: <unitd>.<itmid>:<len> ....\n";
    for (std::uint32_t item = 1; item <= 25; ++item) {
        // The unit is in the high 16 bits of the key and the item in the low 16, so item 7 of unit
        // 2 prints as 2.7.
        Qvd_ns::TPaintCmdsGroup& group = map[(2u << 16) | item];
        // Groups of 0, 1 or 2 null commands: the dump prints their number and must not dereference
        // them. Item 20 gives "2.20:2; ".
        for (std::uint32_t n = 0; n < item % 3; ++n)
            group.Cmds.push_back(nullptr);
        expected += "2." + std::to_string(item) + ":" + std::to_string(item % 3) + "; ";
        if (item == 20)
            expected += "\n";
    }
    expected += "\nDumpPaintCmdsMap - END";
    Painter->DumpPaintCmdsMap(map);
    std::string logged;
    for (const Platform::UString& line : log.Lines())
        logged += std::string(line.begin(), line.end()) + "\n";
    // Each line of the text may come with its own stamp: compare the text's lines in order.
    std::size_t from = 0;
    std::size_t start = 0;
    // At the last line find returns npos, which min turns into the text's length; start then
    // passes the size and the loop ends.
    while (start <= expected.size()) {
        const std::size_t end = std::min(expected.find('\n', start), expected.size());
        const std::string part = expected.substr(start, end - start);
        // Searching from the end of the previous match makes the order count, not just the
        // presence of each line.
        const std::size_t at = logged.find(part, from);
        ASSERT_NE(at, std::string::npos) << part << "\n" << logged;
        from = at + part.size();
        start = end + 1;
    }
}

TEST_F(UnitPainterSettingsTest, TheDesignerShowsThePlaceholderWithTheName)
{
    std::unique_ptr<TSettingsPainter> design(
        Basecontrol::TQXMBaseControl::Create<TSettingsPainter>(true));
    design->SetName(u"UnitPainter1");
    EXPECT_EQ(design->objectName(), QString("UnitPainter1"));
    EXPECT_EQ(design->GetDrawingBounds(), (Controls::TRect{0, 0, 150, 100}));
    std::vector<const TPaintCmd*> cmds;
    for (const TPaintCmd& cmd : design->GetMainStorage().GetPaintCmds())
        cmds.push_back(&cmd);
    // Asserted because the checks below index all three commands.
    ASSERT_EQ(cmds.size(), 3u);
    EXPECT_EQ(cmds[0]->BColor, 0xFFFFFF99u);
    EXPECT_EQ(cmds[1]->DefaultText, u"QXM Unitpainter");
    // The third command carries the name in quotes, so setting the name has to refresh the
    // placeholder.
    EXPECT_EQ(cmds[2]->DefaultText, u"\"UnitPainter1\"");
    for (const TPaintCmd* text : {cmds[1], cmds[2]}) {
        EXPECT_EQ(text->PColor, 0xFF0000FFu);
        EXPECT_FLOAT_EQ(text->X1, 10);
        EXPECT_FLOAT_EQ(text->X2, 140);
        // Y2 is a height: 15 is less than the second text's Y1 of 32.
        EXPECT_FLOAT_EQ(text->Y2, 15);
    }
    EXPECT_FLOAT_EQ(cmds[1]->Y1, 10);
    EXPECT_FLOAT_EQ(cmds[2]->Y1, 32);

    // Outside the designer a name is only a name.
    Painter->SetName(u"Other");
    EXPECT_TRUE(Painter->GetMainStorage().GetPaintCmds().empty());
}

TEST_F(UnitPainterSettingsTest, TheCoreDrivesThePainterThroughItsFace)
{
    // Refers to the same object as Painter, so what is set through the interface is read back from
    // the painter and the other way round.
    Qvlogic_ns::IQXMUnitPainter& face = *Painter;
    ShowCard(300, 200);
    face.SetEnabledPainterModes(0x3F);
    face.SetEditmode(Qvd_ns::upeNetConnect);
    EXPECT_EQ(Painter->GetSelectableTypes(), 224u);
    // The call takes the complete set of modes, so the new bit is added to the current ones.
    face.SetActivePainterModes(face.GetActivePainterModes() | Qvd_ns::upeAuthorizedKey);
    EXPECT_NE(Painter->GetActivePainterModes() & Qvd_ns::upeAuthorizedKey, 0u);
    EXPECT_FALSE(face.GetFitToView());
    EXPECT_TRUE(face.FitAndCenterView());
    EXPECT_FLOAT_EQ(Painter->GetZoom(), 2.0f);
    // Whichever side runs first registers the pair and the other finds it, so the order of
    // evaluation does not matter.
    EXPECT_EQ(face.SetFormatter(1, 2), Painter->SetFormatter(1, 2));
    face.SetSelectableTypes(3);
    EXPECT_EQ(Painter->GetSelectableTypes(), 3u);
}

}  // namespace

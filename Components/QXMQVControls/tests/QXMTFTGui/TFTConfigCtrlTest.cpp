/*
 * Drives the TFT design surface with synthetic mouse, wheel, key and drag calls and checks what
 * reaches its owner. The fixture binds a view with three controls; clicks go through the viewport,
 * change the selection, raise OnSelectionChanged and, if OnCanBeginDrag allows it, prepare the
 * surface's own drag object. Incoming drags are remembered as the current drag object until a drop
 * or a cancel and are reported in view units. Further tests cover zoom, colours, focus and the
 * scrolling after a zoom, which waits for the next finished frame.
 */
#include "RasterTestView.h"

#include <Components/Controls/BaseControl/BaseControlRenderGL.h>
#include <Components/Controls/Grid/QXMScrollBox.h>
#include <Components/QXMObjectEditor/Core/Actions/ParamTypes.h>
#include <Components/QXMObjectEditor/Core/TestSupport/TestElements.h>
#include <Components/QXMQVControls/QXMTFTGui/TFTConfigCtrl.h>
#include <Platform/Ui/ColorValues.h>
#include <PlatformQt/QtControlHandle.h>
#include <QXMData/Containers/BOBaseVector.h>
#include <QXMData/TestSupport/QXMDataTest.h>
#include <QXMQVData/IdTypes/IDSchemes.h>
#include <QXMQVData/Ids/QVIDProvider.h>
#include <QXMQVData/Objects/QVClassIDs.h>
#include <QXMQVData/Objects/QVObjectVec.h>
#include <QXMQVData/TestSupport/TestTFTControl.h>
#include <QXMQVData/TestSupport/TestTFTView.h>
#include <QXMQVData/Tft/TFTView.h>

#include <gtest/gtest.h>

#include <QApplication>
#include <QCoreApplication>
#include <QLineEdit>
#include <QMouseEvent>
#include <QScrollBar>
#include <QTest>
#include <QWheelEvent>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace TFTConfigCtrlTests {

using Testing::TTestTFTControl;

/// A view of 40 x 20 raster cells.
class TPaintedView : public Testing::TRasterTestView
{
public:
    TPaintedView()
        : TRasterTestView(40, 20)
    {}
};

/// A test element whose size may change, unless it is marked fixed.
class TSizedControl : public TTestTFTControl
{
public:
    using TTestTFTControl::TTestTFTControl;
    // Handed to ControlClass as its creator, so the view's vector makes elements of this type and
    // the casts in Sized succeed.
    static std::unique_ptr<Bo_ns::IQXMClass> Create(Bo_ns::IBlockObject* parent,
                                                    Bo_ns::TQXMClassInfo**)
    {
        return std::make_unique<TSizedControl>(parent);
    }
    bool IsResizable() const override { return !Fixed; }
    void ClearDisplayRect() override { ++ClearedDisplayRects; }
    bool Fixed = false;
    int ClearedDisplayRects = 0;
};

/// The surface inside a window beside a line edit that holds the focus at first; at zoom 1.0
/// a view unit is 4 x 4 surface pixels.
class TFTConfigSurfaceTest : public Testing::TQXMDataTest
{
protected:
    // Sets up the parameter types, which the destructor takes down again, and lays out the window
    // so that the edit and the surface do not overlap.
    TFTConfigSurfaceTest()
    {
        Qxm_ctrls::InitParamTypeInfos();
        Host.resize(400, 200);
        Edit.setGeometry(0, 0, 40, 20);
        Designer.move(0, 30);
        // The numbers are left, top, right and bottom in view units, so Left covers the pixels
        // from (8, 16) to (48, 56) at zoom 1.0.
        Left = Sized(View.Add({2, 4, 12, 14}));
        Middle = Sized(View.Add({14, 4, 24, 14}));
        Right = Sized(View.Add({26, 2, 38, 18}));
        // Left and Right get the same type, while Middle keeps its default; the Shift click
        // depends on this.
        Right->ElemType = 2;
        Left->ElemType = 2;
        Designer.SetTFTView(&View);
        // Connected last, so nothing done during the setup can be counted in Changes.
        Designer.OnSelectionChanged = [this](Qxmtftgui::TTFTConfigCtrl*) { ++Changes; };
    }
    ~TFTConfigSurfaceTest() override { Qxm_ctrls::DeinitParamTypeInfos(); }
    // Gives null for an element of another type.
    static TSizedControl* Sized(TTestTFTControl* control)
    {
        return dynamic_cast<TSizedControl*>(control);
    }
    /// Shows the window with the focus on the line edit or on the surface.
    void Show(bool focusSurface = true)
    {
        Host.show();
        QApplication::setActiveWindow(&Host);
        // A failed ASSERT leaves this helper only; the calling test goes on.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&Host));
        if (focusSurface)
            Designer.setFocus();
        else
            Edit.setFocus();
    }
    void Click(QPoint at, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        // The events go to the viewport, because in a Qt scroll area that is the widget which
        // receives the mouse.
        QTest::mouseClick(Designer.viewport(), Qt::LeftButton, modifiers, at);
    }
    void Move(QPoint at)
    {
        // Sent without a pressed button, so the surface sees hovering and not dragging.
        QMouseEvent event(QEvent::MouseMove, QPointF(at), Designer.mapToGlobal(QPointF(at)),
                          Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(Designer.viewport(), &event);
    }
    void Wheel(int delta)
    {
        // A delta of 120 is one step of an ordinary wheel.
        QWheelEvent event(QPointF(10, 10), QPointF(10, 10), QPoint(), QPoint(0, delta),
                          Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(Designer.viewport(), &event);
    }
    /// Lets every click prepare a drag of the selection.
    void AllowDrags()
    {
        Designer.OnCanBeginDrag = [](Qxmtftgui::TTFTConfigCtrl*, bool& allow) { allow = true; };
    }
    Qxmtftgui::TQXMTFTCtrlDragObject& Drag() { return *Designer.GetDragObject(); }

    // Declared before View, so it exists when the view makes its first control and outlives the
    // last one.
    Testing::TTestTFTControlClass ControlClass{&TSizedControl::Create};
    TPaintedView View;
    TSizedControl* Left = nullptr;
    TSizedControl* Middle = nullptr;
    TSizedControl* Right = nullptr;
    int Changes = 0;
    // The edit and the surface are members and also children of Host. Being declared after it,
    // they are destroyed first and leave their parent, so Host does not try to delete them.
    QWidget Host;
    QLineEdit Edit{&Host};
    Qxmtftgui::TTFTConfigCtrl Designer{&Host};
};

TEST_F(TFTConfigSurfaceTest, AFirstClickOnTheUnfocusedSurfaceOnlyFocusesItTheSecondSelects)
{
    Show(false);
    ASSERT_FALSE(Designer.hasFocus());
    // Pixel (13, 21) is view unit (3, 5), which lies inside Left.
    Click(QPoint(13, 21));
    EXPECT_TRUE(Designer.hasFocus());
    EXPECT_TRUE(Designer.GetSelectedControls().empty());
    EXPECT_EQ(Changes, 0);
    Click(QPoint(13, 21));
    // The same click now selects, since the surface already has the focus.
    EXPECT_EQ(Designer.GetSelectedControls(), std::vector<Qvd_ns::ITFTControl*>{Left});
    EXPECT_EQ(Changes, 1);
}

TEST_F(TFTConfigSurfaceTest, AClickOnEmptySpaceClearsTheSelectionAndNotifiesOnce)
{
    ASSERT_TRUE(Left && Middle && Right);
    Show();
    // A selection made from code does not notify: after these two calls and the click the count is
    // 1.
    Designer.SetControlSelected(Left, true);
    Designer.SetControlSelected(Middle, true);
    // Pixel (100, 2) is view unit (25, 0), above all three controls.
    Click(QPoint(100, 2));
    EXPECT_TRUE(Designer.GetSelectedControls().empty());
    EXPECT_EQ(Changes, 1);
}

TEST_F(TFTConfigSurfaceTest, ThePlainCtrlAndShiftClicksFollowTheSelectionRules)
{
    Show();
    AllowDrags();
    // Controls by number: 0 Left, 1 Middle, 2 Right (0 and 2 share their type). The drag
    // mode is that of the drag the click prepares: 0 after a change to several controls.
    struct TStep
    {
        int Control;
        Qt::KeyboardModifiers Modifiers;
        std::vector<int> Selected;
        int Changes;
        std::int32_t Mode;
    };
    // Ctrl toggles a single control: it adds Middle in the second step and removes Left in the
    // fourth. A plain click on the only selected control leaves the count at 3. The Shift click on
    // Right replaces Middle by the controls of Right's type, Left and Right, and raises the count
    // by two.
    const TStep steps[] = {
        {0, Qt::NoModifier, {0}, 1, 4},
        {1, Qt::ControlModifier, {0, 1}, 2, 0},
        // A plain click on a selected control keeps the selection for a drag.
        {0, Qt::NoModifier, {0, 1}, 2, 4},
        {0, Qt::ControlModifier, {1}, 3, 4},
        {1, Qt::NoModifier, {1}, 3, 4},
        {2, Qt::ShiftModifier, {0, 2}, 5, 0},
    };
    TSizedControl* const controls[3] = {Left, Middle, Right};
    // IsSelected is called through the interface that the drawers use, which must agree with the
    // list of selected controls.
    Qxmtftgui::ITFTDrawerSurface& surface = Designer;
    for (const TStep& step : steps) {
        const Qvd_ns::TTFTRect r = controls[step.Control]->Rect;
        // Six pixels in from the top left corner is one unit inside the control and far from its
        // grip, so the click means a move and not a resize.
        Click(QPoint(r.Left * 4 + 6, r.Top * 4 + 6), step.Modifiers);
        std::vector<Qvd_ns::ITFTControl*> expected;
        for (int number : step.Selected)
            expected.push_back(controls[number]);
        EXPECT_EQ(Designer.GetSelectedControls(), expected) << step.Control;
        EXPECT_EQ(Changes, step.Changes) << step.Control;
        EXPECT_EQ(Drag().GetMode(), step.Mode) << step.Control;
        // The drag object holds the selected controls even in the steps where its mode is 0.
        EXPECT_EQ(Drag().ObjectCount(), expected.size()) << step.Control;
        for (TSizedControl* control : controls)
            EXPECT_EQ(surface.IsSelected(control),
                      std::find(expected.begin(), expected.end(), control) != expected.end());
    }
}

TEST_F(TFTConfigSurfaceTest, AClickOnTheGripResizesElsewhereMovesWithTheGrabOffset)
{
    Show();
    AllowDrags();
    // Left ends at pixels (48, 56); its grip is the triangle of legs 20 pixels there.
    Click(QPoint(46, 54));
    // The click is 2 pixels away from both ends, so it hits the grip. Mode 5 is a resize; the
    // click further down gives mode 4, a move.
    EXPECT_EQ(Drag().GetMode(), 5);
    EXPECT_EQ(Drag().GetOffset(), (Qvd_ns::TTFTPoint{0, 0}));
    // The change of size, none before the first move.
    EXPECT_EQ(Drag().GetParam<std::int32_t>(u"DROPRECT_W"), 0);
    EXPECT_EQ(Drag().GetParam<std::int32_t>(u"DROPRECT_H"), 0);
    // The position is the control's top left corner in view units, not the place of the click.
    EXPECT_EQ(Drag().GetPosition(), (Qvd_ns::TTFTPoint{2, 4}));
    EXPECT_EQ(Drag().GetGrabbed(), Left);
    Click(QPoint(13, 21));
    EXPECT_EQ(Drag().GetMode(), 4);
    // Pixel (13, 21) is unit (3, 5); less Left's corner (2, 4) this leaves the offset (1, 1),
    // which a move needs to keep the control under the mouse where it was grabbed.
    EXPECT_EQ(Drag().GetOffset(), (Qvd_ns::TTFTPoint{1, 1}));
    EXPECT_EQ(Drag().GetParam<std::int32_t>(u"DROPRECT_X"), 0);
    EXPECT_EQ(Drag().GetParam<std::int32_t>(u"DROPRECT_Y"), 0);
    EXPECT_TRUE(Drag().HoldsControl(Left));
    EXPECT_FALSE(Drag().HoldsControl(Middle));
    // This point is 18 pixels from both ends. The next one is 22 pixels above the lower end and
    // misses the grip, and the end point (48, 56) itself does not count either.
    EXPECT_TRUE(Designer.IsOnResizeGrip(Left, 30, 38));
    EXPECT_FALSE(Designer.IsOnResizeGrip(Left, 30, 34));
    EXPECT_FALSE(Designer.IsOnResizeGrip(Left, 48, 56));
}

TEST_F(TFTConfigSurfaceTest, AFixedSizeControlNeverShowsTheResizeCursor)
{
    Left->Fixed = true;
    EXPECT_FALSE(Designer.IsOnResizeGrip(Left, 46, 54));
    Move(QPoint(46, 54));
    // The position is that of the grip, so the plain arrow is due to the fixed size alone.
    EXPECT_EQ(Designer.cursor().shape(), Qt::ArrowCursor);
    Left->Fixed = false;
    Move(QPoint(45, 54));
    EXPECT_EQ(Designer.cursor().shape(), Qt::SizeFDiagCursor);
    EXPECT_EQ(Designer.GetLastMousePos(), QPoint(45, 54));
    // Leaving the surface sets the remembered position back to (0, 0), so no stale hover position
    // stays behind.
    QEvent leave(QEvent::Leave);
    QCoreApplication::sendEvent(&Designer, &leave);
    EXPECT_EQ(Designer.GetLastMousePos(), QPoint(0, 0));
}

TEST_F(TFTConfigSurfaceTest, WithoutAnOwnerThatAllowsItNoDragIsPrepared)
{
    Show();
    // OnCanBeginDrag is not set. The selection works all the same, but the drag object stays empty
    // in mode 0.
    Click(QPoint(13, 21));
    EXPECT_EQ(Designer.GetSelectedControls(), std::vector<Qvd_ns::ITFTControl*>{Left});
    EXPECT_EQ(Drag().GetMode(), 0);
    EXPECT_EQ(Drag().ObjectCount(), 0u);
}

TEST_F(TFTConfigSurfaceTest, SixtyWheelStepsReachEachZoomLimit)
{
    // Sixty steps are more than the range needs, so the surplus ones also show that the zoom stops
    // at its limit.
    for (int i = 0; i < 60; ++i)
        Wheel(120);
    EXPECT_DOUBLE_EQ(Designer.GetZoom(), 2.0);
    for (int i = 0; i < 60; ++i)
        Wheel(-120);
    EXPECT_DOUBLE_EQ(Designer.GetZoom(), 0.1);
    // A zoom set from code is held to the same limit as the wheel.
    Designer.SetZoom(7);
    EXPECT_DOUBLE_EQ(Designer.GetZoom(), 2.0);
}

TEST_F(TFTConfigSurfaceTest, ScreenToViewTruncatesAndTheSizeFollowsTheZoom)
{
    // At zoom 1.0 a unit has 4 pixels: 7 / 4 = 1.75 gives 1 and 9 / 4 = 2.25 gives 2. At 0.5 it
    // has 2 pixels, so the same point gives 3 and 4.
    EXPECT_EQ(Designer.ScreenToView(7, 9), (Qvd_ns::TTFTPoint{1, 2}));
    Designer.SetZoom(0.5);
    EXPECT_EQ(Designer.ScreenToView(7, 9), (Qvd_ns::TTFTPoint{3, 4}));
    std::int32_t width = 0;
    std::int32_t height = 0;
    Designer.GetControlSize(width, height);
    // The view's 40 x 20 cells at 2 pixels each.
    EXPECT_EQ(width, 80);
    EXPECT_EQ(height, 40);
}

TEST_F(TFTConfigSurfaceTest, TheDrawSettingsStartAtTheirDefaultsAndTheBackgroundGivesOpaqueARGB)
{
    // Held by reference, so the later checks see each change without asking again.
    const Qxmtftgui::TTFTDrawSettings& settings = Designer.GetDrawSettings();
    EXPECT_EQ(settings.Background, 0x808080u);
    EXPECT_EQ(settings.Grid, 0x808080u);
    EXPECT_EQ(settings.Selection, Platform::Ui::clHighlight);
    EXPECT_EQ(settings.Drop, Platform::Ui::clHighlight);
    EXPECT_EQ(settings.Track, 0xF0CAA6u);
    EXPECT_EQ(settings.Deny, 0x0000FFu);
    EXPECT_EQ(settings.Allow, 0x00FF00u);
    // Before a colour is set this is opaque black, although the Background setting starts at
    // 0x808080.
    EXPECT_EQ(Designer.GetBackgroundARGB(), 0xFF000000u);
    Designer.SetColorBG(0x0000FF);
    // Colour values carry red in the low byte, so 0x0000FF is red and becomes 0xFFFF0000 in ARGB
    // order.
    EXPECT_EQ(Designer.GetBackgroundARGB(), 0xFFFF0000u);
    EXPECT_EQ(settings.Background, 0x0000FFu);
    // A system colour is a symbolic value; it stays so in the setting and is resolved when the
    // ARGB value is asked for.
    Designer.SetColorBG(Platform::Ui::clHighlight);
    EXPECT_EQ(Designer.GetBackgroundARGB(),
              Platform::Ui::ColorToARGB(Platform::Ui::clHighlight) | 0xFF000000u);
    Designer.SetColorAllow(0x123456);
    EXPECT_EQ(settings.Allow, 0x123456u);
}

TEST_F(TFTConfigSurfaceTest, TheFontColourIsThePalettesTextAndTheOriginalHeightTakesTheFactor)
{
    EXPECT_EQ(Designer.GetColorFont(), Platform::Ui::clWindowText);
    Designer.SetColorFont(0x0000FF);
    EXPECT_EQ(Designer.GetColorFont(), 0x0000FFu);
    // Both text roles of the palette change together.
    EXPECT_EQ(Designer.palette().color(QPalette::WindowText), QColor(0xFF, 0, 0));
    EXPECT_EQ(Designer.palette().color(QPalette::Text), QColor(0xFF, 0, 0));
    Designer.setGeometry(0, 0, 100, 60);
    EXPECT_FLOAT_EQ(Designer.GetHeightFactor(), 1.0f);
    EXPECT_EQ(Designer.GetOriginalHeight(), 60);
    Designer.SetHeightFactor(4.0f);
    // The widget's height times the factor: 60 * 4 = 240.
    EXPECT_EQ(Designer.GetOriginalHeight(), 240);
}

TEST_F(TFTConfigSurfaceTest, TheSelectionColourFollowsTheFocus)
{
    Show();
    EXPECT_EQ(Designer.GetDrawSettings().Selection, Platform::Ui::clHighlight);
    Edit.setFocus();
    // Losing the focus replaces the selection colour in the settings themselves, so a drawer that
    // reads them needs no focus check of its own.
    EXPECT_EQ(Designer.GetDrawSettings().Selection, Platform::Ui::clGrayText);
    Designer.setFocus();
    EXPECT_EQ(Designer.GetDrawSettings().Selection, Platform::Ui::clHighlight);
}

TEST_F(TFTConfigSurfaceTest, WithoutAViewAClickDoesNothingAndTheSizeIsThatOf255Units)
{
    Qxmtftgui::TTFTConfigCtrl unbound;
    // Without a view the size is taken for 255 units each way, and 255 * 4 = 1020.
    EXPECT_EQ(unbound.size(), QSize(1020, 1020));
    Show();
    Designer.SetTFTView(nullptr);
    Click(QPoint(20, 20));
    EXPECT_EQ(Changes, 0);
    EXPECT_TRUE(Designer.hasFocus());
    std::int32_t width = 0;
    std::int32_t height = 0;
    unbound.GetControlSize(width, height);
    EXPECT_EQ(width, 1020);
    EXPECT_EQ(height, 1020);
}

TEST_F(TFTConfigSurfaceTest, BindingAViewForgetsTheSelection)
{
    Designer.SetControlSelected(Middle, true);
    // Binding the view that is already bound still clears the selection, so callers cannot use it
    // as a harmless repeat.
    Designer.SetTFTView(&View);
    EXPECT_TRUE(Designer.GetSelectedControls().empty());
    Designer.SetControlSelected(Middle, true);
    Designer.SetTFTView(nullptr);
    EXPECT_TRUE(Designer.GetSelectedControls().empty());
}

TEST_F(TFTConfigSurfaceTest, KeysGoUnchangedToTheOwner)
{
    std::uint16_t key = Platform::Ui::VK_LEFT;
    // Without a handler the key comes back unchanged.
    Designer.DoHandleKeyDown(key, Platform::Ui::ssCtrl);
    EXPECT_EQ(key, Platform::Ui::VK_LEFT);
    Platform::Ui::TShiftState seen = 0;
    // The key is passed by reference, so the owner can change it; the modifiers are passed by
    // value.
    Designer.OnControlsKeyDown = [&seen](Qxmtftgui::TTFTConfigCtrl*, Platform::Ui::TVirtualKey& k,
                                         Platform::Ui::TShiftState shift) {
        seen = shift;
        k = 0;
    };
    // Goes the whole way from a Qt key event to the handler and checks that Qt's Ctrl modifier
    // arrives as ssCtrl.
    QTest::keyClick(&Designer, Qt::Key_Left, Qt::ControlModifier);
    EXPECT_EQ(seen, Platform::Ui::ssCtrl);
}

TEST_F(TFTConfigSurfaceTest, DragsOverAndDropsReachTheOwnerInViewUnitsAndAreForgottenAfter)
{
    // An editor drag that comes from the line edit and not from a design surface.
    Qxm_ctrls::TQXMEditCtrlDragObject foreign(PlatformQt::ToControlHandle(&Edit), nullptr);
    bool accept = false;
    // Without the events the surface leaves drags alone.
    Designer.DoHandleDragOver(&foreign, 40, 80, Basecontrol::dsDragEnter, accept);
    EXPECT_EQ(Designer.GetCurrentDragObject(), nullptr);

    std::vector<std::string> calls;
    Designer.OnControlsDragOver =
        [&calls](Qxmtftgui::TTFTConfigCtrl*, Qxm_ctrls::TQXMEditCtrlDragObject* object,
                 std::int32_t x, std::int32_t y, Platform::Ui::TDragState state, bool& ok) {
            calls.push_back("over " + std::to_string(x) + "," + std::to_string(y) + " "
                            + std::to_string(state) + (object ? "" : " none"));
            ok = true;
        };
    Designer.OnControlsDrop = [&calls](Qxmtftgui::TTFTConfigCtrl*,
                                       Qxm_ctrls::TQXMEditCtrlDragObject* object, std::int32_t x,
                                       std::int32_t y) {
        calls.push_back("drop " + std::to_string(x) + "," + std::to_string(y)
                        + (object ? "" : " none"));
    };
    // Pixel (40, 81) is reported as unit (10, 20), since 81 / 4 = 20.25 is truncated; the drop at
    // (8, 12) becomes (2, 3).
    Designer.DoHandleDragOver(&foreign, 40, 81, Basecontrol::dsDragEnter, accept);
    EXPECT_TRUE(accept);
    ASSERT_NE(Designer.GetCurrentDragObject(), nullptr);
    EXPECT_FALSE(Designer.GetCurrentDragObject()->IsTFTControlDrag());
    Designer.DoHandleDragDrop(&foreign, 8, 12);
    // The drop has reached the owner with its object, and afterwards the surface no longer holds
    // it.
    EXPECT_EQ(Designer.GetCurrentDragObject(), nullptr);
    EXPECT_EQ(calls, (std::vector<std::string>{"over 10,20 0", "drop 2,3"}));

    // A source of another kind leaves the surface's own object remembered.
    Platform::Ui::TDragControlObject plain(PlatformQt::ToControlHandle(&Edit));
    // Nothing is remembered after the drop, so a source of the wrong kind yields the surface's own
    // object. After a usable source has been taken, the same call yields that one.
    EXPECT_EQ(Designer.TakeDragObject(&plain), Designer.GetDragObject());
    EXPECT_EQ(Designer.TakeDragObject(&foreign), &foreign);
    EXPECT_EQ(Designer.TakeDragObject(&plain), &foreign);
    // A cancelled drag is forgotten just as a dropped one is.
    Designer.DoHandleDragCanceled();
    EXPECT_EQ(Designer.GetCurrentDragObject(), nullptr);
}

TEST_F(TFTConfigSurfaceTest, AnElementTypeOfAnotherSchemaDraggedInIsNoInsert)
{
    // An empty handler is enough, but there has to be one, because without it the surface ignores
    // the drag.
    Designer.OnControlsDragOver = [](Qxmtftgui::TTFTConfigCtrl*, Qxm_ctrls::TQXMEditCtrlDragObject*,
                                     std::int32_t, std::int32_t, Platform::Ui::TDragState,
                                     bool&) {};
    Qxmtftgui::TQXMTFTCtrlDragObject incoming(PlatformQt::ToControlHandle(&Edit));
    // Middle is a control and not an element type, so it remains unsuitable when the schema number
    // is corrected below.
    incoming.AddSrcBlockObject(Middle, false);
    (void)incoming.SetParam<std::int32_t>(u"IDSchemaType", 27);
    bool accept = false;
    Designer.DoHandleDragOver(&incoming, 4, 4, Basecontrol::dsDragEnter, accept);
    EXPECT_EQ(incoming.GetMode(), 0);
    // The right schema with a first object that is no element type is no insert either.
    (void)incoming.SetParam<std::int32_t>(u"IDSchemaType", 28);
    Designer.DoHandleDragOver(&incoming, 4, 4, Basecontrol::dsDragEnter, accept);
    EXPECT_EQ(incoming.GetMode(), 0);
    // A drag that is no insert is still remembered as the current one.
    EXPECT_EQ(Designer.GetCurrentDragObject(), &incoming);

    // An element type of the right schema first in the list is an insert of that type.
    Qvd_ns::TQVIDProvider button(nullptr, u"Button", 2, nullptr, Qvd_ns::GetIDScheme(28), nullptr);
    Qxmtftgui::TQXMTFTCtrlDragObject insert(PlatformQt::ToControlHandle(&Edit));
    insert.AddSrcBlockObject(&button, false);
    (void)insert.SetParam<std::int32_t>(u"IDSchemaType", 28);
    Designer.DoHandleDragOver(&insert, 4, 4, Basecontrol::dsDragEnter, accept);
    EXPECT_EQ(insert.GetMode(), 1);
    // The type is the ID of the dragged provider, 2.
    EXPECT_EQ(insert.GetElemType(), std::optional<std::uint32_t>(2));
    EXPECT_EQ(insert.GetDefaultSize(), (Qvd_ns::TTFTSize{4, 2}));
    (void)Designer.TakeDragObject(nullptr);
}

TEST_F(TFTConfigSurfaceTest, TheDragObjectsLimitsDefaultAndItsResetClearsTheDrag)
{
    Qxmtftgui::TQXMTFTCtrlDragObject& drag = Drag();
    // Null limits make the default, smallest and largest size the same 4 x 2 units.
    drag.SetSizeLimits(nullptr);
    EXPECT_EQ(drag.GetDefaultSize(), (Qvd_ns::TTFTSize{4, 2}));
    EXPECT_EQ(drag.GetMinSize(), (Qvd_ns::TTFTSize{4, 2}));
    EXPECT_EQ(drag.GetMaxSize(), (Qvd_ns::TTFTSize{4, 2}));
    Designer.SetControlSelected(Left, true);
    // The arguments are the mode, the grab offset in view units and the grabbed control.
    Designer.BeginDragControls(5, {1, 2}, Left);
    EXPECT_EQ(drag.GetMode(), 5);
    EXPECT_EQ(drag.GetOffset(), (Qvd_ns::TTFTPoint{1, 2}));
    // A prepared drag is not yet the current one; that is kept for drags coming in over the
    // surface.
    EXPECT_EQ(Designer.GetCurrentDragObject(), nullptr);
    Platform::Ui::TDragControlObject* carried = nullptr;
    // The object to carry is returned through the reference and is the surface's own, so it must
    // not be deleted by the receiver.
    Designer.DoStartDrag(carried);
    EXPECT_EQ(carried, &drag);
    drag.Reset();
    EXPECT_EQ(drag.GetMode(), 0);
    EXPECT_EQ(drag.GetOffset(), (Qvd_ns::TTFTPoint{0, 0}));
    EXPECT_EQ(drag.GetGrabbed(), nullptr);
    EXPECT_EQ(drag.ObjectCount(), 0u);
    // Reset also clears the display rectangle of the control it held, once, and then lets go of
    // it.
    EXPECT_EQ(Left->ClearedDisplayRects, 1);
}

TEST_F(TFTConfigSurfaceTest, AZoomInAScrollBoxScrollsFromTheAnchorAfterTheNextFrame)
{
    Qxmgrid::TQXMScrollBox box;
    box.resize(200, 200);
    auto* surface = new Qxmtftgui::TTFTConfigCtrl();
    box.setWidget(surface);
    box.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&box));
    box.horizontalScrollBar()->setValue(100);
    box.verticalScrollBar()->setValue(50);
    // The mouse position is the anchor of the zoom, so it must be known to the surface before
    // SetZoom.
    QMouseEvent move(QEvent::MouseMove, QPointF(300, 200), surface->mapToGlobal(QPointF(300, 200)),
                     Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(surface->viewport(), &move);
    surface->SetZoom(2.0);
    // Both bars go to 0, so the values checked below can come only from DoRenderFinished.
    box.horizontalScrollBar()->setValue(0);
    box.verticalScrollBar()->setValue(0);
    // Recorded in view units at the old zoom: scroll (100, 50), mouse (300, 200).
    surface->DoRenderFinished();
    // From the scroll position to the mouse it is (200, 150) pixels, or (50, 37.5) units at 4
    // pixels each. At zoom 2.0 a unit has 8 pixels, which gives (400, 300).
    EXPECT_EQ(box.horizontalScrollBar()->value(), 400);
    EXPECT_EQ(box.verticalScrollBar()->value(), 300);
    box.horizontalScrollBar()->setValue(7);
    // The anchor is used up by the first frame, so a later one leaves the user's scrolling alone.
    surface->DoRenderFinished();
    EXPECT_EQ(box.horizontalScrollBar()->value(), 7);
}

TEST(TFTConfigCtrlRendererTest, TheRenderThreadFlagChoosesTheRenderersThread)
{
    for (const bool threaded : {false, true}) {
        Qxmtftgui::TTFTConfigCtrl surface(nullptr, threaded);
        // The cast also checks that the GL renderer is chosen for both values of the flag.
        auto* renderer = dynamic_cast<Basecontrol::TQXMBaseControlRenderGL*>(surface.GetRenderer());
        ASSERT_NE(renderer, nullptr);
        EXPECT_EQ(renderer->IsThreaded(), threaded);
        ASSERT_NE(surface.GetDrawer(), nullptr);
    }
}

}  // namespace TFTConfigCtrlTests

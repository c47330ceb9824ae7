/*
 * Draws views through the GL drawer into a recording renderer and reads back the element tree it
 * leaves behind. Elements are found by an index and a sub number: a control's ID with sub 0 for
 * its body and higher subs for its extras, and indexes from 0x1000 up for what belongs to the view
 * itself, such as the root, the screen, the hint and the drag preview. Tests change the view, the
 * selection or the drag between calls of DrawView, since each frame updates the elements kept from
 * the one before.
 */
#include "TFTDrawerFixture.h"

#include <Components/QXMQVControls/QXMTFTGui/TFTControlGLDrawer.h>
#include <QXMUtil/TestSupport/CapturedFormatter.h>

#include <gtest/gtest.h>

namespace TFTDrawerTests {

using Qxmtftgui::MakeElemID;
using Testing::TRecordingElem;

class TFTControlGLDrawerTest : public Testing::TQXMDataTest
{
protected:
    TFTControlGLDrawerTest() { Drawer.SetTargetSize(250, 250); }

    // Gives null when no such element exists. The static cast holds because the fixture's renderer
    // is what creates the elements. A later frame may delete the element, so look it up again
    // after each DrawView instead of keeping the pointer.
    TRecordingElem* Elem(std::uint32_t index, std::uint32_t sub)
    {
        Qxmqvgl::TGLElemInfo* record = Drawer.GetElemManager()->FindElem(MakeElemID(index, sub));
        return record ? static_cast<TRecordingElem*>(record->GetElement()) : nullptr;
    }
    // A missing record gives 0xFFFFFFFF, which has each bit set, so a mask test on the result
    // means something only for an element known to exist.
    std::uint32_t Mode(std::uint32_t index)
    {
        Qxmqvgl::TGLElemInfo* record = Drawer.GetElemManager()->FindElem(MakeElemID(index, 0));
        return record ? record->GetMode() : 0xFFFFFFFF;
    }

    TCapturedFormatter Log{u"-debug:0xFFFF7"};
    Testing::TTestTFTControlClass ControlClass{&TDrawnControl::Create};
    TDrawnView View;
    TTestSurface Surface;
    Testing::TRecordingTFTRenderer Renderer;
    TWindowlessControl Window;
    Basecontrol::TQXMBaseControlRenderer BaseRenderer{&Window, false};
    // Declared last because it holds pointers to the surface and both renderers: members are built
    // in order and destroyed in reverse, so the drawer goes first.
    Qxmtftgui::TTFTControlGLDrawer Drawer{&Surface, &BaseRenderer, &Renderer};
};

TEST_F(TFTControlGLDrawerTest, WithoutAViewTheScreenShowsTheNoViewHintCentred)
{
    EXPECT_TRUE(Drawer.DrawView(nullptr));
    TRecordingElem* root = Elem(0x1000, 0);
    TRecordingElem* screen = Elem(0x1001, 0);
    TRecordingElem* hint = Elem(0x1003, 0);
    ASSERT_TRUE(root && screen && hint);
    EXPECT_EQ(root->Parent, &Renderer.Root);
    EXPECT_EQ(root->Color(2), 0xFF808080u);
    EXPECT_EQ(screen->Parent, root);
    EXPECT_EQ(screen->Width, 250.0f);
    EXPECT_EQ(screen->Height, 250.0f);
    EXPECT_EQ(screen->Depth, 1.0f);
    EXPECT_EQ(screen->Color(2), 0xFF808080u);
    EXPECT_EQ(hint->Parent, screen);
    EXPECT_EQ(hint->Kind, 1001);
    // Half of the 250 by 250 target size set in the fixture's constructor.
    EXPECT_EQ(hint->X, 125.0f);
    EXPECT_EQ(hint->Y, 125.0f);
    EXPECT_EQ(hint->Alignment, 4);
    EXPECT_EQ(hint->FontSize, 9.0f);
    EXPECT_EQ(hint->Color(4), 0xFF000000u);
    EXPECT_EQ(hint->Text, "No TFT View selected. Please add or select one using the list control "
                          "on the left side.");
    EXPECT_EQ(Renderer.Areas, 1);
}

TEST_F(TFTControlGLDrawerTest, AnEmptyViewShowsItsHintUntilAControlArrives)
{
    Drawer.DrawView(&View);
    ASSERT_NE(Elem(0x1003, 0), nullptr);
    EXPECT_EQ(Elem(0x1003, 0)->Text, "This TFT View is empty. Drag elements from the List on the "
                                     "right side and place them here.");
    View.Add({10, 10, 60, 30});
    // The view is the same object as before, so the hint must go because of the new control and
    // not because of a change of view.
    Drawer.DrawView(&View);
    EXPECT_EQ(Elem(0x1003, 0), nullptr);
    TRecordingElem* control = Elem(1, 0);
    ASSERT_NE(control, nullptr);
    EXPECT_EQ(control->Text, "TFT Element");
    EXPECT_EQ(control->Color(2), 0x00FFFFFFu);
    EXPECT_EQ(control->Color(4), 0xFF000000u);
    EXPECT_EQ(control->X, 10.0f);
    // Control rectangles hold edges, not sizes: left 10 and right 60 make a width of 50.
    EXPECT_EQ(control->Width, 50.0f);
}

TEST_F(TFTControlGLDrawerTest, ElementsLiveOnFromFrameToFrame)
{
    View.Add({10, 10, 60, 30});
    Drawer.DrawView(&View);
    // Counted after the first frame, which has to create the elements; the two frames that follow
    // must reuse them.
    const int created = Renderer.Created;
    Drawer.DrawView(&View);
    Drawer.DrawView(&View);
    EXPECT_EQ(Renderer.Created, created);
}

TEST_F(TFTControlGLDrawerTest, ASelectedControlGetsAFrameBehindItThatGoesWithTheSelection)
{
    Qxmtftgui::TTFTDrawSettings settings;
    settings.Selection = 0x0000FF;  // red as a platform colour
    Drawer.SetDrawSettings(settings);
    TDrawnControl* control = View.Add({10, 20, 60, 40});
    Surface.Selected.insert(control);
    Drawer.DrawView(&View);
    TRecordingElem* frame = Elem(1, 6);
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame->Parent, Elem(1, 0));
    // The frame is placed relative to its control and reaches one unit past it on each side: the
    // 50 by 20 control gets a 52 by 22 frame at -1, -1. The negative depth puts it behind its
    // parent.
    EXPECT_EQ(frame->X, -1.0f);
    EXPECT_EQ(frame->Y, -1.0f);
    EXPECT_EQ(frame->Width, 52.0f);
    EXPECT_EQ(frame->Height, 22.0f);
    EXPECT_EQ(frame->Depth, -1.0f);
    // A platform colour keeps red in its low byte, so 0x0000FF turns into opaque red, 0xFFFF0000.
    EXPECT_EQ(frame->Color(2), 0xFFFF0000u);
    EXPECT_EQ(Mode(1) & 0x02, 0x02u);
    Surface.Selected.clear();
    Drawer.DrawView(&View);
    EXPECT_EQ(Elem(1, 6), nullptr);
}

TEST_F(TFTControlGLDrawerTest, DraggedControlsAreDrawnTranslucentAndAResizeGrowsTheRectangle)
{
    TDrawnControl* control = View.Add({10, 20, 60, 40});
    TTestDrag drag;
    drag.Controls = {control};
    Surface.Drag = &drag;
    struct TCase
    {
        std::int32_t State;
        float Width;
        float Height;
    };
    // Both states set the translucent mode bits, but only the resize adds the drop's last two
    // values to the size: 50 + 7 = 57 and 20 + 3 = 23.
    const TCase cases[] = {{Qxmtftgui::TFTDragMove, 50, 20}, {Qxmtftgui::TFTDragResize, 57, 23}};
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.State);
        drag.State = c.State;
        drag.Drop = {0, 0, 7, 3};
        Drawer.DrawView(&View);
        EXPECT_EQ(Mode(1) & 0x280, 0x280u);
        EXPECT_EQ(Elem(1, 0)->Width, c.Width);
        EXPECT_EQ(Elem(1, 0)->Height, c.Height);
    }
}

TEST_F(TFTControlGLDrawerTest, AKeyFunctionOverAFreeSpotShowsAButtonPreviewUntilTheDragEnds)
{
    View.Add({10, 20, 60, 40});
    TTestDrag drag;
    drag.TFTDrag = false;
    drag.KeyFunction = true;
    // Lies outside the control, which spans 10 to 60 across and 20 to 40 down, so the spot counts
    // as free.
    drag.Position = {100, 100};
    // Unlike a control's rectangle, this one holds position and size: 90 and 40 come back as the
    // preview's X and Width.
    drag.Drop = {90, 95, 40, 20};
    Surface.Drag = &drag;
    Drawer.DrawView(&View);
    TRecordingElem* preview = Elem(0x1006, 0);
    ASSERT_NE(preview, nullptr);
    EXPECT_EQ(Renderer.AskedKinds.size() > 0, true);
    EXPECT_EQ(preview->X, 90.0f);
    EXPECT_EQ(preview->Width, 40.0f);
    // Far above the depths of the controls, so the preview lies in front of them.
    EXPECT_EQ(preview->Depth, 999.0f);
    EXPECT_EQ(Mode(0x1006) & 0x280, 0x280u);
    ASSERT_NE(Elem(0x1006, 1), nullptr);
    Surface.Drag = nullptr;
    Drawer.DrawView(&View);
    // The preview consists of several elements, so each sub number is checked; one left behind
    // would stay on the screen after the drag.
    for (std::uint32_t sub = 0; sub <= 4; ++sub)
        EXPECT_EQ(Elem(0x1006, sub), nullptr) << sub;
}

TEST_F(TFTControlGLDrawerTest, AKeyFunctionOverAButtonOrWithoutTheButtonTypeShowsNoPreview)
{
    View.Add({10, 20, 60, 40}, 2);
    TTestDrag drag;
    drag.TFTDrag = false;
    drag.KeyFunction = true;
    // Inside the type 2 control, so the button under the pointer is what prevents the preview.
    drag.Position = {20, 25};
    Surface.Drag = &drag;
    Drawer.DrawView(&View);
    EXPECT_EQ(Elem(0x1006, 0), nullptr);
    // Back over a free spot, which leaves the undefined button type as the only reason for showing
    // no preview.
    drag.Position = {100, 100};
    Surface.ButtonDefined = false;
    Drawer.DrawView(&View);
    EXPECT_EQ(Elem(0x1006, 0), nullptr);
}

TEST_F(TFTControlGLDrawerTest, BindingAnotherViewRebuildsEveryElementFromTheRoot)
{
    View.Add({10, 20, 60, 40});
    Drawer.DrawView(&View);
    TRecordingElem* before = Elem(1, 0);
    // This flag asks for the rebuild. The next DrawView carries it out and clears the flag, so it
    // works for one frame only.
    BaseRenderer.SetRenderFlag(Qxmtftgui::TFT_REBUILD_FLAG, true);
    TDrawnView other;
    Drawer.DrawView(&other);
    EXPECT_FALSE(BaseRenderer.TestRenderFlag(Qxmtftgui::TFT_REBUILD_FLAG));
    EXPECT_EQ(Elem(1, 0), nullptr);
    // A single child shows that the new tree replaced the old one instead of being added beside
    // it.
    ASSERT_EQ(Renderer.Root.Children.size(), 1u);
    EXPECT_NE(Elem(0x1003, 0), nullptr);
    (void)before;
}

TEST_F(TFTControlGLDrawerTest, OfTwoOverlappingControlsTheEarlierLiesInFront)
{
    View.Add({10, 10, 60, 40});
    View.Add({30, 20, 90, 50});
    Drawer.DrawView(&View);
    ASSERT_TRUE(Elem(1, 0) && Elem(2, 0));
    // The rectangles share the area from 30 to 60 across and 20 to 40 down, and the greater depth
    // is in front there.
    EXPECT_GT(Elem(1, 0)->Depth, Elem(2, 0)->Depth);
    EXPECT_EQ(Elem(1, 0)->Depth, 102.0f);
}

TEST_F(TFTControlGLDrawerTest, TypeSixMakesNoElement)
{
    View.Add({10, 10, 60, 40}, 6);
    Drawer.DrawView(&View);
    EXPECT_EQ(Elem(1, 0), nullptr);
    EXPECT_EQ(Elem(1, 1), nullptr);
}

TEST_F(TFTControlGLDrawerTest, AFaultInOneLayoutIsLoggedOnceAndEndsTheFrame)
{
    View.Add({10, 10, 60, 40});
    // The middle control fails, so the test can tell what was drawn before the fault from what was
    // given up after it: element 1 exists, element 3 does not.
    View.Add({70, 10, 90, 40})->Throws = true;
    View.Add({100, 10, 120, 40});
    Drawer.DrawView(&View);
    EXPECT_NE(Elem(1, 0), nullptr);
    EXPECT_EQ(Elem(3, 0), nullptr);
    EXPECT_EQ(Log.LinesWith(u"Exception drawing view").size(), 1u);
    EXPECT_EQ(Log.LinesWith(u"broken caption").size() >= 1, true);
}

TEST_F(TFTControlGLDrawerTest, ControlIdsThatReachTheViewElementsAreSkippedAndLoggedOnce)
{
    // These IDs equal the indexes of the root and the screen. Drawing the controls would take over
    // those elements, so the drawer has to leave them out.
    View.Add({10, 10, 60, 40}, 1, 0x1000);
    View.Add({70, 10, 90, 40}, 1, 0x1001);
    Drawer.DrawView(&View);
    EXPECT_NE(Elem(0x1000, 0), nullptr);
    // Kind 1000 shows that the index still belongs to the root and not to a control.
    EXPECT_EQ(Elem(0x1000, 0)->Kind, 1000);
    EXPECT_EQ(
        Log.LinesWith(u"TTFTControlGLDrawer::DrawItems - control id(0x1000) out of range").size(),
        1u);
    // The second bad ID, 0x1001, adds no line of its own.
    EXPECT_EQ(Log.LinesWith(u"out of range").size(), 1u);
}

TEST_F(TFTControlGLDrawerTest, AFreshlySelectedControlAsksForFramesUntilItsFadeEnds)
{
    // The clock moves only when the test advances it, so the fade can be checked at an exact
    // moment. It has to be in place before the first frame, from which the fade is timed.
    Platform::TManualTimeSource time{9'000'000'000, 0};
    const Platform::TTimeSourceScope scope(time);
    TDrawnControl* control = View.Add({10, 10, 60, 40});
    Surface.Selected.insert(control);
    // False means that the drawer wants another frame; a still picture, as in the test without a
    // view, gives true.
    EXPECT_FALSE(Drawer.DrawView(&View));
    time.Advance(150'000);
    Drawer.DrawView(&View);
    EXPECT_TRUE(Elem(1, 9)->Visible);
    // The size is worked out from the edges: 60 - 10 = 50 and 40 - 10 = 30.
    EXPECT_EQ(Elem(1, 9)->Text, "Pos.: 10 x 10\\Size: 50 x 30");
    EXPECT_EQ(Elem(1, 1)->Color(2), 0x800000FFu);
}

TEST(TFTControlGLDrawerAloneTest, WithoutAnElementRendererNothingIsDrawn)
{
    TTestSurface surface;
    Qxmtftgui::TTFTControlGLDrawer drawer(&surface, nullptr);
    // Without a base renderer there is no element manager either, so callers must expect null
    // here. DrawView still reports that it is done.
    EXPECT_EQ(drawer.GetElemManager(), nullptr);
    EXPECT_TRUE(drawer.DrawView(nullptr));
}

}  // namespace TFTDrawerTests

namespace TFTDrawerTests {

TEST_F(TFTControlGLDrawerTest, AProjectViewWithoutDesignTypeOrImageHasTheRootsSize)
{
    // A real project view takes the place of the test view. It names no size of its own, so the
    // screen falls back to the target size of 250 by 250.
    Qvd_ns::TTFTView view(nullptr);
    ASSERT_NE(view.AddControl(1, {5, 6, 25, 16}, -1), nullptr);
    Drawer.DrawView(&view);
    ASSERT_NE(Elem(0x1001, 0), nullptr);
    EXPECT_EQ(Elem(0x1001, 0)->Width, 250.0f);
    EXPECT_EQ(Elem(0x1001, 0)->Height, 250.0f);
    EXPECT_EQ(Elem(0x1002, 0), nullptr);
    // The view holds a control, so the hint for an empty view must not appear.
    EXPECT_EQ(Elem(0x1003, 0), nullptr);
    EXPECT_EQ(Log.LinesWith(u"Exception drawing view").size(), 0u);
}

}  // namespace TFTDrawerTests

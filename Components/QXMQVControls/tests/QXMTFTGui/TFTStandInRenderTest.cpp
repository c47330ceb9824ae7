/*
 * Draws views into images by three routes, the drawer alone, the TTFTConfigCtrl surface and the
 * unit painter, and checks them by single pixels, by comparison with each other and by golden
 * images. In the fixture, Frame stores a callback in the control, requests a paint and lets the
 * renderer call back into the drawer while it shows the result. Time comes from a manual clock, so
 * fades move on only when a test advances it: draw once with the new state, advance, then draw
 * again. The painter route is asynchronous for DrawTFT and DrawTFTView, which ask for a cache and
 * show the view after events have been processed.
 */
#include "TFTDrawerFixture.h"

#include <Components/Controls/BaseControl/BaseControlRenderGL.h>
#include <Components/Controls/Graphics/GpGraphics.h>
#include <Components/QXMObjectEditor/Core/Actions/ParamTypes.h>
#include <Components/QXMQVControls/QXMTFTGui/TFTConfigCtrl.h>
#include <Components/QXMQVControls/QXMTFTGui/TFTControlGLDrawer.h>
#include <Components/QXMQVControls/QXMUnitPainter/UnitPainter.h>
#include <Platform/Base/TimeSource.h>
#include <QXMData/Properties/PropertyInfo.h>
#include <QXMData/Properties/StandardDescriptors.h>
#include <QXMQVData/TestSupport/TFTRenderServices.h>
#include <QXMQVData/TestSupport/TestDevice.h>
#include <QXMQVData/TestSupport/TestIOUnit.h>
#include <QXMQVData/Tft/QXMBitmap.h>
#include <QXMUtil/App/QXMApp.h>
#include <Testing/Qt/GoldenImage.h>

#include <gtest/gtest.h>

#include <QBuffer>
#include <QByteArray>
#include <QCoreApplication>
#include <QImage>
#include <QPainter>
#include <QTest>

#include <functional>
#include <stdexcept>
#include <vector>

namespace TFTDrawerTests {

namespace {

// A windowless control of the root's size whose frame is the drawer's view.
class TDrawingControl : public TWindowlessControl
{
public:
    // The renderer calls this while it produces a frame; with no callback set the control adds
    // nothing to the picture.
    void Render(Basecontrol::IQXMBaseControlRender*) override
    {
        if (OnRender)
            OnRender();
    }
    void GetControlSize(int& width, int& height) override
    {
        width = Width;
        height = Height;
    }
    std::function<void()> OnRender;
    // Tests that draw at another size must change this pair together with the drawer's target size
    // and the size passed to Frame.
    int Width = 250;
    int Height = 250;
};

/// A view that keeps a cache bitmap, as the project's views do.
class TCachedView : public TDrawnView
{
public:
    bool HasBGBitmap() const override { return true; }
    Qvd_ns::TQXMBitmap* GetBGBitmap() override { return &Bitmap; }
    Qvd_ns::TQXMBitmap Bitmap;
};

QImage ImageOf(Qvd_ns::TQXMBitmap& bitmap)
{
    // This constructor wraps the bitmap's memory without copying, with rows of four bytes a pixel.
    // The copy detaches the result, so it stays valid after the bitmap is cleared or destroyed.
    return QImage(reinterpret_cast<const uchar*>(bitmap.GetPixels()), bitmap.GetWidth(),
                  bitmap.GetHeight(), bitmap.GetWidth() * 4, QImage::Format_ARGB32)
        .copy();
}

}  // namespace

// The program's installer and TFT render service, as the program registers them, so frames
// are drawn by the stand-in from the carried support files.
class TFTStandInRenderTest : public Testing::TQXMDataTest
{
protected:
    TFTStandInRenderTest()
    {
        // A constructor cannot use the fatal ASSERT macros, so a service that did not start is
        // recorded here and the test body still runs.
        EXPECT_TRUE(FRender.Started);
        FRenderer = std::make_unique<Basecontrol::TQXMBaseControlRenderGL>(&FControl, false);
        FDrawer = std::make_unique<Qxmtftgui::TTFTControlGLDrawer>(&FSurface, FRenderer.get());
        Qxmtftgui::TTFTDrawSettings settings;
        // Red is the low byte: 0x0000FF shows on screen as the colour (0xFF, 0x00, 0x00), which
        // the selection check below relies on.
        settings.Selection = 0x0000FF;
        FDrawer->SetDrawSettings(settings);
        FDrawer->SetTargetSize(250, 250);
        FDrawer->SetRenderZoom(1.0f);
    }
    ~TFTStandInRenderTest() override
    {
        // The drawer holds a raw pointer to the renderer, so it has to go first.
        FDrawer.reset();
        FRenderer.reset();
    }

    QImage Frame(Qvd_ns::ITFTView* view) { return Frame(view, 250, 250); }
    QImage Frame(Qvd_ns::ITFTView* view, int width, int height)
    {
        // The callback stays in the control after this method returns and keeps the raw view
        // pointer, so a view must outlive any later paint or be replaced by another Frame call.
        // The drawer is tested at call time because a test may have released it.
        FControl.OnRender = [this, view] {
            if (FDrawer)
                FDrawer->DrawView(view);
        };
        FRenderer->RequestPaint();
        QImage screen(width, height, QImage::Format_ARGB32_Premultiplied);
        // Black is what remains wherever the renderer paints nothing, which keeps it apart from
        // the drawer's grey background.
        screen.fill(Qt::black);
        QPainter painter(&screen);
        FRenderer->Show(painter, nullptr);
        // Ended by hand so that no painter is active on the image when it is returned.
        painter.end();
        return screen;
    }

    // Members are built in this order and destroyed in reverse. The clock is in force before the
    // render service starts, and the control class is registered before the view that creates
    // controls through it.
    Platform::TManualTimeSource FTime{7'000'000'000, 0};
    Platform::TTimeSourceScope FTimeScope{FTime};
    Testing::TTFTRenderApp FRender;
    TDrawingControl FControl;
    TTestSurface FSurface;
    std::unique_ptr<Basecontrol::TQXMBaseControlRenderGL> FRenderer;
    std::unique_ptr<Qxmtftgui::TTFTControlGLDrawer> FDrawer;
    Testing::TTestTFTControlClass FControlClass{&TDrawnControl::Create};
    TDrawnView FView;
};

TEST_F(TFTStandInRenderTest, AViewOfThreeControlsMatchesItsGoldenAndRepeatsItsBytes)
{
    ASSERT_NE(FRenderer->GetTFTRenderer(), nullptr);
    TDrawnControl* title = FView.Add({10, 10, 240, 50});
    title->Label = u"Studio 1";
    TDrawnControl* meter = FView.Add({10, 70, 110, 230});
    meter->Label = u"Meter";
    FView.Add({130, 70, 240, 150});
    FSurface.Selected.insert(meter);
    // The guides and the info of the selected control have faded in.
    Frame(&FView);
    // The frame just drawn and thrown away shows the drawer the selection at the old time; only a
    // frame at a later time can show it faded in. The clock then stands still, so the next two
    // frames must be equal byte for byte.
    FTime.Advance(150'000);
    const QImage first = Frame(&FView);
    const QImage second = Frame(&FView);
    EXPECT_EQ(first, second);
    // The point lies outside all three controls and outside the selection, so it shows the plain
    // background.
    EXPECT_EQ(first.pixelColor(5, 5), QColor(0x80, 0x80, 0x80));
    // The selection frame: one unit outside the control, in the selection colour.
    EXPECT_EQ(first.pixelColor(9, 150), QColor(0xFF, 0x00, 0x00));
    Testing::ExpectMatchesGolden(first, "tft-drawer-three-controls");
}

TEST_F(TFTStandInRenderTest, OneControlOfEachTypeIsDrawnByItsLayout)
{
    // Types 1 to 27 in rows of seven cells of 35 x 50 units; at zoom 2 the first 250 x 200
    // units fill the 500 x 400 cut.
    std::vector<TDrawnControl*> controls;
    for (std::int32_t type = 1; type <= 27; ++type) {
        // Type 9, for example, falls in column 1 of row 1 and gets the rectangle (37, 52, 69, 98).
        // The last row ends at 198 and the last column at 244, so no control is cut off.
        const std::int32_t column = (type - 1) % 7;
        const std::int32_t row = (type - 1) / 7;
        const std::int32_t left = 2 + column * 35;
        const std::int32_t top = 2 + row * 50;
        controls.push_back(
            FView.Add({left, top, left + 32, top + 46}, static_cast<std::uint32_t>(type)));
    }
    controls[0]->Label = u"Label";
    FControl.Width = 500;
    FControl.Height = 400;
    FDrawer->SetTargetSize(500, 400);
    FDrawer->SetRenderZoom(2.0f);
    const QImage unselected = Frame(&FView, 500, 400);
    Testing::ExpectMatchesGolden(unselected, "tft-layouts-each-type");
    // Selecting everything at once lets one picture cover the selected look of each layout. The
    // same draw, advance, draw order as for a single selection applies.
    for (TDrawnControl* control : controls)
        FSurface.Selected.insert(control);
    Frame(&FView, 500, 400);
    FTime.Advance(150'000);
    const QImage selected = Frame(&FView, 500, 400);
    // Checked apart from the golden image, so a selection that draws nothing is reported directly.
    EXPECT_NE(selected, unselected);
    Testing::ExpectMatchesGolden(selected, "tft-layouts-each-type-selected");
}

TEST_F(TFTStandInRenderTest, TheSurfacePaintsItsViewIntoACanvasAtItsZoom)
{
    FView.Add({10, 10, 240, 50}, 1)->Label = u"Studio 1";
    FView.Add({10, 70, 110, 230}, 4);
    FView.Add({130, 70, 240, 150}, 26);
    Qxmtftgui::TTFTConfigCtrl surface;
    surface.SetTFTView(&FView);
    surface.SetZoom(0.5);
    int width = 0;
    int height = 0;
    surface.GetControlSize(width, height);
    // At zoom 0.5 the surface uses two pixels to the unit, so 250 units give 500.
    ASSERT_EQ(width, 500);
    ASSERT_EQ(height, 500);
    QImage canvas[2];
    const double scales[2] = {1.0, 2.0};
    // The two canvases differ only in the scale passed, and must come out equal: PaintTo takes the
    // pixel size from the zoom and not from this argument.
    for (int i = 0; i < 2; ++i) {
        canvas[i] = QImage(520, 520, QImage::Format_ARGB32_Premultiplied);
        canvas[i].fill(Qt::black);
        QPainter painter(&canvas[i]);
        surface.PaintTo(10, 10, &painter, scales[i]);
    }
    EXPECT_EQ(*surface.GetDrawer()->CanvasMode(), 1u);
    EXPECT_EQ(canvas[0], canvas[1]);
    // Painting starts at (10, 10) on a canvas 20 pixels larger than the surface, so a border of 10
    // pixels must stay untouched on each side.
    EXPECT_EQ(canvas[0].pixelColor(5, 5), QColor(Qt::black));
    Testing::ExpectMatchesGolden(canvas[0], "tft-surface-paint-to");
    // A null painter has to be accepted quietly; the test passes this step if the call returns.
    surface.PaintTo(0, 0, nullptr, 1.0);
}

TEST_F(TFTStandInRenderTest, TheSurfaceShowsOneControlOfEachTypeAndItsSelection)
{
    // Types 1 to 27 in rows of seven cells of 17 x 25 units: at zoom 1.0, four pixels to the
    // unit, they fill the 500 x 400 cut of the surface.
    std::vector<TDrawnControl*> controls;
    for (std::int32_t type = 1; type <= 27; ++type) {
        // The operators run from left to right: type 9 gives 8 % 7 * 17 = 17 and so left 18, and 8
        // / 7 * 25 = 25 and so top 26. The rightmost edge is 119 units, or 476 pixels, inside the
        // cut.
        const std::int32_t left = 1 + (type - 1) % 7 * 17;
        const std::int32_t top = 1 + (type - 1) / 7 * 25;
        controls.push_back(
            FView.Add({left, top, left + 16, top + 23}, static_cast<std::uint32_t>(type)));
    }
    controls[0]->Label = u"Label";
    Qxmtftgui::TTFTConfigCtrl surface;
    surface.SetTFTView(&FView);
    surface.show();
    // The window must be exposed before a frame is awaited and grabbed.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&surface));
    surface.WaitForFrame();
    EXPECT_EQ(surface.size(), QSize(1000, 1000));
    const QImage unselected = surface.grab(QRect(0, 0, 500, 400)).toImage();
    Testing::ExpectMatchesGolden(unselected, "tft-surface-each-type");
    for (TDrawnControl* control : controls)
        surface.SetControlSelected(control, true);
    // One frame with the selection at the old time, then the clock, then a repaint at the new
    // time. Without the last repaint the grab could still show the state before the fade.
    surface.WaitForFrame();
    FTime.Advance(150'000);
    surface.DoRepaint();
    surface.WaitForFrame();
    const QImage selected = surface.grab(QRect(0, 0, 500, 400)).toImage();
    EXPECT_NE(selected, unselected);
    Testing::ExpectMatchesGolden(selected, "tft-surface-each-type-selected");
}

// A resize starts without a change of size: while the owner refuses the moves the control
// keeps its own size on the surface, and a taken move grows it by what the owner allows.
TEST_F(TFTStandInRenderTest, AResizedControlKeepsItsSizeUntilItsOwnerTakesAMove)
{
    // The drag object's parameters.
    Qxm_ctrls::InitParamTypeInfos();
    // A guard, so the types are released even when an ASSERT leaves the test early. It is declared
    // before the surface and therefore destroyed after it, while the drag object can still need
    // them.
    struct TParamTypes
    {
        ~TParamTypes() { Qxm_ctrls::DeinitParamTypeInfos(); }
    } paramTypes;
    TDrawnControl* control = FView.Add({10, 10, 40, 30}, 2);
    Qxmtftgui::TTFTConfigCtrl surface;
    surface.SetTFTView(&FView);
    surface.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&surface));
    surface.SetControlSelected(control, true);
    surface.WaitForFrame();
    // At zoom 1.0 a unit is four pixels: the control ends at x 160, twice its width at 280.
    const QPoint inside(100, 80);
    const QPoint beyond(200, 80);
    // Taken before the drag starts, as the reference for both later frames; the check after it
    // makes sure that the two probes can be told apart at all.
    const QColor background = surface.grab().toImage().pixelColor(beyond);
    ASSERT_NE(surface.grab().toImage().pixelColor(inside), background);
    // One variable steers the owner's answer: a negative value refuses the move, any other accepts
    // it and is handed back as the allowed growth.
    std::int32_t growth = -1;
    surface.OnControlsDragOver = [&growth](Qxmtftgui::TTFTConfigCtrl*,
                                           Qxm_ctrls::TQXMEditCtrlDragObject* object, std::int32_t,
                                           std::int32_t, Platform::Ui::TDragState, bool& accept) {
        accept = growth >= 0;
        if (accept)
            (void)object->SetParam<std::int32_t>(u"DROPRECT_W", growth);
    };
    surface.BeginDragControls(Qxmtftgui::TQXMTFTCtrlDragObject::ModeResize, {}, control);
    const auto frame = [&surface] {
        // The answer is dropped on purpose, since the picture has to tell whether the move was
        // taken. Both moves use the same position, so only the owner's answer can change the
        // result.
        bool accept = false;
        surface.DoHandleDragOver(surface.GetDragObject(), 150, 80, Basecontrol::dsDragMove, accept);
        surface.WaitForFrame();
        return surface.grab().toImage();
    };
    const QImage refused = frame();
    EXPECT_NE(refused.pixelColor(inside), background);
    EXPECT_EQ(refused.pixelColor(beyond), background);
    // The control's right edge is at 40 units; 15 more bring it to 55, or pixel 220, which is past
    // the probe at x 200.
    growth = 15;
    const QImage taken = frame();
    EXPECT_NE(taken.pixelColor(beyond), background);
    // Ends the drag while the surface and the parameter types still exist.
    surface.DoHandleDragCanceled();
}

TEST_F(TFTStandInRenderTest, WithoutAViewTheStandInShowsTheHint)
{
    // The background is still painted without a view, so the corner is grey and not the black the
    // image was filled with.
    const QImage frame = Frame(nullptr);
    EXPECT_EQ(frame.pixelColor(2, 2), QColor(0x80, 0x80, 0x80));
    Testing::ExpectMatchesGolden(frame, "tft-drawer-no-view");
}

}  // namespace TFTDrawerTests

namespace TFTDrawerTests {

namespace {

QByteArray PngOf(const QImage& image)
{
    QByteArray bytes;
    // The buffer writes straight into the byte array, so the picture is encoded in memory and no
    // file is needed.
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

}  // namespace

TEST_F(TFTStandInRenderTest, APictureShowsItsPngBytesAndOtherBytesShowNothing)
{
    QxmTft::ITFTRenderer* tft = FRenderer->GetTFTRenderer();
    ASSERT_NE(tft, nullptr);
    QImage green(4, 4, QImage::Format_RGB32);
    green.fill(QColor(0x20, 0xC0, 0x40));
    const QByteArray png = PngOf(green);
    // The length 44 counts the text without its terminator. SetImageData receives just a pointer
    // and no length, so the reader has to work out from the bytes themselves whether and how far
    // they are a picture.
    const QByteArray other("not an image at all, but long enough to walk", 44);
    QxmTft::ITFTElem* back = QxmTft::CreateElementOfKind(tft->ElementFactory(), 1000, nullptr);
    ASSERT_NE(back, nullptr);
    back->SetExtent(250, 250);
    back->SetDepth(10);  // in front of the drawer's root
    // An opaque black backing over the whole frame, so that a picture showing nothing leaves black
    // and not the drawer's grey.
    back->ElemColors()->SetColor(0xFF000000, 2);
    QxmTft::ITFTElem* pictures[2] = {};
    const QByteArray* sources[2] = {&png, &other};
    for (int i = 0; i < 2; ++i) {
        pictures[i] = QxmTft::CreateElementOfKind(tft->ElementFactory(), 27, back);
        ASSERT_NE(pictures[i], nullptr);
        ASSERT_NE(pictures[i]->ElemImage(), nullptr);
        // The two pictures cover x 10 to 50 and x 110 to 150, both at y 10 to 50, so the probes at
        // (30, 30) and (130, 30) fall inside them.
        pictures[i]->SetPosition(10.0f + 100.0f * static_cast<float>(i), 10);
        pictures[i]->SetExtent(40, 40);
        pictures[i]->ElemImage()->SetImageData(sources[i]->constData());
    }
    const QImage frame = Frame(nullptr);
    EXPECT_EQ(frame.pixelColor(30, 30), QColor(0x20, 0xC0, 0x40));
    EXPECT_EQ(frame.pixelColor(130, 30), QColor(0, 0, 0));
    // The tree was made by this renderer's factory and is released before the fixture destroys the
    // renderer.
    back->ReleaseElem();
}

TEST_F(TFTStandInRenderTest, AReleasedTreeLeavesTheStandInItsFixedPicture)
{
    TDrawnView view;
    // Builds the drawer's tree first, so that the reset has something to release. The next Frame
    // call also replaces the callback that still refers to the local view.
    Frame(&view);
    FDrawer.reset();
    const QImage frame = Frame(nullptr);
    // The stand-in's own picture: a white frame around four quadrants.
    EXPECT_EQ(frame.pixelColor(0, 0), QColor(0xFF, 0xFF, 0xFF));
    EXPECT_EQ(frame.pixelColor(5, 5), QColor(0xC0, 0x20, 0x20));
}

TEST_F(TFTStandInRenderTest, ThePainterCachesAViewAsItsDesignControlPaintsIt)
{
    TCachedView view;
    view.Add({10, 10, 240, 50}, 1)->Label = u"Studio 1";
    view.Add({10, 70, 110, 230}, 4);
    std::unique_ptr<Qvd_ns::TQXMUnitPainter> painter(
        Basecontrol::TQXMBaseControl::Create<Qvd_ns::TQXMUnitPainter>());
    painter->RequestTFTViewCaching(&view);
    // The design control exists only during the caching. Here the request is carried out within
    // the call, so the bitmap can be checked at once.
    EXPECT_EQ(painter->GetTFTDesignControl(), nullptr);
    ASSERT_TRUE(view.Bitmap.IsCached());
    ASSERT_EQ(view.Bitmap.GetWidth(), 500);
    ASSERT_EQ(view.Bitmap.GetHeight(), 500);

    Qxmtftgui::TTFTConfigCtrl surface;
    // The colours and the zoom must equal those the painter gives its own design control, or the
    // comparison of the two images fails.
    surface.SetColorGrid(0x800000);
    surface.SetColorBG(0x808080);
    surface.SetZoom(0.5);
    surface.SetTFTView(&view);
    // The format matches the one ImageOf uses, because images of different formats do not compare
    // as equal.
    QImage alone(500, 500, QImage::Format_ARGB32);
    alone.fill(Qt::transparent);
    {
        // The scope ends the painter before the image is read.
        QPainter canvas(&alone);
        surface.PaintTo(0, 0, &canvas, 1.0);
    }
    EXPECT_EQ(ImageOf(view.Bitmap), alone);
    // At two pixels to the unit these points are (125, 30), inside the first control, and (225,
    // 225), outside both. The inequality rules out that two blank images were found equal.
    EXPECT_NE(alone.pixelColor(250, 60), alone.pixelColor(450, 450));
}

namespace {

/// A device whose TFT view 3 keeps a cache bitmap.
class TTFTDevice : public Testing::TTestDevice
{
public:
    Bo_ns::IBlockObject* GetTFTView(std::uint32_t id) override { return id == 3 ? &View : nullptr; }
    TCachedView View;
};

/// A TFT module of the fader value that shows view 3 when it is the whole module's.
class TTFTModule : public Testing::TTestIOUnit<>
{
public:
    explicit TTFTModule(std::uint8_t pfader)
        : TTestIOUnit(nullptr, 9, false, 0)
    {
        (void)SetGroupIndex(u"Main", 1);
        // Both properties have to exist before their values can be set, and the group before
        // either of them.
        Add(u"PFader", Bo_ns::ttypUInt8());
        Add(u"DefaultView", Bo_ns::ttypInt32());
        EXPECT_GE(SetPropValue(u"PFader", pfader), 0);
        EXPECT_GE(SetPropValue(u"DefaultView", 3), 0);
    }
    void Add(const char16_t* name, const Bo_ns::ttyp& type)
    {
        Bo_ns::TQXMPropertyInfoTypesEx info(name, type, Bo_ns::tstorProperty(),
                                            Bo_ns::taccReadWrite(), Bo_ns::tpresDefault());
        EXPECT_NE(AddProperty(info, u"Main"), nullptr);
    }
};

/// A desk unit of the device that carries the module as its child number 2.
class TDeskUnit : public Testing::TTestIOUnit<>
{
public:
    TDeskUnit(Bo_ns::IBlockObject* device, Qvd_ns::IIOUnit* module)
        : TTestIOUnit(device, 4, false, 0)
        , Module(module)
    {}
    Qvd_ns::IIOUnit* FindSubUnit(std::uint32_t number) override
    {
        return number == 2 ? Module : nullptr;
    }
    // Not owned; the module must outlive the unit, so the test declares it first.
    Qvd_ns::IIOUnit* Module;
};

}  // namespace

TEST_F(TFTStandInRenderTest, AWholeModuleShowsItsDefaultViewAndAHiddenOneNothing)
{
    const struct
    {
        std::uint8_t PFader;
        bool Shown;
    } cases[] = {{255, true}, {254, false}};
    // Each case builds its own device, so its view starts without a cache and the request count
    // starts from a new painter.
    for (const auto& c : cases) {
        TTFTDevice device;
        device.View.Add({10, 10, 240, 80}, 1)->Label = u"View 3";
        device.View.Add({10, 100, 120, 240}, 4);
        TTFTModule module(c.PFader);
        TDeskUnit unit(&device, &module);
        ASSERT_EQ(unit.GetDevice(), &device);

        std::unique_ptr<Qvd_ns::TQXMUnitPainter> painter(
            Basecontrol::TQXMBaseControl::Create<Qvd_ns::TQXMUnitPainter>());
        painter->GetEmbedViewContext().Unit = &unit;
        Qvd_ns::TPaintCmdListContext& context = painter->GetMainListContext();
        Qvd_ns::TUPCellActions actions;
        context.CellActions = &actions;
        context.SelectableTypes = 127;
        // At this scale the command's corner (40, 40) lands on pixel (20, 20). The probe (100, 80)
        // stands for (200, 160), which is within the command's area.
        context.Scale = 0.5f;
        context.ViewPos = {0, 0};
        Qvd_ns::TPaintCmd cmd;
        cmd.SetType(19);
        cmd.IAType = 1;
        // The desk's command of the module embedded at its item 2.
        cmd.ElemID = Qvd_ns::TUnitItemIdent(0, 4, 2);
        cmd.X1 = 40;
        cmd.Y1 = 40;
        cmd.X2 = 300;
        cmd.Y2 = 200;
        QImage screen(200, 160, QImage::Format_ARGB32_Premultiplied);
        const auto frame = [&] {
            screen.fill(Qt::white);
            QPainter canvas(&screen);
            Controls::GpGraphics graphics(canvas);
            Qvd_ns::TQXMUnitPainter::DrawTFT(context, graphics, cmd, 0, 0);
        };
        // The first frame can only ask for the cache, so the probe stays white in both cases; the
        // request count tells them apart.
        frame();
        EXPECT_EQ(painter->GetTFTCachingRequestCount(), c.Shown ? 1u : 0u);
        EXPECT_EQ(screen.pixelColor(100, 80), QColor(Qt::white));
        // Delivers the posted request, which fills the bitmap when the view is shown. The second
        // frame then draws from it.
        QCoreApplication::processEvents();
        EXPECT_EQ(device.View.Bitmap.IsCached(), c.Shown);
        frame();
        // Shown or not, the module's area answers clicks.
        EXPECT_FALSE(actions.empty());
        if (c.Shown)
            Testing::ExpectMatchesGolden(screen, "tft-painter-whole-module");
        else
            EXPECT_EQ(screen.pixelColor(100, 80), QColor(Qt::white));
        // Breaks the link to the local unit before the unit goes out of scope.
        painter->GetEmbedViewContext().Unit = nullptr;
    }
}

TEST_F(TFTStandInRenderTest, TheDesignControlIsFreedWhenLoadingTheViewThrows)
{
    // The caching reads the size first; the design control's load reads it again and fails.
    class TBrokenView : public TCachedView
    {
    public:
        std::int32_t GetWidth() const override
        {
            // The first read passes and the second throws, which places the failure after the
            // design control has been created. The counter is mutable because the method is const.
            if (++Reads > 1)
                throw std::runtime_error("broken view");
            return TCachedView::GetWidth();
        }
        mutable int Reads = 0;
    } view;
    std::unique_ptr<Qvd_ns::TQXMUnitPainter> painter(
        Basecontrol::TQXMBaseControl::Create<Qvd_ns::TQXMUnitPainter>());
    // The exception has to reach the caller, while the painter drops its design control and leaves
    // the bitmap uncached.
    EXPECT_THROW(painter->RequestTFTViewCaching(&view), std::runtime_error);
    EXPECT_EQ(painter->GetTFTDesignControl(), nullptr);
    EXPECT_FALSE(view.Bitmap.IsCached());
}

TEST_F(TFTStandInRenderTest, AFrameAsksOnceForAnUncachedViewAndShowsItAfterTheCaching)
{
    TCachedView view;
    view.Add({0, 0, 250, 250}, 1);
    std::unique_ptr<Qvd_ns::TQXMUnitPainter> painter(
        Basecontrol::TQXMBaseControl::Create<Qvd_ns::TQXMUnitPainter>());
    Qvd_ns::TPaintCmdListContext& context = painter->GetMainListContext();
    context.Scale = 0.5f;
    context.ViewPos = {0, 0};
    QImage screen(200, 200, QImage::Format_ARGB32_Premultiplied);
    const auto frame = [&] {
        screen.fill(Qt::white);
        QPainter canvas(&screen);
        Controls::GpGraphics graphics(canvas);
        // The result tells whether the view was drawn: false while the cache is still awaited,
        // true once the picture came from it.
        return painter->DrawTFTView(context, graphics, &view, {40, 40, 200, 200});
    };
    EXPECT_FALSE(frame());
    // A second frame before any events run must not queue the same view again, hence a count of
    // one and not two.
    EXPECT_FALSE(frame());
    EXPECT_EQ(painter->GetTFTCachingRequestCount(), 1u);
    EXPECT_EQ(screen.pixelColor(60, 60), QColor(Qt::white));

    // The request reaches the painter's window as a posted message.
    QCoreApplication::processEvents();
    // A request leaves the count once it has been carried out, so that the same view can be asked
    // for later.
    EXPECT_EQ(painter->GetTFTCachingRequestCount(), 0u);
    EXPECT_TRUE(frame());
    // The drawing rectangle (40, 40, 200, 200) at scale 0.5 covers the pixels 20 to 119.
    EXPECT_EQ(screen.pixelColor(10, 10), QColor(Qt::white));
    EXPECT_NE(screen.pixelColor(70, 70), QColor(Qt::white));
    EXPECT_EQ(screen.pixelColor(130, 130), QColor(Qt::white));
    // A view changed by the designer drops its cache and is asked for again.
    view.Bitmap.Clear();
    // With the cache gone the painter acts as on the first frame: nothing is drawn and one new
    // request is queued.
    EXPECT_FALSE(frame());
    EXPECT_EQ(painter->GetTFTCachingRequestCount(), 1u);
}

}  // namespace TFTDrawerTests

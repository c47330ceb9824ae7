/*
 * Tests the layer renderer and its OpenGL variant, by a fake control without a window and by real
 * controls. A renderer built with false draws inside RequestPaint, so its results can be read at
 * once; one built with true draws on its own thread, and the test has to wait or poll.
 * RendererTest swaps the process-wide time source and pacing sleep for a manual clock, which makes
 * frame times exact. What happened is read from the fake's records, from the pixels and from
 * captured log lines, so the wording of those lines is part of what is checked.
 */
#include <Components/Controls/BaseControl/BaseControl.h>
#include <Components/Controls/BaseControl/BaseControlRenderGL.h>
#include <Components/Controls/BaseControl/BaseControlRenderer.h>
#include <Components/Controls/Graphics/Canvas.h>
#include <Platform/Base/Exception.h>
#include <Platform/Base/TimeSource.h>
#include <Platform/Loop/EventLoop.h>
#include <Platform/System/Folders.h>
#include <Platform/System/SessionInfo.h>
#include <QXMData/TestSupport/QXMDataTest.h>
#include <QXMInstaller/Installer.h>
#include <QXMInstaller/Services/QXMServiceOpenGL.h>
#include <QXMUtil/App/QXMApp.h>
#include <QXMUtil/TestSupport/CapturedFormatter.h>
#include <Testing/Qt/GoldenImage.h>

#include <gtest/gtest.h>

#include <QApplication>
#include <QPainter>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace {

using namespace Basecontrol;

// A control without a window: it reports the size it is told, records what the renderer
// asks of it and draws four quadrants.
class TFakeControl : public IQXMBaseControl
{
public:
    virtual ~TFakeControl() = default;
    // Atomic because a test changes or reads these while a render thread uses them.
    std::atomic<int> Width{40};
    std::atomic<int> Height{30};
    std::atomic<int> Renders{0};
    std::atomic<int> Finished{0};
    std::atomic<bool> ThrowInRender{false};

    // Guards the three vectors below, which Render and SetControlSize fill on the drawing thread.
    // Tests whose renderer has no thread read them without it.
    std::mutex Lock;
    std::vector<std::uint64_t> RenderTimes;
    std::vector<QSize> LayerSizes;
    std::vector<QSize> SizeCalls;

    std::int32_t QueryInterface(const Platform::TGUID&, void**) override { return -1; }
    // No reference count is kept; the life of the object is that of the test or fixture holding
    // it.
    std::int32_t AddRef() override { return -1; }
    std::int32_t Release() override { return -1; }
    Platform::UString GetControlID() override { return u"FAKECTRL"; }
    // The tests build their renderer themselves, so the fake hands out none.
    IQXMBaseControlRender* CreateRenderer() override { return nullptr; }
    bool DestroyRenderer(IQXMBaseControlRender*&) override { return false; }
    IQXMBaseControlRender* GetRenderer() override { return nullptr; }
    void DoRepaint() override {}
    void Render(IQXMBaseControlRender* renderer) override
    {
        {
            // Recorded before the possible throw, so a broken frame leaves its time and layer size
            // too.
            const std::lock_guard<std::mutex> guard(Lock);
            RenderTimes.push_back(Platform::GetTickCount64());
            LayerSizes.push_back(renderer->GetDrawBuffer()->Image.size());
        }
        // Counts started frames, including those that throw. Finished counts only those for which
        // the renderer called RenderFinished.
        ++Renders;
        if (ThrowInRender)
            throw Platform::Exception(u"frame broken");
        QPainter& painter = renderer->GetCanvas()->Painter();
        // Read once, so that the four quadrants fit together even if the size changes during the
        // frame.
        const int w = Width;
        const int h = Height;
        painter.fillRect(0, 0, w / 2, h / 2, QColor(200, 0, 0));
        // The right and lower parts take the remainder: a width of 41 splits into 20 and 21.
        painter.fillRect(w / 2, 0, w - w / 2, h / 2, QColor(0, 160, 0));
        painter.fillRect(0, h / 2, w / 2, h - h / 2, QColor(0, 0, 200));
        painter.fillRect(w / 2, h / 2, w - w / 2, h - h / 2, QColor(230, 200, 0));
    }
    void PrepareRender() override {}
    void RenderFinished() override { ++Finished; }
    void GetControlSize(int& width, int& height) override
    {
        width = Width;
        height = Height;
    }
    // Only notes the call. The fake goes on reporting Width and Height, which the test alone
    // changes.
    void SetControlSize(int& width, int& height) override
    {
        const std::lock_guard<std::mutex> guard(Lock);
        SizeCalls.emplace_back(width, height);
    }
};

// Runs the renderers in virtual time: the pacing sleep advances the clock.
class RendererTest : public testing::Test
{
protected:
    RendererTest()
    {
        Platform::SetTimeSource(&FTime);
        // The clock counts in microseconds: a pacing sleep of 25 ms moves it by 25000 and returns
        // at once.
        TQXMBaseControlRenderer::SetPacingSleep(
            [this](std::uint32_t ms) { FTime.Advance(static_cast<std::int64_t>(ms) * 1000); });
    }
    // Both hooks are process-wide and refer to this fixture, so they are taken out before its
    // members go. The renderers are locals of the test bodies and are gone by then.
    ~RendererTest() override
    {
        TQXMBaseControlRenderer::SetPacingSleep(nullptr);
        Platform::SetTimeSource(nullptr);
    }

    std::size_t Lines(const char16_t* text) const { return FLog.LinesWith(text).size(); }

    TCapturedFormatter FLog{u"-debug:0xFFFF7"};
    Platform::TManualTimeSource FTime{1'000'000'000'000, 0};
    TFakeControl FControl;
};

// Follows the renderer's own rule, so the tests hold on a machine with a single processor as well.
std::uint32_t ExpectedInterval()
{
    return Platform::ProcessorCount() < 2 ? 100u : 25u;
}

}  // namespace

TEST_F(RendererTest, TwoQuickRequestsMakeAtMostTwoFramesOneIntervalApart)
{
    TQXMBaseControlRenderer renderer(&FControl, true);
    ASSERT_EQ(renderer.GetFrameInterval(), ExpectedInterval());
    // Virtual time moves only when the pacing sleep advances it, so this is also the time expected
    // of the first frame.
    const std::uint64_t began = Platform::GetTickCount64();
    renderer.RequestPaint();
    renderer.RequestPaint();
    ASSERT_TRUE(renderer.WaitIdle());
    const std::lock_guard<std::mutex> guard(FControl.Lock);
    ASSERT_GE(FControl.RenderTimes.size(), 1u);
    // The second request may arrive before the thread has taken the first, in which case one frame
    // serves both.
    ASSERT_LE(FControl.RenderTimes.size(), 2u);
    EXPECT_EQ(FControl.RenderTimes[0], began);
    if (FControl.RenderTimes.size() == 2) {
        EXPECT_GE(FControl.RenderTimes[1] - began, renderer.GetFrameInterval());
    }
    // WaitIdle has returned, so each frame that was begun has been finished as well.
    EXPECT_EQ(FControl.Finished.load(), static_cast<int>(FControl.RenderTimes.size()));
}

TEST_F(RendererTest, ARemoteSessionPacesAtOneHundredMilliseconds)
{
    ::setenv("QXM_REMOTE_SESSION", "1", 1);
    // The session kind is read during construction: the variable is gone right after it, yet the
    // interval stays at 100.
    TQXMBaseControlRenderer renderer(&FControl, false);
    ::unsetenv("QXM_REMOTE_SESSION");
    EXPECT_EQ(renderer.GetFrameInterval(), 100u);
    renderer.RequestPaint();
    renderer.RequestPaint();
    ASSERT_EQ(FControl.RenderTimes.size(), 2u);
    // Exactly 100 and not at least 100, since nothing but the pacing moves the clock.
    EXPECT_EQ(FControl.RenderTimes[1] - FControl.RenderTimes[0], 100u);

    TQXMBaseControlRenderer local(&FControl, false);
    EXPECT_EQ(local.GetFrameInterval(), ExpectedInterval());
}

// The renderer draws into two layers in turn, so a change of size reaches each layer only when its
// turn comes.
TEST_F(RendererTest, AReportedSizeRemakesTheLayerInThatFrame)
{
    TQXMBaseControlRenderer renderer(&FControl, false);
    renderer.RequestPaint();  // layer 0 at 40 × 30
    FControl.Width = 60;
    renderer.RequestPaint();  // layer 1, new, at 60 × 30
    renderer.RequestPaint();  // layer 0 again: remade
    ASSERT_EQ(FControl.LayerSizes.size(), 3u);
    EXPECT_EQ(FControl.LayerSizes[0], QSize(40, 30));
    EXPECT_EQ(FControl.LayerSizes[1], QSize(60, 30));
    EXPECT_EQ(FControl.LayerSizes[2], QSize(60, 30));
    // The change from 40 to 60 is logged once, although two layers have to follow it.
    EXPECT_EQ(Lines(u"AdjustCtrlSize W/H(40/30) => W/H(60/30)"), 1u);
    // Layer 0 is made for the first frame and again for the third, which finds it still at 40 ×
    // 30.
    EXPECT_EQ(Lines(u"BeforePaint - created new buffer layer(0)"), 2u);
    // Each of the three frames passes its size to the control, the third one too, where nothing
    // has changed.
    EXPECT_EQ(FControl.SizeCalls,
              (std::vector<QSize>{QSize(40, 30), QSize(60, 30), QSize(60, 30)}));
}

// A frame whose layer cannot be made is given up before Render: no drawing, no RenderFinished and
// no swap of the layers.
TEST_F(RendererTest, ALayerOfNoSizeSkipsTheFrameAndTheNextRequestDraws)
{
    TQXMBaseControlRenderer renderer(&FControl, false);
    FControl.Width = 0;
    FControl.Height = 0;
    renderer.RequestPaint();
    EXPECT_EQ(FControl.Renders.load(), 0);
    EXPECT_EQ(FControl.Finished.load(), 0);
    EXPECT_EQ(renderer.GetDrawBufferIndex(), 0);
    EXPECT_EQ(Lines(u"::BeforePaint: Create BackBuffer FAILED!"), 1u);
    // Ten thousand million pixels: creating this layer is expected to fail just as the empty one
    // does.
    FControl.Width = 100000;
    FControl.Height = 100000;
    renderer.RequestPaint();
    EXPECT_EQ(FControl.Renders.load(), 0);
    FControl.Width = 20;
    FControl.Height = 10;
    renderer.RequestPaint();
    EXPECT_EQ(FControl.Renders.load(), 1);
    // Only the frame that was drawn has swapped the layers, so the index has gone from 0 to 1
    // after three requests.
    EXPECT_EQ(renderer.GetDrawBufferIndex(), 1);
}

TEST_F(RendererTest, ShowBeforeAnyFrameCopiesNothing)
{
    TQXMBaseControlRenderer renderer(&FControl, false);
    QImage screen(20, 20, QImage::Format_ARGB32_Premultiplied);
    screen.fill(Qt::white);
    // QImage shares its data until one copy is written to, so this one keeps the white picture
    // whatever the painter does to the other.
    const QImage before = screen;
    {
        // The inner block ends the painter before the images are compared.
        QPainter painter(&screen);
        renderer.Show(painter, nullptr);
    }
    // Before the first frame the draw layer is 0 and the paint layer 1, which has no image yet.
    EXPECT_EQ(Lines(u"::Paint: PaintBuffer Handle is not valid!, draw-layer(0) paint-layer(1)"),
              1u);
    EXPECT_EQ(screen, before);
}

TEST_F(RendererTest, ShowIntoARectangleCopiesTheLayersTopLeftPart)
{
    TQXMBaseControlRenderer renderer(&FControl, false);
    renderer.RequestPaint();
    QImage screen(50, 40, QImage::Format_ARGB32_Premultiplied);
    screen.fill(QColor(128, 128, 128));
    // Left, top, right and bottom, with right and bottom outside the area: 25 × 20 pixels are
    // taken from the 40 × 30 layer without scaling.
    const Controls::TRect rect{10, 5, 35, 25};
    {
        QPainter painter(&screen);
        renderer.Show(painter, &rect);
    }
    EXPECT_EQ(Lines(u"TQXMBaseControlRenderer::Show Layer(0) Rect(10, 5, 35, 25)"), 1u);
    // Layer pixel (x, y) lands on (10 + x, 5 + y); the quadrants meet at layer (20, 15).
    EXPECT_EQ(screen.pixelColor(10, 5), QColor(200, 0, 0));
    // x 30 is layer column 20, the first one of the right half.
    EXPECT_EQ(screen.pixelColor(30, 5), QColor(0, 160, 0));
    EXPECT_EQ(screen.pixelColor(10, 20), QColor(0, 0, 200));
    // The last pixel inside the rectangle, layer pixel (24, 19).
    EXPECT_EQ(screen.pixelColor(34, 24), QColor(230, 200, 0));
    // One pixel beyond the left, the right and the lower edge in turn, where the grey must be
    // untouched.
    EXPECT_EQ(screen.pixelColor(9, 5), QColor(128, 128, 128));
    EXPECT_EQ(screen.pixelColor(35, 24), QColor(128, 128, 128));
    EXPECT_EQ(screen.pixelColor(34, 25), QColor(128, 128, 128));
    Testing::ExpectMatchesGolden(screen, "renderer-show-rect");
}

TEST_F(RendererTest, ShowIntoAnInactiveDestinationDropsThePaintLayer)
{
    TQXMBaseControlRenderer renderer(&FControl, false);
    renderer.RequestPaint();
    // A QPainter that was never begun on a device is inactive and cannot be drawn to.
    QPainter inactive;
    renderer.Show(inactive, nullptr);
    EXPECT_EQ(Lines(u"!!!! ERROR !!!! Got NO bitmap from destination context, before BitBlt!"), 1u);
    // The one frame has swapped the layers, hence draw layer 1 and paint layer 0.
    EXPECT_EQ(Lines(u"::Paint: BitBlt failed! draw-layer(1) paint-layer(0)"), 1u);
    QImage screen(10, 10, QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&screen);
    // This destination is valid, but the failed copy has dropped the paint layer, so there is
    // nothing left to show.
    renderer.Show(painter, nullptr);
    EXPECT_EQ(Lines(u"::Paint: PaintBuffer Handle is not valid!"), 1u);
}

TEST_F(RendererTest, StopPainterEndsTheThreadOnce)
{
    TQXMBaseControlRenderer unthreaded(&FControl, false);
    // Without a thread there is nothing to stop, and no such line is logged.
    unthreaded.StopPainter();
    EXPECT_EQ(Lines(u"stopping"), 0u);

    TQXMBaseControlRenderer threaded(&FControl, true);
    threaded.StopPainter();
    threaded.StopPainter();
    // Both calls are logged, but the thread itself reports its end only once, so a second call
    // does no harm.
    EXPECT_EQ(Lines(u"TQXMBaseControlRenderer::StopPainter"), 2u);
    EXPECT_EQ(Lines(u") stopping"), 1u);
    EXPECT_EQ(Lines(u") stopped"), 1u);
}

TEST_F(RendererTest, UserFlagsAreSetTestedAndCleared)
{
    TQXMBaseControlRenderer renderer(&FControl, false);
    renderer.SetRenderFlag(0x5, true);
    EXPECT_TRUE(renderer.TestRenderFlag(0x4));
    // One common bit is enough: 0x5 and 0x6 share 0x4. With 0x2 there is none.
    EXPECT_TRUE(renderer.TestRenderFlag(0x6));
    EXPECT_FALSE(renderer.TestRenderFlag(0x2));
    // Clearing takes away only the named bits, so 0x1 is still set.
    renderer.SetRenderFlag(0x4, false);
    EXPECT_FALSE(renderer.TestRenderFlag(0x4));
    EXPECT_TRUE(renderer.TestRenderFlag(0x1));
    renderer.ClearRenderFlags();
    EXPECT_FALSE(renderer.TestRenderFlag(0xFFFFFFFF));
}

TEST_F(RendererTest, AnExceptionInAFrameStopsPeriodicFrames)
{
    TQXMBaseControlRenderer renderer(&FControl, false);
    renderer.SetPaintInterval(40);
    EXPECT_EQ(Lines(u"SetPaintInterval(40 ms)"), 1u);
    // The interval doubles as the time the renderer waits for a request before it draws unasked.
    EXPECT_EQ(renderer.GetWaitTimeout(), 40u);
    FControl.ThrowInRender = true;
    renderer.RequestPaint();
    EXPECT_EQ(Lines(u"TQXMBaseControlRenderer::DoRender : frame broken"), 1u);
    // An infinite wait means that only requests bring further frames.
    EXPECT_EQ(renderer.GetWaitTimeout(), Platform::INFINITE);
    EXPECT_EQ(FControl.Finished.load(), 0);
    // Requested frames go on.
    FControl.ThrowInRender = false;
    renderer.RequestPaint();
    EXPECT_EQ(FControl.Finished.load(), 1);
    // A good frame alone does not bring the periodic frames back; setting the interval does.
    renderer.SetPaintInterval(40);
    EXPECT_EQ(renderer.GetWaitTimeout(), 40u);
}

TEST(RendererThreadTest, PeriodicFramesStopAfterAnExceptionUntilTheIntervalIsSetAgain)
{
    TCapturedFormatter log{u"-debug:0x407"};
    TFakeControl control;
    // Declared after the control, so it is destroyed first and its thread cannot outlive the
    // control it draws. This test uses the real clock.
    TQXMBaseControlRenderer renderer(&control, true);
    // Polls up to 5000 times with a pause of 1 ms, so a renderer that never gets there fails the
    // test after some seconds and does not hang it.
    const auto waitUntil = [](const std::function<bool()>& done) {
        for (int i = 0; i < 5000 && !done(); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        return done();
    };
    // Periodic frames run without requests.
    renderer.SetPaintInterval(1);
    renderer.RequestPaint();
    // One request was made, so three finished frames prove that the interval alone brings more.
    ASSERT_TRUE(waitUntil([&] { return control.Finished.load() >= 3; }));
    // A periodic frame breaks, and with it the periodic frames.
    control.ThrowInRender = true;
    // The infinite wait shows that the exception has been handled; only then may the control stop
    // throwing.
    ASSERT_TRUE(waitUntil([&] { return renderer.GetWaitTimeout() == Platform::INFINITE; }));
    control.ThrowInRender = false;
    const int renders = control.Renders.load();
    // At a pacing of 25 ms four frames would fit into this pause, so an unchanged count shows that
    // none are running.
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    EXPECT_EQ(control.Renders.load(), renders);
    EXPECT_EQ(log.LinesWith(u"TQXMBaseControlRenderer::DoRender : frame broken").size(), 1u);

    // Set again, they resume.
    const int finished = control.Finished.load();
    renderer.SetPaintInterval(1);
    renderer.RequestPaint();
    // Counted from the state before the restart, since the first phase has already finished
    // frames.
    EXPECT_TRUE(waitUntil([&] { return control.Finished.load() >= finished + 3; }));
}

namespace {

// A control that asks for another size than its own, as a zoomed view does.
class TZoomedControl : public TQXMBaseControl
{
public:
    using TQXMBaseControl::TQXMBaseControl;
    void GetControlSize(int& width, int& height) override
    {
        width = 70;
        height = 45;
    }
    void DoRender(IQXMBaseControlRender* renderer) override
    {
        renderer->GetCanvas()->Painter().fillRect(0, 0, 70, 45, QColor(20, 90, 160));
    }
};

}  // namespace

// The control starts at 100 × 60 but reports 70 × 45. Its renderer hands that size back through
// SetControlSize, and the widget must have taken it once the frame is in.
TEST(RendererControlTest, TheControlTakesTheReportedSizeOnTheMainThread)
{
    std::unique_ptr<TZoomedControl> control(TQXMBaseControl::Create<TZoomedControl>());
    control->resize(100, 60);
    control->show();
    // Without an override of CreateRenderer the control gets the plain layer renderer.
    ASSERT_NE(dynamic_cast<TQXMBaseControlRenderer*>(control->GetRenderer()), nullptr);
    control->WaitForFrame();
    EXPECT_EQ(control->size(), QSize(70, 45));
    const QImage shown = Testing::GrabImage(*control);
    EXPECT_EQ(shown.pixelColor(35, 20), QColor(20, 90, 160));
}

namespace {

// The application with the program's installer and the TFT render service, as the program
// registers them.
class GLRendererTest : public Testing::TQXMDataTest
{
protected:
    // The installer is registered and started first. The service is only registered here, not
    // started, and a derived fixture can leave it out by passing false.
    explicit GLRendererTest(bool withService = true)
    {
        FApp.RegisterComponent(
            {u"QXMInstaller", &FInstaller, 0, false, &Qxmutil_ns::QXMInstallerClassID});
        EXPECT_TRUE(FApp.StartComponent(u"QXMInstaller"));
        if (withService)
            FApp.RegisterComponent(
                {u"QXMServiceOpenGL", &FService, 0, false, &Qxmsvc_ogl::ClassID_TQXMServiceOpenGL});
    }

    TCapturedFormatter FLog{u"-debug:0xFFFF7"};
    Qxmutil_ns::TQXMAppBase FApp;
    Inst_ns::TQXMInstaller FInstaller;
    Qxmsvc_ogl::TQXMServiceOpenGL FService;
    TFakeControl FControl;
};

class GLRendererWithoutServiceTest : public GLRendererTest
{
protected:
    // The installer still runs, so only the missing service makes the difference.
    GLRendererWithoutServiceTest()
        : GLRendererTest(false)
    {}
};

class TGLControl : public TQXMBaseControl
{
public:
    using TQXMBaseControl::TQXMBaseControl;
    IQXMBaseControlRender* CreateRenderer() override
    {
        // Threaded, so tests have to wait for a frame before they look at the control.
        return new TQXMBaseControlRenderGL(this, true);
    }
};

}  // namespace

TEST_F(GLRendererTest, AControlShowsTheStandInFrameFromTheSupportFolder)
{
    {
        // The control lives in an inner block because the last check needs its renderer gone.
        std::unique_ptr<TGLControl> control(TQXMBaseControl::Create<TGLControl>());
        control->resize(40, 30);
        control->show();
        control->WaitForFrame();
        // A search backwards from position 0 can match only at the start, so this tests that the
        // library path begins with the support folder.
        EXPECT_EQ(FService.LibraryPath().rfind(Platform::SupportFolderPath(), 0), 0u);
        EXPECT_EQ(
            FLog.LinesWith(u"OpenGL Renderer: QXMTFT stand-in renderer, Flags(0x00000000)").size(),
            1u);
        const QImage shown = Testing::GrabImage(*control);
        // The control draws nothing of its own here, so these colours come from the library's
        // frame.
        EXPECT_EQ(shown.pixelColor(0, 0), QColor(0xFF, 0xFF, 0xFF));
        EXPECT_EQ(shown.pixelColor(5, 5), QColor(0xC0, 0x20, 0x20));
        EXPECT_EQ(shown.pixelColor(34, 24), QColor(0xE0, 0xC0, 0x20));
        Testing::ExpectMatchesGolden(shown, "renderer-gl-standin");
    }
    // The last renderer gave the service back, which freed the library.
    EXPECT_EQ(FService.LibraryPath(), u"");
}

TEST_F(GLRendererTest, AFailedRenderIsLoggedAndTheLayersStillSwap)
{
    ::setenv("QXM_TFT_STATUS", "7", 1);
    {
        TQXMBaseControlRenderGL renderer(&FControl, false);
        ASSERT_NE(renderer.GetOffScreenRenderer(), nullptr);
        renderer.RequestPaint();
        // The size is the layer's byte count: 40 × 30 pixels of 4 bytes make 4800.
        EXPECT_EQ(FLog.LinesWith(u"TQXMBaseControlRenderGL::AfterPaint !!!! ERROR-State(7). "
                                 u"Buffer-ID(0) Size(4800)")
                      .size(),
                  1u);
        // The error is only logged: the frame still counts as finished and the layers swap.
        EXPECT_EQ(FControl.Finished.load(), 1);
        EXPECT_EQ(renderer.GetDrawBufferIndex(), 1);
        // The layer keeps the control's own drawing: the library copied nothing.
        QImage screen(40, 30, QImage::Format_ARGB32_Premultiplied);
        QPainter painter(&screen);
        renderer.Show(painter, nullptr);
        // Ends the painting before the pixels are read.
        painter.end();
        EXPECT_EQ(screen.pixelColor(0, 0), QColor(200, 0, 0));
    }
    ::unsetenv("QXM_TFT_STATUS");
}

TEST_F(GLRendererWithoutServiceTest, WithoutTheServiceNoFrameIsDrawn)
{
    TQXMBaseControlRenderGL renderer(&FControl, false);
    EXPECT_EQ(renderer.GetOffScreenRenderer(), nullptr);
    renderer.RequestPaint();
    // Called directly to show why the request drew nothing: the frame is refused before the
    // control is asked to render.
    EXPECT_FALSE(renderer.BeforePaint());
    EXPECT_EQ(FControl.Renders.load(), 0);
    EXPECT_EQ(renderer.GetDrawBufferIndex(), 0);
}

// The TFT views a painter shows on a desk's TFT modules: one frame of 12 modules of 4 strips
// drawn from the views' cached bitmaps by the painter, against the same 48 bitmaps drawn by a
// bare QPainter loop, plain and with the painter's smooth scaling; and caching one view by the
// painter (a design control made, the view loaded, painted and copied into the cache), against the
// design control's PaintTo of the same view alone.

#include "QtBenchMain.h"

#include <Components/Controls/BaseControl/BaseControlRenderer.h>
#include <Components/Controls/Graphics/GpGraphics.h>
#include <Components/QXMQVControls/QXMTFTGui/TFTConfigCtrl.h>
#include <Components/QXMQVControls/QXMUnitPainter/PaintCmdListContext.h>
#include <Components/QXMQVControls/QXMUnitPainter/UnitPainter.h>
#include <QXMData/Class/QXMDataInit.h>
#include <QXMQVData/TestSupport/TFTRenderServices.h>
#include <QXMQVData/TestSupport/TestTFTControl.h>
#include <QXMQVData/Tft/QXMBitmap.h>
#include <QXMQVData/Tft/TFTView.h>
#include <QXMUtil/App/QXMApp.h>

#include <benchmark/benchmark.h>

#include <QImage>
#include <QPainter>

#include <cstdint>
#include <memory>
#include <mutex>
#include <random>
#include <vector>

namespace {

// Measures two costs of showing cached views: drawing a whole desk of them, and filling the cache
// for a single one. Both desk benchmarks build the same cached desk and draw onto an image of the
// same size, one through the unit painter and one through plain image draws of the cached pixels.
// The two single-view benchmarks share the view of seed 7, so caching it can be set against
// painting it alone. Building views and painters stays outside the timed loops.
constexpr int Modules = 12;
constexpr int StripsPerModule = 4;
constexpr int Strips = Modules * StripsPerModule;
// A module's screen in drawing units and the desk's frame in pixels at the painter's scale.
constexpr float StripWidth = 95.0f;
constexpr float StripHeight = 130.0f;
constexpr float ModuleGap = 40.0f;
constexpr float DeskScale = 0.5f;

/// A fader view of 38 x 52 cells with a dozen controls.
class TStripView : public Qvd_ns::TTFTView
{
public:
    TStripView()
        : TTFTView(nullptr)
    {}
    std::int32_t GetWidth() const override { return 38; }
    std::int32_t GetHeight() const override { return 52; }
};

// The seed decides the types of the twelve controls and nothing else varies, so equal seeds give
// equal views.
std::unique_ptr<Qvd_ns::TTFTView> MakeView(std::uint32_t seed)
{
    auto view = std::make_unique<TStripView>();
    std::mt19937 random(seed);
    std::uniform_int_distribution<std::int32_t> type(1, 27);
    for (std::int32_t row = 0; row < 6; ++row)
        for (std::int32_t column = 0; column < 2; ++column) {
            // Columns start at cells 1 and 19, rows at 1, 9 and so on up to 41. The last control
            // ends at 35 across and 48 down, inside the 38 x 52 view, and no two overlap.
            const std::int32_t left = 1 + column * 18;
            const std::int32_t top = 1 + row * 8;
            (void)view->AddControl(static_cast<std::uint32_t>(type(random)),
                                   {left, top, left + 16, top + 7}, -1);
        }
    return view;
}

/// 48 cached views and the painter that cached them, with the strips' rectangles.
struct TCachedDesk
{
    // The scale is set on the painter's context before the first view is requested. Whether the
    // requests took effect is not checked here but left to AllCached, which the benchmarks ask
    // before they draw.
    TCachedDesk()
        : Painter(Basecontrol::TQXMBaseControl::Create<Qvd_ns::TQXMUnitPainter>())
    {
        Qvd_ns::TPaintCmdListContext& context = Painter->GetMainListContext();
        context.Scale = DeskScale;
        context.ViewPos = {0, 0};
        for (int strip = 0; strip < Strips; ++strip) {
            Views.push_back(MakeView(static_cast<std::uint32_t>(strip + 1)));
            Painter->RequestTFTViewCaching(Views.back().get());
            const int module = strip / StripsPerModule;
            // Strip 5 is the second strip of module 1: 1 * (4 * 95 + 40) + 1 * 95 = 515 drawing
            // units from the left.
            const float left =
                static_cast<float>(module) * (StripsPerModule * StripWidth + ModuleGap)
                + static_cast<float>(strip % StripsPerModule) * StripWidth;
            Rects.push_back({left, 20.0f, StripWidth, StripHeight});
        }
    }
    bool AllCached()
    {
        for (const auto& view : Views)
            if (!view->GetBGBitmap()->IsCached())
                return false;
        return true;
    }

    // Members are made in this order and destroyed in reverse, so the control class and the render
    // services are there before the painter caches the first view, and outlive both painter and
    // views.
    Testing::TTestTFTControlClass Controls;
    Testing::TTFTRenderApp Services;
    std::unique_ptr<Qvd_ns::TQXMUnitPainter> Painter;
    std::vector<std::unique_ptr<Qvd_ns::TTFTView>> Views;
    std::vector<Controls::RectF> Rects;
    // 12 * (4 * 95 + 40) * 0.5 = 2520 pixels wide, with a gap after the last module too, and (130
    // + 40) * 0.5 = 85 high, which leaves 20 units above and below the strips.
    QImage Screen{
        static_cast<int>(Modules * (StripsPerModule * StripWidth + ModuleGap) * DeskScale),
        static_cast<int>((StripHeight + 40.0f) * DeskScale), QImage::Format_ARGB32_Premultiplied};
};

void BM_DeskFrameFromCache(benchmark::State& state)
{
    TCachedDesk desk;
    if (!desk.AllCached()) {
        state.SkipWithError("a view was not cached");
        return;
    }
    Qvd_ns::TPaintCmdListContext& context = desk.Painter->GetMainListContext();
    for (auto _ : state) {
        // The canvas is opened and closed in each pass, as in the bare loop, so both sides carry
        // that cost. The graphics object is declared after it and is therefore destroyed before
        // the canvas it draws on.
        QPainter canvas(&desk.Screen);
        Controls::GpGraphics graphics(canvas);
        for (int strip = 0; strip < Strips; ++strip)
            benchmark::DoNotOptimize(desk.Painter->DrawTFTView(
                context, graphics, desk.Views[static_cast<std::size_t>(strip)].get(),
                desk.Rects[static_cast<std::size_t>(strip)]));
    }
    state.SetItemsProcessed(state.iterations() * Strips);
}

void BM_DeskFrameBareQPainter(benchmark::State& state)
{
    TCachedDesk desk;
    if (!desk.AllCached()) {
        state.SkipWithError("a view was not cached");
        return;
    }
    std::vector<QImage> images;
    std::vector<QRect> targets;
    for (int strip = 0; strip < Strips; ++strip) {
        Qvd_ns::TQXMBitmap& bitmap = *desk.Views[static_cast<std::size_t>(strip)]->GetBGBitmap();
        // The images wrap the cached pixels without copying them, at 4 bytes a pixel. The bitmaps
        // have to keep their buffers while the loop runs; desk is declared before the images and
        // outlives them.
        images.emplace_back(reinterpret_cast<const uchar*>(bitmap.GetPixels()), bitmap.GetWidth(),
                            bitmap.GetHeight(), bitmap.GetWidth() * 4, QImage::Format_ARGB32);
        const Controls::RectF& rect = desk.Rects[static_cast<std::size_t>(strip)];
        // Rectangles are scaled by hand to whole pixels: strip 5 at 515 units starts at 257.5,
        // rounded to 258, and its width of 47.5 becomes 48.
        targets.emplace_back(qRound(rect.X * DeskScale), qRound(rect.Y * DeskScale),
                             qRound(rect.Width * DeskScale), qRound(rect.Height * DeskScale));
    }
    for (auto _ : state) {
        QPainter canvas(&desk.Screen);
        // Argument 1: the smooth scaling the painter's graphics draw with.
        canvas.setRenderHint(QPainter::SmoothPixmapTransform, state.range(0) != 0);
        for (int strip = 0; strip < Strips; ++strip)
            canvas.drawImage(targets[static_cast<std::size_t>(strip)],
                             images[static_cast<std::size_t>(strip)]);
    }
    state.SetItemsProcessed(state.iterations() * Strips);
}

void BM_CacheOneView(benchmark::State& state)
{
    const Testing::TTestTFTControlClass controls;
    const Testing::TTFTRenderApp services;
    const std::unique_ptr<Qvd_ns::TTFTView> view = MakeView(7);
    std::unique_ptr<Qvd_ns::TQXMUnitPainter> painter(
        Basecontrol::TQXMBaseControl::Create<Qvd_ns::TQXMUnitPainter>());
    for (auto _ : state) {
        // Each pass starts from a cleared bitmap, so the request is timed on a view that has to be
        // cached anew.
        view->GetBGBitmap()->Clear();
        painter->RequestTFTViewCaching(view.get());
    }
    // Looked at once after the loop, so it speaks for the last pass.
    if (!view->GetBGBitmap()->IsCached())
        state.SkipWithError("the view was not cached");
}

void BM_PaintToAlone(benchmark::State& state)
{
    const Testing::TTestTFTControlClass controls;
    const Testing::TTFTRenderApp services;
    const std::unique_ptr<Qvd_ns::TTFTView> view = MakeView(7);
    Qxmtftgui::TTFTConfigCtrl control(nullptr, false);
    control.SetColorGrid(0x800000);
    control.SetColorBG(0x808080);
    // Two pixels a cell give 76 x 104 for the 38 x 52 view, the same size as the image painted on.
    control.setGeometry(0, 0, view->GetWidth() * 2, view->GetHeight() * 2);
    control.SetZoom(0.5);
    control.SetTFTView(view.get());
    QImage image(view->GetWidth() * 2, view->GetHeight() * 2, QImage::Format_ARGB32);
    for (auto _ : state) {
        QPainter canvas(&image);
        control.PaintTo(0, 0, &canvas, 1.0);
    }
}

BENCHMARK(BM_DeskFrameFromCache)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DeskFrameBareQPainter)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CacheOneView)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PaintToAlone)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv)
{
    // An empty function takes the place of the renderer's pacing sleep, so a wait asked for
    // through it returns at once and adds nothing to the times.
    Basecontrol::TQXMBaseControlRenderer::SetPacingSleep([](std::uint32_t) {});
    Platform::InitMainThread();
    Bo_ns::InitQXMData();
    const int result = RunQtBenchmarks(argc, argv);
    Bo_ns::DeinitQXMData();
    return result;
}

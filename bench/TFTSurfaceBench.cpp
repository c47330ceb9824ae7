// The TFT design surface drawing a view of 500 elements through the TFT render stand-in, 100
// frames at zoom 1.0 and at zoom 2.0, against the drawer's DrawView of the same view on the
// recording renderer alone, 100 frames. The ratio shows what the surface, its renderer's layers
// and the stand-in's painting add to building the element tree.

#include "../Components/QXMQVControls/tests/QXMTFTGui/RecordingTFTRenderer.h"
#include "QtBenchMain.h"

#include <Components/Controls/BaseControl/BaseControlRender.h>
#include <Components/Controls/BaseControl/BaseControlRenderer.h>
#include <Components/QXMQVControls/QXMTFTGui/TFTConfigCtrl.h>
#include <Components/QXMQVControls/QXMTFTGui/TFTControlGLDrawer.h>
#include <Components/QXMQVControls/QXMTFTGui/TFTDrawerSurface.h>
#include <Platform/Threads/ThreadRegistry.h>
#include <QXMData/Class/QXMDataInit.h>
#include <QXMQVData/TestSupport/TFTRenderServices.h>
#include <QXMQVData/TestSupport/TestTFTControl.h>
#include <QXMQVData/Tft/TFTView.h>
#include <QXMUtil/App/QXMApp.h>

#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <random>

namespace {

constexpr std::int32_t ControlCount = 500;
constexpr int FramesPerRound = 100;

class TNoSurface : public Qxmtftgui::ITFTDrawerSurface
{
public:
    bool IsSelected(const Qvd_ns::ITFTControl*) override { return false; }
    Qxmtftgui::ITFTDrawerDrag* GetCurrentDragObject() override { return nullptr; }
};

/// A view of the largest size without the view type that would give it one.
class TBenchView : public Qvd_ns::TTFTView
{
public:
    TBenchView()
        : TTFTView(nullptr)
    {}
    std::int32_t GetWidth() const override { return 250; }
    std::int32_t GetHeight() const override { return 250; }
};

std::unique_ptr<Qvd_ns::TTFTView> MakeView()
{
    auto view = std::make_unique<TBenchView>();
    std::mt19937 random(13);
    std::uniform_int_distribution<std::int32_t> place(0, 230);
    std::uniform_int_distribution<std::int32_t> size(4, 20);
    for (std::int32_t n = 0; n < ControlCount; ++n) {
        const std::int32_t left = place(random);
        const std::int32_t top = place(random);
        (void)view->AddControl(1, {left, top, left + size(random), top + size(random)}, -1);
    }
    return view;
}

void BM_DrawerAlone(benchmark::State& state)
{
    const Testing::TTestTFTControlClass controls;
    const std::unique_ptr<Qvd_ns::TTFTView> view = MakeView();
    TNoSurface surface;
    Testing::TRecordingTFTRenderer renderer;
    Qxmtftgui::TTFTControlGLDrawer drawer(&surface, nullptr, &renderer);
    drawer.SetTargetSize(1000, 1000);
    for (auto _ : state)
        for (int frame = 0; frame < FramesPerRound; ++frame)
            benchmark::DoNotOptimize(drawer.DrawView(view.get()));
    state.SetItemsProcessed(state.iterations() * FramesPerRound);
}

void BM_SurfaceFrames(benchmark::State& state)
{
    const Testing::TTestTFTControlClass controls;
    const Testing::TTFTRenderApp services;
    const std::unique_ptr<Qvd_ns::TTFTView> view = MakeView();
    Qxmtftgui::TTFTConfigCtrl surface;
    surface.SetTFTView(view.get());
    surface.SetZoom(static_cast<double>(state.range(0)) / 10.0);
    Basecontrol::IQXMBaseControlRender* renderer = surface.GetRenderer();
    if (!surface.GetDrawer()->GetElemManager()) {
        state.SkipWithError("the render stand-in was not loaded");
        return;
    }
    renderer->DoRender();
    for (auto _ : state)
        for (int frame = 0; frame < FramesPerRound; ++frame)
            renderer->DoRender();
    state.SetItemsProcessed(state.iterations() * FramesPerRound);
}

BENCHMARK(BM_DrawerAlone)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SurfaceFrames)->Arg(10)->Arg(20)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv)
{
    // Frames follow each other at once: the pacing of the render thread is not measured.
    Basecontrol::TQXMBaseControlRenderer::SetPacingSleep([](std::uint32_t) {});
    Platform::InitMainThread();
    Bo_ns::InitQXMData();
    const int result = RunQtBenchmarks(argc, argv);
    Bo_ns::DeinitQXMData();
    return result;
}

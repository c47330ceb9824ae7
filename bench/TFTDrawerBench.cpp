// The TFT control drawer over a recording renderer: DrawView of a view with 500 test elements,
// the first frame (every element made) and steady frames (none made), against a loop that
// only walks the view's controls and reads their rectangles. Aim: a steady frame within 40
// times that walk; the first frame shows what making the elements costs.

#include "../Components/QXMQVControls/tests/QXMTFTGui/RecordingTFTRenderer.h"

#include <Components/QXMQVControls/QXMTFTGui/TFTControlGLDrawer.h>
#include <Components/QXMQVControls/QXMTFTGui/TFTDrawerSurface.h>
#include <Platform/Threads/ThreadRegistry.h>
#include <QXMData/Class/QXMDataInit.h>
#include <QXMQVData/TestSupport/TestTFTControl.h>
#include <QXMQVData/Tft/TFTView.h>

#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <random>

namespace {

// Times a drawer on a fixed set of 500 controls in two states, with its elements still to be made
// and with them in place, and sets a bare walk over the same controls beside it. Drawing goes to a
// recording renderer, whose count of created elements also proves that the steady frames made
// none. All three benchmarks report items per control, so their rates compare directly.
constexpr std::int32_t ControlCount = 500;

// Answers the drawer as a surface with nothing selected and nothing being dragged, so the frames
// show controls at rest.
class TNoSurface : public Qxmtftgui::ITFTDrawerSurface
{
public:
    bool IsSelected(const Qvd_ns::ITFTControl*) override { return false; }
    Qxmtftgui::ITFTDrawerDrag* GetCurrentDragObject() override { return nullptr; }
};

std::unique_ptr<Qvd_ns::TTFTView> MakeView()
{
    auto view = std::make_unique<Qvd_ns::TTFTView>(nullptr);
    std::mt19937 random(13);
    // The largest place and size give 230 + 20 = 250, so the controls fit the 250 x 250 target.
    // The fixed seed gives the three benchmarks the same view.
    std::uniform_int_distribution<std::int32_t> place(0, 230);
    std::uniform_int_distribution<std::int32_t> size(4, 20);
    for (std::int32_t n = 0; n < ControlCount; ++n) {
        const std::int32_t left = place(random);
        const std::int32_t top = place(random);
        (void)view->AddControl(1, {left, top, left + size(random), top + size(random)}, -1);
    }
    return view;
}

void BM_WalkControls(benchmark::State& state)
{
    const Testing::TTestTFTControlClass controls;
    const std::unique_ptr<Qvd_ns::TTFTView> view = MakeView();
    for (auto _ : state) {
        std::int64_t sum = 0;
        Qvd_ns::TQVObjectVec& list = view->GetControls();
        for (std::uint32_t i = 0; i < list.Size(); ++i) {
            // The cast is part of the yardstick's time; an object that isn't a TFT control is
            // passed over.
            if (auto* control = dynamic_cast<Qvd_ns::ITFTControl*>(list.GetByIndex(i)))
                sum += control->GetRect(0).Width();
        }
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * ControlCount);
}

void BM_DrawViewFirstFrame(benchmark::State& state)
{
    const Testing::TTestTFTControlClass controls;
    const std::unique_ptr<Qvd_ns::TTFTView> view = MakeView();
    TNoSurface surface;
    for (auto _ : state) {
        // A new renderer and drawer in each pass hold no elements yet, so each pass is a first
        // frame. Making the two is timed as well.
        Testing::TRecordingTFTRenderer renderer;
        Qxmtftgui::TTFTControlGLDrawer drawer(&surface, nullptr, &renderer);
        drawer.SetTargetSize(250, 250);
        benchmark::DoNotOptimize(drawer.DrawView(view.get()));
        state.PauseTiming();
        // The elements are dropped with the clock stopped, which keeps the cost of clearing them
        // out of the result. The drawer and the renderer themselves are destroyed after it runs
        // again.
        drawer.GetElemManager()->Clear();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * ControlCount);
}

void BM_DrawViewSteadyFrame(benchmark::State& state)
{
    const Testing::TTestTFTControlClass controls;
    const std::unique_ptr<Qvd_ns::TTFTView> view = MakeView();
    TNoSurface surface;
    Testing::TRecordingTFTRenderer renderer;
    Qxmtftgui::TTFTControlGLDrawer drawer(&surface, nullptr, &renderer);
    drawer.SetTargetSize(250, 250);
    // This untimed frame makes the elements. The count taken after it must not move during the
    // loop, or the run is reported as an error.
    drawer.DrawView(view.get());
    const int created = renderer.Created;
    for (auto _ : state)
        benchmark::DoNotOptimize(drawer.DrawView(view.get()));
    if (renderer.Created != created)
        state.SkipWithError("a steady frame made elements");
    state.SetItemsProcessed(state.iterations() * ControlCount);
}

BENCHMARK(BM_WalkControls)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DrawViewFirstFrame)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DrawViewSteadyFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv)
{
    Platform::InitMainThread();
    // The data module is up before a benchmark builds its view and goes down after the last one
    // has released its own.
    Bo_ns::InitQXMData();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    Bo_ns::DeinitQXMData();
    return 0;
}

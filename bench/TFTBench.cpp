// The cell lookups of a TFT view: GetControlAt over a million random cells of a view with 200
// test elements, against a bare read of a 255 x 255 array of the same cells (aim: at most 3
// times that), and the map rebuild for 20, 200 and 2,000 elements, with the time per cell
// the elements cover.

#include <Platform/Threads/ThreadRegistry.h>
#include <QXMData/Class/QXMDataInit.h>
#include <QXMQVData/TestSupport/TestTFTControl.h>
#include <QXMQVData/Tft/TFTView.h>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <random>
#include <vector>

namespace {

constexpr std::size_t Probes = 1000000;
constexpr std::int32_t Side = Qvd_ns::TTFTView::MapSide;

std::vector<Qvd_ns::TTFTPoint> RandomCells()
{
    std::mt19937 random(7);
    std::uniform_int_distribution<std::int32_t> cell(0, Side - 1);
    std::vector<Qvd_ns::TTFTPoint> cells(Probes);
    for (Qvd_ns::TTFTPoint& point : cells)
        point = {cell(random), cell(random)};
    return cells;
}

// A view with count elements of random places and sizes up to 40 x 40 cells; covered is the
// number of cells the elements name, counted with overlaps and inside the raster.
std::unique_ptr<Qvd_ns::TTFTView> MakeView(std::int32_t count, std::int64_t& covered)
{
    auto view = std::make_unique<Qvd_ns::TTFTView>(nullptr);
    std::mt19937 random(11);
    std::uniform_int_distribution<std::int32_t> place(0, Side - 1);
    std::uniform_int_distribution<std::int32_t> size(1, 40);
    covered = 0;
    for (std::int32_t n = 0; n < count; ++n) {
        const std::int32_t left = place(random);
        const std::int32_t top = place(random);
        const Qvd_ns::TTFTRect rect{left, top, left + size(random), top + size(random)};
        (void)view->AddControl(1, rect, -1);
        covered += static_cast<std::int64_t>(std::min(rect.Right, Side) - left)
                   * (std::min(rect.Bottom, Side) - top);
    }
    return view;
}

void BM_GetControlAt(benchmark::State& state)
{
    const Testing::TTestTFTControlClass controls;
    std::int64_t covered = 0;
    std::unique_ptr<Qvd_ns::TTFTView> view = MakeView(200, covered);
    const std::vector<Qvd_ns::TTFTPoint> cells = RandomCells();
    view->UpdateViewMap();
    for (auto _ : state) {
        std::size_t found = 0;
        for (const Qvd_ns::TTFTPoint& point : cells)
            found += view->GetControlAt(point) != nullptr ? 1 : 0;
        benchmark::DoNotOptimize(found);
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * Probes));
}

// The yardstick: the same cells read from a bare array.
void BM_BareArrayRead(benchmark::State& state)
{
    std::vector<std::uint16_t> map(static_cast<std::size_t>(Side * Side), 0xFFFF);
    for (std::size_t n = 0; n < map.size(); n += 3)
        map[n] = static_cast<std::uint16_t>(n % 200);
    const std::vector<Qvd_ns::TTFTPoint> cells = RandomCells();
    for (auto _ : state) {
        std::size_t found = 0;
        for (const Qvd_ns::TTFTPoint& point : cells)
            found += map[static_cast<std::size_t>(point.Y * Side + point.X)] != 0xFFFF ? 1 : 0;
        benchmark::DoNotOptimize(found);
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * Probes));
}

void BM_UpdateViewMap(benchmark::State& state)
{
    const Testing::TTestTFTControlClass controls;
    std::int64_t covered = 0;
    std::unique_ptr<Qvd_ns::TTFTView> view =
        MakeView(static_cast<std::int32_t>(state.range(0)), covered);
    for (auto _ : state) {
        view->UpdateViewMap();
        benchmark::ClobberMemory();
    }
    state.counters["ns_per_cell"] =
        benchmark::Counter(static_cast<double>(covered) * static_cast<double>(state.iterations()),
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["covered_cells"] = static_cast<double>(covered);
}

BENCHMARK(BM_GetControlAt)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BareArrayRead)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_UpdateViewMap)->Arg(20)->Arg(200)->Arg(2000)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv)
{
    Platform::InitMainThread();
    Bo_ns::InitQXMData();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    Bo_ns::DeinitQXMData();
    return 0;
}

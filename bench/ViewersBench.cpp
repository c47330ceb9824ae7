// The fitting report's graph of a device with 64 DSPs of 50 processings each, drawn with its
// shaded bars, labels and outlines, against one fillRect per segment of the same picture: both
// in one run, so the ratio compares like with like.

#include "QtBenchMain.h"

#include <Components/Controls/Graphics/Canvas.h>
#include <Quorvel/Viewers/FittingGraphPainter.h>

#include <QImage>
#include <QPainter>

#include <chrono>
#include <map>

namespace {

using Quorvel_ns::TFittingGraphData;
using Quorvel_ns::TFittingGraphPainter;

// 16 modules with 4 DSPs each and 50 processings per DSP make 16 * 4 * 50 = 3200 entries in Procs.
// Both pictures draw five resources per entry, so each has 16,000 segments.
constexpr int Modules = 16;
constexpr int DSPsPerModule = 4;
constexpr int ProcsPerDSP = 50;
constexpr int Width = 900;

// Processing j takes the one unit from j to j + 1 of a capacity of 50 in all five resources. The
// segments of a DSP therefore lie end to end and fill its bars without gaps or overlaps.
TFittingGraphData BigDevice()
{
    TFittingGraphData data;
    for (int g = 0; g < Modules; ++g) {
        Quorvel_ns::TFittingGraphModule module;
        module.Title = u"Slot";
        module.DSPCount = DSPsPerModule;
        module.ChannelsUsed = {10, 20};
        module.ChannelsCapacity = {64, 64};
        data.Modules.push_back(module);
        for (int i = 0; i < DSPsPerModule; ++i) {
            for (int j = 0; j < ProcsPerDSP; ++j) {
                Quorvel_ns::TProcDrawInfo info;
                info.Group = static_cast<std::uint32_t>(g);
                info.Index = static_cast<std::uint32_t>(i);
                for (std::int32_t k = 0; k < 5; ++k) {
                    info.Start.Set(k, j);
                    info.Size.Set(k, 1);
                    info.Capacity.Set(k, ProcsPerDSP);
                }
                data.Procs.push_back(info);
            }
        }
    }
    // One flag per processing, so the size can only be taken once Procs is complete.
    data.Selected.assign(data.Procs.size(), false);
    return data;
}

double Seconds(std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void BM_FittingGraphAgainstFillRects(benchmark::State& state)
{
    const TFittingGraphData data = BigDevice();
    std::map<std::uint32_t, std::int32_t> cache;
    TFittingGraphPainter painter(data, cache);
    QImage image(Width, painter.ImageHeight(), QImage::Format_ARGB32_Premultiplied);
    double graphSeconds = 0;
    double plainSeconds = 0;
    for (auto _ : state) {
        // The inner block ends the canvas and the QPainter before the clock is read, so finishing
        // the picture counts as drawing time. It also frees the image for the second QPainter, as
        // a paint device takes only one at a time.
        auto start = std::chrono::steady_clock::now();
        {
            QPainter qp(&image);
            Controls::TCanvas canvas(qp);
            painter.Paint(canvas, Width);
        }
        graphSeconds += Seconds(start);
        start = std::chrono::steady_clock::now();
        {
            QPainter qp(&image);
            // The unit stays a double and each start is truncated on its own, so rounding errors
            // do not add up across the 50 segments.
            const double unit = (Width - TFittingGraphPainter::WidthReserve) / double(ProcsPerDSP);
            for (const Quorvel_ns::TProcDrawInfo& info : data.Procs) {
                // Looked up once for resource 0; the other four bars are taken to be the rows
                // directly below.
                const int row = painter.GetGraphRow(info.Group, info.Index, 0);
                for (int k = 0; k < 5; ++k)
                    qp.fillRect(TFittingGraphPainter::BarLeft + int(info.Start.Get(k) * unit),
                                (row + k) * TFittingGraphPainter::RowPitch, int(unit),
                                TFittingGraphPainter::BarHeight, Qt::blue);
            }
        }
        plainSeconds += Seconds(start);
    }
    const double runs = static_cast<double>(state.iterations());
    // The benchmark's own time covers both pictures together, so only these counters tell them
    // apart. The milliseconds are averages per iteration.
    state.counters["segments"] = static_cast<double>(data.Procs.size() * 5);
    state.counters["graph_ms"] = graphSeconds / runs * 1e3;
    state.counters["plain_ms"] = plainSeconds / runs * 1e3;
    state.counters["ratio"] = plainSeconds > 0 ? graphSeconds / plainSeconds : 0;
}
BENCHMARK(BM_FittingGraphAgainstFillRects)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

int main(int argc, char** argv)
{
    return RunQtBenchmarks(argc, argv);
}

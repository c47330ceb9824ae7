// The fitting report of a device with 64 DSPs of 50 processings each: a refresh and a full CSV
// export against the bare walk over the fitter's lists, and its graph drawn with shaded bars,
// labels and outlines against one fillRect per segment of the same picture. Each pair runs in
// one run, so the ratio compares like with like.

#include "QtBenchMain.h"

#include <Components/Controls/Graphics/Canvas.h>
#include <QXMData/Class/QXMDataInit.h>
#include <Quorvel/TestSupport/FittingReportFakes.h>
#include <Quorvel/Viewers/FittingGraphPainter.h>
#include <Quorvel/Viewers/FittingTreeFrm.h>

#include <QImage>
#include <QPainter>

#include <chrono>
#include <map>

namespace {

using Quorvel_ns::TFittingGraphData;
using Quorvel_ns::TFittingGraphPainter;

// Both scenes are built from these sizes: 16 modules of 4 DSPs with 50 processings give 3,200
// processings, and the graph draws five resources for each, so 16,000 segments. A change here
// alters both benchmarks at once.
constexpr int Modules = 16;
constexpr int DSPsPerModule = 4;
constexpr int ProcsPerDSP = 50;
constexpr int Width = 900;

// Gives each processing a size of 1 out of a capacity of 50, starting at its own number j. The
// segments of a row therefore lie end to end: j = 0 covers 0 to 1 and j = 49 covers 49 to 50,
// which fills the bar exactly. Group is the module's index in data.Modules, and Index restarts at
// 0 in each module.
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
    // One flag per processing, so the size can only be taken once all of them are in the list.
    data.Selected.assign(data.Procs.size(), false);
    return data;
}

// Uses the steady clock because a change of the system time must not shift a measured span.
double Seconds(std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void BM_FittingGraphAgainstFillRects(benchmark::State& state)
{
    const TFittingGraphData data = BigDevice();
    std::map<std::uint32_t, std::int32_t> cache;
    TFittingGraphPainter painter(data, cache);
    // The height comes from the painter, so the painter has to exist before the image.
    // Premultiplied ARGB32 is a format that Qt's raster engine paints quickly.
    QImage image(Width, painter.ImageHeight(), QImage::Format_ARGB32_Premultiplied);
    double graphSeconds = 0;
    double plainSeconds = 0;
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        {
            // The inner block ends the QPainter before the clock is read, so finishing the paint
            // is counted. It also frees the image, since only one painter may be active on it at a
            // time.
            QPainter qp(&image);
            Controls::TCanvas canvas(qp);
            painter.Paint(canvas, Width);
        }
        graphSeconds += Seconds(start);
        start = std::chrono::steady_clock::now();
        {
            QPainter qp(&image);
            // Pixels per unit of capacity. Start and width are cut to whole pixels separately:
            // with a unit of 16.6, start 1 gives x offset 16 and width 16, while start 2 gives 33,
            // so neighbours can lie one pixel apart.
            const double unit = (Width - TFittingGraphPainter::WidthReserve) / double(ProcsPerDSP);
            for (const Quorvel_ns::TProcDrawInfo& info : data.Procs) {
                // The row is looked up once, for resource 0, and the inner loop adds k to it. This
                // relies on the five resources of a DSP taking consecutive rows. The lookup is
                // part of the plain time.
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
    state.counters["segments"] = static_cast<double>(data.Procs.size() * 5);
    // Mean milliseconds for one iteration. The ratio below needs no such division, because both
    // sums cover the same number of iterations.
    state.counters["graph_ms"] = graphSeconds / runs * 1e3;
    state.counters["plain_ms"] = plainSeconds / runs * 1e3;
    state.counters["ratio"] = plainSeconds > 0 ? graphSeconds / plainSeconds : 0;
}
BENCHMARK(BM_FittingGraphAgainstFillRects)->Unit(benchmark::kMillisecond)->Iterations(5);

/// The resources of every processing, as the tree's rows would show them, without a tree.
std::int64_t BareWalk(Qvd_ns::IFittingProcessor& processor)
{
    std::int64_t sum = 0;
    Qvd_ns::TQVObjectVec* dsps = processor.GetDSPs();
    for (std::uint32_t d = 0; d < dsps->Size(); ++d) {
        auto* dsp = dynamic_cast<Qvd_ns::IDSPProcessBlock*>(dsps->GetByIndex(d));
        // A fresh set for each DSP, passed to all of its blocks in turn, so what one call records
        // there can reach the later blocks of this DSP but not those of the next.
        Qvd_ns::TMessageIDSet counted;
        sum += dsp->GetCapacity().GetTicks() + dsp->GetResources().GetTicks();
        for (std::int32_t j = 0; j < dsp->CountSubProcs(Qvd_ns::TDSPSubProcClass::Any); ++j)
            sum +=
                dsp->GetSubProc(j, Qvd_ns::TDSPSubProcClass::Any)->GetResources(counted).GetTicks();
    }
    return sum;
}

void BM_FittingRefreshAndCSVAgainstBareWalk(benchmark::State& state)
{
    // The framework must outlive every object of the scene. The block below destroys the frame,
    // modules, processor and device before DeinitQXMData runs.
    Bo_ns::InitQXMData();
    {
        Testing::TFitDevice device(Qvd_ns::IBaseDevice::KindFamily);
        Testing::TFitProcessor processor(nullptr);
        device.Fitter = &processor;
        // Owns the modules, while the processor's list gets plain pointers to them.
        std::vector<std::unique_ptr<Testing::TFitModule>> modules;
        std::uint32_t id = 0;
        for (int g = 0; g < Modules; ++g) {
            modules.push_back(std::make_unique<Testing::TFitModule>(g + 2, DSPsPerModule, 64, 64));
            processor.Modules.push_back(modules.back().get());
            for (int i = 0; i < DSPsPerModule; ++i) {
                // The id holds the number given to the module above the low byte and the DSP's
                // place in the low byte: g = 0, i = 3 gives 0x203, and g = 15, i = 3 gives 0x1103.
                // No two DSPs share one.
                auto dsp = std::make_unique<Testing::TFitDSP>(
                    static_cast<std::uint32_t>(((g + 2) << 8) | i), u"DSP",
                    Testing::Res({10, 10, 10, 10, 1, 0, 1, 1}),
                    Testing::Res({999, 999, 999, 999, 99, 0, 64, 64}));
                for (int j = 0; j < ProcsPerDSP; ++j)
                    dsp->Add(std::make_unique<Testing::TFitBlock>(
                        ++id, u"Fader01 Layer A", Testing::Res({1, 1, 1, 1, 1, 0, 1, 1})));
                (void)processor.AddDSP(std::move(dsp));
            }
        }
        auto frame = std::unique_ptr<Quorvel_ns::TBaseFrame>(
            Quorvel_ns::FrameClass_TFittingTreeFrm.Create(nullptr));
        // Casting to a reference throws if the frame class creates another type, so the benchmark
        // cannot go on with a null report.
        auto& report = dynamic_cast<Quorvel_ns::TFittingTreeFrm&>(*frame);
        report.resize(623, 480);
        double reportSeconds = 0;
        double bareSeconds = 0;
        std::size_t csvUnits = 0;
        for (auto _ : state) {
            auto start = std::chrono::steady_clock::now();
            report.SetObject(&device);
            // The length is kept outside the timing and shown as csv_units, so an export that
            // suddenly shrinks is visible beside its time.
            csvUnits = report.BuildCSVText().size();
            reportSeconds += Seconds(start);
            start = std::chrono::steady_clock::now();
            benchmark::DoNotOptimize(BareWalk(processor));
            bareSeconds += Seconds(start);
        }
        // The report lets go of the device and is destroyed while the device, processor and
        // modules still exist.
        report.SetObject(nullptr);
        frame.reset();
        const double runs = static_cast<double>(state.iterations());
        state.counters["csv_units"] = static_cast<double>(csvUnits);
        state.counters["report_ms"] = reportSeconds / runs * 1e3;
        state.counters["bare_ms"] = bareSeconds / runs * 1e3;
        state.counters["ratio"] = bareSeconds > 0 ? reportSeconds / bareSeconds : 0;
    }
    Bo_ns::DeinitQXMData();
}
BENCHMARK(BM_FittingRefreshAndCSVAgainstBareWalk)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

int main(int argc, char** argv)
{
    return RunQtBenchmarks(argc, argv);
}

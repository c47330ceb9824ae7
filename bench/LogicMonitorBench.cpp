// The live logic monitor's time line over a set of 250 monitored logics.
//
// Sampling: one step of AdvanceTimeLine while every logic's history is full (1 000 entries,
// trimmed to 900 at the limit), against writing the same samples and trimming the same way in
// 250 bare maps. A step that did more per logic than its two map writes would show here.
//
// Drawing (GUI builds): 250 "History" cells of 500 pixels painted through the controller's
// outline and the toolkit's painter, against filling the same polygons from points computed
// beforehand.
//
// Connecting: 250 logics over 8 simulated devices behind the server stand-in's core in the
// process, in real time. While the connect runs, a main-thread message posts itself again
// each time it runs; the longest stretch between two of its runs (from the connect's start
// to its end) is how long the main thread was blocked at most. The plain connect without
// that message is the baseline.

#include <Components/QXMObjectEditor/Core/Controller/ControllerMode.h>
#include <HWDB/XMLParser/Core/HWInfoTypes.h>
#include <HWDB/XMLParser/Database/HWInfoDB.h>
#include <Platform/Loop/EventLoop.h>
#include <QXMClientComponent/QXMCommunicationClient.h>
#include <QXMData/Containers/BOBaseVector.h>
#include <QXMData/Core/BlockObject.h>
#include <QXMData/Core/ContainerInterfaces.h>
#include <QXMQVData/Ids/LogicID.h>
#include <QXMQVData/Logic/LogicMonitor.h>
#include <QXMQVData/Objects/QVClassRegistry.h>
#include <QXMQVData/Project/QVProject.h>
#include <QXMQVLogic/Monitor/Ctrllogicmonitorset.h>
#include <QXMQVLogic/TestSupport/StandInCore.h>
#include <StandIns/DeviceSim/SimDevice.h>

#include <benchmark/benchmark.h>

#ifdef QXM_BENCH_CONTROLLERS_GUI
#include <Components/Controls/Graphics/Canvas.h>
#include <Components/QXMObjectEditor/Qt/Visualizers/CellCanvas.h>
#include <QXMQVLogic/Qt/LogicMonitorTimeLine.h>

#include <QImage>
#include <QPainter>
#include <QPoint>
#endif

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <map>
#include <memory>
#include <random>
#include <vector>

namespace {

using Qvlogic_ns::TEditControllerLogicMonitorSet;

// Has to stay below 256, because the drawing benchmark sends the logic number in a single byte of
// a block.
constexpr std::uint32_t MonitoredCount = 250;
constexpr int FullHistory = 1000;

// Uses the steady clock, so an adjustment of the system time cannot distort a measurement. Callers
// scale the seconds to the unit of their counter.
double MonitorSecondsSince(std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

/// A project with one monitor set of 250 local logic ids and the monitor connected to it;
/// the server stand-in in the process lists no device, so no report comes.
struct TMonitorProject
{
    // Registers the types before the database and the project are made, then connects the monitor
    // and advances it 1,000 steps to fill each history. If the set cannot be inserted, Monitor
    // stays null, and the benchmarks test for that.
    TMonitorProject()
    {
        Hwinfo_ns::RegisterHWInfoTypes();
        Qvd_ns::RegisterQVTypes();
        (void)Hwinfo_ns::CreateHWDB(1u << Hwinfo_ns::hsrcCompiledIn, u"HWInfo.qhi");
        std::mt19937 random(1);
        Project = std::make_unique<Qvd_ns::TQVProject>(nullptr, 2, nullptr, random);
        auto* set = dynamic_cast<Qvd_ns::TQVLogicMonitorSet*>(
            Project->GetLogicMonitor()->GetMonitorSets()->Insert(Bo_ns::END));
        if (!set)
            return;
        for (std::uint32_t logic = 1; logic <= MonitoredCount; ++logic)
            dynamic_cast<Qvd_ns::TLogicID*>(set->LogicIDs().InsertNew(Bo_ns::END))->ReInit(logic);
        Monitor = std::make_unique<TEditControllerLogicMonitorSet>(nullptr, nullptr);
        Monitor->SetEditMode(Qxm_ctrls::TQXMControllerMode::cmEdit);
        Monitor->SetContext(dynamic_cast<Bo_ns::IBlockObject*>(set->GetLogicIDs()), true, nullptr);
        // Times start at one step, not at zero, and rise by one step each, so the last sample lies
        // at 1,000 steps. The sampling benchmark continues from there.
        for (int sample = 1; sample <= FullHistory; ++sample)
            Monitor->AdvanceTimeLine(sample * TEditControllerLogicMonitorSet::TimeLineStep);
    }
    // The monitor goes first because its context belongs to the project; the database and the type
    // registrations follow once neither is left.
    ~TMonitorProject()
    {
        Monitor.reset();
        Project.reset();
        (void)Hwinfo_ns::ReleaseHWDB();
        Qvd_ns::UnregisterQVTypes();
        Hwinfo_ns::UnregisterHWInfoTypes();
    }

    // Declared first, so it exists before the constructor body connects the monitor and is
    // destroyed after the destructor body has released monitor and project.
    Testing::TStandInCore Server;
    std::unique_ptr<Qvd_ns::TQVProject> Project;
    std::unique_ptr<TEditControllerLogicMonitorSet> Monitor;
};

// Times the monitor's step and the bare-map step separately within one iteration. The library's
// own time covers both together, so the result to read is in the counters, above all the ratio.
void BM_MonitorSamplingAgainstBareMaps(benchmark::State& state)
{
    TMonitorProject data;
    // Logic 1 stands for all of them, since each advance covers the whole set. A shorter history
    // would make the comparison start from unequal sizes.
    if (!data.Monitor || data.Monitor->GetHistorySize(1) < FullHistory) {
        state.SkipWithError("the monitor did not fill its histories");
        return;
    }
    // Each map starts with 1,001 entries, from time zero to 1,000 steps, so it is at its limit
    // from the first iteration.
    std::vector<std::map<double, std::uint8_t>> bare(MonitoredCount);
    for (auto& history : bare) {
        for (int sample = 0; sample <= FullHistory; ++sample)
            history[sample * TEditControllerLogicMonitorSet::TimeLineStep] = 0;
    }
    // One step past the last sample. Time keeps growing, so each iteration adds a new key at the
    // end of the map instead of overwriting one.
    double time = (FullHistory + 1) * TEditControllerLogicMonitorSet::TimeLineStep;
    double monitorSeconds = 0;
    double bareSeconds = 0;
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        data.Monitor->AdvanceTimeLine(time);
        monitorSeconds += MonitorSecondsSince(start);

        start = std::chrono::steady_clock::now();
        for (auto& history : bare) {
            // With limits of 1,000 and 900, the first iteration cuts 1,001 entries to 900 and the
            // two writes bring them to 902. Later steps add one entry each, so the size is 1,001
            // again after step 100 and step 101 trims. The cost of a trim is thus spread over 100
            // steps.
            if (history.size() > TEditControllerLogicMonitorSet::MaxHistory) {
                while (history.size() > TEditControllerLogicMonitorSet::TrimmedHistory)
                    history.erase(history.begin());
            }
            history[time] = 0;
            // Trimming erases from the smallest key, which removes the entry at zero; this write
            // puts it back. In the other steps it overwrites an existing entry.
            history[0.0] = 0;
        }
        bareSeconds += MonitorSecondsSince(start);
        benchmark::DoNotOptimize(bare.data());
        time += TEditControllerLogicMonitorSet::TimeLineStep;
    }
    const double runs = static_cast<double>(state.iterations());
    state.counters["logics"] = MonitoredCount;
    state.counters["monitor_us"] = monitorSeconds / runs * 1e6;
    state.counters["bare_us"] = bareSeconds / runs * 1e6;
    state.counters["ratio"] = bareSeconds > 0 ? monitorSeconds / bareSeconds : 0;
}
// The fixed count covers 20 trims, at steps 1, 101 and so on up to 1,901, so runs are comparable
// with each other.
BENCHMARK(BM_MonitorSamplingAgainstBareMaps)->Unit(benchmark::kMicrosecond)->Iterations(2000);

/// A project whose monitor set names 250 logics spread over the local device and seven
/// simulated ones, all listed by the stand-in; the monitor is made but not yet connected.
struct TConnectProject
{
    static constexpr std::uint32_t Devices = 8;

    // Creates the project before the devices, because each device takes over the project's ID, and
    // the monitor last. If the set cannot be inserted, Set and Monitor both stay null.
    TConnectProject()
    {
        Hwinfo_ns::RegisterHWInfoTypes();
        Qvd_ns::RegisterQVTypes();
        (void)Hwinfo_ns::CreateHWDB(1u << Hwinfo_ns::hsrcCompiledIn, u"HWInfo.qhi");
        // This type is built twice per iteration in one process, so what an earlier connect left
        // in the client's process-wide state is cleared first.
        Qxmcc_ns::TQXMCommunicationClient::ResetProcessWideState();
        std::mt19937 random(1);
        Project = std::make_unique<Qvd_ns::TQVProject>(nullptr, 2, nullptr, random);
        for (std::uint32_t device = 0; device < Devices; ++device) {
            Devsim_ns::TSimDeviceIdentity identity;
            identity.IP = 0xC0A80120 + device;
            identity.PID = Project->GetProjectIDBigEndian();
            // Matches the top byte of the logic ids made below; that is how a logic finds its
            // device.
            identity.DID = device;
            identity.DeviceType = 8;
            identity.Name = u"Sim";
            auto sim = std::make_shared<Devsim_ns::TSimDevice>(identity);
            sim->SetListedIn(true, true);
            Server.Core->AddDevice(sim);
        }
        Set = dynamic_cast<Qvd_ns::TQVLogicMonitorSet*>(
            Project->GetLogicMonitor()->GetMonitorSets()->Insert(Bo_ns::END));
        if (!Set)
            return;
        // Deals the logics out in turn, with the device in the top byte and a running number below
        // it: index 9 becomes device 1, number 10, which is 0x0100000A. Devices 0 and 1 get 32
        // logics each and the other six get 31.
        for (std::uint32_t logic = 0; logic < MonitoredCount; ++logic)
            dynamic_cast<Qvd_ns::TLogicID*>(Set->LogicIDs().InsertNew(Bo_ns::END))
                ->ReInit((logic % Devices) << 24 | (logic + 1));
        Monitor = std::make_unique<TEditControllerLogicMonitorSet>(nullptr, nullptr);
        Monitor->SetEditMode(Qxm_ctrls::TQXMControllerMode::cmEdit);
    }
    ~TConnectProject()
    {
        Monitor.reset();
        Project.reset();
        (void)Hwinfo_ns::ReleaseHWDB();
        Qvd_ns::UnregisterQVTypes();
        Hwinfo_ns::UnregisterHWInfoTypes();
    }
    // Kept apart from the constructor so that the connect can be timed without the cost of
    // building the project. Needs Set and Monitor, so callers check Set first.
    void Connect()
    {
        Monitor->SetContext(dynamic_cast<Bo_ns::IBlockObject*>(Set->GetLogicIDs()), true, nullptr);
    }

    Testing::TStandInCore Server;
    std::unique_ptr<Qvd_ns::TQVProject> Project;
    // Points into the project's monitor sets, so it must not be used once Project is reset. Null
    // tells the benchmark that the setup failed.
    Qvd_ns::TQVLogicMonitorSet* Set = nullptr;
    std::unique_ptr<TEditControllerLogicMonitorSet> Monitor;
};

/// A main-thread message that posts itself again each time it runs and keeps the longest
/// stretch between two runs.
struct TBlockProbe
{
    // Queues the message under this object's address, and the message also captures that address.
    // The probe must therefore stay where it is until RemoveQueued has been called for it. The
    // chain does not end by itself, as each run queues the next.
    void Post()
    {
        Platform::MainThread::Queue(this, [this] {
            Mark();
            ++Runs;
            Post();
        });
    }
    // Closes the current stretch and opens the next. Runs at 4 and 5 ms and a final call at 12 ms
    // give stretches of 4, 1 and 7 ms, so Longest becomes 7 ms.
    void Mark()
    {
        const auto now = std::chrono::steady_clock::now();
        Longest = std::max(Longest, std::chrono::duration<double>(now - Last).count());
        Last = now;
    }

    std::chrono::steady_clock::time_point Last = std::chrono::steady_clock::now();
    double Longest = 0;
    // Counts runs of the message, not the closing Mark. Zero means that the queue was not served
    // during the connect, and Longest then spans all of it.
    std::uint64_t Runs = 0;
};

// Each iteration connects twice, once plain and once with the probe, each time in a new project,
// so that neither connect profits from the other. The library's time also includes building and
// tearing down the projects; the connect times are in the counters.
void BM_MonitorConnectBlocksTheMainThread(benchmark::State& state)
{
    double plainSeconds = 0;
    double probedSeconds = 0;
    double longest = 0;
    std::uint64_t runs = 0;
    std::size_t clients = 0;
    for (auto _ : state) {
        {
            TConnectProject data;
            if (!data.Set) {
                state.SkipWithError("no monitor set");
                return;
            }
            const auto start = std::chrono::steady_clock::now();
            data.Connect();
            plainSeconds += MonitorSecondsSince(start);
            clients = data.Monitor->GetClientCount();
        }
        {
            TConnectProject data;
            TBlockProbe probe;
            const auto start = std::chrono::steady_clock::now();
            // Replaces the time taken at construction, so the stretch before the first run counts
            // from the start of the connect.
            probe.Last = start;
            probe.Post();
            data.Connect();
            // Counts the stretch from the last run to the end of the connect, which could be the
            // longest one.
            probe.Mark();
            probedSeconds += MonitorSecondsSince(start);
            // One message is still queued at this point and holds a pointer to the probe, so it
            // has to be removed before the probe goes out of scope.
            Platform::MainThread::RemoveQueued(&probe);
            longest = std::max(longest, probe.Longest);
            runs += probe.Runs;
        }
    }
    const double iterations = static_cast<double>(state.iterations());
    state.counters["logics"] = MonitoredCount;
    state.counters["devices"] = TConnectProject::Devices;
    state.counters["clients"] = static_cast<double>(clients);
    state.counters["plain_connect_ms"] = plainSeconds / iterations * 1e3;
    state.counters["probed_connect_ms"] = probedSeconds / iterations * 1e3;
    // The maximum over all iterations, so unlike the times above it is not divided by their
    // number.
    state.counters["longest_block_ms"] = longest * 1e3;
    state.counters["probe_runs"] = static_cast<double>(runs) / iterations;
}
BENCHMARK(BM_MonitorConnectBlocksTheMainThread)->Unit(benchmark::kMillisecond)->Iterations(5);

#ifdef QXM_BENCH_CONTROLLERS_GUI
// Draws the same 250 shapes twice into one image, through the monitor's cell drawing and from
// ready-made points. The ratio shows what computing the outlines and passing through the canvas
// layers adds to the plain filling.
void BM_MonitorCellsAgainstPrecomputedPolygons(benchmark::State& state)
{
    constexpr int CellWidth = 500;
    constexpr int CellHeight = 16;
    TMonitorProject data;
    if (!data.Monitor) {
        state.SkipWithError("the monitor did not start");
        return;
    }
    // Every logic known and on for half the window, so each outline has its steps.
    for (std::uint32_t logic = 1; logic <= MonitoredCount; ++logic) {
        bool handled = false;
        Qxmcslib_ns::QXMCANBlock block{};
        block.ID = TEditControllerLogicMonitorSet::LocalStateID;
        block.Len = 3;
        block.Data[1] = static_cast<std::uint8_t>(logic);
        // Reports each logic off and then on, handing the block straight to the monitor's receive
        // function as if its first client had delivered it. The order matters: the last value
        // leaves the logic on for the samples that follow.
        for (std::uint8_t value : {std::uint8_t{0}, std::uint8_t{1}}) {
            block.Data[2] = value;
            data.Monitor->OnCANBlockReceived(data.Monitor->GetClient(0), block, handled);
        }
    }
    // 250 more steps, counted from the monitor's newest time because the histories are already
    // filled.
    for (int sample = 1; sample <= CellWidth / 2; ++sample)
        data.Monitor->AdvanceTimeLine(data.Monitor->GetNewestTime()
                                      + TEditControllerLogicMonitorSet::TimeLineStep);
    std::vector<Bo_ns::IQXMEditObject*> rows;
    for (std::int32_t index = 0; index < static_cast<std::int32_t>(MonitoredCount); ++index)
        rows.push_back(data.Monitor->GetElementObject(nullptr, index));
    QImage target(CellWidth, CellHeight * static_cast<int>(MonitoredCount),
                  QImage::Format_ARGB32_Premultiplied);
    std::vector<std::vector<QPoint>> precomputed;
    for (std::size_t row = 0; row < rows.size(); ++row) {
        const int top = static_cast<int>(row) * CellHeight;
        TEditControllerLogicMonitorSet::TOutline points;
        std::uint32_t fill = 0;
        // Uses the same rectangles as the timed drawing, so the stored points are already at their
        // final place in the image. Just the first count entries of the outline buffer are taken
        // over.
        const std::size_t count = data.Monitor->BuildHistoryOutline(
            rows[row], Platform::Ui::TRect{0, top, CellWidth, top + CellHeight}, points, fill);
        std::vector<QPoint>& polygon = precomputed.emplace_back();
        for (std::size_t index = 0; index < count; ++index)
            polygon.emplace_back(points[index].X, points[index].Y);
    }
    Qvlogic_ns::InstallLogicMonitorTimeLine();
    double cellSeconds = 0;
    double polygonSeconds = 0;
    for (auto _ : state) {
        // Clearing happens outside both timed parts. The polygons are drawn over the finished
        // cells without clearing again.
        target.fill(Qt::white);
        auto start = std::chrono::steady_clock::now();
        {
            // The braces end the painter inside the timed part, so its completion is measured too.
            // They also free the image for the second painter, as Qt allows one active painter per
            // paint device.
            QPainter painter(&target);
            Controls::TCanvas canvas(painter);
            Qxm_ctrls::TCellCanvas cell(canvas);
            for (std::size_t row = 0; row < rows.size(); ++row) {
                const int top = static_cast<int>(row) * CellHeight;
                // Set anew for each row, so what one call leaves in the flag does not reach the
                // next.
                bool defaultDraw = true;
                data.Monitor->DrawElementText(
                    rows[row], &cell, TEditControllerLogicMonitorSet::HistoryColumn, {},
                    Platform::Ui::TRect{0, top, CellWidth, top + CellHeight}, defaultDraw);
            }
        }
        cellSeconds += MonitorSecondsSince(start);

        start = std::chrono::steady_clock::now();
        {
            QPainter painter(&target);
            painter.setPen(Qt::NoPen);
            painter.setBrush(Qt::black);
            for (const std::vector<QPoint>& polygon : precomputed)
                painter.drawPolygon(polygon.data(), static_cast<int>(polygon.size()));
        }
        polygonSeconds += MonitorSecondsSince(start);
        benchmark::DoNotOptimize(target.constBits());
    }
    // The painter is set for the class, not for one monitor, so it is taken out again instead of
    // staying in force after this benchmark.
    TEditControllerLogicMonitorSet::SetTimeLinePainter(nullptr);
    const double runs = static_cast<double>(state.iterations());
    state.counters["cells"] = MonitoredCount;
    state.counters["cells_ms"] = cellSeconds / runs * 1e3;
    state.counters["polygons_ms"] = polygonSeconds / runs * 1e3;
    state.counters["ratio"] = polygonSeconds > 0 ? cellSeconds / polygonSeconds : 0;
}
BENCHMARK(BM_MonitorCellsAgainstPrecomputedPolygons)->Unit(benchmark::kMillisecond)->Iterations(50);
#endif

}  // namespace

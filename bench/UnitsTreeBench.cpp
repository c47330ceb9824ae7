// The units tree frame under an offscreen application.
//
// Mode 7 over a device of 10 000 units: the view mode set and the first screen painted,
// against a plain QTreeView over a QStandardItemModel with the same captions. The rows are
// initialised as the view reaches them; a frame that made every row's record up front would
// show here. The longest single SetViewMode is reported against the 100 ms a main-thread step
// may take.
//
// The ports of 500 units opened in slices of 50 units in mode 2, each slice painted, against
// the same expansion of a plain tree view; the longest slice is reported too.

#include "QtBenchMain.h"

#include <Components/Controls/FilterTree/VTFilterableStringTree.h>
#include <Components/QXMObjectEditor/Core/Actions/ParamTypes.h>
#include <Components/QXMQVControls/QXMUnitPainter/UnitsTree.h>
#include <HWDB/XMLParser/Core/HWInfoTypes.h>
#include <HWDB/XMLParser/Database/HWInfoDB.h>
#include <QXMData/Class/QXMDataInit.h>
#include <QXMData/Core/ContainerInterfaces.h>
#include <QXMData/Core/ObjectsList.h>
#include <QXMQVData/Devices/BaseDeviceIntf.h>
#include <QXMQVData/Io/IOUnit.h>
#include <QXMQVData/Objects/QVClassRegistry.h>
#include <QXMQVData/Objects/QVObjectIntf.h>
#include <QXMQVData/Project/QVProject.h>

#include <benchmark/benchmark.h>

#include <QImage>
#include <QStandardItemModel>
#include <QTreeView>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <memory>
#include <random>

namespace {

/// A unit with three ports and no signals.
constexpr std::uint32_t ManyUnitsPart = 910;
// Also the row count checked after the mode 7 runs, and the number of rows put into the plain
// model.
constexpr std::uint32_t ManyUnits = 10000;
/// A card with channels, so the device's I/O overview lists it with its ports.
constexpr std::uint32_t PortsPart = 27;
constexpr std::uint32_t PortUnits = 500;
// Divides the 500 units into 10 full slices. The plain view paints only when a multiple of this is
// reached, so a unit count that is no multiple would give the units tree one more paint than the
// plain view.
constexpr std::uint32_t SliceUnits = 50;
/// Units with audio of both directions; channel ports of both directions.
constexpr std::uint32_t AudioFilter = 0xC0000001;
// Both views get this size, so each paint covers the same area on either side of a comparison.
constexpr int TreeWidth = 451;
constexpr int TreeHeight = 304;

// The steady clock is unaffected by changes to the system time. The result is in fractional
// seconds; the counters multiply by 1e3 to show milliseconds.
double SecondsSince(std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

/// A project of the compiled-in database with one device of units of one part.
struct TTreeProject
{
    TTreeProject(std::uint32_t part, std::uint32_t count)
    {
        Bo_ns::InitQXMData();
        Hwinfo_ns::RegisterHWInfoTypes();
        Qvd_ns::RegisterQVTypes();
        Qxm_ctrls::InitParamTypeInfos();
        (void)Hwinfo_ns::CreateHWDB(1u << Hwinfo_ns::hsrcCompiledIn, u"HWInfo.qhi");
        // The fixed seed gives the project the same random sequence in every run, which keeps runs
        // comparable.
        std::mt19937 random(1);
        Project = std::make_unique<Qvd_ns::TQVProject>(nullptr, 2, nullptr, random);
        Device = dynamic_cast<Qvd_ns::IBaseDevice*>(Project->GetNetDevices()->Insert(Bo_ns::END));
        if (!Device)
            return;
        (void)Device->AsQVO()->AsBO()->SetID(1, 0);
        // Units are numbered from 1. The result of each insertion is dropped here; Ready() notices
        // a shortfall by comparing the device's unit count with Count.
        for (std::uint32_t id = 1; id <= count; ++id)
            (void)Device->InsertIOUnit(part, id, 0, 0);
        Count = count;
    }
    ~TTreeProject()
    {
        // The project goes first, by hand: left to the member's own destruction it would outlive
        // this body, and so the database and the registered types released below.
        Project.reset();
        (void)Hwinfo_ns::ReleaseHWDB();
        Qxm_ctrls::DeinitParamTypeInfos();
        Qvd_ns::UnregisterQVTypes();
        Hwinfo_ns::UnregisterHWInfoTypes();
    }
    // The device is tested before its units are read, because the constructor returns early with a
    // null Device and Count still 0.
    bool Ready() const { return Device && Device->GetIOUnits().Size() == Count; }
    void SetUp(Qxmunitpainter::TQXMUnitsTree& tree) const
    {
        tree.resize(TreeWidth, TreeHeight);
        tree.SetProject(Project.get());
        tree.SetDevice(Device);
    }

    std::unique_ptr<Qvd_ns::TQVProject> Project;
    // Points into Project and is not owned, so it must not be used once the project is reset.
    Qvd_ns::IBaseDevice* Device = nullptr;
    std::uint32_t Count = 0;
};

// Every iteration builds, paints and destroys both views, so the benchmark's own time is the sum
// of the two sides; the counters tell them apart. The project is made once, outside the timed
// loop.
void BM_ModeSevenAgainstPlainTreeView(benchmark::State& state)
{
    TTreeProject data(ManyUnitsPart, ManyUnits);
    if (!data.Ready()) {
        state.SkipWithError("the device did not get its units");
        return;
    }
    // The list holds a single entry whose number is the part of all the units, and it is handed
    // over before the view mode is set.
    Bo_ns::TObjectsList types(u"UTreeFltrObjs", nullptr);
    types.Add(Bo_ns::TListObject(static_cast<std::int32_t>(ManyUnitsPart), u"", 0));
    double treeSeconds = 0;
    double plainSeconds = 0;
    double longestMode = 0;
    std::uint32_t rows = 0;
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        {
            Qxmunitpainter::TQXMUnitsTree tree;
            data.SetUp(tree);
            tree.SetFilterList(types);
            // A second clock inside the first: construction, set-up and painting count towards
            // tree_ms, but only SetViewMode counts towards the longest step.
            const auto modeStart = std::chrono::steady_clock::now();
            tree.SetViewMode(7, AudioFilter, true);
            longestMode = std::max(longestMode, SecondsSince(modeStart));
            // Grabbing renders the widget without showing it, which brings the first screen's
            // painting into the measured time.
            const QImage screen = tree.grab().toImage();
            benchmark::DoNotOptimize(screen.width());
            rows = tree.GetTree()->RootNodeCount();
        }
        // Read after the block closes, so destroying the tree is part of its time, as it is for
        // the plain view below.
        treeSeconds += SecondsSince(start);
        start = std::chrono::steady_clock::now();
        {
            // Declared before the view so that it is destroyed after it; the model owns the items
            // appended to it.
            QStandardItemModel model;
            for (std::uint32_t unit = 1; unit <= ManyUnits; ++unit)
                model.appendRow(new QStandardItem(QStringLiteral("TestMountHost %1").arg(unit)));
            QTreeView view;
            view.resize(TreeWidth, TreeHeight);
            view.setHeaderHidden(true);
            view.setModel(&model);
            const QImage screen = view.grab().toImage();
            benchmark::DoNotOptimize(screen.width());
        }
        plainSeconds += SecondsSince(start);
    }
    if (rows != ManyUnits)
        state.SkipWithError("the tree did not list every unit");
    const double runs = static_cast<double>(state.iterations());
    state.counters["rows"] = rows;
    // The two times are means per iteration: 0.6 s over 3 iterations gives 200 ms. The longest
    // step is the maximum over all iterations, and a ratio above 1 means the units tree took
    // longer than the plain view.
    state.counters["tree_ms"] = treeSeconds / runs * 1e3;
    state.counters["plain_ms"] = plainSeconds / runs * 1e3;
    state.counters["longest_mode_ms"] = longestMode * 1e3;
    state.counters["ratio"] = plainSeconds > 0 ? treeSeconds / plainSeconds : 0;
}
BENCHMARK(BM_ModeSevenAgainstPlainTreeView)->Unit(benchmark::kMillisecond);

void BM_PortsOpenedInSlicesAgainstPlainTreeView(benchmark::State& state)
{
    TTreeProject data(PortsPart, PortUnits);
    if (!data.Ready()) {
        state.SkipWithError("the device did not get its units");
        return;
    }
    double treeSeconds = 0;
    double plainSeconds = 0;
    double longestSlice = 0;
    std::int64_t portRows = 0;
    std::int64_t unitRows = 0;
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        {
            Qxmunitpainter::TQXMUnitsTree tree;
            data.SetUp(tree);
            tree.SetViewMode(2, AudioFilter, true);
            Virtualtrees::TVirtualStringTree& vst = *tree.GetTree();
            Virtualtrees::PVirtualNode all = vst.GetFirst();
            if (all)
                vst.SetExpanded(all, true);
            // Reset in each iteration, so the totals describe one pass and not the sum of all.
            // Without a first node they stay 0, which the check after the loop reports.
            portRows = 0;
            unitRows = 0;
            Virtualtrees::PVirtualNode unit = all ? vst.GetFirstChild(all) : nullptr;
            while (unit) {
                const auto sliceStart = std::chrono::steady_clock::now();
                // The node is tested before the count, so the walk also ends inside a slice when
                // the siblings run out.
                for (std::uint32_t done = 0; unit && done < SliceUnits; ++done) {
                    vst.SetExpanded(unit, true);
                    ++unitRows;
                    // Counted after the expansion, so that children it brings in are included.
                    portRows += vst.ChildCount(unit);
                    unit = vst.GetNextSibling(unit);
                }
                const QImage screen = tree.grab().toImage();
                benchmark::DoNotOptimize(screen.width());
                // A slice's time covers opening its units and the paint that follows.
                longestSlice = std::max(longestSlice, SecondsSince(sliceStart));
            }
        }
        treeSeconds += SecondsSince(start);
        start = std::chrono::steady_clock::now();
        {
            QStandardItemModel model;
            auto* root = new QStandardItem(QStringLiteral("All Units"));
            model.appendRow(root);
            // The plain model copies the port count just found, so the units tree has to run
            // first. The division drops a remainder: 1,500 port rows over 500 units give 3 ports
            // each, and so would 1,501. The test avoids dividing by zero when no unit was reached.
            const std::int64_t portsPerUnit = unitRows > 0 ? portRows / unitRows : 0;
            for (std::uint32_t unit = 1; unit <= PortUnits; ++unit) {
                auto* unitItem = new QStandardItem(QStringLiteral("TestLevels %1").arg(unit));
                for (std::int64_t port = 1; port <= portsPerUnit; ++port)
                    unitItem->appendRow(new QStandardItem(QStringLiteral("Port %1").arg(port)));
                root->appendRow(unitItem);
            }
            QTreeView view;
            view.resize(TreeWidth, TreeHeight);
            view.setHeaderHidden(true);
            view.setModel(&model);
            view.expand(model.index(0, 0));
            for (int unit = 0; unit < root->rowCount(); ++unit) {
                view.expand(model.index(unit, 0, model.index(0, 0)));
                // The index starts at 0, so the first paint follows unit index 49 and the tenth
                // follows index 499.
                if ((unit + 1) % static_cast<int>(SliceUnits) == 0) {
                    const QImage screen = view.grab().toImage();
                    benchmark::DoNotOptimize(screen.width());
                }
            }
        }
        plainSeconds += SecondsSince(start);
    }
    if (unitRows != PortUnits || portRows == 0)
        state.SkipWithError("the tree did not open every unit's ports");
    const double runs = static_cast<double>(state.iterations());
    state.counters["unit_rows"] = static_cast<double>(unitRows);
    state.counters["port_rows"] = static_cast<double>(portRows);
    state.counters["tree_ms"] = treeSeconds / runs * 1e3;
    state.counters["plain_ms"] = plainSeconds / runs * 1e3;
    state.counters["longest_slice_ms"] = longestSlice * 1e3;
    state.counters["ratio"] = plainSeconds > 0 ? treeSeconds / plainSeconds : 0;
}
BENCHMARK(BM_PortsOpenedInSlicesAgainstPlainTreeView)->Unit(benchmark::kMillisecond);

}  // namespace

// The data library and type registrations are set up by TTreeProject within each benchmark, so
// none of that is done here.
int main(int argc, char** argv)
{
    return RunQtBenchmarks(argc, argv);
}

// The I/O unit browser over a device with 2 000 units of three listed ports each, under the
// offscreen application of the controllers benchmark.
//
// The units and their ports expanded level by level through the tree visualizer (the root, then
// every unit), the first screen painted, against a plain QTreeView over a QStandardItemModel of
// the same rows, expanded and painted the same way. Children are made when their parent opens;
// a tree that made every row's texts, or asked the device per painted row, would show here.
//
// The unit list filtered by a keyword of the hardware database: every unit's visibility asked,
// against the bare set lookups of the same part types. A filter that searched the keyword's
// list per unit would show here.

#include "TreeVisualizers.h"

#include <Components/Controls/FilterTree/VTFilterableStringTree.h>
#include <Components/QXMObjectEditor/Core/Actions/ParamTypes.h>
#include <Components/QXMObjectEditor/Core/Controller/ControllerMode.h>
#include <HWDB/XMLParser/Core/HWInfoTypes.h>
#include <HWDB/XMLParser/Database/HWInfoDB.h>
#include <PlatformQt/QtControlHandle.h>
#include <QXMData/Containers/BOBaseVector.h>
#include <QXMData/Core/ContainerInterfaces.h>
#include <QXMData/Core/ObjectsList.h>
#include <QXMQVData/Devices/BaseDeviceIntf.h>
#include <QXMQVData/Io/IOUnit.h>
#include <QXMQVData/Objects/QVClassRegistry.h>
#include <QXMQVData/Objects/QVObjectIntf.h>
#include <QXMQVData/Objects/QVObjectVec.h>
#include <QXMQVData/Project/QVProject.h>
#include <QXMQVLogic/IOUnits/Ctrliounitsbrowser.h>
#include <QXMQVLogic/QVControls/EditCtrlInitRecords.h>
#include <QXMQVLogic/QVControls/ProductControlClasses.h>

#include <benchmark/benchmark.h>

#include <QImage>
#include <QStandardItemModel>
#include <QTreeView>

#include <chrono>
#include <cstdint>
#include <memory>
#include <random>
#include <unordered_set>
#include <vector>

namespace {

/// A unit whose device lists three ports, with no channels.
constexpr std::uint32_t BrowsePart = 910;
// Ids run from 1 to this number, and both benchmarks check against it: the tree must show 2,000
// unit rows and 2,000 * 3 = 6,000 port rows, and the filtered list must hold 2,000 elements.
constexpr std::uint32_t BrowseUnits = 2000;
constexpr std::uint32_t BrowsePorts = 3;
// Both trees are resized to this width and height before they are painted, so the two sides paint
// the same area.
constexpr int BrowseWidth = 400;
constexpr int BrowseHeight = 600;

double BrowseSecondsSince(std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// A project of the compiled-in database with one device of BrowseUnits units.
struct TBrowseProject
{
    TBrowseProject()
    {
        Hwinfo_ns::RegisterHWInfoTypes();
        Qvd_ns::RegisterQVTypes();
        Qxm_ctrls::InitParamTypeInfos();
        // The browser's rows are classes of the product's controls.
        Qvlogic_ns::RegisterProductControlClasses();
        (void)Hwinfo_ns::CreateHWDB(1u << Hwinfo_ns::hsrcCompiledIn, u"HWInfo.qhi");
        // The fixed seed gives the project the same random sequence in each run, which keeps runs
        // comparable.
        std::mt19937 random(1);
        Project = std::make_unique<Qvd_ns::TQVProject>(nullptr, 2, nullptr, random);
        Device = dynamic_cast<Qvd_ns::IBaseDevice*>(Project->GetNetDevices()->Insert(Bo_ns::END));
        // A failed cast ends the set-up without an exception; Device stays null and Ready() then
        // answers false, which the benchmarks test before they touch the device.
        if (!Device)
            return;
        (void)Device->AsQVO()->AsBO()->SetID(1, 0);
        for (std::uint32_t id = 1; id <= BrowseUnits; ++id)
            (void)Device->InsertIOUnit(BrowsePart, id, 0, 0);
    }
    ~TBrowseProject()
    {
        // Members are destroyed only after this body has run, so the project is released by hand
        // here, while the database and the registered types still exist. Device dangles from this
        // line on.
        Project.reset();
        (void)Hwinfo_ns::ReleaseHWDB();
        // The registrations are undone in the reverse order of the constructor.
        Qxm_ctrls::DeinitParamTypeInfos();
        Qvd_ns::UnregisterQVTypes();
        Hwinfo_ns::UnregisterHWInfoTypes();
    }
    // The size test also catches units that InsertIOUnit did not add, since its results are
    // dropped in the constructor.
    bool Ready() const { return Device && Device->GetIOUnits().Size() == BrowseUnits; }

    std::unique_ptr<Qvd_ns::TQVProject> Project;
    // Not owned: it points at the device inserted into the project's own list and lives no longer
    // than Project.
    Qvd_ns::IBaseDevice* Device = nullptr;
};

// Each iteration runs both sides in turn and times them by hand into two sums. The time the
// library reports covers both together, so the comparison is read from the counters.
void BM_BrowserExpandedAgainstPlainTreeView(benchmark::State& state)
{
    TBrowseProject data;
    if (!data.Ready()) {
        state.SkipWithError("the device did not get its units");
        return;
    }
    // Installed only after the early return above, so that path leaves no factory behind; the call
    // after the loop clears it again.
    Bench::UseTreeVisualizers();
    double browseSeconds = 0;
    double plainSeconds = 0;
    std::int64_t portRows = 0;
    std::int64_t unitRows = 0;
    for (auto _ : state) {
        // The clock is read outside the inner block, so building and destroying the tree and its
        // controller count too. The plain side is measured the same way.
        const auto browseStart = std::chrono::steady_clock::now();
        {
            // Declared before the controller that holds its handle, so the tree is destroyed after
            // it.
            Vtfilterablestringtree::TVTFilterableStringTree tree;
            tree.resize(BrowseWidth, BrowseHeight);
            const Qvlogic_ns::TQXMEditCtrlInitIOUnitBrowse init(
                PlatformQt::ToControlHandle(&tree), nullptr,
                Qvlogic_ns::TQXMEditCtrlIOUnitBrowse::ModeAllUnits, 0);
            Qvlogic_ns::TQXMEditCtrlIOUnitBrowse controller(nullptr, &init);
            controller.UpdateVisualizer();
            controller.SetEditMode(Qxm_ctrls::TQXMControllerMode::cmEdit);
            controller.SetContext(data.Device->AsQVO()->AsBO(), true, nullptr);
            // With no root the loops below do not run, both counts stay 0 and the check after the
            // timing reports the error.
            Virtualtrees::PVirtualNode root = tree.GetFirst();
            if (root)
                tree.SetExpanded(root, true);
            // Reset in each iteration, so the check after the loop sees the counts of the last one
            // and not a sum.
            portRows = 0;
            unitRows = 0;
            for (Virtualtrees::PVirtualNode unit = root ? tree.GetFirstChild(root) : nullptr; unit;
                 unit = tree.GetNextSibling(unit)) {
                // The unit must be opened before its ports are walked: its children do not exist
                // until then, and the count would miss them.
                tree.SetExpanded(unit, true);
                ++unitRows;
                for (Virtualtrees::PVirtualNode port = tree.GetFirstChild(unit); port;
                     port = tree.GetNextSibling(port))
                    ++portRows;
            }
            // Grabbing renders the widget into a pixmap without showing it; using the width keeps
            // the result from being optimised away.
            const QImage screen = tree.grab().toImage();
            benchmark::DoNotOptimize(screen.width());
            controller.SetEditMode(Qxm_ctrls::TQXMControllerMode::cmOff);
        }
        browseSeconds += BrowseSecondsSince(browseStart);
        const auto plainStart = std::chrono::steady_clock::now();
        {
            QStandardItemModel model;
            auto* root = new QStandardItem(QStringLiteral("All Units"));
            // The model takes ownership of the root, and each parent item of the rows appended to
            // it, so the plain news below are freed with the model.
            model.appendRow(root);
            for (std::uint32_t unit = 1; unit <= BrowseUnits; ++unit) {
                auto* unitItem = new QStandardItem(QStringLiteral("Unit %1").arg(unit));
                for (std::uint32_t port = 1; port <= BrowsePorts; ++port)
                    unitItem->appendRow(new QStandardItem(QStringLiteral("Port %1").arg(port)));
                root->appendRow(unitItem);
            }
            // Declared after the model, so the view goes first and never refers to a destroyed
            // model.
            QTreeView view;
            view.resize(BrowseWidth, BrowseHeight);
            view.setHeaderHidden(true);
            view.setModel(&model);
            view.expand(model.index(0, 0));
            // Units are addressed as children of the root's index; row 0 here is "Unit 1".
            for (int unit = 0; unit < root->rowCount(); ++unit)
                view.expand(model.index(unit, 0, model.index(0, 0)));
            const QImage screen = view.grab().toImage();
            benchmark::DoNotOptimize(screen.width());
        }
        plainSeconds += BrowseSecondsSince(plainStart);
    }
    Qxm_ctrls::SetVisualizerFactory({});
    if (unitRows != BrowseUnits || portRows != static_cast<std::int64_t>(BrowseUnits * BrowsePorts))
        state.SkipWithError("the tree did not open every unit's ports");
    const double runs = static_cast<double>(state.iterations());
    state.counters["unit_rows"] = static_cast<double>(unitRows);
    state.counters["port_rows"] = static_cast<double>(portRows);
    // Mean per iteration in milliseconds: 0.6 s summed over 3 iterations gives 0.6 / 3 * 1000 =
    // 200.
    state.counters["browse_ms"] = browseSeconds / runs * 1e3;
    state.counters["plain_ms"] = plainSeconds / runs * 1e3;
    // Both sums cover the same iterations, so their quotient needs no division by the runs; 0
    // stands for a baseline too short to measure.
    state.counters["ratio"] = plainSeconds > 0 ? browseSeconds / plainSeconds : 0;
}
BENCHMARK(BM_BrowserExpandedAgainstPlainTreeView)->Unit(benchmark::kMillisecond);

// Everything both sides need is gathered before the loop, so only the visibility calls and the
// bare hash lookups are timed.
void BM_UnitListFilterAgainstSetLookups(benchmark::State& state)
{
    TBrowseProject data;
    if (!data.Ready()) {
        state.SkipWithError("the device did not get its units");
        return;
    }
    const Qvlogic_ns::TQXMEditCtrlInitIOUnitBrowse init(
        Platform::Ui::TControlHandle(), nullptr, Qvlogic_ns::TQXMEditCtrlIOUnitBrowse::ModeUnitList,
        0);
    Qvlogic_ns::TQXMEditCtrlIOUnitBrowse controller(nullptr, &init);
    controller.SetEditMode(Qxm_ctrls::TQXMControllerMode::cmEdit);
    controller.SetContext(data.Device->AsQVO()->AsBO(), true, nullptr);
    (void)controller.SetFilter(u"IO_UNITS");
    // The ids of the filter's objects as a set: duplicates collapse, so the "types" counter gives
    // distinct types.
    std::unordered_set<std::uint32_t> types;
    for (const Bo_ns::TListObject& entry : controller.GetFilterObjects())
        types.insert(static_cast<std::uint32_t>(entry.GetID()));
    const std::int32_t rows = controller.GetElementCount(nullptr, false, true);
    std::vector<Bo_ns::IQXMEditObject*> elements;
    for (std::int32_t index = 0; index < rows; ++index)
        elements.push_back(controller.GetElementObject(nullptr, index));
    // Read from the device itself and not through the controller, which keeps the baseline free of
    // the browser's code.
    std::vector<std::uint32_t> unitTypes;
    Bo_ns::TBOBaseVector& units = *data.Device->GetIOUnits().AsVector();
    for (std::uint32_t index = 0; index < units.Size(); ++index)
        if (auto* unit = dynamic_cast<Qvd_ns::IIOUnit*>(units.GetByIndex(index)))
            unitTypes.push_back(unit->GetTypeID());
    double filterSeconds = 0;
    double lookupSeconds = 0;
    // Both loops add to this over all iterations; it only keeps their work alive and is not a
    // count of visible units.
    std::size_t shown = 0;
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        for (Bo_ns::IQXMEditObject* element : elements)
            shown += controller.IsElementVisible(element) ? 1 : 0;
        filterSeconds += BrowseSecondsSince(start);
        start = std::chrono::steady_clock::now();
        for (const std::uint32_t type : unitTypes)
            shown += types.count(type);
        lookupSeconds += BrowseSecondsSince(start);
        benchmark::DoNotOptimize(shown);
    }
    // The filter is already set when the rows are counted. Fewer than 2,000 would mean fewer
    // visibility calls than lookups, and the ratio would compare unequal work.
    if (rows != static_cast<std::int32_t>(BrowseUnits))
        state.SkipWithError("the controller did not list every unit");
    controller.SetEditMode(Qxm_ctrls::TQXMControllerMode::cmOff);
    const double runs = static_cast<double>(state.iterations());
    state.counters["units"] = BrowseUnits;
    state.counters["types"] = static_cast<double>(types.size());
    // Microseconds for a whole pass over the list, not per unit: 500 here would be 500 / 2,000 =
    // 0.25 for one unit.
    state.counters["filter_us"] = filterSeconds / runs * 1e6;
    state.counters["lookup_us"] = lookupSeconds / runs * 1e6;
    state.counters["ratio"] = lookupSeconds > 0 ? filterSeconds / lookupSeconds : 0;
}
BENCHMARK(BM_UnitListFilterAgainstSetLookups)->Unit(benchmark::kMicrosecond);

}  // namespace

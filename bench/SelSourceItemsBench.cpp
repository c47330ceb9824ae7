// The item list of a selector source list with 500 items, one in ten a page break, filled and
// its first screen painted through the tree visualizer with the controller's row heights and
// cell drawing, against a plain QTreeView over a standard item model with the same 500 rows of
// fixed height. A row height or cell text that walked the lists would show in the ratio.

#include "TreeVisualizers.h"

#include <Components/Controls/FilterTree/VTFilterableStringTree.h>
#include <Components/QXMObjectEditor/Core/Actions/ParamTypes.h>
#include <Components/QXMObjectEditor/Core/Controller/ControllerMode.h>
#include <HWDB/XMLParser/Core/HWInfoTypes.h>
#include <HWDB/XMLParser/Database/HWInfoDB.h>
#include <PlatformQt/QtControlHandle.h>
#include <QXMData/Containers/BOBaseVector.h>
#include <QXMData/Core/ContainerInterfaces.h>
#include <QXMData/Core/EditCtrlBaseInit.h>
#include <QXMQVData/Audio/Audio.h>
#include <QXMQVData/Devices/BaseDeviceIntf.h>
#include <QXMQVData/Mixers/SelSource.h>
#include <QXMQVData/Mixers/SelSourceList.h>
#include <QXMQVData/Objects/QVClassRegistry.h>
#include <QXMQVData/Objects/QVObjectIntf.h>
#include <QXMQVData/Objects/QVObjectVec.h>
#include <QXMQVData/Project/QVProject.h>
#include <QXMQVLogic/Selectors/Ctrlselsourceitems.h>

#include <benchmark/benchmark.h>

#include <QImage>
#include <QStandardItemModel>
#include <QTreeView>

#include <chrono>
#include <cstdint>
#include <memory>
#include <random>

namespace {

constexpr std::uint32_t SelItems = 500;
constexpr int SelItemsWidth = 500;
constexpr int SelItemsHeight = 600;
/// A unit whose part comes with a device of the compiled-in database.
constexpr std::uint32_t SelItemsUnitPart = 914;

double SelItemsSecondsSince(std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// A project of the compiled-in database with one device whose audio system holds one source
// list of SelItems items.
struct TSelItemsProject
{
    // The type registrations come first, then the database, then the project that is built on
    // both. Each early return leaves Items null, which the benchmark checks before it measures
    // anything.
    TSelItemsProject()
    {
        Hwinfo_ns::RegisterHWInfoTypes();
        Qvd_ns::RegisterQVTypes();
        Qxm_ctrls::InitParamTypeInfos();
        (void)Hwinfo_ns::CreateHWDB(1u << Hwinfo_ns::hsrcCompiledIn, u"HWInfo.qhi");
        // A fixed seed gives the project the same random sequence in every run.
        std::mt19937 random(1);
        Project = std::make_unique<Qvd_ns::TQVProject>(nullptr, 2, nullptr, random);
        auto* device =
            dynamic_cast<Qvd_ns::IBaseDevice*>(Project->GetNetDevices()->Insert(Bo_ns::END));
        if (!device)
            return;
        (void)device->AsQVO()->AsBO()->SetID(1, 0);
        (void)device->InsertIOUnit(SelItemsUnitPart, 1, 0, 0);
        Qvd_ns::IAudio* audio = device->GetAudio();
        // A device without an audio system gives a null list here rather than a call through a
        // null pointer.
        auto* list = audio ? dynamic_cast<Qvd_ns::ISelSourceList*>(
                         audio->GetSelSourceLists()->AsVector()->Insert(Bo_ns::END))
                           : nullptr;
        if (!list)
            return;
        // Items only points into the project's source list; the project owns the vector and its
        // elements.
        Items = list->GetSources()->AsVector();
        for (std::uint32_t index = 0; index < SelItems; ++index) {
            auto* item = dynamic_cast<Qvd_ns::TSelSource*>(Items->Insert(Bo_ns::END));
            // Marks indexes 9, 19, ... 499, which makes 50 page breaks among the 500 items.
            if (item && index % 10 == 9)
                (void)item->SetPropValue(u"Pagebreak", true);
        }
        // Done once after the last insertion, so the ids are worked out over the complete list.
        Items->RecalcIDs(0);
    }
    ~TSelItemsProject()
    {
        // Teardown mirrors the constructor: the pointer into the project is dropped, then the
        // project goes while the database and the registered types still exist, and the
        // registrations are undone in reverse order.
        Items = nullptr;
        Project.reset();
        (void)Hwinfo_ns::ReleaseHWDB();
        Qxm_ctrls::DeinitParamTypeInfos();
        Qvd_ns::UnregisterQVTypes();
        Hwinfo_ns::UnregisterHWInfoTypes();
    }

    std::unique_ptr<Qvd_ns::TQVProject> Project;
    Bo_ns::TBOBaseVector* Items = nullptr;
};

void BM_SelSourceItemsAgainstPlainTreeView(benchmark::State& state)
{
    TSelItemsProject data;
    if (!data.Items || data.Items->Size() != SelItems) {
        state.SkipWithError("the list did not get its items");
        return;
    }
    // Installed only after the check above, so the early return leaves no factory behind. It has
    // to be in place before the controller in the loop asks for its visualizer.
    Bench::UseTreeVisualizers();
    double listSeconds = 0;
    double plainSeconds = 0;
    std::int64_t rows = 0;
    for (auto _ : state) {
        // The clock is read outside the inner block, so creating and destroying the tree and the
        // controller count as well. The plain view below is timed the same way.
        const auto listStart = std::chrono::steady_clock::now();
        {
            Vtfilterablestringtree::TVTFilterableStringTree tree;
            tree.resize(SelItemsWidth, SelItemsHeight);
            // The tree is declared before the controller that works on its handle, so it is
            // destroyed after it.
            const Bo_ns::TQXMEditCtrlBaseInit init(PlatformQt::ToControlHandle(&tree));
            Qvlogic_ns::TEditControllerSelSourceItems controller(nullptr, &init);
            controller.UpdateVisualizer();
            controller.SetEditMode(Qxm_ctrls::TQXMControllerMode::cmEdit);
            controller.SetContext(data.Items, true, nullptr);
            rows = controller.GetElementCount(nullptr, false, true);
            // Grabbing renders the widget without showing a window, so only the rows that fit the
            // 500 by 600 area need painting. Using the image's width keeps the result from being
            // optimized away.
            const QImage screen = tree.grab().toImage();
            benchmark::DoNotOptimize(screen.width());
            // The controller is switched off while its tree is still alive.
            controller.SetEditMode(Qxm_ctrls::TQXMControllerMode::cmOff);
        }
        listSeconds += SelItemsSecondsSince(listStart);
        const auto plainStart = std::chrono::steady_clock::now();
        {
            QStandardItemModel model(static_cast<int>(SelItems), 4);
            for (int row = 0; row < static_cast<int>(SelItems); ++row) {
                // The model takes ownership of each item it is given, so nothing is deleted by
                // hand.
                model.setItem(row, 0, new QStandardItem(QString::number(row + 1)));
                model.setItem(row, 1, new QStandardItem(QStringLiteral("Item")));
                for (int column : {2, 3})
                    model.setItem(row, column, new QStandardItem(QStringLiteral("(none)")));
            }
            QTreeView view;
            view.resize(SelItemsWidth, SelItemsHeight);
            view.setRootIsDecorated(false);
            // Uniform heights let the view measure one row and reuse the result, which makes this
            // a cheap baseline for a list that asks its controller for row heights.
            view.setUniformRowHeights(true);
            view.setModel(&model);
            const QImage screen = view.grab().toImage();
            benchmark::DoNotOptimize(screen.width());
        }
        plainSeconds += SelItemsSecondsSince(plainStart);
    }
    // An empty factory undoes the installation above, so benchmarks run later in the same process
    // do not inherit it.
    Qxm_ctrls::SetVisualizerFactory({});
    const double runs = static_cast<double>(state.iterations());
    // The row count is the one reported in the last iteration; the times are averages over all of
    // them.
    state.counters["rows"] = static_cast<double>(rows);
    state.counters["list_ms"] = listSeconds / runs * 1e3;
    state.counters["plain_ms"] = plainSeconds / runs * 1e3;
    state.counters["ratio"] = plainSeconds > 0 ? listSeconds / plainSeconds : 0;
}
BENCHMARK(BM_SelSourceItemsAgainstPlainTreeView)->Unit(benchmark::kMillisecond);

}  // namespace

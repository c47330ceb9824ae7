// Rebuilding a tree visualizer and painting its first screen, for a controller of 10 000
// top-level elements and for a controller of about 10 000 elements on three levels in tree
// mode, against a plain item view over a standard item model of the same texts built and
// painted in the same run: the ratio shows what the virtual tree, its records and the
// controller's answers cost. The longest single rebuild is reported as a counter: a rebuild is
// one stretch on the main thread and must stay under 100 ms.
//
// Painting a screen of 500 two-column rows whose cells carry three colour stripes each, every
// fifth row selected and painted by the visualizer itself, against the same tree painting the
// same texts plainly, in the same run: the ratio is the cost of the cell painting.

#include "QtBenchMain.h"

#include <Components/Controls/FilterTree/VTFilterableStringTree.h>
#include <Components/QXMObjectEditor/Core/Controller/ActionIds.h>
#include <Components/QXMObjectEditor/Core/Controller/ControllerBits.h>
#include <Components/QXMObjectEditor/Core/TestSupport/TestController.h>
#include <Components/QXMObjectEditor/Core/TestSupport/TestElements.h>
#include <Components/QXMObjectEditor/Core/Visualizer/Visualizer.h>
#include <Components/QXMObjectEditor/Qt/TestSupport/TestVisualizerFactory.h>
#include <Components/QXMObjectEditor/Qt/Visualizers/VSTVisualizer.h>
#include <Platform/Base/TimeSource.h>
#include <PlatformQt/QtControlHandle.h>
#include <QXMData/Core/EditCtrlBaseInit.h>

#include <benchmark/benchmark.h>

#include <QPixmap>
#include <QStandardItemModel>
#include <QTreeView>

#include <algorithm>
#include <memory>
#include <vector>

namespace {

constexpr int FlatCount = 10000;
// 21 + 21 * 21 + 21 * 21 * 21 = 9 723 elements.
constexpr int Branches = 21;

/// A controller that shows its elements' labels, as most lists of the program do.
class TLabelController : public Testing::TTestController
{
public:
    explicit TLabelController(const Bo_ns::TQXMEditCtrlBaseInit* init)
        : Testing::TTestController(nullptr, init)
    {
        ListEditObjects = true;
        GetOptions()->Exclude(Qxm_ctrls::ecoAutoSelectFirst);
        SetModeDirectly(Qxm_ctrls::TQXMControllerMode::cmEdit);
    }
    Platform::UString GetElementTextAt(Bo_ns::IQXMEditObject* object,
                                       std::int32_t /*column*/,
                                       std::int32_t /*index*/) override
    {
        auto* element = dynamic_cast<Testing::TTestElement*>(object);
        return element ? element->Label : Platform::UString();
    }
};

Platform::UString Label(int i)
{
    Platform::UString text = u"Channel ";
    for (int n = i; n > 0; n /= 10)
        text += static_cast<char16_t>(u'0' + n % 10);
    return text;
}

void Fill(Testing::TTestElements& elements, bool tree)
{
    int next = 0;
    if (!tree) {
        for (int i = 0; i < FlatCount; ++i)
            (void)elements.Add(Label(next++));
        return;
    }
    for (int t = 0; t < Branches; ++t) {
        Testing::TTestElement* top = elements.Add(Label(next++));
        for (int m = 0; m < Branches; ++m) {
            Testing::TTestElement* middle = top->AddChild(Label(next++));
            for (int l = 0; l < Branches; ++l)
                (void)middle->AddChild(Label(next++));
        }
    }
}

void RunRebuild(benchmark::State& state, bool tree)
{
    Testing::TTestVisualizerFactoryScope factory;
    Vtfilterablestringtree::TVTFilterableStringTree view;
    view.resize(300, 600);
    Bo_ns::TQXMEditCtrlBaseInit init;
    init.Control = PlatformQt::ToControlHandle(&view);
    TLabelController controller(&init);
    if (tree)
        controller.GetOptions()->Include(Qxm_ctrls::ecoTreeMode);
    Fill(controller.Elements, tree);
    controller.SetContext(&controller.Elements, true, nullptr);
    Qxm_ctrls::IVisualizer* visualizer = controller.GetVisualizer();
    if (!visualizer) {
        state.SkipWithError("no visualizer");
        return;
    }
    double longest = 0;
    for (auto _ : state) {
        const std::int64_t start = Platform::QueryPerformanceCounter();
        visualizer->UpdateView(&controller);
        const QPixmap screen = view.grab();
        benchmark::DoNotOptimize(screen.cacheKey());
        longest = std::max(longest,
                           static_cast<double>(Platform::QueryPerformanceCounter() - start) / 1e6);
    }
    state.counters["longest_ms"] = longest;
    state.counters["nodes"] = static_cast<double>(view.TotalCount());
}

void BM_VSTRebuildFlat(benchmark::State& state)
{
    RunRebuild(state, false);
}
BENCHMARK(BM_VSTRebuildFlat)->Unit(benchmark::kMillisecond);

void BM_VSTRebuildTree(benchmark::State& state)
{
    RunRebuild(state, true);
}
BENCHMARK(BM_VSTRebuildTree)->Unit(benchmark::kMillisecond);

void RunStandardModel(benchmark::State& state, bool tree)
{
    QTreeView view;
    view.resize(300, 600);
    view.setHeaderHidden(true);
    for (auto _ : state) {
        QStandardItemModel model;
        int next = 0;
        auto item = [&next] {
            const Platform::UString label = Label(next++);
            return new QStandardItem(QString(reinterpret_cast<const QChar*>(label.data()),
                                             static_cast<qsizetype>(label.size())));
        };
        if (!tree) {
            for (int i = 0; i < FlatCount; ++i)
                model.appendRow(item());
        } else {
            for (int t = 0; t < Branches; ++t) {
                QStandardItem* top = item();
                for (int m = 0; m < Branches; ++m) {
                    QStandardItem* middle = item();
                    for (int l = 0; l < Branches; ++l)
                        middle->appendRow(item());
                    top->appendRow(middle);
                }
                model.appendRow(top);
            }
        }
        view.setModel(&model);
        if (tree)
            view.expandAll();
        const QPixmap screen = view.grab();
        benchmark::DoNotOptimize(screen.cacheKey());
        view.setModel(nullptr);
    }
}

void BM_StandardModelFlat(benchmark::State& state)
{
    RunStandardModel(state, false);
}
BENCHMARK(BM_StandardModelFlat)->Unit(benchmark::kMillisecond);

void BM_StandardModelTree(benchmark::State& state)
{
    RunStandardModel(state, true);
}
BENCHMARK(BM_StandardModelTree)->Unit(benchmark::kMillisecond);

constexpr int PaintRows = 500;

/// Two columns of texts; with stripes every cell carries three colours and every fifth row is
/// selected, so the visualizer paints stripes, chords and its own selection.
class TPaintController : public TLabelController
{
public:
    TPaintController(const Bo_ns::TQXMEditCtrlBaseInit* init, bool stripes)
        : TLabelController(init)
        , FStripes(stripes)
    {}
    Platform::Ui::TColor GetElementTagColor(Bo_ns::IQXMEditObject* /*object*/,
                                            std::int32_t& /*column*/,
                                            std::vector<Platform::Ui::TColor>* colours) override
    {
        if (!FStripes || !colours)
            return 0;
        *colours = {0xC0FFFF, 0xFFE0C0, 0xC0FFC0};
        return colours->front();
    }

private:
    bool FStripes;
};

void RunPaint(benchmark::State& state, bool stripes)
{
    Testing::TTestVisualizerFactoryScope factory;
    Vtfilterablestringtree::TVTFilterableStringTree view;
    view.resize(300, PaintRows * 18 + 40);
    Bo_ns::TQXMEditCtrlBaseInit init;
    init.Control = PlatformQt::ToControlHandle(&view);
    TPaintController controller(&init, stripes);
    const Qxm_ctrls::TVSTHeaderInfo columns[] = {{u"Name", 150, 0}, {u"Type", 150, 0}};
    Qxm_ctrls::TVSTVisualizer::SetHeaderColumns(&view, columns, 2);
    controller.EnabledActions().Include(Qxm_ctrls::ecaMultiSelect);
    for (int i = 0; i < PaintRows; ++i)
        (void)controller.Elements.Add(Label(i));
    controller.SetContext(&controller.Elements, true, nullptr);
    if (stripes)
        for (int i = 0; i < PaintRows; i += 5)
            (void)controller.SelectIndex(i);
    // The first paint initialises the nodes; the figure is that of painting them.
    benchmark::DoNotOptimize(view.viewport()->grab().cacheKey());
    for (auto _ : state) {
        const QPixmap screen = view.viewport()->grab();
        benchmark::DoNotOptimize(screen.cacheKey());
    }
    state.SetItemsProcessed(state.iterations() * PaintRows);
    state.counters["selected"] = static_cast<double>(controller.GetSelectedCount());
}

void BM_VSTPaintStripesOwnSelection(benchmark::State& state)
{
    RunPaint(state, true);
}
BENCHMARK(BM_VSTPaintStripesOwnSelection)->Unit(benchmark::kMillisecond);

void BM_VSTPaintPlainTexts(benchmark::State& state)
{
    RunPaint(state, false);
}
BENCHMARK(BM_VSTPaintPlainTexts)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv)
{
    return RunQtBenchmarks(argc, argv);
}

// Filling a combo box and a tab bar from a controller of 1 000 top-level elements through
// their visualizers' UpdateView, against filling the same widget with the same texts directly
// in the same run: the ratio is what the controller's answers and the visualizers' own steps
// (selection look-up, drop-down width, update brackets) cost over the widget's own work.

#include <Components/QXMObjectEditor/Core/Controller/ControllerBits.h>
#include <Components/QXMObjectEditor/Core/TestSupport/TestController.h>
#include <Components/QXMObjectEditor/Core/TestSupport/TestElements.h>
#include <Components/QXMObjectEditor/Core/Visualizer/Visualizer.h>
#include <Components/QXMObjectEditor/Qt/TestSupport/TestVisualizerFactory.h>
#include <PlatformQt/QtControlHandle.h>
#include <PlatformQt/QtText.h>
#include <QXMData/Core/EditCtrlBaseInit.h>

#include <benchmark/benchmark.h>

#include <QComboBox>
#include <QString>
#include <QTabBar>
#include <QVariant>

#include <string>
#include <vector>

namespace {

// Two rows call UpdateView on the visualizer that a controller gives for a real combo box or tab
// bar, and two rows empty and refill the same kind of widget by hand with the same labels. The
// controller, its 1 000 elements and the widget are made before the timed loop, so only the
// filling is measured. The four rows report the widget's final entry count, which must agree
// within a pair for the ratio to mean anything.
constexpr int VisBenchElementCount = 1000;

/// A controller that names its elements by their labels, in the combo box and the tabs alike.
class TVisBenchController : public Testing::TTestController
{
public:
    // The visualizer rows pass an init that carries the widget's handle. The direct rows pass null
    // and use the controller only as a source of labels and element pointers.
    explicit TVisBenchController(const Bo_ns::TQXMEditCtrlBaseInit* init)
        : Testing::TTestController(nullptr, init)
    {
        ListEditObjects = true;
        GetOptions()->Exclude(Qxm_ctrls::ecoAutoSelectFirst);
        SetModeDirectly(Qxm_ctrls::TQXMControllerMode::cmEdit);
        for (int i = 0; i < VisBenchElementCount; ++i)
            (void)Elements.Add(u"Output " + Platform::Utf8ToUString(std::to_string(i + 1)));
        // The context is set last, when the list already holds its 1 000 elements and the options
        // and mode stand.
        SetContext(&Elements, true, nullptr);
    }
    Platform::UString GetElementTextAt(Bo_ns::IQXMEditObject* object,
                                       std::int32_t /*column*/,
                                       std::int32_t /*index*/) override
    {
        return object ? object->GetLabel() : Platform::UString();
    }
};

// The conversion to QString happens here, ahead of the timed loops, so the direct rows measure the
// widget alone.
std::vector<QString> VisBenchTexts(TVisBenchController& controller)
{
    std::vector<QString> texts;
    for (std::uint32_t i = 0; i < controller.Elements.Size(); ++i)
        texts.push_back(PlatformQt::ToQString(controller.Elements[i]->Label));
    return texts;
}

template <class TWidget>
void RunVisualizerUpdate(benchmark::State& state)
{
    // Destruction runs in reverse order: the controller goes first, then the widget whose handle
    // it was given, and the factory scope last.
    Testing::TTestVisualizerFactoryScope factory;
    TWidget widget;
    widget.resize(200, 24);
    Bo_ns::TQXMEditCtrlBaseInit init;
    init.Control = PlatformQt::ToControlHandle(&widget);
    TVisBenchController controller(&init);
    Qxm_ctrls::IVisualizer* visualizer = controller.GetVisualizer();
    if (!visualizer) {
        state.SkipWithError("no visualizer");
        return;
    }
    // Nothing clears the widget between iterations, so from the second one on UpdateView meets a
    // widget that was already updated.
    for (auto _ : state)
        visualizer->UpdateView(&controller);
    state.SetItemsProcessed(state.iterations() * VisBenchElementCount);
    state.counters["entries"] = static_cast<double>(widget.count());
}

void BM_CBVisualizerUpdateView(benchmark::State& state)
{
    RunVisualizerUpdate<QComboBox>(state);
}
BENCHMARK(BM_CBVisualizerUpdateView)->Unit(benchmark::kMillisecond);

void BM_TABVisualizerUpdateView(benchmark::State& state)
{
    RunVisualizerUpdate<QTabBar>(state);
}
BENCHMARK(BM_TABVisualizerUpdateView)->Unit(benchmark::kMillisecond);

void BM_ComboBoxFilledDirectly(benchmark::State& state)
{
    TVisBenchController controller(nullptr);
    const std::vector<QString> texts = VisBenchTexts(controller);
    QComboBox combo;
    combo.resize(200, 24);
    for (auto _ : state) {
        // Emptying the combo box is timed too, as every iteration but the first starts with the
        // entries of the one before.
        combo.clear();
        for (std::uint32_t i = 0; i < texts.size(); ++i)
            combo.addItem(texts[i],
                          QVariant::fromValue(static_cast<void*>(controller.Elements[i])));
    }
    state.SetItemsProcessed(state.iterations() * VisBenchElementCount);
    state.counters["entries"] = static_cast<double>(combo.count());
}
BENCHMARK(BM_ComboBoxFilledDirectly)->Unit(benchmark::kMillisecond);

void BM_TabBarFilledDirectly(benchmark::State& state)
{
    TVisBenchController controller(nullptr);
    const std::vector<QString> texts = VisBenchTexts(controller);
    QTabBar tabs;
    tabs.resize(200, 24);
    for (auto _ : state) {
        // QTabBar has no call that removes all tabs at once. Taking the last one each time leaves
        // no later tab to renumber.
        while (tabs.count() > 0)
            tabs.removeTab(tabs.count() - 1);
        for (std::uint32_t i = 0; i < texts.size(); ++i) {
            // addTab takes no user data, so the element pointer is attached afterwards through the
            // index it returns.
            const int tab = tabs.addTab(texts[i]);
            tabs.setTabData(tab, QVariant::fromValue(static_cast<void*>(controller.Elements[i])));
        }
    }
    state.SetItemsProcessed(state.iterations() * VisBenchElementCount);
    state.counters["entries"] = static_cast<double>(tabs.count());
}
BENCHMARK(BM_TabBarFilledDirectly)->Unit(benchmark::kMillisecond);

}  // namespace

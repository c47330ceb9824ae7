// The audio-source picker's tree content for a generated device of 64 units with 32 channels
// each and 8 mixers with 4 buses each (and, to see the stretch grow, of 320 units, about
// 10 000 sources): caption, rebuild and the full visibility pass, which initialises every node.
// Against it, in the same run, a plain item view over a standard item model holding the same
// captions on the same levels, so the ratio shows what the picker's records, rules and visibility
// pass cost. The longest single update is reported as a counter: an update is one stretch on the
// main thread and should stay under 100 ms.

#include "QtBenchMain.h"

#include <Components/Controls/FilterTree/VTFilterableStringTree.h>
#include <Components/QXMObjectEditor/Core/Actions/ParamTypes.h>
#include <Components/QXMQVControls/AudioFrm/QXMAudioFrm.h>
#include <QXMData/Class/QXMDataInit.h>
#include <QXMQVData/Objects/QVClassRegistry.h>
#include <QXMQVData/TestSupport/TestDevice.h>
#include <QXMQVData/TestSupport/TestIOUnit.h>
#include <QXMQVLogic/TestSupport/FakeAudioSourceCatalog.h>

#include <benchmark/benchmark.h>

#include <QStandardItemModel>
#include <QTreeView>

#include <algorithm>
#include <chrono>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int ChannelsPerUnit = 32;
constexpr int Mixers = 8;
constexpr int BusesPerMixer = 4;

Platform::UString Text(const char* prefix, int number)
{
    return Platform::Utf8ToUString(prefix + std::to_string(number));
}

/// The data framework and the id types, before any project object exists.
struct TDataScope
{
    TDataScope()
    {
        Bo_ns::InitQXMData();
        Qvd_ns::RegisterQVTypes();
    }
};

/// The generated project: one family device with its units, channels, mixers and buses.
struct TPickerProject : TDataScope
{
    explicit TPickerProject(int units)
    {
        Qxm_ctrls::InitParamTypeInfos();
        auto catalog = std::make_unique<Testing::TFakeAudioSourceCatalog>();
        Catalog = catalog.get();
        auto& device = Catalog->AddDevice(Device, 1, u"Stage");
        for (int mixer = 0; mixer < Mixers; ++mixer) {
            MixerObjects.push_back(std::make_unique<Testing::TTestMixer>(&Device));
            device.Mixers.push_back({MixerObjects.back().get(), Text("Mixer ", mixer + 1),
                                     static_cast<std::uint8_t>(mixer + 1)});
            for (int bus = 0; bus < BusesPerMixer; ++bus) {
                const auto value = static_cast<std::uint32_t>(0x01002000 + mixer * 16 + bus);
                Catalog->AddSource(device, Qvlogic_ns::TAudioSignalGroup::Buses, 2, value,
                                   Text("PGM ", mixer * BusesPerMixer + bus + 1).c_str(),
                                   mixer + 1);
            }
        }
        for (int unit = 0; unit < units; ++unit) {
            Testing::TFakeAudioSourceCatalog::TUnit entry(Text("Unit ", unit + 1));
            for (int channel = 0; channel < ChannelsPerUnit; ++channel) {
                const auto value =
                    static_cast<std::uint32_t>(0x01000000 + (unit * ChannelsPerUnit + channel) * 2);
                Catalog->AddChannel(entry, value, Text("Ch ", channel + 1).c_str(), true);
            }
            device.Units.push_back(entry);
        }
        Frame = std::make_unique<Qxmaudiofrm::TQXMAudioFrm>(nullptr, std::move(catalog));
        Frame->resize(242, 300);
        Frame->SetupFor(1, {}, true, nullptr);
    }
    ~TPickerProject()
    {
        Frame.reset();
        MixerObjects.clear();
        Qxm_ctrls::DeinitParamTypeInfos();
    }

    /// The captions of the tree, level by level, for the plain model.
    void AddItems(QStandardItem& parent, Virtualtrees::PVirtualNode node)
    {
        Virtualtrees::TVirtualStringTree& tree = *Frame->VST;
        for (auto child = tree.GetFirstChild(node); child; child = tree.GetNextSibling(child)) {
            const Qvlogic_ns::TASNodeData* data = Frame->NodeData(child);
            auto* item = new QStandardItem(QString::fromStdU16String(data->Caption));
            parent.appendRow(item);
            AddItems(*item, child);
        }
    }

    Testing::TTestProject Project;
    Testing::TTestDevice Device{1, Qvd_ns::IBaseDevice::KindFamily, &Project};
    std::vector<std::unique_ptr<Testing::TTestMixer>> MixerObjects;
    Testing::TFakeAudioSourceCatalog* Catalog = nullptr;
    std::unique_ptr<Qxmaudiofrm::TQXMAudioFrm> Frame;
};

TPickerProject& Picker(int units)
{
    // Made on first use and never destroyed: their widgets must not outlive the application,
    // which ends before static objects would.
    static std::map<int, TPickerProject*> projects;
    TPickerProject*& project = projects[units];
    if (!project)
        project = new TPickerProject(units);
    return *project;
}

void BM_AudioFrmUpdateTreeContent(benchmark::State& state)
{
    TPickerProject& picker = Picker(static_cast<int>(state.range(0)));
    double longest = 0;
    for (auto _ : state) {
        picker.Catalog->Asked.clear();
        const auto start = std::chrono::steady_clock::now();
        picker.Frame->UpdateTreeContent();
        longest = std::max(longest, std::chrono::duration<double, std::milli>(
                                        std::chrono::steady_clock::now() - start)
                                        .count());
    }
    state.counters["nodes"] = picker.Frame->VST->TotalCount();
    state.counters["longest_ms"] = longest;
}
BENCHMARK(BM_AudioFrmUpdateTreeContent)->Arg(64)->Arg(320)->Unit(benchmark::kMillisecond);

/// The same from an empty tree, as after the project was opened: every node is new.
void BM_AudioFrmFirstUpdate(benchmark::State& state)
{
    TPickerProject& picker = Picker(static_cast<int>(state.range(0)));
    double longest = 0;
    for (auto _ : state) {
        state.PauseTiming();
        picker.Frame->VST->Clear();
        picker.Catalog->Asked.clear();
        state.ResumeTiming();
        const auto start = std::chrono::steady_clock::now();
        picker.Frame->UpdateTreeContent();
        longest = std::max(longest, std::chrono::duration<double, std::milli>(
                                        std::chrono::steady_clock::now() - start)
                                        .count());
    }
    state.counters["longest_ms"] = longest;
}
BENCHMARK(BM_AudioFrmFirstUpdate)->Arg(64)->Arg(320)->Unit(benchmark::kMillisecond);

void BM_PlainTreeViewSameCaptions(benchmark::State& state)
{
    TPickerProject& picker = Picker(static_cast<int>(state.range(0)));
    QStandardItemModel captions;
    picker.AddItems(*captions.invisibleRootItem(), picker.Frame->VST->RootNode());
    QTreeView view;
    view.resize(242, 300);
    for (auto _ : state) {
        QStandardItemModel model;
        for (int row = 0; row < captions.rowCount(); ++row)
            model.appendRow(captions.item(row)->clone());
        std::vector<std::pair<QStandardItem*, QStandardItem*>> pending;
        for (int row = 0; row < captions.rowCount(); ++row)
            pending.emplace_back(captions.item(row), model.item(row));
        while (!pending.empty()) {
            auto [from, to] = pending.back();
            pending.pop_back();
            for (int row = 0; row < from->rowCount(); ++row) {
                auto* item = from->child(row)->clone();
                to->appendRow(item);
                pending.emplace_back(from->child(row), item);
            }
        }
        view.setModel(&model);
        view.expandAll();
        benchmark::DoNotOptimize(view.model()->rowCount());
        view.setModel(nullptr);
    }
}
BENCHMARK(BM_PlainTreeViewSameCaptions)->Arg(64)->Arg(320)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv)
{
    return RunQtBenchmarks(argc, argv);
}

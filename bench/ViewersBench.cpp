// The ID view over a project of 50 devices with 200 logic ranges and 200 audio ranges each:
// the rebuild of its Logic page and of its audio pages against the bare walk of the same
// provider lists, and the first screen of the audio source tree against a plain QTreeView
// over the same texts, each pair in one run so the ratio compares like with like.

#include "QtBenchMain.h"

#include <Components/Controls/FilterTree/VTFilterableStringTree.h>
#include <Components/QXMObjectEditor/Core/Actions/ParamTypes.h>
#include <Platform/Text/Format.h>
#include <QXMData/Class/QXMDataInit.h>
#include <QXMData/Containers/BOVector.h>
#include <QXMQVData/Devices/AudioRangeList.h>
#include <QXMQVData/Ids/Constants.h>
#include <QXMQVData/Ids/LogicProviderID.h>
#include <QXMQVData/TestSupport/TestAudioRange.h>
#include <QXMQVData/TestSupport/TestDevice.h>
#include <QXMQVData/TestSupport/TestLogicOwner.h>
#include <QXMQVLogic/TestSupport/FakeQV5App.h>
#include <Quorvel/Viewers/LogicIDsViewForm.h>

#include <QCoreApplication>
#include <QStandardItemModel>
#include <QTreeView>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <vector>

namespace {

constexpr int DeviceCount = 50;
constexpr int ProvidersPerDevice = 200;

double SecondsSince(std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

class TBenchApp : public Testing::TFakeQV5App
{
public:
    std::int32_t GetUserLevel() const override { return 1; }
};

class TBenchDevice : public Testing::TTestDevice
{
public:
    TBenchDevice(std::uint32_t number, Bo_ns::IBlockObject* parent)
        : TTestDevice(number, KindFamily, parent)
    {}
    explicit TBenchDevice(Bo_ns::IBlockObject* parent)
        : TBenchDevice(0, parent)
    {}
};

/// The project: each device with its logic ranges of two addresses and its stereo audio
/// ranges, alternating sources and sinks.
struct TBenchProject
{
    TBenchProject()
    {
        Project.AllDevices = &Devices;
        for (std::uint32_t number = 1; number <= DeviceCount; ++number) {
            auto& device = *Owned.emplace_back(std::make_unique<TBenchDevice>(number, &Project));
            device.AllocProvider = &device;
            (void)device.SetLabel(Platform::Format(u"Device %u", number));
            Project.Devices[number] = &device;
            (void)Devices.InsertElem(Devices.Size(), &device, false);
            for (std::uint16_t i = 0; i < ProvidersPerDevice; ++i) {
                auto& owner = *Owners.emplace_back(
                    std::make_unique<Testing::TTestLogicOwner>(&device, i + 1u, u"Owner"));
                Qvd_ns::TLogicProviderID& range = owner.AddRange(6, 2, i % 2 == 0);
                range.SetBaseAddr(static_cast<std::uint16_t>(1 + 3 * i), false, false);
                auto& audio = *Audio.emplace_back(std::make_unique<Testing::TTestAudioRange>(
                    &device, Testing::TTestAudioRange::Addr(number, 2u * (i / 2u), i % 2 == 1, 1),
                    Testing::TTestAudioRange::Info(2, 3)));
                (void)device.GetAudioIDProviders().Append(&audio);
            }
        }
    }
    ~TBenchProject()
    {
        Audio.clear();
        Owners.clear();
        Owned.clear();
    }

    Testing::TTestProject Project;
    Bo_ns::TBOVector<TBenchDevice> Devices{&Project, 9, u"AllDevices", 0};
    std::vector<std::unique_ptr<TBenchDevice>> Owned;
    std::vector<std::unique_ptr<Testing::TTestLogicOwner>> Owners;
    std::vector<std::unique_ptr<Testing::TTestAudioRange>> Audio;
};

/// The same provider lists read without any view.
std::uint64_t WalkLogic(TBenchProject& bench)
{
    std::uint64_t sum = 0;
    for (const auto& device : bench.Owned) {
        for (Qvd_ns::ILogicProviderID* range : device->GetAllocatedLogicProviders())
            sum += range->GetBaseAddr() + range->GetCount();
        for (Qvd_ns::ILogicProviderID* id : device->GetRegisteredLogicProviders())
            sum += id->GetLogicAddr() + id->GetLogicID();
    }
    return sum;
}

std::uint64_t WalkAudio(TBenchProject& bench)
{
    std::uint64_t sum = 0;
    for (const auto& device : bench.Owned) {
        for (const auto& entry : device->GetAudioIDProviders())
            sum +=
                entry.Range->GetFirstAddress() + entry.Range->GetCount() + entry.Range->GetKind();
    }
    return sum;
}

template <class TRebuild, class TWalk>
void Compare(benchmark::State& state, TRebuild rebuild, TWalk walk)
{
    double viewSeconds = 0;
    double walkSeconds = 0;
    std::uint64_t sink = 0;
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        rebuild();
        viewSeconds += SecondsSince(start);
        start = std::chrono::steady_clock::now();
        sink += walk();
        walkSeconds += SecondsSince(start);
    }
    benchmark::DoNotOptimize(sink);
    const double runs = static_cast<double>(state.iterations());
    state.counters["view_ms"] = viewSeconds / runs * 1e3;
    state.counters["walk_ms"] = walkSeconds / runs * 1e3;
    state.counters["ratio"] = walkSeconds > 0 ? viewSeconds / walkSeconds : 0;
}

struct TBenchScope
{
    TBenchScope()
    {
        Bo_ns::InitQXMData();
        Qxm_ctrls::InitParamTypeInfos();
    }
    ~TBenchScope()
    {
        Qxm_ctrls::DeinitParamTypeInfos();
        Bo_ns::DeinitQXMData();
    }
};

void BM_RefreshLogicIDs2AgainstTheBareWalk(benchmark::State& state)
{
    TBenchScope scope;
    TBenchApp app;
    auto bench = std::make_unique<TBenchProject>();
    app.FakeQVBase.ActiveProject = &bench->Project;
    {
        Quorvel_ns::TLogicIDsViewFrm view;
        view.Project = &bench->Project;
        Compare(
            state, [&view] { view.RefreshLogicIDs2(); }, [&bench] { return WalkLogic(*bench); });
        state.counters["rows"] =
            static_cast<double>(view.GetData().LogicRanges.size() + view.GetData().LogicIDs.size());
    }
    bench.reset();
}
BENCHMARK(BM_RefreshLogicIDs2AgainstTheBareWalk)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_RefreshAudioIDsAgainstTheBareWalk(benchmark::State& state)
{
    TBenchScope scope;
    TBenchApp app;
    auto bench = std::make_unique<TBenchProject>();
    app.FakeQVBase.ActiveProject = &bench->Project;
    {
        Quorvel_ns::TLogicIDsViewFrm view;
        view.Project = &bench->Project;
        Compare(
            state, [&view] { view.RefreshAudioIDs(); }, [&bench] { return WalkAudio(*bench); });
        state.counters["rows"] = static_cast<double>(view.GetData().AudioLeaves[0].size()
                                                     + view.GetData().AudioRanges[0].size());
    }
    bench.reset();
}
BENCHMARK(BM_RefreshAudioIDsAgainstTheBareWalk)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_AudioSourceTreeFirstScreenAgainstPlainTreeView(benchmark::State& state)
{
    TBenchScope scope;
    TBenchApp app;
    auto bench = std::make_unique<TBenchProject>();
    app.FakeQVBase.ActiveProject = &bench->Project;
    {
        Quorvel_ns::TLogicIDsViewFrm view;
        view.resize(760, 480);
        view.Project = &bench->Project;
        view.PageControl1->setCurrentIndex(Quorvel_ns::TLogicIDsViewFrm::PageAudioSources);
        view.show();
        QCoreApplication::processEvents();
        // The texts the tree shows, for the plain view.
        std::vector<QString> texts;
        for (Virtualtrees::PVirtualNode node = view.VSTInputAPIDs->GetFirst(); node;
             node = view.VSTInputAPIDs->GetNextSibling(node))
            texts.push_back(QString::fromStdU16String(view.VSTInputAPIDs->Text(node, 0)));
        QStandardItemModel model;
        double viewSeconds = 0;
        double plainSeconds = 0;
        for (auto _ : state) {
            auto start = std::chrono::steady_clock::now();
            view.RefreshAudioIDs();
            view.VSTInputAPIDs->viewport()->repaint();
            viewSeconds += SecondsSince(start);

            start = std::chrono::steady_clock::now();
            model.clear();
            for (const QString& text : texts)
                model.appendRow(new QStandardItem(text));
            QTreeView plain;
            plain.resize(view.VSTInputAPIDs->size());
            plain.setModel(&model);
            plain.show();
            plain.viewport()->repaint();
            plainSeconds += SecondsSince(start);
        }
        const double runs = static_cast<double>(state.iterations());
        state.counters["rows"] = static_cast<double>(texts.size());
        state.counters["view_ms"] = viewSeconds / runs * 1e3;
        state.counters["plain_ms"] = plainSeconds / runs * 1e3;
        state.counters["ratio"] = plainSeconds > 0 ? viewSeconds / plainSeconds : 0;
    }
    bench.reset();
}
BENCHMARK(BM_AudioSourceTreeFirstScreenAgainstPlainTreeView)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);

}  // namespace

int main(int argc, char** argv)
{
    (void)setenv("QXM_DEBUG_OUTPUT", "0", 1);
    // The devices read their logic capacity from the constants file of the working folder.
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / "qxm_bench_viewers";
    std::filesystem::create_directories(folder);
    std::filesystem::current_path(folder);
    std::ofstream("Consts.ini", std::ios::binary)
        << "[Default]\r\nMAX_LOGIC_PROVIDER_IDS_PER_DEVICE=4000\r\n";
    Qvd_ns::TConstants::Instance().LoadConstants();
    (void)setenv("QXM_REGISTRY_DIR", folder.c_str(), 1);
    return RunQtBenchmarks(argc, argv);
}

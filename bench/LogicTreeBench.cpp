// The logic-source picker's background build for a generated project of 8 family devices with
// 2 mixers each and a desk of 200 keys per mixer, all devices listed: every node record, the
// source patterns and the visibility pass, as the worker runs them. Against it, in the same
// run, the bare walk over the same logic ids that only builds their patterns, so the ratio shows
// what the records and the pass add; and the visibility pass with its acceptance cache warm
// against one that empties the cache first.

#include <QXMQVData/Ids/LogicID.h>
#include <QXMQVData/Ids/LogicSourcePattern.h>
#include <QXMQVLogic/QVControls/LogicSourceRules.h>
#include <QXMQVLogic/TestSupport/FakeLogicSourceCatalog.h>

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace {

constexpr std::uint32_t LogicBenchDevices = 8;
constexpr std::uint8_t LogicBenchMixers = 2;
constexpr std::uint32_t LogicBenchKeys = 200;

struct TLogicBenchProject
{
    TLogicBenchProject()
    {
        for (std::uint32_t device = 1; device <= LogicBenchDevices; ++device) {
            auto& entry = Catalog.AddDevice(device, u"Device");
            const std::uint32_t base = device << Qvd_ns::TLogicID::DeviceShift;
            for (std::uint8_t mixer = 1; mixer <= LogicBenchMixers; ++mixer) {
                Catalog.AddMixer(entry, mixer, u"Mixer");
                auto& desk =
                    Catalog.AddCarrier(entry, Qvlogic_ns::TKeyCarrierKind::Unit, u"Desk", mixer);
                for (std::uint32_t key = 0; key < LogicBenchKeys; ++key) {
                    desk.Keys.push_back({0,
                                         key + 1,
                                         key,
                                         key % 2 == 0 ? u"Key" : u"",
                                         {},
                                         false,
                                         base + 0x1000 + mixer * 0x400 + key});
                }
            }
            auto& functions = entry.Groups[Qvlogic_ns::TLogicSourceGroup::LogicFunctions];
            for (std::uint32_t function = 0; function < 16; ++function)
                Catalog.AddObject(functions, u"LF", base + 0x100 + 4 * function, true, 6);
        }
        Settings.SetupFlags = Qvlogic_ns::TLogicTreeSettings::SetUp
                              | Qvlogic_ns::TLogicTreeSettings::AllDevicesListed;
        Settings.CurrentValue = &Current;
        Settings.Rebuild = true;
    }

    static void CollectValues(const Qvlogic_ns::TLSNode& node, std::vector<std::uint32_t>& values)
    {
        for (const auto& child : node.Children) {
            if (child->IsSource())
                values.push_back(child->Data.ID.GetValue());
            CollectValues(*child, values);
        }
    }

    static std::size_t CountNodes(const Qvlogic_ns::TLSNode& node)
    {
        std::size_t count = node.Children.size();
        for (const auto& child : node.Children)
            count += CountNodes(*child);
        return count;
    }

    Testing::TFakeLogicSourceCatalog Catalog;
    Qvd_ns::TLogicID Current{0x01000001, Qvd_ns::TLogicID::FlagInternal};
    Qvlogic_ns::TLogicTreeSettings Settings;
};

void BM_LogicTreeBuildAllDevices(benchmark::State& state)
{
    TLogicBenchProject project;
    Qvlogic_ns::TLogicSourceRules rules(project.Catalog);
    std::size_t nodes = 0;
    for (auto _ : state) {
        rules.Begin(project.Settings);
        std::unique_ptr<Qvlogic_ns::TLSNode> root = rules.Build(nullptr, nullptr);
        nodes = TLogicBenchProject::CountNodes(*root);
        benchmark::DoNotOptimize(root.get());
    }
    state.counters["nodes"] = static_cast<double>(nodes);
}
BENCHMARK(BM_LogicTreeBuildAllDevices)->Unit(benchmark::kMillisecond);

void BM_LogicIDPatternsBareWalk(benchmark::State& state)
{
    TLogicBenchProject project;
    Qvlogic_ns::TLogicSourceRules rules(project.Catalog);
    rules.Begin(project.Settings);
    std::vector<std::uint32_t> values;
    TLogicBenchProject::CollectValues(*rules.Build(nullptr, nullptr), values);
    for (auto _ : state) {
        for (std::uint32_t value : values) {
            Qvd_ns::TLogicID id(value, Qvlogic_ns::TLSNodeData::IDOptions);
            Qvd_ns::TLogicSourcePattern pattern;
            project.Catalog.BuildPattern(id, pattern);
            benchmark::DoNotOptimize(pattern.Text.size());
        }
    }
    state.counters["sources"] = static_cast<double>(values.size());
}
BENCHMARK(BM_LogicIDPatternsBareWalk)->Unit(benchmark::kMillisecond);

void BM_LogicAcceptancePass(benchmark::State& state)
{
    const bool cached = state.range(0) != 0;
    TLogicBenchProject project;
    Qvlogic_ns::TLogicSourceRules rules(project.Catalog);
    rules.Begin(project.Settings);
    std::unique_ptr<Qvlogic_ns::TLSNode> root = rules.Build(nullptr, nullptr);
    for (auto _ : state) {
        // A rebuild's begin empties the cache.
        if (!cached)
            rules.Begin(project.Settings);
        benchmark::DoNotOptimize(rules.UpdateVisibility(*root, nullptr));
    }
    state.SetLabel(cached ? "cached" : "uncached");
}
BENCHMARK(BM_LogicAcceptancePass)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

}  // namespace

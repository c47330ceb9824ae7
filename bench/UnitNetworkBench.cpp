// The unit network over generated devices of test units.
//
// The neighbour graph of 500 units cabled by 2,000 mutual connections, without a resource
// filter and with one that a quarter of the ports fail. The yardstick is a bare loop that
// builds the same ordered map from a vector of unit pairs; the aim is at most 3 times that.
//
// The shortest-path search from unit 1 to each of 200 units shaped like an installation: a
// binary tree of frames under the core unit, a few rings between neighbouring frames and a
// chain of 20 units hanging off the tree, with one distance cache for all searches as the
// fitting keeps it. The formatter's filter word is 0x4 (no category: no path texts) or
// 0x2004 (level 4 with the message category, which still has the path texts made). Every
// answer is checked against a breadth-first distance; the counters give the paths the
// searches built.

#include <Platform/System/ProcessInfo.h>
#include <Platform/Text/Format.h>
#include <Platform/Threads/ThreadRegistry.h>
#include <QXMData/Class/QXMDataInit.h>
#include <QXMQVData/Devices/BaseDevice.h>
#include <QXMQVData/Io/IOUnitNetwork.h>
#include <QXMQVData/TestSupport/TestDevice.h>
#include <QXMQVData/TestSupport/TestIOUnit.h>
#include <QXMUtil/Log/InfoFormatter.h>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <deque>
#include <map>
#include <optional>
#include <random>
#include <set>
#include <utility>
#include <vector>

namespace {

constexpr std::uint32_t NetworkDevice = 66;
constexpr std::uint32_t LinkResource = 1;
constexpr std::uint32_t OtherResource = 2;

// The process formatter with the filter word; made again only when the word changes.
std::optional<std::uint32_t> CurrentFilterWord;

void UseFilterWord(std::uint32_t word)
{
    std::optional<std::uint32_t>& current = CurrentFilterWord;
    if (current == word)
        return;
    if (current)
        Qxminfo_ns::DoneInfoFormatter();
    Platform::SetCommandLine({u"qxm_bench_unitnetwork", Platform::Format(u"-debug:0x%X", word)});
    Qxminfo_ns::InitInfoFormatter();
    current = word;
}

// A device of test units cabled at both ends of every pair, port by port in the order given.
struct TCabledDevice
{
    TCabledDevice(std::uint32_t count,
                  const std::vector<std::pair<std::uint32_t, std::uint32_t>>& pairs,
                  std::uint32_t plainEvery)
    {
        project.Devices[NetworkDevice] = &device;
        link.Resources = {LinkResource};
        plain.Resources = {OtherResource};
        for (std::uint32_t id = 1; id <= count; ++id)
            units.push_back(dynamic_cast<Testing::TTestUnit*>(device.InsertIOUnit(13, id, 0, 0)));
        std::map<std::uint32_t, std::uint32_t> nextPort;
        std::uint32_t cable = 0;
        for (const auto& [a, b] : pairs) {
            const std::uint32_t portA = ++nextPort[a];
            const std::uint32_t portB = ++nextPort[b];
            // Every plainEvery-th cable has a port at its first end that fails the filter.
            Testing::TTestPortInterface* first =
                plainEvery != 0 && ++cable % plainEvery == 0 ? &plain : &link;
            units[a - 1]->Ports[portA] = {first, u"", 1, b << 16 | portB};
            units[b - 1]->Ports[portB] = {&link, u"", 1, a << 16 | portA};
        }
    }

    Testing::TTestDeviceClasses classes;
    Testing::TTestProject project;
    Testing::TTestDevice device{NetworkDevice, Qvd_ns::IBaseDevice::KindFamily, &project};
    Testing::TTestPortInterface link{u"LINK", {}};
    Testing::TTestPortInterface plain{u"PLAIN", {}};
    std::vector<Testing::TTestUnit*> units;
};

// 2,000 distinct pairs of 500 units, no unit with itself.
std::vector<std::pair<std::uint32_t, std::uint32_t>> RandomPairs()
{
    std::mt19937 random(119);
    std::uniform_int_distribution<std::uint32_t> unit(1, 500);
    std::set<std::pair<std::uint32_t, std::uint32_t>> seen;
    std::vector<std::pair<std::uint32_t, std::uint32_t>> pairs;
    while (pairs.size() < 2000) {
        const std::uint32_t a = unit(random);
        const std::uint32_t b = unit(random);
        if (a != b && seen.insert(std::minmax(a, b)).second)
            pairs.emplace_back(a, b);
    }
    return pairs;
}

void BM_GetUnitNeighbors(benchmark::State& state)
{
    UseFilterWord(0x4);
    const bool filtered = state.range(0) != 0;
    TCabledDevice network(500, RandomPairs(), 4);
    const Qvd_ns::TResourceFilter filter{LinkResource};
    std::size_t edges = 0;
    for (auto _ : state) {
        Qvd_ns::TUnitGraph graph;
        Qvd_ns::TIOUnitNwCalc::GetUnitNeighbors(network.device, graph,
                                                filtered ? &filter : nullptr);
        edges = 0;
        for (const auto& [unit, neighbors] : graph)
            edges += neighbors.size();
        benchmark::DoNotOptimize(graph);
    }
    state.counters["edges"] = static_cast<double>(edges);
    if (edges != (filtered ? 3500u : 4000u))
        state.SkipWithError("the graph lacks edges");
}

// The yardstick: the same ordered map from the pairs, both directions.
void BM_BareNeighborMap(benchmark::State& state)
{
    const std::vector<std::pair<std::uint32_t, std::uint32_t>> pairs = RandomPairs();
    for (auto _ : state) {
        Qvd_ns::TUnitGraph graph;
        for (const auto& [a, b] : pairs) {
            graph[a].insert(b);
            graph[b].insert(a);
        }
        benchmark::DoNotOptimize(graph);
    }
}

BENCHMARK(BM_GetUnitNeighbors)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BareNeighborMap)->Unit(benchmark::kMicrosecond);

// The installation: units 2 to 180 a binary tree under unit 1, every 16th frame cabled to its
// neighbour too, and units 181 to 200 a chain from unit 180.
std::vector<std::pair<std::uint32_t, std::uint32_t>> InstallationPairs()
{
    std::vector<std::pair<std::uint32_t, std::uint32_t>> pairs;
    for (std::uint32_t id = 2; id <= 180; ++id)
        pairs.emplace_back(id / 2, id);
    for (std::uint32_t id = 16; id < 180; id += 16)
        pairs.emplace_back(id, id + 1);
    for (std::uint32_t id = 181; id <= 200; ++id)
        pairs.emplace_back(id - 1, id);
    return pairs;
}

std::map<std::uint32_t, std::uint32_t> BreadthFirstHops(const Qvd_ns::TUnitGraph& graph)
{
    std::map<std::uint32_t, std::uint32_t> hops{{1, 0}};
    std::deque<std::uint32_t> pending{1};
    while (!pending.empty()) {
        const std::uint32_t unit = pending.front();
        pending.pop_front();
        const auto links = graph.find(unit);
        if (links == graph.end())
            continue;
        for (const std::uint32_t next : links->second) {
            if (hops.try_emplace(next, hops.at(unit) + 1).second)
                pending.push_back(next);
        }
    }
    return hops;
}

// The paths a shortest search copies, counted by walking its generations the same way.
std::uint64_t
PathsBuilt(std::uint32_t target, const Qvd_ns::TUnitGraph& graph, Qvd_ns::TUnitDistances& cache)
{
    std::uint32_t best = Qvd_ns::TIOUnitNwCalc::NoPath;
    if (const auto known = cache.find(target); known != cache.end())
        best = known->second;
    std::uint64_t built = 0;
    std::vector<std::vector<std::uint32_t>> generation{{1}};
    while (!generation.empty() && target != 1) {
        std::vector<std::vector<std::uint32_t>> next;
        for (const std::vector<std::uint32_t>& path : generation) {
            const auto links = graph.find(path.back());
            if (links == graph.end())
                continue;
            for (const std::uint32_t neighbor : links->second) {
                if (std::find(path.begin(), path.end(), neighbor) != path.end())
                    continue;
                ++built;
                const auto length = static_cast<std::uint32_t>(path.size() + 1);
                const auto [entry, added] = cache.try_emplace(neighbor, length);
                if (!added && length < entry->second)
                    entry->second = length;
                if (neighbor == target) {
                    best = std::min(best, length);
                } else if (length < best && length < Qvd_ns::TIOUnitNwCalc::MaxPathNodes) {
                    next.push_back(path);
                    next.back().push_back(neighbor);
                }
            }
        }
        generation = std::move(next);
    }
    return built;
}

void BM_SearchShortestPath(benchmark::State& state)
{
    UseFilterWord(static_cast<std::uint32_t>(state.range(0)));
    TCabledDevice network(200, InstallationPairs(), 0);
    const Qvd_ns::TResourceFilter filter{LinkResource};
    Qvd_ns::TUnitGraph graph;
    Qvd_ns::TIOUnitNwCalc::GetUnitNeighbors(network.device, graph, &filter);
    const std::map<std::uint32_t, std::uint32_t> hops = BreadthFirstHops(graph);

    std::vector<std::uint32_t> answers(201);
    for (auto _ : state) {
        Qvd_ns::TUnitDistances cache;
        for (std::uint32_t id = 1; id <= 200; ++id)
            answers[id] = Qvd_ns::TIOUnitNwCalc::SearchShortestPath(1, id, graph, &cache);
        benchmark::DoNotOptimize(answers.data());
    }

    std::uint64_t built = 0;
    std::uint32_t within = 0;
    Qvd_ns::TUnitDistances cache;
    for (std::uint32_t id = 2; id <= 200; ++id) {
        built += PathsBuilt(id, graph, cache);
        const auto found = hops.find(id);
        const bool near = found != hops.end() && found->second <= 9;
        within += near ? 1 : 0;
        if (answers[id] != (near ? found->second + 1 : Qvd_ns::TIOUnitNwCalc::NoPath))
            state.SkipWithError("an answer differs from the breadth-first distance");
    }
    state.counters["paths"] = static_cast<double>(built);
    state.counters["within9"] = within;
    state.SetItemsProcessed(state.iterations() * 200);
}

// Argument: the formatter's filter word.
BENCHMARK(BM_SearchShortestPath)->Arg(0x4)->Arg(0x2004)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv)
{
    Platform::InitMainThread();
    Bo_ns::InitQXMData();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    if (CurrentFilterWord)
        Qxminfo_ns::DoneInfoFormatter();
    Bo_ns::DeinitQXMData();
    return 0;
}

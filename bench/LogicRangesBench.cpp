// The general compression of a device's logic address space: n ranges of one address each,
// with a gap of one address after each, closed by moving every range but the first down to
// its predecessor's end. The yardstick sorts a vector of (base, count) pairs and packs it in
// one pass; the aim is at most 20 times that at 4 000 ranges, and a time per range at 4 000
// within twice the one at 1 000.

#include <Platform/Threads/ThreadRegistry.h>
#include <QXMData/Class/QXMDataInit.h>
#include <QXMQVData/Ids/LogicProviderID.h>
#include <QXMQVData/TestSupport/TestDevice.h>
#include <QXMQVData/TestSupport/TestLogicOwner.h>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <utility>
#include <vector>

namespace {

constexpr std::uint32_t Device = 7;

std::uint16_t FragmentedBase(std::size_t index)
{
    return static_cast<std::uint16_t>(2 * index + 1);
}

struct TDevice
{
    explicit TDevice(std::size_t count)
    {
        device.AllocProvider = &device;
        project.Devices[Device] = &device;
        for (std::size_t i = 0; i < count; ++i)
            ranges.push_back(&owner.AddRange(6, 1));
    }
    ~TDevice() { owner.Ranges.clear(); }

    void Fragment()
    {
        for (std::size_t i = 0; i < ranges.size(); ++i)
            ranges[i]->SetBaseAddr(FragmentedBase(i), false, false);
    }

    Testing::TTestProject project;
    Testing::TTestDevice device{Device, Qvd_ns::IBaseDevice::KindFamily, &project};
    Testing::TTestLogicOwner owner{&device, 1};
    std::vector<Qvd_ns::TLogicProviderID*> ranges;
};

void BM_CompressLogicIDs(benchmark::State& state)
{
    const auto count = static_cast<std::size_t>(state.range(0));
    TDevice device(count);
    for (auto _ : state) {
        state.PauseTiming();
        device.Fragment();
        state.ResumeTiming();
        benchmark::DoNotOptimize(device.device.CompressLogicIDs(true));
    }
    if (device.ranges.back()->GetBaseAddr() != count)
        state.SkipWithError("the ranges were not packed");
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_CompressLogicIDs)->Arg(1'000)->Arg(4'000)->Unit(benchmark::kMillisecond);

// The yardstick: the same packing over plain pairs.
void BM_SortAndPackPairs(benchmark::State& state)
{
    const auto count = static_cast<std::size_t>(state.range(0));
    std::vector<std::pair<std::uint16_t, std::uint16_t>> fragmented;
    for (std::size_t i = 0; i < count; ++i)
        fragmented.emplace_back(FragmentedBase(i), 1);
    for (auto _ : state) {
        std::vector<std::pair<std::uint16_t, std::uint16_t>> ranges = fragmented;
        std::sort(ranges.begin(), ranges.end());
        for (std::size_t i = 1; i < ranges.size(); ++i) {
            const auto end = static_cast<std::uint16_t>(ranges[i - 1].first + ranges[i - 1].second);
            if (ranges[i].first > end)
                ranges[i].first = end;
        }
        benchmark::DoNotOptimize(ranges.data());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_SortAndPackPairs)->Arg(1'000)->Arg(4'000)->Unit(benchmark::kMillisecond);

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
    Bo_ns::DeinitQXMData();
    return 0;
}

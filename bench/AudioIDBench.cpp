// The re-initialisation of every registered audio id after a project was read: 20 000 ids of
// one device with 2 000 provider ranges, each id searching the device's list of ranges for
// the one that provides it. The yardstick is a plain loop that makes the same containment
// tests over a vector of (first, width, direction) records; three times that is the limit.

#include <Platform/Threads/ThreadRegistry.h>
#include <QXMData/Class/QXMDataInit.h>
#include <QXMQVData/Ids/AudioID.h>
#include <QXMQVData/Ids/AudioIDTables.h>
#include <QXMQVData/TestSupport/TestAudioRange.h>
#include <QXMQVData/TestSupport/TestDevice.h>

#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <vector>

namespace {

constexpr std::uint32_t RangeCount = 2'000;
constexpr std::uint32_t IDCount = 20'000;
constexpr std::uint32_t Device = 3;

// Mono, stereo and 5.1 ranges in turn, inputs and outputs alternating, packed without gaps
// per direction.
struct TRangeLayout
{
    std::uint32_t First;
    std::uint32_t Format;
    bool Output;
};

std::vector<TRangeLayout> Layout()
{
    std::vector<TRangeLayout> layout;
    std::uint32_t next[2] = {0, 0};
    for (std::uint32_t i = 0; i < RangeCount; ++i) {
        const std::uint32_t format = i % 3;
        const bool output = i % 2 == 1;
        layout.push_back({next[output], format, output});
        next[output] += Qvd_ns::AudioFormats[format].Width;
    }
    return layout;
}

// The id of range i's last channel, spread over the ranges unlike their own order.
std::uint32_t IDValue(const std::vector<TRangeLayout>& layout, std::uint32_t i)
{
    const TRangeLayout& range = layout[(i * 7919u) % RangeCount];
    const std::uint32_t last = range.First + Qvd_ns::AudioFormats[range.Format].Width - 1;
    return Testing::TTestAudioRange::Addr(Device, last, range.Output, range.Format);
}

struct TProject
{
    TProject()
    {
        (void)device.SetParent(&project);
        project.Devices[Device] = &device;
        const std::vector<TRangeLayout> layout = Layout();
        for (const TRangeLayout& range : layout) {
            ranges.push_back(std::make_unique<Testing::TTestAudioRange>(
                &owner,
                Testing::TTestAudioRange::Addr(Device, range.First, range.Output, range.Format),
                Testing::TTestAudioRange::Info(Qvd_ns::AudioFormats[range.Format].Width, 63)));
            (void)device.Ranges.Append(ranges.back().get());
        }
        for (std::uint32_t i = 0; i < IDCount; ++i)
            ids.push_back(std::make_unique<Qvd_ns::TAudioID>(&owner, registered));
        for (std::uint32_t i = 0; i < IDCount; ++i)
            ids[i]->ReInit(nullptr, IDValue(layout, i));
    }
    ~TProject() { ids.clear(); }

    Testing::TTestProject project;
    Testing::TTestDevice device{Device};
    Qvd_ns::TQVObject owner{&device, 1, false, 0};
    Bo_ns::TValueRegister* registered = project.GetRegisteredValues(2);
    std::vector<std::unique_ptr<Testing::TTestAudioRange>> ranges;
    std::vector<std::unique_ptr<Qvd_ns::TAudioID>> ids;
};

void BM_ReInitAllAudioIDs(benchmark::State& state)
{
    TProject project;
    for (auto _ : state) {
        // As the project root does it: every registered audio id, in the order of the set.
        for (Bo_ns::IRegisteredValue* value : *project.registered)
            if (auto* id = dynamic_cast<Qvd_ns::IAudioID*>(value))
                id->ReInit(nullptr, 0);
    }
    if (project.ids.back()->GetProviderKind() != 63)
        state.SkipWithError("an id found no provider");
    state.SetItemsProcessed(state.iterations() * IDCount);
}
BENCHMARK(BM_ReInitAllAudioIDs)->Unit(benchmark::kMillisecond);

// The yardstick: the same search over plain records.
struct TPlainRange
{
    std::uint32_t First;
    std::uint32_t Width;
    bool Output;
};

void BM_PlainContainmentLoop(benchmark::State& state)
{
    const std::vector<TRangeLayout> layout = Layout();
    std::vector<TPlainRange> ranges;
    for (const TRangeLayout& range : layout)
        ranges.push_back({range.First, Qvd_ns::AudioFormats[range.Format].Width, range.Output});
    std::vector<std::uint32_t> values;
    for (std::uint32_t i = 0; i < IDCount; ++i)
        values.push_back(IDValue(layout, i));
    for (auto _ : state) {
        std::uintptr_t found = 0;
        for (const std::uint32_t value : values) {
            const std::uint32_t address = value & 0x7FFF;
            const bool output = (value & 0x8000) != 0;
            const TPlainRange* kept = nullptr;
            for (const TPlainRange& range : ranges) {
                if (range.Output != output || address < range.First
                    || address - range.First >= range.Width)
                    continue;
                kept = &range;
                break;
            }
            found += reinterpret_cast<std::uintptr_t>(kept);
        }
        benchmark::DoNotOptimize(found);
    }
    state.SetItemsProcessed(state.iterations() * IDCount);
}
BENCHMARK(BM_PlainContainmentLoop)->Unit(benchmark::kMillisecond);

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

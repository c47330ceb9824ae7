// Two costs the id paths bring along:
// - the CRC-32 routine over 1 MiB, against zlib's crc32 over the same bytes: UID hashes and the
//   filters' stream CRC run through it;
// - destroying 1 000 000 block objects with the data objects provider running, against the same
//   without one: every destructor now tells the provider, which for objects that no reference
//   and no root names must cost next to nothing.

#include <Platform/Text/Crc32.h>
#include <Platform/Threads/ThreadRegistry.h>
#include <QXMData/Class/ClassName.h>
#include <QXMData/Class/QXMDataInit.h>
#include <QXMData/Core/BlockObject.h>
#include <QXMData/Core/DataObjects.h>

#include <benchmark/benchmark.h>
#include <zlib.h>

#include <cstdint>
#include <memory>
#include <vector>

namespace {

constexpr std::size_t CrcBytes = 1024 * 1024;
constexpr int ObjectCount = 1'000'000;

std::vector<std::uint8_t> CrcInput()
{
    std::vector<std::uint8_t> bytes(CrcBytes);
    std::uint32_t state = 0x12345678;
    for (std::uint8_t& byte : bytes) {
        state = state * 1664525u + 1013904223u;
        byte = static_cast<std::uint8_t>(state >> 24);
    }
    return bytes;
}

void BM_Crc32(benchmark::State& state)
{
    const std::vector<std::uint8_t> bytes = CrcInput();
    for (auto _ : state)
        benchmark::DoNotOptimize(Platform::Crc32(bytes));
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(CrcBytes));
}
BENCHMARK(BM_Crc32)->Unit(benchmark::kMicrosecond);

void BM_ZlibCrc32(benchmark::State& state)
{
    const std::vector<std::uint8_t> bytes = CrcInput();
    for (auto _ : state)
        benchmark::DoNotOptimize(crc32(0L, bytes.data(), static_cast<uInt>(bytes.size())));
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(CrcBytes));
}
BENCHMARK(BM_ZlibCrc32)->Unit(benchmark::kMicrosecond);

class TPlainNode : public Bo_ns::TBlockObject
{
public:
    QXM_BLOCK_CLASS_NAME("Bench_ns::TPlainNode")

    TPlainNode()
        : Bo_ns::TBlockObject(nullptr, 1, false, 0)
    {}
    void DoIOObject(Bo_ns::TBlockFilter*& /*filter*/) override {}
};

// Only the destruction is timed; arg 1 runs it with the provider, arg 0 without.
void BM_DestroyObjects(benchmark::State& state)
{
    const bool withProvider = state.range(0) != 0;
    if (withProvider)
        Bo_ns::InitQXMDataObjects();
    for (auto _ : state) {
        state.PauseTiming();
        std::vector<std::unique_ptr<TPlainNode>> nodes;
        nodes.reserve(ObjectCount);
        for (int i = 0; i < ObjectCount; ++i)
            nodes.push_back(std::make_unique<TPlainNode>());
        state.ResumeTiming();
        nodes.clear();
    }
    if (withProvider)
        Bo_ns::DeinitQXMDataObjects();
    state.SetItemsProcessed(state.iterations() * ObjectCount);
}
BENCHMARK(BM_DestroyObjects)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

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

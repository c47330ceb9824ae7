// The hash of an embedded file: TQVFileManager::CalcStreamHash over a 50 MB memory stream,
// against one zlib crc32_z call over the same bytes (target: at most 1.2 times as long).

#include <Platform/Io/MemoryStream.h>
#include <Platform/Threads/ThreadRegistry.h>
#include <QXMQVData/ProjectData/FileManager.h>

#include <benchmark/benchmark.h>
#include <zlib.h>

#include <cstdint>
#include <vector>

namespace {

constexpr std::int64_t StreamBytes = 50'000'000;

const std::vector<std::uint8_t>& Input()
{
    static const std::vector<std::uint8_t> bytes = [] {
        std::vector<std::uint8_t> filled(static_cast<std::size_t>(StreamBytes));
        std::uint32_t state = 0x12345678;
        for (std::uint8_t& byte : filled) {
            state = state * 1664525u + 1013904223u;
            byte = static_cast<std::uint8_t>(state >> 24);
        }
        return filled;
    }();
    return bytes;
}

void BM_CalcStreamHash(benchmark::State& state)
{
    Platform::TMemoryStream stream;
    stream.WriteBuffer(Input().data(), StreamBytes);
    for (auto _ : state) {
        stream.SetPosition(0);
        benchmark::DoNotOptimize(Qvd_ns::TQVFileManager::CalcStreamHash(stream));
    }
    state.SetBytesProcessed(state.iterations() * StreamBytes);
}
BENCHMARK(BM_CalcStreamHash)->Unit(benchmark::kMillisecond);

void BM_ZlibCrc32z(benchmark::State& state)
{
    const std::vector<std::uint8_t>& bytes = Input();
    for (auto _ : state)
        benchmark::DoNotOptimize(crc32_z(0L, bytes.data(), bytes.size()));
    state.SetBytesProcessed(state.iterations() * StreamBytes);
}
BENCHMARK(BM_ZlibCrc32z)->Unit(benchmark::kMillisecond);

}  // namespace

// The project benchmarks of this program build projects, which the main thread alone may do.
int main(int argc, char** argv)
{
    Platform::InitMainThread();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

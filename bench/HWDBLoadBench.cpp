// Loading the compiled-in fixture database and releasing it again, as the program's start and
// every controller test do it: CreateHWDB from the compiled-in stream, then ReleaseHWDB.
// - BM_FixtureLoad: the load alone (the release untimed);
// - BM_FixtureRelease: the release alone (the load untimed);
// - BM_FixtureLoadAndRelease: both, with the release against the load as the ratio
//   ("release_per_load", reported; no goal). No other work in the run does the same job on
//   the same objects, so the two halves are each other's yardstick.

#include <HWDB/XMLParser/Core/HWInfoTypes.h>
#include <HWDB/XMLParser/Database/HWInfoDB.h>
#include <Platform/Threads/ThreadRegistry.h>
#include <QXMData/Class/QXMDataInit.h>

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>

namespace {

constexpr std::uint8_t CompiledIn = 1u << Hwinfo_ns::hsrcCompiledIn;

double SecondsSince(std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

bool Load()
{
    return Hwinfo_ns::CreateHWDB(CompiledIn, u"") != nullptr;
}

void BM_FixtureLoad(benchmark::State& state)
{
    for (auto _ : state) {
        if (!Load())
            state.SkipWithError("no compiled-in database");
        state.PauseTiming();
        (void)Hwinfo_ns::ReleaseHWDB();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_FixtureLoad)->Unit(benchmark::kMillisecond);

void BM_FixtureRelease(benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
        if (!Load())
            state.SkipWithError("no compiled-in database");
        state.ResumeTiming();
        (void)Hwinfo_ns::ReleaseHWDB();
    }
}
BENCHMARK(BM_FixtureRelease)->Unit(benchmark::kMillisecond);

void BM_FixtureLoadAndRelease(benchmark::State& state)
{
    double loading = 0;
    double releasing = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        if (!Load())
            state.SkipWithError("no compiled-in database");
        const double loaded = SecondsSince(start);
        const auto released = std::chrono::steady_clock::now();
        (void)Hwinfo_ns::ReleaseHWDB();
        releasing += SecondsSince(released);
        loading += loaded;
    }
    state.counters["release_per_load"] = loading > 0 ? releasing / loading : 0;
}
BENCHMARK(BM_FixtureLoadAndRelease)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv)
{
    (void)setenv("QXM_DEBUG_OUTPUT", "0", 1);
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

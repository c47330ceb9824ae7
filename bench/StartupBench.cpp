// The start of the data module as the program makes it: platform, trace log, framework, the
// application object with its components and the hardware database from all three sources,
// of which only the compiled-in stream is there (as on an installation without XML sources
// or an external file). Against it, a bare load of the same compiled-in stream into a
// database object (target: the start at most twice the bare load).
//
// The program is built twice: with the fixture's database, and with a generated database of
// 6,000 parts (qxm_bench_startup_6000).

#include <HWDB/XMLParser/Core/HWInfoTypes.h>
#include <HWDB/XMLParser/Database/HWInfoDB.h>
#include <Platform/Io/MemoryStream.h>
#include <Platform/Resources/Resources.h>
#include <Platform/System/ProcessInfo.h>
#include <Platform/Text/UString.h>
#include <Platform/Threads/ThreadRegistry.h>
#include <QXMData/Class/QXMDataInit.h>
#include <QXMData/Class/Startup.h>
#include <QXMQVData/Manager/QVAppStart.h>

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

namespace {

namespace fs = std::filesystem;

const char* ProgramName = "qxm_bench_startup";

void BM_ProgramStart(benchmark::State& state)
{
    const char* const argv[] = {ProgramName};
    for (auto _ : state) {
        Bo_ns::TQXMStartup startup;
        startup.StartPlatform(1, argv, u"MAIN_QV5");
        startup.StartTraceLog();
        (void)Qvd_ns::StartQVApp(startup, true, true, true);
        state.PauseTiming();
        startup.Stop();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_ProgramStart)->Unit(benchmark::kMillisecond)->UseRealTime();

// The compiled-in stream, read from a file of the same bytes as an external database is.
void BM_BareLoadOfTheCompiledInStream(benchmark::State& state)
{
    const auto bytes = Platform::Resources::Find("HWDB", "HWInfo");
    if (bytes.empty()) {
        state.SkipWithError("the program carries no compiled-in database");
        return;
    }
    Platform::TMemoryStream stream;
    stream.WriteBuffer(bytes.data(), static_cast<std::int64_t>(bytes.size()));
    stream.SaveToFile(u"compiled-in.qhi");
    // What the framework's start gives every database: the block-object classes and the
    // database's own.
    Bo_ns::InitQXMData();
    Hwinfo_ns::RegisterHWInfoTypes();
    for (auto _ : state) {
        auto database = std::make_unique<Hwinfo_ns::THWInfoDBImpl>(0, u"");
        if (!database->LoadExternalFile(u"compiled-in.qhi")) {
            state.SkipWithError("load failed");
            break;
        }
        state.PauseTiming();
        database.reset();
        state.ResumeTiming();
    }
    Hwinfo_ns::UnregisterHWInfoTypes();
    Bo_ns::DeinitQXMData();
    state.counters["stream_bytes"] = static_cast<double>(bytes.size());
}
BENCHMARK(BM_BareLoadOfTheCompiledInStream)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv)
{
    ProgramName = argv[0];
    Platform::InitMainThread();
    // An empty working folder: no XML sources and no external database beside the program.
    const fs::path start = fs::current_path();
    const fs::path folder =
        fs::temp_directory_path()
        / ("qxm_bench_startup-" + std::to_string(Platform::GetCurrentProcessId()));
    fs::create_directories(folder);
    fs::current_path(folder);
    ::setenv("QXM_DEBUG_OUTPUT", "0", 1);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    fs::current_path(start);
    std::error_code error;
    fs::remove_all(folder, error);
    return 0;
}

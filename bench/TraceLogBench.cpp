// The cost of a trace line: a line the filter drops must cost next to nothing, since such
// lines stay in release code on hot paths; a passing line pays for formatting and output.
//
// Each shape runs twice, once through the trace log and once through spdlog with the same line
// (date, time with microseconds, thread id, level word, an integer and a text), so a figure
// can be read against a well-known logger measured in the same process on the same machine.
// spdlog is a yardstick only: nothing outside this benchmark links it.

#include <Platform/Diag/DebugOutput.h>
#include <Platform/System/ProcessInfo.h>
#include <Platform/Text/UString.h>
#include <Platform/Threads/ThreadRegistry.h>
#include <QXMUtil/Log/InfoFormatter.h>
#include <QXMUtil/Log/LogFlags.h>

#include <benchmark/benchmark.h>

#include <barrier>
#include <cstdlib>
#include <filesystem>
#include <spdlog/logger.h>
#include <spdlog/sinks/basic_file_sink.h>
#include <spdlog/sinks/null_sink.h>
#include <spdlog/sinks/ostream_sink.h>
#include <sstream>
#include <thread>

namespace {

namespace fs = std::filesystem;

// spdlog's counterpart of the trace log's prefix: "2024-05-06 07:08:09.123456 <1a2b> INFO  ".
constexpr const char* SpdlogPattern = "%Y-%m-%d %H:%M:%S.%f <%t> %l %v";
constexpr Platform::UStringView LogBaseName = u"qxmbench";
constexpr int FileLines = 200'000;
constexpr int LoggingThreads = 8;
// Memory sinks are emptied this often, so the figure does not include an ever-growing buffer.
constexpr std::size_t ClearEvery = 4096;

constexpr std::uint32_t DroppedFlags = Qxminfo_ns::LogMessageGenerator | Qxminfo_ns::LogLevelDebug;
constexpr std::uint32_t PassingFlags = Qxminfo_ns::LogGeneral | Qxminfo_ns::LogLevelInfo;

fs::path& WorkFolder()
{
    static fs::path folder;
    return folder;
}

// Everything the trace log writes or reads goes to a private folder, and the debugger output
// stays off stderr, so the figures are the loggers' and not the terminal's.
void PrepareWorkFolder()
{
    fs::path& folder = WorkFolder();
    folder = fs::temp_directory_path()
             / ("qxm_bench_tracelog-" + std::to_string(Platform::GetCurrentProcessId()));
    fs::create_directories(folder / "registry");
    ::setenv("QXM_PROGRAM_DIR", folder.c_str(), 1);
    ::setenv("QXM_REGISTRY_DIR", (folder / "registry").c_str(), 1);
    ::setenv("QXM_DEBUG_OUTPUT", "0", 1);
}

enum class TTraceTarget : std::uint8_t
{
    ttDebugger,
    ttFile
};

// The formatter reads its target from the command line once, at construction; a shape with
// another target gets a formatter of its own. Benchmarks run in the order they are declared,
// so this happens once per target. Main thread only, like InitInfoFormatter.
Qxminfo_ns::TQXMInfoFormatter& TraceLog(TTraceTarget target)
{
    static std::optional<TTraceTarget> current;
    if (current != target) {
        if (current)
            Qxminfo_ns::DoneInfoFormatter();
        std::vector<Platform::UString> arguments{u"qxm_bench_tracelog", u"-debug:0x104"};
        if (target == TTraceTarget::ttFile)
            arguments.push_back(Platform::UString(u"-file:") + Platform::UString(LogBaseName));
        Platform::SetCommandLine(std::move(arguments));
        Qxminfo_ns::InitInfoFormatter();
        current = target;
    }
    return *Qxminfo_ns::InfoFormatter;
}

void RemoveTraceLogFiles()
{
    const std::string prefix = Platform::UStringToUtf8(LogBaseName) + "-";
    for (const fs::directory_entry& entry : fs::directory_iterator(WorkFolder())) {
        if (entry.path().filename().string().starts_with(prefix))
            fs::remove(entry.path());
    }
}

std::shared_ptr<spdlog::logger> MakeSpdlog(spdlog::sink_ptr sink)
{
    auto logger = std::make_shared<spdlog::logger>("bench", std::move(sink));
    logger->set_pattern(SpdlogPattern);
    logger->set_level(spdlog::level::info);
    return logger;
}

// A fresh file per batch for both loggers, so every batch writes the same amount to an
// equally small file and the disk use stays at one batch.
std::shared_ptr<spdlog::logger> MakeSpdlogFile()
{
    const fs::path path = WorkFolder() / "spdlog-bench.log";
    return MakeSpdlog(std::make_shared<spdlog::sinks::basic_file_sink_mt>(path.string(), true));
}

// Items per second plus the inverse, the time per line, which is the figure compared.
void CountLines(benchmark::State& state, std::int64_t lines)
{
    state.SetItemsProcessed(lines);
    state.counters["per_line"] = benchmark::Counter(
        static_cast<double>(lines), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

// Long-lived threads released together for each batch: thread start-up stays out of the
// figure, and every batch meets the same threads (the trace log keeps state per thread id).
class TLoggingThreads
{
public:
    explicit TLoggingThreads(std::function<void()> work)
        : FWork(std::move(work))
    {
        for (int i = 0; i < LoggingThreads; ++i)
            FThreads.emplace_back([this] { Run(); });
    }
    ~TLoggingThreads()
    {
        FStop.store(true);
        FStart.arrive_and_wait();
        for (std::thread& thread : FThreads)
            thread.join();
    }
    TLoggingThreads(const TLoggingThreads&) = delete;
    TLoggingThreads& operator=(const TLoggingThreads&) = delete;

    /// Lets every thread do its work once and returns when all are done.
    void RunBatch()
    {
        FStart.arrive_and_wait();
        FDone.arrive_and_wait();
    }

private:
    void Run()
    {
        for (;;) {
            FStart.arrive_and_wait();
            if (FStop.load())
                return;
            FWork();
            FDone.arrive_and_wait();
        }
    }

    std::function<void()> FWork;
    std::barrier<> FStart{LoggingThreads + 1};
    std::barrier<> FDone{LoggingThreads + 1};
    std::atomic<bool> FStop{false};
    std::vector<std::thread> FThreads;
};

// 1. A line the filter drops.

void BM_DroppedTraceLog(benchmark::State& state)
{
    Qxminfo_ns::TQXMInfoFormatter& log = TraceLog(TTraceTarget::ttDebugger);
    int value = 0;
    for (auto _ : state) {
        log.PrintMessage(DroppedFlags, u"dropped line %d of %s", ++value, u"nothing");
        benchmark::ClobberMemory();
    }
    CountLines(state, state.iterations());
}
BENCHMARK(BM_DroppedTraceLog);

void BM_DroppedSpdlog(benchmark::State& state)
{
    const auto log = MakeSpdlog(std::make_shared<spdlog::sinks::null_sink_mt>());
    int value = 0;
    for (auto _ : state) {
        log->debug("dropped line {} of {}", ++value, "nothing");
        benchmark::ClobberMemory();
    }
    CountLines(state, state.iterations());
}
BENCHMARK(BM_DroppedSpdlog);

// 2. A passing line into memory: for the trace log the debugger output as a test captures it.

void BM_MemoryTraceLog(benchmark::State& state)
{
    Qxminfo_ns::TQXMInfoFormatter& log = TraceLog(TTraceTarget::ttDebugger);
    Platform::TDebugOutputCapture capture;
    int value = 0;
    std::size_t lines = 0;
    for (auto _ : state) {
        log.PrintMessage(PassingFlags, u"passing line %d of %s", ++value, u"memory");
        if (++lines == ClearEvery) {
            state.PauseTiming();
            capture.Clear();
            lines = 0;
            state.ResumeTiming();
        }
    }
    CountLines(state, state.iterations());
}
BENCHMARK(BM_MemoryTraceLog);

// The ostream sink formats the whole line like the file sink does, then keeps it in memory.
void BM_MemorySpdlog(benchmark::State& state)
{
    std::ostringstream stream;
    const auto log = MakeSpdlog(std::make_shared<spdlog::sinks::ostream_sink_mt>(stream));
    int value = 0;
    std::size_t lines = 0;
    for (auto _ : state) {
        log->info("passing line {} of {}", ++value, "memory");
        if (++lines == ClearEvery) {
            state.PauseTiming();
            stream.str({});
            lines = 0;
            state.ResumeTiming();
        }
    }
    CountLines(state, state.iterations());
}
BENCHMARK(BM_MemorySpdlog);

// The trace log alone, by the length of the text: the cost that grows with the line.
void BM_PrintMessagePassing(benchmark::State& state)
{
    Qxminfo_ns::TQXMInfoFormatter& log = TraceLog(TTraceTarget::ttDebugger);
    const Platform::UString text(static_cast<std::size_t>(state.range(0)), u'x');
    std::size_t lines = 0;
    Platform::TDebugOutputCapture capture;
    for (auto _ : state) {
        log.PrintMessage(PassingFlags, u"%s", text);
        if (++lines == ClearEvery) {
            state.PauseTiming();
            capture.Clear();
            lines = 0;
            state.ResumeTiming();
        }
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_PrintMessagePassing)->Arg(20)->Arg(100)->Arg(1000);

// 3. A batch of lines into a log file, timed until the last line has been handed to the file:
// the trace log's writer thread saves in the background, so the batch ends with a save of
// what it left, as spdlog's ends with a flush.

void BM_FileTraceLog(benchmark::State& state)
{
    Qxminfo_ns::TQXMInfoFormatter& log = TraceLog(TTraceTarget::ttFile);
    log.SaveStrings();
    RemoveTraceLogFiles();
    for (auto _ : state) {
        for (int i = 0; i < FileLines; ++i)
            log.PrintMessage(PassingFlags, u"file line %d of %s", i, u"one thread");
        log.SaveStrings();
        state.PauseTiming();
        RemoveTraceLogFiles();
        state.ResumeTiming();
    }
    CountLines(state, state.iterations() * FileLines);
}
BENCHMARK(BM_FileTraceLog)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_FileSpdlog(benchmark::State& state)
{
    for (auto _ : state) {
        const auto log = MakeSpdlogFile();
        for (int i = 0; i < FileLines; ++i)
            log->info("file line {} of {}", i, "one thread");
        log->flush();
    }
    CountLines(state, state.iterations() * FileLines);
}
BENCHMARK(BM_FileSpdlog)->Unit(benchmark::kMillisecond)->UseRealTime();

// 4. The same batch from eight threads at once into one file.

void BM_FileThreadsTraceLog(benchmark::State& state)
{
    Qxminfo_ns::TQXMInfoFormatter& log = TraceLog(TTraceTarget::ttFile);
    log.SaveStrings();
    RemoveTraceLogFiles();
    TLoggingThreads threads([&log] {
        for (int i = 0; i < FileLines / LoggingThreads; ++i)
            log.PrintMessage(PassingFlags, u"file line %d of %s", i, u"eight threads");
    });
    for (auto _ : state) {
        threads.RunBatch();
        log.SaveStrings();
        state.PauseTiming();
        RemoveTraceLogFiles();
        state.ResumeTiming();
    }
    CountLines(state, state.iterations() * FileLines);
}
BENCHMARK(BM_FileThreadsTraceLog)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_FileThreadsSpdlog(benchmark::State& state)
{
    std::shared_ptr<spdlog::logger> log;
    // The barrier that releases the threads also publishes the batch's logger to them.
    TLoggingThreads threads([&log] {
        for (int i = 0; i < FileLines / LoggingThreads; ++i)
            log->info("file line {} of {}", i, "eight threads");
    });
    for (auto _ : state) {
        log = MakeSpdlogFile();
        threads.RunBatch();
        log->flush();
        log.reset();
    }
    CountLines(state, state.iterations() * FileLines);
}
BENCHMARK(BM_FileThreadsSpdlog)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv)
{
    Platform::InitMainThread();
    PrepareWorkFolder();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // The formatter's last save must find its folder still there.
    Qxminfo_ns::DoneInfoFormatter();
    std::error_code error;
    fs::remove_all(WorkFolder(), error);
    return 0;
}

// The cost of a trace line: a line the filter drops must cost next to nothing, since such
// lines stay in release code on hot paths; a passing line pays for formatting and output.

#include <Platform/Diag/DebugOutput.h>
#include <Platform/System/ProcessInfo.h>
#include <Platform/Threads/ThreadRegistry.h>
#include <QXMUtil/Log/InfoFormatter.h>

#include <benchmark/benchmark.h>

#include <cstdlib>

namespace {

Qxminfo_ns::TQXMInfoFormatter& Formatter()
{
    static Qxminfo_ns::TQXMInfoFormatter* formatter = [] {
        Platform::InitMainThread();
        Platform::SetCommandLine({u"qxm_bench_tracelog", u"-debug:0x104"});
        return new Qxminfo_ns::TQXMInfoFormatter();
    }();
    return *formatter;
}

void BM_PrintMessageDropped(benchmark::State& state)
{
    Qxminfo_ns::TQXMInfoFormatter& formatter = Formatter();
    int value = 0;
    for (auto _ : state) {
        formatter.PrintMessage(Qxminfo_ns::LogMessageGenerator | Qxminfo_ns::LogLevelDebug,
                               u"dropped line %d of %s", ++value, u"nothing");
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_PrintMessageDropped);

// Into the debugger sink: stderr is silenced so the figure is the formatter's, not the
// terminal's; the capture stands for the debugger reading the line.
void BM_PrintMessagePassing(benchmark::State& state)
{
    ::setenv("QXM_DEBUG_OUTPUT", "0", 1);
    Qxminfo_ns::TQXMInfoFormatter& formatter = Formatter();
    const Platform::UString text(static_cast<std::size_t>(state.range(0)), u'x');
    std::size_t lines = 0;
    Platform::TDebugOutputCapture capture;
    for (auto _ : state) {
        formatter.PrintMessage(Qxminfo_ns::LogGeneral | Qxminfo_ns::LogLevelInfo, u"%s", text);
        if (++lines == 4096) {
            state.PauseTiming();
            capture.Clear();
            lines = 0;
            state.ResumeTiming();
        }
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_PrintMessagePassing)->Arg(20)->Arg(100)->Arg(1000);

}  // namespace

BENCHMARK_MAIN();

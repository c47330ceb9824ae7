// The executors and the watchdog against the main-thread queue they ride on: an empty task
// through one executor next to an empty queued call, the service's scheduler pass over a
// full pool, and the watchdog's handling of one check on the main thread.

#include <Components/Threads/AsyncTaskBase.h>
#include <Components/Threads/AsynchServiceBase.h>
#include <Components/Threads/WatchDogVclMain.h>
#include <Platform/Loop/EventLoop.h>
#include <Platform/Loop/MessageWindow.h>
#include <Platform/Threads/ThreadRegistry.h>

#include <benchmark/benchmark.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <vector>

namespace {

using namespace Qxmthreads_ns;

constexpr int TaskCount = 10'000;
constexpr int PoolSize = 32;

class TEmptyTask : public TQXMAsyncTaskBase
{
public:
    explicit TEmptyTask(IQXMAsyncService* service)
        : TQXMAsyncTaskBase(AsyncExecModePooled, service, "EMPTY")
    {
        (void)SetPriority(16);
    }
    bool DoEndTask() override
    {
        ++Ends;
        return true;
    }
    int Ends = 0;
};

double SecondsSince(std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// Both halves in one run, so the ratio compares like with like.
void BM_EmptyTasksAgainstQueuedCalls(benchmark::State& state)
{
    TQXMAsynchServiceBase service;
    TEmptyTask task(&service);
    double taskSeconds = 0;
    double queueSeconds = 0;
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        for (int i = 0; i < TaskCount; ++i) {
            const int before = task.Ends;
            (void)task.Execute(false);
            while (task.Ends == before)
                Platform::ProcessMessages();
        }
        taskSeconds += SecondsSince(start);

        int calls = 0;
        start = std::chrono::steady_clock::now();
        for (int i = 0; i < TaskCount; ++i) {
            Platform::MainThread::Queue(&calls, [&calls] { ++calls; });
            Platform::ProcessMessages();
        }
        queueSeconds += SecondsSince(start);
        benchmark::DoNotOptimize(calls);
    }
    task.Detach();
    const double runs = static_cast<double>(state.iterations()) * TaskCount;
    state.counters["task_us"] = taskSeconds / runs * 1e6;
    state.counters["queue_us"] = queueSeconds / runs * 1e6;
    state.counters["ratio"] = queueSeconds > 0 ? taskSeconds / queueSeconds : 0;
}
BENCHMARK(BM_EmptyTasksAgainstQueuedCalls)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_SchedulerPassOverAFullPool(benchmark::State& state)
{
    TQXMAsynchServiceBase service;
    std::vector<std::unique_ptr<TEmptyTask>> tasks;
    for (int i = 0; i < PoolSize; ++i)
        tasks.push_back(std::make_unique<TEmptyTask>(&service));
    for (auto _ : state)
        service.SchedulerPass();
    state.SetItemsProcessed(state.iterations());
    for (auto& task : tasks)
        task->Detach();
}
BENCHMARK(BM_SchedulerPassOverAFullPool)->Unit(benchmark::kMicrosecond);

// One check as the main thread handles it: posted to the watchdog's window and served.
void BM_WatchDogCheckOnTheMainThread(benchmark::State& state)
{
    TQXMWatchDogVclMain watchDog(TQXMWatchDogVclMain::ModeMessage, 200, 1000);
    for (auto _ : state) {
        const auto latest = static_cast<Platform::WPARAM>(watchDog.GetTraceCount()) - 1;
        (void)Platform::PostMessage(watchDog.GetWindowHandle(), WM_QXMWD_VCL_CHECKVCLMAIN, latest,
                                    0);
        Platform::ProcessMessages();
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_WatchDogCheckOnTheMainThread)->Unit(benchmark::kMicrosecond);

}  // namespace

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

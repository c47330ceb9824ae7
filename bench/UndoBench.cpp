// What the undo history costs: the heap a long history of small steps holds against the bytes
// of its images, and the time of recording a large subtree against writing its image alone.

#include <Platform/Diag/HeapUsage.h>
#include <Platform/Io/MemoryStream.h>
#include <Platform/Threads/ThreadRegistry.h>
#include <QXMData/Class/ClassName.h>
#include <QXMData/Class/QXMDataInit.h>
#include <QXMData/Containers/BVVector.h>
#include <QXMData/Core/BlockObject.h>
#include <QXMData/Core/BlockObjectIO.h>
#include <QXMData/Filters/FilterFactory.h>
#include <QXMData/TestSupport/TestFilter.h>
#include <QXMData/Undo/UndoManager.h>

#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>

namespace {

class TRoot : public Bo_ns::TBlockObject
{
public:
    QXM_BLOCK_CLASS_NAME("Bench_ns::TRoot")

    TRoot()
        : Bo_ns::TBlockObject(nullptr, 1, false, 0)
    {}
    void DoIOObject(Bo_ns::TBlockFilter*& /*filter*/) override {}
};

// A value vector below the root whose image holds count 32-bit values.
std::unique_ptr<Bo_ns::TBVVector<std::uint32_t>> MakeValues(TRoot& root, std::uint32_t count)
{
    auto values = std::make_unique<Bo_ns::TBVVector<std::uint32_t>>(&root, 2, u"Value", 0);
    values->Resize(count, 0x12345678u);
    return values;
}

std::int64_t ImageBytes(Bo_ns::IBlockObject& object)
{
    Platform::TMemoryStream image;
    (void)Bo_ns::WriteBlockImage(&object, image, nullptr, true);
    return image.GetSize();
}

// 1000 steps, each recording one object with an image of about 4 KB; the counters give the
// heap the history holds per byte of image.
void BM_HistoryHeap(benchmark::State& state)
{
    TRoot root;
    auto values = MakeValues(root, 1000);
    const std::int64_t imageBytes = ImageBytes(*values);
    double ratio = 0;
    for (auto _ : state) {
        const std::int64_t before = Platform::AllocatedHeapBytes();
        {
            Bo_ns::TUndoManager undo(&root);
            for (int step = 0; step < 1000; ++step) {
                undo.BeginEditOperation();
                undo.SaveObject(values.get(), u"Set", u"", u"");
                undo.EndEditOperation(u"Set");
            }
            const std::int64_t held = Platform::AllocatedHeapBytes() - before;
            ratio = static_cast<double>(held) / static_cast<double>(1000 * imageBytes);
        }
    }
    state.counters["image_bytes"] = static_cast<double>(imageBytes);
    state.counters["heap_per_image_byte"] = ratio;
}
BENCHMARK(BM_HistoryHeap)->Unit(benchmark::kMillisecond)->Iterations(3);

constexpr std::uint32_t LargeCount = 256 * 1024;  // 1 MiB of values

void BM_SaveLargeObject(benchmark::State& state)
{
    TRoot root;
    auto values = MakeValues(root, LargeCount);
    Bo_ns::TUndoManager undo(&root);
    for (auto _ : state) {
        undo.BeginEditOperation();
        undo.SaveObject(values.get(), u"Set", u"", u"");
        state.PauseTiming();
        undo.EndEditOperation(u"Set");
        undo.ClearHistory();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_SaveLargeObject)->Unit(benchmark::kMillisecond);

void BM_WriteLargeImage(benchmark::State& state)
{
    TRoot root;
    auto values = MakeValues(root, LargeCount);
    for (auto _ : state) {
        Platform::TMemoryStream image;
        benchmark::DoNotOptimize(Bo_ns::WriteBlockImage(values.get(), image, nullptr, true));
    }
}
BENCHMARK(BM_WriteLargeImage)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv)
{
    Platform::InitMainThread();
    Bo_ns::InitQXMData();
    Bo_ns::SetBlockFilterFactory(Testing::TestFilterFactory());
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    Bo_ns::SetBlockFilterFactory(nullptr);
    Bo_ns::DeinitQXMData();
    return 0;
}

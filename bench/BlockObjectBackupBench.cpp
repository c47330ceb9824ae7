// What the backup image costs a stream read that succeeds. FromBinaryStream keeps an image of
// the object before it reads, so that a failed read can put the object back as it was; the
// figure to watch is its time against the bare filter read of the same image into the same
// tree. Beside them: what keeping a copy by CopyFrom instead would cost, and a read of the
// values alone, whose backup holds the values alone. Everything reads through the test
// filter, so the figures compare the paths, not the production filters.

#include <Platform/Io/MemoryStream.h>
#include <Platform/Threads/ThreadRegistry.h>
#include <QXMData/Class/ClassName.h>
#include <QXMData/Class/QXMDataInit.h>
#include <QXMData/Core/BlockObject.h>
#include <QXMData/Filters/BlockFilter.h>
#include <QXMData/Filters/FilterFactory.h>
#include <QXMData/TestSupport/TestFilter.h>
#include <QXMData/TestSupport/TestNodes.h>
#include <QXMData/TestSupport/ValuesBlockScope.h>

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <vector>

namespace {

// The flag word FromBinaryStream gives the filter of binary format 2.
constexpr std::uint16_t StreamFlags = Bo_ns::bffNoHeader | 0x08 | Bo_ns::bffWideStrings;

// A list of value nodes, each with its sub-object: 65 bytes of image per element, so 160 000
// elements make about 10 MB. Reading replaces every element, as an object vector does.
class TBenchTree : public Bo_ns::TBlockObject
{
public:
    QXM_BLOCK_CLASS_NAME("Bench_ns::TBenchTree")

    explicit TBenchTree(std::size_t count)
        : Bo_ns::TBlockObject(nullptr, 1, false, 0)
    {
        SetBinaryFormat(2);
        for (std::size_t i = 0; i < count; ++i) {
            FItems.push_back(std::make_unique<Testing::TValueNode>(this));
            FItems.back()->Fill(static_cast<unsigned int>(i), static_cast<unsigned short>(i));
        }
    }

    void DoIOObject(Bo_ns::TBlockFilter*& filter) override
    {
        {
            const Testing::TValuesBlockScope values(filter);
            (void)filter->DoIO(u"FRevision", FRevision);
        }
        if ((filter->GetFlags() & Bo_ns::bffValuesOnly) != 0)
            return;
        filter->BeginList();
        if (filter->GetIOState() == Bo_ns::ioWrite) {
            for (auto& item : FItems) {
                Bo_ns::IBlockObject* element = item.get();
                (void)filter->DoIONamedBO(u"Item", element, 0);
            }
            return;
        }
        FItems.clear();
        while (true) {
            auto item = std::make_unique<Testing::TValueNode>(this);
            item->AddSub();
            Bo_ns::IBlockObject* element = item.get();
            const Bo_ns::TFilterResult result = filter->DoIONamedBO(u"Item", element, 0);
            // The element the end of the list was met with holds nothing.
            if (result > Bo_ns::frEndOfBlock)
                return;
            FItems.push_back(std::move(item));
            if (result == Bo_ns::frEndOfBlock)
                return;
        }
    }

    std::size_t Count() const { return FItems.size(); }

private:
    std::vector<std::unique_ptr<Testing::TValueNode>> FItems;
    unsigned int FRevision = 1;
};

// The tree's image as FromBinaryStream reads it.
void WriteImage(TBenchTree& tree, Platform::TMemoryStream& image)
{
    if (!tree.ToBinaryStream(image, false, nullptr))
        std::abort();
}

// The image of the tree's values alone, as a caller reads it with bffValuesOnly.
void WriteValuesImage(TBenchTree& tree, Platform::TMemoryStream& image)
{
    Testing::TTestFilter writer(image, StreamFlags | Bo_ns::bffValuesOnly);
    if (!Bo_ns::IsFilterSuccess(writer.Write(tree.GetClassName(), &tree)))
        std::abort();
}

void CountBytes(benchmark::State& state, const Platform::TMemoryStream& image)
{
    const auto size = static_cast<std::int64_t>(image.Bytes().size());
    state.SetBytesProcessed(state.iterations() * size);
    state.counters["MB"] = static_cast<double>(size) / 1e6;
}

// The read without any backup: the filter FromBinaryStream makes, on the same image.
void FilterRead(benchmark::State& state,
                TBenchTree& tree,
                Platform::TMemoryStream& image,
                std::uint16_t extraFlags)
{
    Testing::TTestFilter filter(image, static_cast<std::uint16_t>(StreamFlags | extraFlags));
    if (!Bo_ns::IsFilterSuccess(filter.Read(tree.GetClassName(), &tree)))
        state.SkipWithError("read failed");
}

void CheckCount(benchmark::State& state, const TBenchTree& tree)
{
    if (tree.Count() != static_cast<std::size_t>(state.range(0)))
        state.SkipWithError("wrong element count");
}

void BM_FilterRead(benchmark::State& state)
{
    TBenchTree tree(static_cast<std::size_t>(state.range(0)));
    Platform::TMemoryStream image;
    WriteImage(tree, image);
    for (auto _ : state)
        FilterRead(state, tree, image, 0);
    CheckCount(state, tree);
    CountBytes(state, image);
}

void BM_FromBinaryStream(benchmark::State& state)
{
    TBenchTree tree(static_cast<std::size_t>(state.range(0)));
    Platform::TMemoryStream image;
    WriteImage(tree, image);
    for (auto _ : state) {
        image.SetPosition(0);
        if (!tree.FromBinaryStream(image, false, nullptr, 0))
            state.SkipWithError("read failed");
    }
    CheckCount(state, tree);
    CountBytes(state, image);
}

// The other way to be able to put the tree back: a copy of it, kept by CopyFrom, costs a
// write and a read of the whole tree before the read itself.
void BM_CopyFromThenFilterRead(benchmark::State& state)
{
    TBenchTree tree(static_cast<std::size_t>(state.range(0)));
    TBenchTree copy(0);
    Platform::TMemoryStream image;
    WriteImage(tree, image);
    for (auto _ : state) {
        copy.CopyFrom(&tree, nullptr);
        FilterRead(state, tree, image, 0);
    }
    CheckCount(state, tree);
    CheckCount(state, copy);
    CountBytes(state, image);
}

// A read of the values alone can change nothing else, whatever the size of the tree.
void BM_FilterReadValuesOnly(benchmark::State& state)
{
    TBenchTree tree(static_cast<std::size_t>(state.range(0)));
    Platform::TMemoryStream image;
    WriteValuesImage(tree, image);
    for (auto _ : state)
        FilterRead(state, tree, image, Bo_ns::bffValuesOnly);
    CheckCount(state, tree);
}

void BM_FromBinaryStreamValuesOnly(benchmark::State& state)
{
    TBenchTree tree(static_cast<std::size_t>(state.range(0)));
    Platform::TMemoryStream image;
    WriteValuesImage(tree, image);
    for (auto _ : state) {
        image.SetPosition(0);
        if (!tree.FromBinaryStream(image, false, nullptr, Bo_ns::bffValuesOnly))
            state.SkipWithError("read failed");
    }
    CheckCount(state, tree);
}

void Sizes(benchmark::internal::Benchmark* benchmark)
{
    benchmark->Arg(1'600)->Arg(16'000)->Arg(160'000)->Unit(benchmark::kMillisecond);
}

BENCHMARK(BM_FilterRead)->Apply(Sizes);
BENCHMARK(BM_FromBinaryStream)->Apply(Sizes);
BENCHMARK(BM_CopyFromThenFilterRead)->Apply(Sizes);
BENCHMARK(BM_FilterReadValuesOnly)->Arg(160'000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FromBinaryStreamValuesOnly)->Arg(160'000)->Unit(benchmark::kMicrosecond);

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

// The binary filter against what it is built from, each row with its reference on the same
// bytes in the same run:
// - reading a 50 MB compressed body, against a bare zlib inflate of its zlib data into memory
//   of its own (target: at most 1.15 times); writing it, against a bare level-1 deflate
//   (target: at most 1.15 times);
// - StreamCRC32 over a 50 MB memory stream, against a plain loop that copies the same bytes
//   in the same 256-byte pieces and folds them in with the same CRC routine (target: at least
//   60 % of its throughput);
// - reading a tree of 100,000 short strings, against the same tree with 4-byte numbers in
//   their place (target: at most 3 times);
// - reading a generated project-like tree of about 50 MB with the 32-bit filter, against the
//   copy-and-CRC loop over the same image (target: at least 15 % of its throughput), and
//   writing it (target: at least 25 %), and writing it from channels that hand their
//   numbers over as runs (no target of its own: what DoIONumbers gains); the
//   "child_filter_allocs" counter of the read gives the child filters allocated per read
//   after the first (target: 0);
// - the same content as top-level device trees in one stream, read with the big filter and
//   with the 32-bit filter (target: the big form within 1.05 times).

#include <Platform/Io/MemoryStream.h>
#include <Platform/Text/Crc32.h>
#include <Platform/Text/Format.h>
#include <Platform/Threads/ThreadRegistry.h>
#include <QXMData/Class/ClassName.h>
#include <QXMData/Class/QXMDataInit.h>
#include <QXMData/Core/BlockIOScope.h>
#include <QXMData/Core/BlockObject.h>
#include <QXMData/Filters/Binary/BigBinaryFilter.h>
#include <QXMData/Filters/Binary/BinaryFilter.h>
#include <QXMData/Filters/Binary/BinaryFilter32.h>
#include <QXMData/Filters/Binary/StreamHeader.h>
#include <QXMData/Values/BaseTypes.h>
#include <QXMData/Values/VarString2.h>

#include <benchmark/benchmark.h>
#include <zlib.h>

#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <new>
#include <string>
#include <vector>

namespace {

using Bo_ns::TBinaryFilter;

constexpr std::size_t BodyBytes = 50u * 1000 * 1000;
constexpr std::size_t CrcPiece = 256;
constexpr int Groups = 1000;
constexpr int ValuesPerGroup = 100;

// Lines of a settings-like text: deflate at level 1 takes them to about a fifth, so the
// compressed body fits the 24-bit size of a big block.
const std::vector<std::uint8_t>& Body()
{
    static const std::vector<std::uint8_t> body = [] {
        std::vector<std::uint8_t> bytes;
        bytes.reserve(BodyBytes + 64);
        std::uint32_t state = 0x2468ACE1;
        static constexpr const char* Names[] = {"Gain", "Delay", "Mute", "Level", "Route"};
        while (bytes.size() < BodyBytes) {
            state = state * 1664525u + 1013904223u;
            const std::string line = std::string(Names[state >> 29 & 3]) + "."
                                     + std::to_string(state >> 20 & 0xFF) + " = "
                                     + std::to_string(state >> 8 & 0x3FF) + ";\n";
            bytes.insert(bytes.end(), line.begin(), line.end());
        }
        bytes.resize(BodyBytes);
        return bytes;
    }();
    return body;
}

// A compressed big block whose body is one raw stream value.
class TBodyNode : public Bo_ns::TBlockObject
{
public:
    QXM_BLOCK_CLASS_NAME("Bench_ns::TBodyNode")

    TBodyNode()
        : Bo_ns::TBlockObject(nullptr, 3, false, 0)
    {
        SetBlockOption(0x02);
        MarkBigBlock();
    }

    void DoIOObject(Bo_ns::TBlockFilter*& filter) override
    {
        if (filter->GetIOState() != Bo_ns::ioWrite)
            Data.Clear();
        Data.SetPosition(0);
        (void)filter->DoIO(u"*Data", Data);
    }

    Platform::TMemoryStream Data;
};

const Platform::TMemoryStream& CompressedImage()
{
    static const auto image = [] {
        auto stream = std::make_unique<Platform::TMemoryStream>();
        TBodyNode node;
        node.Data.WriteBuffer(Body().data(), static_cast<std::int64_t>(BodyBytes));
        TBinaryFilter writer(stream.get(), Bo_ns::bffNoHeader, nullptr);
        if (writer.Write(u"Node", &node) != Bo_ns::frOk)
            throw std::runtime_error("the compressed image could not be written");
        return stream;
    }();
    return *image;
}

// The zlib data of the image: after the 4-byte header and the 4-byte length.
std::span<const std::uint8_t> ZlibData()
{
    return CompressedImage().Bytes().subspan(8);
}

void BM_ReadCompressedBody(benchmark::State& state)
{
    Platform::TMemoryStream stream;
    stream.WriteBuffer(CompressedImage().Memory(), CompressedImage().Bytes().size());
    for (auto _ : state) {
        TBodyNode node;
        stream.SetPosition(0);
        TBinaryFilter reader(&stream, Bo_ns::bffNoHeader, nullptr);
        if (reader.Read(u"Node", &node) != Bo_ns::frOk || node.Data.GetSize() != BodyBytes)
            state.SkipWithError("read failed");
        benchmark::DoNotOptimize(node.Data.Memory());
    }
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(BodyBytes));
}
BENCHMARK(BM_ReadCompressedBody)->Unit(benchmark::kMillisecond);

void BM_BareInflate(benchmark::State& state)
{
    const auto data = ZlibData();
    for (auto _ : state) {
        auto out = std::make_unique_for_overwrite<std::uint8_t[]>(BodyBytes);
        uLongf length = BodyBytes;
        if (uncompress(out.get(), &length, data.data(), data.size()) != Z_OK)
            state.SkipWithError("inflate failed");
        benchmark::DoNotOptimize(out.get());
    }
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(BodyBytes));
}
BENCHMARK(BM_BareInflate)->Unit(benchmark::kMillisecond);

void BM_WriteCompressedBody(benchmark::State& state)
{
    TBodyNode node;
    node.Data.WriteBuffer(Body().data(), static_cast<std::int64_t>(BodyBytes));
    for (auto _ : state) {
        Platform::TMemoryStream stream;
        TBinaryFilter writer(&stream, Bo_ns::bffNoHeader, nullptr);
        if (writer.Write(u"Node", &node) != Bo_ns::frOk)
            state.SkipWithError("write failed");
        benchmark::DoNotOptimize(stream.Memory());
    }
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(BodyBytes));
}
BENCHMARK(BM_WriteCompressedBody)->Unit(benchmark::kMillisecond);

void BM_BareDeflate(benchmark::State& state)
{
    const std::vector<std::uint8_t>& body = Body();
    for (auto _ : state) {
        uLongf length = compressBound(BodyBytes);
        auto out = std::make_unique_for_overwrite<std::uint8_t[]>(length);
        if (compress2(out.get(), &length, body.data(), BodyBytes, 1) != Z_OK)
            state.SkipWithError("deflate failed");
        benchmark::DoNotOptimize(out.get());
    }
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(BodyBytes));
}
BENCHMARK(BM_BareDeflate)->Unit(benchmark::kMillisecond);

void BM_StreamCRC32(benchmark::State& state)
{
    Platform::TMemoryStream stream;
    stream.WriteBuffer(Body().data(), static_cast<std::int64_t>(BodyBytes));
    for (auto _ : state) {
        stream.SetPosition(0);
        benchmark::DoNotOptimize(Bo_ns::StreamCRC32(stream, 0));
    }
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(BodyBytes));
}
BENCHMARK(BM_StreamCRC32)->Unit(benchmark::kMillisecond);

void BM_CopyAndCrcLoop(benchmark::State& state)
{
    const std::vector<std::uint8_t>& body = Body();
    std::uint8_t piece[CrcPiece];
    for (auto _ : state) {
        std::uint32_t crc = 0;
        for (std::size_t at = 0; at < BodyBytes; at += CrcPiece) {
            const std::size_t count = std::min(CrcPiece, BodyBytes - at);
            std::memcpy(piece, body.data() + at, count);
            crc = Platform::Crc32(std::span(piece, count), crc);
        }
        benchmark::DoNotOptimize(crc);
    }
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(BodyBytes));
}
BENCHMARK(BM_CopyAndCrcLoop)->Unit(benchmark::kMillisecond);

// One group: its "Values" block holds a hundred short strings or a hundred numbers.
class TGroupNode : public Bo_ns::TBlockObject
{
public:
    QXM_BLOCK_CLASS_NAME("Bench_ns::TGroupNode")

    TGroupNode(Bo_ns::IBlockObject* parent, std::uint32_t id, bool strings)
        : Bo_ns::TBlockObject(parent, id, false, 0)
        , FStrings(strings)
    {
        Texts.reserve(ValuesPerGroup);
        for (int i = 0; i < (strings ? ValuesPerGroup : 0); ++i)
            Texts.emplace_back(u"", 16, 0);
    }

    void DoIOObject(Bo_ns::TBlockFilter*& filter) override
    {
        std::uint32_t id = 1;
        std::uint32_t option = 0;
        filter->BeginBlock(filter, u"Values", id, option, false, -1, false);
        for (int i = 0; i < ValuesPerGroup; ++i) {
            if (FStrings)
                (void)filter->DoIO(u"Text", Texts[i], nullptr);
            else
                (void)filter->DoIO(u"Number", Numbers[i]);
        }
        filter->EndBlock(filter, option);
    }

    std::vector<Bo_ns::TBVarString2> Texts;
    unsigned int Numbers[ValuesPerGroup] = {};

private:
    bool FStrings;
};

// A thousand groups in one big block.
class TTreeNode : public Bo_ns::TBlockObject
{
public:
    QXM_BLOCK_CLASS_NAME("Bench_ns::TTreeNode")

    explicit TTreeNode(bool strings)
        : Bo_ns::TBlockObject(nullptr, 1, false, 0)
    {
        MarkBigBlock();
        for (int g = 0; g < Groups; ++g) {
            Children.push_back(
                std::make_unique<TGroupNode>(this, static_cast<std::uint32_t>(g + 2), strings));
            for (int i = 0; i < ValuesPerGroup; ++i) {
                Children.back()->Numbers[i] = static_cast<unsigned int>(g * ValuesPerGroup + i);
                if (strings)
                    (void)Children.back()->Texts[i].SetText(
                        Platform::Format(u"Item%05d", g * ValuesPerGroup + i));
            }
        }
    }

    void DoIOObject(Bo_ns::TBlockFilter*& filter) override
    {
        for (auto& child : Children) {
            Bo_ns::IBlockObject* element = child.get();
            (void)filter->DoIONamedBO(u"Group", element, 0);
        }
    }

    std::vector<std::unique_ptr<TGroupNode>> Children;
};

// Arg 1 reads the strings, arg 0 the numbers in their place.
void BM_ReadTree(benchmark::State& state)
{
    const bool strings = state.range(0) != 0;
    TTreeNode source(strings);
    Platform::TMemoryStream image;
    {
        TBinaryFilter writer(&image, Bo_ns::bffNoHeader, nullptr);
        if (writer.Write(u"Tree", &source) != Bo_ns::frOk)
            state.SkipWithError("write failed");
    }
    TTreeNode target(strings);
    for (auto _ : state) {
        image.SetPosition(0);
        TBinaryFilter reader(&image, Bo_ns::bffNoHeader, nullptr);
        if (reader.Read(u"Tree", &target) != Bo_ns::frOk)
            state.SkipWithError("read failed");
    }
    state.SetItemsProcessed(state.iterations() * Groups * ValuesPerGroup);
}
BENCHMARK(BM_ReadTree)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// ---- A project-like tree in the forms with cached children --------------------------------

constexpr int Devices = 100;
constexpr int UnitsPerDevice = 15;
constexpr int ChannelsPerUnit = 100;
constexpr int ChannelNumbers = 58;
constexpr int ChannelTexts = 4;

// Allocations of the size of a 32-bit child filter, counted while the flag is set.
std::atomic<bool> CountFilterSizes{false};
std::atomic<std::int64_t> FilterSizeAllocations{0};

void CountAllocation(std::size_t size)
{
    if (size == sizeof(Bo_ns::TBinaryFilter32) && CountFilterSizes.load(std::memory_order_relaxed))
        FilterSizeAllocations.fetch_add(1, std::memory_order_relaxed);
}

// A channel: numbers, a few names and two levels in its "Values" block. With Runs its numbers
// go to the filter as one run: the same bytes.
template <bool Runs>
class TChannelNodeOf : public Bo_ns::TBlockObject
{
public:
    QXM_BLOCK_CLASS_NAME("Bench_ns::TChannelNode")

    TChannelNodeOf(Bo_ns::IBlockObject* parent, std::uint32_t id)
        : Bo_ns::TBlockObject(parent, id, false, 0)
    {
        Texts.reserve(ChannelTexts);
        for (int i = 0; i < ChannelTexts; ++i) {
            Texts.emplace_back(u"", 32, 0);
            (void)Texts.back().SetText(Platform::Format(u"Channel %u name %d", id, i));
        }
        for (int i = 0; i < ChannelNumbers; ++i)
            Numbers[i] = id * 31u + static_cast<unsigned int>(i);
    }

    void DoIOObject(Bo_ns::TBlockFilter*& filter) override
    {
        const Bo_ns::TBlockIOScope values(*this, filter, GetValuesElemName(), 1, 0);
        if constexpr (Runs) {
            (void)filter->DoIONumbers(u"Number", Numbers, ChannelNumbers);
        } else {
            for (unsigned int& number : Numbers)
                (void)filter->DoIO(u"Number", number);
        }
        for (Bo_ns::TBVarString2& text : Texts)
            (void)filter->DoIO(u"Name", text, nullptr);
        (void)filter->DoIO(u"Gain", Gain);
        (void)filter->DoIO(u"Trim", Trim);
    }

    unsigned int Numbers[ChannelNumbers] = {};
    std::vector<Bo_ns::TBVarString2> Texts;
    double Gain = -6.5;
    double Trim = 0.25;
};

// A node with a few numbers of its own and child nodes of the next level.
template <class TChild, int Children>
class TLevelNode : public Bo_ns::TBlockObject
{
public:
    QXM_BLOCK_CLASS_NAME("Bench_ns::TLevelNode")

    TLevelNode(Bo_ns::IBlockObject* parent, std::uint32_t id)
        : Bo_ns::TBlockObject(parent, id, false, 0)
    {
        for (int i = 0; i < Children; ++i)
            Nodes.push_back(std::make_unique<TChild>(this, static_cast<std::uint32_t>(i + 10)));
    }

    void DoIOObject(Bo_ns::TBlockFilter*& filter) override
    {
        {
            const Bo_ns::TBlockIOScope values(*this, filter, GetValuesElemName(), 1, 0);
            for (unsigned int& number : Numbers)
                (void)filter->DoIO(u"Number", number);
        }
        for (auto& node : Nodes) {
            Bo_ns::IBlockObject* element = node.get();
            (void)filter->DoIONamedBO(u"Node", element, 0);
        }
    }

    unsigned int Numbers[4] = {1, 2, 3, 4};
    std::vector<std::unique_ptr<TChild>> Nodes;
};

template <bool Runs>
using TProjectNodeOf =
    TLevelNode<TLevelNode<TLevelNode<TChannelNodeOf<Runs>, ChannelsPerUnit>, UnitsPerDevice>,
               Devices>;
using TProjectNode = TProjectNodeOf<false>;

// Made on first use; freed before the framework stops.
template <bool Runs>
std::unique_ptr<TProjectNodeOf<Runs>>& ProjectHolder()
{
    static std::unique_ptr<TProjectNodeOf<Runs>> project;
    return project;
}

template <bool Runs = false>
TProjectNodeOf<Runs>& Project()
{
    if (!ProjectHolder<Runs>())
        ProjectHolder<Runs>() = std::make_unique<TProjectNodeOf<Runs>>(nullptr, 1);
    return *ProjectHolder<Runs>();
}

template <class BFType>
std::unique_ptr<Platform::TMemoryStream> WriteProject(std::uint16_t flags)
{
    auto image = std::make_unique<Platform::TMemoryStream>();
    BFType writer(image.get(), flags, nullptr);
    if (writer.Write(u"Project", &Project()) != Bo_ns::frOk)
        throw std::runtime_error("the project image could not be written");
    return image;
}

Platform::TMemoryStream& ProjectImage()
{
    static const auto image = WriteProject<Bo_ns::TBinaryFilter32>(Bo_ns::bffNoHeader);
    return *image;
}

// The devices as top-level blocks after each other: the big form holds at most 16 MB in a
// block, so the whole project cannot be one.
template <class BFType>
Platform::TMemoryStream& DevicesImage()
{
    static const auto image = [] {
        auto stream = std::make_unique<Platform::TMemoryStream>();
        BFType writer(stream.get(), Bo_ns::bffNoHeader | Bo_ns::bffManyObjects, nullptr);
        for (auto& device : Project().Nodes) {
            if (writer.Write(u"Device", device.get()) != Bo_ns::frOk)
                throw std::runtime_error("the devices image could not be written");
        }
        return stream;
    }();
    return *image;
}

void BM_ProjectCopyAndCrcLoop(benchmark::State& state)
{
    const auto bytes = ProjectImage().Bytes();
    std::uint8_t piece[CrcPiece];
    for (auto _ : state) {
        std::uint32_t crc = 0;
        for (std::size_t at = 0; at < bytes.size(); at += CrcPiece) {
            const std::size_t count = std::min(CrcPiece, bytes.size() - at);
            std::memcpy(piece, bytes.data() + at, count);
            crc = Platform::Crc32(std::span(piece, count), crc);
        }
        benchmark::DoNotOptimize(crc);
    }
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(bytes.size()));
}
BENCHMARK(BM_ProjectCopyAndCrcLoop)->Unit(benchmark::kMillisecond);

void BM_ReadProject32(benchmark::State& state)
{
    Platform::TMemoryStream& image = ProjectImage();
    TProjectNode target(nullptr, 1);
    bool first = true;
    for (auto _ : state) {
        CountFilterSizes = !first;
        image.SetPosition(0);
        Bo_ns::TBinaryFilter32 reader(&image, Bo_ns::bffNoHeader, nullptr);
        if (reader.Read(u"Project", &target) != Bo_ns::frOk)
            state.SkipWithError("read failed");
        CountFilterSizes = false;
        first = false;
    }
    state.SetBytesProcessed(state.iterations() * image.GetSize());
    state.counters["child_filter_allocs"] =
        state.iterations() > 1
            ? static_cast<double>(FilterSizeAllocations.load()) / (state.iterations() - 1)
            : 0;
    FilterSizeAllocations = 0;
}
BENCHMARK(BM_ReadProject32)->Unit(benchmark::kMillisecond);

void BM_WriteProject32(benchmark::State& state)
{
    const std::int64_t size = ProjectImage().GetSize();
    for (auto _ : state) {
        Platform::TMemoryStream image;
        Bo_ns::TBinaryFilter32 writer(&image, Bo_ns::bffNoHeader, nullptr);
        if (writer.Write(u"Project", &Project()) != Bo_ns::frOk || image.GetSize() != size)
            state.SkipWithError("write failed");
        benchmark::DoNotOptimize(image.Memory());
    }
    state.SetBytesProcessed(state.iterations() * size);
}
BENCHMARK(BM_WriteProject32)->Unit(benchmark::kMillisecond);

// The same tree whose channels hand their numbers to the filter as runs (DoIONumbers); the
// bytes are those of BM_WriteProject32.
void BM_WriteProject32Runs(benchmark::State& state)
{
    const auto expected = ProjectImage().Bytes();
    Platform::TMemoryStream first;
    {
        Bo_ns::TBinaryFilter32 writer(&first, Bo_ns::bffNoHeader, nullptr);
        if (writer.Write(u"Project", &Project<true>()) != Bo_ns::frOk
            || first.Bytes().size() != expected.size()
            || std::memcmp(first.Memory(), expected.data(), expected.size()) != 0)
            state.SkipWithError("the runs do not give the bytes of the numbers one by one");
    }
    const auto size = static_cast<std::int64_t>(expected.size());
    for (auto _ : state) {
        Platform::TMemoryStream image;
        Bo_ns::TBinaryFilter32 writer(&image, Bo_ns::bffNoHeader, nullptr);
        if (writer.Write(u"Project", &Project<true>()) != Bo_ns::frOk || image.GetSize() != size)
            state.SkipWithError("write failed");
        benchmark::DoNotOptimize(image.Memory());
    }
    state.SetBytesProcessed(state.iterations() * size);
}
BENCHMARK(BM_WriteProject32Runs)->Unit(benchmark::kMillisecond);

template <class BFType>
void BM_ReadDevices(benchmark::State& state)
{
    Platform::TMemoryStream& image = DevicesImage<BFType>();
    TProjectNode target(nullptr, 1);
    for (auto _ : state) {
        image.SetPosition(0);
        BFType reader(&image, Bo_ns::bffNoHeader | Bo_ns::bffManyObjects, nullptr);
        for (auto& device : target.Nodes) {
            if (reader.Read(u"Device", device.get()) != Bo_ns::frOk)
                state.SkipWithError("read failed");
        }
    }
    state.SetBytesProcessed(state.iterations() * image.GetSize());
}
BENCHMARK(BM_ReadDevices<Bo_ns::TBinaryFilter32>)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadDevices<Bo_ns::TBigBinaryFilter>)->Unit(benchmark::kMillisecond);

}  // namespace

// Every allocation passes the counter of child-filter sizes.
[[gnu::noinline]] void* operator new(std::size_t size)
{
    CountAllocation(size);
    if (void* memory = std::malloc(size ? size : 1))
        return memory;
    throw std::bad_alloc();
}

[[gnu::noinline]] void* operator new(std::size_t size, std::align_val_t alignment)
{
    CountAllocation(size);
    const auto align = static_cast<std::size_t>(alignment);
    if (void* memory = std::aligned_alloc(align, (size + align - 1) / align * align))
        return memory;
    throw std::bad_alloc();
}

[[gnu::noinline]] void operator delete(void* memory) noexcept
{
    std::free(memory);
}

[[gnu::noinline]] void operator delete(void* memory, std::size_t) noexcept
{
    std::free(memory);
}

[[gnu::noinline]] void operator delete(void* memory, std::align_val_t) noexcept
{
    std::free(memory);
}

[[gnu::noinline]] void operator delete(void* memory, std::size_t, std::align_val_t) noexcept
{
    std::free(memory);
}

int main(int argc, char** argv)
{
    Platform::InitMainThread();
    Bo_ns::InitQXMData();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    ProjectHolder<false>().reset();
    ProjectHolder<true>().reset();
    Bo_ns::DeinitQXMData();
    return 0;
}

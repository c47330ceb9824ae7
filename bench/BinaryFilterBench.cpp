// The binary filter against what it is built from, each row with its reference on the same
// bytes in the same run:
// - reading a 50 MB compressed body, against a bare zlib inflate of its zlib data into memory
//   of its own (target: at most 1.15 times); writing it, against a bare level-1 deflate
//   (target: at most 1.15 times);
// - StreamCRC32 over a 50 MB memory stream, against a plain loop that copies the same bytes
//   in the same 256-byte pieces and folds them in with the same CRC routine (target: at least
//   60 % of its throughput);
// - reading a tree of 100,000 short strings, against the same tree with 4-byte numbers in
//   their place (target: at most 3 times).

#include <Platform/Io/MemoryStream.h>
#include <Platform/Text/Crc32.h>
#include <Platform/Text/Format.h>
#include <Platform/Threads/ThreadRegistry.h>
#include <QXMData/Class/ClassName.h>
#include <QXMData/Class/QXMDataInit.h>
#include <QXMData/Core/BlockObject.h>
#include <QXMData/Filters/Binary/BinaryFilter.h>
#include <QXMData/Filters/Binary/StreamHeader.h>
#include <QXMData/Values/BaseTypes.h>
#include <QXMData/Values/VarString2.h>

#include <benchmark/benchmark.h>
#include <zlib.h>

#include <cstdint>
#include <cstring>
#include <memory>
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

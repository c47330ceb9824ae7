// Loading the hardware database from its file, on generated databases whose parts carry about
// 5 KB each (2,000 parts: about 10 MB inflated):
// - the time per part when 2,000 parts are loaded, against 200 parts (target: at most 1.5
//   times, so no step grows faster than the database); 6,000 parts show how it goes on;
// - loading the compressed file, against the same database from an uncompressed file plus a
//   bare zlib inflate of the compressed body (target: at most 1.15 times).
// Writing the uncompressed file of 2,000 parts, beside the load (reported).
// Importing the XML sources, on generated sources of the fixture's shape (about 10 KB per
// part; 2,000 parts: about 20 MB), each part with an auto-connection and, after the first, a
// connected component of the type before it, so that the checks after the walk have work:
// - the whole import against bare loads of the same documents (target: at most 1.3 times);
// - loading the same content from the compressed file against the import (target: at most
//   0.10 times);
// - the time per part at 2,000 parts against 200 (target: at most 1.5 times).
// The same three rows at 200 and 6,000 parts, and the heap a loaded 6,000-part data set holds
// against the size of its file (reported).
// Importing XML sources that hold nothing but defines: the time per define at 200,000 defines
// against 20,000 (target: at most 1.5 times), each after an untimed import of the same sources.
// The element queries of a part: a cached query of 200 interfaces, against copying an objects
// list of the same 200 entries (target: at most 1.5 times).

#include "GeneratedHWDBSources.h"

#include <HWDB/XMLParser/Core/HWDefine.h>
#include <HWDB/XMLParser/Core/HWDefines.h>
#include <HWDB/XMLParser/Core/HWInfoTypes.h>
#include <HWDB/XMLParser/Core/HWStringList.h>
#include <HWDB/XMLParser/Database/HWInfoDB.h>
#include <HWDB/XMLParser/Database/HWInfoRoot.h>
#include <HWDB/XMLParser/Parts/HWFctBlock.h>
#include <HWDB/XMLParser/Parts/HWPartInfo.h>
#include <Platform/Diag/HeapUsage.h>
#include <Platform/Io/MemoryStream.h>
#include <Platform/System/ProcessInfo.h>
#include <Platform/Text/Format.h>
#include <Platform/Threads/ThreadRegistry.h>
#include <Platform/Xml/XmlDocument.h>
#include <QXMData/Class/QXMDataInit.h>
#include <QXMData/Core/ContainerInterfaces.h>
#include <QXMData/Core/ObjectsList.h>

#include <benchmark/benchmark.h>
#include <zlib.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

using Hwinfo_ns::THWInfoDBImpl;

constexpr int DefinesPerPart = 50;
constexpr int StringsPerPart = 24;

// A file name per size and form, written once.
Platform::UString DatabaseFile(int parts, bool compressed)
{
    static std::map<std::pair<int, bool>, Platform::UString> files;
    const auto key = std::pair{parts, compressed};
    if (const auto found = files.find(key); found != files.end())
        return found->second;
    Platform::UString name =
        Platform::Format(u"qxm_bench_hwdb_%d_%d.qhi", parts, compressed ? 1 : 0);
    THWInfoDBImpl database(0, u"");
    auto* dataSet = dynamic_cast<Hwinfo_ns::THWInfoRoot*>(database.AddDataSet());
    Hwinfo_ns::THWInfoRootInfo info;
    info.Version = 0x07400000;
    (void)dataSet->SetRootInfo(info);
    auto* list =
        dynamic_cast<Hwinfo_ns::THWStringList*>(database.GetStringLists().Insert(Bo_ns::END));
    (void)list->SetID(1, 0);
    list->SetLanguage(u"English");
    for (int part = 0; part < parts; ++part) {
        for (int k = 0; k < DefinesPerPart; ++k) {
            auto* define =
                dynamic_cast<Hwinfo_ns::THWDefine*>(dataSet->GetConsts().Insert(Bo_ns::END));
            define->SetValName(Platform::Format(u"PART%05d.PARAMETER_%02d", part, k));
            define->SetValue(static_cast<std::uint32_t>(part * 100 + k));
        }
        for (int k = 0; k < StringsPerPart; ++k)
            list->SetString(Platform::Format(u"STR_PART%05d_%d", part, k),
                            Platform::Format(u"Description %d of part %d: channel settings, "
                                             u"levels, routing and the names of its ports.",
                                             k, part));
    }
    (void)database.WriteBinary(name, compressed);
    return files[key] = name;
}

void LoadFile(benchmark::State& state, int parts, bool compressed)
{
    const Platform::UString file = DatabaseFile(parts, compressed);
    for (auto _ : state) {
        state.PauseTiming();
        auto database = std::make_unique<THWInfoDBImpl>(0, u"");
        state.ResumeTiming();
        if (!database->LoadExternalFile(file))
            state.SkipWithError("load failed");
        state.PauseTiming();
        database.reset();
        state.ResumeTiming();
    }
    // Seconds per part.
    state.counters["per_part"] =
        benchmark::Counter(static_cast<double>(parts), benchmark::Counter::kIsIterationInvariantRate
                                                           | benchmark::Counter::kInvert);
}

void BM_LoadPerPart(benchmark::State& state)
{
    LoadFile(state, static_cast<int>(state.range(0)), false);
}
BENCHMARK(BM_LoadPerPart)->Arg(200)->Arg(2000)->Arg(6000)->Unit(benchmark::kMillisecond);

void BM_LoadCompressed(benchmark::State& state)
{
    LoadFile(state, 2000, true);
}
BENCHMARK(BM_LoadCompressed)->Unit(benchmark::kMillisecond);

void BM_LoadUncompressed(benchmark::State& state)
{
    LoadFile(state, 2000, false);
}
BENCHMARK(BM_LoadUncompressed)->Unit(benchmark::kMillisecond);

// Writing the loaded 2,000-part database to an uncompressed file, against loading it (no
// target of its own): the file is made in memory and written in one piece, so the write's
// time is the filter's, not that of calls of the system.
void BM_WriteUncompressed(benchmark::State& state)
{
    THWInfoDBImpl database(0, u"");
    if (!database.LoadExternalFile(DatabaseFile(2000, false))) {
        state.SkipWithError("load failed");
        return;
    }
    const Platform::UString written = u"qxm_bench_hwdb_written.qhi";
    for (auto _ : state) {
        if (!database.WriteBinary(written, false))
            state.SkipWithError("write failed");
    }
    const auto size =
        static_cast<std::int64_t>(std::filesystem::file_size(Platform::UStringToUtf8(written)));
    state.SetBytesProcessed(state.iterations() * size);
}
BENCHMARK(BM_WriteUncompressed)->Unit(benchmark::kMillisecond);

// The body of the compressed file: from offset 32 a 4-byte length, then zlib data, up to the
// CRC-32 at the end.
void BM_BareInflateOfTheBody(benchmark::State& state)
{
    Platform::TMemoryStream file;
    file.LoadFromFile(DatabaseFile(2000, true));
    const auto bytes = file.Bytes();
    const std::uint32_t length = (std::uint32_t{bytes[32]} << 24) | (std::uint32_t{bytes[33]} << 16)
                                 | (std::uint32_t{bytes[34]} << 8) | bytes[35];
    const std::vector<std::uint8_t> data(bytes.begin() + 36, bytes.end() - 4);
    for (auto _ : state) {
        auto out = std::make_unique_for_overwrite<std::uint8_t[]>(length);
        uLongf size = length;
        if (uncompress(out.get(), &size, data.data(), data.size()) != Z_OK)
            state.SkipWithError("inflate failed");
        benchmark::DoNotOptimize(out.get());
    }
    state.counters["inflated_bytes"] = static_cast<double>(length);
}
BENCHMARK(BM_BareInflateOfTheBody)->Unit(benchmark::kMillisecond);

// The folder of generated sources for the part count, written once; it holds "xml/".
std::filesystem::path SourceFolder(int parts)
{
    static std::map<int, std::filesystem::path> folders;
    if (const auto found = folders.find(parts); found != folders.end())
        return found->second;
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("qxm_bench_xml_" + std::to_string(parts));
    Bench::WriteGeneratedHWDBSources(folder, parts);
    return folders[parts] = folder;
}

void ImportSources(benchmark::State& state, int parts)
{
    const Platform::UString start = Platform::GetCurrentDirectory();
    (void)Platform::SetCurrentDirectory(Platform::Utf8ToUString(SourceFolder(parts).string()));
    for (auto _ : state) {
        auto database = std::make_unique<THWInfoDBImpl>(1u << Hwinfo_ns::hsrcXML, u"");
        if (database->GetActiveDataSetID() != 0x08020000)
            state.SkipWithError("import failed");
        state.PauseTiming();
        database.reset();
        state.ResumeTiming();
    }
    (void)Platform::SetCurrentDirectory(start);
    state.counters["per_part"] =
        benchmark::Counter(static_cast<double>(parts), benchmark::Counter::kIsIterationInvariantRate
                                                           | benchmark::Counter::kInvert);
}

void BM_ImportXMLPerPart(benchmark::State& state)
{
    ImportSources(state, static_cast<int>(state.range(0)));
}
BENCHMARK(BM_ImportXMLPerPart)->Arg(200)->Arg(2000)->Arg(6000)->Unit(benchmark::kMillisecond);

// The folder of generated sources of so many defines, written once; it holds "xml/".
std::filesystem::path DefineSourceFolder(int defines)
{
    static std::map<int, std::filesystem::path> folders;
    if (const auto found = folders.find(defines); found != folders.end())
        return found->second;
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("qxm_bench_defines_" + std::to_string(defines));
    Bench::WriteGeneratedDefineSources(folder, defines);
    return folders[defines] = folder;
}

void BM_ImportDefinesPerDefine(benchmark::State& state)
{
    const int defines = static_cast<int>(state.range(0));
    const Platform::UString start = Platform::GetCurrentDirectory();
    (void)Platform::SetCurrentDirectory(
        Platform::Utf8ToUString(DefineSourceFolder(defines).string()));
    // An untimed import first grows the heap to what the timed ones take. The first touch of
    // fresh memory (a page fault per 4 KiB, dear on a virtual machine) follows the memory, not
    // the import's work; untaken, it would fall on the larger count alone, whose only timed
    // round would be its first.
    {
        const THWInfoDBImpl warmUp(1u << Hwinfo_ns::hsrcXML, u"");
    }
    for (auto _ : state) {
        auto database = std::make_unique<THWInfoDBImpl>(1u << Hwinfo_ns::hsrcXML, u"");
        auto* dataSet = dynamic_cast<Hwinfo_ns::THWInfoRoot*>(database->GetActiveDataSet());
        if (!dataSet || dataSet->GetConsts().Size() != static_cast<std::uint32_t>(defines))
            state.SkipWithError("import failed");
        state.PauseTiming();
        database.reset();
        state.ResumeTiming();
    }
    (void)Platform::SetCurrentDirectory(start);
    // Seconds per define.
    state.counters["per_define"] = benchmark::Counter(static_cast<double>(defines),
                                                      benchmark::Counter::kIsIterationInvariantRate
                                                          | benchmark::Counter::kInvert);
}
BENCHMARK(BM_ImportDefinesPerDefine)->Arg(20000)->Arg(200000)->Unit(benchmark::kMillisecond);

// The same documents loaded and freed with nothing else done.
void BareLoadOfTheSources(benchmark::State& state, int parts)
{
    std::vector<std::string> documents;
    for (const auto& entry :
         std::filesystem::recursive_directory_iterator(SourceFolder(parts) / "xml")) {
        if (!entry.is_regular_file())
            continue;
        std::ifstream file(entry.path(), std::ios::binary);
        documents.emplace_back(std::istreambuf_iterator<char>(file),
                               std::istreambuf_iterator<char>());
    }
    std::size_t bytes = 0;
    for (const std::string& document : documents)
        bytes += document.size();
    for (auto _ : state) {
        for (const std::string& text : documents) {
            Platform::Xml::TXmlDocument document;
            if (!document.LoadXML(text, Platform::Xml::TLoadPolicy()))
                state.SkipWithError("parse failed");
        }
    }
    state.counters["source_bytes"] = static_cast<double>(bytes);
}

void BM_BareLoadOfTheSources(benchmark::State& state)
{
    BareLoadOfTheSources(state, 2000);
}
BENCHMARK(BM_BareLoadOfTheSources)->Unit(benchmark::kMillisecond);

void BM_BareLoadOfTheSourcesPerPart(benchmark::State& state)
{
    BareLoadOfTheSources(state, static_cast<int>(state.range(0)));
}
BENCHMARK(BM_BareLoadOfTheSourcesPerPart)->Arg(200)->Arg(6000)->Unit(benchmark::kMillisecond);

// The imported content as a compressed database file, loaded. With the memory figure, the
// heap the loaded database holds against the size of its file.
void LoadImportedContent(benchmark::State& state, int parts, bool memoryFigure)
{
    const Platform::UString start = Platform::GetCurrentDirectory();
    (void)Platform::SetCurrentDirectory(Platform::Utf8ToUString(SourceFolder(parts).string()));
    {
        THWInfoDBImpl database(1u << Hwinfo_ns::hsrcXML, u"");
        (void)database.WriteBinary(u"imported.qhi", true);
    }
    double heldBytes = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto database = std::make_unique<THWInfoDBImpl>(0, u"");
        const std::int64_t heapBefore = Platform::AllocatedHeapBytes();
        state.ResumeTiming();
        if (!database->LoadExternalFile(u"imported.qhi"))
            state.SkipWithError("load failed");
        state.PauseTiming();
        heldBytes = static_cast<double>(Platform::AllocatedHeapBytes() - heapBefore);
        database.reset();
        state.ResumeTiming();
    }
    if (memoryFigure) {
        const double fileBytes =
            static_cast<double>(std::filesystem::file_size(SourceFolder(parts) / "imported.qhi"));
        state.counters["file_bytes"] = fileBytes;
        state.counters["held_factor"] = heldBytes / fileBytes;
    }
    (void)Platform::SetCurrentDirectory(start);
}

void BM_LoadImportedContent(benchmark::State& state)
{
    LoadImportedContent(state, 2000, false);
}
BENCHMARK(BM_LoadImportedContent)->Unit(benchmark::kMillisecond);

void BM_LoadImportedContentPerPart(benchmark::State& state)
{
    const int parts = static_cast<int>(state.range(0));
    LoadImportedContent(state, parts, parts == 6000);
}
BENCHMARK(BM_LoadImportedContentPerPart)->Arg(200)->Arg(6000)->Unit(benchmark::kMillisecond);

constexpr std::uint32_t QueriedInterfaces = 200;

// A part whose default block holds the interfaces 1 to 200.
std::unique_ptr<Hwinfo_ns::THWPartInfo> PartWithInterfaces()
{
    auto part = std::make_unique<Hwinfo_ns::THWPartInfo>(nullptr);
    Hwinfo_ns::THWFctBlock* block = part->GetDefaultFctBlock(0);
    for (std::uint32_t id = 1; id <= QueriedInterfaces; ++id)
        (void)block->GetInterfaces().Insert(Bo_ns::END)->SetID(id, 0);
    return part;
}

void BM_CachedUniqueElemsList(benchmark::State& state)
{
    const auto part = PartWithInterfaces();
    Bo_ns::TObjectsList list;
    // The first query fills the cache.
    if (part->GetUniqueElemsList(Hwinfo_ns::THWFctBlock::InterfaceKind, 0x1, &list)
        != QueriedInterfaces)
        state.SkipWithError("interfaces missing");
    for (auto _ : state) {
        (void)part->GetUniqueElemsList(Hwinfo_ns::THWFctBlock::InterfaceKind, 0x1, &list);
        benchmark::DoNotOptimize(list.Count());
    }
}
BENCHMARK(BM_CachedUniqueElemsList);

void BM_CopyObjectsListOfTheSameEntries(benchmark::State& state)
{
    const auto part = PartWithInterfaces();
    Bo_ns::TObjectsList source;
    (void)part->GetUniqueElemsList(Hwinfo_ns::THWFctBlock::InterfaceKind, 0x1, &source);
    Bo_ns::TObjectsList list;
    for (auto _ : state) {
        list.Assign(source);
        benchmark::DoNotOptimize(list.Count());
    }
}
BENCHMARK(BM_CopyObjectsListOfTheSameEntries);

}  // namespace

int main(int argc, char** argv)
{
    Platform::InitMainThread();
    Bo_ns::InitQXMData();
    Hwinfo_ns::RegisterHWInfoTypes();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    Hwinfo_ns::UnregisterHWInfoTypes();
    Bo_ns::DeinitQXMData();
    return 0;
}

// Opening a project file of many small objects (location names), generated in the same run:
// the baseline reads the file into memory, walks its block headers with bounds checks and
// computes its CRC; BeginOpenProject reads it into the temporary project; the whole open also
// finishes it. Targets: the time per object at 100,000 within 1.5 times that at 10,000, and
// the whole open at most 4 times BeginOpenProject.

#include <HWDB/XMLParser/HWInfoDB.h>
#include <HWDB/XMLParser/HWInfoRoot.h>
#include <HWDB/XMLParser/HWInfoTypes.h>
#include <Platform/Io/MemoryStream.h>
#include <Platform/Text/Crc32.h>
#include <Platform/Text/Format.h>
#include <QXMData/Class/QXMDataInit.h>
#include <QXMData/Core/DataObjects.h>
#include <QXMData/Filters/Binary/BinaryFilter32.h>
#include <QXMData/Filters/BlockFilterVersion.h>
#include <QXMQVData/Project/ProjectFileReader.h>
#include <QXMQVData/Project/QVClassRegistry.h>
#include <QXMQVData/Project/QVProject.h>
#include <QXMQVData/Project/QVProjectManager.h>

#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <map>
#include <memory>
#include <string>

namespace {

constexpr std::uint32_t DataSetVersion = 0x08020200;

// What every benchmark shares: the classes, a database of one data set, a manager with an
// empty project and the generated files by object count.
struct TWorld
{
    TWorld()
    {
        Bo_ns::InitQXMData();
        Qvd_ns::RegisterQVTypes();
        (void)Bo_ns::InitQXMDataObjects();
        auto* database = dynamic_cast<Hwinfo_ns::THWInfoDBImpl*>(Hwinfo_ns::CreateHWDB(0, u""));
        if (database) {
            auto* dataSet = dynamic_cast<Hwinfo_ns::THWInfoRoot*>(database->AddDataSet());
            Hwinfo_ns::THWInfoRootInfo info;
            info.Version = DataSetVersion;
            if (dataSet)
                (void)dataSet->SetRootInfo(info);
            (void)database->SelectDataSet(DataSetVersion);
        }
        Manager = std::make_unique<Qvd_ns::TQVProjectManager>(false);
        Manager->SetFileVersion(0x08020000);
        (void)Manager->NewProject(0);
    }

    const std::string& File(std::int64_t objects)
    {
        std::string& path = Files[objects];
        if (!path.empty())
            return path;
        path = (std::filesystem::temp_directory_path()
                / ("qxm-open-bench-" + std::to_string(objects) + ".qp8"))
                   .string();
        Qvd_ns::TQVProject project(nullptr, 2, nullptr);
        for (std::int64_t index = 0; index < objects; ++index) {
            auto* name =
                dynamic_cast<Qvd_ns::TQVObject*>(project.GetLocationNames()->Insert(Bo_ns::END));
            (void)name->SetID(static_cast<std::uint32_t>(index + 1), 0);
            (void)name->SetPropValue(u"Label", Platform::Format(u"Location %d", index));
        }
        Bo_ns::TBlockFilterVersion version;
        version.Values[Bo_ns::bfvDataVersion] = 0x08020000;
        Platform::TMemoryStream stream;
        {
            Bo_ns::TBinaryFilter32 writer(&stream, Qvd_ns::ProjectOpenFilterFlags, &version);
            (void)writer.Write(u"QP8A", &project);
        }
        stream.SaveToFile(Platform::Utf8ToUString(path));
        return path;
    }

    std::unique_ptr<Qvd_ns::TQVProjectManager> Manager;
    std::map<std::int64_t, std::string> Files;
};

TWorld& World()
{
    static TWorld world;
    return world;
}

std::uint32_t U32(const std::uint8_t* at)
{
    return std::uint32_t{at[0]} << 24 | std::uint32_t{at[1]} << 16 | std::uint32_t{at[2]} << 8
           | at[3];
}

// Every block header of the 32-bit form under the top block, checked against its parent's
// end; answers the number of blocks.
std::int64_t WalkBlocks(const std::uint8_t* data, std::int64_t begin, std::int64_t end)
{
    std::int64_t count = 0;
    while (begin + 12 <= end) {
        const std::int64_t size = U32(data + begin + 8);
        const std::int64_t body = begin + 12;
        if (size > end - body)
            return -1;
        ++count;
        // A body that starts as a block of its own is walked as one; values are skipped.
        if (size >= 12 && U32(data + body + 8) <= static_cast<std::uint32_t>(size - 12)) {
            const std::int64_t inner = WalkBlocks(data, body, body + size);
            if (inner > 0)
                count += inner;
        }
        begin = body + size;
    }
    return count;
}

void SetObjects(benchmark::State& state)
{
    state.counters["objects"] = static_cast<double>(state.range(0));
    state.counters["ns/object"] = benchmark::Counter(static_cast<double>(state.range(0)),
                                                     benchmark::Counter::kIsIterationInvariantRate
                                                         | benchmark::Counter::kInvert);
}

void BM_Baseline(benchmark::State& state)
{
    const Platform::UString path = Platform::Utf8ToUString(World().File(state.range(0)));
    for (auto _ : state) {
        Platform::TMemoryStream stream;
        stream.LoadFromFile(path);
        const std::uint8_t* data = stream.Memory();
        const std::int64_t size = stream.GetSize();
        benchmark::DoNotOptimize(WalkBlocks(data, 20, size - 4));
        benchmark::DoNotOptimize(Platform::Crc32(
            std::span<const std::uint8_t>(data, static_cast<std::size_t>(size - 4))));
    }
    SetObjects(state);
}

void BM_BeginOpenProject(benchmark::State& state)
{
    TWorld& world = World();
    const Platform::UString path = Platform::Utf8ToUString(world.File(state.range(0)));
    for (auto _ : state) {
        if (!world.Manager->BeginOpenProject(path, {}))
            state.SkipWithError("BeginOpenProject failed");
        state.PauseTiming();
        world.Manager->DiscardOpenProject();
        state.ResumeTiming();
    }
    SetObjects(state);
}

void BM_WholeOpen(benchmark::State& state)
{
    TWorld& world = World();
    const Platform::UString path = Platform::Utf8ToUString(world.File(state.range(0)));
    for (auto _ : state) {
        if (!world.Manager->BeginOpenProject(path, {}))
            state.SkipWithError("BeginOpenProject failed");
        (void)world.Manager->FinishOpenProject(0);
    }
    SetObjects(state);
}

BENCHMARK(BM_Baseline)->Arg(10'000)->Arg(100'000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BeginOpenProject)->Arg(10'000)->Arg(100'000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WholeOpen)->Arg(10'000)->Arg(100'000)->Unit(benchmark::kMillisecond);

}  // namespace

// Saving the object-heavy projects of the open benchmark (ProjectFileShapes.h: half location
// names, half history entries), generated and opened in the same run: the baseline writes the
// same tree through the 32-bit filter into memory and replaces the file with WriteFileAtomic
// of its bytes; SaveProject is the manager's whole save (stamp, save entry, backup names,
// filter, atomic commit); the durable commit alone (sync, rename, folder sync) is a row of its
// own, as is the save with three rotating backups. Targets: SaveProject at most 1.5 times the
// baseline, and the time per object at 100,000 within 1.5 times that at 10,000.
// Rows compare only from the same heap state: run each in a process of its own
// (--benchmark_filter='^BM_SaveProject/10000/'). In one process every open of the other size
// destroys a large project and reads another, which fragments the heap and slows the later
// rows (the baseline as much as the save).

#include "ProjectFileShapes.h"

#include <Platform/Io/AtomicFile.h>
#include <Platform/Io/MemoryStream.h>
#include <QXMData/Filters/FilterFactory.h>
#include <QXMQVData/Manager/QVProjectManager.h>
#include <QXMQVData/Project/QVProjectIntf.h>

#include <benchmark/benchmark.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>

namespace {

// The manager with the generated file of the wanted number of objects open, opened again
// when another number is asked for.
struct TWorld
{
    TWorld()
    {
        Bench::InitShapeClasses();
        Manager = std::make_unique<Qvd_ns::TQVProjectManager>(false);
        // The version the shapes are written with: a save is then no version crossing.
        Manager->SetFileVersion(Bench::ShapeFileDataVersion);
        Folder = std::filesystem::temp_directory_path() / "qxm-save-bench";
        std::filesystem::remove_all(Folder);
        std::filesystem::create_directories(Folder);
    }
    ~TWorld()
    {
        std::error_code error;
        std::filesystem::remove_all(Folder, error);
    }
    TWorld(const TWorld&) = delete;
    TWorld& operator=(const TWorld&) = delete;

    Qvd_ns::IQVProject& Project(std::int64_t objects)
    {
        if (objects != Objects) {
            const std::string shape =
                (Folder / ("shape-" + std::to_string(objects) + ".qp8")).string();
            if (!std::filesystem::exists(shape))
                Bench::WriteObjectHeavyFile(shape, objects);
            if (!Manager->BeginOpenProject(Platform::Utf8ToUString(shape), {}))
                throw std::runtime_error("the generated file does not open");
            (void)Manager->FinishOpenProject(0);
            Objects = objects;
        }
        return *Manager->GetActiveProject();
    }

    Platform::UString File(const char* name) const
    {
        return Platform::Utf8ToUString((Folder / name).string());
    }

    std::unique_ptr<Qvd_ns::TQVProjectManager> Manager;
    std::filesystem::path Folder;
    std::int64_t Objects = -1;
};

TWorld& World()
{
    static TWorld world;
    return world;
}

void SetObjects(benchmark::State& state, std::int64_t bytes)
{
    state.counters["objects"] = static_cast<double>(state.range(0));
    state.counters["bytes"] = static_cast<double>(bytes);
    state.counters["ns/object"] = benchmark::Counter(static_cast<double>(state.range(0)),
                                                     benchmark::Counter::kIsIterationInvariantRate
                                                         | benchmark::Counter::kInvert);
}

// The image SaveProject writes, for the rows that need its bytes.
std::int64_t WriteImage(Qvd_ns::IQVProject& project, Platform::TMemoryStream& image)
{
    image.SetSize(0);
    auto filter = Bo_ns::CreateBlockFilter(Bo_ns::TFilterType::ftBinary32, image,
                                           Qvd_ns::ProjectOpenFilterFlags,
                                           &World().Manager->GetVersionRecord());
    (void)filter->Write(u"QP8A", project.AsQVO()->AsBO());
    return image.GetSize();
}

void BM_SaveBaseline(benchmark::State& state)
{
    Qvd_ns::IQVProject& project = World().Project(state.range(0));
    const Platform::UString path = World().File("baseline.qp8");
    std::int64_t size = 0;
    // A new memory stream each time, as each save makes one.
    for (auto _ : state) {
        Platform::TMemoryStream image;
        size = WriteImage(project, image);
        Platform::WriteFileAtomic(path, image.Bytes());
    }
    SetObjects(state, size);
}

void BM_DurableCommit(benchmark::State& state)
{
    Qvd_ns::IQVProject& project = World().Project(state.range(0));
    const Platform::UString path = World().File("commit.qp8");
    Platform::TMemoryStream image;
    const std::int64_t size = WriteImage(project, image);
    for (auto _ : state) {
        state.PauseTiming();
        auto stream = std::make_unique<Platform::TAtomicFileStream>(path);
        (void)stream->Write(image.Memory(), size);
        state.ResumeTiming();
        stream->Sync();
        stream->Commit();
        state.PauseTiming();
        stream.reset();
        state.ResumeTiming();
    }
    SetObjects(state, size);
}

void SaveRow(benchmark::State& state, std::uint32_t backups, const char* name)
{
    TWorld& world = World();
    Qvd_ns::IQVProject& project = world.Project(state.range(0));
    (void)world.Manager->SetBackupCount(backups);
    const Platform::UString path = world.File(name);
    for (auto _ : state) {
        if (!world.Manager->SaveProject(path, false, false))
            state.SkipWithError("SaveProject failed");
    }
    (void)world.Manager->SetBackupCount(0);
    Platform::TMemoryStream image;
    SetObjects(state, WriteImage(project, image));
}

void BM_SaveProject(benchmark::State& state)
{
    SaveRow(state, 0, "saved.qp8");
}

void BM_SaveProjectThreeBackups(benchmark::State& state)
{
    SaveRow(state, 3, "backed-up.qp8");
}

BENCHMARK(BM_SaveBaseline)->Arg(10'000)->Arg(100'000)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_SaveProject)->Arg(10'000)->Arg(100'000)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_DurableCommit)
    ->Arg(10'000)
    ->Arg(100'000)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK(BM_SaveProjectThreeBackups)
    ->Arg(10'000)
    ->Arg(100'000)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace

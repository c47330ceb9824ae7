// Opening project files generated in the same run (shapes in ProjectFileShapes.h): the
// baseline reads the file into memory, walks its block headers with bounds checks and
// computes its CRC; BeginOpenProject reads it into the temporary project; the whole open also
// finishes it, replacing the project the last open left (or, from empty, an empty one made
// with the timing paused). Targets: for the byte-heavy file BeginOpenProject at most 3 times the
// baseline; for the object-heavy files the time per object at 100,000 within 1.5 times that
// at 10,000, and the whole open at most 4 times BeginOpenProject. BM_HeapAfterOpen: after the
// finish the heap in use exceeds that of the same project built through the API by less than
// 10 % of the file size. BM_BeginOpenLogicHeavy: the time per global logic at 16,000 within
// 1.5 times that at 1,000. BM_BeginOpenDeviceHeavy: a file of more devices than there are
// device numbers is refused, at 100,000 devices in no more time per byte than at 1,000.

#include "BlockWalk.h"
#include "ProjectFileShapes.h"

#include <HWDB/XMLParser/Core/HWInfoTypes.h>
#include <HWDB/XMLParser/Database/HWInfoDB.h>
#include <HWDB/XMLParser/Database/HWInfoRoot.h>
#include <Platform/Diag/HeapUsage.h>
#include <QXMQVData/Manager/QVProjectManager.h>
#include <QXMQVData/Project/QVProject.h>

#include <benchmark/benchmark.h>

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <string>

namespace {

constexpr std::uint32_t DataSetVersion = 0x08020200;
// The byte-heavy shape: four embedded files of 10 MB and a data-set copy of about 10 MB.
constexpr int ByteHeavyFiles = 4;
constexpr std::int64_t ByteHeavyFileBytes = 10'000'000;
constexpr std::int64_t ByteHeavyDefines = 200'000;
// The argument that stands for the byte-heavy shape; others are object counts.
constexpr std::int64_t ByteHeavy = 0;

std::string TempPath(const std::string& name)
{
    return (std::filesystem::temp_directory_path() / name).string();
}

// What every benchmark shares: the classes, a database of one data set, a manager with an
// empty project and the generated files by shape.
struct TWorld
{
    TWorld()
    {
        Bench::InitShapeClasses();
        Database = dynamic_cast<Hwinfo_ns::THWInfoDBImpl*>(Hwinfo_ns::CreateHWDB(0, u""));
        if (Database) {
            DataSet = dynamic_cast<Hwinfo_ns::THWInfoRoot*>(Database->AddDataSet());
            Hwinfo_ns::THWInfoRootInfo info;
            info.Version = DataSetVersion;
            if (DataSet)
                (void)DataSet->SetRootInfo(info);
            (void)Database->SelectDataSet(DataSetVersion);
        }
        Manager = std::make_unique<Qvd_ns::TQVProjectManager>(false);
        Manager->SetFileVersion(Bench::ShapeFileDataVersion);
        (void)Manager->NewProject(0);
    }

    const std::string& File(std::int64_t shape)
    {
        std::string& path = Files[shape];
        if (!path.empty())
            return path;
        if (shape == ByteHeavy) {
            if (!DataSetFilled && Database && DataSet) {
                Bench::FillDataSetWithImage(*Database, *DataSet, ByteHeavyDefines);
                DataSetFilled = true;
            }
            path = TempPath("qxm-open-bench-bytes.qp8");
            Bench::WriteByteHeavyFile(path, ByteHeavyFiles, ByteHeavyFileBytes);
        } else {
            path = TempPath("qxm-open-bench-" + std::to_string(shape) + ".qp8");
            Bench::WriteObjectHeavyFile(path, shape);
        }
        return path;
    }

    Hwinfo_ns::THWInfoDBImpl* Database = nullptr;
    Hwinfo_ns::THWInfoRoot* DataSet = nullptr;
    bool DataSetFilled = false;
    std::unique_ptr<Qvd_ns::TQVProjectManager> Manager;
    std::map<std::int64_t, std::string> Files;
};

TWorld& World()
{
    static TWorld world;
    return world;
}

void SetCounters(benchmark::State& state, const std::string& path)
{
    const auto bytes = static_cast<double>(std::filesystem::file_size(path));
    state.counters["MB"] = bytes / 1e6;
    state.SetBytesProcessed(static_cast<std::int64_t>(bytes) * state.iterations());
    if (state.range(0) == ByteHeavy)
        return;
    state.counters["objects"] = static_cast<double>(state.range(0));
    state.counters["ns/object"] = benchmark::Counter(static_cast<double>(state.range(0)),
                                                     benchmark::Counter::kIsIterationInvariantRate
                                                         | benchmark::Counter::kInvert);
}

void BM_Baseline(benchmark::State& state)
{
    const std::string& file = World().File(state.range(0));
    const Platform::UString path = Platform::Utf8ToUString(file);
    for (auto _ : state)
        Bench::BareRead(path);
    SetCounters(state, file);
}

// Each iteration reads the file into a project that is discarded untimed.
void TimeBeginOpens(benchmark::State& state, TWorld& world, const std::string& file)
{
    const Platform::UString path = Platform::Utf8ToUString(file);
    for (auto _ : state) {
        if (!world.Manager->BeginOpenProject(path, {}))
            state.SkipWithError("BeginOpenProject failed");
        state.PauseTiming();
        world.Manager->DiscardOpenProject();
        state.ResumeTiming();
    }
    SetCounters(state, file);
}

void BM_BeginOpenProject(benchmark::State& state)
{
    TWorld& world = World();
    const std::string& file = world.File(state.range(0));
    TimeBeginOpens(state, world, file);
}

// The whole open; from empty, the active project is first replaced by an empty one with the
// timing paused: the open without the destruction of the project it replaces.
void WholeOpenRow(benchmark::State& state, bool fromEmpty)
{
    TWorld& world = World();
    const std::string& file = world.File(state.range(0));
    const Platform::UString path = Platform::Utf8ToUString(file);
    for (auto _ : state) {
        if (fromEmpty) {
            state.PauseTiming();
            (void)world.Manager->NewProject(0);
            state.ResumeTiming();
        }
        if (!world.Manager->BeginOpenProject(path, {}))
            state.SkipWithError("BeginOpenProject failed");
        (void)world.Manager->FinishOpenProject(0);
    }
    SetCounters(state, file);
}

void BM_WholeOpen(benchmark::State& state)
{
    WholeOpenRow(state, false);
}

void BM_WholeOpenFromEmpty(benchmark::State& state)
{
    WholeOpenRow(state, true);
}

// The heap the opened byte-heavy project holds against the same project built through the
// API (and written once, so that it holds its data-set copy as the read one does). Each
// project's share is taken as the growth of the heap in use while it comes into being.
void BM_HeapAfterOpen(benchmark::State& state)
{
    TWorld& world = World();
    const std::string& file = world.File(ByteHeavy);
    const Platform::UString path = Platform::Utf8ToUString(file);
    std::int64_t opened = 0;
    std::int64_t built = 0;
    for (auto _ : state) {
        (void)world.Manager->NewProject(0);
        const std::int64_t withEmpty = Platform::AllocatedHeapBytes();
        std::int64_t empty = 0;
        {
            const std::int64_t before = Platform::AllocatedHeapBytes();
            Qvd_ns::TQVProject project(nullptr, 2, nullptr);
            empty = Platform::AllocatedHeapBytes() - before;
        }
        if (!world.Manager->BeginOpenProject(path, {})) {
            state.SkipWithError("BeginOpenProject failed");
            return;
        }
        (void)world.Manager->FinishOpenProject(0);
        // The empty project was replaced by the opened one.
        opened = Platform::AllocatedHeapBytes() - (withEmpty - empty);

        (void)world.Manager->NewProject(0);
        const std::int64_t before = Platform::AllocatedHeapBytes();
        {
            Qvd_ns::TQVProject project(nullptr, 2, nullptr);
            Bench::BuildByteHeavyProject(project, ByteHeavyFiles, ByteHeavyFileBytes);
            Bench::WriteProjectFile(project, TempPath("qxm-open-bench-api.qp8"));
            built = Platform::AllocatedHeapBytes() - before;
        }
    }
    const auto fileBytes = static_cast<double>(std::filesystem::file_size(file));
    state.counters["file MB"] = fileBytes / 1e6;
    state.counters["opened MB"] = static_cast<double>(opened) / 1e6;
    state.counters["built MB"] = static_cast<double>(built) / 1e6;
    state.counters["excess % of file"] = 100.0 * static_cast<double>(opened - built) / fileBytes;
}

// The open of a file of many global logics: each logic read enters the project's lists of
// logics and is numbered, which must cost the same for the last logic as for the first.
// Target: the time per logic at 16,000 within 1.5 times that at 1,000.
void BM_BeginOpenLogicHeavy(benchmark::State& state)
{
    TWorld& world = World();
    static std::map<std::int64_t, std::string> files;
    std::string& file = files[state.range(0)];
    if (file.empty()) {
        file = TempPath("qxm-open-bench-logics-" + std::to_string(state.range(0)) + ".qp8");
        Bench::WriteLogicHeavyFile(file, state.range(0));
    }
    TimeBeginOpens(state, world, file);
}

// The result of a read that meets more devices than there are device numbers.
constexpr Bo_ns::TFilterResult TooManyDevicesResult{1013};

// The file of one clone device listed that many times, written at its first use.
const std::string& DeviceHeavyFile(std::int64_t listings)
{
    (void)World();  // the classes the project needs
    static std::map<std::int64_t, std::string> files;
    std::string& file = files[listings];
    if (file.empty()) {
        file = TempPath("qxm-open-bench-devices-" + std::to_string(listings) + ".qp8");
        Bench::WriteDeviceHeavyFile(file, listings);
    }
    return file;
}

void BM_BaselineDeviceHeavy(benchmark::State& state)
{
    const std::string& file = DeviceHeavyFile(state.range(0));
    const Platform::UString path = Platform::Utf8ToUString(file);
    for (auto _ : state)
        Bench::BareRead(path);
    SetCounters(state, file);
}

// The open of a file whose clone-device list repeats one device: the read is refused at the
// first device beyond the device numbers, so only the passes over the file's bytes grow with
// the devices listed (the baseline row gives one such pass). Target: the time per byte at
// 100,000 no more than at 1,000.
void BM_BeginOpenDeviceHeavy(benchmark::State& state)
{
    TWorld& world = World();
    const std::string& file = DeviceHeavyFile(state.range(0));
    const Platform::UString path = Platform::Utf8ToUString(file);
    for (auto _ : state) {
        const bool opened = world.Manager->BeginOpenProject(path, {});
        const Bo_ns::TFilterResult result = world.Manager->GetLastFilterResult();
        state.PauseTiming();
        world.Manager->DiscardOpenProject();
        state.ResumeTiming();
        if (opened || result != TooManyDevicesResult) {
            static std::string error;
            error =
                "not refused for its devices, result " + std::to_string(Bo_ns::ResultCode(result));
            state.SkipWithError(error.c_str());
            break;
        }
    }
    SetCounters(state, file);
}

// Every row but the heap's measures each shape.
void Shapes(benchmark::internal::Benchmark* row)
{
    row->Arg(ByteHeavy)->Arg(10'000)->Arg(100'000)->Unit(benchmark::kMillisecond);
}

BENCHMARK(BM_Baseline)->Apply(Shapes);
BENCHMARK(BM_BeginOpenProject)->Apply(Shapes);
BENCHMARK(BM_WholeOpen)->Apply(Shapes);
BENCHMARK(BM_WholeOpenFromEmpty)->Apply(Shapes);
BENCHMARK(BM_BeginOpenLogicHeavy)
    ->Arg(1'000)
    ->Arg(4'000)
    ->Arg(16'000)
    ->Unit(benchmark::kMillisecond);
void DeviceShapes(benchmark::internal::Benchmark* row)
{
    row->Arg(1'000)->Arg(10'000)->Arg(100'000)->Unit(benchmark::kMillisecond);
}

BENCHMARK(BM_BaselineDeviceHeavy)->Apply(DeviceShapes);
BENCHMARK(BM_BeginOpenDeviceHeavy)->Apply(DeviceShapes);
BENCHMARK(BM_HeapAfterOpen)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

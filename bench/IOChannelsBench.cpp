// Opening a project of one device with 64 units of 512 I/O channels each (32,768 channels,
// each with its audio-id provider and its properties), generated in the same run through the
// fixture's compiled-in database. The yardstick is the project benchmark's bare reading of
// the same bytes: the file read into memory, its block headers walked with bounds checks and
// its CRC. Target: the whole open at most 4 times that. BM_BeginOpen is the reading alone;
// BM_HeapPerChannel reports what the opened project holds per channel.

#include "BlockWalk.h"

#include <Platform/Diag/HeapUsage.h>
#include <Platform/Threads/ThreadRegistry.h>
#include <QXMData/Class/Startup.h>
#include <QXMData/Containers/BOBaseVector.h>
#include <QXMData/Core/ContainerInterfaces.h>
#include <QXMQVData/Devices/BaseDeviceIntf.h>
#include <QXMQVData/Ids/AudioIDProvider.h>
#include <QXMQVData/Ids/AudioIDProviders.h>
#include <QXMQVData/Io/IOChannel.h>
#include <QXMQVData/Io/IOUnit.h>
#include <QXMQVData/Manager/QVAppBase.h>
#include <QXMQVData/Manager/QVAppStart.h>
#include <QXMQVData/Manager/QVProjectManager.h>
#include <QXMQVData/Project/QVProject.h>

#include <benchmark/benchmark.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <string>

namespace {

constexpr std::uint32_t Units = 64;
constexpr std::uint32_t ChannelsPerUnit = 512;
constexpr std::uint32_t Channels = Units * ChannelsPerUnit;
// The fixture's channel part and the signal kind of its channels.
constexpr std::uint32_t ChannelPartType = 22;
constexpr std::uint32_t MicKind = 1;

const char* ProgramName = "qxm_bench_iochannels";

// The unit's range, and one range of a channel at each of its addresses, in place of the few
// channels the unit makes from its part.
bool AddUnit(Qvd_ns::IBaseDevice& device)
{
    Qvd_ns::IIOUnit* made = device.InsertIOUnit(ChannelPartType, 0, 0, 0);
    Qvd_ns::TIOUnit* unit = made ? made->AsIOUnitObject() : nullptr;
    if (!unit)
        return false;
    (void)unit->DeinitAudio({});
    const Qvd_ns::TAudioIDCreationInfo range(MicKind, 0, ChannelsPerUnit, false);
    unit->GetProviderList().Update(std::span(&range, 1), &device);
    Qvd_ns::IAudioIDProvider* unitRange =
        unit->GetProviderCount() > 0 ? unit->GetProvider(0) : nullptr;
    if (!unitRange)
        return false;
    Bo_ns::TBOBaseVector& channels = *unit->GetChannels()->AsVector();
    for (std::uint32_t offset = 0; offset < ChannelsPerUnit; ++offset) {
        auto* channel = dynamic_cast<Qvd_ns::TIOChannel*>(channels.Insert(Bo_ns::END));
        if (!channel)
            return false;
        (void)channel->SetID(offset, 0);
        const Qvd_ns::TAudioIDCreationInfo info(
            MicKind, 0, 1, false, unitRange->GetFirstAddress() + offset, offset, true);
        channel->GetProviderList().Update(std::span(&info, 1), nullptr);
        channel->GetProvider(0)->AssignRange(&info);
    }
    return true;
}

std::uint32_t CountChannels(Qvd_ns::IQVProject& project)
{
    std::uint32_t count = 0;
    Bo_ns::IBOBaseVector* devices = project.GetNetDevices();
    for (std::uint32_t d = 0; devices && d < devices->Size(); ++d) {
        auto* device = dynamic_cast<Qvd_ns::IBaseDevice*>(devices->GetByIndex(d));
        if (!device)
            continue;
        Bo_ns::TBOBaseVector& units = device->GetIOUnits();
        for (std::uint32_t u = 0; u < units.Size(); ++u) {
            auto* unit = dynamic_cast<Qvd_ns::TIOUnit*>(units.GetByIndex(u));
            if (unit)
                count += unit->GetChannels()->AsVector()->Size();
        }
    }
    return count;
}

struct TWorld
{
    TWorld()
    {
        const char* const argv[] = {ProgramName};
        Startup.StartPlatform(1, argv, u"MAIN_QV5");
        Startup.StartTraceLog();
        Qvd_ns::TQVAppBase& app = Qvd_ns::StartQVApp(Startup, false, true, false);
        Manager = dynamic_cast<Qvd_ns::TQVProjectManager*>(app.GetProjManager());
        if (!Manager || !Manager->NewProject(0))
            return;
        Qvd_ns::IQVProject& project = *Manager->GetActiveProject();
        Qvd_ns::IBaseDevice* device = Manager->AddDevice(7, &project);
        for (std::uint32_t unit = 0; device && unit < Units; ++unit) {
            if (!AddUnit(*device))
                return;
        }
        if (!device || CountChannels(project) != Channels)
            return;
        Path = (std::filesystem::temp_directory_path() / "qxm-iochannels-bench.qp8").string();
        if (!Manager->SaveProject(Platform::Utf8ToUString(Path), false, false))
            Path.clear();
        (void)Manager->NewProject(0);
    }
    ~TWorld() { Startup.Stop(); }
    TWorld(const TWorld&) = delete;
    TWorld& operator=(const TWorld&) = delete;

    Bo_ns::TQXMStartup Startup;
    Qvd_ns::TQVProjectManager* Manager = nullptr;
    std::string Path;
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
    state.counters["ns/channel"] = benchmark::Counter(
        Channels, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void BM_Baseline(benchmark::State& state)
{
    const std::string& file = World().Path;
    if (file.empty()) {
        state.SkipWithError("no project generated");
        return;
    }
    const Platform::UString path = Platform::Utf8ToUString(file);
    for (auto _ : state)
        Bench::BareRead(path);
    SetCounters(state, file);
}

// The reading alone (whole false): the file into the temporary project, which is discarded
// with the timing paused. The whole open also finishes it (loading hooks, the project's
// switch); the project it replaces is an empty one, made with the timing paused.
void OpenRow(benchmark::State& state, bool whole)
{
    TWorld& world = World();
    if (world.Path.empty()) {
        state.SkipWithError("no project generated");
        return;
    }
    const Platform::UString path = Platform::Utf8ToUString(world.Path);
    for (auto _ : state) {
        if (whole) {
            state.PauseTiming();
            (void)world.Manager->NewProject(0);
            state.ResumeTiming();
        }
        if (!world.Manager->BeginOpenProject(path, {})) {
            state.SkipWithError("open failed");
            return;
        }
        if (whole) {
            (void)world.Manager->FinishOpenProject(0);
            continue;
        }
        state.PauseTiming();
        world.Manager->DiscardOpenProject();
        state.ResumeTiming();
    }
    if (whole && CountChannels(*world.Manager->GetActiveProject()) != Channels)
        state.SkipWithError("the opened project lost channels");
    SetCounters(state, world.Path);
}

void BM_BeginOpen(benchmark::State& state)
{
    OpenRow(state, false);
}

void BM_WholeOpen(benchmark::State& state)
{
    OpenRow(state, true);
}

// The growth of the heap in use while the opened project replaces an empty one, with the
// empty project's own share added back, per channel.
void BM_HeapPerChannel(benchmark::State& state)
{
    TWorld& world = World();
    if (world.Path.empty()) {
        state.SkipWithError("no project generated");
        return;
    }
    const Platform::UString path = Platform::Utf8ToUString(world.Path);
    std::int64_t opened = 0;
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
            state.SkipWithError("open failed");
            return;
        }
        (void)world.Manager->FinishOpenProject(0);
        opened = Platform::AllocatedHeapBytes() - (withEmpty - empty);
    }
    state.counters["opened MB"] = static_cast<double>(opened) / 1e6;
    state.counters["bytes/channel"] = static_cast<double>(opened) / Channels;
}

BENCHMARK(BM_Baseline)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BeginOpen)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WholeOpen)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_HeapPerChannel)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv)
{
    ProgramName = argv[0];
    Platform::InitMainThread();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

// The routing-table rebuild of a family device over generated networks of 50 and 200 test
// units, a chain and a star around the master unit, with a fitter that answers 64 signals at
// every port. The yardstick is the bare path search from the master to every unit over the
// same graph; the aim is at most 3 times that, and a time per unit at 200 within twice the
// one at 50. In a chain only the units fewer than ten from the master have a path.
//
// The clone finalizer over a project of the fixture's compiled-in database: a draft family
// device holding 1,000 objects (virtual key carriers) and 1, 10 or 40 clones of it, every
// clone to be generated and the draft to be captured once per run. The yardstick is 40 loads
// of the draft's image into a family device, each followed by its configuration, measured
// alone; the aim is at most 1.3 times that for 40 clones. A second run with nothing changed
// is to cost less than one generation.

#include <HWDB/XMLParser/Core/HWInfoTypes.h>
#include <HWDB/XMLParser/Database/GlobalHWInfoDB.h>
#include <HWDB/XMLParser/Database/HWInfoDB.h>
#include <Platform/Io/MemoryStream.h>
#include <Platform/Threads/ThreadRegistry.h>
#include <QXMData/Class/QXMDataInit.h>
#include <QXMData/Containers/BOBaseVector.h>
#include <QXMData/Filters/BlockFilterVersion.h>
#include <QXMData/TestSupport/NullHWInfoDB.h>
#include <QXMQVData/Devices/BaseDevice.h>
#include <QXMQVData/Devices/CloneDeviceConfig.h>
#include <QXMQVData/Devices/CloneDeviceFinalizer.h>
#include <QXMQVData/Io/IOUnitNetwork.h>
#include <QXMQVData/Objects/QVClassRegistry.h>
#include <QXMQVData/Project/QVProject.h>
#include <QXMQVData/TestSupport/TestAmountFitter.h>
#include <QXMQVData/TestSupport/TestAudioRange.h>
#include <QXMQVData/TestSupport/TestDevice.h>
#include <QXMQVData/TestSupport/TestIOUnit.h>

#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <random>
#include <utility>
#include <vector>

namespace {

using Bo_ns::TResourceKind;
using Bo_ns::TResourceValue;

constexpr std::uint32_t DeviceNumber = 66;

// Hashes every name to 1, and knows the master unit's number.
class TBenchDatabase : public Testing::TNullHWInfoDB
{
public:
    std::uint32_t GetStringHash(Platform::UStringView /*name*/) override { return 1; }
    TResourceValue GetConstByName(Platform::UStringView name) override
    {
        return name == u"$MASTERUNITID" ? TResourceValue{1, TResourceKind::rkDefine}
                                        : TResourceValue{};
    }
};

// Unit 1 is the master; in a star every other unit hangs at one of its ports, in a chain at
// the unit before it. Every unit but the master provides 8 output signals.
struct TNetwork
{
    TNetwork(std::uint32_t count, bool star)
    {
        Hwinfo_ns::SetGlobalHWInfoDB(&database);
        project.Devices[DeviceNumber] = &device;
        device.Fitter = &fitter;
        fitter.Others = {64, TResourceKind::rkCapacity};
        link.Resources = {1};
        for (std::uint32_t id = 1; id <= count; ++id) {
            auto* unit = dynamic_cast<Testing::TTestUnit*>(device.InsertIOUnit(13, id, 0, 0));
            unit->SetLabel(Platform::Format(u"U%03d", id));
            units.push_back(unit);
        }
        for (std::uint32_t id = 2; id <= count; ++id) {
            const std::uint32_t other = star ? 1 : id - 1;
            const std::uint32_t port = star ? id : 2;
            units[other - 1]->Ports[port] = {&link, u"", 0, id << 16 | 1};
            units[id - 1]->Ports[1] = {&link, u"", 0, other << 16 | port};
            ranges.push_back(std::make_unique<Testing::TTestAudioRange>(
                nullptr, Testing::TTestAudioRange::Addr(DeviceNumber, id, true, 0),
                Testing::TTestAudioRange::Info(8, 4)));
            units[id - 1]->Providers = {ranges.back().get()};
        }
    }
    ~TNetwork() { Hwinfo_ns::SetGlobalHWInfoDB(nullptr); }

    TBenchDatabase database;
    Testing::TTestAmountFitter fitter;
    Testing::TTestDeviceClasses classes;
    Testing::TTestProject project;
    Testing::TTestDevice device{DeviceNumber, Qvd_ns::IBaseDevice::KindFamily, &project};
    Testing::TTestPortInterface link{u"LINK", {}};
    std::vector<Testing::TTestUnit*> units;
    std::vector<std::unique_ptr<Testing::TTestAudioRange>> ranges;
};

void BM_UpdateRoutingTables(benchmark::State& state)
{
    TNetwork network(static_cast<std::uint32_t>(state.range(0)), state.range(1) != 0);
    for (auto _ : state)
        benchmark::DoNotOptimize(network.device.UpdateRoutingTables(nullptr));
    // The master holds one entry per routed unit; the targets themselves hold none.
    if (state.range(1) != 0 && network.units.front()->Routes.size() + 1 != network.units.size())
        state.SkipWithError("not every unit of the star was routed");
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

// The yardstick: the path search from the master to every unit over the same graph.
void BM_SearchPaths(benchmark::State& state)
{
    TNetwork network(static_cast<std::uint32_t>(state.range(0)), state.range(1) != 0);
    Qvd_ns::TUnitGraph graph;
    const Qvd_ns::TResourceFilter filter{1};
    Qvd_ns::TIOUnitNwCalc::GetUnitNeighbors(network.device, graph, &filter);
    for (auto _ : state) {
        for (std::uint32_t id = 2; id <= network.units.size(); ++id) {
            Qvd_ns::TNodePathes paths;
            benchmark::DoNotOptimize(Qvd_ns::TIOUnitNwCalc::SearchPath(1, id, graph, paths));
        }
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

// Arguments: the number of units, then 1 for a star and 0 for a chain.
BENCHMARK(BM_UpdateRoutingTables)->ArgsProduct({{50, 200}, {0, 1}})->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SearchPaths)->ArgsProduct({{50, 200}, {0, 1}})->Unit(benchmark::kMicrosecond);

constexpr std::uint32_t DraftObjects = 1000;
constexpr std::uint32_t ProgramDataVersion = 0x08020000;

// A project of the compiled-in database with a draft of DraftObjects key carriers and the
// given number of clones of it, all pending.
struct TCloneProject
{
    explicit TCloneProject(std::uint32_t clones)
    {
        Bo_ns::InitQXMData();
        Hwinfo_ns::RegisterHWInfoTypes();
        Qvd_ns::RegisterQVTypes();
        (void)Hwinfo_ns::CreateHWDB(1u << Hwinfo_ns::hsrcCompiledIn, u"HWInfo.qhi");
        DataVersion = std::exchange(Bo_ns::ProjectDataVersion().Values[Bo_ns::bfvDataVersion],
                                    ProgramDataVersion);
        std::mt19937 random(1);
        Project = std::make_unique<Qvd_ns::TQVProject>(nullptr, 2, nullptr, random);
        Draft = dynamic_cast<Qvd_ns::TBaseDevice*>(Project->GetNetDevices()->Insert(Bo_ns::END));
        for (std::uint32_t i = 0; i < DraftObjects; ++i)
            (void)Draft->GetVirtualKeyCarriers().Insert(Bo_ns::END);
        Finalizer = Project->GetCloneDeviceFinalizer();
        for (std::uint32_t i = 0; i < clones; ++i) {
            Bo_ns::IBlockObject* clone = Project->GetCloneDevices()->Insert(Bo_ns::END);
            auto* device = dynamic_cast<Qvd_ns::TBaseDevice*>(clone);
            device->SetDefaultName();
            (void)device->SetPropValue(u"LastChange", 1u);
            (void)device->GetCloneConfig()->AsQVO()->AsPropertyManager()->SetPropValue(
                u"Draft", Draft->GetID());
            (void)Finalizer->SetPending(clone->GetID(), true);
        }
    }
    ~TCloneProject()
    {
        Project.reset();
        Bo_ns::ProjectDataVersion().Values[Bo_ns::bfvDataVersion] = DataVersion;
        (void)Hwinfo_ns::ReleaseHWDB();
        Qvd_ns::UnregisterQVTypes();
        Hwinfo_ns::UnregisterHWInfoTypes();
        Bo_ns::DeinitQXMData();
    }
    // A new change of the draft: the next run captures it once and generates every clone.
    void ChangeDraft() { (void)Draft->SetPropValue(u"LastChange", ++DraftChange); }

    std::uint32_t DataVersion = 0;
    std::uint32_t DraftChange = 1;
    std::unique_ptr<Qvd_ns::TQVProject> Project;
    Qvd_ns::TBaseDevice* Draft = nullptr;
    Qvd_ns::ICloneDeviceFinalizer* Finalizer = nullptr;
};

void BM_CloneDrafts(benchmark::State& state)
{
    const auto clones = static_cast<std::uint32_t>(state.range(0));
    TCloneProject world(clones);
    for (auto _ : state) {
        state.PauseTiming();
        world.ChangeDraft();
        state.ResumeTiming();
        if (world.Finalizer->CloneDrafts(false) != clones)
            state.SkipWithError("not every clone was generated");
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_CloneDrafts)->Arg(1)->Arg(10)->Arg(40)->Unit(benchmark::kMillisecond);

// A run after one that generated everything: every clone is current.
void BM_CloneDraftsUnchanged(benchmark::State& state)
{
    const auto clones = static_cast<std::uint32_t>(state.range(0));
    TCloneProject world(clones);
    world.ChangeDraft();
    (void)world.Finalizer->CloneDrafts(false);
    for (auto _ : state) {
        if (world.Finalizer->CloneDrafts(false) != clones)
            state.SkipWithError("not every clone was current");
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_CloneDraftsUnchanged)->Arg(40)->Unit(benchmark::kMillisecond);

// The yardstick: the draft's image loaded into a family device and its configuration
// generated, the given number of times.
void BM_LoadAndGenerate(benchmark::State& state)
{
    TCloneProject world(0);
    Platform::TMemoryStream image;
    (void)world.Draft->SaveToStream(image, &Bo_ns::ProjectDataVersion());
    auto* device =
        dynamic_cast<Qvd_ns::TBaseDevice*>(world.Project->GetNetDevices()->Insert(Bo_ns::END));
    Platform::TMemoryStream output;
    for (auto _ : state) {
        for (std::int64_t i = 0; i < state.range(0); ++i) {
            image.SetPosition(0);
            output.SetSize(0);
            output.SetPosition(0);
            (void)device->LoadFromStream(image, &Bo_ns::ProjectDataVersion());
            if (!device->GenerateConfig(output, {}, nullptr))
                state.SkipWithError("the configuration was not generated");
        }
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_LoadAndGenerate)->Arg(1)->Arg(40)->Unit(benchmark::kMillisecond);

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

// The routing-table rebuild of a family device over generated networks of 50 and 200 test
// units, a chain and a star around the master unit, with a fitter that answers 64 signals at
// every port. The yardstick is the bare path search from the master to every unit over the
// same graph; the aim is at most 3 times that, and a time per unit at 200 within twice the
// one at 50. In a chain only the units fewer than ten from the master have a path.

#include <HWDB/XMLParser/Database/GlobalHWInfoDB.h>
#include <Platform/Threads/ThreadRegistry.h>
#include <QXMData/Class/QXMDataInit.h>
#include <QXMData/TestSupport/NullHWInfoDB.h>
#include <QXMQVData/Devices/BaseDevice.h>
#include <QXMQVData/Io/IOUnitNwCalc.h>
#include <QXMQVData/TestSupport/TestAmountFitter.h>
#include <QXMQVData/TestSupport/TestAudioRange.h>
#include <QXMQVData/TestSupport/TestDevice.h>
#include <QXMQVData/TestSupport/TestIOUnit.h>

#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <vector>

namespace {

using Bo_ns::THWConstValue;

constexpr std::uint32_t DeviceNumber = 66;

// Hashes every name to 1, and knows the master unit's number.
class TBenchDatabase : public Testing::TNullHWInfoDB
{
public:
    std::uint32_t GetStringHash(Platform::UStringView /*name*/) override { return 1; }
    THWConstValue GetConstByName(Platform::UStringView name) override
    {
        return name == u"$MASTERUNITID" ? THWConstValue::Of(1) : THWConstValue::NotFound();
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
        fitter.Others = {64, 3};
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
    const Qvd_ns::TUnitGraph graph =
        Qvd_ns::TIOUnitNwCalc::GetUnitNeighbors(network.device.GetIOUnits(), {1});
    for (auto _ : state) {
        for (std::uint32_t id = 2; id <= network.units.size(); ++id)
            benchmark::DoNotOptimize(Qvd_ns::TIOUnitNwCalc::SearchPaths(1, id, graph));
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

// Arguments: the number of units, then 1 for a star and 0 for a chain.
BENCHMARK(BM_UpdateRoutingTables)->ArgsProduct({{50, 200}, {0, 1}})->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SearchPaths)->ArgsProduct({{50, 200}, {0, 1}})->Unit(benchmark::kMicrosecond);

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

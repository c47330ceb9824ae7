// The parts filter of the unit edit controller: 2000 part/mode pairs of the fixture database
// tested against the selected unit of a device with 200 units, as the worker runs it. The
// yardstick is the bare connectability query over the same pairs; the filter adds the item
// status look-up and the duplicate check. The begin and end steps are what the main thread
// waits for; each is to stay far under 100 ms at this size.

#include <HWDB/XMLParser/Core/HWInfoTypes.h>
#include <HWDB/XMLParser/Database/GlobalHWInfoDB.h>
#include <HWDB/XMLParser/Database/HWInfoDB.h>
#include <HWDB/XMLParser/Parts/HWPartInfoIntf.h>
#include <Platform/Threads/ThreadRegistry.h>
#include <QXMData/Class/QXMDataInit.h>
#include <QXMQVData/Devices/BaseDeviceIntf.h>
#include <QXMQVData/Io/IOUnit.h>
#include <QXMQVData/Objects/QVClassRegistry.h>
#include <QXMQVData/Objects/QVObjectIntf.h>
#include <QXMQVData/Project/QVProject.h>
#include <QXMQVLogic/QVControls/PartsBrowseViewIntf.h>
#include <QXMQVLogic/QVControls/UECFilterCompat.h>
#include <QXMQVLogic/QVControls/UnitEditController.h>

#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <random>

namespace {

constexpr std::uint32_t Units = 200;
constexpr std::uint32_t Pairs = 2000;
constexpr std::uint32_t HostPart = 910;
constexpr std::uint32_t PartTypes[] = {910, 911, 912, 11, 14, 27};

class TBenchBrowser : public Qvlogic_ns::TQXMPartsBrowseViewInterf
{
public:
    void SetCompatibleParts(const Qvlogic_ns::TPartIDModeIDList& parts) override
    {
        Received = parts.size();
    }
    const Qvlogic_ns::TPartIDModeIDList& GetListedParts() const override { return Candidates; }
    void SetPartsBrowseCallback(Qvlogic_ns::TQXMPartsBrowseViewCBInterf* /*controller*/) override {}
    void ShowPartsMessage(Platform::UStringView /*text*/, std::size_t /*length*/) override {}
    void BeginPartsUpdate() override {}
    void EndPartsUpdate() override {}
    bool SetRootKeyword(Platform::UStringView /*keyword*/) override { return false; }
    Platform::UString GetRootKeyword() const override { return {}; }

    Qvlogic_ns::TPartIDModeIDList Candidates;
    std::size_t Received = 0;
};

// A project of the compiled-in database with one family device of 200 host units; the first
// is selected and the browser lists the pairs, distinct by mode.
struct TUnitEditSetup
{
    TUnitEditSetup()
    {
        Hwinfo_ns::RegisterHWInfoTypes();
        Qvd_ns::RegisterQVTypes();
        (void)Hwinfo_ns::CreateHWDB(1u << Hwinfo_ns::hsrcCompiledIn, u"HWInfo.qhi");
        std::mt19937 random(1);
        Project = std::make_unique<Qvd_ns::TQVProject>(nullptr, 2, nullptr, random);
        Device = dynamic_cast<Qvd_ns::IBaseDevice*>(Project->GetNetDevices()->Insert(Bo_ns::END));
        (void)Device->AsQVO()->AsBO()->SetID(1, 0);
        for (std::uint32_t i = 0; i < Units; ++i)
            (void)Device->InsertIOUnit(HostPart, 0, 0, 0);
        Bo_ns::IHWInfoDB* database = Hwinfo_ns::GlobalHWInfoDB();
        for (std::uint32_t i = 0; i < Pairs; ++i) {
            const std::uint32_t type = PartTypes[i % std::size(PartTypes)];
            Browser.Candidates.push_back({type,
                                          static_cast<std::uint32_t>(i / std::size(PartTypes)),
                                          database ? database->GetPart(type) : nullptr});
        }
        Ctrl.SetDevice(Device);
        Ctrl.SetItemStatusMask(0x7FFFFFFF);
        Unit = Device->GetIOUnit(1);
        Ctrl.SetSelectedUnit(
            Qvd_ns::TBUnitItemIdent(1, 0, Qvd_ns::TBUnitItemIdent::KindUnit, nullptr, 1));
        Ctrl.SetPartsBrowseView(&Browser);
    }
    ~TUnitEditSetup()
    {
        Ctrl.Shutdown();
        Project.reset();
        (void)Hwinfo_ns::ReleaseHWDB();
        Qvd_ns::UnregisterQVTypes();
        Hwinfo_ns::UnregisterHWInfoTypes();
    }

    std::unique_ptr<Qvd_ns::TQVProject> Project;
    Qvd_ns::IBaseDevice* Device = nullptr;
    Qvd_ns::IIOUnit* Unit = nullptr;
    TBenchBrowser Browser;
    Qvlogic_ns::TQXMUnitEditController Ctrl;
};

void BM_FilterLoop(benchmark::State& state)
{
    TUnitEditSetup setup;
    Qvlogic_ns::TUECFilterCompat& task = *setup.Ctrl.GetFilterTask();
    for (auto _ : state) {
        state.PauseTiming();
        task.DoBeginTask();
        state.ResumeTiming();
        task.TaskRunLoop();
    }
    state.counters["passed"] = static_cast<double>(task.GetOutput().size());
}

void BM_BareConnectable(benchmark::State& state)
{
    TUnitEditSetup setup;
    for (auto _ : state) {
        std::uint32_t passed = 0;
        for (const Qvlogic_ns::TPartIDModeID& pm : setup.Browser.Candidates)
            passed += setup.Device->IsConnectable(setup.Unit, nullptr, pm.TypeID, u"", nullptr);
        benchmark::DoNotOptimize(passed);
    }
}

void BM_BeginAndEndSteps(benchmark::State& state)
{
    TUnitEditSetup setup;
    Qvlogic_ns::TUECFilterCompat& task = *setup.Ctrl.GetFilterTask();
    for (auto _ : state) {
        task.DoBeginTask();
        (void)task.DoEndTask();
    }
}

}  // namespace

BENCHMARK(BM_FilterLoop)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BareConnectable)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BeginAndEndSteps)->Unit(benchmark::kMicrosecond);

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

// The project controllers' list fills on projects of the compiled-in database, each against
// the bare walk of the same data in the same run, so the ratio compares like with like.
//
// Unit controller base: the list of a device with 500 units (each a unit, its element id and
// its caption), against walking the device's unit vector and reading each unit's name. A fill
// that walked the units' channels or looked each unit up by number would show here.
//
// Logic function sources: the enabling check of "Add/Edit..." on a device with 256 logic
// functions of 16 sources each, against summing the source vectors' sizes directly; and the
// logic function list of that container, against walking its vector. A check that walked the
// sources, or a fill that looked into each function's sources, would show here.
//
// GUI builds add the talkback grid's paint (TalkbackGridBench.cpp), under an offscreen
// application at 96 DPI with the pinned font.

#include <Components/QXMObjectEditor/Core/Actions/ParamTypes.h>
#include <Components/QXMObjectEditor/Core/Controller/ControllerMode.h>
#include <HWDB/XMLParser/Core/HWInfoTypes.h>
#include <HWDB/XMLParser/Database/HWInfoDB.h>
#include <Platform/Threads/ThreadRegistry.h>
#include <QXMData/Class/QXMDataInit.h>
#include <QXMData/Containers/BOBaseVector.h>
#include <QXMData/Core/ContainerInterfaces.h>
#include <QXMQVData/Audio/Audio.h>
#include <QXMQVData/Audio/FaderCh.h>
#include <QXMQVData/Devices/BaseDeviceIntf.h>
#include <QXMQVData/Ids/LogicID.h>
#include <QXMQVData/Io/IOUnit.h>
#include <QXMQVData/Logic/Logic.h>
#include <QXMQVData/Logic/LogicFct.h>
#include <QXMQVData/Mixers/VirtualMixer.h>
#include <QXMQVData/Objects/QVClassRegistry.h>
#include <QXMQVData/Objects/QVObjectIntf.h>
#include <QXMQVData/Objects/QVObjectVec.h>
#include <QXMQVData/Objects/QVRedirector.h>
#include <QXMQVData/Project/QVProject.h>
#include <QXMQVLogic/Audio/Ctrlfaderchs.h>
#include <QXMQVLogic/IOUnits/Ctrliounitbase.h>
#include <QXMQVLogic/Logic/Ctrllogicfct.h>
#include <QXMQVLogic/Logic/Ctrllogicfctsources.h>

#include <benchmark/benchmark.h>

#ifdef QXM_BENCH_CONTROLLERS_GUI
#include <PlatformQt/Fonts.h>

#include <QApplication>

#include <cstdio>
#endif

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <random>
#include <string>

namespace {

/// A unit with four ports and no channels.
constexpr std::uint32_t UnitPart = 910;
constexpr std::uint32_t UnitCount = 500;
constexpr std::uint32_t FaderChannelCount = 2000;
constexpr std::uint32_t LogicFctCount = 256;
constexpr std::uint32_t SourcesPerFct = 16;

double SecondsSince(std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// A project of the compiled-in database with one family device of UnitCount units.
struct TUnitsProject
{
    explicit TUnitsProject(std::uint32_t partType = UnitPart, std::uint32_t units = UnitCount)
    {
        Hwinfo_ns::RegisterHWInfoTypes();
        Qvd_ns::RegisterQVTypes();
        Qxm_ctrls::InitParamTypeInfos();
        (void)Hwinfo_ns::CreateHWDB(1u << Hwinfo_ns::hsrcCompiledIn, u"HWInfo.qhi");
        std::mt19937 random(1);
        Project = std::make_unique<Qvd_ns::TQVProject>(nullptr, 2, nullptr, random);
        Device = dynamic_cast<Qvd_ns::IBaseDevice*>(Project->GetNetDevices()->Insert(Bo_ns::END));
        if (!Device)
            return;
        (void)Device->AsQVO()->AsBO()->SetID(1, 0);
        for (std::uint32_t id = 1; id <= units; ++id)
            (void)Device->InsertIOUnit(partType, id, 0, 0);
    }
    ~TUnitsProject()
    {
        Project.reset();
        (void)Hwinfo_ns::ReleaseHWDB();
        Qxm_ctrls::DeinitParamTypeInfos();
        Qvd_ns::UnregisterQVTypes();
        Hwinfo_ns::UnregisterHWInfoTypes();
    }

    std::unique_ptr<Qvd_ns::TQVProject> Project;
    Qvd_ns::IBaseDevice* Device = nullptr;
};

// The same device with two mixers sharing FaderChannelCount channels in turn.
struct TFaderChannelsProject : TUnitsProject
{
    /// A unit whose part allows FaderChannelCount channels on the device it comes first in.
    static constexpr std::uint32_t ChannelsPart = 914;

    TFaderChannelsProject()
        : TUnitsProject(ChannelsPart, 1)
    {
        if (!Device)
            return;
        Qvd_ns::IVirtualMixer* first = Device->GetVirtualMixer(0);
        if (!first)
            first = Device->AddVirtualMixer();
        Qvd_ns::IVirtualMixer* second = Device->AddVirtualMixer();
        if (!first || !second)
            return;
        Mixer = first;
        for (std::uint32_t index = 0; index < FaderChannelCount; ++index)
            (void)(index % 2 == 0 ? first : second)->InsertFaderCh(-1);
    }

    Qvd_ns::IVirtualMixer* Mixer = nullptr;
};

// The same device with LogicFctCount logic functions of SourcesPerFct sources each.
struct TLogicFctsProject : TUnitsProject
{
    TLogicFctsProject()
        : TUnitsProject(TFaderChannelsProject::ChannelsPart, 1)
    {
        Qvd_ns::ILogic* logic = Device ? Device->GetLogic() : nullptr;
        Functions = logic ? logic->GetLogicFcts() : nullptr;
        if (!Functions)
            return;
        for (std::uint32_t index = 0; index < LogicFctCount; ++index) {
            auto* function = dynamic_cast<Qvd_ns::TLogicFct*>(Functions->Insert(Bo_ns::END));
            if (!function)
                return;
            (void)function->SetID(index + 1, 0);
            for (std::uint32_t source = 0; source < SourcesPerFct; ++source) {
                auto* id =
                    dynamic_cast<Qvd_ns::TLogicID*>(function->Sources().InsertNew(Bo_ns::END));
                if (id)
                    id->ReInit((1u << Qvd_ns::TLogicID::DeviceShift) | (source + 1));
            }
        }
    }

    Bo_ns::IBOBaseVector* Functions = nullptr;
};

void BM_UnitListAgainstUnitWalk(benchmark::State& state)
{
    TUnitsProject data;
    if (!data.Device || data.Device->GetIOUnits().Size() != UnitCount) {
        state.SkipWithError("the device did not get its units");
        return;
    }
    Qvlogic_ns::TQXMEditCtrlOUnitBase controller(nullptr, nullptr);
    controller.SetEditMode(Qxm_ctrls::TQXMControllerMode::cmEdit);
    controller.SetContext(data.Device->AsQVO()->AsBO(), true, nullptr);
    double fillSeconds = 0;
    double walkSeconds = 0;
    std::size_t names = 0;
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        controller.UpdateObjectsList();
        fillSeconds += SecondsSince(start);

        start = std::chrono::steady_clock::now();
        Bo_ns::TBOBaseVector& units = *data.Device->GetIOUnits().AsVector();
        for (std::uint32_t index = 0; index < units.Size(); ++index) {
            auto* unit = dynamic_cast<Qvd_ns::IIOUnit*>(units.GetByIndex(index));
            Qvd_ns::TIOUnit* object = unit ? unit->AsIOUnitObject() : nullptr;
            names += object ? object->GetNameText().size() : 0;
        }
        walkSeconds += SecondsSince(start);
        benchmark::DoNotOptimize(names);
    }
    if (controller.GetElementCount(nullptr, false, true) != static_cast<std::int32_t>(UnitCount))
        state.SkipWithError("the controller did not list every unit");
    controller.SetEditMode(Qxm_ctrls::TQXMControllerMode::cmOff);
    const double runs = static_cast<double>(state.iterations());
    state.counters["units"] = UnitCount;
    state.counters["fill_ms"] = fillSeconds / runs * 1e3;
    state.counters["walk_ms"] = walkSeconds / runs * 1e3;
    state.counters["ratio"] = walkSeconds > 0 ? fillSeconds / walkSeconds : 0;
}
BENCHMARK(BM_UnitListAgainstUnitWalk)->Unit(benchmark::kMillisecond);

void BM_FaderChannelListAgainstChannelWalk(benchmark::State& state)
{
    TFaderChannelsProject data;
    Qvd_ns::IQVObjectVec* channels =
        data.Device && data.Device->GetAudio() ? data.Device->GetAudio()->GetFaderChs() : nullptr;
    if (!data.Mixer || !channels || channels->AsVector()->Size() != FaderChannelCount) {
        const std::string error = "the mixers did not get their channels: "
                                  + std::to_string(channels ? channels->AsVector()->Size() : 0);
        state.SkipWithError(error.c_str());
        return;
    }
    Qvlogic_ns::TEditControllerFaderChs controller(nullptr, nullptr);
    controller.SetEditMode(Qxm_ctrls::TQXMControllerMode::cmEdit);
    controller.SetContext(data.Mixer->GetFaderChannels()->AsBO(), true, nullptr);
    double fillSeconds = 0;
    double walkSeconds = 0;
    std::size_t labels = 0;
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        controller.UpdateObjectsList();
        fillSeconds += SecondsSince(start);

        start = std::chrono::steady_clock::now();
        Bo_ns::TBOBaseVector& vector = *channels->AsVector();
        for (std::uint32_t index = 0; index < vector.Size(); ++index) {
            auto* channel = dynamic_cast<Qvd_ns::IFaderCh*>(vector.GetByIndex(index));
            labels += channel ? channel->GetLabel().size() : 0;
        }
        walkSeconds += SecondsSince(start);
        benchmark::DoNotOptimize(labels);
    }
    if (controller.GetElementCount(nullptr, false, true)
        != static_cast<std::int32_t>(FaderChannelCount / 2))
        state.SkipWithError("the controller did not list the mixer's channels");
    controller.SetEditMode(Qxm_ctrls::TQXMControllerMode::cmOff);
    const double runs = static_cast<double>(state.iterations());
    state.counters["channels"] = FaderChannelCount;
    state.counters["fill_ms"] = fillSeconds / runs * 1e3;
    state.counters["walk_ms"] = walkSeconds / runs * 1e3;
    state.counters["ratio"] = walkSeconds > 0 ? fillSeconds / walkSeconds : 0;
}
BENCHMARK(BM_FaderChannelListAgainstChannelWalk)->Unit(benchmark::kMillisecond);

void BM_SourceEnablingAgainstSizeSum(benchmark::State& state)
{
    TLogicFctsProject data;
    if (!data.Functions || data.Functions->Size() != LogicFctCount) {
        state.SkipWithError("the container did not get its logic functions");
        return;
    }
    auto* first = dynamic_cast<Qvd_ns::TLogicFct*>(data.Functions->GetByIndex(0));
    Qvlogic_ns::TEditControllerLogicFctSrc controller(nullptr, nullptr);
    controller.SetEditMode(Qxm_ctrls::TQXMControllerMode::cmEdit);
    controller.SetContext(dynamic_cast<Bo_ns::IBlockObject*>(first->GetSources()), true, nullptr);
    // Without a selection the check has to count the device's sources.
    (void)controller.ClearSelection(true);
    if (controller.GetLogicFct() != first || controller.GetSelectedCount() != 0) {
        state.SkipWithError("the controller did not take the function's sources");
        return;
    }
    double checkSeconds = 0;
    double sumSeconds = 0;
    std::size_t enabled = 0;
    std::size_t total = 0;
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        Qxm_ctrls::TQXMEditControllerAction select =
            Qvlogic_ns::TEditControllerLogicFctSrc::SourceSelectAction;
        enabled += controller.IsActionEnabled(select, nullptr) ? 1 : 0;
        checkSeconds += SecondsSince(start);

        start = std::chrono::steady_clock::now();
        for (std::uint32_t index = 0; index < data.Functions->Size(); ++index) {
            auto* function = dynamic_cast<Qvd_ns::ILogicFct*>(data.Functions->GetByIndex(index));
            total += function ? function->GetSources()->Size() : 0;
        }
        sumSeconds += SecondsSince(start);
        benchmark::DoNotOptimize(enabled);
        benchmark::DoNotOptimize(total);
    }
    if (controller.GetDeviceSourceCount() != LogicFctCount * SourcesPerFct)
        state.SkipWithError("the controller did not count every source");
    controller.SetEditMode(Qxm_ctrls::TQXMControllerMode::cmOff);
    const double runs = static_cast<double>(state.iterations());
    state.counters["sources"] = LogicFctCount * SourcesPerFct;
    state.counters["check_us"] = checkSeconds / runs * 1e6;
    state.counters["sum_us"] = sumSeconds / runs * 1e6;
    state.counters["ratio"] = sumSeconds > 0 ? checkSeconds / sumSeconds : 0;
}
BENCHMARK(BM_SourceEnablingAgainstSizeSum)->Unit(benchmark::kMicrosecond);

void BM_LogicFctListAgainstVectorWalk(benchmark::State& state)
{
    TLogicFctsProject data;
    if (!data.Functions || data.Functions->Size() != LogicFctCount) {
        state.SkipWithError("the container did not get its logic functions");
        return;
    }
    Qvlogic_ns::TEditControllerLogicFct controller(nullptr, nullptr);
    controller.SetEditMode(Qxm_ctrls::TQXMControllerMode::cmEdit);
    controller.SetContext(dynamic_cast<Bo_ns::IBlockObject*>(data.Functions), true, nullptr);
    double fillSeconds = 0;
    double walkSeconds = 0;
    std::size_t labels = 0;
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        controller.UpdateObjectsList();
        fillSeconds += SecondsSince(start);

        start = std::chrono::steady_clock::now();
        for (std::uint32_t index = 0; index < data.Functions->Size(); ++index) {
            auto* function = dynamic_cast<Qvd_ns::TLogicFct*>(data.Functions->GetByIndex(index));
            labels += function ? function->GetLabel().size() : 0;
        }
        walkSeconds += SecondsSince(start);
        benchmark::DoNotOptimize(labels);
    }
    if (controller.GetElementCount(nullptr, false, true)
        != static_cast<std::int32_t>(LogicFctCount))
        state.SkipWithError("the controller did not list every logic function");
    controller.SetEditMode(Qxm_ctrls::TQXMControllerMode::cmOff);
    const double runs = static_cast<double>(state.iterations());
    state.counters["functions"] = LogicFctCount;
    state.counters["fill_ms"] = fillSeconds / runs * 1e3;
    state.counters["walk_ms"] = walkSeconds / runs * 1e3;
    state.counters["ratio"] = walkSeconds > 0 ? fillSeconds / walkSeconds : 0;
}
BENCHMARK(BM_LogicFctListAgainstVectorWalk)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv)
{
    // Large lists leave a trace line when they go; it is not what is measured.
    (void)setenv("QXM_DEBUG_OUTPUT", "0", 1);
#ifdef QXM_BENCH_CONTROLLERS_GUI
    (void)setenv("QT_QPA_PLATFORM", "offscreen", 0);
    PlatformQt::PrepareQtEnvironment();
#endif
    Platform::InitMainThread();
#ifdef QXM_BENCH_CONTROLLERS_GUI
    QApplication application(argc, argv);
    if (!PlatformQt::RegisterPinnedFont()) {
        std::fprintf(stderr, "pinned font missing: %s\n", PlatformQt::PinnedFontFolder().c_str());
        return 2;
    }
#endif
    Bo_ns::InitQXMData();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    Bo_ns::DeinitQXMData();
    return 0;
}

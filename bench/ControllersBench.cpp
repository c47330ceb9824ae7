// The project controllers' list fills on projects of the compiled-in database, each against
// the bare walk of the same data in the same run, so the ratio compares like with like.
//
// Unit controller base: the list of a device with 500 units (each a unit, its element id and
// its caption), against walking the device's unit vector and reading each unit's name. A fill
// that walked the units' channels or looked each unit up by number would show here.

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
#include <QXMQVData/Io/IOUnit.h>
#include <QXMQVData/Mixers/VirtualMixer.h>
#include <QXMQVData/Objects/QVClassRegistry.h>
#include <QXMQVData/Objects/QVObjectIntf.h>
#include <QXMQVData/Objects/QVObjectVec.h>
#include <QXMQVData/Objects/QVRedirector.h>
#include <QXMQVData/Project/QVProject.h>
#include <QXMQVLogic/Audio/Ctrlfaderchs.h>
#include <QXMQVLogic/IOUnits/Ctrliounitbase.h>

#include <benchmark/benchmark.h>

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

}  // namespace

int main(int argc, char** argv)
{
    // Large lists leave a trace line when they go; it is not what is measured.
    (void)setenv("QXM_DEBUG_OUTPUT", "0", 1);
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

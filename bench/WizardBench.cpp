// The wizard's channel assignment after a fader count change: 64 fader channels laid onto
// 16 faders, the first fader's layer lending its processing to every fader. The yardstick
// assigns the same channels to the same faders in a plain loop over vectors collected
// beforehand; the ratio of the two is read from the same run.

#include <HWDB/XMLParser/Core/HWInfoTypes.h>
#include <HWDB/XMLParser/Database/HWInfoDB.h>
#include <Platform/Threads/ThreadRegistry.h>
#include <QXMData/Class/QXMDataInit.h>
#include <QXMData/Containers/BOBaseVector.h>
#include <QXMQVData/Audio/Audio.h>
#include <QXMQVData/Audio/FaderCh.h>
#include <QXMQVData/Devices/BaseDevice.h>
#include <QXMQVData/Mixers/Fader.h>
#include <QXMQVData/Mixers/Layer.h>
#include <QXMQVData/Objects/QVClassRegistry.h>
#include <QXMQVData/Objects/QVObjectVec.h>
#include <QXMQVData/Project/QVProject.h>
#include <QXMQVData/Wizard/WizardsConfigHelper.h>

#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <random>
#include <vector>

namespace {

constexpr std::uint32_t Channels = 64;
constexpr std::uint32_t Faders = 16;

template <class T>
std::vector<T*> Append(Qvd_ns::IQVObjectVec* vector, std::uint32_t count)
{
    std::vector<T*> made;
    for (std::uint32_t i = 0; i < count; ++i) {
        if (auto* element = dynamic_cast<T*>(vector->AsVector()->Insert(Bo_ns::END)))
            made.push_back(element);
    }
    return made;
}

// A project of the compiled-in database with one device of Faders faders and Channels
// fader channels, none of them assigned.
struct TWizardDevice
{
    TWizardDevice()
    {
        Hwinfo_ns::RegisterHWInfoTypes();
        Qvd_ns::RegisterQVTypes();
        (void)Hwinfo_ns::CreateHWDB(1u << Hwinfo_ns::hsrcCompiledIn, u"HWInfo.qhi");
        std::mt19937 random(1);
        Project = std::make_unique<Qvd_ns::TQVProject>(nullptr, 2, nullptr, random);
        Device = dynamic_cast<Qvd_ns::TBaseDevice*>(Project->GetNetDevices()->Insert(Bo_ns::END));
        Qvd_ns::IAudio* audio = Device ? Device->GetAudio() : nullptr;
        if (!audio)
            return;
        FaderList = Append<Qvd_ns::IFader>(audio->GetFaders(), Faders);
        ChannelList = Append<Qvd_ns::IFaderCh>(audio->GetFaderChs(), Channels);
    }
    ~TWizardDevice()
    {
        Project.reset();
        (void)Hwinfo_ns::ReleaseHWDB();
        Qvd_ns::UnregisterQVTypes();
        Hwinfo_ns::UnregisterHWInfoTypes();
    }
    bool Complete() const { return FaderList.size() == Faders && ChannelList.size() == Channels; }
    void Clear()
    {
        for (Qvd_ns::IFader* fader : FaderList)
            (void)fader->SetLayerFaderCh(0, nullptr, nullptr);
    }
    bool Assigned() const
    {
        for (std::uint32_t i = 0; i < Faders; ++i) {
            if (FaderList[i]->GetLayerFaderCh(0) != ChannelList[i])
                return false;
        }
        return true;
    }

    std::unique_ptr<Qvd_ns::TQVProject> Project;
    Qvd_ns::TBaseDevice* Device = nullptr;
    std::vector<Qvd_ns::IFader*> FaderList;
    std::vector<Qvd_ns::IFaderCh*> ChannelList;
};

void BM_UpdateChannelAssignment(benchmark::State& state)
{
    TWizardDevice world;
    if (!world.Complete()) {
        state.SkipWithError("the device's faders or channels were not made");
        return;
    }
    for (auto _ : state) {
        state.PauseTiming();
        world.Clear();
        state.ResumeTiming();
        if (Qvd_ns::TWizardsConfigHelper::UpdateChannelAssignment(*world.Device) != Faders)
            state.SkipWithError("not every fader took a channel");
    }
    if (!world.Assigned())
        state.SkipWithError("the channels were not laid onto the faders in order");
    state.SetItemsProcessed(state.iterations() * Faders);
}
BENCHMARK(BM_UpdateChannelAssignment)->Unit(benchmark::kMicrosecond);

// The yardstick: the same channels onto the same faders, with the first fader's first layer,
// over the vectors the set-up collected.
void BM_AssignInPlainLoop(benchmark::State& state)
{
    TWizardDevice world;
    if (!world.Complete()) {
        state.SkipWithError("the device's faders or channels were not made");
        return;
    }
    auto* layers = world.FaderList.front()->GetLayers();
    auto* plugins =
        dynamic_cast<Qvd_ns::ILayer*>(layers ? layers->AsVector()->GetByIndex(0) : nullptr);
    for (auto _ : state) {
        state.PauseTiming();
        world.Clear();
        state.ResumeTiming();
        for (std::uint32_t i = 0; i < Faders; ++i)
            benchmark::DoNotOptimize(
                world.FaderList[i]->SetLayerFaderCh(0, world.ChannelList[i], plugins));
    }
    if (!world.Assigned())
        state.SkipWithError("the channels were not laid onto the faders in order");
    state.SetItemsProcessed(state.iterations() * Faders);
}
BENCHMARK(BM_AssignInPlainLoop)->Unit(benchmark::kMicrosecond);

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

// The pot and encoder source tree and the global label table on projects of the compiled-in
// database, each against the bare walk of the same data in the same run.
//
// Pot sources: the whole tree (every level filled at once) for a global pot's source on a
// project of 50 devices with 4 mixers and 200 soft pots each (10 000 pots), against the bare
// pot lookups of the same filters for every device. A fill that collected a device's pots
// again for every node, or looked each pot up by index anew, would show here.
//
// Global labels: the 500-row table with 100 real labels rebuilt, against walking the real
// vector. A fill that made labels or built the label infos of every row would show here.

#include <Components/QXMObjectEditor/Core/Actions/ParamTypes.h>
#include <Components/QXMObjectEditor/Core/Controller/ControllerMode.h>
#include <HWDB/XMLParser/Core/HWInfoTypes.h>
#include <HWDB/XMLParser/Database/HWInfoDB.h>
#include <Platform/Threads/ThreadRegistry.h>
#include <QXMData/Class/QXMDataInit.h>
#include <QXMData/Core/ContainerInterfaces.h>
#include <QXMData/Core/EditObject.h>
#include <QXMData/Properties/QXMPropertyManager.h>
#include <QXMQVData/Audio/Audio.h>
#include <QXMQVData/Devices/BaseDeviceIntf.h>
#include <QXMQVData/Ids/PotID.h>
#include <QXMQVData/Ids/PotProviderID.h>
#include <QXMQVData/Mixers/GlobalLabel.h>
#include <QXMQVData/Objects/QVClassRegistry.h>
#include <QXMQVData/Objects/QVObjectIntf.h>
#include <QXMQVData/Project/QVProject.h>
#include <QXMQVData/ProjectData/GlobalData.h>
#include <QXMQVData/ProjectData/GlobalPot.h>
#include <QXMQVLogic/Console/CtrlGlobalLabel.h>
#include <QXMQVLogic/Console/CtrlGlobalPot.h>
#include <QXMQVLogic/CtrlPotSourceTree.h>

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <random>

namespace {

// Each benchmark builds its own project, then times a controller's fill and a bare walk of the
// same data one after the other inside every iteration. Separate stopwatches collect the two
// parts, and the ratio counter divides fill by walk, so the speed of the machine largely cancels
// out. The time that the benchmark library itself reports covers both parts together. The main
// function brackets the run: the platform and data library start before a fixture registers its
// types, and the data library ends after the last fixture is gone.
constexpr std::uint32_t DeviceCount = 50;
// A target for topping up, not a number to add: mixers that a new device already has count towards
// it.
constexpr std::uint32_t MixersPerDevice = 4;
constexpr std::uint32_t SoftPotsPerDevice = 200;
// The labels get the ids 5, 10 and so on up to 500, so they lie spread over the table and most
// rows have no real label behind them.
constexpr std::uint32_t RealLabelCount = 100;

// The steady clock does not jump when the system time is set, so a difference cannot turn
// negative.
double SecondsSince(std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// A project of the compiled-in database with DeviceCount network devices.
struct TPotsProject
{
    // Types are registered before the database is created, and the project comes last because its
    // devices are built on both. The destructor goes the opposite way.
    TPotsProject()
    {
        Hwinfo_ns::RegisterHWInfoTypes();
        Qvd_ns::RegisterQVTypes();
        Qxm_ctrls::InitParamTypeInfos();
        (void)Hwinfo_ns::CreateHWDB(1u << Hwinfo_ns::hsrcCompiledIn, u"HWInfo.qhi");
        // A fixed seed gives the project the same random sequence in each run, which keeps results
        // comparable.
        std::mt19937 random(1);
        Project = std::make_unique<Qvd_ns::TQVProject>(nullptr, 2, nullptr, random);
        // Devices get the ids 1 to 50, and the bare walk later asks for exactly these numbers.
        for (std::uint32_t number = 1; number <= DeviceCount; ++number) {
            auto* device =
                dynamic_cast<Qvd_ns::IBaseDevice*>(Project->GetNetDevices()->Insert(Bo_ns::END));
            // Filling stops here with the devices made so far; Project stays set and usable.
            if (!device)
                return;
            (void)device->AsQVO()->AsBO()->SetID(number, 0);
            // The second condition ends the loop when a device refuses another mixer; the size
            // alone would then never reach the target.
            while (device->GetVirtualMixers().Size() < MixersPerDevice && device->AddVirtualMixer())
                ;
            // A device without audio simply gets no soft pots and adds nothing to the pot counter.
            if (Qvd_ns::IAudio* audio = device->GetAudio()) {
                for (std::uint32_t pot = 0; pot < SoftPotsPerDevice; ++pot)
                    (void)audio->AddSoftPot();
            }
        }
    }
    ~TPotsProject()
    {
        // The project has to go while its types and the database still exist. Left to the member's
        // own destruction, it would go only after this body had unregistered them.
        Project.reset();
        (void)Hwinfo_ns::ReleaseHWDB();
        Qxm_ctrls::DeinitParamTypeInfos();
        Qvd_ns::UnregisterQVTypes();
        Hwinfo_ns::UnregisterHWInfoTypes();
    }

    std::unique_ptr<Qvd_ns::TQVProject> Project;
};

// The tree is declared after the fixture and so is destroyed before the project it shows.
void BM_PotSourceTreeAgainstBarePotLookups(benchmark::State& state)
{
    TPotsProject data;
    Qvd_ns::IGlobalData* global = data.Project->GetGlobalData();
    // Null when there is no global data, when no pot could be added, or when the pot is of another
    // class; one check below covers these cases.
    auto* edited = global ? dynamic_cast<Qvd_ns::TGlobalPot*>(global->AddGlobalPot(1)) : nullptr;
    if (!edited) {
        state.SkipWithError("the project has no global pots");
        return;
    }
    Qvlogic_ns::TCtrlPotSourceTree tree(nullptr, nullptr);
    // The destination tells the tree which pot is being edited and which source it has now, so it
    // is set before the first fill.
    tree.SetDestination(edited, {}, Qvlogic_ns::TEditControllerGlobalPot::SourcePotOf(edited));
    // Built once outside the loop, so that making the filters does not count as walking.
    const Qvd_ns::TPotFilter filters[] = {
        Qvd_ns::MakePotProviderKinds({Qvd_ns::ptBalance1L, Qvd_ns::ptBalance2L}),
        Qvd_ns::MakePotProviderKinds({Qvd_ns::ptACI}),
        Qvd_ns::MakePotProviderKinds({Qvd_ns::ptSoftware}),
        Qvd_ns::MakePotProviderKinds({Qvd_ns::ptUpDown}),
        Qvd_ns::MakePotProviderKinds({Qvd_ns::ptModule}),
        Qvd_ns::MakePotProviderKinds({Qvd_ns::ptMainEncoder}),
        Qvd_ns::MakePotProviderKinds({Qvd_ns::ptOBEncoder}),
        Qvd_ns::MakePotProviderKinds({Qvd_ns::ptChannel}),
        Qvd_ns::MakePotProviderKinds({Qvd_ns::ptCleanFeed}),
        Qvd_ns::MakePotProviderKinds({Qvd_ns::ptLFader})};
    double fillSeconds = 0;
    double walkSeconds = 0;
    // Grows over all iterations and is divided by their number at the end, which gives the pots of
    // a single walk.
    std::size_t found = 0;
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        tree.UpdateObjectsList();
        fillSeconds += SecondsSince(start);

        start = std::chrono::steady_clock::now();
        for (std::uint32_t device = 1; device <= DeviceCount; ++device) {
            for (const Qvd_ns::TPotFilter& filter : filters) {
                // Collecting comes first and yields the bound for the index. It happens once per
                // filter and device, so ten filters on 50 devices make 500 collections per walk,
                // however many pots are found.
                const std::uint32_t count = data.Project->CollectPotProviders(filter, device);
                for (std::uint32_t index = 0; index < count; ++index)
                    found += data.Project->GetPotProvider(filter, device, index) != nullptr;
            }
        }
        walkSeconds += SecondsSince(start);
        benchmark::DoNotOptimize(found);
    }
    const double runs = static_cast<double>(state.iterations());
    state.counters["nodes"] = tree.GetElementCount(nullptr, true, false);
    state.counters["pots"] = static_cast<double>(found) / runs;
    // Total seconds become milliseconds per iteration: 0.5 s over 10 iterations gives 50.
    state.counters["fill_ms"] = fillSeconds / runs * 1e3;
    state.counters["walk_ms"] = walkSeconds / runs * 1e3;
    // A walk too short for the clock would be a division by zero, so the ratio is then reported as
    // 0.
    state.counters["ratio"] = walkSeconds > 0 ? fillSeconds / walkSeconds : 0;
    // Editing is switched off while the edited pot and its project still exist.
    tree.SetEditMode(Qxm_ctrls::TQXMControllerMode::cmOff);
}
BENCHMARK(BM_PotSourceTreeAgainstBarePotLookups)->Unit(benchmark::kMillisecond);

// Besides timing the fill, this checks that filling only reads: the label vector must have the
// same size afterwards.
void BM_GlobalLabelTableAgainstRealLabelWalk(benchmark::State& state)
{
    TPotsProject data;
    Qvd_ns::IGlobalData* global = data.Project->GetGlobalData();
    Bo_ns::IBOBaseVector* labels = global ? global->GetGlobalLabels() : nullptr;
    if (!labels) {
        state.SkipWithError("the project has no global labels");
        return;
    }
    for (std::uint32_t id = 1; id <= RealLabelCount; ++id) {
        Qvd_ns::IGlobalLabel* label = global->AddGlobalLabel(id * 5);
        // A label that could not be added, or that has no property manager, is left without a
        // text; the loop goes on with the next id.
        auto* properties =
            label ? dynamic_cast<Bo_ns::IQXMPropertyManager*>(label->AsQVO()) : nullptr;
        if (properties)
            (void)properties->SetPropValue(u"Value", Platform::UString(u"Label"));
    }
    Qvlogic_ns::TEditControllerGlobalLabel table(nullptr, nullptr);
    table.SetEditMode(Qxm_ctrls::TQXMControllerMode::cmEdit);
    table.SetContext(global->AsQVO()->AsBO(), true, nullptr);
    // Taken after the real labels were added and before the first fill, so a later difference can
    // only come from the loop.
    const std::uint32_t before = labels->Size();
    double fillSeconds = 0;
    double walkSeconds = 0;
    std::size_t texts = 0;
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        table.UpdateObjectsList();
        fillSeconds += SecondsSince(start);

        start = std::chrono::steady_clock::now();
        for (std::uint32_t index = 0; index < labels->Size(); ++index)
            texts +=
                dynamic_cast<Bo_ns::IQXMEditObject*>(labels->GetByIndex(index))->GetLabel().size();
        walkSeconds += SecondsSince(start);
        benchmark::DoNotOptimize(texts);
    }
    // A quick fill means nothing if rows are missing or labels were created on the way, so either
    // case turns the result into an error. Checking after the loop keeps it out of the timing.
    if (table.GetElementCount(nullptr, false, true)
            != static_cast<std::int32_t>(Qvlogic_ns::TEditControllerGlobalLabel::LabelCount)
        || labels->Size() != before)
        state.SkipWithError("the table did not list every id, or made labels");
    table.SetEditMode(Qxm_ctrls::TQXMControllerMode::cmOff);
    const double runs = static_cast<double>(state.iterations());
    state.counters["rows"] = Qvlogic_ns::TEditControllerGlobalLabel::LabelCount;
    state.counters["fill_ms"] = fillSeconds / runs * 1e3;
    state.counters["walk_ms"] = walkSeconds / runs * 1e3;
    state.counters["ratio"] = walkSeconds > 0 ? fillSeconds / walkSeconds : 0;
}
BENCHMARK(BM_GlobalLabelTableAgainstRealLabelWalk)->Unit(benchmark::kMillisecond);

}  // namespace

// The library removes its own flags from the arguments, and whatever is left over ends the program
// with 1 before a benchmark runs.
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
    // The fixtures are locals of the benchmark functions, so no project is alive at this point.
    Bo_ns::DeinitQXMData();
    return 0;
}

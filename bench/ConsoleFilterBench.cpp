// The console type filter over a large console group: 500 console types with 16 mount
// interfaces each, tested for a console that carries 12 modules. The yardstick walks the same
// candidates and only lists their mount interfaces, which the filter cannot do without.

#include <Components/Threads/AsynchExecBase.h>
#include <HWDB/XMLParser/Core/HWInfoTypes.h>
#include <HWDB/XMLParser/Database/GlobalHWInfoDB.h>
#include <HWDB/XMLParser/Database/HWInfoDB.h>
#include <HWDB/XMLParser/Database/HWInfoRoot.h>
#include <HWDB/XMLParser/Import/XMLImport.h>
#include <HWDB/XMLParser/Parts/HWInterfaceInfo.h>
#include <HWDB/XMLParser/Parts/HWPartInfoIntf.h>
#include <Platform/Threads/ThreadRegistry.h>
#include <QXMData/Class/QXMDataInit.h>
#include <QXMData/Core/ObjectsList.h>
#include <QXMQVData/Io/IOUnit.h>
#include <QXMQVData/Objects/QVClassRegistry.h>
#include <QXMQVLogic/QVControls/Console/ConsoleEditCtrlr.h>
#include <QXMQVLogic/QVControls/UnitPartQueries.h>

#include <benchmark/benchmark.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>

namespace {

constexpr std::uint32_t ConsoleTypes = 500;
constexpr std::uint32_t MountsPerType = 16;
constexpr std::uint32_t MountedModules = 12;
constexpr std::uint32_t FirstConsoleType = 1000;
constexpr std::uint32_t ModuleType = 2000;

std::string GenerateDatabase()
{
    std::string text = "<XML>\n<INFO Version=\"0x08020000\">Generated consoles</INFO>\n";
    text += "<CONSTANTS>\n<DEFINE type=\"Resource\" Name=\"MOUNT\" Value=\"6\"/>\n";
    text += "<DEFINE type=\"Resource\" Name=\"ItemStatus\" Value=\"21\"/>\n</CONSTANTS>\n";
    text += "<RELATION key=\"BSLOT\" terms=\"BPLUG\"/>\n<PARTLIST>\n";
    for (std::uint32_t i = 0; i < ConsoleTypes; ++i) {
        text += "<PART typeid=\"" + std::to_string(FirstConsoleType + i) + "\" name=\"Frame"
                + std::to_string(i) + "\" class=\"5\"><CONFIG/>\n";
        for (std::uint32_t port = 1; port <= MountsPerType; ++port)
            text += "<INTERFACE PortID=\"" + std::to_string(port) + "\" Name=\"Slot "
                    + std::to_string(port)
                    + "\" Type=\"BSLOT\"><RESOURCE Name=\"MOUNT\" Value=\"1\"/></INTERFACE>\n";
        text += "<DEFINES><RESOURCE Name=\"ItemStatus\" Value=\"" + std::to_string(i % 3)
                + "\"/></DEFINES></PART>\n";
    }
    text += "<PART typeid=\"" + std::to_string(ModuleType)
            + "\" name=\"Module\" class=\"1\"><CONFIG/><INTERFACE PortID=\"1\" Name=\"Plug\" "
              "Type=\"BPLUG\"><RESOURCE Name=\"MOUNT\" Value=\"1\"/></INTERFACE></PART>\n";
    text += "</PARTLIST>\n</XML>\n";
    return text;
}

// A console of the first type with modules at its first ports: what the filter asks of it.
class TBenchConsole : public Qvd_ns::IIOUnit
{
public:
    bool IsUpdating() const override { return false; }
    std::uint32_t GetTypeID() const override { return FirstConsoleType; }
    std::uint32_t GetModeID() const override { return 0; }
    std::int32_t GetUnitKind() const override { return 0; }
    Bo_ns::IBlockObject* GetContainer() override { return nullptr; }
    Qvd_ns::IQVObject* AsQVO() override { return nullptr; }
    Platform::UString GetConfigPartText(std::int32_t /*form*/) override { return {}; }
    Platform::UString GetInterfaceText(std::int32_t /*association*/) override { return {}; }
    void SetUnitValue(std::uint32_t /*number*/, std::int32_t /*value*/) override {}
    void ClearPartText() override {}
    std::int32_t ListChannelsOfKind(std::uint32_t /*kind*/, Bo_ns::TObjectsList& /*list*/) override
    {
        return 0;
    }
    std::uint32_t GetModeBits() const override { return ModeBits; }
    Hwinfo_ns::IHWInterface* GetPortInfo(std::uint32_t port) override
    {
        const auto found = Ports.find(port);
        return found == Ports.end() ? nullptr : found->second;
    }
    Qvd_ns::IIOUnit* GetConnectedUnit(std::uint32_t port) override
    {
        return port <= MountedModules ? this : nullptr;
    }

    std::uint32_t ModeBits = 0;
    std::map<std::uint32_t, Hwinfo_ns::IHWInterface*> Ports;
};

Hwinfo_ns::IHWInterface* InterfaceOf(const Bo_ns::TListObject& entry)
{
    return dynamic_cast<Hwinfo_ns::IHWInterface*>(entry.GetObject<Bo_ns::IHWInfo>());
}

struct TConsoleSetup
{
    TConsoleSetup()
    {
        const std::filesystem::path folder =
            std::filesystem::temp_directory_path() / "qxm-bench-console";
        std::filesystem::create_directories(folder / "xml");
        std::ofstream(folder / "xml/master_test.xml", std::ios::trunc) << GenerateDatabase();
        const std::filesystem::path previous = std::filesystem::current_path();
        std::filesystem::current_path(folder);
        auto* database =
            dynamic_cast<Hwinfo_ns::THWInfoDBImpl*>(Hwinfo_ns::CreateHWDB(0, u"HWInfo.qhi"));
        auto* dataSet = dynamic_cast<Hwinfo_ns::THWInfoRoot*>(database->AddDataSet());
        Hwinfo_ns::TXMLImport importer(dataSet);
        Ok = importer.Import() == Hwinfo_ns::hisOk;
        std::filesystem::current_path(previous);
        std::filesystem::remove_all(folder);
        (void)database->SelectDataSet(0x08020000);
        Hwinfo_ns::IHWPartInfo* console = database->GetPart(FirstConsoleType);
        Hwinfo_ns::IHWPartInfo* module = database->GetPart(ModuleType);
        Ok = Ok && console && module;
        if (!Ok)
            return;
        Console.ModeBits = console->GetDefaultFctBlockBits();
        Bo_ns::TObjectsList slots(u"BENCH_SLOTS", nullptr);
        Qvlogic_ns::ListMountInterfaces(*database, console, Console.ModeBits, slots);
        for (const Bo_ns::TListObject& slot : slots)
            Console.Ports[static_cast<std::uint32_t>(slot.GetID())] = InterfaceOf(slot);
        Bo_ns::TObjectsList plugs(u"BENCH_PLUGS", nullptr);
        Qvlogic_ns::ListMountInterfaces(*database, module, module->GetDefaultFctBlockBits(), plugs);
        Ok = plugs.Count() == 1 && slots.Count() == MountsPerType;
        if (!Ok)
            return;
        // What BuildCriterionList makes of the mounted modules; the bench console has no
        // connected unit objects to ask.
        for (std::uint32_t port = 1; port <= MountedModules; ++port)
            Criteria.push_back(Qvlogic_ns::TConsoleCriterion{
                Qvlogic_ns::TConsoleCriterion::cctHasPortIDType, InterfaceOf(plugs[0]), port});
        Criteria.push_back(Qvlogic_ns::TConsoleCriterion{
            Qvlogic_ns::TConsoleCriterion::cctItemStatus, nullptr, 0});
        for (std::uint32_t i = 0; i < ConsoleTypes; ++i)
            Prefilter.Add(
                Bo_ns::TListObject(static_cast<std::int32_t>(FirstConsoleType + i), u"", 0));
    }
    ~TConsoleSetup() { (void)Hwinfo_ns::ReleaseHWDB(); }

    bool Ok = false;
    TBenchConsole Console;
    Qvlogic_ns::TConsoleCriterionList Criteria;
    Bo_ns::TObjectsList Prefilter{u"BENCH_PREFILTER", nullptr};
};

std::unique_ptr<TConsoleSetup> CurrentSetup;

TConsoleSetup& Setup()
{
    if (!CurrentSetup)
        CurrentSetup = std::make_unique<TConsoleSetup>();
    return *CurrentSetup;
}

void BM_FilterInterchangeTypes(benchmark::State& state)
{
    TConsoleSetup& setup = Setup();
    if (!setup.Ok) {
        state.SkipWithError("the generated database did not load");
        return;
    }
    Bo_ns::TObjectsList result(u"BENCH_RESULT", nullptr);
    for (auto _ : state)
        benchmark::DoNotOptimize(Qvlogic_ns::TQXMConsoleEditCtrlr::FilterInterchangeTypes(
            &setup.Console, setup.Criteria, result, setup.Prefilter,
            Qxmthreads_ns::TQXMAsyncExecDummy::Instance(), false, 1));
    state.counters["found"] = result.Count();
    state.SetItemsProcessed(state.iterations() * ConsoleTypes);
}
BENCHMARK(BM_FilterInterchangeTypes)->Unit(benchmark::kMillisecond);

// Only the part look-up and the mount interfaces of every candidate.
void BM_MountInterfacesBaseline(benchmark::State& state)
{
    TConsoleSetup& setup = Setup();
    if (!setup.Ok) {
        state.SkipWithError("the generated database did not load");
        return;
    }
    Bo_ns::IHWInfoDB* database = Hwinfo_ns::GlobalHWInfoDB();
    for (auto _ : state) {
        std::uint32_t interfaces = 0;
        for (const Bo_ns::TListObject& entry : setup.Prefilter) {
            Hwinfo_ns::IHWPartInfo* part =
                database->GetPart(static_cast<std::uint32_t>(entry.GetID()));
            Bo_ns::TObjectsList mounts(u"BENCH_MNTIFS", nullptr);
            Qvlogic_ns::ListMountInterfaces(*database, part,
                                            Qvlogic_ns::PartModeBits(*database, part, 0), mounts);
            interfaces += mounts.Count();
        }
        benchmark::DoNotOptimize(interfaces);
    }
    state.SetItemsProcessed(state.iterations() * ConsoleTypes);
}
BENCHMARK(BM_MountInterfacesBaseline)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv)
{
    Platform::InitMainThread();
    Bo_ns::InitQXMData();
    Hwinfo_ns::RegisterHWInfoTypes();
    Qvd_ns::RegisterQVTypes();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    CurrentSetup.reset();
    benchmark::Shutdown();
    Bo_ns::DeinitQXMData();
    return 0;
}

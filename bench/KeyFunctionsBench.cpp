// Loading the key-function catalogue of a generated database: 1,000 and 10,000 functions in
// groups of 20 under two top-level groups, some groups listed under both, the filters drawn
// from a few repeated lists. The yardstick, measured in the same run, only parses the same
// member lists and resolves each id in the project's item register: the least any load does.
//
// Goals: a load at most 3 times its yardstick; from 1,000 to 10,000 functions the time grows
// with an exponent of at most 1.2.

#include <HWDB/XMLParser/Core/HWInfoTypes.h>
#include <HWDB/XMLParser/Database/GlobalHWInfoDB.h>
#include <HWDB/XMLParser/Database/HWInfoDB.h>
#include <HWDB/XMLParser/Database/HWInfoRoot.h>
#include <HWDB/XMLParser/Evaluator/StringParser.h>
#include <HWDB/XMLParser/Import/XMLImport.h>
#include <Platform/Threads/ThreadRegistry.h>
#include <QXMData/Class/QXMDataInit.h>
#include <QXMData/Core/ObjectsList.h>
#include <QXMData/Ids/ItemIDProvider.h>
#include <QXMData/Ids/ItemRegister.h>
#include <QXMData/Properties/QXMPropertyManager.h>
#include <QXMQVData/Keys/KeyFunctions.h>
#include <QXMQVData/Objects/QVClassRegistry.h>
#include <QXMQVData/Project/QVProject.h>

#include <benchmark/benchmark.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <set>
#include <string>
#include <vector>

namespace {

// Sets the shape of the catalogue: 1,000 functions make 50 groups and 10,000 make 500. The
// division rounds down, so a count that is not a multiple of 20 would leave its last functions
// defined but in no group.
constexpr std::uint32_t GroupSize = 20;
// Every tenth group is listed under both top-level groups.
constexpr std::uint32_t SharedEvery = 10;
// Picked by group number modulo 4, so G1 gets "P2, P3, P4" and G4 gets "P1, P2". Each name used
// here and in the denied lists has to be among the eight parts that GenerateDatabase defines.
const char* const PartLists[] = {"P1, P2", "P2, P3, P4", "P5", "P1, P6"};
// Picked by function number modulo 2. The names do not overlap with the allowed lists, so no part
// is both allowed by a group and denied by a function.
const char* const DeniedLists[] = {"P7", "P7, P8"};

// Builds the whole XML text in memory: first the constants, then the relation naming the two
// top-level groups, then one class per group and per function. Ids are dense and start at 1; for
// 1,000 functions the plain groups are G1 to G50 and the top-level ones G51 and G52.
std::string GenerateDatabase(std::uint32_t functions)
{
    const std::uint32_t groups = functions / GroupSize;
    std::string text = "<XML>\n<INFO Version=\"0x08020000\">Generated key functions</INFO>\n";
    text += "<CONSTANTS>\n";
    for (int part = 1; part <= 8; ++part)
        text += "<DEFINE type=\"PartType\" Name=\"P" + std::to_string(part) + "\" Value=\""
                + std::to_string(100 + part) + "\"/>\n";
    text += "<DEFINE type=\"KeyCarrierType\" Name=\"Panel\" Value=\"1\"/>\n";
    text += "<DEFINE type=\"KeyCarrierType\" Name=\"Fader\" Value=\"2\"/>\n";
    // Each function is defined twice with one name and one value: the relation and the member
    // lists use the KEYFUNCTION family of types, the class names further down use KeyFctsAll. The
    // groups below follow the same pattern, so a name or value changed in one type has to change
    // in the other.
    for (std::uint32_t i = 1; i <= functions; ++i) {
        const std::string n = std::to_string(i);
        text += "<DEFINE type=\"KEYFUNCTION\" Name=\"F" + n + "\" Value=\"" + n + "\"/>\n";
        text += "<DEFINE type=\"KeyFctsAll\" Name=\"F" + n + "\" Value=\"" + n + "\"/>\n";
    }
    // The bound takes in the two top-level groups, whose ids follow the last plain group.
    for (std::uint32_t g = 1; g <= groups + 2; ++g) {
        const std::string n = std::to_string(g);
        text += "<DEFINE type=\"KEYFUNCTIONGROUP\" Name=\"G" + n + "\" Value=\"" + n + "\"/>\n";
        text += "<DEFINE type=\"KeyFunctionGroupsAll\" Name=\"G" + n + "\" Value=\"" + n + "\"/>\n";
    }
    text += "</CONSTANTS>\n";
    // The two top-level groups are the last two ids.
    const std::string first = "G" + std::to_string(groups + 1);
    const std::string second = "G" + std::to_string(groups + 2);
    text += "<RELATION key=\"KFTreeRoot\" terms=\"KEYFUNCTIONGROUP." + first + ", KEYFUNCTIONGROUP."
            + second + "\"/>\n";
    std::string firstMembers;
    std::string secondMembers;
    // The lower half goes to the first top-level group and the upper half to the second, with
    // every tenth group in both. For 50 groups the first list holds 1 to 25 plus 30, 40 and 50,
    // which is 28 entries; the second holds 26 to 50 plus 10 and 20, which is 27. Joining the two
    // tests with "or" keeps a group from being listed twice in one list.
    for (std::uint32_t g = 1; g <= groups; ++g) {
        const std::string member = "KEYFUNCTIONGROUP.G" + std::to_string(g) + ",";
        if (g <= groups / 2 || g % SharedEvery == 0)
            firstMembers += member;
        if (g > groups / 2 || g % SharedEvery == 0)
            secondMembers += member;
    }
    auto groupClass = [](const std::string& name, const std::string& members,
                         const std::string& filter) {
        return "<XMLCLASS classname=\"KeyFunctionGroupsAll." + name
               + "\"><SUBBLOCK ID=\"1\" name=\"Values\"><PROPERTY name=\"Functions\" "
                 "type=\"QV5_XMLSTRING\" Value=\""
               + members + "\"/>" + filter + "</SUBBLOCK></XMLCLASS>\n";
    };
    auto property = [](const char* name, const std::string& value) {
        return std::string("<PROPERTY name=\"") + name + "\" type=\"QV5_XMLSTRING\" Value=\""
               + value + "\"/>";
    };
    text += groupClass(first, firstMembers, property("ModeFilter", "Panel"));
    text += groupClass(second, secondMembers, property("ModeFilter", "Fader, Panel"));
    for (std::uint32_t g = 1; g <= groups; ++g) {
        std::string members;
        // Consecutive blocks of 20: group 3 lists F41 to F60. No function falls into two groups.
        for (std::uint32_t i = 1; i <= GroupSize; ++i)
            members += "F" + std::to_string((g - 1) * GroupSize + i) + ",";
        text += groupClass("G" + std::to_string(g), members,
                           property("ModuleAllowed", PartLists[g % 4]));
    }
    for (std::uint32_t i = 1; i <= functions; ++i)
        text += "<XMLCLASS classname=\"KeyFctsAll.F" + std::to_string(i)
                + "\"><SUBBLOCK ID=\"1\" name=\"Values\">"
                + property("ModuleDenied", DeniedLists[i % 2]) + "</SUBBLOCK></XMLCLASS>\n";
    text += "</XML>\n";
    return text;
}

// Does not own the project. TCatalogueSetup sets it before the first load and clears it before the
// project is destroyed.
Qvd_ns::IQVProject* BenchProject = nullptr;

Qvd_ns::IQVProject* ActiveBenchProject()
{
    return BenchProject;
}

// The database and the project of one size, made once per size.
struct TCatalogueSetup
{
    // Prepares what both benchmarks need: imports the generated text, creates a project, loads the
    // catalogue once and collects the member lists. A failure is reported through Ok, which the
    // benchmarks must check before they measure.
    explicit TCatalogueSetup(std::uint32_t functions)
        : Functions(functions)
    {
        const std::filesystem::path folder =
            std::filesystem::temp_directory_path()
            / ("qxm-bench-keyfunctions-" + std::to_string(functions));
        std::filesystem::create_directories(folder / "xml");
        // The stream is a temporary, so the file is flushed and closed at the end of this
        // statement, before the import starts.
        std::ofstream(folder / "xml/master_test.xml", std::ios::trunc)
            << GenerateDatabase(functions);
        // None of the calls below is given the folder, so it becomes the working directory for the
        // import. The previous directory is restored before the folder is removed, so the process
        // is not left in a deleted directory.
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
        // The constant seed gives each run the same random sequence.
        std::mt19937 random(1);
        Project = std::make_unique<Qvd_ns::TQVProject>(nullptr, 2, nullptr, random);
        BenchProject = Project.get();
        Keyfunctions_ns::SetKeyFunctionsProjectSource(ActiveBenchProject);
        // Skipped if the import failed. The project source has to be in place by now, and the
        // nodes this load leaves behind are what the loop below reads.
        Ok = Ok && Keyfunctions_ns::LoadKeyFunctionsConfig(true);
        // The member lists as the load reads them, each group's once, for the yardstick.
        std::set<const Bo_ns::IItemIDProvider*> seen;
        for (std::int32_t g = 0;
             g < static_cast<std::int32_t>(Keyfunctions_ns::GetKeyFunctionStructInfoCount()); ++g) {
            const Keyfunctions_ns::TKFStructInfo& node =
                Keyfunctions_ns::GetKeyFunctionStructInfo(g);
            // The insertion comes last in the condition, so nodes of another kind or without a
            // provider do not enter the set. A group reached through both top-level groups has one
            // provider and contributes its list once.
            if (node.Kind != Keyfunctions_ns::kfkGroup || !node.Provider
                || !seen.insert(node.Provider).second)
                continue;
            Bo_ns::IQXMPropertyManager* manager = node.Provider->GetPropertyManager();
            if (manager && manager->HasProperty(u"Functions", false))
                Lists.push_back(manager->GetPropertyText(u"Functions", nullptr, u""));
        }
    }
    // Takes things down in reverse: the configuration and the project source go while the project
    // still exists, and the database is released after the project.
    ~TCatalogueSetup()
    {
        Keyfunctions_ns::ClearKeyFunctionsConfig();
        Keyfunctions_ns::SetKeyFunctionsProjectSource(nullptr);
        BenchProject = nullptr;
        Project.reset();
        (void)Hwinfo_ns::ReleaseHWDB();
    }

    std::uint32_t Functions;
    bool Ok = false;
    std::unique_ptr<Qvd_ns::TQVProject> Project;
    // Texts are fetched during setup, so the baseline's time covers parsing and resolving but not
    // reading properties.
    std::vector<Platform::UString> Lists;
};

// One size at a time: the database is the process's one.
std::unique_ptr<TCatalogueSetup> CurrentSetup;

// The benchmark library may call a benchmark function several times while it looks for an
// iteration count; keeping the setup spares a new import for each call of the same size.
TCatalogueSetup& Setup(std::uint32_t functions)
{
    if (!CurrentSetup || CurrentSetup->Functions != functions) {
        // The old setup must be gone before the new one is built. With the assignment alone, the
        // old destructor would run after the new constructor, and would clear the configuration
        // and BenchProject and release the database just made.
        CurrentSetup.reset();
        CurrentSetup = std::make_unique<TCatalogueSetup>(functions);
    }
    return *CurrentSetup;
}

void BM_LoadCatalogue(benchmark::State& state)
{
    TCatalogueSetup& setup = Setup(static_cast<std::uint32_t>(state.range(0)));
    if (!setup.Ok) {
        state.SkipWithError("the generated database did not load");
        return;
    }
    for (auto _ : state)
        benchmark::DoNotOptimize(Keyfunctions_ns::LoadKeyFunctionsConfig(true));
    // Read after the last load; they describe the size of the result, so a change in speed can be
    // told apart from a change in content.
    state.counters["nodes"] = Keyfunctions_ns::GetKeyFunctionStructInfoCount();
    state.counters["part_sets"] = Keyfunctions_ns::GetPartTypeSetCount();
    state.counters["carrier_sets"] = Keyfunctions_ns::GetKeyCarrierTypeSetCount();
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_LoadCatalogue)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

// Parsing the member lists of every group node and resolving each id: what a load cannot do
// without.
void BM_ParseAndResolveBaseline(benchmark::State& state)
{
    TCatalogueSetup& setup = Setup(static_cast<std::uint32_t>(state.range(0)));
    if (!setup.Ok) {
        state.SkipWithError("the generated database did not load");
        return;
    }
    Bo_ns::IHWInfoDB* database = Hwinfo_ns::GlobalHWInfoDB();
    Bo_ns::TItemRegister* items = setup.Project->AsIR();
    for (auto _ : state) {
        std::size_t found = 0;
        for (const Platform::UString& text : setup.Lists) {
            // A new list for each text, so members of one group are not resolved again with the
            // next.
            Bo_ns::TObjectsList members(u"Baseline", nullptr);
            (void)Hwinfo_ns::ParseValueList(
                text, members, dynamic_cast<Bo_ns::IQXMClass*>(database), u',', u"KEYFUNCTION",
                false, nullptr, Keyfunctions_ns::KeyFunctionValueTypeName,
                Keyfunctions_ns::IsKeyFunctionPrefix);
            for (const Bo_ns::TListObject& member : members) {
                const Platform::UString& name = member.GetCaption();
                // The part of the caption before the dot selects the type: "KEYFUNCTIONGROUP.G12"
                // gives "KEYFUNCTIONGROUP". Without a dot, find returns npos and substr keeps the
                // whole caption. The comparison binds tighter than the addition, so each resolved
                // member adds one.
                found += items->FindProviderByTypeName(
                             Keyfunctions_ns::KeyFunctionValueTypeName(
                                 Platform::UStringView(name).substr(0, name.find(u'.'))),
                             static_cast<std::uint32_t>(member.GetID()))
                         != nullptr;
            }
        }
        benchmark::DoNotOptimize(found);
    }
    // Counts functions, as the load benchmark does, so the two item rates compare directly.
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_ParseAndResolveBaseline)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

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
    // Destroyed here by hand, because as a namespace-scope object it would otherwise live until
    // after main, when DeinitQXMData has already run.
    CurrentSetup.reset();
    benchmark::Shutdown();
    Bo_ns::DeinitQXMData();
    return 0;
}

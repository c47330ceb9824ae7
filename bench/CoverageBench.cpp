// The coverage view's full build (details on) of a generated project of 10,000 objects spread
// over the 48 data classes the view counts, against a plain walk of the same objects that
// asks each for its search properties, both in one run so the ratio compares like with like.

#include <Components/QXMObjectEditor/Core/Actions/ParamTypes.h>
#include <Components/QXMObjectEditor/Core/Controller/ControllerMode.h>
#include <Platform/Text/Format.h>
#include <Platform/Threads/ThreadRegistry.h>
#include <QXMData/Class/QXMDataInit.h>
#include <QXMData/Core/ObjectsList.h>
#include <QXMData/Properties/PropertyInfo.h>
#include <QXMData/Properties/StandardDescriptors.h>
#include <QXMData/Properties/StorageDescriptor.h>
#include <QXMQVData/Objects/QVObject.h>
#include <QXMQVData/TestSupport/TestDevice.h>
#include <QXMQVLogic/Views/Coverage/ObjectValidationDump.h>
#include <QXMQVLogic/Views/Coverage/ValidationBaseNode.h>
#include <QXMQVLogic/Views/EditControllerValidation.h>

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <memory>
#include <vector>

namespace {

// Returns fractional seconds, so a build of 2.5 ms comes back as 0.0025. The steady clock cannot
// jump when the system time is adjusted.
double SecondsSince(std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

/// An object of one of the counted classes, with a number and a text to tell it apart.
class TCoverageBenchObject : public Qvd_ns::TQVObject
{
public:
    QXM_BLOCK_CLASS_NAME("Bench::TCoverageBenchObject")

    TCoverageBenchObject(Bo_ns::IBlockObject* parent, const char16_t* className)
        : TQVObject(parent, 0, false, 0)
        , FClassName(className)
    {
        SetGroupIndex(u"Main", 1);
        Bo_ns::TQXMPropertyInfoTypesEx properties[] = {
            {u"Level", Bo_ns::ttypUInt8(), Bo_ns::tstorProperty(), Bo_ns::taccReadWrite(),
             Bo_ns::tpresDefault()},
            {u"Mode", Bo_ns::ttypUInt16(), Bo_ns::tstorProperty(), Bo_ns::taccReadWrite(),
             Bo_ns::tpresDefault()},
            {u"Name", Bo_ns::ttypString127(), Bo_ns::tstorProperty(), Bo_ns::taccReadWrite(),
             Bo_ns::tpresDefault()},
        };
        for (Bo_ns::TQXMPropertyInfoTypesEx& info : properties)
            (void)AddProperty(info, u"Main");
    }
    // Returns the name handed to the constructor, so this one C++ type can stand in for each class
    // name that the benchmark takes from ValidationClassNames().
    Platform::UString GetClassName() const override { return FClassName; }

private:
    Platform::UString FClassName;
};

/// The objects' plain walk: depth first, each project object asked for its search properties.
std::uint32_t Walk(Bo_ns::IBlockObject& object, Bo_ns::TObjectsList& list)
{
    std::uint32_t asked = 0;
    if (auto* project = dynamic_cast<Qvd_ns::TQVObject*>(&object)) {
        // Emptied before each query, so the list holds one object's properties at a time and does
        // not grow over the walk.
        list.Clear();
        (void)project->GetSearchProperties(list);
        ++asked;
    }
    // Children are visited even when the node itself is no TQVObject and was not asked. The test
    // also comes before the child map is dereferenced.
    if (object.HasChilds()) {
        for (Bo_ns::IBlockObject* child : *object.GetChildMap())
            asked += Walk(*child, list);
    }
    return asked;
}

// Builds the object tree once, outside the timed loop, then times the coverage build and the plain
// walk by turns in each iteration. Google Benchmark's own time covers both together; the counters
// tell them apart.
void BM_CoverageBuildAgainstSearchPropertyWalk(benchmark::State& state)
{
    constexpr std::uint32_t ObjectCount = 10000;
    Qxm_ctrls::InitParamTypeInfos();
    Testing::TTestProject project;
    const auto classes = Qvlogic_ns::ValidationClassNames();
    // Locals are destroyed in reverse order, so the objects go before their groups and the groups
    // before the project. Each parent thus outlives its children.
    std::vector<std::unique_ptr<Qvd_ns::TQVObject>> groups;
    std::vector<std::unique_ptr<TCoverageBenchObject>> objects;
    for (std::size_t group = 0; group < classes.size(); ++group)
        groups.push_back(std::make_unique<Qvd_ns::TQVObject>(&project, 0, false, 0));
    for (std::uint32_t index = 0; index < ObjectCount; ++index) {
        // Deals the objects out in turn. With 48 classes, 10,000 = 48 * 208 + 16, so the first 16
        // groups get 209 objects and the others 208.
        const std::size_t group = index % classes.size();
        auto& object = *objects.emplace_back(
            std::make_unique<TCoverageBenchObject>(groups[group].get(), classes[group]));
        (void)object.SetID(index, 0);
        (void)object.SetPropValue(u"Level", static_cast<unsigned char>(index % 7));
        (void)object.SetPropValue(u"Mode", static_cast<unsigned short>(index % 3));
        // Only every fifth object, 2,000 in all, is given a name; the rest keep the property as it
        // was created.
        if (index % 5 == 0)
            (void)object.SetPropValue(u"Name", Platform::Format(u"Object %u", index));
    }
    Qvlogic_ns::TEditControllerValidation coverage(nullptr, nullptr);
    coverage.SetShowDetails(true);
    coverage.SetEditMode(Qxm_ctrls::TQXMControllerMode::cmEdit);
    coverage.SetContext(&project, true, nullptr);

    Bo_ns::TObjectsList plain(u"plain", nullptr);
    double buildSeconds = 0;
    double walkSeconds = 0;
    std::uint32_t asked = 0;
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        coverage.UpdateObjectsList();
        buildSeconds += SecondsSince(start);

        start = std::chrono::steady_clock::now();
        // Assigned, not added up, so the counter shows the objects asked in one walk. The groups
        // are TQVObjects too and are asked along with their children.
        asked = Walk(project, plain);
        walkSeconds += SecondsSince(start);
        benchmark::DoNotOptimize(plain.Count());
    }
    // The table must hold exactly one build's worth after any number of iterations; too few or too
    // many entries mark the run as failed.
    if (Qvlogic_ns::DumpTable().size() != ObjectCount)
        state.SkipWithError("the build did not analyse every object");
    const double runs = static_cast<double>(state.iterations());
    state.counters["objects"] = static_cast<double>(Qvlogic_ns::DumpTable().size());
    state.counters["walked"] = static_cast<double>(asked);
    state.counters["rows"] = static_cast<double>(coverage.GetElementCount(nullptr, true, true));
    // Mean per iteration: 0.5 s summed over 10 iterations gives 50 ms.
    state.counters["build_ms"] = buildSeconds / runs * 1e3;
    state.counters["walk_ms"] = walkSeconds / runs * 1e3;
    // Both sums span the same iterations, so the count cancels out. A walk time of zero reports 0
    // instead of dividing by it.
    state.counters["ratio"] = walkSeconds > 0 ? buildSeconds / walkSeconds : 0;
    // Comes after the row count is read, and while the project and the parameter type infos still
    // exist.
    coverage.SetEditMode(Qxm_ctrls::TQXMControllerMode::cmOff);
    Qxm_ctrls::DeinitParamTypeInfos();
}
BENCHMARK(BM_CoverageBuildAgainstSearchPropertyWalk)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv)
{
    (void)setenv("QXM_DEBUG_OUTPUT", "0", 1);
    Platform::InitMainThread();
    // Must precede the benchmarks, which create project objects; the matching DeinitQXMData runs
    // after the last of them has returned.
    Bo_ns::InitQXMData();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    Bo_ns::DeinitQXMData();
    return 0;
}

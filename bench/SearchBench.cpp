// The object search over a project of 10 000 objects. First the controller's search ("MIC",
// titles, comments and properties) over objects of 20 properties each, all its slices, against
// a plain walk that only reads each object's label: the ratio is what the searchables and the
// property matching cost over the walk itself; the longest slice is what the main thread is
// held at a time. Then the search pane's search as the user presses the
// button, against the controller's search called without the pane, so that ratio is the
// pane's own share.

#include "QtBenchMain.h"

#include <Components/QXMObjectEditor/Core/Controller/ControllerMode.h>
#include <Platform/Loop/EventLoop.h>
#include <Platform/Text/CaseMapping.h>
#include <QXMData/Core/BlockIOScope.h>
#include <QXMData/Core/BlockObject.h>
#include <QXMData/Filters/BlockFilter.h>
#include <QXMData/Properties/PropertyData.h>
#include <QXMData/Properties/PropertyInfo.h>
#include <QXMData/Properties/StandardDescriptors.h>
#include <QXMData/Properties/StorageDescriptor.h>
#include <QXMQVData/Devices/BaseDeviceIntf.h>
#include <QXMQVData/Objects/QVObject.h>
#include <QXMQVData/Project/QVProject.h>
#include <QXMQVLogic/TestSupport/ControllerFixture.h>
#include <QXMQVLogic/Views/EditControllerSearch.h>
#include <Quorvel/Panes/SearchFrm.h>

#include <QLineEdit>
#include <QWidget>

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int ObjectCount = 10000;
constexpr int PropertyCount = 20;

double SecondsSince(std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

/// A titled project object; every tenth title holds "PGM", every tenth other one "MIC".
class TBenchItem : public Qvd_ns::TQVObject
{
public:
    QXM_BLOCK_CLASS_NAME("Bench::TBenchItem")

    TBenchItem(Bo_ns::IBlockObject* parent, std::uint32_t id, int properties)
        : Qvd_ns::TQVObject(parent, 0, false, 0)
    {
        (void)SetID(id, 0);
        // Ids run from 1000 to 10999, so 1000 titles start with PGM (1000, 1010, ...), 1000 with
        // Mic (1005, 1015, ...) and 8000 with Aux. The mixed case of "Mic" means that a search for
        // "MIC" finds it only when case is folded.
        const char* word = id % 10 == 0 ? "PGM " : id % 10 == 5 ? "Mic " : "Aux ";
        (void)SetLabel(Platform::Utf8ToUString(word + std::to_string(id)));
        if (properties == 0)
            return;
        SetGroupIndex(u"Main", 1);
        // With 20 properties, the sum of id and index reaches a multiple of 100 for ids ending in
        // 00 or 81 to 99, once each: id 1095 holds the text in Field5, since 1095 + 5 = 1100. That
        // makes 2000 objects with a matching value, of which those ending in 85 and 95 already
        // match by title, leaving 1800 that only a property search can find.
        for (int index = 0; index < properties; ++index) {
            const Platform::UString name = Platform::Utf8ToUString("Field" + std::to_string(index));
            Bo_ns::TQXMPropertyInfoTypesEx info(name.c_str(), Bo_ns::ttypString127(),
                                                Bo_ns::tstorProperty(), Bo_ns::taccReadWrite(),
                                                Bo_ns::tpresDefault());
            (void)AddProperty(info, u"Main");
            // One value in a hundred holds the text.
            const std::string value = (id + index) % 100 == 0 ? "Amic feed" : "Line level";
            (void)SetPropertyValue(name, Bo_ns::TQXMPropertyData(Platform::Utf8ToUString(value)));
        }
    }
    void DoIOObject(Bo_ns::TBlockFilter*& filter) override
    {
        // The scope needs a name: it has to stay alive while the property list is processed, and
        // an unnamed temporary would be destroyed before the next statement.
        const Bo_ns::TBlockIOScope values(*this, filter, u"Values", 1, 0);
        (void)filter->DoIOPropertyList(*this);
    }
    Platform::UString GetTypeText() const override { return u"Item"; }
};

// Borrows the controller test fixture as a ready project outside the test runner. The benchmarks
// construct it directly and call no SetUp, so the constructor below relies on Device being there
// once the base class is constructed.
class TSearchProject : public Testing::TControllerFixture
{
public:
    explicit TSearchProject(int properties)
    {
        auto* device = Device->AsQVO()->AsBO();
        for (int index = 0; index < ObjectCount; ++index)
            Items.push_back(std::make_unique<TBenchItem>(
                device, static_cast<std::uint32_t>(index + 1000), properties));
    }
    // The items were created with the fixture's device as parent, so they are destroyed here,
    // before the base destructor runs.
    ~TSearchProject() override { Items.clear(); }
    // Overridden only so that the class can be instantiated; no test is run through it.
    void TestBody() override {}
    Bo_ns::IBlockObject* Root() { return Project->AsQVO()->AsBO(); }

    std::vector<std::unique_ptr<TBenchItem>> Items;
};

/// The baseline: every object below the root, its label read and tested.
int CountLabelHits(Bo_ns::IBlockObject* object, const Platform::UString& text)
{
    // Only the label is folded to upper case, so the text must be passed in upper case already. An
    // object without the edit interface adds nothing itself, but its children are still visited; a
    // null child map ends the descent.
    int hits = 0;
    if (auto* edit = dynamic_cast<Bo_ns::IQXMEditObject*>(object))
        hits += Platform::UpperCase(edit->GetLabel()).find(text) != Platform::UString::npos;
    if (const Bo_ns::TBlockObjectSet* children = object->GetChildMap())
        for (Bo_ns::IBlockObject* child : *children)
            hits += CountLabelHits(child, text);
    return hits;
}

void BM_SearchAgainstLabelWalk(benchmark::State& state)
{
    // The project is built once, outside the loop, so its 10,000 objects with 200,000 properties
    // cost nothing in the measured seconds.
    TSearchProject project(PropertyCount);
    Qvlogic_ns::TEditControllerSearch search(nullptr, nullptr);
    search.SetEditMode(Qxm_ctrls::TQXMControllerMode::cmEdit);
    Bo_ns::IBlockObject* root = project.Root();
    search.SetContext(root, false, nullptr);
    search.SetSearchText(u"MIC");
    double searchSeconds = 0;
    double walkSeconds = 0;
    double longestSlice = 0;
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        // This call is timed as the first slice. Its return value is not the final count; the hits
        // are read from the results once the queue has been worked off.
        std::int32_t hits = search.OnSearch();
        double slice = SecondsSince(start);
        searchSeconds += slice;
        longestSlice = std::max(longestSlice, slice);
        // The rest of the search runs from the main-thread queue, slice by slice.
        while (search.IsSearching()) {
            start = std::chrono::steady_clock::now();
            // False means that nothing was run for this search, so the loop ends instead of
            // spinning on a search that still reports itself as running.
            if (!Platform::MainThread::RunQueuedNow(&search))
                break;
            slice = SecondsSince(start);
            searchSeconds += slice;
            longestSlice = std::max(longestSlice, slice);
        }
        hits = static_cast<std::int32_t>(search.GetResults().size());
        start = std::chrono::steady_clock::now();
        const int labels = CountLabelHits(root, u"MIC");
        walkSeconds += SecondsSince(start);
        // Guards against measuring a search that found too little. The walk must see at least the
        // 1000 Mic titles, and the search must find more than the walk does, which shows that
        // matches outside the labels were found too.
        if (labels < ObjectCount / 10 || hits <= labels) {
            state.SkipWithError("the hits are not the expected ones");
            return;
        }
    }
    const double runs = static_cast<double>(state.iterations());
    state.counters["search_ms"] = searchSeconds / runs * 1e3;
    // The longest slice is the maximum over all iterations, so unlike the two sums it is not
    // divided by the number of runs.
    state.counters["slice_max_ms"] = longestSlice * 1e3;
    state.counters["walk_ms"] = walkSeconds / runs * 1e3;
    state.counters["ratio"] = walkSeconds > 0 ? searchSeconds / walkSeconds : 0;
}
// The time column covers the search and the walk together; only the counters tell them apart.
BENCHMARK(BM_SearchAgainstLabelWalk)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_PaneSearchAgainstControllerSearch(benchmark::State& state)
{
    // No properties here: the hits come from the titles, which keeps the controller's share small
    // and lets any extra work of the pane stand out in the ratio.
    TSearchProject project(0);
    QWidget host;
    host.resize(300, 400);
    std::unique_ptr<Quorvel_ns::TBaseFrame> frame(
        Quorvel_ns::CreateFrameOf<Quorvel_ns::TSearchFrm>(&host));
    auto* pane = dynamic_cast<Quorvel_ns::TSearchFrm*>(frame.get());
    // The pane gets its text through the edit field, as if typed, while the bare controller gets
    // the same text by a direct call below.
    pane->Edit1->setText(QStringLiteral("pgm"));
    host.show();
    Qvlogic_ns::TEditControllerSearch bare(nullptr, nullptr);
    bare.SetEditMode(Qxm_ctrls::TQXMControllerMode::cmEdit);
    bare.SetSearchText(u"pgm");
    double paneSeconds = 0;
    double bareSeconds = 0;
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        Qvlogic_ns::TEditControllerSearch& own = *pane->GetController();
        (void)own.PerformAction(Qvlogic_ns::TEditControllerSearch::SearchAction, nullptr);
        // The condition does the work: each pass runs queued work of this controller until the
        // search is over or nothing is left to run. The body stays empty.
        while (own.IsSearching() && Platform::MainThread::RunQueuedNow(&own)) {
        }
        paneSeconds += SecondsSince(start);
        start = std::chrono::steady_clock::now();
        (void)bare.OnSearch();
        while (bare.IsSearching() && Platform::MainThread::RunQueuedNow(&bare)) {
        }
        const auto hits = static_cast<std::int32_t>(bare.GetResults().size());
        bareSeconds += SecondsSince(start);
        // Both searches must agree on the number of hits, and that number must be at least the
        // 1000 PGM titles; otherwise the ratio would compare different work.
        if (hits < ObjectCount / 10
            || pane->GetController()->GetResults().size() != static_cast<std::size_t>(hits)) {
            state.SkipWithError("the hits differ");
            return;
        }
    }
    const double runs = static_cast<double>(state.iterations());
    state.counters["pane_ms"] = paneSeconds / runs * 1e3;
    state.counters["bare_ms"] = bareSeconds / runs * 1e3;
    state.counters["ratio"] = bareSeconds > 0 ? paneSeconds / bareSeconds : 0;
}
BENCHMARK(BM_PaneSearchAgainstControllerSearch)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

// The variable is set before the benchmark runner starts, and the last argument makes it replace a
// value inherited from the environment.
int main(int argc, char** argv)
{
    ::setenv("QXM_DEBUG_OUTPUT", "0", 1);
    return RunQtBenchmarks(argc, argv);
}

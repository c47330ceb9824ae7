// The hardware-parts tree on the compiled-in database with 2 000 part rows in 40 groups below
// one root keyword (the rows name the fixture's parts in turn, so every row is a part with
// its definition, mode and item status).
//
// Build: the whole tree, every group expanded, against reading the terms of the same 41
// keywords alone; the ratio shows what resolving, captions, item status and the framework's
// lists add to the database's own reading.
//
// Picture tick: one timer tick of the tree (taking the smallest pending part, asking the
// painter, adding the picture, refreshing) with a painter that costs nothing, so the figure is
// the controller's own share of a tick; the painter's share is that of its SetPartView and
// PaintTo, which the painter's own benchmark measures.

#include <Components/QXMObjectEditor/Core/Actions/ParamTypes.h>
#include <Components/QXMObjectEditor/Core/Controller/ControllerMode.h>
#include <HWDB/XMLParser/Core/HWInfoTypes.h>
#include <HWDB/XMLParser/Database/HWInfoDB.h>
#include <HWDB/XMLParser/Database/HWInfoRoot.h>
#include <Platform/Text/Format.h>
#include <Platform/Threads/ThreadRegistry.h>
#include <Platform/Ui/ImageFactory.h>
#include <QXMData/Class/QXMDataInit.h>
#include <QXMData/Core/BlockObject.h>
#include <QXMData/Core/ObjectsList.h>
#include <QXMData/HWInfo/HWInfoDBIntf.h>
#include <QXMData/HWInfo/HWInfoDBLinkBO.h>
#include <QXMQVLogic/QVControls/CtrlHWPartData.h>
#include <QXMQVLogic/QVControls/CtrlHWPartsTree.h>
#include <QXMQVLogic/QVControls/EditCtrlInitRecords.h>
#include <QXMQVLogic/QVControls/PartPictureRendererIntf.h>
#include <QXMQVLogic/QVControls/ProductControlClasses.h>

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <iterator>
#include <memory>

namespace {

constexpr int Groups = 40;
constexpr int PartsPerGroup = 50;
constexpr const char16_t* RootKeyword = u"BENCH_PARTS_ROOT";
// Part types of the fixture that have parts.
constexpr const char16_t* PartTerms[] = {
    u"PARTTYPE.TESTCORE",     u"PARTTYPE.TESTIO",   u"PARTTYPE.TESTLEVELS", u"PARTTYPE.TESTFADER",
    u"PARTTYPE.TESTCHANNELS", u"PARTTYPE.TESTDESK", u"PARTTYPE.TESTFRAME",  u"PARTTYPE.TESTCARD"};

double SecondsSince(std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

Platform::UString GroupKeyword(int group)
{
    return Platform::Format(u"BENCH_GROUP_%02d", group);
}

class TSizedBitmap : public Platform::Ui::IBitmap
{
public:
    std::int32_t GetWidth() const override { return 60; }
    std::int32_t GetHeight() const override { return 120; }
    std::uint32_t GetBitsPerPixel() const override { return 32; }
};

/// A painter that shows every part at once and paints nothing.
class TFreePainter : public Qvlogic_ns::IQXMPartPictureRenderer
{
public:
    void Setup(const Qvlogic_ns::TPartPictureSetup& /*setup*/) override {}
    void SetDataBase(Bo_ns::IHWInfoDB* /*database*/) override {}
    bool SetPartView(Hwinfo_ns::IHWPartInfo* part, double /*factor*/) override
    {
        return part != nullptr;
    }
    std::shared_ptr<Platform::Ui::IBitmap> PaintTo(std::int32_t, std::int32_t) override
    {
        return std::make_shared<TSizedBitmap>();
    }
};

/// The compiled-in database with the root keyword, its groups and their part rows.
struct TPartsDatabase
{
    TPartsDatabase()
    {
        Hwinfo_ns::RegisterHWInfoTypes();
        Qxm_ctrls::InitParamTypeInfos();
        // The tree's nodes are its own copies, cloned through the broker as the program does.
        Qvlogic_ns::RegisterProductControlClasses();
        Database = dynamic_cast<Hwinfo_ns::THWInfoDBImpl*>(
            Hwinfo_ns::CreateHWDB(1u << Hwinfo_ns::hsrcCompiledIn, u"HWInfo.qhi"));
        auto* dataSet = Database
                            ? dynamic_cast<Hwinfo_ns::THWInfoRoot*>(Database->GetActiveDataSet())
                            : nullptr;
        if (!dataSet)
            return;
        Hwinfo_ns::THWRelations& relations = dataSet->GetRelations();
        for (int group = 0; group < Groups; ++group) {
            (void)relations.AddKeyTerm(RootKeyword, GroupKeyword(group));
            for (int part = 0; part < PartsPerGroup; ++part) {
                const int term =
                    (group * PartsPerGroup + part) % static_cast<int>(std::size(PartTerms));
                (void)relations.AddKeyTerm(GroupKeyword(group), PartTerms[term]);
            }
        }
        Link = std::make_unique<Bo_ns::THWInfoDBLinkBO>(Database);
    }
    ~TPartsDatabase()
    {
        Link.reset();
        (void)Hwinfo_ns::ReleaseHWDB();
        Qxm_ctrls::DeinitParamTypeInfos();
        Hwinfo_ns::UnregisterHWInfoTypes();
    }

    std::unique_ptr<Qvlogic_ns::TCtrlHWPartsTree> MakeTree() const
    {
        const Qvlogic_ns::TCtrlHWPartsTreeInit init({}, RootKeyword);
        auto tree = std::make_unique<Qvlogic_ns::TCtrlHWPartsTree>(nullptr, &init);
        tree->SetEditMode(Qxm_ctrls::TQXMControllerMode::cmEdit);
        tree->SetContext(Link.get(), true, nullptr);
        return tree;
    }

    Hwinfo_ns::THWInfoDBImpl* Database = nullptr;
    std::unique_ptr<Bo_ns::THWInfoDBLinkBO> Link;
};

void BM_PartsTreeBuildAgainstKeyTerms(benchmark::State& state)
{
    TPartsDatabase fixture;
    if (!fixture.Link) {
        state.SkipWithError("no compiled-in database");
        return;
    }
    double buildSeconds = 0;
    double termsSeconds = 0;
    std::int32_t rows = 0;
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        std::unique_ptr<Qvlogic_ns::TCtrlHWPartsTree> tree = fixture.MakeTree();
        rows = tree->GetElementCount(nullptr, true, false);
        buildSeconds += SecondsSince(start);
        tree->SetEditMode(Qxm_ctrls::TQXMControllerMode::cmOff);

        start = std::chrono::steady_clock::now();
        std::uint32_t terms = 0;
        Bo_ns::TObjectsList root(u"BenchRoot", nullptr);
        terms += fixture.Database->GetKeyTerms(RootKeyword, root, nullptr);
        for (int group = 0; group < Groups; ++group) {
            Bo_ns::TObjectsList list(u"BenchGroup", nullptr);
            terms += fixture.Database->GetKeyTerms(GroupKeyword(group), list, nullptr);
        }
        benchmark::DoNotOptimize(terms);
        termsSeconds += SecondsSince(start);
    }
    if (rows != Groups * (PartsPerGroup + 1))
        state.SkipWithError("the tree did not list every group and part");
    const double runs = static_cast<double>(state.iterations());
    state.counters["rows"] = rows;
    state.counters["build_ms"] = buildSeconds / runs * 1e3;
    state.counters["keyterms_ms"] = termsSeconds / runs * 1e3;
    state.counters["ratio"] = termsSeconds > 0 ? buildSeconds / termsSeconds : 0;
}
BENCHMARK(BM_PartsTreeBuildAgainstKeyTerms)->Unit(benchmark::kMillisecond);

void BM_PartsTreePictureTick(benchmark::State& state)
{
    TPartsDatabase fixture;
    if (!fixture.Link) {
        state.SkipWithError("no compiled-in database");
        return;
    }
    Qvlogic_ns::TCtrlHWPartsTree::SetPictureRendererFactory(
        [] { return std::make_unique<TFreePainter>(); });
    std::unique_ptr<Qvlogic_ns::TCtrlHWPartsTree> tree;
    std::int64_t ticks = 0;
    for (auto _ : state) {
        state.PauseTiming();
        // A fresh tree each round, its rows asking for their pictures as a view does.
        tree = fixture.MakeTree();
        tree->SetCompatibleOnly(false);
        for (std::int32_t i = 0; i < tree->GetElementCount(nullptr, true, false); ++i) {
            auto* node =
                dynamic_cast<Qvlogic_ns::TCtrlHWPartData*>(tree->GetElementObject(nullptr, i));
            std::int32_t flags = 0;
            if (node && node->GetPartDefinition())
                (void)tree->GetElementImageIndex(node, 0, flags);
        }
        state.ResumeTiming();
        while (tree->GetPictureTimer().Enabled()) {
            tree->DrawNextPicture();
            ++ticks;
        }
    }
    tree.reset();
    Qvlogic_ns::TCtrlHWPartsTree::SetPictureRendererFactory(nullptr);
    state.SetItemsProcessed(ticks);
    state.counters["us_per_tick"] = benchmark::Counter(
        static_cast<double>(ticks), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["ticks_per_round"] =
        static_cast<double>(ticks) / static_cast<double>(state.iterations());
}
// Each round builds a tree untimed, so the rounds are counted rather than timed out.
BENCHMARK(BM_PartsTreePictureTick)->Iterations(20)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv)
{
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

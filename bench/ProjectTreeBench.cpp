// The project tree's fill of a generated project of about 10,000 objects (the project, 10
// devices' worth of nodes with 10 sub-nodes of 99 leaves each), every level listed as the
// tree's one-pass fill does, against the bare walk of the same tree objects into one plain
// list, both in one run so the ratio compares like with like. And the messages pane's fill
// of 5,000 project results against a plain walk of the same result list.

#include <Components/QXMObjectEditor/Core/Actions/ParamTypes.h>
#include <Components/QXMObjectEditor/Core/Controller/ControllerMode.h>
#include <Platform/Threads/ThreadRegistry.h>
#include <QXMData/Class/QXMDataInit.h>
#include <QXMData/Core/ObjectsList.h>
#include <QXMData/Core/TreeObject.h>
#include <QXMData/Results/ResultInfo.h>
#include <QXMData/Results/ResultInfos.h>
#include <QXMQVData/Objects/QVObject.h>
#include <QXMQVData/ProjectData/ExtraData.h>
#include <QXMQVData/TestSupport/TestDevice.h>
#include <QXMQVLogic/Project/CtrlQVProjectTree.h>
#include <QXMQVLogic/Views/EditControllerMessages.h>

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <memory>
#include <vector>

namespace {

double SecondsSince(std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

/// A tree node of the generated project with the children it owns.
class TBenchNode : public Qvd_ns::TQVObject, public Bo_ns::TTreeObject
{
public:
    QXM_BLOCK_CLASS_NAME("Bench::TBenchNode")

    explicit TBenchNode(Bo_ns::IBlockObject* parent)
        : TQVObject(parent, 0, false, 0)
    {}
    Platform::UString GetTypeText() const override { return u"Node"; }
    std::int32_t GetTreeChildCount() const override
    {
        return static_cast<std::int32_t>(Children.size());
    }
    Bo_ns::IBlockObject* GetTreeChild(std::int32_t index) const override
    {
        return Children[static_cast<std::size_t>(index)].get();
    }
    TBenchNode& Add() { return *Children.emplace_back(std::make_unique<TBenchNode>(this)); }

    std::vector<std::unique_ptr<TBenchNode>> Children;
};

class TBenchProject : public Testing::TTestProject, public Bo_ns::TTreeObject
{
public:
    std::int32_t GetTreeChildCount() const override { return Root.GetTreeChildCount(); }
    Bo_ns::IBlockObject* GetTreeChild(std::int32_t index) const override
    {
        return Root.GetTreeChild(index);
    }

    TBenchNode Root{nullptr};
};

/// Every edit object below the tree object, depth first, as the plain yardstick.
void Walk(const Bo_ns::ITreeObject& tree, Bo_ns::TObjectsList& list)
{
    const std::int32_t count = tree.GetTreeChildCount();
    for (std::int32_t index = 0; index < count; ++index) {
        Bo_ns::IBlockObject* child = tree.GetTreeChild(index);
        if (auto* object = dynamic_cast<Bo_ns::IQXMEditObject*>(child))
            list.Add(Bo_ns::TListObject(object));
        if (auto* subtree = dynamic_cast<Bo_ns::ITreeObject*>(child))
            Walk(*subtree, list);
    }
}

void BM_FillTreeAgainstTreeObjectWalk(benchmark::State& state)
{
    Qxm_ctrls::InitParamTypeInfos();
    TBenchProject project;
    for (int device = 0; device < 10; ++device) {
        TBenchNode& top = project.Root.Add();
        for (int node = 0; node < 10; ++node) {
            TBenchNode& middle = top.Add();
            for (int leaf = 0; leaf < 99; ++leaf)
                (void)middle.Add();
        }
    }
    Qvlogic_ns::TCtrlQVProjectTree tree(nullptr, nullptr);
    tree.SetEditMode(Qxm_ctrls::TQXMControllerMode::cmEdit);
    tree.SetContext(&project, true, nullptr);

    Bo_ns::TObjectsList plain(u"plain", nullptr);
    double fillSeconds = 0;
    double walkSeconds = 0;
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        tree.UpdateObjectsList();
        fillSeconds += SecondsSince(start);

        start = std::chrono::steady_clock::now();
        plain.Clear();
        plain.Add(Bo_ns::TListObject(static_cast<Bo_ns::IQXMEditObject*>(&project)));
        Walk(project, plain);
        walkSeconds += SecondsSince(start);
        benchmark::DoNotOptimize(plain.Count());
    }
    const std::int32_t listed = tree.GetElementCount(nullptr, true, true);
    if (listed != static_cast<std::int32_t>(plain.Count()))
        state.SkipWithError("the tree did not list every object");
    const double runs = static_cast<double>(state.iterations());
    state.counters["objects"] = static_cast<double>(plain.Count());
    state.counters["fill_ms"] = fillSeconds / runs * 1e3;
    state.counters["walk_ms"] = walkSeconds / runs * 1e3;
    state.counters["ratio"] = walkSeconds > 0 ? fillSeconds / walkSeconds : 0;
    Qxm_ctrls::DeinitParamTypeInfos();
}
BENCHMARK(BM_FillTreeAgainstTreeObjectWalk)->Unit(benchmark::kMillisecond);

void BM_FillMessagesAgainstResultWalk(benchmark::State& state)
{
    constexpr std::uint32_t ResultCount = 5000;
    Qxm_ctrls::InitParamTypeInfos();
    Testing::TTestProject project;
    Qvd_ns::TExtraData extra{&project, 9};
    project.ExtraData = &extra;
    Bo_ns::TBOBaseVector* results = extra.GetResultInfos()->GetObjectVector()->GetBaseVector();
    for (std::uint32_t index = 0; index < ResultCount; ++index) {
        auto* result = dynamic_cast<Bo_ns::TQXMResultInfo*>(results->Insert(results->Size()));
        (void)result->SetID(index, 0);
        (void)result->SetResult(3, u"Input clips");
        (void)result->SetDataOpType(2);
        (void)result->SetPropertyName(u"Gain");
    }
    Qvlogic_ns::TEditControllerMessages messages(nullptr, nullptr);
    messages.SetEditMode(Qxm_ctrls::TQXMControllerMode::cmEdit);
    messages.SetContext(&project, true, nullptr);
    Bo_ns::TObjectsList plain(u"plain", nullptr);
    double fillSeconds = 0;
    double walkSeconds = 0;
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        messages.UpdateObjectsList();
        fillSeconds += SecondsSince(start);
        start = std::chrono::steady_clock::now();
        plain.Clear();
        const std::uint32_t count = results->Size();
        for (std::uint32_t index = 0; index < count; ++index) {
            if (auto* object = dynamic_cast<Bo_ns::IQXMEditObject*>(results->GetByIndex(index)))
                plain.Add(Bo_ns::TListObject(object));
        }
        walkSeconds += SecondsSince(start);
        benchmark::DoNotOptimize(plain.Count());
    }
    if (messages.GetElementCount(nullptr, false, true) != static_cast<std::int32_t>(ResultCount))
        state.SkipWithError("the pane did not list every result");
    const double runs = static_cast<double>(state.iterations());
    state.counters["results"] = static_cast<double>(plain.Count());
    state.counters["fill_ms"] = fillSeconds / runs * 1e3;
    state.counters["walk_ms"] = walkSeconds / runs * 1e3;
    state.counters["ratio"] = walkSeconds > 0 ? fillSeconds / walkSeconds : 0;
    Qxm_ctrls::DeinitParamTypeInfos();
}
BENCHMARK(BM_FillMessagesAgainstResultWalk)->Unit(benchmark::kMillisecond);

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

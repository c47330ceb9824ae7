// A controller's rebuild of its object lists (one named child list per parent, one info record
// per entry, the maps from list object and edit object), against a plain walk that copies the
// same elements into one objects list, both in one run so the ratio compares like with like.
// Shapes: flat vectors of 1,000 and 10,000 elements, and a tree of 10,000 in three levels
// (100 elements of 9 children of 10 each). Goal: the rebuild under 5 times the plain walk.
// The second benchmark finds a selection of 1,000 among 10,000 listed elements again; the third
// selects 1,000 of them by index and all of them, against adding the same entries to a list.
// The fourth runs 10,000 change-property actions on a selection of 1 and of 100 elements with
// an undo manager, against 10,000 direct sets of the same values on the same elements: the
// ratio is what the action protocol (veto, states, undo step, parameter object) costs.
// The fifth moves a block of 100 selected of 10,000 elements by 50 and back (one move per run),
// without and with an undo manager, against the same controller rebuilding its object list
// alone: a move is one rebuild plus the container's moves.
// The last rebuilds the item-ID provider tree over a register of 50 definitions with 200
// providers each, every provider's owner with one property (all three levels), against
// listing the same providers into one plain list.

#include <Components/QXMObjectEditor/Core/Actions/ActionParams.h>
#include <Components/QXMObjectEditor/Core/Actions/EcListObject.h>
#include <Components/QXMObjectEditor/Core/Actions/EditCtrlDragObject.h>
#include <Components/QXMObjectEditor/Core/Actions/ParamTypes.h>
#include <Components/QXMObjectEditor/Core/Controller/ActionIds.h>
#include <Components/QXMObjectEditor/Core/Controller/ControllerBits.h>
#include <Components/QXMObjectEditor/Core/Controller/ECBaseData.h>
#include <Components/QXMObjectEditor/Core/Controllers/CtrlItemIDProviderTree.h>
#include <Components/QXMObjectEditor/Core/TestSupport/TestController.h>
#include <Platform/Text/Format.h>
#include <Platform/Threads/ThreadRegistry.h>
#include <QXMData/Class/QXMDataInit.h>
#include <QXMData/Class/QxmClassBroker.h>
#include <QXMData/Core/ObjectsList.h>
#include <QXMData/Ids/ItemIDConverter.h>
#include <QXMData/Ids/ItemIDDef.h>
#include <QXMData/Ids/ItemRegister.h>
#include <QXMData/Ids/ObjectIDSchema.h>
#include <QXMData/Properties/PropertyInfo.h>
#include <QXMData/Properties/PropertyManager.h>
#include <QXMData/TestSupport/TestItemIDs.h>
#include <QXMData/Undo/UndoManager.h>

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <typeinfo>
#include <utility>
#include <vector>

namespace {

using Testing::TTestController;
using Testing::TTestElement;

double SecondsSince(std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

/// What the plain walk copies: every element of the vector and, below it, of its children.
void CopyElements(const Bo_ns::TBOBaseVector& vector, Bo_ns::TObjectsList& list)
{
    vector.FillObjectsList(&list);
    for (std::uint32_t i = 0; i < vector.Size(); ++i) {
        const auto* element = dynamic_cast<const TTestElement*>(vector.GetByIndex(i));
        if (element && element->Children())
            CopyElements(*element->Children(), list);
    }
}

void AddChildren(TTestElement& parent, int count)
{
    for (int i = 0; i < count; ++i)
        (void)parent.AddChild(u"child");
}

/// range(0): the number of elements; range(1): 1 for the three-level tree.
void BM_RebuildAgainstPlainWalk(benchmark::State& state)
{
    const auto count = static_cast<int>(state.range(0));
    const bool tree = state.range(1) != 0;
    TTestController controller(nullptr, nullptr);
    controller.SetModeDirectly(Qxm_ctrls::TQXMControllerMode::cmEdit);
    if (tree) {
        controller.GetOptions()->Include(Qxm_ctrls::ecoTreeMode);
        for (int i = 0; i < count / 100; ++i) {
            TTestElement* top = controller.Elements.Add(u"top");
            for (int j = 0; j < 9; ++j)
                AddChildren(*top->AddChild(u"middle"), 10);
        }
    } else {
        for (int i = 0; i < count; ++i)
            (void)controller.Elements.Add(u"element");
    }
    controller.SetContext(&controller.Elements, false, nullptr);

    Bo_ns::TObjectsList plain(u"plain", nullptr);
    double rebuildSeconds = 0;
    double walkSeconds = 0;
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        controller.UpdateObjectsList();
        rebuildSeconds += SecondsSince(start);

        start = std::chrono::steady_clock::now();
        plain.Clear();
        CopyElements(controller.Elements, plain);
        walkSeconds += SecondsSince(start);
        benchmark::DoNotOptimize(plain.Count());
    }
    const std::size_t listed = controller.TestData().Infos.size();
    if (listed != plain.Count() || listed != static_cast<std::size_t>(count))
        state.SkipWithError("the rebuild did not list every element");
    const double runs = static_cast<double>(state.iterations());
    state.counters["rebuild_us"] = rebuildSeconds / runs * 1e6;
    state.counters["walk_us"] = walkSeconds / runs * 1e6;
    state.counters["ratio"] = walkSeconds > 0 ? rebuildSeconds / walkSeconds : 0;
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_RebuildAgainstPlainWalk)
    ->Args({1000, 0})
    ->Args({10000, 0})
    ->Args({10000, 1})
    ->Unit(benchmark::kMillisecond);

/// The selection found again among the listed elements by identity: GetSelectionIndices (the
/// first match of each selected element) and FindListObject with compare and a count (every
/// match), against plain scans of the info queue that ask the same test of each record.
/// 10,000 elements listed as edit objects, every tenth of them selected.
void BM_SelectionLookupAgainstPlainScan(benchmark::State& state)
{
    constexpr int Listed = 10000;
    constexpr int Step = 10;
    TTestController controller(nullptr, nullptr);
    controller.ListEditObjects = true;
    controller.SetModeDirectly(Qxm_ctrls::TQXMControllerMode::cmEdit);
    for (int i = 0; i < Listed; ++i)
        (void)controller.Elements.Add(u"element");
    controller.SetContext(&controller.Elements, false, nullptr);
    EC_ns::TQXMECBaseData& data = controller.TestData();
    std::vector<Bo_ns::IQXMEditObject*> selected;
    for (int i = 0; i < Listed; i += Step) {
        Bo_ns::IQXMEditObject* element = data.Infos[static_cast<std::size_t>(i)].EditObject;
        selected.push_back(element);
        data.FSelectedList.Add(Bo_ns::TListObject(element));
    }

    Qxm_ctrls::TECIndexSet indices;
    Qxm_ctrls::TECIndexSet plainIndices;
    double indicesSeconds = 0;
    double findSeconds = 0;
    double firstScanSeconds = 0;
    double fullScanSeconds = 0;
    std::int64_t found = 0;
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        found += controller.GetSelectionIndices(indices);
        indicesSeconds += SecondsSince(start);

        start = std::chrono::steady_clock::now();
        for (Bo_ns::IQXMEditObject* element : selected) {
            std::int32_t index = -1;
            std::int32_t count = 0;
            benchmark::DoNotOptimize(controller.FindListObject(element, &index, &count, true));
            found += count;
        }
        findSeconds += SecondsSince(start);

        start = std::chrono::steady_clock::now();
        plainIndices.clear();
        for (Bo_ns::IQXMEditObject* element : selected) {
            for (const EC_ns::TListObjectInfo& info : data.Infos) {
                if (info.EditObject && info.EditObject->IsSame(element)) {
                    plainIndices.insert(info.ElementIndex);
                    break;
                }
            }
        }
        firstScanSeconds += SecondsSince(start);

        start = std::chrono::steady_clock::now();
        for (Bo_ns::IQXMEditObject* element : selected) {
            for (const EC_ns::TListObjectInfo& info : data.Infos) {
                if (info.EditObject && info.EditObject->IsSame(element))
                    ++found;
            }
        }
        fullScanSeconds += SecondsSince(start);
        benchmark::DoNotOptimize(found);
    }
    if (indices.size() != selected.size() || indices != plainIndices)
        state.SkipWithError("the selection was not found again");
    const double runs = static_cast<double>(state.iterations());
    state.counters["indices_us"] = indicesSeconds / runs * 1e6;
    state.counters["first_scan_us"] = firstScanSeconds / runs * 1e6;
    state.counters["indices_ratio"] = firstScanSeconds > 0 ? indicesSeconds / firstScanSeconds : 0;
    state.counters["find_us"] = findSeconds / runs * 1e6;
    state.counters["full_scan_us"] = fullScanSeconds / runs * 1e6;
    state.counters["find_ratio"] = fullScanSeconds > 0 ? findSeconds / fullScanSeconds : 0;
}
BENCHMARK(BM_SelectionLookupAgainstPlainScan)->Unit(benchmark::kMillisecond);

/// A controller that lets its enabled set decide every action, multi-selection included.
class TMultiSelectController : public TTestController
{
public:
    TMultiSelectController()
        : TTestController(nullptr, nullptr)
    {
        ListEditObjects = true;
        SetModeDirectly(Qxm_ctrls::TQXMControllerMode::cmEdit);
        GetOptions()->Exclude(Qxm_ctrls::ecoAutoSelectFirst);
        EnabledActions().Include(Qxm_ctrls::ecaMultiSelect);
    }
    bool IsActionEnabled(Qxm_ctrls::TQXMEditControllerAction& actionID,
                         Qxm_ctrls::TQXMEditCtrlDragObject* /*params*/) override
    {
        return FEnabledActions.Contains(actionID);
    }
    using TTestController::FOnMultiSelect;
};

/// Selecting with multi-selection allowed, announced once at the end: SelectIndices of 1,000
/// indices (every tenth of 10,000 listed elements) and SelectAll of the 10,000, each against
/// adding the same list objects to a plain objects list. range(0): 0 for SelectIndices, 1 for
/// SelectAll.
void BM_SelectAgainstPlainInsert(benchmark::State& state)
{
    constexpr int Listed = 10000;
    constexpr int Step = 10;
    const bool all = state.range(0) != 0;
    TMultiSelectController controller;
    for (int i = 0; i < Listed; ++i)
        (void)controller.Elements.Add(u"element");
    controller.SetContext(&controller.Elements, false, nullptr);
    EC_ns::TQXMECBaseData& data = controller.TestData();
    Qxm_ctrls::TECIndexSet indices;
    for (int i = 0; i < Listed; i += all ? 1 : Step)
        indices.insert(static_cast<std::uint32_t>(i));
    int notifications = 0;
    controller.FOnMultiSelect = [&notifications](Qxm_ctrls::TQXMEditControllerBase*,
                                                 Bo_ns::TObjectsList&) { ++notifications; };

    Bo_ns::TObjectsList plain(u"plain", nullptr);
    double selectSeconds = 0;
    double insertSeconds = 0;
    for (auto _ : state) {
        (void)controller.ClearSelection(false);
        notifications = 0;
        auto start = std::chrono::steady_clock::now();
        if (all)
            controller.SelectAll();
        else
            (void)controller.SelectIndices(indices, true, false);
        selectSeconds += SecondsSince(start);

        plain.Clear();
        start = std::chrono::steady_clock::now();
        for (const std::uint32_t index : indices) {
            const EC_ns::TListObjectInfo& info = data.Infos[index];
            plain.Add(Bo_ns::TListObject(info.ListObject, info.EditObject, false));
        }
        insertSeconds += SecondsSince(start);
        benchmark::DoNotOptimize(plain.Count());
    }
    if (controller.GetSelectedCount() != indices.size() || notifications != 1)
        state.SkipWithError("the selection was not made or not announced once");
    const double runs = static_cast<double>(state.iterations());
    state.counters["select_us"] = selectSeconds / runs * 1e6;
    state.counters["insert_us"] = insertSeconds / runs * 1e6;
    state.counters["ratio"] = insertSeconds > 0 ? selectSeconds / insertSeconds : 0;
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(indices.size()));
}
BENCHMARK(BM_SelectAgainstPlainInsert)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

/// A controller whose change-property action sets the value as the element's label, as the
/// direct set does, so the two differ only by the protocol around the change.
class TPropertyController : public TTestController
{
public:
    TPropertyController()
        : TTestController(nullptr, nullptr)
    {}
    bool SetElementsProperty(Qxm_ctrls::TQXMEditCtrlDragObject* params) override
    {
        const Platform::UString value = params->GetParamStr(Qxm_ctrls::ParamPropertyValue);
        for (const Bo_ns::TListObject& element : params->GetSrcObjects())
            (void)element.GetEditObject()->SetLabel(value);
        (void)params->SetParam<std::int32_t>(Qxm_ctrls::ParamResProperty, 1);
        return true;
    }
    void UpdateObjectsList() override {}
    void SetUndoManager(Bo_ns::IUndoManager* manager) { FUndoManager = manager; }
};

/// range(0): the number of selected elements.
void BM_ChangePropertyActionAgainstDirectSet(benchmark::State& state)
{
    constexpr int runs = 10000;
    const auto selected = static_cast<int>(state.range(0));
    Qxm_ctrls::InitParamTypeInfos();
    {
        TPropertyController controller;
        controller.SetModeDirectly(Qxm_ctrls::TQXMControllerMode::cmEdit);
        std::vector<TTestElement*> elements;
        for (int i = 0; i < selected; ++i)
            elements.push_back(controller.Elements.Add(u"element"));
        controller.SetContext(&controller.Elements, false, nullptr);
        for (TTestElement* element : elements)
            controller.TestData().FSelectedList.Add(
                Bo_ns::TListObject(static_cast<Bo_ns::IQXMEditObject*>(element)));
        Bo_ns::TUndoManager undo(&controller.Elements);
        controller.SetUndoManager(&undo);
        const Platform::UString values[] = {u"first", u"second"};

        double actionSeconds = 0;
        double directSeconds = 0;
        bool changed = true;
        for (auto _ : state) {
            auto start = std::chrono::steady_clock::now();
            for (int i = 0; i < runs; ++i)
                changed = Qxm_ctrls::ECChangeProperty<Platform::UString>(&controller, values[i % 2],
                                                                         u"Label")
                          && changed;
            actionSeconds += SecondsSince(start);

            start = std::chrono::steady_clock::now();
            for (int i = 0; i < runs; ++i) {
                for (TTestElement* element : elements)
                    (void)element->SetLabel(values[i % 2]);
            }
            directSeconds += SecondsSince(start);
            benchmark::DoNotOptimize(elements.front()->GetLabel());
            undo.ClearHistory();
        }
        if (!changed || controller.IsActionRunning(0))
            state.SkipWithError("an action did not change the elements");
        const double iterations = static_cast<double>(state.iterations());
        state.counters["action_us"] = actionSeconds / iterations / runs * 1e6;
        state.counters["direct_us"] = directSeconds / iterations / runs * 1e6;
        state.counters["ratio"] = directSeconds > 0 ? actionSeconds / directSeconds : 0;
        state.SetItemsProcessed(state.iterations() * runs);
    }
    Qxm_ctrls::DeinitParamTypeInfos();
}
BENCHMARK(BM_ChangePropertyActionAgainstDirectSet)
    ->Arg(1)
    ->Arg(100)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

/// A controller of 10,000 listed elements with a block of 100 of them selected from index
/// 4,950 on, for the operations on a selected block.
class TBlockController : public TTestController
{
public:
    static constexpr int Listed = 10000;
    static constexpr int Block = 100;
    static constexpr int FirstSelected = 4950;

    explicit TBlockController(Bo_ns::IUndoManager* undo)
        : TTestController(nullptr, nullptr)
    {
        ListEditObjects = true;
        SetModeDirectly(Qxm_ctrls::TQXMControllerMode::cmEdit);
        GetOptions()->Exclude(Qxm_ctrls::ecoAutoSelectFirst);
        EnabledActions().Include(Qxm_ctrls::ecaMultiSelect);
        for (int i = 0; i < Listed; ++i)
            (void)Elements.Add(u"element");
        SetContext(&Elements, false, nullptr);
        Qxm_ctrls::TECIndexSet block;
        for (int i = FirstSelected; i < FirstSelected + Block; ++i)
            block.insert(static_cast<std::uint32_t>(i));
        (void)SelectIndices(block, false, false);
        FUndoManager = undo;
    }
};

/// range(0): 1 with an undo manager.
void BM_MoveBlockAgainstRebuild(benchmark::State& state)
{
    constexpr int Offset = 50;
    const bool withUndo = state.range(0) != 0;
    Testing::TTestElements undoRoot;
    Bo_ns::TUndoManager undo(&undoRoot);
    TBlockController controller(withUndo ? &undo : nullptr);

    std::int32_t first = TBlockController::FirstSelected;
    bool moved = true;
    double moveSeconds = 0;
    double rebuildSeconds = 0;
    for (auto _ : state) {
        // Down and back up again, so every run moves the same block the same distance.
        const std::int32_t target =
            first == TBlockController::FirstSelected ? first + Offset : first - Offset;
        auto start = std::chrono::steady_clock::now();
        moved = controller.MoveSelectionTo(target, first) && moved;
        moveSeconds += SecondsSince(start);
        first = target;

        start = std::chrono::steady_clock::now();
        controller.UpdateObjectsList();
        rebuildSeconds += SecondsSince(start);
        undo.ClearHistory();
    }
    if (!moved || controller.GetSelectedCount() != TBlockController::Block
        || controller.IndexOfElement(controller.GetFirstSelected()) != first)
        state.SkipWithError("the block did not move as one");
    const double runs = static_cast<double>(state.iterations());
    state.counters["move_us"] = moveSeconds / runs * 1e6;
    state.counters["rebuild_us"] = rebuildSeconds / runs * 1e6;
    state.counters["ratio"] = rebuildSeconds > 0 ? moveSeconds / rebuildSeconds : 0;
    state.SetItemsProcessed(state.iterations() * TBlockController::Block);
}
BENCHMARK(BM_MoveBlockAgainstRebuild)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

/// The block controller that deletes the elements it is asked to from its vector.
class TRemovingBlockController : public TBlockController
{
public:
    TRemovingBlockController()
        : TBlockController(nullptr)
    {
        EnabledActions().Include(Qxm_ctrls::ecaDelete);
    }
    bool DoDeleteElement(Bo_ns::TListObject* listObject) override
    {
        auto* element = dynamic_cast<Testing::TTestElement*>(GetElementOfListObject(listObject));
        const std::int32_t index = element ? Elements.GetIndexOf(element) : -1;
        if (index < 0)
            return false;
        Elements.Delete(static_cast<std::uint32_t>(index));
        return true;
    }
};

/// Removing the selected block of 100 from 10 000 elements through the delete action, against
/// rebuilding the object list of the 9 900 left alone.
void BM_RemoveBlockAgainstRebuild(benchmark::State& state)
{
    bool removed = true;
    double removeSeconds = 0;
    double rebuildSeconds = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto controller = std::make_unique<TRemovingBlockController>();
        state.ResumeTiming();
        auto start = std::chrono::steady_clock::now();
        removed = controller->PerformAction(Qxm_ctrls::ecaDelete, nullptr) && removed;
        removeSeconds += SecondsSince(start);
        start = std::chrono::steady_clock::now();
        controller->UpdateObjectsList();
        rebuildSeconds += SecondsSince(start);
        removed = removed
                  && controller->Elements.Size()
                         == static_cast<std::uint32_t>(TBlockController::Listed
                                                       - TBlockController::Block);
        state.PauseTiming();
        controller.reset();
        state.ResumeTiming();
    }
    if (!removed)
        state.SkipWithError("the block was not removed");
    const double runs = static_cast<double>(state.iterations());
    state.counters["remove_us"] = removeSeconds / runs * 1e6;
    state.counters["rebuild_us"] = rebuildSeconds / runs * 1e6;
    state.counters["ratio"] = rebuildSeconds > 0 ? removeSeconds / rebuildSeconds : 0;
}
BENCHMARK(BM_RemoveBlockAgainstRebuild)->Unit(benchmark::kMillisecond);

/// A provider's owner with one property of its own.
class TBenchOwner : public TTestElement, public Bo_ns::TQXMPropertyManager
{
public:
    TBenchOwner()
        : Bo_ns::TQXMPropertyManager(nullptr)
    {
        const Bo_ns::TQXMPropertyInfoTypesEx* registered =
            Qxm_ctrls::FindParamTypeDesc(typeid(Platform::UString));
        if (!registered)
            return;
        Bo_ns::TQXMPropertyInfoTypesEx description(
            u"Name", *registered->GetType(), *registered->GetStorage(), *registered->GetAccess(),
            registered->GetPresentation());
        if (Bo_ns::IQXMProperty* property = CreateProperty(description, 1, true))
            (void)property->SetValue(Bo_ns::TQXMPropertyData(Platform::UString(u"owner")));
    }
};

class TBenchProviderTree : public Qxm_ctrls::TCtrlItemIDProviderTree
{
public:
    TBenchProviderTree()
        : Qxm_ctrls::TCtrlItemIDProviderTree(nullptr, nullptr)
    {
        ControllerMode = Qxm_ctrls::TQXMControllerMode::cmEdit;
    }
    ~TBenchProviderTree() override { FreeActionParams(); }
    using Qxm_ctrls::TCtrlItemIDProviderTree::UpdateObjectsList;
    std::size_t Listed() const { return Data().Infos.size(); }
};

void BM_ProviderTreeAgainstPlainList(benchmark::State& state)
{
    constexpr int Definitions = 50;
    constexpr int PerDefinition = 200;
    Qxm_ctrls::RegisterEcListObjectClass();
    const Bo_ns::TItemIDConverter width(Bo_ns::icmWord);
    // The register outlives the providers, which leave it as they go.
    Bo_ns::TItemRegister items;
    std::vector<std::unique_ptr<Bo_ns::TObjectIDSchema>> schemas;
    std::vector<std::pair<Platform::UString, const Bo_ns::TQXMItemIDDef*>> definitions;
    std::vector<std::unique_ptr<TBenchOwner>> owners;
    std::vector<std::unique_ptr<Testing::TTestProvider>> providers;
    auto& broker = Bo_ns::TQXMClassBroker::GetInstance();
    for (int d = 0; d < Definitions; ++d) {
        schemas.push_back(std::make_unique<Bo_ns::TObjectIDSchema>(
            u"BenchID", 0x7C00 + d, 1, 0xFFFE, 0, u"(None)", 0xFFFF, Bo_ns::oikNone, &width));
        auto definition = std::make_unique<Bo_ns::TQXMItemIDDef>(schemas.back().get(), nullptr, 0);
        definitions.emplace_back(Platform::Format(u"BenchID%02i", d), definition.get());
        (void)broker.RegisterDataTypeDef(definitions.back().first, std::move(definition));
        for (int p = 0; p < PerDefinition; ++p) {
            owners.push_back(std::make_unique<TBenchOwner>());
            providers.push_back(std::make_unique<Testing::TTestProvider>(
                items, *schemas.back(), static_cast<std::uint32_t>(p + 1), u"provider"));
            providers.back()->SetOwner(owners.back().get());
        }
    }
    TBenchProviderTree tree;
    TTestElement project;
    tree.SetOnGetRegister([&](Qxm_ctrls::TCtrlItemIDProviderTree*, Bo_ns::IBlockObject*,
                              Bo_ns::IItemRegister*& found) { found = &items; });
    tree.SetContext(&project, true, nullptr);

    Bo_ns::TObjectsList plain(u"plain", nullptr);
    double treeSeconds = 0;
    double listSeconds = 0;
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        tree.UpdateObjectsList();
        treeSeconds += SecondsSince(start);

        start = std::chrono::steady_clock::now();
        plain.Clear();
        for (const auto& schema : schemas)
            (void)items.ListProviders(schema.get(), &plain);
        listSeconds += SecondsSince(start);
        benchmark::DoNotOptimize(plain.Count());
    }
    const std::size_t expected = Definitions + 2u * Definitions * PerDefinition;
    if (tree.Listed() != expected || plain.Count() != Definitions * PerDefinition)
        state.SkipWithError("the tree did not list every level");
    const double runs = static_cast<double>(state.iterations());
    state.counters["tree_ms"] = treeSeconds / runs * 1e3;
    state.counters["list_ms"] = listSeconds / runs * 1e3;
    state.counters["ratio"] = listSeconds > 0 ? treeSeconds / listSeconds : 0;
    // The broker outlives the run; the next one registers its own definitions.
    tree.SetContext(nullptr, true, nullptr);
    for (const auto& [name, definition] : definitions)
        (void)broker.UnregisterDataTypeDef(name, definition);
    Qxm_ctrls::DeinitParamTypeInfos();
}
BENCHMARK(BM_ProviderTreeAgainstPlainList)->Unit(benchmark::kMillisecond);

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

// An editor container as slave of a controller over 1 000 objects of the fixture database's
// classes: 1 000 selection changes within one class (the class's frame is reused and only
// updated) and 100 changes alternating between two classes (each change puts one frame away
// and shows the other), against the same selection changes on a master without container in
// the same run. The ratio is what following the selection costs the GUI.

#include <Components/QXMObjectEditor/Core/Controller/ActionIds.h>
#include <Components/QXMObjectEditor/Core/Controller/ControllerMode.h>
#include <Components/QXMObjectEditor/Core/Controller/IndexSet.h>
#include <Components/QXMObjectEditor/Core/TestSupport/TestController.h>
#include <Components/QXMObjectEditor/Core/TestSupport/TestElements.h>
#include <Components/QXMObjectEditor/Qt/Container/EditorContainer.h>
#include <Components/QXMObjectEditor/Qt/Editors/EditorFactory.h>
#include <Components/QXMObjectEditor/Qt/TestSupport/FakeControllerFactory.h>
#include <Components/QXMObjectEditor/Qt/TestSupport/FakeEditorContainerProvider.h>
#include <HWDB/XMLParser/Core/HWInfoTypes.h>
#include <HWDB/XMLParser/Database/HWInfoDB.h>
#include <Platform/Text/Format.h>
#include <QXMData/Class/ClassID.h>
#include <QXMData/Class/QXMClass.h>
#include <QXMData/Class/QXMDataInit.h>
#include <QXMData/Containers/BOVector.h>
#include <QXMData/Properties/PropertyInfo.h>
#include <QXMData/Properties/PropertyManager.h>
#include <QXMData/Properties/QXMXMLDefined.h>
#include <QXMData/Properties/StandardDescriptors.h>

#include <benchmark/benchmark.h>

#include <QWidget>

#include <cstdint>
#include <memory>

namespace {

using Platform::UString;
using Platform::UStringView;

constexpr std::uint32_t ContainerBenchObjects = 1000;

/// An object of one of the fixture's XML classes with the text properties its frame shows.
class TContainerBenchItem : public Bo_ns::IQXMClass,
                            public Testing::TTestElement,
                            public Bo_ns::TQXMPropertyManager,
                            public Bo_ns::IQXMXMLDefined
{
public:
    QXM_BLOCK_CLASS_NAME("Bench_ns::TContainerBenchItem")

    explicit TContainerBenchItem(Bo_ns::IBlockObject* parent = nullptr)
        : IQXMClass(&Bo_ns::EmptyClassID)
        , TTestElement(parent)
        , TQXMPropertyManager(nullptr)
    {
        (void)SetGroupIndex(u"Values", 1);
    }
    void SetText(UStringView name, UStringView value)
    {
        Bo_ns::TQXMPropertyInfoTypesEx info(name, Bo_ns::ttypString127(), Bo_ns::tstorProperty(),
                                            Bo_ns::taccReadWrite(), Bo_ns::tpresDefault());
        (void)AddProperty(info, u"Values");
        (void)SetPropValue(name, UString(value));
    }

    Bo_ns::IQXMPropertyManager* GetPropertyManager() override { return this; }
    const Bo_ns::TXMLClassDef* GetClassDef() const override { return nullptr; }
    UString GetClassName(bool /*shortName*/) const override { return ClassName; }
    std::int32_t SetClassName(UStringView name) override
    {
        ClassName = UString(name);
        return 1;
    }
    void Reset() override {}

    UString ClassName;
};

/// The objects, even indices of "TestEditA" and odd ones of "TestEditB", listed by a
/// controller in edit mode.
class TContainerBenchSource : public Testing::TTestController
{
public:
    TContainerBenchSource()
        : TTestController(nullptr, nullptr, "bench")
        , Objects(nullptr, 0, u"Element", 0)
    {
        ListEditObjects = true;
        SetModeDirectly(Qxm_ctrls::TQXMControllerMode::cmEdit);
        for (std::uint32_t index = 0; index < ContainerBenchObjects; ++index) {
            auto* item = dynamic_cast<TContainerBenchItem*>(Objects.Insert(Bo_ns::END));
            item->SetID(Objects.Size(), 0);
            (void)item->SetClassName(index % 2 == 0 ? u"TestEditA" : u"TestEditB");
            for (const char16_t* name : {u"Name", u"Title", u"Gain", u"Level", u"Count"})
                item->SetText(name, Platform::Format(u"%u", index));
        }
        SetContext(&Objects, false, nullptr);
    }
    /// Exactly the object, told to the slaves.
    void SelectOne(std::uint32_t index)
    {
        (void)ClearSelection(false);
        (void)SelectIndices(Qxm_ctrls::TECIndexSet{index}, true, false);
    }

    Bo_ns::TBOVector<TContainerBenchItem> Objects;
};

/// The framework and the fixture database from before the first object of a scene until
/// after its last.
struct TContainerBenchFramework
{
    TContainerBenchFramework()
    {
        Bo_ns::InitQXMData();
        Hwinfo_ns::RegisterHWInfoTypes();
        (void)Hwinfo_ns::ReleaseHWDB();
        Database = dynamic_cast<Hwinfo_ns::THWInfoDBImpl*>(
            Hwinfo_ns::CreateHWDB(1u << Hwinfo_ns::hsrcCompiledIn, u"HWInfo.qhi"));
    }
    ~TContainerBenchFramework()
    {
        (void)Hwinfo_ns::ReleaseHWDB();
        Bo_ns::DeinitQXMData();
    }
    TContainerBenchFramework(const TContainerBenchFramework&) = delete;
    TContainerBenchFramework& operator=(const TContainerBenchFramework&) = delete;

    Hwinfo_ns::THWInfoDBImpl* Database = nullptr;
};

struct TContainerBenchScene
{
    TContainerBenchScene()
    {
        (void)Qxm_ctrls::RegisterGenericEditors();
        Window.setObjectName(u"PanelRight");
        Window.resize(400, 600);
        Window.show();
    }

    TContainerBenchFramework Framework;
    Testing::TFakeControllerFactory Factory;
    Testing::TFakeEditorContainerProvider Provider{&Factory, Framework.Database};
    QWidget Window;
    TContainerBenchSource Source;
};

/// Selection changes of the master with a container as slave; the step between the objects
/// chosen decides whether the class changes (odd) or not (even).
void RunContainerSelections(benchmark::State& state, std::uint32_t changes, std::uint32_t step)
{
    TContainerBenchScene scene;
    if (!scene.Framework.Database) {
        state.SkipWithError("no fixture database");
        return;
    }
    Qxm_ctrls::TQXMEditorContainer container(0x01120003, &scene.Window, &scene.Source,
                                             &scene.Provider);
    (void)container.SetActive(true);
    scene.Source.SelectOne(0);
    for (auto _ : state) {
        std::uint32_t index = 0;
        for (std::uint32_t change = 0; change < changes; ++change) {
            index = (index + step) % ContainerBenchObjects;
            scene.Source.SelectOne(index);
        }
        benchmark::DoNotOptimize(container.GetCurrentKey());
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()) * changes);
}

void BM_ContainerSelectWithinClass(benchmark::State& state)
{
    RunContainerSelections(state, 1000, 2);
}
BENCHMARK(BM_ContainerSelectWithinClass)->Unit(benchmark::kMillisecond);

void BM_ContainerSelectAlternatingClasses(benchmark::State& state)
{
    RunContainerSelections(state, 100, 1);
}
BENCHMARK(BM_ContainerSelectAlternatingClasses)->Unit(benchmark::kMillisecond);

void BM_MasterSelectWithoutContainer(benchmark::State& state)
{
    TContainerBenchScene scene;
    for (auto _ : state) {
        std::uint32_t index = 0;
        for (std::uint32_t change = 0; change < 1000; ++change) {
            index = (index + 2) % ContainerBenchObjects;
            scene.Source.SelectOne(index);
        }
        benchmark::DoNotOptimize(scene.Source.GetSelectedCount());
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()) * 1000);
}
BENCHMARK(BM_MasterSelectWithoutContainer)->Unit(benchmark::kMillisecond);

}  // namespace

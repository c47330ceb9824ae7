// An editor frame of one class whose GUI frame holds 200 definitions (20 group boxes of nine
// read-only editors each): building it and updating it for one selected object, and updating it
// after the selection moved to another object of the same class (which only re-activates the
// editors); against creating the same 200 editors directly by name in the same run. The ratio
// of the first to the last is what reading the definitions and building the tree from them
// costs; a selection change must stay far below a build.

#include <Components/QXMObjectEditor/Core/Container/EditorContainerProviderIntf.h>
#include <Components/QXMObjectEditor/Core/Controller/ActionIds.h>
#include <Components/QXMObjectEditor/Core/Controller/ControllerMode.h>
#include <Components/QXMObjectEditor/Core/TestSupport/CallLog.h>
#include <Components/QXMObjectEditor/Core/TestSupport/RecordingEditorContainerProvider.h>
#include <Components/QXMObjectEditor/Core/TestSupport/TestController.h>
#include <Components/QXMObjectEditor/Core/TestSupport/TestElements.h>
#include <Components/QXMObjectEditor/Qt/Container/EditorContainer.h>
#include <Components/QXMObjectEditor/Qt/Editors/EditorBase.h>
#include <Components/QXMObjectEditor/Qt/Editors/EditorFactory.h>
#include <Components/QXMObjectEditor/Qt/Editors/EditorGroup.h>
#include <Components/QXMObjectEditor/Qt/Frames/EditorGUIFrameXML.h>
#include <Components/QXMObjectEditor/Qt/TestSupport/EditorContainerTestAccess.h>
#include <Platform/Text/CaseMapping.h>
#include <Platform/Text/Crc32.h>
#include <Platform/Text/Format.h>
#include <QXMData/Class/ClassID.h>
#include <QXMData/Class/QXMClass.h>
#include <QXMData/Class/QXMDataInit.h>
#include <QXMData/Containers/BOVector.h>
#include <QXMData/Core/ObjectsList.h>
#include <QXMData/Properties/PropertyInfo.h>
#include <QXMData/Properties/PropertyManager.h>
#include <QXMData/Properties/QXMXMLDefined.h>
#include <QXMData/Properties/StandardDescriptors.h>
#include <QXMData/Properties/XMLDefinitionProviderIntf.h>

#include <benchmark/benchmark.h>

#include <QWidget>

#include <memory>
#include <vector>

namespace {

using Platform::UString;
using Platform::UStringView;

// 20 boxes and 20 * 9 = 180 editors make the 200 definitions. The same two constants set how many
// properties each edited object gets, so definitions and objects stay in step.
constexpr int FrameBenchGroups = 20;
constexpr int FrameBenchEditorsPerGroup = 9;
// Has to be upper case: ListXMLClassFrameControls converts the requested class name to upper case
// before comparing it with this text, so a lower-case letter here would leave the frame without
// definitions. The frame name is compared as it is.
constexpr char16_t FrameBenchClass[] = u"BENCHFRAMECLASS";
constexpr char16_t FrameBenchFrame[] = u"GENERIC_GUI_FRAME";

/// A property set that stands for a GUI definition or an edited object of the bench's class.
class TFrameBenchItem : public Bo_ns::IQXMClass,
                        public Testing::TTestElement,
                        public Bo_ns::TQXMPropertyManager,
                        public Bo_ns::IQXMXMLDefined
{
public:
    QXM_BLOCK_CLASS_NAME("Bench_ns::TFrameBenchItem")

    explicit TFrameBenchItem(Bo_ns::IBlockObject* parent = nullptr)
        : IQXMClass(&Bo_ns::EmptyClassID)
        , TTestElement(parent)
        , TQXMPropertyManager(nullptr)
    {
        (void)SetGroupIndex(u"Values", 1);
    }
    // Adds the property to the "Values" group that the constructor set up and then stores the
    // text, in that order because the value needs a property to go into. Both results are dropped,
    // so a failed step goes unnoticed here.
    void SetText(UStringView name, UStringView value)
    {
        Bo_ns::TQXMPropertyInfoTypesEx info(name, Bo_ns::ttypString127(), Bo_ns::tstorProperty(),
                                            Bo_ns::taccReadWrite(), Bo_ns::tpresDefault());
        (void)AddProperty(info, u"Values");
        (void)SetPropValue(name, UString(value));
    }
    // The counterpart of SetText for unsigned 32-bit values, used for the ids, hashes and flags of
    // a definition.
    void SetNumber(UStringView name, std::uint32_t value)
    {
        Bo_ns::TQXMPropertyInfoTypesEx info(name, &Bo_ns::ttypUInt32(), &Bo_ns::tstorProperty(),
                                            &Bo_ns::taccReadWrite(), &Bo_ns::tpresDefault());
        (void)AddProperty(info, u"Values");
        (void)SetPropValue(name, value);
    }

    // The item is its own property manager, so callers reach exactly the properties that SetText
    // and SetNumber added.
    Bo_ns::IQXMPropertyManager* GetPropertyManager() override { return this; }
    const Bo_ns::TXMLClassDef* GetClassDef() const override { return nullptr; }
    // Definitions and edited objects answer with the same class name, in short and long form
    // alike. SetClassName ignores its argument, so the name stays fixed.
    UString GetClassName(bool /*shortName*/) const override { return FrameBenchClass; }
    std::int32_t SetClassName(UStringView /*name*/) override { return 1; }
    void Reset() override {}
};

/// The definitions of the bench's one class and frame, made as the database's importer would.
class TFrameBenchDefinitions : public Bo_ns::IQXMXMLDefinitionProvider
{
public:
    // Numbers boxes and editors from one running id: the first box is 1 with editors 2 to 10, the
    // second is 11 with editors 12 to 20, and the last editor is 200. An editor names its box as
    // parent, while a box has parent 0.
    TFrameBenchDefinitions()
    {
        std::int32_t id = 0;
        for (int group = 0; group < FrameBenchGroups; ++group) {
            const std::int32_t groupID = ++id;
            Add(groupID, 0, static_cast<std::uint32_t>(group + 1),
                Platform::Format(u"Group %d", group), u"GroupBox", u"");
            for (int editor = 0; editor < FrameBenchEditorsPerGroup; ++editor) {
                const std::int32_t editorID = ++id;
                // Property names run on across the boxes: box 2, editor 4 is 2 * 9 + 4 = P22, and
                // the last one is P179. TFrameBenchSource gives its objects the same names, so
                // both places must change together.
                const UString property =
                    Platform::Format(u"P%d", group * FrameBenchEditorsPerGroup + editor);
                // The child number is the distance from the box's id, which gives 1 to 9 in every
                // box. The boxes themselves use 1 to 20.
                Add(editorID, groupID, static_cast<std::uint32_t>(editorID - groupID),
                    property + u":", u"StringRO", property);
            }
        }
    }

    Bo_ns::IQXMClass* GetXMLClass(UStringView /*className*/) override { return nullptr; }
    const Bo_ns::TGlobalDefBuffer* GetXMLClasses() override { return nullptr; }
    // Adds an entry for each definition when class and frame match, and nothing otherwise. The
    // entries point to items that FDefinitions still owns, so this provider must outlive the list.
    // The result is the list's whole count, including entries it held before the call.
    std::uint32_t ListXMLClassFrameControls(UStringView className,
                                            UStringView frameName,
                                            Bo_ns::TObjectsList& list) override
    {
        if (Platform::UpperCase(className) == FrameBenchClass && frameName == FrameBenchFrame) {
            // The definitions go out in the order of their creation, so a box comes before the
            // editors that name it as parent.
            for (const std::unique_ptr<TFrameBenchItem>& definition : FDefinitions)
                list.Add(Bo_ns::TListObject(static_cast<Bo_ns::IQXMClass*>(definition.get()),
                                            static_cast<std::int32_t>(definition->GetID()), u"",
                                            0));
        }
        return list.Count();
    }
    // A fixed value whatever the names are. AddFrameBenchFrame passes the same number to SetKey,
    // so keep the two equal.
    std::uint32_t GetXMLClassFrameHash(UStringView /*className*/,
                                       UStringView /*frameName*/) override
    {
        return 0x5EB0F7A1;
    }
    UString GetXMLClassFrameLabel(UStringView /*className*/, UStringView frameName) override
    {
        return UString(frameName);
    }

private:
    // Builds one definition and derives its two hashes from the other arguments, so equal input
    // gives equal hashes on each run.
    void Add(std::int32_t id,
             std::int32_t parent,
             std::uint32_t childID,
             const UString& label,
             UStringView control,
             const UString& property)
    {
        auto definition = std::make_unique<TFrameBenchItem>();
        definition->SetID(static_cast<std::uint32_t>(id), 0);
        // Hashes label, control and property joined by underscores, with three empty fields at the
        // end. The editor for P22 hashes "P22:_StringRO_P22___", and a box, which has no property,
        // "Group 2_GroupBox____".
        const std::uint32_t edHash = Platform::Crc32Utf16Le(
            Platform::Format(u"%s_%s_%s_%s_%s_%s", label, control, property, u"", u"", u""));
        definition->SetNumber(u"Parent", static_cast<std::uint32_t>(parent));
        definition->SetText(u"Label", label);
        definition->SetText(u"Control", control);
        definition->SetText(u"Property", property);
        definition->SetNumber(u"EDHash", edHash);
        definition->SetNumber(u"ChildID", childID);
        // Needs edHash first, because the text hashed here starts with it. The numbers are written
        // in hexadecimal, so the box with child number 10 ends in "_1_a".
        definition->SetNumber(u"UniqueID", Platform::Crc32Utf16Le(
                                               Platform::Format(u"%x_%x_%x", edHash, 1u, childID)));
        definition->SetNumber(u"Align", 1);
        FDefinitions.push_back(std::move(definition));
    }

    // Each item has its own allocation, so pointers handed out in lists stay valid when the vector
    // moves its elements.
    std::vector<std::unique_ptr<TFrameBenchItem>> FDefinitions;
};

/// Two objects of the class with every property the editors show, listed by a controller.
class TFrameBenchSource : public Testing::TTestController
{
public:
    // Fills both objects completely before SetContext hands them to the controller.
    TFrameBenchSource()
        : TTestController(nullptr, nullptr, "bench")
        , Objects(nullptr, 0, u"Element", 0)
    {
        ListEditObjects = true;
        SetModeDirectly(Qxm_ctrls::TQXMControllerMode::cmEdit);
        for (int object = 0; object < 2; ++object) {
            auto* item = dynamic_cast<TFrameBenchItem*>(Objects.Insert(Bo_ns::END));
            // The size is read after the insert, so the objects get the ids 1 and 2.
            item->SetID(Objects.Size(), 0);
            // The second object's values are one higher: P22 is "22" on the first and "23" on the
            // second. Moving the selection thus changes the text of every editor.
            for (int p = 0; p < FrameBenchGroups * FrameBenchEditorsPerGroup; ++p)
                item->SetText(Platform::Format(u"P%d", p), Platform::Format(u"%d", p + object));
        }
        SetContext(&Objects, false, nullptr);
    }
    // Clears first, so that exactly one object is selected afterwards. Valid indices are 0 and 1.
    void SelectOne(std::uint32_t index)
    {
        (void)ClearSelection(false);
        (void)SelectIndices({index}, false, false);
    }

    Bo_ns::TBOVector<TFrameBenchItem> Objects;
};

/// The framework runs from before the first object of a scene until after its last.
struct TFrameBenchFramework
{
    TFrameBenchFramework() { Bo_ns::InitQXMData(); }
    ~TFrameBenchFramework() { Bo_ns::DeinitQXMData(); }
    TFrameBenchFramework(const TFrameBenchFramework&) = delete;
    TFrameBenchFramework& operator=(const TFrameBenchFramework&) = delete;
};

/// The framework, the registry and a host of the program's size for one benchmark run.
struct TFrameBenchScene
{
    // Registers the editors before any benchmark creates one by name or through a frame, and gives
    // the provider the definitions it is to serve.
    TFrameBenchScene()
    {
        (void)Qxm_ctrls::RegisterGenericEditors();
        Provider.XMLDefinitionProvider = &Definitions;
        Window.resize(400, 600);
        Window.show();
    }

    // Has to stay the first member: members are built in this order and destroyed in reverse, so
    // the framework is running before the definitions and objects are created and until they are
    // gone.
    TFrameBenchFramework Framework;
    TFrameBenchDefinitions Definitions;
    Testing::TCallLog Log;
    // Takes a reference to Log in its initialiser, so Log must be declared before it.
    Testing::TRecordingEditorContainerProvider Provider{Log};
    QWidget Window;
    TFrameBenchSource Source;
};

// Files a new frame with the container and returns a plain pointer to it. The container takes over
// ownership, so the pointer is good only while the container keeps the frame.
Qxm_ctrls::TQXMEditorGUIFrameXML* AddFrameBenchFrame(Qxm_ctrls::TQXMEditorContainer& container,
                                                     TFrameBenchSource& source)
{
    auto frame = std::make_unique<Qxm_ctrls::TQXMEditorGUIFrameXML>(&container, FrameBenchClass,
                                                                    FrameBenchFrame, &source);
    // Taken before the move below, which leaves the unique_ptr empty.
    auto* xml = frame.get();
    (void)xml->SetKey(0x5EB0F7A1);
    (void)Testing::TEditorContainerTestAccess::FileCurrentFrame(container, std::move(frame));
    return xml;
}

void BM_FrameBuildAndUpdate(benchmark::State& state)
{
    TFrameBenchScene scene;
    for (auto _ : state) {
        // Built and destroyed inside the loop, so each iteration starts without a frame, and the
        // time includes tearing the editors down.
        Qxm_ctrls::TQXMEditorContainer container(0x01120003, &scene.Window, nullptr,
                                                 &scene.Provider);
        Qxm_ctrls::TQXMEditorGUIFrameXML* frame = AddFrameBenchFrame(container, scene.Source);
        // The object is selected before the update, so that the update has something to show.
        scene.Source.SelectOne(0);
        benchmark::DoNotOptimize(frame->Update(true));
        benchmark::DoNotOptimize(frame->GetActiveEditors().size());
    }
}
BENCHMARK(BM_FrameBuildAndUpdate)->Unit(benchmark::kMillisecond);

void BM_FrameSelectionChange(benchmark::State& state)
{
    TFrameBenchScene scene;
    Qxm_ctrls::TQXMEditorContainer container(0x01120003, &scene.Window, nullptr, &scene.Provider);
    Qxm_ctrls::TQXMEditorGUIFrameXML* frame = AddFrameBenchFrame(container, scene.Source);
    scene.Source.SelectOne(0);
    (void)frame->Update(true);
    // Object 0 is already selected by the untimed first update, so the loop starts with 1. From
    // there next alternates 1, 0, 1, 0, and each iteration really moves the selection.
    std::uint32_t next = 1;
    for (auto _ : state) {
        scene.Source.SelectOne(next);
        benchmark::DoNotOptimize(frame->Update(false));
        next = 1 - next;
    }
}
BENCHMARK(BM_FrameSelectionChange)->Unit(benchmark::kMillisecond);

void BM_FrameEditorsByName(benchmark::State& state)
{
    TFrameBenchScene scene;
    for (auto _ : state) {
        Qxm_ctrls::TQXMEditorContainer container(0x01120003, &scene.Window, nullptr,
                                                 &scene.Provider);
        // The container serves only for its host control here; no frame is filed, no definition is
        // read and no update is called. The root is declared after the container, so it is
        // destroyed before it.
        Qxm_ctrls::TQXMEdit_EDGroup root(nullptr, container.GetHostControl(), &scene.Source,
                                         Qxm_ctrls::TQXMEDGroupKind::gkRoot);
        for (int group = 0; group < FrameBenchGroups; ++group) {
            auto* box =
                new Qxm_ctrls::TQXMEdit_EDGroup(nullptr, container.GetHostControl(), &scene.Source,
                                                Qxm_ctrls::TQXMEDGroupKind::gkGroupBox);
            root.AddChild(box);
            for (int editor = 0; editor < FrameBenchEditorsPerGroup; ++editor) {
                const UString property =
                    Platform::Format(u"P%d", group * FrameBenchEditorsPerGroup + editor);
                // Uses the same control name and the same P0 to P179 as the definitions, and the
                // box's child host as its host, so this run creates the counterpart of what the
                // frame creates.
                Qxm_ctrls::TQXMEditorBase* created = Qxm_ctrls::CreateEditorByName(
                    u"StringRO", nullptr, box->GetChildHost(), &scene.Source, property);
                box->AddChild(created);
            }
        }
        benchmark::DoNotOptimize(root.GetChildren().size());
    }
}
// Like the two benchmarks above, this one sets no iteration count and leaves the choice to Google
// Benchmark.
BENCHMARK(BM_FrameEditorsByName)->Unit(benchmark::kMillisecond);

}  // namespace

/*
 * Shows a virtual mixer's automix properties, its automix groups and the plug-in of the selected
 * group, using two controllers. FProperties works on the mixer and FGroups on the group list that
 * the same mixer returns. Each controller feeds an editor container, and selecting a group also
 * passes its plug-in to FPluginFrame. InitFrame switches both containers by the mode of
 * FProperties, ExitFrame releases them, and the destructor destroys them before the controllers.
 */
#include "AutoMixFrame.h"

#include <Components/Controls/FilterTree/VTFilterableStringTree.h>
#include <Components/QXMObjectEditor/Core/Controller/ControllerMode.h>
#include <Components/QXMObjectEditor/Qt/Container/EditorContainer.h>
#include <PlatformQt/QtControlHandle.h>
#include <QXMData/Core/BlockObject.h>
#include <QXMQVData/Audio/AutomixGroup.h>
#include <QXMQVData/Dsp/DSPPlugin.h>
#include <QXMQVData/Mixers/VirtualMixer.h>
#include <QXMQVLogic/Factory/ControllerIds.h>
#include <Quorvel/Frames/Device/DeviceCommonGroup.h>
#include <Quorvel/Frames/Dsp/DSPPluginCfgFrm.h>
#include <Quorvel/FunctionFrames/FunctionFrameKit.h>
#include <Quorvel/Util/QVUtil.h>

#include <QGroupBox>
#include <QSplitter>
#include <QVBoxLayout>

namespace Quorvel_ns {

namespace {

// The list object id of an automix group's plug-in: its DSP kind in bits 8 and up.
constexpr std::int32_t PluginListID = 0x3D00;

}  // namespace

// Members are initialised in the order of their declaration: the tree widget comes first, FInit
// takes its handle, and FGroups takes the address of FInit. Moving one of these declarations would
// break that chain.
TAutoMixFrm::TAutoMixFrm(QWidget* owner)
    : TBaseFrame(owner, FrameClass_TAutoMixFrm)
    , Panel6(new QWidget(this))
    , VSTAMXGroups(CreateElementList(this, "VSTAMXGroups", {u"#", u"Label"}))
    , FProperties(&GetContainer(), nullptr)
    , FInit(PlatformQt::ToControlHandle(VSTAMXGroups))
    , FGroups(&GetContainer(), &FInit)
{
    setObjectName(QStringLiteral("AutoMixFrm"));
    // Has to run before the editors are made, because they are placed in GroupBox2 and its layout,
    // which this call creates.
    CreateControls();
    FMixerEditors = CreatePanelEditors(Panel6, FProperties, u"GUI_AUTOMIX");
    FGroupEditors = std::make_unique<Qxm_ctrls::TQXMEditorContainer>(
        Qvlogic_ns::ECID_EditControllerPropMan, GroupBox2, &FGroups, AppEditorProvider());
    // The host control goes to index 0, above the plug-in frame that is appended later. Without a
    // host control nothing is inserted.
    FGroupEditors->SetFrameName(u"GUI_AUTOMIX_GROUP");
    if (QWidget* editors = FGroupEditors->GetHostControl())
        static_cast<QVBoxLayout*>(GroupBox2->layout())->insertWidget(0, editors);
    // The groups follow the tree's mixer too, as its automix group list.
    EditTreeVirtualMixer(FProperties);
    FGroups.SetOnResolveContext([](Qxm_ctrls::IQXMEditController*, Qxm_ctrls::IQXMEditController*,
                                   Bo_ns::IBlockObject*& context) {
        // Without a virtual mixer in the tree the context is null, and the answer is still true.
        auto* mixer = dynamic_cast<Qvd_ns::IVirtualMixer*>(TreeVirtualMixer());
        context = mixer ? dynamic_cast<Bo_ns::IBlockObject*>(mixer->GetAMXGroups()) : nullptr;
        return true;
    });
    FProperties.SetNotifyAppOnFocus(true);
    FGroups.SetNotifyAppOnFocus(true);
    FPluginFrame = new TFrameInstance<TDSPPluginCfgFrm>(GroupBox2, &FGroups);
    // The plug-in frame places its controls itself, so it takes all the room below the editors.
    static_cast<QVBoxLayout*>(GroupBox2->layout())->addWidget(FPluginFrame, 1);
    FGroups.SetOnMultiSelect(
        [this](Qxm_ctrls::TQXMEditControllerBase*, Bo_ns::TObjectsList& selection) {
            ShowGroupPlugin(selection);
        });
}

void TAutoMixFrm::ShowGroupPlugin(const Bo_ns::TObjectsList& selection)
{
    // The list stays empty when no group is selected or the group has no plug-in. It is handed on
    // even then, so the plug-in frame hears that there is nothing to show.
    Bo_ns::TObjectsList plugins;
    auto* group = FirstSelectedAs<Qvd_ns::IAutomixGroup>(selection);
    if (Qvd_ns::IDSPPlugin* plugin = group ? group->GetPlugin() : nullptr)
        plugins.Add(Bo_ns::TListObject(static_cast<Bo_ns::IQXMEditObject*>(plugin->AsEditObject()),
                                       PluginListID, u"", 0));
    FPluginFrame->Rebuild(plugins);
}

TAutoMixFrm::~TAutoMixFrm()
{
    // The selection handler captures this and uses FPluginFrame, so it goes first. The containers
    // were built on the two controllers and are destroyed while both still exist.
    FGroups.SetOnMultiSelect(nullptr);
    FGroupEditors.reset();
    FMixerEditors.reset();
    FProperties.SetOnResolveContext(nullptr);
    FGroups.SetOnResolveContext(nullptr);
}

void TAutoMixFrm::CreateControls()
{
    auto* outer = new QVBoxLayout(this);
    (void)HostLayout(Panel6, "Panel6");
    outer->addWidget(Panel6);
    auto* splitter = new QSplitter(Qt::Horizontal, this);
    splitter->setObjectName(QStringLiteral("Splitter1"));
    outer->addWidget(splitter, 1);

    GroupBox1 = CreateGroup(splitter, "GroupBox1", "Automix Groups");
    auto* groups = new QVBoxLayout(GroupBox1);
    // The tree was created with the frame as parent, before this box existed, and moves into it
    // here.
    VSTAMXGroups->setParent(GroupBox1);
    groups->addWidget(VSTAMXGroups, 1);

    // The constructor casts this box's layout to QVBoxLayout without a check, so the layout made
    // here must remain of that type.
    GroupBox2 = CreateGroup(splitter, "GroupBox2", "Edit Automix Group");
    (void)new QVBoxLayout(GroupBox2);
    splitter->setStretchFactor(1, 1);
}

void TAutoMixFrm::UpdateFrame()
{
    // The mode is read once per call and decides for both containers, the group editors included.
    // A later change of mode reaches them only through another call.
    const bool editing = FProperties.GetControllerMode() == Qxm_ctrls::TQXMControllerMode::cmEdit;
    (void)FMixerEditors->SetActive(editing);
    (void)FGroupEditors->SetActive(editing);
}

void TAutoMixFrm::InitFrame()
{
    UpdateFrame();
}

void TAutoMixFrm::ExitFrame()
{
    // The containers are released but not destroyed, so the next InitFrame can set their state
    // again.
    FMixerEditors->Release();
    FGroupEditors->Release();
}

const Qvd_ns::TQVFrameClass FrameClass_TAutoMixFrm{u"TAutoMixFrm", &CreateFrameOf<TAutoMixFrm>};

}  // namespace Quorvel_ns

/*
 * Builds a page where one snapshot list drives two dependent lists, the authorisation groups and
 * the virtual mixers. Both take the snapshot controller as their selection source, and its
 * selection callback enables the group box that holds them. The mixer list finds its rows
 * separately, through a callback that asks the tree for the selected device.
 */
#include "MixerSnapshotFrame.h"

#include <Components/Controls/FilterTree/VTFilterableStringTree.h>
#include <PlatformQt/QtControlHandle.h>
#include <QXMData/Core/BlockObject.h>
#include <QXMQVData/Devices/BaseDeviceIntf.h>
#include <QXMQVData/Mixers/MixerSnapshot.h>
#include <QXMQVData/Objects/QVObjectVec.h>
#include <Quorvel/Frames/Device/DeviceCommonGroup.h>
#include <Quorvel/FunctionFrames/FunctionFrameKit.h>

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace Quorvel_ns {

namespace {

// Copies the controller's current option set, adds one option and hands the copy back through
// SetOptions, so the options already set are kept.
void IncludeOption(Qxm_ctrls::TQXMEditControllerBase& controller,
                   Qxm_ctrls::TQXMEditControllerAction option)
{
    Qxm_ctrls::TQXMECActionSet options = *controller.GetOptions();
    options.Include(option);
    controller.SetOptions(options);
}

}  // namespace

// The header declares each init record just before its controller, and all the lists before both.
// Keep that order, since a controller receives the address of its record and the record needs the
// list's handle.
TMixerSnapshotFrm::TMixerSnapshotFrm(QWidget* owner)
    : TBaseFrame(owner, FrameClass_TMixerSnapshotFrm)
    , VSTMixerSetups(CreateElementList(
          this, "VSTMixerSetups", {u"#", u"Mixer Snapshot", u"Save Allowed by", u"Loadable To"}))
    , AuthGroups(CreateElementList(this, "AuthGroups", {u"#", u"Authorisation Group"}))
    , VSTMixers(CreateElementList(this, "VSTMixers", {u"#", u"Virtual Mixer"}))
    , FAuthInit(PlatformQt::ToControlHandle(AuthGroups))
    , FAuthGroups(&GetContainer(), &FAuthInit)
    , FSnapshotInit(PlatformQt::ToControlHandle(VSTMixerSetups))
    , FSnapshots(&GetContainer(), &FSnapshotInit)
    , FMixersInit(PlatformQt::ToControlHandle(VSTMixers))
    , FMixers(&GetContainer(), &FMixersInit)
{
    setObjectName(QStringLiteral("MixerSnapshotFrm"));
    CreateControls();
    FSnapshots.SetOnMultiSelect(
        [this](Qxm_ctrls::TQXMEditControllerBase*, Bo_ns::TObjectsList& selection) {
            GroupBox3->setEnabled(FirstSelectedAs<Qvd_ns::IMixerSnapshot>(selection) != nullptr);
        });
    FMixers.SetOnResolveContext([](Qxm_ctrls::IQXMEditController*, Qxm_ctrls::IQXMEditController*,
                                   Bo_ns::IBlockObject*& context) {
        // Looked up on each call instead of being captured, so the next resolve sees a device
        // change in the tree. With no device the context becomes null, yet the callback still
        // returns true.
        Qvd_ns::IBaseDevice* device = TreeSelectedDevice();
        context = device ? dynamic_cast<Bo_ns::IBlockObject*>(device->GetVirtualMixers().AsVector())
                         : nullptr;
        return true;
    });
    IncludeOption(FMixers, Qvlogic_ns::TEditControllerVMixers::LoadableToOption);
    // The check boxes mark groups for the selected snapshot; the restrictions page uses the same
    // controller class without them.
    IncludeOption(FAuthGroups, Qvlogic_ns::TEditControllerAuthGroup::CheckBoxOption);
    FMixers.SetECSelect(&FSnapshots);
    FAuthGroups.SetECSelect(&FSnapshots);
    // Matches the callback's result for an empty selection until a snapshot is picked.
    GroupBox3->setEnabled(false);
}

TMixerSnapshotFrm::~TMixerSnapshotFrm() = default;

void TMixerSnapshotFrm::CreateControls()
{
    auto* outer = new QHBoxLayout(this);
    GroupBox1 = CreateGroup(this, "GroupBox1", " Snapshots ");
    auto* snapshots = new QVBoxLayout(GroupBox1);
    VSTMixerSetups->setParent(GroupBox1);
    snapshots->addWidget(VSTMixerSetups, 1);
    outer->addWidget(GroupBox1, 3);

    GroupBox3 = CreateGroup(this, "GroupBox3", " Edit Mixer Snapshot ");
    auto* edit = new QVBoxLayout(GroupBox3);
    edit->addWidget(
        new QLabel(QStringLiteral("Restrict \"Save\" to Autorisation groups"), GroupBox3));
    AuthGroups->setParent(GroupBox3);
    edit->addWidget(AuthGroups, 1);
    edit->addWidget(
        new QLabel(QStringLiteral(" Select Mixers where the Snapshot can be applied "), GroupBox3));
    VSTMixers->setParent(GroupBox3);
    edit->addWidget(VSTMixers, 1);
    // Stretch 3 to 2 against the snapshot list: of 1000 free pixels, about 600 go left and 400
    // here, size limits permitting.
    outer->addWidget(GroupBox3, 2);
}

const Qvd_ns::TQVFrameClass FrameClass_TMixerSnapshotFrm{u"TMixerSnapshotFrm",
                                                         &CreateFrameOf<TMixerSnapshotFrm>};

}  // namespace Quorvel_ns

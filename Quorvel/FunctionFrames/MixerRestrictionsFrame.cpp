/*
 * Joins two lists so that the one on the right follows the selection on the left: the group
 * controller serves as the restriction controller's selection source through SetECSelect. The same
 * selection also runs a callback that enables or disables the whole right-hand panel. Which
 * restrictions show depends on the keyword that the host passes through SetRestrictionSet; the
 * constructor sets none.
 */
#include "MixerRestrictionsFrame.h"

#include <Components/Controls/FilterTree/VTFilterableStringTree.h>
#include <PlatformQt/QtControlHandle.h>
#include <QXMQVData/Objects/QVObjectIntf.h>
#include <Quorvel/FunctionFrames/FunctionFrameKit.h>

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace Quorvel_ns {

// Members initialise in the header's declaration order: each list must exist before its init
// record takes the handle, and each record before the controller that receives its address.
TMixerRestrictionsFrm::TMixerRestrictionsFrm(QWidget* owner)
    : TBaseFrame(owner, FrameClass_TMixerRestrictionsFrm)
    , VSTUsers(CreateElementList(this, "VSTUsers", {u"#", u"Authorisation Group"}))
    , Panel3(new QWidget(this))
    , VSTDSPRestrict(CreateElementList(this, "VSTDSPRestrict", {u"Function", u"Available for"}))
    , FUsersInit(PlatformQt::ToControlHandle(VSTUsers))
    , FAuthGroups(&GetContainer(), &FUsersInit)
    , FRestrictInit(PlatformQt::ToControlHandle(VSTDSPRestrict))
    , FRestrictions(&GetContainer(), &FRestrictInit)
{
    setObjectName(QStringLiteral("MixerRestrictionsFrm"));
    CreateControls();
    // Plain selection: the groups carry no check boxes here, they pick whose functions show.
    FAuthGroups.SetOnMultiSelect(
        [this](Qxm_ctrls::TQXMEditControllerBase*, Bo_ns::TObjectsList& selection) {
            Panel3->setEnabled(FirstSelectedAs<Qvd_ns::IQVObject>(selection) != nullptr);
        });
    FRestrictions.SetECSelect(&FAuthGroups);
    // The callback has not run yet, so the state for "no group selected" is set by hand.
    Panel3->setEnabled(false);
}

TMixerRestrictionsFrm::~TMixerRestrictionsFrm()
{
    // The callback captures this frame, and the controller outlives the destructor body, so it is
    // detached here.
    FAuthGroups.SetOnMultiSelect(nullptr);
    FRestrictions.SetRestrictionKeyword(u"");
}

void TMixerRestrictionsFrm::SetRestrictionSet(const Platform::UString& name)
{
    FRestrictions.SetRestrictionKeyword(name);
}

void TMixerRestrictionsFrm::CreateControls()
{
    auto* outer = new QVBoxLayout(this);
    GroupBox1 = CreateGroup(this, "GroupBox1", "DSP Control Restrictions");
    outer->addWidget(GroupBox1);
    auto* columns = new QHBoxLayout(GroupBox1);
    auto* users = new QVBoxLayout();
    users->addWidget(new QLabel(QStringLiteral("Select Authorisation Group"), GroupBox1));
    // Created under the frame to have a handle early; now moved into the group box.
    VSTUsers->setParent(GroupBox1);
    users->addWidget(VSTUsers, 1);
    columns->addLayout(users, 1);

    Panel3->setParent(GroupBox1);
    QVBoxLayout* functions = HostLayout(Panel3, "Panel3");
    functions->addWidget(new QLabel(QStringLiteral("Choose available functions"), Panel3));
    VSTDSPRestrict->setParent(Panel3);
    functions->addWidget(VSTDSPRestrict, 1);
    columns->addWidget(Panel3, 2);
}

const Qvd_ns::TQVFrameClass FrameClass_TMixerRestrictionsFrm{u"TMixerRestrictionsFrm",
                                                             &CreateFrameOf<TMixerRestrictionsFrm>};

}  // namespace Quorvel_ns

/*
 * Shows the authorisation groups in a list and the label of the selected one beside it.
 * FController reaches the list through the control handle in FInit and reports a selection to a
 * callback, which enables the detail panel and fills the label. The label edit is registered with
 * the controller, and no handler here writes a label back. The destructor takes back both the
 * callback and the registration before the members go.
 */
#include "GlobalAuthFrame.h"

#include <Components/Controls/FilterTree/VTFilterableStringTree.h>
#include <PlatformQt/QtControlHandle.h>
#include <PlatformQt/QtText.h>
#include <QXMData/Core/EditObject.h>
#include <QXMQVData/Objects/QVObjectIntf.h>
#include <QXMQVData/ProjectData/AuthGroup.h>
#include <Quorvel/FunctionFrames/FunctionFrameKit.h>

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace Quorvel_ns {

// The list is created before FInit because the record takes its handle, and FInit before
// FController, which is given the record's address.
TGlobalAuthFrm::TGlobalAuthFrm(QWidget* owner)
    : TBaseFrame(owner, FrameClass_TGlobalAuthFrm)
    , AuthGroups(CreateElementList(this, "AuthGroups", {u"#", u"Label"}))
    , FInit(PlatformQt::ToControlHandle(AuthGroups))
    , FController(&GetContainer(), &FInit)
{
    setObjectName(QStringLiteral("GlobalAuthFrm"));
    // AuthLabel and the detail panel are null until this has run, so the registration and the
    // callback below have to follow it.
    CreateControls();
    // Also the groups that the other group lists leave out for having no label.
    FController.SetShowUnnamedGroups(true);
    FController.RegisterLabelEditControl(PlatformQt::ToControlHandle(AuthLabel));
    FController.SetNotifyAppOnFocus(true);
    FController.SetOnMultiSelect(
        [this](Qxm_ctrls::TQXMEditControllerBase*, Bo_ns::TObjectsList& selection) {
            // The label belongs to the edit object, reached by a cross-cast from the group
            // interface. With no group selected the whole chain yields null, so the panel is
            // disabled and the label emptied.
            auto* group = FirstSelectedAs<Qvd_ns::IAuthGroup>(selection);
            auto* object = dynamic_cast<Qvd_ns::IQVObject*>(group);
            const Bo_ns::TQXMEditObject* edit = object ? object->AsEditObject() : nullptr;
            PanelAuthGroupDetails->setEnabled(group != nullptr);
            AuthLabel->setText(edit ? PlatformQt::ToQString(edit->GetLabel()) : QString());
        });
    PanelAuthGroupDetails->setEnabled(false);
}

TGlobalAuthFrm::~TGlobalAuthFrm()
{
    // The callback holds this frame's pointer and touches its child widgets, so it is removed
    // before destruction goes further.
    FController.SetOnMultiSelect(nullptr);
    FController.RegisterLabelEditControl({});
}

void TGlobalAuthFrm::CreateControls()
{
    auto* outer = new QVBoxLayout(this);
    GroupBoxGroups = CreateGroup(this, "GroupBoxGroups", "Authorisation Groups");
    outer->addWidget(GroupBoxGroups, 1);
    auto* groups = new QHBoxLayout(GroupBoxGroups);
    // The controller needed the list before any group box existed, so it started as a child of the
    // frame and moves to its final parent here.
    AuthGroups->setParent(GroupBoxGroups);
    // Text and options are read back and passed on unchanged; the call is there for the width.
    AuthGroups->SetColumn(0, AuthGroups->ColumnText(0), 30, AuthGroups->ColumnOptions(0));
    AuthGroups->SetColumn(1, AuthGroups->ColumnText(1), 160, AuthGroups->ColumnOptions(1));
    groups->addWidget(AuthGroups, 1);
    PanelAuthGroupDetails = new QWidget(GroupBoxGroups);
    PanelAuthGroupDetails->setObjectName(QStringLiteral("PanelAuthGroupDetails"));
    auto* details = new QVBoxLayout(PanelAuthGroupDetails);
    auto* label = new QHBoxLayout();
    label->addWidget(new QLabel(QStringLiteral("Label:"), PanelAuthGroupDetails));
    AuthLabel = new QLineEdit(PanelAuthGroupDetails);
    AuthLabel->setObjectName(QStringLiteral("AuthLabel"));
    AuthLabel->setMaxLength(MaxLabelLength);
    label->addWidget(AuthLabel, 1);
    details->addLayout(label);
    details->addStretch(1);
    groups->addWidget(PanelAuthGroupDetails, 1);
}

const Qvd_ns::TQVFrameClass FrameClass_TGlobalAuthFrm{u"TGlobalAuthFrm",
                                                      &CreateFrameOf<TGlobalAuthFrm>};

}  // namespace Quorvel_ns

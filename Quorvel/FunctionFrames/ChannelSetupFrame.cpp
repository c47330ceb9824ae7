/*
 * Builds a page with the channel snapshot types on the left and, on the right, the name and
 * authorisation groups of the selected type. The constructor creates both lists first, gives their
 * handles to the controllers, lays out the other widgets and only then binds buttons, menu items
 * and the name field. Selection drives the right side: the types controller calls back with it to
 * fill and enable the edit box, and the groups controller takes the types controller as its
 * selector.
 */
#include "ChannelSetupFrame.h"

#include <Components/Controls/FilterTree/VTFilterableStringTree.h>
#include <Components/QXMObjectEditor/Core/Controller/ActionIds.h>
#include <PlatformQt/QtControlHandle.h>
#include <PlatformQt/QtText.h>
#include <QXMData/Core/EditObject.h>
#include <QXMQVData/Audio/SnapshotType.h>
#include <Quorvel/Frames/Device/DeviceCommonGroup.h>
#include <Quorvel/FunctionFrames/FunctionFrameKit.h>

#include <QAction>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QVBoxLayout>

namespace Quorvel_ns {

TChannelSetupFrm::TChannelSetupFrm(QWidget* owner)
    : TBaseFrame(owner, FrameClass_TChannelSetupFrm)
    , VSTCSTs(CreateElementList(this, "VSTCSTs", {u"#", u"Snapshot Type Name"}))
    , AuthGroups(CreateElementList(this, "AuthGroups", {u"#", u"Authorisation Group"}))
    , FTypesInit(PlatformQt::ToControlHandle(VSTCSTs))
    , FTypes(&GetContainer(), &FTypesInit)
    , FAuthInit(PlatformQt::ToControlHandle(AuthGroups))
    , FAuthGroups(&GetContainer(), &FAuthInit)
{
    setObjectName(QStringLiteral("ChannelSetupFrm"));
    CreateControls();
    // Runs with the new selection. Without a snapshot type in it the name is emptied and the edit
    // box disabled, so a former type's name does not stay on show.
    FTypes.SetOnMultiSelect(
        [this](Qxm_ctrls::TQXMEditControllerBase*, Bo_ns::TObjectsList& selection) {
            auto* type = FirstSelectedAs<Qvd_ns::ISnapshotType>(selection);
            auto* edit = type ? dynamic_cast<Bo_ns::IQXMEditObject*>(type) : nullptr;
            TypeNameEdit->setText(edit ? PlatformQt::ToQString(edit->GetLabel()) : QString());
            EditGroupBox->setEnabled(type != nullptr);
        });
    // The name field exists only once CreateControls has run, so this registration has to follow
    // it. The destructor takes it back.
    FTypes.RegisterLabelEditControl(PlatformQt::ToControlHandle(TypeNameEdit));
    // A button and a menu item may share one action id, so both trigger the same controller
    // action. The pointers are read here and would still be null before CreateControls.
    BindActions(FTypes, {{Qxm_ctrls::ecaAdd, btnAdd},
                         {Qxm_ctrls::ecaAdd, mnuAdd},
                         {Qxm_ctrls::ecaDelete, btnDel},
                         {Qxm_ctrls::ecaDelete, mnuDel},
                         {Qxm_ctrls::ecaCopy, mnuCopy},
                         {Qxm_ctrls::ecaPaste, mnuPaste}});
    // The binding gives the items their actions' looks; Remove keeps the Delete key.
    mnuDel->setShortcut(QKeySequence(Qt::Key_Delete));
    // The options are copied, extended and set again, which keeps those the controller already
    // has.
    Qxm_ctrls::TQXMECActionSet options = *FAuthGroups.GetOptions();
    options.Include(Qvlogic_ns::TEditControllerAuthGroup::CheckBoxOption);
    FAuthGroups.SetOptions(options);
    FAuthGroups.SetECSelect(&FTypes);
    // Nothing is selected yet; the selection callback enables the box with the first chosen type.
    EditGroupBox->setEnabled(false);
}

TChannelSetupFrm::~TChannelSetupFrm()
{
    // The callback captures this frame and writes to its widgets, so it is detached before the
    // members are destroyed.
    FTypes.SetOnMultiSelect(nullptr);
    FTypes.RegisterLabelEditControl({});
}

void TChannelSetupFrm::CreateControls()
{
    auto* outer = new QHBoxLayout(this);
    GroupBox1 = CreateGroup(this, "GroupBox1", "Channel Snapshot Types");
    auto* types = new QVBoxLayout(GroupBox1);
    VSTCSTs->setParent(GroupBox1);
    types->addWidget(VSTCSTs, 1);
    btnAdd = CreateActionButton(GroupBox1, "btnAdd", "Add");
    btnDel = CreateActionButton(GroupBox1, "btnDel", "Remove");
    AddButtonRow(types, {btnAdd, btnDel});
    outer->addWidget(GroupBox1, 1);

    PopupMenu1 = CreateMenu(this, "PopupMenu1");
    mnuAdd = CreateActionItem(PopupMenu1, "mnuAdd", "Add");
    mnuDel = CreateActionItem(PopupMenu1, "mnuDel", "Remove");
    mnuCopy = CreateActionItem(PopupMenu1, "mnuCopy", "COpy");
    mnuPaste = CreateActionItem(PopupMenu1, "mnuPaste", "Paste");
    PopupMenu1->addActions({mnuAdd, mnuDel, mnuCopy, mnuPaste});
    PopUpOver(VSTCSTs, PopupMenu1);

    EditGroupBox = CreateGroup(this, "EditGroupBox", "Edit Channel Snapshot Type");
    auto* edit = new QVBoxLayout(EditGroupBox);
    auto* nameRow = new QHBoxLayout();
    auto* nameLabel = new QLabel(QStringLiteral("Name"), EditGroupBox);
    TypeNameEdit = new QLineEdit(EditGroupBox);
    TypeNameEdit->setObjectName(QStringLiteral("TypeNameEdit"));
    // The limit also holds for text set by the program: a label of 20 characters is shown as its
    // first 16.
    TypeNameEdit->setMaxLength(NameLength);
    nameLabel->setBuddy(TypeNameEdit);
    nameRow->addWidget(nameLabel);
    nameRow->addWidget(TypeNameEdit, 1);
    edit->addLayout(nameRow);
    edit->addWidget(
        new QLabel(QStringLiteral("Allow \"Save\" to Autorisation groups"), EditGroupBox));
    AuthGroups->setParent(EditGroupBox);
    edit->addWidget(AuthGroups, 1);
    outer->addWidget(EditGroupBox, 1);
}

const Qvd_ns::TQVFrameClass FrameClass_TChannelSetupFrm{u"TChannelSetupFrm",
                                                        &CreateFrameOf<TChannelSetupFrm>};

}  // namespace Quorvel_ns

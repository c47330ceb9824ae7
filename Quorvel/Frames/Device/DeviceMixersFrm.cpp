/*
 * Builds a page that lists a device's mixers beside a group for editing the selected one. The
 * constructor creates the tree, the controller that works on it, the remaining widgets and the
 * action bindings, in that order. From then on the controller drives the page: its selection
 * callback runs Refresh, which fills the edit group from the first listed mixer. Edits go back
 * through the controller as well, with the name edit registered as its label editor and the combo
 * box writing its property in TBMemberSelect. InitFrame decides whether the talkback row is
 * visible for the current device.
 */
#include "DeviceMixersFrm.h"

#include <Components/Controls/FilterTree/VTFilterableStringTree.h>
#include <Components/QXMObjectEditor/Core/Actions/ActionParams.h>
#include <Components/QXMObjectEditor/Core/Controller/ActionIds.h>
#include <Components/QXMObjectEditor/Qt/Editors/GCStrings.h>
#include <Components/QXMObjectEditor/Qt/Editors/GUIListFunctions.h>
#include <PlatformQt/QtControlHandle.h>
#include <PlatformQt/QtText.h>
#include <QXMData/Core/EditObject.h>
#include <QXMData/Core/ObjectsList.h>
#include <QXMData/Properties/PropertyManager.h>
#include <QXMData/Properties/QXMPropertyManager.h>
#include <QXMQVData/Devices/BaseDeviceIntf.h>
#include <QXMQVData/Mixers/VirtualMixer.h>
#include <QXMQVData/Objects/QVObjectIntf.h>
#include <Quorvel/Frames/Device/DeviceCommonGroup.h>
#include <Quorvel/Util/QVUtil.h>

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSplitter>
#include <QStyle>
#include <QVBoxLayout>

namespace Quorvel_ns {

namespace {

// Refresh fills the combo box from this property and TBMemberSelect writes it, so both must use
// the same name.
constexpr char16_t TalkbackMemberProperty[] = u"TalkbackMemberID";
// Must match the number of lines in MixerNameWarning, blank one included, because the height of
// the text box is computed from it. With a line spacing of 15 pixels the box becomes 15 * 4 + 8 =
// 68 pixels high.
constexpr int WarningLines = 4;
constexpr char MixerNameWarning[] =
    "Mixer name and Snapshot GroupID are currently coupled.\n"
    "\n"
    "When changing the mixer name, you need to update your existing mixer snapshots!\n"
    "See the Quorvel manual for more information about mixer snapshot options.";

// Runs in the constructor's initializer list, since the controller's init record needs the tree's
// handle before the constructor body builds the other widgets. The frame is only a temporary
// parent; CreateControls moves the tree into its group.
Vtfilterablestringtree::TVTFilterableStringTree* CreateMixerList(QWidget* parent)
{
    auto* tree = new Vtfilterablestringtree::TVTFilterableStringTree(parent);
    tree->setObjectName(QStringLiteral("VSTVirtualMixers"));
    return tree;
}

// Returns null for an empty list and also when the first element is not a mixer, as the
// dynamic_cast then fails. Later elements are not looked at.
Qvd_ns::IVirtualMixer* FirstListedMixer(const Bo_ns::TObjectsList& objects)
{
    if (objects.Count() == 0)
        return nullptr;
    auto* element = const_cast<Bo_ns::TListObject&>(objects.Front()).GetEditObject();
    return dynamic_cast<Qvd_ns::IVirtualMixer*>(element);
}

}  // namespace

// The initializers rely on the member order in the class: the tree is declared before FInit, which
// takes its handle, and FInit before FController, which takes its address.
TDeviceMixersFrm::TDeviceMixersFrm(QWidget* owner)
    : TBaseFrame(owner, FrameClass_TDeviceMixersFrm)
    , VSTVirtualMixers(CreateMixerList(this))
    , FInit(PlatformQt::ToControlHandle(VSTVirtualMixers), nullptr)
    , FController(&GetContainer(), &FInit)
{
    setObjectName(QStringLiteral("DeviceMixersFrm"));
    CreateControls();
    BindActions();
    // Set only after CreateControls, because Refresh uses the edit widgets without checking them
    // for null.
    FController.SetOnMultiSelect([this](Qxm_ctrls::TQXMEditControllerBase*,
                                        Bo_ns::TObjectsList& objects) { Refresh(objects); });
    FController.RegisterLabelEditControl(PlatformQt::ToControlHandle(MixerNameEdit));
}

// The controller is a member and outlives this body, while its callback captures the frame.
// Clearing both registrations first keeps the controller's own destruction from calling back into
// a frame that is already being torn down.
TDeviceMixersFrm::~TDeviceMixersFrm()
{
    FController.SetOnMultiSelect(nullptr);
    FController.RegisterLabelEditControl({});
}

void TDeviceMixersFrm::CreateControls()
{
    auto* outer = new QVBoxLayout(this);
    Splitter = new QSplitter(Qt::Horizontal, this);
    Splitter->setObjectName(QStringLiteral("Splitter1"));
    outer->addWidget(Splitter);

    GroupMixers = new QGroupBox(QStringLiteral("Mixers"), Splitter);
    GroupMixers->setObjectName(QStringLiteral("GroupMixers"));
    auto* mixers = new QVBoxLayout(GroupMixers);
    VSTVirtualMixers->setParent(GroupMixers);
    mixers->addWidget(VSTVirtualMixers, 1);
    auto* buttons = new QHBoxLayout();
    AddButton = new QPushButton(QStringLiteral("Add"), GroupMixers);
    AddButton->setObjectName(QStringLiteral("AddButton"));
    RemoveButton = new QPushButton(QStringLiteral("Remove"), GroupMixers);
    RemoveButton->setObjectName(QStringLiteral("RemoveButton"));
    buttons->addWidget(AddButton);
    buttons->addWidget(RemoveButton);
    buttons->addStretch(1);
    mixers->addLayout(buttons);

    PopupMixers = new QMenu(this);
    PopupMixers->setObjectName(QStringLiteral("PopupMixers"));
    QAction* add = PopupMixers->addAction(QStringLiteral("Add"));
    // The action id travels in the item's data and BindActions reads it back. An item added
    // without data would be bound to id 0.
    add->setData(Qxm_ctrls::ecaAdd);
    PopupMixers->addSeparator();
    QAction* remove = PopupMixers->addAction(QStringLiteral("Remove"));
    remove->setData(Qxm_ctrls::ecaDelete);
    // Without this policy Qt does not emit customContextMenuRequested and the menu would not open.
    VSTVirtualMixers->setContextMenuPolicy(Qt::CustomContextMenu);
    QObject::connect(
        VSTVirtualMixers, &QWidget::customContextMenuRequested, this,
        [this](const QPoint& at) { PopupMixers->popup(VSTVirtualMixers->mapToGlobal(at)); });

    GroupEditMixer = new QGroupBox(QStringLiteral("Edit Mixer"), Splitter);
    GroupEditMixer->setObjectName(QStringLiteral("GroupEditMixer"));
    auto* edit = new QVBoxLayout(GroupEditMixer);
    auto* grid = new QGridLayout();
    grid->addWidget(new QLabel(QStringLiteral("Mixer Name:"), GroupEditMixer), 0, 0);
    MixerNameEdit = new QLineEdit(GroupEditMixer);
    MixerNameEdit->setObjectName(QStringLiteral("MixerNameEdit"));
    grid->addWidget(MixerNameEdit, 0, 1);
    PanelTalkback = new QWidget(GroupEditMixer);
    PanelTalkback->setObjectName(QStringLiteral("PanelTalkback"));
    auto* talkback = new QHBoxLayout(PanelTalkback);
    talkback->setContentsMargins(0, 0, 0, 0);
    talkback->addWidget(new QLabel(QStringLiteral("Talkback Member:"), PanelTalkback));
    TBMember = new QComboBox(PanelTalkback);
    TBMember->setObjectName(QStringLiteral("TBMember"));
    talkback->addWidget(TBMember, 1);
    // The activated signal comes from a user's choice, not from code changing the index, so
    // Refresh can refill the box without writing the property back.
    QObject::connect(TBMember, &QComboBox::activated, this, [this] { TBMemberSelect(); });
    grid->addWidget(PanelTalkback, 1, 0, 1, 2);
    grid->setColumnStretch(1, 1);
    edit->addLayout(grid);

    PanelWarning = new QWidget(GroupEditMixer);
    PanelWarning->setObjectName(QStringLiteral("PanelWarning"));
    auto* warning = new QHBoxLayout(PanelWarning);
    warning->setContentsMargins(0, 0, 0, 0);
    auto* image = new QLabel(PanelWarning);
    image->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxWarning).pixmap(32, 32));
    warning->addWidget(image, 0, Qt::AlignTop);
    MXNameWarningText = new QPlainTextEdit(QString::fromLatin1(MixerNameWarning), PanelWarning);
    MXNameWarningText->setObjectName(QStringLiteral("MXNameWarningText"));
    MXNameWarningText->setReadOnly(true);
    MXNameWarningText->setFrameShape(QFrame::NoFrame);
    // Room for its four lines, not for the rest of the group.
    MXNameWarningText->setFixedHeight(MXNameWarningText->fontMetrics().lineSpacing() * WarningLines
                                      + 8);
    warning->addWidget(MXNameWarningText, 1);
    edit->addWidget(PanelWarning);
    edit->addStretch(1);
    PanelWarning->hide();
    // Index 1 is the edit group, as the splitter takes its children in the order of their
    // creation. Extra width goes there.
    Splitter->setStretchFactor(1, 1);
}

void TDeviceMixersFrm::BindActions()
{
    (void)FController.AssignActionToControl(Qxm_ctrls::ecaAdd,
                                            PlatformQt::ToControlHandle(AddButton));
    (void)FController.AssignActionToControl(Qxm_ctrls::ecaDelete,
                                            PlatformQt::ToControlHandle(RemoveButton));
    // Separators are in the action list too but carry no id, so they are skipped.
    for (QAction* item : PopupMixers->actions()) {
        if (item->isSeparator())
            continue;
        const auto id = static_cast<Qxm_ctrls::TQXMEditControllerAction>(item->data().toInt());
        (void)FController.AssignActionToMenuItem(id, PlatformQt::ToControlHandle(item));
    }
}

// The talkback row depends on the device, not on the selected mixer, so Refresh leaves its
// visibility alone. Without a selected device it is hidden.
void TDeviceMixersFrm::InitFrame()
{
    Qvd_ns::IBaseDevice* device = TreeSelectedDevice();
    PanelTalkback->setVisible(device && device->IsTalkbackAllowed());
}

void TDeviceMixersFrm::Refresh(const Bo_ns::TObjectsList& objects)
{
    Qvd_ns::IVirtualMixer* mixer = FirstListedMixer(objects);
    Qvd_ns::IQVObject* object = mixer ? mixer->AsQVO() : nullptr;
    GroupEditMixer->setEnabled(object != nullptr);
    // An empty list, a first element that is no mixer and a mixer without an object all end up
    // here as null.
    if (!object) {
        MixerNameEdit->clear();
        TBMember->clear();
        PanelWarning->hide();
        return;
    }
    MixerNameEdit->setText(PlatformQt::ToQString(object->AsEditObject()->GetLabel()));
    Qxm_ctrls::FillGC_ComboBox(TBMember, object->AsPropertyManager(), AppEditorProvider(),
                               TalkbackMemberProperty);
    PanelWarning->setVisible(mixer->SnapshotGroupFollowsLabel());
}

// Answers null before the frame is initialized, with nothing selected, or when the first selected
// element is no mixer. TBMemberSelect uses it only as a guard; the change itself goes through the
// controller.
Bo_ns::IQXMPropertyManager* TDeviceMixersFrm::EditedMixer()
{
    if (!IsInitialized() || FController.GetSelectedCount() == 0)
        return nullptr;
    auto* mixer = dynamic_cast<Qvd_ns::IVirtualMixer*>(FController.GetFirstSelected());
    Qvd_ns::IQVObject* object = mixer ? mixer->AsQVO() : nullptr;
    return object ? object->AsPropertyManager() : nullptr;
}

void TDeviceMixersFrm::TBMemberSelect()
{
    if (!EditedMixer() || TBMember->currentIndex() < 0)
        return;
    // The chosen entry's object is the new property value, not its text. An entry without an
    // object leaves the property unchanged.
    Bo_ns::IQXMClass* item =
        Qxm_ctrls::TGCComboStrings(*TBMember).GetObject(TBMember->currentIndex());
    if (!item)
        return;
    (void)Qxm_ctrls::ECChangeProperty<Bo_ns::IQXMClass*>(&FController, item, TalkbackMemberProperty,
                                                         PlatformQt::ToControlHandle(TBMember));
}

const Qvd_ns::TQVFrameClass FrameClass_TDeviceMixersFrm{u"TDeviceMixersFrm",
                                                        &CreateFrameOf<TDeviceMixersFrm>};

}  // namespace Quorvel_ns

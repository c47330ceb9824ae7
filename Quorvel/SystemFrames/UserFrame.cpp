/*
 * Shows the selected user in a set of editors and writes each edit back as a property of that
 * user. A selection in the user list reaches ShowUser through the callback set on FUsers; ShowUser
 * fills the controls while FUpdating is set, so that their signals do not write the shown values
 * back. The PIN, autolock and display handlers write through ECChangeProperty on FUsers, while the
 * name edit is registered with that controller directly. Typed PIN characters first pass
 * eventFilter and PINEditKeyPress, and a resulting change of the text then reaches PINEditChange.
 */
#include "UserFrame.h"

#include <Components/Controls/FilterTree/VTFilterableStringTree.h>
#include <Components/QXMObjectEditor/Core/Actions/ActionParams.h>
#include <Components/QXMObjectEditor/Core/Controller/ActionIds.h>
#include <Components/QXMObjectEditor/Qt/Editors/GCStrings.h>
#include <Components/QXMObjectEditor/Qt/Editors/GUIListFunctions.h>
#include <Platform/Text/Format.h>
#include <PlatformQt/QtControlHandle.h>
#include <PlatformQt/QtText.h>
#include <QXMData/Core/EditObject.h>
#include <QXMData/Core/ObjectsList.h>
#include <QXMData/Properties/PropertyData.h>
#include <QXMData/Properties/QXMPropertyManager.h>
#include <QXMQVData/ProjectData/DeviceUser.h>
#include <Quorvel/Frames/Device/DeviceCommonGroup.h>
#include <Quorvel/FunctionFrames/FunctionFrameKit.h>
#include <Quorvel/Util/QVUtil.h>

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QVBoxLayout>

namespace Quorvel_ns {

namespace {

// ShowUser reads under these three names and the handlers write under them, so both directions
// must keep using the same constant.
constexpr char16_t UserPINProperty[] = u"PIN";
constexpr char16_t UserAutoLockProperty[] = u"AutoLock";
constexpr char16_t UserDisplayProperty[] = u"DisplayUserName";
// Decimal digits only: the letters A to F that PINValueOf also reads are not offered to the typing
// filter.
constexpr char16_t PINDigits[] = u"0123456789";
constexpr char16_t PINKeyBackspace = 0x08;
constexpr char16_t PINKeyPoint = u'.';
constexpr int UserNumberColumnWidth = 30;
constexpr int GroupNumberColumnWidth = 50;

// Gives 0 to 15, or -1 for any other character; u'b' gives 1 + 10 = 11.
int PINHexDigitValue(char16_t c)
{
    if (c >= u'0' && c <= u'9')
        return c - u'0';
    if (c >= u'A' && c <= u'F')
        return c - u'A' + 10;
    if (c >= u'a' && c <= u'f')
        return c - u'a' + 10;
    return -1;
}

}  // namespace

// The digits are packed four bits each, so "1234" becomes 0x1234 = 4660, not 1234. "1 3" reads as
// "103" and gives 0x103 = 259, and "12x4" stops at the x and gives 0x12 = 18.
std::uint16_t PINValueOf(Platform::UStringView text)
{
    std::uint32_t value = 0;
    for (std::size_t index = 0; index < text.size() && index < 4; ++index) {
        const char16_t c = text[index] == u' ' ? u'0' : text[index];
        const int digit = PINHexDigitValue(c);
        if (digit < 0)
            break;
        // For "1234" the value runs 1, 18, 291, 4660. With at most four digits it cannot exceed
        // 0xFFFF, so the narrowing below loses nothing.
        value = value * 16 + static_cast<std::uint32_t>(digit);
    }
    return static_cast<std::uint16_t>(value & 0xFFFF);
}

Platform::UString PINTextOf(std::uint16_t value)
{
    // The precision .4 pads with zeros: 0x12 becomes "0012", which PINValueOf reads back as 0x12.
    return Platform::Format(u"%.4X", static_cast<unsigned>(value));
}

// Members are initialised in the order the class declares them: the lists first, as their handles
// go into the init objects, then each init object before the controller that takes its address.
// Reordering the declarations would break this chain.
TUserFrm::TUserFrm(QWidget* owner)
    : TBaseFrame(owner, FrameClass_TUserFrm)
    , VSTUsers(CreateElementList(this, "VSTUsers", {u"#", u"Name"}))
    , VSTAuthGroups(CreateElementList(this, "VSTAuthGroups", {u"#", u"Label"}))
    , FUsersInit(PlatformQt::ToControlHandle(VSTUsers))
    , FUsers(&GetContainer(), &FUsersInit)
    , FGroupsInit(PlatformQt::ToControlHandle(VSTAuthGroups))
    , FAuthGroups(&GetContainer(), &FGroupsInit)
{
    setObjectName(QStringLiteral("UserFrm"));
    // The edits, buttons and menu items are null until this call, so it must come before the
    // registrations and bindings below.
    CreateControls();
    // Works on a copy of the present options, so that the check box option is added and the others
    // stay as they are.
    Qxm_ctrls::TQXMECActionSet options = *FAuthGroups.GetOptions();
    options.Include(Qvlogic_ns::TEditControllerAuthGroup::CheckBoxOption);
    FAuthGroups.SetOptions(options);
    // FAuthGroups is declared after FUsers and so destroyed before it, which keeps this pointer
    // valid for its whole life.
    FAuthGroups.SetECSelect(&FUsers);
    FUsers.RegisterLabelEditControl(PlatformQt::ToControlHandle(NameEdit));
    FUsers.SetOnMultiSelect([this](Qxm_ctrls::TQXMEditControllerBase*,
                                   Bo_ns::TObjectsList& selection) { ShowUser(selection); });
    BindActions(FUsers, {{Qxm_ctrls::ecaAdd, btnAdd},
                         {Qxm_ctrls::ecaAdd, mnuAdd},
                         {Qxm_ctrls::ecaDelete, btnDel},
                         {Qxm_ctrls::ecaDelete, mnuDel},
                         {Qxm_ctrls::ecaCopy, mnuCopy},
                         {Qxm_ctrls::ecaPaste, mnuPaste}});
    PINEdit->installEventFilter(this);
    // textChanged is also emitted when the program sets the text, unlike activated and clicked,
    // which need the user. This is the signal for which FUpdating matters most.
    QObject::connect(PINEdit, &QLineEdit::textChanged, this, [this] { PINEditChange(); });
    QObject::connect(AuthAutolock, &QComboBox::activated, this, [this] { AuthAutolockSelect(); });
    QObject::connect(AuthDisplay, &QCheckBox::clicked, this, [this] { AuthDisplayClick(); });
    // Starts in the state without a user: the edit box is disabled until a selection arrives.
    ShowUser(Bo_ns::TObjectsList());
}

// Unhooks what refers to this frame or its controls while both still exist. The controllers are
// destroyed after this body, and the child widgets later still, by the base class.
TUserFrm::~TUserFrm()
{
    PINEdit->removeEventFilter(this);
    FUsers.SetOnMultiSelect(nullptr);
    FUsers.RegisterLabelEditControl({});
}

// Both lists were created as children of the frame, before their group boxes existed, and are
// moved into them here.
void TUserFrm::CreateControls()
{
    auto* outer = new QHBoxLayout(this);
    GroupBoxUsers = CreateGroup(this, "GroupBoxUsers", "User List");
    outer->addWidget(GroupBoxUsers, 1);
    auto* users = new QVBoxLayout(GroupBoxUsers);
    VSTUsers->setParent(GroupBoxUsers);
    // Text and options are passed back as they were; only the width changes.
    VSTUsers->SetColumn(0, VSTUsers->ColumnText(0), UserNumberColumnWidth,
                        VSTUsers->ColumnOptions(0));
    users->addWidget(VSTUsers, 1);
    btnAdd = CreateActionButton(GroupBoxUsers, "btnAdd", "Add User");
    btnDel = CreateActionButton(GroupBoxUsers, "btnDel", "Remove User");
    AddButtonRow(users, {btnAdd, btnDel});
    PopupMenuUsers = CreateMenu(this, "PopupMenuUsers");
    mnuAdd = CreateActionItem(PopupMenuUsers, "mnuAdd", "Add User");
    mnuDel = CreateActionItem(PopupMenuUsers, "mnuDel", "Remove User");
    mnuCopy = CreateActionItem(PopupMenuUsers, "mnuCopy", "Copy");
    mnuPaste = CreateActionItem(PopupMenuUsers, "mnuPaste", "Paste");
    PopupMenuUsers->addActions({mnuAdd, mnuDel});
    PopupMenuUsers->addSeparator();
    PopupMenuUsers->addActions({mnuCopy, mnuPaste});
    PopUpOver(VSTUsers, PopupMenuUsers);

    UserEditBox = CreateGroup(this, "UserEditBox", "Edit User");
    outer->addWidget(UserEditBox, 1);
    auto* edit = new QVBoxLayout(UserEditBox);
    auto* fields = new QGridLayout();
    fields->addWidget(new QLabel(QStringLiteral("User Name"), UserEditBox), 0, 0);
    NameEdit = new QLineEdit(UserEditBox);
    NameEdit->setObjectName(QStringLiteral("NameEdit"));
    NameEdit->setMaxLength(MaxNameLength);
    fields->addWidget(NameEdit, 0, 1);
    fields->addWidget(new QLabel(QStringLiteral("Personal PIN"), UserEditBox), 1, 0);
    PINEdit = new QLineEdit(UserEditBox);
    PINEdit->setObjectName(QStringLiteral("PINEdit"));
    // Four characters are also all that PINValueOf reads, so no character in the edit goes unused.
    PINEdit->setMaxLength(PINLength);
    PINEdit->setMaximumWidth(60);
    fields->addWidget(PINEdit, 1, 1, Qt::AlignLeft);
    fields->addWidget(new QLabel(QStringLiteral("Autolock:"), UserEditBox), 2, 0);
    AuthAutolock = new QComboBox(UserEditBox);
    AuthAutolock->setObjectName(QStringLiteral("AuthAutolock"));
    AuthAutolock->setMinimumWidth(120);
    fields->addWidget(AuthAutolock, 2, 1, Qt::AlignLeft);
    AuthDisplay = new QCheckBox(QStringLiteral("Display User Name"), UserEditBox);
    AuthDisplay->setObjectName(QStringLiteral("AuthDisplay"));
    fields->addWidget(AuthDisplay, 3, 1);
    fields->setColumnStretch(1, 1);
    edit->addLayout(fields);
    // Stands inside UserEditBox, so disabling that box in ShowUser disables the group list too.
    GroupBoxGroups = CreateGroup(UserEditBox, "GroupBoxGroups", "Member of Groups");
    auto* groups = new QVBoxLayout(GroupBoxGroups);
    VSTAuthGroups->setParent(GroupBoxGroups);
    // The check box stands in the first column beside the number.
    VSTAuthGroups->SetColumn(0, VSTAuthGroups->ColumnText(0), GroupNumberColumnWidth,
                             VSTAuthGroups->ColumnOptions(0));
    groups->addWidget(VSTAuthGroups, 1);
    edit->addWidget(GroupBoxGroups, 1);
}

void TUserFrm::ShowUser(const Bo_ns::TObjectsList& selection)
{
    // Must be set before the first control is filled and reset at the end. An early return in
    // between would leave the handlers ignoring every later edit.
    FUpdating = true;
    // Without a user each pointer derived from this one is null too, and each control below falls
    // back to its empty state.
    auto* user = FirstSelectedAs<Qvd_ns::IDeviceUser>(selection);
    Qvd_ns::IQVObject* object = user ? user->AsQVO() : nullptr;
    Bo_ns::TQXMPropertyManager* properties = object ? object->AsPropertyManager() : nullptr;
    UserEditBox->setEnabled(object != nullptr);
    const Bo_ns::TQXMEditObject* edit = object ? object->AsEditObject() : nullptr;
    NameEdit->setText(edit ? PlatformQt::ToQString(edit->GetLabel()) : QString());
    Qxm_ctrls::FillGC_ComboBox(AuthAutolock, properties, AppEditorProvider(), UserAutoLockProperty);
    // An emptied combo box has the current index -1, at which AuthAutolockSelect writes nothing.
    if (!properties)
        AuthAutolock->clear();
    Bo_ns::TQXMPropertyData value;
    // A PIN that cannot be read is treated like a missing user: the edit is emptied.
    const bool hasPIN = properties && properties->GetPropertyValue(UserPINProperty, value);
    // Without a user the emptied edit takes the default PIN; nothing is written meanwhile.
    PINEdit->setText(hasPIN ? PlatformQt::ToQString(
                         PINTextOf(static_cast<std::uint16_t>(value.AsUInt() & 0xFFFF)))
                            : QString());
    Bo_ns::TQXMPropertyData display;
    AuthDisplay->setChecked(properties && properties->GetPropertyValue(UserDisplayProperty, display)
                            && display.AsBool());
    FUpdating = false;
}

void TUserFrm::PINEditChange()
{
    // Tested before FUpdating, so the default also appears while ShowUser fills the controls; the
    // nested call then stops at the guard.
    if (PINEdit->text().isEmpty()) {
        // Runs this handler again with the default PIN.
        PINEdit->setText(PlatformQt::ToQString(DefaultPIN));
        // The nested call has already written the default when the user emptied the edit; going on
        // would write it a second time.
        return;
    }
    if (FUpdating)
        return;
    // An incomplete text is written as it stands: "12" stores 0x12, which ShowUser later displays
    // as "0012".
    const std::uint16_t value = PINValueOf(PlatformQt::FromQString(PINEdit->text()));
    (void)Qxm_ctrls::ECChangeProperty<std::uint16_t>(&FUsers, value, UserPINProperty,
                                                     PlatformQt::ToControlHandle(PINEdit));
}

void TUserFrm::PINEditKeyPress(char16_t& key)
{
    // A point is no PIN digit: the PIN edit drops it rather than letting it delete.
    if (key == PINKeyPoint) {
        // Clears the caller's key and skips the digit filter, so the text stays unchanged.
        key = 0;
        return;
    }
    KeyPressDigitsOnly(PINEdit, PINDigits, PINLength, key);
}

bool TUserFrm::eventFilter(QObject* watched, QEvent* event)
{
    // Events of other objects and other kinds of event go to the base class. Past this test the
    // cast to QKeyEvent is valid.
    if (watched != PINEdit || event->type() != QEvent::KeyPress)
        return TBaseFrame::eventFilter(watched, event);
    auto* press = static_cast<QKeyEvent*>(event);
    // Backspace is recognised by its key code, as its text is not printable. Keys without a single
    // printable character, such as the arrows, go on to the edit as usual.
    char16_t key = 0;
    if (press->key() == Qt::Key_Backspace)
        key = PINKeyBackspace;
    else if (press->text().size() == 1 && press->text()[0].isPrint())
        key = press->text()[0].unicode();
    else
        return TBaseFrame::eventFilter(watched, event);
    // Each typed character takes effect once: through the filter, never again by the edit.
    PINEditKeyPress(key);
    return true;
}

// Writes the object held by the chosen entry, not its text or index; an entry without an object
// changes nothing.
void TUserFrm::AuthAutolockSelect()
{
    if (FUpdating || AuthAutolock->currentIndex() < 0)
        return;
    Bo_ns::IQXMClass* item =
        Qxm_ctrls::TGCComboStrings(*AuthAutolock).GetObject(AuthAutolock->currentIndex());
    if (!item)
        return;
    (void)Qxm_ctrls::ECChangeProperty<Bo_ns::IQXMClass*>(&FUsers, item, UserAutoLockProperty,
                                                         PlatformQt::ToControlHandle(AuthAutolock));
}

// The box has already toggled when clicked is emitted, so isChecked gives the new state.
void TUserFrm::AuthDisplayClick()
{
    if (FUpdating)
        return;
    (void)Qxm_ctrls::ECChangeProperty<bool>(&FUsers, AuthDisplay->isChecked(), UserDisplayProperty,
                                            PlatformQt::ToControlHandle(AuthDisplay));
}

// Pairs the class name with the function that creates the frame; the constructor also passes this
// object to TBaseFrame.
const Qvd_ns::TQVFrameClass FrameClass_TUserFrm{u"TUserFrm", &CreateFrameOf<TUserFrm>};

}  // namespace Quorvel_ns

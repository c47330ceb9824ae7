/*
 * Edits the global resources: a list on the left, and on the right the selected resource's
 * settings, subscribers and state texts. Two controllers share the work, FResources for the
 * resources and FSubscribers for the subscribers of the selected one. Selections come in through
 * their callbacks to ShowResource and ShowSubscriber; changes go out through small handlers that
 * write a property or a state text by way of FResources. FUpdating is up while ShowResource fills
 * the controls, and the handlers return at once when they see it. The destructor removes the
 * callbacks before the controllers and widgets go.
 */
#include "GlobalResourcesFrame.h"

#include <Components/Controls/FilterTree/VTFilterableStringTree.h>
#include <Components/Controls/RadioGroup/RadioGroup.h>
#include <Components/QXMObjectEditor/Core/Actions/ActionParams.h>
#include <Components/QXMObjectEditor/Core/Controller/ActionIds.h>
#include <Components/QXMObjectEditor/Core/Controller/ActionStates.h>
#include <Components/QXMObjectEditor/Core/Visualizer/Visualizer.h>
#include <Components/QXMObjectEditor/Qt/Editors/GCStrings.h>
#include <Components/QXMObjectEditor/Qt/Editors/GUIListFunctions.h>
#include <PlatformQt/QtControlHandle.h>
#include <PlatformQt/QtText.h>
#include <QXMData/Core/EditObject.h>
#include <QXMData/Properties/PropertyData.h>
#include <QXMData/Properties/QXMPropertyManager.h>
#include <QXMQVData/Objects/QVObjectIntf.h>
#include <QXMQVData/ProjectData/GlobalResource.h>
#include <QXMQVData/ProjectData/Subscriber.h>
#include <Quorvel/Frames/Device/DeviceCommonGroup.h>
#include <Quorvel/FunctionFrames/FunctionFrameKit.h>
#include <Quorvel/Util/QVUtil.h>

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QVBoxLayout>

namespace Quorvel_ns {

namespace {

// ShowResource reads a property under the same name that the matching handler writes it, so both
// sides share these constants.
constexpr char16_t ResourceMasterProperty[] = u"Master";
constexpr char16_t ResourceDefaultProperty[] = u"DefaultOwner";
constexpr char16_t ResourceTakeOverProperty[] = u"TakeOver";
constexpr char16_t ResourceUseOfferProperty[] = u"UseOffer";
constexpr char16_t ResourceNoDefaultProperty[] = u"NoDefault";
constexpr char16_t ResourceDirectAccessProperty[] = u"DirectAccess";
// Name of the dynamic Qt property that stores the state-text index on a line edit. CreateControls
// sets it and edtAvailableChange reads it.
constexpr char ResourceTextTagProperty[] = "qxmTag";

// Ties a state-text field of the frame to its object name and its caption. The row's position in
// the table is the index passed to GetStateText and SetResourceText, so moving a row would attach
// its edit to another state's text.
struct TStateTextRow
{
    // A pointer to member, so that the loop in CreateControls can fill the named field of the
    // frame it is building.
    QLineEdit* TGlobalResourcesFrm::*Edit;
    const char* Name;
    const char* State;
};

// In the order of the state-text indexes.
constexpr TStateTextRow StateTextRows[TGlobalResourcesFrm::StateTextCount] = {
    {&TGlobalResourcesFrm::edtAvailable, "edtAvailable", "Available"},
    {&TGlobalResourcesFrm::edtOwned, "edtOwned", "Owned"},
    {&TGlobalResourcesFrm::edtBusy, "edtBusy", "Busy"},
    {&TGlobalResourcesFrm::edtRequested, "edtRequested", "Requested"},
    {&TGlobalResourcesFrm::edtOffered, "edtOffered", "Offered"},
    {&TGlobalResourcesFrm::edtRequestOff, "edtRequestOff", "Request Off"},
};

// Gives false for a null property manager and for a property that cannot be read, as well as for
// one that is false. The check boxes therefore come up cleared when no resource is selected.
bool ResourceFlag(Bo_ns::TQXMPropertyManager* properties, const char16_t* name)
{
    Bo_ns::TQXMPropertyData value;
    return properties && properties->GetPropertyValue(name, value) && value.AsBool();
}

}  // namespace

// Members are initialised in the order of their declaration, not of this list. The declarations
// must keep each list ahead of the init record that takes its handle, and each record ahead of the
// controller that takes its address.
TGlobalResourcesFrm::TGlobalResourcesFrm(QWidget* owner)
    : TBaseFrame(owner, FrameClass_TGlobalResourcesFrm)
    , GlobalResources(CreateElementList(this, "GlobalResources", {u"#", u"Label"}))
    , SelSubscribers(CreateElementList(this, "SelSubscribers", {u"#", u"Device"}))
    , FResourcesInit(PlatformQt::ToControlHandle(GlobalResources))
    , FResources(&GetContainer(), &FResourcesInit)
    , FSubscribersInit(PlatformQt::ToControlHandle(SelSubscribers))
    , FSubscribers(&GetContainer(), &FSubscribersInit)
{
    setObjectName(QStringLiteral("GlobalResourcesFrm"));
    // This call and the next create the edits, buttons and menu items that the registrations and
    // bindings below refer to, so neither can move down.
    CreateControls();
    CreateMenus();
    FResources.RegisterLabelEditControl(PlatformQt::ToControlHandle(GRLabel));
    FResources.SetNotifyAppOnFocus(true);
    FResources.SetOnMultiSelect(
        [this](Qxm_ctrls::TQXMEditControllerBase*, Bo_ns::TObjectsList& selection) {
            ShowResource(selection);
        });
    // An action may be bound to several controls: the Add button and the Add menu item both run
    // ecaAdd, with no click handler of their own in this frame. Cut, copy and paste are bound to
    // menu items alone.
    BindActions(FResources, {{Qxm_ctrls::ecaAdd, FctAddBtn},
                             {Qxm_ctrls::ecaAdd, Add1},
                             {Qxm_ctrls::ecaDelete, FctRemoveBtn},
                             {Qxm_ctrls::ecaDelete, Remove1},
                             {Qxm_ctrls::ecaCut, Cut1},
                             {Qxm_ctrls::ecaCopy, Copy1},
                             {Qxm_ctrls::ecaPaste, Paste1}});
    // Links the subscriber controller to the resource controller, so it comes after FResources has
    // been set up.
    FSubscribers.SetECSelect(&FResources);
    FSubscribers.RegisterLabelEditControl(PlatformQt::ToControlHandle(SubscriberEdit));
    FSubscribers.SetOnMultiSelect(
        [this](Qxm_ctrls::TQXMEditControllerBase*, Bo_ns::TObjectsList& selection) {
            ShowSubscriber(selection);
        });
    // A subscriber added or removed shows in the resource list at once.
    FSubscribers.SetOnNotifyActionState(
        [this](Qxm_ctrls::TQXMEditControllerBase*, Qxm_ctrls::TQXMEditControllerBase*,
               Qxm_ctrls::TQXMEditCtrlDragObject*, Qxm_ctrls::TQXMECActionState state,
               Qxm_ctrls::TQXMEditControllerAction) {
            // Other states are passed over; the list is refreshed once the action is done, when
            // its result can be shown.
            if (state != Qxm_ctrls::eatActionDone)
                return;
            // The visualizer is asked for at each notification and may be null, in which case
            // there is no view to refresh.
            if (Qxm_ctrls::IVisualizer* view = FResources.GetVisualizer())
                view->UpdateView(&FResources);
        });
    BindActions(FSubscribers, {{Qxm_ctrls::ecaAdd, Button1},
                               {Qxm_ctrls::ecaAdd, mnuAddSub},
                               {Qxm_ctrls::ecaDelete, Button2},
                               {Qxm_ctrls::ecaDelete, mnuDelSub}});

    // The Qt signals used from here on, activated, clicked and textEdited, are sent for user input
    // and not when code sets a value. FUpdating in the handlers is a second barrier for them,
    // while for the OnClick callback of TakeOver it is the one visible here.
    QObject::connect(Master, &QComboBox::activated, this, [this] { MasterChange(); });
    QObject::connect(Default, &QComboBox::activated, this, [this] { DefaultChange(); });
    TakeOver->OnClick = [this] { TakeOverClick(); };
    QObject::connect(UseOfferBox, &QCheckBox::clicked, this, [this] { UseOfferBoxClick(); });
    QObject::connect(NoOwnerBox, &QCheckBox::clicked, this, [this] { NoOwnerBoxClick(); });
    QObject::connect(DirectAccessBox, &QCheckBox::clicked, this,
                     [this] { DirectAccessBoxClick(); });
    // FStateEdits was filled by CreateControls. The edit is captured by value, so one handler can
    // tell which of the edits was typed in.
    for (QLineEdit* edit : FStateEdits)
        QObject::connect(edit, &QLineEdit::textEdited, this,
                         [this, edit] { edtAvailableChange(edit); });
    // Empty selections bring both halves into their blank, disabled state before anything is
    // selected.
    ShowResource(Bo_ns::TObjectsList());
    ShowSubscriber(Bo_ns::TObjectsList());
}

TGlobalResourcesFrm::~TGlobalResourcesFrm()
{
    // Clears what would otherwise still point at this frame. The subscriber callbacks go first
    // because one of them uses FResources. The Qt connections are left to Qt, which drops them
    // together with their sender or receiver.
    TakeOver->OnClick = nullptr;
    FSubscribers.SetOnNotifyActionState(nullptr);
    FSubscribers.SetOnMultiSelect(nullptr);
    FSubscribers.RegisterLabelEditControl({});
    FResources.SetOnMultiSelect(nullptr);
    FResources.RegisterLabelEditControl({});
}

void TGlobalResourcesFrm::CreateControls()
{
    auto* outer = new QHBoxLayout(this);
    GroupBoxResources = CreateGroup(this, "GroupBoxResources", "Global Resources");
    outer->addWidget(GroupBoxResources, 2);
    auto* list = new QVBoxLayout(GroupBoxResources);
    // GlobalResources, and SelSubscribers further down, were created as children of the frame
    // because the init records needed their handles; the layout gives them their final parents.
    GlobalResources->setParent(GroupBoxResources);
    GlobalResources->SetColumn(0, GlobalResources->ColumnText(0), 30,
                               GlobalResources->ColumnOptions(0));
    GlobalResources->SetColumn(1, GlobalResources->ColumnText(1), 120,
                               GlobalResources->ColumnOptions(1));
    list->addWidget(GlobalResources, 1);
    FctAddBtn = CreateActionButton(GroupBoxResources, "FctAddBtn", "Add");
    FctRemoveBtn = CreateActionButton(GroupBoxResources, "FctRemoveBtn", "Remove");
    AddButtonRow(list, {FctAddBtn, FctRemoveBtn});

    PanelGRDetail = CreateGroup(this, "PanelGRDetail", "Edit Global Resource");
    outer->addWidget(PanelGRDetail, 3);
    auto* detail = new QVBoxLayout(PanelGRDetail);

    PanelGREdit = new QWidget(PanelGRDetail);
    PanelGREdit->setObjectName(QStringLiteral("PanelGREdit"));
    auto* edit = new QGridLayout(PanelGREdit);
    edit->setContentsMargins(0, 0, 0, 0);
    edit->addWidget(new QLabel(QStringLiteral("Label:"), PanelGREdit), 0, 0);
    GRLabel = new QLineEdit(PanelGREdit);
    GRLabel->setObjectName(QStringLiteral("GRLabel"));
    // The same limit holds for the subscriber label and the state texts, and it restricts typing
    // as well as text set by code.
    GRLabel->setMaxLength(MaxTextLength);
    edit->addWidget(GRLabel, 0, 1);
    edit->addWidget(new QLabel(QStringLiteral("Master:"), PanelGREdit), 1, 0);
    Master = new QComboBox(PanelGREdit);
    Master->setObjectName(QStringLiteral("Master"));
    edit->addWidget(Master, 1, 1);
    edit->addWidget(new QLabel(QStringLiteral("Default owner:"), PanelGREdit), 2, 0);
    Default = new QComboBox(PanelGREdit);
    Default->setObjectName(QStringLiteral("Default"));
    edit->addWidget(Default, 2, 1);
    TakeOver = new Controls::TRadioGroup(PanelGREdit);
    TakeOver->setObjectName(QStringLiteral("TakeOver"));
    TakeOver->setTitle(QStringLiteral("Take Over Method"));
    TakeOver->SetColumns(2);
    // The position of an item is the value stored in the take-over property: Release is 0, Take
    // Over 1, Special Take Over 2. Reordering the items or inserting one between them would change
    // the meaning of values already stored.
    for (const char* item : {"Release", "Take Over", "Special Take Over"})
        (void)TakeOver->AddItem(QString::fromLatin1(item));
    TakeOver->setMinimumHeight(60);
    edit->addWidget(TakeOver, 3, 0, 1, 2);
    UseOfferBox = new QCheckBox(QStringLiteral("Use Offer"), PanelGREdit);
    UseOfferBox->setObjectName(QStringLiteral("UseOfferBox"));
    edit->addWidget(UseOfferBox, 4, 0, 1, 2);
    NoOwnerBox = new QCheckBox(QStringLiteral("No owner after release"), PanelGREdit);
    NoOwnerBox->setObjectName(QStringLiteral("NoOwnerBox"));
    edit->addWidget(NoOwnerBox, 5, 0, 1, 2);
    DirectAccessBox = new QCheckBox(QStringLiteral("DirectAccess"), PanelGREdit);
    DirectAccessBox->setObjectName(QStringLiteral("DirectAccessBox"));
    edit->addWidget(DirectAccessBox, 6, 0, 1, 2);
    edit->setColumnStretch(1, 1);
    detail->addWidget(PanelGREdit);

    PanelSubscribers = new QWidget(PanelGRDetail);
    PanelSubscribers->setObjectName(QStringLiteral("PanelSubscribers"));
    auto* subscribers = new QVBoxLayout(PanelSubscribers);
    subscribers->setContentsMargins(0, 0, 0, 0);
    subscribers->addWidget(new QLabel(QStringLiteral("Subscribers:"), PanelSubscribers));
    SelSubscribers->setParent(PanelSubscribers);
    SelSubscribers->SetColumn(0, SelSubscribers->ColumnText(0), 30,
                              SelSubscribers->ColumnOptions(0));
    SelSubscribers->SetColumn(1, SelSubscribers->ColumnText(1), 140,
                              SelSubscribers->ColumnOptions(1));
    SelSubscribers->setMinimumHeight(80);
    subscribers->addWidget(SelSubscribers, 1);
    Button1 = CreateActionButton(PanelSubscribers, "Button1", "Add");
    Button2 = CreateActionButton(PanelSubscribers, "Button2", "Remove");
    AddButtonRow(subscribers, {Button1, Button2});
    auto* label = new QHBoxLayout();
    LabelSubscriber = new QLabel(QStringLiteral("Subscriber label"), PanelSubscribers);
    LabelSubscriber->setObjectName(QStringLiteral("LabelSubscriber"));
    label->addWidget(LabelSubscriber);
    SubscriberEdit = new QLineEdit(PanelSubscribers);
    SubscriberEdit->setObjectName(QStringLiteral("SubscriberEdit"));
    SubscriberEdit->setMaxLength(MaxTextLength);
    label->addWidget(SubscriberEdit, 1);
    subscribers->addLayout(label);
    detail->addWidget(PanelSubscribers, 1);

    PanelStatusText = new QWidget(PanelGRDetail);
    PanelStatusText->setObjectName(QStringLiteral("PanelStatusText"));
    auto* texts = new QGridLayout(PanelStatusText);
    texts->setContentsMargins(0, 0, 0, 0);
    for (std::size_t index = 0; index < StateTextCount; ++index) {
        const TStateTextRow& row = StateTextRows[index];
        const int line = static_cast<int>(index);
        texts->addWidget(
            new QLabel(QStringLiteral("State text \"%1\"").arg(QString::fromLatin1(row.State)),
                       PanelStatusText),
            line, 0);
        auto* text = new QLineEdit(PanelStatusText);
        text->setObjectName(QString::fromLatin1(row.Name));
        text->setMaxLength(MaxTextLength);
        // Without the tag edtAvailableChange could not tell the edits apart: a missing property
        // reads as 0, which is the index of the Available text.
        text->setProperty(ResourceTextTagProperty, line);
        texts->addWidget(text, line, 1);
        // The named field serves access by name, the array the loops over the index; both point to
        // the same widget, which PanelStatusText owns.
        this->*row.Edit = text;
        FStateEdits[index] = text;
    }
    texts->setColumnStretch(1, 1);
    detail->addWidget(PanelStatusText);
}

void TGlobalResourcesFrm::CreateMenus()
{
    // Menu items are created first and added afterwards, so the addActions calls fix their order
    // and the place of the separator.
    PopupMenuGR = CreateMenu(this, "PopupMenuGR");
    Add1 = CreateActionItem(PopupMenuGR, "Add1", "Add");
    Remove1 = CreateActionItem(PopupMenuGR, "Remove1", "Remove");
    Cut1 = CreateActionItem(PopupMenuGR, "Cut1", "Cut");
    Copy1 = CreateActionItem(PopupMenuGR, "Copy1", "Copy");
    Paste1 = CreateActionItem(PopupMenuGR, "Paste1", "Paste");
    PopupMenuGR->addActions({Add1, Remove1});
    PopupMenuGR->addSeparator();
    PopupMenuGR->addActions({Cut1, Copy1, Paste1});
    PopUpOver(GlobalResources, PopupMenuGR);
    PopupMenuSubs = CreateMenu(this, "PopupMenuSubs");
    mnuAddSub = CreateActionItem(PopupMenuSubs, "mnuAddSub", "Add");
    mnuDelSub = CreateActionItem(PopupMenuSubs, "mnuDelSub", "Delete");
    PopupMenuSubs->addActions({mnuAddSub, mnuDelSub});
    // The subscriber menu offers adding and deleting, with no clipboard entries, in step with the
    // two actions bound to it in the constructor.
    PopUpOver(SelSubscribers, PopupMenuSubs);
}

// Fills the right-hand side from the first selected resource. Label, properties and state texts
// come from three views of the same object, and with no resource the pointers are null and every
// control falls back to an empty value. It runs for a new selection and once from the constructor.
void TGlobalResourcesFrm::ShowResource(const Bo_ns::TObjectsList& selection)
{
    // Stays up until the last control is filled. The method has no early return, and one added in
    // between would leave the flag set and the handlers mute.
    FUpdating = true;
    auto* resource = FirstSelectedAs<Qvd_ns::IGlobalResource>(selection);
    Qvd_ns::IQVObject* object = resource ? resource->AsQVO() : nullptr;
    Bo_ns::TQXMPropertyManager* properties = object ? object->AsPropertyManager() : nullptr;
    const bool shown = object != nullptr;
    PanelGRDetail->setEnabled(shown);
    const Bo_ns::TQXMEditObject* edit = object ? object->AsEditObject() : nullptr;
    GRLabel->setText(edit ? PlatformQt::ToQString(edit->GetLabel()) : QString());
    // A new resource asks for its label, but not while a subscriber label is being typed.
    if (shown && GRLabel->text().isEmpty() && !SubscriberEdit->hasFocus())
        GRLabel->setFocus();
    PanelGREdit->setEnabled(shown);
    PanelStatusText->setEnabled(shown);
    // Subscribers can be edited once the resource has a master device. The test of shown has to
    // stand first, because resource may be null when it is false.
    PanelSubscribers->setEnabled(shown && resource->GetMasterDevice() != nullptr);
    SelSubscribers->setEnabled(shown);
    Qxm_ctrls::FillGC_ComboBox(Master, properties, AppEditorProvider(), ResourceMasterProperty);
    Qxm_ctrls::FillGC_ComboBox(Default, properties, AppEditorProvider(), ResourceDefaultProperty);
    // With no resource the combo boxes must end up empty, whatever the fill did with a null
    // property manager; entries of the previous resource must not stay selectable.
    if (!shown) {
        Master->clear();
        Default->clear();
    }
    // The stored number is used directly as the item index, so 1 selects Take Over. If the
    // property cannot be read, -1 leaves no item selected, and TakeOverClick ignores a negative
    // index.
    Bo_ns::TQXMPropertyData takeOver;
    TakeOver->SetItemIndex(
        properties && properties->GetPropertyValue(ResourceTakeOverProperty, takeOver)
            ? takeOver.AsInt()
            : -1);
    UseOfferBox->setChecked(ResourceFlag(properties, ResourceUseOfferProperty));
    NoOwnerBox->setChecked(ResourceFlag(properties, ResourceNoDefaultProperty));
    DirectAccessBox->setChecked(ResourceFlag(properties, ResourceDirectAccessProperty));
    // The texts come from the resource itself, not from its property manager. If the page is shown
    // again after typing in edtOwned, index 1 compares equal and that edit is left alone.
    for (std::size_t index = 0; index < StateTextCount; ++index) {
        const QString text =
            resource
                ? PlatformQt::ToQString(resource->GetStateText(static_cast<std::uint32_t>(index)))
                : QString();
        // Rewriting the edit being typed in would move its caret.
        if (FStateEdits[index]->text() != text)
            FStateEdits[index]->setText(text);
    }
    FUpdating = false;
}

// Shows the label of the first selected subscriber, or an empty, disabled edit if there is none.
// FUpdating is not needed, since this frame connects no handler to SubscriberEdit; the edit is
// registered with FSubscribers instead.
void TGlobalResourcesFrm::ShowSubscriber(const Bo_ns::TObjectsList& selection)
{
    auto* subscriber = FirstSelectedAs<Qvd_ns::ISubscriber>(selection);
    auto* object = dynamic_cast<Qvd_ns::IQVObject*>(subscriber);
    const Bo_ns::TQXMEditObject* edit = object ? object->AsEditObject() : nullptr;
    SubscriberEdit->setEnabled(object != nullptr);
    LabelSubscriber->setEnabled(object != nullptr);
    const QString label = edit ? PlatformQt::ToQString(edit->GetLabel()) : QString();
    // Setting an equal text would still move the caret to the end while the user is typing.
    if (SubscriberEdit->text() != label)
        SubscriberEdit->setText(label);
}

// Turns the chosen entry into the object behind it and writes that object to the master property
// through FResources. The combo box is passed along as the control that made the change.
void TGlobalResourcesFrm::MasterChange()
{
    // An empty combo box has index -1, which has no object to look up.
    if (FUpdating || Master->currentIndex() < 0)
        return;
    Bo_ns::IQXMClass* item = Qxm_ctrls::TGCComboStrings(*Master).GetObject(Master->currentIndex());
    // An entry without an object writes nothing, so the property keeps its value.
    if (!item)
        return;
    (void)Qxm_ctrls::ECChangeProperty<Bo_ns::IQXMClass*>(&FResources, item, ResourceMasterProperty,
                                                         PlatformQt::ToControlHandle(Master));
}

// Works as MasterChange does, with the combo box of the default owner and its property.
void TGlobalResourcesFrm::DefaultChange()
{
    if (FUpdating || Default->currentIndex() < 0)
        return;
    Bo_ns::IQXMClass* item =
        Qxm_ctrls::TGCComboStrings(*Default).GetObject(Default->currentIndex());
    if (!item)
        return;
    (void)Qxm_ctrls::ECChangeProperty<Bo_ns::IQXMClass*>(&FResources, item, ResourceDefaultProperty,
                                                         PlatformQt::ToControlHandle(Default));
}

void TGlobalResourcesFrm::TakeOverClick()
{
    // Index -1 means that no method is shown and is never written. A click on Special Take Over
    // writes 2, which ShowResource later reads back as the same item.
    if (FUpdating || TakeOver->GetItemIndex() < 0)
        return;
    (void)Qxm_ctrls::ECChangeProperty<std::int32_t>(&FResources, TakeOver->GetItemIndex(),
                                                    ResourceTakeOverProperty,
                                                    PlatformQt::ToControlHandle(TakeOver));
}

// Common path of the three check boxes. Qt changes the state before it sends clicked, so isChecked
// already gives the new value.
void TGlobalResourcesFrm::ChangeResource(QCheckBox* box, const char16_t* property)
{
    if (FUpdating)
        return;
    (void)Qxm_ctrls::ECChangeProperty<bool>(&FResources, box->isChecked(), property,
                                            PlatformQt::ToControlHandle(box));
}

void TGlobalResourcesFrm::UseOfferBoxClick()
{
    ChangeResource(UseOfferBox, ResourceUseOfferProperty);
}

// The box is labelled by its effect after release, while the property is called NoDefault; the
// value is passed on as it is, not inverted.
void TGlobalResourcesFrm::NoOwnerBoxClick()
{
    ChangeResource(NoOwnerBox, ResourceNoDefaultProperty);
}

void TGlobalResourcesFrm::DirectAccessBoxClick()
{
    ChangeResource(DirectAccessBox, ResourceDirectAccessProperty);
}

// Serves the whole set of state edits, not just the one in its name. The tag on the sender selects
// the text: typing in edtOffered, tagged 4, calls SetResourceText with 4 and the full new text
// after each keystroke.
void TGlobalResourcesFrm::edtAvailableChange(QLineEdit* edit)
{
    if (FUpdating)
        return;
    const auto tag = static_cast<std::uint32_t>(edit->property(ResourceTextTagProperty).toInt());
    (void)FResources.SetResourceText(tag, PlatformQt::FromQString(edit->text()));
}

// Pairs the class name with a function that creates the frame. The global control frame lists this
// constant for its Resources page, so it can name the page without constructing it.
const Qvd_ns::TQVFrameClass FrameClass_TGlobalResourcesFrm{u"TGlobalResourcesFrm",
                                                           &CreateFrameOf<TGlobalResourcesFrm>};

}  // namespace Quorvel_ns

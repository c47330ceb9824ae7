/*
 * Lets the user pick a logic source from a filterable tree and hands it to a destination by drag
 * and drop, double click or the Assign button. SetupFor is the central step: it stores device,
 * value and flags in FSettings, decides whether the tree is out of date, starts the builder if the
 * host window is visible, and then records the destination. Application messages arrive in
 * WndMethod, where a newly focused object is turned into such a SetupFor call by FollowObject.
 * Assigning fills one reusable drag object with the selected source and plays a drag over and a
 * drop on the destination. The tree's callbacks hold a plain pointer to the builder, so the
 * builder must exist before WireTree and outlive the tree.
 */
#include "QXMLogicFrame.h"

#include "../Common/QXMQVControlsCommon.h"
#include "QXMLogicLink.h"
#include "QXMLogicTreeBuilder.h"

#include <Components/Controls/FilterTree/VTFilterableStringTree.h>
#include <Components/QXMObjectEditor/Core/Actions/EditCtrlDragObject.h>
#include <Components/QXMObjectEditor/Core/Controller/ECMessages.h>
#include <Components/QXMObjectEditor/Core/Controller/EditController.h>
#include <Components/QXMObjectEditor/Core/Controller/EditControllerIntf.h>
#include <Platform/Text/Format.h>
#include <PlatformQt/AlignLayout.h>
#include <PlatformQt/QtControlHandle.h>
#include <PlatformQt/QtText.h>
#include <QXMData/Class/QXMClass.h>
#include <QXMQVData/Ids/LogicID.h>
#include <QXMQVData/Ids/LogicSourcePattern.h>
#include <QXMQVData/Manager/QV5AppMessages.h>
#include <QXMQVData/Objects/QVClassRegistry.h>
#include <QXMQVLogic/QVControls/LogicSourceCatalogIntf.h>
#include <QXMQVLogic/QVControls/LogicTreeDestIntf.h>
#include <QXMQVLogic/QVControls/ProjectLogicSourceCatalog.h>
#include <QXMUtil/App/QXMApp.h>

#include <QAction>
#include <QCheckBox>
#include <QEvent>
#include <QGroupBox>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>

#include <algorithm>

namespace Qxmlogicfrm {

using Qvlogic_ns::TLogicTreeSettings;
using Qvlogic_ns::TLSNode;
using Virtualtrees::PVirtualNode;

namespace {

constexpr int LfButtonPanelHeight = 40;
// Holds two rows of radio buttons: the second row ends at 18 + 19 + 17 = 54, inside a group box
// that is 61 - 2 = 59 high.
constexpr int LfFlankPanelHeight = 61;
constexpr int LfShowAllPanelHeight = 22;
constexpr int LfButtonWidth = 75;
constexpr int LfButtonHeight = 25;
constexpr int LfButtonGap = 10;
constexpr int LfButtonTop = 8;
constexpr int LfMinimumWidth = 240;
constexpr int LfMinimumHeight = 200;
/// The option bit of the frame's drag object.
constexpr std::uint32_t LfDragObjectOption = 1;

// The option tests of a current value.
constexpr std::uint32_t LfOptionOtherDevices = 2;
constexpr std::uint32_t LfOptionFlank = 4;
constexpr std::uint32_t LfOptionAllDevices = 8;

// The codes of project notifications.
constexpr Platform::WPARAM LfNotifyRebuild = 0;
constexpr Platform::WPARAM LfNotifyObjectGone = 1;
// Handled exactly like LfNotifyRebuild.
constexpr Platform::WPARAM LfNotifyRebuildToo = 2;
// Marks the tree as out of date and cancels a running build, but starts no new one.
constexpr Platform::WPARAM LfNotifyStale = 3;

// The element actions that change data, and the state of an action that begins.
constexpr std::array<std::int32_t, 7> LfEditingActions{1, 2, 4, 7, 8, 58, 59};
constexpr Platform::LPARAM LfActionBegins = 1;

// Drag parameter that carries FDestProperty from one drag object to the next; SetDestination reads
// it back.
constexpr char16_t LfDropProperty[] = u"LfDropProperty";
constexpr char16_t LfAssignDirect[] = u"LfAssignDirect";
// A progress of 42 gives "Updating (42%)"; the doubled percent sign prints one.
constexpr char16_t LfProgressCaption[] = u"Updating (%u%%)";

}  // namespace

// A null catalog is replaced by the project's own catalog, so FCatalog can be used without a
// check.
TQXMLogicFrame::TQXMLogicFrame(QWidget* parent,
                               std::unique_ptr<Qvlogic_ns::ILogicSourceCatalog> catalog)
    : QWidget(parent)
    , FCatalog(catalog ? std::move(catalog)
                       : std::make_unique<Qvlogic_ns::TProjectLogicSourceCatalog>())
    , FMessageWindow([this](Platform::TMessage& message) { WndMethod(message); })
{
    FSettings.Frame = this;
    // SetupFor and the messages work on CurrentValue, so it starts as the default ID and not as
    // null.
    FSettings.CurrentValue = Unassigned();
    FService.PreallocateExecutors(Qxmthreads_ns::AsyncExecModePooled, 1);
    FBuilder = std::make_unique<TQXMLogicTreeBuilder>(*this, &FService, *FCatalog);
    FBuilder->SetDelay(BuildDelayMs);
    // CreateForm makes the tree that WireTree connects, and WireTree also needs the builder made
    // above.
    CreateForm();
    WireTree();
    // Comes last because a message may use the builder and the tree as soon as it is dispatched.
    RegisterMessages(true);
}

TQXMLogicFrame::~TQXMLogicFrame()
{
    // Messages stop first, since WndMethod uses the builder that is taken down below.
    RegisterMessages(false);
    FBuilder->Cancel();
    FBuilder->Detach();
    // A link keeps a pointer to this frame, which must not outlive it.
    if (auto* link = dynamic_cast<TQXMLogicLink*>(FDestinationObject.data()))
        link->SetFrame(nullptr);
    // The tree's nodes point into the builder's records: the tree goes first.
    delete VST;
    // Deleting a child widget takes it out of its parent's list, so the QWidget destructor does
    // not delete it again.
    VST = nullptr;
    FBuilder.reset();
}

void TQXMLogicFrame::CreateForm()
{
    setMinimumSize(LfMinimumWidth, LfMinimumHeight);
    setFocusPolicy(Qt::TabFocus);
    auto* layout = new PlatformQt::TAlignLayout(this);

    VST = new Vtfilterablestringtree::TVTFilterableStringTree(this);
    VST->setObjectName(QStringLiteral("VST"));
    VST->DragMode = Virtualtrees::TDragMode::dmAutomatic;
    VST->DragType = Virtualtrees::TVTDragType::dtVCL;
    VST->SetHeaderOptions(0);
    VST->SetPaintOptions(Virtualtrees::toShowRoot | Virtualtrees::toShowTreeLines);
    VST->SetFilterStartDelay(500);
    VST->DefaultText.clear();

    PanelButtons = new QWidget(this);
    PanelButtons->setObjectName(QStringLiteral("PanelButtons"));
    PanelButtons->resize(LfMinimumWidth, LfButtonPanelHeight);
    Assign = new QPushButton(QStringLiteral("Assign"), PanelButtons);
    Assign->setObjectName(QStringLiteral("Assign"));
    Assign->setEnabled(false);
    Close = new QPushButton(QStringLiteral("Close"), PanelButtons);
    Close->setObjectName(QStringLiteral("Close"));
    Close->setProperty("ModalResult", CloseModalResult);
    // The layout sizes the panel but not the buttons in it, so the filter places them again after
    // each resize.
    PanelButtons->installEventFilter(this);

    PanelFlankType = new QWidget(this);
    PanelFlankType->setObjectName(QStringLiteral("PanelFlankType"));
    PanelFlankType->resize(LfMinimumWidth, LfFlankPanelHeight);
    GroupBoxFlank = new QGroupBox(QStringLiteral("is"), PanelFlankType);
    GroupBoxFlank->setObjectName(QStringLiteral("GroupBoxFlank"));
    const std::array<const char*, 4> names{"FT_On", "FT_Off", "FT_Activate", "FT_Deactivate"};
    const std::array<const char*, 4> texts{"ON", "OFF", "Pulse on activate", "Pulse on deactivate"};
    // The array index becomes the button's tag and later the flank value in the logic ID: 0 is ON,
    // 1 OFF, 2 pulse on activate, 3 pulse on deactivate. Reordering the texts would change what is
    // assigned.
    for (std::size_t tag = 0; tag < FFlankButtons.size(); ++tag) {
        auto* button = new QRadioButton(QString::fromLatin1(texts[tag]), GroupBoxFlank);
        button->setObjectName(QString::fromLatin1(names[tag]));
        button->setProperty("Tag", static_cast<int>(tag));
        FFlankButtons[tag] = button;
    }
    FT_On = FFlankButtons[0];
    FT_Off = FFlankButtons[1];
    FT_Activate = FFlankButtons[2];
    FT_Deactivate = FFlankButtons[3];
    FT_On->setChecked(true);
    PanelFlankType->installEventFilter(this);
    // Stays hidden until UpdatePanels finds FlankOffered set; while hidden, SelectedSource uses
    // flank 0.
    PanelFlankType->hide();

    ShowAllDevsPanel = new QWidget(this);
    ShowAllDevsPanel->setObjectName(QStringLiteral("ShowAllDevsPanel"));
    ShowAllDevsPanel->resize(LfMinimumWidth, LfShowAllPanelHeight);
    ShowAllDevsBox = new QCheckBox(QStringLiteral("Show All Devices"), ShowAllDevsPanel);
    ShowAllDevsBox->setObjectName(QStringLiteral("ShowAllDevsBox"));
    ShowAllDevsBox->setGeometry(8, 2, 200, 17);

    // Bottom panels stack upwards in the order they are aligned.
    layout->SetAlign(PanelButtons, PlatformQt::TAlign::alBottom);
    layout->SetAlign(ShowAllDevsPanel, PlatformQt::TAlign::alBottom);
    layout->SetAlign(PanelFlankType, PlatformQt::TAlign::alBottom);
    layout->SetAlign(VST, PlatformQt::TAlign::alClient);

    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    mnuFollowDestination = PopupMenu1->addAction(QStringLiteral("Auto Select"));
    mnuFollowDestination->setObjectName(QStringLiteral("mnuFollowDestination"));
    mnuFollowDestination->setCheckable(true);
    mnuFollowDestination->setChecked(true);
    VST->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(VST, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& point) { PopupMenu1->popup(VST->mapToGlobal(point)); });

    connect(Assign, &QPushButton::clicked, this, [this] { AssignClick(); });
    connect(Close, &QPushButton::clicked, this, [this] { CloseClick(); });
    // The clicked signal comes from the user and not from setChecked, so UpdatePanels can set the
    // box without starting a build.
    connect(ShowAllDevsBox, &QCheckBox::clicked, this, [this] { ShowAllDevsBoxClick(); });
    connect(mnuFollowDestination, &QAction::triggered, this,
            [this] { mnuFollowDestinationClick(); });
    resize(LfMinimumWidth, LfMinimumHeight);
    PlaceControls();
}

// Splits the callbacks: the builder supplies nodes, child counts and texts, while the frame
// handles selection, double clicks and dragging.
void TQXMLogicFrame::WireTree()
{
    // Each node stores just a pointer to its record; the records themselves belong to the builder.
    VST->SetNodeDataSize(sizeof(TLSNode*));
    TQXMLogicTreeBuilder* builder = FBuilder.get();
    VST->OnChange = [this](Virtualtrees::TVirtualStringTree* sender, PVirtualNode node) {
        VSTChange(sender, node);
    };
    VST->OnDblClick = [this](Virtualtrees::TVirtualStringTree* sender) { VSTDblClick(sender); };
    VST->OnInitNode = [builder](Virtualtrees::TVirtualStringTree*, PVirtualNode parent,
                                PVirtualNode node,
                                std::uint32_t& states) { builder->InitNode(parent, node, states); };
    VST->OnInitChildren = [builder](Virtualtrees::TVirtualStringTree*, PVirtualNode node,
                                    std::uint32_t& count) { builder->InitChildren(node, count); };
    VST->OnFreeNode = [builder](Virtualtrees::TVirtualStringTree*, PVirtualNode node) {
        builder->FreeNode(node);
    };
    VST->OnGetText = [builder](Virtualtrees::TVirtualStringTree*, PVirtualNode node,
                               Virtualtrees::TColumnIndex, Virtualtrees::TVSTTextType,
                               Platform::UString& text) { text = builder->GetText(node); };
    VST->OnStartDrag = [this](Virtualtrees::TVirtualStringTree* sender,
                              Platform::Ui::TDragControlObject*& dragObject) {
        VSTStartDrag(sender, dragObject);
    };
    VST->OnEndDrag = [this](Virtualtrees::TVirtualStringTree*, Platform::Ui::TControlHandle target,
                            int, int) { VSTEndDrag(target); };
}

// Used for both directions: the constructor passes true and the destructor false, over the same
// four messages. Without an application object or a window handle it does nothing.
void TQXMLogicFrame::RegisterMessages(bool on)
{
    Qxmutil_ns::IQXMApp* app = GetProcessQXMApp();
    if (!app || FMessageWindow.Handle() == 0)
        return;
    for (std::uint32_t message :
         {static_cast<std::uint32_t>(Qxmutil_ns::QXM_WM_QV5APP_OBJECT_CHANGED),
          static_cast<std::uint32_t>(Qxm_ctrls::QXM_WM_EC_FOCUSED_OBJECT),
          static_cast<std::uint32_t>(Qxm_ctrls::QXM_WM_EC_ACTION_STATE),
          static_cast<std::uint32_t>(Qvd_ns::QXM_WM_LOGICTREE_PROGRESS)})
        (void)app->SetMessageDispatching(message, FMessageWindow.Handle(), on, on);
}

bool TQXMLogicFrame::eventFilter(QObject* watched, QEvent* event)
{
    if ((watched == PanelButtons || watched == PanelFlankType) && event->type() == QEvent::Resize)
        PlaceControls();
    // The resize is observed, not consumed, so the panel still receives it.
    return QWidget::eventFilter(watched, event);
}

void TQXMLogicFrame::PlaceControls()
{
    Qxmqvcontrolscommon::PlaceButtonPairRight(*Assign, *Close, PanelButtons->width(), LfButtonGap,
                                              LfButtonTop, LfButtonWidth, LfButtonHeight);
    GroupBoxFlank->setGeometry(4, 0, PanelFlankType->width() - 8, LfFlankPanelHeight - 2);
    // "ON" and "OFF" are short: they share the left column, the pulse types take the rest.
    const int pulseLeft = 70;
    for (std::size_t tag = 0; tag < FFlankButtons.size(); ++tag) {
        // Tags 0 and 1 go to the left column, 2 and 3 to the right, and the tag's remainder by 2
        // picks the row. Tag 3 lands at x = 70, y = 18 + 19 = 37.
        const int x = tag < 2 ? 8 : pulseLeft;
        const int width = tag < 2 ? pulseLeft - 12 : GroupBoxFlank->width() - pulseLeft - 4;
        const int y = 18 + static_cast<int>(tag % 2) * 19;
        FFlankButtons[tag]->setGeometry(x, y, width, 17);
    }
}

// Reduces a value to the text of its target, so that SetupFor can tell whether two values lead to
// the same tree. The result depends on the current all-devices setting, so keys are comparable
// only under the same setting.
Platform::UString TQXMLogicFrame::DestinationKey(Qvd_ns::ILogicID& value)
{
    Qvd_ns::TLogicTargetInfo target;
    FCatalog->BuildTarget(value, FSettings.AllDevices(), target);
    return FCatalog->TargetText(target);
}

// Stands for "no value". Callers dereference the result without a null check, and the frame does
// not own it.
Qvd_ns::ILogicID* TQXMLogicFrame::Unassigned() const
{
    return Qvd_ns::GetDefaultLogicID(1);
}

TLSNode* TQXMLogicFrame::NodeOf(PVirtualNode node) const
{
    return FBuilder ? FBuilder->NodeOf(node) : nullptr;
}

// Prefers the focused node, but only if it is also selected, because focus and selection can
// differ. Returns null when nothing is selected.
PVirtualNode TQXMLogicFrame::FirstSelected() const
{
    const PVirtualNode focused = VST->FocusedNode();
    if (focused && VST->Selected(focused))
        return focused;
    const std::vector<PVirtualNode> selected = VST->SelectedNodes();
    return selected.empty() ? nullptr : selected.front();
}

bool TQXMLogicFrame::IsHostVisible() const
{
    const QWidget* host = window();
    return host && host->isVisible();
}

void TQXMLogicFrame::SetParentCaption(const Platform::UString& caption)
{
    if (parentWidget())
        parentWidget()->setWindowTitle(PlatformQt::ToQString(caption));
}

// Setting up.

void TQXMLogicFrame::SetupFor(std::uint32_t deviceNumber,
                              const Qvlogic_ns::TPickerTarget& destination,
                              bool force,
                              Qvd_ns::ILogicID* currentValue)
{
    Qvd_ns::ILogicID* current = currentValue ? currentValue : Unassigned();
    // Must be compared before the new number is stored in the next line.
    const bool otherDevice = deviceNumber != FSettings.DeviceNumber;
    FSettings.DeviceNumber = deviceNumber;
    // Zero flags mean the frame was not set up yet or was reset, so the first setup always asks
    // for a rebuild.
    if (FSettings.SetupFlags == 0) {
        FSettings.SetupFlags = TLogicTreeSettings::SetUp;
        FSettings.Rebuild = true;
    }
    // The flank bit is removed before the old flags are saved and is set again only after the
    // comparison below. A change in the flank offer alone therefore shows or hides a panel without
    // rebuilding the tree.
    FSettings.SetupFlags &= ~TLogicTreeSettings::FlankOffered;
    const std::uint32_t oldFlags = FSettings.SetupFlags;

    Qvd_ns::IBaseDevice* device = FCatalog->DeviceOfNumber(deviceNumber);
    const bool allDevices = current->HasFlag(LfOptionAllDevices);
    // A value for all devices always offers the check box. A value for other devices offers it
    // only if there is a device and the catalog allows it for that device.
    const bool offered = allDevices
                         || (current->HasFlag(LfOptionOtherDevices) && device
                             && FCatalog->AllowsOtherDevices(*device));
    if (offered) {
        // AllDevicesListed is switched on for an all-devices value but otherwise left alone, so
        // the user's choice in the check box survives while the panel stays offered.
        FSettings.SetupFlags |= TLogicTreeSettings::PanelOffered;
        if (allDevices)
            FSettings.SetupFlags |= TLogicTreeSettings::AllDevicesListed;
    } else {
        // Without the panel the user could not switch the long list off again, so both bits go
        // together.
        FSettings.SetupFlags &=
            ~(TLogicTreeSettings::PanelOffered | TLogicTreeSettings::AllDevicesListed);
    }

    // Read before the rebuild replaces the nodes, so that the tree can return to the source
    // selected now.
    Qvd_ns::TLogicID* selected = SelectedSource();
    const std::uint32_t focus = selected ? selected->GetValue() : Unassigned()->GetValue();

    Qvd_ns::ILogicID* previous = FSettings.CurrentValue;
    FSettings.CurrentValue = current;
    // Both keys are computed with the new flags, so they differ only if the targets do. Another
    // device counts only while a single device is listed; a list of all devices does not depend on
    // it.
    if (!previous || DestinationKey(*previous) != DestinationKey(*current)
        || oldFlags != FSettings.SetupFlags || force || (otherDevice && !FSettings.AllDevices()))
        FSettings.Rebuild = true;

    if (current->HasFlag(LfOptionFlank))
        FSettings.SetupFlags |= TLogicTreeSettings::FlankOffered;

    // With a hidden host nothing is built; the Rebuild flag stays set for a later build.
    if (IsHostVisible()) {
        // With Auto Select on, a value that is set wins the focus; otherwise the earlier selection
        // keeps it.
        FSettings.FocusValue = FFollowDestination && current->IsSet() ? current->GetValue() : focus;
        Rebuild();
    }
    // Done even when the host is hidden, so the destination is current once the window appears.
    SetDestination(destination);
}

bool TQXMLogicFrame::SetupForDevice(Qvd_ns::IBaseDevice* device,
                                    const Qvlogic_ns::TPickerTarget& destination,
                                    Qvd_ns::ILogicID* currentValue)
{
    // A null device is passed on as number 0.
    SetupFor(device ? FCatalog->DeviceNumber(*device) : 0, destination, false, currentValue);
    return true;
}

// Acts only if the caller names the current controller or object, so a late release from an
// earlier destination cannot clear a newer one. Returns whether it matched.
bool TQXMLogicFrame::ReleaseDestination(const Qvlogic_ns::TPickerRelease* pair)
{
    if (!pair)
        return false;
    // Null pointers are excluded first; otherwise an empty pair would match an empty destination.
    const bool controller = pair->Controller && pair->Controller == FDestController;
    QObject* object = PlatformQt::FromControlHandle(pair->Object);
    const bool destination = object && object == FDestinationObject.data();
    if (!controller && !destination)
        return false;
    SetupFor(0, {}, false, Unassigned());
    return true;
}

// Zero flags, as left by Reset, hide the window; any setup since then shows it.
void TQXMLogicFrame::ShowHostForm()
{
    QWidget* host = parentWidget() ? parentWidget()->window() : nullptr;
    if (host)
        host->setVisible(FSettings.SetupFlags != 0);
}

// Passes the stored device and value back through SetupFor with force set, so the tree is marked
// for rebuilding even if nothing changed.
void TQXMLogicFrame::Refresh()
{
    SetupFor(FSettings.DeviceNumber, {PlatformQt::ToControlHandle(FDestinationObject.data())}, true,
             FSettings.CurrentValue);
}

void TQXMLogicFrame::Rebuild()
{
    // Stops a build that began with older settings before a new one starts.
    FBuilder->Cancel();
    (void)FBuilder->Execute(false);
}

void TQXMLogicFrame::RebuildKeepingFocus()
{
    Rebuild();
}

// Returns the frame to the state before its first setup.
void TQXMLogicFrame::Reset()
{
    FCatalog->Reset();
    FSettings.DeviceNumber = 0;
    SetDestination({});
    Rebuild();
    // Cleared after the rebuild above; the zero makes the next SetupFor start as a first setup.
    FSettings.SetupFlags = 0;
    // CurrentValue may point at the copy in FFollowedValue, so it is moved away before that copy
    // is freed.
    FSettings.CurrentValue = Unassigned();
    FFollowedValue.reset();
    // DragObject makes a new one when it is next needed.
    FDragObject.reset();
}

// Milder than Reset: drops destination and value but keeps the device number, the setup flags and
// the catalog's state.
void TQXMLogicFrame::Detach()
{
    SetDestination({});
    FSettings.CurrentValue = Unassigned();
    FFollowedValue.reset();
    Rebuild();
}

void TQXMLogicFrame::SetHideUnlabeled(bool on)
{
    // Only stores the setting; no build is started from here.
    FSettings.HideUnlabeled = on;
}

int TQXMLogicFrame::GetFlankType() const
{
    for (QRadioButton* button : FFlankButtons) {
        if (button->isChecked())
            return button->property("Tag").toInt();
    }
    // No button checked counts as ON.
    return 0;
}

// Checking one radio button unchecks its siblings. A number without a matching tag leaves the
// choice as it was.
void TQXMLogicFrame::SetFlankType(int flank)
{
    for (QRadioButton* button : FFlankButtons) {
        if (button->property("Tag").toInt() == flank)
            button->setChecked(true);
    }
}

void TQXMLogicFrame::UpdatePanels()
{
    // Tells ShowAllDevsBoxClick that the box is being set by code.
    FContentUpdate = true;
    ShowAllDevsBox->setChecked(FSettings.AllDevices());
    ShowAllDevsPanel->setVisible((FSettings.SetupFlags & TLogicTreeSettings::PanelOffered) != 0);
    PanelFlankType->setVisible((FSettings.SetupFlags & TLogicTreeSettings::FlankOffered) != 0);
    // Showing or hiding a panel changes the room left for the tree.
    if (auto* layout = PlatformQt::TAlignLayout::Of(this))
        layout->Realign();
    FContentUpdate = false;
}

void TQXMLogicFrame::SetDestination(const Qvlogic_ns::TPickerTarget& destination)
{
    // The old destination is cleared completely first, so an empty argument leaves none at all.
    FDestController = nullptr;
    QObject* object = PlatformQt::FromControlHandle(destination.Control);
    FDestinationObject = object;
    FDestProperty.clear();
    if (!object && !destination.DragObject)
        return;
    if (auto* link = dynamic_cast<TQXMLogicLink*>(object))
        link->SetFrame(this);
    // A drag object takes precedence over a control: its controller, or else its parent, becomes
    // the destination and the object pointer is dropped.
    if (Qxm_ctrls::TQXMEditCtrlDragObject* dragObject = destination.DragObject) {
        Qxm_ctrls::TQXMEditControllerBase* controller = dragObject->GetController();
        if (!controller)
            controller = dragObject->GetParent();
        FDestController = dynamic_cast<Qxm_ctrls::IQXMEditController*>(controller);
        FDestProperty = dragObject->GetParamStr(LfDropProperty);
        FDestinationObject = nullptr;
    }
}

// A link that is no longer the destination changes nothing.
void TQXMLogicFrame::ForgetLink(TQXMLogicLink* link)
{
    if (FDestinationObject.data() == link)
        FDestinationObject = nullptr;
}

// Assigning.

Qxm_ctrls::TQXMEditCtrlDragObject& TQXMLogicFrame::DragObject()
{
    // Created on first use and then reused. The frame keeps ownership, even while the tree is
    // dragging it.
    if (!FDragObject) {
        FDragObject = std::make_unique<Qxm_ctrls::TQXMEditCtrlDragObject>(
            PlatformQt::ToControlHandle(VST), nullptr);
        (void)FDragObject->SetOptions(LfDragObjectOption, false);
    }
    return *FDragObject;
}

void TQXMLogicFrame::EndDragging()
{
    if (FDragObject)
        FDragObject->ClearSrcObjects();
}

// Returns the ID inside the selected node's record, not a copy, and writes the chosen flank into
// it first. It is null for no selection or a node that is not a source. The pointer must not be
// kept across a rebuild.
Qvd_ns::TLogicID* TQXMLogicFrame::SelectedSource()
{
    TLSNode* record = NodeOf(FirstSelected());
    if (!record || !record->IsSource())
        return nullptr;
    Qvd_ns::TLogicID& id = record->Data.ID;
    const std::uint32_t flank = PanelFlankType->isVisible() ? GetFlankType() : 0;
    // The mask removes the flank of an earlier call before the new one is shifted in; without it,
    // flanks 1 and 2 in turn would combine to 3.
    id.ReInit((id.GetValue() & Qvd_ns::TLogicID::SignalMask)
              | (flank << Qvd_ns::TLogicID::FlankShift));
    return &id;
}

bool TQXMLogicFrame::FillDragObject()
{
    Qvd_ns::TLogicID* id = SelectedSource();
    if (!id)
        return false;
    Qxm_ctrls::TQXMEditCtrlDragObject& dragObject = DragObject();
    // Cleared first, so exactly one source is carried. When no source is selected the function
    // returns before touching the drag object.
    dragObject.ClearSrcObjects();
    (void)dragObject.SetOptions(LfDragObjectOption, false);
    dragObject.AddSrcObject(id->AsEditObject());
    return true;
}

void TQXMLogicFrame::VSTStartDrag(Virtualtrees::TVirtualStringTree* /*sender*/,
                                  Platform::Ui::TDragControlObject*& dragObject)
{
    // Without a source the tree's own drag object stays unchanged.
    if (FillDragObject())
        dragObject = FDragObject.get();
}

void TQXMLogicFrame::VSTEndDrag(Platform::Ui::TControlHandle target)
{
    if (!FDragObject)
        return;
    // A real drop on a controller makes it the destination for later Assign clicks. This must
    // happen before the drag object is emptied below. AssignClick passes a null target and so
    // keeps its destination.
    if (target && (FDragObject->GetController() || FDragObject->GetParent()))
        SetDestination({Platform::Ui::TControlHandle(), FDragObject.get()});
    // With the option bit set only the sources go; otherwise the whole object is reset.
    if ((FDragObject->GetOptions() & LfDragObjectOption) != 0)
        FDragObject->ClearSrcObjects();
    else
        FDragObject->Reset();
}

// Tries a controller, then a link, then a tree, and stops at the first that fits. Each is asked by
// a drag over first and gets the drop only if it accepts.
void TQXMLogicFrame::DropOnDestination()
{
    Qxm_ctrls::TQXMEditCtrlDragObject& dragObject = DragObject();
    if (FDestController) {
        (void)dragObject.SetParam(LfDropProperty, FDestProperty);
        (void)dragObject.SetParam(LfAssignDirect, true);
        dragObject.SetSourceObject(PlatformQt::ToControlHandle(this));
        if (auto* base = dynamic_cast<Qxm_ctrls::TQXMEditControllerBase*>(FDestController)) {
            // The controller's selected objects are added as hit objects with their index, since
            // there is no mouse position to find them by.
            if (Bo_ns::TObjectsList* selected = base->GetSelectedList()) {
                for (std::uint32_t index = 0; index < selected->Count(); ++index)
                    dragObject.AddHitObject((*selected)[index].GetEditObject(),
                                            static_cast<std::int32_t>(index), &(*selected)[index]);
            }
        }
        // Has to run before GetAccept, which reports its answer.
        FDestController->OnDragOver(&dragObject);
        if (dragObject.GetAccept())
            FDestController->OnDragDrop(&dragObject, 0);
        return;
    }
    QObject* object = FDestinationObject.data();
    if (auto* link = dynamic_cast<TQXMLogicLink*>(object)) {
        link->SetFrame(this);
        if (link->DragOver(this, &dragObject, QPoint(0, 0)))
            link->DragDrop(this, &dragObject, QPoint(0, 0));
        return;
    }
    auto* tree = dynamic_cast<Vtfilterablestringtree::TVTFilterableStringTree*>(object);
    // Both handlers are needed: one to accept and one to carry out the drop.
    if (tree && tree->OnDragOver && tree->OnDragDrop) {
        // No mouse is involved, so the point lies outside the tree.
        const QPoint nowhere(-1, -1);
        std::uint32_t effect = Virtualtrees::deCopy;
        bool accept = false;
        tree->OnDragOver(VST, &dragObject, {}, Platform::Ui::dsDragMove, nowhere,
                         Virtualtrees::TDropMode::dmOnNode, effect, accept);
        if (accept) {
            tree->OnDragDrop(VST, &dragObject, nullptr, {}, {}, nowhere, effect,
                             Virtualtrees::TDropMode::dmOnNode);
        }
    }
}

void TQXMLogicFrame::AssignClick()
{
    // Removes parameters and sources left from an earlier assignment before the object is filled
    // again.
    DragObject().Reset();
    if (!FDestinationObject && !FDestController)
        return;
    if (!FillDragObject())
        return;
    DropOnDestination();
    VSTEndDrag(Platform::Ui::TControlHandle());
    const TLSNode* record = NodeOf(FirstSelected());
    // Moves on only from a source whose ID is set, so assigning the unassigned entry keeps the
    // selection in place.
    if (FAutoSelectNext && record && record->Data.ID.IsSet())
        SelectNextSource();
}

// Walks the siblings and skips those hidden by the filter. With A selected, B filtered out and C
// visible, C is selected next. After the last visible sibling the selection stays.
void TQXMLogicFrame::SelectNextSource()
{
    const PVirtualNode selected = FirstSelected();
    if (!selected)
        return;
    PVirtualNode next = VST->GetNextSibling(selected);
    while (next && !VST->IsVisible(next))
        next = VST->GetNextSibling(next);
    if (!next)
        return;
    // The old node is deselected first, so that the two are not selected together.
    VST->SetSelected(selected, false);
    VST->SetSelected(next, true);
    VST->SetFocusedNode(next);
    VST->ScrollIntoView(next, false);
}

void TQXMLogicFrame::CloseClick()
{
    // A frame that is its own window is not hidden.
    if (QWidget* host = window(); host && host != this)
        host->hide();
}

void TQXMLogicFrame::ShowAllDevsBoxClick()
{
    if (FContentUpdate)
        return;
    const std::uint32_t old = FSettings.SetupFlags;
    if (ShowAllDevsBox->isChecked())
        FSettings.SetupFlags |= TLogicTreeSettings::AllDevicesListed;
    else
        FSettings.SetupFlags &= ~TLogicTreeSettings::AllDevicesListed;
    // Compared with the old flags, so a click that changes nothing does not mark the tree as out
    // of date.
    if (old != FSettings.SetupFlags)
        FSettings.Rebuild = true;
    RebuildKeepingFocus();
}

void TQXMLogicFrame::mnuFollowDestinationClick()
{
    // Takes effect with the next SetupFor; the present selection does not move.
    FFollowDestination = mnuFollowDestination->isChecked();
}

void TQXMLogicFrame::VSTChange(Virtualtrees::TVirtualStringTree* /*sender*/, PVirtualNode node)
{
    const TLSNode* record = NodeOf(node);
    const bool destination = FDestinationObject || FDestController;
    // Assign needs both a destination and a source; a group node leaves it disabled.
    Assign->setEnabled(destination && record && record->IsSource());
}

void TQXMLogicFrame::VSTDblClick(Virtualtrees::TVirtualStringTree* /*sender*/)
{
    // Double clicks on the empty area are ignored, as they would otherwise assign the selected
    // node.
    if (Qxmqvcontrolscommon::IsMouseOverNode(*VST))
        AssignClick();
}

// Messages.

void TQXMLogicFrame::FollowObject(Qxm_ctrls::IQXMEditController* controller,
                                  Bo_ns::IBlockObject* object)
{
    Qvd_ns::IBaseDevice* device = FCatalog->DeviceOfObject(object);
    // The device's master ID is the fallback; an answer from the controller's destination
    // interface replaces it below.
    Qvd_ns::ILogicID* current = device ? FCatalog->MasterLogicID(*device) : nullptr;
    FDestController = controller;
    if (controller) {
        auto* dest = static_cast<Qvlogic_ns::IQXMLogicTreeDest*>(
            controller->GetInterface(Qvlogic_ns::IQXMLogicTreeDest::InterfaceID));
        if (Qvd_ns::ILogicID* answer = dest ? dest->GetLogicTreeDestID() : nullptr)
            current = answer;
    }
    std::unique_ptr<Qvd_ns::TLogicID> copy;
    if (auto* id = dynamic_cast<Qvd_ns::TLogicID*>(current)) {
        // The value belongs to someone else and may change or vanish, so a copy is used as the
        // current value.
        copy = std::make_unique<Qvd_ns::TLogicID>(*id);
        current = copy.get();
    }
    Qvlogic_ns::TPickerTarget destination{PlatformQt::ToControlHandle(FDestinationObject.data())};
    // An existing object destination is kept; the controller is asked for a drag object only when
    // there is none.
    if (!FDestinationObject && controller) {
        if (auto* base = dynamic_cast<Qxm_ctrls::TQXMEditControllerBase*>(controller)) {
            destination.DragObject =
                base->GetDragObject(Platform::Ui::TControlHandle(), 0, false, false);
            // SetDestination clears FDestProperty and reads it back from the drag object, so it is
            // stored there first.
            if (destination.DragObject)
                (void)destination.DragObject->SetParam(LfDropProperty, FDestProperty);
        }
    }
    SetupFor(device ? FCatalog->DeviceNumber(*device) : 0, destination, false, current);
    // SetDestination cleared the controller; it is put back unless the drag object supplied one.
    if (FDestController == nullptr)
        FDestController = controller;
    // SetupFor still reads the previous value to compare targets, and that may be the old copy, so
    // the old copy is released only now.
    FFollowedValue = std::move(copy);
}

void TQXMLogicFrame::WndMethod(Platform::TMessage& message)
{
    if (message.Msg == Qxmutil_ns::QXM_WM_QV5APP_OBJECT_CHANGED) {
        const Platform::WPARAM code = message.WParam;
        if (code == LfNotifyRebuild || code == LfNotifyRebuildToo) {
            FSettings.Rebuild = true;
            (void)FBuilder->Execute(false);
        } else if (code == LfNotifyObjectGone) {
            // The build is stopped before the value is changed, as it may be working with the
            // object that is going away.
            FBuilder->Cancel();
            auto* object = reinterpret_cast<Bo_ns::IQXMClass*>(message.LParam);
            // Casting to a void pointer yields the address of the complete object, so two
            // different interface pointers to the same object compare equal.
            if (object && FSettings.CurrentValue
                && dynamic_cast<const void*>(object)
                       == dynamic_cast<const void*>(FSettings.CurrentValue))
                FSettings.CurrentValue = Unassigned();
        } else if (code == LfNotifyStale) {
            FSettings.Rebuild = true;
            FBuilder->Cancel();
        }
        return;
    }
    if (message.Msg == Qxm_ctrls::QXM_WM_EC_FOCUSED_OBJECT) {
        // The visualizers send their controller as the framework's base class.
        auto* sender = reinterpret_cast<Qxm_ctrls::TQXMEditControllerBase*>(message.WParam);
        // A null sender gives a null controller, and FollowObject then falls back to the device's
        // value.
        FollowObject(dynamic_cast<Qxm_ctrls::IQXMEditController*>(sender),
                     reinterpret_cast<Bo_ns::IBlockObject*>(message.LParam));
        return;
    }
    if (message.Msg == Qxm_ctrls::QXM_WM_EC_ACTION_STATE) {
        auto* params = reinterpret_cast<Qxm_ctrls::TQXMEditCtrlDragObject*>(message.WParam);
        // Without parameters the action is 0, which is not in the editing list, so nothing is
        // cancelled.
        const std::int32_t action = params ? params->GetActionID() : 0;
        // Only the start of an action that changes data stops the build; other states and actions
        // let it run on.
        if (message.LParam == LfActionBegins
            && std::find(LfEditingActions.begin(), LfEditingActions.end(), action)
                   != LfEditingActions.end())
            FBuilder->Cancel();
        return;
    }
    if (message.Msg == Qvd_ns::QXM_WM_LOGICTREE_PROGRESS) {
        SetParentCaption(
            Platform::Format(LfProgressCaption, static_cast<std::uint32_t>(message.WParam)));
        return;
    }
    // Reached only by messages not handled above, since each handled one returns.
    Platform::DefWindowProc(message);
}

}  // namespace Qxmlogicfrm

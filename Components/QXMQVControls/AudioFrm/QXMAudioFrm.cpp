/*
 * Shows audio sources from a catalog in a tree and hands the selected one to a destination by
 * replaying a drag and drop on it. SetupFor is the main entry: it takes device, destination and
 * current value, derives the setup flags, rebuilds the tree where needed, binds the destination
 * and focuses a node. Each tree node holds a TASNodeData that FRules fills, so the rules must know
 * the device and the all-devices state before a rebuild. Application messages mark the tree stale,
 * replace a deleted current value or switch the device. The current value and the destination are
 * borrowed, not owned.
 */
#include "QXMAudioFrm.h"

#include "../Common/QXMQVControlsCommon.h"
#include "QXMAudioLink.h"

#include <Components/Controls/FilterTree/VTFilterableStringTree.h>
#include <Components/QXMObjectEditor/Core/Actions/EditCtrlDragObject.h>
#include <Components/QXMObjectEditor/Core/Controller/ECMessages.h>
#include <Components/QXMObjectEditor/Core/Controller/EditController.h>
#include <Components/QXMObjectEditor/Core/Controller/EditControllerIntf.h>
#include <PlatformQt/AlignLayout.h>
#include <PlatformQt/QtControlHandle.h>
#include <PlatformQt/QtText.h>
#include <QXMData/Class/QXMClass.h>
#include <QXMQVData/Ids/AudioID.h>
#include <QXMQVData/Objects/QVClassRegistry.h>
#include <QXMQVLogic/QVControls/ProjectAudioSourceCatalog.h>
#include <QXMUtil/App/QXMApp.h>
#include <QXMUtil/Log/FunctionTrace.h>

#include <QAction>
#include <QCheckBox>
#include <QEvent>
#include <QMenu>
#include <QPushButton>

#include <new>

namespace Qxmaudiofrm {

using Qvlogic_ns::TASNodeData;
using Virtualtrees::PVirtualNode;
namespace Kind = Qvlogic_ns::AudioNodeKind;

namespace {

constexpr int ShowAllPanelHeight = 19;
constexpr int ButtonPanelHeight = 41;
constexpr int ButtonWidth = 75;
constexpr int ButtonHeight = 25;
constexpr int ButtonGap = 10;
constexpr int ButtonTop = 8;
constexpr int MinimumWidth = 242;
constexpr int MinimumHeight = 300;
// This bit and the next are read from the current value, not from FSetupFlags: the value being
// edited decides whether other devices may be offered.
constexpr std::uint32_t OptionShowAllOffered = 0x4;
constexpr std::uint32_t OptionAllDevices = 0x10;
/// The option bit of the frame's drag object.
constexpr std::uint32_t DragObjectOption = 1;

// The codes of project notifications that make the tree stale, and the one that removes an
// object.
constexpr Platform::WPARAM NotifyProjectChanged = 0;
constexpr Platform::WPARAM NotifyObjectDeleted = 5;
constexpr Platform::WPARAM NotifyObjectsAdded = 6;
constexpr Platform::WPARAM NotifyObjectsRemoved = 7;

constexpr char16_t FunctionScope[] = u"TQXMAudioFrm::UpdateTreeContent";
constexpr char16_t CaptionAllDevices[] = u"Audio - All Devices";
constexpr char16_t CaptionDevicePrefix[] = u"Audio - ";
// Refresh writes this parameter and SetDestination reads it back into FDestProperty, so both sides
// must use the same name.
constexpr char16_t DropProperty[] = u"DropProperty";
constexpr char16_t AssignDirect[] = u"AssignDirect";

}  // namespace

// FRules keeps working on *FCatalog, so the catalog must be declared before it. FMessageWindow is
// the last member and is therefore destroyed first, which keeps WndMethod from running on members
// that are already gone. Messages are registered last, when the tree and its handlers exist.
TQXMAudioFrm::TQXMAudioFrm(QWidget* parent,
                           std::unique_ptr<Qvlogic_ns::IAudioSourceCatalog> catalog)
    : QWidget(parent)
    , FCatalog(catalog ? std::move(catalog)
                       : std::make_unique<Qvlogic_ns::TProjectAudioSourceCatalog>())
    , FRules(*FCatalog)
    , FMessageWindow([this](Platform::TMessage& message) { WndMethod(message); })
{
    CreateForm();
    WireTree();
    RegisterMessages(true);
}

TQXMAudioFrm::~TQXMAudioFrm()
{
    // Notifications stop first, so that none reaches a frame that is half taken down. The link is
    // then told to drop its pointer to this frame. The tree cannot be left to the QWidget
    // destructor, which deletes child widgets only after FRules and the other members are gone.
    RegisterMessages(false);
    if (auto* link = dynamic_cast<TQXMAudioLink*>(FDestinationObject.data()))
        link->SetFrame(nullptr);
    // The tree frees its records through the frame's handlers: it goes while they still work.
    delete VST;
    VST = nullptr;
}

void TQXMAudioFrm::CreateForm()
{
    setMinimumSize(MinimumWidth, MinimumHeight);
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
    PanelButtons->resize(MinimumWidth, ButtonPanelHeight);
    Assign = new QPushButton(QStringLiteral("Assign"), PanelButtons);
    Assign->setObjectName(QStringLiteral("Assign"));
    Assign->setEnabled(false);
    Close = new QPushButton(QStringLiteral("Close"), PanelButtons);
    Close->setObjectName(QStringLiteral("Close"));
    // The panel's width is set by the layout, so the frame watches the panel's resize events and
    // places the buttons again in eventFilter.
    PanelButtons->installEventFilter(this);

    ShowAllPanel = new QWidget(this);
    ShowAllPanel->setObjectName(QStringLiteral("ShowAllPanel"));
    ShowAllPanel->resize(MinimumWidth, ShowAllPanelHeight);
    ShowAllDevsBox = new QCheckBox(QStringLiteral("Show All Devices"), ShowAllPanel);
    ShowAllDevsBox->setObjectName(QStringLiteral("ShowAllDevsBox"));
    ShowAllDevsBox->setGeometry(8, 1, 200, 17);
    ShowAllPanel->hide();

    // The buttons are the lowest panel; the check box sits above them.
    layout->SetAlign(PanelButtons, PlatformQt::TAlign::alBottom);
    layout->SetAlign(ShowAllPanel, PlatformQt::TAlign::alBottom);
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
    // Qt emits clicked for user action but not for setChecked, so the tick set in
    // UpdateTreeContent does not come back here as a click.
    connect(ShowAllDevsBox, &QCheckBox::clicked, this, [this] { ShowAllDevsBoxClick(); });
    connect(mnuFollowDestination, &QAction::triggered, this,
            [this] { mnuFollowDestinationClick(); });
    resize(MinimumWidth, MinimumHeight);
    // Qt holds back the resize event of a hidden widget until it is shown, so the first placement
    // is done by hand.
    PlaceButtons();
}

void TQXMAudioFrm::WireTree()
{
    // The tree reserves this many raw bytes per node. VSTInitNode constructs the record in them
    // and VSTFreeNode destroys it, so the size must match TASNodeData.
    VST->SetNodeDataSize(sizeof(TASNodeData));
    VST->OnChange = [this](Virtualtrees::TVirtualStringTree* sender, PVirtualNode node) {
        VSTChange(sender, node);
    };
    VST->OnDblClick = [this](Virtualtrees::TVirtualStringTree* sender) { VSTDblClick(sender); };
    VST->OnInitNode = [this](Virtualtrees::TVirtualStringTree*, PVirtualNode parent,
                             PVirtualNode node,
                             std::uint32_t& states) { VSTInitNode(parent, node, states); };
    VST->OnInitChildren = [this](Virtualtrees::TVirtualStringTree*, PVirtualNode node,
                                 std::uint32_t& count) { VSTInitChildren(node, count); };
    VST->OnFreeNode = [this](Virtualtrees::TVirtualStringTree*, PVirtualNode node) {
        VSTFreeNode(node);
    };
    VST->OnGetText = [this](Virtualtrees::TVirtualStringTree*, PVirtualNode node,
                            Virtualtrees::TColumnIndex, Virtualtrees::TVSTTextType,
                            Platform::UString& text) { text = VSTGetText(node); };
    VST->OnStartDrag = [this](Virtualtrees::TVirtualStringTree* sender,
                              Platform::Ui::TDragControlObject*& dragObject) {
        VSTStartDrag(sender, dragObject);
    };
    // The drag object is kept for the next drag or Assign; only its source and hit lists are
    // emptied, so that it holds no objects from a finished drag.
    VST->OnEndDrag = [this](Virtualtrees::TVirtualStringTree*, Platform::Ui::TControlHandle, int,
                            int) {
        if (FDragObject) {
            FDragObject->ClearSrcObjects();
            FDragObject->ClearHitObjects();
        }
    };
}

// Used with true by the constructor and false by the destructor, for the same two messages; a
// message added to one side is thus added to both. Without an application object or a window
// handle nothing is registered, and the frame works without notifications.
void TQXMAudioFrm::RegisterMessages(bool on)
{
    Qxmutil_ns::IQXMApp* app = GetProcessQXMApp();
    if (!app || FMessageWindow.Handle() == 0)
        return;
    (void)app->SetMessageDispatching(Qxmutil_ns::QXM_WM_QV5APP_OBJECT_CHANGED,
                                     FMessageWindow.Handle(), on, on);
    (void)app->SetMessageDispatching(Qxm_ctrls::QXM_WM_EC_FOCUSED_OBJECT, FMessageWindow.Handle(),
                                     on, on);
}

bool TQXMAudioFrm::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == PanelButtons && event->type() == QEvent::Resize)
        PlaceButtons();
    return QWidget::eventFilter(watched, event);
}

void TQXMAudioFrm::PlaceButtons()
{
    // Both buttons keep their distance to the right edge.
    Qxmqvcontrolscommon::PlaceButtonPairRight(*Assign, *Close, PanelButtons->width(), ButtonGap,
                                              ButtonTop, ButtonWidth, ButtonHeight);
}

Qvd_ns::IAudioID* TQXMAudioFrm::Unassigned() const
{
    return Qvd_ns::GetDefaultAudioID();
}

// A node that the tree has not initialized holds no constructed record yet, so it yields null just
// like a null node. Callers must check the result.
TASNodeData* TQXMAudioFrm::NodeData(PVirtualNode node)
{
    if (!node || !VST->IsInitialized(node))
        return nullptr;
    return static_cast<TASNodeData*>(VST->GetNodeData(node));
}

// Returns the focused node, and only if it is also selected. A selected node without the focus
// does not count, which is why code that moves the selection sets both.
PVirtualNode TQXMAudioFrm::FirstSelected() const
{
    const PVirtualNode focused = VST->FocusedNode();
    return focused && VST->Selected(focused) ? focused : nullptr;
}

// The tree's node records.

void TQXMAudioFrm::VSTInitNode(PVirtualNode parent, PVirtualNode node, std::uint32_t& states)
{
    // On the first call the area is raw memory and the record is constructed in place. With
    // ivsReInit a live record is already there; constructing over it would lose its strings
    // without freeing them, so it is reused and refilled.
    void* area = VST->GetNodeData(node);
    auto* record = (states & Virtualtrees::ivsReInit) != 0 ? static_cast<TASNodeData*>(area)
                                                           : new (area) TASNodeData();
    TASNodeData* parentData =
        parent ? static_cast<TASNodeData*>(VST->GetNodeData(parent)) : nullptr;
    const std::uint32_t parentIndex = parent ? VST->NodeIndex(parent) : 0;
    const bool children = FRules.InitNode(parentData, parentIndex, VST->NodeIndex(node), *record);
    // The bit is set or cleared explicitly, because a node initialized again may have gained or
    // lost its children since the last time.
    if (children)
        states |= Virtualtrees::ivsHasChildren;
    else
        states &= ~static_cast<std::uint32_t>(Virtualtrees::ivsHasChildren);
}

void TQXMAudioFrm::VSTInitChildren(PVirtualNode node, std::uint32_t& count)
{
    TASNodeData* record = NodeData(node);
    count = record ? FRules.ChildCount(*record, VST->NodeIndex(node)) : 0;
}

void TQXMAudioFrm::VSTFreeNode(PVirtualNode node)
{
    // Ends the life of the record built by placement new in VSTInitNode. The memory itself belongs
    // to the tree, so the destructor is called and nothing is deleted.
    if (auto* record = static_cast<TASNodeData*>(VST->GetNodeData(node)))
        record->~TASNodeData();
}

Platform::UString TQXMAudioFrm::VSTGetText(PVirtualNode node)
{
    const TASNodeData* record = NodeData(node);
    return record ? record->Caption : Platform::UString();
}

// Setting up.

void TQXMAudioFrm::SetupFor(std::uint32_t deviceNumber,
                            const Qvlogic_ns::TPickerTarget& destination,
                            bool force,
                            Qvd_ns::IAudioID* currentValue)
{
    // A missing value is replaced by the default unassigned id. FCurrentValue only borrows the
    // pointer, so the caller's object must outlive its use here.
    Qvd_ns::IAudioID* current = currentValue ? currentValue : Unassigned();
    // The device, the flags and the selection are recorded before anything changes, since the
    // rebuild decision and the focus below compare old with new.
    const bool otherDevice = deviceNumber != FDeviceNumber;
    const std::uint32_t oldFlags = FSetupFlags;
    const PVirtualNode selected = FirstSelected();
    FSettingUp = true;
    VST->BeginUpdate();
    FCurrentValue = current;

    // A selected source of the requested device stays the one to focus. If the selection belongs
    // to device 3 and device 4 is asked for, the current value is focused instead. With nothing
    // selected the value stays 0 unless the follow option below replaces it.
    std::uint32_t focusValue = 0;
    if (const TASNodeData* record = NodeData(selected)) {
        focusValue = record->ID.GetDeviceID() == deviceNumber ? record->ID.GetValue()
                                                              : (current ? current->GetValue() : 0);
    }
    if (FSetupFlags == 0)
        FSetupFlags = SetUp;
    // A current value of another device cancels the device request: asked for device 2 with a
    // value of device 5, the number becomes 0 and FDeviceNumber keeps what it had.
    if (deviceNumber != 0 && current && current->GetDeviceID() != 0
        && current->GetDeviceID() != deviceNumber)
        deviceNumber = 0;
    if (deviceNumber != 0)
        FDeviceNumber = deviceNumber;

    Qvd_ns::IBaseDevice* device = FCatalog->DeviceOfNumber(FDeviceNumber);
    const bool wantsAll = current && current->HasFlag(OptionAllDevices);
    // The value must carry 0x4 for the check box to be offered at all. With 0x14 it is offered
    // whatever the device is; with 0x4 alone the device must allow others; 0x10 alone is not
    // enough.
    const bool offered = current && current->HasFlag(OptionShowAllOffered)
                         && (wantsAll || (device && FCatalog->AllowsOtherDevices(*device)));
    // Without wantsAll, AllDevicesListed is left as it is, so a tick made by the user survives the
    // next setup. On the first setup with 0x14 the flags go from 0 over 0x2 to 0x1802.
    if (offered) {
        FSetupFlags |= PanelOffered;
        if (wantsAll)
            FSetupFlags |= AllDevicesListed;
    } else {
        FSetupFlags &= ~(PanelOffered | AllDevicesListed);
    }

    QObject* destinationObject = PlatformQt::FromControlHandle(destination.Control);
    // A drag object always counts as a new destination, because its controller is not compared
    // with the one held now.
    const bool otherDestination =
        destination.DragObject != nullptr || destinationObject != FDestinationObject.data();
    // This relies on FCurrentValue and FSetupFlags being set already: the rebuild reads the flags
    // and filters by the value. On the first setup the flags differ from 0, which alone forces a
    // rebuild.
    if (otherDevice || FStale || oldFlags != FSetupFlags || force || otherDestination)
        UpdateTreeContent();
    // The destination is bound before a node is focused, so that a VSTChange raised by the new
    // selection enables Assign for the new destination and not for the old one.
    SetDestination(destination);
    // With "Auto Select" on, a value that is set wins over the selection kept above.
    if (FFollowDestination && current && current->IsSet())
        focusValue = current->GetValue();
    (void)FocusAudioID(focusValue);
    FStale = false;
    FSettingUp = false;
    VST->EndUpdate();
}

bool TQXMAudioFrm::SetupForDevice(Qvd_ns::IBaseDevice* device,
                                  const Qvlogic_ns::TPickerTarget& destination,
                                  Qvd_ns::IAudioID* currentValue)
{
    SetupFor(device ? FCatalog->DeviceNumber(*device) : 0, destination, false, currentValue);
    return true;
}

bool TQXMAudioFrm::ReleaseDestination(const Qvlogic_ns::TPickerRelease* pair)
{
    if (!pair)
        return false;
    // A null controller or object never matches, so a release with empty members does not clear a
    // frame that has no destination either. One match of the two is enough.
    const bool controller = pair->Controller && pair->Controller == FDestController;
    QObject* object = PlatformQt::FromControlHandle(pair->Object);
    const bool destination = object && object == FDestinationObject.data();
    if (!controller && !destination)
        return false;
    SetupFor(0, {}, false, Unassigned());
    return true;
}

void TQXMAudioFrm::ShowHostForm()
{
    QWidget* host = parentWidget() ? parentWidget()->window() : nullptr;
    if (!host)
        return;
    // The flags are 0 until the first SetupFor, so a frame that was never set up hides its host
    // instead of showing an empty tree.
    host->setVisible(FSetupFlags != 0);
}

void TQXMAudioFrm::Refresh()
{
    // Without a controller the destination object is passed again as a control handle. With one,
    // the controller has to travel inside a drag object, which is the only way SetDestination
    // takes it.
    if (!FDestController) {
        SetupFor(FDeviceNumber, {PlatformQt::ToControlHandle(FDestinationObject.data())}, true,
                 FCurrentValue);
        return;
    }
    Qxm_ctrls::IQXMEditController* controller = FDestController;
    Qxm_ctrls::TQXMEditCtrlDragObject* params =
        controller->CreateActionParams(0, Platform::Ui::TControlHandle(), false, false);
    if (!params)
        return;
    (void)params->SetParam(DropProperty, FDestProperty);
    // SetDestination reads the controller and the property back from params during this call. The
    // property must therefore be written before it, and params may be reset only after it.
    SetupFor(FDeviceNumber, {Platform::Ui::TControlHandle(), params}, true, FCurrentValue);
    params->Reset();
}

void TQXMAudioFrm::Reset()
{
    FCatalog->Reset();
    FDeviceNumber = 0;
    SetDestination({});
    FRules.SetDeviceNumber(0);
    RebuildTree();
}

void TQXMAudioFrm::Detach()
{
    SetDestination({});
    FDestProperty.clear();
    // FCurrentValue may point at the id that FShownDeviceID owns, so it is cleared before that id
    // is freed.
    FCurrentValue = nullptr;
    FShownDeviceID.reset();
    RebuildTree();
}

void TQXMAudioFrm::SetHideUnlabeled(bool on)
{
    FHideUnlabeled = on;
    VST->BeginUpdate();
    // The nodes are initialized again before the pass, so that visibility is judged on fresh
    // records; the update bracket keeps the steps in between from being painted.
    VST->ReinitNode(nullptr, true);
    (void)UpdateVisibility(nullptr);
    VST->EndUpdate();
}

void TQXMAudioFrm::UpdateTreeContent()
{
    Qxminfo_ns::TQXMFI scope(FunctionScope);
    const bool all = (FSetupFlags & AllDevicesListed) != 0;
    Qvd_ns::IBaseDevice* device = FCatalog->DeviceOfNumber(FDeviceNumber);
    // Device 0 and the all-devices state share one caption. Otherwise a device labelled "Hall"
    // gives "Audio - Hall", and a number that the catalog cannot resolve leaves just "Audio - ".
    if (FDeviceNumber == 0 || all)
        FCaption = CaptionAllDevices;
    else
        FCaption =
            CaptionDevicePrefix + (device ? FCatalog->DeviceLabel(*device) : Platform::UString());
    if (parentWidget())
        parentWidget()->setWindowTitle(PlatformQt::ToQString(FCaption));
    ShowAllDevsBox->setChecked(all);
    ShowAllPanel->setVisible((FSetupFlags & PanelOffered) != 0);
    // Showing or hiding the check box panel changes the room left for the tree, so the layout is
    // applied again.
    if (auto* layout = PlatformQt::TAlignLayout::Of(this))
        layout->Realign();
    // Both settings go in before RebuildTree, which asks the rules for the root count and has the
    // nodes filled from them.
    FRules.SetDeviceNumber(FDeviceNumber);
    FRules.SetAllDevices(all);
    RebuildTree();
    VST->BeginUpdate();
    (void)UpdateVisibility(nullptr);
    VST->EndUpdate();
}

void TQXMAudioFrm::RebuildTree()
{
    // Categories keep their table order and sources their list order: the tree does not sort.
    VST->SetNodeDataSize(sizeof(TASNodeData));
    VST->SetRootNodeCount(FRules.RootCount());
    // Nodes kept from before still carry old records; initializing them again with their children
    // makes VSTInitNode refill those records.
    VST->ReinitNode(nullptr, true);
    VST->InvalidateTree();
}

bool TQXMAudioFrm::UpdateVisibility(PVirtualNode node)
{
    const PVirtualNode parent = node ? node : VST->RootNode();
    bool any = false;
    for (PVirtualNode child = VST->GetFirstChild(parent); child;
         child = VST->GetNextSibling(child)) {
        TASNodeData* record = NodeData(child);
        if (!record)
            continue;
        const bool passes = FRules.Passes(*record, FCurrentValue);
        // Only kinds above FirstNonSource that pass the filter are descended into. Children of a
        // category that fails are not visited and keep their own flag, which has no effect while
        // the parent is hidden.
        const bool childShown =
            record->Kind > Kind::FirstNonSource && passes && UpdateVisibility(child);
        const bool shown =
            Qvlogic_ns::TAudioSourceRules::IsShown(*record, passes, childShown, FHideUnlabeled);
        VST->SetVisible(child, shown);
        // The loop does not stop at the first shown child, since every sibling needs its own flag
        // set.
        any = any || shown;
    }
    return any;
}

bool TQXMAudioFrm::FocusAudioID(std::uint32_t value)
{
    for (PVirtualNode node = VST->GetFirst(); node; node = VST->GetNext(node)) {
        const TASNodeData* record = NodeData(node);
        if (!record || !Qvlogic_ns::TAudioSourceRules::SameSource(record->ID.GetValue(), value))
            continue;
        // GetNext also walks hidden nodes. A match under a hidden parent could not be seen when
        // selected, so the search goes on to a later match.
        if (!Qxmqvcontrolscommon::IsNodePathVisible(*VST, node))
            continue;
        VST->SetSelected(node, true);
        VST->SetFocusedNode(node);
        VST->ScrollIntoView(node, false);
        return true;
    }
    return false;
}

void TQXMAudioFrm::SetDestination(const Qvlogic_ns::TPickerTarget& destination)
{
    // The old controller is dropped first, so an empty target leaves the frame without any
    // destination. FDestProperty is not touched in that case; Detach clears it separately.
    FDestController = nullptr;
    QObject* object = PlatformQt::FromControlHandle(destination.Control);
    FDestinationObject = object;
    if (!object && !destination.DragObject)
        return;
    if (auto* link = dynamic_cast<TQXMAudioLink*>(object))
        link->SetFrame(this);
    if (Qxm_ctrls::TQXMEditCtrlDragObject* dragObject = destination.DragObject) {
        // A drag object takes precedence over a control: the controller becomes the destination
        // and the object pointer is cleared, so at most one of the two is set afterwards.
        FDestController = dynamic_cast<Qxm_ctrls::IQXMEditController*>(dragObject->GetController());
        FDestProperty = dragObject->GetParamStr(DropProperty);
        FDestinationObject = nullptr;
    }
}

void TQXMAudioFrm::ForgetLink(TQXMAudioLink* link)
{
    if (FDestinationObject.data() == link)
        FDestinationObject = nullptr;
}

// Assigning.

Qxm_ctrls::TQXMEditCtrlDragObject& TQXMAudioFrm::DragObject()
{
    // Created on first use, when the tree exists to serve as its control, and then shared by mouse
    // drags and Assign. The frame keeps ownership throughout.
    if (!FDragObject) {
        FDragObject = std::make_unique<Qxm_ctrls::TQXMEditCtrlDragObject>(
            PlatformQt::ToControlHandle(VST), nullptr);
        (void)FDragObject->SetOptions(DragObjectOption, true);
    }
    return *FDragObject;
}

bool TQXMAudioFrm::FillDragObject()
{
    TASNodeData* record = NodeData(FirstSelected());
    // Kinds below FirstNonSource are sources; categories and the rest cannot be assigned.
    if (!record || record->Kind >= Kind::FirstNonSource)
        return false;
    Qxm_ctrls::TQXMEditCtrlDragObject& dragObject = DragObject();
    // The object is reused, so the source of the previous drag must go before the new one is
    // added, or both would be dropped.
    dragObject.ClearSrcObjects();
    (void)dragObject.SetOptions(DragObjectOption, true);
    dragObject.AddSrcObject(record->ID.AsEditObject());
    return true;
}

void TQXMAudioFrm::VSTStartDrag(Virtualtrees::TVirtualStringTree* /*sender*/,
                                Platform::Ui::TDragControlObject*& dragObject)
{
    // For a category the reference is left as the tree passed it. For a source the tree gets a
    // plain pointer to an object that the frame still owns.
    if (FillDragObject())
        dragObject = FDragObject.get();
}

void TQXMAudioFrm::DropOnDestination()
{
    Qxm_ctrls::TQXMEditCtrlDragObject& dragObject = DragObject();
    const QPoint origin(0, 0);
    // Plays the part of the mouse: the destination is first asked whether it accepts, and the drop
    // follows only if it does. The controller comes first, then a link, then a tree with both drag
    // handlers, and last a plain drop target, which is not asked beforehand.
    if (FDestController) {
        (void)dragObject.SetParam(DropProperty, FDestProperty);
        (void)dragObject.SetParam(AssignDirect, true);
        dragObject.SetSourceObject(PlatformQt::ToControlHandle(this));
        FDestController->OnDragOver(&dragObject);
        if (dragObject.GetAccept())
            FDestController->OnDragDrop(&dragObject, 0);
        return;
    }
    QObject* object = FDestinationObject.data();
    if (auto* link = dynamic_cast<TQXMAudioLink*>(object)) {
        if (link->DragOver(this, &dragObject, origin))
            link->DragDrop(this, &dragObject, origin);
        return;
    }
    auto* tree = dynamic_cast<Vtfilterablestringtree::TVTFilterableStringTree*>(object);
    if (tree && tree->OnDragOver && tree->OnDragDrop) {
        std::uint32_t effect = Virtualtrees::deCopy;
        // Starts as false, so a handler that leaves it alone refuses the drop.
        bool accept = false;
        tree->OnDragOver(VST, &dragObject, {}, Platform::Ui::dsDragMove, origin,
                         Virtualtrees::TDropMode::dmOnNode, effect, accept);
        if (accept) {
            tree->OnDragDrop(VST, &dragObject, nullptr, {}, {}, origin, effect,
                             Virtualtrees::TDropMode::dmOnNode);
        }
        return;
    }
    if (auto* target = dynamic_cast<IQXMControlDropTarget*>(object))
        target->DragDrop(this, &dragObject, origin);
}

void TQXMAudioFrm::AssignClick()
{
    if (!FDestinationObject && !FDestController)
        return;
    if (!FillDragObject())
        return;
    DropOnDestination();
    if (!FAutoSelectNext)
        return;
    // This looks at the next visible row at any level, while SelectNextSource moves among siblings
    // only. After the last shown source of a category the selection therefore stays where it is.
    const TASNodeData* next = NodeData(VST->GetNextVisible(FirstSelected()));
    if (next && next->ID.GetValue() != 0)
        SelectNextSource();
}

void TQXMAudioFrm::SelectNextSource()
{
    const PVirtualNode selected = FirstSelected();
    if (!selected)
        return;
    PVirtualNode next = VST->GetNextSibling(selected);
    // Siblings hidden by the filter are skipped. With none left the method returns before touching
    // the selection; it does not wrap to the start.
    while (next && !VST->IsVisible(next))
        next = VST->GetNextSibling(next);
    if (!next)
        return;
    VST->SetSelected(selected, false);
    VST->SetSelected(next, true);
    VST->SetFocusedNode(next);
    VST->ScrollIntoView(next, false);
}

void TQXMAudioFrm::CloseClick()
{
    // The host is hidden, not destroyed, so the tree, the flags and the destination are still
    // there when it is shown again.
    if (QWidget* host = parentWidget() ? parentWidget()->window() : nullptr)
        host->hide();
}

void TQXMAudioFrm::ShowAllDevsBoxClick()
{
    if (FSettingUp)
        return;
    // Only the flag changes here, the device number stays; clearing the tick thus returns to the
    // device that was shown before.
    if (ShowAllDevsBox->isChecked())
        FSetupFlags |= AllDevicesListed;
    else
        FSetupFlags &= ~AllDevicesListed;
    UpdateTreeContent();
}

void TQXMAudioFrm::mnuFollowDestinationClick()
{
    FFollowDestination = mnuFollowDestination->isChecked();
}

void TQXMAudioFrm::VSTChange(Virtualtrees::TVirtualStringTree* /*sender*/, PVirtualNode node)
{
    const TASNodeData* record = NodeData(node);
    const bool destination = FDestinationObject || FDestController;
    // Needs both a destination and a source. NodeData gives null for no node, so losing the
    // selection with a null node disables the button.
    Assign->setEnabled(destination && record && record->Kind < Kind::FirstNonSource);
}

void TQXMAudioFrm::VSTDblClick(Virtualtrees::TVirtualStringTree* /*sender*/)
{
    // The event carries no node, so the mouse position is checked; a double click on empty space
    // would otherwise assign the selected source again.
    if (Qxmqvcontrolscommon::IsMouseOverNode(*VST))
        AssignClick();
}

// Messages.

void TQXMAudioFrm::WndMethod(Platform::TMessage& message)
{
    if (message.Msg == Qxmutil_ns::QXM_WM_QV5APP_OBJECT_CHANGED) {
        const Platform::WPARAM code = message.WParam;
        // These codes only set the mark. The tree is rebuilt at the next SetupFor, so a run of
        // notifications costs one rebuild.
        if (code == NotifyProjectChanged || code == NotifyObjectsAdded
            || code == NotifyObjectsRemoved)
            FStale = true;
        auto* object = reinterpret_cast<Bo_ns::IQXMClass*>(message.LParam);
        // The two pointers have unrelated interface types, so their addresses may differ for one
        // and the same object. dynamic_cast to const void* yields the start of the whole object on
        // both sides. It reads type data, so the deleted object must still exist while this
        // message is handled.
        if (code == NotifyObjectDeleted && object && FCurrentValue
            && dynamic_cast<const void*>(object) == dynamic_cast<const void*>(FCurrentValue))
            FCurrentValue = Unassigned();
        return;
    }
    if (message.Msg == Qxm_ctrls::QXM_WM_EC_FOCUSED_OBJECT) {
        auto* object = reinterpret_cast<Bo_ns::IBlockObject*>(message.LParam);
        Qvd_ns::IBaseDevice* device = FCatalog->DeviceOfObject(object);
        // Focus moving between objects of the device already shown changes nothing, so the
        // destination and the selection are kept.
        if (!device || FCatalog->DeviceNumber(*device) == FDeviceNumber)
            return;
        std::unique_ptr<Qvd_ns::TAudioID> shown = FCatalog->NewUnassignedID(*device);
        SetupFor(FCatalog->DeviceNumber(*device), {}, false, shown.get());
        // The new id is stored only after SetupFor has pointed FCurrentValue at it. The assignment
        // frees the previous id, which may have been the current value until then; the move leaves
        // the address of the new one unchanged.
        FShownDeviceID = std::move(shown);
        return;
    }
    Platform::DefWindowProc(message);
}

}  // namespace Qxmaudiofrm

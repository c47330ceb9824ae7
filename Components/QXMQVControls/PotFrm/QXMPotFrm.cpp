/*
 * Hosts the pot-source tree with its Assign and Close buttons, and keeps the tree usable as the
 * application reports changes. The constructor builds the form, takes a controller factory from
 * the application or makes its own, binds the tree's actions to button and menu item, and
 * registers for messages last. Setup points the tree at a destination and Release points it back
 * at nothing. Messages arrive at FMessageWindow and go through WndMethod to SetEnabled, while
 * drops the controller hands over go to DropOnControl. The destructor undoes these steps in
 * reverse, starting with the messages.
 */
#include "QXMPotFrm.h"

#include "QXMPotLink.h"

#include <Components/Controls/FilterTree/VTFilterableStringTree.h>
#include <Components/QXMObjectEditor/Core/Actions/EditCtrlDragObject.h>
#include <Components/QXMObjectEditor/Core/Container/ECContainerIntf.h>
#include <Components/QXMObjectEditor/Core/Container/EditControllerFactoryIntf.h>
#include <Components/QXMObjectEditor/Core/Container/EditorContainerProviderIntf.h>
#include <Components/QXMObjectEditor/Core/Controller/ControllerMode.h>
#include <Components/QXMObjectEditor/Core/Controller/ECMessages.h>
#include <Components/QXMQVControls/Common/QXMQVControlsCommon.h>
#include <PlatformQt/AlignLayout.h>
#include <PlatformQt/QtControlHandle.h>
#include <PlatformQt/QtText.h>
#include <QXMData/Core/EditCtrlBaseInit.h>
#include <QXMData/Ids/RegisteredValue.h>
#include <QXMQVData/Ids/PotID.h>
#include <QXMQVData/Manager/QV5AppMessages.h>
#include <QXMQVData/Objects/QVClassRegistry.h>
#include <QXMQVData/Objects/QVObjectIntf.h>
#include <QXMQVLogic/CtrlPotSourceTree.h>
#include <QXMQVLogic/Factory/QVCtrlFactory.h>
#include <QXMUtil/App/QXMApp.h>

#include <QAction>
#include <QMenu>
#include <QPushButton>

namespace Qxmpotfrm {

using Qvlogic_ns::TCtrlPotSourceTree;
using Qxm_ctrls::TQXMControllerMode;

namespace {

constexpr int ButtonPanelHeight = 41;
constexpr int ButtonWidth = 75;
constexpr int ButtonHeight = 25;
constexpr int ButtonGap = 10;
constexpr int ButtonTop = 8;
/// The project notification that the project's content changed.
constexpr Platform::WPARAM NotifyContentChanged = 0;
/// The project-change code of a change that begins.
constexpr Platform::WPARAM ProjectChangeBegins = 1;

// Either the application object or its container provider may be absent; each gap ends in null,
// which tells the constructor to make a factory of its own.
Qxm_ctrls::IQXMEditControllerFactory* ApplicationFactory()
{
    Qxmutil_ns::IQXMApp* app = GetProcessQXMApp();
    Qxm_ctrls::IQXMEditorContainerProvider* provider =
        app ? app->GetEditorContainerProvider() : nullptr;
    return provider ? provider->GetControllerFactory() : nullptr;
}

}  // namespace

TQXMPotFrm::TQXMPotFrm(QWidget* parent)
    : QWidget(parent)
    , FMessageWindow([this](Platform::TMessage& message) { WndMethod(message); })
{
    setObjectName(QStringLiteral("QXMPotFrm"));
    CreateForm();
    FFactory = ApplicationFactory();
    if (!FFactory) {
        // Without the application's service the frame still needs a tree of its own.
        FOwnFactory = std::make_unique<Qvlogic_ns::TQVCtrlFactory>();
        // From here on FFactory is used the same way in both cases. FOwnFactory only holds
        // ownership and stays empty when the application's factory is used, so that one is never
        // deleted here.
        FFactory = FOwnFactory.get();
    }
    FInit = std::make_unique<Bo_ns::TQXMEditCtrlBaseInit>(PlatformQt::ToControlHandle(VST));
    FContainer = FFactory->CreateContainer(PlatformQt::ToControlHandle(this));
    FTree = dynamic_cast<TCtrlPotSourceTree*>(
        FFactory->CreateController(FContainer, Qvlogic_ns::ECID_CtrlPotSourceTree, FInit.get()));
    // The Assign button gets its behaviour from this binding, which is why CreateForm connects
    // only Close. The same goes for the menu item, whose checked state was set earlier in
    // CreateForm.
    if (FTree) {
        (void)FTree->AssignActionToControl(TCtrlPotSourceTree::AssignAction,
                                           PlatformQt::ToControlHandle(Assign));
        (void)FTree->AssignActionToMenuItem(TCtrlPotSourceTree::AutoFollowAction,
                                            PlatformQt::ToControlHandle(mnuFollowDestination));
        FTree->SetOnDropOnControl([this](Platform::Ui::TControlHandle control,
                                         Qxm_ctrls::TQXMEditCtrlDragObject& dragObject) {
            return DropOnControl(control, dragObject);
        });
        // Editing is switched on after actions and drop handler are in place, so the tree does not
        // go live half connected.
        FTree->SetEditMode(TQXMControllerMode::cmEdit);
    }
    // Last, so that a notification finds the tree and its controller ready.
    RegisterMessages(true);
}

TQXMPotFrm::~TQXMPotFrm()
{
    // First, because a notification arriving during teardown could switch the tree back to cmEdit
    // through SetEnabled.
    RegisterMessages(false);
    if (FTree) {
        // The handler captures this, so it is removed before the frame's parts go away.
        FTree->SetOnDropOnControl({});
        FTree->SetEditMode(TQXMControllerMode::cmOff);
        (void)FFactory->DestroyController(FContainer, FTree);
        FTree = nullptr;
    }
    // Freed even when the controller cast failed, and only after the controller, which was created
    // inside this container.
    if (FContainer)
        FFactory->DestroyContainer(FContainer);
    FContainer = nullptr;
}

void TQXMPotFrm::CreateForm()
{
    auto* layout = new PlatformQt::TAlignLayout(this);
    VST = new Vtfilterablestringtree::TVTFilterableStringTree(this);
    VST->setObjectName(QStringLiteral("VST"));
    // With automatic drag mode the tree begins drags by itself; no mouse handler in this frame
    // starts one.
    VST->DragMode = Virtualtrees::TDragMode::dmAutomatic;
    VST->DragType = Virtualtrees::TVTDragType::dtVCL;
    VST->SetHeaderOptions(0);
    VST->SetPaintOptions(Virtualtrees::toShowRoot | Virtualtrees::toShowTreeLines);
    VST->SetFilterStartDelay(500);
    VST->AutoOptions |= Virtualtrees::toAutoSort;
    VST->DefaultText.clear();

    PanelButtons = new QWidget(this);
    PanelButtons->setObjectName(QStringLiteral("PanelButtons"));
    PanelButtons->resize(FrameWidth, ButtonPanelHeight);
    Assign = new QPushButton(QStringLiteral("Assign"), PanelButtons);
    Assign->setObjectName(QStringLiteral("Assign"));
    Close = new QPushButton(QStringLiteral("Close"), PanelButtons);
    Close->setObjectName(QStringLiteral("Close"));

    layout->SetAlign(PanelButtons, PlatformQt::TAlign::alBottom);
    layout->SetAlign(VST, PlatformQt::TAlign::alClient);

    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    mnuFollowDestination = PopupMenu1->addAction(QStringLiteral("Auto Select"));
    mnuFollowDestination->setObjectName(QStringLiteral("mnuFollowDestination"));
    mnuFollowDestination->setCheckable(true);
    mnuFollowDestination->setChecked(true);
    // With this policy Qt emits the signal below instead of opening a menu. The point it carries
    // is relative to the widget, while popup expects screen coordinates, hence mapToGlobal.
    VST->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(VST, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& point) { PopupMenu1->popup(VST->mapToGlobal(point)); });
    connect(Close, &QPushButton::clicked, this, [this] { CloseClick(); });
    resize(FrameWidth, FrameHeight);
    PlaceButtons();
}

void TQXMPotFrm::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    PlaceButtons();
}

void TQXMPotFrm::PlaceButtons()
{
    // Two buttons of 75 and a gap of 10 need 160, half of the starting width of 320.
    Qxmqvcontrolscommon::PlaceButtonPairRight(*Assign, *Close, width(), ButtonGap, ButtonTop,
                                              ButtonWidth, ButtonHeight);
}

void TQXMPotFrm::RegisterMessages(bool on)
{
    Qxmutil_ns::IQXMApp* app = GetProcessQXMApp();
    // Without an application or a window handle there is nothing to register, and the frame works
    // without notifications. The three messages listed here are the ones WndMethod handles, so a
    // new branch there needs an entry here too.
    if (!app || FMessageWindow.Handle() == 0)
        return;
    for (std::uint32_t message :
         {static_cast<std::uint32_t>(Qxmutil_ns::QXM_WM_QV5APP_OBJECT_CHANGED),
          static_cast<std::uint32_t>(Qxm_ctrls::QXM_WM_EC_FOCUSED_OBJECT),
          static_cast<std::uint32_t>(Qvd_ns::QXM_WM_QV5APP_PROJECT_CHANGE_CTRL)})
        (void)app->SetMessageDispatching(message, FMessageWindow.Handle(), on, on);
}

void TQXMPotFrm::Setup(const Qvlogic_ns::TPickerTarget& destination, Qvd_ns::IPotID* currentValue)
{
    if (!FTree)
        return;
    // A null currentValue gives a null value and so a null owner; the tree is then bound without a
    // destination object. An owner that is no IQVObject is also passed as null.
    Bo_ns::IRegisteredValue* value = currentValue ? currentValue->AsRegisteredValue() : nullptr;
    auto* owner = dynamic_cast<Qvd_ns::IQVObject*>(value ? value->GetOwner() : nullptr);
    FTree->SetDestination(owner, destination, currentValue);
    // The name is read after SetDestination, so that the caption reflects the new binding.
    if (QWidget* host = parentWidget())
        host->setWindowTitle(PlatformQt::ToQString(FTree->GetName()));
}

bool TQXMPotFrm::Release(const Qvlogic_ns::TPickerRelease& pair)
{
    if (!FTree)
        return false;
    // The null tests keep two empty sides from counting as a match: an empty pair against a tree
    // with no requesting controller would otherwise compare equal and unbind it.
    const bool controller = pair.Controller && pair.Controller == FTree->GetRequestingController();
    const bool object = pair.Object && pair.Object == FTree->GetSourceControl();
    if (!controller && !object)
        return false;
    // Goes through Setup, so the parent's caption is renewed along with the binding.
    Setup({}, Qvd_ns::GetDefaultPotID());
    return true;
}

void TQXMPotFrm::SetEnabled(bool enabled)
{
    if (!FTree)
        return;
    const TQXMControllerMode mode = FTree->GetControllerMode();
    // A tree in any third mode keeps it: SetEnabled(true) from a notification cannot force such a
    // tree into cmEdit, and SetEnabled(false) cannot switch it off.
    if (mode == TQXMControllerMode::cmEdit || mode == TQXMControllerMode::cmOff)
        FTree->SetEditMode(enabled ? TQXMControllerMode::cmEdit : TQXMControllerMode::cmOff);
}

void TQXMPotFrm::CloseClick()
{
    // Hiding keeps the frame, its tree and the binding alive for the next showing. A frame that is
    // its own window is left as it is.
    if (QWidget* host = window(); host && host != this)
        host->hide();
}

bool TQXMPotFrm::IsShownWithParent() const
{
    const QWidget* parent = parentWidget();
    // For an embedded child isVisible already covers the parent. The second test counts when the
    // frame is a window of its own, which can be visible while its parent is hidden.
    return isVisible() && (!parent || parent->isVisible());
}

bool TQXMPotFrm::DropOnControl(Platform::Ui::TControlHandle control,
                               Qxm_ctrls::TQXMEditCtrlDragObject& dragObject)
{
    QObject* object = PlatformQt::FromControlHandle(control);
    // A link takes the drop through the same pair of calls as a real drag: DragOver decides,
    // DragDrop acts. Its position argument is ignored, so the origin will do.
    if (auto* link = dynamic_cast<TQXMPotLink*>(object)) {
        if (!link->DragOver(this, &dragObject, QPoint(0, 0)))
            return false;
        link->DragDrop(this, &dragObject, QPoint(0, 0));
        return true;
    }
    // The other target is a filterable tree, which needs both handlers, one to ask and one to
    // deliver. A handle that maps to no object fails both casts and ends here.
    auto* tree = dynamic_cast<Vtfilterablestringtree::TVTFilterableStringTree*>(object);
    if (!tree || !tree->OnDragOver || !tree->OnDragDrop)
        return false;
    const QPoint origin(0, 0);
    std::uint32_t effect = Virtualtrees::deCopy;
    // Starts as false, so a handler that leaves it untouched refuses the drop.
    bool accept = false;
    tree->OnDragOver(VST, &dragObject, {}, Platform::Ui::dsDragMove, origin,
                     Virtualtrees::TDropMode::dmOnNode, effect, accept);
    if (accept)
        tree->OnDragDrop(VST, &dragObject, nullptr, {}, {}, origin, effect,
                         Virtualtrees::TDropMode::dmOnNode);
    return accept;
}

void TQXMPotFrm::WndMethod(Platform::TMessage& message)
{
    // The branches only ever switch the tree on, and only while the frame is showing. Each known
    // message returns without reaching DefWindowProc, even when its conditions fail.
    if (message.Msg == Qxmutil_ns::QXM_WM_QV5APP_OBJECT_CHANGED) {
        if (message.WParam == NotifyContentChanged && IsShownWithParent())
            SetEnabled(true);
        return;
    }
    if (message.Msg == Qxm_ctrls::QXM_WM_EC_FOCUSED_OBJECT) {
        if (IsShownWithParent())
            SetEnabled(true);
        return;
    }
    if (message.Msg == Qvd_ns::QXM_WM_QV5APP_PROJECT_CHANGE_CTRL) {
        // WParam 1 marks a change that is just beginning, so the tree waits; with any other code
        // it is switched on, provided a project is active.
        if (IsShownWithParent() && message.WParam != ProjectChangeBegins
            && TCtrlPotSourceTree::GetActiveProject())
            SetEnabled(true);
        return;
    }
    Platform::DefWindowProc(message);
}

}  // namespace Qxmpotfrm

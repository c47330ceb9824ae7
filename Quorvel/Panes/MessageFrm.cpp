/*
 * Shows messages in a filterable tree whose first column header can carry a check box for all of
 * them, driven by a controller that the application owns. A link message makes InitEC() fetch the
 * controller, bind the button and the callbacks and store the pointer in FData; the other methods
 * work only while it is set. Pane activation hands over the tree and switches the mode, and the
 * callbacks refresh the header when context or selection changes. When the controller is announced
 * as destroyed, the pointer is dropped, so the destructor does not call into it.
 */
#include "MessageFrm.h"

#include <Components/QXMObjectEditor/Core/Container/EditorContainerProviderIntf.h>
#include <Components/QXMObjectEditor/Core/Controller/ControllerMode.h>
#include <Components/QXMObjectEditor/Core/Controller/ECMessages.h>
#include <PlatformQt/AlignLayout.h>
#include <PlatformQt/QtControlHandle.h>
#include <QXMQVData/Manager/QV5AppMessages.h>
#include <QXMQVData/Project/QVProjectIntf.h>
#include <QXMQVLogic/Views/EditControllerMessages.h>
#include <QXMUtil/App/QXMApp.h>
#include <QXMUtil/Log/FunctionTrace.h>

#include <QToolBar>
#include <QToolButton>

namespace Quorvel_ns {

using Qvlogic_ns::TEditControllerMessages;
using Virtualtrees::TColumnIndex;

namespace {

constexpr int MessageToolBarHeight = 30;
constexpr int MessageButtonSize = 28;
constexpr int HistoryColumnWidth = 95;
constexpr int MessageColumnWidth = 300;
constexpr std::uint32_t MessageFilterDelayMs = 500;

}  // namespace

const Qvd_ns::TQVFrameClass FrameClass_TMessageFrm{u"TMessageFrm", &CreateFrameOf<TMessageFrm>};

TMessageFrm::TMessageFrm(QWidget* owner)
    : TBaseFrame(owner, FrameClass_TMessageFrm)
    , FData(std::make_unique<TMessageFrmData>())
{
    setObjectName(QStringLiteral("MessageFrm"));
    auto* layout = PlatformQt::TAlignLayout::Of(this);
    if (!layout)
        layout = new PlatformQt::TAlignLayout(this);

    ToolBar1 = new QToolBar(this);
    ToolBar1->setObjectName(QStringLiteral("ToolBar1"));
    // Leaves 6 pixels of the button size for the frame around the icon: 28 - 6 gives icons of 22
    // by 22.
    ToolBar1->setIconSize(QSize(MessageButtonSize - 6, MessageButtonSize - 6));
    ToolBar1->resize(width(), MessageToolBarHeight);
    BtnMoveToArchive = new QToolButton(ToolBar1);
    BtnMoveToArchive->setObjectName(QStringLiteral("BtnMoveToArchive"));
    BtnMoveToArchive->setText(QStringLiteral("Move to Archive"));
    BtnMoveToArchive->setToolTip(QStringLiteral("Move to archive"));
    BtnMoveToArchive->setToolButtonStyle(Qt::ToolButtonTextOnly);
    ToolBar1->addWidget(BtnMoveToArchive);
    layout->SetAlign(ToolBar1, PlatformQt::TAlign::alTop);

    VST = new Vtfilterablestringtree::TVTFilterableStringTree(this);
    VST->setObjectName(QStringLiteral("VST"));
    VST->SetFilterStartDelay(MessageFilterDelayMs);
    VST->CheckImageKind = Virtualtrees::TCheckImageKind::ckFlat;
    VST->MiscOptions |= Virtualtrees::toCheckSupport;
    VST->BeginColumnsUpdate();
    VST->AddColumn(u"History Item", HistoryColumnWidth);
    VST->AddColumn(u"Message", MessageColumnWidth);
    VST->EndColumnsUpdate();
    VST->OnHeaderClick = [this](Virtualtrees::TVirtualStringTree*, TColumnIndex column) {
        HeaderClick(column);
    };
    layout->SetAlign(VST, PlatformQt::TAlign::alClient);
}

TMessageFrm::~TMessageFrm()
{
    // Ends the announcements first, while FData still exists for WndProc() to read.
    SetDestroyedDispatching(false);
    if (TEditControllerMessages* controller = FData->Controller) {
        (void)controller->SetGUIControl(Platform::Ui::TControlHandle(), false);
        // The controller can outlive the pane, and both callbacks capture the pane; left in place
        // they would run on a freed object.
        controller->SetOnContextChanged({});
        controller->SetOnMultiSelect({});
    }
    // Goes last, since the steps above still reach the controller through it.
    FData.reset();
}

// Switches the delivery of the destroyed announcement to this pane's window. InitEC() turns it on
// and the destructor turns it off, even if no link was ever made; without an application it does
// nothing.
void TMessageFrm::SetDestroyedDispatching(bool on)
{
    if (Qxmutil_ns::IQXMApp* app = GetProcessQXMApp())
        (void)app->SetMessageDispatching(Qxm_ctrls::QXM_WM_EC_DESTROYED, Handle(), on, false);
}

void TMessageFrm::InitEC()
{
    const Qxminfo_ns::TQXMFI scope(u"TMessageFrm::InitEC");
    // An existing link ends the call here, so repeated link messages do not bind the button and
    // callbacks again.
    if (!parentWidget() || FData->Controller)
        return;
    Qxmutil_ns::IQXMApp* app = GetProcessQXMApp();
    Qxm_ctrls::IQXMEditorContainerProvider* provider =
        app ? app->GetEditorContainerProvider() : nullptr;
    if (!provider)
        return;
    // One test afterwards covers both a missing controller and one of another type. Nothing has
    // been bound by then, so a later link message can try again.
    auto* controller = dynamic_cast<TEditControllerMessages*>(
        provider->GetApplicationController(TEditControllerMessages::ControllerTypeID));
    if (!controller)
        return;
    (void)controller->AssignActionToControl(TEditControllerMessages::MoveToArchiveAction,
                                            PlatformQt::ToControlHandle(BtnMoveToArchive));
    controller->SetOnContextChanged(
        [this](Qxm_ctrls::TQXMEditControllerBase* sender) { SetupHeader(sender->GetContext()); });
    controller->SetOnMultiSelect(
        [this](Qxm_ctrls::TQXMEditControllerBase*, Bo_ns::TObjectsList&) { UpdateHeaderState(); });
    // Has to be on for as long as the pointer is kept, because the announcement is what clears it.
    SetDestroyedDispatching(true);
    // Stored last: a callback that fires during the setup above still finds no controller and
    // returns without touching the header.
    FData->Controller = controller;
}

void TMessageFrm::Unlink()
{
    // Only forgets the pointer. Callbacks and handle are not withdrawn as in the destructor,
    // because the controller is announced as gone and must not be called.
    FData->Controller = nullptr;
}

void TMessageFrm::SetupHeader(Bo_ns::IBlockObject* context)
{
    TEditControllerMessages* controller = FData->Controller;
    if (!controller || VST->ColumnCount() == 0)
        return;
    // The box is offered only for a project that has at least one message; a project with 0
    // messages, or a context that is no project, gets none.
    const bool offered =
        dynamic_cast<Qvd_ns::IQVProject*>(context) && controller->GetMessageCount(false) > 0;
    VST->SetColumnCheckBox(0, offered);
    const Virtualtrees::TVTColumnOptions options = VST->ColumnOptions(0);
    // SetColumn() takes text, width and options together, so the current text and width are read
    // and passed back to change the click option alone.
    VST->SetColumn(0, VST->ColumnText(0), VST->ColumnWidth(0),
                   offered ? options | Virtualtrees::coAllowClick
                           : options & ~Virtualtrees::TVTColumnOptions(Virtualtrees::coAllowClick));
    VST->MiscOptions |= Virtualtrees::toCheckSupport;
    if (offered)
        UpdateHeaderState();
}

void TMessageFrm::UpdateHeaderState()
{
    TEditControllerMessages* controller = FData->Controller;
    if (!controller || VST->ColumnCount() == 0)
        return;
    const std::int32_t checked = controller->GetMessageCount(true);
    const std::int32_t count = controller->GetMessageCount(false);
    // With 5 messages, 0 checked gives an unchecked box, 5 a checked one and 2 a mixed one. The
    // test for 0 comes first, so an empty list, 0 of 0, shows as unchecked and not as checked.
    VST->SetColumnCheckState(0, checked == 0       ? Virtualtrees::csUncheckedNormal
                                : checked == count ? Virtualtrees::csCheckedNormal
                                                   : Virtualtrees::csMixedNormal);
    // The count is tested again because it can fall to 0 after SetupHeader() offered the box; the
    // header then stops taking clicks.
    const Virtualtrees::TVTColumnOptions options = VST->ColumnOptions(0);
    VST->SetColumn(0, VST->ColumnText(0), VST->ColumnWidth(0),
                   count > 0 && VST->ColumnCheckBox(0)
                       ? options | Virtualtrees::coAllowClick
                       : options & ~Virtualtrees::TVTColumnOptions(Virtualtrees::coAllowClick));
}

void TMessageFrm::HeaderClick(TColumnIndex column)
{
    TEditControllerMessages* controller = FData->Controller;
    if (column != 0 || !controller || !VST->ColumnCheckBox(0))
        return;
    // Uses the state the header has when this handler runs: checked or mixed passes true for all
    // messages, and either of the two unchecked states passes false.
    const Virtualtrees::TCheckState state = VST->ColumnCheckState(0);
    (void)controller->SetAllArchiveFlags(state != Virtualtrees::csUncheckedNormal
                                         && state != Virtualtrees::csUncheckedPressed);
    // Derives the box from the controller's counts again, so the header shows what was really set
    // rather than what was clicked.
    UpdateHeaderState();
}

void TMessageFrm::ForwardToController(Platform::TMessage& message)
{
    // The sender gets the controller's own result, or 0 when no controller is linked.
    message.Result = FData->Controller
                         ? Platform::SendMessage(FData->Controller->GetWindowHandle(), message.Msg,
                                                 message.WParam, message.LParam)
                         : 0;
}

void TMessageFrm::WndProc(Platform::TMessage& message)
{
    TEditControllerMessages* controller = FData->Controller;
    switch (message.Msg) {
    case Qvd_ns::QXM_WM_QVMAIN_PANE_ACTIVATED:
        // The tree is handed over on each activation, not in InitEC(), and before edit mode
        // starts, so the controller has its control by the time it begins to edit.
        if (controller) {
            (void)controller->SetGUIControl(PlatformQt::ToControlHandle(VST), false);
            controller->SetEditMode(Qxm_ctrls::TQXMControllerMode::cmEdit);
        }
        return;
    case Qvd_ns::QXM_WM_QVMAIN_PANE_DEACTIVATED:
        // Only the mode goes off; the controller keeps the tree's handle until the destructor
        // withdraws it.
        if (controller)
            controller->SetEditMode(Qxm_ctrls::TQXMControllerMode::cmOff);
        return;
    case Qvd_ns::QXM_WM_QVMAIN_PANE_QUERY:
        // WParam carries the address of a structure that the pane fills for the sender. The
        // controller entered there is null while no link exists, and the result is 1 even when the
        // address is null.
        if (auto* query = reinterpret_cast<Qvd_ns::TQVPaneQuery*>(message.WParam)) {
            query->Controller = controller;
            query->Text = QueryText;
        }
        message.Result = 1;
        return;
    case Qxm_ctrls::QXM_WM_EC_DESTROYED:
        // The announcements carry the controller's interface address.
        if (controller && message.WParam == AnnouncementParam(controller))
            Unlink();
        return;
    case Qxm_ctrls::QXM_WM_EC_SET_DATA_NOTIFY:
        ForwardToController(message);
        return;
    case Qvd_ns::QXM_WM_QVMAIN_PANE_LINK:
        if (parentWidget() && !controller)
            InitEC();
        // Reads FData->Controller afresh, so the message that has just created the link reaches
        // the new controller too; the local pointer taken at the top would still be null.
        ForwardToController(message);
        return;
    default:
        TBaseFrame::WndProc(message);
    }
}

}  // namespace Quorvel_ns

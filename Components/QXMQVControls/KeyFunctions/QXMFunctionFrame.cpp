/*
 * Frame with a filterable tree of key functions, a Select/Cancel row and a radio group that
 * switches the list kind. The constructor builds the widgets and, if the process has an
 * application object, a controller that works on the tree. The controller reports context changes
 * and key edits to Refresh, which shows or hides the host window and sets the list kind. Select
 * and a double click both perform the controller's set-function action. FSwitching links the radio
 * handler and Refresh, so that a choice by the user is not overwritten by the refresh it causes.
 */
#include "QXMFunctionFrame.h"

#include <Components/Controls/FilterTree/VTFilterableStringTree.h>
#include <Components/Controls/RadioGroup/RadioGroup.h>
#include <Components/QXMObjectEditor/Core/Container/ECContainerIntf.h>
#include <Components/QXMObjectEditor/Core/Container/EditControllerFactoryIntf.h>
#include <Components/QXMObjectEditor/Core/Container/EditorContainerProviderIntf.h>
#include <Components/QXMObjectEditor/Core/Controller/ControllerMode.h>
#include <Components/QXMObjectEditor/Core/Controller/EditController.h>
#include <Components/QXMQVControls/Common/QXMQVControlsCommon.h>
#include <PlatformQt/AlignLayout.h>
#include <PlatformQt/QtControlHandle.h>
#include <QXMData/Core/EditCtrlBaseInit.h>
#include <QXMQVLogic/Factory/QVCtrlFactory.h>
#include <QXMQVLogic/QVControls/KeyFunctions/CtrlKeyFunctionTree.h>
#include <QXMUtil/App/QXMApp.h>

#include <QEvent>
#include <QPushButton>

#include <algorithm>

namespace Qxmfunctionframe {

using Qvlogic_ns::TCtrlKeyFunctionTree;
using Qxm_ctrls::TQXMControllerMode;

namespace {

constexpr int ButtonPanelHeight = 41;
constexpr int CarrierPanelHeight = 64;
constexpr int ButtonWidth = 75;
constexpr int ReloadWidth = 81;
constexpr int ButtonHeight = 25;
constexpr int ButtonGap = 8;
constexpr int ButtonTop = 8;
constexpr int PanelMargin = 4;
// List kinds as the controller counts them; Refresh treats 0 as no kind. They differ from the
// radio indexes: item 0 is the central list (1), item 1 the channel list (2).
constexpr std::int32_t ChannelList = 2;
constexpr std::int32_t CentralList = 1;

}  // namespace

TQXMFunctionFrm::TQXMFunctionFrm(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("QXMFunctionFrm"));
    CreateForm();
    // Needs the tree that CreateForm has just made, and must exist before CreateController, which
    // passes it to the controller.
    FInit = std::make_unique<Bo_ns::TQXMEditCtrlBaseInit>(PlatformQt::ToControlHandle(VST));
    Select->setEnabled(false);
    // Each node carries a single 32-bit number, 4 bytes.
    VST->SetNodeDataSize(sizeof(std::uint32_t));
    // Without an application object FController stays null, which is why the handlers test it.
    if (GetProcessQXMApp())
        CreateController();
}

TQXMFunctionFrm::~TQXMFunctionFrm()
{
    if (FController) {
        // The callbacks capture this frame. They are removed first, so that the deactivation and
        // clearing below cannot call Refresh on a frame that is being destroyed.
        FController->SetOnContextChanged({});
        FController->SetOnKeyEditStarted({});
        FController->SetOnMultiSelect({});
        if (FContainer) {
            FContainer->DeactivateController(FController);
            (void)FContainer->RemoveController(FController);
        }
        (void)FController->ClearSelection(false);
        FController->SetEditMode(TQXMControllerMode::cmOff);
        delete FController;
        FController = nullptr;
    }
    // The container goes after the controller, which was constructed with it. A factory owned by
    // the frame is still alive here, because members are destroyed only after this body.
    if (FFactory && FContainer)
        FFactory->DestroyContainer(FContainer);
    FContainer = nullptr;
}

void TQXMFunctionFrm::CreateForm()
{
    setMinimumSize(MinimumWidth, MinimumHeight);
    auto* layout = new PlatformQt::TAlignLayout(this);

    VST = new Vtfilterablestringtree::TVTFilterableStringTree(this);
    VST->setObjectName(QStringLiteral("VST"));
    VST->DragMode = Virtualtrees::TDragMode::dmAutomatic;
    VST->SetHeaderOptions(0);
    VST->SetPaintOptions(Virtualtrees::toShowRoot | Virtualtrees::toShowTreeLines);
    VST->SetFilterStartDelay(500);
    VST->AutoOptions |= Virtualtrees::toAutoSort;
    VST->DefaultText.clear();

    PanelButtons = new QWidget(this);
    PanelButtons->setObjectName(QStringLiteral("PanelButtons"));
    PanelButtons->resize(FrameWidth, ButtonPanelHeight);
    ReloadFunctions = new QPushButton(QStringLiteral("Re-Read Ini"), PanelButtons);
    ReloadFunctions->setObjectName(QStringLiteral("ReloadFunctions"));
    // Stays hidden until CreateController has checked the user level.
    ReloadFunctions->hide();
    Select = new QPushButton(QStringLiteral("Select"), PanelButtons);
    Select->setObjectName(QStringLiteral("Select"));
    Cancel = new QPushButton(QStringLiteral("Cancel"), PanelButtons);
    Cancel->setObjectName(QStringLiteral("Cancel"));

    pnExternalCarrierMode = new QWidget(this);
    pnExternalCarrierMode->setObjectName(QStringLiteral("pnExternalCarrierMode"));
    pnExternalCarrierMode->resize(FrameWidth, CarrierPanelHeight);
    rgExternalCarrierMode = new Controls::TRadioGroup(pnExternalCarrierMode);
    rgExternalCarrierMode->setObjectName(QStringLiteral("rgExternalCarrierMode"));
    rgExternalCarrierMode->setTitle(QStringLiteral(" Filter tree as... "));
    rgExternalCarrierMode->BeginUpdate();
    (void)rgExternalCarrierMode->AddItem(QStringLiteral("Central List"));
    (void)rgExternalCarrierMode->AddItem(QStringLiteral("Channel List"));
    rgExternalCarrierMode->SetColumns(2);
    rgExternalCarrierMode->EndUpdate();
    // The initial item is chosen before OnClick is set, so this choice cannot reach the handler.
    rgExternalCarrierMode->SetItemIndex(0);
    rgExternalCarrierMode->OnClick = [this] { rgExternalCarrierModeClick(); };

    layout->SetAlign(PanelButtons, PlatformQt::TAlign::alBottom);
    layout->SetAlign(pnExternalCarrierMode, PlatformQt::TAlign::alBottom);
    // The tree takes the client area, that is, what the two bottom panels leave over. Hiding the
    // carrier panel in Refresh therefore gives its height to the tree.
    layout->SetAlign(VST, PlatformQt::TAlign::alClient);

    connect(Select, &QPushButton::clicked, this, [this] { SelectClick(); });
    connect(Cancel, &QPushButton::clicked, this, [this] { CancelClick(); });
    // The tree's existing handler is kept and called first; assigning the new one alone would lose
    // it.
    auto previous = VST->OnDblClick;
    VST->OnDblClick = [this, previous](Virtualtrees::TVirtualStringTree* sender) {
        if (previous)
            previous(sender);
        VSTDblClick();
    };
    resize(FrameWidth, FrameHeight);
    // Qt holds back the resize event of a widget that is not yet shown, so the controls are placed
    // directly here.
    PlaceControls();
}

void TQXMFunctionFrm::CreateController()
{
    Qxmutil_ns::IQXMApp* app = GetProcessQXMApp();
    Qxm_ctrls::IQXMEditorContainerProvider* provider =
        app ? app->GetEditorContainerProvider() : nullptr;
    FFactory = provider ? provider->GetControllerFactory() : nullptr;
    // With no provider, or a provider without a factory, the frame makes and owns one. FFactory
    // itself never owns; it only points to the factory in use.
    if (!FFactory) {
        FOwnFactory = std::make_unique<Qvlogic_ns::TQVCtrlFactory>();
        FFactory = FOwnFactory.get();
    }
    FContainer = FFactory->CreateContainer(PlatformQt::ToControlHandle(this));
    // The factory makes no key-function tree: the frame is its only user.
    FController = new TCtrlKeyFunctionTree(FContainer, FInit.get());
    FController->UpdateVisualizer();
    if (FContainer)
        (void)FContainer->AddController(FController);
    // The handlers are connected after the controller is set up and before it is activated at the
    // end, so a context change caused by the activation already reaches Refresh.
    FController->SetOnContextChanged(
        [this](Qxm_ctrls::TQXMEditControllerBase* sender) { Refresh(sender); });
    FController->SetOnKeyEditStarted([this](TCtrlKeyFunctionTree* sender) { Refresh(sender); });
    FController->SetOnMultiSelect(
        [this](Qxm_ctrls::TQXMEditControllerBase* /*sender*/, Bo_ns::TObjectsList& /*objects*/) {
            ResolveFunctionList();
        });
    (void)FController->AssignActionToControl(TCtrlKeyFunctionTree::ActionLoadConfig,
                                             PlatformQt::ToControlHandle(ReloadFunctions));
    (void)FController->AssignActionToControl(TCtrlKeyFunctionTree::ActionSetKeyFunction,
                                             PlatformQt::ToControlHandle(Select));
    // The cast gives null for an application not based on TQXMAppBase, and the button then stays
    // hidden. Level 0 shows it, level -1 does not.
    auto* base = dynamic_cast<Qxmutil_ns::TQXMAppBase*>(app);
    ReloadFunctions->setVisible(base && base->GetUserLevel() >= 0);
    // Assigning the action may have changed the reload button's caption, so its width is worked
    // out again.
    PlaceControls();
    if (FContainer)
        FContainer->ActivateController(FController);
}

void TQXMFunctionFrm::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    PlaceControls();
}

void TQXMFunctionFrm::PlaceControls()
{
    Qxmqvcontrolscommon::PlaceButtonPairRight(*Select, *Cancel, width(), ButtonGap, ButtonTop,
                                              ButtonWidth, ButtonHeight);
    // The action's caption replaces the design one and may be longer.
    ReloadFunctions->setGeometry(ButtonGap, ButtonTop,
                                 std::max(ReloadWidth, ReloadFunctions->sizeHint().width()),
                                 ButtonHeight);
    // Leaves a margin of 4 on the left, right and bottom: a width of 300 gives a box 292 wide and
    // 60 high.
    rgExternalCarrierMode->setGeometry(PanelMargin, 0, width() - 2 * PanelMargin,
                                       CarrierPanelHeight - PanelMargin);
}

void TQXMFunctionFrm::SelectClick()
{
    if (FController)
        (void)FController->PerformAction(TCtrlKeyFunctionTree::ActionSetKeyFunction, nullptr);
}

void TQXMFunctionFrm::VSTDblClick()
{
    SelectClick();
}

void TQXMFunctionFrm::CancelClick()
{
    QWidget* host = window();
    // If the frame is its own window there is no host, and Cancel leaves it open.
    if (host && host != this)
        host->hide();
}

void TQXMFunctionFrm::ShowHost()
{
    QWidget* host = window();
    if (!host || host == this)
        return;
    // Has to be set before show(), otherwise the host would take the activation away from the
    // window in which the user is picking keys.
    host->setAttribute(Qt::WA_ShowWithoutActivating);
    host->show();
}

void TQXMFunctionFrm::ResolveFunctionList()
{
    // The count itself is not used here; Refresh asks for it again when it needs the number.
    if (FController)
        (void)FController->GetConfigModeFunctionCount();
}

void TQXMFunctionFrm::Refresh(Qxm_ctrls::TQXMEditControllerBase* /*sender*/)
{
    TCtrlKeyFunctionTree* tree = FController;
    if (!tree)
        return;
    // A key of a configuration-mode-1 device with a single function has nothing to choose.
    if (const std::optional<std::uint32_t> count = tree->GetConfigModeFunctionCount()) {
        // A count of 3 shows the host; 1 or 0 hides it. When no count is given, the host is shown
        // if there is a context with a current key, and otherwise stays as it is.
        if (*count > 1)
            ShowHost();
        else if (QWidget* host = window(); host && host != this)
            host->hide();
    } else if (tree->GetContext() && tree->GetCurrentKey()) {
        ShowHost();
    }
    // The list kind, the radio group and the layout are only maintained for a frame that sits
    // inside another widget.
    if (!parentWidget())
        return;
    // Skipped while the radio handler is running, since it would replace the override the user has
    // just chosen. Otherwise the key function's own kind comes first and the carrier's second; if
    // both are 0, the earlier override remains.
    if (!FSwitching) {
        std::int32_t kind = tree->GetKeyFunctionListKind();
        if (kind == 0)
            kind = tree->GetCarrierListKind();
        if (kind != 0)
            (void)tree->SetListKindOverride(kind);
    }
    // The choice is not offered when the carrier itself asks for the channel list. The realignment
    // that follows hands the freed or needed height to or from the tree.
    pnExternalCarrierMode->setVisible(tree->GetCarrierListKind() != ChannelList);
    if (PlatformQt::TAlignLayout* layout = PlatformQt::TAlignLayout::Of(this))
        layout->Realign();
    // Shows the kind actually in effect, which may come from an override. Every kind other than
    // the channel list appears as item 0.
    rgExternalCarrierMode->SetItemIndex(tree->GetEffectiveListKind() == ChannelList ? 1 : 0);
}

void TQXMFunctionFrm::rgExternalCarrierModeClick()
{
    // Also stops re-entry, in case setting the item index during a switch triggers the click
    // handler again.
    if (FSwitching || !FController)
        return;
    FSwitching = true;
    (void)FController->SetListKindOverride(
        rgExternalCarrierMode->GetItemIndex() == 1 ? ChannelList : CentralList);
    // The flag has to cover this call, because the context update can come back through Refresh.
    FController->UpdateContext(nullptr);
    FSwitching = false;
}

bool TQXMFunctionFrm::event(QEvent* event)
{
    const QEvent::Type type = event->type();
    // A controller that is off gets its display refreshed once the frame becomes visible or its
    // window is activated. The event still goes on to QWidget in every case.
    if ((type == QEvent::Show || type == QEvent::WindowActivate) && FController && isVisible()
        && FController->GetControllerMode() == TQXMControllerMode::cmOff)
        FController->RefreshObjectGUI(true);
    return QWidget::event(event);
}

}  // namespace Qxmfunctionframe

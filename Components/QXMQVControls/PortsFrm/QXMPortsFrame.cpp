/*
 * Puts a port tree and its buttons on a form, binds an edit controller to the tree and turns the
 * selected port into a result for the surrounding window. The form has to exist before the
 * controller, because the init record wraps the tree's handle. Setup stores the step in FData and
 * hands it to the controller; selection changes then come back through UpdateButtons, which reads
 * that stored step. Select, Cancel and a double click all end in EndHost. Controller and container
 * belong to FFactory's create and destroy calls, so the destructor returns them in its body, while
 * tree and factory still exist.
 */
#include "QXMPortsFrame.h"

#include <Components/Controls/FilterTree/VTFilterableStringTree.h>
#include <Components/Controls/RadioGroup/RadioGroup.h>
#include <Components/QXMObjectEditor/Core/Container/ECContainerIntf.h>
#include <Components/QXMObjectEditor/Core/Controller/ControllerMode.h>
#include <Components/QXMObjectEditor/Core/Controller/EditController.h>
#include <Components/QXMQVControls/Common/QXMQVControlsCommon.h>
#include <Platform/Text/Format.h>
#include <PlatformQt/AlignLayout.h>
#include <PlatformQt/QtControlHandle.h>
#include <PlatformQt/QtText.h>
#include <QXMData/Core/EditCtrlBaseInit.h>
#include <QXMQVData/Devices/DeviceLink.h>
#include <QXMQVLogic/Devices/Ctrldevicelinkportstree.h>
#include <QXMQVLogic/Factory/ControllerIds.h>
#include <QXMQVLogic/Factory/QVCtrlFactory.h>
#include <QXMQVLogic/QVControls/CtrlPortNodeData.h>

#include <QDialog>
#include <QPushButton>

namespace Qxmportsframe {

using Qvlogic_ns::TCtrlPortNodeData;
using Qvlogic_ns::TEditControllerDeviceLinkPortsTree;

namespace {

// A button at ButtonTop 8 with height 25 ends at 33, which leaves 8 of the panel's 41 below it.
// The pair takes 75 + 10 + 75 = 160 across, well within the starting width of 242.
constexpr int ButtonPanelHeight = 41;
constexpr int OptionsPanelHeight = 64;
constexpr int ButtonWidth = 75;
constexpr int ButtonHeight = 25;
constexpr int ButtonGap = 10;
constexpr int ButtonTop = 8;
constexpr int OptionsMargin = 4;
constexpr char16_t CaptionPrefix[] = u"Select link source";

}  // namespace

TQXMPortsFrmData::TQXMPortsFrmData()
    : PortKind(Qvd_ns::TDeviceLink::TypeOther)
{}

// Defaulted here, where TQXMEditCtrlBaseInit is a complete type; the header only forward-declares
// it, and a unique_ptr cannot delete an incomplete type.
TQXMPortsFrmData::~TQXMPortsFrmData() = default;

TQXMPortsFrm::TQXMPortsFrm(QWidget* parent)
    : QWidget(parent)
    , FData(std::make_unique<TQXMPortsFrmData>())
    , FFactory(std::make_unique<Qvlogic_ns::TQVCtrlFactory>())
{
    setObjectName(QStringLiteral("QXMPortsFrm"));
    CreateForm();
    FData->Init = std::make_unique<Bo_ns::TQXMEditCtrlBaseInit>(PlatformQt::ToControlHandle(VST));
    FContainer = FFactory->CreateContainer(PlatformQt::ToControlHandle(this));
    Qxm_ctrls::IQXMEditController* made = FFactory->CreateController(
        FContainer, Qvlogic_ns::ECID_EditControllerDeviceLinkPortsTree, FData->Init.get());
    // The cast gives null when the factory returns nothing or another controller type. The frame
    // then still shows its form, and the methods below test for that, directly or through
    // SelectedPort.
    FData->Controller = dynamic_cast<TEditControllerDeviceLinkPortsTree*>(made);
    if (FData->Controller)
        FData->Controller->SetOnMultiSelect(
            [this](Qxm_ctrls::TQXMEditControllerBase*, Bo_ns::TObjectsList&) { UpdateButtons(); });
    // The tree's own double click reaches the controller first, which selects the hit node.
    auto previous = VST->OnDblClick;
    VST->OnDblClick = [this, previous](Virtualtrees::TVirtualStringTree* sender) {
        if (previous)
            previous(sender);
        VSTDblClick();
    };
    UpdateButtons();
}

TQXMPortsFrm::~TQXMPortsFrm()
{
    if (FData->Controller) {
        // The callback goes first, so that clearing the selection below cannot run UpdateButtons
        // on a frame that is being torn down.
        FData->Controller->SetOnMultiSelect({});
        // Leaving the container frees the nodes; a selection left would name freed ones
        // when the factory then switches the controller off.
        (void)FData->Controller->ClearSelection(false);
        FData->Controller->SetEditMode(Qxm_ctrls::TQXMControllerMode::cmOff);
        (void)FFactory->DestroyController(FContainer, FData->Controller);
        FData->Controller = nullptr;
    }
    // The container was made whether or not the controller cast succeeded, so it is returned
    // outside the branch, and after the controller that lived in it.
    FFactory->DestroyContainer(FContainer);
    FContainer = nullptr;
}

void TQXMPortsFrm::CreateForm()
{
    setMinimumSize(FrameWidth, MinimumHeight);
    auto* layout = new PlatformQt::TAlignLayout(this);

    VST = new Vtfilterablestringtree::TVTFilterableStringTree(this);
    VST->setObjectName(QStringLiteral("VST"));
    VST->DragType = Virtualtrees::TVTDragType::dtVCL;
    VST->SetHeaderOptions(0);
    VST->SetPaintOptions(Virtualtrees::toShowRoot | Virtualtrees::toShowTreeLines);
    VST->SetFilterStartDelay(500);
    VST->DefaultText.clear();

    PanelButtons = new QWidget(this);
    PanelButtons->setObjectName(QStringLiteral("PanelButtons"));
    PanelButtons->resize(FrameWidth, ButtonPanelHeight);
    Select = new QPushButton(QStringLiteral("Select"), PanelButtons);
    Select->setObjectName(QStringLiteral("Select"));
    Cancel = new QPushButton(QStringLiteral("Cancel"), PanelButtons);
    Cancel->setObjectName(QStringLiteral("Cancel"));

    PanelOptions = new QWidget(this);
    PanelOptions->setObjectName(QStringLiteral("PanelOptions"));
    PanelOptions->resize(FrameWidth, OptionsPanelHeight);
    LinkDirection = new Controls::TRadioGroup(PanelOptions);
    LinkDirection->setObjectName(QStringLiteral("LinkDirection"));
    LinkDirection->setTitle(QStringLiteral("Link Direction"));
    // The order of the items matters: Bidirectional and SetBidirectional treat index 1 as the
    // second item, and UpdateButtons falls back to index 0.
    LinkDirection->BeginUpdate();
    (void)LinkDirection->AddItem(QStringLiteral("Uni-directional"));
    (void)LinkDirection->AddItem(QStringLiteral("Bi-directional"));
    LinkDirection->EndUpdate();
    LinkDirection->SetItemIndex(0);
    LinkDirection->setGeometry(OptionsMargin, 0, FrameWidth - 2 * OptionsMargin,
                               OptionsPanelHeight - OptionsMargin);
    PanelOptions->hide();

    // The buttons are the lowest panel; the options sit between them and the tree.
    layout->SetAlign(PanelButtons, PlatformQt::TAlign::alBottom);
    layout->SetAlign(PanelOptions, PlatformQt::TAlign::alBottom);
    layout->SetAlign(VST, PlatformQt::TAlign::alClient);

    connect(Select, &QPushButton::clicked, this, [this] { SelectClick(); });
    connect(Cancel, &QPushButton::clicked, this, [this] { CancelClick(); });
    resize(FrameWidth, FrameHeight);
    // Qt holds back the resize event of a widget that is not shown yet, so the first placement is
    // made by hand.
    PlaceButtons();
}

void TQXMPortsFrm::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    PlaceButtons();
}

void TQXMPortsFrm::PlaceButtons()
{
    // Buttons and radio group are children of the panels, out of reach of the frame's layout. The
    // frame's own width is used, so the result does not depend on whether the panels were resized
    // already. At width 242 the group is 242 - 8 = 234 wide and 64 - 4 = 60 high.
    Qxmqvcontrolscommon::PlaceButtonPairRight(*Select, *Cancel, width(), ButtonGap, ButtonTop,
                                              ButtonWidth, ButtonHeight);
    LinkDirection->setGeometry(OptionsMargin, 0, width() - 2 * OptionsMargin,
                               OptionsPanelHeight - OptionsMargin);
}

void TQXMPortsFrm::Setup(std::uint32_t direction,
                         std::uint32_t excludedDevice,
                         bool force,
                         Qvd_ns::IAudioID* linkSource,
                         std::int32_t portKind)
{
    // Stored before any controller call, because a selection change during those calls runs
    // UpdateButtons, which reads Direction.
    FData->Direction = direction;
    FData->PortKind = portKind;
    TEditControllerDeviceLinkPortsTree* controller = FData->Controller;
    if (!controller)
        return;
    controller->SetEditMode(direction != 0 ? Qxm_ctrls::TQXMControllerMode::cmEdit
                                           : Qxm_ctrls::TQXMControllerMode::cmOff);
    if (QWidget* host = parentWidget()) {
        // Direction 2 gives the caption Select link source "output"; any other value, 0 included,
        // gives "input". A frame without a parent leaves the caption alone.
        const char16_t* step = direction == ChooseSource ? u"\"output\"" : u"\"input\"";
        host->window()->setWindowTitle(
            PlatformQt::ToQString(Platform::Format(u"%s %s", CaptionPrefix, step)));
    }
    if (controller->Setup(direction, excludedDevice, portKind, linkSource, force)) {
        (void)controller->ClearSelection(true);
        // Enabling depends on both the selection just cleared and the new direction, so it is
        // worked out again last.
        UpdateButtons();
    }
}

void TQXMPortsFrm::ShowOptions(bool show)
{
    PanelOptions->setVisible(show);
    if (show)
        PanelOptions->move(0, VST->height() - 1);
    // The layout stacks the options above the buttons, whatever the position.
    if (PlatformQt::TAlignLayout* layout = PlatformQt::TAlignLayout::Of(this))
        layout->Realign();
}

TCtrlPortNodeData* TQXMPortsFrm::SelectedPort() const
{
    TEditControllerDeviceLinkPortsTree* controller = FData->Controller;
    // dynamic_cast passes null through, so no controller, no selection and a node of another type
    // all come out as null.
    return controller ? dynamic_cast<TCtrlPortNodeData*>(controller->GetFirstSelected()) : nullptr;
}

bool TQXMPortsFrm::Bidirectional() const
{
    return LinkDirection->GetItemIndex() == 1;
}

void TQXMPortsFrm::SetBidirectional(bool on)
{
    LinkDirection->SetItemIndex(on ? 1 : 0);
}

void TQXMPortsFrm::UpdateButtons()
{
    LinkDirection->setEnabled(FData->Direction == ChooseDestination);
    const TCtrlPortNodeData* port = SelectedPort();
    bool selectable = false;
    // Select needs a port node of kind MADI or Interlink that is not yet used both ways. A
    // non-null port implies a controller, since SelectedPort got it from there, so the controller
    // needs no test of its own here.
    if (port && port->IsPort()) {
        const std::int32_t kind = port->GetKind();
        selectable =
            (kind == Qvd_ns::TDeviceLink::TypeMADI || kind == Qvd_ns::TDeviceLink::TypeInterlink)
            && !FData->Controller->IsPortUsedBothWays(*port);
    }
    Select->setEnabled(selectable);
    // Outside the destination step the choice drops back to uni-directional, so a bi-directional
    // setting from an earlier step cannot carry over. Being hidden does not matter here, as
    // isEnabled ignores visibility.
    if (!LinkDirection->isEnabled())
        LinkDirection->SetItemIndex(0);
}

void TQXMPortsFrm::EndHost(int result)
{
    // Recorded before the host closes, so code that runs on the closing already reads the new
    // result.
    FModalResult = result;
    QWidget* host = window();
    if (auto* dialog = qobject_cast<QDialog*>(host)) {
        dialog->done(result);
        return;
    }
    // window() returns the frame itself when it is top-level; it then stays visible and only the
    // result changes.
    if (host && host != this)
        host->hide();
}

void TQXMPortsFrm::SelectClick()
{
    const TCtrlPortNodeData* port = SelectedPort();
    // Without a selected port the window stays open, so a double click on a grouping node does not
    // end the pick.
    if (port && port->IsPort())
        EndHost(ResultSelect);
}

void TQXMPortsFrm::CancelClick()
{
    EndHost(ResultCancel);
}

void TQXMPortsFrm::VSTDblClick()
{
    SelectClick();
}

}  // namespace Qxmportsframe

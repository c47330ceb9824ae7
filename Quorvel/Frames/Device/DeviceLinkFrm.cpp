#include "DeviceLinkFrm.h"

#include <Components/Controls/FilterTree/VTFilterableStringTree.h>
#include <Components/QXMObjectEditor/Core/Actions/EditCtrlDragObject.h>
#include <Components/QXMObjectEditor/Core/Controller/ActionIds.h>
#include <Components/QXMObjectEditor/Core/Controller/ActionStates.h>
#include <Components/QXMObjectEditor/Core/Controller/EditController.h>
#include <Components/QXMQVControls/PortsFrm/QXMPortsFrame.h>
#include <Platform/Ui/MessagePresenter.h>
#include <PlatformQt/QtControlHandle.h>
#include <QXMData/Containers/BOBaseVector.h>
#include <QXMData/Core/ContainerInterfaces.h>
#include <QXMData/Core/EditCtrlBaseInit.h>
#include <QXMQVData/Devices/DeviceLink.h>
#include <QXMQVData/Devices/DeviceLinks.h>
#include <QXMQVData/Ids/AudioID.h>
#include <QXMQVData/Manager/QVProjectMessages.h>
#include <QXMQVData/Objects/QVClassRegistry.h>
#include <QXMQVData/Project/QVProjectIntf.h>
#include <QXMQVData/ProjectData/GlobalData.h>
#include <QXMQVLogic/Base/EditControllerQVBOBase.h>
#include <QXMQVLogic/Devices/Ctrldevicelinks.h>
#include <QXMQVLogic/Factory/ControllerIds.h>
#include <QXMQVLogic/Factory/QVCtrlFactory.h>
#include <Quorvel/FunctionFrames/FunctionFrameKit.h>
#include <Quorvel/Viewers/SourcePickers.h>
#include <Quorvel/Viewers/SourceToolWindows.h>

#include <QAction>
#include <QGroupBox>
#include <QMenu>
#include <QPushButton>
#include <QVBoxLayout>

#include <iterator>

namespace Quorvel_ns {

using Qxmportsframe::TQXMPortsFrm;

namespace {

constexpr char16_t FrameCaption[] = u"Linked Devices";
constexpr int ColumnWidths[] = {30, 110, 16, 110, 110, 16, 110};

/// The question each format mismatch of a new link asks; the other check results ask none.
struct TCheckQuestion
{
    std::int32_t Code;
    std::uint32_t MessageID;
};
constexpr TCheckQuestion CheckQuestions[] = {
    {Qvd_ns::TDeviceLinks::CheckMADI64To56, Qvd_ns::QV_MSG_MADI_64_TO_56},
    {Qvd_ns::TDeviceLinks::CheckMADI56To64, Qvd_ns::QV_MSG_MADI_56_TO_64},
    {Qvd_ns::TDeviceLinks::CheckStereoToMono, Qvd_ns::QV_MSG_STEREO_TO_MONO},
    {Qvd_ns::TDeviceLinks::CheckMonoToStereo, Qvd_ns::QV_MSG_MONO_TO_STEREO},
};

Qvd_ns::IDeviceLinks* LinksOf(Qvd_ns::IQVProject* project)
{
    Qvd_ns::IGlobalData* global = project ? project->GetGlobalData() : nullptr;
    return global ? global->GetDeviceLinks() : nullptr;
}

std::uint32_t LinkCount(Qvd_ns::IDeviceLinks* links)
{
    Bo_ns::IBaseObjectVector* vector = links ? links->AsBaseObjectVector() : nullptr;
    Bo_ns::TBOBaseVector* base = vector ? vector->GetBaseVector() : nullptr;
    return base ? base->Size() : 0;
}

int ShowPortsWindow(TQXMPortsFrm& ports)
{
    auto* window = dynamic_cast<TQXMPorts*>(ports.window());
    return window ? window->ShowModal() : 0;
}

}  // namespace

TDeviceLinkFrm::TDeviceLinkFrm(QWidget* owner)
    : TBaseFrame(owner, FrameClass_TDeviceLinkFrm)
    , OnShowPorts(&ShowPortsWindow)
{
    setObjectName(QStringLiteral("DeviceLinkFrm"));
    CreateForm();
    DLList->setFont(font());
    FInit = std::make_unique<Bo_ns::TQXMEditCtrlBaseInit>(PlatformQt::ToControlHandle(DLList));
    Qvlogic_ns::TQVCtrlFactory factory;
    FController = dynamic_cast<Qxm_ctrls::TQXMEditControllerBase*>(factory.CreateController(
        &GetContainer(), Qvlogic_ns::ECID_EditControllerDeviceLinks, FInit.get()));
    FController->SetOnBeginElementAction([this](Qxm_ctrls::TQXMEditControllerBase*,
                                                Qxm_ctrls::TQXMEditControllerAction actionID,
                                                Qxm_ctrls::TQXMEditCtrlDragObject* params) {
        return actionID != Qxm_ctrls::ecaAdd || AcceptAdd(params);
    });
    FController->SetOnNotifyActionState(
        [this](Qxm_ctrls::TQXMEditControllerBase*, Qxm_ctrls::TQXMEditControllerBase*,
               Qxm_ctrls::TQXMEditCtrlDragObject* params, Qxm_ctrls::TQXMECActionState state,
               Qxm_ctrls::TQXMEditControllerAction actionID) {
            ActionState(params, state, actionID);
        });
    BindActions(*FController, {{Qxm_ctrls::ecaAdd, Add1},
                               {Qxm_ctrls::ecaAdd, DLAddBtn},
                               {Qxm_ctrls::ecaDelete, Remove1},
                               {Qxm_ctrls::ecaDelete, DLRemoveBtn}});
}

TDeviceLinkFrm::~TDeviceLinkFrm()
{
    FController->SetOnNotifyActionState(nullptr);
    FController->SetOnBeginElementAction(nullptr);
    Qvlogic_ns::TQVCtrlFactory factory;
    (void)factory.DestroyController(&GetContainer(), FController);
    FController = nullptr;
    FInit.reset();
}

void TDeviceLinkFrm::CreateForm()
{
    auto* outer = new QVBoxLayout(this);
    GroupBox1 = CreateGroup(this, "GroupBox1", "Device Links");
    auto* column = new QVBoxLayout(GroupBox1);
    DLList = CreateElementList(GroupBox1, "DLList",
                               {u"#", u"Source", u"", u"Unit", u"Destination", u"", u"Unit"});
    // The two blank columns only part a link's source from its destination.
    for (int index = 0; index < static_cast<int>(std::size(ColumnWidths)); ++index)
        DLList->SetColumn(index, DLList->ColumnText(index), ColumnWidths[index],
                          DLList->ColumnOptions(index));
    column->addWidget(DLList, 1);
    DLAddBtn = CreateActionButton(GroupBox1, "DLAddBtn", "Add ...");
    DLRemoveBtn = CreateActionButton(GroupBox1, "DLRemoveBtn", "Remove");
    AddButtonRow(column, {DLAddBtn, DLRemoveBtn});
    outer->addWidget(GroupBox1, 1);

    PopupMenu1 = CreateMenu(this, "PopupMenu1");
    Add1 = CreateActionItem(PopupMenu1, "Add1", "Add ...");
    Remove1 = CreateActionItem(PopupMenu1, "Remove1", "Remove");
    PopupMenu1->addActions({Add1, Remove1});
    PopUpOver(DLList, PopupMenu1);
}

void TDeviceLinkFrm::InitFrame()
{
    (void)SetCaption(FrameCaption);
    FProject = Qvlogic_ns::TEditControllerQVBOBase::GetActiveProject();
    FDeviceLinks = LinksOf(FProject);
    DLList->SetRootNodeCount(LinkCount(FDeviceLinks));
}

void TDeviceLinkFrm::ExitFrame()
{
    FProject = nullptr;
    FDeviceLinks = nullptr;
}

bool TDeviceLinkFrm::ConfirmCheck(std::int32_t code)
{
    for (const TCheckQuestion& question : CheckQuestions)
        if (question.Code == code)
            return Qvd_ns::ShowProjectMessage(question.MessageID, u"OC")
                   == Platform::Ui::MessageAnswerOK;
    return true;
}

bool TDeviceLinkFrm::ChoosePort(TQXMPortsFrm& ports, Qvlogic_ns::TPortNodeData& chosen)
{
    if (!OnShowPorts || OnShowPorts(ports) != TQXMPortsFrm::ResultSelect)
        return false;
    const Qvlogic_ns::TCtrlPortNodeData* node = ports.SelectedPort();
    if (!node || !node->IsPort())
        return false;
    // The node goes with the tree's next rebuild; its record stays.
    chosen = node->GetPortData();
    return true;
}

bool TDeviceLinkFrm::AcceptAdd(Qxm_ctrls::TQXMEditCtrlDragObject* params)
{
    FSource = Qvlogic_ns::TPortNodeData();
    FDestination = Qvlogic_ns::TPortNodeData();
    FNewLink.reset();
    TQXMPortsFrm* ports = SourcePickers().Ports;
    Qvd_ns::IDeviceLinks* links = FDeviceLinks ? FDeviceLinks : LinksOf(FProject);
    if (!ports || !links || !params)
        return false;

    ports->window()->setWindowTitle(QStringLiteral("Select link source"));
    ports->ShowOptions(false);
    ports->Setup(TQXMPortsFrm::ChooseSource, 0, true, Qvd_ns::GetDefaultAudioID(),
                 Qvd_ns::TDeviceLink::TypeOther);
    if (!ChoosePort(*ports, FSource))
        return false;

    ports->window()->setWindowTitle(QStringLiteral("Select link destination"));
    ports->Setup(TQXMPortsFrm::ChooseDestination, FSource.PortID.GetDeviceID(), false,
                 &FSource.PortID, FSource.Kind);
    ports->ShowOptions(true);
    ports->SetBidirectional(true);
    if (!ChoosePort(*ports, FDestination))
        return false;

    FNewLink =
        std::make_unique<Qvd_ns::TDeviceLink>(FSource.PortID, FDestination.PortID, FSource.Kind,
                                              dynamic_cast<Bo_ns::IBlockObject*>(links));
    FNewLink->SetBidirectional(ports->Bidirectional() ? 1 : 0);
    if (!ConfirmCheck(links->CheckLink(FNewLink.get())))
        return false;
    // The controller's add inserts the link (a copy of it); inserting it here as well would
    // give the project the link twice.
    return params->SetParam<Bo_ns::IQXMClass*>(
        Qvlogic_ns::TEditControllerDeviceLinks::LinkParamName, FNewLink.get());
}

void TDeviceLinkFrm::ActionState(Qxm_ctrls::TQXMEditCtrlDragObject* /*params*/,
                                 Qxm_ctrls::TQXMECActionState state,
                                 Qxm_ctrls::TQXMEditControllerAction actionID)
{
    if (actionID != Qxm_ctrls::ecaAdd)
        return;
    if (state == Qxm_ctrls::eatActionFailed && FNewLink) {
        Qvd_ns::IDeviceLinks* links = FDeviceLinks ? FDeviceLinks : LinksOf(FProject);
        if (links)
            (void)Qvd_ns::ShowProjectMessage(links->GetLastMessageID(), u"O");
    }
    if (state != Qxm_ctrls::eatActionDone)
        return;
    FNewLink.reset();
    if (TQXMPortsFrm* ports = SourcePickers().Ports)
        ports->Setup(0, 0, false, Qvd_ns::GetDefaultAudioID(), Qvd_ns::TDeviceLink::TypeOther);
}

const Qvd_ns::TQVFrameClass FrameClass_TDeviceLinkFrm{u"TDeviceLinkFrm",
                                                      &CreateFrameOf<TDeviceLinkFrm>};

}  // namespace Quorvel_ns

#include "PortOptionsFrm.h"

#include <Components/Controls/FilterTree/VTFilterableStringTree.h>
#include <Components/QXMObjectEditor/Core/Actions/EditCtrlDragObject.h>
#include <Components/QXMObjectEditor/Core/Controller/ControllerMode.h>
#include <HWDB/XMLParser/Database/GlobalHWInfoDB.h>
#include <HWDB/XMLParser/Evaluator/StringParser.h>
#include <Platform/Text/Format.h>
#include <PlatformQt/AlignLayout.h>
#include <PlatformQt/QtControlHandle.h>
#include <PlatformQt/QtText.h>
#include <QXMData/HWInfo/HWInfoDBIntf.h>
#include <QXMData/HWInfo/ResourceValue.h>
#include <QXMQVData/Devices/BaseDeviceIntf.h>
#include <QXMQVData/Io/IOUnit.h>
#include <QXMQVLogic/IOUnits/Ctrliounitconnect.h>
#include <QXMQVLogic/IOUnits/UnitTexts.h>
#include <QXMQVLogic/QVControls/UnitDragCtrlObj.h>
#include <QXMQVLogic/QVControls/UnitEditTypes.h>
#include <Quorvel/FunctionFrames/FunctionFrameKit.h>

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>
#include <QSignalBlocker>
#include <QToolButton>

namespace Quorvel_ns {

namespace {

constexpr int PortPanelWidth = 276;
constexpr int PortEditLeft = 8;
constexpr int PortLineHeight = 44;
constexpr int PortBoxHeight = 24;
constexpr int PortListHeight = 120;
/// The option boxes need a caption, the enabled and checked expressions and the two
/// expressions of the mode value and mask.
constexpr std::uint32_t OptionBoxTerms = 5;
constexpr char16_t ConnectMarker[] = u"UPO_CONNECT";

/// What a connect request runs: the check's drag mode, the action and its drag mode.
struct TConnectStep
{
    std::int32_t CheckMode;
    Qxm_ctrls::TQXMEditControllerAction Action;
    std::int32_t RunMode;
};

constexpr TConnectStep ConnectStep{Qvlogic_ns::uet_ConnectUnitAccept,
                                   Qvlogic_ns::TQXMEditCtrlOUnitBase::ConnectAction,
                                   Qvlogic_ns::uet_ConnectUnit};
constexpr TConnectStep ReconnectStep{Qvlogic_ns::uet_ReConnectUnitAccept,
                                     Qvlogic_ns::TQXMEditCtrlOUnitBase::ReconnectAction,
                                     Qvlogic_ns::uet_ReConnectUnit};
constexpr TConnectStep DisconnectStep{Qvlogic_ns::uet_DisconnectUnitAccept,
                                      Qvlogic_ns::TQXMEditCtrlOUnitBase::DisconnectAction,
                                      Qvlogic_ns::uet_DisconnectUnit};

/// The expression's value on the unit; an undefined one stays undefined, never 1.
std::int32_t Evaluate(Qvd_ns::TIOUnit* unit, Platform::UStringView expression)
{
    return Hwinfo_ns::ParseExpression(unit, expression, u"", 0);
}

Platform::UString Trimmed(Platform::UStringView text)
{
    const std::size_t first = text.find_first_not_of(u' ');
    if (first == Platform::UStringView::npos)
        return {};
    const std::size_t last = text.find_last_not_of(u' ');
    return Platform::UString(text.substr(first, last - first + 1));
}

}  // namespace

TPortButtons PortButtons(std::uint32_t selectedCount,
                         std::int32_t selected,
                         std::int32_t connectedIndex,
                         std::int32_t port,
                         bool connected)
{
    if (selectedCount > 1)
        return {};
    TPortButtons buttons;
    buttons.Disconnect = connected;
    buttons.Connect =
        selectedCount == 1 && port != 0 && selected >= 0 && selected != connectedIndex;
    return buttons;
}

TPortOptionsFrm::TPortOptionsFrm(QWidget* owner)
    : TBaseFrame(owner, FrameClass_TPortOptionsFrm)
    , FPanelList(u"UPO_List", nullptr)
    , FCompatibleTexts(u"UPO_CompatibleTexts", nullptr)
    , FInit(Platform::Ui::TControlHandle(), nullptr)
{
    setObjectName(QStringLiteral("PortOptionsFrm"));
    (void)CreateOptionsPane(QStringLiteral("Port Options"), "UPO_Content",
                            QSize(PortPanelWidth, 400), GroupBox1, ScrollBox1);

    UPO_Name = AddPanel("UPO_Name", PortLineHeight);
    Label1 = new QLabel(QStringLiteral("Port Name"), UPO_Name);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setGeometry(PortEditLeft, 2, PortPanelWidth - 2 * PortEditLeft, 16);
    EditName = new QLineEdit(UPO_Name);
    EditName->setObjectName(QStringLiteral("EditName"));
    EditName->setGeometry(PortEditLeft, 18, PortPanelWidth - 2 * PortEditLeft, 22);
    connect(EditName, &QLineEdit::textEdited, this, [this] { EditNameChange(); });

    UPO_EditConnect = AddPanel("UPO_EditConnect", 18 + PortListHeight + 30);
    Label2 = new QLabel(QStringLiteral("Compatible Ports"), UPO_EditConnect);
    Label2->setObjectName(QStringLiteral("Label2"));
    Label2->setGeometry(PortEditLeft, 2, PortPanelWidth - 2 * PortEditLeft, 16);
    VSTCmpIdts = CreateElementList(UPO_EditConnect, "VSTCmpIdts", {u"Port"});
    VSTCmpIdts->setGeometry(PortEditLeft, 18, PortPanelWidth - 2 * PortEditLeft, PortListHeight);
    sbtnCon = new QToolButton(UPO_EditConnect);
    sbtnCon->setObjectName(QStringLiteral("sbtnCon"));
    sbtnCon->setText(QStringLiteral("Connect"));
    sbtnCon->setToolTip(QStringLiteral("Connect selected port."));
    sbtnCon->setGeometry(PortEditLeft, 22 + PortListHeight, 80, 22);
    connect(sbtnCon, &QToolButton::clicked, this, [this] { sbtnConClick(); });
    sbtnDCon = new QToolButton(UPO_EditConnect);
    sbtnDCon->setObjectName(QStringLiteral("sbtnDCon"));
    sbtnDCon->setText(QStringLiteral("Disconnect"));
    sbtnDCon->setToolTip(QStringLiteral("Disconnect selected port."));
    sbtnDCon->setGeometry(PortEditLeft + 86, 22 + PortListHeight, 80, 22);
    connect(sbtnDCon, &QToolButton::clicked, this, [this] { sbtnDConClick(); });

    UPO_ShowConnect = AddPanel("UPO_ShowConnect", PortLineHeight);
    Label3 = new QLabel(QStringLiteral("Connected Port"), UPO_ShowConnect);
    Label3->setObjectName(QStringLiteral("Label3"));
    Label3->setGeometry(PortEditLeft, 2, PortPanelWidth - 2 * PortEditLeft, 16);
    TxtConPort = new QLabel(QStringLiteral("(not connected)"), UPO_ShowConnect);
    TxtConPort->setObjectName(QStringLiteral("TxtConPort"));
    TxtConPort->setGeometry(PortEditLeft, 20, PortPanelWidth - 2 * PortEditLeft, 18);

    UPO_CheckBox1 = AddPanel("UPO_CheckBox1", PortBoxHeight);
    PO_CB1 = AddOptionBox(UPO_CheckBox1, "PO_CB1", CB1Dbg1, CB1Dbg2);
    UPO_CheckBox2 = AddPanel("UPO_CheckBox2", PortBoxHeight);
    PO_CB2 = AddOptionBox(UPO_CheckBox2, "PO_CB2", CB2Dbg1, CB2Dbg2);

    for (QWidget* panel :
         {UPO_Name, UPO_EditConnect, UPO_ShowConnect, UPO_CheckBox1, UPO_CheckBox2})
        HideSubPanel(panel);

    FInit =
        Qvlogic_ns::TQXMEditCtrlInitIOUnitBase(PlatformQt::ToControlHandle(VSTCmpIdts), nullptr);
    FController = std::make_unique<Qvlogic_ns::TQXMEditCtrlOUnitConnect>(&GetContainer(), &FInit);
    FDragObject = std::make_unique<Qvlogic_ns::TQXMUnitDragCtrlObj>(
        PlatformQt::ToControlHandle(VSTCmpIdts), FController.get());
    FController->SetOnContextChanged(
        [this](Qxm_ctrls::TQXMEditControllerBase*) { ShowControllerPort(); });
    FController->SetOnMultiSelect(
        [this](Qxm_ctrls::TQXMEditControllerBase*, Bo_ns::TObjectsList&) { UpdateButtons(); });
    SetMode(EditConnectMode);
}

TPortOptionsFrm::~TPortOptionsFrm()
{
    FController->SetOnContextChanged(nullptr);
    FController->SetOnMultiSelect(nullptr);
    FDragObject.reset();
    FController.reset();
}

QWidget* TPortOptionsFrm::AddPanel(const char* name, int height)
{
    auto* panel = new QWidget(ScrollBox1->widget());
    panel->setObjectName(QString::fromLatin1(name));
    panel->resize(PortPanelWidth, height);
    return panel;
}

QCheckBox*
TPortOptionsFrm::AddOptionBox(QWidget* panel, const char* name, QLabel*& enabled, QLabel*& checked)
{
    auto* box = new QCheckBox(QString::fromLatin1(name), panel);
    box->setObjectName(QString::fromLatin1(name));
    box->setGeometry(PortEditLeft, 3, PortPanelWidth - 2 * PortEditLeft, 18);
    // The expressions are for whoever looks into the form, never for the user.
    enabled = new QLabel(panel);
    enabled->setObjectName(QString::fromLatin1(name[5] == '1' ? "CB1Dbg1" : "CB2Dbg1"));
    enabled->hide();
    checked = new QLabel(panel);
    checked->setObjectName(QString::fromLatin1(name[5] == '1' ? "CB1Dbg2" : "CB2Dbg2"));
    checked->hide();
    return box;
}

void TPortOptionsFrm::SetMode(std::int32_t mode)
{
    if (mode == FMode)
        return;
    FMode = mode;
    FController->SetShowCandidates(mode == EditConnectMode);
}

void TPortOptionsFrm::InitFrame()
{
    ShowPort(FDevice, FIdent, true);
    for (QLabel* label : {CB1Dbg1, CB1Dbg2, CB2Dbg1, CB2Dbg2})
        label->hide();
}

void TPortOptionsFrm::ShowControllerPort()
{
    Qvd_ns::TBUnitItemIdent context;
    FController->GetUnitItemIdent(context);
    ShowPort(FController->GetContextDevice(), Qvd_ns::ToUnitItemIdent(context), false);
    UpdateButtons();
}

Qvd_ns::TIOUnit* TPortOptionsFrm::ShownUnit() const
{
    Qvd_ns::IIOUnit* unit = FDevice ? FDevice->GetIOUnit(FIdent.Unit) : nullptr;
    return unit ? unit->AsIOUnitObject() : nullptr;
}

void TPortOptionsFrm::ShowPort(Qvd_ns::IBaseDevice* device,
                               const Qvd_ns::TUnitItemIdent& ident,
                               bool force)
{
    if (!force && device == FDevice && ident.Word() == FIdent.Word()
        && ident.Device == FIdent.Device)
        return;
    FDevice = device;
    FIdent = ident;
    FPanelList.Clear();
    if (FDevice) {
        FPanelList.Add(Bo_ns::TListObject(u"UPO_Name"));
        Qvd_ns::TIOUnit* unit = ShownUnit();
        Hwinfo_ns::IHWInterface* port =
            unit && ident.Item > 0 ? unit->GetPortInfo(static_cast<std::uint32_t>(ident.Item))
                                   : nullptr;
        if (Bo_ns::IHWInfoDB* database = Hwinfo_ns::GlobalHWInfoDB(); database && port) {
            const std::uint32_t before = FPanelList.Count();
            (void)database->GetInterfaceOptions(port, u"PortOptions", FPanelList);
            if (FPanelList.Count() == before)
                (void)database->GetKeyTerms(u"DefaultPortOptions", FPanelList, nullptr);
        }
        if (FPanelList.ContainsCaption(ConnectMarker))
            FPanelList.Add(Bo_ns::TListObject(u"UPO_EditConnect"));
    }
    LayoutSubPanels(FPanelList);
    int bottom = 0;
    for (QWidget* panel : GetFrameData().SubPanels)
        if (panel->isVisibleTo(ScrollBox1->widget()))
            bottom = std::max(bottom, panel->geometry().bottom() + 1);
    ScrollBox1->widget()->resize(PortPanelWidth, std::max(bottom, 1));
}

void TPortOptionsFrm::ShowSubPanel(QWidget* panel)
{
    Qvd_ns::TIOUnit* unit = ShownUnit();
    const auto port = static_cast<std::uint32_t>(std::max<std::int16_t>(FIdent.Item, 0));
    if (panel == UPO_Name) {
        const QSignalBlocker quiet(EditName);
        EditName->setText(unit && port != 0 ? PlatformQt::ToQString(
                              unit->GetInterfaceText(static_cast<std::int32_t>(port)))
                                            : QString());
    } else if (panel == UPO_EditConnect) {
        FConnectedIndex = FController->IndexOfRemoteIdent();
    } else if (panel == UPO_ShowConnect) {
        TxtConPort->setText(QStringLiteral("(not connected)"));
        std::uint32_t farPort = 0;
        Qvd_ns::TIOUnit* far = unit && FController->IsContextPortConnected()
                                   ? unit->GetConnectedPort(port, farPort)
                                   : nullptr;
        if (far) {
            Qvd_ns::TIOUnit* shown = far->GetMappedPort(farPort);
            if (shown)
                TxtConPort->setText(PlatformQt::ToQString(
                    Platform::Format(u" %s.%s", shown->AsQVO()->AsEditObject()->GetLabel(),
                                     Qvlogic_ns::UnitPortName(*shown, farPort))));
        }
    } else if (panel == UPO_CheckBox1) {
        FillOptionBox(PO_CB1, CB1Dbg1, CB1Dbg2, u"CHECKBOX1");
    } else if (panel == UPO_CheckBox2) {
        FillOptionBox(PO_CB2, CB2Dbg1, CB2Dbg2, u"CHECKBOX2");
    }
}

void TPortOptionsFrm::FillOptionBox(QCheckBox* box,
                                    QLabel* enabled,
                                    QLabel* checked,
                                    const char16_t* option)
{
    disconnect(box, &QCheckBox::clicked, this, nullptr);
    Qvd_ns::TIOUnit* unit = ShownUnit();
    Bo_ns::IHWInfoDB* database = Hwinfo_ns::GlobalHWInfoDB();
    Hwinfo_ns::IHWInterface* port = unit && FIdent.Item > 0
                                        ? unit->GetPortInfo(static_cast<std::uint32_t>(FIdent.Item))
                                        : nullptr;
    Bo_ns::TObjectsList terms(u"UPO_BoxTerms", nullptr);
    if (database && port)
        (void)database->GetInterfaceOptions(port, option, terms);
    if (terms.Count() < OptionBoxTerms)
        return;
    const QSignalBlocker quiet(box);
    box->setText(PlatformQt::ToQString(database->Translate(terms[0].GetCaption())));
    const std::int32_t enabledValue = Evaluate(unit, terms[1].GetCaption());
    box->setEnabled(enabledValue == 1);
    enabled->setText(PlatformQt::ToQString(Platform::Format(
        u"Enabled = {%s} = %x", terms[1].GetCaption(), static_cast<std::uint32_t>(enabledValue))));
    const std::int32_t checkedValue = Evaluate(unit, terms[2].GetCaption());
    box->setChecked(checkedValue == 1);
    checked->setText(PlatformQt::ToQString(Platform::Format(
        u"Checked = {%s} = %x", terms[2].GetCaption(), static_cast<std::uint32_t>(checkedValue))));
    const std::uint32_t tag = database->GetStringHash(
        Platform::Format(u"%s, %s", terms[3].GetCaption(), terms[4].GetCaption()));
    box->setProperty("Tag", static_cast<qulonglong>(tag));
    connect(box, &QCheckBox::clicked, this, [this, box] { PO_CB1Click(box); });
}

void TPortOptionsFrm::PO_CB1Click(QObject* sender)
{
    auto* box = qobject_cast<QCheckBox*>(sender);
    Qvd_ns::TIOUnit* unit = ShownUnit();
    Bo_ns::IHWInfoDB* database = Hwinfo_ns::GlobalHWInfoDB();
    if (!box || !unit || !database || FController->IsActionRunning(0))
        return;
    const Platform::UString text =
        database->GetStringByHash(static_cast<std::uint32_t>(box->property("Tag").toULongLong()));
    const std::size_t comma = text.find(u',');
    if (comma == Platform::UString::npos)
        return;
    const std::int32_t value =
        Evaluate(unit, Trimmed(Platform::UStringView(text).substr(0, comma)));
    const std::int32_t mask =
        Evaluate(unit, Trimmed(Platform::UStringView(text).substr(comma + 1)));
    FController->LockGUI();
    Qvlogic_ns::TQXMUnitDragCtrlObj drag(PlatformQt::ToControlHandle(box), FController.get());
    drag.SetActionID(Qvlogic_ns::TQXMEditCtrlOUnitBase::UnitModeAction);
    (void)drag.SetOptions(Qvlogic_ns::TQXMEditCtrlOUnitBase::UnitModeOption
                              | Qvlogic_ns::TQXMEditCtrlOUnitBase::UnitModeBitsOption,
                          true);
    drag.AddSrcObject(unit->AsQVO()->AsEditObject(), false);
    drag.SetEditType(Qvlogic_ns::uet_SetUnitMode);
    drag.SetWorkValues(box->isChecked() ? value : 0, mask, 0);
    (void)FController->PerformAction(Qvlogic_ns::TQXMEditCtrlOUnitBase::UnitModeAction, &drag);
    FController->UnlockGUI();
    if (OnChange)
        OnChange(this);
}

void TPortOptionsFrm::EditNameChange()
{
    if (IsLayingOut() || FController->GetControllerMode() != Qxm_ctrls::TQXMControllerMode::cmEdit)
        return;
    // The host's unit browser gives the controller its port and runs the label change.
    Qxm_ctrls::TQXMEditControllerBase* masterBase = FController->GetECSelect();
    if (!masterBase || masterBase->GetControllerMode() != Qxm_ctrls::TQXMControllerMode::cmEdit)
        return;
    Qxm_ctrls::TQXMEditCtrlDragObject* params =
        masterBase->CreateActionParams(Qvlogic_ns::TQXMEditCtrlOUnitBase::InterfaceLabelAction,
                                       PlatformQt::ToControlHandle(EditName), true, true);
    if (!params)
        return;
    (void)params->SetParam<Platform::UString>(Qvlogic_ns::TQXMEditCtrlOUnitBase::ParamNewLabel,
                                              PlatformQt::FromQString(EditName->text()));
    (void)masterBase->PerformAction(Qvlogic_ns::TQXMEditCtrlOUnitBase::InterfaceLabelAction,
                                    params);
}

std::int32_t TPortOptionsFrm::SelectedIndex() const
{
    const std::uint32_t count = FController->GetSelectedCount();
    if (count == 0)
        return -1;
    if (count > 1)
        return -2;
    return FController->IndexOfElement(FController->GetFirstSelected());
}

void TPortOptionsFrm::UpdateButtons()
{
    const std::uint32_t count = FController->GetSelectedCount();
    const std::int32_t selected = SelectedIndex();
    if (count == 1 && FIdent.Item != 0)
        FConnectedIndex = FController->IndexOfRemoteIdent();
    const TPortButtons buttons = PortButtons(count, selected, FConnectedIndex, FIdent.Item,
                                             FController->IsContextPortConnected());
    sbtnCon->setEnabled(buttons.Connect);
    sbtnDCon->setEnabled(buttons.Disconnect);
}

void TPortOptionsFrm::sbtnConClick()
{
    const std::int32_t selected = SelectedIndex();
    if (selected >= 0)
        ConnectRequest(selected);
}

void TPortOptionsFrm::sbtnDConClick()
{
    ConnectRequest(FController->IndexOfRemoteIdent());
}

void TPortOptionsFrm::ConnectRequest(std::int32_t index)
{
    const std::int32_t connected = FController->IndexOfRemoteIdent();
    const TConnectStep& step = index == -1                              ? DisconnectStep
                               : !FController->IsContextPortConnected() ? ConnectStep
                               : index != connected                     ? ReconnectStep
                                                                        : DisconnectStep;
    auto* element = dynamic_cast<Qvd_ns::TBUnitItemIdent*>(
        FController->GetElementObject(nullptr, index == -1 ? connected : index));
    if (!element)
        return;
    Qvd_ns::TBUnitItemIdent context;
    FController->GetUnitItemIdent(context);
    // The controller's unit edits take the shown port as their target and the element as
    // their source, as its own double click does.
    FDragObject->ResetDragValues();
    FDragObject->SetTargetIdent(Qvd_ns::ToUnitItemIdent(context));
    FDragObject->SetSourceIdent(Qvd_ns::ToUnitItemIdent(*element));
    FDragObject->SetEditType(step.CheckMode);
    FDragObject->SetEditResult(Qvlogic_ns::uer_UnknownResult);
    (void)FController->PerformAction(Qvlogic_ns::TQXMEditCtrlOUnitBase::TestEditAction,
                                     FDragObject.get());
    if (FDragObject->GetEditResult() != Qvlogic_ns::uer_Accepted)
        return;
    FDragObject->SetEditType(step.RunMode);
    FDragObject->SetEditResult(Qvlogic_ns::uer_UnknownResult);
    FDragObject->SetActionID(step.Action);
    (void)FController->PerformAction(step.Action, FDragObject.get());
    if (FDragObject->GetEditResult() == Qvlogic_ns::uer_Success && OnChange)
        OnChange(this);
}

const Qvd_ns::TQVFrameClass FrameClass_TPortOptionsFrm{u"TPortOptionsFrm",
                                                       &CreateFrameOf<TPortOptionsFrm>};

}  // namespace Quorvel_ns

#include "DeviceGeneralFrm.h"

#include <Components/QXMObjectEditor/Core/Actions/ActionParams.h>
#include <Components/QXMObjectEditor/Qt/Editors/GCStrings.h>
#include <Components/QXMObjectEditor/Qt/Editors/GUIListFunctions.h>
#include <Components/QXMQVControls/LogicFrm/QXMLogicFrame.h>
#include <Components/QXMQVControls/LogicFrm/QXMLogicLink.h>
#include <Platform/Text/Format.h>
#include <PlatformQt/QtControlHandle.h>
#include <PlatformQt/QtText.h>
#include <QXMData/Core/ObjectsList.h>
#include <QXMData/Ids/ItemIDProvider.h>
#include <QXMData/Ids/ItemIDRefBase.h>
#include <QXMData/Properties/QXMPropertyManager.h>
#include <QXMQVData/Devices/BaseDeviceIntf.h>
#include <QXMQVData/Ids/LogicID.h>
#include <QXMQVData/Manager/QV5AppIntf.h>
#include <QXMQVData/Objects/QVObjectIntf.h>
#include <QXMQVData/Project/QVProjectIntf.h>
#include <Quorvel/Util/QVUtil.h>
#include <Quorvel/Viewers/SourcePickers.h>

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace Quorvel_ns {

namespace {

constexpr char16_t SendLogicCaption[] = u"Send Logic Control Information";
constexpr char16_t SendLogicFormat[] = u"%s (%d more devices possible)";
constexpr char16_t ProtocolProperty[] = u"SerialProtoType";
constexpr char16_t ProtoLogicProperty[] = u"DUVU2OffLogicID";

Bo_ns::IQXMPropertyManager* DevicePropertiesOf(Qvd_ns::IBaseDevice& device)
{
    Qvd_ns::IQVObject* object = device.AsQVO();
    return object ? object->AsPropertyManager() : nullptr;
}

/// The protocol's value: the id of the item the property references.
std::optional<std::uint32_t> ProtocolValue(Qvd_ns::IBaseDevice& device)
{
    Bo_ns::IItemIDRefBase* reference =
        Qxm_ctrls::GetGC_ItemIDRef(DevicePropertiesOf(device), ProtocolProperty);
    if (!reference)
        return std::nullopt;
    return reference->GetID();
}

bool IsDUVU2(Qvd_ns::IBaseDevice& device)
{
    const std::optional<std::int32_t> duvu2 = DeviceConst(device, u"EXT_PROTO_SERIAL.DUVU2");
    const std::optional<std::uint32_t> value = ProtocolValue(device);
    return duvu2 && value && static_cast<std::uint32_t>(*duvu2) == *value;
}

void SetChecked(QCheckBox& box, Qvd_ns::IBaseDevice& device, Platform::UStringView name)
{
    box.setChecked(DeviceIntProperty(device, name).value_or(0) != 0);
}

}  // namespace

TDeviceGeneralFrm::TDeviceGeneralFrm(QWidget* owner)
    : TBaseFrame(owner, FrameClass_TDeviceGeneralFrm)
    , Common(this)
    , ProtoLogic(new Qxmlogicfrm::TQXMLogicLink(this))
    , FInit(Platform::Ui::TControlHandle{},
            SourcePickers().Logic,
            PlatformQt::ToControlHandle(ProtoLogic),
            ProtoLogicProperty)
    , FController(&GetContainer(), &FInit)
{
    setObjectName(QStringLiteral("DeviceGeneralFrm"));
    setFont(QFont(QStringLiteral("Tahoma"), 8));
    auto* scroll = new QScrollArea(this);
    scroll->setObjectName(QStringLiteral("ScrollBox"));
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setWidget(CreateControls());
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(scroll);

    FollowTreeSelectedDevice(FController);
    FController.SetOnMultiSelect([this](Qxm_ctrls::TQXMEditControllerBase*,
                                        Bo_ns::TObjectsList& objects) { Refresh(objects); });
    FController.RegisterLabelEditControl(PlatformQt::ToControlHandle(Common.DeviceName));
    (void)FController.AssignActionToControl(Qvlogic_ns::TEditControllerDevice::SelectLogicAction,
                                            PlatformQt::ToControlHandle(Button1));
}

TDeviceGeneralFrm::~TDeviceGeneralFrm()
{
    FController.SetOnMultiSelect(nullptr);
    FController.RegisterLabelEditControl({});
}

QWidget* TDeviceGeneralFrm::CreateControls()
{
    FContent = new QWidget(this);
    FContent->setObjectName(QStringLiteral("Content"));
    auto* column = new QVBoxLayout(FContent);
    Common.Group->setParent(FContent);
    column->addWidget(Common.Group);

    GroupBoxCommunication = new QGroupBox(QStringLiteral("Communication"), FContent);
    GroupBoxCommunication->setObjectName(QStringLiteral("GroupBoxCommunication"));
    column->addWidget(GroupBoxCommunication);
    auto* grid = new QGridLayout(GroupBoxCommunication);
    grid->addWidget(new QLabel(QStringLiteral("Serial Line Protocol"), GroupBoxCommunication), 0,
                    0);
    ProtocolBox = new QComboBox(GroupBoxCommunication);
    ProtocolBox->setObjectName(QStringLiteral("ProtocolBox"));
    grid->addWidget(ProtocolBox, 0, 1);
    QObject::connect(ProtocolBox, &QComboBox::activated, this, [this] { ProtocolBoxSelect(); });

    PanelProtoLogic = new QWidget(GroupBoxCommunication);
    PanelProtoLogic->setObjectName(QStringLiteral("PanelProtoLogic"));
    grid->addWidget(PanelProtoLogic, 1, 0, 1, 2);
    auto* logicRow = new QHBoxLayout(PanelProtoLogic);
    logicRow->setContentsMargins(0, 0, 0, 0);
    logicRow->addWidget(new QLabel(QStringLiteral("Disable protocol on logic"), PanelProtoLogic));
    ProtoLogic->setParent(PanelProtoLogic);
    ProtoLogic->setObjectName(QStringLiteral("ProtoLogic"));
    ProtoLogic->setFocusPolicy(Qt::NoFocus);
    ProtoLogic->setPlaceholderText(QStringLiteral("(not assigned)"));
    ProtoLogic->OnIDChange = [this](Qxmlogicfrm::TQXMLogicLink*) { ProtoLogicIDChange(); };
    logicRow->addWidget(ProtoLogic, 1);
    Button1 = new QPushButton(QStringLiteral("Select ..."), PanelProtoLogic);
    Button1->setObjectName(QStringLiteral("Button1"));
    logicRow->addWidget(Button1);

    cbXDRedundancy = new QCheckBox(QStringLiteral("Enable Core Redundancy"), GroupBoxCommunication);
    cbXDRedundancy->setObjectName(QStringLiteral("cbXDRedundancy"));
    grid->addWidget(cbXDRedundancy, 2, 0, 1, 2);
    QObject::connect(cbXDRedundancy, &QCheckBox::clicked, this, [this] { cbXDRedundancyClick(); });
    ckTFTAutoAssign =
        new QCheckBox(QStringLiteral("Enable TFT Auto Assignment"), GroupBoxCommunication);
    ckTFTAutoAssign->setObjectName(QStringLiteral("ckTFTAutoAssign"));
    grid->addWidget(ckTFTAutoAssign, 3, 0, 1, 2);
    QObject::connect(ckTFTAutoAssign, &QCheckBox::clicked, this,
                     [this] { ckTFTAutoAssignClick(); });
    grid->setColumnStretch(1, 1);

    cbSendLogic = new QCheckBox(PlatformQt::ToQString(SendLogicCaption), FContent);
    cbSendLogic->setObjectName(QStringLiteral("cbSendLogic"));
    column->addWidget(cbSendLogic);
    QObject::connect(cbSendLogic, &QCheckBox::clicked, this, [this] { cbSendLogicClick(); });
    column->addStretch(1);
    return FContent;
}

void TDeviceGeneralFrm::Refresh(const Bo_ns::TObjectsList& objects)
{
    Qvd_ns::IBaseDevice* device = FirstListedDevice(objects);
    if (!device)
        return;
    Common.Show(*device);
    Qxm_ctrls::FillGC_ComboBox(ProtocolBox, DevicePropertiesOf(*device), AppEditorProvider(),
                               ProtocolProperty);
    PanelProtoLogic->setEnabled(IsDUVU2(*device));

    Bo_ns::IQXMPropertyManager* properties = DevicePropertiesOf(*device);
    auto* logic =
        properties ? properties->GetPropValue<Qvd_ns::TLogicID>(ProtoLogicProperty) : nullptr;
    ProtoLogic->SetLogicID(logic);

    const bool sending = DeviceIntProperty(*device, u"SendLogicControl").value_or(0) != 0;
    Qvd_ns::IQVProject* project = device->AsQVO()->GetProject();
    const std::int32_t free = project ? project->CheckMaxLogicSenders() : 0;
    cbSendLogic->setChecked(sending);
    cbSendLogic->setText(
        PlatformQt::ToQString(Platform::Format(SendLogicFormat, SendLogicCaption, free)));
    cbSendLogic->setEnabled(sending || free > 0);

    // A part that states the resource as 0 does not support it either.
    cbXDRedundancy->setEnabled(DeviceConst(*device, u"Resource.SupportCoreRedundancy").value_or(0)
                               != 0);
    SetChecked(*cbXDRedundancy, *device, u"XDRedundancy");
    SetChecked(*ckTFTAutoAssign, *device, u"TFTAutoAssignment");
}

Qvd_ns::IBaseDevice* TDeviceGeneralFrm::EditedDevice()
{
    if (!IsInitialized() || FController.GetSelectedCount() == 0)
        return nullptr;
    return dynamic_cast<Qvd_ns::IBaseDevice*>(FController.GetFirstSelected());
}

void TDeviceGeneralFrm::ProtocolBoxSelect()
{
    if (!EditedDevice() || ProtocolBox->currentIndex() < 0)
        return;
    Bo_ns::IQXMClass* item =
        Qxm_ctrls::TGCComboStrings(*ProtocolBox).GetObject(ProtocolBox->currentIndex());
    if (!item)
        return;
    (void)Qxm_ctrls::ECChangeProperty<Bo_ns::IQXMClass*>(&FController, item, ProtocolProperty,
                                                         PlatformQt::ToControlHandle(ProtocolBox));
}

void TDeviceGeneralFrm::ProtoLogicIDChange()
{
    if (!EditedDevice())
        return;
    auto* id = dynamic_cast<Bo_ns::IQXMClass*>(ProtoLogic->PendingID());
    if (!id)
        return;
    (void)Qxm_ctrls::ECChangeProperty<Bo_ns::IQXMClass*>(&FController, id, ProtoLogicProperty,
                                                         PlatformQt::ToControlHandle(ProtoLogic));
}

void TDeviceGeneralFrm::ChangeFlag(QCheckBox* box, const char16_t* propertyName)
{
    if (!EditedDevice())
        return;
    (void)Qxm_ctrls::ECChangeProperty<bool>(&FController, box->isChecked(), propertyName,
                                            PlatformQt::ToControlHandle(box));
}

void TDeviceGeneralFrm::cbSendLogicClick()
{
    ChangeFlag(cbSendLogic, u"SendLogicControl");
}

void TDeviceGeneralFrm::cbXDRedundancyClick()
{
    ChangeFlag(cbXDRedundancy, u"XDRedundancy");
}

void TDeviceGeneralFrm::ckTFTAutoAssignClick()
{
    ChangeFlag(ckTFTAutoAssign, u"TFTAutoAssignment");
}

const Qvd_ns::TQVFrameClass FrameClass_TDeviceGeneralFrm{u"TDeviceGeneralFrm",
                                                         &CreateFrameOf<TDeviceGeneralFrm>};

}  // namespace Quorvel_ns

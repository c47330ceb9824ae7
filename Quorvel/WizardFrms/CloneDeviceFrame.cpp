#include "CloneDeviceFrame.h"

#include <Platform/Text/Format.h>
#include <QXMData/Core/ObjectsList.h>
#include <QXMQVData/Devices/BaseDeviceIntf.h>
#include <QXMQVData/Devices/CloneDeviceConfig.h>
#include <QXMQVData/Objects/QVObjectIntf.h>
#include <Quorvel/Frames/FrameClass.h>
#include <Quorvel/Viewers/XMLGUIFrm.h>

#include <QLineEdit>
#include <QTabWidget>
#include <QVBoxLayout>

namespace Quorvel_ns {

namespace {

constexpr char16_t CloneConfigGUI[] = u"GUI_CLONEDEVICE_CFG";

}  // namespace

TCloneDeviceFrm::TCloneDeviceFrm(QWidget* owner)
    : TBaseFrame(owner, FrameClass_TCloneDeviceFrm)
    , Panel6(new QWidget(this))
    , DevicePages(new QTabWidget(Panel6))
    , Common(DevicePages)
    , FController(&GetContainer(), nullptr)
{
    setObjectName(QStringLiteral("CloneDeviceFrm"));
    Panel6->setObjectName(QStringLiteral("Panel6"));
    DevicePages->setObjectName(QStringLiteral("DevicePages"));
    auto* page = new QWidget(DevicePages);
    page->setObjectName(QStringLiteral("TabOptions"));
    auto* column = new QVBoxLayout(page);
    Common.Group->setParent(page);
    column->addWidget(Common.Group);
    XMLFramePanel = new QWidget(page);
    XMLFramePanel->setObjectName(QStringLiteral("XMLFramePanel"));
    auto* xmlLayout = new QVBoxLayout(XMLFramePanel);
    xmlLayout->setContentsMargins(0, 0, 0, 0);
    column->addWidget(XMLFramePanel, 1);
    DevicePages->addTab(page, QStringLiteral("Options"));
    auto* panelLayout = new QVBoxLayout(Panel6);
    panelLayout->setContentsMargins(0, 0, 0, 0);
    panelLayout->addWidget(DevicePages);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(Panel6);

    FXMLFrame = dynamic_cast<TXMLGUIFrm*>(CreateFrameOf<TXMLGUIFrm>(XMLFramePanel));
    if (FXMLFrame)
        xmlLayout->addWidget(FXMLFrame);

    BindDeviceController(FController, Common,
                         [this](const Bo_ns::TObjectsList& objects) { Refresh(objects); });
}

TCloneDeviceFrm::~TCloneDeviceFrm()
{
    UnbindDeviceController(FController);
}

void TCloneDeviceFrm::Refresh(const Bo_ns::TObjectsList& objects)
{
    Qvd_ns::IBaseDevice* device = FirstListedDevice(objects);
    if (!device)
        return;
    Qvd_ns::IQVObject* object = device->AsQVO();
    (void)SetCaption(Platform::Format(u"%s \"%s\"", device->DeviceTypeName(),
                                      object ? object->GetInfoText() : Platform::UString()));
    Common.Show(*device);
    if (!FXMLFrame)
        return;
    FXMLFrame->SetGUIDefinition(CloneConfigGUI);
    Qvd_ns::ICloneConfig* config = device->GetCloneConfig();
    Qvd_ns::IQVObject* configObject = config ? config->AsQVO() : nullptr;
    FXMLFrame->SetObject(configObject ? configObject->AsBO() : nullptr, true);
}

void TCloneDeviceFrm::InitFrame()
{
    DevicePages->setCurrentIndex(0);
    if (FXMLFrame)
        FXMLFrame->InitFrame();
}

void TCloneDeviceFrm::ExitFrame()
{
    TBaseFrame::ExitFrame();
    if (FXMLFrame)
        FXMLFrame->ExitFrame();
}

const Qvd_ns::TQVFrameClass FrameClass_TCloneDeviceFrm{u"TCloneDeviceFrm",
                                                       &CreateFrameOf<TCloneDeviceFrm>};

}  // namespace Quorvel_ns

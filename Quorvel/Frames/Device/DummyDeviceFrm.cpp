/*
 * Provides a device editor with a single tab that holds the shared group of common device fields.
 * The property controller reports its selection to Refresh, which sets the caption and fills that
 * group from the first listed device.
 */
#include "DummyDeviceFrm.h"

#include <QXMData/Core/ObjectsList.h>
#include <QXMQVData/Devices/BaseDeviceIntf.h>

#include <QGroupBox>
#include <QTabWidget>
#include <QVBoxLayout>

namespace Quorvel_ns {

// DevicePages is declared before Common because it serves as the group's first parent; the body
// then moves the group onto the tab page.
TDummyDeviceFrm::TDummyDeviceFrm(QWidget* owner)
    : TBaseFrame(owner, FrameClass_TDummyDeviceFrm)
    , DevicePages(new QTabWidget(this))
    , Common(DevicePages)
    , FController(&GetContainer(), nullptr)
{
    setObjectName(QStringLiteral("DummyDeviceFrm"));
    DevicePages->setObjectName(QStringLiteral("DevicePages"));
    auto* page = new QWidget(DevicePages);
    page->setObjectName(QStringLiteral("TabOptions"));
    auto* column = new QVBoxLayout(page);
    Common.Group->setParent(page);
    column->addWidget(Common.Group);
    column->addStretch(1);
    DevicePages->addTab(page, QStringLiteral("Options"));
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(DevicePages);

    BindDeviceController(FController, Common,
                         [this](const Bo_ns::TObjectsList& objects) { Refresh(objects); });
}

TDummyDeviceFrm::~TDummyDeviceFrm()
{
    UnbindDeviceController(FController);
}

void TDummyDeviceFrm::Refresh(const Bo_ns::TObjectsList& objects)
{
    Qvd_ns::IBaseDevice* device = FirstListedDevice(objects);
    // Without a device the previous caption and field values stay as they are.
    if (!device)
        return;
    (void)SetCaption(DeviceFrameCaption(*device));
    Common.Show(*device);
}

// Returns to the first tab whenever the frame is initialized.
void TDummyDeviceFrm::InitFrame()
{
    DevicePages->setCurrentIndex(0);
}

const Qvd_ns::TQVFrameClass FrameClass_TDummyDeviceFrm{u"TDummyDeviceFrm",
                                                       &CreateFrameOf<TDummyDeviceFrm>};

}  // namespace Quorvel_ns

/*
 * Wraps one TFT configuration frame in a borderless panel and ties it to the device of the main
 * tree's selection. InitFrame finds that device, hands it over as the source of constants and then
 * enables the inner frame; without a device it leaves early and the inner frame is not enabled.
 * Leaving the frame and selecting an object are passed straight on.
 */
#include "TFTCfgCtnFrm.h"

#include "TFTConfigFrame.h"

#include <QXMQVData/Devices/BaseDeviceIntf.h>
#include <QXMQVData/Manager/QV5AppIntf.h>
#include <QXMQVData/Objects/QVObject.h>
#include <Quorvel/Frames/Device/DeviceCommonGroup.h>

#include <QVBoxLayout>

namespace Quorvel_ns {

TTFTCfgCtnFrm::TTFTCfgCtnFrm(QWidget* owner)
    : TBaseFrame(owner, FrameClass_TTFTCfgCtnFrm)
    , ContainerPanel(new QWidget(this))
{
    setObjectName(QStringLiteral("TFTCfgCtnFrm"));
    ContainerPanel->setObjectName(QStringLiteral("ContainerPanel"));
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(ContainerPanel);
    auto* inner = new QVBoxLayout(ContainerPanel);
    inner->setContentsMargins(0, 0, 0, 0);
    FConfig = dynamic_cast<TTFTConfigFrm*>(CreateFrameOf<TTFTConfigFrm>(ContainerPanel));
    inner->addWidget(FConfig);
}

TTFTCfgCtnFrm::~TTFTCfgCtnFrm()
{
    // The inner frame's surface runs the event loop while it stops, so it goes while this
    // frame is whole.
    delete FConfig;
}

void TTFTCfgCtnFrm::InitFrame()
{
    Qvd_ns::IQxmQV5App* app = Qvd_ns::GetQV5App();
    Bo_ns::IBlockObject* selected = app ? app->GetTreeSelection(true) : nullptr;
    auto* object = dynamic_cast<Qvd_ns::IQVObject*>(selected);
    // A device names no device of its own; it is the one.
    auto* device = dynamic_cast<Qvd_ns::IBaseDevice*>(selected);
    // For a selected object inside a device, such as one of its views, the device is asked from
    // the object. With no selection both casts give null and the method ends below.
    if (!device && object)
        device = object->GetDevice();
    if (!device)
        return;
    Qvd_ns::IQVObject* source = device->AsQVO();
    if (!source)
        return;
    // The source comes before EnableFrame, so the inner frame knows its device when it starts to
    // work.
    FConfig->SetConstantsSource(source);
    (void)SetCaption(DeviceFrameCaption(*device) + u", TFT Views");
    FConfig->EnableFrame();
}

void TTFTCfgCtnFrm::ExitFrame()
{
    FConfig->DisableFrame();
}

void TTFTCfgCtnFrm::SelectObject(Bo_ns::IBlockObject* object)
{
    FConfig->SelectObject(object);
}

const Qvd_ns::TQVFrameClass FrameClass_TTFTCfgCtnFrm{u"TTFTCfgCtnFrm",
                                                     &CreateFrameOf<TTFTCfgCtnFrm>};

}  // namespace Quorvel_ns

#pragma once

#include <QXMQVLogic/Views/EditControllerPropMan.h>
#include <Quorvel/Frames/BaseFrame.h>
#include <Quorvel/Frames/Device/DeviceCommonGroup.h>

class QTabWidget;

namespace Quorvel_ns {

/// The editor frame of a placeholder device (one the project holds only by name and number):
/// one "Options" page with the group "Common". Its property controller answers the device
/// controller's type id, so its renames count as device changes.
class TDummyDeviceFrm : public TBaseFrame
{
public:
    explicit TDummyDeviceFrm(QWidget* owner);
    ~TDummyDeviceFrm() override;

    /// The controller's selection: caption and fields from the first selected device.
    void Refresh(const Bo_ns::TObjectsList& objects);
    void InitFrame() override;

    Qvlogic_ns::TEditControllerPropMan& GetController() { return FController; }

    QTabWidget* DevicePages = nullptr;
    TDeviceCommonGroup Common;

private:
    Qvlogic_ns::TEditControllerPropMan FController;
};
extern const Qvd_ns::TQVFrameClass FrameClass_TDummyDeviceFrm;

}  // namespace Quorvel_ns

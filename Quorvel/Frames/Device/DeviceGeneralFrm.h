#pragma once

#include <QXMQVLogic/Devices/Ctrldevice.h>
#include <QXMQVLogic/QVControls/EditCtrlInitRecords.h>
#include <Quorvel/Frames/BaseFrame.h>
#include <Quorvel/Frames/Device/DeviceCommonGroup.h>

#include <memory>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QPushButton;

namespace Qxmlogicfrm {
class TQXMLogicLink;
}  // namespace Qxmlogicfrm

namespace Quorvel_ns {

/// The "Options" page of a family device: its name, number and last change, the serial line
/// protocol with the logic that switches it off, logic control sending, core redundancy and
/// TFT auto assignment. Every edit is an undoable change of the device controller, which
/// refreshes the page; a control event while the page is not enabled or has no device writes
/// nothing.
class TDeviceGeneralFrm : public TBaseFrame
{
public:
    explicit TDeviceGeneralFrm(QWidget* owner);
    ~TDeviceGeneralFrm() override;

    /// The controller's selection: shows the first selected object when it is a device of a
    /// project, else leaves the controls as they are.
    void Refresh(const Bo_ns::TObjectsList& objects);

    void ProtocolBoxSelect();
    void ProtoLogicIDChange();
    void cbSendLogicClick();
    void cbXDRedundancyClick();
    void ckTFTAutoAssignClick();

    Qvlogic_ns::TEditControllerDevice& GetController() { return FController; }

    TDeviceCommonGroup Common;
    QGroupBox* GroupBoxCommunication = nullptr;
    QComboBox* ProtocolBox = nullptr;
    QWidget* PanelProtoLogic = nullptr;
    Qxmlogicfrm::TQXMLogicLink* ProtoLogic = nullptr;
    QPushButton* Button1 = nullptr;
    QCheckBox* cbXDRedundancy = nullptr;
    QCheckBox* ckTFTAutoAssign = nullptr;
    QCheckBox* cbSendLogic = nullptr;

private:
    QWidget* CreateControls();
    /// The device the controller edits, while the page is enabled.
    Qvd_ns::IBaseDevice* EditedDevice();
    void ChangeFlag(QCheckBox* box, const char16_t* propertyName);

    QWidget* FContent = nullptr;
    Qvlogic_ns::TQXMEditCtrlInitTypeSingleLogic FInit;
    Qvlogic_ns::TEditControllerDevice FController;
};
extern const Qvd_ns::TQVFrameClass FrameClass_TDeviceGeneralFrm;

}  // namespace Quorvel_ns

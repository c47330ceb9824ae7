#pragma once

#include <QXMQVLogic/Views/EditControllerPropMan.h>
#include <Quorvel/Frames/BaseFrame.h>
#include <Quorvel/Frames/Device/DeviceCommonGroup.h>

class QTabWidget;

namespace Bo_ns {
class TObjectsList;
}  // namespace Bo_ns

namespace Quorvel_ns {

class TXMLGUIFrm;

/// The editor frame of a clone device: its name, number and last change, and below them the
/// clone's own configuration record in the editors of "GUI_CLONEDEVICE_CFG". Its property
/// controller answers the device controller's type id, so its renames count as device
/// changes.
class TCloneDeviceFrm : public TBaseFrame
{
public:
    explicit TCloneDeviceFrm(QWidget* owner);
    ~TCloneDeviceFrm() override;

    /// The controller's selection: caption, fields and configuration of the first selected
    /// device; anything else leaves them as they are.
    void Refresh(const Bo_ns::TObjectsList& objects);
    /// The first page, then the configuration editors.
    void InitFrame() override;
    /// The configuration editors let go.
    void ExitFrame() override;

    Qvlogic_ns::TEditControllerPropMan& GetController() { return FController; }
    TXMLGUIFrm* GetXMLFrame() const { return FXMLFrame; }

    QWidget* Panel6 = nullptr;
    QTabWidget* DevicePages = nullptr;
    TDeviceCommonGroup Common;
    QWidget* XMLFramePanel = nullptr;

private:
    Qvlogic_ns::TEditControllerPropMan FController;
    TXMLGUIFrm* FXMLFrame = nullptr;
};

extern const Qvd_ns::TQVFrameClass FrameClass_TCloneDeviceFrm;

}  // namespace Quorvel_ns

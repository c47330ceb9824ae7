#pragma once

#include <Components/QXMObjectEditor/Core/Controller/ECForward.h>
#include <QXMQVLogic/QVControls/CtrlPortNodeData.h>
#include <Quorvel/Frames/BaseFrame.h>

#include <cstdint>
#include <functional>
#include <memory>

class QAction;
class QGroupBox;
class QMenu;
class QPushButton;

namespace Qvd_ns {
class IDeviceLinks;
class IQVProject;
class TDeviceLink;
}  // namespace Qvd_ns

namespace Qxmportsframe {
class TQXMPortsFrm;
}  // namespace Qxmportsframe

namespace Vtfilterablestringtree {
class TVTFilterableStringTree;
}  // namespace Vtfilterablestringtree

namespace Quorvel_ns {

/// The project's links between devices. The list and the removal are the device-links
/// controller's; this frame chooses the new link's two ports in the ports window, asks about
/// what the link check finds, and hands the link to the controller's add action.
///
/// Main thread only.
class TDeviceLinkFrm : public TBaseFrame
{
public:
    /// Shows the ports window for one step and answers how it ended (the ports frame's
    /// ResultSelect when a port was chosen).
    using TShowPortsEvent = std::function<int(Qxmportsframe::TQXMPortsFrm& ports)>;

    explicit TDeviceLinkFrm(QWidget* owner);
    ~TDeviceLinkFrm() override;

    void InitFrame() override;
    void ExitFrame() override;

    /// Whether the add goes on after the link check answered the code: the format mismatches
    /// ask OK or Cancel, any other code goes on.
    static bool ConfirmCheck(std::int32_t code);

    Qxm_ctrls::TQXMEditControllerBase& GetController() const { return *FController; }
    Qvd_ns::IQVProject* GetProject() const { return FProject; }
    Qvd_ns::IDeviceLinks* GetDeviceLinks() const { return FDeviceLinks; }
    /// The link of a running add action; null outside one.
    Qvd_ns::TDeviceLink* GetNewLink() const { return FNewLink.get(); }

    /// The program's ports window, modal; tests script the steps instead.
    TShowPortsEvent OnShowPorts;

    QGroupBox* GroupBox1 = nullptr;
    Vtfilterablestringtree::TVTFilterableStringTree* DLList = nullptr;
    QPushButton* DLAddBtn = nullptr;
    QPushButton* DLRemoveBtn = nullptr;
    QMenu* PopupMenu1 = nullptr;
    QAction* Add1 = nullptr;
    QAction* Remove1 = nullptr;

private:
    void CreateForm();
    /// The add action's acceptance: both ports chosen, the check confirmed and the link
    /// handed over as the parameter "DeviceLink".
    bool AcceptAdd(Qxm_ctrls::TQXMEditCtrlDragObject* params);
    /// One step in the ports window; whether it ended with a chosen port, kept in the record.
    bool ChoosePort(Qxmportsframe::TQXMPortsFrm& ports, Qvlogic_ns::TPortNodeData& chosen);
    void ActionState(Qxm_ctrls::TQXMEditCtrlDragObject* params,
                     Qxm_ctrls::TQXMECActionState state,
                     Qxm_ctrls::TQXMEditControllerAction actionID);

    std::unique_ptr<Bo_ns::TQXMEditCtrlBaseInit> FInit;
    /// Made and freed through the controller factory with the frame's container.
    Qxm_ctrls::TQXMEditControllerBase* FController = nullptr;
    Qvd_ns::IQVProject* FProject = nullptr;
    Qvd_ns::IDeviceLinks* FDeviceLinks = nullptr;
    std::unique_ptr<Qvd_ns::TDeviceLink> FNewLink;
    Qvlogic_ns::TPortNodeData FSource;
    Qvlogic_ns::TPortNodeData FDestination;
};
extern const Qvd_ns::TQVFrameClass FrameClass_TDeviceLinkFrm;

}  // namespace Quorvel_ns

#pragma once

#include <QXMQVLogic/Tft/CtrlTFTDisplayList.h>
#include <QXMQVLogic/Views/EditControllerPropMan.h>
#include <Quorvel/Frames/BaseFrame.h>

#include <memory>

class QGroupBox;

namespace Qxm_ctrls {
class TQXMEditorContainer;
}  // namespace Qxm_ctrls

namespace Vtfilterablestringtree {
class TVTFilterableStringTree;
}  // namespace Vtfilterablestringtree

namespace Quorvel_ns {

/// The "Web Apps" page of a device: the property editors of the device's web configuration,
/// active while the frame is enabled and its controller edits, beside the list of the
/// displays the web interface shows with the editors of the selected displays' settings.
class TDeviceWebConfigFrm : public TBaseFrame
{
public:
    explicit TDeviceWebConfigFrm(QWidget* owner);
    ~TDeviceWebConfigFrm() override;

    void InitFrame() override;
    void ExitFrame() override;

    Qvlogic_ns::TEditControllerPropMan& GetController() { return FController; }
    Qxm_ctrls::TQXMEditorContainer& GetEditors() { return *FEditors; }
    Qvlogic_ns::TEditControllerTFTDisplayList& GetDisplays() { return *FDisplays; }
    Qxm_ctrls::TQXMEditorContainer& GetDisplayEditors() { return *FDisplayEditors; }

    QGroupBox* GroupConfiguration = nullptr;
    Vtfilterablestringtree::TVTFilterableStringTree* VSTDisplays = nullptr;
    QWidget* PanelDisplayEditors = nullptr;
    QWidget* PanelWebEditors = nullptr;

private:
    void CreateControls();

    Qvlogic_ns::TEditControllerPropMan FController;
    std::unique_ptr<Qxm_ctrls::TQXMEditorContainer> FEditors;
    std::unique_ptr<Bo_ns::TQXMEditCtrlBaseInit> FDisplaysInit;
    std::unique_ptr<Qvlogic_ns::TEditControllerTFTDisplayList> FDisplays;
    std::unique_ptr<Qxm_ctrls::TQXMEditorContainer> FDisplayEditors;
};
extern const Qvd_ns::TQVFrameClass FrameClass_TDeviceWebConfigFrm;

}  // namespace Quorvel_ns

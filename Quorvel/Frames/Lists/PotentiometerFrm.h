#pragma once

#include <QXMData/Core/EditCtrlBaseInit.h>
#include <QXMQVLogic/Console/CtrlPotentiometer.h>
#include <Quorvel/Frames/BaseFrame.h>

#include <memory>

class QAction;
class QGroupBox;
class QMenu;
class QPushButton;

namespace Qxm_ctrls {
class TQXMEditorContainer;
}  // namespace Qxm_ctrls

namespace Vtfilterablestringtree {
class TVTFilterableStringTree;
}  // namespace Vtfilterablestringtree

namespace Quorvel_ns {

/// The "Potentiometer" page of an audio system: the device's pots with their type, source and
/// labels, soft pots added and removed through the potentiometer controller, and the property
/// editors of the selected pot.
class TPotentiometerFrm : public TBaseFrame
{
public:
    explicit TPotentiometerFrm(QWidget* owner);
    ~TPotentiometerFrm() override;

    /// Caption from the controller; editors active exactly while it edits.
    void UpdateFrame();
    void InitFrame() override;
    void ExitFrame() override;

    Qvlogic_ns::TEditControllerPotentiometer& GetController() { return FController; }
    Qxm_ctrls::TQXMEditorContainer& GetEditors() { return *FEditors; }

    QGroupBox* GroupBox1 = nullptr;
    Vtfilterablestringtree::TVTFilterableStringTree* Potis = nullptr;
    QPushButton* Button1 = nullptr;
    QPushButton* Button2 = nullptr;
    QWidget* Panel3 = nullptr;
    QMenu* PopupMenu1 = nullptr;
    QAction* Add1 = nullptr;
    QAction* Remove1 = nullptr;

private:
    void CreateControls();

    Bo_ns::TQXMEditCtrlBaseInit FInit;
    Qvlogic_ns::TEditControllerPotentiometer FController;
    std::unique_ptr<Qxm_ctrls::TQXMEditorContainer> FEditors;
};
extern const Qvd_ns::TQVFrameClass FrameClass_TPotentiometerFrm;

}  // namespace Quorvel_ns

#pragma once

#include <QXMQVLogic/Console/CtrlPotControl.h>
#include <QXMQVLogic/QVControls/EditCtrlInitRecords.h>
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

/// The pot controls of the device the project tree shows, added, removed, cut, copied and
/// pasted through the pot control controller, with the editors of the selected one.
class TPotControlFrm : public TBaseFrame
{
public:
    explicit TPotControlFrm(QWidget* owner);
    ~TPotControlFrm() override;

    /// Caption from the controller; editors active exactly while it edits.
    void UpdateFrame();
    void InitFrame() override;
    void ExitFrame() override;

    Qvlogic_ns::TEditControllerPotCtrl& GetController() { return FController; }
    Qxm_ctrls::TQXMEditorContainer& GetEditors() { return *FEditors; }

    QGroupBox* GroupBox1 = nullptr;
    Vtfilterablestringtree::TVTFilterableStringTree* VSTPCs = nullptr;
    QPushButton* DetectAddButton = nullptr;
    QPushButton* DetectRemoveButton = nullptr;
    QGroupBox* GroupBox2 = nullptr;
    QWidget* Panel1 = nullptr;
    QMenu* LVListPopup = nullptr;
    QAction* mnuAdd = nullptr;
    QAction* mnuRemove = nullptr;
    QAction* COPY1 = nullptr;
    QAction* PASTE1 = nullptr;
    QAction* CUT1 = nullptr;

private:
    void CreateControls();

    Qvlogic_ns::TQXMEditCtrlInitTypeSingleLogic FInit;
    Qvlogic_ns::TEditControllerPotCtrl FController;
    std::unique_ptr<Qxm_ctrls::TQXMEditorContainer> FEditors;
};
extern const Qvd_ns::TQVFrameClass FrameClass_TPotControlFrm;

/// The pot control vector of the device the project tree shows, or of the logic container at
/// or above the tree's object; none when it shows no device.
Bo_ns::IBlockObject* TreePotControls();

}  // namespace Quorvel_ns

#pragma once

#include <QXMData/Core/EditCtrlBaseInit.h>
#include <QXMQVLogic/Logic/Ctrlsnapshotlogic.h>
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

/// The "Snapshot Logics" page of a virtual mixer: its snapshot logics, added and removed
/// through their controller, and the property editors of the selected one.
class TSnapshotLogicFrm : public TBaseFrame
{
public:
    explicit TSnapshotLogicFrm(QWidget* owner);
    ~TSnapshotLogicFrm() override;

    /// Caption from the controller; editors active exactly while it edits.
    void UpdateFrame();
    void InitFrame() override;
    /// The editors go inactive.
    void ExitFrame() override;

    Qvlogic_ns::TEditControllerSnapshotLogic& GetController() { return FController; }
    Qxm_ctrls::TQXMEditorContainer& GetEditors() { return *FEditors; }

    QGroupBox* GroupBox1 = nullptr;
    Vtfilterablestringtree::TVTFilterableStringTree* VSTLogics = nullptr;
    QPushButton* DelayAddButton = nullptr;
    QPushButton* DelayRemoveButton = nullptr;
    QGroupBox* GroupBox2 = nullptr;
    QWidget* PanelSLEdit = nullptr;
    QMenu* PopupMenu1 = nullptr;
    QAction* Add1 = nullptr;
    QAction* Remove1 = nullptr;
    QAction* CUT1 = nullptr;
    QAction* COPY1 = nullptr;
    QAction* PASTE1 = nullptr;

private:
    void CreateControls();

    Bo_ns::TQXMEditCtrlBaseInit FInit;
    Qvlogic_ns::TEditControllerSnapshotLogic FController;
    std::unique_ptr<Qxm_ctrls::TQXMEditorContainer> FEditors;
};
extern const Qvd_ns::TQVFrameClass FrameClass_TSnapshotLogicFrm;

}  // namespace Quorvel_ns

#pragma once

#include <QXMData/Core/EditCtrlBaseInit.h>
#include <QXMQVLogic/Logic/Ctrlleveldetect.h>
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

/// The level detects of a device: their list, added and removed through the controller, and
/// the property editors of the selected one.
class TLevelDetectFrm : public TBaseFrame
{
public:
    explicit TLevelDetectFrm(QWidget* owner);
    ~TLevelDetectFrm() override;

    /// Caption from the controller; editors active exactly while it edits.
    void UpdateFrame();
    void InitFrame() override;
    /// Clears the editors.
    void ExitFrame() override;

    Qvlogic_ns::TEditControllerLevelDetect& GetController() { return FController; }
    Qxm_ctrls::TQXMEditorContainer& GetEditors() { return *FEditors; }

    QGroupBox* GroupBox1 = nullptr;
    Vtfilterablestringtree::TVTFilterableStringTree* Detects = nullptr;
    QPushButton* DetectAddButton = nullptr;
    QPushButton* DetectRemoveButton = nullptr;
    QWidget* Panel4 = nullptr;
    QMenu* PopupMenu1 = nullptr;
    QAction* mnuAdd = nullptr;
    QAction* mnuRemove = nullptr;
    QAction* CUT1 = nullptr;
    QAction* COPY1 = nullptr;
    QAction* PASTE1 = nullptr;

private:
    void CreateControls();

    Bo_ns::TQXMEditCtrlBaseInit FInit;
    Qvlogic_ns::TEditControllerLevelDetect FController;
    std::unique_ptr<Qxm_ctrls::TQXMEditorContainer> FEditors;
};
extern const Qvd_ns::TQVFrameClass FrameClass_TLevelDetectFrm;

/// The first block-object vector at or above the object; none without one.
Bo_ns::IBlockObject* VectorAtOrAbove(Bo_ns::IBlockObject* object);

}  // namespace Quorvel_ns

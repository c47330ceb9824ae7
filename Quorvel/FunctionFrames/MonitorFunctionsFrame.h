#pragma once

#include <QXMData/Core/EditCtrlBaseInit.h>
#include <QXMQVLogic/Selectors/Ctrlselector.h>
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

/// The "Selectors" page of an audio system: its rotary selectors, added and removed through
/// the selector controller, and the property editors of the selected one.
class TMonitorFunctionsFrm : public TBaseFrame
{
public:
    explicit TMonitorFunctionsFrm(QWidget* owner);
    ~TMonitorFunctionsFrm() override;

    /// Caption from the controller; editors active exactly while it edits.
    void UpdateFrame();
    void InitFrame() override;
    void ExitFrame() override;

    Qvlogic_ns::TEditControllerSelector& GetController() { return FController; }
    Qxm_ctrls::TQXMEditorContainer& GetEditors() { return *FEditors; }

    QGroupBox* GroupBox1 = nullptr;
    Vtfilterablestringtree::TVTFilterableStringTree* Selectors = nullptr;
    QPushButton* btnAdd = nullptr;
    QPushButton* btnDel = nullptr;
    QWidget* Panel4 = nullptr;
    QMenu* PopupMenu1 = nullptr;
    QAction* Add1 = nullptr;
    QAction* Remove1 = nullptr;
    QAction* Cut1 = nullptr;
    QAction* Copy1 = nullptr;
    QAction* Paste1 = nullptr;

private:
    void CreateControls();

    Bo_ns::TQXMEditCtrlBaseInit FInit;
    Qvlogic_ns::TEditControllerSelector FController;
    std::unique_ptr<Qxm_ctrls::TQXMEditorContainer> FEditors;
};
extern const Qvd_ns::TQVFrameClass FrameClass_TMonitorFunctionsFrm;

}  // namespace Quorvel_ns

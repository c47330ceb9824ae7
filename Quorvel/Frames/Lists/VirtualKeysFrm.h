#pragma once

#include <QXMData/Core/EditCtrlBaseInit.h>
#include <QXMQVLogic/Keys/CtrlKeys.h>
#include <QXMQVLogic/Keys/CtrlVirtualKeys.h>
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

/// The virtual keys of the mixer the project tree shows: added, removed, cut, copied and
/// pasted through the virtual key controller, with the editors of the selected key carrier
/// above those of its key, which a keys controller edits.
class TVirtualKeysFrm : public TBaseFrame
{
public:
    explicit TVirtualKeysFrm(QWidget* owner);
    ~TVirtualKeysFrm() override;

    /// Caption from the virtual key controller; editors active exactly while it edits.
    void UpdateFrame();
    void InitFrame() override;
    void ExitFrame() override;

    Qvlogic_ns::TEditControllerVirtualKey& GetController() { return FController; }
    Qvlogic_ns::TEditControllerKeys& GetKeysController() { return FKeys; }

    QGroupBox* GroupBox1 = nullptr;
    Vtfilterablestringtree::TVTFilterableStringTree* VSTKeys = nullptr;
    QPushButton* AddKeyButton = nullptr;
    QPushButton* RemoveKeyButton = nullptr;
    QGroupBox* GroupBox2 = nullptr;
    QWidget* pnVirtualKeyOptions = nullptr;
    QMenu* PopupMenu1 = nullptr;
    QAction* mnuAdd = nullptr;
    QAction* mnuRemove = nullptr;
    QAction* Cut1 = nullptr;
    QAction* Copy1 = nullptr;
    QAction* Paste1 = nullptr;

private:
    void CreateControls();

    Bo_ns::TQXMEditCtrlBaseInit FInit;
    Qvlogic_ns::TEditControllerVirtualKey FController;
    Qvlogic_ns::TEditControllerKeys FKeys;
    std::unique_ptr<Qxm_ctrls::TQXMEditorContainer> FCarrierEditors;
    std::unique_ptr<Qxm_ctrls::TQXMEditorContainer> FKeyEditors;
};
extern const Qvd_ns::TQVFrameClass FrameClass_TVirtualKeysFrm;

/// The key carrier collector of the mixer at or above the tree's object (of a virtual key
/// carrier's mixer); none elsewhere.
Bo_ns::IBlockObject* TreeVirtualKeys();

}  // namespace Quorvel_ns

#pragma once

#include <QXMData/Core/EditCtrlBaseInit.h>
#include <QXMQVLogic/Console/CtrlControlLink.h>
#include <QXMQVLogic/Console/CtrlControlLinkCondition.h>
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

/// The control links of the device the project tree shows, with the source conditions of
/// the one selected link; each list has its controller and the editors of its selection.
class TControlLinkFrm : public TBaseFrame
{
public:
    explicit TControlLinkFrm(QWidget* owner);
    ~TControlLinkFrm() override;

    /// Caption from the link controller; each container active exactly while its controller
    /// edits.
    void UpdateFrame();
    void InitFrame() override;
    /// Both containers cleared.
    void ExitFrame() override;

    Qvlogic_ns::TEditControllerControlLink& GetLinks() { return FLinks; }
    Qvlogic_ns::TEditControllerControlLinkCondition& GetConditions() { return FConditions; }
    Qxm_ctrls::TQXMEditorContainer& GetLinkEditors() { return *FLinkEditors; }
    Qxm_ctrls::TQXMEditorContainer& GetConditionEditors() { return *FConditionEditors; }

    QGroupBox* GroupBox1 = nullptr;
    Vtfilterablestringtree::TVTFilterableStringTree* VSTCLs = nullptr;
    QPushButton* FctAddBtn = nullptr;
    QPushButton* FctRemoveBtn = nullptr;
    QGroupBox* GroupBox2 = nullptr;
    QWidget* PanelCLEdit = nullptr;
    QGroupBox* GroupBox3 = nullptr;
    Vtfilterablestringtree::TVTFilterableStringTree* Conditions = nullptr;
    QPushButton* ConditionAddBtn = nullptr;
    QPushButton* ConditionRemoveBtn = nullptr;
    QWidget* Panel2 = nullptr;
    QMenu* PopupMenu1 = nullptr;
    QAction* ADD1 = nullptr;
    QAction* DEL1 = nullptr;
    QAction* COPY1 = nullptr;
    QAction* PASTE1 = nullptr;
    QMenu* PopupMenu2 = nullptr;
    QAction* AddCondition1 = nullptr;
    QAction* RemoveCondition1 = nullptr;
    QAction* COPY2 = nullptr;
    QAction* PASTE2 = nullptr;

private:
    void CreateControls();
    void CreateMenus();

    Bo_ns::TQXMEditCtrlBaseInit FLinkInit;
    Qvlogic_ns::TEditControllerControlLink FLinks;
    std::unique_ptr<Qxm_ctrls::TQXMEditorContainer> FLinkEditors;
    Bo_ns::TQXMEditCtrlBaseInit FConditionInit;
    Qvlogic_ns::TEditControllerControlLinkCondition FConditions;
    std::unique_ptr<Qxm_ctrls::TQXMEditorContainer> FConditionEditors;
};
extern const Qvd_ns::TQVFrameClass FrameClass_TControlLinkFrm;

/// The control link vector of the device the project tree shows, or of the logic container
/// at or above the tree's object; none when it shows no device.
Bo_ns::IBlockObject* TreeControlLinks();

}  // namespace Quorvel_ns

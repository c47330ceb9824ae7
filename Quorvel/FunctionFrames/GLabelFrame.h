#pragma once

#include <QXMData/Core/EditCtrlBaseInit.h>
#include <QXMQVLogic/Console/CtrlGlobalLabel.h>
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

/// The project's global labels over the property editors of the selected one. The editors
/// follow the label controller by themselves, so showing and hiding the frame changes
/// nothing of its own.
class TGLabelFrm : public TBaseFrame
{
public:
    explicit TGLabelFrm(QWidget* owner);
    ~TGLabelFrm() override;

    Qvlogic_ns::TEditControllerGlobalLabel& GetController() { return FController; }
    Qxm_ctrls::TQXMEditorContainer& GetEditors() { return *FEditors; }

    QGroupBox* GroupBox1 = nullptr;
    Vtfilterablestringtree::TVTFilterableStringTree* GLabelsList = nullptr;
    QWidget* pnlProperties = nullptr;

private:
    void CreateControls();

    Bo_ns::TQXMEditCtrlBaseInit FInit;
    Qvlogic_ns::TEditControllerGlobalLabel FController;
    std::unique_ptr<Qxm_ctrls::TQXMEditorContainer> FEditors;
};
extern const Qvd_ns::TQVFrameClass FrameClass_TGLabelFrm;

}  // namespace Quorvel_ns

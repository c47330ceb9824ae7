#pragma once

#include <QXMQVLogic/Global/Ctrlgloballogic.h>
#include <QXMQVLogic/QVControls/EditCtrlInitRecords.h>
#include <Quorvel/Frames/BaseFrame.h>

class QGroupBox;
class QLineEdit;
class QPushButton;

namespace Qxmlogicfrm {
class TQXMLogicLink;
}  // namespace Qxmlogicfrm

namespace Vtfilterablestringtree {
class TVTFilterableStringTree;
}  // namespace Vtfilterablestringtree

namespace Quorvel_ns {

/// The project's global logics: each a logic signal with one source anywhere in the project,
/// with the label and source of the selected one.
class TGlobalLogicFrm : public TBaseFrame
{
public:
    static constexpr int MaxLabelLength = 16;

    explicit TGlobalLogicFrm(QWidget* owner);
    ~TGlobalLogicFrm() override;

    // The page keeps no state of its own beyond its controller; the caption stays the host's.
    void SelectObject(Bo_ns::IBlockObject*) override {}
    void InitFrame() override {}
    void ExitFrame() override {}

    Qvlogic_ns::TEditControllerGlobalLogic& GetController() { return FController; }

    /// Shows element 0 of the selection and points the logic picker at its source.
    void ShowLogic(const Bo_ns::TObjectsList& selection);
    void GLSourceIDChange();

    QGroupBox* GroupBoxList = nullptr;
    Vtfilterablestringtree::TVTFilterableStringTree* GLList = nullptr;
    QGroupBox* GroupBox1 = nullptr;
    QLineEdit* GLLabel = nullptr;
    Qxmlogicfrm::TQXMLogicLink* GLSource = nullptr;
    QPushButton* GLSelect = nullptr;

private:
    void CreateControls();

    Qvlogic_ns::TQXMEditCtrlInitTypeSingleLogic FInit;
    Qvlogic_ns::TEditControllerGlobalLogic FController;
    bool FUpdating = false;
};
extern const Qvd_ns::TQVFrameClass FrameClass_TGlobalLogicFrm;

}  // namespace Quorvel_ns

#pragma once

#include <QXMQVLogic/Selectors/Ctrllogicselector.h>
#include <Quorvel/Frames/BaseFrame.h>

class QAction;
class QComboBox;
class QGroupBox;
class QLineEdit;
class QMenu;
class QPushButton;

namespace Qxmaudiofrm {
class TQXMAudioLink;
}  // namespace Qxmaudiofrm

namespace Vtfilterablestringtree {
class TVTFilterableStringTree;
}  // namespace Vtfilterablestringtree

namespace Quorvel_ns {

/// The selector logics of a device: their list, and the left and right source and the
/// rotary selector of the selected one.
class TSelectorLogicFrm : public TBaseFrame
{
public:
    static constexpr int MaxLabelLength = 16;

    explicit TSelectorLogicFrm(QWidget* owner);
    ~TSelectorLogicFrm() override;

    /// The controller's selection: the first selected logic into "Edit Selector Logic".
    void Refresh(const Bo_ns::TObjectsList& objects);
    /// The left link's dropped source as "Left".
    void SourceLeftIDChange();
    /// The right link's dropped source as "Right".
    void SourceRightIDChange();
    /// The chosen selector as "SelectorID".
    void SelectorBoxSelect();

    void SelectObject(Bo_ns::IBlockObject* object) override;
    /// The tree's object as context, the actions bound again, the caption.
    void UpdateFrame();
    void InitFrame() override;

    Qvlogic_ns::TEditControllerSelLogic& GetController() { return FController; }

    QGroupBox* GroupBox1 = nullptr;
    Vtfilterablestringtree::TVTFilterableStringTree* SLogics = nullptr;
    QPushButton* btnAdd = nullptr;
    QPushButton* btnDelete = nullptr;
    QMenu* PopupMenu1 = nullptr;
    QAction* mnuAdd = nullptr;
    QAction* mnuDelete = nullptr;
    QAction* Cut1 = nullptr;
    QAction* Copy1 = nullptr;
    QAction* Paste1 = nullptr;
    QGroupBox* GroupBox2 = nullptr;
    QLineEdit* SLLabel = nullptr;
    Qxmaudiofrm::TQXMAudioLink* SourceLeft = nullptr;
    QPushButton* SourceSelectLeft = nullptr;
    Qxmaudiofrm::TQXMAudioLink* SourceRight = nullptr;
    QPushButton* SourceSelectRight = nullptr;
    QComboBox* SelectorBox = nullptr;

private:
    void CreateControls();
    void BindControllerActions();
    void SourceChange(Qxmaudiofrm::TQXMAudioLink* link, const char16_t* property);

    Qvlogic_ns::TQXMEditCtrlInitSelLogic FInit;
    Qvlogic_ns::TEditControllerSelLogic FController;
    /// Set while the controls are refreshed from the logic.
    bool FUpdating = false;
};
extern const Qvd_ns::TQVFrameClass FrameClass_TSelectorLogicFrm;

}  // namespace Quorvel_ns

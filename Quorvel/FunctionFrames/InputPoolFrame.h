#pragma once

#include <QXMData/Core/EditCtrlBaseInit.h>
#include <QXMQVLogic/Audio/Ctrlinputpool.h>
#include <Quorvel/Frames/BaseFrame.h>

class QAction;
class QGroupBox;
class QLineEdit;
class QMenu;
class QPushButton;

namespace Vtfilterablestringtree {
class TVTFilterableStringTree;
}  // namespace Vtfilterablestringtree

namespace Quorvel_ns {

/// The "Input Pools" page of an audio system: its pools, added and removed through the pool
/// controller, and the label of the selected one.
class TInputPoolFrm : public TBaseFrame
{
public:
    static constexpr int MaxLabelLength = 7;

    explicit TInputPoolFrm(QWidget* owner);
    ~TInputPoolFrm() override;

    /// The controller's selection: the first selected pool into "Edit Pool", or the group
    /// disabled and emptied without one.
    void Refresh(const Bo_ns::TObjectsList& objects);

    Qvlogic_ns::TEditControllerInputPool& GetController() { return FController; }

    QGroupBox* GroupBox1 = nullptr;
    Vtfilterablestringtree::TVTFilterableStringTree* PoolList = nullptr;
    QPushButton* Button1 = nullptr;
    QPushButton* Button2 = nullptr;
    QGroupBox* GroupBox2 = nullptr;
    QLineEdit* PoolLabelEdit = nullptr;
    QMenu* PopupMenu1 = nullptr;
    QAction* Add1 = nullptr;
    QAction* Del1 = nullptr;
    QAction* Cut1 = nullptr;
    QAction* Copy1 = nullptr;
    QAction* Paste1 = nullptr;

private:
    void CreateControls();

    Bo_ns::TQXMEditCtrlBaseInit FInit;
    Qvlogic_ns::TEditControllerInputPool FController;
};
extern const Qvd_ns::TQVFrameClass FrameClass_TInputPoolFrm;

}  // namespace Quorvel_ns

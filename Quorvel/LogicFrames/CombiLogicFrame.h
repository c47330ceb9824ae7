#pragma once

#include <QXMData/Core/EditCtrlBaseInit.h>
#include <QXMQVLogic/Logic/Ctrlcombilogic.h>
#include <Quorvel/Frames/BaseFrame.h>

class QGroupBox;
class QLineEdit;

namespace Vtfilterablestringtree {
class TVTFilterableStringTree;
}  // namespace Vtfilterablestringtree

namespace Quorvel_ns {

/// The "Combined Logics" page of a virtual mixer: its combined logics, a fixed set, and the
/// label of the selected one.
class TCombiLogicFrm : public TBaseFrame
{
public:
    static constexpr int MaxLabelLength = 16;

    explicit TCombiLogicFrm(QWidget* owner);
    ~TCombiLogicFrm() override;

    /// The controller's selection: the first selected element's label into "Edit Combined Logic",
    /// or the group disabled and emptied without one.
    void Refresh(const Bo_ns::TObjectsList& objects);

    Qvlogic_ns::TEditControllerCombiLogic& GetController() { return FController; }

    QGroupBox* GroupBox1 = nullptr;
    Vtfilterablestringtree::TVTFilterableStringTree* CombiLogicList = nullptr;
    QGroupBox* GroupBox2 = nullptr;
    QLineEdit* CombiLabel = nullptr;

private:
    void CreateControls();

    Bo_ns::TQXMEditCtrlBaseInit FInit;
    Qvlogic_ns::TEditControllerCombiLogic FController;
};
extern const Qvd_ns::TQVFrameClass FrameClass_TCombiLogicFrm;

}  // namespace Quorvel_ns

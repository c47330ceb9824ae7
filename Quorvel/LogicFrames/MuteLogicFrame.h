#pragma once

#include <QXMData/Core/EditCtrlBaseInit.h>
#include <QXMQVLogic/Logic/Ctrlmutelogic.h>
#include <Quorvel/Frames/BaseFrame.h>

class QGroupBox;
class QLineEdit;

namespace Vtfilterablestringtree {
class TVTFilterableStringTree;
}  // namespace Vtfilterablestringtree

namespace Quorvel_ns {

/// The "Mute Logics" page of an audio system: its mute logics, a fixed set, and the label of
/// the selected one.
class TMuteLogicFrm : public TBaseFrame
{
public:
    static constexpr int MaxLabelLength = 16;

    explicit TMuteLogicFrm(QWidget* owner);
    ~TMuteLogicFrm() override;

    /// The controller's selection: the first selected element's label into "Edit Mute Logic", or
    /// the group disabled and emptied without one.
    void Refresh(const Bo_ns::TObjectsList& objects);

    Qvlogic_ns::TEditControllerMuteLogic& GetController() { return FController; }

    QGroupBox* GroupBox1 = nullptr;
    Vtfilterablestringtree::TVTFilterableStringTree* MuteLogicList = nullptr;
    QGroupBox* GroupBox2 = nullptr;
    QLineEdit* MuteLabel = nullptr;

private:
    void CreateControls();

    Bo_ns::TQXMEditCtrlBaseInit FInit;
    Qvlogic_ns::TEditControllerMuteLogic FController;
};
extern const Qvd_ns::TQVFrameClass FrameClass_TMuteLogicFrm;

}  // namespace Quorvel_ns

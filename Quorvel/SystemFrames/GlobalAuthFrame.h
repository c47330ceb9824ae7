#pragma once

#include <QXMData/Core/EditCtrlBaseInit.h>
#include <QXMQVLogic/ProjectData/EditControllerAuthGroup.h>
#include <Quorvel/Frames/BaseFrame.h>

class QGroupBox;
class QLineEdit;

namespace Vtfilterablestringtree {
class TVTFilterableStringTree;
}  // namespace Vtfilterablestringtree

namespace Quorvel_ns {

/// The project's authorisation groups, every one of them, with the label of the selected
/// group. The project has a fixed set of groups: none is added or removed here.
class TGlobalAuthFrm : public TBaseFrame
{
public:
    static constexpr int MaxLabelLength = 16;

    explicit TGlobalAuthFrm(QWidget* owner);
    ~TGlobalAuthFrm() override;

    Qvlogic_ns::TEditControllerAuthGroup& GetController() { return FController; }

    QGroupBox* GroupBoxGroups = nullptr;
    Vtfilterablestringtree::TVTFilterableStringTree* AuthGroups = nullptr;
    QWidget* PanelAuthGroupDetails = nullptr;
    QLineEdit* AuthLabel = nullptr;

private:
    void CreateControls();

    Bo_ns::TQXMEditCtrlBaseInit FInit;
    Qvlogic_ns::TEditControllerAuthGroup FController;
};
extern const Qvd_ns::TQVFrameClass FrameClass_TGlobalAuthFrm;

}  // namespace Quorvel_ns

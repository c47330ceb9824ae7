#pragma once

#include <QXMData/Core/EditCtrlBaseInit.h>
#include <QXMQVLogic/Console/CtrlGlobalPot.h>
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

/// The project's global potentiometers with their source pots, and below them the property
/// editors of the selected one.
class TGlobalPotFrm : public TBaseFrame
{
public:
    explicit TGlobalPotFrm(QWidget* owner);
    ~TGlobalPotFrm() override;

    void InitFrame() override;
    void ExitFrame() override;

    Qvlogic_ns::TEditControllerGlobalPot& GetController() { return FController; }
    Qxm_ctrls::TQXMEditorContainer& GetEditors() { return *FEditors; }

    QGroupBox* GroupBox1 = nullptr;
    Vtfilterablestringtree::TVTFilterableStringTree* GlobalPotList = nullptr;
    QWidget* PotEditPanel = nullptr;

private:
    void CreateControls();

    Bo_ns::TQXMEditCtrlBaseInit FInit;
    Qvlogic_ns::TEditControllerGlobalPot FController;
    std::unique_ptr<Qxm_ctrls::TQXMEditorContainer> FEditors;
};
extern const Qvd_ns::TQVFrameClass FrameClass_TGlobalPotFrm;

}  // namespace Quorvel_ns

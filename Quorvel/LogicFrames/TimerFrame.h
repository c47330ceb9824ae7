#pragma once

#include <QXMData/Core/EditCtrlBaseInit.h>
#include <QXMQVLogic/Mixing/Ctrltimers.h>
#include <QXMQVLogic/Views/EditControllerPropMan.h>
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

/// The "Timers" page of a virtual mixer: the mixer's fader-timer settings on top, its central
/// timers with the editors of the selected one below.
class TTimerFrm : public TBaseFrame
{
public:
    explicit TTimerFrm(QWidget* owner);
    ~TTimerFrm() override;

    /// The caption from the timer controller; each editor set active exactly while its
    /// controller edits.
    void UpdateFrame();
    void InitFrame() override;
    /// Clears both editor sets.
    void ExitFrame() override;

    Qvlogic_ns::TEditControllerTimer& GetTimers() { return FTimers; }
    Qvlogic_ns::TEditControllerPropMan& GetProperties() { return FProperties; }
    Qxm_ctrls::TQXMEditorContainer& GetTimerEditors() { return *FTimerEditors; }
    Qxm_ctrls::TQXMEditorContainer& GetMixerEditors() { return *FMixerEditors; }

    QWidget* Panel3 = nullptr;
    QGroupBox* GroupBox1 = nullptr;
    Vtfilterablestringtree::TVTFilterableStringTree* TimerList = nullptr;
    QGroupBox* GroupBox2 = nullptr;
    QWidget* Panel5 = nullptr;

private:
    void CreateControls();

    Bo_ns::TQXMEditCtrlBaseInit FInit;
    Qvlogic_ns::TEditControllerTimer FTimers;
    std::unique_ptr<Qxm_ctrls::TQXMEditorContainer> FTimerEditors;
    Qvlogic_ns::TEditControllerPropMan FProperties;
    std::unique_ptr<Qxm_ctrls::TQXMEditorContainer> FMixerEditors;
};
extern const Qvd_ns::TQVFrameClass FrameClass_TTimerFrm;

}  // namespace Quorvel_ns

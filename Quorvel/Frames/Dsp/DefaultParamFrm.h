#pragma once

#include <QXMData/Core/EditCtrlBaseInit.h>
#include <Quorvel/Frames/BaseFrame.h>

#include <memory>

class QGroupBox;
class QSplitter;

namespace Vtfilterablestringtree {
class TVTFilterableStringTree;
}  // namespace Vtfilterablestringtree

namespace Qvlogic_ns {
class TEditControllerChParamDefault;
}  // namespace Qvlogic_ns

namespace Quorvel_ns {

class TDSPPluginCfgFrm;

/// The defaults new fader channels take for each DSP function and instance: the list of
/// default plug-ins at the left, their parameters in a plug-in configuration frame at the
/// right; the controller applies every change to all selected defaults with undo.
class TDefaultParamFrm : public TBaseFrame
{
public:
    explicit TDefaultParamFrm(QWidget* owner);
    ~TDefaultParamFrm() override;

    Qvlogic_ns::TEditControllerChParamDefault& GetController() { return *FController; }
    TDSPPluginCfgFrm& GetConfigFrame() { return *FConfig; }

    QWidget* Panel1 = nullptr;
    QGroupBox* GroupBox1 = nullptr;
    QWidget* Panel4 = nullptr;
    Vtfilterablestringtree::TVTFilterableStringTree* VSTDefaultParams = nullptr;
    QSplitter* Splitter1 = nullptr;
    QWidget* Panel2 = nullptr;
    QGroupBox* GroupBox2 = nullptr;

private:
    void CreateControls();

    std::unique_ptr<Bo_ns::TQXMEditCtrlBaseInit> FInit;
    std::unique_ptr<Qvlogic_ns::TEditControllerChParamDefault> FController;
    TDSPPluginCfgFrm* FConfig = nullptr;
};
/// "Channel Parameter Defaults" of the virtual mixer's frame.
extern const Qvd_ns::TQVFrameClass FrameClass_TDefaultParamFrm;

}  // namespace Quorvel_ns

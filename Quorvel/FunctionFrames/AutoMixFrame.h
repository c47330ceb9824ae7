#pragma once

#include <QXMData/Core/EditCtrlBaseInit.h>
#include <QXMQVLogic/Dsp/Ctrlautomixgroup.h>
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

class TDSPPluginCfgFrm;

/// The "Automix" page of a virtual mixer: the mixer's own automix properties on top, its
/// automix groups on the left and the editors of the selected group on the right.
class TAutoMixFrm : public TBaseFrame
{
public:
    explicit TAutoMixFrm(QWidget* owner);
    ~TAutoMixFrm() override;

    /// Both editor containers active exactly while the property view edits.
    void UpdateFrame();
    void InitFrame() override;
    /// Both containers cleared.
    void ExitFrame() override;

    Qvlogic_ns::TEditControllerPropMan& GetProperties() { return FProperties; }
    Qvlogic_ns::TEditControllerAutoMixGroup& GetGroups() { return FGroups; }
    Qxm_ctrls::TQXMEditorContainer& GetMixerEditors() { return *FMixerEditors; }
    Qxm_ctrls::TQXMEditorContainer& GetGroupEditors() { return *FGroupEditors; }
    /// The plug-in parameters of the selected group; the frame owns it as its child.
    TDSPPluginCfgFrm& GetPluginFrame() { return *FPluginFrame; }
    /// Hands the plug-in of the selected automix group, or nothing, to the plug-in frame.
    void ShowGroupPlugin(const Bo_ns::TObjectsList& selection);

    QWidget* Panel6 = nullptr;
    QGroupBox* GroupBox1 = nullptr;
    Vtfilterablestringtree::TVTFilterableStringTree* VSTAMXGroups = nullptr;
    QGroupBox* GroupBox2 = nullptr;

private:
    void CreateControls();

    Qvlogic_ns::TEditControllerPropMan FProperties;
    std::unique_ptr<Qxm_ctrls::TQXMEditorContainer> FMixerEditors;
    Bo_ns::TQXMEditCtrlBaseInit FInit;
    Qvlogic_ns::TEditControllerAutoMixGroup FGroups;
    std::unique_ptr<Qxm_ctrls::TQXMEditorContainer> FGroupEditors;
    TDSPPluginCfgFrm* FPluginFrame = nullptr;
};
extern const Qvd_ns::TQVFrameClass FrameClass_TAutoMixFrm;

}  // namespace Quorvel_ns

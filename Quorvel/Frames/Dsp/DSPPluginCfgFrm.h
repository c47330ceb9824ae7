#pragma once

#include <QXMData/Core/ObjectsList.h>
#include <Quorvel/Frames/BaseFrame.h>

#include <cstdint>

class QPushButton;

namespace Qvlogic_ns {
class IQXMDSPPluginEditor;
}  // namespace Qvlogic_ns

namespace Quorvel_ns {

/// The parameters of the DSP plug-ins selected in a host frame's list, written through the
/// host controller's plug-in editor. The host hands in its selection on every change; the
/// reset button brings the selected plug-ins back to their firmware defaults.
class TDSPPluginCfgFrm : public TBaseFrame
{
public:
    TDSPPluginCfgFrm(QWidget* owner, Qvlogic_ns::IQXMDSPPluginEditor* editor);
    ~TDSPPluginCfgFrm() override;

    /// Takes the host's selection: list objects holding the plug-ins as edit objects.
    void Rebuild(const Bo_ns::TObjectsList& list);
    /// The selection the frame shows.
    const Bo_ns::TObjectsList& GetPlugins() const { return FPlugins; }

    QWidget* Panel3 = nullptr;
    QPushButton* Button1 = nullptr;
    QWidget* Panel5 = nullptr;

private:
    void Button1Click();

    Qvlogic_ns::IQXMDSPPluginEditor* FEditor = nullptr;
    Bo_ns::TObjectsList FPlugins;
    /// The tag of the control that last had the focus; -1 for none.
    std::int32_t FFocusedTag = -1;
};
extern const Qvd_ns::TQVFrameClass FrameClass_TDSPPluginCfgFrm;

}  // namespace Quorvel_ns

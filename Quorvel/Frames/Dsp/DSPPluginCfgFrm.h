#pragma once

#include <Quorvel/Frames/BaseFrame.h>

#include <cstdint>
#include <vector>

class QPushButton;

namespace Bo_ns {
class TObjectsList;
}  // namespace Bo_ns

namespace Qvlogic_ns {
class IQXMDSPPluginEditor;
}  // namespace Qvlogic_ns

namespace Quorvel_ns {

/// Edits the parameters of the DSP plug-ins selected in a host's list: one control per
/// parameter description of their kind, built again on every selection change; a change goes
/// at once to the host's controller, which applies it to every selected plug-in.
class TDSPPluginCfgFrm : public TBaseFrame
{
public:
    TDSPPluginCfgFrm(QWidget* owner, Qvlogic_ns::IQXMDSPPluginEditor* editor);
    ~TDSPPluginCfgFrm() override;

    /// Builds the controls of the listed plug-ins: none when they are of several kinds, when
    /// the list is empty or when the kind has no table entry.
    void Rebuild(const Bo_ns::TObjectsList& list);
    /// "Reset parameters to firmware default".
    void Button1Click();

    /// The built controls in build order, with their tags (first list id × 256 + index).
    struct TBuiltControl
    {
        QWidget* Control = nullptr;
        /// The widget that takes the focus: the control, or the list inside a group box.
        QWidget* FocusTarget = nullptr;
        std::int32_t Tag = -1;
    };
    const std::vector<TBuiltControl>& GetControls() const { return FControls; }
    std::int32_t GetRememberedTag() const { return FRememberedTag; }

    QWidget* Panel3 = nullptr;
    QPushButton* Button1 = nullptr;
    QWidget* Panel5 = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void FreeControls();
    void Add(QWidget* control, QWidget* focusTarget, std::int32_t tag, bool recordsFocus);
    void SendParameter(std::int32_t tag, std::int32_t value);

    Qvlogic_ns::IQXMDSPPluginEditor* FEditor = nullptr;
    std::vector<TBuiltControl> FControls;
    std::int32_t FRememberedTag = -1;
};
/// Made by its hosts with their controller's editor interface only: the class has no
/// creator.
extern const Qvd_ns::TQVFrameClass FrameClass_TDSPPluginCfgFrm;

}  // namespace Quorvel_ns

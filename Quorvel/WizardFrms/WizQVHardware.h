#pragma once

#include <Quorvel/WizardFrms/WizardBase.h>

class QGroupBox;

namespace Qvd_ns {
class IIOUnit;
class TQXMUnitPainter;
}  // namespace Qvd_ns

namespace Qvlogic_ns {
class TEditControllerWizard;
}  // namespace Qvlogic_ns

namespace Quorvel_ns {

/// The wizard page "Hardware": the wizard data's hardware properties in property editors,
/// beside a preview of the console and its fader-frame options "Split" and "Flat".
class TWizQVHardwareFrm : public TQVWizardBase
{
public:
    static constexpr std::uint32_t PreviewBackground = 0x666666;
    static constexpr int SplitFaderMinimum = 4;

    explicit TWizQVHardwareFrm(QWidget* owner);
    ~TWizQVHardwareFrm() override;

    /// The Vazeravire mode has a hardware frame of its own.
    bool SetupEditorContainer(Qxm_ctrls::TQXMEditorContainer& container) override;
    QWidget* GetEditorHost() override;
    /// Lays the page out for the wizard mode, draws the preview and loads the options.
    void InitFrame() override;

    void UpdatePreview();
    void LoadOptions();
    void ckbFlatFaderFrameClick();
    void ckbSplitFaderFrameClick();
    /// A hardware property changed through the editors refreshes the page; switching the PC
    /// TFT view software asks first what becomes of the I/O module at the TFT port.
    void OnActionState(Qxm_ctrls::TQXMEditCtrlDragObject* params,
                       Qxm_ctrls::TQXMECActionState state,
                       Qxm_ctrls::TQXMEditControllerAction actionID);
    /// The I/O configuration of the unit an editor asked for, in a popup of its own.
    void OnQueryObject(Qvd_ns::IIOUnit* unit);

    /// The unit the preview shows; none without one.
    Bo_ns::IBlockObject* GetShownUnit() const { return FShownUnit; }

    QWidget* PropertiesContainer = nullptr;
    QWidget* SubClientPanel = nullptr;
    QGroupBox* gbConsole = nullptr;
    QWidget* ConsoleOptionPanel = nullptr;
    QCheckBox* ckbSplitFaderFrame = nullptr;
    QCheckBox* ckbFlatFaderFrame = nullptr;
    QWidget* PainterPanel = nullptr;
    Qvd_ns::TQXMUnitPainter* Painter = nullptr;

protected:
    /// The hooks go with the page: the wizard controller outlives it.
    void ExitFrame() override;

private:
    std::uint8_t WizMode() const;
    /// The editors' controller when it is the wizard controller; none otherwise.
    Qvlogic_ns::TEditControllerWizard* EditorsWizard();
    void AskPCTFTViewChange(Qxm_ctrls::TQXMEditCtrlDragObject& params);
    Bo_ns::IBlockObject* FShownUnit = nullptr;
};

extern const Qvd_ns::TQVFrameClass FrameClass_TWizQVHardwareFrm;

}  // namespace Quorvel_ns

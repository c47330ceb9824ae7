#pragma once

#include <Quorvel/WizardFrms/WizardBase.h>

class QGroupBox;

namespace Qvd_ns {
class TQXMUnitPainter;
}  // namespace Qvd_ns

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

private:
    std::uint8_t WizMode() const;
    Bo_ns::IBlockObject* FShownUnit = nullptr;
};

extern const Qvd_ns::TQVFrameClass FrameClass_TWizQVHardwareFrm;

}  // namespace Quorvel_ns

#pragma once

#include <Platform/Text/UString.h>
#include <Quorvel/Frames/BaseFrame.h>

#include <cstdint>
#include <vector>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QScrollArea;
class QSlider;

namespace Qvd_ns {
class IBaseDevice;
class IIOUnit;
}  // namespace Qvd_ns

namespace Qvlogic_ns {
class TEditControllerConsoleUnit;
}  // namespace Qvlogic_ns

namespace Quorvel_ns {

/// The options of one console module, edited through the console-unit controller: its type,
/// fader number and access group, its description and, for a fader module, its fader speed.
/// The database chooses which option panels a module shows; a unit outside every mixer or
/// without options says so. Embedded in the console frame.
class TPanelOptionsFrmNet : public TBaseFrame
{
public:
    static constexpr int MaxDescription = 16;
    /// The stored fader speed of the "fast" position.
    static constexpr std::uint8_t FastFaderSpeed = 7;
    /// The key terms that admit the panels of a fader module and of any other module.
    static constexpr char16_t FaderPanelsKey[] = u"UNIT_OPTION_PANELS_FADER";
    static constexpr char16_t ControlPanelsKey[] = u"UNIT_OPTION_PANELS_CONTROL";

    explicit TPanelOptionsFrmNet(QWidget* owner);
    ~TPanelOptionsFrmNet() override;

    /// The controller the changes go through; its label editor is Description.
    void SetController(Qvlogic_ns::TEditControllerConsoleUnit* controller);
    void SetDevice(Qvd_ns::IBaseDevice* device);
    /// The module shown; none (also for a unit that is gone) shows "Please select a unit".
    void SetUnit(Qvd_ns::IIOUnit* unit);
    Qvd_ns::IIOUnit* GetUnit() const { return FUnit; }
    /// Fills the shown panels from the unit again.
    void Refresh();
    /// The names of the panels the unit shows, in order.
    std::vector<Platform::UString> UpdatePanelList();
    const std::vector<Platform::UString>& GetPanelList() const { return FPanels; }

    void FaderSpeedChange();
    void InvertFaderClick();
    void ZeroDbAtTopClick();
    /// Fills the panel from the unit as it is placed.
    void ShowSubPanel(QWidget* panel) override;

    QGroupBox* GroupBox1 = nullptr;
    QScrollArea* ScrollBox1 = nullptr;
    QWidget* OP_Common = nullptr;
    QLabel* ModuleType = nullptr;
    QLabel* ModuleID = nullptr;
    QComboBox* cbAccessGroup = nullptr;
    QWidget* OP_Description = nullptr;
    QLineEdit* Description = nullptr;
    QWidget* OP_FaderInvert = nullptr;
    QCheckBox* InvertFader = nullptr;
    QWidget* OP_FaderZeroTop = nullptr;
    QCheckBox* ZeroDbAtTop = nullptr;
    QWidget* OP_FaderSpeed = nullptr;
    QSlider* FaderSpeed = nullptr;
    QWidget* OP_NoMixer = nullptr;
    QWidget* OP_NoPanel = nullptr;
    QWidget* OP_NoOptions = nullptr;
    QWidget* OP_ModID = nullptr;
    QLineEdit* UnitModID = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    /// Stacks the panels of the list, hides the others.
    void ShowPanels();
    QWidget* PanelNamed(const Platform::UString& name) const;
    /// The unit's property as a number; 0 without it.
    std::uint32_t UnitValue(const char16_t* name) const;
    void ChangeFlag(QCheckBox* box, const char16_t* name);

    Qvlogic_ns::TEditControllerConsoleUnit* FController = nullptr;
    Qvd_ns::IBaseDevice* FDevice = nullptr;
    Qvd_ns::IIOUnit* FUnit = nullptr;
    std::vector<Platform::UString> FPanels;
    std::vector<QWidget*> FAllPanels;
    QWidget* FContent = nullptr;
    bool FFilling = false;
};
extern const Qvd_ns::TQVFrameClass FrameClass_TPanelOptionsFrmNet;

}  // namespace Quorvel_ns

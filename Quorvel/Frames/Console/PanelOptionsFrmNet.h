#pragma once

#include <QXMData/Core/ObjectsList.h>
#include <Quorvel/Frames/BaseFrame.h>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QScrollArea;
class QSlider;

namespace Qvd_ns {
class IBaseDevice;
class IIOUnit;
class IVirtualMixer;
}  // namespace Qvd_ns

namespace Qxm_ctrls {
class TQXMEditCtrlDragObject;
}  // namespace Qxm_ctrls

namespace Qxmlogicfrm {
class TQXMLogicLink;
}  // namespace Qxmlogicfrm

namespace Qvlogic_ns {
class TEditControllerConsoleUnit;
}  // namespace Qvlogic_ns

namespace Quorvel_ns {

class TPropertyFrm;
class TXMLGUIFrm;

/// The options of one unit of a console (a fader module, a key panel or another control
/// unit): the option panels the hardware database names for its part, stacked; every change
/// goes through the console unit controller.
///
/// Main thread only.
class TPanelOptionsFrmNet : public TBaseFrame
{
public:
    /// The stored fader speed of the "fast" position.
    static constexpr std::uint8_t FastFaderSpeed = 7;
    /// The item role of cbModes that holds a variant's mode id.
    static constexpr int ModeIDRole = 0x0101;
    /// The variant whose mute condition mutes the module by itself.
    static constexpr std::uint32_t AutoMuteMode = 3924;

    explicit TPanelOptionsFrmNet(QWidget* owner);
    ~TPanelOptionsFrmNet() override;

    void InitFrame() override;
    void ExitFrame() override;
    void ShowSubPanel(QWidget* panel) override;
    void SubPanelVisibilityChanged(QWidget* panel, bool visible) override;

    /// The description edit becomes the controller's label editor.
    void SetController(Qvlogic_ns::TEditControllerConsoleUnit* controller);
    Qvlogic_ns::TEditControllerConsoleUnit* GetController() const { return FController; }
    /// None empties the default view list.
    void SetDevice(Qvd_ns::IBaseDevice* device);
    Qvd_ns::IBaseDevice* GetDevice() const { return FDevice; }
    /// A unit that is no live block object counts as none.
    void SetUnit(Qvd_ns::IIOUnit* unit);
    Qvd_ns::IIOUnit* GetUnit() const { return FUnit; }
    void Refresh();
    /// The panel names of the last layout.
    const Bo_ns::TObjectsList& GetPanelList() const { return FPanelList; }
    TPropertyFrm& GetPropertyFrame() { return *FProps; }
    /// Made when OP_XMLOpt first shows; null before.
    TXMLGUIFrm* GetXMLOptions() const { return FXMLOptions; }

    QGroupBox* GroupBox1 = nullptr;
    QScrollArea* ScrollBox1 = nullptr;
    QWidget* OP_Common = nullptr;
    QLineEdit* ModuleType = nullptr;
    QLineEdit* ModuleID = nullptr;
    QComboBox* cbAccessGroup = nullptr;
    QWidget* OP_Description = nullptr;
    QLineEdit* Description = nullptr;
    QWidget* OP_Location = nullptr;
    QComboBox* cbLocation = nullptr;
    QWidget* OP_Mode = nullptr;
    /// Each variant carries its function-block bits, and its mode id under ModeIDRole.
    QComboBox* cbModes = nullptr;
    QWidget* OP_FaderInvert = nullptr;
    QCheckBox* InvertFader = nullptr;
    QWidget* OP_FaderZeroTop = nullptr;
    QCheckBox* ZeroDbAtTop = nullptr;
    QWidget* OP_FaderSpeed = nullptr;
    /// 0 slow, 1 fast.
    QSlider* FaderSpeed = nullptr;
    QWidget* OP_NoMixer = nullptr;
    QWidget* OP_NoPanel = nullptr;
    QWidget* OP_NoOptions = nullptr;
    QWidget* OP_MuteCondition = nullptr;
    QLabel* Label14 = nullptr;
    /// The unit's mute logic 0.
    Qxmlogicfrm::TQXMLogicLink* MuteCondition2 = nullptr;
    /// Opens the logic sources for MuteCondition2.
    QPushButton* Button1 = nullptr;
    QWidget* OP_EncoderBus = nullptr;
    QComboBox* CBEncoderBus = nullptr;
    QLabel* LblEncBusRange = nullptr;
    QPushButton* BtnRenameEncBus = nullptr;
    QWidget* OP_DefaultView = nullptr;
    QComboBox* DefaultViewBox = nullptr;
    QLineEdit* DefaultFaderViewNotice = nullptr;
    QLabel* Label21 = nullptr;
    QComboBox* AccessViewBox = nullptr;
    QWidget* OP_TFTGroup = nullptr;
    QComboBox* TFTGroupBox = nullptr;
    QWidget* OP_Props = nullptr;
    QWidget* OP_ControllerConnect = nullptr;
    /// Each controller port carries its unit (high half) and port (low half); its "Tag" is the
    /// module's port cabled to the connected one, 0 when none is.
    QComboBox* CtrlrSelectBox = nullptr;
    QWidget* OP_XMLOpt = nullptr;
    QWidget* OP_ModID = nullptr;
    QLineEdit* UnitModID = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    /// Stretches the panels and their full-width controls to the visible width.
    void FitToWidth();
    QWidget* AddPanel(const char* name, int height);
    QLineEdit* AddEdit(QWidget* panel, const char* name, const char* caption, int top);
    QLabel* AddNote(const char* name, const char* text);
    void UpdatePanelList();
    /// The caption label goes to captionLabel when given.
    QComboBox* AddCombo(QWidget* panel,
                        const char* name,
                        const char* caption,
                        QLabel** captionLabel = nullptr);
    /// The items of the unit's item property, its own selected; empty without a unit.
    void FillItems(QComboBox* combo, const char16_t* property);
    void ShowDefaultView();
    /// The selected item becomes the unit's property.
    void ItemSelect(QComboBox* combo, const char16_t* property);
    /// The virtual mixer the shown unit belongs to; none without one.
    Qvd_ns::IVirtualMixer* UnitMixer() const;
    /// The variants of the unit's part the controller lets it take.
    void FillModes();
    void ModeSelect();
    /// The buses a fader unit's encoders may start at; the bus given is selected.
    void FillEncoderBuses(std::uint32_t bus);
    void ShowEncoderBusRange();
    /// The unit's number of encoders.
    std::uint32_t EncoderCount() const;
    void EncoderBusSelect();
    void RenameEncoderBusClick();
    void InvertFaderClick();
    void ZeroDbAtTopClick();
    void FaderSpeedChange();
    /// The controller ports the module may be cabled to, the connected one selected.
    void FillControllerUnits();
    void ControllerSelect();
    void ShowMuteCondition();
    /// A logic dropped on MuteCondition2 becomes the unit's mute logic 0.
    void MuteConditionChange();
    void SelectMuteConditionClick();
    /// A change of the XML options that switches the unit's mode bits rebuilds what the
    /// console unit controller lists: it sleeps through the change and wakes after it.
    void XMLOptionsActionState(Qxm_ctrls::TQXMEditCtrlDragObject* params,
                               std::int32_t state,
                               std::int32_t actionID);

    Qvlogic_ns::TEditControllerConsoleUnit* FController = nullptr;
    Qvd_ns::IBaseDevice* FDevice = nullptr;
    Qvd_ns::IIOUnit* FUnit = nullptr;
    Bo_ns::TObjectsList FPanelList;
    /// A child of OP_Props.
    TPropertyFrm* FProps = nullptr;
    /// A child of OP_XMLOpt.
    TXMLGUIFrm* FXMLOptions = nullptr;
    /// While a mode-bits change of the XML options runs, with the console asleep.
    bool FXMLOptionsChanging = false;
};

extern const Qvd_ns::TQVFrameClass FrameClass_TPanelOptionsFrmNet;

}  // namespace Quorvel_ns

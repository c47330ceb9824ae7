#pragma once

#include <QXMQVLogic/Views/EditControllerPropMan.h>
#include <Quorvel/Frames/BaseFrame.h>

#include <array>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QPushButton;

namespace Qxmlogicfrm {
class TQXMLogicLink;
}  // namespace Qxmlogicfrm

namespace Quorvel_ns {

/// The "Operation Mode" page of a virtual mixer: its listening, bus, off-air, channel, access
/// and motor-fader options. Every control writes its property of the mixer as one undo step;
/// showing the mixer's values writes nothing.
class TMixerOptionsFrm : public TBaseFrame
{
public:
    static constexpr std::size_t BoxCount = 21;

    explicit TMixerOptionsFrm(QWidget* owner);
    ~TMixerOptionsFrm() override;

    Qvlogic_ns::TEditControllerPropMan& GetController() { return FController; }

    /// Shows the values of element 0 of the selection; without one every box is cleared.
    void Refresh(const Bo_ns::TObjectsList& selection);

    // The handlers of the form.
    /// The box's state for its property of the binding table.
    void BoxClick(QCheckBox* box);
    void ExtendLogicIDChange();
    void cbSelectorSelect();
    /// Points the logic-source picker at "ExtendChOn" of the mixer and shows it.
    void Button1Click();

    QGroupBox* GroupBox1 = nullptr;
    QCheckBox* ckbMix = nullptr;
    QCheckBox* ckbCueReset = nullptr;
    QCheckBox* ckbCueResetChannel = nullptr;
    QCheckBox* ckbCueReturn = nullptr;
    QCheckBox* ckbAFLFaderOn = nullptr;
    QCheckBox* AFL1Box = nullptr;
    QGroupBox* GroupBox2 = nullptr;
    QCheckBox* ckbPrepReset = nullptr;
    QGroupBox* GroupBox3 = nullptr;
    QCheckBox* PGM2FollowsBox = nullptr;
    QGroupBox* GroupBox4 = nullptr;
    QCheckBox* BlockOffAirOffBox = nullptr;
    QCheckBox* BoxOffAirOffFaderDown = nullptr;
    QCheckBox* BoxOffAirIgnoreFS = nullptr;
    QGroupBox* GroupBox5 = nullptr;
    QCheckBox* PFL2MixBox = nullptr;
    QCheckBox* PFL2ResetBox = nullptr;
    QCheckBox* PFL2ResetChBox = nullptr;
    QCheckBox* PFL2ReturnBox = nullptr;
    QCheckBox* AFL2Box = nullptr;
    QCheckBox* DJ_PFL = nullptr;
    QGroupBox* GroupBox6 = nullptr;
    Qxmlogicfrm::TQXMLogicLink* ExtendLogic = nullptr;
    QPushButton* Button1 = nullptr;
    QCheckBox* BoxSharedChannelsOn = nullptr;
    QCheckBox* BoxReadyFlash = nullptr;
    QGroupBox* GroupBox7 = nullptr;
    QComboBox* cbSelector = nullptr;
    QGroupBox* GroupBox8 = nullptr;
    QCheckBox* ckEnableBackPress = nullptr;
    QCheckBox* ckEnableZeroDBLatch = nullptr;

    /// Every box of the binding table, in its order.
    const std::array<QCheckBox*, BoxCount>& Boxes() const { return FBoxes; }
    /// The property the box shows and writes.
    static const char16_t* PropertyOf(std::size_t boxIndex);

private:
    void CreateControls();

    Qvlogic_ns::TEditControllerPropMan FController;
    std::array<QCheckBox*, BoxCount> FBoxes{};
    /// Refresh sets the controls; their signals must not write back then.
    bool FRefreshing = false;
};
extern const Qvd_ns::TQVFrameClass FrameClass_TMixerOptionsFrm;

}  // namespace Quorvel_ns

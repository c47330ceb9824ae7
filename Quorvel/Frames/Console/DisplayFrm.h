#pragma once

#include <QXMQVLogic/Keys/CtrlDisplay.h>
#include <Quorvel/Frames/BaseFrame.h>

class QCheckBox;

namespace Qxmconfigctrls {
class TQXMComboBox;
}  // namespace Qxmconfigctrls
class QGroupBox;
class QLabel;
class QScrollArea;

namespace Quorvel_ns {

/// The options of one display of a console unit: which option panels show is the hardware
/// database's choice ("FRAME_DISPLAY_EDIT"), handed to the frame as its source list; the
/// display edited is the display controller's first selected object, whose context is the
/// unit the console frame selected.
///
/// Main thread only.
class TDisplayFrm : public TBaseFrame
{
public:
    explicit TDisplayFrm(QWidget* owner);
    ~TDisplayFrm() override;

    void ShowSubPanel(QWidget* panel) override;

    Qvlogic_ns::TEditControllerDisplay& GetController() { return FDisplay; }

    QGroupBox* GroupBox1 = nullptr;
    QScrollArea* ScrollBox1 = nullptr;
    QWidget* DOP_DisplayInfo = nullptr;
    QLabel* lblDisplayInfo = nullptr;
    QWidget* DOP_FaderDisplay = nullptr;
    QCheckBox* CBIndepDisplay = nullptr;
    QWidget* DOP_CentralDisplay = nullptr;
    QCheckBox* FollowMenuBox = nullptr;
    Qxmconfigctrls::TQXMComboBox* DisplayModeBox = nullptr;

protected:
    void DoSetSourceList(const Bo_ns::TObjectsList& list) override;

private:
    /// After every selection change of the display controller.
    void DisplaySelectChanged();
    /// Fills the panels for no display, whichever of them shows.
    void ShowNoDisplay();
    void CBIndepDisplayClick();
    void FollowMenuBoxClick();

    Qvlogic_ns::TEditControllerDisplay FDisplay;
};

extern const Qvd_ns::TQVFrameClass FrameClass_TDisplayFrm;

}  // namespace Quorvel_ns

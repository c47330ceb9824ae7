#pragma once

#include <Quorvel/Frames/BaseFrame.h>

#include <memory>

class QCheckBox;
class QGroupBox;
class QLabel;
class QScrollArea;

namespace Qxm_ctrls {
class TQXMEditControllerBase;
}  // namespace Qxm_ctrls

namespace Qvlogic_ns {
class TEditControllerDisplay;
}  // namespace Qvlogic_ns

namespace Quorvel_ns {

/// The options of the display selected in the console frame: its name, whether it differs
/// from the module's default display and whether it follows the menu. Embedded in the console
/// frame, whose console-unit controller its display controller follows.
class TDisplayFrm : public TBaseFrame
{
public:
    explicit TDisplayFrm(QWidget* owner);
    ~TDisplayFrm() override;

    /// The controller whose selected display the frame shows.
    void SetMaster(Qxm_ctrls::TQXMEditControllerBase* master);
    /// Fills the controls from the display controller's display.
    void Refresh();
    void CBIndepDisplayClick();
    void FollowMenuBoxClick();

    Qvlogic_ns::TEditControllerDisplay& GetDisplayController() { return *FDisplay; }

    QGroupBox* GroupBox1 = nullptr;
    QScrollArea* ScrollBox1 = nullptr;
    QWidget* DOP_DisplayInfo = nullptr;
    QLabel* lblDisplayInfo = nullptr;
    QWidget* DOP_FaderDisplay = nullptr;
    QCheckBox* CBIndepDisplay = nullptr;
    QWidget* DOP_CentralDisplay = nullptr;
    QCheckBox* FollowMenuBox = nullptr;

private:
    std::unique_ptr<Qvlogic_ns::TEditControllerDisplay> FDisplay;
    bool FFilling = false;
};
extern const Qvd_ns::TQVFrameClass FrameClass_TDisplayFrm;

}  // namespace Quorvel_ns

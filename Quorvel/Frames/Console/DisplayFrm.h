#pragma once

#include <QXMQVLogic/Keys/CtrlDisplay.h>
#include <Quorvel/Frames/BaseFrame.h>

#include <memory>

class QCheckBox;

namespace Bo_ns {
class TQXMEditCtrlBaseInit;
}  // namespace Bo_ns

namespace Qvlogic_ns {
class TEditControllerDisplayLine;
}  // namespace Qvlogic_ns

namespace Vtfilterablestringtree {
class TVTFilterableStringTree;
}  // namespace Vtfilterablestringtree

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
    /// The lines of the display the display controller selected.
    Qvlogic_ns::TEditControllerDisplayLine& GetLineController() { return *FLines; }

    QGroupBox* GroupBox1 = nullptr;
    QScrollArea* ScrollBox1 = nullptr;
    QWidget* DOP_DisplayInfo = nullptr;
    QLabel* lblDisplayInfo = nullptr;
    QWidget* DOP_FaderDisplay = nullptr;
    QCheckBox* CBIndepDisplay = nullptr;
    /// The line controller's view.
    Vtfilterablestringtree::TVTFilterableStringTree* VSTLineMode = nullptr;
    QWidget* DOP_CentralDisplay = nullptr;
    QCheckBox* FollowMenuBox = nullptr;
    Qxmconfigctrls::TQXMComboBox* DisplayModeBox = nullptr;

protected:
    void DoSetSourceList(const Bo_ns::TObjectsList& list) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    /// The panels take the visible width.
    void FitToWidth();
    /// After every selection change of the display controller.
    void DisplaySelectChanged();
    /// Fills the panels for no display, whichever of them shows.
    void ShowNoDisplay();
    void CBIndepDisplayClick();
    void FollowMenuBoxClick();

    Qvlogic_ns::TEditControllerDisplay FDisplay;
    std::unique_ptr<Bo_ns::TQXMEditCtrlBaseInit> FLinesInit;
    std::unique_ptr<Qvlogic_ns::TEditControllerDisplayLine> FLines;
};

extern const Qvd_ns::TQVFrameClass FrameClass_TDisplayFrm;

}  // namespace Quorvel_ns

#pragma once

#include <Platform/Ui/Action.h>
#include <QXMData/Core/EditCtrlBaseInit.h>
#include <QXMQVLogic/Audio/Ctrlfixedproc.h>
#include <QXMQVLogic/Dsp/Ctrldsppluginsavail.h>
#include <QXMQVLogic/Dsp/Ctrlfixedprocfct.h>
#include <QXMQVLogic/QVControls/EditCtrlInitRecords.h>
#include <Quorvel/Frames/BaseFrame.h>

class QAction;
class QCheckBox;
class QGroupBox;
class QLineEdit;
class QMenu;
class QPushButton;
class QRadioButton;
class QToolButton;

namespace Qvd_ns {
class IAudio;
class IBaseDevice;
class IFixedProcFct;
}  // namespace Qvd_ns

namespace Qxmaudiofrm {
class TQXMAudioLink;
}  // namespace Qxmaudiofrm

namespace Vtfilterablestringtree {
class TVTFilterableStringTree;
}  // namespace Vtfilterablestringtree

namespace Quorvel_ns {

/// The "Fixed Processing" page of an audio system: its fixed processings, the selected one's
/// label, source, stereo flag and where its parameters come from after a firmware start, and
/// its chain of DSP functions edited against the functions the device offers for it.
class TFixedProcFrm : public TBaseFrame
{
public:
    static constexpr int MaxLabelLength = 16;
    /// Called to configure a chain function: the DSP parameter form, modal.
    using TConfigureHook = std::function<void(Qvd_ns::IFixedProcFct* function)>;

    explicit TFixedProcFrm(QWidget* owner);
    ~TFixedProcFrm() override;

    /// Caption from the fixed-processing controller.
    void UpdateFrame();
    void InitFrame() override;
    /// A fixed processing is selected by its position and shown; other objects are ignored.
    void SelectObject(Bo_ns::IBlockObject* object) override;

    /// The controller's selection into "Edit Fixed Processing"; writes nothing.
    void Refresh(const Bo_ns::TObjectsList& objects);

    void FPStereoClick();
    void FPSourceIDChange();
    void rbParamTBClick();

    Qvlogic_ns::TEditControllerFixedProc& GetController() { return FController; }
    Qvlogic_ns::TEditControllerFixedProcFct& GetFunctions() { return FFunctions; }
    Qvlogic_ns::TEditControllerDSPPluginsAvail& GetAvailable() { return FAvailable; }
    /// What the last context resolution kept: the tree's audio system and its device, whose
    /// DSP function table the available list shows.
    Qvd_ns::IAudio* GetAudio() const { return FAudio; }
    Qvd_ns::IBaseDevice* GetCatalogue() const { return FCatalogue; }
    /// Tests put a scripted form in place of the modal parameter form.
    void SetConfigureHook(TConfigureHook hook) { FConfigure = std::move(hook); }

    QGroupBox* GroupBox1 = nullptr;
    Vtfilterablestringtree::TVTFilterableStringTree* VSTFixedFcts = nullptr;
    QPushButton* Button2 = nullptr;
    QPushButton* Button3 = nullptr;
    QMenu* PopupMenu1 = nullptr;
    QAction* Add1 = nullptr;
    QAction* Remove1 = nullptr;
    QAction* Cut1 = nullptr;
    QAction* Copy1 = nullptr;
    QAction* Paste1 = nullptr;
    QGroupBox* GroupBox2 = nullptr;
    QLineEdit* FPLabelEdit = nullptr;
    Qxmaudiofrm::TQXMAudioLink* FPSource = nullptr;
    QPushButton* Button1 = nullptr;
    QCheckBox* FPStereo = nullptr;
    QRadioButton* rbParamTB = nullptr;
    QRadioButton* rbParamFW = nullptr;
    Vtfilterablestringtree::TVTFilterableStringTree* UsedFcts = nullptr;
    Vtfilterablestringtree::TVTFilterableStringTree* AvailFcts = nullptr;
    QToolButton* SpeedButton1 = nullptr;
    QToolButton* SpeedButton2 = nullptr;
    QToolButton* SpeedButton3 = nullptr;
    Platform::Ui::TImageList DSPIcons;
    Platform::Ui::TImageList MaskList;

private:
    void CreateControls();
    void CreateImages();
    void Wire();
    bool CanEdit() const;

    Qvlogic_ns::TQXMEditCtrlInitTypeSingleSource FInit;
    Bo_ns::TQXMEditCtrlBaseInit FUsedInit;
    Bo_ns::TQXMEditCtrlBaseInit FAvailInit;
    Qvlogic_ns::TEditControllerFixedProc FController;
    Qvlogic_ns::TEditControllerFixedProcFct FFunctions;
    Qvlogic_ns::TEditControllerDSPPluginsAvail FAvailable;
    Qvd_ns::IAudio* FAudio = nullptr;
    Qvd_ns::IBaseDevice* FCatalogue = nullptr;
    TConfigureHook FConfigure;
    /// Set while the controls are refreshed from the fixed processing.
    bool FUpdating = false;
};
extern const Qvd_ns::TQVFrameClass FrameClass_TFixedProcFrm;

}  // namespace Quorvel_ns

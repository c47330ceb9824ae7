#pragma once

#include <QXMQVLogic/Devices/Ctrlvmixers.h>
#include <QXMQVLogic/Mixing/Ctrlmixing.h>
#include <QXMQVLogic/QVControls/EditCtrlInitRecords.h>
#include <Quorvel/Frames/BaseFrame.h>

#include <memory>

class QAction;
class QGroupBox;
class QMenu;
class QPushButton;

namespace Qvd_ns {
class IVirtualMixer;
}  // namespace Qvd_ns

namespace Qxm_ctrls {
class TQXMEditorContainer;
}  // namespace Qxm_ctrls

namespace Qxmaudiofrm {
class TQXMAudioLink;
}  // namespace Qxmaudiofrm

namespace Qxmpotctrl {
class TQXMPotCtrl;
}  // namespace Qxmpotctrl

namespace Vtfilterablestringtree {
class TVTFilterableStringTree;
}  // namespace Vtfilterablestringtree

namespace Quorvel_ns {

/// The "Mixing Functions" page of a virtual mixer: its buses with the selected bus's
/// properties, and the mixer's two talk sources and talk attenuation.
class TMixingFrm : public TBaseFrame
{
public:
    static constexpr int LowestAttenuation = -101;
    static constexpr int DesignedHighest = 100;

    explicit TMixingFrm(QWidget* owner);
    ~TMixingFrm() override;

    Qvlogic_ns::TEditControllerMixing& GetBuses() { return FBuses; }
    Qvlogic_ns::TEditControllerVMixers& GetMixers() { return FMixers; }
    Qxm_ctrls::TQXMEditorContainer* GetEditors() { return FEditors.get(); }
    Qvd_ns::IVirtualMixer* GetMixer() const { return FMixer; }

    // The handlers of the form.
    void Talk1SrcIDChange();
    void Talk2SrcIDChange();
    /// The knob's position, negated, as the 8-bit "TalkAttenuation".
    void TalkAttenuationChange();

    /// The tree's mixer with its talk options; the pickers set up for its device.
    void UpdateFrame();
    void InitFrame() override;
    /// Clears the editors and forgets the mixer.
    void ExitFrame() override;

    QGroupBox* GroupBox1 = nullptr;
    Qxmaudiofrm::TQXMAudioLink* Talk1Src = nullptr;
    QPushButton* Talk1SrcSelect = nullptr;
    Qxmaudiofrm::TQXMAudioLink* Talk2Src = nullptr;
    QPushButton* Talk2SrcSelect = nullptr;
    Qxmpotctrl::TQXMPotCtrl* TalkAttenuation = nullptr;
    QGroupBox* GroupBox2 = nullptr;
    Vtfilterablestringtree::TVTFilterableStringTree* Buses = nullptr;
    QPushButton* btnAddPgm = nullptr;
    QPushButton* btnAddPFL = nullptr;
    QPushButton* btnAddAux = nullptr;
    QPushButton* btnAddCF = nullptr;
    QPushButton* btnDel = nullptr;
    QMenu* PopupMenu1 = nullptr;
    QAction* mnuAddPFL = nullptr;
    QAction* mnuAddPGM = nullptr;
    QAction* mnuAddAux = nullptr;
    QAction* mnuAddCF = nullptr;
    QAction* mnuDel = nullptr;
    QAction* mnuCut = nullptr;
    QAction* mnuCopy = nullptr;
    QAction* mnuPaste = nullptr;
    QWidget* PanelBusDetails = nullptr;

private:
    void CreateControls();
    void CreateMenu();
    void ShowTalkOptions();
    void TalkSourceChange(Qxmaudiofrm::TQXMAudioLink* link, const char16_t* property);

    Qvd_ns::IVirtualMixer* FMixer = nullptr;
    Bo_ns::TQXMEditCtrlBaseInit FBusInit;
    Qvlogic_ns::TQXMEditCtrlInitVM FMixerInit;
    Qvlogic_ns::TEditControllerMixing FBuses;
    Qvlogic_ns::TEditControllerVMixers FMixers;
    std::unique_ptr<Qxm_ctrls::TQXMEditorContainer> FEditors;
    /// Set while the controls show the mixer's values.
    bool FUpdating = false;
};
extern const Qvd_ns::TQVFrameClass FrameClass_TMixingFrm;

}  // namespace Quorvel_ns

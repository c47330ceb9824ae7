#pragma once

#include <QXMData/Core/EditCtrlBaseInit.h>
#include <QXMQVLogic/Audio/Ctrlaudiosourcemc.h>
#include <QXMQVLogic/Audio/Ctrldownmix.h>
#include <QXMQVLogic/QVControls/EditCtrlInitRecords.h>
#include <Quorvel/Frames/BaseFrame.h>

#include <array>

class QAction;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QRadioButton;

namespace Qxmaudiofrm {
class TQXMAudioLink;
}  // namespace Qxmaudiofrm

namespace Qxmdspinfo_ns {
struct TDSPPlugInfo;
}  // namespace Qxmdspinfo_ns

namespace Qxmpotctrl {
class TQXMPotCtrl;
}  // namespace Qxmpotctrl

namespace Vtfilterablestringtree {
class TVTFilterableStringTree;
}  // namespace Vtfilterablestringtree

namespace Quorvel_ns {

/// The "5.1 Downmix" page of an audio system: its downmixes, the selected one's label, mix
/// mode and four contribution levels as knobs in the downmix plug-in's units, and its
/// multichannel source. A stored level v is an attenuation in tenths of a dB and stands at
/// knob position -v; the knob's minimum is one past the last level and reads "Off".
class TDownMixFrm : public TBaseFrame
{
public:
    static constexpr int MaxLabelLength = 10;
    /// What a knob shows without a downmix.
    static constexpr int IdlePosition = -30;
    /// The level "Left total/Right total" gives "Surround" and "Center": -3.0 dB.
    static constexpr std::uint32_t TotalMixLevel = 30;
    /// A knob's tag indexes these and the plug-in's parameters.
    static constexpr std::array<const char16_t*, 5> PropertyNames = {u"TotalMix", u"Surround",
                                                                     u"LFE", u"Center", u"LR"};

    explicit TDownMixFrm(QWidget* owner);
    ~TDownMixFrm() override;

    /// Caption; the downmix plug-in's description; each knob's tag and range; the knobs then
    /// show the selection.
    void UpdateFrame();
    void InitFrame() override;

    /// The controller's selection: the first selected downmix into "Edit Downmix", or the
    /// group disabled and every knob at -30 without one. Writes nothing.
    void Refresh(const Bo_ns::TObjectsList& objects);

    void rbMixTotalClick();
    void rbMixLRClick();
    void PotChange(Qxmpotctrl::TQXMPotCtrl* sender);
    void PotGetValueStr(Qxmpotctrl::TQXMPotCtrl* sender, Platform::UString& text);

    Qvlogic_ns::TEditControllerDownmix& GetController() { return FController; }
    Qvlogic_ns::TEditControllerAudioSourceMC& GetSources() { return FSources; }
    const Qxmdspinfo_ns::TDSPPlugInfo* GetPluginInfo() const { return FPluginInfo; }
    /// The knob's tag; 0 for another control.
    static int TagOf(const Qxmpotctrl::TQXMPotCtrl* pot);

    QGroupBox* GroupBox1 = nullptr;
    Vtfilterablestringtree::TVTFilterableStringTree* VSTDMX = nullptr;
    QPushButton* DetectAddButton = nullptr;
    QPushButton* DetectRemoveButton = nullptr;
    QMenu* DMXListPopup = nullptr;
    QAction* mnuAdd = nullptr;
    QAction* mnuRemove = nullptr;
    QAction* COPY1 = nullptr;
    QAction* PASTE1 = nullptr;
    QAction* CUT1 = nullptr;
    QGroupBox* GroupBoxLVDetail = nullptr;
    QLineEdit* DMXLabel = nullptr;
    QGroupBox* GroupMixMode = nullptr;
    QRadioButton* rbMixTotal = nullptr;
    QRadioButton* rbMixLR = nullptr;
    QLabel* LabelDefaults = nullptr;
    Qxmpotctrl::TQXMPotCtrl* PotLR = nullptr;
    Qxmpotctrl::TQXMPotCtrl* PotCenter = nullptr;
    Qxmpotctrl::TQXMPotCtrl* PotLFE = nullptr;
    Qxmpotctrl::TQXMPotCtrl* PotSurround = nullptr;
    Vtfilterablestringtree::TVTFilterableStringTree* VSTMultiChannel = nullptr;
    Qxmaudiofrm::TQXMAudioLink* MCAudioLink = nullptr;
    QPushButton* btnMCSource = nullptr;

private:
    void CreateControls();
    std::array<Qxmpotctrl::TQXMPotCtrl*, 4> Pots() const
    {
        return {PotSurround, PotLFE, PotCenter, PotLR};
    }
    /// The property change on the selected downmix; nothing while refreshing.
    void ChangeLevel(const char16_t* name, std::uint32_t value, QObject* source);

    Bo_ns::TQXMEditCtrlBaseInit FInit;
    Qvlogic_ns::TEditControllerDownmix FController;
    Qvlogic_ns::TQXMEditCtrlInitTypeSingleSource FSourcesInit;
    Qvlogic_ns::TEditControllerAudioSourceMC FSources;
    const Qxmdspinfo_ns::TDSPPlugInfo* FPluginInfo = nullptr;
    /// Set while the controls are refreshed from the downmix.
    bool FUpdating = false;
};
extern const Qvd_ns::TQVFrameClass FrameClass_TDownMixFrm;

}  // namespace Quorvel_ns

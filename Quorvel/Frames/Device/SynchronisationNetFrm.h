#pragma once

#include <QXMQVLogic/Views/EditControllerPropMan.h>
#include <Quorvel/Frames/BaseFrame.h>

class QComboBox;
class QGroupBox;
class QRadioButton;

namespace Quorvel_ns {

/// The "Synchronisation" page of the audio system: the base sample rate and the two sync
/// sources of the device's DSP frame. A sync-source row is usable only while the fitted
/// hardware offers sources; a hint says so while the hardware design is incomplete.
class TSynchronisationNetFrm : public TBaseFrame
{
public:
    /// The answer of the device's fitting update that shows the hint.
    static constexpr std::int32_t FittingIncomplete = 3;

    explicit TSynchronisationNetFrm(QWidget* owner);
    ~TSynchronisationNetFrm() override;

    /// The controller's selection: the DSP frame's settings into the controls.
    void Refresh(const Bo_ns::TObjectsList& objects);

    void KHz48Click();
    void KHz44_1Click();
    void cbSyncSourcesSelect(QComboBox* sender);

    Qvlogic_ns::TEditControllerPropMan& GetController() { return FController; }

    QGroupBox* GroupSynchronisation = nullptr;
    QRadioButton* KHz48 = nullptr;
    QRadioButton* KHz44_1 = nullptr;
    QWidget* PanelHint = nullptr;
    QWidget* PanelSource1 = nullptr;
    QComboBox* cbSyncSources1 = nullptr;
    QWidget* PanelSource2 = nullptr;
    QComboBox* cbSyncSources2 = nullptr;

private:
    void CreateControls();
    bool CanEdit();
    void ChangeRate(bool base44);

    Qvlogic_ns::TEditControllerPropMan FController;
};
extern const Qvd_ns::TQVFrameClass FrameClass_TSynchronisationNetFrm;

}  // namespace Quorvel_ns

#pragma once

#include <QXMQVLogic/Views/EditControllerPropMan.h>
#include <Quorvel/Frames/BaseFrame.h>

#include <array>

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QRadioButton;

namespace Quorvel_ns {

/// The "Snapshot Options" page of a virtual mixer: the mixer's snapshot group, how a snapshot
/// is loaded and what mixer and channel snapshots hold. Every control writes its property of
/// the mixer as one undo step; showing the mixer's values writes nothing.
class TSnapshotOptionsFrm : public TBaseFrame
{
public:
    /// The longest snapshot group.
    static constexpr int GroupIDLength = 16;

    explicit TSnapshotOptionsFrm(QWidget* owner);
    ~TSnapshotOptionsFrm() override;

    Qvlogic_ns::TEditControllerPropMan& GetController() { return FController; }

    /// Shows the values of element 0 of the selection; without one only the group empties.
    void Refresh(const Bo_ns::TObjectsList& selection);

    // The handlers of the form.
    /// The box's state for the property its hint names.
    void cbClick(QCheckBox* box);
    /// The button's tag for "ssopLoadMode".
    void SSLoadModeBoxClick(QRadioButton* button);
    void SnapshotGIDEditExit();
    /// Enter (13) writes the group at once.
    void SnapshotGIDEditKeyPress(int key);

    QGroupBox* GrpBMixer = nullptr;
    QLineEdit* SnapshotGIDEdit = nullptr;
    QGroupBox* SSLoadModeBox = nullptr;
    QRadioButton* rbSSOverwrite = nullptr;
    QRadioButton* rbSSAckEach = nullptr;
    QRadioButton* rbSSAckOnce = nullptr;
    QRadioButton* rbSSIgnoreOpenCh = nullptr;
    QGroupBox* GrpBMixerContent = nullptr;
    QCheckBox* cbChannelParamMixer = nullptr;
    QCheckBox* cbChannelAssignMixer = nullptr;
    QCheckBox* cbBusRouteMixer = nullptr;
    QCheckBox* cbFaderValuesMixer = nullptr;
    QCheckBox* cbSelectorsMixer = nullptr;
    QCheckBox* cbFixedProcMixer = nullptr;
    QCheckBox* cbPFLOptionsMixer = nullptr;
    QCheckBox* cbChVMAssignment = nullptr;
    QCheckBox* cbChannelNames = nullptr;
    QCheckBox* cbVCAAssignment = nullptr;
    QCheckBox* cbSoftPot = nullptr;
    QCheckBox* cbSnapshotLogic = nullptr;
    QCheckBox* cbCombinedLogic = nullptr;
    QLabel* NoteLabel = nullptr;
    QGroupBox* GrpBChannel = nullptr;
    QCheckBox* cbChannelParamCh = nullptr;
    QCheckBox* cbBusRouteCh = nullptr;

    /// Every content box, in the order of the form.
    const std::array<QCheckBox*, 15>& ContentBoxes() const { return FBoxes; }
    /// The four load-mode buttons by value.
    const std::array<QRadioButton*, 4>& LoadModeButtons() const { return FModes; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void CreateControls();
    void ApplyDesign();
    void WriteGroup();

    Qvlogic_ns::TEditControllerPropMan FController;
    std::array<QCheckBox*, 15> FBoxes{};
    std::array<QRadioButton*, 4> FModes{};
    /// Refresh sets the controls; their signals must not write back then.
    bool FRefreshing = false;
};
extern const Qvd_ns::TQVFrameClass FrameClass_TSnapshotOptionsFrm;

}  // namespace Quorvel_ns

#pragma once

#include <QXMQVLogic/Devices/Ctrlvmixers.h>
#include <QXMQVLogic/QVControls/EditCtrlInitRecords.h>
#include <Quorvel/Frames/BaseFrame.h>

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPlainTextEdit;
class QPushButton;
class QSplitter;

namespace Vtfilterablestringtree {
class TVTFilterableStringTree;
}  // namespace Vtfilterablestringtree

namespace Quorvel_ns {

/// The "Virtual Mixers" page of a device: the device's mixers, added and removed through the
/// mixer controller, and the name and talkback member of the selected one. A warning says when
/// renaming the mixer would also change the snapshot group its snapshots are filed under.
class TDeviceMixersFrm : public TBaseFrame
{
public:
    explicit TDeviceMixersFrm(QWidget* owner);
    ~TDeviceMixersFrm() override;

    void InitFrame() override;
    /// The controller's selection: the first selected mixer into "Edit Mixer", or the group
    /// disabled and emptied without one.
    void Refresh(const Bo_ns::TObjectsList& objects);
    void TBMemberSelect();

    Qvlogic_ns::TEditControllerVMixers& GetController() { return FController; }

    QGroupBox* GroupMixers = nullptr;
    Vtfilterablestringtree::TVTFilterableStringTree* VSTVirtualMixers = nullptr;
    QMenu* PopupMixers = nullptr;
    QPushButton* AddButton = nullptr;
    QPushButton* RemoveButton = nullptr;
    QSplitter* Splitter = nullptr;
    QGroupBox* GroupEditMixer = nullptr;
    QLineEdit* MixerNameEdit = nullptr;
    QWidget* PanelTalkback = nullptr;
    QComboBox* TBMember = nullptr;
    QWidget* PanelWarning = nullptr;
    QPlainTextEdit* MXNameWarningText = nullptr;

private:
    void CreateControls();
    void BindActions();
    /// The mixer the controller edits, while the page is enabled.
    Bo_ns::IQXMPropertyManager* EditedMixer();

    Qvlogic_ns::TQXMEditCtrlInitVM FInit;
    Qvlogic_ns::TEditControllerVMixers FController;
};
extern const Qvd_ns::TQVFrameClass FrameClass_TDeviceMixersFrm;

}  // namespace Quorvel_ns

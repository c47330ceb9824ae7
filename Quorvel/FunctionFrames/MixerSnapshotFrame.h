#pragma once

#include <QXMData/Core/EditCtrlBaseInit.h>
#include <QXMQVLogic/Devices/Ctrlvmixers.h>
#include <QXMQVLogic/ProjectData/EditControllerAuthGroup.h>
#include <QXMQVLogic/Snapshots/Ctrlmxsnaps.h>
#include <Quorvel/Frames/BaseFrame.h>

class QGroupBox;

namespace Vtfilterablestringtree {
class TVTFilterableStringTree;
}  // namespace Vtfilterablestringtree

namespace Quorvel_ns {

/// The device's "Virtual Mixer Snapshots" page: its mixer snapshots, and for the selected one
/// the authorisation groups that may save it and the mixers it can be loaded to.
class TMixerSnapshotFrm : public TBaseFrame
{
public:
    explicit TMixerSnapshotFrm(QWidget* owner);
    ~TMixerSnapshotFrm() override;

    Qvlogic_ns::TEditControllerAuthGroup& GetAuthGroups() { return FAuthGroups; }
    Qvlogic_ns::TEditControllerMxSnap& GetSnapshots() { return FSnapshots; }
    Qvlogic_ns::TEditControllerVMixers& GetMixers() { return FMixers; }

    QGroupBox* GroupBox1 = nullptr;
    Vtfilterablestringtree::TVTFilterableStringTree* VSTMixerSetups = nullptr;
    QGroupBox* GroupBox3 = nullptr;
    Vtfilterablestringtree::TVTFilterableStringTree* AuthGroups = nullptr;
    Vtfilterablestringtree::TVTFilterableStringTree* VSTMixers = nullptr;

private:
    void CreateControls();

    Bo_ns::TQXMEditCtrlBaseInit FAuthInit;
    Qvlogic_ns::TEditControllerAuthGroup FAuthGroups;
    Bo_ns::TQXMEditCtrlBaseInit FSnapshotInit;
    Qvlogic_ns::TEditControllerMxSnap FSnapshots;
    Bo_ns::TQXMEditCtrlBaseInit FMixersInit;
    Qvlogic_ns::TEditControllerVMixers FMixers;
};
extern const Qvd_ns::TQVFrameClass FrameClass_TMixerSnapshotFrm;

}  // namespace Quorvel_ns

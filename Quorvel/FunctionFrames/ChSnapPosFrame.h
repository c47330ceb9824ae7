#pragma once

#include <QXMData/Core/EditCtrlBaseInit.h>
#include <QXMQVLogic/Snapshots/Ctrlchsnappos.h>
#include <QXMQVLogic/Snapshots/Ctrlchsnaps.h>
#include <Quorvel/Frames/BaseFrame.h>

class QGroupBox;

namespace Vtfilterablestringtree {
class TVTFilterableStringTree;
}  // namespace Vtfilterablestringtree

namespace Quorvel_ns {

/// The device's "Channel Snapshot Types" page: the project's channel snapshot types, and the
/// device's snapshot numbers whose "Save" the selected type allows.
class TChSnapPosFrm : public TBaseFrame
{
public:
    explicit TChSnapPosFrm(QWidget* owner);
    ~TChSnapPosFrm() override;

    Qvlogic_ns::TEditControllerChSnap& GetTypes() { return FTypes; }
    Qvlogic_ns::TEditControllerChSnapPos& GetPositions() { return FPositions; }

    QGroupBox* GroupBox1 = nullptr;
    Vtfilterablestringtree::TVTFilterableStringTree* VSTCSTs = nullptr;
    QGroupBox* GroupBox2 = nullptr;
    Vtfilterablestringtree::TVTFilterableStringTree* VSTSetupNumbers = nullptr;

private:
    Bo_ns::TQXMEditCtrlBaseInit FTypesInit;
    Qvlogic_ns::TEditControllerChSnap FTypes;
    Bo_ns::TQXMEditCtrlBaseInit FPositionsInit;
    Qvlogic_ns::TEditControllerChSnapPos FPositions;
};
extern const Qvd_ns::TQVFrameClass FrameClass_TChSnapPosFrm;

}  // namespace Quorvel_ns

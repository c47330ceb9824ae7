#pragma once

#include <QXMData/Core/EditCtrlBaseInit.h>
#include <QXMQVLogic/Snapshots/Ctrlchmapping.h>
#include <Quorvel/Frames/BaseFrame.h>

class QGroupBox;

namespace Qvd_ns {
class IBaseDevice;
}  // namespace Qvd_ns

namespace Vtfilterablestringtree {
class TVTFilterableStringTree;
}  // namespace Vtfilterablestringtree

namespace Quorvel_ns {

/// The device's "Mixer Snapshot Channel Mapping" page: the global snapshot channels, each
/// mapped to a fader channel of every virtual mixer, edited in place.
class TSnapshotChannelsFrm : public TBaseFrame
{
public:
    static constexpr int NumberWidth = 40;
    static constexpr int LabelWidth = 140;
    static constexpr int MixerWidth = 150;

    explicit TSnapshotChannelsFrm(QWidget* owner);
    ~TSnapshotChannelsFrm() override;

    Qvlogic_ns::TEditControllerChMapping& GetController() { return FController; }
    /// The device of the last column build; none before one.
    Qvd_ns::IBaseDevice* GetDevice() const { return FDevice; }

    /// Takes the tree's device and, with one, builds a column per virtual mixer.
    void InitFrame() override;

    QGroupBox* GroupBox1 = nullptr;
    Vtfilterablestringtree::TVTFilterableStringTree* VSTMapping = nullptr;

private:
    void BuildColumns(Qvd_ns::IBaseDevice& device);

    Bo_ns::TQXMEditCtrlBaseInit FInit;
    Qvlogic_ns::TEditControllerChMapping FController;
    Qvd_ns::IBaseDevice* FDevice = nullptr;
};
extern const Qvd_ns::TQVFrameClass FrameClass_TSnapshotChannelsFrm;

}  // namespace Quorvel_ns

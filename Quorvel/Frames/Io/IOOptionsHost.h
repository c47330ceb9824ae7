#pragma once

#include <QXMQVLogic/QVControls/EditCtrlInitRecords.h>
#include <Quorvel/Frames/BaseFrame.h>

#include <memory>

class QStackedWidget;

namespace Qvlogic_ns {
class TQXMEditCtrlIOUnitBrowse;
class TQXMEditCtrlIOUnitSignals;
}  // namespace Qvlogic_ns

namespace Vtfilterablestringtree {
class TVTFilterableStringTree;
}  // namespace Vtfilterablestringtree

namespace Quorvel_ns {

class TIOOptionsFrm;
class TPortOptionsFrm;

/// The device page that reaches the signal and port options until the I/O configuration frame
/// hosts them: the device's units with their ports, the selected unit's signals, and the
/// options of the selected port or signal.
///
/// Main thread only.
class TIOOptionsHostFrm : public TBaseFrame
{
public:
    explicit TIOOptionsHostFrm(QWidget* owner);
    ~TIOOptionsHostFrm() override;

    void InitFrame() override;
    void ExitFrame() override;

    Qvlogic_ns::TQXMEditCtrlIOUnitBrowse& GetBrowser() { return *FBrowser; }
    Qvlogic_ns::TQXMEditCtrlIOUnitSignals& GetSignals() { return *FSignals; }
    TIOOptionsFrm& GetSignalOptions() { return *FSignalOptions; }
    TPortOptionsFrm& GetPortOptions() { return *FPortOptions; }
    /// The options shown: the port's while a port is selected in the units, else the signal's.
    QWidget* CurrentOptions() const;

    Vtfilterablestringtree::TVTFilterableStringTree* VST_CTRL_UNITB = nullptr;
    Vtfilterablestringtree::TVTFilterableStringTree* VST_CTRL_SIGNALS = nullptr;
    QStackedWidget* PanelItemOptions = nullptr;

private:
    void ShowOptionsOfSelection();

    Qvlogic_ns::TQXMEditCtrlInitIOUnitBrowse FBrowserInit;
    Qvlogic_ns::TQXMEditCtrlInitIOUnitBase FSignalsInit;
    std::unique_ptr<Qvlogic_ns::TQXMEditCtrlIOUnitBrowse> FBrowser;
    std::unique_ptr<Qvlogic_ns::TQXMEditCtrlIOUnitSignals> FSignals;
    TIOOptionsFrm* FSignalOptions = nullptr;
    TPortOptionsFrm* FPortOptions = nullptr;
};
extern const Qvd_ns::TQVFrameClass FrameClass_TIOOptionsHostFrm;

}  // namespace Quorvel_ns

#pragma once

// The "Select link source" window as the tests run it: a dialog that hosts the ports frame,
// shown "modally" by a scripted step instead of a nested event loop, and the two steps of
// the device-link frame's add action over it.

#include <Components/QXMQVControls/PortsFrm/QXMPortsFrame.h>

#include <QDialog>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Qvd_ns {
class TDeviceLink;
class TDeviceLinks;
}  // namespace Qvd_ns

namespace Testing {

/// The window of the pick: the frame fills it; each modal showing runs the next script step,
/// which picks in the frame, and answers the dialog's result.
class TPortsTestDialog : public QDialog
{
public:
    using TStep = std::function<void(Qxmportsframe::TQXMPortsFrm& frame)>;

    TPortsTestDialog();
    ~TPortsTestDialog() override;

    /// The caption at each showing, as the user saw it.
    int ShowModal();

    Qxmportsframe::TQXMPortsFrm* Frame = nullptr;
    std::vector<TStep> Script;
    std::vector<std::string> Captions;
};

/// What the two steps chose; the link is made from it.
struct TPortsPick
{
    bool Chosen = false;
    std::unique_ptr<Qvd_ns::TDeviceLink> Link;
};

/// The add action's two steps in the order of the device-link frame: the source, then the
/// destination with "Bi-directional" preselected; the link from both ports, bidirectional
/// when so chosen. Nothing chosen when either showing does not end with Select.
TPortsPick RunTwoStepPick(TPortsTestDialog& dialog, Qvd_ns::TDeviceLinks& links);

}  // namespace Testing

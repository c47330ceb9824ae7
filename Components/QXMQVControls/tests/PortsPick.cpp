/*
 * Runs the two showings of a link pick on one ports frame, each answered by a scripted step.
 * RunTwoStepPick sets the frame up, calls ShowModal, and goes on only if a port was selected; the
 * link is built from copies of both ports' data. Captions doubles as the step counter, so a dialog
 * used for a second full pick continues with the third script step.
 */
#include "PortsPick.h"

#include <PlatformQt/AlignLayout.h>
#include <PlatformQt/QtText.h>
#include <QXMQVData/Devices/DeviceLink.h>
#include <QXMQVData/Devices/DeviceLinks.h>
#include <QXMQVData/Ids/AudioID.h>
#include <QXMQVData/Objects/QVClassRegistry.h>
#include <QXMQVLogic/QVControls/CtrlPortNodeData.h>

namespace Testing {

using Qxmportsframe::TQXMPortsFrm;

TPortsTestDialog::TPortsTestDialog()
{
    auto* layout = new PlatformQt::TAlignLayout(this);
    resize(TQXMPortsFrm::FrameWidth, TQXMPortsFrm::FrameHeight);
    Frame = new TQXMPortsFrm(this);
    layout->SetAlign(Frame, PlatformQt::TAlign::alClient);
}

TPortsTestDialog::~TPortsTestDialog() = default;

int TPortsTestDialog::ShowModal()
{
    // Without this, a step that chooses nothing would return the result of the showing before.
    setResult(0);
    show();
    Captions.push_back(Platform::UStringToUtf8(PlatformQt::FromQString(windowTitle())));
    // The caption was just added, so the first showing gets step 0. If the script is too short or
    // the step is empty, nothing is run.
    const std::size_t step = Captions.size() - 1;
    if (step < Script.size() && Script[step])
        Script[step](*Frame);
    hide();
    return result();
}

TPortsPick RunTwoStepPick(TPortsTestDialog& dialog, Qvd_ns::TDeviceLinks& links)
{
    TPortsPick pick;
    TQXMPortsFrm& frame = *dialog.Frame;
    dialog.setWindowTitle(QStringLiteral("Select link source"));
    frame.ShowOptions(false);
    frame.Setup(TQXMPortsFrm::ChooseSource, 0, true, Qvd_ns::GetDefaultAudioID(),
                Qvd_ns::TDeviceLink::TypeOther);
    // Both are needed: the Select result and a port that is really selected.
    if (dialog.ShowModal() != TQXMPortsFrm::ResultSelect || !frame.SelectedPort())
        return pick;
    // The chosen node goes with the next rebuild: its record is kept.
    const Qvlogic_ns::TPortNodeData source = frame.SelectedPort()->GetPortData();
    dialog.setWindowTitle(QStringLiteral("Select link destination"));
    frame.Setup(TQXMPortsFrm::ChooseDestination, source.PortID.GetDeviceID(), false,
                const_cast<Qvd_ns::TAudioID*>(&source.PortID), source.Kind);
    frame.ShowOptions(true);
    frame.SetBidirectional(true);
    if (dialog.ShowModal() != TQXMPortsFrm::ResultSelect || !frame.SelectedPort())
        return pick;
    const Qvlogic_ns::TPortNodeData target = frame.SelectedPort()->GetPortData();
    pick.Link =
        std::make_unique<Qvd_ns::TDeviceLink>(source.PortID, target.PortID, source.Kind, &links);
    // Read after the second showing, so a step can still switch off the preselected option.
    pick.Link->SetBidirectional(frame.Bidirectional() ? 1 : 0);
    pick.Chosen = true;
    frame.Setup(0, 0, false, Qvd_ns::GetDefaultAudioID(), Qvd_ns::TDeviceLink::TypeOther);
    return pick;
}

}  // namespace Testing

/*
 * Shows a device's option pages under a tab bar and keeps the caption in step with the device's
 * name. InitFrame picks the device from the tree selection, writes the caption and turns on the
 * application's modified messages. WndProc receives those messages and rewrites the caption after
 * a rename, and ExitFrame turns them off again. SelectObject brings the snapshot tab forward for a
 * mixer snapshot.
 */
#include "DeviceFrm.h"

#include <Components/QXMObjectEditor/Core/Actions/EditCtrlDragObject.h>
#include <Components/QXMObjectEditor/Core/Controller/ActionIds.h>
#include <Components/QXMObjectEditor/Core/Controller/EditControllerIntf.h>
#include <QXMData/Core/BlockObject.h>
#include <QXMQVData/Manager/QV5AppMessages.h>
#include <QXMQVData/Mixers/MixerSnapshot.h>
#include <QXMQVLogic/Factory/ControllerIds.h>
#include <QXMUtil/App/QXMApp.h>
#include <Quorvel/Frames/Device/DeviceCommonGroup.h>
#include <Quorvel/Frames/Device/DeviceGeneralFrm.h>
#include <Quorvel/Frames/Device/DeviceLavelAdjustFrm.h>
#include <Quorvel/Frames/Device/DeviceMixersFrm.h>
#include <Quorvel/Frames/Device/DeviceWebConfigFrm.h>
#include <Quorvel/Frames/SubFrameList.h>
#include <Quorvel/FunctionFrames/ChSnapPosFrame.h>
#include <Quorvel/FunctionFrames/MixerSnapshotFrame.h>
#include <Quorvel/FunctionFrames/SnapshotChannelsFrame.h>

#include <QTabBar>

namespace Quorvel_ns {

namespace {

// The block object check comes before the cast to the snapshot type, and null is rejected first.
bool IsMixerSnapshot(Bo_ns::IBlockObject* object)
{
    return object && Bo_ns::IBlockObject::IsBlockObject(object, "TDeviceFrm::SelectObject")
           && dynamic_cast<Qvd_ns::TMixerSnapshot*>(object);
}

}  // namespace

TDeviceFrm::TDeviceFrm(QWidget* owner)
    : TBaseFrame(owner, FrameClass_TDeviceFrm)
    , DeviceTabs(new QTabBar(this))
    , PageArea(new QWidget(this))
    , FManager(this, u"Device", DeviceTabs, PageArea)
{
    setObjectName(QStringLiteral("DeviceFrm"));
    DeviceTabs->setObjectName(QStringLiteral("DeviceTabs"));
    DeviceTabs->setExpanding(false);
    DeviceTabs->setDrawBase(true);
    PageArea->setObjectName(QStringLiteral("PageArea"));
    LayOutSubFrameTabs(*this, *DeviceTabs, *PageArea);
    // Messages can arrive from here on, before InitFrame has set FDevice; UpdateCaption therefore
    // has to cope with a null device.
    RegisterForModified(true);
}

TDeviceFrm::~TDeviceFrm()
{
    // Runs even if ExitFrame was never called, so the application does not keep dispatching to the
    // handle of a destroyed frame.
    RegisterForModified(false);
}

void TDeviceFrm::FillSubFrameList(TSubFrameList& list)
{
    list.Add(FrameClass_TDeviceGeneralFrm, u"Options");
    list.Add(FrameClass_TDeviceMixersFrm, u"Virtual Mixers");
    // Must stay the third entry, because MixerSnapshotsPage = 2 is its zero-based position and
    // SelectObject switches by that number.
    list.Add(FrameClass_TMixerSnapshotFrm, u"Virtual Mixer Snapshots");
    list.Add(FrameClass_TSnapshotChannelsFrm, u"Mixer Snapshot Channel Mapping");
    list.Add(FrameClass_TChSnapPosFrm, u"Channel Snapshot Types");
    list.Add(FrameClass_TDeviceLavelAdjustFrm, u"Level Adjust");
    list.Add(FrameClass_TDeviceWebConfigFrm, u"Web Apps");
}

void TDeviceFrm::SelectObject(Bo_ns::IBlockObject* object)
{
    if (IsMixerSnapshot(object))
        FManager.SwitchFrame(MixerSnapshotsPage);
}

void TDeviceFrm::InitFrame()
{
    // Looked up again on every InitFrame, so a frame shown anew takes the device selected at that
    // time. FDevice may be null, in which case the old caption stays.
    FDevice = TreeSelectedDevice();
    UpdateCaption();
    RegisterForModified(true);
}

void TDeviceFrm::ExitFrame()
{
    RegisterForModified(false);
}

void TDeviceFrm::UpdateCaption()
{
    if (FDevice)
        (void)SetCaption(DeviceFrameCaption(*FDevice));
}

// Switches dispatching of the modified message to this frame's handle on or off; without an
// application object it does nothing.
void TDeviceFrm::RegisterForModified(bool on)
{
    if (Qxmutil_ns::IQXMApp* app = GetProcessQXMApp())
        (void)app->SetMessageDispatching(Qvd_ns::QXM_WM_QV5APP_OBJECTS_MODIFIED, Handle(), on,
                                         false);
}

void TDeviceFrm::WndProc(Platform::TMessage& message)
{
    if (message.Msg != Qvd_ns::QXM_WM_QV5APP_OBJECTS_MODIFIED) {
        TBaseFrame::WndProc(message);
        return;
    }
    // The message carries two pointers in its integer parameters: the controller that made the
    // change and the action it ran. Either may be zero, so both are tested before use.
    auto* sender = reinterpret_cast<Qxm_ctrls::IQXMEditController*>(message.WParam);
    auto* action = reinterpret_cast<Qxm_ctrls::TQXMEditCtrlDragObject*>(message.LParam);
    if (sender && action && sender->GetControllerTypeID() == Qvlogic_ns::ECID_EditControllerDevice
        && action->GetActionID() == Qxm_ctrls::ecaRename)
        UpdateCaption();
    // A modified message ends here with result 0, whether or not it was a rename, and is not
    // passed to the base frame.
    message.Result = 0;
}

const Qvd_ns::TQVFrameClass FrameClass_TDeviceFrm{u"TDeviceFrm", &CreateFrameOf<TDeviceFrm>};

}  // namespace Quorvel_ns

/*
 * Adapts the shared element-list controller to level detects and decides whether the selected one
 * may use the meter function. InitContext looks up the function's entry under the device's plugin
 * mask and keeps it in FMeterFunction; CanUseMeter later reads the per-device maximum from that
 * copy, so the answer depends on the last context set. The number of uses, by contrast, is counted
 * anew at each query.
 */
#include "Ctrlleveldetect.h"

#include <Components/QXMObjectEditor/Core/Controller/ActionIds.h>
#include <QXMData/Core/BlockObject.h>
#include <QXMQVData/Devices/BaseDeviceIntf.h>
#include <QXMQVData/Dsp/DSPFunctionsInfo.h>
#include <QXMQVData/Dsp/FittingProcessor.h>
#include <QXMQVData/Logic/LevelDetect.h>
#include <QXMQVData/Objects/QVClassIDs.h>
#include <QXMQVData/Objects/QVObjectIntf.h>
#include <QXMQVLogic/Messages/QVLogicMessages.h>

namespace Qvlogic_ns {

using namespace Qxm_ctrls;

namespace {

constexpr TQXMEditControllerAction LevelDetectSupportedActions[] = {1,  3,  4,  5,   7,  50,
                                                                    52, 53, 54, 100, 101};

const TElementListMembers& LevelDetectMembers()
{
    static const TElementListMembers members{
        .ControllerTypeID = ECID_EditControllerLevelDetect,
        .SupportedActions = LevelDetectSupportedActions,
        .LimitName = u"RESOURCE.MAX_LEVEL_DETECTS",
        .LimitSource = TElementLimitSource::elsOwner,
        .ElementTypeName = u"Level Detect",
        .CaptionEnding = u", Level Detects",
        .ClipboardClass = &Qvd_ns::ClassID_TLevelDetect,
    };
    return members;
}

Qvd_ns::IFittingProcessor* FittingOf(Qvd_ns::IBaseDevice* device)
{
    // Null for a missing device as well as for a fitter of another kind, so callers need one test
    // only.
    return device ? dynamic_cast<Qvd_ns::IFittingProcessor*>(device->GetDSPFitter()) : nullptr;
}

}  // namespace

TEditControllerLevelDetect::TEditControllerLevelDetect(IQXMEC_Container* owner,
                                                       const Bo_ns::TQXMEditCtrlBaseInit* init)
    : TEditControllerElementList(owner, init, LevelDetectMembers())
    , FMeterFunction(std::make_unique<Dspfunctions_ns::TDSPFunction>())
{}

// Defined here because the header only forward-declares TDSPFunction, and unique_ptr needs the
// complete type to delete it.
TEditControllerLevelDetect::~TEditControllerLevelDetect() = default;

bool TEditControllerLevelDetect::InitContext(TQXMEditControllerBase* remote)
{
    const bool changed = TEditControllerElementList::InitContext(remote);
    // Without a device the entry from the previous context is left untouched.
    if (Qvd_ns::IBaseDevice* device = GetDevice()) {
        Qvd_ns::IFittingProcessor* fitting = FittingOf(device);
        const auto mask = static_cast<std::uint32_t>(fitting ? fitting->GetPluginMask() : 0);
        // A device whose DSPs have no meter gives none of its detects one.
        if (!Dspfunctions_ns::TDSPFunctionsInfo::FindFunction(MeterFunctionID, mask,
                                                              *FMeterFunction))
            FMeterFunction->Clear();
    }
    return changed;
}

bool TEditControllerLevelDetect::CanUseMeter()
{
    if (GetSelectedCount() != 1)
        return false;
    auto* detect = dynamic_cast<Qvd_ns::ILevelDetect*>(GetFirstSelected());
    Qvd_ns::IBaseDevice* device = GetDevice();
    if (!detect || !device)
        return false;
    // Both tests use signed 64-bit values, so no operand wraps. With a maximum of 4, a detect with
    // ID 5 is refused whatever the use; ID 4 is allowed while 3 are in use (3 < 4) and refused at
    // 4. A maximum of 0 refuses every detect, even with no fitter, where the use counts as 0.
    const auto maximum = static_cast<std::int64_t>(FMeterFunction->MaxPerDevice);
    if (static_cast<std::int64_t>(detect->AsQVO()->AsBO()->GetID()) > maximum)
        return false;
    Qvd_ns::IFittingProcessor* fitting = FittingOf(device);
    const std::int64_t used = fitting ? fitting->CountFunctionUse(MeterFunctionID) : 0;
    return used < maximum;
}

bool TEditControllerLevelDetect::IsActionEnabled(TQXMEditControllerAction& actionID,
                                                 TQXMEditCtrlDragObject* params)
{
    if (actionID == MeterAction)
        return CanUseMeter();
    if (actionID == SelectedAction) {
        // The action id is passed by reference, so the base gets a local copy and cannot change
        // the caller's id.
        TQXMEditControllerAction family = SelectionAction;
        return TEditControllerElementList::IsActionEnabled(family, params);
    }
    return TEditControllerElementList::IsActionEnabled(actionID, params);
}

TEditControllerElementList::TActionHandler TEditControllerLevelDetect::GetAddHandler()
{
    return [this] { AddLevelDetect(); };
}

void TEditControllerLevelDetect::AddLevelDetect()
{
    Qvd_ns::IQVObject* logic = GetOwnerObject();
    // The range size comes from the owner object's constant, not a fixed 1, and has to fit in 16
    // bits; without an owner it is 0.
    const auto rangeSize = static_cast<std::uint16_t>(
        logic ? logic->GetConst(u"RESOURCE.LEVEL_DETECT_PROVIDERID_COUNT", nullptr, 0) : 0);
    AddWithLogicRange(rangeSize, QV5_MSG_MAX_LEVEL_DETECTS);
}

}  // namespace Qvlogic_ns

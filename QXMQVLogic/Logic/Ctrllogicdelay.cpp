/*
 * Adapts the shared element-list controller to logic delays and connects them to a source picker.
 * The constructor takes picker and link control from the init record, and SelectSource later
 * points that picker at the first selected delay. Adding goes through AddLogicDelay to the base's
 * AddWithLogicRange with a range of one address.
 */
#include "Ctrllogicdelay.h"

#include <QXMData/Core/BlockObject.h>
#include <QXMData/Properties/QXMPropertyManager.h>
#include <QXMQVData/Devices/BaseDeviceIntf.h>
#include <QXMQVData/Ids/LogicID.h>
#include <QXMQVData/Logic/LogicDelay.h>
#include <QXMQVData/Objects/QVClassIDs.h>
#include <QXMQVData/Objects/QVObjectIntf.h>
#include <QXMQVLogic/Messages/QVLogicMessages.h>
#include <QXMQVLogic/QVControls/EditCtrlInitRecords.h>
#include <QXMQVLogic/QVControls/LogicPickerIntf.h>

namespace Qvlogic_ns {

namespace {

// The last id, 100, equals SourceSelectAction, which the table below names as its source action;
// the two must change together.
constexpr Qxm_ctrls::TQXMEditControllerAction LogicDelaySupportedActions[] = {1,  3,  4,  5,  7,
                                                                              50, 52, 53, 54, 100};

const TElementListMembers& LogicDelayMembers()
{
    static const TElementListMembers members{
        .ControllerTypeID = ECID_EditControllerLogicDelay,
        .SupportedActions = LogicDelaySupportedActions,
        .LimitName = u"RESOURCE.MAX_LOGIC_DELAYS",
        .LimitSource = TElementLimitSource::elsOwner,
        .ElementTypeName = u"LogicDelay",
        .CaptionEnding = u", Logic Delays",
        .RenumberOption = 2,
        .ClipboardClass = &Qvd_ns::ClassID_TLogicDelay,
        .SourceAction = TEditControllerLogicDelay::SourceSelectAction,
        .SourceCaption = u"Source...",
    };
    return members;
}

}  // namespace

TEditControllerLogicDelay::TEditControllerLogicDelay(Qxm_ctrls::IQXMEC_Container* owner,
                                                     const Bo_ns::TQXMEditCtrlBaseInit* init)
    : TEditControllerElementList(owner, init, LogicDelayMembers())
{
    // Any other init record, or none, leaves the picker null, and SelectSource then does nothing.
    if (const auto* single = dynamic_cast<const TQXMEditCtrlInitTypeSingleLogic*>(init)) {
        FLogicFrame = single->SourcePicker;
        FSourceLink = single->Object;
    }
}

bool TEditControllerLogicDelay::ResolveContext(Bo_ns::IBlockObject*& context,
                                               Qxm_ctrls::TQXMEditControllerBase* remote)
{
    const bool resolved = TEditControllerElementList::ResolveContext(context, remote);
    // A delay is replaced by its parent whatever the base answered, and that answer is passed on
    // as it is.
    if (context && dynamic_cast<Qvd_ns::ILogicDelay*>(context))
        context = context->GetParent();
    return resolved;
}

bool TEditControllerLogicDelay::IsObjectListed(Bo_ns::IBlockObject* object)
{
    // The type alone decides, and a null object is not listed.
    return dynamic_cast<Qvd_ns::ILogicDelay*>(object) != nullptr;
}

TEditControllerElementList::TActionHandler TEditControllerLogicDelay::GetAddHandler()
{
    return [this] { AddLogicDelay(); };
}

void TEditControllerLogicDelay::AddLogicDelay()
{
    AddWithLogicRange(1, QV5_MSG_MAX_LOGIC_DELAYS);
}

void TEditControllerLogicDelay::SelectSource()
{
    if (GetSelectedCount() == 0 || !FLogicFrame)
        return;
    // With several delays selected only the first is used, and an object of another kind ends the
    // call.
    auto* delay = dynamic_cast<Qvd_ns::ILogicDelay*>(GetFirstSelected());
    if (!delay)
        return;
    Bo_ns::IQXMPropertyManager* properties = delay->AsQVO()->AsPropertyManager();
    // Null without a property manager; the picker is still set up and shown, with no source to
    // start from.
    Qvd_ns::TLogicID* source =
        properties ? properties->GetPropValue<Qvd_ns::TLogicID>(u"Source") : nullptr;
    Qvd_ns::IBaseDevice* device = GetDevice();
    Bo_ns::IBlockObject* deviceNode = device ? device->AsQVO()->AsBO() : nullptr;
    // Device ID 0 stands in when the controller has no device.
    const std::uint32_t deviceID = deviceNode ? deviceNode->GetID() : 0;
    // Setup comes first, so the window opens already pointed at this delay.
    FLogicFrame->SetupFor(deviceID, TPickerTarget{FSourceLink, nullptr}, false, source);
    FLogicFrame->ShowHostForm();
}

}  // namespace Qvlogic_ns

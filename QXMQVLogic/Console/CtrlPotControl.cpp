/*
 * Sets up the element list of pot controls and connects it to the logic-source picker. Nearly all
 * behaviour comes from the base class, steered by one shared members record. The constructor takes
 * the picker and its link control from the init record, and SelectSource later uses both to open
 * the picker on the selected pot control.
 */
#include "CtrlPotControl.h"

#include <QXMData/Core/BlockObject.h>
#include <QXMData/Properties/QXMPropertyManager.h>
#include <QXMQVData/Devices/BaseDeviceIntf.h>
#include <QXMQVData/Ids/LogicID.h>
#include <QXMQVData/Keys/PotControl.h>
#include <QXMQVData/Objects/QVClassIDs.h>
#include <QXMQVData/Objects/QVObjectIntf.h>
#include <QXMQVLogic/QVControls/EditCtrlInitRecords.h>
#include <QXMQVLogic/QVControls/LogicPickerIntf.h>
#include <QXMQVLogic/QVControls/PickerTarget.h>

namespace Qvlogic_ns {

namespace {

// SourceSelectAction has to stand here and as the record's SourceAction, so that the source action
// is both supported and recognised.
constexpr Qxm_ctrls::TQXMEditControllerAction PotCtrlSupportedActions[] = {
    1, 3, 4, 5, 7, TEditControllerPotCtrl::SourceSelectAction, 50, 52, 53, 54};

// Built on the first call and shared by all controllers of this type, so the reference stays valid
// after the constructor. The initialisers must keep the order in which the record declares its
// fields.
const TElementListMembers& PotCtrlMembers()
{
    static const TElementListMembers members{
        .ControllerTypeID = ECID_EditControllerPotCtrl,
        .SupportedActions = PotCtrlSupportedActions,
        .LimitName = u"RESOURCE.MAX_POTCONTROLS_ENH",
        .LimitSource = TElementLimitSource::elsOwner,
        .ElementTypeName = u"Potentiometer Control",
        .CaptionEnding = u", Potentiometer Control",
        .RenumberOption = 2,
        .ClipboardClass = &Qvd_ns::ClassID_TPotControl,
        .SourceAction = TEditControllerPotCtrl::SourceSelectAction,
        .SourceCaption = u"Select ...",
        .SourceActionName = u"ECA_SOURCE_SELECT",
    };
    return members;
}

}  // namespace

TEditControllerPotCtrl::TEditControllerPotCtrl(Qxm_ctrls::IQXMEC_Container* owner,
                                               const Bo_ns::TQXMEditCtrlBaseInit* init)
    : TEditControllerElementList(owner, init, PotCtrlMembers())
{
    // With any other init record, or none, the picker stays null and SelectSource returns at once.
    if (const auto* single = dynamic_cast<const TQXMEditCtrlInitTypeSingleLogic*>(init)) {
        FLogicFrame = single->SourcePicker;
        FLinkParameter = single->Object;
    }
}

bool TEditControllerPotCtrl::ResolveContext(Bo_ns::IBlockObject*& context,
                                            Qxm_ctrls::TQXMEditControllerBase* remote)
{
    // The base class runs first because it may replace the context; the step to the parent then
    // applies to its result. The return value remains the base's answer, even when the context is
    // moved here.
    const bool resolved = TEditControllerElementList::ResolveContext(context, remote);
    if (context && dynamic_cast<Qvd_ns::IPotControl*>(context))
        context = context->GetParent();
    return resolved;
}

void TEditControllerPotCtrl::SelectSource()
{
    if (GetSelectedCount() == 0 || !FLogicFrame)
        return;
    auto* potControl = dynamic_cast<Qvd_ns::IPotControl*>(GetFirstSelected());
    if (!potControl)
        return;
    // A missing property manager or "LogicID" leaves this null, and the picker is still set up and
    // shown.
    Bo_ns::IQXMPropertyManager* properties = potControl->AsQVO()->AsPropertyManager();
    Qvd_ns::TLogicID* logic =
        properties ? properties->GetPropValue<Qvd_ns::TLogicID>(u"LogicID") : nullptr;
    Qvd_ns::IBaseDevice* device = GetDevice();
    Bo_ns::IBlockObject* deviceNode = device ? device->AsQVO()->AsBO() : nullptr;
    // The number is the id of the device's node; without a device it is 0.
    const std::uint32_t deviceNumber = deviceNode ? deviceNode->GetID() : 0;
    FLogicFrame->SetupFor(deviceNumber, TPickerTarget{FLinkParameter, nullptr}, false, logic);
    FLogicFrame->ShowHostForm();
}

}  // namespace Qvlogic_ns

#include "Ctrlsuperoutputfcts.h"

#include <Components/QXMObjectEditor/Core/Controller/ActionIds.h>
#include <QXMData/Core/BlockObject.h>
#include <QXMQVData/Devices/BaseDeviceIntf.h>
#include <QXMQVData/Logic/SOFSource.h>
#include <QXMQVData/Logic/SuperOutputFct.h>
#include <QXMQVData/Objects/QVClassIDs.h>
#include <QXMQVLogic/Logic/OutputFctPairs.h>

namespace Qvlogic_ns {

using namespace Qxm_ctrls;

namespace {

constexpr TQXMEditControllerAction SuperOutputFctSupportedActions[] = {1,  3,  4,  7,   50,
                                                                       52, 53, 54, 109, 110};

std::int32_t MaxSuperOutputFunctions(Qvd_ns::IBaseDevice& device)
{
    return device.GetMaxSuperOutputFunctions();
}

const TElementListMembers& SuperOutputFctMembers()
{
    static const TElementListMembers members{
        .ControllerTypeID = ECID_EditControllerSuperOutputFct,
        .SupportedActions = SuperOutputFctSupportedActions,
        .LimitSource = TElementLimitSource::elsDevice,
        .ElementTypeName = u"Super Output Function",
        .CaptionEnding = u", Super Output Functions",
        .RenumberOption = 1,
        .ClipboardClass = &Qvd_ns::ClassID_TSuperOutputFct,
        .DeviceLimit = &MaxSuperOutputFunctions,
    };
    return members;
}

}  // namespace

TEditControllerSuperOutputFct::TEditControllerSuperOutputFct(
    IQXMEC_Container* owner, const Bo_ns::TQXMEditCtrlBaseInit* init)
    : TEditControllerElementList(owner, init, SuperOutputFctMembers())
{}

void TEditControllerSuperOutputFct::InitActions()
{
    TEditControllerElementList::InitActions();
    (void)AddAction(
        CopyRightAction, u"ECA_COPY_LTOR", u"Make right Ch OF from previous",
        [this](Platform::Ui::TAction*) { MakeRightChannelFromPrevious(); }, 0, u"");
    (void)AddAction(
        NewRightAction, u"ECA_NEW_LTOR", u"Add right Ch OF from this",
        [this](Platform::Ui::TAction*) { AddRightChannelFromThis(); }, 0, u"");
}

bool TEditControllerSuperOutputFct::IsActionEnabled(TQXMEditControllerAction& actionID,
                                                    TQXMEditCtrlDragObject* params)
{
    switch (actionID) {
    case ecaCut:
        return false;
    case CopyRightAction:
        return GetSelectedCount() == 1 && GetSelectedIndex() > 0;
    case NewRightAction:
        return GetSelectedCount() == 1;
    default:
        return TEditControllerElementList::IsActionEnabled(actionID, params);
    }
}

bool TEditControllerSuperOutputFct::ResolveElementObject(Bo_ns::IBlockObject*& object)
{
    for (Bo_ns::IBlockObject* candidate = object; candidate; candidate = candidate->GetParent()) {
        if (dynamic_cast<Qvd_ns::ISuperOutputFct*>(candidate)) {
            object = candidate;
            return true;
        }
    }
    return false;
}

TEditControllerElementList::TActionHandler TEditControllerSuperOutputFct::GetAddHandler()
{
    return [this] { AddSuperOutputFct(); };
}

void TEditControllerSuperOutputFct::AddSuperOutputFct()
{
    if (BelowLimit())
        (void)PerformAction(ecaAdd, nullptr);
    else
        ShowOutputFctLimitReached();
}

void TEditControllerSuperOutputFct::AddRightChannelFromThis()
{
    if (!BelowLimit()) {
        ShowOutputFctLimitReached();
        return;
    }
    if (dynamic_cast<Qvd_ns::ISuperOutputFct*>(GetFirstSelected()))
        AddRightChannel(TakeRightFromLeftAs<Qvd_ns::ISuperOutputFct>, u"Insert right Channel SOF");
}

void TEditControllerSuperOutputFct::MakeRightChannelFromPrevious()
{
    if (dynamic_cast<Qvd_ns::ISuperOutputFct*>(GetFirstSelected()))
        MakeRightChannel(TakeRightFromLeftAs<Qvd_ns::ISuperOutputFct>,
                         u"Make to right Channel SOF");
}

}  // namespace Qvlogic_ns

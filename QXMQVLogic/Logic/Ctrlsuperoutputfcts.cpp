#include "Ctrlsuperoutputfcts.h"

#include <Components/QXMObjectEditor/Core/Controller/ActionIds.h>
#include <QXMData/Core/BlockObject.h>
#include <QXMQVData/Devices/BaseDeviceIntf.h>
#include <QXMQVData/Logic/SOFSource.h>
#include <QXMQVData/Logic/SuperOutputFct.h>
#include <QXMQVData/Manager/ManagerScopes.h>
#include <QXMQVData/Objects/QVClassIDs.h>
#include <QXMQVLogic/Messages/QVLogicMessages.h>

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

void TEditControllerSuperOutputFct::ShowLimitReached()
{
    (void)Qvd_ns::ShowMessage(QV5_MSG_MAX_OUTPUT_FUNCTIONS, u"");
}

void TEditControllerSuperOutputFct::AddSuperOutputFct()
{
    if (BelowLimit())
        (void)PerformAction(ecaAdd, nullptr);
    else
        ShowLimitReached();
}

void TEditControllerSuperOutputFct::AddRightChannelFromThis()
{
    if (!BelowLimit()) {
        ShowLimitReached();
        return;
    }
    if (dynamic_cast<Qvd_ns::ISuperOutputFct*>(GetFirstSelected()))
        AddRightChannel(TakeRightFromLeft, u"Insert right Channel SOF");
}

void TEditControllerSuperOutputFct::MakeRightChannelFromPrevious()
{
    if (dynamic_cast<Qvd_ns::ISuperOutputFct*>(GetFirstSelected()))
        MakeRightChannel(TakeRightFromLeft, u"Make to right Channel SOF");
}

void TEditControllerSuperOutputFct::TakeRightFromLeft(Bo_ns::IQXMEditObject* right,
                                                      Bo_ns::IQXMEditObject* left)
{
    auto* rightFct = dynamic_cast<Qvd_ns::ISuperOutputFct*>(right);
    auto* leftFct = dynamic_cast<Qvd_ns::ISuperOutputFct*>(left);
    if (rightFct && leftFct)
        rightFct->TakeRFromL(leftFct);
}

}  // namespace Qvlogic_ns

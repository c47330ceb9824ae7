/*
 * Supplies the clock-logic specifics to the shared element-list controller: one static table of
 * ids, texts and the limit's name, plus the handler that adds an element. Adding runs from the
 * handler through AddClockLogic into the base's AddWithLogicRange.
 */
#include "Ctrlclocklogic.h"

#include <QXMData/Core/BlockObject.h>
#include <QXMQVData/Logic/ClockLogic.h>
#include <QXMQVData/Objects/QVClassIDs.h>
#include <QXMQVLogic/Messages/QVLogicMessages.h>

namespace Qvlogic_ns {

namespace {

constexpr Qxm_ctrls::TQXMEditControllerAction ClockLogicSupportedActions[] = {1,  3,  4,  5, 7,
                                                                              50, 52, 53, 54};

const TElementListMembers& ClockLogicMembers()
{
    // Built on the first call and kept until the program ends, so the reference given to the base
    // constructor stays valid for each controller.
    static const TElementListMembers members{
        .ControllerTypeID = ECID_EditControllerClockLogic,
        .SupportedActions = ClockLogicSupportedActions,
        .LimitName = u"RESOURCE.MAX_CLOCK_LOGICS",
        .LimitSource = TElementLimitSource::elsOwner,
        .ElementTypeName = u"ClockLogic",
        .CaptionEnding = u", Clock Logics",
        .RenumberOption = 2,
        .ClipboardClass = &Qvd_ns::ClassID_TClockLogic,
    };
    return members;
}

}  // namespace

TEditControllerClockLogic::TEditControllerClockLogic(Qxm_ctrls::IQXMEC_Container* owner,
                                                     const Bo_ns::TQXMEditCtrlBaseInit* init)
    : TEditControllerElementList(owner, init, ClockLogicMembers())
{}

bool TEditControllerClockLogic::ResolveContext(Bo_ns::IBlockObject*& context,
                                               Qxm_ctrls::TQXMEditControllerBase* remote)
{
    const bool resolved = TEditControllerElementList::ResolveContext(context, remote);
    // The swap to the parent does not depend on the base's answer, which is returned unchanged.
    if (context && dynamic_cast<Qvd_ns::IClockLogic*>(context))
        context = context->GetParent();
    return resolved;
}

TEditControllerElementList::TActionHandler TEditControllerClockLogic::GetAddHandler()
{
    // The handler captures this, so it must not be called after the controller is gone.
    return [this] { AddClockLogic(); };
}

void TEditControllerClockLogic::AddClockLogic()
{
    AddWithLogicRange(1, QV5_MSG_MAX_CLOCK_LOGICS);
}

}  // namespace Qvlogic_ns

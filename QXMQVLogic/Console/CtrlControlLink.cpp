#include "CtrlControlLink.h"

#include <Components/QXMObjectEditor/Core/Controller/ActionIds.h>
#include <QXMQVData/Manager/ManagerScopes.h>
#include <QXMQVData/Objects/QVClassIDs.h>
#include <QXMQVLogic/Messages/QVLogicMessages.h>

namespace Qvlogic_ns {

namespace {

constexpr Qxm_ctrls::TQXMEditControllerAction ControlLinkSupportedActions[] = {1,  3,  4,  5, 7,
                                                                               50, 52, 53, 54};

const TElementListMembers& ControlLinkMembers()
{
    static const TElementListMembers members{
        .ControllerTypeID = ECID_EditControllerControlLink,
        .SupportedActions = ControlLinkSupportedActions,
        .LimitName = u"RESOURCE.MAX_CONTROL_LINKS",
        .LimitSource = TElementLimitSource::elsOwner,
        .ElementTypeName = u"Control Links",
        .CaptionEnding = u", Control Links",
        .ClipboardClass = &Qvd_ns::ClassID_TControlLink,
    };
    return members;
}

}  // namespace

TEditControllerControlLink::TEditControllerControlLink(Qxm_ctrls::IQXMEC_Container* owner,
                                                       const Bo_ns::TQXMEditCtrlBaseInit* init)
    : TEditControllerElementList(owner, init, ControlLinkMembers())
{}

TEditControllerElementList::TActionHandler TEditControllerControlLink::GetAddHandler()
{
    return [this] { OnAdd(); };
}

void TEditControllerControlLink::OnAdd()
{
    if (!GetVector())
        return;
    if (!BelowLimit()) {
        (void)Qvd_ns::ShowMessage(QV5_MSG_MAX_CONTROL_LINKS, u"");
        return;
    }
    (void)PerformAction(Qxm_ctrls::ecaAdd, nullptr);
}

}  // namespace Qvlogic_ns

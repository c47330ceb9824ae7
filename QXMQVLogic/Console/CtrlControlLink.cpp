/*
 * Edits a list of control links on top of the shared element list. ControlLinkMembers describes
 * the list to the base class: its actions, limit, caption and clipboard class. Adding runs from
 * the handler that GetAddHandler returns to OnAdd, which checks the vector and the limit before it
 * starts the add action. Rows that hold no control link get their text from ForeignRowText, which
 * the condition controller uses too.
 */
#include "CtrlControlLink.h"

#include <Components/QXMObjectEditor/Core/Controller/ActionIds.h>
#include <QXMData/Core/EditObject.h>
#include <QXMQVData/Audio/ControlLink.h>
#include <QXMQVData/Manager/ManagerScopes.h>
#include <QXMQVData/Objects/QVClassIDs.h>
#include <QXMQVLogic/Messages/QVLogicMessages.h>

namespace Qvlogic_ns {

namespace {

constexpr Qxm_ctrls::TQXMEditControllerAction ControlLinkSupportedActions[] = {1,  3,  4,  5, 7,
                                                                               50, 52, 53, 54};

const TElementListMembers& ControlLinkMembers()
{
    // Built on the first call and kept until the program ends, so the reference handed to the base
    // constructor stays valid.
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

Platform::UString ForeignRowText(Qxm_ctrls::TQXMEditControllerBase& controller,
                                 Bo_ns::IQXMEditObject* object,
                                 std::int32_t column)
{
    // The selection is searched last, only for column 1 of an existing object.
    if (!object || column != 1 || !controller.FindInSelection(object))
        return {};
    return object->GetLabel();
}

TEditControllerControlLink::TEditControllerControlLink(Qxm_ctrls::IQXMEC_Container* owner,
                                                       const Bo_ns::TQXMEditCtrlBaseInit* init)
    : TEditControllerElementList(owner, init, ControlLinkMembers())
{}

Platform::UString TEditControllerControlLink::GetElementText(Bo_ns::IQXMEditObject* object,
                                                             std::int32_t column,
                                                             std::int32_t& index)
{
    if (!dynamic_cast<Qvd_ns::IControlLink*>(object))
        return ForeignRowText(*this, object, column);
    return TEditControllerElementList::GetElementText(object, column, index);
}

TEditControllerElementList::TActionHandler TEditControllerControlLink::GetAddHandler()
{
    // The handler captures this, so it must not run after the controller is gone.
    return [this] { OnAdd(); };
}

void TEditControllerControlLink::OnAdd()
{
    if (!GetVector())
        return;
    // Tested before the action starts, so a full list ends with the message and no add is
    // performed.
    if (!BelowLimit()) {
        (void)Qvd_ns::ShowMessage(QV5_MSG_MAX_CONTROL_LINKS, u"");
        return;
    }
    (void)PerformAction(Qxm_ctrls::ecaAdd, nullptr);
}

}  // namespace Qvlogic_ns

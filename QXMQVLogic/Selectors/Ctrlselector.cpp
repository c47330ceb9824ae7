/*
 * Configures the general element list for rotary selectors through one static members record and
 * leaves adding, limits and clipboard work to that base. The one decision taken here is when a
 * drag over the view is enabled.
 */
#include "Ctrlselector.h"

#include <Components/QXMObjectEditor/Core/Actions/EditCtrlDragObject.h>
#include <Components/QXMObjectEditor/Core/Controller/ActionIds.h>
#include <QXMData/Core/ObjectsList.h>
#include <QXMQVData/Objects/QVClassIDs.h>

namespace Qvlogic_ns {

using namespace Qxm_ctrls;

namespace {

constexpr TQXMEditControllerAction SelectorSupportedActions[] = {1, 3, 4, 5, 7, 50, 52, 53, 54};

const TElementListMembers& SelectorMembers()
{
    // The static record outlives every controller, so the reference given to the base constructor
    // stays valid. No renumber option is named here, in line with selectors keeping their ids.
    static const TElementListMembers members{
        .ControllerTypeID = ECID_EditControllerSelector,
        .SupportedActions = SelectorSupportedActions,
        .LimitName = u"RESOURCE.MAX_ROTARY_SELECTORS",
        .LimitSource = TElementLimitSource::elsOwner,
        .ElementTypeName = u"Selector",
        .ClipboardClass = &Qvd_ns::ClassID_TSelector,
        .ActionNameInfix = u"SRC",
        .AddCaption = u"Add...",
        .Separated = false,
        .PastesOwnCut = true,
    };
    return members;
}

}  // namespace

TEditControllerSelector::TEditControllerSelector(IQXMEC_Container* owner,
                                                 const Bo_ns::TQXMEditCtrlBaseInit* init)
    : TEditControllerElementList(owner, init, SelectorMembers())
{}

TEditControllerSelector::~TEditControllerSelector() = default;

bool TEditControllerSelector::IsActionEnabled(TQXMEditControllerAction& actionID,
                                              TQXMEditCtrlDragObject* params)
{
    // The count is read only if params exist, so a call without a drag object reports the action
    // as disabled.
    if (actionID == ecaViewDrag)
        return params && params->GetSrcObjects().Count() > 0;
    return TEditControllerElementList::IsActionEnabled(actionID, params);
}

}  // namespace Qvlogic_ns

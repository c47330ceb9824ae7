/*
 * Configures the shared element list controller for rotary selectors through one constant table;
 * the class overrides no list behaviour, so a change to what the list does belongs in the table or
 * in the base.
 */
#include "Ctrlselector.h"

#include <QXMQVData/Objects/QVClassIDs.h>

namespace Qvlogic_ns {

namespace {

constexpr Qxm_ctrls::TQXMEditControllerAction SelectorSupportedActions[] = {1,  3,  4,  5, 7,
                                                                            50, 52, 53, 54};

const TElementListMembers& SelectorMembers()
{
    // RenumberOption is left at its default, unlike in the output function table. The table is
    // static, so it outlives the constructor call that receives it.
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
    };
    return members;
}

}  // namespace

TEditControllerSelector::TEditControllerSelector(Qxm_ctrls::IQXMEC_Container* owner,
                                                 const Bo_ns::TQXMEditCtrlBaseInit* init)
    : TEditControllerElementList(owner, init, SelectorMembers())
{}

}  // namespace Qvlogic_ns

/*
 * Supplies the record that makes the shared element list controller a list of input pools; the
 * behaviour itself is inherited.
 */
#include "Ctrlinputpool.h"

#include <QXMQVData/Objects/QVClassIDs.h>

namespace Qvlogic_ns {

namespace {

constexpr Qxm_ctrls::TQXMEditControllerAction InputPoolSupportedActions[] = {1, 3, 4, 5, 7, 50, 52};

const TElementListMembers& InputPoolMembers()
{
    // Must outlive the controllers, since the base stores a reference to it. CaptionEnding stays
    // null, so GetCaption uses the framework's text, and SourceAction stays 0, so InitActions
    // registers no source action and SelectSource needs no override.
    static const TElementListMembers members{
        .ControllerTypeID = ECID_EditControllerInputPool,
        .SupportedActions = InputPoolSupportedActions,
        .LimitName = u"RESOURCE.MAX_INPUTPOOLS",
        .LimitSource = TElementLimitSource::elsOwner,
        .ElementTypeName = u"Input Pool",
        .ClipboardClass = &Qvd_ns::ClassID_TInputPool,
        .Separated = false,
    };
    return members;
}

}  // namespace

TEditControllerInputPool::TEditControllerInputPool(Qxm_ctrls::IQXMEC_Container* owner,
                                                   const Bo_ns::TQXMEditCtrlBaseInit* init)
    : TEditControllerElementList(owner, init, InputPoolMembers())
{}

}  // namespace Qvlogic_ns

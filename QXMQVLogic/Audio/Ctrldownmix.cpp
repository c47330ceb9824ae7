/*
 * Sets up the shared element list for 5.1 downmixes. One static record supplies the limit, texts,
 * actions and clipboard class to the base constructor, and two overrides decide which object is
 * the context and which objects belong in the list.
 */
#include "Ctrldownmix.h"

#include <QXMData/Core/BlockObject.h>
#include <QXMQVData/Audio/Downmix.h>
#include <QXMQVData/Objects/QVClassIDs.h>

namespace Qvlogic_ns {

namespace {

constexpr Qxm_ctrls::TQXMEditControllerAction DownmixSupportedActions[] = {1,  3,  4,  5,  7,
                                                                           50, 52, 53, 54, 100};

// The function-local static is built on the first call, and each controller constructed later
// receives a reference to that same record.
const TElementListMembers& DownmixMembers()
{
    static const TElementListMembers members{
        .ControllerTypeID = ECID_EditControllerDownmix,
        .SupportedActions = DownmixSupportedActions,
        .LimitName = u"RESOURCE.MAX_DOWNMIXES_ENH",
        .LimitSource = TElementLimitSource::elsDevice,
        .ElementTypeName = u"5.1 Downmix",
        .CaptionEnding = u", 5.1 Downmix",
        .RenumberOption = 2,
        .ClipboardClass = &Qvd_ns::ClassID_TDownmix,
    };
    return members;
}

}  // namespace

TEditControllerDownmix::TEditControllerDownmix(Qxm_ctrls::IQXMEC_Container* owner,
                                               const Bo_ns::TQXMEditCtrlBaseInit* init)
    : TEditControllerElementList(owner, init, DownmixMembers())
{}

bool TEditControllerDownmix::ResolveContext(Bo_ns::IBlockObject*& context,
                                            Qxm_ctrls::TQXMEditControllerBase* remote)
{
    // The base resolves first and its result is returned unchanged. A downmix left in context is
    // then exchanged for its parent, because the list works on the container.
    const bool resolved = TEditControllerElementList::ResolveContext(context, remote);
    if (context && dynamic_cast<Qvd_ns::IDownmix*>(context))
        context = context->GetParent();
    return resolved;
}

bool TEditControllerDownmix::IsObjectListed(Bo_ns::IBlockObject* object)
{
    return dynamic_cast<Qvd_ns::IDownmix*>(object) != nullptr;
}

}  // namespace Qvlogic_ns

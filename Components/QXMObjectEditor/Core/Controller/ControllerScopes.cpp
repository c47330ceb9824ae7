/*
 * Guards two trace helpers against absent objects: the log is flushed only once its formatter is
 * ready, and a null controller gives an empty name.
 */
#include "ControllerScopes.h"

#include <Components/QXMObjectEditor/Core/Controller/EditController.h>
#include <QXMUtil/Log/InfoFormatter.h>

namespace Qxm_ctrls {

void FlushTraceLog()
{
    if (Qxminfo_ns::InfoFormatterReady.load(std::memory_order_acquire))
        Qxminfo_ns::InfoFormatter->Flush();
}

Platform::UString TraceNameOf(const TQXMEditControllerBase* controller)
{
    return controller ? controller->GetTraceName() : Platform::UString();
}

}  // namespace Qxm_ctrls

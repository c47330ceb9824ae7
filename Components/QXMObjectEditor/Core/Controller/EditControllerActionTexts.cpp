// The texts and kinds of the element actions every controller knows.

#include "EditController.h"

#include <Components/QXMObjectEditor/Core/Controller/ActionIds.h>
#include <Platform/Text/Format.h>

namespace Qxm_ctrls {

Platform::UString TQXMEditControllerBase::GetActionTypeText(TQXMEditControllerAction actionID)
{
    switch (actionID) {
    case ecaAdd:
        return u"Add";
    case ecaInsert:
        return u"Insert";
    case ecaPaste:
        return u"Copy/Paste";
    case ecaReplace:
        return u"Replace";
    case ecaDelete:
        return u"Delete";
    case ecaRename:
        return u"Rename";
    case ecaSetProperty:
    case ecaAssignItemID:
        return u"Change Property";
    default:
        // Spelled as traces and stored logs have always shown it.
        return Platform::Format(u"Unkown ActionType(%i) from %s",
                                static_cast<std::int32_t>(actionID), GetName());
    }
}

std::int32_t TQXMEditControllerBase::GetActionKind(TQXMEditControllerAction actionID)
{
    if (actionID == ecaAdd)
        return 1;
    if (actionID == ecaDelete)
        return 2;
    if (ECRenameActions.Contains(actionID))
        return 3;
    return 0;
}

}  // namespace Qxm_ctrls

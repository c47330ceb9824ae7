/*
 * Lets tests read a controller's action objects as text and run one by its tag, both by walking
 * the same action list.
 */
#include "ControllerActions.h"

#include <Components/QXMObjectEditor/Core/Controller/EditController.h>
#include <Platform/Text/UString.h>
#include <Platform/Ui/Action.h>

#include <gtest/gtest.h>

namespace Testing {

std::vector<std::string> ActionNames(Qxm_ctrls::TQXMEditControllerBase& controller)
{
    std::vector<std::string> names;
    Platform::Ui::TActionList* actions = controller.GetActionList();
    // Without an action list the result is empty.
    for (std::int32_t index = 0; actions && index < actions->Count(); ++index) {
        const Platform::Ui::TAction* action = actions->GetAction(index);
        names.push_back(std::to_string(action->GetTag()) + " "
                        + Platform::UStringToUtf8(action->GetName()) + " "
                        + Platform::UStringToUtf8(action->GetCaption()));
    }
    return names;
}

void Click(Qxm_ctrls::TQXMEditControllerBase& controller, std::int32_t tag)
{
    Platform::Ui::TActionList* actions = controller.GetActionList();
    for (std::int32_t index = 0; actions && index < actions->Count(); ++index) {
        Platform::Ui::TAction* action = actions->GetAction(index);
        // An action that has the tag but no handler is passed over, so it ends in the failure
        // below instead of calling an empty function.
        if (action->GetTag() == tag && action->OnExecute) {
            action->OnExecute(action);
            return;
        }
    }
    ADD_FAILURE() << "no action " << tag;
}

}  // namespace Testing

/*
 * Stands in for the message presenter, answering by message id from the expectations set
 * beforehand, and reinstates the earlier presenter at the end.
 */
#include "ScriptedPresenter.h"

#include <gtest/gtest.h>

namespace Testing {

TScriptedPresenter::TScriptedPresenter()
    : FPrevious(Platform::Ui::GetMessagePresenter())
{
    Platform::Ui::SetMessagePresenter(this);
}

TScriptedPresenter::~TScriptedPresenter()
{
    Platform::Ui::SetMessagePresenter(FPrevious);
}

std::int32_t TScriptedPresenter::Execute(const Platform::Ui::TMsgRequest& request)
{
    // Recorded before the lookup, so unexpected messages appear in Requests as well.
    FRequests.push_back(request);
    const auto found = FAnswers.find(request.Id);
    if (found == FAnswers.end()) {
        // ADD_FAILURE marks the test as failed but does not leave the function, so a return value
        // is still needed.
        ADD_FAILURE() << "unexpected message " << std::hex << request.Id << ": "
                      << Platform::UStringToUtf8(request.Text);
        return 0;
    }
    return found->second;
}

}  // namespace Testing

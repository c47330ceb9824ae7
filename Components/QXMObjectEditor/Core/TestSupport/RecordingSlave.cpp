/*
 * Answers masters with the reasons set beforehand and records updates and detaching. Being asked
 * for reasons leaves no log entry, and an update's reason value goes to Heard while the log shows
 * just the call.
 */
#include "RecordingSlave.h"

#include <stdexcept>

namespace Testing {

TRecordingSlave::TRecordingSlave(std::string name, TCallLog& log)
    : FName(std::move(name))
    , FLog(log)
{}

std::uint32_t TRecordingSlave::GetUpdateReasons(Qxm_ctrls::TQXMEditControllerBase* /*master*/,
                                                Qxm_ctrls::TQXMEditControllerAction /*actionID*/)
{
    return Reasons;
}

void TRecordingSlave::OnUpdate(Qxm_ctrls::TQXMEditControllerBase* /*master*/, std::uint32_t reason)
{
    Heard.push_back(reason);
    FLog.Add(FName + ".OnUpdate");
}

void TRecordingSlave::DetachFromMaster(Qxm_ctrls::TQXMEditControllerBase* /*master*/)
{
    // Logged before the throw, so the attempt is visible even when detaching fails.
    FLog.Add(FName + ".DetachFromMaster");
    if (FailOnDetach)
        throw std::runtime_error("slave refuses to detach");
}

}  // namespace Testing

#pragma once

#include <Components/QXMObjectEditor/Core/Controller/EditControllerIntf.h>
#include <Components/QXMObjectEditor/Core/TestSupport/CallLog.h>

#include <cstdint>
#include <string>
#include <vector>

namespace Testing {

/// A slave that records what its masters tell it.
class TRecordingSlave : public Qxm_ctrls::IQXMEditControllerSlave
{
public:
    TRecordingSlave(std::string name, TCallLog& log);

    std::uint32_t GetUpdateReasons(Qxm_ctrls::TQXMEditControllerBase* master,
                                   Qxm_ctrls::TQXMEditControllerAction actionID) override;
    void OnUpdate(Qxm_ctrls::TQXMEditControllerBase* master, std::uint32_t reason) override;
    void DetachFromMaster(Qxm_ctrls::TQXMEditControllerBase* master) override;

    /// Throws from DetachFromMaster, for the destructor's fault handling.
    bool FailOnDetach = false;
    /// What it answers a master asking which reasons it wants.
    std::uint32_t Reasons = 0;
    /// The reasons it was told, in order.
    std::vector<std::uint32_t> Heard;

private:
    std::string FName;
    TCallLog& FLog;
};

}  // namespace Testing

/*
 * Logs each device operation first and then hands it to the matching callback, so a request is on
 * record even when no callback is set and the answer is null or false.
 */
#include "RecordingProjectManager.h"

namespace Testing {

Qvd_ns::IBaseDevice* TRecordingProjectManager::AddDevice(std::int32_t kind,
                                                         Qvd_ns::IQVProject* /*project*/,
                                                         const Bo_ns::TFilterProgress& /*progress*/)
{
    Calls.push_back("AddDevice(" + std::to_string(kind) + ")");
    return OnAddDevice ? OnAddDevice(kind) : nullptr;
}

Qvd_ns::IBaseDevice* TRecordingProjectManager::DuplicateDevice(Qvd_ns::IBaseDevice* device)
{
    Calls.emplace_back("DuplicateDevice");
    return OnDuplicateDevice ? OnDuplicateDevice(device) : nullptr;
}

bool TRecordingProjectManager::AddDraftDevices(Qvd_ns::IBaseDevice* draft, std::uint32_t count)
{
    Calls.push_back("AddDraftDevices(" + std::to_string(count) + ")");
    return OnAddDraftDevices ? OnAddDraftDevices(draft, count) : false;
}

bool TRecordingProjectManager::SetActionFlag(bool on)
{
    // Only real changes count: from the initial false, SetActionFlag(true) twice logs one
    // "SetActionFlag(1)" and answers true, then false.
    if (on == ActionFlag)
        return false;
    ActionFlag = on;
    Calls.push_back(on ? "SetActionFlag(1)" : "SetActionFlag(0)");
    return true;
}

}  // namespace Testing
